// The model object's stretch and the selection outline's cost.
//
// Stretch rows: a 10,000-vertex wall stretched between its two ends by ModelGraphicObject
// (the shape pairs found, every vertex and texture coordinate moved, the bound refreshed)
// against a flat loop doing the same arithmetic over the same arrays. Both report
// nanoseconds per vertex; the object row adds "stretch_vs_flat" (the aim is at most 2).
//
// Outline rows: one drawn frame of 1,000 textured cubes (PrepareFrame, UpdateFrame, Draw in
// a scene) with a focused and a hovered cube, with and without the outline's passes (the
// silhouettes, two edge and two blur passes, the composite), CPU time on the recording
// device in counting mode; the outline row adds "outline_vs_plain".
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/HighlightVisualisation.h"
#include "base/graphics/ModelGraphicObject.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "bench/BenchDataRoot.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/Engine.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTriShape.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/win32/Win32.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
// Has to stay even, because vertices come in pairs that share one x, and small enough for the
// 16-bit indices that MakeWall writes.
constexpr std::uint16_t kWallVertices = 10000;

// A strip of wall: vertex pairs from x = -50 to x = 50 (none on x = 0), with one texture set.
NiNode* MakeWall()
{
    // Both arrays, like the index list below, go to the NiTriShape constructor and are not freed
    // here.
    auto* positions = new NiPoint3[kWallVertices];
    auto* uv = new NiFloatPair[kWallVertices];
    for (std::uint16_t i = 0; i < kWallVertices; ++i)
    {
        // The added half step keeps every pair off zero: pair 0 lies at -49.99, pairs 2499 and
        // 2500 at -0.01 and 0.01, and pair 4999 at 49.99. A vertex on x = 0 would belong to
        // neither end and would be a zero divisor for the texture coordinate.
        const float x = -50.0f + 100.0f * (static_cast<float>(i / 2) + 0.5f) / (kWallVertices / 2);
        positions[i] = NiPoint3(x, 0.1f * static_cast<float>(i % 2), static_cast<float>(i % 2) * 3.0f);
        uv[i] = NiFloatPair{x / 100.0f + 0.5f, static_cast<float>(i % 2)};
    }
    // A strip in which each vertex after the second closes one more triangle: 10,000 vertices give
    // 9,998 triangles and 29,994 indices.
    const std::uint16_t triangles = kWallVertices - 2;
    auto* list = new std::uint16_t[3 * triangles];
    for (std::uint16_t t = 0; t < triangles; ++t)
    {
        list[3 * t] = t;
        list[3 * t + 1] = static_cast<std::uint16_t>(t + 1);
        list[3 * t + 2] = static_cast<std::uint16_t>(t + 2);
    }
    auto* node = new NiNode;
    node->AttachChild(new NiTriShape(kWallVertices, positions, nullptr, nullptr, uv, 1, 0, triangles, list));
    return node;
}

// A stretch object with two separately built copies of the same wall. The flat loop reads the rest
// copy and writes the root copy, so repeated rounds start from the same input and never stretch an
// already stretched wall.
struct Wall
{
    Wall() : model(u"objects", u"wall")
    {
        model.m_spRoot = MakeWall();
        model.m_spRest = MakeWall();
        model.m_uiFlags |= ModelGraphicObject::kFlagStretch;
        model.m_kPosition = NiPoint3(0.0f, 0.0f, 10.0f);
        // FlatNanoseconds repeats this length, the three heights and the two angles as literals.
        // Change them in both places, or the two timings no longer cover the same arithmetic.
        model.m_kDimension = NiPoint3(60.0f, 1.0f, 2.0f);
        model.m_kFrontTranslation = NiPoint3(0.0f, 0.0f, 14.0f);
        model.m_kBackTranslation = NiPoint3(0.0f, 0.0f, 7.0f);
        model.m_fFrontRotation = 0.3f;
        model.m_fBackRotation = -0.2f;
    }
    // The casts are unchecked: root must be a node whose first child is the NiTriShape, which is
    // how MakeWall builds it.
    NiGeometryData* Data(NiAVObject* root) const
    {
        return static_cast<NiTriShape*>(static_cast<NiNode*>(root)->GetAt(0))->GetModelData();
    }
    ModelGraphicObject model;
};

// Times one Stretch call and spreads it over the vertices, so a call of 1 ms comes out as 100 ns
// per vertex.
double StretchNanoseconds(Wall& wall)
{
    const auto start = std::chrono::steady_clock::now();
    wall.model.Stretch();
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kWallVertices;
}

// The same arithmetic over the same arrays, with nothing around it.
double FlatNanoseconds(Wall& wall)
{
    // The clock starts before the array look-ups, so fetching the pointers and taking the two
    // tangents count towards the flat time too.
    const auto start = std::chrono::steady_clock::now();
    NiGeometryData* data = wall.Data(wall.model.m_spRoot);
    const NiGeometryData* rest = wall.Data(wall.model.m_spRest);
    NiPoint3* v = data->GetVertices();
    const NiPoint3* r = rest->GetVertices();
    NiFloatPair* uv = data->GetUVSet(0);
    const NiFloatPair* restUv = rest->GetUVSet(0);
    // The end heights are relative to the model's own position at z = 10: the back end at 7
    // becomes -3 and the front end at 14 becomes 4.
    const float h = 60.0f, back = 7.0f - 10.0f, front = 14.0f - 10.0f;
    const float tf = std::tan(0.3f), tb = std::tan(-0.2f);
    for (std::uint16_t i = 0; i < kWallVertices; ++i)
    {
        if (r[i].x == 0.0f)
            continue;
        // Only the sign of the rest x picks the end; its distance from the middle plays no part.
        // With y = 0.1 a back vertex lands at about -60.02 and a front one at about 60.03, the
        // slant coming from the end's angle.
        v[i].x = r[i].x < 0.0f ? r[i].y * tb - h : r[i].y * tf + h;
        v[i].z = (r[i].x < 0.0f ? back : front) + r[i].z;
        v[i].y = r[i].y;
        // Needs the new v[i].x, so it must follow the line that sets it. Scaling u by new over old
        // x keeps the texture's density along the wall: at rest x = 49.99, u = 0.9999 becomes
        // about 1.2 when the vertex moves to 60.
        uv[i].u = restUv[i].u * v[i].x / r[i].x;
    }
    data->MarkAsChanged(NiGeometryData::VERTEX_MASK | NiGeometryData::TEXTURE_MASK);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    // Comes after the clock has been read, so it adds nothing to the measured span.
    benchmark::DoNotOptimize(v);
    return spent.count() / kWallVertices;
}

// Both versions run back to back in every iteration, so they meet much the same machine load. The
// library's own time column therefore covers the two together; the counters hold the separate
// figures.
void BM_WallStretch(benchmark::State& state)
{
    Wall wall;
    double object = 0.0, flat = 0.0;
    for (auto _ : state)
    {
        object += StretchNanoseconds(wall);
        flat += FlatNanoseconds(wall);
    }
    // The two sums are already per vertex, so dividing by the iterations alone gives the mean.
    const double runs = static_cast<double>(state.iterations());
    state.counters["ns_per_vertex"] = object / runs;
    state.counters["flat_ns_per_vertex"] = flat / runs;
    state.counters["stretch_vs_flat"] = flat > 0.0 ? object / flat : 0.0;
}
BENCHMARK(BM_WallStretch)->Unit(benchmark::kMicrosecond);

constexpr std::uint32_t kCubes = 1000;

// The least a graphics host can answer: a fixed tick of 0.02 seconds, no network mode, and timers
// that are accepted but never fire.
class BenchHost : public GraphicsHost
{
public:
    float GetSecondsPerTick() const override { return 0.02f; }
    bool RegisterTimerCallback(const String&, EventCallback* callback, int32) override
    {
        // Nothing stores the callback, so it is released at once while the caller is still told
        // that registration succeeded.
        FreeCallback(callback);
        return true;
    }
    void UnregisterTimerCallback(const String&) override {}
    bool HasNetworkMode(uint32) const override { return false; }
};

// The focus data and the arrow the graphics system starts with, below the temporary folder.
bool ProvideOutlineData()
{
    namespace fs = std::filesystem;
    // The folder name is fixed, so a later run reuses the folder and overwrites its files.
    const fs::path root = fs::temp_directory_path() / "skyroute_modelbench";
    fs::create_directories(root / "data");
    fs::create_directories(root / "cast");
    // Declares the type of each key that focus.ini sets below; a key added there needs its line
    // here. Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before OpenDataRoot is called.
    std::ofstream(root / "data" / "datatypes.ini")
        << "objectsperlength = float\nspeedfactor = float\nheightoffset = float\nfullsizebuffer = bool\n"
           "bluroutline = bool\n";
    std::ofstream(root / "data" / "focus.ini")
        << "objectsperlength = 0.001\nspeedfactor = 1000\nheightoffset = 100\nfullsizebuffer = 0\n"
           "bluroutline = 1\n";
    // The graphics system's start asks for the deep-sea settings; none are shown here.
    std::ofstream(root / "data" / "deepseavolumes.ini") << "isenabled = 0\n";
    NiSceneStream stream;
    stream.AddTopLevelObject(scenegen::BuildArrow());
    if (!stream.Save(win32::WideToNarrow(win32::FromFileSystemPath((root / "cast" / "arrow.nif").string())).c_str()))
        return false;
    if (!bench::OpenDataRoot(root))
        return false;
    GRAPHICDATA()->m_CastFolders = {ToWString16(win32::FromFileSystemPath((root / "cast").string()))};
    return GRAPHICDATA()->Initialize(false);
}

// Brings up the engine, a renderer on the recording device and the graphics system, then fills the
// scene with cubes and a master camera. A failed step returns early from the constructor with
// ready still false; the object exists all the same, so the destructor has to cope with a
// half-built scene.
struct OutlineScene
{
    OutlineScene()
    {
        EngineStartup();
        GraphicsHost::Install(&host);
        NiD3DShaderFramework::Startup();
        d3d9::SetCapabilityProfile(d3d9::ShaderModel3Profile());
        for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
            NiDX9Renderer::AddDisplayFormat(format);
        renderer = NiDX9Renderer::Create(640, 480, 0, nullptr, nullptr, 0, NiDX9Renderer::DEVDESC_PURE, 0, 0, 1, 1, 0,
                                         1, 0);
        if (!renderer || !ProvideOutlineData())
            return;
        // The cast is unchecked and holds only while the renderer was created on a
        // RecordingDevice.
        static_cast<RecordingDevice*>(renderer->GetD3DDevice())->Transcript().SetMode(D3DTranscript::Mode::Counting);
        system = GRAPHICSYSTEM();
        if (!system->Initialize())
            return;
        NiRefPtr<NiNode> cube = scenegen::BuildTexturedCube();
        GameObjectManager* manager = GameObjectManager::GetInstance();
        for (std::uint32_t i = 0; i < kCubes; ++i)
        {
            GameObjectPtr g(GameObject::New(u"cube", u"objects", false));
            g->SetId(i + 1);
            // Rows of 40 cubes along y, 25 rows deep along x. Index 41 gives x = 105 and y = -38;
            // the whole grid spans x from 100 to 220 and y from -40 to 38.
            const NiPoint3 at(100.0f + 5.0f * static_cast<float>(i / 40), 2.0f * static_cast<float>(i % 40) - 40.0f,
                              0.0f);
            g->AddVariable<bool>("graphic", true);
            g->AddVariable<NiPoint3>("translation", at);
            g->AddVariable<NiPoint3>("rotation", NiPoint3());
            g->AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 1.0f));
            g->AddVariable<float>("scale", 1.0f);
            g->AddVariable<float>("timescale", 1.0f);
            g->AddVariable<float>("time", 0.0f);
            g->AddVariable<bool>("actor", false);
            g->m_fHideDistance = 100000.0f;
            g->UpdateBound();
            manager->AddObject(g);
            // Constructed in place in memory from the system's pool for scene objects, so it must
            // not be released with a plain delete.
            auto* graphic = new (system->PoolOfKind(GraphicObject::kKindScene).Allocate())
                ModelGraphicObject(u"objects", u"cube");
            graphic->m_iKind = GraphicObject::kKindScene;
            graphic->m_iEntryId = 1;
            graphic->m_spRoot = static_cast<NiAVObject*>(cube->Clone());
            graphic->CollectGeometry();
            system->RegisterSceneObject(graphic, g);
        }
        // The master camera: an object and its node, the camera its child.
        GameObjectPtr cameraObject(GameObject::New(u"camera", u"camera", false));
        cameraObject->SetId(kCubes + 1);
        manager->AddObject(cameraObject);
        NiRefPtr<NiNode> node = new NiNode;
        camera = new NiCamera;
        // The frustum is 1.0 wide and 0.75 high, the same 4:3 shape as the 640 by 480 renderer.
        camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 10000.0f, false));
        camera->SetRenderer(renderer);
        node->AttachChild(camera);
        node->Update(0.0f);
        // The node, not the camera, is stored, under the id of the camera object added above;
        // SetMaster must name the same id.
        CAMERASYSTEM()->m_kCameras.SetAt(kCubes + 1, node);
        CAMERASYSTEM()->SetMaster(kCubes + 1);
        // Ids are the loop index plus one, so these are the cubes at indices 40 and 41, next to
        // each other in the second row.
        FOCUSSYSTEM()->m_uiFocusId = 41;
        FOCUSSYSTEM()->m_uiHighlightId = 42;
        ready = true;
    }
    // The references are cleared by hand because members are destroyed only after this body, when
    // the engine is already shut down. The host is uninstalled here too, before the member it
    // points to goes away.
    ~OutlineScene()
    {
        if (system && system->IsInitialized())
            system->Shutdown();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        camera = nullptr;
        renderer = nullptr;
        NiD3DShaderFramework::Shutdown();
        GraphicsHost::Install(nullptr);
        NiDX9Renderer::LibraryShutdown();
        EngineShutdown();
    }

    // Both variants draw the same scene; the outline variant adds its passes on top, so the ratio
    // compares scene plus outline with scene alone.
    double FrameNanoseconds(bool outline)
    {
        const auto start = std::chrono::steady_clock::now();
        system->PrepareFrame();
        system->UpdateFrame(camera, 0.5f, nullptr);
        renderer->BeginScene();
        system->Draw(camera, nullptr, nullptr);
        if (outline)
        {
            // The open scene is closed before the masks are drawn, and another is opened after the
            // composite so that the final EndScene has a partner in both variants.
            renderer->EndScene();
            HIGHLIGHTVISUALISATION()->DrawMasks();
            drawnFrames += HIGHLIGHTVISUALISATION()->m_bDrawn ? 1 : 0;
            HIGHLIGHTVISUALISATION()->Composite();
            renderer->BeginScene();
        }
        renderer->EndScene();
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        return spent.count();
    }

    BenchHost host;
    NiRefPtr<NiDX9Renderer> renderer;
    NiRefPtr<NiCamera> camera;
    GraphicSystemImpl* system = nullptr;
    bool ready = false;
    // Frames whose outline found a silhouette to draw.
    std::uint32_t drawnFrames = 0;
};

// One scene for every run: the engine starts once per process.
OutlineScene& TheOutlineScene()
{
    // Built on first use and kept until the process exits, so its start-up cost stays outside the
    // timed loop.
    static OutlineScene scene;
    return scene;
}

void BM_FrameWithOutline(benchmark::State& state)
{
    OutlineScene& scene = TheOutlineScene();
    // The scene outlives a single run, and the library may call this function several times, so
    // the count has to start afresh.
    scene.drawnFrames = 0;
    if (!scene.ready)
    {
        state.SkipWithError("the outline scene did not start");
        return;
    }
    double outline = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        outline += scene.FrameNanoseconds(true);
        plain += scene.FrameNanoseconds(false);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["outline_us"] = outline / runs / 1000.0;
    state.counters["plain_us"] = plain / runs / 1000.0;
    state.counters["outline_vs_plain"] = plain > 0.0 ? outline / plain : 0.0;
    // 1.0 means that every outline frame had a silhouette to draw. A lower share means that some
    // frames skipped it, and outline_vs_plain then understates the cost.
    state.counters["outlined_share"] = static_cast<double>(scene.drawnFrames) / runs;
}
BENCHMARK(BM_FrameWithOutline)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
