// Actors given goals, one run each:
// - BM_GoTo: 200 actors on the collision tests' fixture ground (a 257 x 257 terrain of cell
//   size 100) each sent by ActorController::GoTo to a seeded target its stand test accepts,
//   with the path curved (SMOOTHMODE 1), against FindPathTo and CurveObjectPath alone for the
//   same actors, starts and targets (goal: at most 1.3x); sides that find a different number
//   of paths fail the run.
// - BM_StateTick: one AI tick of 10,000 actors waiting in state 4, each dispatched through
//   ActorController::HandleMessage (pending changes, the waiting state, state 0, pending
//   changes again), against a loop that reads each actor's AISTATE and makes one virtual call
//   (goal: at most 4x).
// Counters: both times per tick and the ratio.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "bench/BenchClock.h"
#include "bench/FixtureWorld.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
using bench::Clock;
using bench::Seconds;

constexpr int kWaitingActors = 10000;
constexpr int kStateTicks = 100;

// The least work a dispatch could do: a call the compiler cannot see through.
class TickVisitor
{
public:
    virtual ~TickVisitor() = default;
    virtual bool Visit(GameObject& object, int32 state) = 0;
};

class CountingVisitor : public TickVisitor
{
public:
    bool Visit(GameObject& /*object*/, int32 state) override
    {
        m_iSeen += state;
        return true;
    }
    int64 m_iSeen = 0;
};

GameObjectPtr MakeWaiting(uint32 id)
{
    GameObjectPtr object(GameObject::New(u"waiting", u"bench", false));
    object->SetId(id);
    GameObject& o = *object;
    o.AddVariable<bool>("actor", true);
    o.AddVariable<int32>("aistate", 4);
    o.AddVariable<int32>("aistatetarget", 4);
    o.AddVariable<bool>("aistatechange", false);
    o.AddVariable<cPosition>("position",
                             cPosition(static_cast<int32>(id % 100), static_cast<int32>(id / 100), 0));
    o.AddVariable<float>("influenceradius", 50.0f);
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

void BM_StateTick(benchmark::State& state)
{
    ActorController controller;
    controller.SetName("actor");
    std::vector<GameObjectPtr> actors;
    actors.reserve(kWaitingActors);
    for (int i = 0; i < kWaitingActors; ++i)
        actors.push_back(MakeWaiting(static_cast<uint32>(i + 1)));
    CountingVisitor counting;
    TickVisitor* visitor = &counting;
    benchmark::DoNotOptimize(visitor);

    for (auto _ : state)
    {
        double dispatched = 0.0;
        double visited = 0.0;
        for (int tick = 0; tick < kStateTicks; ++tick)
        {
            Clock::time_point start = Clock::now();
            for (const GameObjectPtr& actor : actors)
                controller.HandleMessage(actor, 1, nullptr);
            dispatched += Seconds(start);

            start = Clock::now();
            for (const GameObjectPtr& actor : actors)
                visitor->Visit(*actor, actor->GetVariable<int32>(AISTATE));
            visited += Seconds(start);
        }
        benchmark::DoNotOptimize(counting.m_iSeen);
        state.counters["dispatch_us_per_tick"] = dispatched * 1e6 / kStateTicks;
        state.counters["loop_us_per_tick"] = visited * 1e6 / kStateTicks;
        state.counters["ratio"] = dispatched / visited;
    }
    int32 moved = 0;
    for (const GameObjectPtr& actor : actors)
        moved += actor->GetVariable<int32>(AISTATE) != 4;
    if (moved != 0)
        state.SkipWithError("a waiting actor changed its state");
    actors.clear();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
}

constexpr int kGoalTiles = 16;
constexpr int kGoalTileVertices = 17;
constexpr int kGoalActors = 200;
constexpr int kGoalRounds = 20;

// A walker with what the walking commands and the stand test read and write.
GameObjectPtr MakeGoalActor(uint32 id, const NiPoint3& at)
{
    GameObjectPtr object = bench::NewCommandWalker(id, at, 1);
    COLLISIONSYSTEM()->AddObject(object);
    return object;
}

void BM_GoTo(benchmark::State& state)
{
    AnimCodes::InitializeTables();
    bench::FixtureWorld fixture;
    if (!fixture.Load(state, "skyroute-actor-goal-bench", kGoalTiles, kGoalTileVertices))
        return;
    CollisionSystemImpl* world = fixture.world;

    // Actors on the way rows, as the path query benchmark places them; each target is drawn
    // until the actor's stand test takes it, so both sides search the same pairs.
    std::mt19937 random(97);
    std::uniform_int_distribution<int> inside = bench::InsideCoordinates(kGoalTiles, kGoalTileVertices);
    std::vector<GameObjectPtr> actors;
    std::vector<cPosition> starts;
    std::vector<cPosition> targets;
    bool restricted = false;
    for (int i = 0; i < kGoalActors; ++i)
    {
        actors.push_back(MakeGoalActor(static_cast<uint32>(i + 1), bench::WayRowPlace(i)));
        starts.push_back(actors.back()->GetVariable<cPosition>(POSITION));
        const String type = ActorController::GetCommandCollisionType(actors.back(), restricted);
        cPosition target;
        for (int draw = 0; draw < 100; ++draw)
        {
            target = world->GetPositionAt(inside(random), inside(random));
            if (ActorController::CanStandAt(actors.back(), target, -1.0f, GameObjectPtr(), AnimCode(110),
                                            restricted))
                break;
        }
        targets.push_back(target);
    }
    const auto reset = [&] { fixture.ResetWalkers(actors, starts); };
    const String type = ActorController::GetCommandCollisionType(actors.front(), restricted);
    const int32 section = ActorController::GetPathSectionLength();
    const float ratio = ActorController::GetPathTurnRatio();

    for (auto _ : state)
    {
        double commanded = 0.0;
        double direct = 0.0;
        int commandedFound = 0;
        int directFound = 0;
        for (int round = 0; round < kGoalRounds; ++round)
        {
            reset();
            Clock::time_point start = Clock::now();
            for (std::size_t i = 0; i < actors.size(); ++i)
                commandedFound += ActorController::GoTo(actors[i], targets[i], -1.0f, AnimCode(110),
                                                        GameObjectPtr(), 0, false);
            commanded += Seconds(start);

            reset();
            start = Clock::now();
            for (std::size_t i = 0; i < actors.size(); ++i)
            {
                PathEnginePath* path = world->FindPathTo(type, targets[i], actors[i], restricted);
                if (!path)
                    continue;
                ++directFound;
                actors[i]->SetPath(path);
                world->CurveObjectPath(type, actors[i], section, ratio, ratio, false, false, restricted);
            }
            direct += Seconds(start);
        }
        state.counters["goto_us_per_tick"] = commanded * 1e6 / kGoalRounds;
        state.counters["direct_us_per_tick"] = direct * 1e6 / kGoalRounds;
        state.counters["ratio"] = commanded / direct;
        state.counters["paths_per_tick"] = static_cast<double>(commandedFound) / kGoalRounds;
        if (commandedFound != directFound)
            state.SkipWithError("the two sides found different paths");
    }
    fixture.RemoveWalkers(actors);
    fixture.Release();
}
} // namespace

BENCHMARK(BM_GoTo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StateTick)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
