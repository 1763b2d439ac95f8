// The terrain's two hot paths against plain loops doing the same work, one run each:
// - a: GroundGrid::OnCellsChanged (heights, a 64 x 64 block) on a 1025 x 1025 seeded
//   terrain, per cell, against one loop over plain arrays with the same range update,
//   central-difference normals and rock test (goal: at most 2x);
// - b: 1,000,000 smooth TerrainImpl::GetHeight calls at seeded random points on a warm
//   cache (subdivision 1, the default, and 2), against bilinear interpolation of a plain
//   height array at the same points (goal: at most 3x).
// Counters: both times and the ratio; a baseline that disagrees with the terrain fails the
// run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "base/terrain/GroundGrid.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "bench/TerrainBenchData.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kSide = 1025;
constexpr int kBlock = 64;
constexpr int kRounds = 200;
constexpr int kQueries = 1000000;

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Rolling ground with steep ridges, so both rock and plain cells occur.
float Relief(int x, int y)
{
    return 0.02f * std::sin(x * 0.11f) * std::cos(y * 0.07f) + 0.01f * std::sin((x + 2 * y) * 0.9f);
}

// The flat reference: the same range update, normals and rock test over plain arrays.
struct PlainGround
{
    std::vector<float> heights;
    std::vector<float> nx, ny, nz;
    std::vector<unsigned> base, shown;
    float lowest = 0.0f, highest = 0.0f;

    int Rock(float dx, float dy) const
    {
        if (dx * 0.92388f + dy * 0.38268f < 0.0f)
        {
            dx = -dx;
            dy = -dy;
        }
        if (dx > 0.92388f)
            return 1;
        if (dx > 0.38268f)
            return dy > 0.0f ? 2 : 0;
        return 3;
    }

    void Update(const std::vector<int>& cells)
    {
        const float step = 1.0f / (kSide - 1);
        for (int cell : cells)
        {
            const int x = cell % kSide, y = cell / kSide;
            const float h = heights[cell];
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
            if (x <= 0 || x >= kSide - 1 || y <= 0 || y >= kSide - 1)
                continue;
            const float ax = 2.0f * step, az = heights[cell + 1] - heights[cell - 1];
            const float by = 2.0f * step, bz = heights[cell + kSide] - heights[cell - kSide];
            // (ax, 0, az) x (0, by, bz)
            float cx = -az * by, cy = -ax * bz, cz = ax * by;
            const float length = std::sqrt(cx * cx + cy * cy + cz * cz);
            cx /= length;
            cy /= length;
            cz /= length;
            nx[cell] = cx;
            ny[cell] = cy;
            nz[cell] = cz;
            if (0.7f > cz)
            {
                const float l = std::sqrt(cx * cx + cy * cy);
                shown[cell] = unsigned(Rock(cx / l, cy / l));
            }
            else
                shown[cell] = base[cell];
        }
    }
};

void BM_GroundCellsChanged(benchmark::State& state)
{
    GroundGrid ground;
    ground.Init(kSide, 0.0f, false);
    PlainGround plain;
    plain.heights.resize(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            plain.heights[x + y * kSide] = ground.Heights().GetCells()[x + y * kSide] = Relief(x, y);
    ground.UpdateHeightRange();
    ground.ComputeNormals();
    plain.nx.resize(kSide * kSide);
    plain.ny.resize(kSide * kSide);
    plain.nz.resize(kSide * kSide);
    plain.base.assign(kSide * kSide, 0);
    plain.shown.assign(kSide * kSide, 0);

    // Blocks at seeded places inside the border.
    std::mt19937 rng(49);
    std::vector<CellSet> sets(kRounds);
    std::vector<std::vector<int>> lists(kRounds);
    for (int r = 0; r < kRounds; ++r)
    {
        const int x0 = 1 + int(rng() % (kSide - kBlock - 2)), y0 = 1 + int(rng() % (kSide - kBlock - 2));
        for (int y = y0; y < y0 + kBlock; ++y)
            for (int x = x0; x < x0 + kBlock; ++x)
            {
                sets[r].insert(x + y * kSide);
                lists[r].push_back(x + y * kSide);
            }
    }

    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        for (const CellSet& cells : sets)
            ground.OnCellsChanged(GroundGrid::kHeightsChanged, cells);
        const double groundSeconds = Seconds(start);
        const Clock::time_point plainStart = Clock::now();
        for (const std::vector<int>& cells : lists)
            plain.Update(cells);
        const double plainSeconds = Seconds(plainStart);
        benchmark::DoNotOptimize(plain.shown.data());

        const double cells = double(kRounds) * kBlock * kBlock;
        state.counters["ground_ns_per_cell"] = groundSeconds * 1e9 / cells;
        state.counters["plain_ns_per_cell"] = plainSeconds * 1e9 / cells;
        state.counters["ratio"] = groundSeconds / plainSeconds;
        const int probe = lists[0][kBlock * 10 + 10];
        if (std::fabs(ground.Normals().GetCells()[probe].z - plain.nz[probe]) > 1e-5f)
            state.SkipWithError("the plain loop's normals differ from the ground grid's");
    }
}

void BM_SmoothHeights(benchmark::State& state)
{
    bench::StartTerrainBenchData("skyroute-terrain-bench");
    TerrainImpl* terrain = TERRAINIMPL();
    terrain->m_bWaterSimulationRequested = false;
    const uint16 subdivision = uint16(state.range(0));
    if (!terrain->Init(64, 17, 2.0f, subdivision))
    {
        state.SkipWithError("the terrain could not be made");
        return;
    }
    const float size = terrain->GetWorldSize();
    std::vector<float> plain(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            plain[x + y * kSide] = terrain->m_kGroundGrid.Heights().GetCells()[x + y * kSide] = Relief(x, y);
    terrain->AllocateHeightCache(subdivision);

    std::mt19937 rng(27);
    std::uniform_real_distribution<float> coordinate(0.0f, size - 2.0f * size / (kSide - 1));
    std::vector<float> xs(kQueries), ys(kQueries);
    for (int i = 0; i < kQueries; ++i)
    {
        xs[i] = coordinate(rng);
        ys[i] = coordinate(rng);
    }
    // Warm: every sub-vertex computed once.
    for (float y = 0.5f; y < size - 2.0f; y += 1.0f)
        for (float x = 0.5f; x < size - 2.0f; x += 1.0f)
            terrain->GetHeight(x, y, false);

    for (auto _ : state)
    {
        float sum = 0.0f;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kQueries; ++i)
            sum += terrain->GetHeight(xs[i], ys[i], false);
        const double terrainSeconds = Seconds(start);

        float plainSum = 0.0f;
        const float scale = float(kSide - 1) / size;
        const Clock::time_point plainStart = Clock::now();
        for (int i = 0; i < kQueries; ++i)
        {
            const float gx = xs[i] * scale, gy = ys[i] * scale;
            const int ix = std::min(int(gx), kSide - 2), iy = std::min(int(gy), kSide - 2);
            const float fx = gx - float(ix), fy = gy - float(iy);
            const float* row = &plain[ix + iy * kSide];
            const float h0 = row[0] + (row[1] - row[0]) * fx;
            const float h1 = row[kSide] + (row[kSide + 1] - row[kSide]) * fx;
            plainSum += (h0 + (h1 - h0) * fy) * size;
        }
        const double plainSeconds = Seconds(plainStart);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(plainSum);

        state.counters["terrain_ns_per_query"] = terrainSeconds * 1e9 / kQueries;
        state.counters["plain_ns_per_query"] = plainSeconds * 1e9 / kQueries;
        state.counters["ratio"] = terrainSeconds / plainSeconds;
        // Both are surfaces through the same heights: their means agree closely.
        if (std::fabs(sum - plainSum) / kQueries > 0.05f)
            state.SkipWithError("the plain interpolation disagrees with the terrain");
    }
    terrain->Destroy();
    DATA()->Destroy();
}
} // namespace

BENCHMARK(BM_GroundCellsChanged)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothHeights)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
