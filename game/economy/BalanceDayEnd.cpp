// The day end: salaries, rents and interest on the ending day, the new day's histories, the
// airline images, the airports' released passengers, the route statistics and ranks; and the
// sabotage penalties settled in the meeting.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"

void Balance::OnDayChange()
{
    EconomyHost* host = EconomyHost::Get();
    if (!host->IsGameState())
        return;
    const int32 players = host->GetPlayerCount();
    for (int32 player = 0; player < players; ++player)
    {
        const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(player);
        if (!avatar)
            continue;
        // The costs land on the ending day; the histories then open the new one.
        PaySalaries(player);
        PayRouteRent(player, avatar);
        ChargeLoanInterest(player, avatar, true);
        NewAccountDay(player);
        NewDepositDay(player);
        if (avatar->HasVariable<STDvector<float>>(IMAGE))
        {
            const float image = GetDailyAirlineImage(player);
            avatar->GetVariable<STDvector<float>>(IMAGE).push_back(image);
        }
    }
    // Today's released route passengers become yesterday's.
    GameObjectManager::GetInstance()->VisitFlaggedObjects(PORT, [](GameObject& port) {
        if (!port.HasVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLIST) ||
            !port.HasVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLISTNEXTDAY))
            return;
        STDvector<int32>& yesterday = port.GetVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLIST);
        STDvector<int32>& today = port.GetVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLISTNEXTDAY);
        for (size_t i = 0; i < yesterday.size() && i < today.size(); ++i)
        {
            yesterday[i] = today[i];
            today[i] = 0;
        }
    });
    UpdateRouteStatistics();
    RankRoutes();
}

void Balance::PaySalaries(int32 playerNumber)
{
    // 32-bit sums, as the accounts show them; added in 64 bits so that a wrap is defined.
    int64 sum = 0;
    GameObjectManager::GetInstance()->VisitFlaggedObjects(STAFF, [&sum, playerNumber](GameObject& staff) {
        if (staff.HasVariable<int32>(PLAYERNUMBER) && staff.GetVariable<int32>(PLAYERNUMBER) == playerNumber &&
            staff.HasVariable<int32>(SALARY))
            sum += staff.GetVariable<int32>(SALARY);
    });
    Book(playerNumber, -int64{static_cast<int32>(sum)}, "salary");
}

void Balance::PayRouteRent(int32 playerNumber, const GameObjectPtr& avatar)
{
    int64 sum = 0;
    for (const RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(avatar))
        if (route.isrented)
            sum += route.rent;
    Book(playerNumber, -int64{static_cast<int32>(sum)}, "routerent");
}

int64 Balance::ChargeLoanInterest(int32 playerNumber, const GameObjectPtr& avatar, bool book)
{
    if (!avatar || EconomyHost::Get()->IsBankrupt(avatar))
        return 0;
    float interest = static_cast<float>(static_cast<long double>(GetCredit(playerNumber)) *
                                        static_cast<long double>(m_Settings.loaninterestrate));
    if (avatar->HasVariable<float>(DISCOUNTCREDIT))
    {
        const float discount = avatar->GetVariable<float>(DISCOUNTCREDIT);
        const float waived = discount > 1.0f ? 1.0f : (discount > 0.0f ? discount : 0.0f);
        interest = (1.0f - waived) * interest;
    }
    // A loan past the float's range must not turn into an undefined conversion.
    const int64 amount = std::isfinite(interest) ? static_cast<int64>(std::clamp(interest, -9.2e18f, 9.2e18f)) : 0;
    if (book)
        Book(playerNumber, -amount, "loaninterest");
    return amount;
}

float Balance::GetDailyAirlineImage(int32 playerNumber)
{
    EconomyHost* host = EconomyHost::Get();
    const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(playerNumber);
    if (!avatar)
        return 0.0f;
    float sum = 0.0f;
    for (const RouteManager::Route_t& route : ROUTEMANAGER()->FindPlayerRoutes(avatar))
        if (route.isrented)
        {
            const int32 released = PortController::GetNumRoutePassengers(route.startport, route.targetport);
            sum += (route.image - 0.5f) * (float(released) * m_Settings.weightairlineimage);
        }
    return std::clamp((host->GetAirlineImage(avatar) + 0.5f + sum) * 0.5f, 0.0f, 1.0f);
}

namespace
{
struct RouteFlightSums
{
    int64 revenue = 0;
    int64 profit = 0;
    int64 seats = 0;
};

// The player's route flights taking off in [from, to) summed by direction, in one pass over
// the plan rather than one per route; no bound where from or to is 0 or below.
std::map<std::pair<String, String>, RouteFlightSums> SumRouteFlights(int32 playerNumber, int64 from, int64 to)
{
    std::map<std::pair<String, String>, RouteFlightSums> sums;
    const FlightPlanManager::PlayerFlightPlan* plan = FLIGHTPLANMANAGER()->GetPlayerPlan(playerNumber);
    if (!plan || to < from)
        return sums;
    for (const auto& [number, entry] : *plan)
    {
        if (entry->m_iType != FlightEntry_t::kRouteFlight)
            continue;
        const int64 takeoff = entry->GetTakeoffTime();
        if ((from > 0 && takeoff < from) || (to > 0 && takeoff >= to))
            continue;
        RouteFlightSums& route = sums[{entry->m_sStartPort, entry->m_sTargetPort}];
        route.revenue += entry->m_iRevenue;
        route.profit += entry->m_iProfit;
        route.seats += entry->m_iBookedSeats;
    }
    return sums;
}
} // namespace

void Balance::UpdateRouteStatistics()
{
    EconomyHost* host = EconomyHost::Get();
    CalendarLogic* calendar = CalendarLogic::Instance();
    const int64 now = AITIME()->GetCount();
    const int64 day = 1440 * calendar->GetTicksPerMinute();
    // The running means span the last three days, fewer at the start of a game.
    const int32 t = std::clamp<int32>(static_cast<int16>(calendar->m_uElapsedDays), 1, 3);
    const int64 from = std::max<int64>(0, now - day);
    const int32 players = host->GetPlayerCount();
    const RouteFlightSums none;
    for (int32 player = 0; player < players; ++player)
    {
        const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(player);
        if (!avatar)
            continue;
        const auto flights = SumRouteFlights(player, from, now);
        for (RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(avatar))
        {
            if (!route.isrented)
                continue;
            const auto found = flights.find({route.startport, route.targetport});
            const RouteFlightSums& sums = found == flights.end() ? none : found->second;
            const auto mean = [t](int32 old, int64 today) {
                return static_cast<int32>((int64{old} * (t - 1) + static_cast<int32>(today)) / t);
            };
            route.revenue = static_cast<int32>(sums.revenue);
            route.totalpassengers = static_cast<int32>(int64{route.totalpassengers} + static_cast<int32>(sums.seats));
            route.profit = mean(route.profit, sums.profit);
            route.passengers = mean(route.passengers, sums.seats);
            route.capacity = mean(route.capacity, route.capacitytoday);
            const int32 maximum = PortController::GetMaxRoutePassengers(route.startport, route.targetport);
            route.load = maximum >= 1 ? static_cast<int32>(float(route.passengers) / float(maximum) * 100.0f) : 0;
            route.capacitytoday = 0;
            route.rank = 0;
        }
    }
}

void Balance::RankRoutes()
{
    EconomyHost* host = EconomyHost::Get();
    const int32 players = host->GetPlayerCount();
    for (int32 player = 0; player < players; ++player)
    {
        const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(player);
        if (!avatar)
            continue;
        // Copies of the directions: ranking writes into every airline's list.
        STDvector<std::pair<String, String>> directions;
        for (const RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(avatar))
            if (route.isrented && route.rank == 0)
                directions.emplace_back(route.startport, route.targetport);
        for (const auto& [start, target] : directions)
            RankRoute(player, start, target);
    }
}

void Balance::RankRoute(int32 playerNumber, const String& start, const String& target)
{
    RouteManager* routes = ROUTEMANAGER();
    const RouteManager::Route_t* own = routes->GetRoute(start, playerNumber, target);
    if (own && own->rank != 0)
        return;
    STDvector<RouteManager::Route_t*> rented;
    const int32 players = EconomyHost::Get()->GetPlayerCount();
    for (int32 player = 0; player < players; ++player)
        if (RouteManager::Route_t* route = routes->GetRoute(start, player, target); route && route->isrented)
            rented.push_back(route);
    // Equal passengers keep the player order.
    std::stable_sort(rented.begin(), rented.end(), [](const RouteManager::Route_t* a, const RouteManager::Route_t* b) {
        return a->passengers > b->passengers;
    });
    int32 rank = 0;
    int32 previous = -1;
    for (RouteManager::Route_t* route : rented)
    {
        if (route->passengers != previous)
            ++rank;
        route->rank = rank;
        previous = route->passengers;
    }
}

void Balance::SettleSabotagePenalties()
{
    EconomyHost* host = EconomyHost::Get();
    const int32 players = host->GetPlayerCount();
    for (int32 player = 0; player < players; ++player)
    {
        const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(player);
        if (!avatar || !avatar->HasVariable<STDvector<uint32>>(SABOTAGEFAILURECOUNTLIST))
            continue;
        const long double product =
            static_cast<long double>(GetNetWorth(player)) * static_cast<long double>(m_Settings.sabotagepenaltyfactor);
        const int32 share = static_cast<int32>(std::clamp<long double>(product, INT32_MIN, INT32_MAX));
        const int64 penalty = std::max<int32>(m_Settings.minsabotagepenalty, share);
        STDvector<uint32>& failures = avatar->GetVariable<STDvector<uint32>>(SABOTAGEFAILURECOUNTLIST);
        for (size_t target = 0; target < failures.size(); ++target)
        {
            if (failures[target] < m_Settings.maxsabotagefailurecount)
                continue;
            const GameObjectPtr victim = host->GetAvatarByPlayerNumber(static_cast<int32>(target));
            if (!victim)
                continue;
            AddMessageWithParameters(u"sabotage", u"manager", 0,
                                     {avatar->GetName(), victim->GetName(), FormatMoney(penalty)});
            Book(player, -penalty, "shopping");
            Book(static_cast<int32>(target), penalty, "misc");
            failures[target] = 0;
        }
    }
}
