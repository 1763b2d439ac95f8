// The circle-path search of the test environment, one full run (432,432 trials on a way of two
// waypoints on the actor tests' ground), against the same number of circle placements of the
// two waypoints with the read of the second's heading alone. Counters: both times in seconds
// (the first is how long the command blocks the game) and their ratio (the goal is at most
// 1.2). The console reports go to a listener that drops them, as a closed console does.
#include <benchmark/benchmark.h>

#include <chrono>

#include "base/utils/ErrorImpl.h"
#include "game/devtools/TestImpl.h"
#include "tests/game/editor/WaysFixture.h"

namespace
{
using Clock = std::chrono::steady_clock;

class SearchWorld : public waysfixture::WaysTest
{
public:
    void TestBody() override {}
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
};

void Drop(const WString&) {}

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void BM_CircleSearch(benchmark::State& state)
{
    SearchWorld world;
    world.Start();
    ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&Drop));
    const bool quiet = ERROR()->m_bDebugLog;
    ERROR()->SetDebugLog(false);
    double search = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        TestImpl::Instance()->SearchCirclePaths(TestImpl::CircleSearchRange{});
        search = Seconds(start);

        const uint32 way = WAYMANAGER()->FindWayByName(u"pathway");
        const STDvector<uint32> ids = WAYMANAGER()->GetWaypointIds(way);
        const GameObjectPtr first = WAYMANAGER()->GetWaypointAt(way, 0);
        const GameObjectPtr second = WAYMANAGER()->GetWaypointAt(way, 1);
        const Clock::time_point loop = Clock::now();
        float sum = 0.0f;
        for (int trial = 0; trial < 48 * 11 * 21 * 39; ++trial)
        {
            WAYMANAGER()->PlaceOnCircle(first);
            WAYMANAGER()->PlaceOnCircle(second);
            sum += second->GetVariable<NiPoint3>(ROTATION).z;
        }
        benchmark::DoNotOptimize(sum);
        plain = Seconds(loop);
        state.PauseTiming();
        for (const uint32 id : ids)
            AppGameObject::DestroyObject(id, false, 0);
        AppGameObject::DestroyObject(way, false, 0);
        state.ResumeTiming();
    }
    state.counters["search_s"] = search;
    state.counters["placements_s"] = plain;
    state.counters["ratio"] = plain > 0.0 ? search / plain : 0.0;
    ERROR()->SetDebugLog(quiet);
    ERROR()->SetConsoleListener(nullptr);
    world.Stop();
}
BENCHMARK(BM_CircleSearch)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace

BENCHMARK_MAIN();
