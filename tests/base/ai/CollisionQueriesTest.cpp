/*
 * Asks the collision world its spatial questions and compares the answers with hand-worked ones:
 * what blocks a point or a line, which objects overlap, where a free or an interaction position
 * lies, how high something stands. The fixture rebuilds terrain and world around each test, so ids
 * and positions are local to one test. Objects come from Make, which registers actors and
 * obstacles and leaves the rest without a place in the world. Most tests loop over a table of
 * cases that share their objects, so a case that changes a flag or a surface puts it back before
 * the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/terrain/TerrainImpl.h"
#include "platform/pathengine/PathEngineContext.h"
#include "tests/base/ai/CollisionQueryFixture.h"

namespace collisionqueriestest
{
using collisionquerytest::CollisionQueryTest;
using collisionquerytest::Thing;

namespace
{
// atan(1) is a quarter of pi, so four of them give pi in float precision.
const float kPi = 4.0f * std::atan(1.0f);

// The remainder folds the difference into -pi to pi, so headings on both sides of the full turn
// count as close: 0.01 and 6.27 come out about 0.023 apart, not 6.26.
float AngleDifference(float a, float b)
{
    return std::fabs(std::remainder(a - b, 2.0f * kPi));
}
} // namespace

class CollisionQueriesTest : public CollisionQueryTest
{
protected:
    // Radius 0 makes the crate's shape the rectangle of its size; with Thing's default radius of
    // 10 the size would not decide what it overlaps.
    GameObjectPtr Crate(uint32 id, NiPoint3 at, NiPoint3 size = NiPoint3(20.0f, 20.0f, 5.0f))
    {
        return Make(id, {.at = at, .obstacle = true, .dimension = size, .radius = 0.0f});
    }
    // Keeps Thing's default radius of 10, so a walker is tested by its radius and not as a
    // rectangle.
    GameObjectPtr Walker(uint32 id, NiPoint3 at) { return Make(id, {.at = at, .actor = true}); }
    // Hands the terrain the indices 0 to 80, the whole 9 x 9 ground. A test that sets heights
    // after SetUp calls it, so that heights cached from the flat ground are not read again.
    void InvalidateHeights()
    {
        CellSet all;
        for (int32 i = 0; i < 81; ++i)
            all.insert(i);
        m_terrain->InvalidateHeightCache(all);
    }
};

// The walker stands 100 units west of the crate. Each question is put as a point test and as a
// line test from the walker, and the line queries must also name the object they hit.
TEST_F(CollisionQueriesTest, PointAndLineTestsSeeTheObstaclesOfTheirContexts)
{
    const GameObjectPtr walker = Walker(1, NiPoint3(300.5f, 400.5f, 10.0f));
    const GameObjectPtr crate = Crate(2, NiPoint3(400.0f, 400.0f, 10.0f));
    // contextsB picks which of the type's two contexts is asked. The crate stands in B and not in
    // A, so the same point blocks in one and is free in the other.
    struct Case
    {
        const char* name;
        cPosition at;
        bool contextsB;
        bool collides;
    };
    // The last case has cell -1, off the mesh, which counts as a collision although no obstacle is
    // involved.
    for (const Case& c : {Case{"free", At(300, 300), true, false}, Case{"on the crate", At(400, 400), true, true},
                          Case{"crate not in contexts A", At(400, 400), false, false},
                          Case{"off the mesh", cPosition(400, 400, -1), true, false}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_world->TestCollisionAt("visitor", walker, c.at, c.contextsB), c.collides);
        // The line starts at the walker. It gives the same answers as the point test because the
        // way to (300, 300) passes no crate and the way to (400, 400) ends on one.
        EXPECT_EQ(m_world->TestCollisionTo("visitor", walker, c.at, c.contextsB), c.collides);
    }
    // Contexts B hold the walker's own agent at exactly this place, so the query has to disregard
    // the one who asks.
    EXPECT_FALSE(m_world->TestCollisionAtCurrentPosition("visitor", walker, true));
    // An unknown type reads as free even at the crate's centre; a caller cannot tell it from an
    // open spot.
    EXPECT_FALSE(m_world->TestCollisionAt("nosuchtype", walker, At(400, 400), true)) << "no context";
    // The end point lies 100 units beyond the crate's centre and is free itself; what collides is
    // the stretch before it.
    EXPECT_TRUE(m_world->TestCollisionTo("visitor", walker, At(500, 400), true)) << "the crate lies between";

    // Not the walker itself, though contexts B hold it.
    EXPECT_EQ(m_world->FirstCollisionAlongLine("visitor", walker, At(500, 400), 10.0f, true), crate);
    // The asking walker must be back in the shared context after the query, or later queries by
    // others would walk through it.
    EXPECT_TRUE(m_world->GetContext("visitor", GameObjectPtr(), true)->includes(walker->m_pAgent)) << "put back";
    // A line at y 300 passes 100 units from the crate's centre, so there is nothing to report,
    // although the walker's own place lies level with the crate.
    EXPECT_EQ(m_world->FirstCollisionBetween("visitor", walker, At(300, 300), At(500, 300), 10.0f, true),
              GameObjectPtr());
    EXPECT_EQ(m_world->FirstCollisionAlongLine("visitor", walker, cPosition(500, 400, -1), 10.0f, true),
              GameObjectPtr());
    // Make registers actors and obstacles, and a plain Thing is neither. The object therefore has
    // no agent, and the query answers null although the crate stands at its place.
    EXPECT_EQ(m_world->FirstCollisionAlongLine("visitor", Make(3, {}), At(500, 400), 10.0f, true), GameObjectPtr())
        << "no agent";

    // Tests two given objects against each other. Walker 4 stands 5.5 units from the crate's
    // centre, walker 1 about 100.
    EXPECT_TRUE(m_world->TestObjectsOverlap(Walker(4, NiPoint3(405.5f, 400.5f, 10.0f)), crate));
    EXPECT_FALSE(m_world->TestObjectsOverlap(walker, crate));
}

// The loose query returns what lies near, the asking crate 3 included. The exact one drops crate 3
// itself and crate 5, which is near but apart.
TEST_F(CollisionQueriesTest, OverlapsGatherCandidatesAndExactOnesTestThem)
{
    const GameObjectPtr crate = Crate(3, NiPoint3(400.0f, 400.0f, 10.0f));
    Crate(4, NiPoint3(415.0f, 400.0f, 10.0f));  // overlaps
    Crate(5, NiPoint3(460.0f, 400.0f, 10.0f));  // near, apart
    Crate(6, NiPoint3(700.0f, 700.0f, 10.0f));  // far
    Walker(7, NiPoint3(400.5f, 415.5f, 10.0f)); // overlaps
    struct Case
    {
        bool withActors;
        bool exact;
        CollisionSystemImpl::IdSet expected;
    };
    // withActors adds walker 7 in both modes. Crate 6, some 420 units off, is in none of the four
    // sets.
    for (const Case& c : {Case{false, false, {3, 4, 5}}, Case{true, false, {3, 4, 5, 7}}, Case{false, true, {4}},
                          Case{true, true, {4, 7}}})
    {
        SCOPED_TRACE(testing::Message() << c.withActors << c.exact);
        CollisionSystemImpl::IdSet found;
        // The return value tells whether the set holds anything; none of the four expected sets is
        // empty, so it must be true each time.
        EXPECT_EQ(m_world->FindOverlappingObjects(crate, found, c.withActors, c.exact), !c.expected.empty());
        EXPECT_EQ(found, c.expected);
        // The candidates as a list: the same ids in the same order.
        if (!c.exact)
        {
            const STDvector<uint32>& listed = m_world->ListNearObjects(crate, c.withActors);
            EXPECT_TRUE(std::equal(listed.begin(), listed.end(), c.expected.begin(), c.expected.end()));
            // Asked one by one, the far crate and an id of no object among them.
            for (const uint32 id : {3u, 4u, 5u, 6u, 7u, 99u})
                EXPECT_EQ(m_world->IsNearObject(crate, id, c.withActors), c.expected.count(id) != 0) << id;
        }
    }
    CollisionSystemImpl::IdSet found;
    // The place is given apart from the object, so a move can be tried without making it. Crate 4
    // overlaps crate 3 where that stands, but is 47.5 units from the tried place and drops out.
    EXPECT_TRUE(m_world->FindObjectsCollidingWithObject(crate, NiPoint3(462.5f, 400.5f, 0.0f), found, false, true));
    EXPECT_EQ(found, CollisionSystemImpl::IdSet({5})) << "the crate tried where crate 5 stands";
    // The queries add to the set they are given, as the id 1000 in the crowd test shows, so the
    // found crate is cleared before the next question.
    found.clear();
    // Object 8 has no agent, so nothing is found even though the tried place is the centre of
    // crate 3.
    EXPECT_FALSE(m_world->FindObjectsCollidingWithObject(Make(8, {}), NiPoint3(400, 400, 0), found, true, true));
}

// The exact overlaps the query must give: every candidate of the cells around the object
// (the obstacles filed there, the live actors standing there) tested on its own.
CollisionSystemImpl::IdSet ScannedOverlaps(CollisionSystemImpl& world, const GameObjectPtr& object, bool withActors)
{
    const NiPoint3 at = object->GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3 size = object->GetVariable<NiPoint3>(DIMENSION);
    STDvector<std::pair<int32, float>> cells;
    // The rectangle turns with the object and is widened by 100, the side of one cell on this
    // ground, so that neighbours filed under an adjoining cell are candidates too.
    TERRAINIMPL()->SelectRotatedRectCells(cells, at.x, at.y, size.x + 100.0f, size.y + 100.0f,
                                          object->GetVariable<NiPoint3>(ROTATION).z);
    CellPartitionIdList candidates;
    CELLPARTITIONSYSTEM()->CollectObjects(candidates, cells, withActors, true);
    CollisionSystemImpl::IdSet out;
    GameObjectPtr other;
    // Leaves out the object itself, ids the manager does not know and pairs the single test
    // refuses. As the result is a set, the order of the candidates and repeated ids do not matter.
    for (const uint32 id : candidates)
        if (id != object->GetId() && GameObjectManager::GetInstance()->GetObject(id, &other) &&
            world.TestObjectsOverlap(object, other))
            out.insert(id);
    return out;
}

// Seeded crowds of actors and turned obstacles placed, moved, walked, turned, fixed, taken out
// and put back: after every step the exact overlaps of a few of them are those of the scan.
TEST_F(CollisionQueriesTest, ExactOverlapsStayThoseOfTheScanAsObjectsComeMoveAndGo)
{
    // The fixed seed makes a failing round repeatable with one toolchain. The distributions may
    // give other numbers in another standard library, and one extra draw anywhere shifts the rest
    // of the run.
    std::mt19937 random(158);
    // Places stay 10 units inside the 800-unit ground, so these moves aim at the mesh; a step may
    // still lead over the edge.
    std::uniform_real_distribution<float> where(10.0f, 790.0f), size(6.0f, 40.0f), turn(0.0f, 6.28f),
        step(-60.0f, 60.0f);
    std::vector<GameObjectPtr> objects;
    // out[k] tells whether objects[k] is outside the world at the moment; the object has id k + 1.
    std::vector<bool> out(70, false);
    for (uint32 id = 1; id <= 70; ++id)
    {
        // Ids divisible by 3 are actors, 23 of the 70; the other 47 are obstacles. Being one or
        // the other, each object is registered by Make.
        const bool actor = id % 3 == 0;
        const float r = size(random);
        // An actor's square dimension repeats its radius, so both ways to describe it agree. An
        // obstacle has radius 0 and a turned rectangle. Ten objects start fixed to the ground: ids
        // 1, 8, 15 and so on to 64.
        objects.push_back(Make(id, {.at = NiPoint3(where(random), where(random), 10.0f),
                                    .actor = actor,
                                    .obstacle = !actor,
                                    .groundFixed = id % 7 == 1,
                                    .dimension = actor ? NiPoint3(r, r, 10.0f) : NiPoint3(r, size(random), 5.0f),
                                    .radius = actor ? r : 0.0f,
                                    .rotation = actor ? 0.0f : turn(random)}));
    }
    // Sums the overlaps met over the run, so that the last check can tell a crowded run from one
    // in which both sides agree on empty sets.
    int found = 0;
    GameObjectPtr collider;
    float slidX = 0.0f, slidY = 0.0f;
    for (int round = 0; round < 400; ++round)
    {
        const std::size_t k = random() % objects.size();
        const GameObjectPtr& object = objects[k];
        // A copy taken before the step, since the nudge and the move off the mesh are worked out
        // from where the object stood.
        const NiPoint3 at = object->GetVariable<NiPoint3>(TRANSLATION);
        // Nine choices, so the default is reached by 8 alone.
        switch (random() % 9)
        {
        case 0:
            m_world->MoveObjectTo(object, NiPoint3(where(random), where(random), 10.0f));
            break;
        case 1:
            m_world->SetObjectPosition(object, At(int32(where(random)), int32(where(random))), 0.5f, 0.25f);
            break;
        case 2:
            m_world->MoveObjectBy("visitor", false, object, step(random), step(random), slidX, slidY, collider,
                                  false);
            break;
        case 3:
            // Obstacles skip the walk. An actor first gets a path and then advances along it by a
            // distance from -20 up to 100, so backward and zero-length requests occur as well.
            if (object->GetBoolVariable(ACTOR))
            {
                object->SetPath(m_world->FindPathTo("visitor", At(int32(where(random)), int32(where(random))),
                                                    object, false));
                m_world->AdvanceObjectAlongPath("visitor", false, object, 40.0f + step(random), collider);
            }
            break;
        case 4:
            // For an obstacle a turn alone changes which cells its rectangle covers, without its
            // position moving.
            m_world->SetObjectRotation(object, turn(random));
            break;
        case 5:
            if (object->GetBoolVariable(GROUNDFIXED))
                m_world->ClearGroundFixed(object);
            else
                m_world->SetGroundFixed(object);
            break;
        case 6:
            // Out of the world, or back in where it was.
            if (out[k])
                m_world->AddObject(object);
            else
                m_world->RemoveObject(object->GetId());
            // Adding and removing alternate through this flag, so no object is added twice or
            // removed twice in a row. The objects vector keeps a reference, so one that was
            // removed can be added again.
            out[k] = !out[k];
            break;
        case 7:
            // A nudge, which mostly stays within the cells it stood in.
            m_world->MoveObjectTo(object, NiPoint3(at.x + step(random) / 8.0f, at.y + step(random) / 8.0f, 10.0f));
            break;
        default:
            // Off the mesh the agent stays where it stood.
            m_world->MoveObjectTo(object, NiPoint3(-40.0f, at.y, 10.0f));
            break;
        }
        for (int query = 0; query < 4; ++query)
        {
            // The pick does not look at out, so an object that is outside the world may be the one
            // that asks; query and scan have to agree for it too.
            const GameObjectPtr& asked = objects[random() % objects.size()];
            for (const bool withActors : {false, true})
            {
                SCOPED_TRACE(testing::Message() << "round " << round << ", object " << asked->GetId()
                                                << (withActors ? " with actors" : ""));
                CollisionSystemImpl::IdSet overlaps;
                const bool any = m_world->FindOverlappingObjects(asked, overlaps, withActors, true);
                EXPECT_EQ(any, !overlaps.empty());
                CollisionSystemImpl::IdSet expected = ScannedOverlaps(*m_world, asked, withActors);
                // A mismatch ends the test here, because the following rounds would build on the
                // same wrong state and bury the first failure.
                ASSERT_EQ(overlaps, expected);
                found += static_cast<int>(expected.size());
                // Into a set that holds an id already, the query adds the same.
                overlaps = {1000};
                // 1000 lies above the highest id, 70, so it cannot be mistaken for a found object.
                expected.insert(1000);
                // Must be true even when nothing overlaps: the result speaks of the set as the
                // call leaves it, and that already holds 1000.
                EXPECT_TRUE(m_world->FindOverlappingObjects(asked, overlaps, withActors, true));
                ASSERT_EQ(overlaps, expected);
            }
        }
    }
    EXPECT_GT(found, 400) << "the crowd overlaps often enough to tell";
}

// Left and right both stand 20 units from the target, so the tie goes to id 5 over id 9. Walker 12
// then stands 10 away and wins, although its id is the largest.
TEST_F(CollisionQueriesTest, TheNearestToATargetTakesItAndATieGoesToTheSmallerId)
{
    const GameObjectPtr left = Walker(5, NiPoint3(380.5f, 400.5f, 10.0f));
    const GameObjectPtr right = Walker(9, NiPoint3(420.5f, 400.5f, 10.0f));
    const NiPoint3 target(400.5f, 400.5f, 0.0f);
    EXPECT_TRUE(m_world->IsNearestToTarget(left, target, true, false));
    EXPECT_FALSE(m_world->IsNearestToTarget(right, target, true, false));
    const GameObjectPtr near = Walker(12, NiPoint3(400.5f, 410.5f, 10.0f));
    EXPECT_FALSE(m_world->IsNearestToTarget(left, target, true, false));
    EXPECT_TRUE(m_world->IsNearestToTarget(near, target, true, false));
    // With the first flag false the other walkers are not weighed, so the farther one counts as
    // nearest even with a closer walker present.
    EXPECT_TRUE(m_world->IsNearestToTarget(right, target, false, false)) << "actors not asked";
}

// The position goes in as the wish and comes out as the answer, and the number after it limits how
// far the search may go.
TEST_F(CollisionQueriesTest, TheClosestFreePositionLeavesAFreeSpotAndMovesOutOfAnObstacle)
{
    const GameObjectPtr walker = Walker(1, NiPoint3(300.5f, 400.5f, 10.0f));
    Crate(2, NiPoint3(400.0f, 400.0f, 10.0f));
    cPosition position = At(200, 200);
    EXPECT_TRUE(m_world->FindClosestFreePosition("visitor", walker, position, 0.0f, true));
    EXPECT_EQ(position, At(200, 200)) << "distance 0 on a free spot";
    position = At(400, 400);
    // Distance 0 allows the asked spot alone, and the crate stands on it.
    EXPECT_FALSE(m_world->FindClosestFreePosition("visitor", walker, position, 0.0f, true));
    ASSERT_TRUE(m_world->FindClosestFreePosition("visitor", walker, position, 100.0f, true));
    EXPECT_NE(position, At(400, 400));
    // Checks the answer with the separate point test, as any free place within reach is allowed
    // and no fixed coordinates can be expected.
    EXPECT_FALSE(m_world->TestCollisionAt("visitor", walker, position, true));
    EXPECT_TRUE(m_world->GetContext("visitor", GameObjectPtr(), true)->includes(walker->m_pAgent)) << "put back";
    // A place off the mesh gives no start for the search, whatever the distance.
    position = cPosition(400, 400, -1);
    EXPECT_FALSE(m_world->FindClosestFreePosition("visitor", walker, position, 100.0f, true));
}

// Neither object is registered in the world; the place is worked out from their variables. Side,
// slot and facing move it, and the target's flags change the reach or the heading.
TEST_F(CollisionQueriesTest, TheInteractionPlaceDependsOnSideSlotFacingAndTheTargetsFlags)
{
    const GameObjectPtr actor = Make(1, {.dimension = NiPoint3(10.0f, 6.0f, 2.0f)});
    actor->AddVariable<float>("interactdistance", 4.0f);
    actor->AddVariable<float>("morphscale", 0.5f);
    const GameObjectPtr target = Make(2, {.dimension = NiPoint3(30.0f, 20.0f, 2.0f)});
    target->AddVariable<float>("interactordistance", 3.0f);
    // The flags are declared as false first, since the cases switch them on and off through a
    // reference to the variable.
    for (const char* flag : {"interactorflank", "interactorreverse", "interactoranydirection"})
        target->AddVariable<bool>(flag, false);
    // x and y are expected around a target at (400, 400) with dimension 30 by 20. Side 0 gives 400
    // + 30 + 15 = 445 and side 1 gives 400 - 20 - 15 = 365. Facing 1 drops the reach, 400 + 30 =
    // 430, and side 4 drops the dimension, 400 + 15 = 415. A heading of -1 stands for any
    // direction.
    struct Case
    {
        const char* name;
        int32 side, slot, facing;
        const char* flag;
        int32 x, y;
        float heading;
    };
    // reach = 10 + 4 x 0.5 + 3 = 15 (flank: 6 + 2 + 3 = 11), away from the side by (1 - facing).
    const Case cases[] = {
        {"side 0", 0, 1, 0, nullptr, 445, 400, kPi},
        {"side 1", 1, 1, 0, nullptr, 400, 365, 3.0f * kPi / 2.0f},
        {"side 2", 2, 1, 0, nullptr, 355, 400, 0.0f},
        {"side 3", 3, 1, 0, nullptr, 400, 435, kPi / 2.0f},
        {"side 0, slot 2", 0, 2, 0, nullptr, 445, 410, kPi},
        {"side 2, slot 2", 2, 2, 0, nullptr, 355, 410, 0.0f},
        {"facing 1", 0, 1, 1, nullptr, 430, 400, kPi},
        {"other side", 4, 1, 0, nullptr, 415, 400, kPi},
        {"flank", 0, 1, 0, "interactorflank", 441, 400, kPi / 2.0f},
        {"reverse", 0, 1, 0, "interactorreverse", 445, 400, 0.0f},
        {"any direction", 1, 1, 0, "interactoranydirection", 400, 365, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        target->GetVariable<cPosition>(POSITION) = At(400, 400);
        // Switched on for one case and off again at the end of the loop, because the cases share
        // the target.
        if (c.flag)
            target->GetVariable<bool>(c.flag) = true;
        cPosition position;
        float heading = 0.0f;
        ASSERT_TRUE(m_world->ComputeInteractionPosition(position, heading, actor, target, c.side, c.slot, c.facing));
        // A rotated offset a rounding step short of a whole number floors one lower.
        EXPECT_NEAR(position.x, c.x, 1);
        EXPECT_NEAR(position.y, c.y, 1);
        // -1 is a marker and is compared exactly. Real headings are compared round the circle, so
        // 0 and a full turn are the same.
        if (c.heading < 0.0f)
            EXPECT_EQ(heading, -1.0f);
        else
            EXPECT_LT(AngleDifference(heading, c.heading), 1e-4f);
        if (c.flag)
            target->GetVariable<bool>(c.flag) = false;
    }
    // 790 + 30 + 15 = 835 lies beyond the 800-unit ground, so there is no place to give.
    target->GetVariable<cPosition>(POSITION) = At(790, 400);
    cPosition position;
    float heading = 0.0f;
    EXPECT_FALSE(m_world->ComputeInteractionPosition(position, heading, actor, target, 0, 1, 0)) << "off the mesh";
}

// The heading is reduced to one of eight directions, but the answer is a straight neighbour. A
// diagonal tries its y step first, then its x step, and needs the diagonal vertex itself to be
// paved.
TEST_F(CollisionQueriesTest, AWayNeighbourIsTheStraightStepOfTheHeadingsEighth)
{
    // Paves the 5 x 5 vertices around the middle with surface 8; the cases unpave single ones with
    // 6.
    for (int y = 2; y < 7; ++y)
        for (int x = 2; x < 7; ++x)
            Surface(x, y).m_uBaseSurface = 8;
    const GameObjectPtr walker = Walker(1, NiPoint3(400.5f, 400.5f, 10.0f));
    // The search starts from this cell, not from the walker's coordinates; the end of the test
    // shows that cell -1 finds nothing.
    walker->GetVariable<int32, VAR_INT>(CELL) = Index(4, 4);
    struct Case
    {
        const char* name;
        float heading;
        int x, y; // -1: none
        std::vector<std::pair<int, int>> unpaved;
    };
    // Heading h points along (cos h, -sin h), so north means a smaller y: a quarter turn leads
    // from (4, 4) to (4, 3). 0.1 and -0.1 both fall into the eighth around east.
    const Case cases[] = {
        {"east", 0.1f, 5, 4, {}},
        {"north-east: y first", kPi / 4.0f, 4, 3, {}},
        {"north", kPi / 2.0f, 4, 3, {}},
        {"north-west", 3.0f * kPi / 4.0f, 4, 3, {}},
        {"west", kPi, 3, 4, {}},
        {"south-west", 5.0f * kPi / 4.0f, 4, 5, {}},
        {"south", 3.0f * kPi / 2.0f, 4, 5, {}},
        {"south-east", 7.0f * kPi / 4.0f, 4, 5, {}},
        {"south-east, y refused: x", 7.0f * kPi / 4.0f, 5, 4, {{4, 5}}},
        {"north-east, diagonal refused", kPi / 4.0f, -1, -1, {{5, 3}}},
        {"south-east, both refused", 7.0f * kPi / 4.0f, -1, -1, {{4, 5}, {5, 4}}},
        {"east refused", -0.1f, -1, -1, {{5, 4}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const auto& [x, y] : c.unpaved)
            Surface(x, y).m_uBaseSurface = 6;
        // 7 is a value no case expects, so an output the call forgets to write shows up. A refusal
        // has to set both to -1.
        int32 vertex = 7;
        float heading = 7.0f;
        const bool found = m_world->FindWayNeighbour(walker, c.heading, AnimCode(0), 0.0f, "visitor", true, vertex,
                                                     heading);
        EXPECT_EQ(found, c.x != -1);
        EXPECT_EQ(vertex, c.x == -1 ? -1 : Index(c.x, c.y));
        if (found)
        {
            // The returned heading leads from the walker's real place to the vertex and is not the
            // heading asked for. For (4, 3) the offsets are -0.5 and -100.5, which gives about
            // 1.576, a little more than a quarter turn.
            const float dx = static_cast<float>(c.x * 100) - 400.5f;
            const float dy = static_cast<float>(c.y * 100) - 400.5f;
            EXPECT_LT(AngleDifference(heading, -std::atan2(dy, dx)), 0.01f);
        }
        else
            EXPECT_EQ(heading, -1.0f);
        // Paves the vertices again, as the next case counts on the full square.
        for (const auto& [x, y] : c.unpaved)
            Surface(x, y).m_uBaseSurface = 8;
    }
    // A crate on the step refuses it.
    Crate(2, NiPoint3(500.0f, 400.0f, 10.0f));
    int32 vertex = 0;
    float heading = 0.0f;
    // East was open in the first case; the crate at (500, 400) is what closes it now.
    EXPECT_FALSE(m_world->FindWayNeighbour(walker, 0.0f, AnimCode(0), 0.0f, "visitor", true, vertex, heading));
    walker->GetVariable<int32, VAR_INT>(CELL) = -1;
    EXPECT_FALSE(m_world->FindWayNeighbour(walker, kPi, AnimCode(0), 0.0f, "visitor", true, vertex, heading));
    EXPECT_EQ(vertex, -1);
}

// An enrooted object stands at its lowest corner with no tilt, while others stand at the fitted
// height and lean with the ground. A stand space is scaled by morphscale and then raised to at
// least one unit, except that zero stays zero.
TEST_F(CollisionQueriesTest, StandSpacesCoverAtLeastAUnitAndEnrootedObjectsStandLevel)
{
    // A slope of 0.5 a unit along x: the lowest corner lies half the footprint's width down.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            SetHeight(x, y, 10.0f + 50.0f * static_cast<float>(x));
    // SetUp made the ground flat before these heights were set, so the cached ones have to go
    // before the first question.
    InvalidateHeights();
    const GameObjectPtr tree = Make(1, {});
    tree->AddVariable<bool>("enrooted", true);
    tree->AddVariable<NiPoint3>("standspace", NiPoint3(0.0f, 0.0f, 0.0f));
    tree->AddVariable<float>("morphscale", 1.0f);
    const NiPoint3 at(400.0f, 400.0f, 0.0f);
    const float centre = 10.0f + 0.5f * 400.0f;
    struct Case
    {
        // drop is the slope 0.5 times the scaled space. 0.25 at morph 2 gives 0.5, is raised to 1
        // and drops 0.5; 2 at morph 2 gives 4 and drops 2, so the tree stands at 208 where the
        // centre is at 210.
        NiPoint3 space;
        float morph;
        float drop;
    };
    for (const Case& c : {Case{NiPoint3(0.5f, 0.5f, 0), 1.0f, 0.5f}, Case{NiPoint3(0, 0, 0), 1.0f, 0.0f},
                          Case{NiPoint3(2, 0, 0), 1.0f, 1.0f}, Case{NiPoint3(0.25f, 0.25f, 0), 2.0f, 0.5f},
                          Case{NiPoint3(2, 2, 0), 2.0f, 2.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.space.x << " x " << c.morph);
        tree->GetVariable<NiPoint3>(STANDSPACE) = c.space;
        tree->GetVariable<float>(MORPHSCALE) = c.morph;
        // Both tilts start at 9, so the zeros below have to come from the call.
        float t1 = 9.0f;
        float t2 = 9.0f;
        EXPECT_NEAR(m_world->GetGroundHeightAt(tree, at, 0.0f, t1, t2), centre - c.drop, 1e-3f);
        EXPECT_EQ(t1, 0.0f);
        EXPECT_EQ(t2, 0.0f);
    }
    // Not enrooted: the footprint is fitted and tilts with the slope.
    tree->GetVariable<bool>(ENROOTED) = false;
    // morphscale is still 2 from the last case, so the fitted footprint is that of a space of 4.
    tree->GetVariable<NiPoint3>(STANDSPACE) = NiPoint3(2.0f, 2.0f, 0.0f);
    float t1 = 0.0f;
    float t2 = 0.0f;
    EXPECT_NEAR(m_world->GetGroundHeightAt(tree, at, 0.0f, t1, t2), centre, 1e-2f);
    // A slope of 0.5 leans by atan(0.5), about 0.464. The sign is left open.
    EXPECT_NEAR(std::fabs(t1), std::atan(0.5f), 0.02f);
}

// Two heights compete: the ground at 10, and the water level less the scaled swim depth. The
// higher one carries the duck, and it swims when that is the water's.
TEST_F(CollisionQueriesTest, ASwimmerFloatsAtItsDepthWhereTheWaterIsDeeper)
{
    m_terrain->m_bHasWater = true;
    m_terrain->SetWaterLevel(50.0f);
    const GameObjectPtr duck = Make(1, {.at = NiPoint3(400.0f, 400.0f, 10.0f)});
    duck->AddVariable<float>("swimdepth", 4.0f);
    duck->AddVariable<float>("morphscale", 2.0f);
    float t1 = 0.0f;
    float t2 = 0.0f;
    EXPECT_NEAR(m_world->GetGroundHeight(duck, t1, t2), 10.0f, 1e-3f);
    EXPECT_NEAR(m_world->GetStandHeight(duck, t1, t2), 42.0f, 1e-3f) << "50 - 4 x 2";
    float stand = 0.0f;
    EXPECT_NEAR(m_world->GetGroundAndStandHeight(duck, t1, t2, stand), 10.0f, 1e-3f) << "both at once";
    EXPECT_NEAR(stand, 42.0f, 1e-3f);
    EXPECT_TRUE(m_world->IsSwimming(duck));
    // 12 - 4 x 2 = 4 lies below the ground at 10, so the duck wades.
    m_terrain->SetWaterLevel(12.0f);
    EXPECT_NEAR(m_world->GetStandHeight(duck, t1, t2), 10.0f, 1e-3f) << "shallow: on the ground";
    EXPECT_FALSE(m_world->IsSwimming(duck));
    m_terrain->m_bHasWater = false;
    // The level is high enough to swim again, which leaves the missing water as the one reason for
    // the refusal.
    m_terrain->SetWaterLevel(50.0f);
    EXPECT_FALSE(m_world->IsSwimming(duck)) << "no water to float in";
    EXPECT_NEAR(m_world->GetGroundAndStandHeight(duck, t1, t2, stand), 10.0f, 1e-3f);
    EXPECT_EQ(stand, m_world->GetStandHeight(duck, t1, t2)) << "no water: the stand is the ground";
}

// The kind of an animation code and the state of the object together decide. Codes left at 0 in
// the table are ordinary movement.
TEST_F(CollisionQueriesTest, AnimationsNeedTheWaterOrTheDryGroundTheirKindAsks)
{
    // The table is static and outlives the test, so it is filled here and emptied at the end.
    AnimCodes::s_Kinds.assign(AnimCodes::kCount, 0);
    AnimCodes::s_Kinds[134] = AnimCodes::kKindSwim;
    AnimCodes::s_Kinds[130] = AnimCodes::kKindInWater;
    AnimCodes::s_Kinds[140] = AnimCodes::kKindDive;
    // The ground stands at 10: the water level sets the depth.
    m_terrain->m_bHasWater = true;
    // Has to be called before each question, since the depth is a matter of the terrain and stays
    // as the previous case left it.
    const auto depth = [this](float value) { m_terrain->SetWaterLevel(10.0f + value); };
    const GameObjectPtr walker = Make(1, {});
    const GameObjectPtr swimmer = Make(2, {});
    // Having a swim depth is what sets the swimmer apart: the walker, which has none, is refused
    // the swim code.
    swimmer->AddVariable<float>("swimdepth", 4.0f);
    const GameObjectPtr boat = Make(3, {});
    boat->AddVariable<bool>("waternavigator", true);
    const GameObjectPtr indoor = Make(4, {});
    indoor->AddVariable<bool>("indoor", true);
    struct Case
    {
        const char* name;
        GameObjectPtr object;
        int32 code;
        float depth;
        bool can;
    };
    // At depth 40 the swimmer floats and may not walk. The boat is the reverse of a walker: its
    // ordinary code needs water and fails on dry land. The indoor object passes even with a swim
    // code on dry ground.
    const Case cases[] = {
        {"walk on the ground", walker, 100, 0.0f, true},
        {"swim without swimming", walker, 134, 0.0f, false},
        {"stand in water, swimming", swimmer, 130, 40.0f, true},
        {"swim, swimming", swimmer, 134, 40.0f, true},
        {"dive, swimming", swimmer, 140, 40.0f, true},
        {"walk while swimming", swimmer, 100, 40.0f, false},
        {"boat on water", boat, 100, 3.0f, true},
        {"boat on land", boat, 100, 0.0f, false},
        {"indoor, any", indoor, 134, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        depth(c.depth);
        EXPECT_EQ(m_world->CanPlayAnimationAt(AnimCode(c.code), c.object, NiPoint3(400, 400, 0), 0.0f), c.can);
    }
    // These four codes want dry ground and fail in water 1 deep. Code 201 passes in the same
    // water, which shows that the codes and not the depth alone make the difference.
    for (const int32 code : {202, 206, 212, 215})
    {
        SCOPED_TRACE(code);
        depth(1.0f);
        EXPECT_FALSE(m_world->CanPlayAnimationAt(AnimCode(code), walker, NiPoint3(400, 400, 0), 0.0f));
        EXPECT_TRUE(m_world->CanPlayAnimationAt(AnimCode(201), walker, NiPoint3(400, 400, 0), 0.0f)) << "not resting";
        depth(0.0f);
        EXPECT_TRUE(m_world->CanPlayAnimationAt(AnimCode(code), walker, NiPoint3(400, 400, 0), 0.0f));
    }
    AnimCodes::s_Kinds.clear();
}
} // namespace collisionqueriestest
