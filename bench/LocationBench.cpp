// A location's ground and water. One row per measurement in the table at the end; each row
// names what it compares and reports its ratio to the plain version where it has one.
//
// - MapTraversal: the game terrain's traversal (wetness, snow, wear) over every cell of a
//   257 x 257 terrain in one slice, against a flat loop doing the same arithmetic on plain
//   arrays in cell order. ns per cell; "traversal_vs_loop" is the ratio of their mean
//   times over as many runs (at most 2 is the goal).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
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
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "skyroute_locationbench";
        std::filesystem::create_directories(root / "data");
        std::ofstream(root / "data" / "datatypes.ini")
            << "autorockcosangle = float\ndefaultterrainheight = float\nminterrainheight = float\n"
               "maxterrainheight = float\nplateaustepheight = float\n";
        std::ofstream(root / "data" / "terrain.ini")
            << "autorockcosangle = 0.7\ndefaultterrainheight = 10\nminterrainheight = -5000\n"
               "maxterrainheight = 10000\nplateaustepheight = 200\n";
        InstallDataObjectFill();
        DataImpl* data = DATA();
        data->SetRootFolder(ToWString16(win32::FromFileSystemPath(root.string())));
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        data->Init();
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

// The same arithmetic as the traversal, on plain arrays in cell order.
struct PlainLocationCells
{
    std::vector<float> wetness, snow, decay;
    std::vector<uint32> flags;
};

PlainLocationCells& PlainCells()
{
    static PlainLocationCells s_cells = [] {
        PlainLocationCells cells;
        for (const SurfaceData& cell : TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells())
        {
            cells.wetness.push_back(cell.m_fWetness);
            cells.snow.push_back(cell.m_fSnow);
            cells.decay.push_back(cell.m_fDecay);
            cells.flags.push_back(cell.m_uFlags);
        }
        return cells;
    }();
    return s_cells;
}

std::size_t PlainTraversal(float f, float g)
{
    PlainLocationCells& c = PlainCells();
    const std::size_t count = c.wetness.size();
    const float leak = 0.5f * 1.0f * f, melt = -(0.04f / g);
    for (std::size_t i = 0; i < count; ++i)
        if (!(c.flags[i] & SurfaceData::kBorder) && c.wetness[i] != 0.0f)
            c.wetness[i] = std::max(0.0f, c.wetness[i] - leak);
    for (std::size_t i = 0; i < count; ++i)
        c.snow[i] = std::clamp(c.snow[i] + melt, 0.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i)
    {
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
    }
    return count;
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

struct LocationBenchRow
{
    const char* name;
    void (*run)(benchmark::State&);
};

const LocationBenchRow kLocationBenchRows[] = {
    {"PlainTraversalLoop", &PlainTraversalLoop},
    {"MapTraversalAllCells", &MapTraversalAllCells},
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
