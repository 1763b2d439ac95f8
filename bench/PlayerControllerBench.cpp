// The player controller against flat references in the same run:
//  - UpdateFinances: the four-hourly finance check of four airlines (the user's and three
//    computer airlines, all solvent, none with credit to repay) against a flat loop reading
//    the same variables and balance figures and writing the same credit limits.
//  - Update: one update of a computer airline of the running free game (the sample data,
//    headless) that rents every direction of the sample's network (16 routes) and flies 30
//    airplanes with plans filled six hours ahead and nothing to spend, so that every round
//    meets the same world; against the same route, plan, fleet, staff, order and balance
//    calls in the same order, replayed from a list recorded once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>


#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorImpl.h"
#include "bench/BenchClock.h"
#include "base/ai/CalendarLogic.h"
#include "bench/BenchReport.h"
#include "bench/HeadlessFreeGame.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/Order.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/PlayerController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/IndexedObjects.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"
#include "tests/game/app/TestClockGame.h"

namespace
{

// Player numbers run from 0 to 3: 0 is the user's airline, 1 to 3 are the computer airlines.
constexpr int32 kAirlines = 4;
constexpr int32 kRival = 1;
constexpr int32 kFleet = 30;

// One object answers both the economy's and the events' questions about airlines from the same
// array, so the two sides see the same four avatars in the finance row.
struct BenchAirlines : EconomyHost, EventsHost
{
    GameObjectPtr avatars[kAirlines];

    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        // A number outside 0 to 3, such as -1 or 4, gives an empty pointer and never reads past
        // the array.
        return player >= 0 && player < kAirlines ? avatars[player] : GameObjectPtr();
    }
    GameObjectPtr GetCurrentUserAvatar() override { return avatars[0]; }
    int32 GetPlayerCount() override { return kAirlines; }
};

// The airlines are created at the first call only, while the hosts and the credit line percentage
// are put in place at every call. The benchmark library may run a row's function several times, so
// a repeated call must not add the avatars again.
BenchAirlines& Setup()
{
    // Static because Install is handed its address: the host has to outlive this call.
    static BenchAirlines host;
    // The initialiser of a function-local static runs once, which is what limits the creation of
    // the avatars to the first call.
    static const bool done = []
    {
        ERROR()->m_bDebugLog = false;
        GameObjectManager* manager = GameObjectManager::GetInstance();
        manager->AddIndexKey(STAFF);
        for (int32 player = 0; player < kAirlines; ++player)
        {
            GameObjectPtr avatar(GameObject::New(u"avatar", u"bench", false));
            avatar->SetId(manager->NextId());
            avatar->AddVariable<int32>("playernumber", player);
            avatar->AddVariable<bool>("npc", player != 0);
            avatar->AddVariable<WString>("objectname", u"Airline");
            // Deposits rise with the player number, from 2345678 for player 0 to 4 * 2345678 =
            // 9382712 for player 3. All are positive and the credit below is 0, which keeps the
            // airlines solvent with nothing to repay.
            avatar->AddVariable<STDvector<int64>>("deposit", {int64(player + 1) * 2345678});
            avatar->AddVariable<int64>("credit", 0);
            avatar->AddVariable<int64>("creditlimit", 0);
            avatar->AddVariable<float>("addictionredemption", 0.5f);
            avatar->AddVariable<bool>("insolvent", false);
            avatar->AddVariable<int64>("insolventtime", -1);
            avatar->AddVariable<bool>("bankrupt", false);
            manager->AddObject(avatar);
            host.avatars[player] = avatar;
        }
        return true;
    }();
    (void)done;
    EconomyHost::Install(&host);
    EventsHost::Install(&host);
    BALANCE()->m_Settings.creditlinepercentage = 20;
    return host;
}


// The free game at bkk, with the rival's network and fleet; kept for the rounds of the row.
struct RunningGame : bench::HeadlessFreeGame
{
    RunningGame() : HeadlessFreeGame("playercontrollerbench")
    {
        // The steps stop at the first failure, and ready then stays false. MakeRival comes last
        // because it looks up avatars, routes and airplanes of the game that StartFreeGame has
        // started.
        ready = ready && bench::StartFreeGame(*game) && MakeRival();
    }
    bool MakeRival();

    GameObjectPtr rival;
    // Filled in the order of cloning. The airplane index of a Call is a position in this vector,
    // so its order must not change once the calls are recorded.
    STDvector<GameObjectPtr> fleet;
};

// Created by the first BM_Update that finds it empty, dropped by BM_UpdateFinances and again at
// the end of main.
std::unique_ptr<RunningGame> s_running;

// Flights back and forth on the airplane's pair from two hours ahead until past six, so that
// an update plans nothing more.
bool FillPlan(const GameObjectPtr& airplane, const String& first, const String& second)
{
    AirplaneFlightList list;
    list.SetAirplane(airplane);
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    // The limit applies to departures, not arrivals. With flights of 100 minutes the departures
    // fall at minutes 120 and 280, the second lands at 380, and the next departure at 440 is past
    // 400 and ends the loop.
    const int64 end = AITIME()->GetCount() + 400 * minute;
    int64 departure = AITIME()->GetCount() + 120 * minute;
    // The direction flips after each flight, so every flight leaves from the port where the one
    // before it landed.
    for (bool back = false; departure <= end; back = !back)
    {
        const String& from = back ? second : first;
        const String& to = back ? first : second;
        // Worked out for each direction separately. A result of zero or less fails the whole plan;
        // a negative one could also move the departure backwards and keep the loop from ending.
        const int64 duration = AirplaneController::CalcFlightDuration(airplane, from, false, to);
        if (duration <= 0)
            return false;
        FlightEntry_t entry;
        entry.Set(from, to, departure, departure + duration, FlightEntry_t::kRouteFlight, false);
        if (!list.InsertFlight(entry))
            return false;
        // Leaves 60 minutes on the ground between an arrival and the next departure.
        departure += duration + 60 * minute;
    }
    return true;
}

// Every direction of the network rented, 30 copies of the start airplane spread over the
// pairs with their plans, and no money to spend (nothing is bought, upgraded or sabotaged).
bool RunningGame::MakeRival()
{
    GameObjectPtr user;
    USERMANAGER()->GetCurrentUserAvatar(user);
    USERMANAGER()->GetAvatarByPlayernumber(rival, kRival);
    GameObjectPtr start;
    // The loop does not stop at a match, so the last airplane found with player number 0 becomes
    // the template for the clones.
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        if (airplane->GetVariable<int32>(PLAYERNUMBER) == 0)
            start = airplane;
    if (!user || !rival || !start)
        return false;
    RouteManager* routes = ROUTEMANAGER();
    const STDvector<RouteManager::MainRoute_t> network = routes->GetNetwork();
    // Each pair is rented there and back, so eight pairs make 16 routes. A direction the rival
    // already holds is skipped, and a rent that fails gives up the whole setup.
    for (const RouteManager::MainRoute_t& pair : network)
        for (const auto& [from, to] : {std::pair{pair.startport, pair.targetport}, std::pair{pair.targetport, pair.startport}})
            if (!routes->IsRouteRented(kRival, from, to) && !routes->RentRoute(rival, from, to))
                return false;
    for (int32 i = 0; i < kFleet; ++i)
    {
        GameObjectPtr airplane = AirplaneController::CloneAirplane(start);
        if (!airplane || !USERMANAGER()->AddUserObject(rival->GetId(), airplane->GetId(), false))
            return false;
        // Deals the airplanes out in turn: with eight pairs, airplanes 0, 8, 16 and 24 share the
        // first pair, six pairs get four airplanes and the last two get three.
        const RouteManager::MainRoute_t& pair = network[std::size_t(i) % network.size()];
        // The template belongs to player 0, so the clone's number is set to the rival's here, in
        // addition to adding it to the rival's objects above.
        airplane->GetVariable<int32>(PLAYERNUMBER) = kRival;
        EventVariable<String>(*airplane, PORTNAME1, "portname1") = pair.startport;
        EventVariable<String>(*airplane, PORTNAME2, "portname2") = pair.targetport;
        // The same port from which FillPlan lets the first flight depart.
        airplane->GetVariable<String>(LASTPORTNAME) = pair.startport;
        airplane->GetVariable<float>(MAINTENANCECONDITION) = 1.0f;
        AppGameObject::Deactivate(airplane, true);
        AppGameObject::MoveToLocation(airplane, "worldmap", u"worldmap");
        if (!FillPlan(airplane, pair.startport, pair.targetport))
            return false;
        fleet.push_back(airplane);
    }
    // Set after the renting and cloning, so that the rounds start from exactly this deposit
    // whatever those steps did to it.
    BALANCE()->SetDeposit(int64(BALANCE()->m_Settings.npcmindeposit), kRival);
    return true;
}

// One call of the update's, as it is made in the steady world above.
struct Call
{
    enum Kind : uint8
    {
        kAirlineFlags,     // NPC, BANKRUPT, PLAYERNUMBER read
        kFleetOfPlayer,    // the airline's airplanes
        kFlownRoute,       // the route's flights of the last four days
        kStaffStatistics,  // counts and salaries
        kServiceRating,    // of one airplane
        kSpareMoney,       // deposit and credit
        kRentedRoute,      // both directions of the route
        kRouteProfit,      // the route's flights of the last week, their entries
        kNextDayFlights,   // the route's flights of the next day, their entries
        kPairAirplanes,    // the airplanes on the airplane's pair
        kLastFlights,      // the airplane's last four route flights
        kLastPlanned,      // the airplane's last planned flight
        kStaffMembers,     // every staff member, assigned or not
        kOrders,           // the unsigned orders' distances
    };
    Kind kind;
    // A position in the routes or in the fleet passed to Replay, depending on the kind. Kinds that
    // concern the whole airline carry 0 and do not read it.
    std::size_t index; // route or airplane
};

// The sequence is written out here, not captured from the controller: when the calls of the
// controller's update change, this list has to be changed with them. For 16 routes and 30
// airplanes it holds 2 + 16 + 2 + 30 + 1 + 96 + 1 + 150 + 3 = 301 calls.
STDvector<Call> RecordCalls(const STDvector<RouteManager::Route_t>& routes, std::size_t airplanes)
{
    STDvector<Call> calls{{Call::kAirlineFlags, 0}, {Call::kFleetOfPlayer, 0}};
    for (std::size_t r = 0; r < routes.size(); ++r)
        calls.push_back({Call::kFlownRoute, r});
    calls.insert(calls.end(), {{Call::kStaffStatistics, 0}, {Call::kFleetOfPlayer, 0}});
    for (std::size_t a = 0; a < airplanes; ++a)
        calls.push_back({Call::kServiceRating, a});
    calls.push_back({Call::kSpareMoney, 0});
    // Six calls for each route, kept together route by route, not grouped by kind, so the replay
    // goes through the data in that order.
    for (std::size_t r = 0; r < routes.size(); ++r)
        calls.insert(calls.end(), {{Call::kAirlineFlags, 0},
                                   {Call::kRentedRoute, r},
                                   {Call::kRouteProfit, r},
                                   {Call::kFleetOfPlayer, 0},
                                   {Call::kSpareMoney, 0},
                                   {Call::kNextDayFlights, r}});
    calls.push_back({Call::kFleetOfPlayer, 0});
    for (std::size_t a = 0; a < airplanes; ++a)
        calls.insert(calls.end(), {{Call::kAirlineFlags, 0},
                                   {Call::kPairAirplanes, a},
                                   {Call::kLastFlights, a},
                                   {Call::kSpareMoney, 0},
                                   {Call::kLastPlanned, a}});
    calls.insert(calls.end(), {{Call::kStaffMembers, 0}, {Call::kOrders, 0}, {Call::kSpareMoney, 0}});
    return calls;
}

// Makes the listed calls one after the other and adds something of each result to a sum. The sum
// has no meaning of its own; returning it gives the results a use, so the compiler cannot drop the
// work. The routes and fleet must be those the list was recorded for, since the indices are used
// unchecked.
int64 Replay(const STDvector<Call>& calls, GameObject& airline, const STDvector<RouteManager::Route_t>& routes,
             const STDvector<GameObjectPtr>& fleet)
{
    const int64 now = AITIME()->GetCount();
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    Balance* balance = BALANCE();
    int64 seen = 0;
    // These three vectors live outside the loop, so their memory is reused from call to call.
    STDvector<uint32> numbers;
    STDvector<GameObjectPtr> airplanes;
    STDvector<FlightEntry_t> entries;
    for (const Call& call : calls)
    {
        // Emptied before every call because its size is added after the switch: kinds that find no
        // flights then add 0 and not the count of an earlier call.
        numbers.clear();
        switch (call.kind)
        {
        case Call::kAirlineFlags:
            seen += EventFlag(airline, NPC) + EventFlag(airline, BANKRUPT) + EventValue<int32>(airline, PLAYERNUMBER, 0);
            break;
        case Call::kFleetOfPlayer:
            airplanes.clear();
            AirplaneCtrl::GetAirplanesOfPlayer(kRival, airplanes);
            seen += int64(airplanes.size());
            break;
        case Call::kFlownRoute:
            // 5760 minutes are four days. Early in a game that would reach before tick 0, so the
            // start is held at 0.
            plans->FindFlights(kRival, numbers, routes[call.index].startport, routes[call.index].targetport,
                               std::max<int64>(0, now - 5760 * minute), now);
            break;
        case Call::kStaffStatistics:
        {
            int32 count = 0, salaries = 0;
            StaffAIController::GetStaffStatistics(kRival, count, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  &salaries, false);
            seen += count + salaries;
            break;
        }
        case Call::kServiceRating:
            seen += int64(AirplaneCtrl::GetServiceRating(fleet[call.index]));
            break;
        case Call::kSpareMoney:
            seen += balance->GetDeposit(kRival) - balance->GetCredit(kRival);
            break;
        case Call::kRentedRoute:
            seen += ROUTEMANAGER()->IsRouteRented(kRival, routes[call.index].startport, routes[call.index].targetport) +
                    ROUTEMANAGER()->IsRouteRented(kRival, routes[call.index].targetport, routes[call.index].startport);
            break;
        // Both kinds differ only in their window: 10080 minutes, or seven days, back from now for
        // the profit; from 90 to 1530 minutes ahead for the next day, which is 1440 minutes or 24
        // hours long.
        case Call::kRouteProfit:
        case Call::kNextDayFlights:
        {
            const bool profit = call.kind == Call::kRouteProfit;
            plans->FindRouteFlights(kRival, numbers, routes[call.index].startport, routes[call.index].targetport,
                                    profit ? now - 10080 * minute : now + 90 * minute,
                                    profit ? now : now + 1530 * minute);
            for (const uint32 number : numbers)
                if (const FlightEntry_t* entry = plans->GetFlightEntry(number, kRival))
                    seen += entry->m_iProfit + entry->m_iBookedSeats;
            break;
        }
        case Call::kPairAirplanes:
        {
            GameObject& airplane = *fleet[call.index];
            const String first = EventValue<String>(airplane, PORTNAME1, String());
            const String second = EventValue<String>(airplane, PORTNAME2, String());
            seen += ROUTEMANAGER()->IsRouteRented(kRival, first, second) +
                    ROUTEMANAGER()->IsRouteRented(kRival, second, first);
            // The first pass counts airplanes whose ports are in the same order as this one's, the
            // second those with the two ports swapped. The fleet is fetched anew in each pass, so
            // that cost is counted twice per airplane.
            for (int32 pass = 0; pass < 2; ++pass)
            {
                airplanes.clear();
                AirplaneCtrl::GetAirplanesOfPlayer(kRival, airplanes);
                for (const GameObjectPtr& other : airplanes)
                    seen += EventValue<String>(*other, PORTNAME1, String()) == (pass ? second : first) &&
                            EventValue<String>(*other, PORTNAME2, String()) == (pass ? first : second);
            }
            break;
        }
        case Call::kLastFlights:
            entries.clear();
            plans->GetLastRouteFlights(fleet[call.index], entries, 4, now);
            seen += int64(entries.size());
            break;
        case Call::kLastPlanned:
        {
            AirplaneFlightList list;
            list.SetAirplane(fleet[call.index]);
            FlightEntry_t last;
            // The arrival of the last flight stands for the result; an airplane with no flight
            // adds 0.
            seen += list.GetLastFlight(last) ? last.m_iArrival : 0;
            break;
        }
        case Call::kStaffMembers:
        {
            STDvector<GameObjectPtr> staff;
            // This returns staff whoever employs them, so the loop picks out the rival's. A member
            // without a player number reads as -1 and never matches.
            GameObjectManager::GetInstance()->GetFlaggedObjects(staff, STAFF);
            for (const GameObjectPtr& member : staff)
                if (EventValue<int32>(*member, PLAYERNUMBER, -1) == kRival)
                    seen += StaffAIController::IsStaffAssignedToAirplane(member);
            break;
        }
        case Call::kOrders:
            for (const Order* order : ORDERMANAGER()->GetUnsignedOrders())
                seen += int64(PortController::GetDistance(order->startport, order->targetport));
            break;
        }
        seen += int64(numbers.size());
    }
    return seen;
}

// The world stayed as it was: the rival's routes, fleet and plans.
std::size_t Footprint(const GameObjectPtr& rival, const STDvector<GameObjectPtr>& fleet)
{
    // The weights keep the three counts apart in one number: 16 routes, 30 airplanes and 90
    // planned flights give 16000 + 3000000 + 90 = 3016090.
    std::size_t sum = std::size_t(PlayerController::CountRentedRoutes(rival)) * 1000 +
                      std::size_t(PlayerController::CountAirplanes(rival)) * 100000;
    for (const GameObjectPtr& airplane : fleet)
        sum += airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).size();
    return sum;
}

// Times the controller's update and the replay in turn within each iteration, so both meet the
// same world and the same conditions of the machine. Starting the game, recording the calls and
// taking the footprint stay outside the timed spans.
void BM_Update(benchmark::State& state)
{
    // A later run of this function finds the game in place and uses it again. A game that failed
    // to start is kept too, and each run then reports the error.
    if (!s_running)
        s_running = std::make_unique<RunningGame>();
    RunningGame& running = *s_running;
    if (!running.ready)
        return state.SkipWithError("the free game with the rival's network did not start");
    PlayerController controller;
    controller.m_iBasicUpdateInterval = int32(30 * CALENDARLOGIC()->GetTicksPerMinute());
    // Fetched once, before the timing. The recorded calls index into this very vector, so Replay
    // has to get the same one.
    const STDvector<RouteManager::Route_t> routes = ROUTEMANAGER()->GetPlayerRoutes(running.rival);
    const STDvector<Call> calls = RecordCalls(routes, running.fleet.size());
    const std::size_t before = Footprint(running.rival, running.fleet);
    double path = 0.0;
    double flat = 0.0;
    for (auto _ : state)
    {
        bench::Clock::time_point start = bench::Clock::now();
        controller.OnBasicUpdate(running.rival);
        path += bench::Seconds(start);
        start = bench::Clock::now();
        benchmark::DoNotOptimize(Replay(calls, *running.rival, routes, running.fleet));
        flat += bench::Seconds(start);
    }
    // Had an update rented, bought or planned something, later rounds would have met another world
    // than the recorded list describes, so the row reports an error and no figures.
    if (Footprint(running.rival, running.fleet) != before)
        return state.SkipWithError("the update changed the rival's routes, fleet or plans");
    state.counters["routes"] = double(routes.size());
    state.counters["airplanes"] = double(running.fleet.size());
    // Both times are sums over all iterations, taken in seconds; the factor 1e6 turns them into
    // the microseconds that the counter names promise.
    bench::ReportAgainst(state, path, flat, 1e6, "path_us", "plain_us");
}

// What the check reads and writes for a solvent airline with nothing to repay.
int64 FlatCheck(GameObject& avatar)
{
    Balance* balance = BALANCE();
    const int32 number = avatar.GetVariable<int32>(PLAYERNUMBER);
    // The one write of the check, made for the user's airline and the computer airlines alike.
    avatar.GetVariable<int64>(CREDITLIMIT) = balance->GetCreditLine(number);
    int64 seen = 0;
    // Computer airlines have three more reads. The cast turns the 0.5 set up for them into 0, so
    // that term adds nothing to the sum, but the variable is still read.
    if (avatar.GetVariable<bool>(NPC))
        seen += balance->GetDeposit(number) + balance->GetCredit(number) +
                int64(avatar.GetVariable<float>(ADDICTIONREDEMPTION));
    seen += balance->GetDeposit(number) + avatar.GetVariable<bool>(INSOLVENT) + avatar.GetVariable<int64>(INSOLVENTTIME);
    return seen;
}

void BM_UpdateFinances(benchmark::State& state)
{
    // The finance row stands on airlines of its own, without the game.
    s_running.reset();
    // Comes after the game is gone, so that the hosts installed here are the ones in force during
    // the timing.
    BenchAirlines& host = Setup();
    double path = 0.0;
    double flat = 0.0;
    for (auto _ : state)
    {
        // One timed span covers all four airlines, so the reported figures are for a round of four
        // checks, not for a single airline.
        bench::Clock::time_point start = bench::Clock::now();
        for (const GameObjectPtr& avatar : host.avatars)
            PlayerController::UpdateFinances(avatar, 13);
        path += bench::Seconds(start);
        start = bench::Clock::now();
        for (const GameObjectPtr& avatar : host.avatars)
            benchmark::DoNotOptimize(FlatCheck(*avatar));
        flat += bench::Seconds(start);
    }
    // FlatCheck follows only the solvent case. An airline that turned insolvent would have made
    // the two sides do different work, so the row is then given up.
    for (const GameObjectPtr& avatar : host.avatars)
        if (PlayerController::IsInsolvent(avatar))
            return state.SkipWithError("a solvent airline became insolvent");
    bench::ReportAgainst(state, path, flat, 1e6, "path_us", "plain_us");
}
} // namespace

// Rows run in the order of registration by default: the update row first, then the finance row,
// which destroys the game the first one used.
BENCHMARK(BM_Update);
BENCHMARK(BM_UpdateFinances);

int main(int argc, char** argv)
{
    // Initialize takes the library's own options out of argv; whatever is left over is reported as
    // unknown and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Needed when a filter leaves out the finance row, which otherwise drops the game itself. Done
    // here, the teardown runs before main returns and not among the destructors of static objects,
    // whose order across source files is not fixed.
    s_running.reset();
    return 0;
}
