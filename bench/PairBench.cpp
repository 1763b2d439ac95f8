// Pair routines of the bounding volumes, per family, on the same 4,096 seeded moving
// pairs (hits and misses mixed): each row times the test over all pairs, then the find,
// in the same run. Columns: "tests_per_s", "finds_per_s", "find_vs_test" (the find's mean
// time over the test's), "hits" (pairs the test passes) and "allocs_per_call" (counted
// by the global operator new below; 0 is the goal).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiCollision.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/main/Engine.h"
#include "engine/main/NiRotMatrix.h"

namespace
{
constexpr int kPairs = 4096;
// Takes the second place of a Family where a bare triangle stands instead of a volume. Pairs has
// to check for it before calling Volume, which would build a half space from it.
constexpr int kTriangle = -1;

// The first kind must be a real volume type; only the second may be kTriangle.
struct Family
{
    const char* name;
    int first;
    int second;
};

// The position in this table is both the benchmark's argument and part of the random seed, so a
// row inserted in the middle gives each later family other pairs and another hit count. New rows
// belong at the end.
constexpr Family kFamilies[] = {
    {"sphere-sphere", NiBoundingVolume::SPHERE_BV, NiBoundingVolume::SPHERE_BV},
    {"capsule-sphere", NiBoundingVolume::CAPSULE_BV, NiBoundingVolume::SPHERE_BV},
    {"capsule-capsule", NiBoundingVolume::CAPSULE_BV, NiBoundingVolume::CAPSULE_BV},
    {"sphere-triangle", NiBoundingVolume::SPHERE_BV, kTriangle},
    {"capsule-triangle", NiBoundingVolume::CAPSULE_BV, kTriangle},
    {"halfspace-sphere", NiBoundingVolume::HALFSPACE_BV, NiBoundingVolume::SPHERE_BV},
    {"halfspace-box", NiBoundingVolume::HALFSPACE_BV, NiBoundingVolume::BOX_BV},
    {"halfspace-capsule", NiBoundingVolume::HALFSPACE_BV, NiBoundingVolume::CAPSULE_BV},
    {"halfspace-halfspace", NiBoundingVolume::HALFSPACE_BV, NiBoundingVolume::HALFSPACE_BV},
    {"halfspace-triangle", NiBoundingVolume::HALFSPACE_BV, kTriangle},
    {"box-box", NiBoundingVolume::BOX_BV, NiBoundingVolume::BOX_BV},
    {"box-triangle", NiBoundingVolume::BOX_BV, kTriangle},
    {"box-sphere", NiBoundingVolume::BOX_BV, NiBoundingVolume::SPHERE_BV},
    {"box-capsule", NiBoundingVolume::BOX_BV, NiBoundingVolume::CAPSULE_BV},
};

// A null b marks a triangle pair: only then are the corners filled in, and velocityB moves the
// triangle instead of b.
struct Pair
{
    std::unique_ptr<NiBoundingVolume> a;
    std::unique_ptr<NiBoundingVolume> b;
    NiPoint3 velocityA;
    NiPoint3 velocityB;
    NiPoint3 corners[3];
    float dt;
};

class Source
{
public:
    explicit Source(unsigned int seed) : m_kEngine(seed) {}
    float Next(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_kEngine); }
    NiPoint3 Vector(float range)
    {
        // Each component is drawn on its own, so the point lies in a cube, not a ball: with range
        // 4 a velocity can be up to about 6.9 long.
        return NiPoint3(Next(-range, range), Next(-range, range), Next(-range, range));
    }
    NiPoint3 Direction()
    {
        // The small offset turns an all-zero draw into (0, 0.001, 0), which still has a direction
        // to normalise.
        NiPoint3 v = Vector(1.0f) + NiPoint3(0.0f, 0.001f, 0.0f);
        v.Normalize();
        return v;
    }
    // Positions stay within 3 of the origin on each axis while sizes are of similar order, which
    // is what mixes hits with misses. Any kind not matched by the first three tests becomes a half
    // space.
    std::unique_ptr<NiBoundingVolume> Volume(int kind)
    {
        if (kind == NiBoundingVolume::SPHERE_BV)
            return std::make_unique<NiSphereBV>(Next(0.1f, 1.5f), Vector(3.0f));
        if (kind == NiBoundingVolume::CAPSULE_BV)
        {
            // Drawn ahead because it is used twice: the second argument is the radius plus a draw,
            // so it never falls below the radius. A radius of 0.4 and a draw of 1.5 give 1.9.
            const float radius = Next(0.1f, 1.0f);
            return std::make_unique<NiCapsuleBV>(radius, radius + Next(0.0f, 2.0f), Vector(3.0f),
                                                 Direction());
        }
        if (kind == NiBoundingVolume::BOX_BV)
        {
            // The columns of one rotation serve as the box's axes, as they are perpendicular to
            // each other; three separate Direction() results would not be.
            NiRotMatrix rotate;
            rotate.FromAnglesXYZ(Next(-3.0f, 3.0f), Next(-3.0f, 3.0f), Next(-3.0f, 3.0f));
            return std::make_unique<NiBoxBV>(NiPoint3(Next(0.1f, 1.5f), Next(0.1f, 1.5f), Next(0.1f, 1.5f)),
                                             Vector(3.0f), rotate.GetColumn(0), rotate.GetColumn(1),
                                             rotate.GetColumn(2));
        }
        return std::make_unique<NiHalfSpaceBV>(Vector(3.0f), Direction());
    }

private:
    std::mt19937 m_kEngine;
};

// The pairs of every family, made once: every row times the same inputs.
const std::vector<Pair>& Pairs(int family)
{
    // Kept for the whole process, since the library may call BM_Pairs several times per row. An
    // empty vector means the family is not made yet; filling it takes no lock, so the benchmark
    // has to stay on one thread.
    static std::vector<Pair> all[std::size(kFamilies)];
    std::vector<Pair>& pairs = all[family];
    if (pairs.empty())
    {
        // Seeding by family keeps a row's pairs the same when a filter runs it alone: family 3
        // uses 4099 whether or not 0 to 2 ran.
        Source source(4096u + static_cast<unsigned int>(family));
        const Family& f = kFamilies[family];
        for (int i = 0; i < kPairs; ++i)
        {
            // All draws share one engine, so adding, removing or reordering one changes the rest
            // of this pair and those after it.
            Pair p;
            p.a = source.Volume(f.first);
            p.velocityA = source.Vector(4.0f);
            if (f.second == kTriangle)
            {
                const NiPoint3 center = source.Vector(3.0f);
                for (NiPoint3& corner : p.corners)
                    corner = center + source.Vector(1.5f);
            }
            else
            {
                p.b = source.Volume(f.second);
            }
            p.velocityB = source.Vector(4.0f);
            p.dt = source.Next(0.0f, 1.0f);
            pairs.push_back(std::move(p));
        }
    }
    return pairs;
}

bool Test(const Pair& p)
{
    if (!p.b)
        return NiBoundingVolume::TestTriangle(p.dt, *p.a, p.velocityA, p.corners[0], p.corners[1],
                                              p.corners[2], p.velocityB);
    return NiBoundingVolume::Test(p.dt, *p.a, p.velocityA, *p.b, p.velocityB);
}

bool Find(const Pair& p)
{
    // The outputs are dropped; only the returned bool is counted.
    float time;
    NiPoint3 point;
    NiPoint3 normalA;
    NiPoint3 normalB;
    if (!p.b)
        return NiBoundingVolume::FindTriangle(p.dt, *p.a, p.velocityA, p.corners[0], p.corners[1],
                                              p.corners[2], p.velocityB, &time, &point, true, &normalA,
                                              &normalB);
    return NiBoundingVolume::Find(p.dt, *p.a, p.velocityA, *p.b, p.velocityB, &time, &point, true, &normalA,
                                  &normalB);
}

// Reads the clock once around the whole pass, so its cost is spread over all pairs. The count
// restarts at zero, leaving hits with one pass's figure however many iterations run.
template <class Call> double SecondsOver(const std::vector<Pair>& pairs, Call call, int& hits)
{
    const auto start = std::chrono::steady_clock::now();
    hits = 0;
    for (const Pair& p : pairs)
        hits += call(p) ? 1 : 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Pairs(benchmark::State& state)
{
    // The static's initialiser runs once per process, and the comma operator keeps the
    // registration ahead of the startup.
    static const bool started = (NiCollision::RegisterLibrary(), EngineStartup(), true);
    (void)started;
    const int family = static_cast<int>(state.range(0));
    const std::vector<Pair>& pairs = Pairs(family);
    state.SetLabel(kFamilies[family].name);
    double testSeconds = 0.0;
    double findSeconds = 0.0;
    int hits = 0;
    int found = 0;
    // Read after Pairs has built its volumes, so their allocations stay out of the figure.
    const std::uint64_t allocationsBefore = benchsupport::AllocationCount();
    for (auto _ : state)
    {
        testSeconds += SecondsOver(pairs, &Test, hits);
        findSeconds += SecondsOver(pairs, &Find, found);
        benchmark::DoNotOptimize(hits + found);
    }
    const std::uint64_t allocations = benchsupport::AllocationCount() - allocationsBefore;
    // Calls of one routine: 10 iterations make 40,960. Allocations are divided by twice that, as
    // the loop runs both the test and the find.
    const double calls = static_cast<double>(state.iterations()) * kPairs;
    state.counters["tests_per_s"] = testSeconds > 0.0 ? calls / testSeconds : 0.0;
    state.counters["finds_per_s"] = findSeconds > 0.0 ? calls / findSeconds : 0.0;
    state.counters["find_vs_test"] = testSeconds > 0.0 ? findSeconds / testSeconds : 0.0;
    state.counters["hits"] = hits;
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / (2.0 * calls);
}
} // namespace

// DenseRange includes both ends, hence the minus one: 14 families give the arguments 0 to 13.
BENCHMARK(BM_Pairs)->DenseRange(0, static_cast<int>(std::size(kFamilies)) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
