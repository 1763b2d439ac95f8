// Path queries and path following on the fixture ground of the collision tests, painted on a
// 257 x 257 terrain of cell size 100, one run:
// - b: one tick of 200 actors each finding a path to a seeded target (FindPathTo) and
//   advancing 50 units along it (AdvanceObjectAlongPath), against the same library calls
//   made directly on the same agents and context (findShortestPathTo, advanceAlongPath),
//   from the same start positions (goal: at most 1.3x).
// Counters: both times per tick, the ratio, and how many actors found a path on each side;
// sides that disagree on that count fail the run.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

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
#include "platform/pathengine/PathEngineCollisionInfo.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/iAgent.h"
#include "tests/base/ai/CollisionFixture.h"

namespace
{
using bench::Clock;
using bench::Seconds;
constexpr int kTiles = 16;
constexpr int kTileVertices = 17;
constexpr int kActors = 200;
constexpr int kRounds = 20;
constexpr float kStep = 50.0f;

GameObjectPtr MakeActor(uint32 id, const NiPoint3& at)
{
    GameObjectPtr object = bench::NewWalker(id, at);
    COLLISIONSYSTEM()->AddObject(object);
    return object;
}

void BM_PathQueries(benchmark::State& state)
{
    bench::FixtureWorld fixture;
    if (!fixture.Load(state, "skyroute-path-query-bench", kTiles, kTileVertices))
        return;
    CollisionSystemImpl* world = fixture.world;

    // Actors on the way rows (local y 0 of each pattern copy), targets seeded anywhere inside.
    std::mt19937 random(57);
    std::uniform_int_distribution<int> inside = bench::InsideCoordinates(kTiles, kTileVertices);
    std::vector<GameObjectPtr> actors;
    std::vector<cPosition> starts;
    std::vector<cPosition> targets;
    for (int i = 0; i < kActors; ++i)
    {
        actors.push_back(MakeActor(static_cast<uint32>(i + 1), bench::WayRowPlace(i)));
        starts.push_back(actors.back()->GetVariable<cPosition>(POSITION));
        targets.push_back(world->GetPositionAt(inside(random), inside(random)));
    }
    const auto reset = [&]
    {
        for (int i = 0; i < kActors; ++i)
            world->SetObjectPosition(actors[static_cast<std::size_t>(i)], starts[static_cast<std::size_t>(i)],
                                     0.5f, 0.5f);
    };
    PathEngineContext* context = world->GetContext("visitor", GameObjectPtr(), false);

    for (auto _ : state)
    {
        double wrapped = 0.0;
        double direct = 0.0;
        int wrappedFound = 0;
        int directFound = 0;
        for (int round = 0; round < kRounds; ++round)
        {
            reset();
            Clock::time_point start = Clock::now();
            for (int i = 0; i < kActors; ++i)
            {
                const GameObjectPtr& actor = actors[static_cast<std::size_t>(i)];
                PathEnginePath* path =
                    world->FindPathTo("visitor", targets[static_cast<std::size_t>(i)], actor, false);
                wrappedFound += path != nullptr;
                actor->SetPath(path);
                GameObjectPtr collider;
                world->AdvanceObjectAlongPath("visitor", false, actor, kStep, collider);
            }
            wrapped += Seconds(start);

            reset();
            start = Clock::now();
            for (int i = 0; i < kActors; ++i)
            {
                iAgent* agent = actors[static_cast<std::size_t>(i)]->m_pAgent;
                if (!agent)
                    continue;
                world->m_kQueryCallBack.m_iCountdown = world->m_iSettingB;
                PathEnginePath* path = agent->findShortestPathTo(
                    context, targets[static_cast<std::size_t>(i)], &world->m_kQueryCallBack);
                if (!path || path->size() < 1)
                {
                    if (path)
                        path->destroy();
                    continue;
                }
                ++directFound;
                if (PathEngineCollisionInfo* info = agent->advanceAlongPath(path, kStep, context))
                    info->destroy();
                path->destroy();
            }
            direct += Seconds(start);
        }
        state.counters["wrapped_us_per_tick"] = wrapped * 1e6 / kRounds;
        state.counters["direct_us_per_tick"] = direct * 1e6 / kRounds;
        state.counters["ratio"] = wrapped / direct;
        state.counters["paths_per_tick"] = static_cast<double>(wrappedFound) / kRounds;
        if (wrappedFound != directFound)
            state.SkipWithError("the two sides found different paths");
    }
    for (const GameObjectPtr& actor : actors)
        world->RemoveObject(actor->GetId());
    actors.clear();
    fixture.Release();
}
} // namespace

BENCHMARK(BM_PathQueries)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
