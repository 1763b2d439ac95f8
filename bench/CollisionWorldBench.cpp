// The collision world's timer walk on the fixture ground of the collision tests, painted on
// a 641 x 641 terrain of cell size 100 (blocked border, way network, lakes, lawn, mud,
// rock), one run:
// - a: CollisionSystemImpl::Update per timer tick, over the 125 ticks of one full pass,
//   against one loop over plain arrays doing the seven kind tests for the same vertices in
//   the same order (goal: at most 2x).
// Counters: the world's load time, both times per tick (each the fastest of 9 passes) and
// the ratio; a plain loop whose kinds disagree with the world's tables fails the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/ai/CollisionSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/EventData.h"
#include "bench/BenchClock.h"
#include "bench/TerrainBenchData.h"
#include "tests/base/ai/CollisionFixture.h"

namespace
{
using bench::Clock;
using bench::Seconds;
constexpr int kTiles = 40;
constexpr int kTileVertices = 17;
constexpr int kSide = (kTileVertices - 1) * kTiles + 1;
constexpr int kTicks = 125;
constexpr int kPasses = 9;

// The terrain as plain arrays, and the seven tests on them as the world defines them.
struct PlainGround
{
    std::vector<float> height;
    std::vector<unsigned> surface;
    std::vector<float> weight;
    std::vector<unsigned char> blocked;
    float level = 0.0f;
    unsigned rock = 0;

    int Neighbour(int v, int d) const
    {
        static constexpr int dx[4] = {1, 0, -1, 0};
        static constexpr int dy[4] = {0, -1, 0, 1};
        const int x = v % kSide + dx[d];
        const int y = v / kSide + dy[d];
        return x < 0 || y < 0 || x >= kSide || y >= kSide ? -1 : x + y * kSide;
    }
    bool Wet(int v) const { return v >= 0 && level - height[v] > 1.0f; }
    float Depth(int v) const { return Wet(v) ? level - height[v] : 0.0f; }

    // Bits 0-6 for the kinds 1-7, plus the four headings' sum, folded into a checksum.
    unsigned Kinds(int v, float& headings) const
    {
        static constexpr float h[4] = {0.0f, 1.5707964f, 3.1415927f, 4.712389f};
        unsigned kinds = 0;
        const bool isBlocked = blocked[v] != 0;
        const float depth = Depth(v);
        int n[4];
        for (int d = 0; d < 4; ++d)
            n[d] = Neighbour(v, d);
        if (isBlocked)
            for (int d = 0; d < 4; ++d)
                if (n[d] < 0 || !blocked[n[d]])
                {
                    kinds |= 1u;
                    headings += h[d];
                    break;
                }
        if (!isBlocked && Wet(v))
            for (int d = 0; d < 4; ++d)
                if (!Wet(n[d]))
                {
                    kinds |= 4u;
                    headings += h[d];
                    break;
                }
        if (!isBlocked && depth < 50.0f && surface[v] == rock)
        {
            bool open = false;
            float best = height[v], heading = 0.0f;
            for (int d = 0; d < 4; ++d)
                if (n[d] >= 0)
                {
                    open = open || surface[n[d]] != rock;
                    if (height[n[d]] > best)
                    {
                        best = height[n[d]];
                        heading = h[d];
                    }
                }
            if (open)
            {
                kinds |= 2u;
                headings += heading;
            }
        }
        if (!isBlocked && surface[v] != 8)
            for (int d = 0; d < 4; ++d)
                if (n[d] >= 0 && surface[n[d]] == 8)
                {
                    kinds |= 8u;
                    headings += h[d];
                    break;
                }
        if (static_cast<int>(std::trunc(depth)) / 40 * 40 > 0)
            kinds |= 16u;
        if (!isBlocked && surface[v] == 11 && depth < 30.0f && n[0] >= 0 && n[1] >= 0 && n[2] >= 0 &&
            n[3] >= 0 && surface[n[0]] == 11 && surface[n[1]] == 11 && surface[n[2]] == 11 &&
            surface[n[3]] == 11)
            kinds |= 32u;
        const unsigned s = surface[v];
        if (!isBlocked && (s == 7 || s == 18 || (s >= 20 && s <= 22)) && weight[v] < 0.66f && depth < 30.0f)
            kinds |= 64u;
        return kinds;
    }
};

void BM_CollisionUpdate(benchmark::State& state)
{
    bench::StartTerrainBenchData("skyroute-collision-bench");
    TerrainImpl* terrain = collisionfixture::MakePaintedTerrain(kTiles, kTileVertices);
    if (!terrain)
    {
        state.SkipWithError("the terrain could not be made");
        return;
    }
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    collisionfixture::ApplyStartupSettings(*collision);
    const Clock::time_point loadStart = Clock::now();
    if (!collision->LoadPathEngine(kTiles, kTileVertices, collisionfixture::kCellSize))
    {
        state.SkipWithError("the collision world could not be loaded");
        return;
    }
    const double loadSeconds = Seconds(loadStart);

    PlainGround plain;
    const int count = kSide * kSide;
    plain.level = terrain->m_fWaterLevel;
    for (int v = 0; v < count; ++v)
    {
        const SurfaceData& s = terrain->m_kGroundGrid.Surfaces().GetCells()[v];
        plain.height.push_back(terrain->GetVertexHeight(v));
        plain.surface.push_back(s.m_uBaseSurface);
        plain.weight.push_back(s.m_fSnow);
        plain.blocked.push_back((s.m_uFlags & (SurfaceData::kBorder | SurfaceData::kBlocked)) != 0);
    }

    for (auto _ : state)
    {
        // The fastest of several passes each: one pass is a few milliseconds, which a busy
        // machine's interruptions would otherwise decide.
        double updateSeconds = 1e30;
        double plainSeconds = 1e30;
        for (int pass = 0; pass < kPasses; ++pass)
        {
            collision->m_iUpdateCursor = 0;
            const Clock::time_point start = Clock::now();
            for (int tick = 0; tick < kTicks; ++tick)
                collision->Update(EventData());
            updateSeconds = std::min(updateSeconds, Seconds(start));

            // The same vertices in the same order: the cursor's steps of one pass.
            const int steps = count / 125 + 1;
            unsigned checksum = 0;
            float headings = 0.0f;
            int cursor = 0;
            const Clock::time_point plainStart = Clock::now();
            for (int tick = 0; tick < kTicks; ++tick)
                for (int i = 0; i < steps; ++i)
                {
                    if (++cursor >= count)
                        cursor = 0;
                    checksum += plain.Kinds(cursor, headings);
                }
            plainSeconds = std::min(plainSeconds, Seconds(plainStart));
            benchmark::DoNotOptimize(checksum);
            benchmark::DoNotOptimize(headings);
        }

        state.counters["load_ms"] = loadSeconds * 1e3;
        state.counters["update_us_per_tick"] = updateSeconds * 1e6 / kTicks;
        state.counters["plain_us_per_tick"] = plainSeconds * 1e6 / kTicks;
        state.counters["ratio"] = updateSeconds / plainSeconds;

        // The plain kinds are the world's.
        for (int v = 0; v < count; v += 7)
        {
            float unused = 0.0f;
            const unsigned kinds = plain.Kinds(v, unused);
            for (int kind = 1; kind <= 7; ++kind)
                if (((kinds >> (kind - 1)) & 1u) != unsigned(collision->HasCellKind(v, kind)))
                {
                    state.SkipWithError("the plain kinds disagree with the world's tables");
                    break;
                }
        }
    }
    collision->ReleasePathEngine();
    terrain->Destroy();
    DATA()->Destroy();
}
} // namespace

BENCHMARK(BM_CollisionUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
