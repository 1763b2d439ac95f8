// The computer airlines' routes and fleet: renting the best-rated new pair while the routes
// pay, giving up the unprofitable ones, buying airplanes for a pair that lacks capacity or
// flies airplanes too small for it, crewing and upgrading them, and suspending and selling
// those without a pair or a profit. The local player hears of it through a spy.
#include <algorithm>
#include <limits>
#include <utility>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/events/AirlineReports.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/PlayerController.h"
#include "game/events/RandomEventController.h"
#include "game/objects/AppGameObject.h"
#include "game/people/StaffAIController.h"

namespace
{
// The least spare money with which an airline that has routes rents another pair, and the sum an
// airline without routes reckons with at least.
constexpr int64 kStartingMoney = 10000000;
// Money is counted in int64, while several calls take int32; amounts are capped at this before
// they are narrowed, as they could otherwise turn negative.
constexpr int64 kMostInt32 = std::numeric_limits<int32>::max();
constexpr int64 kLeastCabinBudget = 3000000;

// The time windows in this part are given in game minutes, 1440 to the day: 4320 is three days,
// 5760 four and 10080 seven.
int64 Minutes(int64 minutes)
{
    return minutes * CALENDARLOGIC()->GetTicksPerMinute();
}

// Serves airlines and airplanes alike, since both carry PLAYERNUMBER. The object must exist;
// callers check that first.
int32 NumberOf(const GameObjectPtr& object)
{
    return EventValue<int32>(*object, PLAYERNUMBER, 0);
}

String TextOf(const GameObjectPtr& object, HashKey key)
{
    return EventValue<String>(*object, key, String());
}

// A spy report names the airline first and points at its avatar; none without a spy.
void ReportToSpy(const GameObjectPtr& airline, const char16_t* label, WStringList parameters)
{
    if (RandomEventController::UserHasSpy(0))
        ReportAirline(u"advisor_spy", label, *airline, std::move(parameters));
}

void ReportRoute(const GameObjectPtr& airline, const char16_t* label, const String& start,
                 const String& target)
{
    ReportToSpy(airline, label, {GetPortText(start), GetPortText(target)});
}

void ReportAirplane(const GameObjectPtr& airline, const char16_t* label, const GameObjectPtr& airplane)
{
    ReportToSpy(airline, label, {GetLanguageText(u"kind", TextOf(airplane, KIND))});
}

uint32 MaxNumPlanes()
{
    return BALANCE()->m_Settings.maxnumplanes;
}

// An airline at the maximum cannot grow. As renting a pair goes together with buying an airplane
// for it, ExpandRoutes asks this too and rents nothing then.
bool CanGrowFleet(const GameObjectPtr& airline)
{
    return AppGameObject::IsOpen(airline) &&
           uint32(PlayerController::CountAirplanes(airline)) < MaxNumPlanes();
}

// The seats an airplane for the pair should have at most: three quarters of its passengers,
// no more than the largest type.
int32 MaxSeatsFor(const RouteManager::Route_t& route)
{
    // 200 passengers allow 150 seats, or 120 when the largest type has no more. The lower bound of
    // 0 matters because BuyAirplaneForRoute converts the result to an unsigned number.
    const int64 passengers = PortController::GetMaxRoutePassengers(route.startport, route.targetport);
    return int32(std::clamp<int64>(
        std::min<int64>(passengers * 75 / 100, AirplaneCtrl::GetLargestVariantSeats()), 0, kMostInt32));
}

// Takes the airplane's flights off its plan from the last one back, until it is empty or a
// flight cannot go.
void ClearFlightPlan(const GameObjectPtr& airplane)
{
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    // The list is looked up anew in each round, as every removal changes it. Ending on a failed
    // removal is what keeps a flight that cannot go from holding the loop forever.
    while (const STDvector<uint32>* list = FindVariable<STDvector<uint32>>(*airplane, FLIGHTENTRYLIST))
        if (list->empty() || !plans->RemoveFlight(airplane, list->back(), true, true))
            return;
}

// The rented routes' count, profit and rent, and whether one went unflown for four game days.
struct RouteSummary
{
    int32 rented = 0;
    int64 profit = 0;
    int64 rent = 0;
    bool unserved = false;
};

RouteSummary SummariseRoutes(const GameObjectPtr& airline)
{
    RouteSummary summary;
    const int32 number = NumberOf(airline);
    const int64 now = AITIME()->GetCount();
    // In the first four days the window would begin before the count starts, so it is cut at 0.
    const int64 from = std::max<int64>(0, now - Minutes(5760));
    for (const RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(airline))
    {
        if (!route.isrented)
            continue;
        ++summary.rented;
        summary.profit += route.profit;
        summary.rent += route.rent;
        STDvector<uint32> flights;
        FLIGHTPLANMANAGER()->FindFlights(number, flights, route.startport, route.targetport, from, now);
        // Each direction is a record of its own and needs its own flights. A direction rented a
        // moment ago has none yet, so it holds back further renting until it is flown.
        summary.unserved = summary.unserved || flights.empty();
    }
    return summary;
}

// The routes pay for the staff and their rent, and the airplanes reach the quality aimed at.
bool RoutesPay(const GameObjectPtr& airline, const RouteSummary& summary)
{
    // The eagerness to invest lowers the bar. At 0 the profit must reach twice the salaries and
    // rent, at 0.5 once, and at 1 a profit of 0 is enough.
    const float reluctance = 1.0f - EventValue<float>(*airline, ADDICTIONINVESTMENT, 0.0f);
    const float quality = EventValue<float>(*airline, ADDICTIONQUALITY, 0.0f);
    const int32 number = NumberOf(airline);
    int32 count = 0, salaries = 0;
    StaffAIController::GetStaffStatistics(number, count, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          &salaries, false);
    if (double(summary.profit) < 2.0 * reluctance * double(int64(salaries) + summary.rent))
        return false;
    STDvector<GameObjectPtr> airplanes;
    AirplaneCtrl::GetAirplanesOfPlayer(number, airplanes);
    float sum = 0.0f;
    for (const GameObjectPtr& airplane : airplanes)
        sum += AirplaneCtrl::GetServiceRating(airplane);
    // Without airplanes the average is 0, which passes only when the quality asked for is 0 or
    // less as well.
    const float average = airplanes.empty() ? 0.0f : sum / float(airplanes.size());
    // The same factor softens the quality: with 0.5 and a wanted quality of 0.8, an average of 0.4
    // suffices.
    return average >= reluctance * quality;
}

// The network index of the first candidate pair with the best score above 0; -1 for none.
int32 BestCandidate(const GameObjectPtr& airline, const STDvector<int32>& candidates, int64 budget)
{
    int32 best = -1;
    float bestScore = 0.0f;
    WString label;
    for (int32 index : candidates)
    {
        const RouteManager::MainRoute_t& pair = ROUTEMANAGER()->GetMainRoute(index);
        // Both directions are scored together because ExpandRoutes rents both. The label is
        // required by the call and not used here.
        const float score =
            PlayerController::RateRoute(pair.startport, airline, pair.targetport, label, budget) +
            PlayerController::RateRoute(pair.targetport, airline, pair.startport, label, budget);
        if (score > bestScore)
        {
            best = index;
            bestScore = score;
        }
    }
    return best;
}

// The flight cycle of an airplane on its pair in hours: there, the turnaround and the
// maintenance its wear calls for; the seats it offers a day over it.
int64 DailySeats(const GameObjectPtr& airplane)
{
    const int64 duration = AirplaneController::CalcFlightDuration(airplane, TextOf(airplane, PORTNAME1),
                                                                  false, TextOf(airplane, PORTNAME2));
    const int64 ticksPerHour = Minutes(60);
    // An airplane that cannot fly the pair adds nothing.
    if (duration < 0 || ticksPerHour <= 0)
        return 0;
    const float hours = float(duration) / float(ticksPerHour);
    const float repairSpeed = EventValue<float>(*airplane, MAINTENANCESPEED, 0.0f);
    // The wear of one flight divided by the repair speed: a wear of 0.01 an hour over 5 hours at a
    // speed of 0.05 takes 1 hour. Without a repair speed no maintenance time is added.
    const float maintenance =
        repairSpeed > 0.0f ? BALANCE()->GetMaintenanceDecaySpeed(airplane) * hours / repairSpeed : 0.0f;
    // The flight time goes up to the next half hour, then an hour of turnaround is added. 3.2
    // hours become 3.5, with the turnaround 4.5; with half an hour of maintenance the cycle is 5,
    // and 100 seats offer 480 a day.
    const float cycle = float(int64(2.0f * hours) + 1) * 0.5f + 1.0f + maintenance;
    // Written as a negation so that a cycle that is not a number also gives 0.
    if (!(cycle > 0.0f))
        return 0;
    return int64(float(EventValue<int32>(*airplane, MAXNUMBOOKEDSEAT, 0)) * 24.0f / cycle);
}

// The airplanes on the pair in either direction, what they carry a day, and those too small.
struct PairFleet
{
    int32 count = 0;
    int64 capacity = 0;
    bool lowLoad = false;
    STDvector<GameObjectPtr> small;
};

PairFleet SurveyPair(const GameObjectPtr& airline, const RouteManager::Route_t& route, int32 minSeats)
{
    PairFleet fleet;
    const int64 now = AITIME()->GetCount();
    STDvector<GameObjectPtr> airplanes;
    AirplaneCtrl::GetAirplanesOfPlayer(NumberOf(airline), airplanes);
    for (const GameObjectPtr& airplane : airplanes)
    {
        const String first = TextOf(airplane, PORTNAME1);
        const String second = TextOf(airplane, PORTNAME2);
        // AssignRoute may store the pair either way round, so both orders have to match.
        if (!((first == route.startport && second == route.targetport) ||
              (first == route.targetport && second == route.startport)))
            continue;
        ++fleet.count;
        fleet.capacity += DailySeats(airplane);
        int32 flights = 0;
        const bool low = PlayerController::HasLowLoad(airplane, now - Minutes(4320), now, 0.5f, flights);
        // Fewer than four flights in three days count as a low load too, and a single such
        // airplane marks the whole pair. An airplane bought recently thus holds back the next
        // purchase until it has flown enough.
        fleet.lowLoad = fleet.lowLoad || low || flights < 4;
        // A suspended airplane is already on its way out, so it is not replaced again, though it
        // still counts in the number and the capacity above.
        if (EventValue<int32>(*airplane, MAXNUMBOOKEDSEAT, 0) < minSeats && !EventFlag(*airplane, SUSPENDED))
            fleet.small.push_back(airplane);
    }
    return fleet;
}

// A larger airplane in place of the small ones, paid partly by selling the idle among them:
// every airplane walked until their seats reach the minimum is suspended once it is bought.
void ReplaceSmallAirplanes(const GameObjectPtr& airline, const RouteManager::Route_t& route,
                           const PairFleet& fleet, int32 minSeats, int64 money)
{
    int64 budget = money;
    int64 seats = 0;
    std::size_t walked = 0;
    // Takes as many small airplanes as the minimum needs: for 100 seats and airplanes of 40 each,
    // three are walked, reaching 120. An airplane still busy counts with its seats but adds no
    // sale value, as it cannot be sold yet.
    while (walked < fleet.small.size() && seats < minSeats)
    {
        const GameObjectPtr& airplane = fleet.small[walked++];
        if (AirplaneController::IsIdle(airplane))
            budget += BALANCE()->GetAirplaneSaleValue(airplane);
        seats += EventValue<int32>(*airplane, MAXNUMBOOKEDSEAT, 0);
    }
    // Half of the sum is offered, and only an airplane of the right size is accepted. When none is
    // bought the small ones stay in service.
    if (!PlayerController::BuyAirplaneForRoute(airline, route, budget / 2, true))
        return;
    // Suspending does not sell: ReviewAirplane clears their plans and sells each once it is idle.
    for (std::size_t i = 0; i < walked; ++i)
        EventVariable<bool>(*fleet.small[i], SUSPENDED, "suspended") = true;
}

// The airplane's pair starts at the end it stands at, else at the end nearer to it.
void AssignRoute(const GameObjectPtr& airplane, const RouteManager::Route_t& route)
{
    const String& start = route.startport;
    const String& target = route.targetport;
    const String last = TextOf(airplane, LASTPORTNAME);
    bool fromStart = last == start;
    // Standing at neither end, the airplane begins at the nearer one; at equal distances it begins
    // at the target.
    if (last != start && last != target)
        fromStart = PortController::GetDistance(last, start) < PortController::GetDistance(last, target);
    EventVariable<String>(*airplane, PORTNAME1, "portname1") = fromStart ? start : target;
    EventVariable<String>(*airplane, PORTNAME2, "portname2") = fromStart ? target : start;
}

// The airplane should leave its pair: it lacks one rented both ways, or it shares the pair
// and its last four route flights made no profit.
bool ShouldSuspend(const GameObjectPtr& airline, const GameObjectPtr& airplane)
{
    const String first = TextOf(airplane, PORTNAME1);
    const String second = TextOf(airplane, PORTNAME2);
    const RouteManager* routes = ROUTEMANAGER();
    // Both directions are needed because the airplane flies back and forth; with one of them gone
    // it could not return on the pair.
    if (first.empty() || second.empty() || !routes->IsRouteRented(airline, first, second) ||
        !routes->IsRouteRented(airline, second, first))
        return true;
    // The count includes this airplane, so 1 means it serves the pair alone. It then stays even
    // without a profit, as the pair would otherwise have no airplane left.
    if (PlayerController::CountAirplanesOnRoute(airline, first, second) +
            PlayerController::CountAirplanesOnRoute(airline, second, first) <=
        1)
        return false;
    STDvector<FlightEntry_t> last;
    FLIGHTPLANMANAGER()->GetLastRouteFlights(airplane, last, 4, AITIME()->GetCount());
    // Fewer than four flights are too few to judge by, and a single one with a profit above 0
    // keeps the airplane in service.
    return last.size() == 4 && std::none_of(last.begin(), last.end(),
                                            [](const FlightEntry_t& entry) { return entry.m_iProfit > 0; });
}
} // namespace

bool PlayerController::GetSpareMoney(const GameObjectPtr& airline, int64& money)
{
    // Set before the checks, so that a caller that ignores the result, as BuyAirplaneForRoute
    // does, still gets a usable 0.
    money = 0;
    if (!airline || IsBankrupt(airline))
        return false;
    const int32 number = NumberOf(airline);
    Balance* balance = BALANCE();
    // A deposit of 15 million with 5 million to keep and a credit of 4 million leaves 6 million to
    // spare.
    money =
        balance->GetDeposit(number) - int64(balance->m_Settings.npcmindeposit) - balance->GetCredit(number);
    if (money > 0)
        return true;
    money = 0;
    return false;
}

void PlayerController::ExpandRoutes(const GameObjectPtr& airline)
{
    // A bankrupt airline that has given its routes up would otherwise start afresh with the
    // starting money.
    if (!airline || IsBankrupt(airline) || !CanGrowFleet(airline))
        return;
    const RouteSummary summary = SummariseRoutes(airline);
    // An airline without routes has nothing that could pay yet, so it skips this test and may
    // begin.
    if (summary.rented > 0 && (summary.unserved || !RoutesPay(airline, summary)))
        return;

    // An airline without routes starts with ten million whatever it holds.
    int64 money = 0;
    if (!GetSpareMoney(airline, money) && summary.rented > 0)
        return;
    // With routes, less than ten million to spare means waiting; without routes, the sum is raised
    // to it.
    if (money < kStartingMoney)
    {
        if (summary.rented > 0)
            return;
        money = kStartingMoney;
    }

    RouteManager* routes = ROUTEMANAGER();
    STDvector<int32> candidates;
    routes->GetRentableRoutes(airline, candidates);
    // The pairs are rated with a hundredth of the money as budget. If none scores, an airline
    // without routes asks again with 0, which RateRoute takes as no budget, so that it finds a
    // first pair more easily.
    int32 best = BestCandidate(airline, candidates, money / 100);
    if (best < 0 && summary.rented == 0)
        best = BestCandidate(airline, candidates, 0);
    if (best < 0)
        return;

    // A copy, so that renting below cannot change the ports it works with.
    const RouteManager::MainRoute_t pair = routes->GetMainRoute(best);
    const int32 number = NumberOf(airline);
    bool rented = false;
    // Each direction is rented by itself, and one already held is passed over. It is enough for
    // one to be new; the spy hears of each new one.
    for (const auto& [start, target] :
         {std::pair{pair.startport, pair.targetport}, std::pair{pair.targetport, pair.startport}})
        if (!routes->IsRouteRented(number, start, target) && routes->RentRoute(airline, start, target))
        {
            rented = true;
            ReportRoute(airline, u"advisor_spy_route_new", start, target);
        }
    const RouteManager::Route_t* route = routes->GetRoute(pair.startport, number, pair.targetport);
    // The airplane is bought only when the forward direction is really held. The record is handed
    // over as a copy, so the purchase does not depend on the route list staying as it is.
    if (rented && route && route->isrented)
        BuyAirplaneForRoute(airline, RouteManager::Route_t(*route), money, false);
}

void PlayerController::ReviewRoute(const RouteManager::Route_t& record, const GameObjectPtr& airline)
{
    if (!airline || !AppGameObject::IsOpen(airline) || !record.isrented)
        return;
    // The record may change under the releases.
    const RouteManager::Route_t route = record;
    RouteManager* routes = ROUTEMANAGER();
    if (IsBankrupt(airline))
    {
        // Only this direction is given up; the opposite one has a record of its own and goes when
        // that is reviewed.
        routes->CancelRoute(airline, route.startport, route.targetport);
        return;
    }
    bool shared = false;
    for (int32 i = 1, players = EventsHost::Get()->GetPlayerCount(); i < players && !shared; ++i)
        shared = routes->IsRouteRented(i, route.startport, route.targetport) ||
                 routes->IsRouteRented(i, route.targetport, route.startport);
    if (CountRentedRoutes(airline) <= 2 && !shared)
        return;
    const int64 now = AITIME()->GetCount();
    // A week's profit below 1 counts as unprofitable. A pair that passes gets a chance to grow
    // instead.
    if (!IsRouteUnprofitable(airline, now - Minutes(10080), now, 1, route))
    {
        ExpandRouteCapacity(airline, route);
        return;
    }
    // The loss of one direction ends both, since airplanes need the pair both ways. When the
    // opposite record is reviewed later in the same walk, it is no longer rented and is skipped.
    // The spy hears only of releases that succeeded.
    for (const auto& [start, target] :
         {std::pair{route.startport, route.targetport}, std::pair{route.targetport, route.startport}})
        if (routes->CancelRoute(airline, start, target))
            ReportRoute(airline, u"advisor_spy_route_release", start, target);
}

void PlayerController::ExpandRouteCapacity(const GameObjectPtr& airline, const RouteManager::Route_t& route)
{
    int64 money = 0;
    if (!airline || !CanGrowFleet(airline) || !GetSpareMoney(airline, money))
        return;
    const int32 passengers = PortController::GetMaxRoutePassengers(route.startport, route.targetport);
    // For 200 passengers the most is 150 seats, and three quarters of that gives 112.
    // BuyAirplaneForRoute reckons the same way, so a new airplane of the right size does not count
    // as small afterwards.
    const int32 minSeats = MaxSeatsFor(route) * 75 / 100;
    const PairFleet fleet = SurveyPair(airline, route, minSeats);

    // The capacity holds the seats of flights in both directions, so half of it is set against the
    // passengers. A pair without any airplane skips the load tests, as it has no flights to judge.
    if ((fleet.count == 0 || (route.load <= 99 && !fleet.lowLoad)) && fleet.capacity / 2 < passengers &&
        GetSpareMoney(airline, money) && BuyAirplaneForRoute(airline, route, money, false))
        return;
    // Also reached when the purchase above found nothing; swapping small airplanes for a larger
    // one is the second choice.
    if (!fleet.small.empty() && route.load < 100 && !fleet.lowLoad && GetSpareMoney(airline, money))
        ReplaceSmallAirplanes(airline, route, fleet, minSeats, money);
}

bool PlayerController::HasLowLoad(const GameObjectPtr& airplane, int64 from, int64 to, float threshold,
                                  int32& count)
{
    // Set before the checks, so the caller can read it even when the window is refused.
    count = 0;
    // A window that begins before the count starts is too short to judge, so the load is not
    // called low. SurveyPair still sees a count of 0 and treats the pair as lightly used.
    if (!airplane || from < 0)
        return false;
    const int32 seats = EventValue<int32>(*airplane, MAXNUMBOOKEDSEAT, 0);
    STDvector<FlightEntry_t> flights;
    FLIGHTPLANMANAGER()->GetFlights(airplane, flights, from, to);
    float load = 0.0f;
    for (const FlightEntry_t& flight : flights)
        if (flight.m_iType == FlightEntry_t::kRouteFlight)
        {
            ++count;
            load += seats > 0 ? float(flight.m_iBookedSeats) / float(seats) : 0.0f;
        }
    // No flights give an average of 0 and so a low load for any threshold above 0; the count tells
    // this case from poorly booked flights.
    const float average = count > 0 ? load / float(count) : 0.0f;
    return threshold > average;
}

bool PlayerController::BuyAirplaneForRoute(const GameObjectPtr& airline, const RouteManager::Route_t& route,
                                           int64 budget, bool replacing)
{
    if (!airline)
        return false;
    const int32 number = NumberOf(airline);
    const float distance = ROUTEMANAGER()->GetMainRoute(route.mainrouteindex).distance;
    const float quality = EventValue<float>(*airline, ADDICTIONQUALITY, 0.0f);
    const uint32 maxSeats = uint32(MaxSeatsFor(route));
    const uint32 minSeats = maxSeats * 75 / 100;
    const int32 worth = int32(std::clamp<int64>(budget, std::numeric_limits<int32>::min(), kMostInt32));
    // The search asks for a band of 0.1 from nine tenths of the wanted quality: for 0.8 that is
    // 0.72 to 0.82.
    const float lowest = 0.9f * quality;
    GameObjectPtr airplane;
    AirplaneCtrl::RandomPurchaseAirplane(airplane, number, distance, minSeats, maxSeats, lowest,
                                         lowest + 0.1f, worth, false);
    // A new route takes the nearest airplane there is; a replacement only the right one.
    if (!airplane && !replacing)
        AirplaneCtrl::RandomPurchaseAirplane(airplane, number, distance, 0, maxSeats, lowest, lowest + 0.1f,
                                             worth, true);
    if (!airplane)
        return false;
    ReportAirplane(airline, u"advisor_spy_plane_new", airplane);

    // The crew comes first because UpgradeAirplane weighs the pilots and stewards against the
    // cabin and food when it picks the weakest.
    AirplaneCtrl::EnsureMinimumCrew(airplane, quality, true);
    int64 spare = 0;
    // Asked anew after the purchase. When nothing is left it stays 0, which rules out a cabin
    // upgrade but still allows better food or crew.
    GetSpareMoney(airline, spare);
    UpgradeAirplane(airplane, quality, false, true, int32(std::min(spare, kMostInt32)));
    AssignRoute(airplane, route);
    // Reads the ports back from the airplane, so it must follow AssignRoute, which decides at
    // which end the pair starts.
    ReportRoute(airline, u"advisor_spy_flyroute", TextOf(airplane, PORTNAME1), TextOf(airplane, PORTNAME2));
    return true;
}

bool PlayerController::UpgradeAirplane(const GameObjectPtr& airplane, float target, bool raiseSalary,
                                       bool book, int32 budget)
{
    if (!airplane)
        return false;
    const float crew =
        (AirplaneController::GetPilotFactor(airplane) + AirplaneController::GetStewardFactor(airplane)) /
        2.0f;
    const float equipment = EventValue<float>(*airplane, SATEQUIPMENT, 0.0f) *
                            EventValue<float>(*airplane, SATEQUIPMENTMODIFIER, 0.0f);
    const float food = AirplaneCtrl::GetFoodRating(airplane, false);
    // Only the mean has to reach the target, and one call improves one part. Crew 0.6, equipment
    // 0.5 and food 0.4 have a mean of 0.5; for a target of 0.8 the food goes to 0.6, and the next
    // call picks the weakest again.
    if ((crew + equipment + food) / 3.0f >= target)
        return false;

    // When parts are equally weak, food goes first, then the crew, and the cabin last. Each step
    // is capped at 1.
    if (food <= crew && food <= equipment)
        return AirplaneCtrl::UpgradeCatering(airplane, std::min(1.0f, food + 0.2f));
    if (crew <= equipment)
        return AirplaneCtrl::StaffToQuality(airplane, std::min(1.0f, crew + 0.2f), raiseSalary);
    GameObjectPtr cabin;
    // The budget limits only the cabin; the food and crew steps above do not look at it.
    if (budget < kLeastCabinBudget || !AirplaneController::GetCabin(cabin, airplane))
        return false;
    int32 cost = 0;
    const bool upgraded = AirplaneCtrl::UpgradeCabin(cabin, cost, std::min(1.0f, equipment + 0.2f), budget);
    // Booked by the cost itself, whatever the upgrade returned, so that money spent appears in the
    // accounts.
    if (cost > 0 && book)
        BALANCE()->Book(NumberOf(airplane), -int64(cost), Balance::Account::PlaneUpgrades);
    // The stored rating is what the next call compares, so it is worked out again from the changed
    // cabin; otherwise the equipment would go on looking as weak as before.
    EventVariable<float>(*airplane, SATEQUIPMENT, "satequipment") =
        AirplaneController::GetCabinAttractiveness(airplane);
    return upgraded;
}

bool PlayerController::UpgradeWithSpareMoney(const GameObjectPtr& airline, const GameObjectPtr& airplane,
                                             int64 budget)
{
    if (!airline || !airplane)
        return false;
    const float quality = EventValue<float>(*airline, ADDICTIONQUALITY, 0.0f);
    AirplaneCtrl::EnsureMinimumCrew(airplane, quality, true);
    // Unlike the upgrade right after a purchase, this one may raise salaries to reach the quality.
    return UpgradeAirplane(airplane, quality, true, true, int32(std::clamp<int64>(budget, 0, kMostInt32)));
}

void PlayerController::ReviewAirplane(const GameObjectPtr& airline, const GameObjectPtr& airplane)
{
    if (!airline || !airplane)
        return;
    if (IsBankrupt(airline))
    {
        // A bankrupt airline's airplanes lose their flights but are neither suspended nor sold
        // here.
        ClearFlightPlan(airplane);
        return;
    }
    if (EventFlag(*airplane, SUSPENDED))
    {
        // Repeated at every review until the airplane is idle, since a flight that could not be
        // removed before may be gone or removable by now.
        ClearFlightPlan(airplane);
        if (AirplaneController::IsIdle(airplane))
        {
            // Reported before the sale, because the report reads the airplane's KIND.
            ReportAirplane(airline, u"advisor_spy_plane_sell", airplane);
            AirplaneController::SellAirplane(airplane);
        }
        return;
    }
    const bool open = AppGameObject::IsOpen(airline);
    if (open && ShouldSuspend(airline, airplane))
    {
        // Only marks the airplane; its plan is cleared and the sale tried from the next review on.
        // Returning here keeps new flights from being planned for it.
        EventVariable<bool>(*airplane, SUSPENDED, "suspended") = true;
        return;
    }
    int64 money = 0;
    if (open && GetSpareMoney(airline, money))
        UpgradeWithSpareMoney(airline, airplane, money);
    // Closed or not, the plan stays filled.
    PlanAirplaneFlights(airline, airplane);
}
