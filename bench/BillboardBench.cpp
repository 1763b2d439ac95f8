// The node grass's rebuild of every node of a 129-vertex terrain (cells of 50, 4 quads per
// cell in nodes of 8 x 8 cells) against a flat loop doing the same arithmetic (ground
// heights, occupancy, row and snow tests, height scale, four positions, normals and texture
// coordinates per quad) into plain arrays made once. Both report nanoseconds per quad; the
// layer's row has "grass_vs_loop", the ratio of their mean times (at most 2 is the goal).
//
//
// The billboard rows: 10,000 camera-facing sprites over two atlas pages through AddQuad,
// Prepare and DrawSet on the recording device in counting mode ("us_per_sprite"), against the
// same quads drawn one by one as shapes of their own ("shapes_vs_batch", at least 20 is the
// goal) and against a flat loop writing the same 40,000 vertices into one array
// ("batch_vs_loop" the ratio of their median frames, "batch_vs_loop_fastest" of their fastest;
// at most 2 is the goal), all measured in the same run. The draws each side
// makes in one frame are counted on the device ("batch_draws_per_frame", "shape_draws_per_frame").
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cmath>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/graphics/AnimatedGrassLayer.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/SpriteRepository.h"
#include "base/terrain/TerrainImpl.h"
#include "bench/CountingRenderer.h"
#include "bench/TerrainBenchData.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/Engine.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "platform/d3d9/RecordingDevice.h"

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
constexpr uint32 kSprites = 10000;

// A renderer on the recording device in counting mode, a repository of two sprites on two
// 64 x 64 pages (nothing rendered into them), a batch over it and a camera; made once.
struct Billboards
{
    Billboards()
    {
        EngineStartup();
        renderer = bench::MakeCountingRenderer();
        if (!renderer)
            return;
        repository = std::make_unique<SpriteRepository>();
        const uint16 set = repository->AddTextureSet(0, u"", 64, 64, 64);
        SpriteTextureSet& pages = *repository->GetSet(set);
        pages.m_bSave = false;
        for (const char16_t* name : {u"a", u"b"})
        {
            auto source = std::make_unique<SpriteSource>();
            source->m_sName = name;
            source->m_sFolder = u"bench";
            pages.m_Sources.push_back(std::move(source));
        }
        repository->BuildSet(set);
        batch = std::make_unique<BillboardBatch>(repository.get());
        batch->Create(nullptr);
        handles[0] = batch->AddSprite(u"bench", u"a");
        handles[1] = batch->AddSprite(u"bench", u"b");
        camera = new NiCamera;
        camera->SetTranslate(NiPoint3(0.0f, -500.0f, 100.0f));
        camera->Update(0.0f);
        for (uint32 i = 0; i < kSprites; ++i)
            positions.emplace_back(float(i % 100) * 10.0f, float(i / 100) * 10.0f, 0.0f);
    }

    // A page takes 2048 quads a fill: the sprites go in fills of two full pages.
    void BatchFrame()
    {
        renderer->BeginScene();
        for (uint32 first = 0; first < kSprites; first += 2 * BillboardBatch::kGroupQuads)
        {
            const auto start = std::chrono::steady_clock::now();
            batch->Clear();
            const uint32 last = std::min<uint32>(kSprites, first + 2 * BillboardBatch::kGroupQuads);
            for (uint32 i = first; i < last; ++i)
                batch->AddQuad(positions[i], 4.0f, 4.0f, camera->GetWorldLocation(), NiColorA(1, 1, 1, 1), false,
                               nullptr, handles[i & 1]);
            fillSeconds += GrassSeconds(start);
            batch->Prepare(camera);
            batch->DrawSet(0, camera);
            drawn += batch->GetGroupQuads(0) + batch->GetGroupQuads(1);
        }
        renderer->EndScene();
    }
    uint64_t drawn = 0;
    double fillSeconds = 0.0;

    NiRefPtr<NiDX9Renderer> renderer;
    std::unique_ptr<SpriteRepository> repository;
    std::unique_ptr<BillboardBatch> batch;
    uint16 handles[2] = {0, 0};
    NiRefPtr<NiCamera> camera;
    std::vector<NiPoint3> positions;
};

Billboards& TheBillboards()
{
    static Billboards s_billboards;
    return s_billboards;
}

// The same quads as shapes of their own, filled and drawn one by one.
struct OwnShapes
{
    OwnShapes()
    {
        Billboards& b = TheBillboards();
        for (uint32 i = 0; i < kSprites; ++i)
        {
            auto* data = new NiTriShapeData(4, new NiPoint3[4], nullptr, new NiColorA[4], new NiFloatPair[4], 1, 0, 2,
                                            new uint16[6]{0, 1, 2, 0, 2, 3});
            data->SetConsistency(NiGeometryData::MUTABLE);
            NiRefPtr<NiTriShape> shape = new NiTriShape(data);
            auto* texturing = new NiTexturingProperty;
            texturing->SetBaseMap(b.repository->GetSetTexture(0, i & 1));
            shape->AddProperty(texturing);
            shape->RefreshProperties();
            shape->Update(0.0f);
            shapes.push_back(shape);
        }
    }
    void Frame()
    {
        Billboards& b = TheBillboards();
        const NiPoint3 up(0.0f, 0.0f, 1.0f), side(2.0f, 0.0f, 0.0f);
        b.renderer->BeginScene();
        for (uint32 i = 0; i < kSprites; ++i)
        {
            NiGeometryData* data = shapes[i]->GetModelData();
            const NiPoint3 c0 = b.positions[i] - side, c1 = b.positions[i] + side;
            const NiPoint3 corners[4] = {c0, c1, c1 + up * 4.0f, c0 + up * 4.0f};
            for (int c = 0; c < 4; ++c)
            {
                data->GetVertices()[c] = corners[c];
                data->GetColors()[c] = NiColorA(1, 1, 1, 1);
            }
            data->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::COLOR_MASK);
            b.renderer->DrawShape(shapes[i]);
        }
        b.renderer->EndScene();
    }
    std::vector<NiRefPtr<NiTriShape>> shapes;
};

// The 40,000 vertices written flat with the same data as the batch writes (the renderer's
// packed layout: corners, the colour's word, each sprite's cell) into one array.
struct FlatQuads
{
    FlatQuads()
    {
        Billboards& b = TheBillboards();
        for (uint16 s = 0; s < 2; ++s)
            b.repository->GetSpriteUV(static_cast<uint16>(b.handles[s] - 1), 0, cells[s][0], cells[s][1], cells[s][2],
                                      cells[s][3]);
    }
    std::vector<NiTriShapeDynamicData::PackedVertex> vertices =
        std::vector<NiTriShapeDynamicData::PackedVertex>(4 * kSprites);
    float cells[2][4] = {};
    void Frame()
    {
        Billboards& b = TheBillboards();
        const NiPoint3 up(0.0f, 0.0f, 4.0f), side(2.0f, 0.0f, 0.0f);
        const uint32 colour = NiTriShapeDynamicData::PackColour(NiColorA(1, 1, 1, 1));
        for (uint32 i = 0; i < kSprites; ++i)
        {
            const NiPoint3 c0 = b.positions[i] - side, c1 = b.positions[i] + side;
            const NiPoint3 c2 = c1 + up, c3 = c0 + up;
            const float(&cell)[4] = cells[i & 1];
            NiTriShapeDynamicData::PackedVertex* v = &vertices[4 * i];
            v[0] = {c0.x, c0.y, c0.z, colour, cell[0], cell[3]};
            v[1] = {c1.x, c1.y, c1.z, colour, cell[2], cell[3]};
            v[2] = {c2.x, c2.y, c2.z, colour, cell[2], cell[1]};
            v[3] = {c3.x, c3.y, c3.z, colour, cell[0], cell[1]};
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
};

template <class Run> double MeanSeconds(benchmark::IterationCount runs, Run run)
{
    double total = 0.0;
    for (benchmark::IterationCount i = 0; i < runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        total += GrassSeconds(start);
    }
    return total / static_cast<double>(runs);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BillboardBatchFrame(benchmark::State& state)
{
    Billboards& b = TheBillboards();
    if (!b.renderer)
        return state.SkipWithError("no renderer");
    static OwnShapes s_shapes;
    static FlatQuads s_flat;
    b.drawn = 0;
    b.fillSeconds = 0.0;
    // A batch frame and a flat frame one after the other, each timed alone: on a shared machine
    // both sides meet the same load, and their fastest and median frames compare alike.
    std::vector<double> batchFrames, flatFrames;
    batchFrames.reserve(static_cast<std::size_t>(state.max_iterations));
    flatFrames.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        b.BatchFrame();
        batchFrames.push_back(GrassSeconds(start));
        state.SetIterationTime(batchFrames.back());
        start = std::chrono::steady_clock::now();
        s_flat.Frame();
        flatFrames.push_back(GrassSeconds(start));
    }
    double total = 0.0;
    for (double seconds : batchFrames)
        total += seconds;
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["us_per_sprite"] = mean / kSprites * 1e6;
    // The quads' own share, apart from the renderer's packing and drawing.
    state.counters["fill_us_per_sprite"] = b.fillSeconds / static_cast<double>(state.iterations()) / kSprites * 1e6;
    // The shapes' frames are a hundred times longer: a few hundred give their mean.
    state.counters["shapes_vs_batch"] =
        MeanSeconds(std::min<benchmark::IterationCount>(state.iterations(), 300), [] { s_shapes.Frame(); }) / mean;
    state.counters["batch_vs_loop"] = Median(batchFrames) / Median(flatFrames);
    state.counters["batch_vs_loop_fastest"] = *std::min_element(batchFrames.begin(), batchFrames.end()) /
                                              *std::min_element(flatFrames.begin(), flatFrames.end());
    state.counters["sprites_per_frame"] = static_cast<double>(b.drawn) / static_cast<double>(state.iterations());
    // Both sides draw through the device: the batch one draw per page fill, the shapes one each,
    // so that neither side skips its draws.
    D3DTranscript& transcript = static_cast<RecordingDevice*>(b.renderer->GetD3DDevice())->Transcript();
    const auto Draws = [&transcript] { return transcript.GetCallCount(D3DTranscript::Call::DrawIndexedPrimitive); };
    const std::uint64_t before = Draws();
    b.BatchFrame();
    state.counters["batch_draws_per_frame"] = static_cast<double>(Draws() - before);
    s_shapes.Frame();
    state.counters["shape_draws_per_frame"] = static_cast<double>(Draws() - before) - state.counters["batch_draws_per_frame"];
}
} // namespace

BENCHMARK(PlainGrassLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(GrassRebuildAllNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BillboardBatchFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
