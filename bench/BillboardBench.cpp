// The node grass's rebuild of every node of a 129-vertex terrain (cells of 50, 4 quads per
// cell in nodes of 8 x 8 cells) against a flat loop doing the same arithmetic (ground
// heights, occupancy, row and snow tests, height scale, four positions, normals and texture
// coordinates per quad) into plain arrays made once. Both report nanoseconds per quad; the
// layer's row has "grass_vs_loop", the ratio of their mean times (at most 2 is the goal).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/graphics/AnimatedGrassLayer.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/terrain/TerrainImpl.h"
#include "bench/TerrainBenchData.h"
#include "engine/main/Engine.h"
#include "engine/main/NiRandom.h"

namespace
{
constexpr int32 kGrassTiles = 8;
constexpr int32 kGrassTileVertices = 17;
constexpr float kGrassCell = 50.0f;

double GrassSeconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The engine, a terrain of gentle hills with patches of snow and wear, and a node grass layer
// primed as after loading (no texture: the geometry is the same); made once.
AnimatedGrassLayer* StartGrass()
{
    static AnimatedGrassLayer* s_layer = [] () -> AnimatedGrassLayer* {
        EngineStartup();
        bench::StartTerrainBenchData("skyroute_billboardbench");
        TerrainImpl* terrain = TERRAINIMPL();
        terrain->m_bWaterSimulationRequested = false;
        if (!terrain->Init(kGrassTiles, kGrassTileVertices, kGrassCell, 1))
            return nullptr;
        const int32 n = terrain->GetSize();
        STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
        STDvector<SurfaceData>& surfaces = terrain->m_kGroundGrid.Surfaces().GetCells();
        for (int32 y = 0; y < n; ++y)
            for (int32 x = 0; x < n; ++x)
            {
                const auto i = static_cast<std::size_t>(x + y * n);
                heights[i] = 80.0f * std::sin(0.07f * float(x)) * std::cos(0.05f * float(y)) / terrain->GetWorldSize();
                surfaces[i].m_uShownSurface = 0;
                surfaces[i].m_fSnow = (x + y) % 7 == 0 ? 0.3f : 0.0f;
                surfaces[i].m_fDecay = (x * y) % 5 == 0 ? 0.2f : 0.0f;
            }
        GROUNDSURFACEMANAGER()->m_SurfaceNames = {u"gras"};
        auto* layer = new AnimatedGrassLayer;
        layer->m_DecalRow = {0};
        layer->m_DecaySwitch = {true};
        layer->m_ucDensity = 4;
        layer->m_uRepeats = 2;
        layer->m_uHeight = 60;
        layer->m_fVariation = 20.0f;
        layer->m_uCellsPerNodeSide = 8;
        layer->SetTextureSize(512, 128);
        NiRandom::Seed(1);
        layer->DrawVariants();
        layer->m_Occupancy.assign(static_cast<std::size_t>(n * n), 0);
        layer->MakeNodes(n, kGrassCell, true);
        return layer;
    }();
    return s_layer;
}

double CountQuads(const AnimatedGrassLayer& layer)
{
    double quads = 0.0;
    for (const auto& node : layer.m_Nodes)
        quads += static_cast<double>(node->m_Decals.size());
    return quads;
}

// The same work per quad, written flat into arrays of their own.
struct PlainGrass
{
    std::vector<NiPoint3> positions;
    std::vector<NiPoint3> normals;
    std::vector<NiFloatPair> uv;
};

void PlainGrassPass(AnimatedGrassLayer& layer, PlainGrass& out)
{
    const STDvector<SurfaceData>& cells = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    std::size_t k = 0;
    for (const auto& node : layer.m_Nodes)
        for (GrassDecal& decal : node->m_Decals)
        {
            const SurfaceData& cell = cells[static_cast<std::size_t>(decal.m_iCell)];
            if (layer.m_Occupancy[static_cast<std::size_t>(decal.m_iCell)] >= 1 || cell.m_fSnow >= layer.m_fSnowFade)
                continue;
            const int32 row = layer.m_DecalRow[cell.m_uShownSurface];
            const float scale = (1.0f - cell.m_fSnow * layer.m_fInvSnowFade) * (1.0f - cell.m_fDecay);
            decal.m_fAHeight = TERRAINIMPL()->GetHeight(decal.m_fAX, decal.m_fAY, false) - 2.0f;
            decal.m_fBHeight = TERRAINIMPL()->GetHeight(decal.m_fBX, decal.m_fBY, false) - 2.0f;
            const float top = layer.m_afHeight[decal.m_ucHeight] * scale;
            out.positions[k] = NiPoint3(decal.m_fAX, decal.m_fAY, decal.m_fAHeight);
            out.positions[k + 1] = NiPoint3(decal.m_fBX, decal.m_fBY, decal.m_fBHeight);
            out.positions[k + 2] = NiPoint3(decal.m_fBX, decal.m_fBY, decal.m_fBHeight + top);
            out.positions[k + 3] = NiPoint3(decal.m_fAX, decal.m_fAY, decal.m_fAHeight + top);
            const float lean = float(decal.m_ucPhase + 1) * 0.125f;
            const float u0 = layer.m_afColumn[decal.m_ucColumn] / float(layer.m_uColumns);
            const float u1 = u0 + layer.m_afRepeats[decal.m_ucRepeats] / float(layer.m_uColumns);
            const float v0 = float(row) * layer.m_fRowHeight + layer.m_fRowHeight - 0.01f;
            const float v2 = float(row) * layer.m_fRowHeight + 0.01f;
            for (std::size_t c = 0; c < 4; ++c)
                out.normals[k + c] = NiPoint3(decal.m_fSwayX, decal.m_fSwayY, c < 2 ? 0.0f : lean);
            out.uv[k] = NiFloatPair(u0, v0);
            out.uv[k + 1] = NiFloatPair(u1, v0);
            out.uv[k + 2] = NiFloatPair(u1, v2);
            out.uv[k + 3] = NiFloatPair(u0, v2);
            k += 4;
        }
    benchmark::DoNotOptimize(out.positions.data());
}

double MeanPlainGrass(benchmark::IterationCount runs)
{
    AnimatedGrassLayer& layer = *StartGrass();
    const auto vertices = static_cast<std::size_t>(CountQuads(layer) * 4.0);
    PlainGrass out{std::vector<NiPoint3>(vertices), std::vector<NiPoint3>(vertices), std::vector<NiFloatPair>(vertices)};
    double total = 0.0;
    for (benchmark::IterationCount i = 0; i < runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        PlainGrassPass(layer, out);
        total += GrassSeconds(start);
    }
    return total / static_cast<double>(runs);
}

void PlainGrassLoop(benchmark::State& state)
{
    AnimatedGrassLayer* layer = StartGrass();
    if (!layer)
        return state.SkipWithError("no terrain");
    double total = 0.0;
    const auto vertices = static_cast<std::size_t>(CountQuads(*layer) * 4.0);
    PlainGrass out{std::vector<NiPoint3>(vertices), std::vector<NiPoint3>(vertices), std::vector<NiFloatPair>(vertices)};
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        PlainGrassPass(*layer, out);
        total += GrassSeconds(start);
    }
    state.counters["ns_per_quad"] = total / static_cast<double>(state.iterations()) / CountQuads(*layer) * 1e9;
}

void GrassRebuildAllNodes(benchmark::State& state)
{
    AnimatedGrassLayer* layer = StartGrass();
    if (!layer)
        return state.SkipWithError("no terrain");
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& node : layer->m_Nodes)
            layer->RebuildNode(*node, 1.0f);
        total += GrassSeconds(start);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["nodes"] = static_cast<double>(layer->m_Nodes.size());
    state.counters["ns_per_quad"] = mean / CountQuads(*layer) * 1e9;
    state.counters["grass_vs_loop"] = mean / MeanPlainGrass(state.iterations());
}
} // namespace

BENCHMARK(PlainGrassLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(GrassRebuildAllNodes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
