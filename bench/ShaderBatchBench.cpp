// What building a shader batch's merged strip costs beside the least work it must do: the
// rebuild of 1,538 instances of a 40-vertex strip (positions, normals, one texture set) into
// one strip, against a hand loop that allocates the same buffers, transforms and copies the
// same data and lays the same indices. Both rows report vertices per second; the rebuild row
// adds "rebuild_vs_loop" (time ratio, the aim is at most 1.5).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/graphics/GraphicObject.h"
#include "base/graphics/ShaderSubBatch.h"
#include "engine/main/Engine.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"

namespace
{
// Indices are 16-bit, which bounds these sizes: 1,538 instances of 40 vertices make 61,520
// vertices, so the highest index is 61,519. With 40 vertices each, at most 1,638 instances would
// fit into the 65,536 values an index can take.
constexpr std::uint32_t kInstances = 1538;
constexpr std::uint16_t kVertices = 40;
constexpr std::uint16_t kTriangles = 38;

// The owner that each entry of the sub batch refers to. It builds no geometry of its own, because
// Scene creates the strips directly; only its kind and its drawn flag are set.
class BenchObject : public GraphicObject
{
public:
    BenchObject() : GraphicObject(u"objects", u"lamp")
    {
        m_iKind = kKindScene;
        m_uiFlags |= kFlagDrawnNormal;
    }
    bool Build(GraphicDataEntry*, const WString&) override { return false; }
};

struct Scene
{
    Scene()
    {
        EngineStartup();
        // The points zigzag between y = 0 and y = 1, so three consecutive ones always span a real
        // triangle. The normal already has unit length (0.36 + 0.64 = 1).
        auto* positions = new NiPoint3[kVertices];
        auto* normals = new NiPoint3[kVertices];
        auto* uvs = new NiFloatPair[kVertices];
        for (std::uint16_t j = 0; j < kVertices; ++j)
        {
            positions[j] = NiPoint3(0.1f * j, static_cast<float>(j % 2), 0.05f * j);
            normals[j] = NiPoint3(0.0f, 0.6f, 0.8f);
            uvs[j] = NiFloatPair(0.025f * j, static_cast<float>(j % 2));
        }
        // A strip of n indices describes n - 2 triangles, so 38 triangles take 40 indices, and the
        // list 0 to 39 uses each vertex once.
        constexpr std::uint16_t length = kTriangles + 2;
        auto* list = new std::uint16_t[length];
        for (std::uint16_t a = 0; a < length; ++a)
            list[a] = a;
        data = new NiTriStripsData(kVertices, positions, normals, nullptr, uvs, 1, 0, kTriangles, 1,
                                   new std::uint16_t[1]{length}, list);
        object = new BenchObject;
        for (std::uint32_t i = 0; i < kInstances; ++i)
        {
            // The instances share one data object and differ only in placement, 40 to a row: i =
            // 1537 lands at x = 3 * 17 = 51, y = 3 * 38 = 114. Update has to follow the setters,
            // because HandLoop reads the world placement and not the local one.
            NiRefPtr<NiTriStrips> strips = new NiTriStrips(data);
            strips->SetTranslate(NiPoint3(3.0f * static_cast<float>(i % 40), 3.0f * static_cast<float>(i / 40), 0.0f));
            NiRotMatrix turn;
            turn.SetRotationZ(0.1f * static_cast<float>(i % 13));
            strips->SetRotate(turn);
            strips->Update(0.0f);
            instances.push_back(strips);
            sub.m_kEntries.push_back({i + 1, object, strips, 0.0f});
        }
        // Runs once, after the last entry is in, and so stays outside the timed part, which calls
        // Rebuild alone.
        sub.Refresh();
    }
    ~Scene()
    {
        // Members are destroyed only after this body has run, which would be after EngineShutdown.
        // Everything that refers to engine objects is therefore emptied by hand first.
        sub = ShaderSubBatch();
        instances.clear();
        object = nullptr;
        data = nullptr;
        EngineShutdown();
    }

    // The least the merge must do, into buffers of its own.
    std::uint32_t HandLoop() const
    {
        // Between two neighbouring strips go 2 extra indices, hence 2 * (kInstances - 1) on top of
        // the strips' own: 61,520 + 3,074 = 64,594. The buffers are allocated on each call so that
        // their cost is part of the loop's time.
        constexpr std::uint32_t n = kInstances * kVertices;
        constexpr std::uint32_t perItem = kTriangles + 2;
        constexpr std::uint32_t k = kInstances * perItem + 2 * kInstances - 2;
        std::unique_ptr<NiPoint3[]> positions(new NiPoint3[n]);
        std::unique_ptr<NiPoint3[]> normals(new NiPoint3[n]);
        std::unique_ptr<NiFloatPair[]> uvs(new NiFloatPair[n]);
        std::unique_ptr<std::uint16_t[]> indices(new std::uint16_t[k]);
        std::uint32_t written = 0;
        for (std::uint32_t i = 0; i < kInstances; ++i)
        {
            const NiPlacement& world = instances[i]->GetWorldPlacement();
            for (std::uint32_t j = 0; j < kVertices; ++j)
            {
                positions[i * kVertices + j] = world.m_kRotate * data->GetVertices()[j] * world.m_fScale + world.m_kTranslate;
                // Normals take the rotation only; a uniform scale would not change their
                // direction, and the division by the length brings them back to unit size.
                NiPoint3 normal = world.m_kRotate * data->GetNormals()[j];
                const float l = std::sqrt(normal.Dot(normal));
                normals[i * kVertices + j] = NiPoint3(normal.x / l, normal.y / l, normal.z / l);
                uvs[i * kVertices + j] = data->GetTextures()[j];
            }
            const auto base = static_cast<std::uint16_t>(i * kVertices);
            if (i > 0)
            {
                // Repeating the last index and the next strip's first one joins the strips through
                // triangles without area: 38, 39, 39, 40, 40, 41. Each strip thus starts at a
                // multiple of 42, an even position, which keeps the winding of its triangles.
                const std::uint16_t last = indices[written - 1];
                indices[written++] = last;
                indices[written++] = base;
            }
            for (std::uint32_t a = 0; a < perItem; ++a)
                indices[written++] = static_cast<std::uint16_t>(data->GetStripLists()[a] + base);
        }
        // The buffers die on return and nobody reads them, so without these calls the compiler
        // could drop the writes being measured.
        benchmark::DoNotOptimize(positions.get());
        benchmark::DoNotOptimize(normals.get());
        benchmark::DoNotOptimize(uvs.get());
        benchmark::DoNotOptimize(indices.get());
        return written;
    }

    NiRefPtr<NiTriStripsData> data;
    NiRefPtr<BenchObject> object;
    std::vector<NiRefPtr<NiTriStrips>> instances;
    ShaderSubBatch sub;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_RebuildAgainstHandLoop(benchmark::State& state)
{
    Scene& scene = TheScene();
    double rebuild = 0.0;
    double loop = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(scene.sub.Rebuild());
        const auto middle = std::chrono::steady_clock::now();
        // The hand loop runs while the library's timer is paused, so the reported time is the
        // rebuild's alone. Both sides have their own clock readings, taken so that pausing and
        // resuming fall into neither sum.
        state.PauseTiming();
        const auto loopStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(scene.HandLoop());
        const auto loopEnd = std::chrono::steady_clock::now();
        state.ResumeTiming();
        rebuild += std::chrono::duration<double>(middle - start).count();
        loop += std::chrono::duration<double>(loopEnd - loopStart).count();
    }
    const double vertices = static_cast<double>(kInstances) * kVertices * static_cast<double>(state.iterations());
    state.counters["rebuild_vertices_per_s"] = rebuild > 0.0 ? vertices / rebuild : 0.0;
    state.counters["loop_vertices_per_s"] = loop > 0.0 ? vertices / loop : 0.0;
    state.counters["rebuild_vs_loop"] = loop > 0.0 ? rebuild / loop : 0.0;
    // Equals 1,538 when no instance was left out. A smaller value means that the rebuild merged
    // fewer strips than the hand loop did, and the ratio then compares unequal work.
    state.counters["merged"] = static_cast<double>(kInstances - scene.sub.m_uiNotMerged);
}
BENCHMARK(BM_RebuildAgainstHandLoop)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
