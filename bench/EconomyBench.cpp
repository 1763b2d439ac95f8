// The economy's day steps against flat loops in the same run; each row reports both times
// ("path_ms", "plain_ms") and their ratio.
//  - StatisticDay: Statistic::OnDayChange over 5,000 scene objects (visitors, animals, staff,
//    plants, open services, decorations) against one flat loop over the same objects reading
//    the same variables into the same sums.
//  - BalanceDay: Balance::OnDayChange for four airlines of 40 rented routes with 10 flights a
//    day each, against one flat loop reading the same salaries, rents, loans and flights into
//    the same sums and means.
//  - Book: a booking by account id (the game's own) and by name (quest files) on the avatar's
//    day block and deposit, against adding to a plain int64 array by index.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/Statistic.h"
#include "game/objects/FindVariable.h"

namespace
{
// --- the statistics' day ---
constexpr int kSceneObjects = 5000;

// Builds one object whose variables depend only on its running number i, so each run gets the same
// scene. Callers keep just the raw pointer from the returned handle, so the object has to stay
// registered with the manager for as long as their lists are used.
GameObjectPtr AddSceneObject(const char* group, const char16_t* name, int i)
{
    GameObjectPtr object(new GameObject(name, u"bench", false));
    object->AddVariable<bool>(group, true);
    // One object in fifty is inactive, starting with i = 0. Of the 5,000 in the statistics' scene
    // that makes 100, which the flat loop drops at its first test.
    object->AddVariable<bool>("active", i % 50 != 0);
    object->AddVariable<float>("satisfaction", float(i % 10) * 0.1f);
    object->AddVariable<float>("attractiveness", float(i % 4));
    object->AddVariable<int32>("price", 100 + i % 7);
    if (std::string_view(group) == "staff")
        object->AddVariable<int32>("salary", 900);
    if (std::string_view(group) == "service")
    {
        object->AddVariable<bool>("open", true);
        object->AddVariable<int32>("maintenance", 3);
        object->AddVariable<int32>("maintenancemonth", 0);
    }
    // The id is set first, so the manager gets an object that already has one.
    object->SetId(GameObjectManager::GetInstance()->NextId());
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

// The scene is made on the first call and shared afterwards. The benchmark function can be entered
// several times while the library looks for an iteration count, and a rebuild would add another
// 5,000 objects to the manager each time.
std::vector<GameObject*>& GetScene()
{
    static std::vector<GameObject*> scene = [] {
        // The keys are registered before the first object is made, so the scene does not depend on
        // AddIndexKey picking up objects the manager already holds.
        for (HashKey key : {OPEN, ANIMAL, VISITOR, STAFF, PLANT, ANIMALDEVICE, SERVICE, DECORATION})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        const struct
        {
            const char* group;
            const char16_t* name;
            int count;
        } kinds[] = {{"visitor", u"tourist", 2000}, {"animal", u"lion", 800},    {"staff", u"clerk", 400},
                     {"plant", u"palm", 1000},      {"service", u"shop", 500},   {"decoration", u"fountain", 300}};
        std::vector<GameObject*> objects;
        // i runs on across the kinds instead of restarting: visitors take 0 to 1999, animals 2000
        // to 2799, staff 2800 to 3199. Each kind so gets its own share of inactive objects and the
        // whole spread of satisfaction values.
        int i = 0;
        for (const auto& kind : kinds)
            for (int k = 0; k < kind.count; ++k, ++i)
                objects.push_back(AddSceneObject(kind.group, kind.name, i).Get());
        STATISTIC()->m_Settings = {1.0f, 0.0001f, 0.5f, 1.0f, {}, 100.0f, 1};
        return objects;
    }();
    return scene;
}

struct FlatSums
{
    double animals = 0.0, visitors = 0.0, plants = 0.0, attractiveness = 0.0, sale = 0.0;
    // Slots in order: animals, visitors, staff with a salary, plants. With this scene a pass ends
    // at 784, 1960, 392 and 980, the inactive ones being left out.
    uint32 counts[4] = {};
};

// The daily step's reads done once over a plain list.
FlatSums FlatStatisticDay(const std::vector<GameObject*>& scene)
{
    FlatSums sums;
    for (GameObject* object : scene)
    {
        if (!object->GetBoolVariable(ACTIVE))
            continue;
        // The economy calls below take a handle, not a raw pointer, so the loop makes one per
        // object and pays for it inside the measured time.
        const GameObjectPtr handle(object);
        // Summed before the objects are sorted into groups, so every active object adds its sale
        // value, whatever it is.
        sums.sale += double(ECOSIM()->GetSaleValue(handle));
        const float* satisfaction = FindVariable<float>(*object, SATISFACTION);
        // An object without the variable counts as zero satisfaction but is still counted in its
        // group.
        const double value = satisfaction ? double(*satisfaction) : 0.0;
        // This writes to the scene: the month's sum stays in the object and goes on growing from
        // pass to pass, as nothing in this loop resets it. In this scene only the services carry
        // both variables.
        if (object->GetBoolVariable(OPEN))
            if (int32* month = FindVariable<int32>(*object, MAINTENANCEMONTH))
                *month += AppAI::GetObjectMaintenance(handle);
        // The order of the tests decides the group, and an object lands in one branch only. An
        // environment animal fails here and goes on to the later tests. Services and decorations
        // match none of them and add just their attractiveness in the last branch.
        if (object->GetBoolVariable(ANIMAL) && !object->GetBoolVariable(ENVIRONMENTANIMAL))
        {
            ++sums.counts[0];
            sums.animals += value;
            sums.attractiveness += double(AppAI::GetObjectAttractiveness(handle));
        }
        else if (object->GetBoolVariable(VISITOR))
        {
            ++sums.counts[1];
            sums.visitors += value;
        }
        else if (object->GetBoolVariable(STAFF) && object->HasVariable<int32>(SALARY))
            ++sums.counts[2];
        else if (object->GetBoolVariable(PLANT))
        {
            ++sums.counts[3];
            sums.plants += value;
            sums.attractiveness += double(AppAI::GetObjectAttractiveness(handle));
        }
        else
            sums.attractiveness += double(AppAI::GetObjectAttractiveness(handle));
    }
    return sums;
}

// Both sides run in every iteration and are timed by hand, so a slow spell of the machine tends to
// hit both. The library's own time column covers the two together; the separate times come from
// ReportAgainst.
void BM_StatisticDayAgainstFlatLoop(benchmark::State& state)
{
    const std::vector<GameObject*>& scene = GetScene();
    Statistic* statistic = STATISTIC();
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        statistic->OnDayChange();
        path += bench::Seconds(start);
        // The sinks stand outside the timed spans: they keep the results alive without adding to
        // either side.
        benchmark::DoNotOptimize(statistic->m_dParkValue);
        start = bench::Clock::now();
        FlatSums sums = FlatStatisticDay(scene);
        plain += bench::Seconds(start);
        benchmark::DoNotOptimize(sums);
    }
    bench::ReportAgainst(state, path, plain);
}
// Registered ahead of the balance rows, so in the default order it runs before their avatars and
// staff join the same object manager.
BENCHMARK(BM_StatisticDayAgainstFlatLoop)->Unit(benchmark::kMillisecond);

// --- the balance's day ---
constexpr int32 kAirlines = 4;
constexpr int32 kRoutes = 40;
constexpr int32 kFlightsPerRoute = 10;
constexpr int64 kTicksPerMinute = 2;
// 1440 minutes of 2 ticks, so 2880 ticks.
constexpr int64 kDay = 1440 * kTicksPerMinute;

class BenchEconomyHost : public EconomyHost
{
public:
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        // A number outside 0 to 3 gives an empty handle instead of reading past the array.
        return playerNumber >= 0 && playerNumber < kAirlines ? avatars[playerNumber] : GameObjectPtr();
    }
    int32 GetPlayerCount() override { return kAirlines; }
    bool IsGameState() override { return true; }
    // The airlines' avatars stay as the scene made them, as the game's do between changes.
    bool KeepsAvatars() override { return true; }
    // The index is the player number, the same one stored in the avatar's "playernumber".
    GameObjectPtr avatars[kAirlines];
};

// Holds what both sides read. The staff and flight pointers are not owned here: they stay good
// only while the object manager and the flight plan manager keep those entries in place.
struct BalanceScene
{
    BenchEconomyHost host;
    // Per airline and route, its flights of the day, for the flat loop.
    std::vector<std::vector<FlightEntry_t*>> flights[kAirlines];
    std::vector<GameObject*> staff;
};

BalanceScene& GetBalanceScene()
{
    static BalanceScene scene = [] {
        BalanceScene built;
        // Indexed as the game indexes them.
        for (HashKey key : {STAFF, PORT, AIRPLANE})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        CALENDARLOGIC()->SetTicksPerMinute(kTicksPerMinute);
        // The count and the elapsed days must agree: 2 * 2880 = 5760 ticks is the start of day 2,
        // so day 1 has just ended.
        AITIME()->SetCount(2 * kDay);
        CALENDARLOGIC()->m_uElapsedDays = 2;
        Balance* balance = BALANCE();
        // The position in this list is the account's index: "routeincome" is 3, "catering" 4,
        // "maintenance" 11, "fuel" 12. The plain array's indices in the booking rows and the 17
        // slots of each avatar's "account" rely on this order and length.
        balance->SetAccountTypes({"salary", "routerent", "loaninterest", "routeincome", "catering", "transportation",
                                  "contractincome", "contractpenalty", "planesale", "planepurchase", "planeupgrades",
                                  "maintenance", "fuel", "emergencies", "sabotage", "shopping", "misc"});
        balance->m_Settings.loaninterestrate = 0.0003f;
        uint32 number = 0;
        for (int32 player = 0; player < kAirlines; ++player)
        {
            GameObjectPtr avatar(new GameObject(u"airline", u"bench", false));
            avatar->AddVariable<bool>("avatar", true);
            avatar->AddVariable<int32>("playernumber", player);
            avatar->AddVariable<STDvector<int64>>("deposit", STDvector<int64>(1, 1000000));
            avatar->AddVariable<STDvector<int64>>("account", STDvector<int64>(17, 0));
            avatar->AddVariable<int64>("credit", 500000);
            avatar->AddVariable<STDvector<float>>("image", STDvector<float>());
            avatar->SetId(GameObjectManager::GetInstance()->NextId());
            GameObjectManager::GetInstance()->AddObject(avatar);
            built.host.avatars[player] = avatar;
            for (int k = 0; k < 10; ++k)
                built.staff.push_back(AddSceneObject("staff", u"pilot", player * 10 + k).Get());
            built.staff.back()->GetVariable<int32>(PLAYERNUMBER) = player;
            RouteManager::Routes& routes = ROUTEMANAGER()->GetPlayerRoutes(avatar);
            for (int32 r = 0; r < kRoutes; ++r)
            {
                RouteManager::Route_t route;
                route.startport = "p" + std::to_string(r);
                route.targetport = "q" + std::to_string(r);
                // Rents run from 1000 to 1039, which makes 40,780 per airline and day.
                route.rent = 1000 + r;
                route.isrented = true;
                routes.push_back(route);
                // One list per route, added in step with the routes, so position r means the same
                // route in both.
                built.flights[player].emplace_back();
                for (int32 f = 0; f < kFlightsPerRoute; ++f)
                {
                    FlightEntry_t entry;
                    // The number runs on over all airlines, so the 1,600 flights have distinct
                    // numbers.
                    entry.m_uFlightNumber = ++number;
                    entry.m_sStartPort = route.startport;
                    entry.m_sTargetPort = route.targetport;
                    entry.m_iType = FlightEntry_t::kRouteFlight;
                    // All flights fall within day 1. The last one, f = 9, leaves at 2880 + 1080 =
                    // 3960 and lands at 4200, before the clock's 5760.
                    entry.m_iDeparture = kDay + f * 120;
                    entry.m_iArrival = entry.m_iDeparture + 240;
                    FlightEntry_t* stored = FLIGHTPLANMANAGER()->StoreFlightEntry(player, entry);
                    // The results go in through the returned pointer, and the same pointer goes
                    // into the flat list, so the flat loop reads the manager's own entry. A
                    // route's day adds up to 1,045 seats, 50,000 revenue and 12,000 profit.
                    stored->m_iBookedSeats = 100 + f;
                    stored->m_iRevenue = 5000;
                    stored->m_iProfit = 1200;
                    built.flights[player].back().push_back(stored);
                }
            }
        }
        return built;
    }();
    // Installed only here, because the host's address has to be that of the static scene. Inside
    // the lambda it would be the address of a local that may be moved on return.
    EconomyHost::Install(&scene.host);
    return scene;
}

// Revenue holds the last day only and totalpassengers grows day by day, while profit, passengers
// and capacity are running means.
struct FlatRoute
{
    int32 revenue = 0, profit = 0, passengers = 0, capacity = 0, totalpassengers = 0;
};

// The day end's reads over plain lists: salaries, rents, interest, the day's histories and the
// routes' sums and means.
int64 FlatBalanceDay(BalanceScene& scene, std::vector<int64>& deposits, std::vector<int64>& accounts,
                     std::vector<FlatRoute>& routes)
{
    int64 total = 0;
    for (int32 player = 0; player < kAirlines; ++player)
    {
        int64 salaries = 0;
        // Staff with no player number, or another airline's, are passed over. The whole list is
        // walked once per airline.
        for (GameObject* staff : scene.staff)
            if (const int32* owner = FindVariable<int32>(*staff, PLAYERNUMBER); owner && *owner == player)
                if (const int32* salary = FindVariable<int32>(*staff, SALARY))
                    salaries += *salary;
        int64 rents = 0;
        for (const RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(scene.host.avatars[player]))
            rents += route.isrented ? route.rent : 0;
        // Computed in float and cut to a whole amount: a credit of 500,000 at 0.0003 gives 150.
        const int64 interest =
            int64(float(scene.host.avatars[player]->GetVariable<int64>(CREDIT)) * BALANCE()->m_Settings.loaninterestrate);
        accounts.insert(accounts.end(), {-salaries, -rents, -interest});
        // Three booked accounts and 14 zeros fill the day's block to 17, one slot per account
        // type.
        accounts.resize(accounts.size() + 14, 0);
        deposits.push_back(deposits.empty() ? 0 : deposits.back() - salaries - rents - interest);
        for (size_t r = 0; r < scene.flights[player].size(); ++r)
        {
            // The routes of all airlines lie in one array, 40 to an airline: player 2, route 5 is
            // entry 85. The caller must size it to kAirlines * kRoutes.
            FlatRoute& route = routes[size_t(player) * kRoutes + r];
            int64 revenue = 0, profit = 0, seats = 0;
            for (const FlightEntry_t* entry : scene.flights[player][r])
            {
                revenue += entry->m_iRevenue;
                profit += entry->m_iProfit;
                seats += entry->m_iBookedSeats;
            }
            route.revenue = int32(revenue);
            route.totalpassengers += int32(seats);
            // The old mean weighs two thirds and the new day one third, with the division cutting
            // off the rest. With 12,000 a day the profit goes 4000, 6666, 8444. The widening to
            // int64 comes before the doubling, so the doubling cannot overflow.
            route.profit = int32((int64{route.profit} * 2 + profit) / 3);
            route.passengers = int32((int64{route.passengers} * 2 + seats) / 3);
            route.capacity = int32(int64{route.capacity} * 2 / 3);
            total += route.passengers;
        }
    }
    return total;
}

void BM_BalanceDayAgainstFlatLoop(benchmark::State& state)
{
    BalanceScene& scene = GetBalanceScene();
    // Both lists live outside the loop, so they keep growing like a history: each day appends 4
    // deposits and 68 account values, and an occasional reallocation falls into the flat side's
    // time.
    std::vector<int64> deposits;
    std::vector<int64> accounts;
    std::vector<FlatRoute> routes(size_t(kAirlines) * kRoutes);
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        // The loop moves neither the clock nor the flights, so each iteration asks for the end of
        // the same day.
        BALANCE()->OnDayChange();
        path += bench::Seconds(start);
        start = bench::Clock::now();
        benchmark::DoNotOptimize(FlatBalanceDay(scene, deposits, accounts, routes));
        plain += bench::Seconds(start);
    }
    bench::ReportAgainst(state, path, plain);
}
BENCHMARK(BM_BalanceDayAgainstFlatLoop)->Unit(benchmark::kMillisecond);

// The game's own bookings name their account by id; quest files and tests book by name.
template <class Type>
void BookAgainstPlainArray(benchmark::State& state, const Type (&types)[4])
{
    // Called for its effect: the bookings need the account types, the avatars and the installed
    // host. The returned scene is not used.
    GetBalanceScene();
    int64 plainAccounts[17] = {};
    // The slots of fuel, catering, routeincome and maintenance. They must follow the order of the
    // callers' types, or the two sides would add to different accounts.
    const int32 indices[] = {12, 4, 3, 11};
    constexpr int kBookings = 1000;
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        // Four airlines and four types step together, so an airline always gets the same account.
        // i = 5 books -5 on airline 1 under catering, and the plain loop adds -5 to slot 4.
        for (int i = 0; i < kBookings; ++i)
            BALANCE()->Book(i % kAirlines, -i, types[i % 4]);
        path += bench::Seconds(start);
        start = bench::Clock::now();
        for (int i = 0; i < kBookings; ++i)
        {
            plainAccounts[indices[i % 4]] += -i;
            // Makes each addition reach memory; otherwise the compiler could merge the thousand
            // additions into a few.
            benchmark::ClobberMemory();
        }
        plain += bench::Seconds(start);
        benchmark::DoNotOptimize(plainAccounts);
    }
    // The sums are in seconds, so 1e6 turns them into the microseconds the counter names promise.
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
}

void BM_BookAgainstPlainArray(benchmark::State& state)
{
    const Balance::Account types[] = {Balance::Account::Fuel, Balance::Account::Catering,
                                      Balance::Account::RouteIncome, Balance::Account::Maintenance};
    BookAgainstPlainArray(state, types);
}
BENCHMARK(BM_BookAgainstPlainArray)->Unit(benchmark::kMicrosecond);

// Names the same four accounts in the same order as the row by id, so the two rows differ only in
// how Book finds the account.
void BM_BookByNameAgainstPlainArray(benchmark::State& state)
{
    const char* const types[] = {"fuel", "catering", "routeincome", "maintenance"};
    BookAgainstPlainArray(state, types);
}
BENCHMARK(BM_BookByNameAgainstPlainArray)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
