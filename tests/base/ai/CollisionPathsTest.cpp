/*
 * Runs the collision system's path code: finding and measuring paths, walking objects along them,
 * sliding off walls, headings, curving, saved path text, and sampling paths over terrain. Most
 * tests place a walker and walls in the fixture's world, ask m_world for a path, and either
 * destroy that path themselves or hand it to the walker with SetPath. Walking then updates the
 * walker's whole-unit POSITION, its fine offsets and its TRANSLATION, which have to agree. The
 * sampling tests need no walker: they lay hand-listed paths over a ridge and go through
 * COLLISIONSYSTEM(). Two plain TESTs call static functions on tables of numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "platform/pathengine/iMesh.h"
#include "tests/base/ai/CollisionQueryFixture.h"
#include "support/ObjectHostDouble.h"

namespace collisionpathstest
{
using collisionquerytest::CollisionQueryTest;
using collisionquerytest::ListedPath;
using collisionquerytest::Thing;

namespace
{
// The arc tangent of 1 is a quarter of pi, so four times it gives pi without a platform macro.
const float kPi = 4.0f * std::atan(1.0f);

// Copies the points out of a path, so that they can still be compared after the path itself was
// replaced or destroyed. A null path gives an empty list, because the loop condition tests the
// pointer before it asks for the size.
std::vector<cPosition> Positions(PathEnginePath* path)
{
    std::vector<cPosition> out;
    for (int32 i = 0; path && i < path->size(); ++i)
        out.push_back(path->position(i));
    return out;
}
} // namespace

class CollisionPathsTest : public CollisionQueryTest
{
protected:
    // The default place lies on half units on purpose: POSITION then holds 150 and the fine offset
    // 0.5, so a walk that loses the fraction shows up in the sums below. Setting actor is what
    // sets a walker apart from the crates made with {}, which serve as objects without an agent.
    GameObjectPtr Walker(uint32 id, NiPoint3 at = NiPoint3(150.5f, 400.5f, 10.0f))
    {
        return Make(id, {.at = at, .actor = true});
    }
    // A ground-fixed wall: the contexts A of every path query see it.
    GameObjectPtr Wall(uint32 id, NiPoint3 at, NiPoint3 size, float rotation = 0.0f)
    {
        return Make(id, {.at = at, .obstacle = true, .groundFixed = true, .dimension = size, .radius = 0.0f,
                         .rotation = rotation});
    }
};

TEST_F(CollisionPathsTest, PathQueriesAnswerNoneWithoutLimitAgentOrTarget)
{
    const GameObjectPtr walker = Walker(1);
    const GameObjectPtr crate = Make(2, {});
    // Starts at a value no failed query may leave behind: the 0 expected below has to be written
    // by the first failing call.
    float length = 5.0f;
    struct Case
    {
        const char* name;
        int32 limit;
        GameObjectPtr object;
        cPosition target;
    };
    // Each case breaks just one precondition and keeps the other two intact. A position is off the
    // mesh when its cell is -1, whatever its x and y are.
    for (const Case& c : {Case{"limit 0", 0, walker, At(650, 400)}, Case{"no agent", 15, crate, At(650, 400)},
                          Case{"target off the mesh", 15, walker, cPosition(650, 400, -1)}})
    {
        SCOPED_TRACE(c.name);
        m_world->SetQueryLimit(c.limit);
        // The flag has to be down before the three queries, or one that ran earlier would hide
        // that these return before reaching the library.
        m_world->ClearPathQueryRan();
        EXPECT_EQ(m_world->FindPathTo("visitor", c.target, c.object, false), nullptr);
        // The argument order differs between the two finders: FindPathTo takes the target before
        // the object, FindPathAway the object before the point to flee.
        EXPECT_EQ(m_world->FindPathAway("visitor", c.object, c.target, 100.0f, false), nullptr);
        EXPECT_FALSE(m_world->GetPathLengthTo("visitor", c.target, c.object, false, length));
        EXPECT_EQ(length, 0.0f);
        EXPECT_FALSE(m_world->m_bPathQueryRan) << "the library was not asked";
    }
}

TEST_F(CollisionPathsTest, APathGoesAroundAWallToTheTarget)
{
    const GameObjectPtr walker = Walker(1);
    Wall(2, NiPoint3(400.0f, 400.0f, 10.0f), NiPoint3(20.0f, 300.0f, 5.0f));
    // Both values of the flag have to give a path with the same properties here.
    for (const bool own : {false, true})
    {
        SCOPED_TRACE(own);
        m_world->ClearPathQueryRan();
        PathEnginePath* path = m_world->FindPathTo("visitor", At(650, 400), walker, own);
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(m_world->m_bPathQueryRan);
        // A path of two points is one straight segment, so a third point is what proves the
        // detour.
        EXPECT_GT(path->size(), 2) << "a straight line would cross the wall";
        EXPECT_EQ(path->position(path->size() - 1).x, 650);
        // This path was never given to an object, so the test destroys it itself, once in each
        // round.
        path->destroy();
        float length = 0.0f;
        EXPECT_TRUE(m_world->GetPathLengthTo("visitor", At(650, 400), walker, own, length));
        // The straight distance is 650 - 150 = 500; any way around the wall has to be longer.
        EXPECT_GT(length, 500.0f);
    }
    float length = 0.0f;
    EXPECT_FALSE(m_world->GetPathLengthTo("visitor", At(400, 400), walker, false, length))
        << "no path ends inside the wall";
}

TEST_F(CollisionPathsTest, APathAwayEndsOutsideTheSquareAroundTheFleePoint)
{
    // The walker starts about 20 units from the flee point, well inside the square it has to
    // leave.
    const GameObjectPtr walker = Walker(1, NiPoint3(400.5f, 400.5f, 10.0f));
    PathEnginePath* path = m_world->FindPathAway("visitor", walker, At(380, 400), 150.0f, false);
    ASSERT_NE(path, nullptr);
    const cPosition end = path->position(path->size() - 1);
    // The distance is the larger of the two axis offsets, not the straight line. An end at (500,
    // 500) is about 156 away as the crow flies, but its offsets are 120 and 100, so it would still
    // lie inside the square of 150.
    EXPECT_GE(std::max(std::abs(end.x - 380), std::abs(end.y - 400)), 150);
    path->destroy();
    // A flee point without a cell and an endless distance both give no path instead of a search
    // that cannot end well.
    EXPECT_EQ(m_world->FindPathAway("visitor", walker, cPosition(380, 400, -1), 150.0f, false), nullptr);
    EXPECT_EQ(m_world->FindPathAway("visitor", walker, At(380, 400), std::numeric_limits<float>::infinity(), false),
              nullptr);
}

TEST_F(CollisionPathsTest, AdvancingMovesTheObjectAndReportsWhatStopsIt)
{
    const GameObjectPtr walker = Walker(1);
    walker->SetPath(m_world->FindPathTo("visitor", At(650, 400), walker, false));
    ASSERT_NE(walker->GetPath(), nullptr);
    // Holds an object before the call, so that an empty collider afterwards shows the call resets
    // it even for a distance of 0.
    GameObjectPtr collider = walker;
    EXPECT_TRUE(m_world->AdvanceObjectAlongPath("visitor", false, walker, 0.0f, collider));
    EXPECT_FALSE(collider) << "cleared first";

    // 150.5 + 100.25 = 250.75, a sum that needs the fine offset at both ends of the walk.
    ASSERT_TRUE(m_world->AdvanceObjectAlongPath("visitor", false, walker, 100.25f, collider));
    const cPosition at = walker->GetVariable<cPosition>(POSITION);
    // The agent in the mesh and the object's variable are two records of one place; later
    // collision queries would go wrong if only one of them moved.
    EXPECT_EQ(at, walker->m_pAgent->getPosition());
    // The agent stands on whole units, the walk goes on from the fine place 150.5.
    EXPECT_NEAR(static_cast<float>(at.x) + walker->GetVariable<float>(FINEPOSX), 250.75f, 0.01f);
    const NiPoint3 translation = walker->GetVariable<NiPoint3>(TRANSLATION);
    // The visible place is the whole unit plus the fine offset, while the height stays that of the
    // flat ground.
    EXPECT_FLOAT_EQ(translation.x, static_cast<float>(at.x) + walker->GetVariable<float>(FINEPOSX));
    EXPECT_FLOAT_EQ(translation.z, 10.0f);

    // A wall put across the path after it was found stops the walk: reported by id.
    const GameObjectPtr wall = Wall(7, NiPoint3(450.0f, 400.0f, 10.0f), NiPoint3(10.0f, 200.0f, 5.0f));
    // The path was found before the wall stood there, so it still runs straight through x = 450.
    // The walk has to test for obstacles itself and cannot rely on the path being free.
    EXPECT_FALSE(m_world->AdvanceObjectAlongPath("visitor", false, walker, 400.0f, collider));
    EXPECT_EQ(collider, wall);

    const GameObjectPtr crate = Make(3, {});
    EXPECT_FALSE(m_world->AdvanceObjectAlongPath("visitor", false, crate, 10.0f, collider)) << "no agent";
    // Without a path there is nothing to walk and nothing in the way, which counts as success. A
    // missing agent, in contrast, is a failure.
    walker->SetPath(nullptr);
    EXPECT_TRUE(m_world->AdvanceObjectAlongPath("visitor", false, walker, 10.0f, collider)) << "no path";
}

// Steps below a unit add up: each goes on from where the last one ended, not from the whole
// unit the walker stands on.
TEST_F(CollisionPathsTest, StepsBelowAUnitAddUpAlongThePath)
{
    const GameObjectPtr walker = Walker(1);
    walker->SetPath(m_world->FindPathTo("visitor", At(650, 400), walker, false));
    ASSERT_NE(walker->GetPath(), nullptr);
    GameObjectPtr collider;
    // Ten steps of 0.3 make 3 units, so the walk ends at 150.5 + 3 = 153.5. If each step began at
    // the whole unit 150, the walker would hang at 150.3 however often it was advanced.
    for (int step = 0; step < 10; ++step)
        ASSERT_TRUE(m_world->AdvanceObjectAlongPath("visitor", false, walker, 0.3f, collider)) << step;
    const cPosition at = walker->GetVariable<cPosition>(POSITION);
    EXPECT_NEAR(static_cast<float>(at.x) + walker->GetVariable<float>(FINEPOSX), 153.5f, 0.01f);
    EXPECT_NEAR(walker->GetVariable<NiPoint3>(TRANSLATION).x, 153.5f, 0.01f);
}

namespace
{
// Gives an object created by the host double the variables a placed object needs. The test reads
// the translation of the reported template back, so that one at least has to exist. The position
// starts without a cell.
bool DeclareTemplateVariables(GameObject* object)
{
    object->AddVariable<cPosition>("position", cPosition());
    object->AddVariable<int32, VAR_INT>("cell", -1);
    object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("dimension", NiPoint3(0.0f, 0.0f, 0.0f));
    return true;
}
} // namespace

TEST_F(CollisionPathsTest, AdvancingIntoTheBorderReportsTheFrontierCellsTemplate)
{
    // The world again, over a blocked border and with the frontier's template.
    WriteData("datatypes.ini",
              std::string(terraintest::kTerrainTypes) + "collisioncontextadd = string_vector\nsize = vec3float\n");
    // The size matches the cell width of 100 given to LoadPathEngine below. The context "standard"
    // is also the one the walk asks about; the other tests here use "visitor".
    WriteData("environment/cellfrontier.ini", "collisioncontextadd = standard\nsize = 100, 100, 0\n");
    StartData();
    // The hook is in place only while the world loads. It sits in a shared double, so it is taken
    // out again before the walker is made.
    ObjectHostDouble::Shared().newObject = &DeclareTemplateVariables;
    // The border has to be marked before loading, because the cell kinds checked below come from
    // the terrain as it is at that moment.
    m_terrain->MarkBorder();
    ASSERT_TRUE(m_world->LoadPathEngine(1, 9, 100));
    ObjectHostDouble::Shared().newObject = nullptr;
    ASSERT_TRUE(m_world->HasCellKind(Index(1, 4), CollisionSystemImpl::kFrontier));

    const GameObjectPtr walker = Walker(1, NiPoint3(350.5f, 400.5f, 10.0f));
    const cPosition from = walker->GetVariable<cPosition>(POSITION);
    const cPosition to = At(20, 400);
    // The text form of a path: the number of points, then x, y and cell of each, here 350 400 and
    // 20 400 with their cells. Loading it involves no search, so the path may lead into the
    // blocked border.
    const std::string text = "2\n" + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
                             std::to_string(from.cell) + "\n" + std::to_string(to.x) + " " + std::to_string(to.y) +
                             " " + std::to_string(to.cell) + "\n";
    walker->SetPath(m_world->m_pMesh->loadPath(text.data(), static_cast<uint32>(text.size())));
    ASSERT_NE(walker->GetPath(), nullptr);
    GameObjectPtr collider;
    // The two points are 330 units apart, so a distance of 400 would reach the end if the frontier
    // did not stop the walk.
    EXPECT_FALSE(m_world->AdvanceObjectAlongPath("standard", false, walker, 400.0f, collider));
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->GetName(), WString(u"cellfrontier"));
    // Cells are 100 wide, so column 1, checked as frontier above, begins at x = 100. The template
    // is one object for the frontier cells and is moved to the cell that was hit.
    EXPECT_EQ(collider->GetVariable<NiPoint3>(TRANSLATION).x, 100.0f) << "moved onto the cell it stands for";
}

TEST_F(CollisionPathsTest, MovingByAnOffsetCarriesTheFineOffsets)
{
    // 200.8 + 0.3 = 201.1 on both axes: the fraction overflows, so the whole unit goes up by one
    // and 0.1 stays as the fine offset.
    const GameObjectPtr walker = Walker(1, NiPoint3(200.8f, 200.8f, 10.0f));
    const cPosition before = walker->GetVariable<cPosition>(POSITION);
    // Not 0 at the start, so that the zeros expected below prove a free move clears the slide
    // values.
    float sx = 9.0f;
    float sy = 9.0f;
    GameObjectPtr collider;
    ASSERT_TRUE(m_world->MoveObjectBy("visitor", false, walker, 0.3f, 0.3f, sx, sy, collider, false));
    const cPosition after = walker->GetVariable<cPosition>(POSITION);
    EXPECT_EQ(after.x, before.x + 1);
    EXPECT_EQ(after.y, before.y + 1);
    EXPECT_NEAR(walker->GetVariable<float>(FINEPOSX), 0.1f, 1e-4f);
    EXPECT_NEAR(walker->GetVariable<float>(FINEPOSY), 0.1f, 1e-4f);
    EXPECT_EQ(sx, 0.0f);
    EXPECT_EQ(sy, 0.0f);

    // Keep leaves the object where it is.
    ASSERT_TRUE(m_world->MoveObjectBy("visitor", false, walker, 5.0f, 0.0f, sx, sy, collider, true));
    EXPECT_EQ(walker->GetVariable<cPosition>(POSITION), after);
}

TEST_F(CollisionPathsTest, MovingIntoAWallAtAnAngleHandsBackTheSlidMovement)
{
    const GameObjectPtr walker = Walker(1, NiPoint3(300.5f, 400.5f, 10.0f));
    // Turned by 45 degrees, so that a move straight along x has a part that runs along the wall.
    const GameObjectPtr wall =
        Wall(2, NiPoint3(345.0f, 400.0f, 10.0f), NiPoint3(5.0f, 80.0f, 5.0f), kPi / 4.0f);
    const cPosition before = walker->GetVariable<cPosition>(POSITION);
    float sx = 0.0f;
    float sy = 0.0f;
    GameObjectPtr collider;
    // A blocked move changes nothing on the walker. It only hands back the slid movement in sx and
    // sy, and the caller decides whether to try that one next.
    EXPECT_FALSE(m_world->MoveObjectBy("visitor", false, walker, 40.0f, 0.0f, sx, sy, collider, false));
    EXPECT_EQ(collider, wall);
    EXPECT_EQ(walker->GetVariable<cPosition>(POSITION), before) << "not moved";
    // Along the wall: sideways as much as forward, and no farther than asked.
    EXPECT_GT(std::fabs(sy), 1.0f);
    // Projecting (40, 0) onto a line at 45 degrees leaves 20 on each axis, about 28.3 in length.
    // The bound is the 40 asked for plus some room for the push of one unit that sliding may add.
    EXPECT_LE(std::hypot(sx, sy), 41.5f);
}

// SlideAlongLine replaces the movement by its projection onto the line, then looks at where it
// ends, start point plus slid movement. With y pointing up, the obstacle lies to the right of the
// line's direction, so reversing the line's ends swaps the free side.
TEST(CollisionSlide, SlidingFollowsTheLineAndPushesAnEndInsideOut)
{
    // The line is x and y of its first end, then of its second. dx and dy are the movement asked
    // for, px and py the place it starts from, ex and ey the movement expected back. For the flat
    // line with lx > 0, (3, -4) projects to (3, 0); from (0, -1) that ends at (3, -1), below the
    // line, so y is pushed to 1.
    struct Case
    {
        const char* name;
        int32 line[4];
        float dx, dy, px, py;
        float ex, ey;
    };
    const Case cases[] = {
        // Projection onto the line; a slid end on the free side stays.
        {"along x, free side", {0, 0, 10, 0}, 3.0f, 4.0f, 0.0f, 2.0f, 3.0f, 0.0f},
        {"diagonal line", {0, 0, 10, 10}, 4.0f, 0.0f, 0.0f, 5.0f, 2.0f, 2.0f},
        // A slid end on the obstacle's side is pushed one unit: in y for a flat line, in x
        // for a steep one.
        {"flat line, lx > 0", {0, 0, 10, 0}, 3.0f, -4.0f, 0.0f, -1.0f, 3.0f, 1.0f},
        {"flat line, lx < 0", {10, 0, 0, 0}, 3.0f, 4.0f, 0.0f, 1.0f, 3.0f, -1.0f},
        {"steep line, ly > 0", {0, 0, 0, 10}, 4.0f, 3.0f, 1.0f, 0.0f, -1.0f, 3.0f},
        {"steep line, ly < 0", {0, 10, 0, 0}, 4.0f, 3.0f, -1.0f, 0.0f, 1.0f, 3.0f},
        // No direction to slide along: the move stops.
        {"line of length 0", {5, 5, 5, 5}, 3.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The function changes the movement in place, so it gets copies and the table stays const.
        float dx = c.dx;
        float dy = c.dy;
        CollisionSystemImpl::SlideAlongLine(c.line, dx, dy, c.px, c.py);
        EXPECT_NEAR(dx, c.ex, 1e-5f);
        EXPECT_NEAR(dy, c.ey, 1e-5f);
    }
}

// Headings run against the usual sense: +x is 0, -y is a quarter turn, +y three quarters. Only the
// last step of the path counts, which is why the first case bends from a diagonal into +x and
// still expects 0.
TEST(CollisionPathEnds, EndsHeadingsAndLengthsOfListedPaths)
{
    struct Case
    {
        const char* name;
        std::vector<cPosition> positions;
        bool found;
        float heading;
    };
    // Two equal positions still count as found, with heading 0; a single position has no last step
    // and is reported as not found.
    const Case cases[] = {
        {"+5 in x", {{0, 0, 1}, {10, 10, 1}, {15, 10, 1}}, true, 0.0f},
        {"+5 in y", {{10, 10, 1}, {10, 15, 1}}, true, 3.0f * kPi / 2.0f},
        {"-5 in y", {{10, 10, 1}, {10, 5, 1}}, true, kPi / 2.0f},
        {"-5 in x", {{10, 10, 1}, {5, 10, 1}}, true, kPi},
        {"no step", {{10, 10, 1}, {10, 10, 1}}, true, 0.0f},
        {"one position", {{10, 10, 1}}, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The length of 42 fits none of the position lists, so it shows that GetPathLength passes
        // on what the path reports and does not add up the steps.
        ListedPath path(c.positions, 42);
        // Starts as the opposite of the expected answer, so that a call that leaves it alone
        // fails.
        bool found = !c.found;
        EXPECT_NEAR(CollisionSystemImpl::GetPathEndHeading(&path, found), c.heading, 1e-5f);
        EXPECT_EQ(found, c.found);
        cPosition end;
        CollisionSystemImpl::GetPathEndPosition(&path, end, found);
        // An end position exists as soon as there is one point, even where the heading was not
        // found.
        EXPECT_TRUE(found);
        EXPECT_EQ(end, c.positions.back());
        EXPECT_EQ(CollisionSystemImpl::GetPathLength(&path), 42.0f);
    }
    bool found = true;
    // Carries a cell beforehand, so that the -1 below proves a null path resets the output to an
    // invalid position.
    cPosition end(1, 2, 3);
    CollisionSystemImpl::GetPathEndPosition(nullptr, end, found);
    EXPECT_FALSE(found);
    EXPECT_EQ(end.cell, -1);
    EXPECT_EQ(CollisionSystemImpl::GetPathLength(nullptr), 0.0f);
    EXPECT_EQ(CollisionSystemImpl::GetPathEndHeading(nullptr, found), 0.0f);
}

TEST_F(CollisionPathsTest, TheHeadingLooksPastPathPointsTooNearToTell)
{
    const GameObjectPtr walker = Walker(1, NiPoint3(100.5f, 100.5f, 10.0f));
    // The walker's own rotation is the fallback: the cases that expect 1.0 are those where no path
    // point is far enough away to give a direction.
    walker->GetVariable<NiPoint3>(ROTATION).z = 1.0f;
    struct Case
    {
        const char* name;
        std::vector<cPosition> positions;
        float heading;
    };
    // P = (100, 100); a point 3 units off in x and y is sqrt(18) away: too near.
    const Case cases[] = {
        {"first point far", {{100, 100, 1}, {110, 100, 1}}, 0.0f},
        {"first within sqrt(18), second far", {{100, 100, 1}, {103, 103, 1}, {100, 110, 1}}, 3.0f * kPi / 2.0f},
        {"both near", {{100, 100, 1}, {103, 103, 1}, {102, 98, 1}}, 1.0f},
        {"one position", {{100, 100, 1}}, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts the walker exactly on (100, 100). Its start at 100.5 would shift the distances and
        // the headings.
        walker->GetVariable<cPosition>(POSITION) = cPosition(100, 100, 1);
        walker->GetVariable<float>(FINEPOSX) = 0.0f;
        walker->GetVariable<float>(FINEPOSY) = 0.0f;
        // The path now belongs to the walker, so it is made on the heap and not destroyed here.
        walker->SetPath(new ListedPath(c.positions));
        EXPECT_NEAR(m_world->GetObjectHeading(walker), c.heading, 1e-3f);
    }
}

TEST_F(CollisionPathsTest, CurvingReplacesTheStoredPathEvenWithNone)
{
    const GameObjectPtr walker = Walker(1);
    walker->SetPath(m_world->FindPathTo("visitor", At(650, 600), walker, false));
    PathEnginePath* found = walker->GetPath();
    ASSERT_NE(found, nullptr);
    // Taken as a copy, because curving may replace the path; from then on the old pointer is only
    // compared, never followed.
    const std::vector<cPosition> before = Positions(found);

    // The host says there is no path: nothing happens.
    struct NoPathHost final : AIHost
    {
        bool HasPath(const GameObjectPtr&) const override { return false; }
    } noPath;
    AIHost::Install(&noPath);
    m_world->CurveObjectPath("visitor", walker, 20, 0.15f, 0.15f, true, true, false);
    EXPECT_EQ(walker->GetPath(), found);
    // noPath is a local object, so it has to be uninstalled before the test ends; the calls below
    // also need the denial gone.
    AIHost::Install(nullptr);

    m_world->CurveObjectPath("visitor", walker, 20, 0.15f, 0.15f, true, false, false);
    ASSERT_NE(walker->GetPath(), nullptr);
    EXPECT_NE(walker->GetPath(), found) << "a new path";
    const std::vector<cPosition> curved = Positions(walker->GetPath());
    // Curving may change the points on the way but has to keep the destination.
    EXPECT_EQ(curved.back(), before.back());

    // An angle or limit that is no number makes the library return none. The good path is lost
    // then, so callers have to look at GetPath again after curving.
    m_world->CurveObjectPath("visitor", walker, 20, std::numeric_limits<float>::quiet_NaN(), 0.15f, false, false,
                             false);
    EXPECT_EQ(walker->GetPath(), nullptr) << "the library's none replaces the path";
}

TEST_F(CollisionPathsTest, PathsCopyAndTravelThroughTheirSavedText)
{
    const GameObjectPtr walker = Walker(1);
    Wall(2, NiPoint3(400.0f, 400.0f, 10.0f), NiPoint3(20.0f, 300.0f, 5.0f));
    PathEnginePath* path = m_world->FindPathTo("visitor", At(650, 400), walker, false);
    ASSERT_NE(path, nullptr);
    PathEnginePath* copy = m_world->CopyPath(path);
    ASSERT_NE(copy, nullptr);
    // The copy is a path of its own with the same points, and each of the two has to be destroyed
    // separately.
    EXPECT_NE(copy, path);
    EXPECT_EQ(Positions(copy), Positions(path));
    EXPECT_EQ(copy->length(), path->length());
    copy->destroy();
    EXPECT_EQ(m_world->CopyPath(nullptr), nullptr);

    // The objects' save and load go through the same text while the mesh exists.
    String text;
    ASSERT_TRUE(CollisionSystemImpl::WritePathText(path, text));
    PathEnginePath* loaded = CollisionSystemImpl::ReadPathText(text);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Positions(loaded), Positions(path));
    String again;
    ASSERT_TRUE(CollisionSystemImpl::WritePathText(loaded, again));
    // Comparing the texts as well as the points catches anything that is lost or reformatted on
    // the way through.
    EXPECT_EQ(again, text) << "save, load, save gives the same text";
    loaded->destroy();
    // All paths are gone before the mesh they lie on is released further down.
    path->destroy();
    // Among the damaged texts are one that announces three points but holds only part of one, one
    // without a count, and one whose last cell does not fit into 32 bits. Each has to give null,
    // not a partial path.
    for (const char* damaged : {"", "3\n1 2", "x y z", "2\n1 2 3\n4 5 999999999999999\n"})
    {
        SCOPED_TRACE(damaged);
        EXPECT_EQ(CollisionSystemImpl::ReadPathText(String(damaged)), nullptr);
    }

    // The same text loaded a moment ago, so only the missing mesh can be the reason for null.
    m_world->ReleasePathEngine();
    EXPECT_EQ(CollisionSystemImpl::ReadPathText(text), nullptr) << "no mesh, no path";
}

// A ridge along x = 400 rising 200 over the flat ground at 0, with 100 units to each side.
class CollisionSamplingTest : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        // Nine by nine heights, 100 units apart, so grid column 4 is x = 400 and the slopes reach
        // from 300 to 500.
        ASSERT_TRUE(m_terrain->Init(1, 9, 100.0f, 1));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                SetHeight(x, y, x == 4 ? 200.0f : 0.0f);
    }
    // The lines sampled here run parallel to the x axis, so x alone tells the points apart.
    static std::vector<float> Xs(const STDvector<NiPoint3>& points)
    {
        std::vector<float> xs;
        for (const NiPoint3& p : points)
            xs.push_back(p.x);
        return xs;
    }
};

TEST_F(CollisionSamplingTest, APathGetsPointsWhereTheGroundTurnsAndAtEverySpacing)
{
    ListedPath path({{150, 400, 1}, {650, 400, 1}});
    STDvector<NiPoint3> turns;
    // With a spacing of 0 only a change of slope by more than 5 degrees can place points, looked
    // for every 10 units.
    ASSERT_TRUE(COLLISIONSYSTEM()->SamplePathOnTerrain(&path, turns, 5.0f, 10.0f, 0.0f));
    ASSERT_GE(turns.size(), 4u);
    EXPECT_EQ(turns.front().x, 150.0f);
    EXPECT_EQ(turns.back().x, 650.0f);
    // Leaves out both ends, which are present on any ground. What lies between has to sit near the
    // ridge, from 300 to 500 with a margin of 50.
    for (std::size_t i = 1; i + 1 < turns.size(); ++i)
    {
        SCOPED_TRACE(turns[i].x);
        EXPECT_GT(turns[i].x, 250.0f) << "flat ground needs no points";
        EXPECT_LT(turns[i].x, 550.0f);
    }
    EXPECT_NEAR(turns.back().z, 0.0f, 1e-3f);

    struct Case
    {
        float spacing;
        std::vector<float> xs;
    };
    // An angle of 90 degrees never turns: only the spacing places points.
    for (const Case& c : {Case{100.0f, {150, 250, 350, 450, 550, 650}}, Case{200.0f, {150, 350, 550, 650}},
                          Case{600.0f, {150, 650}}, Case{5.0f, {150, 650}}})
    {
        SCOPED_TRACE(c.spacing);
        STDvector<NiPoint3> points;
        ASSERT_TRUE(COLLISIONSYSTEM()->SamplePathOnTerrain(&path, points, 90.0f, 10.0f, c.spacing));
        EXPECT_EQ(Xs(points), c.xs);
    }
    STDvector<NiPoint3> none;
    // The walk moves on by the step, so a step of 0 or one that is no number could not reach the
    // end and is refused.
    EXPECT_FALSE(COLLISIONSYSTEM()->SamplePathOnTerrain(&path, none, 5.0f, 0.0f, 0.0f)) << "a step of 0";
    EXPECT_FALSE(COLLISIONSYSTEM()->SamplePathOnTerrain(&path, none, 5.0f, std::nanf(""), 0.0f));
}

TEST_F(CollisionSamplingTest, APolylineStepsAsFarAsTheHeightLimitAllows)
{
    // On flat ground the longest distance wins: 150, 200, 250. The slopes rise 2 per unit, so even
    // the step of 10 climbs 20 there, far above the limit of 5.
    const STDvector<float> distances{10.0f, 20.0f, 50.0f};
    STDvector<NiPoint3> flat{NiPoint3(150, 400, 0), NiPoint3(250, 400, 0)};
    STDvector<NiPoint3> out;
    ASSERT_TRUE(COLLISIONSYSTEM()->SamplePolylineOnTerrain(flat, out, 5.0f, distances, false));
    EXPECT_EQ(Xs(out), (std::vector<float>{150, 200, 250}));

    // Over the ridge the long steps climb too much: the walk falls back to the first
    // distance at the height it stands at.
    STDvector<NiPoint3> ridge{NiPoint3(150, 400, 0), NiPoint3(655, 400, 0)};
    out.clear();
    ASSERT_TRUE(COLLISIONSYSTEM()->SamplePolylineOnTerrain(ridge, out, 5.0f, distances, false));
    EXPECT_EQ(out.front().x, 150.0f);
    EXPECT_EQ(out.back().x, 655.0f) << "the last point";
    bool stepUp = false;
    for (std::size_t i = 1; i < out.size(); ++i)
    {
        EXPECT_GE(out[i].x, out[i - 1].x);
        EXPECT_LE(out[i].x - out[i - 1].x, 50.0f + 1e-3f);
        // A forced step keeps the height it starts from; the walk then stands on the ground.
        stepUp = stepUp || (out[i].x == out[i - 1].x && out[i].z > out[i - 1].z + 1.0f);
    }
    EXPECT_TRUE(stepUp);
    STDvector<NiPoint3> ridgeAgain{NiPoint3(150, 400, 0), NiPoint3(655, 400, 0)};
    STDvector<NiPoint3> noLast;
    ASSERT_TRUE(COLLISIONSYSTEM()->SamplePolylineOnTerrain(ridgeAgain, noLast, 5.0f, distances, true));
    // The last flag drops only the final point; the rest of the walk stays the same.
    EXPECT_EQ(noLast.size() + 1, out.size());
    EXPECT_LT(noLast.back().x, 655.0f);

    ListedPath path({{150, 400, 1}, {250, 400, 1}});
    STDvector<NiPoint3> fromPath;
    ASSERT_TRUE(COLLISIONSYSTEM()->SamplePathPointsOnTerrain(&path, fromPath, 5.0f, distances, false));
    EXPECT_EQ(Xs(fromPath), (std::vector<float>{150, 200, 250}));

    // A single point has no segment to walk along.
    STDvector<NiPoint3> one{NiPoint3(150, 400, 0)};
    EXPECT_FALSE(COLLISIONSYSTEM()->SamplePolylineOnTerrain(one, out, 5.0f, distances, false));
    EXPECT_FALSE(COLLISIONSYSTEM()->SamplePolylineOnTerrain(ridge, out, 5.0f, {}, false));
    EXPECT_FALSE(COLLISIONSYSTEM()->SamplePolylineOnTerrain(ridge, out, 5.0f, {0.0f}, false)) << "no progress";
    EXPECT_FALSE(COLLISIONSYSTEM()->SamplePathPointsOnTerrain(nullptr, out, 5.0f, distances, false));
}
TEST_F(CollisionSamplingTest, FencePointsKeepToCornersOrStepsThatAdvance)
{
    // An L: 200 units along x, then 200 along y, so the whole second leg has x = 350.
    ListedPath bend({{150, 400, 1}, {350, 400, 1}, {350, 600, 1}});
    struct Case
    {
        const char* what;
        float step;
        float distance;
        std::vector<float> xs;
    };
    // The flat side of the ridge: only the spacing or the corners give points.
    for (const Case& c : {Case{"every 100", 10.0f, 100.0f, {150, 250, 350}},
                          Case{"a step of 0 keeps the corners", 0.0f, 100.0f, {150, 350}},
                          Case{"a negative step", -10.0f, 100.0f, {150, 350}},
                          Case{"a step that is no number", std::nanf(""), 100.0f, {150, 350}},
                          Case{"no spacing", 10.0f, std::nanf(""), {150, 350}}})
    {
        SCOPED_TRACE(c.what);
        STDvector<NiPoint3> points;
        ASSERT_TRUE(COLLISIONSYSTEM()->SamplePath(&bend, points, 90.0f, c.step, c.distance));
        std::vector<float> xs = Xs(points);
        ASSERT_FALSE(xs.empty());
        EXPECT_EQ(points.back().y, 600.0f) << "the last corner";
        // Folds the points of the second leg, all at x = 350, into a single one, so that the table
        // lists only the first leg and the corner. Searching from the second element needs a
        // non-empty list, hence the check above.
        xs.erase(std::remove(xs.begin() + 1, xs.end(), 350.0f), xs.end());
        xs.push_back(350.0f);
        EXPECT_EQ(xs, c.xs);
    }

    struct Steps
    {
        const char* what;
        STDvector<float> lengths;
        bool made;
        std::vector<float> xs;
    };
    // The line below runs along y, so this is the counterpart of Xs.
    const auto ys = [](const STDvector<NiPoint3>& points) {
        std::vector<float> out;
        for (const NiPoint3& p : points)
            out.push_back(p.y);
        return out;
    };
    // 395 units of flat ground: 200 while it fits, then 100, then the rest is shorter than
    // the first length.
    for (const Steps& c : {Steps{"ascending", {100.0f, 200.0f}, true, {100, 300, 400, 495}},
                           Steps{"unusable lengths are left out", {0.0f, 100.0f, std::nanf(""), -5.0f, 200.0f}, true,
                                 {100, 300, 400, 495}},
                           Steps{"only a zero", {0.0f}, false, {}},
                           Steps{"only unusable", {-1.0f, std::nanf("")}, false, {}},
                           Steps{"none", {}, false, {}}})
    {
        SCOPED_TRACE(c.what);
        STDvector<NiPoint3> out;
        // x = 150 lies on the flat side of the ridge, so the height limit of 50 never matters and
        // the lengths alone decide.
        const STDvector<NiPoint3> line{NiPoint3(150, 100, 0), NiPoint3(150, 495, 0)};
        EXPECT_EQ(COLLISIONSYSTEM()->StepPath(line, out, c.lengths, 50.0f, false), c.made);
        EXPECT_EQ(ys(out), c.xs);
    }
    ListedPath straight({{150, 100, 1}, {150, 495, 1}});
    STDvector<NiPoint3> fromPath;
    // The overload for paths has to give the same points as the one for a list of points.
    ASSERT_TRUE(COLLISIONSYSTEM()->StepPath(&straight, fromPath, {100.0f, 200.0f}, 50.0f, false));
    EXPECT_EQ(ys(fromPath), (std::vector<float>{100, 300, 400, 495}));
    EXPECT_FALSE(COLLISIONSYSTEM()->StepPath(nullptr, fromPath, {100.0f}, 50.0f, false));
}
} // namespace collisionpathstest
