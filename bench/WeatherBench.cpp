// The weather's costs, one row each against its plain counterpart:
// - RainSlot: a rain slot holding about 20,000 live particles (weather emission, ageing,
//   position, the alpha fade and the wind) per particle per tick, against the particle
//   benchmark's configuration (age/death, gravity, drag, a colour over two keys, position,
//   bound) at the same count; "rain_vs_particles" is the ratio of their mean tick times
//   (at most 1.5 is the goal).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "base/graphics/AlphaModifier.h"
#include "base/graphics/WeatherSysEmitter.h"
#include "base/graphics/WindModifier.h"
#include "engine/animation/NiAnimation.h"
#include "engine/animation/NiColorData.h"
#include "engine/animation/NiColorKey.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/Engine.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRandom.h"
#include "engine/particles/NiPSysAgeDeathModifier.h"
#include "engine/particles/NiPSysBoundUpdateModifier.h"
#include "engine/particles/NiPSysColorModifier.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysDragModifier.h"
#include "engine/particles/NiPSysGravityModifier.h"
#include "engine/particles/NiPSysPositionModifier.h"
#include "engine/particles/NiParticle.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
constexpr std::uint16_t kRainCapacity = 30000;
constexpr double kRainParticles = 20000.0;
constexpr float kTick = 0.02f;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

NiPSysData* Storage(std::uint16_t capacity)
{
    return new NiPSysData(capacity, new NiPoint3[capacity], nullptr, new NiColorA[capacity], new float[capacity](),
                          new float[capacity](), nullptr);
}

void StartEngine()
{
    static const bool s_started = [] {
        NiAnimation::RegisterLibrary();
        NiParticle::RegisterLibrary();
        EngineStartup();
        return true;
    }();
    (void)s_started;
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
        StartEngine();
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

    explicit ParticleRig(std::uint16_t count)
    {
        StartEngine();
        NiPSysData* data = Storage(count);
        system = new NiParticleSystem(data, true);
        root->AttachChild(system);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const std::uint16_t slot = data->AddParticle();
            const float t = static_cast<float>(i) * 0.001f;
            data->GetVertices()[slot] = NiPoint3(std::cos(t) * 5.0f, std::sin(t) * 5.0f, float(i % 100) * 0.1f);
            data->GetRadii()[slot] = 0.1f;
            data->GetSizes()[slot] = 1.0f;
            data->GetParticleStates()[slot] = NiParticleState{
                NiPoint3(float(i % 7) - 3.0f, float(i % 5) - 2.0f, 4.0f), NiPoint3::UNIT_X, 0.0f, 1.0e9f, 0.0f, 0, 0};
        }
        data->ResolveAddedParticles();
        system->AddModifier(new NiPSysAgeDeathModifier("Age", 0));
        auto* gravity = new NiPSysGravityModifier("Gravity", 1);
        gravity->SetGravityObject(root);
        gravity->SetGravityAxis(NiPoint3(0, 0, -1));
        system->AddModifier(gravity);
        auto* drag = new NiPSysDragModifier("Drag", 2);
        drag->SetDragObject(root);
        drag->SetDragAxis(NiPoint3::UNIT_Z);
        system->AddModifier(drag);
        auto* colors = new NiColorData;
        const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_COLOR, LINKEY);
        NiAnimationKey* keys = kind.m_pfnNewKeys(2);
        static_cast<NiColorKey*>(keys)[0] = NiColorKey{{0.0f}, NiColorA(1.0f, 0.9f, 0.2f, 1.0f)};
        static_cast<NiColorKey*>(keys)[1] = NiColorKey{{1.0f}, NiColorA(0.2f, 0.2f, 0.2f, 0.0f)};
        colors->ReplaceKeys(keys, 2, LINKEY);
        auto* color = new NiPSysColorModifier("Color", 3);
        color->SetColorData(colors);
        system->AddModifier(color);
        system->AddModifier(new NiPSysPositionModifier("Position", 4));
        system->AddModifier(new NiPSysBoundUpdateModifier("Bound", 5));
        root->Update(0.0f);
        system->UpdateSystem(0.0f);
    }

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
        rain += Seconds(start);
        live += s_rain->Live();
    }
    const auto runs = static_cast<double>(state.iterations());
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < state.iterations(); ++i)
        s_particles->Tick();
    const double particles = Seconds(start) / runs;
    state.counters["live"] = live / runs;
    state.counters["ns_per_particle"] = rain / runs / (live / runs) * 1e9;
    state.counters["particles_ns_per_particle"] = particles / kRainParticles * 1e9;
    state.counters["rain_vs_particles"] = (rain / runs / (live / runs)) / (particles / kRainParticles);
}

// One row per weather cost.
struct WeatherRow
{
    const char* name;
    void (*run)(benchmark::State&);
};
const WeatherRow kWeatherRows[] = {
    {"RainSlot", RainSlot},
};
} // namespace

int main(int argc, char** argv)
{
    for (const WeatherRow& row : kWeatherRows)
        benchmark::RegisterBenchmark(row.name, row.run)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
