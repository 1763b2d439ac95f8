// The airports' update against a plain loop in the same run; each row reports both times
// ("path_ms", "plain_ms") and their ratio.
//  - PortUpdate: one airport with 6 targets, 4 airlines renting every route and 50 bookable
//    flights per airline and target: the update's rating, choice and booking against a flat
//    loop over the same flights computing the same ratings and booking the same passengers.
//  - OrderPool: 20 orders taken from the order pool and released in the order taken, as the
//    market's orders expire, against new and delete of the same orders.
//  - GenerateOrders: the market filled with its 20 orders on six airports of three
//    continents; reported alone ("path_us" per fill).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "bench/BenchClock.h"
#include "bench/BenchDataRoot.h"
#include "bench/BenchReport.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/ObjectPoolManager.h"
#include "game/airline/Order.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"

namespace
{
// Each player gets 300 flights, kTargets times kFlightsPerRoute, numbered from 1. ResetRound walks
// the same range, so the numbering in GetPortWorld and that loop must change together.
constexpr int kTargets = 6;
constexpr int kPlayers = 4;
constexpr int kFlightsPerRoute = 50;
constexpr int64 kMinute = 2;
// One passenger object stands for ten travellers, so a quota of 40 for a target takes four
// objects.
constexpr int32 kPerPassenger = 10;
// A day's maximum of one target: 40 passengers an update at two ticks a minute.
constexpr int32 kDailyMaximum = 2880;
const char* const kTargetNames[kTargets] = {"t0", "t1", "t2", "t3", "t4", "t5"};

// The same cheap rating for both sides, a little different for every flight.
float BenchRating(int32 player, uint32 flight)
{
    // The unsigned product may wrap, which does no harm here. The remainder 0 to 999 is halved
    // into thousandths, so ratings run from 0.2 to just under 0.7. Player 0 with flight 1 leaves
    // remainder 761 and rates 0.5805; player 1 with flight 1 leaves 264 and rates 0.332. No rating
    // is zero, which lets FlatPortUpdate start its search at 0.
    return 0.2f + float((flight * 2654435761u + uint32(player) * 40503u) % 1000u) / 2000.0f;
}

// The id is set before the object goes to the manager. MakePassenger keeps that id, and ResetRound
// removes the passenger by it.
GameObjectPtr AddBenchObject(const char16_t* name)
{
    GameObjectPtr object(new GameObject(name, u"bench", false));
    object->SetId(GameObjectManager::GetInstance()->NextId());
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

// The passengers made in the current round, removed after it.
std::vector<uint32> s_madePassengers;

// Both sides make their passengers here, so the cost of creating an object falls on each alike and
// does not tilt the ratio.
GameObjectPtr MakePassenger()
{
    GameObjectPtr passenger = AddBenchObject(u"passenger");
    s_madePassengers.push_back(passenger->GetId());
    passenger->AddVariable<int32>("representationcount", kPerPassenger);
    return passenger;
}

// Shared by both sides so that their bookings do the same arithmetic: 10 seats at price 100 add 10
// to the seats and 1000 to the income.
void BookOn(FlightEntry_t& entry, int32 count, int32 price)
{
    entry.m_iBookedSeats += count;
    entry.m_iTicketIncome += count * price;
}

struct BenchPortHost : AirlineHost
{
    int32 GetNumPlayers() override { return kPlayers; }
    float GetFlightAttractiveness(int32 player, uint32 flight, int32& price) override
    {
        // Must equal the price FlatPortUpdate passes to BookOn, or the two sides would book
        // different incomes.
        price = 100;
        return BenchRating(player, flight);
    }
    // A constant answer: what a round has booked never makes a flight look full, so the choice
    // rests on the other inputs.
    int32 GetFreeSeats(int32, uint32) override { return 1; }
    GameObjectPtr CreatePassenger(const GameObjectPtr&, const String&, const String&) override
    {
        return MakePassenger();
    }
    // The flight is looked up by number and player together, as numbers repeat between players.
    // This lookup counts towards the timed update, while the flat loop already holds a pointer to
    // its entry. An entry that is not found is left unbooked without a report.
    void BookPassenger(const GameObjectPtr& passenger, int32 player, uint32 flight, int32 price, int64) override
    {
        if (FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flight, player))
            BookOn(*entry, passenger->GetVariable<int32>(REPRESENTATIONCOUNT), price);
    }
};

struct PortWorld
{
    BenchPortHost host;
    PortController controller;
    GameObjectPtr port;
    GameObjectPtr airplane;
    // Every player's flights as plain copies, in the same order as the plan's numbers.
    std::vector<std::vector<FlightEntry_t>> flat;
};

PortWorld& GetPortWorld()
{
    // Built on the first call and shared by later ones. It is never deleted, so the host whose
    // address is installed below stays valid until the process ends.
    static PortWorld* world = [] {
        auto* w = new PortWorld;
        AirlineHost::Install(&w->host);
        GameObjectManager::GetInstance()->AddIndexKey(PORT);
        // The clock is set to 1200 ticks, ten hours at two ticks a minute, and the calendar is
        // recomputed only after both values are in place. The flights below take their times from
        // this count.
        CALENDARLOGIC()->SetTicksPerMinute(kMinute);
        AITIME()->SetCount(10 * 60 * kMinute);
        CALENDARLOGIC()->Recompute();
        w->port = AddBenchObject(u"fra");
        w->port->AddVariable<bool>("port", true);
        // This list and the three after it run in parallel: element t of each belongs to
        // kTargetNames[t], so they must keep the same length.
        w->port->AddVariable<STDvector<String>>("targetportnamelist",
                                                STDvector<String>(kTargetNames, kTargetNames + kTargets));
        w->port->AddVariable<STDvector<int32>>("targetportmaxnumroutepassengerlist",
                                               STDvector<int32>(kTargets, kDailyMaximum));
        w->port->AddVariable<STDvector<int32>>("targetportnumroutepassengerlist", STDvector<int32>(kTargets, 0));
        w->port->AddVariable<STDvector<int32>>("targetportnumroutepassengerlistnextday",
                                               STDvector<int32>(kTargets, 0));
        w->airplane = AddBenchObject(u"airplane");
        // More than a thousand million seats against 240 bookings a round, so the airplane's size
        // sets no limit.
        w->airplane->AddVariable<int32>("maxnumbookedseat", 1 << 30);
        w->flat.resize(kPlayers);
        const int64 now = AITIME()->GetCount();
        for (int32 player = 0; player < kPlayers; ++player)
        {
            GameObjectPtr avatar = AddBenchObject(u"avatar");
            avatar->AddVariable<int32>("playernumber", player);
            RouteManager::Routes& routes = ROUTEMANAGER()->GetPlayerRoutes(avatar);
            // Restarts at 1 for each player and runs on across the targets: target t holds numbers
            // 50t + 1 to 50t + 50. A number therefore names a flight only together with its
            // player.
            uint32 number = 0;
            for (int t = 0; t < kTargets; ++t)
            {
                RouteManager::Route_t route;
                route.startport = "fra";
                route.targetport = kTargetNames[t];
                route.ticketprice = 100;
                route.isrented = true;
                routes.push_back(route);
                for (int f = 0; f < kFlightsPerRoute; ++f)
                {
                    FlightEntry_t entry;
                    entry.m_uFlightNumber = ++number;
                    entry.m_sStartPort = "fra";
                    entry.m_sTargetPort = kTargetNames[t];
                    entry.m_iType = FlightEntry_t::kRouteFlight;
                    // Take-offs 90 to 237 minutes ahead, boarding included.
                    entry.m_iDeparture = now + (60 + 3 * f) * kMinute;
                    entry.m_iArrival = entry.m_iDeparture + 600 * kMinute;
                    // All flights share the one airplane, whatever their times; only its id is
                    // stored in the entry.
                    entry.m_uPlaneInstanceId = w->airplane->GetId();
                    FLIGHTPLANMANAGER()->StoreFlightEntry(player, entry);
                    // The vector takes its own copy, so bookings by the flat loop never reach the
                    // plan's entries, and ResetRound has to clear both.
                    w->flat[std::size_t(player)].push_back(entry);
                }
            }
        }
        return w;
    }();
    return *world;
}

// The bookings and passengers of a round undone, outside the timing.
void ResetRound(PortWorld& world)
{
    // Called after each timed side, so the list holds the passengers of that side alone and the
    // next side starts without them.
    for (uint32 id : s_madePassengers)
        GameObjectManager::GetInstance()->RemoveObject(id);
    s_madePassengers.clear();
    // Without this the released counts would grow by 40 a round, reach the daily maximum of 2880
    // after 72 rounds of the flat loop, and leave later rounds nothing to book.
    for (HashKey key : {TARGETPORTNUMROUTEPASSENGERLIST, TARGETPORTNUMROUTEPASSENGERLISTNEXTDAY})
        std::fill_n(world.port->GetVariable<STDvector<int32>>(key).begin(), kTargets, 0);
    // Every flight stored by GetPortWorld must still be in the plan, as the entry is used without
    // a null check.
    for (int32 player = 0; player < kPlayers; ++player)
        for (uint32 number = 1; number <= uint32(kTargets * kFlightsPerRoute); ++number)
        {
            FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, player);
            entry->m_iBookedSeats = entry->m_iTicketIncome = 0;
        }
    for (auto& flights : world.flat)
        for (FlightEntry_t& entry : flights)
            entry.m_iBookedSeats = entry.m_iTicketIncome = 0;
}

// The flat loop: per target, every player's flights filtered by target and window, rated,
// the best kept; then the capped quota's passengers made and booked on the leader.
int64 FlatPortUpdate(PortWorld& world)
{
    const int64 now = AITIME()->GetCount();
    // The window is half open: a take-off at 90 minutes counts, one at 240 does not. With the
    // clock at 1200 ticks it spans 1380 up to but not including 1680.
    const int64 from = now + 90 * kMinute, to = now + 240 * kMinute;
    // The entry's departure is the start of boarding, so 60 ticks are added to get the take-off.
    // The first flight of a route departs at 1320 and takes off at 1380, just inside; the last
    // takes off at 1674. All 50 pass the filter.
    const int64 boarding = 30 * kMinute;
    int64 booked = 0;
    // A reference into the port's own variable, so the counts written below stay there until
    // ResetRound clears them.
    STDvector<int32>& released = world.port->GetVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLIST);
    for (int t = 0; t < kTargets; ++t)
    {
        FlightEntry_t* leader = nullptr;
        float best = 0.0f;
        for (int32 player = 0; player < kPlayers; ++player)
            for (FlightEntry_t& entry : world.flat[std::size_t(player)])
            {
                const int64 takeoff = entry.m_iDeparture + boarding;
                if (entry.m_sTargetPort != kTargetNames[t] || takeoff < from || takeoff >= to)
                    continue;
                const float rating = BenchRating(player, entry.m_uFlightNumber);
                // The strict comparison keeps the earlier flight on a tie, in order of player and
                // then flight number.
                if (rating > best)
                {
                    best = rating;
                    leader = &entry;
                }
            }
        if (!leader)
            continue;
        // The quota is 40, or what is left of the day's maximum if that is less. With the maximum
        // used up it is zero and the loop below books nothing.
        int64 remaining = std::min<int64>(kDailyMaximum - released[std::size_t(t)], 40);
        while (remaining > 0)
        {
            const GameObjectPtr passenger = MakePassenger();
            // The last passenger is cut to what remains. A quota of 40 goes out as four tens; one
            // of 25 would go out as 10, 10 and 5.
            const int32 count = int32(std::min<int64>(passenger->GetVariable<int32>(REPRESENTATIONCOUNT), remaining));
            remaining -= count;
            released[std::size_t(t)] += count;
            BookOn(*leader, count, 100);
            booked += count;
        }
    }
    // With fresh counts this is 240, 40 for each of 6 targets. The caller hands it to
    // DoNotOptimize so that the loop's result counts as used.
    return booked;
}

void BM_PortUpdateAgainstFlatLoop(benchmark::State& state)
{
    PortWorld& world = GetPortWorld();
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        world.controller.Update(world.port);
        const double timed = bench::Seconds(start);
        // Undone before the flat loop runs, so both sides start from zero bookings and the same
        // released counts.
        ResetRound(world);

        start = bench::Clock::now();
        benchmark::DoNotOptimize(FlatPortUpdate(world));
        const double reference = bench::Seconds(start);
        ResetRound(world);
        path += timed;
        plain += reference;
        // Manual timing needs this in every iteration. Only the controller's update counts as the
        // row's time; the flat loop enters through the reported ratio, and the resets enter
        // nowhere.
        state.SetIterationTime(timed);
    }
    bench::ReportAgainst(state, path, plain);
}
BENCHMARK(BM_PortUpdateAgainstFlatLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- the order pool ---
constexpr int kMarketOrders = 20;

// The pool the order manager takes its orders from, its steps opened to the benchmark.
class BenchOrderPool : public ObjectPoolManager<Order, 64>
{
public:
    using ObjectPoolManager::Construct;
    using ObjectPoolManager::Release;
};

void BM_OrderPoolAgainstNewDelete(benchmark::State& state)
{
    // The pool is built before the loop and kept through it, so its construction is not timed and
    // released orders go back to the same pool each round.
    BenchOrderPool pool;
    Order* orders[kMarketOrders] = {};
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        for (Order*& order : orders)
            order = pool.Construct();
        // A barrier for the compiler: it must assume memory is read and changed here, between
        // making the orders and giving them back. The plain side has the same barrier.
        benchmark::ClobberMemory();
        for (Order* order : orders)
            pool.Release(order);
        path += bench::Seconds(start);

        start = bench::Clock::now();
        for (Order*& order : orders)
            order = new Order();
        benchmark::ClobberMemory();
        for (Order* order : orders)
            delete order;
        plain += bench::Seconds(start);
    }
    // The factor 1e6 turns the summed seconds into microseconds, to match the two names.
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
}
// Without manual timing the row's own time covers both sides together; the separate figures are in
// the reported counters.
BENCHMARK(BM_OrderPoolAgainstNewDelete)->Unit(benchmark::kMicrosecond);

// --- the market's orders ---
namespace fs = std::filesystem;

void WriteBenchFile(const fs::path& path, const std::string& text)
{
    // The folders must exist first, as opening an output stream does not create them.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Six airports of three continents and the two order types, in a data tree of their own.
void StartOrderWorld()
{
    // The static's initializer runs once, so repeated runs of the benchmark share one data tree
    // and one set of airports.
    static const bool started = [] {
        const fs::path root = fs::temp_directory_path() / "skyroute-portbench";
        // Clears what an earlier run left, so that only the files written below are found.
        fs::remove_all(root);
        // Gives the type of every variable that the port and order files below use. A new variable
        // there needs its line here too.
        WriteBenchFile(root / "data/datatypes.ini",
                       "port = bool\nglobeposition = vec3float\ncontinentname = string\n"
                       "probability = float\nprizefactor = float\npenaltyfactor = float\n"
                       "mintimeframe = ushort\nmaxtimeframe = ushort\n");
        // Name, position and continent. The name serves twice: for the ini file and for the object
        // made from it further down.
        const char* const ports[][3] = {{"bkk", "13.69, 100.75, 2", "asia"},     {"sin", "1.35, 103.99, 2", "asia"},
                                        {"lhr", "51.47, -0.45, 25", "europe"},   {"cdg", "49.01, 2.55, 119", "europe"},
                                        {"jfk", "40.64, -73.78, 4", "america"}, {"ord", "41.98, -87.90, 204", "america"}};
        for (const auto& port : ports)
            WriteBenchFile(root / "data/port" / (std::string(port[0]) + ".ini"),
                           std::string("port = 1\nglobeposition = ") + port[1] + "\ncontinentname = " + port[2] + "\n");
        WriteBenchFile(root / "data/order/charter.ini",
                       "probability = 0.75\nprizefactor = 1\npenaltyfactor = 1\nmintimeframe = 2\nmaxtimeframe = 6\n");
        // No minimum time frame is given here, unlike for the charter. The two probabilities, 0.75
        // and 0.25, add up to 1.
        WriteBenchFile(root / "data/order/lastminute.ini",
                       "probability = 0.25\nprizefactor = 1.5\npenaltyfactor = 2\nmaxtimeframe = 0\n");
        // Opened only after all files are written.
        bench::OpenDataRoot(root);
        for (const auto& port : ports)
        {
            GameObjectPtr object(GameObject::New(ToWide(port[0]), u"port", true));
            object->SetId(GameObjectManager::GetInstance()->NextId());
            GameObjectManager::GetInstance()->AddObject(object);
            // Registration passes only the id, so the object is handed to the manager first.
            PortController::RegisterPort(object->GetId());
        }
        AirplaneCtrl::WidenSeatBounds(80);
        AirplaneCtrl::WidenSeatBounds(400);
        // A fixed seed, set just before the order manager starts, so each run of the program draws
        // from the same sequence.
        MTRAND()->Seed(105);
        return ORDERMANAGER()->Initialize();
    }();
    (void)started;
}

void BM_GenerateOrders(benchmark::State& state)
{
    // Called for its side effects: the clock, the ticks per minute and the index key for ports
    // must be set before the order world is built.
    GetPortWorld();
    StartOrderWorld();
    double path = 0.0;
    for (auto _ : state)
    {
        // Each fill starts from an empty market, and the emptying stays outside the timing.
        ORDERMANAGER()->Clear();
        const auto start = bench::Clock::now();
        ORDERMANAGER()->GenerateOrders();
        const double timed = bench::Seconds(start);
        path += timed;
        state.SetIterationTime(timed);
        // A fill that ends with any other number of orders fails the row, so the time of a partly
        // filled market does not pass for a full one.
        if (ORDERMANAGER()->GetUnsignedOrders().size() != OrderManager::kMarketSize)
            state.SkipWithError("the market was not filled");
    }
    state.counters["path_us"] = path * 1e6 / double(state.iterations());
}
BENCHMARK(BM_GenerateOrders)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
