// The movement step on the fixture ground of the collision tests, painted on a 257 x 257
// terrain of cell size 100, one run:
// - b: 1,000 walking actors on paths along the way rows, ten navigation updates each
//   (NavigationController::OnUpdate: the movement step with its collision-checked advance,
//   ground and water heights, the stop test and the animation switch), against the same
//   actors advanced the same distances by the collision world alone (AdvanceObjectAlongPath)
//   from the same places (goal: at most 2.5x).
// Counters: both times per tick, the ratio, and the heap allocations per actor per update
// after each actor's first update; any allocation there fails the run.
#include "bench/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/ai/AnimCodes.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "bench/BenchClock.h"
#include "bench/FixtureWorld.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/NavigationController.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/base/ai/CollisionFixture.h"

namespace
{
using bench::Clock;
using bench::Seconds;
// Tiles a side of the ground. Neighbouring tiles share their edge vertices, so 16 tiles of 17
// vertices give 16 * 16 + 1 = 257 vertices a side.
constexpr int kTiles = 16;
constexpr int kTileVertices = 17;
constexpr int kActors = 1000;
// Must stay above 1: the first tick of a pass is left out of the allocation counts, and their
// averages divide by kTicks - 1.
constexpr int kTicks = 10;
constexpr int kRounds = 5;
// Distance of one update, used both for the walkers' movetranslation and for the plain advance.
// Ten ticks cover 50 units, far short of the 2,000 to the target, so a pass ends with the walkers
// still under way.
constexpr float kStep = 5.0f;

// A walker of the way rows: animation 114 moving kStep per update toward its target.
GameObjectPtr MakeWalker(uint32 id, const NiPoint3& at)
{
    GameObjectPtr object(GameObject::New(u"walker", u"bench", false));
    // The id is set before the object is registered anywhere; the cleanup of the bench takes the
    // walker out of the collision world by this id.
    object->SetId(id);
    GameObjectManager::GetInstance()->AddObject(object);
    collisionfixture::AddCollisionVariables(*object, at, 0.0f, NiPoint3(10.0f, 10.0f, 10.0f), true, 10.0f);
    GameObject& o = *object;
    o.AddVariable<cPosition>("targetpos", cPosition());
    o.AddVariable<float>("targetdir", -1.0f);
    o.AddVariable<AnimCode>("animation", static_cast<AnimCode>(114));
    o.AddVariable<AnimCode>("targetanim", static_cast<AnimCode>(110));
    for (const char* name : {"animtime", "movetime", "blendtime", "curveradius", "interactordir"})
        o.AddVariable<float>(name, 0.0f);
    o.AddVariable<int16>("moveinterpolation", 1);
    for (const char* name : {"moverotation", "lastmovetranslation", "lastmoverotation", "basetranslation",
                             "baserotation", "standspace"})
        o.AddVariable<NiPoint3>(name, NiPoint3::ZERO);
    o.AddVariable<NiPoint3>("movetranslation", NiPoint3(kStep, 0.0f, 0.0f));
    o.AddVariable<NiPoint3>("movewalk", NiPoint3(kStep, 0.0f, 0.0f));
    o.AddVariable<uint32>("interactorid", 0u);
    o.AddVariable<uint32>("walkanimation", 114u);
    o.AddVariable<bool>("gravitymode", true);
    o.AddVariable<bool>("colliding", false);
    o.AddVariable<String>("collisiontype", String("visitor"));
    // Registered last, when the position, size and collision type are already in place.
    COLLISIONSYSTEM()->AddObject(object);
    return object;
}

// Sets up the walkers and their paths once, then times two passes a round from identical starts:
// first the full navigation update, then the bare advance. The counters are worked out from the
// sums over all rounds, and the setup is undone at the end.
void BM_ActorMoves(benchmark::State& state)
{
    bench::FixtureWorld fixture;
    if (!fixture.Load(state, "skyroute-actor-move-bench", kTiles, kTileVertices))
        return;
    CollisionSystemImpl* world = fixture.world;
    AnimCodes::InitializeTables();
    NavigationController navigation;

    // Forty walkers a way row, 100 apart, each with a path 2,000 units along its row.
    std::vector<GameObjectPtr> actors;
    // Held as values, since the actors' own positions change with every pass.
    std::vector<cPosition> starts;
    std::vector<PathEnginePath*> paths;
    for (int i = 0; i < kActors; ++i)
    {
        // Column i % 40 and row i / 40 give 25 rows. Walker 41 stands at (350.5, 1000.5) and the
        // last one, 999, at (4150.5, 19400.5); with the 2,000 units of path added, x still stays
        // inside the 25,600 units of ground.
        const float x = 250.0f + 100.0f * static_cast<float>(i % 40) + 0.5f;
        const float y = 200.0f + 800.0f * static_cast<float>(i / 40) + 0.5f;
        actors.push_back(MakeWalker(static_cast<uint32>(i + 1), NiPoint3(x, y, 10.0f)));
        // This reference holds only until the next push_back, which may move the vector's
        // elements.
        GameObjectPtr& actor = actors.back();
        starts.push_back(actor->GetVariable<cPosition>(POSITION));
        const cPosition target = world->GetPositionAt(static_cast<int32>(x) + 2000, static_cast<int32>(y));
        actor->GetVariable<cPosition>(TARGETPOS) = target;
        // The search may yield null, which the uses below allow for. The originals stay with this
        // function, which destroys them at the end.
        paths.push_back(world->FindPathTo("visitor", target, actor, false));
    }
    // Puts each actor back at its start with a new copy of its path, or with none if the search
    // found none. It runs before both passes, outside the timed and counted spans; without the
    // second call the advance would begin 50 units further on than the step did.
    const auto reset = [&]
    {
        for (std::size_t i = 0; i < actors.size(); ++i)
        {
            world->SetObjectPosition(actors[i], starts[i], 0.5f, 0.5f);
            actors[i]->SetPath(paths[i] ? world->CopyPath(paths[i]) : nullptr);
        }
    };

    for (auto _ : state)
    {
        double stepped = 0.0;
        double advanced = 0.0;
        std::uint64_t allocations = 0;
        std::uint64_t advanceAllocations = 0;
        for (int round = 0; round < kRounds; ++round)
        {
            reset();
            for (int tick = 0; tick < kTicks; ++tick)
            {
                // Read before the clock starts and compared after it stops, so the counting adds
                // nothing to the time.
                const std::uint64_t before = benchsupport::AllocationCount();
                const Clock::time_point start = Clock::now();
                for (const GameObjectPtr& actor : actors)
                    navigation.OnUpdate(actor);
                stepped += Seconds(start);
                // The first tick after each reset counts toward the time but not toward the
                // allocations.
                if (tick > 0)
                    allocations += benchsupport::AllocationCount() - before;
            }

            reset();
            for (int tick = 0; tick < kTicks; ++tick)
            {
                const std::uint64_t before = benchsupport::AllocationCount();
                const Clock::time_point start = Clock::now();
                for (const GameObjectPtr& actor : actors)
                {
                    // A new, empty pointer for each actor, so no collider is carried over from the
                    // one before.
                    GameObjectPtr collider;
                    world->AdvanceObjectAlongPath("visitor", true, actor, kStep, collider);
                }
                advanced += Seconds(start);
                if (tick > 0)
                    advanceAllocations += benchsupport::AllocationCount() - before;
            }
        }
        // 5 rounds of 10 ticks make 50; a sum of 0.02 s would be reported as 400 us per tick.
        const double ticks = static_cast<double>(kRounds) * kTicks;
        state.counters["step_us_per_tick"] = stepped * 1e6 / ticks;
        state.counters["advance_us_per_tick"] = advanced * 1e6 / ticks;
        // Both sums cover the same number of ticks, so they divide directly. The ratio is only
        // reported; a value over the goal does not fail the run.
        state.counters["ratio"] = stepped / advanced;
        // Counts the paths of at least two points. A figure below 1,000 means that some actors had
        // no way to walk and the times cover less movement.
        int found = 0;
        for (PathEnginePath* path : paths)
            found += path && path->size() > 1;
        state.counters["paths"] = found;
        // The divisor is 5 * 9 * 1,000 = 45,000 updates, so 90 allocations would show as 0.002.
        state.counters["advance_allocations_per_actor_update"] =
            static_cast<double>(advanceAllocations) / (static_cast<double>(kRounds) * (kTicks - 1) * kActors);
        state.counters["allocations_per_actor_update"] =
            static_cast<double>(allocations) / (static_cast<double>(kRounds) * (kTicks - 1) * kActors);
        // Tested on the whole counts, so a single allocation in either pass is enough.
        // SkipWithError does not leave the function, and the cleanup below still runs.
        if (allocations != 0 || advanceAllocations != 0)
        {
            const std::string message = "heap allocations after each actor's first update: " +
                                        std::to_string(allocations) + " in the step, " +
                                        std::to_string(advanceAllocations) + " in the advance";
            state.SkipWithError(message.c_str());
        }
    }
    for (PathEnginePath* path : paths)
        if (path)
            path->destroy();
    // The ids are read from the actors, so this comes before the list is cleared, and the world
    // comes from the fixture, so it is released last.
    for (const GameObjectPtr& actor : actors)
        world->RemoveObject(actor->GetId());
    actors.clear();
    fixture.Release();
}
} // namespace

// One iteration is enough, as the rounds repeat inside the function. The library's own time also
// takes in the resets; the counters hold the times to compare.
BENCHMARK(BM_ActorMoves)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
