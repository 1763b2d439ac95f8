// Update and cull of a scene graph of 100,000 leaves (fan-out 8, so 114,286 objects with
// the nodes; about half the leaves in the camera's view), per object, against a flat loop
// over arrays that does the same work for each of 100,000 objects: the placement
// composition, the bound transform and the six plane tests. The "tree_vs_flat" column of
// the tree row is the ratio of their mean times per object over as many iterations (at
// most 3 is the goal); "ns_per_leaf" counts the tree's time against its leaves only.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiNode.h"

namespace
{
constexpr std::uint32_t kLeaves = 100000;
constexpr std::uint32_t kFanOut = 8;
constexpr std::uint32_t kRowLength = 400;

// A leaf with a bound of its own that counts how often it is found visible.
class BenchLeaf : public NiAVObject
{
public:
    explicit BenchLeaf(const NiBoundSphere& bound) : m_kModelBound(bound) {}

    void ComputeWorldBound() override
    {
        NiBoundSphere bound;
        bound.Transform(m_kModelBound, GetWorldPlacement());
        SetWorldBound(bound);
    }
    void MarkVisible(NiCamera&) override { ++ms_uiVisible; }

    static std::uint32_t ms_uiVisible;

private:
    NiBoundSphere m_kModelBound;
};
std::uint32_t BenchLeaf::ms_uiVisible = 0;

NiPoint3 LeafPosition(std::uint32_t i)
{
    return NiPoint3(static_cast<float>(i % kRowLength) - kRowLength / 2.0f, 0.0f,
                    static_cast<float>(i / kRowLength) - kLeaves / kRowLength / 2.0f);
}

const NiBoundSphere kLeafBound(NiPoint3::ZERO, 0.4f);

struct Scene
{
    NiRefPtr<NiNode> root;
    std::uint32_t objects = kLeaves;
    NiRefPtr<NiCamera> camera = new NiCamera;

    // The arrays of the flat loop: each leaf's parent world placement, local placement
    // and model bound.
    std::vector<NiPlacement> parentWorld;
    std::vector<std::uint32_t> parentOf;
    std::vector<NiPlacement> local;
    std::vector<NiBoundSphere> bounds;
    std::vector<NiBoundSphere> worldBounds;

    Scene()
    {
        EngineStartup();
        // Leaves in rows along x, eight neighbours under a node, eight nodes under the next.
        std::vector<NiRefPtr<NiAVObject>> level;
        level.reserve(kLeaves);
        for (std::uint32_t i = 0; i < kLeaves; ++i)
        {
            auto* leaf = new BenchLeaf(kLeafBound);
            leaf->SetTranslate(LeafPosition(i));
            level.push_back(leaf);
        }
        while (level.size() > 1)
        {
            std::vector<NiRefPtr<NiAVObject>> above;
            for (std::size_t i = 0; i < level.size(); i += kFanOut)
            {
                auto* node = new NiNode(kFanOut);
                ++objects;
                for (std::size_t j = i; j < i + kFanOut && j < level.size(); ++j)
                    node->AttachChild(level[j]);
                above.push_back(node);
            }
            level.swap(above);
        }
        root = static_cast<NiNode*>(level.front().Get());
        root->SetTranslate(NiPoint3(0.0f, 0.0f, 0.5f));

        // A wide view along x from the middle: about half the leaves are in front.
        camera->SetViewFrustum(NiViewFrustum(-10.0f, 10.0f, 1.0f, -1.0f, 0.1f, 10000.0f, false));
        camera->Update(0.0f);

        root->Update(0.0f);
        for (std::uint32_t i = 0; i < kLeaves; ++i)
        {
            parentWorld.push_back(root->GetWorldPlacement());
            parentOf.push_back(i);
            NiPlacement placement;
            placement.m_kTranslate = LeafPosition(i);
            local.push_back(placement);
            bounds.push_back(kLeafBound);
        }
        worldBounds.resize(kLeaves);
    }

    // The same work per leaf with no tree: compose, place the bound, test six planes.
    std::uint32_t FlatPass()
    {
        std::uint32_t visible = 0;
        for (std::uint32_t i = 0; i < kLeaves; ++i)
        {
            const NiPlacement world = parentWorld[parentOf[i]] * local[i];
            NiBoundSphere& bound = worldBounds[i];
            bound.Transform(bounds[i], world);
            bool inside = true;
            for (int p = 0; p < NiCamera::kPlaneCount; ++p)
            {
                const NiPlaneEq& plane = camera->GetCullingPlane(p);
                if (plane.m_kNormal.Dot(bound.m_kCenter) - plane.m_fConstant <= -bound.m_fRadius)
                    inside = false;
            }
            visible += inside ? 1 : 0;
        }
        return visible;
    }
};

Scene& GetScene()
{
    static Scene* s_scene = new Scene;
    return *s_scene;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MeanFlat(std::int64_t runs)
{
    Scene& scene = GetScene();
    double total = 0.0;
    for (std::int64_t run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(scene.FlatPass());
        total += Seconds(start);
    }
    return total / static_cast<double>(runs);
}

void FlatArrays(benchmark::State& state)
{
    Scene& scene = GetScene();
    std::uint32_t visible = 0;
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        visible = scene.FlatPass();
        total += Seconds(start);
    }
    state.counters["visible"] = visible;
    state.counters["ns_per_object"] = total / static_cast<double>(state.iterations()) * 1e9 / kLeaves;
}

void UpdateAndCull(benchmark::State& state)
{
    Scene& scene = GetScene();
    double total = 0.0;
    for (auto _ : state)
    {
        BenchLeaf::ms_uiVisible = 0;
        const auto start = std::chrono::steady_clock::now();
        scene.root->Update(0.0f, false);
        scene.root->Cull(*scene.camera);
        total += Seconds(start);
    }
    const double tree = total / static_cast<double>(state.iterations());
    const double flat = MeanFlat(state.iterations());
    state.counters["visible"] = BenchLeaf::ms_uiVisible;
    state.counters["ns_per_object"] = tree * 1e9 / scene.objects;
    state.counters["ns_per_leaf"] = tree * 1e9 / kLeaves;
    state.counters["tree_vs_flat"] = (tree / scene.objects) / (flat / kLeaves);
}
} // namespace

BENCHMARK(FlatArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateAndCull)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
