// CPU time of one renderer frame on the recording device in counting mode: ClearTarget,
// BeginScene, SetViewCamera, SetModelTransform, EndScene, PresentFrame, in microseconds.
// The reference is the same device calls made straight on the device (the cooperative-level
// tests included); the "renderer_vs_device" column of the renderer row is the ratio of
// their mean times per frame, measured in the same run.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/main/NiViewRect.h"
#include "platform/d3d9/D3DTranscript.h"
#include "platform/d3d9/D3DX9Math.h"

namespace
{
NiDX9Renderer& GetRenderer()
{
    static NiDX9Renderer* s_renderer = []
    {
        d3d9::SetDefaultTranscriptMode(D3DTranscript::Mode::Counting);
        NiDX9Renderer* renderer = NiDX9Renderer::Create(1024, 768, NiDX9Renderer::USE_MULTITHREADED, nullptr, nullptr,
                                                        0, NiDX9Renderer::DEVDESC_PURE, 0, 0, 1, 1, 0, 1, 0);
        if (!renderer)
            std::abort();
        renderer->AddReference();
        return renderer;
    }();
    return *s_renderer;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

// The device calls the renderer's frame makes, with matrices and rectangles made ready.
double MeanDeviceFrame(std::int64_t runs)
{
    IDirect3DDevice9& device = *GetRenderer().GetD3DDevice();
    D3DMATRIX matrix;
    D3DXMatrixIdentity(&matrix);
    const D3DVIEWPORT9 viewport{0, 0, 1024, 768, 0.0f, 1.0f};
    const D3DRECT rect{0, 0, 1024, 768};
    double total = 0.0;
    for (std::int64_t run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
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
        total += Seconds(start);
    }
    return total / static_cast<double>(runs);
}

void DeviceCallsOnly(benchmark::State& state)
{
    double total = 0.0;
    for (auto _ : state)
        total += MeanDeviceFrame(1);
    state.counters["us_per_frame"] = total / static_cast<double>(state.iterations()) * 1e6;
}

void RendererFrameCycle(benchmark::State& state)
{
    NiDX9Renderer& renderer = GetRenderer();
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        RendererFrame(renderer);
        total += Seconds(start);
    }
    const double frame = total / static_cast<double>(state.iterations());
    const double device = MeanDeviceFrame(state.iterations());
    state.counters["us_per_frame"] = frame * 1e6;
    state.counters["renderer_vs_device"] = frame / device;
}
} // namespace

BENCHMARK(DeviceCallsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(RendererFrameCycle)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
