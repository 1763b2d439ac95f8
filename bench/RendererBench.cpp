// A million device state sets (render, texture-stage and sampler states, 90% of them
// repeating the value already set) through the render-state cache, beside the same
// sequence sent straight to the recording device in counting mode. Each row reports
// "ns_per_call"; the cache row adds "ns_per_filtered_set", the cache's time per set on a
// sequence where every set repeats (at most 5 is the goal), and the device's time per
// call over the cache's per call ("device_vs_cache") and per filtered set
// ("device_vs_filtered_set", at least 10 is the goal).
//
// Then one renderer frame on the recording device in counting mode (ClearTarget,
// BeginScene, SetViewCamera, SetModelTransform, EndScene, PresentFrame): "us_per_frame",
// and against the same device calls made straight on the device ("renderer_vs_device").
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/main/NiViewRect.h"
#include "platform/d3d9/D3DX9Math.h"
#include "engine/main/NiRefPtr.h"

namespace
{
// Length of each sequence and the divisor that turns a run's seconds into time per set. A run of 2
// ms gives 0.002 * 1e9 / 1,000,000 = 2 ns per set.
constexpr std::uint32_t kSets = 1000000;

// One recorded call, packed so that a sequence stays small and is read straight through. With the
// usual alignment it takes 8 bytes, about 8 MB for a sequence.
struct Set
{
    enum Kind : std::uint8_t
    {
        RENDER,
        STAGE,
        SAMPLER,
    };
    Kind kind;
    // Stays 0 for RENDER sets, which have no stage, and runs from 0 to 3 for the other two kinds.
    std::uint8_t stage;
    // Holds the Direct3D number for RENDER and STAGE but the engine's sampler number for SAMPLER,
    // so it can only be read together with kind.
    std::uint16_t state;
    std::uint32_t value;
};

constexpr D3DRENDERSTATETYPE kRenderStates[] = {
    D3DRS_ZENABLE,        D3DRS_ZWRITEENABLE, D3DRS_ALPHATESTENABLE, D3DRS_SRCBLEND,  D3DRS_DESTBLEND,
    D3DRS_CULLMODE,       D3DRS_ZFUNC,        D3DRS_ALPHAREF,        D3DRS_ALPHAFUNC, D3DRS_ALPHABLENDENABLE,
    D3DRS_FOGENABLE,      D3DRS_LIGHTING,     D3DRS_SPECULARENABLE,  D3DRS_FILLMODE,  D3DRS_NORMALIZENORMALS,
    D3DRS_STENCILENABLE,
};
constexpr D3DTEXTURESTAGESTATETYPE kStageStates[] = {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_ALPHAOP,
                                                     D3DTSS_ALPHAARG1, D3DTSS_TEXCOORDINDEX};
// Engine sampler numbers: address U and V, the three filters.
constexpr std::uint32_t kSamplerStates[] = {0, 1, 4, 5, 6};

// Setup shared by all four benchmarks. The order in the constructor matters: the device and the
// cache come from the renderer, and the sequences are built from the values the cache holds after
// InitDefaults. Both sequences are made before any set is sent, so they start from the same
// values.
struct Bench
{
    Bench()
    {
        renderer = NiDX9Renderer::Create(640, 480, 0, nullptr, nullptr, 0, NiDX9Renderer::DEVDESC_PURE, 0, 0, 1, 1,
                                          0, 1, 0);
        device = renderer->GetD3DDevice();
        cache = new NiDX9StateCache(renderer, renderer->GetDeviceCaps(), true, true, false, false);
        cache->InitDefaults();
        mixed = MakeSequence(10);
        repeating = MakeSequence(0);
    }

    // Sets whose value changes in changePercent of them, starting from the values the
    // cache holds, in a fixed pseudo-random order.
    std::vector<Set> MakeSequence(std::uint32_t changePercent) const
    {
        std::vector<Set> sets;
        sets.reserve(kSets);
        // The fixed seed gives the same sequence on every run, so timings from different builds
        // cover the same work.
        std::uint32_t seed = 12345;
        // A linear congruential generator that relies on unsigned wraparound at 32 bits. The low
        // bits of such a generator repeat after very few steps, and the small remainders taken
        // below would expose that, so the lowest 8 bits are dropped.
        const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
        // These tables follow the last value sent for each state. Without them a set could not be
        // made to repeat, or differ from, the one before it for the same state.
        std::uint32_t renderValues[std::size(kRenderStates)];
        std::uint32_t stageValues[4][std::size(kStageStates)];
        std::uint32_t samplerValues[4][std::size(kSamplerStates)];
        for (std::size_t i = 0; i < std::size(kRenderStates); ++i)
            renderValues[i] = cache->GetRenderState(kRenderStates[i]);
        for (std::uint32_t stage = 0; stage < 4; ++stage)
        {
            for (std::size_t i = 0; i < std::size(kStageStates); ++i)
                stageValues[stage][i] = cache->GetTextureStageState(stage, kStageStates[i]);
            for (std::size_t i = 0; i < std::size(kSamplerStates); ++i)
                samplerValues[stage][i] = cache->GetSamplerState(stage, kSamplerStates[i]);
        }
        for (std::uint32_t n = 0; n < kSets; ++n)
        {
            // With changePercent 10 about 100,000 of the million sets change their value; with 0
            // the test is never true and each set repeats the starting value.
            const bool change = next() % 100 < changePercent;
            // Drawn for RENDER sets too, although they ignore it. Each pass thus takes three
            // numbers whatever its kind, and the mixed and repeating sequences visit the same
            // states in the same order, differing only in values.
            const auto stage = static_cast<std::uint8_t>(next() % 4);
            std::uint32_t* value = nullptr;
            Set set{};
            // The kinds take strict turns, giving each a third of the sets, with the one left over
            // going to RENDER.
            switch (n % 3)
            {
            case 0: {
                const std::uint32_t i = next() % std::size(kRenderStates);
                set = {Set::RENDER, 0, static_cast<std::uint16_t>(kRenderStates[i]), 0};
                value = &renderValues[i];
                break;
            }
            case 1: {
                const std::uint32_t i = next() % std::size(kStageStates);
                set = {Set::STAGE, stage, static_cast<std::uint16_t>(kStageStates[i]), 0};
                value = &stageValues[stage][i];
                break;
            }
            default: {
                const std::uint32_t i = next() % std::size(kSamplerStates);
                set = {Set::SAMPLER, stage, static_cast<std::uint16_t>(kSamplerStates[i]), 0};
                value = &samplerValues[stage][i];
                break;
            }
            }
            if (change)
                *value ^= 1;
            set.value = *value;
            sets.push_back(set);
        }
        return sets;
    }

    // The loop and switch match those of StraightToDevice, so both sides of the ratio carry the
    // same dispatch cost. Keep the two alike when changing either.
    void ThroughCache(const std::vector<Set>& sets)
    {
        NiDX9StateCache& states = *cache;
        for (const Set& set : sets)
        {
            switch (set.kind)
            {
            case Set::RENDER:
                states.SetRenderState(static_cast<D3DRENDERSTATETYPE>(set.state), set.value);
                break;
            case Set::STAGE:
                states.SetTextureStageState(set.stage, static_cast<D3DTEXTURESTAGESTATETYPE>(set.state), set.value);
                break;
            case Set::SAMPLER:
                states.SetSamplerState(set.stage, set.state, set.value);
                break;
            }
        }
    }

    void StraightToDevice(const std::vector<Set>& sets)
    {
        for (const Set& set : sets)
        {
            switch (set.kind)
            {
            case Set::RENDER:
                device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(set.state), set.value);
                break;
            case Set::STAGE:
                device->SetTextureStageState(set.stage, static_cast<D3DTEXTURESTAGESTATETYPE>(set.state),
                                             set.value);
                break;
            case Set::SAMPLER:
                // Direct3D numbers its sampler states from 1 and the engine from 0, so 0 becomes
                // D3DSAMP_ADDRESSU (1) and 4 becomes D3DSAMP_MAGFILTER (5).
                device->SetSamplerState(set.stage, static_cast<D3DSAMPLERSTATETYPE>(set.state + 1), set.value);
                break;
            }
        }
    }

    NiRefPtr<NiDX9Renderer> renderer;
    // Borrowed from the renderer, which has to outlive its use here.
    IDirect3DDevice9* device = nullptr;
    NiRefPtr<NiDX9StateCache> cache;
    std::vector<Set> mixed;
    std::vector<Set> repeating;
};

// Builds the setup on first use and never deletes it, so references to it hold until the process
// ends. The benchmarks call this before their timing loops, which keeps the setup out of the
// measured time.
Bench& GetBench()
{
    static Bench* s_bench = new Bench;
    return *s_bench;
}

// Times each run on its own and returns the mean in seconds. runs must be at least 1, since it is
// the divisor.
template <class Run> double MeanSeconds(std::int64_t runs, Run run)
{
    double total = 0.0;
    for (std::int64_t n = 0; n < runs; ++n)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return total / static_cast<double>(runs);
}

void DeviceCalls(benchmark::State& state)
{
    Bench& bench = GetBench();
    double total = 0.0;
    for (auto _ : state)
        total += MeanSeconds(1, [&] { bench.StraightToDevice(bench.mixed); });
    state.counters["ns_per_call"] = total / static_cast<double>(state.iterations()) * 1e9 / kSets;
}

void StateCache(benchmark::State& state)
{
    Bench& bench = GetBench();
    double total = 0.0;
    for (auto _ : state)
        total += MeanSeconds(1, [&] { bench.ThroughCache(bench.mixed); });
    const double cache = total / static_cast<double>(state.iterations()) / kSets;
    // These reference runs come after the benchmark loop, so they add nothing to the row's own
    // time. They use the same number of runs as the loop and are measured in the same process,
    // close in time to it.
    const double device = MeanSeconds(state.iterations(), [&] { bench.StraightToDevice(bench.mixed); }) / kSets;
    // The cache still holds the final values of the mixed sequence here, so the first pass may
    // change each of the 56 states (16 render, 4 * 5 stage, 4 * 5 sampler) once. Among a million
    // sets that does not show.
    const double filtered =
        MeanSeconds(state.iterations(), [&] { bench.ThroughCache(bench.repeating); }) / kSets;
    state.counters["ns_per_call"] = cache * 1e9;
    state.counters["ns_per_filtered_set"] = filtered * 1e9;
    state.counters["device_vs_cache"] = device / cache;
    state.counters["device_vs_filtered_set"] = device / filtered;
}

// --- one frame -------------------------------------------------------------------------------------

const NiViewFrustum kFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 5000.0f, false);
const NiViewRect kViewport(0.0f, 1.0f, 1.0f, 0.0f);
const NiPlacement kModel(NiRotMatrix::IDENTITY, NiPoint3(10.0f, 20.0f, 30.0f), 1.5f);

void RendererFrame(NiDX9Renderer& renderer)
{
    renderer.ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    renderer.BeginScene();
    renderer.SetViewCamera(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f),
                           NiPoint3(0.0f, 0.0f, 1.0f), kFrustum, kViewport, nullptr);
    renderer.SetModelTransform(kModel);
    renderer.EndScene();
    renderer.PresentFrame();
}

// The device calls of the renderer's frame, with matrices and rectangles made ready.
void DeviceFrame(IDirect3DDevice9& device, std::uint32_t width, std::uint32_t height)
{
    // Built once, on the first call; later calls reuse it for all three transforms.
    static D3DMATRIX matrix = []
    {
        D3DMATRIX identity;
        D3DXMatrixIdentity(&identity);
        return identity;
    }();
    const D3DVIEWPORT9 viewport{0, 0, width, height, 0.0f, 1.0f};
    const D3DRECT rect{0, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
    // The calls and their order stand for what RendererFrame causes on the device. If the
    // renderer's frame changes, this list has to follow, or the ratio compares different work.
    device.TestCooperativeLevel();
    device.SetViewport(&viewport);
    device.Clear(1, &rect, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF808080u, 1.0f, 0);
    device.TestCooperativeLevel();
    device.BeginScene();
    device.TestCooperativeLevel();
    device.SetTransform(D3DTS_VIEW, &matrix);
    device.SetTransform(D3DTS_PROJECTION, &matrix);
    device.SetViewport(&viewport);
    device.SetTransform(D3DTS_WORLD, &matrix);
    device.EndScene();
    device.TestCooperativeLevel();
    device.Present(nullptr, nullptr, nullptr, nullptr);
}

void DeviceFrameCalls(benchmark::State& state)
{
    NiDX9Renderer& renderer = *GetBench().renderer;
    IDirect3DDevice9& device = *renderer.GetD3DDevice();
    double total = 0.0;
    for (auto _ : state)
        total += MeanSeconds(1, [&] { DeviceFrame(device, renderer.GetWidth(), renderer.GetHeight()); });
    state.counters["us_per_frame"] = total / static_cast<double>(state.iterations()) * 1e6;
}

void RendererFrameCycle(benchmark::State& state)
{
    NiDX9Renderer& renderer = *GetBench().renderer;
    IDirect3DDevice9& device = *renderer.GetD3DDevice();
    double total = 0.0;
    for (auto _ : state)
        total += MeanSeconds(1, [&] { RendererFrame(renderer); });
    const double frame = total / static_cast<double>(state.iterations());
    // The direct frames run on the same device as the renderer's, right after them, so a ratio of
    // 1.5 would mean the renderer adds half of the bare calls' cost.
    const double direct = MeanSeconds(state.iterations(),
                                      [&] { DeviceFrame(device, renderer.GetWidth(), renderer.GetHeight()); });
    state.counters["us_per_frame"] = frame * 1e6;
    state.counters["renderer_vs_device"] = frame / direct;
}
} // namespace

// The unit applies to the library's time columns; the counters carry their own units in their
// names. Rows with a ratio measure their own reference, so each can be run alone with a filter.
BENCHMARK(DeviceCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(StateCache)->Unit(benchmark::kMillisecond);
BENCHMARK(DeviceFrameCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(RendererFrameCycle)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
