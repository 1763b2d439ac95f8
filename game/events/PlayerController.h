#pragma once
// The controller of the airlines' avatars ("player"): every update gives the user the
// personnel advisor's word and runs a computer airline's business; the advisors' other
// evaluations answer the windows that ask. Every four game hours it checks each airline's
// finances: the credit limit is renewed, a computer airline borrows when its deposit is used
// up and repays what it can spare, a used-up deposit makes an airline insolvent, and one that
// stays insolvent for a game day goes bankrupt at the next check after the working day's end.
// It keeps no state of its own: all of it lives on the avatars (INSOLVENT, BANKRUPT, ...).
#include "base/ai/AIController.h"
#include "base/utils/Types.h"
#include "game/airline/RouteManager.h"

class Order;

class PlayerController : public AIController
{
public:
    // Dispatch, personnel and airplane advisors, small queries
    // Nothing in the meeting room; the user's airline hears its personnel advisor, a computer
    // airline (unless "NoNPC") runs its routes, prices, fleet, staff, orders and sabotage.
    void OnBasicUpdate(GameObjectPtr object) override;
    // At half past the hour, when the open user's airline employs one: a crew short of
    // pilots, else of stewards, else unassigned staff, else the first mean below its limit.
    static void ReportPersonnel(const GameObjectPtr& player);
    // The airline's pilots and stewards, their count; each output may be null. Without any,
    // the means are 0.
    static int32 GetStaffStatistics(int32 playerNumber, int32* unassigned, float* motivation, float* quality,
                                    float* stress, float* skill);
    // The controller advisor's word on a route the airline rents, when the user employs one:
    // no profit over ten days, flights less than half full over four, and how the coming
    // week's flights attract. Its earlier word goes first in any case.
    static void ReportRouteController(const GameObjectPtr& player, const String& start, const String& target);
    // "advisor_airplane" with its age and condition, or speed and range, then efficiency.
    static void GetAirplaneAdviceLabel(const GameObjectPtr& player, const GameObjectPtr& airplane, WString& label);
    // The last image kept; 0.5 without one.
    static float GetAirlineImage(const GameObjectPtr& player);
    // One more than the last carrier number given out, kept; 0 without an avatar.
    static int32 NextCarrierNumber(const GameObjectPtr& player);

    // Finances
    // The check for one airline at that game hour; nothing for a missing avatar.
    static void UpdateFinances(const GameObjectPtr& player, uint32 hour);
    // The flags; false for a missing avatar or variable.
    static bool IsBankrupt(const GameObjectPtr& player);
    static bool IsInsolvent(const GameObjectPtr& player);

    // Routes: the rating of a route to rent and the airline's counts (PlayerControllerRoutes.cpp).
    // The advisor's score of renting start->target, with its language label; a budget at or
    // below 0 is none. 0 without an avatar.
    static float RateRoute(const String& start, const GameObjectPtr& player, const String& target,
                           WString& label, int64 budget);
    // The airline's rented route records; airplanes (AIRPLANE with its PLAYERNUMBER); those
    // serving port1->port2 as their PORTNAME1 and PORTNAME2. 0 without an avatar.
    static int32 CountRentedRoutes(const GameObjectPtr& player);
    static int32 CountAirplanes(const GameObjectPtr& player);
    static int32 CountAirplanesOnRoute(const GameObjectPtr& player, const String& port1, const String& port2);
    // Over the airline's route flights on the route taking off in [from, to) whose airplane is
    // in service: the earliest lies in the window's first half and their profit is below the
    // threshold.
    static bool IsRouteUnprofitable(const GameObjectPtr& player, int64 from, int64 to, int32 threshold,
                                    const RouteManager::Route_t& route);

    // Fleet: the computer airlines' routes and airplanes (PlayerControllerFleet.cpp).
    // What the airline may spend: its deposit above the kept deposit and its credit; false,
    // money 0, when nothing or when bankrupt.
    static bool GetSpareMoney(const GameObjectPtr& airline, int64& money);
    // Rents the best-rated new pair and buys an airplane for it while the routes pay; nothing
    // once bankrupt.
    static void ExpandRoutes(const GameObjectPtr& airline);
    // Gives up an unprofitable pair, else adds capacity to it.
    static void ReviewRoute(const RouteManager::Route_t& route, const GameObjectPtr& airline);
    static void ExpandRouteCapacity(const GameObjectPtr& airline, const RouteManager::Route_t& route);
    // True when an airplane was bought, crewed, upgraded and given the route.
    static bool BuyAirplaneForRoute(const GameObjectPtr& airline, const RouteManager::Route_t& route,
                                    int64 budget, bool replacing);
    // Raises the weakest of crew, equipment and food by a fifth while their mean is below
    // target; false when it is not.
    static bool UpgradeAirplane(const GameObjectPtr& airplane, float target, bool raiseSalary, bool book,
                                int32 budget);
    static bool UpgradeWithSpareMoney(const GameObjectPtr& airline, const GameObjectPtr& airplane,
                                      int64 budget);
    // Clears the plan of a bankrupt airline's or a suspended airplane (selling the latter once
    // idle), suspends one without its rented pair or without profit, upgrades, and fills its plan.
    static void ReviewAirplane(const GameObjectPtr& airline, const GameObjectPtr& airplane);
    // The mean seat load of the route flights taking off in [from, to) is below threshold;
    // count: those flights.
    static bool HasLowLoad(const GameObjectPtr& airplane, int64 from, int64 to, float threshold,
                           int32& count);

    // Orders, flight plans, ticket prices, idle staff and sabotage of the computer airlines.
    // The order advisor: how worthwhile the order is for the airline (0 to 1), its label and
    // the airplane that would fly it (0 for none).
    static float EvaluateOrder(const GameObjectPtr& player, const Order* order, WString& label, uint32& airplane);
    // Fills the airplane's plan about six hours ahead: a maintenance when it is due, else the
    // next route flight between its two ports, when there is demand or the day has none yet.
    static void PlanAirplaneFlights(const GameObjectPtr& airline, const GameObjectPtr& airplane);
    // Moves the rented route's ticket price in halving steps until a step changes nothing.
    static void AdjustTicketPrice(RouteManager::Route_t& route, const GameObjectPtr& airline);
    // One step from the current price: down while the airline's booked flights of the next
    // day are unattractive, up otherwise; at least the cost of a flight per passenger (1
    // when unknown), at most distance x "ticketpricefactor".
    static int32 FindTicketPrice(const GameObjectPtr& airline, const RouteManager::Route_t& route, int32 step);
    // Dismisses the staff no airplane needs (all of it once bankrupt).
    static void ReleaseStaff(const GameObjectPtr& airline);
    // Signs the best worthwhile order of the market and plans its flight.
    static void TakeOrders(const GameObjectPtr& airline);
    // The sabotage rate accumulates every update; each whole unit buys one sabotage against
    // the leader (or a random rival) from a tenth of the spare money.
    static void PlanSabotage(const AIController& controller, const GameObjectPtr& airline);
};
