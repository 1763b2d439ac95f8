// What the graphics system's frame preparation costs per scene object beside the engine's
// bare pass over the same models: 10,000 scene objects (game objects with the variables
// every scene object carries, each a small textured cube) prepared by PrepareFrame and
// UpdateFrame (visibility, fade, variable sync, draw list, sort), against 10,000 clones of
// the same cube under one node, updated and culled by the engine. The recording renderer
// runs in counting mode. Both rows report nanoseconds per object, measured in the same run;
// the frame row adds "frame_vs_bare" (the aim is at most 8) and "allocs_per_frame", the
// heap allocations of a frame after the first (the aim is none that grows with the objects).
//
// The drawing rows add Draw to the frame (the normal pass, recording device) against the
// engine's update, cull and draw of the clones, both inside one scene: "draw_vs_bare" (the
// aim is at most 8) and "allocs_per_frame" again.
// The picking rows: a colour pick at the middle of the window on the same scene made on the
// OpenGL device (headless, with the sample shaders the pick draws with), against that scene's
// PrepareFrame and UpdateFrame ("pick_us", "frame_us", "pick_vs_frame"; the aim is at most
// 1.5). And a ray pick with colour picking off against NiPicker alone on the same
// ray-picking graph ("ray_vs_picker", the aim is at most 1.5), on the recording device. Every
// pick of both rows must find the cube in front, or the row fails.
//
// The batch row: 2,000 instances of one 40-vertex, 38-triangle strip model drawn by their
// shader batch (one merged strip of 1,538, the other 462 in one renderer batch) against the
// same objects drawn one by one as the opaque pass draws them: "us_per_frame" and
// "draw_calls" of each, and "batched_vs_single" (the aim is at most 0.5).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/ModelGraphicObject.h"
#include "base/graphics/ShaderBatch.h"
#include "base/graphics/ShaderHelper.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "bench/BenchDataRoot.h"
#include "bench/CountingRenderer.h"
#include "bench/OpenGLRenderer.h"
#include "engine/collision/NiPicker.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/Engine.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/win32/Win32.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
constexpr std::uint32_t kObjects = 10000;
constexpr std::uint32_t kRow = 100;

NiPoint3 Place(std::uint32_t i)
{
    return NiPoint3(100.0f + 5.0f * static_cast<float>(i / kRow), 2.0f * static_cast<float>(i % kRow) - 100.0f, 0.0f);
}

// What the graphics system's start-up asks of the application.
class BenchHost : public GraphicsHost
{
public:
    float GetSecondsPerTick() const override { return 0.02f; }
    bool RegisterTimerCallback(const String&, EventCallback* callback, int32) override
    {
        FreeCallback(callback);
        return true;
    }
    void UnregisterTimerCallback(const String&) override {}
    bool HasNetworkMode(uint32) const override { return false; }
};

// The focus marks' data entry and arrow, without which the graphics system does not start,
// in a folder of their own below the temporary folder.
bool ProvideFocusMarks()
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "skyroute_framebench";
    fs::create_directories(root / "data");
    fs::create_directories(root / "cast");
    std::ofstream(root / "data" / "datatypes.ini") << "objectsperlength = float\nspeedfactor = float\n"
                                                      "heightoffset = float\n";
    std::ofstream(root / "data" / "focus.ini") << "objectsperlength = 0.001\nspeedfactor = 1000\n"
                                                  "heightoffset = 100\n";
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

// The sample shaders, copied into a folder of their own below the temporary folder, set up
// as the start-up does.
bool StartSampleShaders()
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "skyroute_framebench" / "shader";
    std::error_code error;
    fs::create_directories(folder, error);
    fs::copy(fs::path(SKYROUTE_SOURCE_DIR) / "data" / "shader", folder,
             fs::copy_options::overwrite_existing | fs::copy_options::recursive, error);
    if (error)
        return false;
    const std::string name = win32::WideToNarrow(win32::FromFileSystemPath(folder.string())) + "\\";
    ShaderHelper helper;
    GetGraphicSettings().shaderFolders = {ToWide(name.c_str())};
    return helper.SetupShaderSystem({String(name.c_str())}) &&
           SHADERSYSTEM()->Initialize(GetGraphicSettings().shaderFolders);
}

struct Scene
{
    // On the recording device in counting mode, or on the OpenGL device headless with the
    // sample shaders.
    explicit Scene(bool onOpenGL = false) : openGL(onOpenGL)
    {
        EngineStartup();
        renderer = openGL ? StartOpenGL() : bench::MakeCountingRenderer();

        camera = new NiCamera;
        camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 10000.0f, false));
        camera->Update(0.0f);
        NiRefPtr<NiNode> cube = scenegen::BuildTexturedCube();
        bare = new NiNode;
        // The colour-picking target and the ray picker; the ray row hangs the roots into the
        // ray-picking graph only for its own run.
        system.m_bRayPickingScene = true;
        system.InitializePicker();
        GameObjectManager* manager = GameObjectManager::GetInstance();
        for (std::uint32_t i = 0; i < kObjects; ++i)
        {
            GameObjectPtr g(GameObject::New(u"cube", u"objects", false));
            g->SetId(i + 1);
            g->AddVariable<bool>("graphic", true);
            // Picks skip objects that are not active.
            g->AddVariable<bool>("active", true);
            g->AddVariable<NiPoint3>("translation", Place(i));
            g->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.1f * static_cast<float>(i % 7)));
            g->AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 1.0f));
            g->AddVariable<float>("scale", 1.0f);
            g->AddVariable<float>("timescale", 1.0f);
            g->AddVariable<float>("time", 0.0f);
            g->AddVariable<bool>("actor", false);
            g->AddVariable<bool>("shadow", true);
            g->AddVariable<int32>("textureindex", -1);
            g->AddVariable<STDvector<String>>("texturelist", STDvector<String>{"cube"});
            g->m_fHideDistance = 100000.0f;
            g->m_fNearDistance = 1000.0f;
            g->UpdateBound();
            manager->AddObject(g);
            objects.push_back(g);

            auto* graphic = new (system.PoolOfKind(GraphicObject::kKindScene).Allocate())
                ModelGraphicObject(u"objects", u"cube");
            graphic->m_iKind = GraphicObject::kKindScene;
            graphic->m_iEntryId = static_cast<int32>(i % 4);
            graphic->m_spRoot = static_cast<NiAVObject*>(cube->Clone());
            // As a loaded model carries it: the picks report the object whose "ID" they meet.
            graphic->m_spRoot->AddExtraData("ID", new NiIntegerExtraData(static_cast<int32>(i + 1)));
            // As a loaded model has them: its property states, and its geometry listed for
            // the pick's shader.
            if (openGL)
            {
                graphic->m_spRoot->RefreshProperties();
                graphic->CollectGeometry();
            }
            system.RegisterSceneObject(graphic, g);

            NiRefPtr<NiAVObject> copy = static_cast<NiAVObject*>(cube->Clone());
            copy->SetTranslate(Place(i));
            bare->AttachChild(copy);
        }
        system.ResetDrawList();
    }
    ~Scene()
    {
        if (system.IsInitialized())
            system.Shutdown();
        if (openGL && CShaderSystem::Exists())
            SHADERSYSTEM()->ReleaseShaders();
        GetGraphicSettings().shaderFolders.clear();
        if (frameworkStarted)
            NiD3DShaderFramework::Shutdown();
        GraphicsHost::Install(nullptr);
        system.RemoveAllObjects();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        objects.clear();
        bare = nullptr;
        camera = nullptr;
        renderer = nullptr;
        NiDX9Renderer::LibraryShutdown();
        EngineShutdown();
        if (openGL)
            d3d9::UseRecordingDevice();
    }

    // A 640 x 480 renderer on the OpenGL device with the sample shaders; null with the reason
    // in why.
    NiRefPtr<NiDX9Renderer> StartOpenGL()
    {
        NiRefPtr<NiDX9Renderer> made = bench::MakeOpenGLRenderer(640, 480, why);
        // The shader framework starts once the context is made.
        frameworkStarted = d3d9::UsesOpenGL();
        if (made && !StartSampleShaders())
            why = "the sample shaders did not load", made = nullptr;
        return made;
    }

    // Every object's clock moves on, as the animation would.
    void Advance()
    {
        time += 0.02f;
        for (const GameObjectPtr& g : objects)
            g->GetVariable<float>(TIME) = time;
    }

    double FrameNanoseconds()
    {
        Advance();
        const auto start = std::chrono::steady_clock::now();
        system.PrepareFrame();
        system.UpdateFrame(camera, 0.5f, nullptr);
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        return spent.count() / kObjects;
    }

    double BareNanoseconds()
    {
        time += 0.02f;
        const auto start = std::chrono::steady_clock::now();
        bare->Update(time);
        bare->Cull(*camera);
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        return spent.count() / kObjects;
    }

    // The drawing rows need the system started and a camera that draws.
    bool StartDrawing()
    {
        if (system.IsInitialized())
            return true;
        if (!renderer)
            return false;
        GraphicsHost::Install(&host);
        if (!frameworkStarted)
            NiD3DShaderFramework::Startup();
        frameworkStarted = true;
        // The renderer was made before the framework's factory: bound now, as its creation
        // binds it in the game, or the draws find no shaders.
        NiD3DShaderFactory::BindRenderer(renderer);
        drawCamera = new NiCamera;
        drawCamera->SetViewFrustum(camera->GetViewFrustum());
        drawCamera->SetRenderer(renderer);
        drawCamera->Update(0.0f);
        return ProvideFocusMarks() && system.Initialize();
    }

    double DrawnFrameNanoseconds()
    {
        Advance();
        const auto start = std::chrono::steady_clock::now();
        system.PrepareFrame();
        system.UpdateFrame(drawCamera, 0.5f, nullptr);
        renderer->BeginScene();
        system.Draw(drawCamera, nullptr, nullptr);
        renderer->EndScene();
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        return spent.count() / kObjects;
    }

    double BareDrawnNanoseconds()
    {
        time += 0.02f;
        const auto start = std::chrono::steady_clock::now();
        bare->Update(time);
        renderer->BeginScene();
        bare->Cull(*drawCamera);
        renderer->EndScene();
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        return spent.count() / kObjects;
    }

    BenchHost host;
    bool frameworkStarted = false;
    template <class Pick> double PickNanoseconds(Pick pick)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(pick());
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        return spent.count();
    }

    bool openGL;
    std::string why;
    NiRefPtr<NiDX9Renderer> renderer;
    NiRefPtr<NiCamera> camera;
    NiRefPtr<NiCamera> drawCamera;
    NiRefPtr<NiNode> bare;
    GraphicSystemImpl system;
    std::vector<GameObjectPtr> objects;
    float time = 0.0f;
};

// The scenes are made on first use and go at the end of main, while the heaps and
// registries they free into still exist: a static scene would go after some of them. One
// scene at a time: the other device's goes first.
std::unique_ptr<Scene> g_scene;

Scene& TheScene(bool openGL = false)
{
    if (g_scene && g_scene->openGL != openGL)
        g_scene.reset();
    if (!g_scene)
        g_scene = std::make_unique<Scene>(openGL);
    return *g_scene;
}

// The frame against its bare counterpart, both per object, with the frame's heap
// allocations counted; the first frame grows the lists and records and is not measured.
void MeasureAgainstBare(benchmark::State& state, Scene& scene, double (Scene::*frameRun)(),
                        double (Scene::*bareRun)(), const char* ratio)
{
    (scene.*frameRun)();
    double frame = 0.0;
    double bare = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = benchsupport::AllocationCount();
        frame += (scene.*frameRun)();
        allocations += benchsupport::AllocationCount() - before;
        state.PauseTiming();
        bare += (scene.*bareRun)();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ns_per_object"] = frame / iterations;
    state.counters["bare_ns_per_object"] = bare / iterations;
    state.counters[ratio] = bare > 0.0 ? frame / bare : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
    state.counters["drawn"] = scene.system.GetDrawCount();
}

void BM_PrepareAndUpdateFrame(benchmark::State& state)
{
    MeasureAgainstBare(state, TheScene(), &Scene::FrameNanoseconds, &Scene::BareNanoseconds, "frame_vs_bare");
}
BENCHMARK(BM_PrepareAndUpdateFrame)->Unit(benchmark::kMillisecond);

void BM_BareUpdateAndCull(benchmark::State& state)
{
    Scene& scene = TheScene();
    double bare = 0.0;
    for (auto _ : state)
        bare += scene.BareNanoseconds();
    state.counters["ns_per_object"] = bare / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareUpdateAndCull)->Unit(benchmark::kMillisecond);

void BM_PrepareUpdateAndDraw(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.StartDrawing())
    {
        state.SkipWithError("the graphics system did not start");
        return;
    }
    MeasureAgainstBare(state, scene, &Scene::DrawnFrameNanoseconds, &Scene::BareDrawnNanoseconds, "draw_vs_bare");
}
BENCHMARK(BM_PrepareUpdateAndDraw)->Unit(benchmark::kMillisecond);
// The window's middle looks along +x at the first cube of the middle row.
constexpr int32 kPickX = 320;
constexpr int32 kPickY = 240;
constexpr uint32 kFrontCube = kRow / 2 + 1;

// A pick's time and its floor's, in microseconds a pick, under the names given, and their
// ratio; the row fails instead when a pick found anything but the cube in front, since it
// measured nothing worth a figure.
void ReportPicks(benchmark::State& state, const char* const (&names)[3], double pick, double floor,
                 std::int64_t missed, uint32 picked)
{
    if (missed > 0)
        return state.SkipWithError(
            ("the pick found object " + std::to_string(picked) + ", not the cube in front").c_str());
    const double iterations = static_cast<double>(state.iterations());
    state.counters[names[0]] = pick / iterations / 1000.0;
    state.counters[names[1]] = floor / iterations / 1000.0;
    state.counters[names[2]] = floor > 0.0 ? pick / floor : 0.0;
    state.counters["picked"] = picked;
}

void BM_RayPickAgainstPicker(benchmark::State& state)
{
    Scene& scene = TheScene();
    GraphicSystemImpl& system = scene.system;
    // A frame places the roots the ray meets.
    scene.FrameNanoseconds();
    system.m_bColorPicking = false;
    for (const GameObjectPtr& g : scene.objects)
        system.m_spRayPickingScene->AttachChild(system.GetGraphicObject(g->GetId())->m_spRoot);
    NiPoint3 origin, direction;
    scene.camera->SetRenderer(scene.renderer);
    scene.camera->ScreenPointToRay(kPickX, kPickY, origin, direction);
    NiPicker alone;
    alone.m_spTarget = system.m_spRayPickingScene;
    double ray = 0.0;
    double picker = 0.0;
    uint32 picked = 0;
    std::int64_t missed = 0;
    for (auto _ : state)
    {
        ray += scene.PickNanoseconds([&] { return picked = system.PickAt(*scene.camera, kPickX, kPickY); });
        missed += picked != kFrontCube;
        state.PauseTiming();
        picker += scene.PickNanoseconds([&] { return alone.PickAlongRay(origin, direction, false); });
        state.ResumeTiming();
    }
    system.m_bColorPicking = true;
    for (std::uint32_t i = 0; i < system.m_spRayPickingScene->GetArrayCount(); ++i)
        system.m_spRayPickingScene->DetachChildAtIndex(i);
    ReportPicks(state, {"ray_us", "picker_us", "ray_vs_picker"}, ray, picker, missed, picked);
}
BENCHMARK(BM_RayPickAgainstPicker)->Unit(benchmark::kMillisecond);

// 2,000 scene objects of one strip model, all in view, in one shader batch of their own
// system; the same objects drawn one by one for the other figure.
struct BatchScene
{
    static constexpr std::uint32_t kInstances = 2000;
    static constexpr std::uint16_t kVertices = 40;
    static constexpr std::uint16_t kTriangles = 38;

    explicit BatchScene(Scene& scene) : renderer(scene.renderer)
    {
        auto* positions = new NiPoint3[kVertices];
        auto* normals = new NiPoint3[kVertices];
        for (std::uint16_t j = 0; j < kVertices; ++j)
        {
            positions[j] = NiPoint3(0.05f * j, static_cast<float>(j % 2), 0.02f * j);
            normals[j] = NiPoint3(0.0f, 0.6f, 0.8f);
        }
        constexpr std::uint16_t length = kTriangles + 2;
        auto* list = new std::uint16_t[length];
        for (std::uint16_t a = 0; a < length; ++a)
            list[a] = a;
        NiRefPtr<NiTriStripsData> data = new NiTriStripsData(kVertices, positions, normals, nullptr, nullptr, 0, 0,
                                                             kTriangles, 1, new std::uint16_t[1]{length}, list);
        camera = new NiCamera;
        camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 10000.0f, false));
        camera->SetRenderer(renderer);
        camera->Update(0.0f);
        for (std::uint32_t i = 0; i < kInstances; ++i)
        {
            auto* graphic = new (system.PoolOfKind(GraphicObject::kKindScene).Allocate())
                ModelGraphicObject(u"objects", u"lamp");
            graphic->m_iKind = GraphicObject::kKindScene;
            graphic->m_iEntryId = 99;
            graphic->m_ulObjectId = i + 1;
            NiRefPtr<NiNode> root = new NiNode;
            root->AttachChild(new NiTriStrips(data));
            root->SetTranslate(NiPoint3(100.0f + 4.0f * static_cast<float>(i / 50), 2.0f * static_cast<float>(i % 50) - 50.0f, 0.0f));
            root->Update(0.0f);
            graphic->m_spRoot = root.Get();
            graphic->m_uiFlags |= GraphicObject::kFlagDrawnNormal;
            graphic->SetBatched(system.AddToShaderBatch(graphic));
            objects.push_back(graphic);
        }
    }
    ~BatchScene()
    {
        system.ClearShaderBatches();
        for (GraphicObject* object : objects)
            system.PoolOfKind(GraphicObject::kKindScene).Free(object);
    }

    std::uint64_t DrawCalls() const
    {
        return static_cast<RecordingDevice*>(renderer->GetD3DDevice())
            ->Transcript()
            .GetCallCount(D3DTranscript::Call::DrawIndexedPrimitive);
    }

    // Microseconds of one frame; the draw calls it made go to calls.
    double BatchedFrame(std::uint64_t& calls)
    {
        const std::uint64_t before = DrawCalls();
        const auto start = std::chrono::steady_clock::now();
        renderer->BeginScene();
        for (ShaderBatch* batch : system.GetShaderBatches())
            batch->UpdateShaders(false);
        system.DrawShaderBatches(camera, renderer);
        renderer->EndScene();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        calls = DrawCalls() - before;
        return spent.count();
    }

    double SingleFrame(std::uint64_t& calls)
    {
        const std::uint64_t before = DrawCalls();
        const auto start = std::chrono::steady_clock::now();
        renderer->BeginScene();
        for (GraphicObject* object : objects)
        {
            GraphicSystemImpl::SetShaderConstants(camera, &system, object);
            object->Draw(camera);
        }
        renderer->EndScene();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        calls = DrawCalls() - before;
        return spent.count();
    }

    NiRefPtr<NiDX9Renderer> renderer;
    NiRefPtr<NiCamera> camera;
    GraphicSystemImpl system;
    std::vector<GraphicObject*> objects;
};

std::unique_ptr<BatchScene> g_batches;

void BM_ShaderBatchAgainstOneByOne(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    if (!g_batches)
        g_batches = std::make_unique<BatchScene>(scene);
    BatchScene& batches = *g_batches;
    std::uint64_t batchedCalls = 0;
    std::uint64_t singleCalls = 0;
    // The first frame places the members and builds the merged strip.
    batches.BatchedFrame(batchedCalls);
    batches.SingleFrame(singleCalls);
    double batched = 0.0;
    double single = 0.0;
    for (auto _ : state)
    {
        batched += batches.BatchedFrame(batchedCalls);
        state.PauseTiming();
        single += batches.SingleFrame(singleCalls);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["batched_us_per_frame"] = batched / iterations;
    state.counters["single_us_per_frame"] = single / iterations;
    state.counters["batched_vs_single"] = single > 0.0 ? batched / single : 0.0;
    state.counters["batched_draw_calls"] = static_cast<double>(batchedCalls);
    state.counters["single_draw_calls"] = static_cast<double>(singleCalls);
}
BENCHMARK(BM_ShaderBatchAgainstOneByOne)->Unit(benchmark::kMillisecond);

// The colour pick and the frame's update, taking turns at going first.
void BM_ColourPickAgainstFrame(benchmark::State& state)
{
    // The batch scene draws with the recording scene's renderer, which goes now.
    g_batches.reset();
    Scene& scene = TheScene(true);
    if (!scene.renderer)
        return state.SkipWithError(("no OpenGL scene: " + scene.why).c_str());
    // As in the game, frames are drawn before the first pick.
    if (!scene.StartDrawing())
        return state.SkipWithError("the graphics system did not start");
    scene.DrawnFrameNanoseconds();
    scene.camera->SetRenderer(scene.renderer);
    scene.FrameNanoseconds();
    double pick = 0.0;
    double frame = 0.0;
    uint32 picked = kFrontCube;
    std::int64_t missed = 0;
    bool frameFirst = false;
    for (auto _ : state)
    {
        if (frameFirst)
            frame += scene.FrameNanoseconds() * kObjects;
        pick += scene.PickNanoseconds([&] { return picked = scene.system.PickAt(*scene.camera, kPickX, kPickY); });
        missed += picked != kFrontCube;
        if (!frameFirst)
            frame += scene.FrameNanoseconds() * kObjects;
        frameFirst = !frameFirst;
    }
    ReportPicks(state, {"pick_us", "frame_us", "pick_vs_frame"}, pick, frame, missed, picked);
}
BENCHMARK(BM_ColourPickAgainstFrame)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_batches.reset();
    g_scene.reset();
    return 0;
}
