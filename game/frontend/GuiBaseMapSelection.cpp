/*
 * Shows a list of maps with the details of the selected one, and lets its start settings be
 * changed. Show calls FillEntries, RebuildRows makes a row for each entry of m_entries, and
 * ShowDetails copies the selected entry into the controls. m_iSelected indexes both m_entries and
 * m_rows, so the two must keep the same order. Handlers change the entry first and then refresh
 * the controls from it. Rows are clones of hidden prototypes from the layout, so BuildControls
 * must have succeeded before a row is made.
 */
#include "game/frontend/GuiBaseMapSelection.h"

#include <algorithm>
#include <string>

#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/IGuiTexture.h"
#include "base/gui/IGuiTextureManager.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Statistic.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/NewGameWindowHelpers.h"
#include "game/users/LevelAccess.h"
#include "game/users/LevelSettings.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr int32 kMapKeyEscape = 27;
// The order is shared: caption i belongs to setting row i, to bit i of an entry's flags and to
// settings[i] in ReadLevelHeaderFile.
const char16_t* const kSettingCaptions[GuiBaseMapSelection::kSettingCount] = {u"LimitedDispo", u"AnimalsCanDie",
                                                                             u"AnimalDisease", u"PlantDisease"};

// Prefix "enable_0_" and 2 give "enable_0_2".
WString RowName(const WString& prefix, size_t i)
{
    return prefix + ToWString(static_cast<int32>(i));
}

// The vector row's elements "<prefix>0" .. in their count; false when the first is no vector copy.
template <class T> bool CollectVectorRow(gui::Container* window, const WString& prefix, STDvector<T*>& out)
{
    out.clear();
    auto* first = dynamic_cast<T*>(window->Find(prefix + u"0", T::TYPE, true, true));
    int32 columns = 0;
    int32 rows = 0;
    if (!first || !first->GetVectorSize(columns, rows))
        return false;
    // With the prefix "setting_0_" and four rows this looks for "setting_0_0" to "setting_0_3".
    // One missing element fails the whole call, and out then holds just those found before it.
    for (int32 i = 0; i < rows; ++i)
    {
        auto* element = dynamic_cast<T*>(window->Find(RowName(prefix, static_cast<size_t>(i)), T::TYPE, true, true));
        if (!element)
            return false;
        window->BringToFront(element);
        out.push_back(element);
    }
    return true;
}

void SetBar(gui::LifeBar* bar, int32 level)
{
    if (!bar)
        return;
    bar->SetValue(GuiBaseMapSelection::LevelFraction(level));
    bar->UpdateBars();
    bar->UpdateTooltip();
}

// A prototype's clone placed in a row: the layout draws the prototypes where the first row
// shows them, so each row shows its clone at the same place within itself.
void PlaceInRow(gui::Component* clone, const gui::Component* prototype, const gui::Component* list,
                const gui::Component* rowBack)
{
    // Turns window shares into row shares. With a list at x 0.1 and width 0.5, a prototype at x
    // 0.2 and width 0.1 lands at x 0.2 with width 0.2. Heights are divided by the row background's
    // height instead of the list's. A size of zero is replaced by 1 to avoid dividing by it.
    const float width = list->GetRelWidth() > 0.0f ? list->GetRelWidth() : 1.0f;
    const float height = rowBack->GetRelHeight() > 0.0f ? rowBack->GetRelHeight() : 1.0f;
    clone->SetRelRect((prototype->GetRelX() - list->GetRelX()) / width, (prototype->GetRelY() - list->GetRelY()) / height,
                      prototype->GetRelWidth() / width, prototype->GetRelHeight() / height, true);
}
} // namespace

GuiBaseMapSelection::GuiMapSelectionEntry::GuiMapSelectionEntry(gui::Container* parent)
    : gui::Container(parent, gui::Container::TYPE)
{
}

GuiBaseMapSelection::GuiBaseMapSelection(bool noEdit)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"mapselection"), m_bNoEdit(noEdit)
{
}

GuiBaseMapSelection::~GuiBaseMapSelection()
{
    // A menu left open when the game ends still holds its shot.
    ReleaseShot();
    ClearRows();
}

// Maps a level to the bar's range: with a maximum of 5, level 2 gives 0.4, level 7 gives 1 and a
// negative level 0. Without a Statistic the maximum is 5, and a maximum of 0 gives an empty bar
// instead of a division by zero.
float GuiBaseMapSelection::LevelFraction(int32 level)
{
    const uint16 maximum = Statistic::Exists() ? STATISTIC()->m_usMaxParkLevel : 5;
    if (maximum == 0)
        return 0.0f;
    return std::clamp(static_cast<float>(level) / static_cast<float>(maximum), 0.0f, 1.0f);
}

// Buttons not yet built are skipped as null. The setting switches are not among those searched, so
// their names give null.
gui::Button* GuiBaseMapSelection::GetButton(const WString& name) const
{
    for (gui::Button* button : {m_pBack, m_pContinue, m_pRestart, m_pIncreaseLevel, m_pDecreaseLevel,
                                m_pIncreaseCredits, m_pDecreaseCredits})
        if (button && button->GetName() == name)
            return button;
    return nullptr;
}

bool GuiBaseMapSelection::BuildControls()
{
    // A second call must not add the description text and the callbacks again.
    if (m_bInitialised)
        return true;
    // These pictures serve as patterns: CreateRow clones them and takes their places from the
    // layout, while the originals stay hidden.
    const struct
    {
        const char16_t* name;
        gui::Picture** out;
    } prototypes[] = {{u"solved", &m_pSolved},
                      {u"locked", &m_pLocked},
                      {u"unlocked", &m_pUnlocked},
                      {u"containerselected", &m_pContainerSelected},
                      {u"containerback", &m_pContainerBack}};
    for (const auto& row : prototypes)
    {
        *row.out = dynamic_cast<gui::Picture*>(Find(row.name, gui::Picture::TYPE, true, true));
        if (!*row.out)
            return false;
        (*row.out)->SetVisible(false);
    }
    auto* barFull = dynamic_cast<gui::Picture*>(Find(u"attractivenessfull", gui::Picture::TYPE, true, true));
    m_pPrototypeBar = InitLifeBar(this, u"attractivenessempty", barFull, true);
    if (!m_pPrototypeBar)
        return false;
    m_pPrototypeBar->SetVisible(false);
    m_pMapName = dynamic_cast<gui::Text*>(Find(u"mapname", gui::Text::TYPE, true, true));
    if (!m_pMapName)
        return false;
    m_pMapName->SetVisible(false);

    using Handler = MethodCallback<GuiBaseMapSelection, void>;
    // Finds a button by name and ties a method to one event; false when the button cannot be set
    // up, which fails the whole build.
    const auto bind = [this](const char16_t* name, gui::Button*& out, void (GuiBaseMapSelection::*method)(),
                             int32 eventId) {
        return InitButton(this, name, out, NewCallback<Handler>(this, method), eventId, true);
    };
    if (!bind(u"back", m_pBack, &GuiBaseMapSelection::OnBack, gui::evtClicked) ||
        !bind(u"continue", m_pContinue, &GuiBaseMapSelection::StartSelected, gui::evtClicked) ||
        !bind(u"restart", m_pRestart, &GuiBaseMapSelection::RestartSelected, gui::evtClicked))
        return false;
    m_pBack->AddHotKey(kMapKeyEscape, m_pBack);
    // Nothing is selected yet; ShowDetails enables both buttons according to the entry.
    m_pContinue->SetEnabled(false);
    m_pRestart->SetEnabled(false);

    m_pMapList = dynamic_cast<gui::ScrollableContainer*>(Find(u"maplist", gui::ScrollableContainer::TYPE, true, true));
    m_pDescription =
        dynamic_cast<gui::ScrollableContainer*>(Find(u"mapdescription", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pMapList || !m_pDescription)
        return false;
    // A list of no size would make rows of no size: the layout is wrong, and says so.
    if (m_pMapList->GetRelHeight() <= 0.0f || m_pMapList->GetPixelWidth() <= 0 || m_pMapList->GetPixelHeight() <= 0)
    {
        ErrorAt(u"GuiBaseMapSelection", __LINE__)
            ->ConsoleFormat(u"Gui problem in Container [#]. The list [maplist] is # x # pixels", GetLayoutName(),
                            m_pMapList->GetPixelWidth(), m_pMapList->GetPixelHeight());
        return false;
    }
    m_pMapList->SetColumns(1);
    m_pMapList->SetColumnWidth(0, 1.0f);
    // The row height is a share of the list's height: a background of 0.05 in a list of 0.5 gives
    // 0.1, so ten rows fit. The check above guarantees a divisor above zero.
    m_pMapList->m_fRowHeight = m_pContainerBack->GetRelHeight() / m_pMapList->GetRelHeight();
    m_pDescriptionText = new gui::Text(m_pDescription);
    if (!InitScrollBar(this, m_pMapList, u"scroll_maplist_top", u"scroll_maplist_bottom", u"scroll_maplist_back",
                       u"scroll_maplist_thumb"))
        return false;
    m_pMapShot = dynamic_cast<gui::Picture*>(Find(u"mapshot", gui::Picture::TYPE, true, true));
    if (!m_pMapShot)
        return false;
    m_pMapShot->SetVisible(false);
    m_pCreditsValue = dynamic_cast<gui::Text*>(Find(u"creditsvalue", gui::Text::TYPE, false, true));
    if (!m_pCreditsValue)
        return false;
    m_pCreditsValue->SetText(u"0", true);

    // The credit buttons have one handler for the press and, added below, another for the click
    // that ends it. The level buttons react to the click alone.
    if (!bind(u"decrease_credits", m_pDecreaseCredits, &GuiBaseMapSelection::OnDecreaseCreditsPressed,
              gui::evtPressed) ||
        !bind(u"increase_credits", m_pIncreaseCredits, &GuiBaseMapSelection::OnIncreaseCreditsPressed,
              gui::evtPressed) ||
        !bind(u"decrease_level", m_pDecreaseLevel, &GuiBaseMapSelection::OnDecreaseLevel, gui::evtClicked) ||
        !bind(u"increase_level", m_pIncreaseLevel, &GuiBaseMapSelection::OnIncreaseLevel, gui::evtClicked))
        return false;
    m_pDecreaseCredits->AddEventCallback(
        gui::evtClicked, NewCallback<Handler>(this, &GuiBaseMapSelection::OnDecreaseCreditsReleased));
    m_pIncreaseCredits->AddEventCallback(
        gui::evtClicked, NewCallback<Handler>(this, &GuiBaseMapSelection::OnIncreaseCreditsReleased));
    auto* levelFull = dynamic_cast<gui::Picture*>(Find(u"levelfull", gui::Picture::TYPE, true, true));
    m_pLevelBar = InitLifeBar(this, u"levelempty", levelFull, true);
    if (!m_pLevelBar)
        return false;

    // The setting rows: the captions from the layout's folder, then the switches.
    if (!CollectVectorRow(this, u"setting_0_", m_settingTexts))
        return false;
    // Bounded by both counts: a layout with more rows than captions keeps its own text in the
    // extra rows, and one with fewer is not overrun.
    for (size_t i = 0; i < m_settingTexts.size() && i < kSettingCount; ++i)
        m_settingTexts[i]->SetText(LANGUAGE()->GetEntry(kSettingCaptions[i]).textual, true);
    if (!CollectVectorRow(this, u"disable_0_", m_disable) || !CollectVectorRow(this, u"enable_0_", m_enable) ||
        !CollectVectorRow(this, u"enable_dis_0_", m_enablePictures) ||
        !CollectVectorRow(this, u"disable_dis_0_", m_disablePictures))
        return false;
    using SettingHandler = MethodCallback1Param<GuiBaseMapSelection, void, gui::Component*>;
    // All switches share one handler, which compares the sender with the stored pointers; the
    // local button only receives the lookup's result.
    for (auto* list : {&m_disable, &m_enable})
        for (size_t i = 0; i < list->size(); ++i)
        {
            gui::Button* button = nullptr;
            if (!InitButton1Param(this, (*list)[i]->GetName(), button,
                                  NewCallback<SettingHandler>(this, &GuiBaseMapSelection::OnSettingClicked)))
                return false;
        }
    return true;
}

// Takes every row out of the list before deleting the first, so that the list keeps no pointer to
// a deleted row. The rows belong to this window.
void GuiBaseMapSelection::ClearRows()
{
    for (GuiMapSelectionEntry* row : m_rows)
        if (m_pMapList)
            m_pMapList->RemoveChild(row);
    for (GuiMapSelectionEntry* row : m_rows)
        delete row;
    m_rows.clear();
}

// Builds one row from the prototypes and appends it to m_rows. The index refers to m_entries and
// is what OnRowPressed uses to find the entry.
void GuiBaseMapSelection::CreateRow(const WString& name, int32 index, bool alternate)
{
    if (!m_bInitialised || !m_pMapList)
        return;
    // Created without a parent; AddToGrid then puts it into the list's grid.
    auto* row = new GuiMapSelectionEntry(nullptr);
    m_pMapList->AddToGrid(row, false, false);
    row->m_iIndex = index;

    // Alternate rows show a clone of the layout's row background, the others a plain picture,
    // which gives the list its stripes.
    if (alternate)
    {
        row->m_pBackground = gui::Picture::Clone(m_pContainerBack);
        row->AddChild(row->m_pBackground, true, false);
        row->m_pBackground->SetVisible(true);
    }
    else
        row->m_pBackground = new gui::Picture(row, gui::Picture::TYPE);
    row->m_pBackground->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);

    row->m_pLevelBar = m_pPrototypeBar->Clone();
    row->AddChild(row->m_pLevelBar, true, true);
    PlaceInRow(row->m_pLevelBar, m_pPrototypeBar, m_pMapList, m_pContainerBack);
    row->m_pLevelBar->SetVisible(true);

    row->m_pName = new gui::Text(row);
    PlaceInRow(row->m_pName, m_pMapName, m_pMapList, m_pContainerBack);
    row->m_pName->SetText(name, true);
    row->m_pName->SetVisible(true);

    using Handler = MethodCallback1Param<GuiBaseMapSelection, void, gui::Component*>;
    // A press selects the row; a double click starts whatever is selected, without looking at its
    // sender.
    row->AddEventCallback1Param(gui::evtPressed, NewCallback<Handler>(this, &GuiBaseMapSelection::OnRowPressed));
    row->AddEventCallback(gui::evtDoubleClick,
                          NewCallback<MethodCallback<GuiBaseMapSelection, void>>(
                              this, &GuiBaseMapSelection::OnRowDoubleClicked));

    // The last three start visible, but UpdateRowMarkers below picks one of them. The selection
    // marker stays hidden until the row is selected.
    const struct
    {
        gui::Picture* prototype;
        gui::Picture** out;
        bool visible;
    } markers[] = {{m_pContainerSelected, &row->m_pSelected, false},
                   {m_pSolved, &row->m_pCompleted, true},
                   {m_pLocked, &row->m_pLocked, true},
                   {m_pUnlocked, &row->m_pUnlocked, true}};
    for (const auto& marker : markers)
    {
        *marker.out = gui::Picture::Clone(marker.prototype);
        row->AddChild(*marker.out, true, true);
        PlaceInRow(*marker.out, marker.prototype, m_pMapList, m_pContainerBack);
        (*marker.out)->SetVisible(marker.visible);
    }
    UpdateRowMarkers(row);
    // Rows come after the style was applied: they take the window's text colours themselves.
    row->SetTextColors(m_kTextColor, m_kTextShadowColor);
    row->m_bInitialised = true;
    row->Update();
    m_rows.push_back(row);
}

// Exactly one of the three markers is visible. Locked wins: a row flagged completed but not
// unlocked shows the lock, and one with both flags shows the completed marker.
void GuiBaseMapSelection::UpdateRowMarkers(GuiMapSelectionEntry* row)
{
    if (!row)
        return;
    const bool unlocked = (row->m_uRowFlags & GuiMapSelectionEntry::kRowUnlocked) != 0;
    const bool completed = (row->m_uRowFlags & GuiMapSelectionEntry::kRowCompleted) != 0;
    row->m_pLocked->SetVisible(!unlocked);
    row->m_pUnlocked->SetVisible(unlocked && !completed);
    row->m_pCompleted->SetVisible(unlocked && completed);
}

void GuiBaseMapSelection::RebuildRows()
{
    if (!m_bInitialised)
        return;
    ClearRows();
    // Done after the rows are gone and before new ones are added, so that the grid starts again
    // from its beginning.
    m_pMapList->ResetGrid();
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const MapListEntry& entry = m_entries[i];
        // CreateRow returns nothing, so an unchanged count is the sign that it made no row.
        // Without this check m_rows.back() would be the row of an earlier entry, or no row at all.
        const size_t before = m_rows.size();
        CreateRow(FolderText(u"port", entry.name), static_cast<int32>(i), i % 2 == 0);
        if (m_rows.size() == before)
            continue;
        GuiMapSelectionEntry* row = m_rows.back();
        // The row exists with its markers by now, so they are updated again once its flags are
        // known.
        row->m_uRowFlags = (entry.completed ? GuiMapSelectionEntry::kRowCompleted : 0u) |
                           (entry.unlocked ? GuiMapSelectionEntry::kRowUnlocked : 0u);
        SetBar(row->m_pLevelBar, entry.level);
        UpdateRowMarkers(row);
    }
    // Told once, after all rows are in, instead of once per row.
    m_pMapList->OnContentChanged();
}

bool GuiBaseMapSelection::FindLevelFolder(int32 index, WString& folder) const
{
    if (index < 0 || index >= static_cast<int32>(m_entries.size()))
        return false;
    const MapListEntry& entry = m_entries[static_cast<size_t>(index)];
    return LevelAccess::FindStartFile(entry.name, folder, entry.extension);
}

// Fills an entry from its level file. A started map is read from the user's own copy, so its
// credits and level are those of the running game; otherwise, or when that copy is missing, the
// start file is used.
bool GuiBaseMapSelection::ReadLevelHeader(int32 index)
{
    if (index < 0 || index >= static_cast<int32>(m_entries.size()))
        return false;
    gui::GuiHost* host = gui::GuiHost::Get();
    host->SetCursor(gui::cursorLoad);
    MapListEntry& entry = m_entries[static_cast<size_t>(index)];
    WString path;
    if (entry.started)
    {
        LevelAccess::GetUserLevelPath(path, ToNarrow(entry.name + entry.extension));
        // An empty path is the signal for the lookup below to fall back to the start file.
        if (!path.empty() && !win32::FileExists(path))
            path.clear();
    }
    WString folder;
    if (path.empty() && FindLevelFolder(index, folder))
        path = folder + u"\\" + entry.name + entry.extension;
    const bool read = !path.empty() && ReadLevelHeaderFile(path, entry);
    // Reached whether the read succeeded or not, so the loading cursor does not stay.
    host->SetCursor(gui::cursorStandard);
    return read;
}

// Reads just the few values the window shows. A wrong kind or a missing version returns before the
// entry is touched; a later failure can leave it partly filled. Each tag entered is left again
// before the next one is looked for.
bool GuiBaseMapSelection::ReadLevelHeaderFile(const WString& path, MapListEntry& entry)
{
    XMLFile file;
    if (!file.Open(path, XMLFile::MODE_READ))
        return false;
    // Our own location files say "qv2"; the older kinds are read as well.
    String game;
    if (!file.Read<String>("game", &game, true) || (game != "ombrix2" && game != "ombrix3" && game != "qv2"))
        return false;
    int32 version = 0;
    if (!file.Read<int32>("version", &version, true))
        return false;
    entry.tileCount = 0;
    if (file.EnterTag("ground", true))
    {
        // Files up to version 3 are accepted without a tile count, which then stays 0. In newer
        // ones a missing count rejects the file, but only after the tag has been left.
        const bool tiles = version <= 3 || file.Read<int32>("numtiles", &entry.tileCount, true);
        file.LeaveTag();
        if (!tiles)
            return false;
    }
    entry.deposit = 0;
    if (file.EnterTag("ecosim", true))
    {
        file.Read<int64>("deposit", &entry.deposit, true);
        // Kept beside the deposit so that OnRowPressed can undo a changed value.
        entry.defaultDeposit = entry.deposit;
        file.LeaveTag();
    }
    if (file.EnterTag("monthdata", true))
    {
        uint32 size = 0;
        const bool hasSize = file.Read<uint32>("monthdatasize", &size, true);
        int32 level = 0;
        // Only the last month's record is entered, whatever the size claims.
        if (hasSize && size > 0)
        {
            if (file.EnterTag(std::to_string(size - 1).c_str(), true))
            {
                file.Read<int32>("parklevel", &level, true);
                entry.level = entry.defaultLevel = level;
                file.LeaveTag();
            }
        }
        else if (hasSize)
        {
            file.Read<int32>("parklevel", &level, true);
            entry.level = entry.defaultLevel = level;
        }
        file.LeaveTag();
    }
    // Also drops the marks for a changed level or deposit, since the values just read are the
    // defaults.
    entry.flags = 0;
    LocationFlags flags;
    if (LevelSettings::ReadFlags(file, flags))
    {
        const bool settings[kSettingCount] = {flags.creditLineIsLimited, flags.animalsCanDie,
                                              flags.animalsCanGetDiseases, flags.plantsCanGetDiseases};
        // Packs the settings into bits: limited credit and plant diseases alone give 1 + 8 = 9.
        // When no flags can be read all bits stay 0, and the header still counts as read.
        for (int32 i = 0; i < kSettingCount; ++i)
            if (settings[i])
                entry.flags |= 1u << i;
    }
    file.Close();
    return true;
}

// Moves the selection marker without refreshing the details. Both steps check against m_rows as
// well, because an entry may have no row.
void GuiBaseMapSelection::SelectRow(int32 index)
{
    if (HasSelection() && m_iSelected < static_cast<int32>(m_rows.size()))
        m_rows[static_cast<size_t>(m_iSelected)]->m_pSelected->SetVisible(false);
    m_iSelected = index;
    if (HasSelection() && m_iSelected < static_cast<int32>(m_rows.size()))
        m_rows[static_cast<size_t>(m_iSelected)]->m_pSelected->SetVisible(true);
}

void GuiBaseMapSelection::OnRowPressed(gui::Component* sender)
{
    auto* row = dynamic_cast<GuiMapSelectionEntry*>(sender);
    if (!m_bInitialised || !row || row->m_iIndex < 0 || row->m_iIndex >= static_cast<int32>(m_entries.size()))
        return;
    if (HasSelection() && m_iSelected < static_cast<int32>(m_rows.size()))
        m_rows[static_cast<size_t>(m_iSelected)]->m_pSelected->SetVisible(false);
    m_iSelected = row->m_iIndex;
    MapListEntry& entry = m_entries[static_cast<size_t>(m_iSelected)];
    // Choosing a row, even the one already selected, discards the level and deposit changes made
    // to its entry. The setting switches keep their state.
    if (entry.flags & MapListEntry::kLevelChanged)
    {
        entry.level = entry.defaultLevel;
        entry.flags &= ~MapListEntry::kLevelChanged;
    }
    if (entry.flags & MapListEntry::kDepositChanged)
    {
        entry.deposit = entry.defaultDeposit;
        entry.flags &= ~MapListEntry::kDepositChanged;
    }
    row->m_pSelected->SetVisible(true);
    ShowSelectedDetails();
}

void GuiBaseMapSelection::OnRowDoubleClicked()
{
    // Follows the continue button, so a double click on a map that is neither started nor unlocked
    // does nothing.
    if (m_bInitialised && m_pContinue && m_pContinue->IsEnabled())
        StartSelected();
}

void GuiBaseMapSelection::ReleaseShot()
{
    // The loaded texture itself: the picture shows a texture of its own made from it.
    if (!m_pLoadedShot)
        return;
    // The picture gets the default texture before the shot is given back, so it is not left set to
    // a released one.
    if (m_pMapShot)
        m_pMapShot->SetTextureFrom(m_pDefaultShot, 1.0f, 1.0f);
    if (gui::GuiHost* host = gui::GuiHost::Get())
        if (gui::IGuiTextureManager* textures = host->GetTextureManager())
            textures->ReleaseTexture(m_pLoadedShot);
    // Makes a second call harmless: Hide and the destructor both come here.
    m_pLoadedShot = nullptr;
}

void GuiBaseMapSelection::ShowSelectedDetails()
{
    ShowDetails(true);
}

// Brings every detail control in line with the selected entry. With moveDescription false the
// description keeps its scroll position, which suits a refresh of changed values.
void GuiBaseMapSelection::ShowDetails(bool moveDescription)
{
    if (!m_bInitialised || !HasSelection())
        return;
    const MapListEntry& e = m_entries[static_cast<size_t>(m_iSelected)];
    if (moveDescription)
        m_pDescription->ResetScroll();
    m_pDescriptionText->SetRelRect(0.0f, 0.0f, 0.99f, 0.99f, true);

    gui::IGuiTextureManager* textures = gui::GuiHost::Get()->GetTextureManager();
    gui::IGuiTexture* shot = nullptr;
    if (textures && e.started)
    {
        WString copy;
        LevelAccess::GetUserLevelPath(copy, ToNarrow(e.name + e.extension));
        // The user's shot lies beside the level copy under the same name: "a.loc" leads to
        // "a.png". When there is no such picture, the map's general shot is tried next.
        const size_t dot = copy.rfind(u'.');
        if (!copy.empty())
            shot = textures->CreateFromFile((dot == WString::npos ? copy : copy.substr(0, dot)) + u".png");
    }
    if (textures && !shot)
        shot = textures->CreateFromFile(u"cast\\levelshots\\" + e.name + u".png");
    // Kept by the manager: its release then gives the shot back, and a lost device reaches it.
    if (shot)
        textures->AddNamedTexture(shot);
    // Must run before m_pLoadedShot takes the new texture; otherwise the earlier shot's pointer
    // would be lost and it would never be released.
    ReleaseShot();
    if (shot)
    {
        m_pLoadedShot = shot;
        m_pMapShot->SetTextureFrom(shot, 1.0f, 1.0f);
        m_pMapShot->SetVisible(true);
    }
    else
    {
        m_pMapShot->SetTextureFrom(m_pDefaultShot, 1.0f, 1.0f);
        m_pMapShot->SetVisible(false);
    }

    m_pDescriptionText->SetText(FolderText(u"mapdescription", e.name), true);
    m_pCreditsValue->SetText(ToWide(std::to_string(e.deposit)), true);
    SetBar(m_pLevelBar, e.level);
    // Restart needs a game already started, while continue also begins an unlocked map for the
    // first time.
    m_pRestart->SetEnabled(e.started);
    m_pContinue->SetEnabled(e.started || e.unlocked);

    // The start settings can be changed only until the map is started, and not at all in a window
    // built with noEdit.
    const bool editable = !e.started && !m_bNoEdit;
    for (size_t i = 0; i < GetSettingRowCount(); ++i)
    {
        // Of the four controls in a setting row one is visible: a button when the entry is
        // editable, a picture when not, each in a version for set and for not set.
        const bool set = (e.flags & (1u << i)) != 0;
        m_enable[i]->SetVisible(editable && set);
        m_disable[i]->SetVisible(editable && !set);
        if (i < m_enablePictures.size())
            m_enablePictures[i]->SetVisible(!editable && set);
        if (i < m_disablePictures.size())
            m_disablePictures[i]->SetVisible(!editable && !set);
    }
    for (gui::Button* button : {m_pIncreaseCredits, m_pDecreaseCredits, m_pIncreaseLevel, m_pDecreaseLevel})
        button->SetEnabled(editable);
    if (moveDescription)
    {
        // The text was replaced above, so the container first takes in the new content and is then
        // scrolled back to its start.
        m_pDescription->OnContentChanged();
        m_pDescription->ResetScroll();
        m_pDescription->m_bCatchAll = true;
    }
}

// The enable button is the one visible while a setting is on, so clicking it turns the setting
// off, and the disable button turns it on. With flags 9, a click on the first row's enable button
// leaves 8. The refresh then swaps the visible button.
void GuiBaseMapSelection::OnSettingClicked(gui::Component* sender)
{
    if (!m_bInitialised || !sender || !HasSelection())
        return;
    MapListEntry& entry = m_entries[static_cast<size_t>(m_iSelected)];
    for (size_t i = 0; i < GetSettingRowCount(); ++i)
    {
        if (sender == m_enable[i])
        {
            entry.flags &= ~(1u << i);
            break;
        }
        if (sender == m_disable[i])
        {
            entry.flags |= 1u << i;
            break;
        }
    }
    ShowSelectedDetails();
}

void GuiBaseMapSelection::OnBack()
{
    if (!m_bInitialised)
        return;
    // The current user is released before the main menu takes over.
    USERMANAGER()->ReleaseUser();
    ChangeToMainMenu();
    Close();
}

void GuiBaseMapSelection::Show()
{
    if (!m_bInitialised)
        return;
    // Taken before a level shot is shown. Hide puts this texture back, so the next Show finds the
    // same default again.
    m_pDefaultShot = m_pMapShot->GetTexture();
    m_pMapShot->SetVisible(false);
    FillEntries();
    RebuildRows();
    if (!m_rows.empty())
    {
        // Rows are made in entry order, so the first row belongs to entry 0. With no rows the
        // details are not refreshed.
        m_iSelected = 0;
        m_rows.front()->m_pSelected->SetVisible(true);
        ShowSelectedDetails();
    }
    GuiAppContainer::Show();
}

void GuiBaseMapSelection::Hide()
{
    if (!m_bInitialised)
        return;
    ReleaseShot();
    // ReleaseShot returns early when no shot is loaded, so the default texture is checked here as
    // well. The selected index is kept; just its marker is hidden.
    if (m_pMapShot->GetTexture() != m_pDefaultShot)
        m_pMapShot->SetTextureFrom(m_pDefaultShot, 1.0f, 1.0f);
    if (HasSelection() && m_iSelected < static_cast<int32>(m_rows.size()))
        m_rows[static_cast<size_t>(m_iSelected)]->m_pSelected->SetVisible(false);
    GuiAppContainer::Hide();
}

// The key has the form in which level names are looked up, name and extension together, such as
// "a.loc". It is empty without a selection.
String GuiBaseMapSelection::SelectedKey() const
{
    if (!HasSelection())
        return String();
    const MapListEntry& e = m_entries[static_cast<size_t>(m_iSelected)];
    return ToNarrow(e.name + e.extension);
}

// Replaces all entries with the free-play maps or the campaign missions, in the order LevelAccess
// returns the names.
void GuiBaseMapSelection::FillFromLevelAccess(bool maps)
{
    m_entries.clear();
    LevelAccess::EnsureLoaded();
    STDvector<String> names;
    if (maps)
        LevelAccess::GetMapNames(names);
    else
        LevelAccess::GetMissionNames(names);
    LevelAccess::Levels& levels = maps ? LevelAccess::FreeplayMaps() : LevelAccess::CampaignMissions();
    for (const String& name : names)
    {
        if (name.empty())
            continue;
        const LevelAccessEntry* level = LevelAccess::Find(levels, name);
        // A name without an access record gets state 0, so it appears as locked and not started.
        m_entries.push_back(EntryOfLevel(name, level ? level->state : 0u));
    }
    // Comes after the entries are built, because the started flag decides which file is read. The
    // result is ignored: a map with an unreadable file still keeps its place in the list.
    for (size_t i = 0; i < m_entries.size(); ++i)
        ReadLevelHeader(static_cast<int32>(i));
}

MapListEntry GuiBaseMapSelection::EntryOfLevel(const String& levelName, uint32 state)
{
    MapListEntry entry;
    LevelAccess::SplitLevelName(levelName, entry.name, entry.extension);
    // File paths and the selected key are built as name plus extension, so a bare name such as "a"
    // is completed to "a.loc".
    if (entry.extension.empty())
        entry.extension = u".loc";
    entry.unlocked = (state & LevelAccess::kUnlocked) != 0;
    entry.started = (state & LevelAccess::kStarted) != 0;
    entry.completed = (state & LevelAccess::kSolved) != 0;
    return entry;
}

void GuiBaseMapSelection::ShowFailure(const WString& caption, const WString& text)
{
    GUIMANAGER()->ShowMessageBox(caption, text, 11, 0, 11, WString(), WString(), WString(), WString());
}
