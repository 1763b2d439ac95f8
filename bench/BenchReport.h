#pragma once
// The counters of a row timed against its reference in the same run.
#include <benchmark/benchmark.h>

namespace bench
{
// Both sides' mean seconds per round, times scale, under the two names, and their ratio.
inline void ReportAgainst(benchmark::State& state, double path, double plain, double scale = 1000.0,
                          const char* pathName = "path_ms", const char* plainName = "plain_ms")
{
    const double rounds = static_cast<double>(state.iterations());
    state.counters[pathName] = benchmark::Counter(scale * path / rounds);
    state.counters[plainName] = benchmark::Counter(scale * plain / rounds);
    state.counters["ratio"] = plain > 0.0 ? path / plain : 0.0;
}
} // namespace bench
