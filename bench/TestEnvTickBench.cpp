// One timer tick through the event system with the test environment's timer commands bound,
// against the same tick with nothing bound plus the same commands called directly; and the
// allocations a bound tick makes after the first.
#include <benchmark/benchmark.h>

#include "base/application/input/EventSystem.h"
#include "base/utils/ErrorImpl.h"
#include "bench/AllocationCount.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "game/devtools/TestImpl.h"

namespace
{
constexpr float kTick = 0.02f;

void BM_TimerTick(benchmark::State& state)
{
    ERROR()->m_bDebugLog = false;
    EventSystem* events = EVENTSYSTEM();
    TestImpl* test = TestImpl::Instance();
    test->InitializeAfterGUI();
    float time = 0.0f;
    events->Update(time += kTick);
    const std::uint64_t before = benchsupport::AllocationCount();
    double bound = 0.0;
    for (auto _ : state)
    {
        const bench::Clock::time_point start = bench::Clock::now();
        events->Update(time += kTick);
        bound += bench::Seconds(start);
    }
    const std::uint64_t allocations = benchsupport::AllocationCount() - before;
    test->Shutdown();
    events->Update(time += kTick);

    // The reference runs as many ticks after the timed loop, the commands unbound.
    const EventData tick{};
    const std::uint64_t directBefore = benchsupport::AllocationCount();
    double direct = 0.0;
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
    {
        const bench::Clock::time_point start = bench::Clock::now();
        events->Update(time += kTick);
        test->AnimateFocus(tick);
        test->OnUpdate(tick);
        test->SetUserAnimation(tick);
        test->UpdateDebugGraphics(tick);
        test->UpdateMouseCursor(tick);
        test->OnMouseMove(tick);
        direct += bench::Seconds(start);
    }
    const std::uint64_t directAllocations = benchsupport::AllocationCount() - directBefore;
    bench::ReportAgainst(state, bound, direct, 1e6, "bound_us", "direct_us");
    // The event system's own queue allocates on both sides; the difference is the bindings'.
    const double ticks = static_cast<double>(state.iterations());
    state.counters["allocations_per_tick"] = benchmark::Counter(static_cast<double>(allocations) / ticks);
    state.counters["direct_allocations_per_tick"] = benchmark::Counter(static_cast<double>(directAllocations) / ticks);
    events->Destroy();
    test->Destroy();
}
} // namespace

BENCHMARK(BM_TimerTick)->Iterations(20000);
BENCHMARK_MAIN();
