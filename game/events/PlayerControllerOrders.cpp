/*
 * Scores orders for an airline, signs the best one and plans its flight, and dismisses staff.
 * EvaluateOrder returns a score from 0 to 1 together with an airplane id and a label. TakeOrders
 * runs it over the unsigned orders and uses score and id to sign one order and to put a flight on
 * that airplane's list. Signing comes first, because the flight entry is built from the signed
 * order. ReleaseStaff stands apart and shares with the others only the match by player number,
 * where a negative number ends the method.
 */
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/economy/Balance.h"
#include "game/events/AirlineReports.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/PlayerController.h"
#include "game/events/RandomEventController.h"
#include "game/objects/AppGameObject.h"
#include "game/people/StaffAIController.h"

// The score is the part of the prize left after the cheapest airplane's costs: a prize of 1000 at
// a cost of 400 gives 0.6. Null input or a missing player number returns 0 with id 0 and leaves
// the label untouched.
float PlayerController::EvaluateOrder(const GameObjectPtr& player, const Order* order, WString& label, uint32& airplane)
{
    airplane = 0;
    if (!player || !order)
        return 0.0f;
    const int32 number = EventValue<int32>(*player, PLAYERNUMBER, -1);
    if (number < 0)
        return 0.0f;
    const float distance = PortController::GetDistance(order->startport, order->targetport);

    GameObjectPtr chosen;
    int32 chosenCost = 0;
    bool superseding = false;
    bool anyRange = false;
    bool anySeats = false;
    STDvector<GameObjectPtr> airplanes;
    GameObjectManager::GetInstance()->GetFlaggedObjects(airplanes, AIRPLANE);
    for (const GameObjectPtr& candidate : airplanes)
    {
        if (EventValue<int32>(*candidate, PLAYERNUMBER, -1) != number || EventFlag(*candidate, SUSPENDED))
            continue;
        const bool rangeOk = EventValue<float>(*candidate, RANGE, 0.0f) >= distance;
        const bool seatsOk = EventValue<int32>(*candidate, MAXNUMBOOKEDSEAT, 0) >= int32(order->minpassenger);
        // Gathered before the candidate is skipped, since the label of a failed search depends on
        // which limit no airplane met.
        anyRange |= rangeOk;
        anySeats |= seatsOk;
        if (!rangeOk || !seatsOk)
            continue;
        bool supersedes = false;
        const int32 cost = BALANCE()->EstimateOrderCosts(candidate, order, supersedes);
        if (cost < 0)
            continue;
        // A superseding airplane counts as cost 0. Negative costs were skipped above, so no later
        // cost can undercut it and only another superseding airplane takes its place.
        if (supersedes)
        {
            chosen = candidate;
            chosenCost = 0;
            superseding = true;
        }
        else if (!chosen || cost < chosenCost)
        {
            chosen = candidate;
            chosenCost = cost;
            superseding = false;
        }
    }

    if (!chosen)
    {
        // Range is tested first, so an airline without a usable airplane also gets the distance
        // label.
        label = !anyRange   ? u"advisor_order_exceeded_distance"
                : !anySeats ? u"advisor_order_exceeded_passenger"
                            : u"advisor_order_full_schedules";
        return 0.0f;
    }
    airplane = chosen->GetId();
    // This returns the full score before the prize is looked at, so the profit checks below apply
    // only to an order that supersedes nothing.
    if (superseding)
    {
        label = u"advisor_order_superseeded_flight";
        return 1.0f;
    }
    const int32 pay = order->prize;
    if (chosenCost >= pay || pay < 1)
    {
        label = u"advisor_order_not_profitable";
        return 0.0f;
    }
    // With a prize of 1000, a cost of 500 still counts as high profit and 501 as low.
    label = chosenCost > pay / 2 ? u"advisor_order_low_profitable" : u"advisor_order_high_profitable";
    return 1.0f - float(chosenCost) / float(pay);
}

void PlayerController::TakeOrders(const GameObjectPtr& airline)
{
    if (!airline || !AppGameObject::IsOpen(airline) || EventsHost::Get()->IsOrderAssignmentActive())
        return;
    const int32 number = EventValue<int32>(*airline, PLAYERNUMBER, -1);
    if (number < 0)
        return;
    OrderManager* orders = ORDERMANAGER();

    const Order* best = nullptr;
    float bestScore = 0.0f;
    uint32 bestAirplane = 0;
    for (const Order* order : orders->GetUnsignedOrders())
    {
        WString label;
        uint32 airplane = 0;
        const float score = EvaluateOrder(airline, order, label, airplane);
        // The strict comparison against a start of 0 keeps orders that score 0 from being picked,
        // and on a tie the earlier order stays.
        if (score > bestScore)
        {
            best = order;
            bestScore = score;
            bestAirplane = airplane;
        }
    }
    GameObjectPtr airplane;
    if (!best || bestScore < BALANCE()->m_Settings.minnpcordervalue ||
        !GameObjectManager::GetInstance()->GetObject(bestAirplane, &airplane) || !airplane)
        return;

    // The airline keeps flying its route on the pair beside its orders.
    const int64 now = AITIME()->GetCount();
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    STDvector<uint32> routeFlights;
    STDvector<uint32> orderFlights;
    const FlightPlanManager* plans = FLIGHTPLANMANAGER();
    // Both searches use the same window, from six days back (8640 minutes) to one day ahead, so
    // their counts can be compared: 12 route flights to 4 order flights give a ratio of 3.
    plans->FindRouteFlights(number, routeFlights, best->startport, best->targetport, now - 8640 * minute,
                            now + 1440 * minute);
    plans->FindOrderFlights(number, orderFlights, best->startport, best->targetport, now - 8640 * minute,
                            now + 1440 * minute);
    const float ratio = orderFlights.empty() ? 0.0f : float(routeFlights.size()) / float(orderFlights.size());
    if (ratio < BALANCE()->m_Settings.minnpcrouteorderflightratio)
        return;

    // The number is copied before signing, and the order is then looked up again under the new
    // owner, so nothing after SignOrder relies on the old pointer.
    const int64 orderNumber = best->ordernumber;
    if (!orders->SignOrder(number, orderNumber))
        return;
    const Order* taken = orders->FindOrder(orderNumber, number);
    if (!taken)
        return;
    if (RandomEventController::UserHasSpy(0))
        ReportAirline(u"advisor_spy", u"advisor_spy_order_new", *airline,
                      {GetPortText(taken->startport), GetPortText(taken->targetport)});
    const int64 duration = AirplaneController::CalcFlightDuration(airplane, taken->startport, false,
                                                                  taken->targetport);
    if (duration < 0)
        return;
    FlightEntry_t entry;
    entry.SetOrderFlight(*taken, now, now + duration);
    AirplaneFlightList list;
    list.SetAirplane(airplane);
    list.InsertFlight(entry, true, taken->GetDeadline() - 30 * minute);
}

void PlayerController::ReleaseStaff(const GameObjectPtr& airline)
{
    if (!airline || !AppGameObject::IsOpen(airline))
        return;
    const int32 number = EventValue<int32>(*airline, PLAYERNUMBER, -1);
    if (number < 0)
        return;
    // Bankruptcy widens the choice: staff assigned to an airplane are passed over only while the
    // airline is solvent.
    const bool bankrupt = IsBankrupt(airline);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    STDvector<GameObjectPtr> staff;
    manager->GetFlaggedObjects(staff, STAFF);
    bool dismissed = false;
    for (const GameObjectPtr& member : staff)
    {
        if (EventValue<int32>(*member, PLAYERNUMBER, -1) != number ||
            (!bankrupt && StaffAIController::IsStaffAssignedToAirplane(member)))
            continue;
        // The id is kept so that the lookup after the dismissal can tell whether the member is
        // really gone. Only then does it count towards the single report at the end.
        const uint32 id = member->GetId();
        StaffAIController::DismissStaff(member);
        // A member of a flying airplane stays.
        dismissed |= manager->PeekObject(id) == nullptr;
    }
    if (dismissed && RandomEventController::UserHasSpy(0))
        ReportAirline(u"advisor_spy", u"advisor_spy_staff_release", *airline);
}
