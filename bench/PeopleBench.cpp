// The people of an airport, one run each:
// - BM_PeopleTick: on the collision tests' fixture ground (a 257 x 257 terrain of cell size
//   100), 1,000 passengers, 500 visitors, 50 cleaners and 200 sheep, each pattern copy of the
//   ground holding two of them beside the sample hall's furniture repeated (a check-in desk of
//   each of two players, a shop, two benches and a bin); the lounge door, the exit and the
//   info point once; the game's people host, the game terrain answering the animals' surveys.
//   Every AI tick each controller of the sample's kinds updates all its actors, in the AI
//   system's order; the whole tick against the share of "navigation" and "interactorlist"
//   alone in the same ticks (goal: at most 2x), means of 20 ticks.
// - BM_PassengerSchedule: the basic update of 10,000 passengers out of the locations, booked
//   on 100 flights and spread over the journey's stages, each staying in its stage, through
//   the AI system's walk of the passengers; against a flat loop decrementing the same
//   countdowns and looking up the same flight entries (goal: at most 2x), means of 20 rounds
//   after an untimed one of each side. Beside them the controller's step alone over the
//   flat loop's list, without the walk.
// Counters: both sides' times, the ratio and the microseconds per person and tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/ai/AIController.h"
#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/FixtureWorld.h"
#include "bench/PeopleFixture.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/InteractorListController.h"
#include "game/actors/LastWayCellListController.h"
#include "game/actors/NavigationController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/app/GamePeopleHost.h"
#include "game/objects/FindVariable.h"
#include "game/people/AnimalAIController.h"
#include "game/people/AnimalEnvironmentController.h"
#include "game/people/NeedController.h"
#include "game/people/NeedPositionController.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleHost.h"
#include "game/people/ShitEmitterController.h"
#include "game/people/StaffAIController.h"
#include "game/people/VisitorAIController.h"
#include "game/people/VisitorEnvironmentController.h"
#include "game/terrain/AppTerrain.h"

namespace
{
using bench::Clock;
using bench::kDrinkNeed;
using bench::kGarbageNeed;
using bench::kRelaxNeed;
using bench::Seconds;

// What the schedule reads of a passenger: booked by player 0 on the flight, at bkk for sin,
// the stage's countdown far off, standing for one traveller, out of every location.
void AddScheduleVariables(GameObject& o, int32 stage, uint32 flight, int32 countdown)
{
    o.AddVariable<bool>("passenger", true);
    o.AddVariable<bool>("usersave", true);
    o.AddVariable<int32>("schedulestate", stage);
    o.AddVariable<int32>("schedulestatecountdown", countdown);
    o.AddVariable<int32>("carriernumber", static_cast<int32>(flight));
    o.AddVariable<int32>("playernumber", 0);
    o.AddVariable<int32>("ticketprice", 100);
    o.AddVariable<int32>("representationcount", 1);
    o.AddVariable<int32>("delaytime", 0);
    o.AddVariable<String>("lastportname", String("bkk"));
    o.AddVariable<String>("targetportname", String("sin"));
}
} // namespace

// --- part 1: a tick of the airport's people -------------------------------------------------
namespace
{
constexpr int kTiles = 16;
constexpr int kTileVertices = 17;
constexpr int kCopiesPerRow = 30;
constexpr int kPassengers = 1000;
constexpr int kVisitors = 500;
constexpr int kStaff = 50;
constexpr int kSheep = 200;
constexpr int kPeople = kPassengers + kVisitors + kStaff + kSheep;
constexpr int kTicks = 20;
constexpr NeedCode kWorkNeed = NeedCode(53);
// The passengers' stages in the hall: to the desk, to the lounge door, waiting (as in the
// lounge), to the exit; each far from hurrying (200 game minutes).
constexpr int32 kHallStages[] = {1, 3, 4, 8};
constexpr int32 kFarCountdown = 2000;

// The corner of the pattern copy: its way row, then lawn and mud to the rock.
NiPoint3 CopyCorner(int copy)
{
    return NiPoint3(200.0f + 800.0f * static_cast<float>(copy % kCopiesPerRow),
                    200.0f + 800.0f * static_cast<float>(copy / kCopiesPerRow), 10.0f);
}

// The hall's furniture of one copy that the lists name (the desks, on the way row, are found
// by their flag): the shop beside the desks, a bench on the lawn and one on the mud, the bin
// between.
struct Furniture
{
    uint32 shop;
    STDvector<uint32> benches;
    uint32 bin;
};

// A station found by its folder and name, to be walked to from any side; not in the
// collision world.
void NewStation(uint32 id, const NiPoint3& at, const char16_t* folder, const char16_t* name)
{
    GameObjectPtr object(GameObject::New(name, folder, false));
    object->SetId(id);
    GameObjectManager::GetInstance()->AddObject(object);
    object->AddVariable<NiPoint3>("translation", at);
    object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 20.0f, 20.0f));
    object->AddVariable<cPosition>("position", COLLISIONSYSTEM()->GetPositionAtPoint(at.x, at.y));
    object->AddVariable<bool>("active", true);
    object->AddVariable<bool>("interactoranydirection", true);
}

Furniture FurnishCopy(uint32& next, const NiPoint3& corner)
{
    Furniture f;
    for (uint32 player = 0; player < 2; ++player)
    {
        const GameObjectPtr desk = bench::NewOffer(
            next++, corner + NiPoint3(50.5f + 400.0f * static_cast<float>(player), 50.5f, 0.0f), NeedCode(0), 0.0f);
        desk->AddVariable<bool>("service", true);
        desk->AddVariable<String>("kind", String("checkin"));
        desk->AddVariable<uint32>("playerowned", player);
        GameObjectManager::GetInstance()->AddToHashKeyIndex(desk);
    }
    f.shop = bench::NewOffer(next++, corner + NiPoint3(350.5f, 50.5f, 0.0f), kDrinkNeed, 1.0f)->GetId();
    for (const NiPoint3 at : {NiPoint3(150.5f, 150.5f, 0.0f), NiPoint3(450.5f, 350.5f, 0.0f)})
        f.benches.push_back(bench::NewOffer(next++, corner + at, kRelaxNeed, 1.0f)->GetId());
    const GameObjectPtr bin = bench::NewOffer(next++, corner + NiPoint3(250.5f, 250.5f, 0.0f), kGarbageNeed, 1.0f);
    bin->AddVariable<float>("decay", 1.0f);
    f.bin = bin->GetId();
    return f;
}

void AddHallLists(GameObject& o, const Furniture& f)
{
    bench::AddNeedList(o, kDrinkNeed, {f.shop});
    bench::AddNeedList(o, kRelaxNeed, f.benches);
    bench::AddNeedList(o, kGarbageNeed, {f.bin});
}

GameObjectPtr NewPassenger(uint32 id, const NiPoint3& at, const Furniture& f, int index)
{
    GameObjectPtr passenger = bench::NewNeedyWalker(id, at, kDrinkNeed, 300.0f);
    GameObject& o = *passenger;
    bench::AddPersonVariables(o);
    AddScheduleVariables(o, kHallStages[index % 4], 1u + static_cast<uint32>(index % 100), kFarCountdown);
    o.GetVariable<STDvector<NeedCode>>(NEEDLIST) = {kDrinkNeed, kRelaxNeed, kGarbageNeed};
    for (const NeedCode need : {kRelaxNeed, kGarbageNeed})
    {
        o.AddVariable<float>(NeedCodes::NeedKeyName(need).c_str(), 0.01f);
        o.AddVariable<float>(NeedCodes::SatisfactionKeyName(need).c_str(), 0.1f);
    }
    AddHallLists(o, f);
    o.m_sActorControllerName = "passengerai";
    return passenger;
}

GameObjectPtr NewVisitor(uint32 id, const NiPoint3& at, const Furniture& f)
{
    GameObjectPtr visitor = bench::NewNeedyWalker(id, at, kDrinkNeed, 300.0f);
    bench::AddVisitorVariables(*visitor);
    AddHallLists(*visitor, f);
    return visitor;
}

// A cleaner of the sample: at work within 150 of its home (the copy's bin), its work need
// rising as it walks.
GameObjectPtr NewCleaner(uint32 id, const NiPoint3& at, const Furniture& f)
{
    GameObjectPtr cleaner = bench::NewNeedyWalker(id, at, kWorkNeed, 300.0f);
    GameObject& o = *cleaner;
    bench::AddPersonVariables(o);
    o.GetVariable<int32>(AISTATE) = 1;
    o.GetVariable<int32>(AISTATETARGET) = 1;
    o.AddVariable<bool>("staff", true);
    o.AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>{f.bin});
    o.AddVariable<float>("distancewalk2stand", 3.0f);
    o.AddVariable<float>("timescale", 1.0f);
    o.AddVariable<float>("speedwork", 0.01f);
    GameObjectPtr home;
    GameObjectManager::GetInstance()->GetObject(f.bin, &home);
    home->AddVariable<float>("influenceradius", 150.0f);
    home->AddVariable<float>("maxinfluenceradius", 300.0f);
    o.m_sActorControllerName = "staffai";
    return cleaner;
}

// The controllers of the sample's passengers, visitors, cleaners and sheep, by name.
struct Crowd
{
    std::vector<std::pair<String, AIController*>> controllers;
    void Add(const char* name, AIController* controller)
    {
        AISYSTEM()->AddController(name, controller);
        controllers.emplace_back(name, controller);
    }
    AIController* Find(const char* name) const
    {
        for (const auto& [key, controller] : controllers)
            if (key == name)
                return controller;
        return nullptr;
    }
    void Join(const GameObjectPtr& actor, std::initializer_list<const char*> names) const
    {
        for (const char* name : names)
            Find(name)->AddObject(actor->GetId());
    }
};

void BM_PeopleTick(benchmark::State& state)
{
    AnimCodes::InitializeTables();
    NeedCodes::InitializeTables();
    bench::FixtureWorld fixture;
    if (!fixture.Load(state, "skyroute-people-bench", kTiles, kTileVertices, &bench::WriteAnimalEnvironmentEntry))
        return;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    for (const HashKey key : {ACTOR, ANIMAL, STAFF, VISITOR, SERVICE, PASSENGER})
        objects->AddIndexKey(key);
    GLOBALDATE()->SetTicksPerDay(2400);
    CALENDARLOGIC()->SetTicksPerMinute(10);
    PeopleHost::Install(GetGamePeopleHost());
    // The game terrain over the fixture ground answers the animals' surveys.
    TERRAIN();

    Crowd crowd;
    crowd.Add("passengerai", new PassengerAIController);
    crowd.Add("visitorai", new VisitorAIController);
    crowd.Add("staffai", new StaffAIController);
    crowd.Add("animalai", new AnimalAIController);
    crowd.Add("navigation", new NavigationController);
    crowd.Add("need", new NeedController);
    crowd.Add("interactorlist", new InteractorListController);
    crowd.Add("needposition", new NeedPositionController);
    crowd.Add("lastwaycelllist", new LastWayCellListController);
    crowd.Add("visitorenvironment", new VisitorEnvironmentController);
    auto* surroundings = new AnimalEnvironmentController;
    surroundings->m_Parameters.Set(u"animalenvironment", u"controller");
    crowd.Add("animalenvironment", surroundings);
    crowd.Add("shitemitter", new ShitEmitterController);
    for (const auto& [name, controller] : crowd.controllers)
        if (!controller->Initialize())
            state.SkipWithError("a controller did not start");
    // The AI system's order: by name.
    std::sort(crowd.controllers.begin(), crowd.controllers.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    // The stations every passenger shares, in the middle of the ground.
    uint32 next = 1;
    const NiPoint3 middle = CopyCorner(kCopiesPerRow * kCopiesPerRow / 2 + kCopiesPerRow / 2);
    NewStation(next++, middle + NiPoint3(50.5f, 150.5f, 0.0f), u"door", u"locationexit_lounge");
    NewStation(next++, middle + NiPoint3(150.5f, 50.5f, 0.0f), u"door", u"locationexit_exit");
    NewStation(next++, middle + NiPoint3(250.5f, 50.5f, 0.0f), u"special", u"infopoint");

    std::vector<GameObjectPtr> people;
    std::vector<int32> starts;
    Furniture furniture;
    for (int i = 0; i < kPeople; ++i)
    {
        const NiPoint3 corner = CopyCorner(i / 2);
        if (i % 2 == 0)
            furniture = FurnishCopy(next, corner);
        const NiPoint3 at = corner + (i % 2 == 0 ? NiPoint3(150.5f, 250.5f, 0.0f) : NiPoint3(350.5f, 250.5f, 0.0f));
        const uint32 id = next++;
        GameObjectPtr actor;
        if (i < kPassengers)
        {
            actor = NewPassenger(id, at, furniture, i);
            crowd.Join(actor, {"passengerai", "navigation", "need", "interactorlist", "needposition", "lastwaycelllist"});
        }
        else if (i < kPassengers + kVisitors)
        {
            actor = NewVisitor(id, at, furniture);
            crowd.Join(actor, {"visitorai", "navigation", "need", "interactorlist", "visitorenvironment",
                               "lastwaycelllist"});
        }
        else if (i < kPassengers + kVisitors + kStaff)
        {
            actor = NewCleaner(id, at, furniture);
            crowd.Join(actor, {"staffai", "navigation", "need", "interactorlist"});
        }
        else
        {
            actor = bench::MakeSheep(id, at, i % 2 == 0 ? 0 : 2);
            crowd.Join(actor, {"animalai", "navigation", "need", "interactorlist", "animalenvironment", "shitemitter",
                               "needposition"});
        }
        // Flagged only now, as the game's objects are when they are added with their data.
        objects->AddToHashKeyIndex(actor);
        people.push_back(actor);
        starts.push_back(actor->GetVariable<int32>(AISTATE));
    }

    double whole = 0.0;
    double layer = 0.0;
    int moved = 0;
    for (auto _ : state)
    {
        for (int tick = 0; tick < kTicks; ++tick)
        {
            AITIME()->SetCount(tick);
            for (const auto& [name, controller] : crowd.controllers)
            {
                const Clock::time_point start = Clock::now();
                controller->Update();
                const double seconds = Seconds(start);
                whole += seconds;
                if (name == "navigation" || name == "interactorlist")
                    layer += seconds;
            }
        }
        moved = 0;
        for (std::size_t i = 0; i < people.size(); ++i)
            moved += people[i]->GetVariable<int32>(AISTATE) != starts[i] ? 1 : 0;
    }
    if (moved == 0)
        state.SkipWithError("nobody changed state: the machines did nothing");
    state.counters["moved"] = moved;
    bench::ReportAgainst(state, whole / kTicks, layer / kTicks, 1000.0, "tick_ms", "layer_ms");
    state.counters["tick_us_per_person"] = whole / kTicks * 1e6 / kPeople;
    state.counters["layer_us_per_person"] = layer / kTicks * 1e6 / kPeople;
    fixture.RemoveWalkers(people);
    PeopleHost::Install(nullptr);
    TERRAIN()->Destroy();
    AISYSTEM()->Destroy();
    GLOBALDATE()->SetTicksPerDay(1);
    CALENDARLOGIC()->SetTicksPerMinute(1);
    fixture.Release();
}
BENCHMARK(BM_PeopleTick)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

// --- part 2: the journey schedule --------------------------------------------------------
namespace
{
constexpr int kTravellers = 10000;
constexpr int kFlights = 100;
constexpr int kScheduleRounds = 20;
constexpr int32 kBasicInterval = 10;
// An airplane standing at neither of the phases the passengers wait for (1, 2, 4, 7).
constexpr int32 kPlaneBetweenPhases = 3;

void BM_PassengerSchedule(benchmark::State& state)
{
    GameObjectManager* objects = GameObjectManager::GetInstance();
    objects->RemoveAllObjects(false);
    for (const HashKey key : {AIRPLANE, PASSENGER})
        objects->AddIndexKey(key);
    CALENDARLOGIC()->SetTicksPerMinute(10);
    AITIME()->SetCount(0);
    PeopleHost::Install(GetGamePeopleHost());
    auto* schedule = new PassengerAIController;
    schedule->m_iBasicUpdateInterval = kBasicInterval;
    AISYSTEM()->AddController("passengerai", schedule);

    // The flights take off in a game year: every stage waits where it is.
    constexpr int64 kTakeoff = 10000000;
    for (int i = 0; i < kFlights; ++i)
    {
        const uint32 number = 1u + static_cast<uint32>(i);
        GameObjectPtr airplane(new GameObject(u"jet", u"airplane", false));
        airplane->SetId(objects->NextId());
        airplane->AddVariable<bool>("airplane", true);
        airplane->AddVariable<int32>("carriernumber", static_cast<int32>(number));
        airplane->AddVariable<int32>("schedulestate", kPlaneBetweenPhases);
        airplane->AddVariable<int32>("playernumber", 0);
        objects->AddObject(airplane);
        FlightEntry_t entry;
        entry.m_uFlightNumber = number;
        entry.m_iType = FlightEntry_t::kRouteFlight;
        entry.m_sStartPort = "bkk";
        entry.m_sTargetPort = "sin";
        entry.m_iDeparture = kTakeoff;
        entry.m_iArrival = kTakeoff + 3000;
        entry.m_uPlaneInstanceId = airplane->GetId();
        FLIGHTPLANMANAGER()->StoreFlightEntry(0, entry);
    }
    std::vector<GameObjectPtr> travellers;
    for (int i = 0; i < kTravellers; ++i)
    {
        GameObjectPtr passenger(new GameObject(u"tourist", u"passenger", false));
        passenger->SetId(objects->NextId());
        AddScheduleVariables(*passenger, 1 + i % 8, 1u + static_cast<uint32>(i % kFlights), 2000000000);
        passenger->AddVariable<bool>("active", false);
        passenger->AddVariable<String>("appstate", String());
        passenger->AddVariable<WString>("applocation", WString());
        objects->AddObject(passenger);
        travellers.push_back(passenger);
    }
    const auto basic = [&] { AISYSTEM()->UpdateControllerForKey("passengerai", PASSENGER); };
    // The controller's step alone, over the same list as the flat loop: what of the schedule's
    // time is the AI system's walk by key.
    const auto steps = [&]
    {
        for (const GameObjectPtr& passenger : travellers)
            schedule->OnBasicUpdate(passenger);
    };
    const auto flat = [&]
    {
        for (const GameObjectPtr& passenger : travellers)
        {
            GameObject& o = *passenger;
            if (int32* countdown = FindVariable<int32>(o, SCHEDULESTATECOUNTDOWN))
                *countdown -= kBasicInterval;
            benchmark::DoNotOptimize(FLIGHTPLANMANAGER()->GetFlightEntry(
                static_cast<uint32>(FindValueOr<int32>(o, CARRIERNUMBER, 0)), FindValueOr<int32>(o, PLAYERNUMBER, 0)));
        }
    };
    std::vector<int32> stages;
    for (const GameObjectPtr& passenger : travellers)
        stages.push_back(passenger->GetVariable<int32>(SCHEDULESTATE));

    double scheduled = 0.0, stepped = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        basic();
        steps();
        flat();
        for (int round = 0; round < kScheduleRounds; ++round)
        {
            Clock::time_point start = Clock::now();
            basic();
            scheduled += Seconds(start);
            start = Clock::now();
            steps();
            stepped += Seconds(start);
            start = Clock::now();
            flat();
            plain += Seconds(start);
        }
    }
    for (std::size_t i = 0; i < travellers.size(); ++i)
        if (travellers[i]->GetVariable<int32>(SCHEDULESTATE) != stages[i])
        {
            state.SkipWithError("a passenger left its stage: the rounds did not do the same work");
            break;
        }
    scheduled /= kScheduleRounds;
    stepped /= kScheduleRounds;
    plain /= kScheduleRounds;
    bench::ReportAgainst(state, scheduled, plain, 1000.0, "schedule_ms", "flat_ms");
    state.counters["schedule_us_per_passenger"] = scheduled * 1e6 / kTravellers;
    state.counters["step_us_per_passenger"] = stepped * 1e6 / kTravellers;
    state.counters["flat_us_per_passenger"] = plain * 1e6 / kTravellers;
    travellers.clear();
    PeopleHost::Install(nullptr);
    AISYSTEM()->Destroy();
    FLIGHTPLANMANAGER()->Clear();
    CALENDARLOGIC()->SetTicksPerMinute(1);
    objects->RemoveAllObjects(false);
}
BENCHMARK(BM_PassengerSchedule)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
