// Actors given goals, one run each:
// - BM_StateTick: one AI tick of 10,000 actors waiting in state 4, each dispatched through
//   ActorController::HandleMessage (pending changes, the waiting state, state 0, pending
//   changes again), against a loop that reads each actor's AISTATE and makes one virtual call
//   (goal: at most 4x).
// Counters: both times per tick and the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorController.h"

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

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
    o.AddVariable<cPosition>("position", cPosition(static_cast<int32>(id % 100), static_cast<int32>(id / 100), 0));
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
} // namespace

BENCHMARK(BM_StateTick)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
