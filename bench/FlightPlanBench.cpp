// The flight plans against plain containers and plain XML in the same run; each row reports
// both times ("path_ms", "plain_ms") and their ratio.
//  - Operations: 10,000 flights on 100 airplanes added, looked up and removed (no repair)
//    against per-player std::unordered_map inserts, finds and erases plus the plan vector's
//    insert and erase.
//  - SaveLoad: the "flightplans" block of 10,000 entries saved and loaded against an
//    XMLFile writing and reading the same tags flat.
//  - PlanInsertion: one flight planned behind a 300-flight plan (reported only).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightPlanManager.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr int kAirplanes = 100;
constexpr int kFlightsPerAirplane = 100;
// Flight i belongs to airplane i % 100 and takes place i / 100 in that airplane's plan. Flight 205
// thus goes to airplane 5 at place 2, behind flights 5 and 105.
constexpr int kFlights = kAirplanes * kFlightsPerAirplane;

// Makes and registers one of the two kinds of object the plans work on. The avatar carries the
// player number and the counter that the operations row resets each round; an airplane carries its
// own list of flight numbers. Both belong to player 0.
GameObjectPtr AddObject(bool avatar)
{
    GameObjectPtr object(new GameObject(u"object", u"bench", false));
    object->AddVariable<int32>("playernumber", 0);
    if (avatar)
    {
        object->AddVariable<bool>("avatar", true);
        object->AddVariable<int32>("lastcarriernumber", 0);
    }
    else
    {
        object->AddVariable<bool>("airplane", true);
        object->AddVariable<STDvector<uint32>>("flightentrylist", {});
        object->AddVariable<String>("lastportname", "a");
        object->AddVariable<float>("travelspeed", 800.0f);
    }
    object->SetId(GameObjectManager::GetInstance()->NextId());
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

struct World
{
    GameObjectPtr avatar;
    std::vector<GameObjectPtr> airplanes;
};

// Built on the first call and then shared by all three benchmarks, so whatever one leaves in the
// plans or in an airplane's list is still there for the next. Each benchmark therefore clears the
// plans before it fills them.
World& GetWorld()
{
    static World world = [] {
        World w;
        for (HashKey key : {AVATAR, AIRPLANE})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        // With 100 ticks a minute, the 6000 ticks between two bench flights are one hour and the
        // 12000 ticks of a flight are two.
        CALENDARLOGIC()->SetTicksPerMinute(100);
        AITIME()->SetCount(0);
        w.avatar = AddObject(true);
        for (int i = 0; i < kAirplanes; ++i)
            w.airplanes.push_back(AddObject(false));
        return w;
    }();
    return world;
}

// The entry depends on i alone, so both sides of a comparison work on equal data. Odd flights go
// from "a" to "b" and even ones back, which makes consecutive indices join up at their ports. The
// flight number is left to the caller or to AddFlight.
FlightEntry_t BenchFlight(int i)
{
    FlightEntry_t entry;
    entry.m_sStartPort = i % 2 ? "a" : "b";
    entry.m_sTargetPort = i % 2 ? "b" : "a";
    entry.m_iType = FlightEntry_t::kRouteFlight;
    entry.m_iDeparture = int64(i) * 6000;
    entry.m_iArrival = entry.m_iDeparture + 12000;
    return entry;
}

// Each round runs the whole add, look up and remove cycle on the plans and then on the plain
// containers. Clearing the plans and allocating the result vector happen before the clock starts.
void BM_OperationsAgainstMaps(benchmark::State& state)
{
    World& world = GetWorld();
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        plans->Clear();
        // Put back together with the emptied plans, so that every round starts from the same
        // counter and not from where the last one ended.
        world.avatar->GetVariable<int32>(LASTCARRIERNUMBER) = 0;
        std::vector<uint32> numbers(kFlights);
        auto start = bench::Clock::now();
        for (int i = 0; i < kFlights; ++i)
        {
            const GameObjectPtr& airplane = world.airplanes[std::size_t(i % kAirplanes)];
            // The place equals the number of flights the airplane already has, so each flight is
            // added at the end of its plan.
            numbers[std::size_t(i)] = plans->AddFlight(BenchFlight(i), airplane, uint32(i / kAirplanes));
        }
        int64 sum = 0;
        // Summing a field of every entry and handing the sum to DoNotOptimize keeps the lookups
        // from being dropped as unused work.
        for (uint32 number : numbers)
            sum += plans->GetFlightEntry(number, 0)->m_iArrival;
        // Flights leave in the order they came, so the one removed is the first still left in its
        // airplane's plan. The plain side below removes in the same order.
        for (int i = 0; i < kFlights; ++i)
            plans->RemoveFlight(world.airplanes[std::size_t(i % kAirplanes)], numbers[std::size_t(i)], true, true);
        const double timed = bench::Seconds(start);
        benchmark::DoNotOptimize(sum);

        // The same work on a map per player and a vector per airplane.
        std::vector<std::unordered_map<uint32, FlightEntry_t>> maps(1);
        std::vector<std::vector<uint32>> lists(kAirplanes);
        start = bench::Clock::now();
        for (int i = 0; i < kFlights; ++i)
        {
            const uint32 number = uint32(i + 1);
            // The reference points at the map's own element, so the number set on the next line
            // lands in the stored entry.
            FlightEntry_t& entry = maps[0][number] = BenchFlight(i);
            entry.m_uFlightNumber = number;
            std::vector<uint32>& list = lists[std::size_t(i % kAirplanes)];
            // The minimum keeps the insert position within the list. In this fill order the place
            // always equals the list's size: flight 205 finds two numbers there and is inserted at
            // place 2.
            list.insert(list.begin() + std::min<std::size_t>(std::size_t(i / kAirplanes), list.size()), number);
        }
        int64 plainSum = 0;
        // The iterator is used without a test against end() because keys 1 to 10,000 were all
        // inserted just above.
        for (int i = 0; i < kFlights; ++i)
            plainSum += maps[0].find(uint32(i + 1))->second.m_iArrival;
        for (int i = 0; i < kFlights; ++i)
        {
            std::vector<uint32>& list = lists[std::size_t(i % kAirplanes)];
            // The number sought is at the front, since its predecessors are already gone. The
            // search is short, but the erase moves up to 99 later numbers forward.
            const auto at = std::find(list.begin(), list.end(), uint32(i + 1));
            if (at != list.end())
                list.erase(at);
            maps[0].erase(uint32(i + 1));
        }
        const double reference = bench::Seconds(start);
        benchmark::DoNotOptimize(plainSum);
        path += timed;
        plain += reference;
        // The row is registered with manual time, so it shows the plans' side alone; the
        // containers' time reaches the report only through the summed totals.
        state.SetIterationTime(timed);
    }
    bench::ReportAgainst(state, path, plain);
}

// Creating the folder does nothing when it already exists, so this can be called once for each
// file.
std::u16string BenchPath(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "skyroute-flightplanbench";
    std::filesystem::create_directories(folder);
    return win32::FromFileSystemPath((folder / name).string());
}

// The tags of one entry written flat from the values.
void WriteFlat(XMLFile& file, const FlightEntry_t& e)
{
    XML::Write<uint32, XML::TAG_UINT>("flightnumber", file, e.m_uFlightNumber);
    XML::Write<String>("startport", file, e.m_sStartPort);
    XML::Write<String>("targetport", file, e.m_sTargetPort);
    XML::Write<int32>("type", file, e.m_iType);
    XML::Write<int64>("departure", file, e.m_iDeparture);
    XML::Write<int64>("arrival", file, e.m_iArrival);
    for (const char* name : {"numbookedseat", "ticketincome", "fuelcost", "delaytime", "startdelaytime"})
        XML::Write<int32>(name, file, 0);
    XML::Write<float>("satisfaction", file, 0.0f);
    XML::Write<bool>("planewassold", file, false);
    // A constant stands in for the plane's number, so the plain side does no translation of object
    // ids.
    XML::Write<uint32, XML::TAG_UINT>("planeinstanceid", file, 1);
    XML::Write<bool>("locked", file, false);
    XML::Write<int32>("catering", file, 0);
    XML::Write<bool>("evaluated", file, false);
    XML::Write<int32>("revenue", file, 0);
    XML::Write<int32>("profit", file, 0);
    for (const char* name : {"flightevents", "passedflightevents", "flighteventtimes"})
    {
        // An empty list is a nested tag holding only its size of 0. Each EnterTag needs its
        // LeaveTag, or the following tags would end up inside the list.
        file.EnterTag(name);
        XML::Write<uint32, XML::TAG_UINT>("size", file, 0);
        file.LeaveTag();
    }
    XML::Write<uint64>("orderid", file, 0);
    XML::Write<uint16>("emergencylanding", file, 0);
    for (const char* name : {"airportevents", "airporteventtimes"})
    {
        file.EnterTag(name);
        XML::Write<uint32, XML::TAG_UINT>("size", file, 0);
        file.LeaveTag();
    }
    XML::Write<int32>("orderrevenue", file, 0);
}

// Asks for the tags by name and in a different order from WriteFlat, which writes "orderrevenue"
// last while it is read here before "satisfaction". A tag added to one function needs its
// counterpart in the other.
void ReadFlat(XMLFile& file, FlightEntry_t& e)
{
    file.Read<uint32, XML::TAG_UINT>("flightnumber", &e.m_uFlightNumber, true);
    file.Read("startport", &e.m_sStartPort, true);
    file.Read("targetport", &e.m_sTargetPort, true);
    file.Read("type", &e.m_iType, true);
    file.Read("departure", &e.m_iDeparture, true);
    file.Read("arrival", &e.m_iArrival, true);
    // Nine integers go into one variable that nobody uses afterwards; only the cost of reading
    // them matters.
    int32 value = 0;
    for (const char* name : {"numbookedseat", "ticketincome", "fuelcost", "delaytime", "startdelaytime", "catering",
                             "revenue", "profit", "orderrevenue"})
        file.Read(name, &value, true);
    file.Read("satisfaction", &e.m_fSatisfaction, true);
    bool flag = false;
    for (const char* name : {"planewassold", "locked", "evaluated"})
        file.Read(name, &flag, true);
    file.Read<uint32, XML::TAG_UINT>("planeinstanceid", &e.m_uPlaneInstanceId, true);
    uint32 size = 0;
    for (const char* name : {"flightevents", "passedflightevents", "flighteventtimes", "airportevents",
                             "airporteventtimes"})
        if (file.EnterTag(name, true))
        {
            file.Read<uint32, XML::TAG_UINT>("size", &size, true);
            file.LeaveTag();
        }
    file.Read("orderid", &e.m_uOrderId, true);
    file.Read("emergencylanding", &e.m_uEmergencyLandings, true);
}

// Both sides start from the same 10,000 numbered entries, stored in the manager and copied into a
// flat vector. The manager is not cleared between rounds, so a later round saves from the manager
// the previous Load read into.
void BM_SaveLoadAgainstFlatXml(benchmark::State& state)
{
    World& world = GetWorld();
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    plans->Clear();
    std::vector<FlightEntry_t> flat;
    for (int i = 0; i < kFlights; ++i)
    {
        FlightEntry_t entry = BenchFlight(i);
        entry.m_uFlightNumber = uint32(i + 1);
        entry.m_uPlaneInstanceId = world.airplanes[std::size_t(i % kAirplanes)]->GetId();
        plans->StoreFlightEntry(0, entry);
        flat.push_back(entry);
    }
    // The two maps are inverses: Save gets the numbers by object id, Load the ids by number. The
    // avatar is 1 and airplane i is i + 2, so the airplanes run from 2 to 101. A change to one map
    // must be made in the other.
    std::map<uint32, uint32> numbers = {{world.avatar->GetId(), 1}};
    std::map<uint32, uint32> ids = {{1, world.avatar->GetId()}};
    for (int i = 0; i < kAirplanes; ++i)
    {
        numbers[world.airplanes[std::size_t(i)]->GetId()] = uint32(i + 2);
        ids[uint32(i + 2)] = world.airplanes[std::size_t(i)]->GetId();
    }
    const std::u16string planPath = BenchPath("plans.xml");
    const std::u16string flatPath = BenchPath("flat.xml");
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        {
            // The inner block ends before the clock is read, so destroying the file object counts
            // here and on the plain side alike. The file is closed after writing and before it is
            // opened again for reading.
            XMLFile file;
            file.Open(ToWString16(planPath), XMLFile::MODE_STREAM);
            plans->Save(file, numbers);
            file.Close();
            file.Open(ToWString16(planPath), XMLFile::MODE_READ);
            plans->Load(file, ids);
            file.Close();
        }
        const double timed = bench::Seconds(start);

        start = bench::Clock::now();
        {
            XMLFile file;
            file.Open(ToWString16(flatPath), XMLFile::MODE_STREAM);
            file.EnterTag("flightplans");
            file.EnterTag("1");
            XML::Write<uint32, XML::TAG_UINT>("numflightentries", file, uint32(flat.size()));
            for (std::size_t i = 0; i < flat.size(); ++i)
            {
                // The index makes each entry's tag name unique, "flight#0" to "flight#9999", and
                // the reading loop builds the same names to find them.
                file.EnterTag(("flight#" + std::to_string(i)).c_str());
                WriteFlat(file, flat[i]);
                file.LeaveTag();
            }
            file.LeaveTag();
            file.LeaveTag();
            file.Close();
            file.Open(ToWString16(flatPath), XMLFile::MODE_READ);
            // Allocated while the clock runs, so the plain side pays for the storage of the
            // entries it reads.
            std::vector<FlightEntry_t> read(flat.size());
            file.EnterTag("flightplans");
            file.EnterTag("1");
            for (std::size_t i = 0; i < read.size(); ++i)
                if (file.EnterTag(("flight#" + std::to_string(i)).c_str(), true))
                {
                    ReadFlat(file, read[i]);
                    file.LeaveTag();
                }
            file.Close();
            benchmark::DoNotOptimize(read.data());
        }
        const double reference = bench::Seconds(start);
        path += timed;
        plain += reference;
        state.SetIterationTime(timed);
    }
    bench::ReportAgainst(state, path, plain);
}

// Has no fixed iteration count, so the library may call it several times while it looks for one.
// The setup therefore rebuilds the plan from empty on every call.
void BM_PlanInsertion(benchmark::State& state)
{
    World& world = GetWorld();
    FLIGHTPLANMANAGER()->Clear();
    const GameObjectPtr& airplane = world.airplanes[0];
    // The airplane keeps its own list of numbers, emptied here so that places 0 to 299 below each
    // fall at the end.
    airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).clear();
    // Starting at flight 1 makes the first flight leave from "a", the airplane's last port, and
    // each later one leave from where the one before it landed.
    for (int i = 0; i < 300; ++i)
        FLIGHTPLANMANAGER()->AddFlight(BenchFlight(i + 1), airplane, uint32(i));
    AirplaneFlightList list;
    list.SetAirplane(airplane);
    const FlightEntry_t wanted = BenchFlight(2);
    for (auto _ : state)
    {
        // Fresh outputs on every pass, so no result of the previous pass is carried into the next.
        // They are not applied to the plan here.
        FlightEntry_t placed, before, after;
        bool beforeNeeded = false, afterNeeded = false;
        STDvector<uint32> removals;
        benchmark::DoNotOptimize(
            list.PlanInsertion(wanted, placed, before, beforeNeeded, after, afterNeeded, removals, true, 0));
        benchmark::DoNotOptimize(placed.m_iDeparture);
    }
}
} // namespace

// The fixed count keeps the library from repeating whole 10,000-flight rounds to find one.
BENCHMARK(BM_OperationsAgainstMaps)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_SaveLoadAgainstFlatXml)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_PlanInsertion)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
