/*
 * Keeps a grid of rows in step with the order manager: tab 0 lists the unsigned orders, tab 1 the
 * signed ones of the viewed player. UpdateEntries does the central work, matching rows to orders
 * by number, reusing or deleting the rest, then sorting, placing and selecting again; showing, tab
 * and player changes, the timer and the info window's commands lead to it. Rows can therefore
 * change their order or disappear during a call, so the mouse handlers copy a row's item first and
 * work on the copy. Cancelling, assigning and reassigning are passed to the order info window,
 * which acts on the item last given to it.
 */
#include "game/management/GuiOrderList.h"

#include <algorithm>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/objects/FindVariable.h"
#include "game/management/GuiFlightPlanning.h"
#include "game/management/GuiOrderInfo.h"
#include "game/management/GuiOrderListEntry.h"
#include "game/management/ListRows.h"
#include "game/management/ManagementHost.h"
#include "game/management/RouteWindows.h"
#include "game/people/StaffAIController.h"

namespace
{
bool OrderWindowUp(const GuiAppContainer* window)
{
    return window && (window->IsOpen() || window->IsOpening());
}

// Copies what a row needs, so the list keeps no pointer into the order manager. The planned and
// late marks are left to OrderPlanMarks.
OrderListItem OrderItemOf(const Order& order, int32 player)
{
    OrderListItem item;
    item.startport = order.startport;
    item.targetport = order.targetport;
    item.ordernumber = order.ordernumber;
    item.minpassenger = order.minpassenger;
    item.player = player;
    item.viporder = order.isviporder;
    return item;
}

// The signed order's marks from the player's plan: planned, and late when the flight takes
// off, after its start delay and the boarding of a passenger flight, past the deadline.
void OrderPlanMarks(const Order& order, int32 player, OrderListItem& item)
{
    FlightPlanManager* plans = FlightPlanManager::Exists() ? FLIGHTPLANMANAGER() : nullptr;
    // Leaving early keeps the marks as they are, so an order without a number or a player without
    // a plan counts as neither planned nor late.
    if (order.ordernumber == 0 || !plans || player < 0 || player >= plans->GetPlanCount())
        return;
    const FlightEntry_t* flight = plans->FindFlightEntryByOrder(player, uint64(order.ordernumber));
    if (!flight)
        return;
    item.scheduled = true;
    // A route or order flight departing at 10:00 with a start delay of 10 minutes is judged at
    // 10:40, a flight of another type at 10:10.
    int64 takeoff = flight->m_iDeparture + flight->m_iStartDelay;
    if (flight->m_iType == FlightEntry_t::kRouteFlight || flight->m_iType == FlightEntry_t::kOrderFlight)
        takeoff += 30 * CALENDARLOGIC()->GetTicksPerMinute();
    item.late = !order.IsWithinDeadline(takeoff);
}

// The order of the number among the player's signed ones, else among the market's.
const Order* OrderForAdvice(int32 player, int64 number)
{
    OrderManager* orders = ORDERMANAGER();
    const Order* order = orders->FindOrder(number, player);
    return order ? order : orders->FindOrder(number, -1);
}
} // namespace

GuiOrderList* GUIORDERLIST()
{
    return GuiOrderList::Instance();
}

GuiOrderList::GuiOrderList() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"orderlist")
{
    m_afStartPos[0] = 1.5f;
    m_afStartPos[1] = 0.0f;
    m_Timer.name = ToNarrow(GetLayoutName()) + "::UpdateValues";
}

GuiOrderList::~GuiOrderList()
{
    // The timer goes first, as its callback would otherwise reach a list whose rows are being
    // deleted.
    m_Timer.Unregister();
    for (GuiOrderListEntry* entry : m_entries)
    {
        // The list owns its rows. Each is detached before its deletion so that the scrolling
        // container is not left pointing at it.
        DetachListRow(entry);
        delete entry;
    }
    m_entries.clear();
}

// Stops the timed rebuild only; the rows live on until the destructor.
void GuiOrderList::Clear()
{
    m_Timer.Unregister();
}

void GuiOrderList::OnOpened()
{
    RestoreScrollBarPlace(m_Grid.list, m_Grid.scrollHome);
    gui::Container::OnOpened();
}

bool GuiOrderList::BuildControls()
{
    if (m_bInitialised)
        return true;
    // 1. to 6. The list, its scroll bar and its home, the row size and the grid.
    if (!m_Grid.Build(this))
        return false;
    // 7.
    if (!GetGuiComponent<gui::Text>(u"caption", this, m_pCaption) ||
        !GetGuiComponent<gui::Picture>(u"availableordericon", this, m_pAvailableIcon) ||
        !GetGuiComponent<gui::Picture>(u"signedordericon", this, m_pSignedIcon))
        return false;
    // 8. The caption wants the built flag, which the frame sets once this returns.
    m_bInitialised = true;
    UpdateCaption();
    return true;
}

void GuiOrderList::UpdateCaption()
{
    if (!m_bInitialised)
        return;
    m_pCaption->SetText(RouteText(u"orderlist", m_iTab == 1 ? u"signedorders" : u"availableorders"), true);
    m_pSignedIcon->SetVisible(m_iTab == 1);
    m_pAvailableIcon->SetVisible(m_iTab == 0);
}

// Each opening starts with player 0 again, whichever player was viewed before. The rows are filled
// before the window is shown, and the first one is then treated as clicked, so its selection,
// advice and camera jump follow as from the mouse.
void GuiOrderList::Show()
{
    if (!m_bInitialised)
        return;
    gui::GuiHost* host = gui::GuiHost::Get();
    // No path returns between here and the end of the method, where the standard cursor is
    // restored; an early return added in between would have to restore it too.
    host->SetCursor(gui::cursorLoad);
    // 2.
    m_Timer.name = ToNarrow(GetLayoutName()) + "::UpdateValues";
    // The cast picks the overload that takes the event, since UpdateValues exists in two forms.
    m_Timer.Register(this, static_cast<bool (GuiOrderList::*)(const EventData&)>(&GuiOrderList::UpdateValues),
                     m_fUpdateInterval);
    // 3. and 4.
    m_iViewedPlayer = 0;
    UpdateCaption();
    UpdateEntries();
    // 5.
    GuiAppContainer::Show();
    // 6.
    if (!m_entries.empty())
        OnEntryPressed(m_entries.front());
    // 7.
    if (gui::Manager::Exists())
        if (GameWindowAccessor accessor = FindWindowAccessor("GuiFrontMenu"))
            if (GuiAppContainer* menu = accessor(); menu && GUIMANAGER()->HasChild(menu))
                GUIMANAGER()->BringToFront(menu);
    // 8. and 9.
    if (GuiFlightPlanning::Exists())
        GUIFLIGHTPLANNING()->UpdateButtons();
    if (!OrderWindowUp(GUIORDERINFO()))
        GUIORDERINFO()->Open();
    host->SetCursor(gui::cursorStandard);
}

void GuiOrderList::Hide()
{
    if (!m_bInitialised)
        return;
    // An empty item clears the selection without opening anything. The rows themselves stay and
    // are matched again at the next Show.
    SelectOrder(OrderListItem(), false);
    m_Timer.name = ToNarrow(GetLayoutName()) + "::UpdateValues";
    m_Timer.Unregister();
    GuiAppContainer::Hide();
    if (GuiOrderInfo::Exists())
        GUIORDERINFO()->Close();
}

void GuiOrderList::ClearInfo() const
{
    if (GuiOrderInfo::Exists() && GUIORDERINFO()->IsOpen())
        GUIORDERINFO()->SetOrder(OrderListItem());
}

void GuiOrderList::SetMenuState(int32 tab)
{
    // The cast turns a negative tab into a huge number, -1 into 4294967295, so one comparison
    // rejects both ends. Choosing the current tab again does nothing.
    if (uint32(tab) > 1 || tab == m_iTab)
        return;
    // The order shown belongs to the tab being left, so the info window is emptied before the
    // switch.
    ClearInfo();
    m_iTab = tab;
    UpdateCaption();
    UpdateEntries();
}

void GuiOrderList::OnActivePlayerChanged()
{
    // Only developer mode follows the active player; otherwise the list stays with the player it
    // shows.
    if (!m_bInitialised || !ManagementHost::Get()->IsDeveloperMode())
        return;
    const int32 count = RoutePlayerCount();
    if (count <= 0)
        return;
    const int32 player = RouteCurrentPlayer();
    // With 3 players, 2 is kept, while 3 or -1 falls back to 0, so the index stays valid for the
    // lookups of signed orders.
    m_iViewedPlayer = player < 0 || player >= count ? 0 : player;
    ClearInfo();
    UpdateCaption();
    UpdateEntries();
}

void GuiOrderList::CollectItems(STDvector<OrderListItem>& out) const
{
    out.clear();
    if (!OrderManager::Exists())
        return;
    OrderManager* orders = ORDERMANAGER();
    if (m_iTab == 0)
    {
        // Player -1 marks an item as a market order, which the info window and the double click
        // test for.
        for (const Order* order : orders->GetUnsignedOrders())
            out.push_back(OrderItemOf(*order, -1));
        return;
    }
    for (const Order* order : orders->GetSignedOrders(m_iViewedPlayer))
    {
        out.push_back(OrderItemOf(*order, m_iViewedPlayer));
        // The marks are written into the copy already stored in the vector, hence the call after
        // the push.
        OrderPlanMarks(*order, m_iViewedPlayer, out.back());
    }
}

GuiOrderListEntry* GuiOrderList::CreateEntry()
{
    ++m_uCreatedEntries;
    return new GuiOrderListEntry(this);
}

void GuiOrderList::UpdateEntries()
{
    gui::ScrollableContainer* list = m_Grid.list;
    if (!m_bInitialised || !list)
        return;
    // 1. and 2. The selection is its item; the scroll position stays.
    const OrderListItem selected = GetSelectedItem();
    // The selected row may be given another order or deleted below, so it is deselected and its
    // pointer dropped now. The copied item finds the right row again at the end.
    if (m_pSelectedEntry)
        m_pSelectedEntry->Deselect();
    m_pSelectedEntry = nullptr;
    gui::ScrollBar* bar = list->GetVerticalScrollBar();
    const float scroll = bar ? bar->GetPosition() : 0.0f;

    // 3. and 4. Rows keep their orders where they still occur; the others are spares.
    CollectItems(m_collected);
    // The work lists are members that are cleared rather than recreated, so the frequent rebuilds
    // can reuse their memory.
    m_kept.clear();
    m_free.clear();
    // The collected orders by number, so that each row finds its order in log time; taken
    // ones are marked rather than erased, so that nothing moves.
    m_taken.assign(m_collected.size(), false);
    // Holds indices into m_collected, sorted by order number, while the collected items stay put.
    // Numbers 40, 10, 30 give the indices 1, 2, 0, and a row with number 30 finds position 1,
    // which leads to item 2.
    m_order.resize(m_collected.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = uint32(i);
    std::sort(m_order.begin(), m_order.end(),
              [this](uint32 a, uint32 b) { return m_collected[a].ordernumber < m_collected[b].ordernumber; });
    for (GuiOrderListEntry* entry : m_entries)
    {
        const int64 number = entry->GetItem().ordernumber;
        auto at = std::lower_bound(m_order.begin(), m_order.end(), number,
                                   [this](uint32 index, int64 n) { return m_collected[index].ordernumber < n; });
        // Should a number occur twice, the second row passes over the item already taken and gets
        // the next one. If none is left, the test below makes the row a spare.
        while (at != m_order.end() && m_collected[*at].ordernumber == number && m_taken[*at])
            ++at;
        if (at == m_order.end() || m_collected[*at].ordernumber != number)
        {
            // A spare leaves the container but is still owned here, until it gets a new order or
            // is deleted.
            DetachListRow(entry);
            m_free.push_back(entry);
            continue;
        }
        m_taken[*at] = true;
        // The number is the same, but the planned and late marks may have changed, so the item is
        // replaced and the row redrawn from it.
        entry->SetItem(m_collected[*at]);
        entry->UpdateIcons();
        entry->FillValues();
        entry->UpdateDragHandler();
        m_kept.push_back(entry);
    }
    // 5. The new orders in spares first, then in new rows.
    size_t nextFree = 0;
    for (size_t i = 0; i < m_collected.size(); ++i)
    {
        if (m_taken[i])
            continue;
        GuiOrderListEntry* entry = nextFree < m_free.size() ? m_free[nextFree++] : CreateEntry();
        // A newly created row has to load its layout before it can show values; a spare that has
        // done so skips this.
        if (!entry->m_bInitialised)
        {
            entry->LoadGuiLayer(false);
            entry->SetTextColors(m_kTextColor, m_kTextShadowColor);
        }
        entry->SetItem(m_collected[i]);
        entry->UpdateIcons();
        entry->FillValues();
        entry->UpdateDragHandler();
        m_kept.push_back(entry);
    }
    // 6. The rest go once the event under way has been delivered: one may be the row whose
    // right click cancelled its order.
    for (size_t i = nextFree; i < m_free.size(); ++i)
        DeleteAfterEvents(m_free[i]);
    // The remaining spares are already handed over for deletion, so no list may keep them.
    m_free.clear();
    // After the swap m_kept holds the former rows, among them those about to be deleted, and is
    // emptied at once so that nothing reaches them through it.
    m_entries.swap(m_kept);
    m_kept.clear();

    // 7. to 10. Sorted, stably, and placed on the grid.
    if (m_pComparator)
        SortListRows(m_entries, m_sortScratch, m_pComparator);
    // An unchanged list tells its container nothing: the notice lays every row out again.
    if (PlaceListRows(list, m_entries, m_Grid.firstCell, m_Grid.width, m_Grid.height))
    {
        // The container takes in the new content before the scroll position is put back, limited
        // to the range from 0 to 1.
        list->OnContentChanged();
        if (bar)
            bar->SetPosition(std::clamp(scroll, 0.0f, 1.0f));
    }
    // 11.
    if (!selected.IsEmpty())
        SelectOrder(selected, false);
}

// Orders by start city, then by target city: BERLIN to ROME comes before BERLIN to VIENNA, and
// both before LONDON to ATHENS. Equal pairs compare as false both ways, which the sort needs and
// which lets a stable sort keep their sequence.
bool GuiOrderList::CompareOrderEntries(const GuiOrderListEntry* a, const GuiOrderListEntry* b)
{
    if (a->m_sStartCity != b->m_sStartCity)
        return a->m_sStartCity < b->m_sStartCity;
    return a->m_sTargetCity < b->m_sTargetCity;
}

// Drops the old selection in any case, so an empty item or one that is no longer listed leaves
// nothing selected.
void GuiOrderList::SelectOrder(const OrderListItem& item, bool openInfo)
{
    if (!m_bInitialised)
        return;
    if (m_pSelectedEntry)
        m_pSelectedEntry->Deselect();
    m_pSelectedEntry = nullptr;
    if (item.IsEmpty())
        return;
    // A window that is not up has no running timer, so its rows may be out of date. The rebuild
    // finds no selection to restore, as the pointer is already null, and so does not come back
    // into this method.
    if (openInfo && !OrderWindowUp(this))
        UpdateEntries();
    for (GuiOrderListEntry* entry : m_entries)
        if (entry->GetItem() == item)
        {
            // Set before Select runs, so whatever that call reaches already sees the new
            // selection.
            m_pSelectedEntry = entry;
            entry->Select(openInfo);
            return;
        }
}

// An index past the end selects the last row: if the last of 5 rows was taken, index 4 becomes 3.
// The value for no selection would also end at the last row, so callers have to sort it out
// beforehand.
void GuiOrderList::SelectIndex(uint32 index)
{
    if (m_pSelectedEntry)
        m_pSelectedEntry->Deselect();
    m_pSelectedEntry = nullptr;
    if (m_entries.empty())
        return;
    m_pSelectedEntry = m_entries[std::min<size_t>(index, m_entries.size() - 1)];
    m_pSelectedEntry->Select(true);
}

// Gives 0xFFFFFFFF when nothing is selected or the selected row is not in the list.
uint32 GuiOrderList::GetSelectedIndex() const
{
    const auto at = std::find(m_entries.begin(), m_entries.end(), m_pSelectedEntry);
    return m_pSelectedEntry && at != m_entries.end() ? uint32(at - m_entries.begin()) : 0xFFFFFFFFu;
}

OrderListItem GuiOrderList::GetSelectedItem() const
{
    return m_pSelectedEntry ? m_pSelectedEntry->GetItem() : OrderListItem();
}

bool GuiOrderList::UpdateValues(const EventData&)
{
    UpdateValues();
    return false;
}

void GuiOrderList::UpdateValues()
{
    // Applies to the timer and to direct calls from the info window alike. A rebuild skipped here
    // is not queued; the next call that passes these tests catches up.
    if (!m_bInitialised || !gui::Manager::Exists() || !GUIMANAGER()->IsInputEnabled() || !IsVisible() ||
        IsClosing() || IsClosed())
        return;
    UpdateEntries();
    for (GuiOrderListEntry* entry : m_entries)
        entry->FillValues();
}

void GuiOrderList::JumpToStart(const OrderListItem& item) const
{
    ManagementHost* host = ManagementHost::Get();
    // The camera moves only in the world map state and for a start port that has an id.
    if (!item.startport.empty() && PortController::GetPortId(item.startport) != 0 && host->GetStateName() == "worldmap")
        host->JumpCameraToAirport(item.startport);
}

void GuiOrderList::OnEntryPressed(GuiOrderListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    // Selecting can rebuild the list and give this row another order, so the rest of the method
    // uses the copy.
    const OrderListItem item = entry->GetItem();
    SelectOrder(item, true);
    if (!item.IsEmpty())
    {
        const GameObjectPtr avatar = RouteUserAvatar();
        if (!avatar)
            return;
        int32 player = 0;
        // Advice needs an order advisor among the player's staff. Without one the click still
        // selects the order and moves the camera.
        if (RoutePlayerNumber(avatar, player) && StaffAIController::FindStaff(player, "advisor_order") &&
            MessageSystem::Exists())
            if (const Order* order = OrderForAdvice(player, item.ordernumber))
            {
                WString label;
                uint32 airplaneId = 0;
                PlayerController::EvaluateOrder(avatar, order, label, airplaneId);
                MessageSystem* messages = MESSAGESYSTEM();
                // Earlier advice is removed first, so clicking through the list does not pile up
                // messages about other orders.
                messages->RemoveMessagesOfReporter(u"advisor_order");
                messages->AddMessage(u"advisor_order", label, {RouteObjectName(airplaneId)});
            }
    }
    JumpToStart(item);
}

void GuiOrderList::OnEntryRightReleased(GuiOrderListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    // The row may be gone after the cancel's box: work on its item.
    const OrderListItem item = entry->GetItem();
    SelectOrder(item, true);
    if (!item.IsEmpty())
    {
        const GameObjectPtr avatar = RouteUserAvatar();
        int32 player = 0;
        if (!RoutePlayerNumber(avatar, player))
            return;
        // Only an order the user has signed leads to the cancel question; a right click on a
        // market order just selects it.
        if (ORDERMANAGER()->FindOrder(item.ordernumber, player))
        {
            // OnQuitOrder works on the info window's stored item, so that has to be this order
            // before the call.
            GUIORDERINFO()->SetOrder(item);
            GUIORDERINFO()->OnQuitOrder();
        }
    }
    // The camera jump follows whether the cancel was confirmed or declined.
    JumpToStart(item);
}

// Works on the signed tab while the week plan is shown. An order without a flight is assigned
// directly, one already on the plan's airplane is left alone, and one on another airplane is moved
// after a confirmation.
void GuiOrderList::OnEntryDoubleClicked(GuiOrderListEntry* entry)
{
    if (!m_bInitialised || !entry || m_iTab != 1)
        return;
    const GameObjectPtr airplane = RouteScheduleAirplane();
    // An airplane with a periodic schedule takes no single orders, the same rule that hides the
    // assign button in the info window.
    if (airplane && FindValueOr<uint16>(*airplane, PERIODICSCHEDULE, uint16(0)) != 0)
        return;
    if (!RouteScheduleShown())
        return;
    const OrderListItem item = entry->GetItem();
    GuiOrderInfo* info = GUIORDERINFO();
    info->SetOrder(item);
    if (item.player == -1)
        return;
    const FlightEntry_t* flight = FLIGHTPLANMANAGER()->FindFlightEntryByOrder(item.player, uint64(item.ordernumber));
    if (!flight)
    {
        info->OnAssignOrder();
        return;
    }
    // This is the last use of the flight pointer: the plan may change while the message box is
    // open.
    if (airplane && flight->m_uPlaneInstanceId == airplane->GetId())
        return;
    if (!gui::Manager::Exists() ||
        GUIMANAGER()->ShowMessageBox(u"captionreassignorder", u"textreassignorder", gui::codeYes, gui::codeNone,
                                     gui::codeNo) != gui::codeYes)
        return;
    // The box's loop may have run the timed handlers: the item is the one asked about.
    info->SetOrder(item);
    // Looks the flight up again by its order, and puts it back on its former airplane if the week
    // plan refuses the new one.
    info->ReassignOrder();
}
