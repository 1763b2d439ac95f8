// A million byte vectors of 8 to 64 bytes built and destroyed, through the small-block
// pool and through the standard allocator. Byte vectors hold exactly the requested
// size on the heap, unlike short strings, which live inside the string object.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "base/utils/StrAllocator.h"

namespace
{
constexpr std::size_t kBlocks = 1'000'000;

const std::vector<std::uint8_t>& Lengths()
{
    static const std::vector<std::uint8_t> lengths = []
    {
        std::mt19937 random(1);
        std::uniform_int_distribution<int> length(8, 64);
        std::vector<std::uint8_t> out(kBlocks);
        for (auto& l : out)
            l = static_cast<std::uint8_t>(length(random));
        return out;
    }();
    return lengths;
}

template <template <class> class Alloc> void BuildAndDestroy(benchmark::State& state)
{
    using Bytes = std::vector<std::uint8_t, Alloc<std::uint8_t>>;
    const auto& lengths = Lengths();
    std::vector<Bytes> items;
    items.reserve(kBlocks);
    for (auto _ : state)
    {
        for (const std::uint8_t length : lengths)
            items.emplace_back(length, length);
        benchmark::DoNotOptimize(items.data());
        items.clear();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBlocks));
}
} // namespace

BENCHMARK(BuildAndDestroy<StrAllocator>)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndDestroy<std::allocator>)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
