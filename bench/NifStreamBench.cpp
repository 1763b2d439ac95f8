// A NIF file of 100,000 objects: 25,000 named holders, each with an integer, a text
// and a vector extra data. Loading it from memory is compared with building the same
// graph in code in the same run: the "load_vs_build" column of the load row is the
// ratio of their mean times over as many iterations (at most 2 is the goal). Tearing a
// graph down is timed in neither. The load and save rows
// report MB/s of file bytes.
//
// LoadFromFile times, side by side in each iteration, a load by file name, a plain
// open/read/close of the file, a load from memory and building in code: "vs_read_memory"
// is the file load over read plus memory load (at most 1.5 is the goal), "vs_build" over
// building (at most 1.3), each with its parts' mean times in ms beside it.
//
// The C library defers part of the work of freeing a torn-down graph to the next large
// allocation (merging the freed small blocks): that work is settled with the teardown,
// untimed, so that each timed part pays only for what it does itself.
//
// The built graph is the file's graph: the setup loads the file back and compares every
// object (names, values, extra data) with the one built in code; a mismatch fails the rows.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "PlainRead.h"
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
    std::string fsPath; // the file on disk
    std::string systemPath;
    bool sameGraph = false; // the file loads to the graph Build makes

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
        NiSceneStream loaded;
        sameGraph = loaded.Load(file.data(), file.size()) && loaded.GetTopLevelObjectCount() == roots.GetEndIndex();
        for (std::uint32_t i = 0; sameGraph && i < roots.GetEndIndex(); ++i)
            sameGraph = loaded.GetTopLevelObject(i) && loaded.GetTopLevelObject(i)->IsEqual(roots.GetAt(i));
        char pattern[] = "/tmp/nifbench.XXXXXX";
        const int fd = mkstemp(pattern);
        fsPath = pattern;
        if (fd >= 0)
        {
            if (::write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size()))
                fsPath.clear();
            ::close(fd);
        }
        systemPath = "C:" + fsPath;
        for (char& c : systemPath)
            c = c == '/' ? '\\' : c;
    }
    ~Setup()
    {
        if (!fsPath.empty())
            ::unlink(fsPath.c_str());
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
        bench::SettleFrees();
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
        bench::SettleFrees();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(kHolders * 4);
}

void LoadFromMemory(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    if (!setup.sameGraph)
        state.SkipWithError("the file does not load to the graph built in code");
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
        bench::SettleFrees();
        state.ResumeTiming();
    }
    const double load = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(setup.file.size()));
    state.counters["MB"] = static_cast<double>(setup.file.size()) / 1e6;
    state.counters["load_vs_build"] = load / MeanBuild(state.iterations());
}

void PlainReadOfFile(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    std::vector<std::uint8_t> bytes;
    for (auto _ : state)
    {
        if (!bench::PlainRead(setup.fsPath, bytes))
            state.SkipWithError("plain read failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(setup.file.size()));
}

void LoadFromFile(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    if (!setup.sameGraph)
        state.SkipWithError("the file does not load to the graph built in code");
    NiSceneStream stream;
    NiRefPtrArray<NiObject> roots(kHolders, 1024);
    std::vector<std::uint8_t> bytes;
    double file = 0.0, read = 0.0, memory = 0.0, build = 0.0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        if (!stream.Load(setup.systemPath.c_str()))
            state.SkipWithError(stream.GetErrorText());
        file += Seconds(start);
        state.PauseTiming();
        stream.RemoveAllObjects();
        bench::SettleFrees();

        start = std::chrono::steady_clock::now();
        if (!bench::PlainRead(setup.fsPath, bytes))
            state.SkipWithError("plain read failed");
        read += Seconds(start);
        benchmark::DoNotOptimize(bytes.data());

        start = std::chrono::steady_clock::now();
        stream.Load(setup.file.data(), setup.file.size());
        memory += Seconds(start);
        stream.RemoveAllObjects();
        bench::SettleFrees();

        start = std::chrono::steady_clock::now();
        Build(roots);
        build += Seconds(start);
        roots.RemoveAll();
        bench::SettleFrees();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["file_ms"] = file * 1e3 / runs;
    state.counters["read_ms"] = read * 1e3 / runs;
    state.counters["memory_ms"] = memory * 1e3 / runs;
    state.counters["build_ms"] = build * 1e3 / runs;
    state.counters["vs_read_memory"] = file / (read + memory);
    state.counters["vs_build"] = file / build;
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
BENCHMARK(PlainReadOfFile)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveToMemory)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
