// A location's ground and water. One row per measurement in the table at the end; each row
// names what it compares and reports its ratio to the plain version where it has one.
//
// - MapTraversal: the game terrain's traversal (wetness, snow, wear) over every cell of a
//   257 x 257 terrain in one slice, against a flat loop doing the same arithmetic on plain
//   arrays, visiting the cells in the same scrambled order. ns per cell;
//   "traversal_vs_loop" is the ratio of their mean times over as many runs (at most 2 is
//   the goal).
// - TerrainBlockSave, TerrainBlockLoad: the location's terrain block of a 513 x 513 terrain
//   written through the streaming writer and read back (the load with the rebuild of the
//   systems on the terrain), against the same six arrays as bare typed tags in one section
//   ("BareArraysSave", "BareArraysLoad"). MB/s of the file; "block_vs_bare" is the ratio of
//   their mean times over as many runs (at most 1.3 is the goal). The load is also split:
//   "TerrainBlockRead" (the file parsed and the block's values put into the terrain, against
//   the bare load) and "TerrainBlockRebuild" (the systems rebuilt on it, timed alone).
//
// - MirrorFrame, PlainFrame: a frame of 100 marker cubes round a lake on the OpenGL device
//   (offscreen, 640 x 480, objects drawn without shaders): the graphics system's update and
//   normal pass, ended by reading a pixel back, with the mirror's pass before it (interval
//   1, scissor on, a 512 target) and without. "frame_ms" of each; "mirror_vs_plain" the
//   ratio of their mean times over as many runs; "cubes_drawn" and "cubes_mirrored" count
//   what the normal and the mirror pass draw, "scissor_narrowed" whether the rectangle
//   left part of the target out. The terrain of the rows above goes first.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DeviceCaps.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/MirrorWater.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/Callback.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelRect.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/DeviceChoice.h"
#include "tools/scenegen/SceneBuilders.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "bench/TerrainBenchData.h"
#include "engine/main/Engine.h"
#include "game/terrain/AppTerrain.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr int32 kLocationTiles = 16;
constexpr int32 kLocationTileVertices = 17;

double LocationSeconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A data tree with the terrain settings, a terrain of damp, partly snowy ground and the
// game terrain over it with one slice of every cell; made once.
bool StartLocation()
{
    static const bool s_started = [] {
        EngineStartup();
        bench::StartTerrainBenchData("skyroute_locationbench");
        GROUNDSURFACEMANAGER()->m_SurfaceNames = {u"rocksoutheast", u"rockeast", u"rocknortheast", u"rocknorth",
                                                  u"snow",          u"gras"};
        TerrainImpl* terrain = TERRAINIMPL();
        terrain->m_bWaterSimulationRequested = false;
        if (!terrain->Init(kLocationTiles, kLocationTileVertices, 62.5f, 1))
            return false;
        STDvector<SurfaceData>& cells = terrain->m_kGroundGrid.Surfaces().GetCells();
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            cells[i].m_uBaseSurface = cells[i].m_uShownSurface = 5;
            cells[i].m_fWetness = static_cast<float>(i % 97) / 97.0f;
            cells[i].m_fDecay = static_cast<float>(i % 89) / 89.0f;
            cells[i].m_fSnow = (i % 5 == 0) ? 0.5f : 0.0f;
        }
        AppTerrain* game = TERRAIN();
        if (!game->Initialize(false))
            return false;
        game->m_uSliceSize = static_cast<uint32>(cells.size());
        // Warm and dry: wetness leaks away slowly, snow melts, dry ground wears.
        AIWEATHERSYSTEM()->m_fCurrentTemperature = 10.0f;
        AIWEATHERSYSTEM()->m_fRain = 0.0f;
        WEATHERSYSTEM()->m_bInitialized = true;
        WEATHERSYSTEM()->m_fTemperature = 10.0f;
        AITIME()->SetTimeSpeed(1);
        return true;
    }();
    return s_started;
}

// The same arithmetic as the traversal on plain arrays: the cells in the traversal's order,
// the dry test on the heights, the three passes and the lookup of a worn-variant group.
struct PlainLocationCells
{
    std::vector<int32> order, group;
    std::vector<float> height, wetness, snow, decay;
    std::vector<uint32> flags, surface, shown;
    float worldSize = 1.0f, waterLevel = 0.0f;
};

PlainLocationCells& PlainCells()
{
    static PlainLocationCells s_cells = [] {
        PlainLocationCells cells;
        const TerrainImpl& terrain = *TERRAINIMPL();
        cells.order.assign(TERRAIN()->m_TraversalOrder.begin(), TERRAIN()->m_TraversalOrder.end());
        cells.group.assign(GROUNDSURFACEMANAGER()->GetCount(), -1);
        cells.worldSize = terrain.GetWorldSize();
        cells.waterLevel = terrain.m_fWaterLevel;
        cells.height.assign(terrain.m_kGroundGrid.Heights().GetCells().begin(),
                            terrain.m_kGroundGrid.Heights().GetCells().end());
        for (const SurfaceData& cell : terrain.m_kGroundGrid.Surfaces().GetCells())
        {
            cells.wetness.push_back(cell.m_fWetness);
            cells.snow.push_back(cell.m_fSnow);
            cells.decay.push_back(cell.m_fDecay);
            cells.flags.push_back(cell.m_uFlags);
            cells.surface.push_back(cell.m_uBaseSurface);
            cells.shown.push_back(cell.m_uShownSurface);
        }
        return cells;
    }();
    return s_cells;
}

std::size_t PlainTraversal(float f, float g)
{
    PlainLocationCells& c = PlainCells();
    const float leak = 0.5f * 1.0f * f, melt = -(0.04f / g);
    const auto dry = [&c](int32 i) { return c.waterLevel - c.height[static_cast<std::size_t>(i)] * c.worldSize <= 1.0f; };
    std::size_t changed = 0;
    for (const int32 cell : c.order)
    {
        const auto i = static_cast<std::size_t>(cell);
        if (c.flags[i] & SurfaceData::kBorder)
            continue;
        if (!dry(cell))
            c.wetness[i] = std::min(1.0f, c.wetness[i] + f);
        else if (c.wetness[i] != 0.0f)
            c.wetness[i] = std::max(0.0f, c.wetness[i] - leak);
    }
    for (const int32 cell : c.order)
    {
        const auto i = static_cast<std::size_t>(cell);
        if (c.shown[i] < 4 || !dry(cell))
            continue;
        const float s = std::clamp(c.snow[i] + melt, 0.0f, 1.0f);
        changed += s != c.snow[i];
        c.snow[i] = s;
    }
    for (const int32 cell : c.order)
    {
        const auto i = static_cast<std::size_t>(cell);
        if (c.flags[i] & SurfaceData::kBorder)
            continue;
        const float w = c.wetness[i], s = c.snow[i];
        float d = c.decay[i];
        if (w > 0.0f)
        {
            if (d > 0.0f && s < 0.5f)
                d = std::max(0.0f, d - 0.05f * g * (1.0f - s) * (std::min(w, 0.5f) * 2.0f));
        }
        else
            d = std::min(1.0f, d + 0.01f * g);
        c.decay[i] = d;
        changed += c.surface[i] < c.group.size() && c.group[c.surface[i]] >= 0;
    }
    return changed;
}

double MeanPlainTraversal(std::int64_t runs)
{
    double total = 0.0;
    for (std::int64_t run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainTraversal(0.01f, 1.0f));
        total += LocationSeconds(start);
    }
    return total / static_cast<double>(runs);
}

double LocationCells()
{
    const double n = (kLocationTileVertices - 1) * kLocationTiles + 1;
    return n * n;
}

void PlainTraversalLoop(benchmark::State& state)
{
    if (!StartLocation())
        return state.SkipWithError("no terrain");
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainTraversal(0.01f, 1.0f));
        total += LocationSeconds(start);
    }
    state.counters["ns_per_cell"] = total / static_cast<double>(state.iterations()) / LocationCells() * 1e9;
}

void MapTraversalAllCells(benchmark::State& state)
{
    if (!StartLocation())
        return state.SkipWithError("no terrain");
    AppTerrain* game = TERRAIN();
    const EventData event{};
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(game->MapTraversal(event));
        total += LocationSeconds(start);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["ns_per_cell"] = mean / LocationCells() * 1e9;
    state.counters["traversal_vs_loop"] = mean / MeanPlainTraversal(state.iterations());
}

// --- the terrain block ---------------------------------------------------------------------

constexpr int32 kBlockTiles = 32; // 513 x 513 vertices

WString BlockPath(const char* name)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "skyroute_locationbench" / name;
    return ToWString16(win32::FromFileSystemPath(path.string()));
}

double BlockMegabytes(const char* name)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "skyroute_locationbench" / name;
    return static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

// The 513 x 513 terrain with varied cells, once; after the traversal rows, which keep their own.
bool StartBlock()
{
    static const bool s_started = [] {
        if (!StartLocation())
            return false;
        TerrainImpl* terrain = TERRAINIMPL();
        if (!terrain->Init(kBlockTiles, kLocationTileVertices, 16.0f, 1))
            return false;
        STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
        STDvector<SurfaceData>& cells = terrain->m_kGroundGrid.Surfaces().GetCells();
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            heights[i] = std::sin(static_cast<float>(i) * 0.001f) * 0.01f;
            cells[i].m_uBaseSurface = static_cast<uint32>(i % 6);
            cells[i].m_fWetness = static_cast<float>(i % 97) / 97.0f;
            cells[i].m_fDecay = static_cast<float>(i % 89) / 89.0f;
            cells[i].m_fSnow = (i % 5 == 0) ? 0.5f : 0.0f;
        }
        return true;
    }();
    return s_started;
}

// The six arrays of the block as plain vectors.
struct BareBlock
{
    std::vector<float> heights, snow, wetness, decay;
    std::vector<int32> surfaces;
    std::vector<uint32> flags;
};

BareBlock& BareArrays()
{
    static BareBlock s_block = [] {
        BareBlock block;
        const TerrainImpl* terrain = TERRAINIMPL();
        block.heights.assign(terrain->m_kGroundGrid.Heights().GetCells().begin(),
                             terrain->m_kGroundGrid.Heights().GetCells().end());
        for (const SurfaceData& cell : terrain->m_kGroundGrid.Surfaces().GetCells())
        {
            block.surfaces.push_back(static_cast<int32>(cell.m_uBaseSurface));
            block.snow.push_back(cell.m_fSnow);
            block.wetness.push_back(cell.m_fWetness);
            block.flags.push_back(cell.m_uFlags);
            block.decay.push_back(cell.m_fDecay);
        }
        return block;
    }();
    return s_block;
}

template <class T> bool WriteBare(XMLFile& file, const char* name, const std::vector<T>& values)
{
    if (!file.BeginVector<T>(name))
        return false;
    for (const T& value : values)
        if (!file.AddElement<T>(value))
            return false;
    return true;
}

template <class T> bool ReadBare(XMLFile& file, const char* name, std::vector<T>& out)
{
    if (!file.BeginVector<T>(name) || !file.GetCurrentVector())
        return false;
    const STDvector<T>* values = file.GetCurrentVector()->GetVector<T>();
    out.assign(values->begin(), values->end());
    return true;
}

bool SaveBareOnce()
{
    const BareBlock& b = BareArrays();
    XMLFile file;
    const bool ok = file.Open(BlockPath("bare.xml"), XMLFile::MODE_STREAM) && file.EnterTag("ground") &&
                    WriteBare(file, "gh", b.heights) && WriteBare(file, "st", b.surfaces) &&
                    WriteBare(file, "sw", b.snow) && WriteBare(file, "ir", b.wetness) &&
                    WriteBare(file, "sflgs", b.flags) && WriteBare(file, "dec", b.decay) && file.LeaveTag();
    return file.Close() && ok;
}

bool LoadBareOnce()
{
    BareBlock b;
    XMLFile file;
    const bool ok = file.Open(BlockPath("bare.xml"), XMLFile::MODE_READ) && file.EnterTag("ground") &&
                    ReadBare(file, "gh", b.heights) && ReadBare(file, "st", b.surfaces) &&
                    ReadBare(file, "sw", b.snow) && ReadBare(file, "ir", b.wetness) &&
                    ReadBare(file, "sflgs", b.flags) && ReadBare(file, "dec", b.decay);
    file.Close();
    return ok;
}

bool SaveBlockOnce()
{
    XMLFile file;
    const bool ok = file.Open(BlockPath("block.xml"), XMLFile::MODE_STREAM) && TERRAIN()->Save(file, 70);
    return file.Close() && ok;
}

bool LoadBlockOnce()
{
    XMLFile file;
    const bool ok = file.Open(BlockPath("block.xml"), XMLFile::MODE_READ) && TERRAIN()->Load(file);
    file.Close();
    return ok;
}

// The block's own read: the file parsed and its values put into the terrain, no rebuild.
bool ReadBlockOnce()
{
    XMLFile file;
    const bool ok = file.Open(BlockPath("block.xml"), XMLFile::MODE_READ) && TERRAIN()->ReadBlock(file);
    file.Close();
    return ok;
}

double MeanSeconds(bool (*once)(), std::int64_t runs)
{
    double total = 0.0;
    for (std::int64_t run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(once());
        total += LocationSeconds(start);
    }
    return total / static_cast<double>(runs);
}

// One row of the pair: the block's operation, or the bare one with its own file.
void RunBlockRow(benchmark::State& state, bool (*once)(), const char* file, bool (*bare)(), const char* bareFile)
{
    if (!StartBlock() || !SaveBlockOnce() || !SaveBareOnce())
        return state.SkipWithError("no terrain block");
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!once())
            return state.SkipWithError("the block failed");
        total += LocationSeconds(start);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["MB_per_s"] = BlockMegabytes(file) / mean;
    if (bare)
    {
        const double bareMean = MeanSeconds(bare, state.iterations());
        state.counters["bare_MB_per_s"] = BlockMegabytes(bareFile) / bareMean;
        state.counters["block_vs_bare"] = mean / bareMean;
    }
}

void BareArraysSave(benchmark::State& state)
{
    RunBlockRow(state, &SaveBareOnce, "bare.xml", nullptr, nullptr);
}
void TerrainBlockSave(benchmark::State& state)
{
    RunBlockRow(state, &SaveBlockOnce, "block.xml", &SaveBareOnce, "bare.xml");
}
void BareArraysLoad(benchmark::State& state)
{
    RunBlockRow(state, &LoadBareOnce, "bare.xml", nullptr, nullptr);
}
void TerrainBlockLoad(benchmark::State& state)
{
    RunBlockRow(state, &LoadBlockOnce, "block.xml", &LoadBareOnce, "bare.xml");
}
void TerrainBlockRead(benchmark::State& state)
{
    RunBlockRow(state, &ReadBlockOnce, "block.xml", &LoadBareOnce, "bare.xml");
}

// The systems rebuilt on the read terrain alone (cell partition, game terrain, path finding,
// radar map, exterior area, weather, the cells announced); the file is read before each run
// and not timed.
void TerrainBlockRebuild(benchmark::State& state)
{
    if (!StartBlock() || !SaveBlockOnce())
        return state.SkipWithError("no terrain block");
    double total = 0.0;
    for (auto _ : state)
    {
        XMLFile file;
        if (!file.Open(BlockPath("block.xml"), XMLFile::MODE_READ) || !TERRAIN()->ReadBlock(file))
            return state.SkipWithError("the block failed");
        const auto start = std::chrono::steady_clock::now();
        TERRAIN()->RebuildAfterRead(file);
        total += LocationSeconds(start);
        file.Close();
    }
    state.counters["rebuild_ms"] = total / static_cast<double>(state.iterations()) * 1e3;
}

// --- the mirror's frame on the OpenGL device -----------------------------------------------

class MirrorBenchHost : public GraphicsHost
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

struct MirrorScene
{
    MirrorBenchHost host;
    NiRefPtr<NiDX9Renderer> renderer;
    NiCamera* camera = nullptr;
};

bool SaveBenchNif(const std::filesystem::path& path, NiObject* object)
{
    NiSceneStream stream;
    stream.AddTopLevelObject(object);
    return stream.Save(win32::WideToNarrow(win32::FromFileSystemPath(path.string())).c_str());
}

// The focus marks' data and the cast (arrow, marker) in a folder of their own, scanned
// beside the terrain's settings.
bool StartMirrorData(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    fs::create_directories(root / "focusinit");
    fs::create_directories(root / "cast" / "objects");
    std::ofstream(root / "focusinit" / "datatypes.ini") << "objectsperlength = float\nspeedfactor = float\n"
                                                           "heightoffset = float\n";
    std::ofstream(root / "focusinit" / "focus.ini") << "objectsperlength = 0.001\nspeedfactor = 1000\n"
                                                       "heightoffset = 100\n";
    // The graphics system's start asks for the deep-sea settings; none are shown here.
    std::ofstream(root / "focusinit" / "deepseavolumes.ini") << "isenabled = 0\n";
    if (!SaveBenchNif(root / "cast" / "arrow.nif", scenegen::BuildArrow()) ||
        !SaveBenchNif(root / "cast" / "objects" / "marker.nif", scenegen::BuildMarker()))
        return false;
    DATA()->m_scanPaths.push_back(u"focusinit");
    DATA()->m_typePaths.push_back(u"focusinit");
    if (!DATA()->Init())
        return false;
    GRAPHICDATA()->m_CastFolders = {ToWString16(win32::FromFileSystemPath((root / "cast").string()))};
    return GRAPHICDATA()->Initialize(false);
}

// The master camera 400 above the lake's shore looking down and ahead; 100 cubes (90 wide)
// on a grid round it, the water over the half of the view ahead.
bool StartMirrorObjects(MirrorScene& scene)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObjectPtr cameraObject(GameObject::New(u"camera", u"camera", false));
    cameraObject->SetId(50000);
    cameraObject->AddVariable<float>("zoom", 1.0f);
    cameraObject->AddVariable<float>("nearplane", 10.0f);
    cameraObject->AddVariable<float>("farplane", 5000.0f);
    manager->AddObject(cameraObject);
    NiRefPtr<NiNode> holder = new NiNode;
    scene.camera = new NiCamera;
    const float half = 0.70710678f;
    const NiPoint3 direction(0.0f, half, -half), up(0.0f, half, half);
    NiRotMatrix rotate;
    rotate.SetColumns(direction, up, direction.Cross(up));
    scene.camera->SetRotate(rotate);
    scene.camera->SetTranslate(NiPoint3(0.0f, -400.0f, 400.0f));
    scene.camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 10.0f, 5000.0f, false));
    scene.camera->SetRenderer(scene.renderer);
    holder->AttachChild(scene.camera);
    holder->Update(0.0f);
    CAMERASYSTEM()->m_kCameras.SetAt(50000, holder);
    CAMERASYSTEM()->SetMaster(50000);

    for (uint32 i = 0; i < 100; ++i)
    {
        const NiPoint3 place(-900.0f + 200.0f * float(i % 10), -100.0f + 200.0f * float(i / 10), 20.0f);
        GameObjectPtr g(GameObject::New(u"marker", u"objects", false));
        g->SetId(i + 1);
        g->AddVariable<bool>("graphic", true);
        g->AddVariable<float>("scale", 3.0f);
        g->AddVariable<float>("timescale", 1.0f);
        g->AddVariable<NiPoint3>("translation", place);
        g->AddVariable<NiPoint3>("dimension", NiPoint3(90.0f, 90.0f, 90.0f));
        g->m_fHideDistance = 100000.0f;
        g->m_fNearDistance = 1000.0f;
        g->UpdateBound();
        manager->AddObject(g);
        if (!GRAPHICSYSTEM()->AddObject(g))
            return false;
    }
    GRAPHICSYSTEM()->PrepareFrame();

    MirrorWater& mirror = *MIRRORWATER();
    if (!mirror.Initialize(512))
        return false;
    mirror.m_uiUpdateInterval = 1;
    mirror.m_usFlags |= MirrorWater::kScissorWanted;
    mirror.m_bEnabled = true;
    mirror.SetWaterPlane(NiPoint3(0.0f, 0.0f, 1.0f), NiPoint3(0.0f, 0.0f, 0.0f));
    auto* vertices = new NiPoint3[4]{{-1000, 0, 0}, {1000, 0, 0}, {1000, 2000, 0}, {-1000, 2000, 0}};
    auto* list = new uint16[6]{0, 1, 2, 0, 2, 3};
    NiRefPtr<NiNode> water = new NiNode;
    water->AttachChild(new NiTriShape(new NiTriShapeData(4, vertices, nullptr, nullptr, nullptr, 0, 0, 2, list)));
    water->Update(0.0f);
    mirror.m_spWaterScene = water;
    return true;
}

// The OpenGL renderer and the systems of the frame, once; null without an OpenGL context.
MirrorScene* StartMirrorFrame(std::string& why)
{
    static MirrorScene s_scene;
    static std::string s_why;
    static const bool s_started = [&why = s_why] {
        if (!StartLocation() || !d3d9::UseOpenGL(nullptr, &why))
            return false;
        // The frame's scene has no ground: the terrain rows' terrain goes, so that the sky
        // does not look for the ground's settings.
        TERRAINIMPL()->Destroy();
        NiDX9Renderer::LibraryShutdown();
        for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
            NiDX9Renderer::AddDisplayFormat(format);
        NiD3DShaderFramework::Startup();
        s_scene.renderer =
            NiDX9Renderer::Create(640, 480, 0, nullptr, nullptr, 0, NiDX9Renderer::DEVDESC_PURE, 0, 0, 1, 1, 0, 1, 0);
        if (!s_scene.renderer || !DeviceCaps::Query())
            return why = "no renderer", false;
        GraphicsHost::Install(&s_scene.host);
        // No shaders are loaded: the passes that need them stay off.
        GetGraphicSettings().Disallow(kFeatureShadowMapping | kFeatureVolumeLight | kFeaturePostProcessing);
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "skyroute_locationbench";
        if (!StartMirrorData(root))
            return why = "no focus data or cast", false;
        if (!GRAPHICSYSTEM()->Initialize())
            return why = "the graphics system does not start", false;
        if (!StartMirrorObjects(s_scene))
            return why = "no scene", false;
        return true;
    }();
    why = s_why;
    return s_started ? &s_scene : nullptr;
}

// One frame, finished by reading a pixel back.
bool DrawMirrorFrame(MirrorScene& scene, bool mirror)
{
    NiDX9Renderer& renderer = *scene.renderer;
    NiCamera* camera = scene.camera;
    if (mirror)
        MIRRORWATER()->Render(-400.0f);
    GraphicSystemImpl& graphics = *GRAPHICSYSTEM();
    graphics.UpdateFrame(camera, 0.0f, nullptr);
    renderer.SetRenderTargetTexture(nullptr);
    renderer.ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    renderer.BeginScene();
    graphics.Draw(camera, nullptr, nullptr);
    renderer.EndScene();
    const NiPixelRect one{0, 0, 0, 0};
    NiRefPtr<NiPixelData> pixel = renderer.CaptureFrameBufferPixels(&one);
    return pixel != nullptr;
}

double MeanMirrorFrame(MirrorScene& scene, bool mirror, std::int64_t runs)
{
    double total = 0.0;
    for (std::int64_t run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        DrawMirrorFrame(scene, mirror);
        total += LocationSeconds(start);
    }
    return total / static_cast<double>(runs);
}

void RunMirrorRow(benchmark::State& state, bool mirror)
{
    std::string why;
    MirrorScene* scene = StartMirrorFrame(why);
    if (!scene)
        return state.SkipWithError(("no OpenGL frame: " + why).c_str());
    // One frame of each before the timing; the cubes each pass draws are reported, so that
    // neither draws nothing.
    if (!DrawMirrorFrame(*scene, false))
        return state.SkipWithError("the frame failed");
    state.counters["cubes_drawn"] = GRAPHICSYSTEM()->GetDrawCount();
    MIRRORWATER()->Render(-400.0f);
    state.counters["cubes_mirrored"] = GRAPHICSYSTEM()->GetDrawCount();
    state.counters["scissor_narrowed"] = (MIRRORWATER()->m_usFlags & 7) == 7;
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!DrawMirrorFrame(*scene, mirror))
            return state.SkipWithError("the frame failed");
        total += LocationSeconds(start);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = mean * 1e3;
    if (mirror)
    {
        const double plain = MeanMirrorFrame(*scene, false, state.iterations());
        state.counters["plain_frame_ms"] = plain * 1e3;
        state.counters["mirror_vs_plain"] = mean / plain;
    }
}

void PlainFrame(benchmark::State& state)
{
    RunMirrorRow(state, false);
}
void MirrorFrame(benchmark::State& state)
{
    RunMirrorRow(state, true);
}

struct LocationBenchRow
{
    const char* name;
    void (*run)(benchmark::State&);
};

const LocationBenchRow kLocationBenchRows[] = {
    {"PlainTraversalLoop", &PlainTraversalLoop},
    {"MapTraversalAllCells", &MapTraversalAllCells},
    {"BareArraysSave", &BareArraysSave},
    {"TerrainBlockSave", &TerrainBlockSave},
    {"BareArraysLoad", &BareArraysLoad},
    {"TerrainBlockLoad", &TerrainBlockLoad},
    {"TerrainBlockRead", &TerrainBlockRead},
    {"TerrainBlockRebuild", &TerrainBlockRebuild},
    {"PlainFrame", &PlainFrame},
    {"MirrorFrame", &MirrorFrame},
};
} // namespace

int main(int argc, char** argv)
{
    for (const LocationBenchRow& row : kLocationBenchRows)
        benchmark::RegisterBenchmark(row.name, row.run)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
