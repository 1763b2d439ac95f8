// The visitors, one run each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "bench/BenchClock.h"
#include "bench/BenchDataRoot.h"
#include "bench/BenchReport.h"
#include "bench/FixtureWorld.h"
#include "bench/PeopleFixture.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/InteractorListController.h"
#include "game/actors/NavigationController.h"
#include "game/economy/MarketingSystem.h"
#include "game/objects/AppGameObject.h"
#include "game/people/NeedController.h"
#include "game/people/VisitorAIController.h"
#include "game/people/VisitorEnvironmentController.h"
#include "game/people/VisitorHomeController.h"

namespace
{
using bench::Clock;
using bench::Seconds;
} // namespace

// --- part 1: a tick of the crowd ------------------------------------------------------------
// BM_VisitorTick: 1,000 visitors on the collision tests' fixture ground (a 257 x 257 terrain
// of cell size 100), each outdoors with gravity and an hour to spend, wanting a drink, a seat
// and a bin, beside its own snack bar, two benches and a bin; every
// tick, "visitorai", "need" and "visitorenvironment" of each visitor, against "navigation"
// and "interactorlist" of each in the same ticks, means of 20 ticks (goal: at most 2x). A
// run in which no visitor left the outdoors state fails.
namespace
{
// Tiles share their border vertices, so a side has 16 x (17 - 1) + 1 = 257 vertices. Changing
// either constant changes the ground the crowd stands on.
constexpr int kCrowdTiles = 16;
constexpr int kCrowdTileVertices = 17;
constexpr int kCrowd = 1000;
constexpr int kCrowdTicks = 20;
using bench::kDrinkNeed;
using bench::kGarbageNeed;
using bench::kRelaxNeed;

// Builds the crowd once, then runs the five controllers by calling OnUpdate directly, so that the
// two groups can be timed apart. A failed fixture load returns before any controller is made.
void BM_VisitorTick(benchmark::State& state)
{
    AnimCodes::InitializeTables();
    NeedCodes::InitializeTables();
    bench::FixtureWorld fixture;
    if (!fixture.Load(state, "skyroute-visitor-bench", kCrowdTiles, kCrowdTileVertices))
        return;
    GLOBALDATE()->SetTicksPerDay(2400);
    CALENDARLOGIC()->SetTicksPerMinute(10);
    // The raw pointers stay in use for the direct OnUpdate calls after AddController has
    // registered them. Nothing here deletes them, and none is used after AISYSTEM()->Destroy() at
    // the end.
    auto* visitors = new VisitorAIController;
    auto* needs = new NeedController;
    auto* surroundings = new VisitorEnvironmentController;
    auto* navigation = new NavigationController;
    auto* lists = new InteractorListController;
    AISYSTEM()->AddController("visitorai", visitors);
    AISYSTEM()->AddController("need", needs);
    AISYSTEM()->AddController("visitorenvironment", surroundings);
    AISYSTEM()->AddController("navigation", navigation);
    AISYSTEM()->AddController("interactorlist", lists);
    visitors->Initialize();
    surroundings->Initialize();

    // The sample's bar, benches and bin round each visitor, 60 to 120 units off.
    uint32 next = 1;
    std::vector<GameObjectPtr> crowd;
    std::vector<cPosition> starts;
    for (int i = 0; i < kCrowd; ++i)
    {
        const NiPoint3 at = bench::CrowdPlace(i);
        // Each round of the loop takes five ids in a row: visitor, bar, two benches, bin. Visitor
        // i therefore has id 5i + 1, and the last one (i = 999) has 4996, with its bin at 5000.
        GameObjectPtr visitor = bench::NewNeedyWalker(next++, at, kDrinkNeed, 300.0f);
        bench::AddVisitorVariables(*visitor);
        const uint32 bar = bench::NewOffer(next++, at + NiPoint3(120.0f, 0.0f, 0.0f), kDrinkNeed, 1.0f)->GetId();
        STDvector<uint32> benches;
        for (const float side : {60.0f, -60.0f})
            benches.push_back(bench::NewOffer(next++, at + NiPoint3(0.0f, side, 0.0f), kRelaxNeed, 1.0f)->GetId());
        const GameObjectPtr bin = bench::NewOffer(next++, at + NiPoint3(-80.0f, 0.0f, 0.0f), kGarbageNeed, 1.0f);
        bin->AddVariable<float>("decay", 1.0f);
        // The need lists name the offers by id, so the offers have to exist before this point.
        // Each visitor lists just its own four.
        bench::AddNeedList(*visitor, kDrinkNeed, {bar});
        bench::AddNeedList(*visitor, kRelaxNeed, benches);
        bench::AddNeedList(*visitor, kGarbageNeed, {bin->GetId()});
        // The start is read back from the visitor's own variable, not taken from the place asked
        // for, so a reset restores what the walker really held. starts and crowd are filled in
        // step: index i is the same visitor in both.
        starts.push_back(visitor->GetVariable<cPosition>(POSITION));
        crowd.push_back(visitor);
    }
    // Puts the crowd back to its start before the ticks, outside both timers. State 2 is the
    // outdoors state, the same value the count after the ticks compares with; the two must change
    // together.
    const auto reset = [&]
    {
        fixture.ResetWalkers(crowd, starts);
        for (const GameObjectPtr& visitor : crowd)
        {
            GameObject& o = *visitor;
            o.GetVariable<int32>(AISTATE) = 2;
            o.GetVariable<int32>(AISTATETARGET) = 2;
            o.GetVariable<AnimCode>(TARGETANIM) = AnimCode(110);
            o.GetVariable<cPosition>(TARGETPOS) = cPosition(0, 0, -1);
            o.GetVariable<uint32>(INTERACTORID) = 0;
        }
    };

    double own = 0.0;
    double walking = 0.0;
    int underWay = 0;
    for (auto _ : state)
    {
        reset();
        for (int tick = 0; tick < kCrowdTicks; ++tick)
        {
            // The count is set before any controller runs, so both groups of a tick see the same
            // time.
            AITIME()->SetCount(tick);
            // The whole crowd goes through one group before the other starts. The clock is thus
            // read once per 1,000 visitors, which keeps its cost out of the result, and navigation
            // works on the state the visitor controllers have just left.
            Clock::time_point start = Clock::now();
            for (const GameObjectPtr& visitor : crowd)
            {
                visitors->OnUpdate(visitor);
                needs->OnUpdate(visitor);
                surroundings->OnUpdate(visitor);
            }
            own += Seconds(start);
            start = Clock::now();
            for (const GameObjectPtr& visitor : crowd)
            {
                navigation->OnUpdate(visitor);
                lists->OnUpdate(visitor);
            }
            walking += Seconds(start);
        }
        // Looks at the state after the last tick only: a visitor that left state 2 and came back
        // is not counted.
        underWay = 0;
        for (const GameObjectPtr& visitor : crowd)
            underWay += visitor->GetVariable<int32>(AISTATE) != 2 ? 1 : 0;
    }
    if (underWay == 0)
        state.SkipWithError("no visitor left the outdoors state: the machine did nothing");
    state.counters["moved"] = underWay;
    // Both means are per tick for the whole crowd, not per visitor. An own total of 0.1 s over 20
    // ticks is 0.005 s, reported as 5 ms.
    bench::ReportAgainst(state, own / kCrowdTicks, walking / kCrowdTicks, 1000.0, "visitor_ms", "walk_ms");
    fixture.RemoveWalkers(crowd);
    AISYSTEM()->Destroy();
    fixture.Release();
}
// The totals are divided by kCrowdTicks alone, so the means hold only for a single iteration.
BENCHMARK(BM_VisitorTick)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

// --- part 2: the homes -----------------------------------------------------------------------
// BM_SpawnVisitor: 100 open homes under a campaign reaching 1,000, each letting one visitor
// in (kind, checks, placing, the fee and the outfit), against AppGameObject::CreateObject of
// the same visitors at the same places alone (goal: at most 1.3x); a mean of 20 rounds after
// an untimed one of each side.
namespace
{
namespace fs = std::filesystem;
constexpr int kHomes = 100;
constexpr int kSpawnRounds = 20;

class StandardVisitorHost : public GameObjectHost
{
public:
    bool DeclareNewObject(GameObject& object) override { return AppGameObject::AddStandardVariables(&object); }
};

bool OpenVisitorData()
{
    // The static runs the set-up on the first call only; later calls return that first result, a
    // failure included.
    static const bool opened = []
    {
        const fs::path root = fs::temp_directory_path() / "skyroute-visitor-homes";
        // The folders come first because an ofstream does not create them.
        fs::create_directories(root / "data" / "visitor");
        // The stream is a temporary, closed at the end of the statement, so both files are
        // complete before OpenDataRoot is called. Every name family.ini sets is declared here with
        // its type.
        std::ofstream(root / "data" / "datatypes.ini")
            << "visitor = bool\nactor = bool\nindoor = bool\ninventory = bool\nlastportname = string\n";
        std::ofstream(root / "data" / "visitor" / "family.ini")
            << "visitor = 1\nactor = 1\ninventory = 1\nindoor = 0\nlastportname = none\n";
        // Static, so the pointer given to Install stays valid after the lambda returns.
        static StandardVisitorHost host;
        GameObjectHost::Install(&host);
        return bench::OpenDataRoot(root);
    }();
    return opened;
}

void DestroyVisitors()
{
    // The ids are gathered before the first object is destroyed, so the search is over by the time
    // objects go. The two names stand in the opposite order to the CreateObject call below.
    STDvector<uint32> ids;
    GameObjectManager::GetInstance()->FindObjectIds(ids, u"visitor", u"family");
    for (const uint32 id : ids)
        AppGameObject::DestroyObject(id, false, 0);
}

void BM_SpawnVisitor(benchmark::State& state)
{
    if (!OpenVisitorData())
    {
        state.SkipWithError("the visitors' data could not be opened");
        return;
    }
    GameObjectManager* objects = GameObjectManager::GetInstance();
    objects->RemoveAllObjects(false);
    MARKETING()->AddCampaign(u"spring");
    // The last campaign in the list is taken to be the one just added.
    GameObjectPtr campaign = MARKETING()->GetCampaigns().back();
    campaign->AddVariable<STDvector<String>>("marketingtarget", STDvector<String>{"visitor\\family"});
    campaign->AddVariable<uint32>("marketingrange", 1000u);
    std::vector<GameObjectPtr> homes;
    for (int i = 0; i < kHomes; ++i)
    {
        GameObjectPtr home(new GameObject(u"hall", u"bench", false));
        home->AddVariable<bool>("open", true);
        home->AddVariable<NiPoint3>("translation", NiPoint3(100.0f * float(i), 200.0f, 5.0f));
        // The z value of 1.0 reappears as a constant in the create lambda, as 1.0 less a quarter
        // turn; change both together or the two sides place their visitors differently.
        home->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 1.0f));
        home->AddVariable<WString>("objectname", WString(u"Hall"));
        home->SetId(objects->NextId());
        objects->AddObject(home);
        homes.push_back(home);
    }
    VisitorHomeController controller;
    // Returns how many homes let a visitor in, so that a round can insist on all 100.
    const auto spawn = [&]
    {
        int made = 0;
        for (const GameObjectPtr& home : homes)
            made += controller.SpawnVisitor(home) ? 1 : 0;
        return made;
    };
    const auto create = [&]
    {
        for (const GameObjectPtr& home : homes)
        {
            GameObjectPtr visitor;
            AppGameObject::CreateObject(visitor, u"family", u"visitor", home->GetVariable<NiPoint3>(TRANSLATION),
                                        1.0f - 1.5707964f, true, 0, 0, 0);
            benchmark::DoNotOptimize(visitor);
        }
    };
    double spawned = 0.0, created = 0.0;
    for (auto _ : state)
    {
        // Untimed: the first objects of a kind fill the caches both sides share.
        spawn();
        DestroyVisitors();
        create();
        DestroyVisitors();
        for (int round = 0; round < kSpawnRounds; ++round)
        {
            auto start = Clock::now();
            const int made = spawn();
            spawned += Seconds(start);
            DestroyVisitors();
            // Checked after the clock has stopped. With fewer than 100 visitors the spawn side
            // would have done less work than the create side, and the ratio would mean nothing.
            if (made != kHomes)
                state.SkipWithError("a home let no visitor in");

            start = Clock::now();
            create();
            created += Seconds(start);
            DestroyVisitors();
        }
    }
    spawned /= kSpawnRounds;
    created /= kSpawnRounds;
    // The times are per round of 100 visitors: a mean of 0.0004 s is reported as 400 us, or 4 us a
    // visitor.
    bench::ReportAgainst(state, spawned, created, 1e6, "spawn_us", "create_us");
    MARKETING()->ClearCampaigns();
    objects->RemoveAllObjects(false);
}
// One iteration, since the totals are divided by kSpawnRounds only.
BENCHMARK(BM_SpawnVisitor)->Iterations(1)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
