/*
 * Lists the current player's visible quests at the present location, one row per objective, and
 * keeps one row selected. BuildControls measures the layout's sample cells, turns them into grid
 * settings for the scrolling container and deletes them. RefreshQuestList then throws away the old
 * rows and makes new ones of the measured size. The container displays the rows while m_entries
 * tracks them for deletion, and m_pSelectedEntry points at one of them, so it has to be cleared
 * before they go.
 */
#include "game/hud/GuiAvatarStatusQuestlist.h"

#include <algorithm>

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/Quest.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/hud/GuiAvatarStatusExperience.h"
#include "game/hud/GuiAvatarStatusQuestlistEntry.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/hud/HudHost.h"
#include "game/hud/HudWindows.h"
#include "game/users/UserManager.h"

namespace
{
// The row number is appended, so the third row's cell is "objectivelistentry_0_2".
const char16_t* const kCellPrefix = u"objectivelistentry_0_";

bool IsListedType(int32 type)
{
    return type == Quest::kPrimary || type == Quest::kMission;
}

// The first cell; the loader names the lone cell of a one-row layout without its suffix.
gui::Picture* FindPrototype(gui::Container* page)
{
    if (auto* first = dynamic_cast<gui::Picture*>(
            page->Find(WString(kCellPrefix) + u"0", gui::Picture::TYPE, false, false)))
        return first;
    int32 columns = 0;
    int32 rows = 0;
    auto* lone =
        dynamic_cast<gui::Picture*>(page->Find(u"objectivelistentry", gui::Picture::TYPE, false, false));
    // The name without a suffix counts only for a 1 by 1 picture, so that one standing for several
    // cells is not taken for a single row.
    if (lone && lone->GetVectorSize(columns, rows) && columns == 1 && rows == 1)
        return lone;
    return dynamic_cast<gui::Picture*>(
        page->Find(WString(kCellPrefix) + u"0", gui::Picture::TYPE, true, true));
}

void RaiseWindow(gui::Container* window)
{
    // A window that the manager does not hold as its child is left alone.
    if (window && gui::Manager::Exists() && GUIMANAGER()->HasChild(window))
        GUIMANAGER()->BringToFront(window);
}
} // namespace

GuiAvatarStatusQuestlist* GUIAVATARSTATUSQUESTLIST()
{
    return GuiAvatarStatusQuestlist::Instance();
}

GuiAvatarStatusQuestlist::GuiAvatarStatusQuestlist()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"objectivelist")
{
}

GuiAvatarStatusQuestlist::~GuiAvatarStatusQuestlist()
{
    // The front menu was given this pointer in BuildControls and must not keep it.
    if (GuiFrontMenu::Exists())
        GUIFRONTMENU()->UnregisterExclusiveWindow(this);
    m_pSelectedEntry = nullptr;
    for (GuiAvatarStatusQuestlistEntry* entry : m_entries)
    {
        // A row is taken out of its parent first, so that the container is not left with a deleted
        // child.
        if (entry->GetParent())
            entry->SetParent(nullptr, true, false, false, false);
        delete entry;
    }
    m_entries.clear();
}

bool GuiAvatarStatusQuestlist::BuildControls()
{
    if (m_bInitialised)
        return true;
    gui::Picture* prototype = FindPrototype(this);
    if (!prototype)
        return false;
    prototype->SetVisible(false);
    if (!InitButton(
            this, u"exit_objectivelist", m_pExitButton,
            NewCallback<MethodCallback<GuiAvatarStatusQuestlist>>(this, &GuiAvatarStatusQuestlist::Close),
            gui::evtClicked, true))
        return false;
    m_pExitButton->AddHotKey(27, m_pExitButton);
    m_pListContainer = dynamic_cast<gui::ScrollableContainer*>(
        Find(u"questlist", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pListContainer || !InitScrollBar(this, m_pListContainer, u"scrollitem_top", u"scrollitem_bottom",
                                            u"scrollitem_back", u"scrollitem_thumb"))
        return false;
    KeepScrollBarPlace(m_pListContainer, m_afScrollBarPos);

    int32 columns = 0;
    int32 rows = 0;
    if (!prototype->GetVectorSize(columns, rows) || rows < 1)
        return false;
    STDvector<gui::Picture*> cells;
    for (int32 row = 0; row < rows; ++row)
    {
        // Later cells that cannot be found are skipped, so there may be fewer cells than rows.
        auto* cell = row == 0 ? prototype
                              : dynamic_cast<gui::Picture*>(Find(WString(kCellPrefix) + ToWString(row),
                                                                 gui::Picture::TYPE, true, true));
        if (!cell)
            continue;
        // The cells are measured below after this step, so detaching must leave their pixel
        // positions as they were. It also takes them out of the page, which lets them be deleted
        // at the end.
        cell->SetParent(nullptr, true, false, true, true);
        cell->SetVisible(false);
        cells.push_back(cell);
    }
    const gui::Picture* first = cells.empty() ? nullptr : cells.front();
    if (first)
    {
        const int32 width = m_pListContainer->GetPixelWidth();
        const int32 height = m_pListContainer->GetPixelHeight();
        // Grid settings are fractions of the container's size, and 1 replaces a size of zero to
        // avoid dividing by it. In a list 400 pixels wide, a cell 20 pixels from the left edge and
        // 360 wide gives an origin of 0.05 and a column width of 0.9.
        const float w = width > 0 ? static_cast<float>(width) : 1.0f;
        const float h = height > 0 ? static_cast<float>(height) : 1.0f;
        m_pListContainer->m_fGridOriginX =
            static_cast<float>(first->GetPixelX() - m_pListContainer->GetPixelX()) / w;
        m_pListContainer->m_fGridOriginY =
            static_cast<float>(first->GetPixelY() - m_pListContainer->GetPixelY()) / h;
        m_pListContainer->SetColumns(1);
        m_pListContainer->SetColumnWidth(0, static_cast<float>(first->GetPixelWidth()) / w);
        // In a list 200 pixels high, cells 30 high at y 100 and 132 give a row height of 0.15 and,
        // from the 2 pixels between them, a row gap of 0.01.
        m_pListContainer->m_fRowHeight = static_cast<float>(first->GetPixelHeight()) / h;
        // A single cell gives no gap to measure.
        if (cells.size() >= 2)
            m_pListContainer->m_fRowGap =
                height > 0 ? static_cast<float>(cells[1]->GetPixelY() - first->GetPixelY() -
                                                first->GetPixelHeight()) /
                                 h
                           : 0.01f;
        else
            m_pListContainer->m_fRowGap = 0.0f;
        m_pListContainer->ResetGrid();
        // Kept in pixels because the cells are deleted below and RefreshQuestList sizes each new
        // row by these values.
        m_iRowWidth = first->GetPixelWidth();
        m_iRowHeight = first->GetPixelHeight();
    }
    for (gui::Picture* cell : cells)
        delete cell;
    // Reached only when all required controls were found, so a failed build is not registered.
    GUIFRONTMENU()->RegisterExclusiveWindow(this);
    return true;
}

void GuiAvatarStatusQuestlist::OnOpened()
{
    RestoreScrollBarPlace(m_pListContainer, m_afScrollBarPos);
    gui::Container::OnOpened();
}

// Empties the list in two steps: the tracked rows are deleted after the current events, anything
// else in the container at once.
void GuiAvatarStatusQuestlist::DeleteEntries()
{
    m_pSelectedEntry = nullptr;
    // Rows may be the very row whose click rebuilds the list.
    for (GuiAvatarStatusQuestlistEntry* entry : m_entries)
        DeleteAfterEvents(entry);
    m_entries.clear();
    if (!m_pListContainer)
        return;
    // Whatever else the list holds goes too; its scroll bars stay.
    STDvector<gui::Component*> rest;
    // The children are gathered first because detaching one changes the collection being walked.
    // This relies on DeleteAfterEvents having taken the rows out of the container, as a row still
    // among the children would be deleted here too.
    for (gui::Component* child : m_pListContainer->GetChildren())
        if (child != m_pListContainer->GetVerticalScrollBar() &&
            child != m_pListContainer->GetHorizontalScrollBar())
            rest.push_back(child);
    for (gui::Component* child : rest)
    {
        child->SetParent(nullptr, true, false, false, false);
        delete child;
    }
    m_pListContainer->ResetGrid();
}

void GuiAvatarStatusQuestlist::RefreshQuestList()
{
    if (!m_bInitialised && (!IsDeferred() || !EnsureLoaded()))
        return;
    if (!m_bInitialised || !m_pListContainer)
        return;
    // Remembered by id, since the row itself is about to be deleted; 0 stands for no selection.
    const uint32 selectedQuest = m_pSelectedEntry ? m_pSelectedEntry->GetQuestId() : 0;
    ClearSelection();
    DeleteEntries();

    // The old rows are gone by now, so each early return from here on leaves the list empty.
    if (!UserManager::Exists())
        return;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return;
    STDvector<QuestPtr> quests;
    if (!USERMANAGER()->GetCurrentUserQuests(quests))
        return;
    m_entries.reserve(quests.size());
    const String location = HudHost::Get()->GetLocationName();
    const int32 player = USERMANAGER()->GetCurrentUserPlayernumber();
    GuiAvatarStatusQuestlistEntry* selected = nullptr;
    for (const QuestPtr& quest : quests)
    {
        // The null test has to come first, as the others dereference the quest.
        if (!quest || !QuestSystem::IsQuestInLocation(*quest, location) || !quest->m_bVisible ||
            quest->m_iPlayerNumber != player || !IsListedType(quest->m_iType))
            continue;
        for (size_t i = 0; i < quest->m_Objectives.size(); ++i)
        {
            const Objective* objective = quest->m_Objectives[i].get();
            // An objective that is missing, has no text or reads "[]" gets no row. The others keep
            // their index in the quest, so if only the second of three is blank, the rows carry 0
            // and 2.
            const WString text = objective ? objective->GetText() : WString();
            if (text.empty() || text == u"[]")
                continue;
            auto* entry = new GuiAvatarStatusQuestlistEntry(quest->m_uId, static_cast<uint32>(i));
            entry->LoadGuiLayer(false);
            m_pListContainer->AddToGrid(entry, false, true);
            // The children's relative rules are off only while the row takes its pixel size, so
            // that they play no part in that resize, and are on again afterwards.
            for (gui::Component* child : entry->GetChildren())
                child->m_bRelativePosRules = false;
            entry->SetPixelSize(m_iRowWidth, m_iRowHeight, true);
            for (gui::Component* child : entry->GetChildren())
                child->m_bRelativePosRules = true;
            m_entries.push_back(entry);
            entry->SetTextColors(m_kTextColor, m_kTextShadowColor);
            // A quest with several objectives has several rows, and the last of them ends up
            // selected.
            if (selectedQuest != 0 && quest->m_uId == selectedQuest)
                selected = entry;
            entry->UpdateValues();
        }
    }
    // Called once after the whole loop, when all rows are in the grid.
    m_pListContainer->OnContentChanged();
    // Clicking a row from here is meant for a list already on screen. Show refreshes before it
    // brings the window up and then clicks the first row itself.
    if (!IsHudWindowUp(this))
        return;
    if (selected)
    {
        SelectEntry(selected);
        selected->OnClicked();
    }
    else if (!m_entries.empty())
    {
        // Can be set directly, as ClearSelection has already removed the old marker.
        m_pSelectedEntry = m_entries.front();
        m_entries.front()->OnClicked();
    }
}

// Refreshes the existing rows only; a quest that was added or removed needs RefreshQuestList.
void GuiAvatarStatusQuestlist::UpdateEntries()
{
    for (GuiAvatarStatusQuestlistEntry* entry : m_entries)
        entry->UpdateValues();
}

// Moves the selection and takes the marker off the old row, but does not put one on the new row. A
// quest that no longer exists is logged, and its row stays selected all the same.
void GuiAvatarStatusQuestlist::SelectEntry(GuiAvatarStatusQuestlistEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    ClearSelection();
    m_pSelectedEntry = entry;
    if (!QuestSystem::Exists() || !QUESTSYSTEM()->GetQuest(entry->GetQuestId()))
        ErrorAt(u"GuiAvatarStatusQuestlist", __LINE__)
            ->ConsoleFormat(u"Quest with id # doesn't exist!", entry->GetQuestId());
}

void GuiAvatarStatusQuestlist::ClearSelection()
{
    if (!m_bInitialised)
        return;
    // The marker has to go while the pointer still leads to the row.
    if (m_pSelectedEntry)
        m_pSelectedEntry->ShowSelectionMarker(false);
    m_pSelectedEntry = nullptr;
}

void GuiAvatarStatusQuestlist::Show()
{
    if (!m_bInitialised)
        return;
    if (GuiAvatarStatusExperience::Exists())
        GUIAVATARSTATUSEXPERIENCE()->Close();
    // Clearing before the refresh means that no quest id is remembered, so a newly shown list
    // starts at its first row and not at the one selected earlier.
    ClearSelection();
    RefreshQuestList();
    // With no row to click, an empty text is sent in place of a quest's.
    if (!m_entries.empty())
        m_entries.front()->OnClicked();
    else
        HudHost::Get()->ShowQuestText(String());
    GuiAppContainer::Show();
    // Raised after the list is shown, first the status frame and then the front menu, so the menu
    // ends up in front of both.
    if (GuiAppContainer* status = FindHudWindow("GuiAvatarStatus"))
        RaiseWindow(status);
    if (GuiFrontMenu::Exists())
        RaiseWindow(GUIFRONTMENU());
}

void GuiAvatarStatusQuestlist::Hide()
{
    if (!m_bInitialised)
        return;
    // Puts the menu bar's list button back to its unselected look; a button that is not found is
    // passed over.
    if (GuiIngameFrontMenu::Exists() && GUIINGAMEFRONTMENU()->m_bInitialised)
    {
        gui::Container* bar = GUIINGAMEFRONTMENU();
        if (gui::Component* button = bar->Find(u"objectivelist", gui::Button::TYPE, false, false))
            button->SetVisible(true);
        if (gui::Component* button = bar->Find(u"objectivelist_selected", gui::Button::TYPE, false, false))
            button->SetVisible(false);
    }
    GuiAppContainer::Hide();
    // The quest details belong to the list's selection and are closed along with it.
    HudHost::Get()->CloseQuestInfo();
}
