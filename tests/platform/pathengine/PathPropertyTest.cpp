// Seeded fields of convex obstacles (octagons, truncated rotated rectangles, touching and
// overlapping ones) on a partitioned square and on the self-test mesh: every query of the
// library agrees with the brute-force reference, and nothing it hands out crosses an
// expansion. The sanitizer build runs fewer fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tests/platform/pathengine/PathEngineTestSupport.h"
#include "tests/platform/pathengine/PathReference.h"
#include "platform/pathengine/PathEngineCollisionInfo.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEngineObstacleSet.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/iAgent.h"

using namespace pathtest;
using namespace pathref;

namespace
{
#if defined(__SANITIZE_ADDRESS__)
constexpr int kFields = 24;
#else
// Every fourth seed uses the self-test mesh, so this gives 60 small fields and 180 large ones,
// against 6 and 18 in the shorter run.
constexpr int kFields = 240;
#endif

using Polygon = std::vector<RefPoint>;

std::vector<std::int32_t> Flat(const Polygon& polygon)
{
    // Coordinates narrow from 64 to 32 bits here, so polygons must stay within the 32-bit range.
    std::vector<std::int32_t> out;
    for (const RefPoint& p : polygon)
    {
        out.push_back(std::int32_t(p.x));
        out.push_back(std::int32_t(p.y));
    }
    return out;
}

Polygon FromFlat(const std::vector<std::int32_t>& flat)
{
    Polygon out;
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2)
        out.push_back({flat[i], flat[i + 1]});
    return out;
}

// A rectangle turned by a random angle, its corners truncated toward zero; clockwise.
Polygon TurnedRectangle(std::mt19937& rng, int halfMax)
{
    // Half sides start at 3. Truncation shifts corners but keeps opposite ones mirrored: w = 10, h
    // = 3 and angle 0.5 send (-10, -3) to about (-7.34, -7.43), stored as (-7, -7), while (10, 3)
    // becomes (7, 7). The result is only roughly a rectangle, and runField asks shapeIsValid
    // before using it.
    std::uniform_int_distribution<int> half(3, halfMax);
    const double w = half(rng), h = half(rng);
    const double angle = std::uniform_real_distribution<double>(0, 3.14159)(rng);
    const double c = std::cos(angle), s = std::sin(angle);
    const double corners[4][2] = {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
    Polygon out;
    for (const auto& k : corners)
        out.push_back({(long long)(k[0] * c - k[1] * s), (long long)(k[0] * s + k[1] * c)});
    return out;
}

double PathLength(PathEnginePath* path)
{
    // Length is measured in x and y alone, since the reference knows no height; a path of one
    // position has length 0.
    double total = 0;
    for (std::int32_t i = 1; i < path->size(); ++i)
    {
        const cPosition a = path->position(i - 1), b = path->position(i);
        total += std::hypot(double(a.x) - b.x, double(a.y) - b.y);
    }
    return total;
}

RefPoint Ref(const cPosition& p)
{
    // Drops the cell, which the reference has no notion of.
    return {p.x, p.y};
}

struct PropertyField
{
    RefField field;
    // runField adds corners without testing them; freePoint does the filtering when it picks one.
    std::vector<RefPoint> specials; // free expansion corners and edge midpoints
};

class PathPropertyTest : public ::testing::Test
{
protected:
    void SetUp() override { root.reset(CreatePathEngineRoot(&handler)); }

    // Every segment of the path is free and every position a free point of its cell.
    void expectFree(PathEnginePath* path, const RefField& field, const char* what, int seed)
    {
        // Positions alone would not be enough: two free points can have an expansion between them,
        // so each segment is tested as well.
        for (std::int32_t i = 0; i < path->size(); ++i)
        {
            const cPosition p = path->position(i);
            EXPECT_TRUE(mesh->positionIsValid(p)) << what << " seed " << seed;
            EXPECT_TRUE(RefPointFree(field, Ref(p))) << what << " seed " << seed << " point " << i;
            if (i > 0)
            {
                EXPECT_FALSE(RefSegmentBlocked(field, Ref(path->position(i - 1)), Ref(p)))
                    << what << " seed " << seed << " segment " << i;
            }
        }
    }

    RefPoint freePoint(std::mt19937& rng, const PropertyField& f)
    {
        // Random points rarely land exactly on an expansion's boundary, where touching still
        // counts as free, so about a third of the tries take a special point instead. The braces
        // below draw x before y, which keeps the sequence of a seed repeatable.
        std::uniform_int_distribution<long long> coordinate(f.field.low, f.field.high);
        for (int tries = 0; tries < 200; ++tries)
        {
            RefPoint p{coordinate(rng), coordinate(rng)};
            if (!f.specials.empty() && rng() % 3 == 0)
                p = f.specials[rng() % f.specials.size()];
            if (RefPointFree(f.field, p))
                return p;
        }
        // Reached after 200 failed tries and returned untested. If it is blocked, the reference
        // answers -1 and the library is expected to return no path.
        return {f.field.low + 20, f.field.low + 20};
    }

    void runField(int seed);

    // Declared before root so that it is destroyed after it; the root holds its address from SetUp
    // on.
    RecordingHandler handler;
    std::unique_ptr<PathEngineRoot> root;
    iMesh* mesh = nullptr;
};

void PathPropertyTest::runField(int seed)
{
    // Unsigned arithmetic wraps by definition, so any seed is valid and neighbouring seeds start
    // from widely different states.
    std::mt19937 rng(std::uint32_t(seed) * 2654435761u + 7u);
    const bool small = seed % 4 == 3;
    mesh = small ? LoadTestMesh(*root) : BuildSquare(*root, 250, 4);
    ASSERT_NE(mesh, nullptr);
    // These bounds must match the mesh: 4 squares of side 250 end at 1000, and the self-test mesh
    // spans -100 to 100. The reference builds its border from them.
    const long long low = small ? -100 : 0, high = small ? 100 : 1000;
    const std::vector<std::int32_t> agentShape = rng() % 2 ? Octagon(1) : Square(3 + int(rng() % 6));
    PathEngineShape* shape = NewShape(*root, agentShape);
    PathEngineContext* context = mesh->newContext();
    PathEngineObstacleSet* set = mesh->newObstacleSet();
    // Attached while still empty; agents added to the set later are expected to count in queries
    // on this context.
    context->addObstacleSet(set);

    // Obstacles: some touch or overlap the one before.
    const int count = small ? 5 + int(rng() % 6) : 5 + int(rng() % 36);
    // The four lists grow together at the end of the loop, so one index names the same obstacle in
    // each, even when candidates were skipped.
    std::vector<Polygon> absolute, locals;
    std::vector<iAgent*> agents;
    std::vector<PathEngineShape*> obstacleShapes;
    RefPoint previous{0, 0};
    long long previousReach = 0;
    std::uniform_int_distribution<long long> coordinate(low + 10, high - 10);
    for (int i = 0; i < count; ++i)
    {
        Polygon local = rng() % 2 ? FromFlat(Octagon(1 + int(rng() % (small ? 2 : 4)))) : TurnedRectangle(rng, small ? 12 : 40);
        std::vector<std::int32_t> flat = Flat(local);
        // A rejected candidate leaves previous and previousReach alone, so the next obstacle still
        // relates to the last one placed.
        if (!root->shapeIsValid(std::int32_t(local.size()), flat.data()))
            continue;
        // The largest distance from the origin along either axis, that is, half the side of a
        // centred bounding square.
        long long reach = 0;
        for (const RefPoint& p : local)
            reach = std::max({reach, std::llabs(p.x), std::llabs(p.y)});
        RefPoint at{coordinate(rng), coordinate(rng)};
        if (i > 0 && rng() % 3 == 0)
        {
            // The sum of both reaches makes the bounding squares touch; half the time reach / 2 is
            // taken off to make them overlap. With reaches 18 and 9 the shift is 27, or 27 - 4 =
            // 23. Clamping keeps the centre inside the mesh and may change the gap near the right
            // border.
            const long long shift = previousReach + reach - (long long)(rng() % 2) * (reach / 2);
            at = {std::clamp(previous.x + shift, low + 1, high - 1), previous.y};
        }
        const cPosition position = mesh->positionFor3DPoint(std::int32_t(at.x), std::int32_t(at.y), 0);
        PathEngineShape* obstacleShape = root->newShape(std::int32_t(local.size()), flat.data());
        iAgent* agent = mesh->placeAgent(obstacleShape, position);
        ASSERT_NE(agent, nullptr);
        // Alternating the two routes makes the queries cover obstacles held by the context itself
        // and those that come through its set.
        if (i % 2)
            set->addAgent(agent);
        else
            context->addAgent(agent);
        Polygon placed;
        for (const RefPoint& p : local)
            placed.push_back({p.x + at.x, p.y + at.y});
        absolute.push_back(placed);
        locals.push_back(local);
        agents.push_back(agent);
        obstacleShapes.push_back(obstacleShape);
        previous = at;
        previousReach = reach;
    }
    // Each obstacle against its neighbours' shapes (touching, overlapping or apart), as an
    // agent of its own shape would collide with that one obstacle on an open plane.
    for (std::size_t i = 0; i < agents.size(); ++i)
        for (std::size_t j = i > 0 ? i - 1 : i + 1; j <= i + 1 && j < agents.size(); j += 2)
        {
            // The loop visits i - 1 and i + 1 where they exist. Borders a million units away
            // cannot influence the answer, so only obstacle j, expanded by the shape of i, decides
            // it.
            const RefField alone = MakeField(-1000000, 1000000, {absolute[j]}, locals[i]);
            EXPECT_EQ(agents[i]->testCollisionAgainstShape(obstacleShapes[j], agents[j]->getPosition()),
                      !RefPointFree(alone, Ref(agents[i]->getPosition())))
                << "seed " << seed << " obstacles " << i << " and " << j;
        }
    PropertyField f{MakeField(low, high, absolute, FromFlat(agentShape)), {}};
    // The expansions include the four border walls, so points along the edge of the walkable area
    // become specials too.
    for (const Polygon& e : f.field.expansions)
        for (std::size_t i = 0; i < e.size(); ++i)
        {
            const RefPoint a = e[i], b = e[(i + 1) % e.size()];
            f.specials.push_back(a);
            // Only a midpoint with whole coordinates lies exactly on the edge; (0, 0) to (4, 9) is
            // skipped because 9 is odd.
            if ((a.x + b.x) % 2 == 0 && (a.y + b.y) % 2 == 0)
                f.specials.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
        }
    // Built once per field, since it tests all pairs of corners, and shared by the three queries.
    const RefGraph graph(f.field);
    const auto at = [&](RefPoint p) { return mesh->positionFor3DPoint(std::int32_t(p.x), std::int32_t(p.y), 0); };

    for (int query = 0; query < 3; ++query)
    {
        const RefPoint s = freePoint(rng, f), g = freePoint(rng, f);
        // Shortest paths.
        PathEnginePath* path = mesh->findShortestPath(shape, context, at(s), at(g));
        // A negative value means unreachable, which has to coincide with a null path. The fatal
        // assertion leaves runField at once, so later steps can rely on the two agreeing.
        const double expected = graph.shortest(s, g);
        ASSERT_EQ(path != nullptr, expected >= 0) << "seed " << seed;
        if (path)
        {
            EXPECT_NEAR(PathLength(path), expected, 1e-4) << "seed " << seed;
            expectFree(path, f.field, "shortest", seed);
        }
        // Segment tests.
        const bool blocked = RefSegmentBlocked(f.field, s, g);
        // Both calls answer the same question in different forms and are held to the same
        // reference value, so they are also checked against each other.
        EXPECT_EQ(mesh->testLineCollision(shape, context, at(s), at(g)), blocked) << "seed " << seed;
        std::int32_t cell = -1;
        PathEngineCollisionInfo* info = mesh->firstCollision(shape, context, at(s), std::int32_t(g.x), std::int32_t(g.y), cell);
        EXPECT_EQ(info != nullptr, blocked) << "seed " << seed;
        if (info)
            info->destroy();
        // Paths away.
        const RefPoint flee = freePoint(rng, f);
        // Ranges from 20 to 99 on the small mesh and from 50 to 349 on the large one, so some
        // targets lie beyond the border and can be out of reach.
        const std::int32_t distance = std::int32_t(small ? 20 + rng() % 80 : 50 + rng() % 300);
        PathEnginePath* away = mesh->findPathAway(shape, context, at(s), at(flee), distance);
        const double awayExpected = graph.away(s, flee, distance);
        EXPECT_EQ(away != nullptr, awayExpected >= 0) << "seed " << seed;
        if (away && awayExpected >= 0)
        {
            EXPECT_NEAR(PathLength(away), awayExpected, 1e-4) << "seed " << seed;
            expectFree(away, f.field, "away", seed);
            const cPosition end = away->position(away->size() - 1);
            // Distance from the flee point is the larger of the x and y differences, so the path
            // must end on or outside a square around it, not a circle.
            EXPECT_GE(std::max(std::llabs(end.x - flee.x), std::llabs(end.y - flee.y)), distance) << "seed " << seed;
            away->destroy();
        }
        // Closest free point of any point, against every integer point of the disc.
        const RefPoint p{coordinate(rng), coordinate(rng)};
        const long long reach = 5 + (long long)(rng() % 20);
        const cPosition closest = mesh->findClosestUnobstructedPoint(shape, context, at(p), std::int32_t(reach));
        // Stays -1 when the disc holds no free point, which must match a returned cell of -1.
        double nearest = -1;
        for (long long dx = -reach; dx <= reach; ++dx)
            for (long long dy = -reach; dy <= reach; ++dy)
                if (dx * dx + dy * dy <= reach * reach && RefPointFree(f.field, {p.x + dx, p.y + dy}))
                {
                    const double d = std::hypot(double(dx), double(dy));
                    nearest = nearest < 0 ? d : std::min(nearest, d);
                }
        EXPECT_EQ(closest.cell != -1, nearest >= 0) << "seed " << seed;
        if (closest.cell != -1)
        {
            EXPECT_TRUE(RefPointFree(f.field, Ref(closest))) << "seed " << seed;
            const double d = std::hypot(double(closest.x - p.x), double(closest.y - p.y));
            EXPECT_LE(d, double(reach)) << "seed " << seed;
            // The answer may be up to one unit farther than the best integer point, but the line
            // above still holds it within reach.
            EXPECT_LE(d, nearest + 1.0) << "seed " << seed;
        }
        if (!path)
            continue;
        // Curving and advancing along the path.
        iAgent* walker = mesh->placeAgent(shape, at(s));
        // The curve is a separate path, checked and destroyed on its own; the walker goes on to
        // follow the original.
        PathEnginePath* curved = walker->makeCurvedPath(path, context, std::int32_t(rng() % 200) - 100,
                                                        std::int32_t(rng() % 200) - 100, 0, 0, 8, 0.4f, 0.3f);
        ASSERT_NE(curved, nullptr);
        expectFree(curved, f.field, "curved", seed);
        curved->destroy();
        // With at least 10 units a step, 400 steps amount to some 4000 units; the bound keeps a
        // walker that makes no progress from looping forever.
        for (int step = 0; step < 400 && path->size() > 1; ++step)
        {
            // Copied before the call because advancing shortens the path in place.
            std::vector<RefPoint> travelled;
            for (std::int32_t k = 0; k < path->size(); ++k)
                travelled.push_back(Ref(path->position(k)));
            float fx = 0, fy = 0;
            PathEngineCollisionInfo* hit =
                walker->advanceAlongPathWithPrecision(path, 10.0f + float(rng() % 60), context, fx, fy);
            EXPECT_EQ(hit, nullptr) << "seed " << seed;
            if (hit)
            {
                hit->destroy();
                break;
            }
            const cPosition now = walker->getPosition();
            EXPECT_TRUE(RefPointFree(f.field, Ref(now))) << "seed " << seed;
            // The way went through the positions the path dropped.
            travelled.resize(travelled.size() - std::size_t(path->size()) + 1);
            // If 5 positions became 4, then 5 - 4 + 1 = 2 old ones were kept: the start and the
            // corner just passed. Adding the current position completes the route walked in this
            // step, and testing only start to end would cut that corner.
            travelled.push_back(Ref(now));
            for (std::size_t k = 1; k < travelled.size(); ++k)
                EXPECT_FALSE(RefSegmentBlocked(f.field, travelled[k - 1], travelled[k])) << "seed " << seed;
            // The shortened path must begin where the walker stands, or the next step would start
            // elsewhere.
            EXPECT_EQ(path->position(0), now) << "seed " << seed;
        }
        EXPECT_EQ(walker->getPosition(), at(g)) << "seed " << seed;
        walker->destroy();
        path->destroy();
    }
    // The handler lives as long as the fixture, so reports add up over seeds; the first one ends
    // the run at the seed that caused it.
    EXPECT_TRUE(handler.reports.empty()) << "seed " << seed << ": " << (handler.reports.empty() ? "" : handler.reports[0]);
    // Shapes, the context and the obstacles are not destroyed one by one above; this call is
    // relied on to clear them before the next seed reuses the root.
    root->deleteAllObjects();
}

TEST_F(PathPropertyTest, PathsAndCollisionTestsAgreeWithTheReference)
{
    for (int seed = 0; seed < kFields; ++seed)
    {
        runField(seed);
        // A fatal assertion only returns from runField, so the loop has to ask for failures
        // itself. Stopping at the first bad seed keeps the output short.
        if (HasFatalFailure() || HasFailure())
            break;
    }
}
} // namespace
