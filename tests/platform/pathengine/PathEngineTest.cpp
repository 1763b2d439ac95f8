// The library's contract on small fixtures: shapes, exact expansions, segments, colliding
// lines, bounds, meshes and their damage, stale and foreign handles, paths and movement.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "tests/platform/pathengine/PathEngineTestSupport.h"
#include "platform/pathengine/ExpansionSet.h"
#include "platform/pathengine/MeshImpl.h"
#include "platform/pathengine/PathEngineCollisionInfo.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEngineObstacleSet.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iOutputStream.h"
#include "platform/pathengine/iQueryCallBack.h"

using namespace pathtest;

namespace
{
// Joins whatever a writer hands over, in call order, into one string, so that a test can compare a
// saved path, cut it short or flip its bytes.
struct StringStream : iOutputStream
{
    // The size given decides how much is taken, so the data needs no closing zero.
    void put(const char* data, std::uint32_t size) override { text.append(data, size); }
    std::string text;
};

// A 4000-unit square with one obstacle agent of `obstacle` at (2000, 2000) in a context.
class PathEngineFixture : public ::testing::Test
{
protected:
    // Root, mesh and context are made in this order because each is made from the one before. A
    // fatal assertion here returns at once, and the framework then skips the test's body, so no
    // test runs with a null mesh.
    void SetUp() override
    {
        root.reset(CreatePathEngineRoot(&handler));
        mesh = BuildSquare(*root, 1000, 4);
        ASSERT_NE(mesh, nullptr);
        context = mesh->newContext();
    }
    // Makes a new shape on each call, stands an agent of it on the mesh and adds it to the
    // fixture's context. The agent is returned so that a test can move, remove or destroy it, or
    // compare it with the agent a collision names.
    iAgent* placeObstacle(const std::vector<std::int32_t>& shape, std::int32_t x = 2000, std::int32_t y = 2000)
    {
        PathEngineShape* s = NewShape(*root, shape);
        iAgent* agent = mesh->placeAgent(s, at(x, y));
        context->addAgent(agent);
        return agent;
    }
    // Looks the point up on the fixture's mesh at height 0, so the result carries the face it lies
    // on as its cell, or -1 off the mesh. It goes through `mesh`, so a test that has destroyed the
    // mesh can't call it any more.
    cPosition at(std::int32_t x, std::int32_t y) { return mesh->positionFor3DPoint(x, y, 0); }

    // Declared before the root because members are destroyed in reverse order: the root was given
    // this handler's address and must go first, while the handler still exists.
    RecordingHandler handler;
    std::unique_ptr<PathEngineRoot> root;
    // Plain pointers to objects made through the root; the fixture never deletes them itself. A
    // test that destroys the mesh sets this to null.
    iMesh* mesh = nullptr;
    PathEngineContext* context = nullptr;
};

// Asks about each outline twice, by the plain check and by making the shape, and the two must
// agree. A refused shape gives null and exactly one report, an accepted one gives no report.
TEST(PathEngineShapeTest, OnlyConvexClockwiseShapesWithinRangeAreValid)
{
    RecordingHandler handler;
    std::unique_ptr<PathEngineRoot> root(CreatePathEngineRoot(&handler));
    // 2^24 + 1 = 16777217, one past the largest power of two allowed for; used as a single
    // coordinate, it must make an otherwise ordinary outline invalid.
    const std::int32_t big = (1 << 24) + 1;
    // Outlines are flat x, y pairs. The star is the subtle case: at each of its five corners it
    // turns clockwise, as a convex outline does (the cross products of its successive edges are
    // -204, -198, -198, -204 and -216), so a check of the turns alone would let it through. It is
    // invalid because it goes round twice.
    const struct
    {
        const char* what;
        std::vector<std::int32_t> coordinates;
        bool valid;
    } cases[] = {
        {"square", Square(10), true},
        {"octagon", Octagon(3), true},
        {"triangle", {0, 10, 10, -10, -10, -10}, true},
        {"counter-clockwise square", {-10, -10, 10, -10, 10, 10, -10, 10}, false},
        {"two vertices", {0, 0, 10, 10}, false},
        {"repeated vertex", {-10, -10, -10, 10, -10, 10, 10, 10, 10, -10}, false},
        {"collinear vertices", {-10, -10, -10, 0, -10, 10, 10, 10, 10, -10}, false},
        {"not convex", {-10, -10, -10, 10, 0, 0, 10, 10, 10, -10}, false},
        {"star winding twice", {0, 10, 6, -8, -9, 3, 9, 3, -6, -8}, false},
        {"out of range", {-10, -10, -10, big, 10, 10, 10, -10}, false},
    };
    for (const auto& c : cases)
    {
        // Vertices, not numbers: the square's 8 numbers make a count of 4.
        const std::int32_t count = std::int32_t(c.coordinates.size() / 2);
        EXPECT_EQ(root->shapeIsValid(count, c.coordinates.data()), c.valid) << c.what;
        // Cleared after the plain check, so that the count below is of the reports from making the
        // shape alone.
        handler.reports.clear();
        PathEngineShape* shape = root->newShape(count, c.coordinates.data());
        EXPECT_EQ(shape != nullptr, c.valid) << c.what;
        EXPECT_EQ(handler.reports.size(), c.valid ? 0u : 1u) << c.what;
        if (shape)
            shape->destroy();
    }
}

// An empty set must answer without ever having been indexed, and so must a copy of one. Afterwards
// the same set takes its first outline and must work as usual.
TEST(ExpansionSetTest, ASetNothingWasAddedToIsEmptyAndFree)
{
    ExpansionSet empty;
    const ExpansionSet copy = empty;
    // The 7 stands for a result left from an earlier call: `near` must empty the list it is given
    // and not append to it.
    std::vector<int> near{7};
    ExpansionSet::Hit hit;
    for (const ExpansionSet* set : std::array<const ExpansionSet*, 2>{&empty, &copy})
    {
        EXPECT_TRUE(set->expansions().empty());
        EXPECT_TRUE(set->pointFree({0, 0}));
        EXPECT_TRUE(set->segmentFree({-5, 0}, {5, 0}));
        EXPECT_FALSE(set->firstHit({-5, 0}, {5, 0}, hit));
        set->near({0, 0}, 10, near);
        EXPECT_TRUE(near.empty());
    }
    // The outline is placed by its offset: the square of half side 2 moved by (1, 0) covers x from
    // -1 to 3. So (0, 0) is strictly inside and (3, 0) lies on its edge.
    empty.add({{-2, -2}, {-2, 2}, {2, 2}, {2, -2}}, {1, 0}, nullptr);
    // Queries come after this call, once everything has been added.
    empty.index();
    EXPECT_FALSE(empty.pointFree({0, 0}));
    EXPECT_TRUE(empty.pointFree({3, 0})) << "an edge is free";
}

// Copies share what they hold, so the hard case is a reset while a copy is alive: the set must
// start over without touching what the copy still reads.
TEST(ExpansionSetTest, AResetSetHoldsOnlyWhatIsAddedAgainAndACopyKeepsTheOldOne)
{
    const std::vector<pathgeom::Pt> square{{-2, -2}, {-2, 2}, {2, 2}, {2, -2}};
    ExpansionSet set;
    set.add(square, {0, 0}, nullptr);
    set.add(square, {100, 0}, nullptr);
    set.index();
    {
        // The copy lives in this block alone. Once it is gone, the next reset works on a set that
        // shares its contents with nobody, which is the other path to cover.
        const ExpansionSet copy = set;
        set.reset();
        set.add(square, {50, 0}, nullptr);
        set.index();
        EXPECT_FALSE(copy.pointFree({0, 0})) << "the copy keeps what it shared";
        EXPECT_TRUE(copy.pointFree({50, 0}));
        EXPECT_FALSE(copy.pointFree({100, 0}));
        EXPECT_TRUE(set.pointFree({0, 0}));
        EXPECT_FALSE(set.pointFree({50, 0}));
        EXPECT_EQ(set.expansions().size(), 1u);
    }
    // Rebuilt in its own storage: three squares over one spot, each bucket in index order.
    set.reset();
    EXPECT_TRUE(set.expansions().empty());
    // Asked between the reset and the next indexing: the set must already answer as an empty one,
    // with nothing left of the square at 50.
    EXPECT_TRUE(set.pointFree({50, 0}));
    // Three equal squares get the indices 0, 1 and 2, and the one at x = 300 gets 3.
    for (int i = 0; i < 3; ++i)
        set.add(square, {200, 0}, nullptr);
    set.add(square, {300, 0}, nullptr);
    set.index();
    std::vector<int> near;
    // Reaches from x = 199 to 201, inside the first three squares, while the fourth begins at 298.
    // The list must come in rising order, without the 3.
    set.near({200, 0}, 1, near);
    EXPECT_EQ(near, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(set.pointFree({50, 0})) << "nothing of the earlier sets is left";
    EXPECT_FALSE(set.pointFree({300, 0}));
    ExpansionSet::Hit hit;
    // The segment enters all three equal squares at x = 198 at the same moment. The tie goes to
    // the lowest index, so the answer doesn't depend on the order in which they are looked at.
    ASSERT_TRUE(set.firstHit({150, 0}, {350, 0}, hit));
    EXPECT_EQ(hit.expansion, 0);
}

// The asker is tested as a point against the obstacle grown by the asker's shape. Octagon(1)
// reaches 9 along an axis, so two of them reach 18: an offset of 18 touches and is free, 17
// collides. Their slanted edge lies on x + y = 26, so (13, 13) is free and (13, 12), with a sum of
// 25, collides.
TEST_F(PathEngineFixture, ExpansionsAreExactTouchingIsFree)
{
    const struct
    {
        const char* what;
        std::vector<std::int32_t> shape;
        std::int32_t dx, dy;
        bool collides;
    } cases[] = {
        // Octagon (size 10) round octagon (size 10): the octagon of size 20.
        {"octagon edge", Octagon(1), 18, 0, false},
        {"octagon one unit in", Octagon(1), 17, 0, true},
        {"octagon slanted edge", Octagon(1), 13, 13, false},
        {"octagon inside slanted edge", Octagon(1), 13, 12, true},
        {"octagon corner", Octagon(1), 8, 18, false},
        {"octagon top edge", Octagon(1), 0, 18, false},
        {"octagon below top edge", Octagon(1), 0, 17, true},
        {"octagon outside", Octagon(1), 19, 0, false},
        // Square (half 10) round square (half 10): the square of half 20.
        {"square edge", Square(10), 20, 5, false},
        {"square one unit in", Square(10), 19, 5, true},
        {"square corner", Square(10), 20, 20, false},
        {"square inside corner", Square(10), 19, 19, true},
        {"square centre", Square(10), 0, 0, true},
    };
    // The same outline serves as asker and as obstacle in each case.
    for (const auto& c : cases)
    {
        PathEngineShape* shape = NewShape(*root, c.shape);
        iAgent* obstacle = placeObstacle(c.shape);
        EXPECT_EQ(mesh->testPointCollision(shape, context, at(2000 + c.dx, 2000 + c.dy)), c.collides) << c.what;
        // Each case takes its obstacle away again; left in place, it would block the points of the
        // next cases, which stand at the same spot.
        obstacle->destroy();
        shape->destroy();
    }
    EXPECT_TRUE(handler.reports.empty());
}

// The grown square runs from 1980 to 2020 both ways. The segment from (2010, 2030) to (2030, 2010)
// has x + y = 4040 and meets it at the corner (2020, 2020) alone, so it is free. One unit lower
// the sum is 4039 and the segment passes through the inside.
TEST_F(PathEngineFixture, SegmentsGrazingAnExpansionAreFreeEnteringItCollides)
{
    PathEngineShape* shape = NewShape(*root, Square(10));
    placeObstacle(Square(10)); // expansion: the square of half 20 round (2000, 2000)
    const struct
    {
        const char* what;
        std::int32_t x0, y0, x1, y1;
        bool collides;
    } cases[] = {
        {"along the top edge", 1970, 2020, 2030, 2020, false},
        {"one unit below the top edge", 1970, 2019, 2030, 2019, true},
        {"touching the corner", 2010, 2030, 2030, 2010, false},
        {"cutting the corner", 2010, 2029, 2030, 2009, true},
        {"leaving an edge inward", 2000, 2020, 2000, 2019, true},
        {"leaving an edge outward", 2000, 2020, 2000, 2030, false},
        {"arriving on an edge", 2000, 2040, 2000, 2020, false},
        {"through the middle", 1900, 2000, 2100, 2000, true},
        {"along the left edge through two corners", 1980, 1900, 1980, 2100, false},
    };
    for (const auto& c : cases)
    {
        std::int32_t cell = -1;
        EXPECT_EQ(mesh->testLineCollision(shape, context, at(c.x0, c.y0), at(c.x1, c.y1)), c.collides) << c.what;
        // This query takes the end as bare coordinates and hands back the end's cell. It must find
        // a collision exactly where the yes-or-no test above does.
        PathEngineCollisionInfo* info = mesh->firstCollision(shape, context, at(c.x0, c.y0), c.x1, c.y1, cell);
        EXPECT_EQ(info != nullptr, c.collides) << c.what;
        // The cell is that of the segment's end, not of the place where it was stopped, and it is
        // filled in whether or not there was a collision.
        EXPECT_EQ(cell, at(c.x1, c.y1).cell) << c.what;
        if (info)
            info->destroy();
    }
}

// The line is an edge of the grown square, not of the obstacle itself, given clockwise so that the
// inside lies to its right. Coming from the west, the edge entered is x = 1980, running up from
// (1980, 1980) to (1980, 2020).
TEST_F(PathEngineFixture, TheCollidingLineIsTheEdgeEnteredClockwise)
{
    PathEngineShape* shape = NewShape(*root, Square(10));
    iAgent* obstacle = placeObstacle(Square(10));
    const struct
    {
        const char* from;
        std::int32_t x, y;
        std::int32_t line[4];
    } cases[] = {
        {"west", 1900, 2000, {1980, 1980, 1980, 2020}},
        {"east", 2100, 2000, {2020, 2020, 2020, 1980}},
        {"south", 2000, 1900, {2020, 1980, 1980, 1980}},
        {"north", 2000, 2100, {1980, 2020, 2020, 2020}},
    };
    for (const auto& c : cases)
    {
        std::int32_t cell = -1;
        PathEngineCollisionInfo* info = mesh->firstCollision(shape, context, at(c.x, c.y), 2000, 2000, cell);
        ASSERT_NE(info, nullptr) << c.from;
        // Start x, start y, end x, end y.
        std::int32_t line[4];
        info->getCollidingLine(line);
        // Compared as vectors so that a failure prints all four numbers.
        EXPECT_EQ(std::vector<std::int32_t>(line, line + 4), std::vector<std::int32_t>(c.line, c.line + 4)) << c.from;
        EXPECT_EQ(info->getCollidingAgent(), obstacle) << c.from;
        info->destroy();
    }
    // The mesh boundary has no agent; the nearer of two obstacles is entered first.
    std::int32_t cell = -1;
    // The walker's half side is 10, so on its way down from y = 100 it meets the mesh's edge at y
    // = 10, before it reaches 5.
    PathEngineCollisionInfo* wall = mesh->firstCollision(shape, context, at(100, 100), 100, 5, cell);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->getCollidingAgent(), nullptr);
    wall->destroy();
    // Placed after the obstacle at 2000 but entered before it: grown, it begins at x = 1880 and
    // the other at 1980. The first collision goes by distance along the segment, not by the order
    // in which agents were added.
    iAgent* nearer = placeObstacle(Square(10), 1900, 2000);
    PathEngineCollisionInfo* first = mesh->firstCollision(shape, context, at(1800, 2000), 2100, 2000, cell);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getCollidingAgent(), nearer);
    first->destroy();
}

// Bounds choose obstacles by their own footprint's box, not by the point that is asked about. For
// searches they also limit where the path may go.
TEST_F(PathEngineFixture, QueryBoundsHideObstaclesOutsideThem)
{
    PathEngineShape* shape = NewShape(*root, Octagon(1));
    placeObstacle(Octagon(2));
    EXPECT_TRUE(mesh->testPointCollision(shape, context, at(2000, 2000)));
    context->setQueryBounds(0, 0, 1000, 1000);
    EXPECT_FALSE(mesh->testPointCollision(shape, context, at(2000, 2000)));
    // Octagon(2) reaches 18, so the footprint's box begins at 1982 and meets bounds ending at
    // 1990. The point asked about, (2000, 2000), is itself outside the bounds, and the obstacle
    // still counts.
    context->setQueryBounds(1900, 1900, 1990, 1990); // overlaps the footprint's box
    EXPECT_TRUE(mesh->testPointCollision(shape, context, at(2000, 2000)));
    context->clearQueryBounds();
    EXPECT_TRUE(mesh->testPointCollision(shape, context, at(2000, 2000)));

    // Searches stay inside the bounds: the way round the square lies outside these.
    placeObstacle(Square(100));
    // Grown by the walker's 9, the square of half side 100 spans y from 1891 to 2109. Both ways
    // round it lie outside bounds that run from 1950 to 2050, so there is no path until the bounds
    // are cleared.
    context->setQueryBounds(1700, 1950, 2300, 2050);
    EXPECT_EQ(mesh->findShortestPath(shape, context, at(1800, 2000), at(2200, 2000)), nullptr);
    context->clearQueryBounds();
    EXPECT_NE(mesh->findShortestPath(shape, context, at(1800, 2000), at(2200, 2000)), nullptr);
    EXPECT_TRUE(handler.reports.empty());
}

// A test under new bounds that show the same agents takes over the scene of the search
// before it; the next search must still keep to the new bounds.
TEST_F(PathEngineFixture, ASearchAfterATestUnderNewBoundsKeepsToThem)
{
    // The wall spans y from 890 to 1090 and, grown by the asker's 10, from 880 to 1100. From y =
    // 1000 the way over the top climbs 100 and the way under it drops 120, so the top is taken
    // while the bounds allow it.
    iAgent* asker = placeObstacle(Square(10), 1000, 1000);
    placeObstacle({-20, -100, -20, 100, 20, 100, 20, -100}, 1100, 990);
    const cPosition target = at(1200, 1000);
    // Tells which way a path went by its greatest y, and frees the path. With no path it returns
    // the smallest integer, which equals neither expected value, so a failed search can't pass for
    // a found one.
    const auto highest = [](PathEnginePath* path)
    {
        std::int32_t y = std::numeric_limits<std::int32_t>::min();
        for (std::int32_t i = 0; path && i < std::int32_t(path->size()); ++i)
            y = std::max(y, path->position(i).y);
        if (path)
            path->destroy();
        return y;
    };
    context->setQueryBounds(900, 850, 1300, 1150);
    EXPECT_EQ(highest(asker->findShortestPathTo(context, target)), 1100) << "over the top, the shorter way";
    // The top of these bounds is 1095, below the 1100 that the upper way needs. They show the same
    // two agents as before, so a scene kept for those agents looks reusable although its search
    // limits have changed.
    context->setQueryBounds(900, 850, 1300, 1095);
    // The order matters: this test has to come between the change of bounds and the search, since
    // it is the step that takes over the earlier scene.
    EXPECT_FALSE(asker->testCollisionAt(context, at(1000, 1000)));
    EXPECT_EQ(highest(asker->findShortestPathTo(context, target)), 1000) << "under it, within the bounds";
    EXPECT_TRUE(handler.reports.empty());
}

// An agent's own point test builds no scene: it must answer as the mesh's test of its shape
// does in a context of the others, by the mesh's edge, on slanted edges, under bounds or not.
TEST_F(PathEngineFixture, AnAgentsPointTestAnswersAsTheMeshsTestAmongTheOthers)
{
    // Holds every agent but the current asker. The mesh's test has no agent to leave out, so the
    // asker's absence here stands in for its passing over itself.
    PathEngineContext* others = mesh->newContext();
    // A fixed seed, so that a failure comes back on the next run.
    std::mt19937 draw(7);
    std::vector<iAgent*> agents;
    for (int i = 0; i < 60; ++i)
    {
        // Squares get half sides from 10 to 40, and octagons reach from 9 to 36.
        const std::int32_t k = std::int32_t(1 + draw() % 4);
        PathEngineShape* s = NewShape(*root, i % 2 ? Octagon(k) : Square(10 * k));
        // Some stand close to the mesh's edge.
        const std::int32_t x = i % 5 ? std::int32_t(200 + draw() % 3600) : std::int32_t(20 + draw() % 60);
        agents.push_back(mesh->placeAgent(s, at(x, std::int32_t(20 + draw() % 3960))));
        context->addAgent(agents.back());
    }
    int hits = 0;
    for (std::size_t i = 0; i < agents.size(); i += 3)
    {
        iAgent* asker = agents[i];
        // Filled for this asker and emptied again after its points, so that the next asker starts
        // from an empty context.
        for (iAgent* agent : agents)
            if (agent != asker)
                others->addAgent(agent);
        const cPosition from = asker->getPosition();
        for (int k = 0; k < 40; ++k)
        {
            const bool bounded = k % 2 != 0;
            // Both contexts must have the same bounds, or they would show different agents and the
            // two answers could rightly differ.
            for (PathEngineContext* c : {context, others})
                if (bounded)
                    c->setQueryBounds(from.x - 150, from.y - 150, from.x + 150, from.y + 150);
                else
                    c->clearQueryBounds();
            // Points fall up to 200 away while the bounds reach 150, so some are asked outside the
            // bounds. Clamping to 0 to 3999 keeps them on the mesh, right up to its edge.
            const std::int32_t x = std::clamp<std::int32_t>(from.x + std::int32_t(draw() % 401) - 200, 0, 3999);
            const std::int32_t y = std::clamp<std::int32_t>(from.y + std::int32_t(draw() % 401) - 200, 0, 3999);
            const bool hit = asker->testCollisionAt(context, at(x, y));
            EXPECT_EQ(hit, mesh->testPointCollision(asker->getShape(), others, at(x, y)))
                << "agent " << i << " at " << x << ", " << y << (bounded ? " under bounds" : "");
            hits += hit ? 1 : 0;
        }
        for (iAgent* agent : agents)
            if (agent != asker)
                others->removeAgent(agent);
    }
    EXPECT_GT(hits, 40) << "the points should often fall on others or by the edge";
    EXPECT_TRUE(handler.reports.empty());
}

// Expansions are kept between queries: each change of an obstacle must show in the next
// answers, whatever was asked before it.
TEST_F(PathEngineFixture, KeptExpansionsFollowTheirObstacleMovedRemovedOrReshaped)
{
    // Along y = 2000 from x = 2000: square half 10 round octagon 10 reaches 19 (its edge free).
    const std::int32_t probes[] = {0, 18, 19, 48, 49, 100, 118};
    // What is done to the obstacle between two rounds of the same questions; `apply` carries it
    // out.
    enum Change
    {
        kNone,
        kMove,
        kRemove,
        kDestroy,
        kReshape
    };
    // How the probes settle the cases: moved to 2100, the grown square runs from 2081 to 2119, so
    // the offsets 100 and 118 collide. Reshaped to half side 40, it reaches 40 + 9 = 49, so 48
    // collides and 49 is its free edge.
    const struct
    {
        const char* what;
        Change change;
        std::vector<bool> collides; // at each probe
    } cases[] = {
        {"unchanged", kNone, {true, true, false, false, false, false, false}},
        {"moved", kMove, {false, false, false, false, false, true, true}},
        {"removed from the context", kRemove, {false, false, false, false, false, false, false}},
        {"destroyed", kDestroy, {false, false, false, false, false, false, false}},
        {"reshaped", kReshape, {true, true, true, true, false, false, false}},
    };
    // Takes the pointer by reference because destroying the obstacle leaves it null or replaces it
    // with the new one. The loop below relies on this when it cleans up; a removed agent is still
    // alive and is destroyed there.
    const auto apply = [&](Change change, iAgent*& obstacle)
    {
        if (change == kMove)
            obstacle->moveTo(at(2100, 2000));
        else if (change == kRemove)
            context->removeAgent(obstacle);
        else if (change == kDestroy || change == kReshape)
        {
            obstacle->destroy();
            obstacle = change == kReshape ? placeObstacle(Square(40)) : nullptr;
        }
    };
    PathEngineShape* walker = NewShape(*root, Octagon(1));
    // Asks each probe as a point and as a vertical line through it from y = 1900 to 2100. The line
    // runs past the grown outline at both ends, so it meets the inside exactly when the point on y
    // = 2000 does.
    const auto answers = [&]
    {
        std::vector<bool> point, line;
        for (std::int32_t dx : probes)
        {
            point.push_back(mesh->testPointCollision(walker, context, at(2000 + dx, 2000)));
            line.push_back(mesh->testLineCollision(walker, context, at(2000 + dx, 1900), at(2000 + dx, 2100)));
        }
        EXPECT_EQ(point, line) << "a line across the probe meets what the point does";
        return point;
    };
    for (const auto& c : cases)
    {
        iAgent* obstacle = placeObstacle(Square(10));
        // Without this round nothing would be kept before the change, and the questions after it
        // couldn't show a stale expansion.
        answers(); // the expansions now kept
        apply(c.change, obstacle);
        EXPECT_EQ(answers(), c.collides) << c.what;
        if (obstacle)
            obstacle->destroy();
    }
    EXPECT_TRUE(handler.reports.empty());
}

TEST_F(PathEngineFixture, EachAgentSizeGetsItsOwnKeptExpansion)
{
    placeObstacle(Square(10));
    // Octagon k reaches 10 + 9k along x; more sizes than are kept, then the first ones again.
    for (std::int32_t k : {1, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2})
    {
        // Freed again at the end of each round, so when sizes 1 and 2 return they come as new
        // shapes of a size seen before.
        PathEngineShape* shape = NewShape(*root, Octagon(k));
        // For k = 3 the edge is at 2000 + 10 + 27 = 2037: 2036 collides and 2037 is free. An
        // expansion kept for another size would move this edge by at least 9 and fail one of the
        // two lines.
        EXPECT_TRUE(mesh->testPointCollision(shape, context, at(2000 + 10 + 9 * k - 1, 2000))) << k;
        EXPECT_FALSE(mesh->testPointCollision(shape, context, at(2000 + 10 + 9 * k, 2000))) << k;
        shape->destroy();
    }

    // The overlap of two agents: each asker's size against the other's shape, wherever it is
    // asked for.
    PathEngineShape* crate = NewShape(*root, Square(10));
    // Both agents' left sides stand at x = 2009: 2018 - 9 for the small one, 2027 - 18 for the
    // large one. A crate of half side 10 at 2000 ends at 2010 and overlaps both by one unit; at
    // 1999 it ends at 2009 and touches.
    iAgent* small = mesh->placeAgent(NewShape(*root, Octagon(1)), at(2018, 2000));
    iAgent* large = mesh->placeAgent(NewShape(*root, Octagon(2)), at(2027, 2000));
    const struct
    {
        iAgent* asker;
        std::int32_t crateX;
        bool overlaps;
    } cases[] = {
        {small, 2000, true}, {large, 2000, true}, {small, 1999, false}, {large, 1999, false},
        {small, 2036, true}, {large, 1999, false}, {large, 2000, true},  {small, 2000, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.asker->testCollisionAgainstShape(crate, at(c.crateX, 2000)), c.overlaps)
            << (c.asker == small ? "small " : "large ") << c.crateX;
    crate->destroy();
    // A new shape may be given the place of the one just freed, so nothing remembered for the
    // crate may answer for it. At 1990 the wide one ends at 2010 and overlaps; with the crate's
    // half side of 10 it would end at 2000 and miss.
    PathEngineShape* wide = NewShape(*root, Square(20));
    EXPECT_TRUE(small->testCollisionAgainstShape(wide, at(1990, 2000))) << "a new shape, not the freed one's";
    EXPECT_FALSE(small->testCollisionAgainstShape(wide, at(1989, 2000)));
    EXPECT_TRUE(handler.reports.empty());
}

TEST_F(PathEngineFixture, AgentsTouchingAlongASlantedEdgeDoNotOverlap)
{
    // Octagon 1's slanted edge from (4, 9) to (9, 4) lies on x + y = 13: another one 13 up and
    // 13 across touches it along that edge while their boxes overlap.
    iAgent* agent = mesh->placeAgent(NewShape(*root, Octagon(1)), at(2000, 2000));
    PathEngineShape* other = NewShape(*root, Octagon(1));
    // Two such octagons overlap while the offsets' sum stays below 13 + 13 = 26 in size and
    // neither offset reaches 18. (2013, 2013) gives 26 and touches, (2012, 2013) gives 25 and
    // overlaps, and (2000, 2018) touches along the flat edges.
    const struct
    {
        std::int32_t x, y;
        bool overlaps;
    } cases[] = {
        {2013, 2013, false}, {2012, 2013, true}, {2013, 2014, false}, {1987, 1987, false}, {1988, 1987, true},
        {2000, 2018, false}, {2000, 2017, true}, {2000, 2000, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(agent->testCollisionAgainstShape(other, at(c.x, c.y)), c.overlaps) << c.x << ", " << c.y;
    EXPECT_TRUE(handler.reports.empty());
}

TEST_F(PathEngineFixture, ContextsSeeTheirAgentsAndThoseOfTheirSets)
{
    PathEngineShape* shape = NewShape(*root, Square(5));
    PathEngineObstacleSet* set = mesh->newObstacleSet();
    iAgent* shared = mesh->placeAgent(shape, at(1000, 1000));
    set->addAgent(shared);
    // The set already holds the agent but hasn't joined the context, so the context doesn't see it
    // yet.
    EXPECT_FALSE(mesh->testPointCollision(shape, context, at(1000, 1000)));
    context->addObstacleSet(set);
    EXPECT_TRUE(mesh->testPointCollision(shape, context, at(1000, 1000)));
    EXPECT_FALSE(context->includes(shared)) << "includes is direct";
    // The agent reaches the context through the set and not directly, and it must pass over itself
    // all the same.
    EXPECT_FALSE(shared->testCollisionAt(context, at(1000, 1000))) << "an agent ignores itself";
    // Destroying a set takes it out of the contexts that hold it, with no call to remove it first.
    // Its agent lives on but is no longer seen here.
    set->destroy();
    EXPECT_EQ(context->getNumberOfObstacleSets(), 0);
    EXPECT_FALSE(mesh->testPointCollision(shape, context, at(1000, 1000)));
    EXPECT_TRUE(handler.reports.empty());
}

TEST_F(PathEngineFixture, AnAgentSeenByOneContextIsSeenByTheNextThroughASharedSet)
{
    // Held directly and through two sets by one context, through one of the sets by another.
    PathEngineShape* shape = NewShape(*root, Square(5));
    // The first context comes by the agent three ways, which must still count as one obstacle; the
    // second sees it through the second set alone.
    PathEngineObstacleSet* sets[2] = {mesh->newObstacleSet(), mesh->newObstacleSet()};
    iAgent* shared = mesh->placeAgent(shape, at(1000, 1000));
    PathEngineContext* other = mesh->newContext();
    context->addAgent(shared);
    for (PathEngineObstacleSet* set : sets)
    {
        set->addAgent(shared);
        context->addObstacleSet(set);
    }
    other->addObstacleSet(sets[1]);
    // Asking the contexts in turn, twice, checks that gathering the agents for one leaves nothing
    // behind that hides the shared agent from the other. Two squares of half side 5 make a grown
    // half side of 10, so x = 1010 is the free edge.
    for (int round = 0; round < 2; ++round)
        for (PathEngineContext* asked : {context, other})
        {
            EXPECT_TRUE(mesh->testPointCollision(shape, asked, at(1000, 1000))) << round;
            EXPECT_FALSE(mesh->testPointCollision(shape, asked, at(1010, 1000))) << round;
        }
    EXPECT_TRUE(handler.reports.empty());
}

// Agents asking in turn share their context's kept scene of all agents: each must still
// pass over itself alone, a search must not start inside its own expansion, and a change
// of one context must show in its answers but not in another's.
TEST_F(PathEngineFixture, AgentsAskingInTurnSeeEachOtherButNotThemselves)
{
    iAgent* a = placeObstacle(Square(10), 1000, 1000);
    iAgent* b = placeObstacle(Square(10), 1100, 1000);
    PathEngineContext* other = mesh->newContext();
    other->addAgent(b);
    const cPosition atA = at(1000, 1000), atB = at(1100, 1000);
    // True when the asker could stand there, so an agent that is seen makes it false.
    const auto stands = [&](iAgent* asker, PathEngineContext* asked, const cPosition& p)
    { return !asker->testCollisionAt(asked, p); };
    // The two flags say whether `b` is seen in each context, judged by whether `a` could stand on
    // its place. `a` never leaves its place or the first context, so `b` must be refused there
    // each time. The second round comes after the other agent has asked, when a scene may already
    // be kept.
    const auto expectSeen = [&](const char* when, bool inContext, bool inOther)
    {
        for (int round = 0; round < 2; ++round)
        {
            EXPECT_TRUE(stands(a, context, atA)) << when;
            EXPECT_EQ(stands(a, context, atB), !inContext) << when;
            EXPECT_TRUE(stands(b, context, atB)) << when;
            EXPECT_FALSE(stands(b, context, atA)) << when;
            EXPECT_EQ(stands(a, other, atB), !inOther) << when;
        }
    };
    expectSeen("placed", true, true);

    // After the tests, each one's search and its other queries leave out only itself.
    for (iAgent* asker : {a, b})
    {
        iAgent* them = asker == a ? b : a;
        // Each target lies straight beyond the other agent, 200 away: `a` goes from 1000 to 1200
        // past 1100, and `b` goes from 1100 to 900 past 1000.
        const cPosition far = at(asker == a ? 1200 : 900, 1000);
        EXPECT_TRUE(asker->testCollisionTo(context, far));
        std::int32_t cell = -1;
        PathEngineCollisionInfo* info = asker->firstCollisionTo(context, far.x, far.y, cell);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getCollidingAgent(), them);
        info->destroy();
        // The asker's own place counts as unobstructed, so the nearest free point is where it
        // already stands.
        EXPECT_EQ(asker->findClosestUnobstructedPoint(context, 50), asker->getPosition());
        PathEnginePath* path = asker->findShortestPathTo(context, far);
        ASSERT_NE(path, nullptr);
        EXPECT_GT(path->size(), 2) << "round the other";
        // The straight distance is 200, so a path that went through the other agent would be no
        // longer than that.
        EXPECT_GT(path->length(), 200u);
        path->destroy();
        // The other context holds `b` alone. For `b` the way is free because it passes over
        // itself; for `a` it is free because the segment at x = 1000 stays clear of `b`'s grown
        // box, which begins at 1080.
        EXPECT_FALSE(asker->testCollisionTo(other, at(1000, 1100)));
    }

    context->removeAgent(b);
    expectSeen("removed from one context", false, true);
    context->addAgent(b);
    expectSeen("added back", true, true);
    // `a`'s box, from 990 to 1010, lies inside these bounds, and `b`'s, from 1090 to 1110, lies
    // outside. Bounds belong to one context, so the other still sees `b`.
    context->setQueryBounds(900, 900, 1050, 1100);
    expectSeen("hidden by one context's bounds", false, true);
    context->clearQueryBounds();
    // A move belongs to the agent and not to a context, so both contexts must show it.
    b->moveTo(at(1300, 1000));
    expectSeen("moved away", false, false);
    // Put back because the contexts below are asked about this place again.
    b->moveTo(atB);

    // More contexts asked in turn than scenes are kept, each with its own agents.
    std::vector<PathEngineContext*> many;
    // Contexts with an odd index hold both agents, those with an even index hold `a` alone.
    // Neighbours in the asking order therefore expect different answers, and a scene taken from
    // the wrong context shows at once.
    for (std::int32_t i = 0; i < 6; ++i)
    {
        many.push_back(mesh->newContext());
        many.back()->addAgent(a);
        if (i % 2)
            many.back()->addAgent(b);
    }
    // Later rounds come back to contexts whose scene may have been given up for another one in the
    // meantime.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < many.size(); ++i)
        {
            EXPECT_EQ(stands(a, many[i], atB), i % 2 == 0) << i;
            EXPECT_FALSE(stands(b, many[i], atA)) << i;
        }
    EXPECT_TRUE(handler.reports.empty());
}

// Many agents, each asking under bounds round itself (as an idle actor does), with the
// answers of its stand tests worked out from the boxes and its searches compared with a
// world that builds every scene afresh: kept scenes and the agents' grid change nothing.
TEST(PathEngineBoundsTest, AgentsAskingUnderTheirOwnBoundsGetTheAnswersOfAFreshWorld)
{
    // A box by its centre and half sides. The list of these is the test's own record, from which
    // the expected answers are worked out without the library.
    struct Placed
    {
        std::int32_t x, y, halfX, halfY;
    };
    std::mt19937 draw(98);
    std::vector<Placed> placed;
    for (int i = 0; i < 120; ++i)
    {
        const std::int32_t half = std::int32_t(10 + draw() % 30);
        // The values in a braced list are evaluated from left to right, so x is always drawn
        // before y and the layout is the same on every run.
        placed.push_back({std::int32_t(400 + draw() % 3200), std::int32_t(400 + draw() % 3200), half, half});
    }
    // Two wider than the grid's cells, which every query looks at.
    placed.push_back({2000, 1500, 1500, 300});
    placed.push_back({1500, 2600, 300, 1200});

    // Each world has a root, mesh and handler of its own, so nothing kept in one can help or spoil
    // the other.
    struct World
    {
        RecordingHandler handler;
        std::unique_ptr<PathEngineRoot> root;
        iMesh* mesh = nullptr;
        PathEngineContext* context = nullptr;
        std::vector<iAgent*> agents;
    };
    // Agents go in by the order of `placed`, so an index means the same box in the list and in
    // both worlds.
    const auto make = [&](World& w)
    {
        w.root.reset(CreatePathEngineRoot(&w.handler));
        w.mesh = BuildSquare(*w.root, 1000, 4);
        ASSERT_NE(w.mesh, nullptr);
        w.context = w.mesh->newContext();
        for (const Placed& p : placed)
        {
            const std::vector<std::int32_t> box{-p.halfX, -p.halfY, -p.halfX, p.halfY, p.halfX, p.halfY, p.halfX, -p.halfY};
            w.agents.push_back(w.mesh->placeAgent(NewShape(*w.root, box), w.mesh->positionFor3DPoint(p.x, p.y, 0)));
            w.context->addAgent(w.agents.back());
        }
    };
    World kept, fresh;
    make(kept);
    make(fresh);
    // Moving an agent onto its own place changes the world: the fresh one keeps no scene.
    const auto renew = [&](World* w)
    {
        // Called before each query on the fresh world and does nothing for the other. The agent
        // moved is the last one, a wide box that is never an asker.
        if (w == &fresh)
            w->agents.back()->moveTo(w->agents.back()->getPosition());
    };
    // Reduces a path to its points and frees it. No path gives an empty list, so two searches that
    // both fail compare equal, as they should.
    const auto positions = [](PathEnginePath* path)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        if (path)
        {
            for (std::int32_t i = 0; i < std::int32_t(path->size()); ++i)
                out.emplace_back(path->position(i).x, path->position(i).y);
            path->destroy();
        }
        return out;
    };
    // Strictly inside another agent's box grown by the asker's, with that agent's box
    // meeting the bounds.
    const auto blocked = [&](std::size_t asker, std::int32_t x, std::int32_t y, const std::array<std::int32_t, 4>& b)
    {
        const Placed& a = placed[asker];
        for (std::size_t j = 0; j < placed.size(); ++j)
        {
            const Placed& o = placed[j];
            // Touching the bounds is enough to be shown, while blocking needs a real overlap: the
            // first comparison includes equality and the second leaves it out. A box that ends
            // exactly at the left bound is shown.
            const bool shown = o.x + o.halfX >= b[0] && o.x - o.halfX <= b[2] && o.y + o.halfY >= b[1] &&
                               o.y - o.halfY <= b[3];
            if (j != asker && shown && std::abs(x - o.x) < o.halfX + a.halfX && std::abs(y - o.y) < o.halfY + a.halfY)
                return true;
        }
        return false;
    };

    int crossed = 0;
    // The second round repeats every question after all the other agents have asked theirs.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < 40; ++i)
        {
            const Placed& a = placed[i];
            // A search under one square, then tests and a search under one shifted a little.
            const std::array<std::int32_t, 4> first{a.x - 200, a.y - 200, a.x + 200, a.y + 200};
            // The same size as the first square, shifted 30 right and 30 down, so many agents show
            // under both and a few under one of them.
            const std::array<std::int32_t, 4> second{a.x - 170, a.y - 230, a.x + 230, a.y + 170};
            const cPosition target = kept.mesh->positionFor3DPoint(a.x + 150, a.y + 120, 0);
            // First index: the kept world or the fresh one. Second index: the search before the
            // tests or the one after them.
            std::vector<std::pair<std::int32_t, std::int32_t>> paths[2][2];
            for (World* w : {&kept, &fresh})
            {
                const int side = w == &kept ? 0 : 1;
                w->context->setQueryBounds(first[0], first[1], first[2], first[3]);
                renew(w);
                paths[side][0] = positions(w->agents[i]->findShortestPathTo(w->context, target));
                w->context->setQueryBounds(second[0], second[1], second[2], second[3]);
                for (std::int32_t k = 0; k < 8; ++k)
                {
                    // The draws run on from one world to the next, so the two are asked about
                    // different points; each answer is checked against the boxes and not against
                    // the other world. Askers stand between 400 and 3599 and have half sides up to
                    // 39, so these points stay clear of the mesh's edge, which `blocked` leaves
                    // out.
                    const std::int32_t x = a.x + std::int32_t(draw() % 401) - 200;
                    const std::int32_t y = a.y + std::int32_t(draw() % 401) - 200;
                    renew(w);
                    const bool hit = w->agents[i]->testCollisionAt(w->context, w->mesh->positionFor3DPoint(x, y, 0));
                    EXPECT_EQ(hit, blocked(i, x, y, second)) << "agent " << i << " at " << x << ", " << y;
                    crossed += hit ? 1 : 0;
                }
                renew(w);
                paths[side][1] = positions(w->agents[i]->findShortestPathTo(w->context, target));
            }
            // Paths are compared between the worlds because the boxes alone don't give the
            // expected route.
            EXPECT_EQ(paths[0][0], paths[1][0]) << "agent " << i;
            EXPECT_EQ(paths[0][1], paths[1][1]) << "agent " << i;
        }
    EXPECT_GT(crossed, 20) << "the points should often fall on others";
    EXPECT_TRUE(kept.handler.reports.empty());
    EXPECT_TRUE(fresh.handler.reports.empty());
}

TEST_F(PathEngineFixture, HeightsNormalsAndPointLocationOnTheTestMesh)
{
    iMesh* test = LoadTestMesh(*root);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->positionFor3DPoint(0, 0, 0).cell, 0) << "a point on a shared edge belongs to the lowest face";
    EXPECT_EQ(test->positionFor3DPoint(1, 0, 0).cell, 1);
    EXPECT_EQ(test->positionFor3DPoint(101, 0, 0).cell, -1);
    EXPECT_FLOAT_EQ(test->heightAtPosition(test->positionFor3DPoint(100, 100, 0)), 51.0f) << "face 0 holds it";
    EXPECT_FLOAT_EQ(test->heightAtPosition(test->positionFor3DPoint(50, 0, 0)), 45.0f);
    EXPECT_FLOAT_EQ(test->heightAtPosition(test->positionFor3DPoint(-100, -100, 0)), 51.0f);
    // The mesh's side is at x = 100. From 150 it is 50 away and found within the range of 100;
    // from 250 it is 150 away and the answer has no cell.
    const cPosition near = test->positionNear3DPoint(150, 20, 0, 100, 100);
    EXPECT_EQ(near, test->positionFor3DPoint(100, 20, 0));
    EXPECT_EQ(test->positionNear3DPoint(250, 20, 0, 100, 100).cell, -1);
    EXPECT_TRUE(handler.reports.empty());
}

// A T-junction inside a mesh: the upper face's edge A-B meets the lower faces' A-C and C-B.
// Their collinear boundary edges, walked back and forth, merge into a single point; the
// search for the nearest position passes it by.
TEST_F(PathEngineFixture, TheNearestPositionPassesABoundaryMergedIntoAPoint)
{
    // Vertex 1, at (1500, 1500), stands in the middle of the upper face's edge from vertex 0 to
    // vertex 2, but only the two lower faces use it. So the edges on the two sides lie on one line
    // without matching end to end.
    const char mesh[] =
        "<mesh><mesh3D><verts><vert x=\"1000\" y=\"1500\" z=\"0\"/><vert x=\"1500\" y=\"1500\" z=\"0\"/>"
        "<vert x=\"2000\" y=\"1500\" z=\"0\"/><vert x=\"1500\" y=\"2500\" z=\"0\"/>"
        "<vert x=\"1500\" y=\"500\" z=\"0\"/><vert x=\"0\" y=\"1500\" z=\"0\"/>"
        "<vert x=\"3000\" y=\"1500\" z=\"0\"/></verts><tris>"
        "<tri edge0StartVert=\"0\" edge1StartVert=\"3\" edge2StartVert=\"2\"/>"
        "<tri edge0StartVert=\"5\" edge1StartVert=\"3\" edge2StartVert=\"0\"/>"
        "<tri edge0StartVert=\"2\" edge1StartVert=\"3\" edge2StartVert=\"6\"/>"
        "<tri edge0StartVert=\"5\" edge1StartVert=\"0\" edge2StartVert=\"4\"/>"
        "<tri edge0StartVert=\"0\" edge1StartVert=\"1\" edge2StartVert=\"4\"/>"
        "<tri edge0StartVert=\"1\" edge1StartVert=\"2\" edge2StartVert=\"4\"/>"
        "<tri edge0StartVert=\"2\" edge1StartVert=\"6\" edge2StartVert=\"4\"/></tris></mesh3D></mesh>";
    // One less than the array's size, which leaves out the literal's closing zero.
    iMesh* junction = root->loadMeshFromBuffer("xml", mesh, sizeof(mesh) - 1, nullptr);
    ASSERT_NE(junction, nullptr);
    EXPECT_GE(junction->positionFor3DPoint(1200, 1400, 0).cell, 0);
    // Off the mesh below its left side: the nearest point is on the edge from (1500, 500)
    // to (0, 1500), at about (577, 1115).
    const cPosition near = junction->positionNear3DPoint(-500, -500, 0, 10000, 0);
    // The foot of the perpendicular from (-500, -500) lies 2000000 / 3250000, about 0.615, of the
    // way along that edge: x = 1500 - 923 = 577 and y = 500 + 615 = 1115. Positions have whole
    // coordinates, hence the tolerance of 2 below.
    ASSERT_GE(near.cell, 0);
    EXPECT_NEAR(near.x, 577, 2);
    EXPECT_NEAR(near.y, 1115, 2);
    EXPECT_TRUE(handler.reports.empty());
}

// Squares of side 4 split along either diagonal, faces in a shuffled order, and optionally
// one face apart from them.
struct SquarePairs : iFaceVertexMesh
{
    // Lays the vertices out row by row, `stride` to a row, then makes two faces of each square.
    // All faces list their corners in the same turning direction, the one set apart included.
    SquarePairs(std::int32_t columns, std::int32_t rows, bool faceApart) : stride(columns + 1)
    {
        for (std::int32_t y = 0; y <= rows; ++y)
            for (std::int32_t x = 0; x <= columns; ++x)
                vertices.push_back({4 * x, 4 * y});
        for (std::int32_t y = 0; y < rows; ++y)
            for (std::int32_t x = 0; x < columns; ++x)
            {
                // The square's corners in order round it. With 3 columns the stride is 4, so the
                // square at (1, 0) has a = 1, b = 2, c = 6 and d = 5.
                const std::int32_t a = y * stride + x, b = a + 1, c = a + stride + 1, d = a + stride;
                // The diagonal changes from square to square like the colours of a chessboard, so
                // both kinds of split occur and meet.
                if ((x + y) % 2)
                    faces.insert(faces.end(), {{a, b, d}, {b, c, d}});
                else
                    faces.insert(faces.end(), {{a, b, c}, {a, c, d}});
            }
        // Each instance starts its own generator from the same seed, so two grids of one size get
        // their faces in the same order.
        std::mt19937 rng(7);
        std::shuffle(faces.begin(), faces.end(), rng);
        // Added after the shuffle, at the end. The other faces keep the numbers they have in a
        // grid without it, and the comparison of cells between the two meshes depends on that.
        if (faceApart)
        {
            // The index of the first new vertex: 12 for a grid of 3 by 2, which has 4 times 3
            // vertices.
            const std::int32_t v = std::int32_t(vertices.size());
            vertices.insert(vertices.end(), {{40, 40}, {44, 40}, {40, 44}});
            faces.push_back({v, v + 1, v + 2});
        }
    }
    std::int32_t FaceCount() const override { return std::int32_t(faces.size()); }
    std::int32_t VertexCount() const override { return std::int32_t(vertices.size()); }
    std::int32_t FaceVertexIndex(std::int32_t face, std::int32_t corner) const override
    {
        return faces[std::size_t(face)][std::size_t(corner)];
    }
    std::int32_t VertexX(std::int32_t v) const override { return vertices[std::size_t(v)][0]; }
    std::int32_t VertexY(std::int32_t v) const override { return vertices[std::size_t(v)][1]; }
    float VertexZ(std::int32_t) const override { return 0.0f; }
    std::int32_t FaceAttribute(std::int32_t, std::int32_t) const override { return -1; }
    std::int32_t stride;
    std::vector<std::array<std::int32_t, 2>> vertices;
    std::vector<std::array<std::int32_t, 3>> faces;
};

TEST_F(PathEngineFixture, PointLocationOnSquarePairsAgreesWithTheBucketGrid)
{
    SquarePairs grid(3, 2, false), apart(3, 2, true);
    const iFaceVertexMesh* gridPieces[] = {&grid};
    const iFaceVertexMesh* apartPieces[] = {&apart};
    iMesh* bySquares = root->buildMeshFromContent(gridPieces, 1, nullptr);
    iMesh* byBuckets = root->buildMeshFromContent(apartPieces, 1, nullptr);
    ASSERT_NE(bySquares, nullptr);
    ASSERT_NE(byBuckets, nullptr);
    // These two checks make the comparison mean something: if both meshes located points in the
    // same way, their agreement would prove nothing. The one face set apart is what turns the
    // second mesh away from lookup by squares.
    EXPECT_TRUE(static_cast<MeshImpl*>(bySquares)->locatesBySquares());
    EXPECT_FALSE(static_cast<MeshImpl*>(byBuckets)->locatesBySquares());
    // Every integer point round the grid: inside faces, on diagonals, shared edges and corners.
    for (std::int32_t x = -1; x <= 13; ++x)
        for (std::int32_t y = -1; y <= 9; ++y)
            EXPECT_EQ(bySquares->positionFor3DPoint(x, y, 0).cell, byBuckets->positionFor3DPoint(x, y, 0).cell)
                << x << ", " << y;
    // The grid ends at x = 12, so this point has no face under it. The meshes agreeing above
    // wouldn't show this by itself.
    EXPECT_EQ(bySquares->positionFor3DPoint(14, 4, 0).cell, -1);
    EXPECT_TRUE(handler.reports.empty());
}

// Faces meet by their corners' positions, whichever vertices carry them; an edge of three
// faces is boundary.
TEST_F(PathEngineFixture, FacesMeetWhereTheirCornersStandAndNotThroughAThirdFace)
{
    // The partitioned square with no vertex shared: faces can be joined by the coordinates of
    // their corners alone. Optionally a fin is added as a third face on one inner edge.
    struct Apart : PartitionedSquare
    {
        explicit Apart(bool fin) : PartitionedSquare(1000, 4), fin(fin) {}
        std::int32_t FaceCount() const override { return PartitionedSquare::FaceCount() + (fin ? 1 : 0); }
        // Three for each face, with the fin counted, because this calls the overridden face count.
        std::int32_t VertexCount() const override { return 3 * FaceCount(); }
        // Vertex 7, for example, is corner 1 of face 2; `Corner` undoes this by dividing by 3.
        std::int32_t FaceVertexIndex(std::int32_t face, std::int32_t corner) const override { return 3 * face + corner; }
        std::int32_t VertexX(std::int32_t v) const override { return Corner(v).first; }
        std::int32_t VertexY(std::int32_t v) const override { return Corner(v).second; }
        // Every face's corners its own vertices; the fin on the edge from (1000, 0) to (1000, 1000).
        std::pair<std::int32_t, std::int32_t> Corner(std::int32_t v) const
        {
            // The base's own count is the fin's face number. Without the qualifier the call would
            // reach the override, which counts the fin too, and the fin would never be recognised.
            if (v / 3 == PartitionedSquare::FaceCount())
                return std::array<std::pair<std::int32_t, std::int32_t>, 3>{{{1000, 0}, {1000, 1000}, {1500, 500}}}[std::size_t(v % 3)];
            // The base's methods are named in full here and below. A plain call to VertexX would
            // go to the override, which calls `Corner` again without end.
            const std::int32_t shared = PartitionedSquare::FaceVertexIndex(v / 3, v % 3);
            return {PartitionedSquare::VertexX(shared), PartitionedSquare::VertexY(shared)};
        }
        bool fin;
    };
    PathEngineShape* small = NewShape(*root, Square(10));
    for (const bool fin : {false, true})
    {
        SCOPED_TRACE(fin);
        Apart apart(fin);
        const iFaceVertexMesh* pieces[] = {&apart};
        iMesh* built = root->buildMeshFromContent(pieces, 1, nullptr);
        ASSERT_NE(built, nullptr);
        // With no agents in it, a collision can come from the mesh's boundary alone.
        PathEngineContext* empty = built->newContext();
        const auto line = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
            return built->testLineCollision(small, empty, built->positionFor3DPoint(x0, y0, 0),
                                            built->positionFor3DPoint(x1, y1, 0));
        };
        // Runs up through the square borders at y = 1000, 2000 and 3000, so it is free only if
        // faces that share no vertex were still joined there.
        EXPECT_FALSE(line(2500, 500, 2500, 3500)) << "across faces of separate vertices";
        // Crosses x = 1000 at y = 300, on the edge that carries the fin. Two faces meet there
        // without the fin and the line passes; with it there are three and the line is stopped.
        EXPECT_EQ(fin, line(500, 300, 1300, 300)) << "across the fin's edge";
    }
    EXPECT_TRUE(handler.reports.empty());
}

// Two kinds of damage: the text cut at every length, which must be refused each time, and one
// changed byte at every place, where the text may still load.
TEST_F(PathEngineFixture, DamagedMeshTextIsRefusedWithOneReport)
{
    const std::string text(kTestMesh);
    for (std::size_t length = 0; length < text.size(); ++length)
    {
        handler.reports.clear();
        const std::string cut = text.substr(0, length);
        EXPECT_EQ(root->loadMeshFromBuffer("xml", cut.data(), std::uint32_t(cut.size()), nullptr), nullptr) << length;
        EXPECT_EQ(handler.reports.size(), 1u) << length;
    }
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        std::string flipped = text;
        flipped[i] = char(flipped[i] ^ 0x5a);
        handler.reports.clear();
        iMesh* m = root->loadMeshFromBuffer("xml", flipped.data(), std::uint32_t(flipped.size()), nullptr);
        // A changed byte need not make the text invalid, so either outcome is accepted. What is
        // checked is that a refusal comes with exactly one report and a loaded mesh with none.
        EXPECT_EQ(handler.reports.size(), m ? 0u : 1u) << i;
        if (m)
            m->destroy();
    }
}

TEST_F(PathEngineFixture, BadMeshContentAndCoordinatesAreRefused)
{
    // A sound mesh of one small square, except that one corner names vertex 99, which it doesn't
    // have.
    struct BadIndex : PartitionedSquare
    {
        BadIndex() : PartitionedSquare(10, 1) {}
        std::int32_t FaceVertexIndex(std::int32_t face, std::int32_t corner) const override
        { return face == 1 && corner == 2 ? 99 : PartitionedSquare::FaceVertexIndex(face, corner); }
    } bad;
    const iFaceVertexMesh* pieces[] = {&bad};
    handler.reports.clear();
    EXPECT_EQ(root->buildMeshFromContent(pieces, 1, nullptr), nullptr);
    EXPECT_EQ(handler.reports.size(), 1u);

    const std::int32_t far = (1 << 24) + 1;
    // Not-a-number fails every ordered comparison, so a range check written the wrong way round
    // would let it pass; infinity is the other value that must not be turned into an integer.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    handler.reports.clear();
    EXPECT_EQ(mesh->positionFor3DPoint(far, 0, 0).cell, -1);
    EXPECT_EQ(mesh->positionFor3DPointF(nan, 5.0f, 0).cell, -1);
    EXPECT_EQ(mesh->positionFor3DPointF(5.0f, inf, 0).cell, -1);
    // One report for each of the three refused calls.
    EXPECT_EQ(handler.reports.size(), 3u);

    // Unknown options are reported and ignored.
    handler.reports.clear();
    // Names and values alternate, and a null ends the list. The first pair is taken without a
    // word, so the single report below is for the unknown name, and the mesh loads all the same.
    const char* options[] = {"useIdentityMapping", "true", "noSuchOption", "1", nullptr};
    iMesh* m = root->loadMeshFromBuffer("xml", kTestMesh, sizeof(kTestMesh) - 1, options);
    EXPECT_NE(m, nullptr);
    EXPECT_EQ(handler.reports.size(), 1u);
}

// Every kind of object is made first, then all are deleted through the root. The pointers can
// still be called afterwards: each answers with its value for nothing and one report, until its
// own `destroy` is called.
TEST_F(PathEngineFixture, StaleHandlesAnswerNoneWithOneReportAndDestroyFreesThem)
{
    PathEngineShape* shape = NewShape(*root, Square(10));
    iAgent* agent = placeObstacle(Square(10), 1000, 1000);
    PathEngineObstacleSet* set = mesh->newObstacleSet();
    PathEnginePath* path = mesh->findShortestPath(shape, context, at(100, 100), at(500, 500));
    ASSERT_NE(path, nullptr);
    std::int32_t cell = -1;
    PathEngineCollisionInfo* info = mesh->firstCollision(shape, context, at(900, 1000), 1000, 1000, cell);
    ASSERT_NE(info, nullptr);
    root->deleteAllObjects();

    const struct
    {
        const char* what;
        // Makes one call on a stale handle and tells whether the answer was the one for nothing:
        // zero, null, false or a cell of -1.
        std::function<bool()> answersNone;
    } calls[] = {
        {"shape", [&] { return shape->getNumberOfVertices() == 0; }},
        {"mesh", [&] { return mesh->getNumberOf3DFaces() == 0; }},
        {"mesh query", [&] { return mesh->positionFor3DPoint(10, 10, 0).cell == -1; }},
        {"agent", [&] { return agent->getPosition().cell == -1; }},
        {"agent query", [&] { return agent->findShortestPathTo(nullptr, cPosition(5, 5, 0)) == nullptr; }},
        {"context", [&] { return context->getNumberOfAgents() == 0; }},
        {"set", [&] { return !set->includes(agent); }},
        {"path", [&] { return path->size() == 0; }},
        {"info", [&] { return info->getCollidingAgent() == nullptr; }},
    };
    for (const auto& call : calls)
    {
        // Cleared for each call, so the count of one belongs to that call alone. This also holds
        // for the set, which is asked about an agent that is itself stale.
        handler.reports.clear();
        EXPECT_TRUE(call.answersNone()) << call.what;
        EXPECT_EQ(handler.reports.size(), 1u) << call.what;
        // A search backwards from position 0 can match at the very start alone, so this tests the
        // report's prefix.
        EXPECT_EQ(handler.reports[0].rfind("NonFatal", 0), 0u) << call.what;
    }
    handler.reports.clear();
    // Destroying a stale handle is the one call on it that makes no report.
    for (auto destroy : std::initializer_list<std::function<void()>>{
             [&] { info->destroy(); }, [&] { path->destroy(); }, [&] { set->destroy(); }, [&] { context->destroy(); },
             [&] { agent->destroy(); }, [&] { mesh->destroy(); }, [&] { shape->destroy(); }})
        destroy();
    EXPECT_TRUE(handler.reports.empty());
    // The handle has been given up, so the fixture must not keep pointing at it.
    mesh = nullptr;
}

TEST_F(PathEngineFixture, DestroyingTheMeshMakesItsObjectsStaleAndForeignHandlesAreRefused)
{
    PathEngineShape* shape = NewShape(*root, Square(10));
    iAgent* agent = placeObstacle(Square(10), 1000, 1000);
    // A second mesh of the same root, 200 units wide. Shapes belong to the root and serve both
    // meshes, while agents belong to the mesh they stand on.
    iMesh* other = BuildSquare(*root, 100, 2);
    iAgent* foreign = other->placeAgent(shape, other->positionFor3DPoint(50, 50, 0));
    handler.reports.clear();
    context->addAgent(foreign);
    // Still the one obstacle placed above; the agent of the other mesh wasn't added.
    EXPECT_EQ(context->getNumberOfAgents(), 1);
    EXPECT_EQ(handler.reports.size(), 1u);

    // A root has to refuse another root's objects as well, even though the shape itself is valid.
    std::unique_ptr<PathEngineRoot> otherRoot(CreatePathEngineRoot(nullptr));
    const std::int32_t square[] = {-1, -1, -1, 1, 1, 1, 1, -1};
    PathEngineShape* alien = otherRoot->newShape(4, square);
    handler.reports.clear();
    EXPECT_EQ(mesh->placeAgent(alien, at(10, 10)), nullptr);
    EXPECT_EQ(handler.reports.size(), 1u);

    mesh->destroy();
    mesh = nullptr;
    handler.reports.clear();
    EXPECT_EQ(agent->getMesh(), nullptr);
    EXPECT_EQ(context->getNumberOfAgents(), 0);
    // Two calls on two stale handles, one report each.
    EXPECT_EQ(handler.reports.size(), 2u);
    EXPECT_EQ(foreign->getMesh(), other) << "other meshes' objects stay live";
    // Stale handles still have to be given up one by one.
    agent->destroy();
    context->destroy();
}

TEST_F(PathEngineFixture, PathsSaveAsTextAndLoadBackEqual)
{
    PathEngineShape* shape = NewShape(*root, Octagon(1));
    placeObstacle(Octagon(3));
    PathEnginePath* path = mesh->findShortestPath(shape, context, at(1800, 2000), at(2200, 2000));
    ASSERT_NE(path, nullptr);
    EXPECT_GT(path->size(), 2);
    StringStream out;
    mesh->savePath(path, &out);
    // The text's first line is the number of positions.
    EXPECT_EQ(out.text.substr(0, out.text.find('\n')), std::to_string(path->size()));
    PathEnginePath* loaded = mesh->loadPath(out.text.data(), std::uint32_t(out.text.size()));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->size(), path->size());
    for (std::int32_t i = 0; i < path->size(); ++i)
        EXPECT_EQ(loaded->position(i), path->position(i));
    EXPECT_EQ(loaded->length(), path->length());

    // Damage: every cut short of the last line end, and flipped bytes.
    for (std::size_t length = 0; length + 1 < out.text.size(); ++length)
    {
        handler.reports.clear();
        EXPECT_EQ(mesh->loadPath(out.text.data(), std::uint32_t(length)), nullptr) << length;
        EXPECT_EQ(handler.reports.size(), 1u) << length;
    }
    for (std::size_t i = 0; i < out.text.size(); ++i)
    {
        std::string flipped = out.text;
        flipped[i] = char(flipped[i] ^ 0x21);
        handler.reports.clear();
        PathEnginePath* p = mesh->loadPath(flipped.data(), std::uint32_t(flipped.size()));
        // A changed digit can still give a well-formed path, so loading is allowed. It must then
        // go without a report, and every position loaded must be valid on the mesh, as the loop
        // below checks.
        EXPECT_EQ(handler.reports.size(), p ? 0u : 1u) << i;
        for (std::int32_t k = 0; p && k < p->size(); ++k)
            EXPECT_TRUE(mesh->positionIsValid(p->position(k))) << i;
    }
}

TEST_F(PathEngineFixture, AdvancingDropsPassedPositionsAndStopsAtACollision)
{
    PathEngineShape* shape = NewShape(*root, Square(10));
    placeObstacle(Square(30));
    iAgent* walker = mesh->placeAgent(shape, at(1800, 2000));
    PathEnginePath* path = walker->findShortestPathTo(context, at(2200, 2000));
    ASSERT_NE(path, nullptr);
    // Start, two corners of the obstacle grown to half side 40, and end. The next steps count
    // positions, so they need exactly this form.
    ASSERT_EQ(path->size(), 4); // round the square's corner pair (1960, 1960), (2040, 1960) or above
    const cPosition last = path->position(3);
    float fx = 0, fy = 0;
    // The first leg, from (1800, 2000) to a corner 160 across and 40 up or down, is about 165
    // long, so an advance of 100.5 ends within it. Positions are whole numbers; the two floats
    // take what the rounding leaves over.
    EXPECT_EQ(walker->advanceAlongPathWithPrecision(path, 100.5f, context, fx, fy), nullptr);
    EXPECT_EQ(path->size(), 4) << "the first leg is longer than 100.5";
    // The path's first position moves along with the agent, so the path always starts where the
    // agent stands.
    EXPECT_EQ(path->position(0), walker->getPosition());
    const cPosition p = walker->getPosition();
    EXPECT_LE(std::fabs(fx), 1.0f);
    EXPECT_LE(std::fabs(fy), 1.0f);
    EXPECT_FALSE(walker->testCollisionAt(context, p));

    // Far more than the whole path, about 410 units: the agent stops at the end, and the positions
    // it passed are dropped until the last one is left.
    EXPECT_EQ(walker->advanceAlongPath(path, 10000.0f, context), nullptr);
    EXPECT_EQ(path->size(), 1);
    EXPECT_EQ(walker->getPosition(), last);

    // An obstacle moved onto the way back stops the agent at its edge.
    PathEnginePath* back = walker->findShortestPathTo(context, at(2200, 2300));
    ASSERT_NE(back, nullptr);
    // A straight way with nothing on it yet. The obstacle comes after the search, so the path
    // can't know of it.
    ASSERT_EQ(back->size(), 2);
    placeObstacle(Square(10), 2200, 2200);
    PathEngineCollisionInfo* info = walker->advanceAlongPath(back, 10000.0f, context);
    ASSERT_NE(info, nullptr);
    std::int32_t line[4];
    // Grown by 10, the obstacle begins at y = 2180 and is entered from below, so both ends of the
    // line have that y. The agent stops on the edge itself, which is free.
    info->getCollidingLine(line);
    EXPECT_EQ(line[1], 2180);
    EXPECT_EQ(line[3], 2180);
    EXPECT_EQ(walker->getPosition(), at(2200, 2180));
    // The place where it stopped and the goal, which is still ahead.
    EXPECT_EQ(back->size(), 2);
    EXPECT_EQ(back->position(0), walker->getPosition());
    info->destroy();
}

// An advance looks only at the agents near its segment: in a crowd that moves between the
// advances, with and without query bounds, it stops where the collision query of the whole
// scene finds the first collision, at the same agent and line, and goes all the way otherwise.
TEST_F(PathEngineFixture, AnAdvanceThroughACrowdStopsWhereTheWholeScenesFirstCollisionIs)
{
    std::mt19937 rng(158);
    std::uniform_int_distribution<std::int32_t> coordinate(300, 3700);
    std::vector<iAgent*> crowd;
    for (int i = 0; i < 60; ++i)
        crowd.push_back(placeObstacle(i % 2 ? Octagon(1 + i % 4) : Square(5 + i % 30), coordinate(rng), coordinate(rng)));
    PathEngineShape* shape = NewShape(*root, Octagon(2));
    // Holds no agents, so a path found in it ignores the crowd and runs straight. The advance
    // below uses the crowded context and can be stopped.
    PathEngineContext* open = mesh->newContext();
    int collided = 0;
    for (int trial = 0; trial < 400; ++trial)
    {
        // A few agents move in every trial, so whatever was kept from the trial before no longer
        // fits.
        for (int k = 0; k < 5; ++k)
            crowd[rng() % crowd.size()]->moveTo(at(coordinate(rng), coordinate(rng)));
        const bool bounded = trial % 2 == 1;
        if (bounded)
        {
            const std::int32_t x = coordinate(rng), y = coordinate(rng);
            context->setQueryBounds(x - 900, y - 900, x + 900, y + 900);
        }
        else
            context->clearQueryBounds();
        iAgent* walker = mesh->placeAgent(shape, at(coordinate(rng), coordinate(rng)));
        const cPosition goal = at(coordinate(rng), coordinate(rng));
        PathEnginePath* path = walker->findShortestPathTo(open, goal);
        // Usable trials start on free ground and have a single leg, since the collision query they
        // are compared with covers one segment. The others are cleaned up and passed over.
        if (walker->testCollisionAt(context, walker->getPosition()) || !path || path->size() != 2)
        {
            if (path)
                path->destroy();
            walker->destroy();
            continue;
        }
        std::int32_t cell = -1;
        // Asked before the advance, because the advance moves the walker away from the segment's
        // start.
        PathEngineCollisionInfo* expected = walker->firstCollisionTo(context, goal.x, goal.y, cell);
        // No leg here is longer than about 4810 units, so the distance never ends an advance; a
        // collision or the goal does.
        PathEngineCollisionInfo* info = walker->advanceAlongPath(path, 100000.0f, context);
        ASSERT_EQ(info != nullptr, expected != nullptr) << "trial " << trial;
        if (info)
        {
            ++collided;
            std::int32_t line[4], expectedLine[4];
            info->getCollidingLine(line);
            expected->getCollidingLine(expectedLine);
            EXPECT_TRUE(std::equal(line, line + 4, expectedLine)) << "trial " << trial;
            EXPECT_EQ(info->getCollidingAgent(), expected->getCollidingAgent()) << "trial " << trial;
            // The walker must be left standing on free ground, touching at most.
            EXPECT_FALSE(walker->testCollisionAt(context, walker->getPosition())) << "trial " << trial;
            info->destroy();
            // Freed in this branch alone: the assertion above has shown that both are null in the
            // other.
            expected->destroy();
        }
        else
            EXPECT_EQ(walker->getPosition(), goal) << "trial " << trial;
        path->destroy();
        walker->destroy();
    }
    EXPECT_GT(collided, 50) << "the crowd stands in the way of many advances";
    EXPECT_TRUE(handler.reports.empty());
}

TEST_F(PathEngineFixture, CurvedPathsRoundCornersAndKeepTheirEnds)
{
    PathEngineShape* shape = NewShape(*root, Octagon(1));
    placeObstacle(Octagon(10));
    iAgent* walker = mesh->placeAgent(shape, at(1500, 2000));
    // The goal lies 10 above the obstacle's centre line, which makes the way over the top the
    // shorter one.
    PathEnginePath* path = walker->findShortestPathTo(context, at(2500, 2010));
    ASSERT_NE(path, nullptr);
    // The path needs a corner between its ends, or there would be nothing to round.
    ASSERT_GT(path->size(), 2);
    PathEnginePath* curved = walker->makeCurvedPath(path, context, 0, 100, 100, 0, 10, 0.4f, 0.4f);
    ASSERT_NE(curved, nullptr);
    EXPECT_GT(curved->size(), path->size());
    EXPECT_EQ(curved->position(0), path->position(0));
    EXPECT_EQ(curved->position(curved->size() - 1), path->position(path->size() - 1));
    // Rounding a corner mustn't cut into the obstacle, so every leg of the curve is tested by
    // itself.
    for (std::int32_t i = 0; i + 1 < curved->size(); ++i)
        EXPECT_FALSE(mesh->testLineCollision(shape, context, curved->position(i), curved->position(i + 1))) << i;
    // Leaving along the start vector (0, 100): the first step goes up.
    EXPECT_GT(curved->position(1).y, curved->position(0).y);
}

// Counts how often a search asks, and asks it to stop from the given question on.
struct CountingCallBack : iQueryCallBack
{
    explicit CountingCallBack(int stopAt) : stop(stopAt) {}
    std::int32_t QueryFrequency() override { return 1; }
    // Counts first and compares afterwards: with a stop of 1 the very first question aborts, and
    // `asked` still ends at 1.
    bool QueryAbort() override { return ++asked >= stop; }
    int stop;
    int asked = 0;
};

TEST_F(PathEngineFixture, AnAbortedQueryGivesNone)
{
    PathEngineShape* shape = NewShape(*root, Octagon(1));
    // A field of 20 by 20 obstacles, 180 apart, from 200 to 3620. Each blocks 27 units either way
    // for this walker, which leaves open lanes but gives the search enough work to ask its
    // callback.
    for (int i = 0; i < 400; ++i)
        placeObstacle(Octagon(2), 200 + (i % 20) * 180, 200 + (i / 20) * 180);
    CountingCallBack stopAtOnce(1);
    EXPECT_EQ(mesh->findShortestPath(shape, context, at(100, 100), at(3900, 3900), &stopAtOnce), nullptr);
    // Once told to stop, the search must not ask again.
    EXPECT_EQ(stopAtOnce.asked, 1);
    // A stop so high that it isn't reached here: the same search with a callback that lets it go
    // on must find its path.
    CountingCallBack never(1 << 30);
    PathEnginePath* path = mesh->findShortestPath(shape, context, at(100, 100), at(3900, 3900), &never);
    EXPECT_NE(path, nullptr);
}
// Runs another query on the same mesh and context each time it is asked.
struct NestingCallBack : iQueryCallBack
{
    std::int32_t QueryFrequency() override { return 1; }
    bool QueryAbort() override
    {
        // The inner search gets no callback, so it can't start a further one.
        if (PathEnginePath* inner = mesh->findShortestPath(shape, context, from, to, nullptr))
        {
            inner->destroy();
            // Counts inner searches that found a path; the test needs at least one to have proved
            // anything.
            ++nested;
        }
        // Never aborts, so the outer search runs to its end.
        return false;
    }
    // These have no initial values and must be set before the object is given to a search.
    iMesh* mesh;
    PathEngineShape* shape;
    PathEngineContext* context;
    cPosition from, to;
    int nested = 0;
};

TEST_F(PathEngineFixture, AQueryFromTheCallBackLeavesTheOuterQueryWhole)
{
    PathEngineShape* shape = NewShape(*root, Octagon(1));
    for (int i = 0; i < 400; ++i)
        placeObstacle(Octagon(2), 200 + (i % 20) * 180, 200 + (i / 20) * 180);
    // The reference: the same search with nothing running inside it.
    PathEnginePath* alone = mesh->findShortestPath(shape, context, at(100, 100), at(3900, 3900), nullptr);
    NestingCallBack nesting;
    nesting.mesh = mesh;
    nesting.shape = shape;
    nesting.context = context;
    // The inner search takes the other diagonal of the field. If it wrote into anything the outer
    // one still uses, the outer path would come out changed.
    nesting.from = at(3900, 100);
    nesting.to = at(100, 3900);
    PathEnginePath* outer = mesh->findShortestPath(shape, context, at(100, 100), at(3900, 3900), &nesting);
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(outer, nullptr);
    EXPECT_GT(nesting.nested, 0);
    // Fatal, since the loop below reads both paths by the same index.
    ASSERT_EQ(outer->size(), alone->size());
    for (std::int32_t i = 0; i < alone->size(); ++i)
        EXPECT_EQ(outer->position(i), alone->position(i));
    EXPECT_TRUE(handler.reports.empty());
}
} // namespace
