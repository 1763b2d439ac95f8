// The circle-path search of the test environment, one full run (432,432 trials on a way of two
// waypoints on the actor tests' ground), against the same number of circle placements of the
// two waypoints with the read of the second's heading alone. Counters: both times in seconds
// (the first is how long the command blocks the game) and their ratio (the goal is at most
// 1.2). The console reports go to a listener that drops them, as a closed console does.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <chrono>

#include "base/utils/ErrorImpl.h"
#include "game/devtools/TestImpl.h"
#include "tests/game/editor/WaysFixture.h"

namespace
{
using Clock = std::chrono::steady_clock;

void Drop(const WString&) {}

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double g_search = 0.0, g_plain = 0.0;

// The fixture wants a running test for its folders: the measurement is one.
class SearchWorld : public waysfixture::WaysTest
{
};

TEST_F(SearchWorld, Measure)
{
    ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&Drop));
    ERROR()->SetDebugLog(false);
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(TestImpl::Instance()->SearchCirclePaths(TestImpl::CircleSearchRange{}));
    g_search = Seconds(start);

    const uint32 way = WAYMANAGER()->FindWayByName(u"pathway");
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
    g_plain = Seconds(loop);
    ERROR()->SetConsoleListener(nullptr);
}

void BM_CircleSearch(benchmark::State& state)
{
    for (auto _ : state)
    {
        int argc = 2;
        char name[] = "bench";
        char filter[] = "--gtest_filter=SearchWorld.Measure";
        char* argv[] = {name, filter, nullptr};
        testing::InitGoogleTest(&argc, argv);
        if (RUN_ALL_TESTS() != 0)
            state.SkipWithError("the search failed");
    }
    state.counters["search_s"] = g_search;
    state.counters["placements_s"] = g_plain;
    state.counters["ratio"] = g_plain > 0.0 ? g_search / g_plain : 0.0;
}
BENCHMARK(BM_CircleSearch)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace

BENCHMARK_MAIN();
