// One frame of 100,000 particles (two systems of 50,000: particle counts are 16-bit)
// through age/death (nobody dies), gravity, drag, a colour over two linear keys, position
// and a bound of every particle, against a flat structure-of-arrays loop doing the same
// arithmetic. The "systems_vs_flat" column of the Systems row is the ratio of their mean
// times over as many iterations (at most 3 is the goal); "ns_per_particle" is each row's
// cost of one particle's frame.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/shared/ReferenceParticles.h"
#include "engine/main/NiNode.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
using benchparticles::kFirstColor;
using benchparticles::kLastColor;
using benchparticles::StartPosition;
using benchparticles::StartVelocity;

// This fits the 16-bit limit of 65,535. kSystems is 32-bit, so kSystems * kParticles is computed
// unsigned in 32 bits and gives 100,000 without wrapping.
constexpr std::uint16_t kParticles = 50000;
constexpr std::uint32_t kSystems = 2;
constexpr float kFrame = 1.0f / 30.0f;

struct Rig
{
    NiRefPtr<NiNode> root = new NiNode;
    NiParticleSystem* systems[kSystems] = {};
    float time = 0.0f;

    Rig()
    {
        // The loop variable is a reference to the pointer, so each assignment fills a slot of the
        // array itself.
        for (NiParticleSystem*& system : systems)
            system = benchparticles::BuildReferenceSystem(root, kParticles);
    }

    void Frame()
    {
        // Time moves before the update, so the first frame already has a step of 1/30 s instead of
        // zero. Flat::Frame keeps the same order.
        time += kFrame;
        for (NiParticleSystem* system : systems)
        {
            system->UpdateSystem(time);
            benchmark::DoNotOptimize(system->GetPSysData()->GetBound());
        }
    }
};

// The same per-particle arithmetic over plain arrays, one array per quantity (the deaths
// are only counted: none happen).
struct Flat
{
    // Both systems share these arrays back to back: indices 0 to 49,999 are the first, 50,000 to
    // 99,999 the second.
    std::vector<float> px, py, pz, vx, vy, vz, age, life, last, radius, size, r, g, b, a;
    float time = 0.0f;
    float boundCenter[3] = {};
    float boundRadius = 0.0f;

    Flat()
    {
        for (std::uint32_t i = 0; i < kSystems * kParticles; ++i)
        {
            // The remainder restarts the sequence for the second system: particle 50,000 starts
            // exactly where particle 0 does.
            const NiPoint3 p = StartPosition(i % kParticles);
            const NiPoint3 v = StartVelocity(i % kParticles);
            px.push_back(p.x);
            py.push_back(p.y);
            pz.push_back(p.z);
            vx.push_back(v.x);
            vy.push_back(v.y);
            vz.push_back(v.z);
            age.push_back(0.0f);
            // At 1/30 s a frame, an age would need about 30 billion frames to reach this, so the
            // death test runs but stays false.
            life.push_back(1.0e9f);
            last.push_back(0.0f);
            radius.push_back(0.1f);
            size.push_back(1.0f);
        }
        r.resize(px.size());
        g.resize(px.size());
        b.resize(px.size());
        a.resize(px.size());
    }

    void Frame()
    {
        time += kFrame;
        for (std::uint32_t s = 0; s < kSystems; ++s)
            System(s * kParticles, (s + 1) * kParticles);
    }

    // Steps the half-open range [begin, end). It must not be empty, because the particle at begin
    // is read to seed the bounds.
    void System(std::uint32_t begin, std::uint32_t end)
    {
        const float t = time;
        // Gravity: strength 1 (x 1.6) along -Z from the origin; drag: 5% along Z per 1/30 s.
        const float pull = -1.6f;
        const float percentage = 0.05f;
        float low[3] = {px[begin], py[begin], pz[begin]};
        float high[3] = {px[begin], py[begin], pz[begin]};
        std::uint32_t dead = 0;
        for (std::uint32_t i = begin; i < end; ++i)
        {
            // The step comes from the particle's own last update, so last[i] must be set to t only
            // after this read.
            const float dt = t - last[i];
            age[i] += dt;
            dead += age[i] > life[i] ? 1u : 0u;
            vz[i] += pull * dt;
            const float distance = std::sqrt(px[i] * px[i] + py[i] * py[i] + pz[i] * pz[i]);
            // Any finite distance passes, so the square root is paid for every particle; only an
            // infinite one skips the drag.
            if (!(distance > 3.4028235e38f))
            {
                // For a 1/30 s frame k is about 1, so a vz of -1 becomes about -0.95. Once k *
                // percentage exceeds 1, at steps above roughly 0.67 s, vz is set to zero rather
                // than reversed.
                const float k = dt * 30.000029f;
                vz[i] -= k * percentage > 1.0f ? vz[i] : percentage * k * vz[i];
            }
            const float share = std::min(std::max(age[i] / life[i], 0.0f), 1.0f);
            r[i] = kFirstColor.r + share * (kLastColor.r - kFirstColor.r);
            g[i] = kFirstColor.g + share * (kLastColor.g - kFirstColor.g);
            b[i] = kFirstColor.b + share * (kLastColor.b - kFirstColor.b);
            a[i] = kFirstColor.a + share * (kLastColor.a - kFirstColor.a);
            // Positions use the velocity just changed by gravity and drag, so moving these lines
            // above those steps would change the motion.
            px[i] += dt * vx[i];
            py[i] += dt * vy[i];
            pz[i] += dt * vz[i];
            last[i] = t;
            const float reach = radius[i] * size[i];
            low[0] = std::min(low[0], px[i] - reach);
            low[1] = std::min(low[1], py[i] - reach);
            low[2] = std::min(low[2], pz[i] - reach);
            high[0] = std::max(high[0], px[i] + reach);
            high[1] = std::max(high[1], py[i] + reach);
            high[2] = std::max(high[2], pz[i] + reach);
        }
        float diagonal = 0.0f;
        for (int k = 0; k < 3; ++k)
        {
            // The sphere is centred on the box and reaches its corners: sides of 2, 2 and 1 give a
            // diagonal of 3 and a radius of 1.5.
            boundCenter[k] = (low[k] + high[k]) * 0.5f;
            diagonal += (high[k] - low[k]) * (high[k] - low[k]);
        }
        boundRadius = std::sqrt(diagonal) * 0.5f;
        // Without these two sinks the optimizer could drop work whose results nothing reads.
        benchmark::DoNotOptimize(boundRadius);
        benchmark::DoNotOptimize(dead);
    }
};

Rig& GetRig()
{
    // Built on first use and kept until exit, so repeated calls of the benchmark function carry on
    // from the particles' current state, and construction stays outside the timed loops.
    static Rig* s_rig = new Rig;
    return *s_rig;
}

Flat& GetFlat()
{
    static Flat* s_flat = new Flat;
    return *s_flat;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Advances the same Flat that FlatLoop uses and reads the clock once around the whole batch. runs
// must be above zero, as it is the divisor.
double MeanFlat(std::int64_t runs)
{
    Flat& flat = GetFlat();
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t run = 0; run < runs; ++run)
        flat.Frame();
    return Seconds(start) / static_cast<double>(runs);
}

constexpr double kTotal = static_cast<double>(kSystems) * kParticles;

void FlatLoop(benchmark::State& state)
{
    Flat& flat = GetFlat();
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        flat.Frame();
        total += Seconds(start);
    }
    // Seconds per frame, divided by particles, then scaled to nanoseconds: a 1 ms frame gives 10
    // ns per particle.
    state.counters["ns_per_particle"] = total / static_cast<double>(state.iterations()) / kTotal * 1e9;
}

void Systems(benchmark::State& state)
{
    Rig& rig = GetRig();
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        rig.Frame();
        total += Seconds(start);
    }
    const double systems = total / static_cast<double>(state.iterations());
    // This runs after the state loop has ended, so the flat frames add nothing to the time
    // reported for this row.
    const double flat = MeanFlat(state.iterations());
    state.counters["ns_per_particle"] = systems / kTotal * 1e9;
    state.counters["flat_ns_per_particle"] = flat / kTotal * 1e9;
    state.counters["systems_vs_flat"] = systems / flat;
}
} // namespace

// The unit affects only the library's own time columns; the counters keep the units they were
// computed in.
BENCHMARK(FlatLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(Systems)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
