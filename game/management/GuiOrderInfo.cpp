/*
 * Shows one order's details as rows of text and decides which command buttons fit its state.
 * BuildControls binds the layout's controls and sizes the row vector; Show, Hide and Refresh do
 * nothing until the window is built. SetOrder keeps a copy of the item, and Refresh uses its
 * player and order number to look the order up anew, so no pointer to an order is held between
 * refreshes. Show registers a timer that repeats Refresh, and Hide or the destructor takes it away
 * again.
 */
#include "game/management/GuiOrderInfo.h"

#include <string>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/management/RouteWindows.h"
#include "game/objects/FindVariable.h"

namespace
{
// The same name registers and unregisters the timer, so the calls in Show, Hide and the destructor
// have to share it.
constexpr const char* kOrderInfoHandler = "GuiOrderInfo::OnUpdate";
constexpr float kOrderInfoSeconds = 5.0f;

// "today" for a time frame of 0, else the weekday that many days after today.
WString OrderTimeframeText(uint16 days)
{
    // Only 0 is worded as today: a time frame of 7 gives the name of today's own weekday.
    if (days == 0)
        return RouteText(u"global", u"today");
    CalendarDate date;
    CALENDARLOGIC()->GetDateAfterDays(date, int32(days));
    return RouteText(u"global", CalendarLogic::GetWeekdayName(date.m_uWeekday % 7));
}
} // namespace

GuiOrderInfo* GUIORDERINFO()
{
    return GuiOrderInfo::Instance();
}

GuiOrderInfo::GuiOrderInfo() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"orderinfo") {}

GuiOrderInfo::~GuiOrderInfo()
{
    // The timer's callback holds this object's pointer, so a window destroyed without a Hide must
    // still take it back.
    if (m_bUpdateRegistered)
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kOrderInfoHandler);
}

bool GuiOrderInfo::BuildControls()
{
    if (m_bInitialised)
        return true;
    // 1. and 2.
    if (!GetGuiComponent<gui::Text>(u"caption", this, m_pCaption) ||
        !GetGuiComponent<gui::Text>(u"note", this, m_pNote))
        return false;
    using Plain = MethodCallback<GuiOrderInfo>;
    // Ties a button's name in the layout to the member that receives it and the method it calls,
    // so a further button needs just one more line in the table.
    struct ButtonRow
    {
        const char16_t* name;
        gui::Button* GuiOrderInfo::*field;
        void (GuiOrderInfo::*handler)();
    };
    static const ButtonRow kButtons[] = {
        {u"quitorder", &GuiOrderInfo::m_pQuitOrder, &GuiOrderInfo::OnQuitOrder},
        {u"takeorder", &GuiOrderInfo::m_pTakeOrder, &GuiOrderInfo::OnTakeOrder},
        {u"assignorder", &GuiOrderInfo::m_pAssignOrder, &GuiOrderInfo::OnAssignOrder},
    };
    for (const ButtonRow& row : kButtons)
        if (!InitButton(this, row.name, this->*row.field, NewCallback<Plain>(this, row.handler), gui::evtClicked,
                        true))
            return false;
    // 3. As many rows as the layout's vector has lines.
    auto* first = FindHudControl<gui::Text>(this, u"textentry_0_0");
    // Negative start values make a size that was never filled in count as a failure.
    int32 columns = -1;
    int32 lines = -1;
    if (!first || !first->GetVectorSize(columns, lines) || columns < 0 || lines < 0)
        return false;
    // Assigning fresh rows drops what an earlier, failed build left behind. With 12 lines the rows
    // run from 0 to 11.
    m_Rows.assign(static_cast<size_t>(lines), OrderInfoRow{});
    // 4.
    for (size_t i = 0; i < m_Rows.size(); ++i)
    {
        OrderInfoRow& row = m_Rows[i];
        const WString index = ToWide(std::to_string(i));
        // Row 3, for example, looks for textentry_0_3, valueback_0_3 and so on. A missing control
        // ends the build before valid is set, so a valid row has all five pointers.
        if (!GetGuiComponent<gui::Text>(u"textentry_0_" + index, this, row.text) ||
            !GetGuiComponent<gui::Text>(u"textentryfull_0_" + index, this, row.fullText) ||
            !GetGuiComponent<gui::Text>(u"valueentry_0_" + index, this, row.value) ||
            !GetGuiComponent<gui::Picture>(u"valueback_0_" + index, this, row.valueBack) ||
            !GetGuiComponent<gui::Picture>(u"headerback_0_" + index, this, row.headerBack))
            return false;
        row.fullText->SetVisible(false);
        row.headerBack->SetVisible(false);
        // The texts go in front of the two background pictures, which would otherwise be able to
        // cover them.
        BringToFront(row.text);
        BringToFront(row.fullText);
        BringToFront(row.value);
        row.valid = true;
    }
    return true;
}

void GuiOrderInfo::Show()
{
    if (!m_bInitialised)
        return;
    if (!m_bUpdateRegistered)
    {
        using Handler = MethodCallback1Param<GuiOrderInfo, bool, const EventData&>;
        // The flag takes the registration's result, so a failed attempt is repeated at the next
        // Show and a successful one is not doubled.
        m_bUpdateRegistered = gui::GuiHost::Get()->RegisterCallback(
            kOrderInfoHandler, NewCallback<Handler>(this, &GuiOrderInfo::OnUpdate), evtTimer, 0, 0,
            RouteTimerTicks(kOrderInfoSeconds), 1);
    }
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
    Refresh();
    for (const char* neighbour : {"GuiFlightInfo", "GuiRouteInfo"})
        RouteCloseWindow(neighbour);
}

void GuiOrderInfo::Hide()
{
    if (!m_bInitialised)
        return;
    if (m_bUpdateRegistered)
    {
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kOrderInfoHandler);
        m_bUpdateRegistered = false;
    }
    GuiAppContainer::Hide();
}

bool GuiOrderInfo::OnUpdate(const EventData&)
{
    if (m_bInitialised)
        Refresh();
    return false;
}

void GuiOrderInfo::SetOrder(const OrderListItem& item)
{
    // While the window is closed the item is just stored; Show refreshes from it later.
    m_Item = item;
    if (IsOpening() || IsOpen())
        Refresh();
}

// The index is not checked here, so callers pass one below the row count. An invalid row may hold
// null pointers and is left alone.
void GuiOrderInfo::HideRow(size_t index)
{
    const OrderInfoRow& row = m_Rows[index];
    if (!row.valid)
        return;
    for (gui::Component* control : {static_cast<gui::Component*>(row.text), static_cast<gui::Component*>(row.value),
                                    static_cast<gui::Component*>(row.fullText),
                                    static_cast<gui::Component*>(row.valueBack),
                                    static_cast<gui::Component*>(row.headerBack)})
        control->SetVisible(false);
}

void GuiOrderInfo::SetTextRow(size_t index, const WString& text, const WString& value)
{
    // Rows the layout does not have are dropped silently, so a shorter layout shows fewer details.
    if (index >= m_Rows.size() || !m_Rows[index].valid)
        return;
    // Hiding the row first removes a header or value back left from an earlier use of the same
    // line.
    HideRow(index);
    const OrderInfoRow& row = m_Rows[index];
    row.text->SetVisible(true);
    row.text->SetText(text, true);
    row.value->SetVisible(true);
    row.value->SetText(value, true);
}

void GuiOrderInfo::SetValueRow(size_t index, const WString& label, const WString& value)
{
    SetTextRow(index, label, value);
    // This has to follow SetTextRow, which hides the value back along with the rest of the row.
    if (index < m_Rows.size() && m_Rows[index].valid)
        m_Rows[index].valueBack->SetVisible(true);
}

// Takes two lines, the label on a header back and the value below it. With 10 rows, index 8 fills
// rows 8 and 9, while index 9 shows nothing because its second line is missing.
void GuiOrderInfo::SetHeaderPair(size_t index, const WString& label, const WString& value)
{
    if (index + 1 >= m_Rows.size() || !m_Rows[index].valid || !m_Rows[index + 1].valid)
        return;
    HideRow(index);
    HideRow(index + 1);
    const OrderInfoRow& header = m_Rows[index];
    header.headerBack->SetVisible(true);
    header.fullText->SetVisible(true);
    header.fullText->SetText(label, true);
    const OrderInfoRow& line = m_Rows[index + 1];
    line.fullText->SetVisible(true);
    line.fullText->SetText(value, true);
}

// Hides all rows and buttons before the lookup, so an order that can no longer be found leaves
// neither old details nor a button to press.
void GuiOrderInfo::Refresh()
{
    if (!m_bInitialised)
        return;
    // 1.
    for (size_t i = 0; i < m_Rows.size(); ++i)
        HideRow(i);
    for (gui::Button* button : {m_pAssignOrder, m_pQuitOrder, m_pTakeOrder})
        button->SetVisible(false);
    // 2. and 3.
    Order order;
    int32 user = 0;
    if (!OrderManager::Exists() || !ORDERMANAGER()->GetOrder(m_Item.player, order, m_Item.ordernumber) ||
        !RoutePlayerNumber(RouteUserAvatar(), user))
        return;
    // 4. and 5.
    const bool isSigned = m_Item.player != -1;
    const FlightEntry_t* flight =
        isSigned ? FLIGHTPLANMANAGER()->FindFlightEntryByOrder(m_Item.player, uint64(m_Item.ordernumber)) : nullptr;
    // Worked out again at each refresh, since the plan may have changed after the item was handed
    // over.
    m_Item.scheduled = flight != nullptr;
    const GameObjectPtr planned = RouteScheduleAirplane();
    const bool periodic = planned && FindValueOr<uint16>(*planned, PERIODICSCHEDULE, uint16(0)) != 0;
    // A market order, with player -1, can only be taken. A signed one can be quit, and also
    // assigned as long as it has no flight and the week plan's airplane has no periodic schedule.
    m_pTakeOrder->SetVisible(!isSigned);
    m_pQuitOrder->SetVisible(isSigned);
    m_pAssignOrder->SetVisible(isSigned && !m_Item.scheduled && !periodic);
    // 6. and 7.
    const WString start = RoutePortText(order.startport);
    const WString target = RoutePortText(order.targetport);
    m_pCaption->SetText(start + u" - " + target, true);
    SetTextRow(0, start, WString());
    SetTextRow(1, target, WString());
    // 8. to 10.
    SetValueRow(2, RouteText(u"orderinfo", u"distanceflightkilometers"),
                RouteFloatText(PortController::GetDistance(order.startport, order.targetport)));
    // The next free row. An ordinary order puts passengers in 3, the prize in 4 and 5, the penalty
    // in 6 and 7, the time frame in 8 and 9 and the airplane in 10 and 11; a VIP order has no
    // passenger row, so the pairs start at 3.
    size_t r = 3;
    if (!order.isviporder)
        SetValueRow(r++, RouteText(u"orderinfo", u"minpassenger"), ToWide(std::to_string(order.minpassenger)));
    Balance* balance = BALANCE();
    SetHeaderPair(r, RouteText(u"orderinfo", u"prize"), balance->FormatMoney(order.prize));
    r += 2;
    SetHeaderPair(r, RouteText(u"orderinfo", u"penalty"), balance->FormatMoney(order.penalty));
    r += 2;
    SetHeaderPair(r, RouteText(u"orderinfo", u"timeframe"), OrderTimeframeText(order.timeframe));
    r += 2;
    if (flight)
        if (const GameObjectPtr airplane = AirplaneController::GetAirplaneOfEntry(flight))
            SetHeaderPair(r, RouteText(u"orderinfo", u"scheduledairplane"),
                          FindValueOr<WString>(*airplane, OBJECTNAME, WString()));
    // 11.
    m_pNote->SetText(WString(), true);
}
