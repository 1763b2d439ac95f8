// The customizer's preview tick on the OpenGL device (headless): a textured cube rendered by
// its object preview into the 256 x 256 target, the target read back into the system-memory
// copy, locked and painted as a 32-bit bitmap into the preview window ("tick_ms"), against
// the same render followed by a bare read of the target's pixels through the same device
// (copy, lock, a sum over the 256 x 256 words, unlock: "reference_ms"). "tick_vs_reference"
// is the ratio of their means (at most 1.5 is the goal); the tick has 25 ms. Every tick must
// paint, and the picture must hold the cube ("cube_pixels": pixels other than the background
// grey), or the row fails. Skipped without an OpenGL context.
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

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/ModelGraphicObject.h"
#include "base/graphics/ObjectPreview.h"
#include "base/graphics/ShaderHelper.h"
#include "base/utils/Callback.h"
#include "base/utils/StringConversion.h"
#include "bench/BenchDataRoot.h"
#include "bench/OpenGLRenderer.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiSceneStream.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "game/editor/CCustomizerDialog.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/win32/Win32.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
// The preview, its window and the pixel loop in Reference all use this size, so it must be changed
// for all of them at once.
constexpr int kSize = 256;
// The one id that ties the game object, its graphic and the preview's SetObject call together.
constexpr std::uint32_t kCube = 1;

class BenchHost : public GraphicsHost
{
public:
    float GetSecondsPerTick() const override { return 0.02f; }
    // The host owns the callback it is given, so it frees it at once and still reports success. No
    // timer ever fires, and none can disturb the measured ticks.
    bool RegisterTimerCallback(const String&, EventCallback* callback, int32) override
    {
        FreeCallback(callback);
        return true;
    }
    void UnregisterTimerCallback(const String&) override {}
    bool HasNetworkMode(uint32) const override { return false; }
};

// The focus marks the graphics system's start needs, and the sample shaders, below the
// temporary folder.
bool StartData()
{
    namespace fs = std::filesystem;
    // The steps below build on each other: data files and model first, then the data root, the
    // graphic data and last the shaders. The first checked step that fails returns false, and the
    // row is skipped.
    const fs::path root = fs::temp_directory_path() / "skyroute_previewbench";
    fs::create_directories(root / "data");
    fs::create_directories(root / "cast");
    // Declares the types of the three values that focus.ini sets. Each stream is a temporary,
    // closed at the end of its statement, so the files are complete before the data root is
    // opened.
    std::ofstream(root / "data" / "datatypes.ini") << "objectsperlength = float\nspeedfactor = float\n"
                                                      "heightoffset = float\n";
    std::ofstream(root / "data" / "focus.ini") << "objectsperlength = 0.001\nspeedfactor = 1000\n"
                                                  "heightoffset = 100\n";
    std::ofstream(root / "data" / "deepseavolumes.ini") << "isenabled = 0\n";
    NiSceneStream stream;
    stream.AddTopLevelObject(scenegen::BuildArrow());
    if (!stream.Save(
            win32::WideToNarrow(win32::FromFileSystemPath((root / "cast" / "arrow.nif").string())).c_str()))
        return false;
    if (!bench::OpenDataRoot(root))
        return false;
    // Set before Initialize, so that the folder with the arrow just saved is the one in use when
    // the graphic data starts.
    GRAPHICDATA()->m_CastFolders = {ToWString16(win32::FromFileSystemPath((root / "cast").string()))};
    if (!GRAPHICDATA()->Initialize(false))
        return false;
    const fs::path shaders = root / "shader";
    std::error_code error;
    // The folder is kept between runs, so existing files must be overwritten or a second run would
    // fail here. The error code overload turns a failed copy into a skipped row instead of an
    // exception.
    fs::copy(fs::path(SKYROUTE_SOURCE_DIR) / "data" / "shader", shaders,
             fs::copy_options::overwrite_existing | fs::copy_options::recursive, error);
    if (error)
        return false;
    // The closing backslash is part of the folder name in both places that use it below.
    const std::string name = win32::WideToNarrow(win32::FromFileSystemPath(shaders.string())) + "\\";
    ShaderHelper helper;
    GetGraphicSettings().shaderFolders = {ToWide(name.c_str())};
    // The shader system starts only if the helper's setup succeeded; the && skips it otherwise.
    return helper.SetupShaderSystem({String(name.c_str())}) &&
           SHADERSYSTEM()->Initialize(GetGraphicSettings().shaderFolders);
}

// A constructor cannot return a failure, so a failed start leaves the renderer null and the reason
// in "why". The benchmark checks the renderer before it calls anything else, and the destructor
// copes with a start that stopped halfway.
struct Preview
{
    Preview()
    {
        EngineStartup();
        renderer = bench::MakeOpenGLRenderer(640, 480, why);
        if (!renderer)
            return;
        // Remembered so that the destructor shuts the shader framework down only if it was in use.
        frameworkStarted = d3d9::UsesOpenGL();
        // The host and the bound renderer come before StartData and the system's start, which run
        // with both in place.
        GraphicsHost::Install(&host);
        NiD3DShaderFactory::BindRenderer(renderer);
        if (!StartData() || !system.Initialize())
        {
            why = "the graphics system did not start";
            renderer = nullptr;
            return;
        }
        GameObjectPtr g(GameObject::New(u"cube", u"objects", false));
        g->SetId(kCube);
        g->AddVariable<bool>("graphic", true);
        g->AddVariable<bool>("active", true);
        g->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
        g->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.3f));
        g->AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 10.0f, 10.0f));
        g->AddVariable<float>("scale", 10.0f);
        g->AddVariable<float>("time", 0.0f);
        g->AddVariable<int32>("textureindex", -1);
        g->AddVariable<STDvector<String>>("texturelist", STDvector<String>{"cube"});
        // Never faded by distance from the preview's camera.
        g->m_fHideDistance = 100000.0f;
        g->m_fNearDistance = 1000.0f;
        // Comes after the position, dimension and scale are set, so the bound is worked out from
        // the final values.
        g->UpdateBound();
        GameObjectManager::GetInstance()->AddObject(g);
        object = g;
        // Built in place in storage from the system's scene pool, so it must not be deleted by
        // hand. The kind set below is the one the pool was picked by.
        auto* graphic = new (system.PoolOfKind(GraphicObject::kKindScene).Allocate())
            ModelGraphicObject(u"objects", u"cube");
        graphic->m_iKind = GraphicObject::kKindScene;
        graphic->m_spRoot = scenegen::BuildTexturedCube();
        graphic->m_spRoot->RefreshProperties();
        graphic->CollectGeometry();
        // Ten units on a side: the preview's camera stands 3.5 extents off, beyond its near plane.
        graphic->m_spRoot->SetScale(10.0f);
        graphic->m_kDimension = NiPoint3(10.0f, 10.0f, 10.0f);
        graphic->m_ulObjectId = kCube;
        // Run after the scale is set, so that the world transforms include it before the graphic
        // is registered.
        graphic->m_spRoot->Update(0.0f);
        // Registered only when complete, and before the preview below looks the cube up by its id.
        system.RegisterSceneObject(graphic, g);

        preview = std::make_unique<ObjectPreview>();
        if (!preview->Initialize(kSize, kSize) || !preview->SetObject(kCube))
        {
            why = "the preview did not take the cube";
            renderer = nullptr;
            return;
        }
        window = dialogs::CreatePopupWindow(u"Preview", kSize, kSize, nullptr, nullptr);
        IDirect3DDevice9* device = renderer->GetD3DDevice();
        // The copy takes size and format from the target itself, because GetRenderTargetData needs
        // a system-memory surface that matches the render target in both.
        D3DSURFACE_DESC desc;
        IDirect3DTexture9* target = Target();
        if (!target || target->GetLevelDesc(0, &desc) != D3D_OK ||
            device->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_SYSTEMMEM,
                                  &referenceCopy, nullptr) != D3D_OK)
        {
            why = "no read-back texture";
            renderer = nullptr;
        }
    }
    ~Preview()
    {
        // The two copies are raw COM pointers, so they are released by hand, while the device
        // still exists. Either may be null if the start failed early.
        if (tickCopy)
            tickCopy->Release();
        if (referenceCopy)
            referenceCopy->Release();
        // Goes before the graphics system it draws through is shut down.
        preview.reset();
        dialogs::ResetLayer();
        // The start may have failed before the system was initialized, so this is asked first.
        if (system.IsInitialized())
            system.Shutdown();
        if (CShaderSystem::Exists())
            SHADERSYSTEM()->ReleaseShaders();
        GetGraphicSettings().shaderFolders.clear();
        if (frameworkStarted)
            NiD3DShaderFramework::Shutdown();
        // The installed pointer refers to a member of this struct, so it is withdrawn before the
        // member is destroyed.
        GraphicsHost::Install(nullptr);
        system.RemoveAllObjects();
        GRAPHICSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // Cleared by hand because members are otherwise destroyed only after this body, when the
        // renderer library and the engine have already been shut down.
        object = nullptr;
        renderer = nullptr;
        NiDX9Renderer::LibraryShutdown();
        EngineShutdown();
        d3d9::UseRecordingDevice();
    }
    IDirect3DTexture9* Target() const
    {
        // Null at any stage, be it no preview, no texture or renderer data of another type, ends
        // in a null result instead of a crash. The pointer returned is borrowed; callers do not
        // release it.
        const auto* data =
            preview && preview->m_spTexture
                ? dynamic_cast<const NiDX9TextureData*>(preview->m_spTexture->GetRendererData())
                : nullptr;
        IDirect3DBaseTexture9* texture = data ? data->GetD3DTexture() : nullptr;
        // Cube and volume textures share this base type, so the type is checked before the static
        // cast.
        return texture && texture->GetType() == D3DRTYPE_TEXTURE ? static_cast<IDirect3DTexture9*>(texture)
                                                                 : nullptr;
    }

    // What the dialog's 25 ms timer does while the window is shown.
    bool Tick()
    {
        // Returns whether the window was painted. The copy is null before the first call and is
        // reused afterwards; the destructor releases it.
        preview->Render(true);
        return PaintPreviewTarget(preview->m_spTexture.Get(), tickCopy, window);
    }

    // The same render and a bare read of the pixels.
    std::uint64_t Reference()
    {
        preview->Render(true);
        IDirect3DSurface9* source = nullptr;
        IDirect3DSurface9* destination = nullptr;
        bool copied = false;
        // Target() is used unchecked because the constructor clears the renderer when there is
        // none. If the second call fails, the first surface is still held and is released below.
        if (Target()->GetSurfaceLevel(0, &source) == D3D_OK &&
            referenceCopy->GetSurfaceLevel(0, &destination) == D3D_OK)
            copied = renderer->GetD3DDevice()->GetRenderTargetData(source, destination) == D3D_OK;
        // GetSurfaceLevel adds a reference on every call, so each surface obtained has to be
        // released whether or not the copy worked.
        if (source)
            source->Release();
        if (destination)
            destination->Release();
        D3DLOCKED_RECT locked;
        // Zero stands for a failed read.
        if (!copied || referenceCopy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
            return 0;
        std::uint64_t sum = 0;
        for (int y = 0; y < kSize; ++y)
        {
            // The pitch is in bytes and may exceed the 1024 that 256 four-byte pixels need, so the
            // row is found by byte offset before the cast to words.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const char*>(locked.pBits) + static_cast<std::ptrdiff_t>(y) * locked.Pitch);
            for (int x = 0; x < kSize; ++x)
                sum += row[x];
        }
        referenceCopy->UnlockRect(0);
        // Setting the lowest bit keeps a successful read apart from the failure value, even if all
        // pixels are zero.
        return sum | 1;
    }

    int CubePixels() const
    {
        std::vector<std::uint32_t> pixels;
        int width = 0, height = 0;
        // A window without a painted bitmap counts as zero pixels, which fails the row just like
        // an empty picture.
        if (!dialogs::GetPaintedBitmap(window, pixels, width, height))
            return 0;
        int count = 0;
        for (std::uint32_t pixel : pixels)
        {
            // The background grey is 51 in each channel, with a tolerance of 4 for rounding. A
            // pixel of 51, 55, 47 is still background; 51, 60, 51 belongs to the cube. The top
            // byte is ignored.
            const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            count += std::abs(r - 51) > 4 || std::abs(g - 51) > 4 || std::abs(b - 51) > 4;
        }
        return count;
    }

    BenchHost host;
    bool frameworkStarted = false;
    std::string why;
    NiRefPtr<NiDX9Renderer> renderer;
    // The preview finds the cube through the graphics system's singleton.
    GraphicSystemImpl& system = *GRAPHICSYSTEM();
    GameObjectPtr object;
    std::unique_ptr<ObjectPreview> preview;
    dialogs::HDLG window = 0;
    IDirect3DTexture9* tickCopy = nullptr;
    IDirect3DTexture9* referenceCopy = nullptr;
};

// Kept between repetitions, so the device, shaders and cube are set up once. main destroys it
// explicitly.
std::unique_ptr<Preview> g_preview;

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_PreviewTickAgainstRenderAndRead(benchmark::State& state)
{
    // A failed start is kept as well, so later repetitions skip with the same reason instead of
    // starting the engine again.
    if (!g_preview)
        g_preview = std::make_unique<Preview>();
    Preview& p = *g_preview;
    if (!p.renderer)
        return state.SkipWithError(("no OpenGL preview: " + p.why).c_str());
    // The first tick makes the copy; neither row measures it.
    if (!p.Tick() || !p.Reference())
        return state.SkipWithError("the preview painted nothing");
    double tick = 0.0;
    double reference = 0.0;
    // Counted during the loop and judged after it, so a single failed tick fails the whole row.
    std::int64_t failed = 0;
    bool tickFirst = true;
    for (auto _ : state)
    {
        // Alternating the order, so that neither side always follows the other's render.
        for (int side = 0; side < 2; ++side)
        {
            const auto start = std::chrono::steady_clock::now();
            // With tickFirst true, side 0 is the tick and side 1 the reference; with it false,
            // side 0 is the reference and side 1 the tick. Each iteration therefore measures both
            // exactly once.
            if ((side == 0) == tickFirst)
            {
                failed += !p.Tick();
                tick += Milliseconds(start);
            }
            else
            {
                benchmark::DoNotOptimize(p.Reference());
                reference += Milliseconds(start);
            }
        }
        tickFirst = !tickFirst;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["tick_ms"] = tick / iterations;
    state.counters["reference_ms"] = reference / iterations;
    // The iteration counts cancel out, so the ratio of the sums is the ratio of the means. The
    // check avoids a division by zero.
    state.counters["tick_vs_reference"] = reference > 0.0 ? tick / reference : 0.0;
    // Counts the picture left by the last tick, as Reference does not paint the window.
    state.counters["cube_pixels"] = p.CubePixels();
    if (failed)
        state.SkipWithError("a tick painted nothing");
    else if (p.CubePixels() == 0)
        state.SkipWithError("the picture holds no cube");
}
// The row's own time covers both renders and the read; the counters give the two sides separately.
BENCHMARK(BM_PreviewTickAgainstRenderAndRead)->Unit(benchmark::kMillisecond);
} // namespace

// Written out instead of using BENCHMARK_MAIN because the preview has to be torn down after the
// last benchmark.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done here, while the engine's singletons are still alive, instead of leaving it to the
    // destruction of globals, whose order across source files is not fixed.
    g_preview.reset();
    return 0;
}
