// Collision queries on a flat ground with N seeded obstacles at one density (about one per 60 x 60
// units; half actors, octagons of radius 10 to 30, half rotated rectangles, half-sides 8 to 30),
// on as many 1,600-unit terrain tiles as they need, one world per N:
// - overlap: CollisionSystemImpl::FindOverlappingObjects(exact, with actors) for 256 of the
//   obstacles, against a brute-force loop over all N obstacles (box test, then a separating-
//   axis test of the two polygons) and a uniform grid of 128-unit cells doing the same tests;
// - point: iMesh::testPointCollision of a radius-10 octagon at 256 points, against a uniform
//   grid of the obstacles' expansions by the octagon (made before timing);
// - line: iMesh::testLineCollision of the same octagon along 256 segments up to 400 long,
//   against the same grid walked over each segment's box.
// Counters: each time per query (the fastest of the rounds), and the ratios; the floors must
// give the same answers as the world's queries, else the run fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "bench/BenchClock.h"
#include "bench/TerrainBenchData.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/PathGeometry.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iMesh.h"
#include "tests/base/ai/CollisionFixture.h"

namespace
{
using bench::Clock;
using bench::Seconds;
using pathgeom::Pt;
using Polygon = std::vector<Pt>;

constexpr float kCell = 100.0f;
constexpr int kTileVertices = 17;
constexpr int kTileSide = (kTileVertices - 1) * 100;
// Only sizes the floors' grid, at 12,800 units a side. The largest run, 8,000 obstacles, makes a
// world of 4 tiles or 6,400 units, so it fits with room to spare.
constexpr int kMaxSide = 8 * kTileSide;
constexpr float kSpacing = 60.0f;
constexpr int kMargin = 500;
constexpr int kQueries = 256;
constexpr int kRounds = 7;
constexpr pathgeom::i64 kGridCell = 128;

GameObjectPtr MakeObstacle(uint32 id, bool actor, const NiPoint3& at, const NiPoint3& dimension, float radius,
                           float heading)
{
    GameObjectPtr object(GameObject::New(u"thing", u"bench", false));
    object->SetId(id);
    // The manager holds the object from here on, apart from the pointer returned, until
    // RemoveAllObjects at the end of the run.
    GameObjectManager::GetInstance()->AddObject(object);
    collisionfixture::AddCollisionVariables(*object, at, heading, dimension, actor, radius);
    object->AddVariable<STDvector<uint32>>("colliderlist", STDvector<uint32>());
    return object;
}

Polygon VerticesOf(PathEngineShape* shape)
{
    Polygon out;
    for (int32 i = 0; i < shape->getNumberOfVertices(); ++i)
    {
        int32 x = 0, y = 0;
        shape->getVertex(i, x, y);
        out.push_back({x, y});
    }
    return out;
}

pathgeom::i64 Abs(pathgeom::i64 v)
{
    return v < 0 ? -v : v;
}

// --- the floors' plain data --------------------------------------------------------------

struct Plain
{
    // The vectors below run in parallel: index j is the same obstacle in each, and also in
    // World::objects. FillPlain appends to all of them once per object, which keeps them in step.
    std::vector<uint32> id;
    std::vector<Pt> at;
    std::vector<Polygon> shape;  // around the obstacle's own origin
    std::vector<Pt> half;        // half extents of the shape's box
    std::vector<Polygon> walker; // expansions by the query octagon, placed
    // Corners of each placed expansion's box. MakeGrid files the expansion by them, and GridAny
    // uses them to reject it before the polygon test.
    std::vector<Pt> walkerLow, walkerHigh;
    pathgeom::i64 reach = 0; // the largest half extent
};

// Whether two convex polygons' interiors meet: no edge line of either has both on its two
// closed sides.
bool SeparatedBy(const Polygon& a, Pt atA, const Polygon& b, Pt atB)
{
    // Tries the edges of a only, so a caller needs both orders of the pair before it can say that
    // the polygons overlap.
    const std::size_t n = a.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const Pt v{a[i].x + atA.x, a[i].y + atA.y};
        // The edge is a difference of two vertices, so the placement atA cancels out and only v
        // has to carry it.
        const Pt e = pathgeom::Sub(a[i + 1 == n ? 0 : i + 1], a[i]);
        bool allOutside = true;
        // A negative cross product means that w lies on a's inner side of the edge, which relies
        // on the vertex order of the shapes. Zero counts as outside, so polygons that merely share
        // an edge or a corner are separated.
        for (const Pt& w : b)
            if (pathgeom::Cross(e, pathgeom::Sub({w.x + atB.x, w.y + atB.y}, v)) < 0)
            {
                allOutside = false;
                break;
            }
        if (allOutside)
            return true;
    }
    return false;
}

bool PlainOverlap(const Plain& p, std::size_t i, std::size_t j)
{
    // The cheap test first. Boxes that only touch are rejected too: half widths of 10 and 20 with
    // centres 30 apart give 30 >= 30. The half extents are measured from the origin to the
    // farthest vertex on either side, so the box can be too large for a lopsided shape but never
    // too small.
    if (Abs(p.at[i].x - p.at[j].x) >= p.half[i].x + p.half[j].x ||
        Abs(p.at[i].y - p.at[j].y) >= p.half[i].y + p.half[j].y)
        return false;
    return !SeparatedBy(p.shape[i], p.at[i], p.shape[j], p.at[j]) &&
           !SeparatedBy(p.shape[j], p.at[j], p.shape[i], p.at[i]);
}

struct Grid
{
    // 12,800 / 128 + 1 = 101 columns, and as many rows, whatever the size of the world.
    int columns = kMaxSide / int(kGridCell) + 1;
    std::vector<std::vector<int>> byCentre;    // obstacles by the cell of their position
    std::vector<std::vector<int>> byExpansion; // expansions by every cell their box touches
    // The last visit in which GridAny met each expansion. A new query raises the visit number
    // instead of clearing the whole vector.
    std::vector<std::uint32_t> stamp;
    std::uint32_t visit = 0;

    // Coordinates off the grid go to the border cells. Filing and lookup both clamp this way, so
    // an obstacle outside is still found, just among more neighbours.
    int Cell(pathgeom::i64 v) const { return int(std::clamp<pathgeom::i64>(v / kGridCell, 0, columns - 1)); }
    std::vector<int>& At(int cx, int cy, bool expansion)
    {
        return (expansion ? byExpansion : byCentre)[std::size_t(cy) * std::size_t(columns) + std::size_t(cx)];
    }
};

Grid MakeGrid(const Plain& p)
{
    Grid g;
    g.byCentre.resize(std::size_t(g.columns) * std::size_t(g.columns));
    g.byExpansion.resize(g.byCentre.size());
    // Stamps start at 0 and GridAny raises visit before its first comparison, so no expansion
    // looks already visited in the first query.
    g.stamp.assign(p.at.size(), 0);
    for (std::size_t j = 0; j < p.at.size(); ++j)
    {
        // Filed by position alone, in exactly one cell. GridOverlaps therefore meets no obstacle
        // twice and needs no stamps, but must widen its search by the other obstacle's size.
        g.At(g.Cell(p.at[j].x), g.Cell(p.at[j].y), false).push_back(int(j));
        // An expansion goes into every cell of its box, so a query looks only at the cells it
        // touches itself. The price is that one expansion can turn up in several of them.
        for (int cx = g.Cell(p.walkerLow[j].x); cx <= g.Cell(p.walkerHigh[j].x); ++cx)
            for (int cy = g.Cell(p.walkerLow[j].y); cy <= g.Cell(p.walkerHigh[j].y); ++cy)
                g.At(cx, cy, true).push_back(int(j));
    }
    return g;
}

void BruteOverlaps(const Plain& p, std::size_t i, std::vector<uint32>& out)
{
    out.clear();
    for (std::size_t j = 0; j < p.at.size(); ++j)
        if (j != i && PlainOverlap(p, i, j))
            out.push_back(p.id[j]);
    // Sorted by id, because the rows' answers are compared element by element and the grid finds
    // obstacles in cell order.
    std::sort(out.begin(), out.end());
}

void GridOverlaps(const Plain& p, Grid& g, std::size_t i, std::vector<uint32>& out)
{
    out.clear();
    // The other obstacle is known only by its centre, so the search reaches out by the largest
    // half extent of all. With half.x = 30 and reach = 30 at x = 1000, it covers 940 to 1060,
    // which is columns 7 and 8. Anything farther would fail the box test anyway.
    const pathgeom::i64 rx = p.half[i].x + p.reach, ry = p.half[i].y + p.reach;
    for (int cx = g.Cell(p.at[i].x - rx); cx <= g.Cell(p.at[i].x + rx); ++cx)
        for (int cy = g.Cell(p.at[i].y - ry); cy <= g.Cell(p.at[i].y + ry); ++cy)
            for (int j : g.At(cx, cy, false))
                if (std::size_t(j) != i && PlainOverlap(p, i, std::size_t(j)))
                    out.push_back(p.id[std::size_t(j)]);
    std::sort(out.begin(), out.end());
}

// Visits each expansion whose cells the box a-b touches once; true when one says stop.
template <class Test> bool GridAny(const Plain& p, Grid& g, Pt a, Pt b, Test&& test)
{
    ++g.visit;
    const pathgeom::i64 x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const pathgeom::i64 y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    for (int cx = g.Cell(x0); cx <= g.Cell(x1); ++cx)
        for (int cy = g.Cell(y0); cy <= g.Cell(y1); ++cy)
            for (int j : g.At(cx, cy, true))
            {
                if (g.stamp[std::size_t(j)] == g.visit)
                    continue;
                // Stamped before the box test, so an expansion that is rejected is not looked at
                // again from the next cell either.
                g.stamp[std::size_t(j)] = g.visit;
                const Pt lo = p.walkerLow[std::size_t(j)], hi = p.walkerHigh[std::size_t(j)];
                // Strict comparisons let boxes that just touch through; the exact test decides
                // those. For a point query a equals b and the box shrinks to that point.
                if (hi.x < x0 || lo.x > x1 || hi.y < y0 || lo.y > y1)
                    continue;
                if (test(p.walker[std::size_t(j)]))
                    return true;
            }
    return false;
}

// --- the world -----------------------------------------------------------------------------

struct World
{
    int side = 0;
    std::vector<GameObjectPtr> objects;
    PathEngineShape* walker = nullptr;
    PathEngineContext* context = nullptr;
    Plain plain;
};

bool MakeWorld(int count, World& world)
{
    bench::StartTerrainBenchData("skyroute-collision-query-bench");
    // Side of the obstacle field plus a margin at both ends, rounded up to whole tiles. For 500
    // obstacles: 60 * 22.36 + 1000 = 2342 units, hence 2 tiles of 1,600.
    const int tiles = int(std::ceil((kSpacing * std::sqrt(float(count)) + 2 * kMargin) / float(kTileSide)));
    world.side = tiles * kTileSide;
    TerrainImpl* terrain = TERRAINIMPL();
    terrain->m_bWaterSimulationRequested = false;
    if (!terrain->Init(tiles, kTileVertices, kCell, 1) || !CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT}))
        return false;
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    // The settings go in before LoadPathEngine, and the mesh has to exist before the first
    // AddObject below.
    collisionfixture::ApplyStartupSettings(*collision);
    if (!collision->LoadPathEngine(tiles, kTileVertices, static_cast<int32>(kCell)) || !collision->m_pMesh)
        return false;
    // A fixed seed repeats the layout from run to run. Adding, dropping or reordering a draw in
    // the loop moves all later obstacles.
    std::mt19937 random(95);
    // A square of this side has 60 x 60 units per obstacle whatever the count, so the density
    // stays the same while N grows.
    const float spread = kSpacing * std::sqrt(float(count));
    const float low = static_cast<float>(kMargin);
    std::uniform_real_distribution<float> where(low, low + spread);
    std::uniform_real_distribution<float> size(8.0f, 30.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.28f);
    for (int i = 0; i < count; ++i)
    {
        const bool actor = i % 2 == 0;
        const float r = size(random);
        const NiPoint3 dimension = actor ? NiPoint3(r, r, 10.0f) : NiPoint3(r, size(random), 5.0f);
        const NiPoint3 at(where(random), where(random), 10.0f);
        world.objects.push_back(
            MakeObstacle(uint32(i + 1), actor, at, dimension, actor ? r : 0.0f, actor ? 0.0f : turn(random)));
        // An object without an agent ends the run here, since FillPlain reads shape and position
        // through m_pAgent unchecked.
        if (!collision->AddObject(world.objects.back()) || !world.objects.back()->m_pAgent)
            return false;
    }
    float radius = 10.0f;
    world.walker = collision->GetSymmetricShape(radius);
    world.context = collision->GetContext("visitor", GameObjectPtr(), true);
    return world.walker && world.context;
}

void FillPlain(World& world)
{
    Plain& p = world.plain;
    const Polygon walker = VerticesOf(world.walker);
    for (const GameObjectPtr& object : world.objects)
    {
        // Taken from the agent, not from the float position the object was made with, so the
        // floors compute with the same integer coordinates as the mesh.
        const cPosition at = object->m_pAgent->getPosition();
        p.id.push_back(object->GetId());
        p.at.push_back({at.x, at.y});
        p.shape.push_back(VerticesOf(object->m_pAgent->getShape()));
        Pt half{0, 0};
        for (const Pt& v : p.shape.back())
            half = {std::max(half.x, Abs(v.x)), std::max(half.y, Abs(v.y))};
        p.half.push_back(half);
        p.reach = std::max({p.reach, half.x, half.y});
        // Growing the obstacle by the walker's octagon turns the walker into a point: a collision
        // test becomes a point or segment against this polygon. It is already placed, unlike
        // shape, so its vertices are world coordinates.
        p.walker.push_back(pathgeom::Expand(p.shape.back(), p.at.back(), walker));
        Pt lo = p.walker.back()[0], hi = lo;
        for (const Pt& v : p.walker.back())
        {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
        p.walkerLow.push_back(lo);
        p.walkerHigh.push_back(hi);
    }
}

struct Queries
{
    // Indices into World::objects, valid for the vectors of Plain as well.
    std::vector<std::size_t> overlap;
    std::vector<cPosition> point;
    std::vector<std::pair<cPosition, cPosition>> line;
};

// Half the points and line starts beside an obstacle, so that both answers occur.
Queries MakeQueries(const World& world)
{
    Queries q;
    std::mt19937 random(41);
    std::uniform_int_distribution<std::size_t> pick(0, world.objects.size() - 1);
    // Line ends stay on the terrain: the lowest start is 500 - 40 = 460 and the lowest end 460 -
    // 280 = 180, with the same room at the far side. The longest segment is 280 * 1.414, about
    // 396.
    std::uniform_int_distribution<int> where(kMargin, world.side - kMargin), near(-40, 40), reach(-280, 280);
    const auto point = [&](int k)
    {
        // Odd k draws anywhere inside the margins, even k within 40 units of a random obstacle.
        // This reads plain.at, so FillPlain has to run first.
        if (k % 2)
            return Pt{where(random), where(random)};
        const Pt at = world.plain.at[pick(random)];
        return Pt{at.x + near(random), at.y + near(random)};
    };
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    for (int k = 0; k < kQueries; ++k)
    {
        q.overlap.push_back(pick(random));
        const Pt p = point(k);
        q.point.push_back(collision->GetPositionAt(int32(p.x), int32(p.y)));
        // k + 1 flips the parity: a query whose point lies beside an obstacle gets a line that
        // starts anywhere, and the other way round.
        const Pt a = point(k + 1);
        q.line.push_back({collision->GetPositionAt(int32(a.x), int32(a.y)),
                          collision->GetPositionAt(int32(a.x + reach(random)), int32(a.y + reach(random)))});
    }
    return q;
}

// --- the rows --------------------------------------------------------------------------------

enum Row
{
    kOverlap,
    kBrute,
    kOverlapGrid,
    kPoint,
    kPointGrid,
    kLine,
    kLineGrid,
    // Has to stay last, as it sizes the arrays of times and answers and ends the loop over the
    // rows.
    kRows
};

// The answers of one row over every query, as numbers to compare.
std::vector<uint32> RunRow(Row row, World& world, Grid& grid, const Queries& q)
{
    std::vector<uint32> answers;
    std::vector<uint32> found;
    CollisionSystemImpl::IdSet ids;
    iMesh* mesh = COLLISIONSYSTEM()->m_pMesh;
    const Plain& p = world.plain;
    for (int k = 0; k < kQueries; ++k)
    {
        const std::size_t i = q.overlap[std::size_t(k)];
        const cPosition& at = q.point[std::size_t(k)];
        const Pt a{q.line[std::size_t(k)].first.x, q.line[std::size_t(k)].first.y};
        const Pt b{q.line[std::size_t(k)].second.x, q.line[std::size_t(k)].second.y};
        switch (row)
        {
        case kOverlap:
            ids.clear();
            COLLISIONSYSTEM()->FindOverlappingObjects(world.objects[i], ids, true, true);
            // Compared with the floors' sorted lists, so the order of the ids counts as well as
            // their values.
            found.assign(ids.begin(), ids.end());
            break;
        case kBrute:
            BruteOverlaps(p, i, found);
            break;
        case kOverlapGrid:
            GridOverlaps(p, grid, i, found);
            break;
        case kPoint:
            // A yes or no becomes a single 1 or 0, which lets the point and line rows share the
            // answer format of the overlap rows.
            found.assign(1, mesh->testPointCollision(world.walker, world.context, at));
            break;
        case kPointGrid:
            found.assign(1, GridAny(p, grid, {at.x, at.y}, {at.x, at.y},
                                    [&](const Polygon& e) { return pathgeom::StrictlyInside(e, {at.x, at.y}); }));
            break;
        case kLine:
            found.assign(1, mesh->testLineCollision(world.walker, world.context, q.line[std::size_t(k)].first,
                                                    q.line[std::size_t(k)].second));
            break;
        case kLineGrid:
            found.assign(1, GridAny(p, grid, a, b,
                                    [&](const Polygon& e) { return pathgeom::SegmentCrossesInterior(e, a, b); }));
            break;
        default:
            break;
        }
        // The count in front keeps the queries apart. Without it, id 3 found by the first query
        // and nothing by the second would read the same as the reverse; with it they are 1, 3, 0
        // and 0, 1, 3.
        answers.push_back(uint32(found.size()));
        answers.insert(answers.end(), found.begin(), found.end());
    }
    return answers;
}

void BM_CollisionQueries(benchmark::State& state)
{
    World world;
    if (!MakeWorld(int(state.range(0)), world))
    {
        state.SkipWithError("the collision world could not be made");
        return;
    }
    FillPlain(world);
    Grid grid = MakeGrid(world.plain);
    const Queries queries = MakeQueries(world);

    double best[kRows];
    std::fill(best, best + kRows, 1e30);
    bool agree = true;
    for (auto _ : state)
        for (int round = 0; round < kRounds; ++round)
        {
            std::vector<uint32> answers[kRows];
            for (int row = 0; row < kRows; ++row)
            {
                const Clock::time_point start = Clock::now();
                // The timed span covers the whole row, including the collecting of its answers,
                // which all rows do alike.
                answers[row] = RunRow(Row(row), world, grid, queries);
                // The minimum runs over all iterations, so with 3 iterations of 7 rounds each row
                // keeps its best of 21.
                best[row] = std::min(best[row], Seconds(start));
            }
            // Outside the timed spans. One mismatch in any round keeps agree false to the end, and
            // the run is then reported as an error after the counters are set.
            agree = agree && answers[kOverlap] == answers[kBrute] && answers[kOverlap] == answers[kOverlapGrid] &&
                    answers[kPoint] == answers[kPointGrid] && answers[kLine] == answers[kLineGrid];
        }
    // A row's time covers 256 queries: 0.000512 s gives 2 us per query. The ratios below need no
    // such division, as both sides cover the same queries.
    const auto us = [&](Row row) { return best[row] * 1e6 / kQueries; };
    state.counters["overlap_us"] = us(kOverlap);
    state.counters["brute_us"] = us(kBrute);
    state.counters["overlap_grid_us"] = us(kOverlapGrid);
    state.counters["overlap_per_brute"] = best[kOverlap] / best[kBrute];
    state.counters["overlap_per_grid"] = best[kOverlap] / best[kOverlapGrid];
    state.counters["point_us"] = us(kPoint);
    state.counters["point_grid_us"] = us(kPointGrid);
    state.counters["point_per_grid"] = best[kPoint] / best[kPointGrid];
    state.counters["line_us"] = us(kLine);
    state.counters["line_grid_us"] = us(kLineGrid);
    state.counters["line_per_grid"] = best[kLine] / best[kLineGrid];
    if (!agree)
        state.SkipWithError("the floors' answers differ from the world's");

    // The systems and the manager are shared by all the sizes, and each size numbers its objects
    // from 1 again, so everything is emptied before the next one builds its world.
    COLLISIONSYSTEM()->Destroy();
    world.objects.clear();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    CELLPARTITIONSYSTEM()->Destroy();
}
// These counts give worlds of 1, 2, 3 and 4 tiles a side. The iterations are fixed because the
// counters come from the benchmark's own clock readings, not from the library's timing.
BENCHMARK(BM_CollisionQueries)->Arg(100)->Arg(500)->Arg(2000)->Arg(8000)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
