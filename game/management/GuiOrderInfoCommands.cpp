// The order info window's commands: take a market order, cancel a signed one with its
// penalty, assign one to the week plan's airplane, and the confirmed reassignment of the
// order list's double click.
#include "game/management/GuiOrderInfo.h"

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/economy/Balance.h"
#include "game/management/GuiOrderList.h"
#include "game/management/RouteWindows.h"
#include "game/objects/FindVariable.h"

namespace
{
// The order list's timed rebuild at once, while it shows.
void OrderListUpdate()
{
    if (GuiOrderList::Exists())
        GUIORDERLIST()->UpdateValues();
}

bool OrderUserPlayer(int32& player)
{
    return RoutePlayerNumber(RouteUserAvatar(), player);
}
} // namespace

bool GuiOrderInfo::AirplaneCanFly(const GameObject& airplane, const Order& order)
{
    return FindValueOr<int32>(airplane, MAXNUMBOOKEDSEAT, 0) >= int32(order.minpassenger) &&
           PortController::GetDistance(order.startport, order.targetport) <= RouteAirplaneRange(airplane);
}

bool GuiOrderInfo::LiftOrderFlight(const OrderListItem& item, FlightEntry_t& lifted, GameObjectPtr& liftedFrom)
{
    liftedFrom = GameObjectPtr();
    if (item.player < 0)
        return true;
    const FlightEntry_t* flight = FLIGHTPLANMANAGER()->FindFlightEntryByOrder(item.player, uint64(item.ordernumber));
    if (!flight)
        return true;
    const GameObjectPtr airplane = AirplaneController::GetAirplaneOfEntry(flight);
    lifted = *flight;
    if (!airplane || !FLIGHTPLANMANAGER()->RemoveFlight(airplane, lifted.m_uFlightNumber, false, false))
        return false;
    liftedFrom = airplane;
    return true;
}

void GuiOrderInfo::OnTakeOrder()
{
    int32 player = 0;
    if (m_Item.IsEmpty() || !OrderUserPlayer(player))
        return;
    const uint32 index = GuiOrderList::Exists() ? GUIORDERLIST()->GetSelectedIndex() : 0xFFFFFFFFu;
    if (!ORDERMANAGER()->SignOrder(player, m_Item.ordernumber))
        return;
    OrderListUpdate();
    // The row that moved into the taken one's place is shown.
    if (index != 0xFFFFFFFFu)
        GUIORDERLIST()->SelectIndex(index);
    Refresh();
}

void GuiOrderInfo::OnQuitOrder()
{
    // 1. Only the user's own orders: the penalty and the cancel are the user's.
    const OrderListItem item = m_Item;
    int32 player = 0;
    if (item.IsEmpty() || !OrderUserPlayer(player) || item.player != player ||
        !ORDERMANAGER()->FindOrder(item.ordernumber, player))
        return;
    // 2. to 4.
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    const FlightEntry_t* flight = plans->FindFlightEntryByOrder(player, uint64(item.ordernumber));
    if (flight && flight->m_bLocked)
        return;
    if (!gui::Manager::Exists() ||
        GUIMANAGER()->ShowMessageBox(u"captioncancelorder", u"textcancelorder", gui::codeYes, gui::codeNone,
                                     gui::codeNo) != gui::codeYes)
        return;
    // 5. The box's loop may have let time pass: the order and its flight are looked up again.
    // The penalty is booked once the order is really dropped, so a refusal costs nothing.
    Order copy;
    if (!ORDERMANAGER()->GetOrder(player, copy, item.ordernumber))
        return;
    if ((flight = plans->FindFlightEntryByOrder(player, uint64(item.ordernumber))))
        if (const GameObjectPtr airplane = AirplaneController::GetAirplaneOfEntry(flight))
            plans->RemoveFlight(airplane, flight->m_uFlightNumber, false, false);
    if (!ORDERMANAGER()->CancelOrder(player, item.ordernumber))
        return;
    BALANCE()->SettleOrder(copy, OrderManager::kOrderLate, nullptr);
    m_Item = item;
    OrderListUpdate();
    Refresh();
}

bool GuiOrderInfo::BuildAssignedFlight(const GameObjectPtr& airplane, int64 now, FlightEntry_t& out) const
{
    // 2. and 3.
    Order order;
    if (m_Item.IsEmpty() || !airplane || FindValueOr<uint16>(*airplane, PERIODICSCHEDULE, uint16(0)) != 0 ||
        !ORDERMANAGER()->GetOrder(m_Item.player, order, m_Item.ordernumber) || !AirplaneCanFly(*airplane, order))
        return false;
    // 5. An airplane without a usable speed has no duration: it would arrive before it left.
    const int64 departure = now + 120 * CALENDARLOGIC()->GetTicksPerMinute();
    const int64 duration = AirplaneController::CalcFlightDuration(airplane, order.startport, false, order.targetport);
    if (duration <= 0)
        return false;
    // 6.
    out.SetOrderFlight(order, departure, departure + duration);
    return true;
}

void GuiOrderInfo::OnAssignOrder()
{
    // 1.
    const GameObjectPtr airplane = RouteScheduleAirplane();
    if (m_Item.IsEmpty() || !airplane || !RouteScheduleShown())
        return;
    // 4.
    if (m_Item.player >= 0 && FLIGHTPLANMANAGER()->FindFlightEntryByOrder(m_Item.player, uint64(m_Item.ordernumber)))
        return;
    FlightEntry_t flight;
    if (BuildAssignedFlight(airplane, AITIME()->GetCount(), flight))
        GUIAIRPLANEINFOSCHEDULE()->AppendFlight(flight);
}

void GuiOrderInfo::ReassignOrder()
{
    const GameObjectPtr airplane = RouteScheduleAirplane();
    FlightEntry_t flight;
    if (m_Item.IsEmpty() || !airplane || !RouteScheduleShown() ||
        !BuildAssignedFlight(airplane, AITIME()->GetCount(), flight))
        return;
    FlightEntry_t lifted;
    GameObjectPtr liftedFrom;
    if (!LiftOrderFlight(m_Item, lifted, liftedFrom) || GUIAIRPLANEINFOSCHEDULE()->AppendFlight(flight) || !liftedFrom)
        return;
    // The week plan refused the new flight: the old one goes back where it was.
    AirplaneFlightList plan;
    plan.SetAirplane(liftedFrom);
    plan.InsertFlight(lifted, false, 0);
}
