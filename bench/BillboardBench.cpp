// The node grass's rebuild of every node of a 129-vertex terrain (cells of 50, 4 quads per
// cell in nodes of 8 x 8 cells) against a flat loop doing the same arithmetic (ground
// heights, occupancy, row and snow tests, height scale, four positions, normals and texture
// coordinates per quad) into plain arrays made once. Both report nanoseconds per quad; the
// layer's row has "grass_vs_loop", the ratio of their mean times (at most 2 is the goal).
//
//
// The billboard row, on the OpenGL device (headless, 640 x 480): 10,000 camera-facing
// sprites over two opaque atlas pages through AddQuad, Prepare and DrawSet, each frame ended
// by glFinish ("batch_ms"), against the same frame as a plain OpenGL 2.1 program on the same
// context: the same vertices written flat into an array per page and fill, uploaded with
// glBufferSubData and drawn by one glDrawElements each under the same states ("plain_ms";
// "batch_vs_plain" the ratio of their median frames, "batch_vs_plain_fastest" of their
// fastest; at most 2 is the goal). Both frames must leave the same number of samples in
// their targets (an occlusion query each), or the row fails. Beside them the same quads drawn
// one by one as shapes of their own ("shapes_vs_batch", at least 20 is the goal). On the
// recording device the batch's pages were buffers over its own vertices, an upload that
// device alone skips; its figures are not measured there.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PlainGl.h"

#include "base/gameobject/GameObject.h"
#include "base/graphics/AnimatedGrassLayer.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/SpriteRepository.h"
#include "base/graphics/TextureUtil.h"
#include "base/terrain/TerrainImpl.h"
#include "bench/OpenGLRenderer.h"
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
#include "engine/main/NiViewFrustum.h"
#include "platform/d3d9/D3D9.h"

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
constexpr uint32 kWidth = 640;
constexpr uint32 kHeight = 480;

// The repository's pages made opaque white, so that every sprite shows where it is drawn.
void FillPage(NiTexture* page)
{
    IDirect3DTexture9* d3d = TextureUtil::D3DTextureOf(page);
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    if (!d3d || FAILED(d3d->GetLevelDesc(0, &desc)) || FAILED(d3d->LockRect(0, &locked, nullptr, 0)))
        return;
    // Every byte 0xFF: opaque white as A8R8G8B8 and as DXT3 blocks alike.
    const uint32 rows = desc.Format == D3DFMT_DXT3 ? (desc.Height + 3) / 4 : desc.Height;
    std::memset(locked.pBits, 0xFF, static_cast<std::size_t>(locked.Pitch) * rows);
    d3d->UnlockRect(0);
}

// A renderer on the OpenGL device, a repository of two sprites on two opaque 64 x 64 pages,
// a batch over it and a camera looking over the sprites' field; made once.
struct Billboards
{
    Billboards()
    {
        EngineStartup();
        renderer = bench::MakeOpenGLRenderer(kWidth, kHeight, why);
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
        for (uint16 page = 0; page < 2; ++page)
            FillPage(repository->GetSetTexture(set, page));
        batch = std::make_unique<BillboardBatch>(repository.get());
        batch->Create(nullptr);
        handles[0] = batch->AddSprite(u"bench", u"a");
        handles[1] = batch->AddSprite(u"bench", u"b");
        camera = new NiCamera;
        camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 5000.0f, false));
        camera->SetTranslate(NiPoint3(0.0f, -500.0f, 100.0f));
        camera->Update(0.0f);
        camera->LookAtWorldPoint(NiPoint3(500.0f, 500.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f));
        camera->Update(0.0f);
        camera->SetRenderer(renderer);
        for (uint32 i = 0; i < kSprites; ++i)
            positions.emplace_back(float(i % 100) * 10.0f, float(i / 100) * 10.0f, 0.0f);
    }

    // The target cleared and the camera's view set, as a frame begins.
    void BeginFrame()
    {
        renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        renderer->SetViewCamera(camera->GetWorldLocation(), camera->GetWorldDirection(), camera->GetWorldUpVector(),
                                camera->GetWorldRightVector(), camera->GetViewFrustum(), camera->GetViewPort(),
                                nullptr);
    }

    // A page takes 2048 quads a fill: the sprites go in fills of two full pages.
    void BatchFrame()
    {
        BeginFrame();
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
        glFinish();
    }
    uint64_t drawn = 0;
    double fillSeconds = 0.0;

    std::string why;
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
        b.BeginFrame();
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
        glFinish();
    }
    std::vector<NiRefPtr<NiTriShape>> shapes;
};

// The same frame as a plain OpenGL 2.1 program on the device's context: per fill of two pages,
// the same vertices as the batch writes (the renderer's packed layout: corners, the colour's
// word, each sprite's cell) written flat into an array of each page, uploaded into a buffer
// of their own and drawn by one glDrawElements under the page's texture, with the batch's
// states: unlit, the texture modulating the vertex colour, blended and alpha-tested, depth
// tested and written, the renderer's culling.
class PlainBillboards
{
public:
    static constexpr uint32 kFills = (kSprites + 2 * BillboardBatch::kGroupQuads - 1) / (2 * BillboardBatch::kGroupQuads);

    explicit PlainBillboards(Billboards& b) : m_b(b), m_target(kWidth, kHeight)
    {
        for (uint16 s = 0; s < 2; ++s)
            b.repository->GetSpriteUV(static_cast<uint16>(b.handles[s] - 1), 0, m_cells[s][0], m_cells[s][1],
                                      m_cells[s][2], m_cells[s][3]);
        // The view the batch frame hands the device.
        b.BatchFrame();
        m_view = b.renderer->GetViewMatrix();
        m_projection = b.renderer->GetProjectionMatrix();
        m_world = b.renderer->GetWorldMatrix();
        m_aside.Save();
        std::vector<uint16> list;
        for (uint16 q = 0; q < BillboardBatch::kGroupQuads; ++q)
            for (uint16 corner : {0, 1, 2, 0, 2, 3})
                list.push_back(static_cast<uint16>(4 * q + corner));
        glGenBuffers(1, &m_indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * 2), list.data(), GL_STATIC_DRAW);
        glGenBuffers(2 * kFills, m_buffers);
        for (GLuint buffer : m_buffers)
        {
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glBufferData(GL_ARRAY_BUFFER, 4 * BillboardBatch::kGroupQuads * sizeof(Vertex), nullptr, GL_DYNAMIC_DRAW);
        }
        const std::vector<uint32> white(64 * 64, 0xFFFFFFFFu);
        glGenTextures(2, m_textures);
        for (GLuint texture : m_textures)
        {
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA, GL_UNSIGNED_BYTE, white.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
        m_aside.Restore();
    }
    ~PlainBillboards()
    {
        glDeleteTextures(2, m_textures);
        glDeleteBuffers(2 * kFills, m_buffers);
        glDeleteBuffers(1, &m_indices);
    }
    PlainBillboards(const PlainBillboards&) = delete;
    PlainBillboards& operator=(const PlainBillboards&) = delete;

    // Around a plain frame, outside its timing.
    void Aside() { m_aside.Save(); }
    void Back() const { m_aside.Restore(); }

    void Frame()
    {
        m_target.Begin();
        SetStates();
        for (uint32 fill = 0; fill < kFills; ++fill)
        {
            const uint32 first = fill * 2 * BillboardBatch::kGroupQuads;
            const uint32 last = std::min<uint32>(kSprites, first + 2 * BillboardBatch::kGroupQuads);
            uint32 quads[2] = {0, 0};
            for (uint32 i = first; i < last; ++i)
                Write(i, &m_pages[i & 1][4 * quads[i & 1]++]);
            for (uint32 page = 0; page < 2; ++page)
                Draw(m_buffers[2 * fill + page], m_textures[page], quads[page], m_pages[page].data());
        }
        glFinish();
    }

private:
    using Vertex = NiTriShapeDynamicData::PackedVertex;

    void Write(uint32 i, Vertex* v) const
    {
        const NiPoint3 up(0.0f, 0.0f, 4.0f), side(2.0f, 0.0f, 0.0f);
        const uint32 colour = NiTriShapeDynamicData::PackColour(NiColorA(1, 1, 1, 1));
        const NiPoint3 c0 = m_b.positions[i] - side, c1 = m_b.positions[i] + side;
        const NiPoint3 c2 = c1 + up, c3 = c0 + up;
        const float(&cell)[4] = m_cells[i & 1];
        v[0] = {c0.x, c0.y, c0.z, colour, cell[0], cell[3]};
        v[1] = {c1.x, c1.y, c1.z, colour, cell[2], cell[3]};
        v[2] = {c2.x, c2.y, c2.z, colour, cell[2], cell[1]};
        v[3] = {c3.x, c3.y, c3.z, colour, cell[0], cell[1]};
    }

    void SetStates() const
    {
        bench::UseRendererDepthAndCulling();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        glDisable(GL_LIGHTING);
        bench::LoadProjection(m_projection);
        glLoadMatrixf(&m_view.m[0][0]);
        glMultMatrixf(&m_world.m[0][0]);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glClientActiveTexture(GL_TEXTURE0);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }

    static void Draw(GLuint buffer, GLuint texture, uint32 quads, const Vertex* vertices)
    {
        if (quads == 0)
            return;
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(4 * quads * sizeof(Vertex)), vertices);
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, colour)));
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * quads), GL_UNSIGNED_SHORT, nullptr);
    }

    Billboards& m_b;
    bench::PlainTarget m_target;
    bench::ContextAside m_aside;
    float m_cells[2][4] = {};
    D3DMATRIX m_view{}, m_projection{}, m_world{};
    GLuint m_indices = 0;
    GLuint m_buffers[2 * kFills] = {};
    GLuint m_textures[2] = {};
    std::vector<Vertex> m_pages[2] = {std::vector<Vertex>(4 * BillboardBatch::kGroupQuads),
                                      std::vector<Vertex>(4 * BillboardBatch::kGroupQuads)};
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BillboardBatchFrame(benchmark::State& state)
{
    Billboards& b = TheBillboards();
    if (!b.renderer)
        return state.SkipWithError(("no OpenGL renderer: " + b.why).c_str());
    OwnShapes shapeFrames;
    PlainBillboards plain(b);
    // Both draw the same picture, and draw it at all.
    const GLuint batchSamples = bench::SamplesPassed([&] { b.BatchFrame(); });
    plain.Aside();
    const GLuint plainSamples = bench::SamplesPassed([&plain] { plain.Frame(); });
    plain.Back();
    state.counters["batch_samples"] = batchSamples;
    state.counters["plain_samples"] = plainSamples;
    if (batchSamples == 0 || batchSamples != plainSamples)
        return state.SkipWithError("the batch and the plain frame draw different pictures");
    b.drawn = 0;
    b.fillSeconds = 0.0;
    // A batch frame and a plain frame one after the other, each timed alone: on a shared
    // machine both sides meet the same load, and their fastest and median frames compare alike.
    std::vector<double> batchFrames, plainFrames;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        b.BatchFrame();
        batchFrames.push_back(GrassSeconds(start));
        state.SetIterationTime(batchFrames.back());
        plain.Aside();
        start = std::chrono::steady_clock::now();
        plain.Frame();
        plainFrames.push_back(GrassSeconds(start));
        plain.Back();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["batch_ms"] = Median(batchFrames) * 1e3;
    state.counters["plain_ms"] = Median(plainFrames) * 1e3;
    state.counters["batch_vs_plain"] = Median(batchFrames) / Median(plainFrames);
    state.counters["batch_vs_plain_fastest"] = *std::min_element(batchFrames.begin(), batchFrames.end()) /
                                               *std::min_element(plainFrames.begin(), plainFrames.end());
    // The quads' own share, apart from the renderer's packing and drawing.
    state.counters["fill_us_per_sprite"] = b.fillSeconds / iterations / kSprites * 1e6;
    state.counters["sprites_per_frame"] = static_cast<double>(b.drawn) / iterations;
    // The shapes' frames are many times longer: a few give their mean.
    const auto shapeRuns = std::min<benchmark::IterationCount>(state.iterations(), 10);
    double shapes = 0.0;
    for (benchmark::IterationCount i = 0; i < shapeRuns; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        shapeFrames.Frame();
        shapes += GrassSeconds(start);
    }
    state.counters["shapes_vs_batch"] = shapes / static_cast<double>(shapeRuns) / Median(batchFrames);
}
} // namespace

BENCHMARK(PlainGrassLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(GrassRebuildAllNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BillboardBatchFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
