// Moving game objects through the collision world, one run: 1,000 actors (size-10 octagons)
// and 200 movable obstacles (rectangles) on a 641 x 641-vertex terrain of cell size 16 each
// take one step per tick with CollisionSystemImpl::MoveObjectTo, against a plain loop that
// writes the same translations, mesh positions and fine offsets into arrays and calls the
// library's moveTo directly (the mesh lookup of the position included, as a position needs
// its cell). Counters: both times per tick, each from its fastest stretch of 50 ticks, and
// their ratio (the goal is at most 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "bench/TerrainBenchData.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iMesh.h"
#include "tests/base/ai/CollisionFixture.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kActors = 1000;
constexpr int kObstacles = 200;
constexpr int kTicks = 50;
constexpr float kCell = 16.0f;

GameObjectPtr MakeMover(uint32 id, bool actor, const NiPoint3& at)
{
    GameObjectPtr object(GameObject::New(u"mover", u"bench", false));
    object->SetId(id);
    collisionfixture::AddCollisionVariables(*object, at, 0.0f, actor ? NiPoint3(10, 10, 10) : NiPoint3(20, 10, 5),
                                            actor, actor ? 10.0f : 0.0f);
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

// Where mover i stands at tick t: a walk of 1.3 units along x and 0.7 along y per tick,
// back to its start every 100 ticks, inside its own 40-unit box.
NiPoint3 MoverPoint(int i, int t)
{
    const float x0 = 100.0f + static_cast<float>(i % 100) * 100.0f;
    const float y0 = 100.0f + static_cast<float>(i / 100) * 500.0f;
    const float step = static_cast<float>(t % 100 < 50 ? t % 100 : 100 - t % 100);
    return NiPoint3(x0 + 1.3f * step * 0.6f, y0 + 0.7f * step * 0.6f, 10.0f);
}

struct PlainMovers
{
    std::vector<NiPoint3> translation;
    std::vector<cPosition> position;
    std::vector<float> fineX, fineY;
};

void BM_MoveObjects(benchmark::State& state)
{
    bench::StartTerrainBenchData("skyroute-collision-move-bench");
    TerrainImpl* terrain = TERRAINIMPL();
    terrain->m_bWaterSimulationRequested = false;
    if (!terrain->Init(40, 17, kCell, 1))
    {
        state.SkipWithError("the terrain could not be made");
        return;
    }
    CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT});
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    world->m_iLevelCount = 30;
    world->m_fMinLevel = 10.0f;
    world->m_fMaxLevel = 300.0f;
    world->m_iSettingA = 5;
    world->m_iSettingB = 15;
    if (!world->LoadPathEngine(40, 17, static_cast<int32>(kCell)) || !world->m_pMesh)
    {
        state.SkipWithError("the collision world could not be made");
        return;
    }

    const int count = kActors + kObstacles;
    std::vector<GameObjectPtr> movers;
    for (int i = 0; i < count; ++i)
    {
        movers.push_back(MakeMover(static_cast<uint32>(i + 1), i < kActors, MoverPoint(i, 0)));
        // A mover outside the partition would leave its re-filing out of the measure.
        if (!world->AddObject(movers.back()) || !movers.back()->m_pAgent ||
            !CELLPARTITIONSYSTEM()->ContainsObject(movers.back()))
        {
            state.SkipWithError("a mover got no agent or no cell");
            return;
        }
    }
    // The plain loop moves agents of its own, placed alike.
    iMesh* mesh = world->m_pMesh;
    std::vector<iAgent*> plainAgents;
    for (const GameObjectPtr& mover : movers)
        plainAgents.push_back(mesh->placeAgent(mover->m_pAgent->getShape(), mover->m_pAgent->getPosition()));
    PlainMovers plain;
    plain.translation.resize(count);
    plain.position.resize(count);
    plain.fineX.resize(count);
    plain.fineY.resize(count);

    // Seconds of the world and of the plain loop, for the actors and for the obstacles.
    double seconds[2][2] = {{1e30, 1e30}, {1e30, 1e30}};
    const int groups[2][2] = {{0, kActors}, {kActors, count}};
    int tick = 0;
    for (auto _ : state)
    {
        for (int g = 0; g < 2; ++g)
        {
            const Clock::time_point a = Clock::now();
            for (int t = 0; t < kTicks; ++t)
                for (int i = groups[g][0]; i < groups[g][1]; ++i)
                    world->MoveObjectTo(movers[i], MoverPoint(i, tick + t + 1));
            const Clock::time_point b = Clock::now();
            for (int t = 0; t < kTicks; ++t)
                for (int i = groups[g][0]; i < groups[g][1]; ++i)
                {
                    const NiPoint3 point = MoverPoint(i, tick + t + 1);
                    const float fx = std::floor(point.x);
                    const float fy = std::floor(point.y);
                    const cPosition position =
                        mesh->positionFor3DPoint(static_cast<int32>(fx), static_cast<int32>(fy), 10000000);
                    plain.translation[i] = point;
                    plain.position[i] = position;
                    plain.fineX[i] = point.x - fx;
                    plain.fineY[i] = point.y - fy;
                    if (plainAgents[i]->getPosition() != position)
                        plainAgents[i]->moveTo(position);
                }
            const Clock::time_point c = Clock::now();
            // The fastest stretch of each: a busy machine's interruptions decide the others.
            seconds[g][0] = std::min(seconds[g][0], std::chrono::duration<double>(b - a).count());
            seconds[g][1] = std::min(seconds[g][1], std::chrono::duration<double>(c - b).count());
        }
        tick += kTicks;
        benchmark::DoNotOptimize(plain.position.data());
    }
    const double ticks = static_cast<double>(kTicks);
    const double worldSeconds = seconds[0][0] + seconds[1][0];
    const double plainSeconds = seconds[0][1] + seconds[1][1];
    state.counters["world_us_per_tick"] = worldSeconds / ticks * 1e6;
    state.counters["plain_us_per_tick"] = plainSeconds / ticks * 1e6;
    state.counters["ratio"] = worldSeconds / plainSeconds;
    state.counters["actors_ratio"] = seconds[0][0] / seconds[0][1];
    state.counters["obstacles_ratio"] = seconds[1][0] / seconds[1][1];
    const NiPoint3 last = MoverPoint(count - 1, tick);
    if (movers.back()->GetVariable<cPosition>(POSITION).x != static_cast<int32>(std::floor(last.x)))
        state.SkipWithError("the world's positions differ from the plain loop's");

    for (iAgent* agent : plainAgents)
        agent->destroy();
    world->ReleasePathEngine();
    movers.clear();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
}
BENCHMARK(BM_MoveObjects)->Iterations(60)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
