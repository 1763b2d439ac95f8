// The tiled grid's build of a 257-vertex terrain (16 x 16 tiles of 17 x 17 vertices, the
// quadtree, the cell indices and one strip per tile) against a loop that writes the same
// vertices, cell indices and strips into plain arrays made once, with the same arithmetic
// (x per column, y per row). The "grid_vs_loop" column of the
// grid row is the ratio of their mean times over as many runs (at most 2 is the goal).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/graphics/GraphicTiledGrid.h"
#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPoint3.h"

namespace
{
constexpr int32 kGridVertices = 257;
constexpr float kGridSize = 512.0f;

// Both sides run on the started engine: its allocation of engine objects is what the
// plain loop's arrays use too.
void StartGridEngine()
{
    static const bool s_started = (EngineStartup(), true);
    (void)s_started;
}

double GridSeconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What the grid writes, per tile: positions about the tile's centre, the sampled terrain
// vertex of each, and the strip.
constexpr int32 kPlainTiles = 16;
constexpr int32 kPlainSide = 17;
constexpr int32 kPlainCount = kPlainSide * kPlainSide;
constexpr int32 kPlainStripLength = 2 * kPlainSide * (kPlainSide - 1) + 2 * (kPlainSide - 2);

struct PlainTile
{
    std::unique_ptr<NiPoint3[]> positions;
    std::unique_ptr<int32[]> cells;
    std::unique_ptr<uint16[]> strip;
};

// The arrays are made once: the loop measures the writing alone, so the grid's own
// allocations count against it (and the run does not hang on the C library's heap
// trimming, which a loop freeing and making the same arrays meets at random).
std::vector<PlainTile>& PlainTiles()
{
    static std::vector<PlainTile> s_tiles = [] {
        std::vector<PlainTile> tiles(kPlainTiles * kPlainTiles);
        for (PlainTile& tile : tiles)
        {
            tile.positions.reset(new NiPoint3[kPlainCount]);
            tile.cells.reset(new int32[kPlainCount]);
            tile.strip.reset(new uint16[kPlainStripLength]);
        }
        return tiles;
    }();
    return s_tiles;
}

// The terrain vertex column (or row) a unit coordinate rounds to, -1 outside.
int32 PlainRound(float unit)
{
    const float index = std::floor(unit * 0.9999999f * static_cast<float>(kGridVertices - 1) + 0.5f);
    return index >= 0.0f && index < static_cast<float>(kGridVertices) ? static_cast<int32>(index) : -1;
}

// The same arithmetic as the grid's, x worked out per column and y per row.
std::size_t PlainBuild()
{
    std::vector<PlainTile>& tiles = PlainTiles();
    STDvector<uint16> strip;
    GraphicTiledGrid::BuildStrip(kPlainSide, kPlainSide, strip);
    float columnX[kPlainSide], rowY[kPlainSide];
    int32 columnCell[kPlainSide], rowCell[kPlainSide];
    const auto place = [](int32 tile, float* world, int32* cell, int32 scale) {
        const float centre = static_cast<float>(2 * tile + 1) / (2.0f * kPlainTiles);
        for (int32 i = 0; i < kPlainSide; ++i)
        {
            world[i] = ((static_cast<float>(i) / (kPlainSide - 1) - 0.5f) / kPlainTiles + centre) * kGridSize;
            const int32 rounded = PlainRound(world[i] / kGridSize);
            cell[i] = rounded < 0 ? -1 : rounded * scale;
        }
    };
    for (int32 y = 0; y < kPlainTiles; ++y)
    {
        place(y, rowY, rowCell, kGridVertices);
        for (int32 x = 0; x < kPlainTiles; ++x)
        {
            place(x, columnX, columnCell, 1);
            PlainTile& tile = tiles[static_cast<std::size_t>(x + y * kPlainTiles)];
            const NiPoint3 origin((2 * x + 1) * kGridSize / (2.0f * kPlainTiles),
                                  (2 * y + 1) * kGridSize / (2.0f * kPlainTiles), 0.0f);
            for (int32 k = 0, j = 0; k < kPlainSide; ++k)
                for (int32 i = 0; i < kPlainSide; ++i, ++j)
                {
                    tile.cells[j] = columnCell[i] < 0 || rowCell[k] < 0 ? -1 : columnCell[i] + rowCell[k];
                    tile.positions[j] = NiPoint3(columnX[i], rowY[k], 0.0f) - origin;
                }
            for (std::size_t i = 0; i < strip.size(); ++i)
                tile.strip[i] = strip[i];
        }
    }
    return tiles.size();
}

double MeanPlain(std::int64_t runs)
{
    double total = 0.0;
    for (std::int64_t run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainBuild());
        total += GridSeconds(start);
    }
    return total / static_cast<double>(runs);
}

void PlainTileLoop(benchmark::State& state)
{
    StartGridEngine();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainBuild());
}

void TiledGridSetup(benchmark::State& state)
{
    StartGridEngine();
    double total = 0.0;
    {
        GraphicTiledGrid grid;
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(grid.Setup(kGridSize, kGridVertices, 1));
            total += GridSeconds(start);
        }
        state.counters["tiles"] = grid.GetTileCount();
    }
    const double grid = total / static_cast<double>(state.iterations());
    state.counters["grid_vs_loop"] = grid / MeanPlain(state.iterations());
}
} // namespace

BENCHMARK(PlainTileLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(TiledGridSetup)->Unit(benchmark::kMillisecond);
