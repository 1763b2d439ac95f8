/*
 * Runs the window in which the player picks a mission and a difficulty level and starts it.
 * BuildControls binds the layout and reads the level bounds; Show resets the choice, has FillList
 * make the rows anew and selects one through its own click handler. SelectEntry is the centre: it
 * moves the marker, reads the mission's base deposit from its quest file and allows continue for
 * an unlocked mission. The level buttons rescale that deposit, and OnContinue writes the level to
 * the avatar and creates the quest.
 */
#include "game/frontend/GuiMissionSelection.h"

#include <algorithm>
#include <string>

#include "base/QuestSystem/QuestSystem.h"
#include "base/application/Application.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiDescriptionText.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/MissionAccess.h"
#include "game/frontend/NewGameWindowHelpers.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

namespace
{
constexpr int32 kMissionKeyEscape = 27;

// Level 2 shows the text "difficultylevel_2" of the folder "global".
WString LevelText(uint16 level)
{
    return FolderText(u"global", u"difficultylevel_" + ToWString(static_cast<int32>(level)));
}
} // namespace

GuiMissionSelection* GUIMISSIONSELECTION()
{
    return GuiMissionSelection::Instance();
}

// Both parameters go in as well as out: a value that the balance object lacks leaves the caller's
// number as it was. Only a missing balance object makes this fail, and BuildControls then fails
// with it.
bool GuiMissionSelection::ReadLevelBounds(uint16& defaultLevel, uint16& maxLevel)
{
    if (!Config::Exists(u".", u"balance"))
    {
        ErrorAt(u"GuiMissionSelection", __LINE__)->Console(u"The data object \"balance\" is missing");
        return false;
    }
    Config balance(u".", u"balance");
    if (balance.HasValue<uint16>("defaultdifficultylevel"))
        defaultLevel = balance.GetValue<uint16>("defaultdifficultylevel", nullptr, defaultLevel);
    if (balance.HasValue<uint16>("maxdifficultylevel"))
        maxLevel = balance.GetValue<uint16>("maxdifficultylevel", nullptr, maxLevel);
    return true;
}

// --- the entries ---

GuiMissionSelectionEntry::GuiMissionSelectionEntry(GuiMissionSelection* window)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"missionselectionentry"), m_pWindow(window)
{
}

bool GuiMissionSelectionEntry::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!GetGuiComponent<gui::Picture>(u"selected", this, m_pMarker))
        return false;
    m_pMarker->SetVisible(false);
    if (!GetGuiComponent<gui::Picture>(u"icon", this, m_pIcon) ||
        !GetGuiComponent<gui::Picture>(u"solved", this, m_pSolved) ||
        !GetGuiComponent<gui::Picture>(u"locked", this, m_pLocked) ||
        !GetGuiComponent<gui::Picture>(u"unlocked", this, m_pUnlocked) ||
        !GetGuiComponent<gui::Text>(u"text_01", this, m_pName) || !GetGuiComponent<gui::Text>(u"text_02", this, m_pType) ||
        !GetGuiComponent<gui::Picture>(u"selected", this, m_pMarker))
        return false;
    m_pMarker->SetVisible(false);
    if (!GetGuiComponent<gui::Picture>(u"listentryback", this, m_pBackground))
        return false;
    // Backdrop at the back and button at the front: the button covers the whole row, so a click on
    // the icon or a text reaches it too.
    SendToBack(m_pBackground);
    using Handler = MethodCallback<GuiMissionSelectionEntry, void>;
    m_pButton = new gui::Button(this, gui::Button::TYPE);
    m_pButton->CopyRect(m_pBackground, true);
    m_pButton->AddEventCallback(gui::evtReleased,
                                NewCallback<Handler>(this, &GuiMissionSelectionEntry::OnEntryReleased));
    m_pButton->AddEventCallback(gui::evtDoubleClick,
                                NewCallback<Handler>(this, &GuiMissionSelectionEntry::OnEntryDoubleClick));
    m_pButton->m_bRelativeSizeRules = false;
    BringToFront(m_pButton);
    m_pMarker->SetVisible(false);
    return true;
}

// Looks the name and type up again on each call, so the row follows the current language texts.
// The marks come from the flags that FillList set.
void GuiMissionSelectionEntry::UpdateTexts()
{
    if (!m_bInitialised)
        return;
    m_pSolved->SetVisible(m_bSolved);
    m_pLocked->SetVisible(m_bLocked);
    m_pUnlocked->SetVisible(!m_bLocked);
    m_pName->SetText(FolderText(u"mapname", m_sName), true);
    m_pType->SetText(FolderText(u"maptype", m_sName), true);
}

void GuiMissionSelectionEntry::ShowMarker(bool shown)
{
    if (m_bInitialised && m_pMarker)
        m_pMarker->SetVisible(shown);
}

void GuiMissionSelectionEntry::OnEntryReleased()
{
    // SelectEntry hides the marker of the former selection, which may be this very row. The marker
    // is therefore shown afterwards; the other way round, a second click on a row would leave it
    // unmarked.
    m_pWindow->SelectEntry(this);
    ShowMarker(true);
}

void GuiMissionSelectionEntry::OnEntryDoubleClick()
{
    if (!m_pWindow->m_bInitialised)
        return;
    // Selecting first makes OnContinue act on this row; it refuses a locked one.
    m_pWindow->SelectEntry(this);
    m_pWindow->OnContinue();
}

// --- the window ---

GuiMissionSelection::GuiMissionSelection()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"missionselection")
{
}

GuiMissionSelection::~GuiMissionSelection()
{
    // The entries go before the list that holds them.
    Clear();
}

bool GuiMissionSelection::BuildControls()
{
    if (m_bInitialised)
        return true;
    // A component of another type under this name casts to null and counts as missing.
    m_pList = dynamic_cast<gui::ScrollableContainer*>(Find(u"list", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pList || !InitScrollBar(this, m_pList, u"mission_scroll_top", u"mission_scroll_bottom",
                                   u"mission_scroll_back", u"mission_scroll_thumb"))
        return false;
    KeepScrollBarPlace(m_pList, m_afScrollBarPos);
    // The size of the layout's first cell becomes the size FillList gives to the rows.
    if (auto* first = dynamic_cast<gui::Picture*>(Find(u"listentry_0_0", gui::Picture::TYPE, false, false)))
    {
        m_aiEntrySize[0] = first->GetPixelWidth();
        m_aiEntrySize[1] = first->GetPixelHeight();
    }
    // A list without a size gives no grid.
    if (m_pList->GetPixelWidth() <= 0 || m_pList->GetPixelHeight() <= 0)
    {
        ErrorAt(u"GuiMissionSelection", __LINE__)
            ->ConsoleFormat(u"Gui problem in Container [#]. The list [list] is # x # pixels", GetLayoutName(),
                            m_pList->GetPixelWidth(), m_pList->GetPixelHeight());
        return false;
    }
    if (!InitGuiGrid(u"listentry_", m_pList, this))
        return false;

    gui::Text* text = nullptr;
    // These texts are not changed here; the loop just makes sure that the layout has them, reusing
    // one variable.
    for (const char16_t* name : {u"sabotagetext", u"eventtext", u"caption", u"back", u"continue"})
        if (!GetGuiComponent<gui::Text>(name, this, text))
            return false;
    if (!GetGuiComponent<gui::Text>(u"missionselectiontext", this, m_pSelectionText))
        return false;
    m_pSelectionText->SetText(FolderText(u"missionselection", u"missionselectiontext"), true);

    using Handler = MethodCallback<GuiMissionSelection, void>;
    gui::Button* back = nullptr;
    if (!InitButton(this, u"back", back, NewCallback<Handler>(this, &GuiMissionSelection::OnBack), gui::evtClicked,
                    true) ||
        !InitButton(this, u"continue", m_pContinue, NewCallback<Handler>(this, &GuiMissionSelection::OnContinue),
                    gui::evtClicked, true))
        return false;
    back->AddHotKey(kMissionKeyEscape, back);
    // Sabotage, events and the deposit are the free game's: here they stay off.
    for (const char16_t* name : {u"sabotage_enable", u"sabotage_disable", u"events_enable", u"events_disable",
                                 u"deposit_decrease", u"deposit_increase"})
    {
        gui::Button* unused = nullptr;
        if (!InitButton(this, name, unused, NewCallback<Handler>(this, &GuiMissionSelection::OnUnused),
                        gui::evtClicked, true))
            return false;
        unused->SetEnabled(false);
    }
    if (!GetGuiComponent<gui::Text>(u"deposittext", this, text) ||
        !GetGuiComponent<gui::Text>(u"depositvalue", this, m_pDepositValue))
        return false;
    if (!InitButton(this, u"level_decrease", m_pLevelDecrease,
                    NewCallback<Handler>(this, &GuiMissionSelection::OnLevelDecrease), gui::evtClicked, true) ||
        !InitButton(this, u"level_increase", m_pLevelIncrease,
                    NewCallback<Handler>(this, &GuiMissionSelection::OnLevelIncrease), gui::evtClicked, true))
        return false;
    if (!GetGuiComponent<gui::Text>(u"leveltext", this, text) ||
        !GetGuiComponent<gui::Text>(u"levelvalue", this, m_pLevelValue))
        return false;

    m_pDescription =
        dynamic_cast<gui::ScrollableContainer*>(Find(u"description", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pDescription)
        return false;
    m_pDescription->SetColumns(1);
    if (!InitScrollBar(this, m_pDescription, u"description_scroll_top", u"description_scroll_bottom",
                       u"description_scroll_back", u"description_scroll_thumb"))
        return false;
    m_pDescriptionText = CreateDescriptionText(m_pDescription, *this);

    // The bounds have to be known before the starting level and the two level buttons are set from
    // them.
    if (!ReadLevelBounds(m_uDefaultDifficultyLevel, m_uMaxDifficultyLevel))
        return false;
    m_uDifficultyLevel = m_uDefaultDifficultyLevel;
    // Each button is enabled only if there is room on its side: with bounds 1 to 3 and a default
    // of 3, decrease is enabled and increase is not.
    m_pLevelIncrease->SetEnabled(m_uDefaultDifficultyLevel < m_uMaxDifficultyLevel);
    m_pLevelDecrease->SetEnabled(m_uDefaultDifficultyLevel > m_uMinDifficultyLevel);
    return true;
}

void GuiMissionSelection::Show()
{
    if (!m_bInitialised)
        return;
    SetWindowCursor(gui::cursorLoad);
    // FillList is about to delete the rows, so the pointer to the old one must go. The cleared
    // name makes OnContinue refuse when the new list turns out empty.
    m_pSelectedEntry = nullptr;
    m_sSelectedMission.clear();
    m_uDifficultyLevel = m_uDefaultDifficultyLevel;
    m_pDepositValue->SetText(u"0", true);
    // Allows a start again after OnContinue has left the flag set.
    m_bStarting = false;
    m_pLevelIncrease->SetEnabled(m_uDifficultyLevel < m_uMaxDifficultyLevel);
    m_pLevelDecrease->SetEnabled(m_uMinDifficultyLevel < m_uDifficultyLevel);
    FillList();
    GuiAppContainer::Show();
    if (!m_entries.empty())
    {
        // The first mission is the choice unless the one last started, kept by OnContinue, is
        // still in the list.
        GuiMissionSelectionEntry* chosen = m_entries.front();
        if (!m_sPreselectedMission.empty())
            for (GuiMissionSelectionEntry* entry : m_entries)
                if (entry->m_sName == m_sPreselectedMission)
                {
                    chosen = entry;
                    break;
                }
        // Goes through the click handler, so marker, deposit and continue button are set just as
        // by a click.
        chosen->OnEntryReleased();
    }
    // Has to follow the base class's Show, because UpdateTexts does nothing until the window is
    // shown for input.
    UpdateTexts();
    ErrorAt(u"GuiMissionSelection", __LINE__)->ConsoleFormat(u"Mission selection opened at #", m_sSelectedMission);
    SetWindowCursor(gui::cursorStandard);
}

void GuiMissionSelection::Hide()
{
    if (m_bInitialised)
        GuiAppContainer::Hide();
}

void GuiMissionSelection::Clear()
{
    // The list deletes its children; the entries are among them.
    if (m_pList)
        m_pList->DeleteChildren();
    else
        for (GuiMissionSelectionEntry* entry : m_entries)
            delete entry;
    m_entries.clear();
    m_pSelectedEntry = nullptr;
}

void GuiMissionSelection::OnOpened()
{
    RestoreScrollBarPlace(m_pList, m_afScrollBarPos);
    gui::Container::OnOpened();
}

void GuiMissionSelection::FillList()
{
    if (!m_bInitialised || !m_pList)
        return;
    // Both hold pointers to rows that are deleted below, so they are emptied first.
    m_entries.clear();
    m_pSelectedEntry = nullptr;
    // Taken while the old rows still stand, and put back at the end, held between 0 and 1.
    const float position = m_pList->GetScrollPosition();
    MissionAccess::LoadMissionOrder();
    MissionAccess::Load();
    // The old rows go first, so that the new ones are the list's only children.
    m_pList->DeleteChildren();
    m_pList->ResetGrid();
    for (const WString& name : MissionAccess::GetMissionOrder())
    {
        auto* entry = new GuiMissionSelectionEntry(this);
        entry->LoadGuiLayer(false);
        entry->SetTextColors(m_kTextColor, m_kTextShadowColor);
        // An empty name is not looked up and counts as unlocked; a named mission is locked unless
        // the access data opens it.
        entry->m_bLocked = !name.empty() && !MissionAccess::IsAccessible(name);
        entry->m_bSolved = false;
        entry->m_sName = name;
        m_entries.push_back(entry);
    }
    // All are placed before any is sized: a resized row lays its list out again, which puts
    // the grid's cursor back to its first cell.
    for (GuiMissionSelectionEntry* entry : m_entries)
        m_pList->AddToGrid(entry, false, true);
    for (GuiMissionSelectionEntry* entry : m_entries)
    {
        // The row's parts keep their pixel places while the row takes the cell's size.
        for (gui::Component* child : entry->GetChildren())
            child->m_bRelativePosRules = false;
        entry->SetPixelSize(m_aiEntrySize[0], m_aiEntrySize[1], true);
        for (gui::Component* child : entry->GetChildren())
            child->m_bRelativePosRules = true;
    }
    // The list learns of its new rows before the old scroll position is put back on them.
    m_pList->OnContentChanged();
    m_pList->SetScrollPosition(std::clamp(position, 0.0f, 1.0f));
    // The access data lives only for the length of this method. The rows keep the answer in
    // m_bLocked, so later code must ask the row and not MissionAccess.
    MissionAccess::ClearAll();
}

void GuiMissionSelection::SelectEntryByIndex(uint32 index)
{
    // Also covers an empty list, where index 0 is already out of range.
    if (index >= m_entries.size())
        return;
    m_entries[index]->OnEntryReleased();
}

void GuiMissionSelection::SelectEntry(GuiMissionSelectionEntry* entry)
{
    if (!entry || !m_bInitialised)
        return;
    if (m_pSelectedEntry)
        m_pSelectedEntry->ShowMarker(false);
    // Set before UpdateTexts, which picks the description by the selected mission's name.
    m_pSelectedEntry = entry;
    m_sSelectedMission = entry->m_sName;
    UpdateTexts();
    // Read once for each selection. GetStartDeposit works from this number, so it must be in place
    // before the deposit is shown, and a level change needs no second look at the file.
    m_iBaseDeposit = ReadQuestDeposit(m_sSelectedMission);
    m_pDepositValue->SetText(MoneyText(GetStartDeposit()), true);
    // A locked mission can be selected and read about, but not started.
    m_pContinue->SetEnabled(!entry->m_bLocked);
}

// Each level below the maximum adds half of the base deposit. With a maximum of 3 and a base of
// 100000, level 3 gives 100000, level 2 gives 150000 and level 1 gives 200000. The sum is worked
// out in floating point for the halves, and the cast cuts off any fraction.
int64 GuiMissionSelection::GetStartDeposit() const
{
    const double above = static_cast<double>(m_uMaxDifficultyLevel) - static_cast<double>(m_uDifficultyLevel);
    return static_cast<int64>(static_cast<double>(m_iBaseDeposit) * (above * 0.5 + 1.0));
}

// The deposit depends on the level, so both texts change together.
void GuiMissionSelection::ShowLevel()
{
    m_pLevelValue->SetText(LevelText(m_uDifficultyLevel), true);
    m_pDepositValue->SetText(MoneyText(GetStartDeposit()), true);
}

void GuiMissionSelection::OnLevelIncrease()
{
    if (!m_bInitialised || !m_pLevelIncrease || !m_pLevelDecrease)
        return;
    // Tested before the step, so a call at the maximum leaves the level there.
    if (m_uDifficultyLevel < m_uMaxDifficultyLevel)
        ++m_uDifficultyLevel;
    if (m_uDifficultyLevel >= m_uMaxDifficultyLevel)
        m_pLevelIncrease->SetEnabled(false);
    if (m_uDifficultyLevel > 1)
        m_pLevelDecrease->SetEnabled(true);
    ShowLevel();
}

void GuiMissionSelection::OnLevelDecrease()
{
    if (!m_bInitialised || !m_pLevelIncrease || !m_pLevelDecrease)
        return;
    // The same guard at the lower end: the unsigned level cannot go below the minimum and wrap
    // round.
    if (m_uDifficultyLevel > m_uMinDifficultyLevel)
        --m_uDifficultyLevel;
    if (m_uDifficultyLevel <= m_uMinDifficultyLevel)
        m_pLevelDecrease->SetEnabled(false);
    if (m_uDifficultyLevel < m_uMaxDifficultyLevel)
        m_pLevelIncrease->SetEnabled(true);
    ShowLevel();
}

void GuiMissionSelection::UpdateTexts()
{
    // A hidden window is left alone; Show calls this again once the window is up.
    if (!IsShownForInput(*this))
        return;
    m_pLevelValue->SetText(LevelText(m_uDifficultyLevel), true);
    m_pSelectionText->SetText(FolderText(u"missionselection", u"missionselectiontext"), true);
    for (GuiMissionSelectionEntry* entry : m_entries)
        entry->UpdateTexts();
    SetDescriptionText(m_pDescription, m_pDescriptionText, *this, FolderText(u"mapdescription", m_sSelectedMission));
}

int64 GuiMissionSelection::ReadQuestDeposit(const WString& mission)
{
    // Without a quest system the path is empty and is treated like a missing file: the error is
    // logged and the deposit is 0.
    const WString path = QuestSystem::Exists() ? QUESTSYSTEM()->FindQuestFile(mission, u"mission") : WString();
    if (path.empty() || !FileExists(path))
    {
        ErrorAt(u"GuiMissionSelection", __LINE__)->ConsoleFormat(u"Quest file (#) does not exist", path);
        return 0;
    }
    return ReadQuestFileDeposit(path);
}

int64 GuiMissionSelection::ReadQuestFileDeposit(const WString& path)
{
    // The file object is a member used for each selection, so every way out of this method closes
    // it, the failed opening included.
    if (!m_questFile.Open(path, XMLFile::MODE_READ))
    {
        ErrorAt(u"GuiMissionSelection", __LINE__)->ConsoleFormat(u"Quest file (#) could not be loaded", path);
        m_questFile.Close();
        return 0;
    }
    uint32 count = 0;
    const char16_t* failure = nullptr;
    // The tags are entered from the outside in, quest and then postcommandlist, and count is read
    // inside the second. The chain stops at the first one missing and keeps its message.
    if (!m_questFile.EnterTag("quest"))
        failure = u"Quest file doesn't contain <quest> tag!";
    else if (!m_questFile.EnterTag("postcommandlist"))
        failure = u"Quest file doesn't contain <postcommandlist> tag!";
    else if (!m_questFile.Read("count", &count))
        failure = u"postcommnadlist doesn't contain <count> tag!";
    if (failure)
    {
        ErrorAt(u"GuiMissionSelection", __LINE__)->Console(failure);
        m_questFile.Close();
        return 0;
    }
    int64 deposit = 0;
    for (uint32 i = 0; i < count; ++i)
    {
        // The count is the file's: the first missing post ends the list, else a damaged count
        // would write a record for every number up to it.
        const std::string tag = "post" + std::to_string(i);
        if (!m_questFile.EnterTag(tag.c_str(), true))
        {
            ErrorAt(u"GuiMissionSelection", __LINE__)
                ->ConsoleFormat(u"Quest file doesn't contain <post#> tag!", static_cast<int32>(i));
            break;
        }
        String name;
        // Looks for the first post named "player" that also has a deposit. If post0 has another
        // name and post1 is the player's with 50000, the loop ends at i = 1 with 50000. A player
        // post without a deposit does not end the search.
        const bool player = m_questFile.Read("name", &name, true) && name == "player";
        const bool found = player && m_questFile.Read("deposit", &deposit, true);
        // Left before the result is tested, so the reader is back in the post list for the next
        // number whether or not this post matched.
        m_questFile.LeaveTag();
        if (found)
            break;
        // Wipes whatever a failed read may have put there, so that a list without a match returns
        // 0.
        deposit = 0;
    }
    m_questFile.Close();
    return deposit;
}

void GuiMissionSelection::OnContinue()
{
    // The row's lock is tested here as well as on the button, because a double click on a row
    // comes in without the continue button. The starting flag turns away a second call while a
    // start is under way.
    if (!m_bInitialised || m_sSelectedMission.empty() || !m_pSelectedEntry || m_pSelectedEntry->m_bLocked ||
        m_bStarting)
        return;
    m_bStarting = true;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return;
    // The variable is written through the reference that GetVariable returns; an avatar that lacks
    // it is left as it is.
    if (avatar->HasVariable<uint16>(DIFFICULTYLEVEL))
        avatar->GetVariable<uint16>(DIFFICULTYLEVEL) = m_uDifficultyLevel;
    MissionAccess::s_sCurrentMission = m_sSelectedMission;
    // Remembered for the next Show, which selects this mission again.
    m_sPreselectedMission = m_sSelectedMission;
    if (!USERMANAGER()->CreateNeededQuest(DataFolderName(u"mission"), DataEntryName(m_sSelectedMission)))
    {
        // The quest could not be created: the start is undone by destroying the avatar, and the
        // player goes back to the main menu.
        m_bStarting = false;
        SetWindowCursor(gui::cursorLoad);
        // The id is taken while the avatar is still held, and the reference is dropped before the
        // object is destroyed, so that this method does not hold on to a destroyed object.
        const uint32 id = avatar->GetId();
        avatar = GameObjectPtr();
        AppGameObject::DestroyObject(id, false, 0);
        Close();
        ChangeToMainMenu();
        return;
    }
    // The starting flag stays set until the next Show, so a late click on the closing window
    // cannot start the mission twice.
    Close();
}

void GuiMissionSelection::OnBack()
{
    if (!m_bInitialised)
        return;
    // Leaving without a start gives up the current user before the state changes to the main menu.
    USERMANAGER()->ReleaseUser();
    ChangeToMainMenu();
    Close();
}
