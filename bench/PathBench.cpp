// Shortest paths of the path-finding library against a plain A* with a binary heap over the
// visibility graph of the same world (bench/shared/PlainAStar: the free expansion corners,
// linked where they see each other along lines tangent at both ends, made once per field
// before the queries, with the tests' reference's expansions and sight test), one run on two
// seeded fields:
// - a: 2,048 x 2,048 with 300 convex obstacles, agent octagon of size 20;
// - b: a 129 x 129 terrain of cell size 16 whose blocked border ring and a winding wall
//   stand as cell squares, with 100 octagons; its queries run under the collision system's
//   abort settings (limit 15, frequency 5) and must all succeed.
// 500 queries between free points each, run once by the library to list the links it keeps
// with its world ("lib_first_pass_ms"), then by both sides in turn; a query found differently
// or of another length (beyond 1e-4) fails the run. Counters: both mean query times and 95th
// percentiles, "lib_vs_floor" (the library's mean over the floor's; below 1 the library is
// faster), and the floor's graph build, which its queries do not pay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/shared/PlainAStar.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/PathEngineRoot.h"
#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iFaceVertexMesh.h"
#include "platform/pathengine/iMesh.h"
#include "platform/pathengine/iQueryCallBack.h"
#include "tests/platform/pathengine/PathEngineTestSupport.h"
#include "tests/platform/pathengine/PathReference.h"

namespace
{
using namespace pathref;
using Clock = std::chrono::steady_clock;

constexpr long long kExtent = 2048;
constexpr int kQueries = 500;

// The collision system's abort: the query is abandoned at the 15th question.
struct LimitCallBack : iQueryCallBack
{
    std::int32_t QueryFrequency() override { return 5; }
    bool QueryAbort() override
    {
        ++asked;
        return asked >= 15;
    }
    int asked = 0;
};

std::vector<RefPoint> Octagon(long long k)
{
    return {{4 * k, 9 * k}, {9 * k, 4 * k}, {9 * k, -4 * k}, {4 * k, -9 * k},
            {-4 * k, -9 * k}, {-9 * k, -4 * k}, {-9 * k, 4 * k}, {-4 * k, 9 * k}};
}

std::vector<RefPoint> Turned(std::mt19937& rng)
{
    const double w = 10 + rng() % 50, h = 5 + rng() % 20, a = (rng() % 628) / 200.0;
    const double c = std::cos(a), s = std::sin(a);
    const double corners[4][2] = {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
    std::vector<RefPoint> out;
    for (const auto& k : corners)
        out.push_back({(long long)(k[0] * c - k[1] * s), (long long)(k[0] * s + k[1] * c)});
    return out;
}

struct Obstacle
{
    std::vector<RefPoint> shape;
    RefPoint at;
};

std::vector<Obstacle> FieldA(std::mt19937& rng)
{
    std::vector<Obstacle> out;
    std::uniform_int_distribution<long long> c(60, kExtent - 60);
    while (out.size() < 300)
        out.push_back({rng() % 2 ? Octagon(2 + rng() % 4) : Turned(rng), {c(rng), c(rng)}});
    return out;
}

std::vector<Obstacle> FieldB(std::mt19937& rng)
{
    std::vector<Obstacle> out;
    const std::vector<RefPoint> cell{{-8, -8}, {-8, 8}, {8, 8}, {8, -8}};
    for (long long i = 0; i < 128; ++i)
    {
        out.push_back({cell, {i * 16, 0}});
        out.push_back({cell, {kExtent, i * 16}});
        out.push_back({cell, {kExtent - i * 16, kExtent}});
        out.push_back({cell, {0, kExtent - i * 16}});
    }
    // A wall winding up the middle, open at its top.
    for (long long row = 1; row < 110; ++row)
    {
        const long long column = 64 + (long long)std::lround(20 * std::sin(double(row) / 9.0));
        out.push_back({cell, {column * 16, row * 16}});
        out.push_back({cell, {column * 16 + (row % 2 ? 16 : 0), row * 16}});
    }
    std::uniform_int_distribution<long long> c(80, kExtent - 80);
    for (int i = 0; i < 100; ++i)
        out.push_back({Octagon(1 + rng() % 3), {c(rng), c(rng)}});
    return out;
}

std::vector<std::int32_t> Flat(const std::vector<RefPoint>& polygon)
{
    std::vector<std::int32_t> out;
    for (const RefPoint& p : polygon)
    {
        out.push_back(std::int32_t(p.x));
        out.push_back(std::int32_t(p.y));
    }
    return out;
}

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The world of one field: the library's mesh, shape and context with the obstacles placed,
// and the floor's field and visibility graph over the same obstacles.
struct World
{
    explicit World(bool terrain)
    {
        std::mt19937 rng(terrain ? 129 : 2048);
        const std::vector<Obstacle> obstacles = terrain ? FieldB(rng) : FieldA(rng);
        const std::vector<RefPoint> agent = Octagon(2);
        root.reset(CreatePathEngineRoot(nullptr));
        // 8 x 8 squares of 256: the whole 2,048 x 2,048 field.
        pathtest::PartitionedSquare square(256, 8);
        const iFaceVertexMesh* pieces[] = {&square};
        mesh = root->buildMeshFromContent(pieces, 1, nullptr);
        const std::vector<std::int32_t> agentFlat = Flat(agent);
        shape = root->newShape(8, agentFlat.data());
        mesh->prepareForPathFinding(shape, nullptr);
        context = mesh->newContext();
        std::vector<std::vector<RefPoint>> absolute;
        for (const Obstacle& o : obstacles)
        {
            const std::vector<std::int32_t> flat = Flat(o.shape);
            PathEngineShape* s = root->newShape(std::int32_t(o.shape.size()), flat.data());
            const cPosition at = mesh->positionFor3DPoint(std::int32_t(o.at.x), std::int32_t(o.at.y), 0);
            if (!s || at.cell < 0)
                continue;
            context->addAgent(mesh->placeAgent(s, at));
            std::vector<RefPoint> placed;
            for (const RefPoint& p : o.shape)
                placed.push_back({p.x + o.at.x, p.y + o.at.y});
            absolute.push_back(placed);
        }
        const auto buildStart = Clock::now();
        field = MakeField(0, kExtent, absolute, agent);
        floor = std::make_unique<benchpaths::PlainAStar>(field);
        floorBuildSeconds = Milliseconds(Clock::now() - buildStart) / 1000.0;
        std::uniform_int_distribution<long long> c(0, kExtent);
        for (int q = 0; q < kQueries; ++q)
        {
            RefPoint from, to;
            do
                from = {c(rng), c(rng)};
            while (!RefPointFree(field, from));
            do
                to = {c(rng), c(rng)};
            while (!RefPointFree(field, to));
            queries.push_back({from, to});
        }
    }

    // The library's length of the query's path (negative for none), timed into ms.
    double LibraryLength(const std::pair<RefPoint, RefPoint>& query, LimitCallBack* callBack, double& ms)
    {
        const auto [s, g] = query;
        const auto start = Clock::now();
        PathEnginePath* path = mesh->findShortestPath(shape, context, mesh->positionFor3DPoint(std::int32_t(s.x), std::int32_t(s.y), 0),
                                                      mesh->positionFor3DPoint(std::int32_t(g.x), std::int32_t(g.y), 0),
                                                      callBack);
        ms = Milliseconds(Clock::now() - start);
        if (!path)
            return -1;
        double length = 0;
        for (std::int32_t i = 1; i < path->size(); ++i)
            length += std::hypot(double(path->position(i).x - path->position(i - 1).x),
                                 double(path->position(i).y - path->position(i - 1).y));
        path->destroy();
        return length;
    }

    std::unique_ptr<PathEngineRoot> root;
    iMesh* mesh = nullptr;
    PathEngineShape* shape = nullptr;
    PathEngineContext* context = nullptr;
    RefField field;
    std::unique_ptr<benchpaths::PlainAStar> floor;
    double floorBuildSeconds = 0;
    std::vector<std::pair<RefPoint, RefPoint>> queries;
};

double Percentile95(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() * 95 / 100];
}

double Mean(const std::vector<double>& times)
{
    double total = 0;
    for (double t : times)
        total += t;
    return total / double(times.size());
}

void RunField(benchmark::State& state, bool terrain)
{
    for (auto _ : state)
    {
        World world(terrain);
        // A first pass lists the corners' links the library keeps with its world, as the
        // floor's graph is made whole before its queries.
        std::vector<double> firstTimes, libraryTimes, floorTimes;
        for (const auto& query : world.queries)
        {
            LimitCallBack callBack;
            firstTimes.push_back(0);
            world.LibraryLength(query, terrain ? &callBack : nullptr, firstTimes.back());
        }
        int mismatches = 0, aborted = 0, found = 0, maxAsked = 0;
        for (std::size_t q = 0; q < world.queries.size(); ++q)
        {
            // Each side goes first every other query: neither always meets the other's caches.
            const auto& [from, to] = world.queries[q];
            LimitCallBack callBack;
            double length = 0, floorLength = 0;
            const auto runFloor = [&] {
                const auto start = Clock::now();
                floorLength = world.floor->shortest(from, to);
                floorTimes.push_back(Milliseconds(Clock::now() - start));
            };
            if (q % 2)
                runFloor();
            libraryTimes.push_back(0);
            length = world.LibraryLength(world.queries[q], terrain ? &callBack : nullptr, libraryTimes.back());
            if (q % 2 == 0)
                runFloor();
            maxAsked = std::max(maxAsked, callBack.asked);
            aborted += callBack.asked >= 15;
            found += length >= 0;
            if ((length >= 0) != (floorLength >= 0) || (length >= 0 && std::fabs(length - floorLength) > 1e-4))
                ++mismatches;
        }
        state.counters["floor_build_s"] = world.floorBuildSeconds;
        state.counters["floor_nodes"] = double(world.floor->nodeCount());
        state.counters["floor_links"] = double(world.floor->linkCount());
        state.counters["lib_first_pass_ms"] = Mean(firstTimes);
        state.counters["lib_query_ms"] = Mean(libraryTimes);
        state.counters["floor_query_ms"] = Mean(floorTimes);
        state.counters["lib_vs_floor"] = Mean(libraryTimes) / Mean(floorTimes);
        state.counters["lib_p95_ms"] = Percentile95(libraryTimes);
        state.counters["floor_p95_ms"] = Percentile95(floorTimes);
        state.counters["found"] = found;
        state.counters["max_abort_questions"] = maxAsked;
        if (mismatches || aborted)
            state.SkipWithError((std::to_string(mismatches) + " queries differ from the plain A*, " +
                                 std::to_string(aborted) + " aborted")
                                    .c_str());
    }
}

void BM_PathsOpenField(benchmark::State& state)
{
    RunField(state, false);
}

void BM_PathsTerrain(benchmark::State& state)
{
    RunField(state, true);
}
} // namespace

BENCHMARK(BM_PathsOpenField)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PathsTerrain)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
