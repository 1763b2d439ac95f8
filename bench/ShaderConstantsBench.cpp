// One vertex constant map of 20 entries (6 defined matrices, 6 constants, 4 globals, 2
// attributes, 2 operators) evaluated for 100,000 draws on a recording renderer, beside
// a memcpy of the same register bytes into a register array (the floor). A second map
// of the constants and globals alone measures those kinds against their own floor.
// Counters: "ns_per_entry", "vs_memcpy" and "allocations_per_draw" (0 is the goal; the
// kinds of the constants-and-globals row within 10x of memcpy), and "vs_memcpy_cpu", the
// same ratio in the thread's CPU time, which a loaded machine disturbs less.
//
// Each row times map and floor side by side in seven repetitions, each side the fastest of
// five loops, and reports medians and the fastest; on a shared machine pin it to its
// cores (taskset).
#include <benchmark/benchmark.h>

#include "AllocationCount.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiTriShape.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DVertexConstantMap.h"
#include "engine/shaders/NiD3DVertexProgram.h"

namespace
{
using Entry = NiD3DConstantMapEntry;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

using Map = NiD3DShaderConstantMap;
constexpr std::uint32_t kDraws = 100000;
// Map and floor alike: the fastest of this many loops of kDraws, so that a loaded machine
// disturbs both sides the same way.
constexpr int kLoops = 5;

struct Bench
{
    Bench()
    {
        renderer = NiDX9Renderer::Create(640, 480, 0, nullptr, nullptr, 0, NiDX9Renderer::DEVDESC_PURE, 0, 0, 1, 1,
                                          0, 1, 0);
        program = new NiD3DVertexProgram(renderer);
        geometry = new NiTriShape;
        for (const char* name : {"Tint", "Shade"})
        {
            NiColorExtraData* color = new NiColorExtraData;
            color->SetValue(0.5f, 0.5f, 0.5f, 1.0f);
            geometry->AddExtraData(name, color);
        }
        draw.m_pkGeometry = geometry;

        const float value[4] = {1, 2, 3, 4};
        const char* globals[] = {"G0", "G1", "G2", "G3"};
        for (const char* name : globals)
            NiD3DShaderFactory::AddGlobalShaderConstant(name, Entry::TYPE_POINT4, 16, value);
        full = new NiD3DVertexConstantMap(renderer);
        plain = new NiD3DVertexConstantMap(renderer);
        std::uint32_t reg = 0;
        for (const char* key : {"WorldViewProj", "World", "View", "Proj", "WorldView", "ViewProj"})
        {
            full->AddEntry(key, Entry::DEFINED, 0, reg, 0, nullptr, 0, 0, nullptr, false);
            reg += 4;
        }
        const float scale = 2.0f;
        for (Map* map : {static_cast<Map*>(full), static_cast<Map*>(plain)})
        {
            std::uint32_t r = map == full ? reg : 0;
            const char* constants[] = {"C0", "C1", "C2", "C3", "C4", "C5"};
            for (const char* key : constants)
                map->AddEntry(key, Entry::CONSTANT, 0, r++, 1, nullptr, 16, 4, value, true);
            for (const char* key : globals)
            {
                NiD3DShaderFactory::AddGlobalShaderConstant(key, Entry::TYPE_POINT4, 16, value);
                map->AddEntry(key, Entry::GLOBAL | Entry::TYPE_POINT4, 0, r++, 1, nullptr, 16, 16, value, false);
            }
            registers[map == full ? 0 : 1] = r;
        }
        reg = registers[0];
        full->AddEntry("Tint", Entry::ATTRIBUTE | Entry::TYPE_COLOR, 0, reg++, 1, nullptr, 16, 4, value, true);
        full->AddEntry("Shade", Entry::ATTRIBUTE | Entry::TYPE_COLOR, 0, reg++, 1, nullptr, 16, 4, value, true);
        full->AddEntry("Scale", Entry::CONSTANT | Entry::TYPE_FLOAT, 0, Entry::kNoRegister, 1, nullptr, 4, 4, &scale,
                       true);
        // Operands: the first constant (slot 6) times the scale (slot 18).
        full->AddEntry("Scaled0", Entry::OPERATOR | Entry::TYPE_POINT4, (1u << 28) | 6 | (18u << 12), reg++, 1,
                       nullptr, 0, 0, nullptr, false);
        full->AddEntry("Scaled1", Entry::OPERATOR | Entry::TYPE_POINT4, (1u << 28) | 7 | (18u << 12), reg++, 1,
                       nullptr, 0, 0, nullptr, false);
        registers[0] = reg;
    }
    ~Bench()
    {
        full = nullptr;
        plain = nullptr;
    }

    // Seconds per draw of drawLoop (kDraws draws), wall and thread CPU, each the fastest of
    // kLoops runs. A template, so that each side's loop is compiled in place.
    template <class DrawLoop> static double Fastest(DrawLoop drawLoop, double& cpuBest)
    {
        double best = 0;
        cpuBest = 0;
        for (int loop = 0; loop < kLoops; ++loop)
        {
            const double cpuStart = ThreadSeconds();
            const auto start = std::chrono::steady_clock::now();
            drawLoop();
            const auto stop = std::chrono::steady_clock::now();
            const double cpu = (ThreadSeconds() - cpuStart) / kDraws;
            const double seconds = std::chrono::duration<double>(stop - start).count() / kDraws;
            best = loop == 0 || seconds < best ? seconds : best;
            cpuBest = loop == 0 || cpu < cpuBest ? cpu : cpuBest;
        }
        return best;
    }

    // Seconds per draw of the map, timed as the floor is, and the allocations made while drawing.
    double Run(Map* map, std::uint64_t& allocations, double& cpuBest)
    {
        const std::uint64_t before = benchsupport::AllocationCount();
        const double best = Fastest(
            [&]
            {
                for (std::uint32_t i = 0; i < kDraws; ++i)
                    benchmark::DoNotOptimize(map->SetShaderConstants(program, draw));
            },
            cpuBest);
        allocations = benchsupport::AllocationCount() - before;
        return best;
    }

    // Seconds per draw of copying that many registers into a register array. Source and
    // target share one buffer at a fixed small distance: apart, their addresses could alias
    // in the store buffer and make the floor vary from run to run.
    static double Floor(std::uint32_t count, double& cpuBest)
    {
        std::vector<float> buffer((count + 256 + 4) * 4, 1.0f);
        const float* source = buffer.data();
        float* target = buffer.data() + (count + 4) * 4;
        return Fastest(
            [&]
            {
                for (std::uint32_t i = 0; i < kDraws; ++i)
                {
                    std::memcpy(target + (i & 7) * 4, source, count * 16);
                    benchmark::DoNotOptimize(target);
                    benchmark::ClobberMemory();
                }
            },
            cpuBest);
    }

    NiD3DShaderFactory factory;
    NiRefPtr<NiDX9Renderer> renderer;
    NiRefPtr<NiD3DProgram> program;
    NiRefPtr<NiTriShape> geometry;
    NiRefPtr<NiD3DVertexConstantMap> full;
    NiRefPtr<NiD3DVertexConstantMap> plain;
    Map::DrawState draw;
    std::uint32_t registers[2] = {};
};

constexpr int kRepetitions = 7;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// which 0: the 20-entry map; 1: its constants and globals alone. Map and floor are timed
// side by side in each of several repetitions; the counters are their medians, with the
// fastest beside them ("_min").
void Measure(benchmark::State& state, int which, std::uint32_t entries)
{
    Bench bench;
    std::vector<double> perDraw, ratios, cpuRatios;
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        for (int repetition = 0; repetition < kRepetitions; ++repetition)
        {
            double cpu = 0, floorCpu = 0;
            const double draw = bench.Run(which ? bench.plain : bench.full, allocations, cpu);
            perDraw.push_back(draw);
            ratios.push_back(draw / Bench::Floor(bench.registers[which], floorCpu));
            cpuRatios.push_back(cpu / floorCpu);
        }
    }
    state.counters["ns_per_entry"] = Median(perDraw) * 1e9 / entries;
    state.counters["ns_per_entry_min"] = *std::min_element(perDraw.begin(), perDraw.end()) * 1e9 / entries;
    state.counters["vs_memcpy"] = Median(ratios);
    state.counters["vs_memcpy_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["vs_memcpy_cpu"] = Median(cpuRatios);
    state.counters["vs_memcpy_cpu_min"] = *std::min_element(cpuRatios.begin(), cpuRatios.end());
    state.counters["allocations_per_draw"] = static_cast<double>(allocations) / (kLoops * kDraws);
}

void BM_ShaderConstants20Entries(benchmark::State& state)
{
    Measure(state, 0, 20);
}
BENCHMARK(BM_ShaderConstants20Entries)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ShaderConstantsConstantsAndGlobals(benchmark::State& state)
{
    Measure(state, 1, 10);
}
BENCHMARK(BM_ShaderConstantsConstantsAndGlobals)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
