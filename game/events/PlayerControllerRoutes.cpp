// The route advisor's rating of a route to rent, which the computer airlines also use to
// choose their next route, and the counts of an airline's routes and airplanes.
#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/PlayerController.h"

namespace
{
// At six rented routes the weighting in RateRoute changes: an airline with five still rates pairs
// mainly by how free of rivals they are, one with six by the blend with its aggression.
constexpr int32 kFewRoutes = 6;

// The rival airlines that rent the pair in either direction, and whether the local player
// is among them.
struct Rivals
{
    // An airline that rents both directions counts once.
    int32 count = 0;
    // Player number 0 is the local player. This stays false when the rated airline is itself
    // number 0, since CountRivals skips it.
    bool local = false;
};

Rivals CountRivals(int32 number, int32 players, const String& start, const String& target)
{
    Rivals rivals;
    const RouteManager* routes = ROUTEMANAGER();
    for (int32 i = 0; i < players; ++i)
        if (i != number &&
            (routes->IsRouteRented(i, start, target) || routes->IsRouteRented(i, target, start)))
        {
            ++rivals.count;
            rivals.local = rivals.local || i == 0;
        }
    return rivals;
}

// The mission's own route rates 1, its reverse 0.5, any other 0; false without a route mission.
bool RateMissionRoute(int32 number, const String& start, const String& target, WString& label, float& score)
{
    String missionStart, missionTarget;
    // A mission with either end empty counts as none. Label and score are then left alone and the
    // caller goes on to the general rating.
    if (!EventsHost::Get()->GetMissionRoute(number, missionStart, missionTarget) || missionStart.empty() ||
        missionTarget.empty())
        return false;
    if (start == missionStart && target == missionTarget)
    {
        label = u"advisor_route_suit_objective";
        score = 1.0f;
    }
    else if (start == missionTarget && target == missionStart)
    {
        label = u"advisor_route_reverse_objective";
        score = 0.5f;
    }
    else
    {
        label = u"advisor_route_fail_objective";
        score = 0.0f;
    }
    // True even for a score of 0: the caller then returns at once, so rivals, distance, rent and
    // budget play no part while a route mission runs.
    return true;
}

const char16_t* RouteLabel(const Rivals& rivals, float saturation, int32 passengers, int32 mostPassengers,
                           float distance, float longest)
{
    if (rivals.count > 0)
    {
        if (saturation <= 0.25f)
            return u"advisor_route_rented_low_loaded";
        return saturation >= 0.75f ? u"advisor_route_rented_high_loaded"
                                   : u"advisor_route_rented_middle_loaded";
    }
    // Whole-number quarters of the largest route: with 1000 passengers there, 751 and more are
    // high, 249 and fewer low, 250 to 750 middle. A high one counts as short below a tenth of the
    // longest distance.
    if (passengers > 3 * mostPassengers / 4)
        return distance < 0.1f * longest ? u"advisor_route_unrented_high_passenger_low_distance"
                                         : u"advisor_route_unrented_high_passenger";
    return passengers < mostPassengers / 4 ? u"advisor_route_unrented_low_passenger"
                                           : u"advisor_route_unrented_middle_passenger";
}
} // namespace

// Adds up terms for rivals, distance, load and, without a budget, rent; a higher sum is a better
// route. A missing player, a route already rented or a rent over the budget gives 0. Without a
// player the label is left as it was.
float PlayerController::RateRoute(const String& start, const GameObjectPtr& player, const String& target,
                                  WString& label, int64 budget)
{
    if (!player)
        return 0.0f;
    const int32 number = EventValue<int32>(*player, PLAYERNUMBER, 0);
    RouteManager* routes = ROUTEMANAGER();
    // Asked from start to target only, while CountRivals asks about the rivals in both directions.
    if (routes->IsRouteRented(number, start, target))
    {
        label = u"advisor_route_already_rented";
        return 0.0f;
    }
    float score = 0.0f;
    if (RateMissionRoute(number, start, target, label, score))
        return score;

    // The fewer rivals on the pair the better; an airline with few routes looks for an empty one first.
    EventsHost* host = EventsHost::Get();
    const float aggression = EventValue<float>(*player, ADDICTIONAGGRESSION, 0.0f);
    const int32 players = host->GetPlayerCount();
    const Rivals rivals = CountRivals(number, players, start, target);
    // Alone in the game there is nobody to share the pair with.
    const float share = players > 1 ? 1.0f - float(rivals.count) / float(players - 1) : 1.0f;
    // With five airlines and one rival on the pair the share is 1 - 1/4 = 0.75, which gives 75
    // points here. Each rival costs 25, far more than the distance term can make up, so empty
    // pairs come first.
    if (CountRentedRoutes(player) < kFewRoutes)
        score = share * 100.0f;
    else
    {
        // Aggression above 0.5 turns the preference round. At 0.2 an empty pair gives 0.8 and a
        // full one 0.5; at 0.9 the empty pair gives 0.1 and the full one still 0.5.
        score = share * (0.5f - aggression) + 0.5f;
        const GameObjectPtr user = host->GetCurrentUserAvatar();
        const uint16 difficulty = user ? EventValue<uint16>(*user, DIFFICULTYLEVEL, 0) : 0;
        // At the highest difficulty an aggressive airline is drawn to pairs the local player
        // rents. The test for a user keeps the default difficulty 0 from matching a maximum of 0.
        if (user && difficulty == BALANCE()->GetMaxDifficultyLevel() && rivals.local && aggression > 0.5f)
            score += aggression;
    }

    const PortController::Statistics& statistics = PortController::GetPortStatistics();
    const float distance = PortController::GetDistance(start, target);
    if (statistics.maxDistance > 0.0f)
        score += distance / statistics.maxDistance;
    const float saturation = routes->GetRouteUtilisation(start, target);
    // Load is weighed like the rivals: at a load of 0.25 an aggression of 0.2 adds 0.725 and one
    // of 0.8 only 0.275, so aggressive airlines favour well-used routes.
    score += (1.0f - saturation) * (0.5f - aggression) + 0.5f;

    const int32 passengers = PortController::GetMaxRoutePassengers(start, target);
    const int32 rent = RouteManager::CalcRent(passengers, routes->GetMainRoute(start, target).distance);
    // A budget of 0 or less means no limit, and a low rent then raises the score: 30000 against a
    // highest rent of 120000 adds 0.75. A positive budget is only a limit: a rent equal to it
    // passes and adds nothing, a higher one wipes out the whole sum.
    if (budget <= 0)
        // Without any rent in the network (a cost factor of 0) every pair costs nothing.
        score += statistics.maxRent > 0 ? 1.0f - float(rent) / float(statistics.maxRent) : 1.0f;
    else if (rent > budget)
        score = 0.0f;

    // Set last and whatever the budget decided, so a route too dear still gets a label that
    // describes it.
    label = RouteLabel(rivals, saturation, passengers, statistics.maxRoutePassengers, distance,
                       statistics.maxDistance);
    return score;
}

// The airline's list can hold routes that are not rented, so its size would not do and the flag is
// counted.
int32 PlayerController::CountRentedRoutes(const GameObjectPtr& player)
{
    if (!player)
        return 0;
    const RouteManager::Routes& routes = ROUTEMANAGER()->FindPlayerRoutes(player);
    return int32(
        std::count_if(routes.begin(), routes.end(), [](const auto& route) { return route.isrented; }));
}

int32 PlayerController::CountAirplanes(const GameObjectPtr& player)
{
    if (!player)
        return 0;
    STDvector<GameObjectPtr> airplanes;
    AirplaneCtrl::GetAirplanesOfPlayer(EventValue<int32>(*player, PLAYERNUMBER, 0), airplanes);
    return int32(airplanes.size());
}

// The order of the ports matters: an airplane set from B to A is not counted for A to B. One that
// lacks either port name is never counted.
int32 PlayerController::CountAirplanesOnRoute(const GameObjectPtr& player, const String& port1,
                                              const String& port2)
{
    if (!player)
        return 0;
    STDvector<GameObjectPtr> airplanes;
    AirplaneCtrl::GetAirplanesOfPlayer(EventValue<int32>(*player, PLAYERNUMBER, 0), airplanes);
    return int32(std::count_if(airplanes.begin(), airplanes.end(),
                               [&](const GameObjectPtr& airplane)
                               {
                                   const String* first = FindVariable<String>(*airplane, PORTNAME1);
                                   const String* second = FindVariable<String>(*airplane, PORTNAME2);
                                   return first && second && *first == port1 && *second == port2;
                               }));
}

// Adds up the profit of the route's flights between the two times and compares it with the
// threshold; a sum equal to the threshold is not unprofitable. Without a flight that counts the
// answer is false.
bool PlayerController::IsRouteUnprofitable(const GameObjectPtr& player, int64 from, int64 to, int32 threshold,
                                           const RouteManager::Route_t& route)
{
    if (!player)
        return false;
    const int32 number = EventValue<int32>(*player, PLAYERNUMBER, 0);
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    STDvector<uint32> numbers;
    plans->FindRouteFlights(number, numbers, route.startport, route.targetport, from, to);
    bool any = false;
    int64 earliest = 0;
    int64 profit = 0;
    for (uint32 flightNumber : numbers)
    {
        const FlightEntry_t* entry = plans->GetFlightEntry(flightNumber, number);
        GameObjectPtr airplane;
        // Flights of airplanes that are sold, gone or suspended affect neither the sum nor the
        // earliest departure.
        if (!entry || entry->m_bPlaneWasSold ||
            !GameObjectManager::GetInstance()->GetObject(entry->m_uPlaneInstanceId, &airplane) ||
            EventFlag(*airplane, SUSPENDED))
            continue;
        // The first counted flight sets the value outright, as the initial 0 would otherwise win
        // the minimum.
        earliest = any ? std::min(earliest, entry->m_iDeparture) : entry->m_iDeparture;
        any = true;
        profit += entry->m_iProfit;
    }
    // The earliest flight must leave in the first half of the span, before 500 for a span from 0
    // to 1000. A route flown only since later is not judged yet.
    return any && earliest < from + (to - from) / 2 && profit < threshold;
}
