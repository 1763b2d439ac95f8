// The ground viewer's update of every tile of a 257-vertex terrain (16 x 16 tiles of 17 x 17
// vertices at subdivision 1; 32 x 32 tiles at subdivision 2) against a flat loop that
// writes the same vertex data (blend and surface coordinates, heights, normals, overlay
// values) and blend and snow texels into plain arrays made once. Both report nanoseconds
// per tile vertex; the viewer's row has "viewer_vs_loop", the ratio of their mean times over
// as many runs (at most 2 is the goal).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/gameobject/DataObjectFill.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GroundViewer.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "bench/TerrainBenchData.h"
#include "engine/main/Engine.h"
#include "engine/main/NiShader.h"
#include "platform/win32/Win32.h"

namespace
{
// Each tile has 16 cells a side and shares its border vertices with its neighbours, so 16 tiles
// give 16 * 16 + 1 = 257 vertices. PlainGroundUpdate and TileVertices both build on these
// constants, so a change here alters the data and the divisor of the reported times together.
constexpr int32 kTerrainTiles = 16;
constexpr int32 kTileVertices = 17;
constexpr float kCellSize = 62.5f;

double GroundSeconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The engine, a data tree with the terrain's settings, and a terrain of rolling hills
// with four surfaces in patches and snow on the heights; made once.
bool StartGround()
{
    // The static initialiser runs once per process and its result is kept, so a failed Init is not
    // tried again and each benchmark then skips itself. The benchmarks call this before they touch
    // the terrain.
    static const bool s_started = [] {
        EngineStartup();
        bench::StartTerrainBenchData("skyroute_groundbench");
        TerrainImpl* terrain = TERRAINIMPL();
        terrain->m_bWaterSimulationRequested = false;
        if (!terrain->Init(kTerrainTiles, kTileVertices, kCellSize, 1))
            return false;
        const int32 n = terrain->GetSize();
        STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
        STDvector<SurfaceData>& surfaces = terrain->m_kGroundGrid.Surfaces().GetCells();
        for (int32 y = 0; y < n; ++y)
            for (int32 x = 0; x < n; ++x)
            {
                const auto i = static_cast<std::size_t>(x + y * n);
                const float height = 200.0f * std::sin(0.05f * static_cast<float>(x)) * std::cos(0.04f * static_cast<float>(y));
                // Heights are stored as a fraction of the world size. PlainGroundUpdate multiplies
                // by the same size to get back to the range from -200 to 200.
                heights[i] = height / terrain->GetWorldSize();
                // Patches are 11 vertices wide and 7 high. Vertex (12, 7) gives (1 + 1) % 4 =
                // surface 2.
                surfaces[i].m_uShownSurface = static_cast<uint32>((x / 11 + y / 7) % 4);
                surfaces[i].m_fSnow = height > 150.0f ? 1.0f : 0.0f;
            }
        // The heights were written straight into the cells, so the normals are computed only once
        // all of them are in place. PlainAt reads both.
        terrain->m_kGroundGrid.ComputeNormals();
        // The tile shaders are known (without a device none is applied), as in a running game.
        for (int32 number = kShaderGroundTileSingleSet; number <= kShaderGroundTileDecSetDeepSeaNormal; ++number)
            SHADERSYSTEM()->m_Shaders[static_cast<std::size_t>(number)] =
                new NiShader(CShaderSystem::GetShaderName(number), 0);
        return true;
    }();
    return s_started;
}

// What the viewer writes, per tile: colours, surface coordinates, positions, normals and a
// blend and a snow map of 32 x 32 texels.
struct PlainGroundTile
{
    // Per vertex these hold 4, 2, 3 and 3 floats. The update writes only the third component of a
    // position; the first two keep the zeros from the resize.
    std::vector<float> colours, coordinates, positions, normals;
    std::vector<uint32> blend, snow;
};

std::vector<PlainGroundTile>& PlainGroundTiles(int32 tiles, int32 side)
{
    static std::vector<PlainGroundTile> s_tiles;
    // Only the tile count decides whether the arrays are kept, so a different side with the same
    // count would keep the old sizes. Going from subdivision 1 to 2 raises the count from 256 to
    // 1024 and makes them all anew.
    if (s_tiles.size() != static_cast<std::size_t>(tiles * tiles))
    {
        s_tiles.assign(static_cast<std::size_t>(tiles * tiles), {});
        for (PlainGroundTile& tile : s_tiles)
        {
            const auto count = static_cast<std::size_t>(side * side);
            tile.colours.resize(count * 4);
            tile.coordinates.resize(count * 2);
            tile.positions.resize(count * 3);
            tile.normals.resize(count * 3);
            tile.blend.resize(32 * 32);
            tile.snow.resize(32 * 32);
        }
    }
    return s_tiles;
}

// The one terrain value (normal and height) at a lattice vertex, clamped to the lattice.
struct PlainSample
{
    // The normal's x, y and z come first and the height is last, so one curve can interpolate all
    // four alike.
    float v[4];
};

PlainSample PlainAt(const TerrainImpl& terrain, int32 x, int32 y)
{
    const int32 n = terrain.GetSize();
    // The curves ask for neighbours from one before to two past a vertex. With 257 vertices, -1
    // becomes 0 and 258 becomes 256, so the border value repeats instead of the index leaving the
    // array.
    x = x < 0 ? 0 : (x >= n ? n - 1 : x);
    y = y < 0 ? 0 : (y >= n ? n - 1 : y);
    const auto i = static_cast<std::size_t>(x + y * n);
    const NiPoint3& normal = terrain.m_kGroundGrid.Normals().GetCells()[i];
    return {{normal.x, normal.y, normal.z, terrain.m_kGroundGrid.Heights().GetCells()[i]}};
}

// A Catmull-Rom curve that gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slope. At t
// = 0.5 the weights are -1/16, 9/16, 9/16 and -1/16, so 0, 8, 8, 0 gives 9: the result can exceed
// its inputs.
PlainSample PlainCurve(const PlainSample& p0, const PlainSample& p1, const PlainSample& p2, const PlainSample& p3, float t)
{
    PlainSample out{};
    for (int i = 0; i < 4; ++i)
        out.v[i] = 0.5f * (2.0f * p1.v[i] + (p2.v[i] - p0.v[i]) * t + (2.0f * p0.v[i] - 5.0f * p1.v[i] + 4.0f * p2.v[i] - p3.v[i]) * t * t +
                           (3.0f * p1.v[i] - p0.v[i] - 3.0f * p2.v[i] + p3.v[i]) * t * t * t);
    return out;
}

// The same data as the viewer's update, written straight into the arrays.
std::size_t PlainGroundUpdate(int32 subdivision)
{
    const TerrainImpl& terrain = *TERRAINIMPL();
    const int32 n = terrain.GetSize();
    const int32 cells = (n - 1) * subdivision;
    const int32 tiles = cells / (kTileVertices - 1);
    const int32 side = kTileVertices;
    std::vector<PlainGroundTile>& out = PlainGroundTiles(tiles, side);
    const STDvector<SurfaceData>& surfaces = terrain.m_kGroundGrid.Surfaces().GetCells();
    const float size = terrain.GetWorldSize();
    // These are the centres of texels 0 and 16 in a 32-texel map: 0.5 / 32 and 16.5 / 32. Vertex x
    // therefore lands on the centre of texel x, the one the blend and snow writes below fill for
    // it.
    const float offset = 0.5f / 32.0f, end = 17.0f / 32.0f - offset;
    // Rounded to a whole number, so that a repeating texture meets itself where one tile ends and
    // the next begins.
    const float repeats = std::trunc(size * static_cast<float>(side) / (16.0f * static_cast<float>(tiles)) + 0.5f);
    for (int32 tile = 0; tile < tiles * tiles; ++tile)
    {
        PlainGroundTile& t = out[static_cast<std::size_t>(tile)];
        // Only 17 x 17 of the 32 x 32 texels are written below, and snow only where there is some.
        // Clearing keeps the rest at zero whatever an earlier run left.
        std::memset(t.blend.data(), 0, t.blend.size() * 4);
        std::memset(t.snow.data(), 0, t.snow.size() * 4);
        // The step is 16, not 17, so neighbouring tiles repeat their common border. With 16 tiles
        // a side, tile 17 starts at (16, 16).
        const int32 ox = tile % tiles * (side - 1), oy = tile / tiles * (side - 1);
        for (int32 y = 0, j = 0; y < side; ++y)
            for (int32 x = 0; x < side; ++x, ++j)
            {
                const float fx = static_cast<float>(x) / 16.0f, fy = static_cast<float>(y) / 16.0f;
                float* colour = &t.colours[static_cast<std::size_t>(j) * 4];
                colour[0] = offset + (end - offset) * fx;
                colour[1] = offset + (end - offset) * fy;
                colour[2] = 1.0f;
                colour[3] = 0.0f;
                t.coordinates[static_cast<std::size_t>(j) * 2] = repeats * (1.0f - fx);
                t.coordinates[static_cast<std::size_t>(j) * 2 + 1] = repeats * fy;
                // X and Y count subdivided vertices, a and b the lattice vertex at or before them.
                // At subdivision 2, X = 5 gives a = 2 and tx = 0.5. At subdivision 1 both
                // fractions are zero and no curve is evaluated.
                const int32 X = ox + x, Y = oy + y, a = X / subdivision, b = Y / subdivision;
                const float tx = static_cast<float>(X % subdivision) / static_cast<float>(subdivision);
                const float ty = static_cast<float>(Y % subdivision) / static_cast<float>(subdivision);
                PlainSample value = PlainAt(terrain, a, b);
                // Off the lattice in both directions, four curves along y give the points for one
                // along x, from 16 samples. On a lattice line a single curve does, with the value
                // already read as its second point.
                if (tx != 0.0f && ty != 0.0f)
                {
                    PlainSample columns[4];
                    for (int32 i = 0; i < 4; ++i)
                        columns[i] = PlainCurve(PlainAt(terrain, a - 1 + i, b - 1), PlainAt(terrain, a - 1 + i, b),
                                                PlainAt(terrain, a - 1 + i, b + 1), PlainAt(terrain, a - 1 + i, b + 2), ty);
                    value = PlainCurve(columns[0], columns[1], columns[2], columns[3], tx);
                }
                else if (tx != 0.0f)
                    value = PlainCurve(PlainAt(terrain, a - 1, b), value, PlainAt(terrain, a + 1, b), PlainAt(terrain, a + 2, b), tx);
                else if (ty != 0.0f)
                    value = PlainCurve(PlainAt(terrain, a, b - 1), value, PlainAt(terrain, a, b + 1), PlainAt(terrain, a, b + 2), ty);
                t.positions[static_cast<std::size_t>(j) * 3 + 2] = value.v[3] * size;
                // Interpolated normals lose their unit length, so they are scaled back to it.
                const float length = std::sqrt(value.v[0] * value.v[0] + value.v[1] * value.v[1] + value.v[2] * value.v[2]);
                for (int i = 0; i < 3; ++i)
                    t.normals[static_cast<std::size_t>(j) * 3 + static_cast<std::size_t>(i)] = value.v[i] / length;
                // Surfaces are not interpolated: a vertex between lattice points takes the surface
                // and snow of the one at (a, b).
                const SurfaceData& surface = surfaces[static_cast<std::size_t>(a + b * n)];
                // One byte of the texel is set to full: surface 1 gives 0x0000FF00, while surface
                // 3 wraps round to the same byte as surface 0.
                t.blend[static_cast<std::size_t>(x + y * 32)] = 255u << (8 * (surface.m_uShownSurface % 3));
                // Snow goes into the top byte, so 1.0 becomes 0xFF000000.
                if (surface.m_fSnow > 0.0f)
                    t.snow[static_cast<std::size_t>(x + y * 32)] = static_cast<uint32>(surface.m_fSnow * 255.0f) << 24;
            }
    }
    return out.size();
}

// Takes the same clock readings around each run as the benchmarks do. The number of runs must be
// above zero, as it divides the total.
double MeanPlainGround(std::int64_t runs, int32 subdivision)
{
    double total = 0.0;
    for (std::int64_t run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainGroundUpdate(subdivision));
        total += GroundSeconds(start);
    }
    return total / static_cast<double>(runs);
}

// Border vertices count once for each tile that holds them, as both updates process them: 256 *
// 289 = 73984 at subdivision 1 and 1024 * 289 = 295936 at 2.
double TileVertices(int32 subdivision)
{
    const int32 tiles = kTerrainTiles * subdivision;
    return static_cast<double>(tiles * tiles * kTileVertices * kTileVertices);
}

void PlainGroundLoop(benchmark::State& state)
{
    if (!StartGround())
        return state.SkipWithError("no terrain");
    const auto subdivision = static_cast<int32>(state.range(0));
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainGroundUpdate(subdivision));
        total += GroundSeconds(start);
    }
    // Mean seconds per iteration, spread over the vertices and turned into nanoseconds. A mean of
    // 1 ms at subdivision 1 gives about 13.5.
    state.counters["ns_per_tile_vertex"] = total / static_cast<double>(state.iterations()) / TileVertices(subdivision) * 1e9;
}

void GroundViewerUpdateAllTiles(benchmark::State& state)
{
    if (!StartGround())
        return state.SkipWithError("no terrain");
    const auto subdivision = static_cast<uint16>(state.range(0));
    GroundViewer& viewer = *GROUNDVIEWER();
    // Done before the loop, so setting up the viewer is not part of the measured time.
    if (!viewer.Initialize(subdivision, false))
        return state.SkipWithError("no ground");
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(viewer.UpdateAllTiles());
        total += GroundSeconds(start);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["tiles"] = viewer.GetTileCount();
    state.counters["ns_per_tile_vertex"] = mean / TileVertices(subdivision) * 1e9;
    // The flat loop is run again here, after the timed loop and for the same number of iterations,
    // so the ratio does not depend on the PlainGroundLoop row having run.
    state.counters["viewer_vs_loop"] = mean / MeanPlainGround(state.iterations(), subdivision);
}
} // namespace

// The argument is the subdivision that each benchmark reads through state.range(0).
BENCHMARK(PlainGroundLoop)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(GroundViewerUpdateAllTiles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
