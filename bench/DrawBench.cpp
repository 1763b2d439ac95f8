// 10,000 static textured shapes (each with its own geometry; one texture and one material
// shared by all) drawn with the default shader on the recording device in counting mode,
// after a first frame packed them: "us_per_shape" drawn one by one through DrawShape, and
// the same shapes through one open batch ("draws_per_frame" checks that every shape is
// drawn). The batch row adds "draw_vs_batch", the time per
// shape of the single draws over the batch's, measured in the same run.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/CountingRenderer.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/Engine.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/RecordingDevice.h"

namespace
{
constexpr std::uint32_t kShapes = 10000;

template <class T> T* Array(std::initializer_list<T> values)
{
    T* array = new T[values.size()];
    std::copy(values.begin(), values.end(), array);
    return array;
}

struct Scene
{
    Scene()
    {
        EngineStartup();
        renderer = bench::MakeCountingRenderer();
        if (!renderer)
            return;
        device = static_cast<RecordingDevice*>(renderer->GetD3DDevice());

        NiRefPtr<NiPixelData> pixels = new NiPixelData(64, 64, NiPixelLayout::Rgb888, 1);
        NiRefPtr<NiTexturingProperty> texturing = new NiTexturingProperty;
        texturing->SetBaseMap(NiSourceTexture::Create(pixels));
        NiRefPtr<NiMaterialProperty> material = new NiMaterialProperty;
        for (std::uint32_t i = 0; i < kShapes; ++i)
        {
            auto* data = new NiTriShapeData(
                4, Array<NiPoint3>({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                Array<NiPoint3>({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}), nullptr,
                Array<NiFloatPair>({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1, 0, 2, Array<std::uint16_t>({0, 1, 2, 0, 2, 3}));
            data->SetConsistency(NiGeometryData::STATIC);
            NiRefPtr<NiTriShape> shape = new NiTriShape(data);
            shape->SetTranslate(NiPoint3(float(i % 100), float(i / 100), 0.0f));
            shape->AddProperty(texturing);
            shape->AddProperty(material);
            shape->Update(0.0f);
            shape->RefreshProperties();
            shapes.push_back(shape);
        }
        // The first frame packs every shape.
        DrawFrame(false);
    }
    ~Scene()
    {
        shapes.clear();
        renderer = nullptr;
        NiDX9Renderer::LibraryShutdown();
        EngineShutdown();
    }

    void DrawFrame(bool batch)
    {
        renderer->BeginScene();
        if (batch)
        {
            renderer->BeginBatch(shapes.front()->GetPropertyState(), shapes.front()->GetEffectState());
            for (NiTriShape* shape : shapes)
                renderer->BatchShape(shape);
            renderer->EndBatch();
        }
        else
        {
            for (NiTriShape* shape : shapes)
                renderer->DrawShape(shape);
        }
        renderer->EndScene();
        renderer->PresentFrame();
    }

    NiRefPtr<NiDX9Renderer> renderer;
    RecordingDevice* device = nullptr;
    std::vector<NiRefPtr<NiTriShape>> shapes;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// Microseconds per shape of one frame drawn one way.
double MicrosecondsPerShape(Scene& scene, bool batch)
{
    const auto start = std::chrono::steady_clock::now();
    scene.DrawFrame(batch);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kShapes;
}

void BM_DrawShape(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    double total = 0.0;
    const std::uint64_t before = scene.device->Transcript().GetCallCount(D3DTranscript::Call::DrawIndexedPrimitive);
    for (auto _ : state)
        total += MicrosecondsPerShape(scene, false);
    state.counters["us_per_shape"] = total / static_cast<double>(state.iterations());
    // Every shape reaches the device.
    state.counters["draws_per_frame"] = static_cast<double>(
        scene.device->Transcript().GetCallCount(D3DTranscript::Call::DrawIndexedPrimitive) - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawShape)->Unit(benchmark::kMillisecond);

void BM_BatchShape(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.renderer)
    {
        state.SkipWithError("no renderer");
        return;
    }
    double batched = 0.0;
    double single = 0.0;
    for (auto _ : state)
    {
        batched += MicrosecondsPerShape(scene, true);
        state.PauseTiming();
        single += MicrosecondsPerShape(scene, false);
        state.ResumeTiming();
    }
    state.counters["us_per_shape"] = batched / static_cast<double>(state.iterations());
    state.counters["draw_vs_batch"] = batched > 0.0 ? single / batched : 0.0;
}
BENCHMARK(BM_BatchShape)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
