#include "game/frontend/GuiObjectList.h"

#include <algorithm>

#include "base/graphics/CFocusSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiObjectListEntry.h"

bool GuiObjectList::s_bSortDescending = false;

namespace
{
const char16_t* const kCellName = u"listentry";

// Rows leave the list container without being deleted: they are the list's.
void DetachEntry(GuiObjectListEntry* entry)
{
    if (entry->GetParent())
        entry->SetParent(nullptr, true, false, false, false);
}

// Dropped rows may be the very row whose handler runs now (a double click that rebuilds
// the list), so they go once the GUI has delivered the current events.
void DeleteEntryLater(GuiObjectListEntry* entry)
{
    DetachEntry(entry);
    if (gui::Manager::Exists())
        GUIMANAGER()->DeleteAfterDispatch(entry);
    else
        delete entry;
}

gui::Picture* FindCell(gui::Container* window, int32 x, int32 y)
{
    const WString name = WString(kCellName) + u"_" + ToWString(x) + u"_" + ToWString(y);
    return dynamic_cast<gui::Picture*>(window->Find(name, gui::Picture::TYPE, true, true));
}

// Stable bottom-up merge sort through a buffer kept by the caller: std::stable_sort takes
// a fresh buffer from the heap on every call.
void StableSortEntries(std::vector<GuiObjectListEntry*>& rows, std::vector<GuiObjectListEntry*>& scratch,
                       GuiObjectList::Comparator before)
{
    const size_t count = rows.size();
    if (count < 2)
        return;
    if (std::is_sorted(rows.begin(), rows.end(), before))
        return;
    scratch.resize(count);
    for (size_t width = 1; width < count; width *= 2)
    {
        for (size_t low = 0; low < count; low += 2 * width)
        {
            const size_t middle = std::min(low + width, count);
            const size_t high = std::min(low + 2 * width, count);
            std::merge(rows.begin() + static_cast<ptrdiff_t>(low), rows.begin() + static_cast<ptrdiff_t>(middle),
                       rows.begin() + static_cast<ptrdiff_t>(middle), rows.begin() + static_cast<ptrdiff_t>(high),
                       scratch.begin() + static_cast<ptrdiff_t>(low), before);
        }
        rows.swap(scratch);
    }
}

const GameObjectTable& NoObjects()
{
    static const GameObjectTable s_none;
    return s_none;
}
} // namespace

GuiObjectList::GuiObjectList(const WString& layoutName)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), layoutName)
{
    m_pComparator = &GuiObjectList::CompareByName;
    m_afStartPos[0] = 0.0f;
    m_afStartPos[1] = -0.5f;
    UpdateEntries();
}

GuiObjectList::~GuiObjectList()
{
    UnregisterTimer();
    for (GuiObjectListEntry* entry : m_entries)
    {
        DetachEntry(entry);
        delete entry;
    }
    m_entries.clear();
}

uint16 GuiObjectList::GetUpdateTicks() const
{
    const float tick = gui::GuiHost::Get()->GetTickLength();
    if (tick <= 0.0f || m_fUpdateInterval <= 0.0f)
        return 0;
    const float ticks = m_fUpdateInterval / tick;
    return ticks >= 65535.0f ? uint16(0xFFFF) : static_cast<uint16>(ticks);
}

void GuiObjectList::RegisterTimer()
{
    if (m_bTimerRegistered)
        return;
    using Handler = MethodCallback1Param<GuiObjectList, bool, const EventData&>;
    m_bTimerRegistered = gui::GuiHost::Get()->RegisterCallback(
        m_sHandlerName, NewCallback<Handler>(this, &GuiObjectList::UpdateValues), evtTimer, 0, 0, GetUpdateTicks(), 0);
}

void GuiObjectList::UnregisterTimer()
{
    if (!m_bTimerRegistered)
        return;
    gui::GuiHost::Get()->UnregisterCallback(evtTimer, m_sHandlerName);
    m_bTimerRegistered = false;
}

bool GuiObjectList::BuildControls()
{
    if (m_bInitialised)
        return true;
    // Every part is looked up with create and report: a missing one stands in blank.
    m_pListContainer =
        dynamic_cast<gui::ScrollableContainer*>(Find(u"list", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pListContainer)
        return false;
    if (!InitScrollBar(this, m_pListContainer, u"scrollitem_bottom", u"scrollitem_top", u"scrollitem_back",
                       u"scrollitem_thumb"))
        return false;
    if (const gui::ScrollBar* bar = m_pListContainer->GetVerticalScrollBar())
    {
        m_afSavedScrollPos[0] = bar->GetRelX();
        m_afSavedScrollPos[1] = bar->GetRelY();
    }
    if (!BuildGrid())
        return false;
    return BuildListControls();
}

bool GuiObjectList::BuildGrid()
{
    gui::Picture* first = FindCell(this, 0, 0);
    if (!first)
        return false;
    m_iEntryWidth = first->GetPixelWidth();
    m_iEntryHeight = first->GetPixelHeight();

    // A grid empty both ways is the shared helper's record; a one-sided one and a list
    // without a size are this window's, naming its layout.
    int32 columns = 0, rows = 0;
    first->GetVectorSize(columns, rows);
    if ((columns >= 1 || rows >= 1) && (columns < 1 || rows < 1))
    {
        ErrorAt(u"GuiGlobals", 503)
            ->ConsoleFormat(u"Gui problem in Container [#]. The row grid [#] is # x #", GetLayoutName(),
                            WString(kCellName), columns, rows);
        return false;
    }
    const int32 width = m_pListContainer->GetPixelWidth();
    const int32 height = m_pListContainer->GetPixelHeight();
    if (columns >= 1 && (width <= 0 || height <= 0))
    {
        ErrorAt(u"GuiGlobals", 512)
            ->ConsoleFormat(u"Gui problem in Container [#]. The list [list] is # x # pixels", GetLayoutName(), width,
                            height);
        return false;
    }
    if (!InitGuiGrid(WString(kCellName) + u"_", m_pListContainer, this))
        return false;
    m_afFirstCell[0] = m_pListContainer->m_fGridOriginX;
    m_afFirstCell[1] = m_pListContainer->m_fGridOriginY;
    return true;
}

void GuiObjectList::Show()
{
    if (!m_bInitialised)
        return;
    gui::GuiHost* host = gui::GuiHost::Get();
    host->SetCursor(gui::cursorLoad);
    m_sHandlerName = ToNarrow(GetLayoutName()) + "::UpdateValues";
    RegisterTimer();
    // Marks the game's selection among the rows the list has; the rebuild keeps it.
    SelectEntryByObject(CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0, false);
    UpdateEntries();
    GuiAppContainer::Show();
    if (gui::Manager::Exists())
        if (GameWindowAccessor accessor = FindWindowAccessor("GuiFrontMenu"))
            if (GuiAppContainer* menu = accessor(); menu && GUIMANAGER()->HasChild(menu))
                GUIMANAGER()->BringToFront(menu);
    host->SetCursor(gui::cursorStandard);
}

void GuiObjectList::Hide()
{
    if (!m_bInitialised)
        return;
    DeselectEntry();
    UnregisterTimer();
    GuiAppContainer::Hide();
}

void GuiObjectList::Clear()
{
    UnregisterTimer();
}

void GuiObjectList::OnOpened()
{
    if (m_pListContainer)
        if (gui::ScrollBar* bar = m_pListContainer->GetVerticalScrollBar())
            bar->SetRelPos(m_afSavedScrollPos[0], m_afSavedScrollPos[1], true);
    gui::Container::OnOpened();
}

bool GuiObjectList::UpdateValues(const EventData&)
{
    if (!m_bInitialised || !gui::Manager::Exists() || !GUIMANAGER()->IsInputEnabled() || !IsVisible() ||
        IsClosing() || IsClosed())
        return false;
    // The rebuild fills every row it keeps or assigns, so each row is filled once a refresh.
    UpdateEntries();
    return false;
}

const GameObjectTable& GuiObjectList::GetObjects()
{
    return GameObjectManager::Exists() ? GameObjectManager::GetInstance()->m_Objects : NoObjects();
}

void GuiObjectList::UpdateEntries()
{
    if (!m_bInitialised || !m_pListContainer)
        return;
    // The selection is the object, not the row.
    const uint32 selectedId = m_pSelectedEntry ? m_pSelectedEntry->GetObjectId() : 0;
    m_pSelectedEntry = nullptr;
    gui::ScrollBar* bar = m_pListContainer->GetVerticalScrollBar();
    const float scroll = bar ? bar->GetPosition() : 0.0f;

    // The accepted ids, ascending; the flags mark those that found their row.
    GameObjectPtr selected;
    if (selectedId != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(selectedId, &selected);
    // The same ids in the same table order sort as they did last time.
    size_t gathered = 0;
    bool sameAsLast = true;
    for (const auto& [id, object] : GetObjects())
        if (object && AcceptObject(object, selected))
        {
            if (gathered < m_acceptedGathered.size() && m_acceptedGathered[gathered] == id)
            {
                ++gathered;
                continue;
            }
            if (sameAsLast)
            {
                m_acceptedGathered.resize(gathered);
                sameAsLast = false;
            }
            m_acceptedGathered.push_back(id);
            ++gathered;
        }
    if (gathered != m_acceptedGathered.size())
    {
        m_acceptedGathered.resize(gathered);
        sameAsLast = false;
    }
    if (!sameAsLast || m_acceptedIds.size() != m_acceptedGathered.size())
    {
        m_acceptedIds.assign(m_acceptedGathered.begin(), m_acceptedGathered.end());
        std::sort(m_acceptedIds.begin(), m_acceptedIds.end());
    }

    // Rows of accepted objects keep their places; the others are put aside for reuse.
    m_rebuilt.clear();
    m_spare.clear();
    bool nameKeysChanged = false;
    // The same accepted objects as last time, and every row still on the object the last
    // rebuild gave it: each row keeps its object, without a search for it.
    const bool rowsStand = sameAsLast && RowsStandAsLeft();
    if (rowsStand)
    {
        for (GuiObjectListEntry* entry : m_entries)
        {
            entry->PrepareUpdate();
            entry->UpdateEntry();
            nameKeysChanged = entry->TakeNameKeyChange() || nameKeysChanged;
        }
        m_rebuilt.assign(m_entries.begin(), m_entries.end());
    }
    else
        nameKeysChanged = MatchEntries();
    m_entries.swap(m_rebuilt);
    // A name change forgets the last sort even while the rows go unsorted.
    if (nameKeysChanged)
        m_pSortedBy = nullptr;
    if (m_pComparator)
    {
        // The same rows in the order the last sort left them, with no name changed, are in
        // name order still: checking it took a name lookup per row on every timed refresh.
        const bool stillSorted = m_pComparator == &GuiObjectList::CompareByName &&
                                 m_pSortedBy == m_pComparator && m_bSortedDescending == s_bSortDescending &&
                                 m_entries == m_sortedEntries;
        if (!stillSorted)
        {
            SortEntries();
            m_sortedEntries.assign(m_entries.begin(), m_entries.end());
            m_pSortedBy = m_pComparator;
            m_bSortedDescending = s_bSortDescending;
        }
    }
    if (!rowsStand || m_entries != m_rebuilt)
        KeepRowsAsLeft();
    // The same rows in the same places keep the measured content and the scroll place: measuring
    // and scrolling lay out every row's parts again, on every timed refresh.
    const bool inPlace = HoldsEntriesInOrder();
    const bool unchanged = m_entries == m_rebuilt && inPlace;
    // The grid as the last placing found it: placing would walk every row for nothing.
    const PlacedGrid grid = CurrentGrid();
    const int32 columns = m_pListContainer->GetColumnCount();
    bool sameWidths = m_placedColumnWidths.size() == static_cast<size_t>(std::max(columns, 0));
    for (int32 i = 0; sameWidths && i < columns; ++i)
        sameWidths = m_pListContainer->GetColumnWidth(i) == m_placedColumnWidths[static_cast<size_t>(i)];
    if (!unchanged || !(grid == m_placedGrid) || !sameWidths)
    {
        PlaceEntries(m_rebuilt, inPlace);
        m_placedGrid = grid;
        m_placedColumnWidths.resize(static_cast<size_t>(std::max(columns, 0)));
        for (int32 i = 0; i < columns; ++i)
            m_placedColumnWidths[static_cast<size_t>(i)] = m_pListContainer->GetColumnWidth(i);
    }
    m_rebuilt.clear();
    if (!unchanged)
    {
        m_pListContainer->OnContentChanged();
        if (bar)
            bar->SetPosition(std::clamp(scroll, 0.0f, 1.0f));
    }

    SelectEntryByObject(selectedId, false);
    OnEntriesUpdated();
}

GuiObjectList::PlacedGrid GuiObjectList::CurrentGrid() const
{
    PlacedGrid grid;
    grid.width = m_pListContainer->GetPixelWidth();
    grid.height = m_pListContainer->GetPixelHeight();
    grid.columns = m_pListContainer->GetColumnCount();
    grid.entryWidth = m_iEntryWidth;
    grid.entryHeight = m_iEntryHeight;
    grid.originX = m_afFirstCell[0];
    grid.originY = m_afFirstCell[1];
    grid.columnGap = m_pListContainer->m_fColumnGap;
    grid.rowHeight = m_pListContainer->m_fRowHeight;
    grid.rowGap = m_pListContainer->m_fRowGap;
    grid.known = true;
    return grid;
}

bool GuiObjectList::MatchEntries()
{
    m_acceptedTaken.assign(m_acceptedIds.size(), false);
    bool nameKeysChanged = false;
    for (GuiObjectListEntry* entry : m_entries)
    {
        entry->PrepareUpdate();
        const auto found = std::lower_bound(m_acceptedIds.begin(), m_acceptedIds.end(), entry->GetObjectId());
        const size_t index = static_cast<size_t>(found - m_acceptedIds.begin());
        if (found != m_acceptedIds.end() && *found == entry->GetObjectId() && !m_acceptedTaken[index])
        {
            m_acceptedTaken[index] = true;
            entry->UpdateEntry();
            nameKeysChanged = entry->TakeNameKeyChange() || nameKeysChanged;
            m_rebuilt.push_back(entry);
        }
        else
            m_spare.push_back(entry);
    }

    // The new objects, ascending, in rows put aside first, then in new rows.
    size_t nextSpare = 0;
    for (size_t i = 0; i < m_acceptedIds.size(); ++i)
    {
        if (m_acceptedTaken[i])
            continue;
        GuiObjectListEntry* entry = nextSpare < m_spare.size() ? m_spare[nextSpare++] : CreateEntry();
        if (!entry)
            continue;
        if (!entry->m_bInitialised)
        {
            entry->LoadGuiLayer(false);
            entry->SetTextColors(m_kTextColor, m_kTextShadowColor);
        }
        entry->PrepareUpdate();
        if (entry->GetObjectId() != m_acceptedIds[i])
        {
            entry->SetObjectId(m_acceptedIds[i]);
            entry->OnObjectAssigned();
            entry->UpdateIcon();
            entry->UpdateEntry();
        }
        entry->TakeNameKeyChange();
        nameKeysChanged = true;
        m_rebuilt.push_back(entry);
    }
    for (size_t i = nextSpare; i < m_spare.size(); ++i)
        DeleteEntryLater(m_spare[i]);
    m_spare.clear();
    return nameKeysChanged;
}

bool GuiObjectList::RowsStandAsLeft() const
{
    if (!m_bRowsMatchAccepted || m_entries != m_leftEntries)
        return false;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->GetObjectId() != m_leftIds[i])
            return false;
    return true;
}

void GuiObjectList::KeepRowsAsLeft()
{
    // Each row has an accepted object of its own, so as many rows as objects is all of them.
    m_bRowsMatchAccepted = m_entries.size() == m_acceptedIds.size();
    m_leftEntries.assign(m_entries.begin(), m_entries.end());
    m_leftIds.resize(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_leftIds[i] = m_entries[i]->GetObjectId();
}

void GuiObjectList::SortEntries()
{
    // The rows are never empty, so such a comparator leaves none after the others.
    if (OrdersEveryRow(m_pComparator))
    {
        StableSortEntries(m_entries, m_sortScratch, m_pComparator);
        return;
    }
    m_orderable.clear();
    m_unordered.clear();
    for (GuiObjectListEntry* entry : m_entries)
        (CanOrder(m_pComparator, entry) ? m_orderable : m_unordered).push_back(entry);
    StableSortEntries(m_orderable, m_sortScratch, m_pComparator);
    m_entries.clear();
    m_entries.insert(m_entries.end(), m_orderable.begin(), m_orderable.end());
    m_entries.insert(m_entries.end(), m_unordered.begin(), m_unordered.end());
}

bool GuiObjectList::HoldsEntriesInOrder() const
{
    // The scroll bars stand in front; the rows follow in vector order.
    const gui::ComponentList& children = m_pListContainer->GetChildren();
    size_t first = 0;
    while (first < children.size() && (children[first] == m_pListContainer->GetVerticalScrollBar() ||
                                       children[first] == m_pListContainer->GetHorizontalScrollBar()))
        ++first;
    return children.size() - first == m_entries.size() &&
           std::equal(m_entries.begin(), m_entries.end(), children.begin() + static_cast<ptrdiff_t>(first));
}

void GuiObjectList::PlaceEntries(const std::vector<GuiObjectListEntry*>& previous, bool inPlace)
{
    // Rows that stay in their order stay children; detaching and adding each of them again
    // would cost the child list's walks on every refresh of an unchanged list.
    if (!inPlace)
    {
        for (auto it = previous.rbegin(); it != previous.rend(); ++it)
            if ((*it)->GetParent() == m_pListContainer)
                DetachEntry(*it);
        // Only the scroll bars may stay.
        const gui::ComponentList& children = m_pListContainer->GetChildren();
        if (std::any_of(children.begin(), children.end(), [this](const gui::Component* child) {
                return child != m_pListContainer->GetVerticalScrollBar() &&
                       child != m_pListContainer->GetHorizontalScrollBar();
            }))
            m_pListContainer->DeleteChildren();
    }
    m_pListContainer->m_fGridOriginX = m_afFirstCell[0];
    m_pListContainer->m_fGridOriginY = m_afFirstCell[1];
    m_pListContainer->ResetGrid();
    for (GuiObjectListEntry* entry : m_entries)
    {
        // The grid's own step, as adding to the grid takes it, so the cursor ends where it would.
        if (!inPlace)
            m_pListContainer->AddChild(entry, true, false);
        m_pListContainer->SkipGridCell();
        const float x = m_pListContainer->GetGridCursorX();
        const float y = m_pListContainer->GetGridCursorY();
        if (!inPlace || entry->GetRelX() != x || entry->GetRelY() != y)
            entry->SetRelPos(x, y, true);
        if (entry->GetPixelWidth() == m_iEntryWidth && entry->GetPixelHeight() == m_iEntryHeight)
            continue;
        // The row's parts keep their pixel places while the row takes the cell's size.
        for (gui::Component* child : entry->GetChildren())
            child->m_bRelativePosRules = false;
        entry->SetPixelSize(m_iEntryWidth, m_iEntryHeight, true);
        for (gui::Component* child : entry->GetChildren())
            child->m_bRelativePosRules = true;
    }
}

void GuiObjectList::OnEntryClicked(GuiObjectListEntry* entry)
{
    if (m_bInitialised && entry)
        SelectEntryByObject(entry->GetObjectId(), true);
}

void GuiObjectList::DeselectEntry()
{
    GuiObjectListEntry* selected = m_pSelectedEntry;
    if (!selected)
        return;
    OnEntryDeselected(selected);
    selected->Deselect();
    m_pSelectedEntry = nullptr;
}

void GuiObjectList::SelectEntryByObject(uint32 objectId, bool fromClick)
{
    if (!m_bInitialised)
        return;
    DeselectEntry();
    if (objectId == 0)
        return;
    if (!IsOpen() && !IsOpening() && fromClick)
        UpdateEntries();
    for (GuiObjectListEntry* entry : m_entries)
        if (entry->GetObjectId() == objectId)
        {
            m_pSelectedEntry = entry;
            entry->Select(fromClick);
            OnEntrySelected(entry, !fromClick);
            return;
        }
}

void GuiObjectList::SelectEntryByIndex(uint32 index)
{
    DeselectEntry();
    if (m_entries.empty())
        return;
    GuiObjectListEntry* entry = m_entries[std::min<size_t>(index, m_entries.size() - 1)];
    m_pSelectedEntry = entry;
    entry->Select(false);
    // A step through the list counts as the player's choice.
    OnEntrySelected(entry, false);
}

int32 GuiObjectList::GetSelectedIndex() const
{
    if (!m_pSelectedEntry)
        return -1;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->GetObjectId() == m_pSelectedEntry->GetObjectId())
            return static_cast<int32>(i);
    return -1;
}

const GameObjectTable& GuiObjectList::GatherFlaggedObjects(HashKey flag, GameObjectTable& table, uint64& changes)
{
    const uint64 now = GameObjectManager::GetChangeCount();
    if (now == changes || !GameObjectManager::Exists())
        return table;
    changes = now;
    table.clear();
    STDvector<GameObjectPtr> objects;
    GameObjectManager::GetInstance()->GetFlaggedObjects(objects, flag);
    for (const GameObjectPtr& object : objects)
        table.emplace(object->GetId(), object);
    return table;
}
