// Blocks of 8 to 64 bytes through the small-block pool, beside the standard allocator
// (glibc's malloc) and, when its library is installed, mimalloc, all in one run:
//  - BuildAndDestroy: a million byte vectors built and destroyed in order (byte vectors
//    hold exactly the requested size on the heap, unlike short strings);
//  - RandomFree: a million blocks allocated, then freed in a shuffled order;
//  - Churn: a million live blocks, two million random ones replaced by a new block;
//  - InOrder: blocks allocated and freed in allocation order, on 1 and on 4 threads
//    (each thread its own blocks; the pool's one lock is shared).
// Items are allocation + release pairs: compare the ns per item of the rows.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the medians.
//
// mimalloc is opened at run time with its symbols kept local: linked in, its library
// would replace malloc for the whole process, the standard allocator's rows included.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "base/utils/StrAllocator.h"

namespace
{
constexpr std::size_t kBlocks = 1'000'000;
constexpr std::size_t kReplacements = 2'000'000;

struct Plan
{
    std::vector<std::uint8_t> lengths;      // of the first million blocks
    std::vector<std::uint32_t> freeOrder;   // a shuffled order of them
    std::vector<std::uint32_t> churnSlots;  // the block replaced by each churn step
    std::vector<std::uint8_t> churnLengths; // and the length of its replacement
};

const Plan& GetPlan()
{
    static const Plan plan = []
    {
        Plan p;
        std::mt19937 random(1);
        std::uniform_int_distribution<int> length(8, 64);
        p.lengths.resize(kBlocks);
        for (auto& l : p.lengths)
            l = static_cast<std::uint8_t>(length(random));
        p.freeOrder.resize(kBlocks);
        for (std::uint32_t i = 0; i < kBlocks; ++i)
            p.freeOrder[i] = i;
        std::shuffle(p.freeOrder.begin(), p.freeOrder.end(), random);
        std::uniform_int_distribution<std::uint32_t> slot(0, kBlocks - 1);
        p.churnSlots.resize(kReplacements);
        p.churnLengths.resize(kReplacements);
        for (std::size_t i = 0; i < kReplacements; ++i)
        {
            p.churnSlots[i] = slot(random);
            p.churnLengths[i] = static_cast<std::uint8_t>(length(random));
        }
        return p;
    }();
    return plan;
}

template <template <class> class Alloc> void BuildAndDestroy(benchmark::State& state)
{
    using Bytes = std::vector<std::uint8_t, Alloc<std::uint8_t>>;
    const auto& lengths = GetPlan().lengths;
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

struct Mimalloc
{
    void* (*malloc)(std::size_t) = nullptr;
    void (*free)(void*) = nullptr;
};
Mimalloc g_mimalloc;

bool OpenMimalloc()
{
    void* library = dlopen("libmimalloc.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    g_mimalloc.malloc = reinterpret_cast<void* (*)(std::size_t)>(dlsym(library, "mi_malloc"));
    g_mimalloc.free = reinterpret_cast<void (*)(void*)>(dlsym(library, "mi_free"));
    return g_mimalloc.malloc && g_mimalloc.free;
}

template <class T> class MiAllocator
{
public:
    using value_type = T;
    MiAllocator() noexcept = default;
    template <class U> MiAllocator(const MiAllocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        void* p = g_mimalloc.malloc(n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { g_mimalloc.free(p); }
    template <class U> bool operator==(const MiAllocator<U>&) const noexcept { return true; }
};

// The first byte is written as a caller would, so that every block is touched.
template <template <class> class Alloc> std::uint8_t* Take(std::size_t length)
{
    std::uint8_t* p = Alloc<std::uint8_t>().allocate(length);
    *p = static_cast<std::uint8_t>(length);
    return p;
}

template <template <class> class Alloc> void Give(std::uint8_t* p, std::size_t length)
{
    Alloc<std::uint8_t>().deallocate(p, length);
}

template <template <class> class Alloc> void RandomFree(benchmark::State& state)
{
    const Plan& plan = GetPlan();
    std::vector<std::uint8_t*> blocks(kBlocks);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < kBlocks; ++i)
            blocks[i] = Take<Alloc>(plan.lengths[i]);
        for (const std::uint32_t i : plan.freeOrder)
            Give<Alloc>(blocks[i], plan.lengths[i]);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBlocks));
}

template <template <class> class Alloc> void Churn(benchmark::State& state)
{
    const Plan& plan = GetPlan();
    std::vector<std::uint8_t*> blocks(kBlocks);
    std::vector<std::uint8_t> lengths = plan.lengths;
    for (std::size_t i = 0; i < kBlocks; ++i)
        blocks[i] = Take<Alloc>(lengths[i]);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < kReplacements; ++i)
        {
            const std::uint32_t slot = plan.churnSlots[i];
            Give<Alloc>(blocks[slot], lengths[slot]);
            lengths[slot] = plan.churnLengths[i];
            blocks[slot] = Take<Alloc>(lengths[slot]);
        }
    }
    for (std::size_t i = 0; i < kBlocks; ++i)
        Give<Alloc>(blocks[i], lengths[i]);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kReplacements));
}

// Each thread allocates its share of the million blocks, then frees them in order.
template <template <class> class Alloc> void InOrder(benchmark::State& state)
{
    const Plan& plan = GetPlan();
    const std::size_t count = kBlocks / static_cast<std::size_t>(state.threads());
    const std::size_t first = count * static_cast<std::size_t>(state.thread_index());
    std::vector<std::uint8_t*> blocks(count);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < count; ++i)
            blocks[i] = Take<Alloc>(plan.lengths[first + i]);
        for (std::size_t i = 0; i < count; ++i)
            Give<Alloc>(blocks[i], plan.lengths[first + i]);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

template <template <class> class Alloc> void AddRows(const char* name)
{
    const std::string suffix = std::string("<") + name + ">";
    benchmark::RegisterBenchmark(("BuildAndDestroy" + suffix).c_str(), BuildAndDestroy<Alloc>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("RandomFree" + suffix).c_str(), RandomFree<Alloc>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Churn" + suffix).c_str(), Churn<Alloc>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("InOrder" + suffix).c_str(), InOrder<Alloc>)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Threads(1)
        ->Threads(4);
}
} // namespace

int main(int argc, char** argv)
{
    AddRows<StrAllocator>("StrAllocator");
    AddRows<std::allocator>("std::allocator");
    if (OpenMimalloc())
        AddRows<MiAllocator>("mimalloc");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
