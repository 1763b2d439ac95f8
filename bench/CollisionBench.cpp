// Box trees and picking on a 10,000-triangle grid (100 x 50 squares of edge 1):
// - contacts: a 12-triangle cube falling onto the grid, its tree against the grid's
//   (FindCollisions to triangle level) against every triangle pair of the two meshes;
// - picks: downward rays, the grid tree's PickRay against RayTriangle over every
//   triangle;
// - NiPicker rays per second on the grid as a scene object.
// The "speedup" column is the brute-force mean time over the tree's, shown by whichever
// of the two rows runs second, so that it holds with random interleaving too (at least 50
// is the goal).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/collision/NiBoxTree.h"
#include "engine/collision/NiCollision.h"
#include "engine/collision/NiMovingTriangles.h"
#include "engine/collision/NiPicker.h"
#include "engine/collision/NiShapeIntersect.h"
#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"

namespace
{
// The grid has 101 x 51 = 5,151 vertices and 100 x 50 x 2 = 10,000 triangles. Both counts must
// stay within 65,535, because indices and counts are cast to 16 bits.
constexpr int kColumns = 100;
constexpr int kRows = 50;
// One iteration of either BM_Pick row casts all of these rays, while one iteration of
// BM_PickerRays casts a single ray.
constexpr int kRays = 256;

// A triangle list, three indices to a triangle, with the box tree built over it. Fill both vectors
// before Build: the tree is handed the addresses of their storage, and growing a vector later
// could move it.
struct Mesh
{
    std::vector<NiPoint3> vertices;
    std::vector<std::uint16_t> indices;
    std::unique_ptr<NiBoxTree> tree;

    void Build()
    {
        tree = std::make_unique<NiBoxTree>(static_cast<std::uint16_t>(indices.size() / 3), indices.data(),
                                           static_cast<std::uint16_t>(vertices.size()), vertices.data(),
                                           vertices.data(), 1);
        // The same step of 1 that the brute-force row passes to FindContact, so both sides look at
        // the same stretch of movement.
        tree->m_fTimeStep = 1.0f;
        // BM_PickTree puts the same number in its requests; change the two together.
        tree->m_uiStamp = 1;
    }
    std::size_t Triangles() const { return indices.size() / 3; }
};

struct Scene
{
    Mesh grid;
    Mesh cube;
    NiRefPtr<NiNode> owner;
    NiRefPtr<NiTriShape> shape;
    std::vector<NiPoint3> rayOrigins;
    // The latest mean time of each side of a row, brute force and tree; 0 until measured.
    double contactNs[2] = {0.0, 0.0};
    double pickNs[2] = {0.0, 0.0};

    Scene()
    {
        NiCollision::RegisterLibrary();
        EngineStartup();
        owner = new NiNode;
        // A gently rolling grid so the boxes are not all flat in one plane.
        for (int z = 0; z <= kRows; ++z)
            for (int x = 0; x <= kColumns; ++x)
                grid.vertices.emplace_back(static_cast<float>(x), 0.25f * std::sin(0.3f * static_cast<float>(x + z)),
                                           static_cast<float>(z));
        for (int z = 0; z < kRows; ++z)
            for (int x = 0; x < kColumns; ++x)
            {
                // Vertices lie in rows of 101, one more than the squares. For z = 1 and x = 2, v
                // is 103, right 104, up 204 and diagonal 205, giving triangles 103, 204, 205 and
                // 103, 205, 104. The last square ends at index 5,150, the last vertex.
                const auto v = static_cast<std::uint16_t>(z * (kColumns + 1) + x);
                const auto right = static_cast<std::uint16_t>(v + 1);
                const auto up = static_cast<std::uint16_t>(v + kColumns + 1);
                const auto diagonal = static_cast<std::uint16_t>(up + 1);
                grid.indices.insert(grid.indices.end(), {v, up, diagonal, v, diagonal, right});
            }
        grid.Build();

        // Half the cube's edge. With its centre at y = 1 the bottom face starts at 0.25, the most
        // the grid can rise to; one step at speed 1 takes it to -0.75, below the grid's lowest
        // possible -0.25, so a contact falls within the step.
        const float s = 0.75f;
        const NiPoint3 c(50.3f, 1.0f, 25.4f);
        // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is +x,
        // -y, +z, that is (51.05, 0.25, 26.15). The index list below depends on this numbering.
        for (int i = 0; i < 8; ++i)
            cube.vertices.push_back(c + NiPoint3(i & 1 ? s : -s, i & 2 ? s : -s, i & 4 ? s : -s));
        // Two triangles to a face, in the order -z, +z, -y, +y, -x, +x, each wound so that the
        // cross product of its edges points out of the cube.
        cube.indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                        2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
        cube.Build();
        cube.tree->m_kVelocity = NiPoint3(0.0f, -1.0f, 0.0f);

        // The shape gets heap copies of its own, apart from the vectors the grid's tree was built
        // on.
        auto* positions = new NiPoint3[grid.vertices.size()];
        std::copy(grid.vertices.begin(), grid.vertices.end(), positions);
        auto* list = new std::uint16_t[grid.indices.size()];
        std::copy(grid.indices.begin(), grid.indices.end(), list);
        shape = new NiTriShape(static_cast<std::uint16_t>(grid.vertices.size()), positions, nullptr, nullptr, nullptr,
                               0, 0, static_cast<std::uint16_t>(grid.Triangles()), list);
        // Done once here, as the shape never moves afterwards, which leaves only the picks inside
        // the timed loop.
        shape->Update(0.0f);

        // The fixed seed gives one build the same rays on every run. The origins lie over the grid
        // at y = 5, well above its highest point.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0.0f, kColumns);
        std::uniform_real_distribution<float> z(0.0f, kRows);
        for (int i = 0; i < kRays; ++i)
            rayOrigins.emplace_back(x(random), 5.0f, z(random));
    }
};

// Built on the first call and shared by all rows, which is how one row finds the time the other
// has stored. Rows call this before their timed loop, so the building is not measured.
Scene& GetScene()
{
    static Scene scene;
    return scene;
}

const NiPoint3 kDown(0.0f, -1.0f, 0.0f);

// Keeps side's mean time and shows the speed-up once both sides are measured.
void Record(benchmark::State& state, double (&sides)[2], int side, double ns)
{
    sides[side] = ns;
    // A row run alone shows no speed-up, and the check also keeps the division away from 0. With
    // 600,000 ns for brute force and 6,000 ns for the tree the counter reads 100.
    if (sides[0] > 0.0 && sides[1] > 0.0)
        state.counters["speedup"] = sides[0] / sides[1];
}

// Runs body once per iteration and returns the mean time per iteration in ns.
template <class Body> double Timed(benchmark::State& state, Body body)
{
    const auto start = std::chrono::steady_clock::now();
    std::int64_t iterations = 0;
    for (auto _ : state)
    {
        body();
        ++iterations;
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    // A loop that never ran gives 0, which Record takes as not yet measured.
    return iterations ? ns / static_cast<double>(iterations) : 0.0;
}

void BM_ContactsBruteForce(benchmark::State& state)
{
    Scene& scene = GetScene();
    bool any = false;
    // Each iteration tests 12 x 10,000 = 120,000 triangle pairs, with no early way out after a
    // contact.
    const double ns = Timed(state, [&]
    {
        for (std::size_t a = 0; a < scene.cube.Triangles(); ++a)
        {
            const NiPoint3* ta[3] = {&scene.cube.vertices[scene.cube.indices[3 * a]],
                                     &scene.cube.vertices[scene.cube.indices[3 * a + 1]],
                                     &scene.cube.vertices[scene.cube.indices[3 * a + 2]]};
            for (std::size_t b = 0; b < scene.grid.Triangles(); ++b)
            {
                const NiPoint3* tb[3] = {&scene.grid.vertices[scene.grid.indices[3 * b]],
                                         &scene.grid.vertices[scene.grid.indices[3 * b + 1]],
                                         &scene.grid.vertices[scene.grid.indices[3 * b + 2]]};
                float time;
                NiPoint3 point;
                // The call stands left of the || on purpose: the other way round, the first
                // contact would short-circuit the remaining tests and the row would measure almost
                // nothing.
                any = NiMovingTriangles::FindContact(ta, scene.cube.tree->m_kVelocity, tb, NiPoint3::ZERO, 1.0f,
                                                     time, point) || any;
            }
        }
        benchmark::DoNotOptimize(any);
    });
    state.counters["contact"] = any;
    Record(state, scene.contactNs, 0, ns);
}

void BM_ContactsTree(benchmark::State& state)
{
    Scene& scene = GetScene();
    bool collided = false;
    const double ns = Timed(state, [&]
    {
        // Cleared for each iteration, so the counter tells what the last search found and not a
        // leftover from an earlier one.
        collided = false;
        scene.cube.tree->FindCollisions(scene.grid.tree.get(), scene.owner, scene.owner, scene.owner, scene.owner, -1,
                                        -1, collided);
        benchmark::DoNotOptimize(collided);
    });
    // Shown by both contact rows, so that a disagreement between the tree and the brute force can
    // be seen beside the times.
    state.counters["contact"] = collided;
    Record(state, scene.contactNs, 1, ns);
}

void BM_PickBruteForce(benchmark::State& state)
{
    Scene& scene = GetScene();
    int hits = 0;
    // 256 rays against 10,000 triangles make 2,560,000 tests an iteration. The hit point, distance
    // and coordinates are thrown away; only the hits are counted.
    const double ns = Timed(state, [&]
    {
        hits = 0;
        for (const NiPoint3& origin : scene.rayOrigins)
            for (std::size_t t = 0; t < scene.grid.Triangles(); ++t)
            {
                NiPoint3 point;
                float at, u, v;
                hits += NiShapeIntersect::RayTriangle(origin, kDown, scene.grid.vertices[scene.grid.indices[3 * t]],
                                                      scene.grid.vertices[scene.grid.indices[3 * t + 1]],
                                                      scene.grid.vertices[scene.grid.indices[3 * t + 2]], true, point,
                                                      at, u, v);
            }
        benchmark::DoNotOptimize(hits);
    });
    state.counters["hits"] = hits;
    Record(state, scene.pickNs, 0, ns);
}

void BM_PickTree(benchmark::State& state)
{
    Scene& scene = GetScene();
    int hits = 0;
    NiPicker picker;
    const double ns = Timed(state, [&]
    {
        hits = 0;
        for (const NiPoint3& origin : scene.rayOrigins)
        {
            // The picker is reused for all rays and its whole hit list is counted after each.
            // Without clearing, three rays of one hit each would add 1 + 2 + 3 = 6 instead of 3.
            picker.ClearHits();
            NiBoxTreeNode::PickRequest request;
            request.m_kOrigin = origin;
            request.m_kDirection = kDown;
            request.m_pkPicker = &picker;
            request.m_pkObject = scene.owner;
            request.m_uiStamp = 1;
            scene.grid.tree->PickRay(request);
            hits += static_cast<int>(picker.m_kHits.GetUsedCount());
        }
        benchmark::DoNotOptimize(hits);
    });
    state.counters["hits"] = hits;
    Record(state, scene.pickNs, 1, ns);
}

void BM_PickerRays(benchmark::State& state)
{
    Scene& scene = GetScene();
    NiPicker picker;
    picker.m_spTarget = scene.shape;
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(picker.PickAlongRay(scene.rayOrigins[next], kDown, false));
        // Steps through the rays in turn and wraps from 255 to 0, so no single ray decides the
        // result.
        next = (next + 1) % scene.rayOrigins.size();
    }
    // One ray is cast per iteration, so the items per second reported are rays per second.
    state.SetItemsProcessed(state.iterations());
}
} // namespace

// Each brute-force row is registered ahead of its tree row, so in the default order the tree row
// carries the speed-up.
BENCHMARK(BM_ContactsBruteForce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContactsTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickBruteForce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickerRays)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
