// A NIF file of 100,000 objects: 25,000 named holders, each with an integer, a text
// and a vector extra data. Loading it from memory is compared with building the same
// graph in code in the same run: the "load_vs_build" column of the load row is the
// ratio of their mean times over as many iterations (at most 2 is the goal). Tearing a
// graph down is timed in neither. The load and save rows
// report MB/s of file bytes.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiRefPtrArray.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiStringExtraData.h"
#include "engine/main/NiVectorExtraData.h"

namespace
{
constexpr std::uint32_t kHolders = 25000;

class BenchHolder : public NiObjectNET
{
    NI_DECLARE_CLASS_INFO

public:
    static NiObject* Create() { return new BenchHolder; }
};
NI_IMPLEMENT_CLASS_INFO(BenchHolder, NiObjectNET)

void Build(NiRefPtrArray<NiObject>& roots)
{
    char name[32];
    char label[32];
    for (std::uint32_t i = 0; i < kHolders; ++i)
    {
        auto* holder = new BenchHolder;
        std::snprintf(name, sizeof(name), "holder%u", i);
        holder->SetName(name);
        holder->AddExtraData("id", new NiIntegerExtraData(static_cast<std::int32_t>(i)));
        std::snprintf(label, sizeof(label), "gate %u", i % 97);
        holder->AddExtraData("label", new NiStringExtraData(label));
        holder->AddExtraData("offset", new NiVectorExtraData(0.5f * static_cast<float>(i), 1.0f, -2.0f, 0.0f));
        roots.Add(holder);
    }
}

struct Setup
{
    std::vector<char> file;

    Setup()
    {
        EngineStartup();
        NiSceneStream::RegisterCreateFunction("BenchHolder", &BenchHolder::Create);
        NiRefPtrArray<NiObject> roots(kHolders, 1024);
        Build(roots);
        NiSceneStream stream;
        for (std::uint32_t i = 0; i < roots.GetEndIndex(); ++i)
            stream.AddTopLevelObject(roots.GetAt(i));
        char* buffer = nullptr;
        std::size_t size = 0;
        if (stream.Save(buffer, size))
            file.assign(buffer, buffer + size);
        delete[] buffer;
    }
};

const Setup& GetSetup()
{
    static const Setup s_setup;
    return s_setup;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Mean seconds of runs builds; tearing the graph down is not timed, as for loads.
double MeanBuild(std::int64_t runs)
{
    NiRefPtrArray<NiObject> roots(kHolders, 1024);
    double total = 0.0;
    for (std::int64_t run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        Build(roots);
        total += Seconds(start);
        roots.RemoveAll();
    }
    return total / static_cast<double>(runs);
}

void BuildInCode(benchmark::State& state)
{
    GetSetup();
    NiRefPtrArray<NiObject> roots(kHolders, 1024);
    for (auto _ : state)
    {
        Build(roots);
        state.PauseTiming();
        roots.RemoveAll();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(kHolders * 4);
}

void LoadFromMemory(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    NiSceneStream stream;
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!stream.Load(setup.file.data(), setup.file.size()))
            state.SkipWithError(stream.GetErrorText());
        total += Seconds(start);
        state.PauseTiming();
        stream.RemoveAllObjects();
        state.ResumeTiming();
    }
    const double load = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(setup.file.size()));
    state.counters["MB"] = static_cast<double>(setup.file.size()) / 1e6;
    state.counters["load_vs_build"] = load / MeanBuild(state.iterations());
}

void SaveToMemory(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    NiSceneStream stream;
    stream.Load(setup.file.data(), setup.file.size());
    for (auto _ : state)
    {
        char* buffer = nullptr;
        std::size_t size = 0;
        stream.Save(buffer, size);
        delete[] buffer;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(setup.file.size()));
}
} // namespace

BENCHMARK(BuildInCode)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveToMemory)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
