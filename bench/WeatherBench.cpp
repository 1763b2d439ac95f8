// The weather and radar work that runs every tick, each row against a plain loop doing the
// same arithmetic on arrays made once. Both sides of a row report nanoseconds per item;
// the row itself also reports "vs_loop", the ratio of their mean times over as many runs.
//
//   rain:  a rain slot holding about 20,000 live particles (weather emission, ageing,
//          position, the alpha fade and the wind) per particle per tick, against the particle
//          benchmark's configuration (age/death, gravity, drag, a colour over two keys,
//          position, bound) at the same count; "rain_vs_particles" (at most 1.5 is the goal).
//   radar: RadarMap::UpdateTexture, the steps of one full pass over a 513-vertex terrain
//          (objects looked up per cell, water test, surface colour, sun shading, snow),
//          per texel, against a loop writing the same shaded colours (at most 2 is the goal).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/graphics/AlphaModifier.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/RadarMap.h"
#include "base/graphics/WeatherSysEmitter.h"
#include "base/graphics/WindModifier.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "bench/TerrainBenchData.h"
#include "bench/shared/ReferenceParticles.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRandom.h"
#include "engine/particles/NiPSysAgeDeathModifier.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysPositionModifier.h"
#include "engine/particles/NiParticleSystem.h"
#include "platform/win32/Win32.h"

namespace
{
double WeatherSeconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// --- rain --------------------------------------------------------------------------------

constexpr std::uint16_t kRainCapacity = 30000;
constexpr double kRainParticles = 20000.0;
constexpr float kTick = 0.02f;

NiPSysData* Storage(std::uint16_t capacity)
{
    return new NiPSysData(capacity, new NiPoint3[capacity], nullptr, new NiColorA[capacity], new float[capacity](),
                          new float[capacity](), nullptr);
}

// A rain slot's system: pre-aged drops of 2 s emitted at 40,000 a second settle at about
// 20,000 live (the ageing counts a drop's initial age once more on its first step, so a drop
// lives a quarter of its span on average).
struct RainRig
{
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiCamera> camera = new NiCamera;
    NiParticleSystem* system = nullptr;
    float time = 0.0f;

    RainRig()
    {
        benchparticles::StartParticleEngine();
        NiRandom::Seed(1);
        system = new NiParticleSystem(Storage(kRainCapacity), true);
        root->AttachChild(system);
        camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.4f, -0.4f, 10.0f, 5000.0f, false));
        camera->Update(0.0f);
        WeatherEffectSettings rain;
        rain.numpps = 40000.0f;
        rain.speed = 900.0f;
        rain.speedVariation = 100.0f;
        rain.declination = 3.1415927f;
        rain.declinationVariation = 0.05f;
        rain.lifeSpan = 2.0f;
        rain.emitterRadius = 1500.0f;
        auto* emitter = new WeatherSysEmitter(rain);
        emitter->m_pCamera = camera;
        system->AddModifier(new NiPSysAgeDeathModifier("Age", 0));
        system->AddModifier(new NiPSysPositionModifier("Position", 500));
        system->AddModifier(emitter);
        system->AddModifier(new AlphaModifier);
        auto* wind = new WindModifier;
        wind->m_fSpeed = 80.0f;
        wind->m_fAngle = 0.7f;
        system->AddModifier(wind);
        // Three seconds settle the count.
        for (int i = 0; i < 150; ++i)
            Tick();
    }

    void Tick()
    {
        time += kTick;
        system->UpdateSystem(time);
        benchmark::DoNotOptimize(system->GetPSysData()->GetActiveVertexCount());
    }
    std::uint16_t Live() const { return system->GetPSysData()->GetActiveVertexCount(); }
};

// The particle benchmark's configuration with as many particles, none dying.
struct ParticleRig
{
    NiRefPtr<NiNode> root = new NiNode;
    NiParticleSystem* system = nullptr;
    float time = 0.0f;

    explicit ParticleRig(std::uint16_t count) : system(benchparticles::BuildReferenceSystem(root, count)) {}

    void Tick()
    {
        time += kTick;
        system->UpdateSystem(time);
        benchmark::DoNotOptimize(system->GetPSysData()->GetBound());
    }
};

void RainSlot(benchmark::State& state)
{
    static RainRig* s_rain = new RainRig;
    static ParticleRig* s_particles = new ParticleRig(static_cast<std::uint16_t>(kRainParticles));
    double rain = 0.0;
    double live = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        s_rain->Tick();
        rain += WeatherSeconds(start);
        live += s_rain->Live();
    }
    const auto runs = static_cast<double>(state.iterations());
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < state.iterations(); ++i)
        s_particles->Tick();
    const double particles = WeatherSeconds(start) / runs;
    state.counters["live"] = live / runs;
    state.counters["ns_per_particle"] = rain / runs / (live / runs) * 1e9;
    state.counters["particles_ns_per_particle"] = particles / kRainParticles * 1e9;
    state.counters["rain_vs_particles"] = (rain / runs / (live / runs)) / (particles / kRainParticles);
}

// --- radar -------------------------------------------------------------------------------

constexpr int32 kRadarTiles = 32;
constexpr int32 kRadarTileVertices = 17; // 513 vertices a side

struct RadarBench
{
    NiRefPtr<NiDX9Renderer> renderer;
    uint32 n = 0;
    // The loop's inputs: the shaded colour's parts per texel.
    std::vector<NiColor> colours;
    std::vector<NiPoint3> normals;
    std::vector<float> snow;
    std::vector<uint8> texels;
    NiPoint3 light;
};

// The engine, a recording-device renderer, a data tree with the terrain's settings, a
// terrain of rolling hills with surfaces in patches and snow on the heights, its cell
// partition, a sun, and the radar map; made once.
RadarBench* StartRadar()
{
    static RadarBench* s_bench = []() -> RadarBench*
    {
        benchparticles::StartParticleEngine();
        auto* bench = new RadarBench;
        bench->renderer = NiDX9Renderer::Create(640, 480, 0, nullptr, nullptr, 0, NiDX9Renderer::DEVDESC_PURE, 0, 0,
                                                1, 1, 0, 1, 0);
        bench::StartTerrainBenchData("skyroute_weatherbench");
        TerrainImpl* terrain = TERRAINIMPL();
        terrain->m_bWaterSimulationRequested = false;
        if (!bench->renderer || !terrain->Init(kRadarTiles, kRadarTileVertices, 50.0f, 1))
            return nullptr;
        const int32 n = terrain->GetSize();
        STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
        STDvector<SurfaceData>& surfaces = terrain->m_kGroundGrid.Surfaces().GetCells();
        for (int32 y = 0; y < n; ++y)
            for (int32 x = 0; x < n; ++x)
            {
                const auto i = static_cast<std::size_t>(x + y * n);
                const float height =
                    200.0f * std::sin(0.05f * static_cast<float>(x)) * std::cos(0.04f * static_cast<float>(y));
                heights[i] = height / terrain->GetWorldSize();
                surfaces[i].m_uBaseSurface = static_cast<uint32>(4 + (x / 11 + y / 7) % 12);
                surfaces[i].m_fSnow = height > 150.0f ? 1.0f : 0.0f;
            }
        terrain->m_kGroundGrid.ComputeNormals();
        CELLPARTITIONSYSTEM()->Initialize({});
        LIGHTSYSTEM()->m_kMasterDirection = NiPoint3(0.3f, 0.4f, -0.866f);
        RadarMap* radar = RADARMAP();
        if (!radar->Initialize())
            return nullptr;

        bench->n = static_cast<uint32>(n);
        bench->light = LIGHTSYSTEM()->m_kMasterDirection;
        for (int32 i = 0; i < n * n; ++i)
        {
            bench->colours.push_back(RadarMap::GetDefaultSurfaceColor(surfaces[std::size_t(i)].m_uBaseSurface));
            bench->normals.push_back(terrain->m_kGroundGrid.Normals().GetCells()[std::size_t(i)]);
            bench->snow.push_back(surfaces[std::size_t(i)].m_fSnow * 0.25f);
        }
        const uint32 w = radar->m_uiTextureSize;
        bench->texels.assign(std::size_t{w} * w * 4, 0);
        return bench;
    }();
    return s_bench;
}

uint8 LoopByte(float component)
{
    return component >= 1.0f ? 255 : component > 0.0f ? static_cast<uint8>(component * 255.0f) : 0;
}

// The same shaded colours into a plain texel array.
void RadarLoopPass(RadarBench& bench)
{
    const uint32 n = bench.n;
    const uint32 w = static_cast<uint32>(std::sqrt(static_cast<double>(bench.texels.size() / 4)));
    for (uint32 r = 0; r < n; ++r)
        for (uint32 x = 0; x < n; ++x)
        {
            const uint32 c = x + r * n;
            const float shade = std::max(0.5f, -bench.normals[c].Dot(bench.light));
            const NiColor& base = bench.colours[c];
            uint8* texel = &bench.texels[4 * (std::size_t{x} + std::size_t{n - 1 - r} * w)];
            texel[0] = LoopByte(std::min(1.0f, shade * base.r + bench.snow[c]));
            texel[1] = LoopByte(std::min(1.0f, shade * base.g + bench.snow[c]));
            texel[2] = LoopByte(std::min(1.0f, shade * base.b + bench.snow[c]));
            texel[3] = 255;
        }
    benchmark::DoNotOptimize(bench.texels.data());
}

// The map's steps until its pass completes.
void RadarMapPass()
{
    RadarMap* radar = RADARMAP();
    const EventData tick{};
    do
        radar->UpdateTexture(tick);
    while (radar->m_uiNextRow != 0);
    benchmark::DoNotOptimize(radar->m_kMapTexture.m_Pixels.data());
}

void BM_RadarUpdateTexture(benchmark::State& state)
{
    RadarBench* bench = StartRadar();
    if (!bench)
    {
        state.SkipWithError("no terrain or renderer");
        return;
    }
    double map = 0.0;
    double loop = 0.0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        RadarMapPass();
        map += WeatherSeconds(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        RadarLoopPass(*bench);
        loop += WeatherSeconds(start);
        state.ResumeTiming();
    }
    const double texels = static_cast<double>(bench->n) * bench->n * static_cast<double>(state.iterations());
    state.counters["ns_per_texel"] = map * 1e9 / texels;
    state.counters["loop_ns_per_texel"] = loop * 1e9 / texels;
    state.counters["vs_loop"] = loop > 0.0 ? map / loop : 0.0;
}

// --- the rows --------------------------------------------------------------------------------

struct WeatherRow
{
    const char* name;
    void (*run)(benchmark::State&);
};
const WeatherRow kWeatherRows[] = {
    {"rain/RainSlot_20000", &RainSlot},
    {"radar/UpdateTexture_513", &BM_RadarUpdateTexture},
};

const bool s_weatherRegistered = []
{
    for (const WeatherRow& row : kWeatherRows)
        benchmark::RegisterBenchmark(row.name, row.run)->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace

BENCHMARK_MAIN();
