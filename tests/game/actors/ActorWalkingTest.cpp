/*
 * Tests how ActorController takes, refuses and replaces walking goals on a real mesh. A command
 * such as GoTo checks the goal, searches a path and then writes the path, the target, the
 * direction, the animation and the interactor, and the tests look at these together with the
 * number of records sent. Refused commands must leave the earlier state untouched, so those tests
 * give the actor an old path or animation first. Helpers produce targets that a path reaches only
 * on another mesh face. TearDown releases the paths before the motion fixture is taken down and
 * restores the shared curve settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/DoorController.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/iMesh.h"
#include "tests/game/actors/MotionFixture.h"

namespace actorwalkingtest
{
using motiontest::Anim;
// The half unit puts the actor inside whole unit 400, so that its position reads as exactly (400,
// 400). The height 10 is the level of the ground.
const NiPoint3 kStart(400.5f, 400.5f, 10.0f);

class ActorWalkingTest : public motiontest::MotionTest
{
protected:
    void TearDown() override
    {
        // The paths are given back here, while the world of the base fixture still exists.
        for (const GameObjectPtr& actor : m_actors)
            actor->SetPath(nullptr);
        m_actors.clear();
        // The settings are static and would carry over into other tests if one stopped before
        // putting them back itself.
        ActorController::SetPathCurveSettings(ActorController::kPathTurnRatio,
                                              ActorController::kPathSectionLength);
        MotionTest::TearDown();
    }
    // Adds the smooth mode, which decides how a found path is curved, and remembers the actor so
    // that TearDown can release its path.
    GameObjectPtr MakeWalker(uint32 id, const NiPoint3& at = kStart, float heading = 0.0f)
    {
        GameObjectPtr actor = MakeMover(id, at, heading);
        actor->AddVariable<uint16>("smoothmode", 0);
        m_actors.push_back(actor);
        return actor;
    }

    // The walker of a table row: each row on a line of its own, 100 apart.
    GameObjectPtr WalkerOfRow(uint32 id)
    {
        // Ids start at 1, so the rows stand at y 200.5, 300.5, 400.5 and so on.
        return MakeWalker(id, NiPoint3(400.5f, 100.5f + 100.0f * static_cast<float>(id), 10.0f));
    }
    static cPosition Here(const GameObjectPtr& actor) { return actor->GetVariable<cPosition>(POSITION); }
    static cPosition Target(const GameObjectPtr& actor) { return actor->GetVariable<cPosition>(TARGETPOS); }
    // Gives an empty list when the actor has no path, so callers check for points before they use
    // the last one.
    static std::vector<cPosition> Points(const GameObjectPtr& actor)
    {
        std::vector<cPosition> points;
        if (PathEnginePath* path = actor->GetPath())
            for (int32 i = 0; i < path->size(); ++i)
                points.push_back(path->position(i));
        return points;
    }
    // A corner of the mesh face under (x, y): a point that lies on more than one face.
    cPosition CornerNear(int32 x, int32 y) const
    {
        int32 cx = x;
        int32 cy = y;
        float z = 0.0f;
        // Vertex 0 of the face that holds (x, y) is written over the starting values. At then
        // looks up the cell for that corner anew, and it may differ from the face asked about.
        EXPECT_TRUE(m_world->m_pMesh->get3DFaceVertex(At(x, y).cell, 0, cx, cy, z));
        return At(cx, cy);
    }
    // The point on another face that also holds it: a path searched to it ends on the point,
    // but on the face the mesh picks, so it stands for a path that ends short of its target.
    cPosition OnAnotherFace(const cPosition& point) const
    {
        const int32 faces = m_world->m_pMesh->getNumberOf3DFaces();
        // Tries the same x and y with every other cell until the mesh accepts one. The result
        // differs from the point in its cell alone, which is enough to make the two positions
        // unequal.
        for (int32 cell = 0; cell < faces; ++cell)
            if (cell != point.cell && m_world->IsValidPosition(cPosition(point.x, point.y, cell)))
                return cPosition(point.x, point.y, cell);
        // The failure is recorded without stopping, because the function still has to return a
        // position.
        ADD_FAILURE() << "no second face at " << point.x << ", " << point.y;
        return point;
    }
    // The record of the last command carried the path.
    bool PathSent() const
    {
        // Looks at the last record only, so it must be called right after the command in question.
        if (m_host.records.empty())
            return false;
        for (const ActorHost::NetVariable& entry : m_host.records.back().entries)
            if (entry.key == IPATHPOINTER)
                return true;
        return false;
    }

    std::vector<GameObjectPtr> m_actors;
};

TEST_F(ActorWalkingTest, GoingToTheOwnPlaceDropsThePathWithoutASearch)
{
    GameObjectPtr actor = MakeWalker(1);
    const cPosition here = Here(actor);
    // An old path for GoTo to drop; without it the null path below would prove nothing.
    actor->SetPath(new collisionquerytest::ListedPath({here, At(here.x + 50, here.y)}));
    // Resets the marker that a path search sets, so that a false after the command means no search
    // was made.
    m_world->ClearPathQueryRan();
    m_host.recording = true;

    ASSERT_TRUE(ActorController::GoTo(actor, here, -1.0f, Anim(201), GameObjectPtr(), 0, true));
    EXPECT_FALSE(m_world->m_bPathQueryRan);
    EXPECT_EQ(actor->GetPath(), nullptr);
    // The loss of a path is replicated too: the record carries the path entry although the actor
    // has none any more.
    EXPECT_TRUE(PathSent());
    EXPECT_EQ(Target(actor), here);
    EXPECT_EQ(TargetAnimation(actor), 201);
    EXPECT_EQ(m_host.records.size(), 1u) << "replicated once";
}

// Whole turns come off a direction of 2 pi or more; a negative one means none and stays.
TEST_F(ActorWalkingTest, DirectionsAreStoredWrappedOrNone)
{
    struct Case
    {
        float given;
        float stored;
    };
    // 7.0 loses one whole turn and is stored as about 0.717. The -3.0 is kept as it is and not
    // turned into an angle, and a value that is no number becomes -1.
    const Case cases[] = {{7.0f, 7.0f - TWO_PI}, {-1.0f, -1.0f}, {1.0f, 1.0f}, {-3.0f, -3.0f}, {NAN, -1.0f}};
    GameObjectPtr walker = MakeWalker(1);
    GameObjectPtr animator = MakeWalker(2, kStart + NiPoint3(100.0f, 0.0f, 0.0f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        // Going to its own place needs no search, so this checks the direction alone, next to the
        // same value given to AnimateInPlace.
        ASSERT_TRUE(
            ActorController::GoTo(walker, Here(walker), c.given, Anim(110), GameObjectPtr(), 0, true));
        EXPECT_NEAR(walker->GetVariable<float>(TARGETDIR), c.stored, 1e-5f);
        ASSERT_TRUE(ActorController::AnimateInPlace(animator, c.given, Anim(201), GameObjectPtr(), 0));
        EXPECT_NEAR(animator->GetVariable<float>(TARGETDIR), c.stored, 1e-5f);
    }
}

// A path that ends elsewhere than the target: exact refuses it; without exact any end will
// do but the actor's own place, which only GoToPosition accepts.
TEST_F(ActorWalkingTest, ThePathsEndDecidesWhetherTheGoalIsTaken)
{
    // Rows with ownPlace ask for the spot under the actor but on another face; the others ask for
    // a corner 150 units away, likewise on another face.
    struct Case
    {
        const char* name;
        bool ownPlace; // the path ends where the actor stands
        bool exact;
        bool position; // GoToPosition rather than GoTo
        bool taken;
    };
    const Case cases[] = {
        {"exact, short of the target", false, true, false, false},
        {"not exact, short of the target", false, false, false, true},
        {"not exact, back where it stands", true, false, false, false},
        {"to a position, back where it stands", true, false, true, true},
        {"to a position exactly, short of it", false, true, true, false},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The walker stands on a face corner, 150 units from another.
        const cPosition corner = CornerNear(300, 100 + 100 * static_cast<int32>(id));
        // Adding 0.5 puts the actor inside the corner's whole unit; without it the position might
        // be read as the unit beside it.
        const NiPoint3 at(static_cast<float>(corner.x) + 0.5f, static_cast<float>(corner.y) + 0.5f, 10.0f);
        GameObjectPtr actor = MakeWalker(id++, c.ownPlace ? at : NiPoint3(at.x - 150.0f, at.y, 10.0f));
        const cPosition here = Here(actor);
        const cPosition end = c.ownPlace ? here : corner;
        // Makes sure that the actor really stands on the corner, on which the search for a second
        // face depends.
        ASSERT_EQ(end.x, corner.x);
        ASSERT_EQ(end.y, corner.y);
        // Same x and y as the end of the path but another cell, so a search succeeds and still
        // does not end on the target.
        const cPosition target = OnAnotherFace(end);
        const bool taken =
            c.position ? ActorController::GoToPosition(actor, target, -1.0f, Anim(201), c.exact)
                       : ActorController::GoTo(actor, target, -1.0f, Anim(201), GameObjectPtr(), 0, c.exact);
        EXPECT_EQ(taken, c.taken);
        // A goal that is taken stores the target as it was asked for, even though the path ends on
        // the other face.
        EXPECT_EQ(Target(actor) == target, c.taken);
        if (c.taken && !c.ownPlace)
        {
            ASSERT_FALSE(Points(actor).empty());
            EXPECT_EQ(Points(actor).back(), end);
        }
    }
}

TEST_F(ActorWalkingTest, ANewGoalGetsAPathAndEveryTarget)
{
    GameObjectPtr actor = MakeWalker(1);
    collisionquerytest::Thing bench;
    bench.at = NiPoint3(600.5f, 400.5f, 10.0f);
    GameObjectPtr interactor = Make(5, bench);
    // Set by hand and different from the walking target at 560, so the check of the interactor
    // position below cannot pass by mistaking one for the other.
    interactor->GetVariable<cPosition>(POSITION) = At(600, 400);
    // This radius and the node name are left over from an earlier command, and the new goal has to
    // clear both.
    actor->GetVariable<float>(CURVERADIUS) = 30.0f;
    actor->GetVariable<String>(INTERACTORNODENAME) = "seat";
    const cPosition target = At(560, 400);
    m_host.recording = true;

    ASSERT_TRUE(ActorController::GoTo(actor, target, 1.0f, Anim(129), interactor, 12, true));
    ASSERT_GE(Points(actor).size(), 2u);
    EXPECT_EQ(Points(actor).back(), target);
    EXPECT_EQ(Target(actor), target);
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(TARGETDIR), 1.0f);
    EXPECT_EQ(TargetAnimation(actor), 129);
    EXPECT_EQ(actor->GetVariable<float>(CURVERADIUS), 0.0f);
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 5u);
    EXPECT_EQ(actor->GetVariable<cPosition>(INTERACTORPOS), At(600, 400));
    EXPECT_EQ(actor->GetVariable<int32>(INTERACTORDIFF), 12);
    EXPECT_EQ(actor->GetVariable<String>(INTERACTORNODENAME), String());
    // Path, target, direction, animation and interactor travel in a single record.
    EXPECT_EQ(m_host.records.size(), 1u);

    // A goal without an interactor sets the id back to 0 and does not keep the bench of the goal
    // before.
    ASSERT_TRUE(ActorController::GoTo(actor, At(560, 420), -1.0f, Anim(110), GameObjectPtr(), 0, true));
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 0u);
}

// The stand test, the search and the path's end all come before the first write.
TEST_F(ActorWalkingTest, ARefusedGoalChangesNothing)
{
    struct Case
    {
        const char* name;
        int32 code;
        bool replaying;
        bool unreachable;
    };
    const Case cases[] = {
        {"swimming on dry ground", 133, false, false},
        {"a replay runs", 201, true, false},
        {"no path leads there", 201, false, true},
    };
    // An obstacle around (200, 200), where the unreachable row puts its target. The other rows aim
    // 100 units ahead of the actor.
    collisionquerytest::Thing block;
    block.at = NiPoint3(200.5f, 200.5f, 10.0f);
    block.obstacle = true;
    block.groundFixed = true;
    block.dimension = NiPoint3(40.0f, 40.0f, 10.0f);
    block.radius = 0.0f;
    Make(50, block);
    uint32 id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr actor = WalkerOfRow(id++);
        const cPosition here = Here(actor);
        // The raw pointer is kept for the check below, so even a replacement path with equal
        // points would be noticed.
        PathEnginePath* old = new collisionquerytest::ListedPath({here, At(here.x + 40, here.y)});
        actor->SetPath(old);
        // Switched on after the actor has its old path, so that the setup itself is not part of
        // the replay.
        m_host.replaying = c.replaying;
        m_host.recording = true;
        m_host.records.clear();
        const cPosition target = c.unreachable ? At(200, 200) : At(here.x + 100, here.y);

        // Not exact, which is the more lenient way to ask, so the refusal comes from the reason
        // named in the row and not from where the path ends.
        EXPECT_FALSE(ActorController::GoTo(actor, target, 1.0f, Anim(c.code), GameObjectPtr(), 0, false));
        EXPECT_FALSE(ActorController::GoToPosition(actor, target, 1.0f, Anim(c.code), false));
        EXPECT_EQ(actor->GetPath(), old);
        EXPECT_EQ(Target(actor).cell, -1);
        EXPECT_EQ(actor->GetVariable<float>(TARGETDIR), -1.0f);
        EXPECT_EQ(TargetAnimation(actor), 0);
        EXPECT_TRUE(m_host.records.empty());
        // Switched off again before the next row makes its actor.
        m_host.replaying = false;
    }
}

// Fleeing starts only nearer than the distance; the square of the distance is truncated and
// the whole-unit squares are taken in 64 bits.
TEST_F(ActorWalkingTest, AnActorFleesOnlyFromANearDanger)
{
    struct Case
    {
        const char* name;
        int32 dx;
        float distance;
        bool flees;
    };
    // The distance 3.5 squares to 12.25 and is cut to 12, and 3 * 3 = 9 lies below that. With
    // distance 3.0 it is 9 against 9, and equal is not near enough. The square of 50000 is
    // 2,500,000,000, which would wrap to a negative number in 32 bits and look near.
    const Case cases[] = {
        {"9 below 12", 3, 3.5f, true},
        {"well within", 3, 60.0f, true},
        {"9 not below 9", 3, 3.0f, false},
        {"far beyond a 32-bit square", 50000, 100.0f, false},
        {"a distance that is no number", 3, NAN, false},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr actor = WalkerOfRow(id++);
        const cPosition here = Here(actor);
        const cPosition danger(here.x + c.dx, here.y, here.cell);
        // Something other than the 110 that fleeing sets, so a refused call can be told from one
        // that was carried out.
        actor->GetVariable<AnimCode>(TARGETANIM) = Anim(201);
        EXPECT_EQ(ActorController::FleeFrom(actor, danger, c.distance), c.flees);
        if (!c.flees)
        {
            EXPECT_EQ(actor->GetPath(), nullptr);
            EXPECT_EQ(TargetAnimation(actor), 201);
            continue;
        }
        ASSERT_FALSE(Points(actor).empty());
        // The target is wherever the flight path ends, so the actor counts as arrived when the
        // path runs out.
        EXPECT_EQ(Target(actor), Points(actor).back());
        // The danger lies toward +x, so a flight may not end further along x than it began.
        EXPECT_LE(Target(actor).x, here.x) << "away from the danger";
        EXPECT_EQ(TargetAnimation(actor), 110);
        EXPECT_EQ(actor->GetVariable<float>(TARGETDIR), -1.0f);
    }
}

// The movement step's whole-unit squares: opposite corners of the coordinates overflow a signed
// 64-bit sum and would put the farthest places nearest.
TEST(ActorMotionMath, SquaredDistancesHoldAtTheFarEndsOfTheCoordinates)
{
    const int32 low = std::numeric_limits<int32>::min();
    const int32 high = std::numeric_limits<int32>::max();
    // The distance from the lowest to the highest coordinate is 2^32 - 1, which a double holds
    // exactly. Its square is about 1.8e19, already beyond the 9.2e18 of a signed 64-bit number,
    // and two of them are summed here.
    const double side = 4294967295.0;
    EXPECT_DOUBLE_EQ(actormotion::SquaredDistance(cPosition(low, low, 0), cPosition(high, high, 0)), 2.0 * side * side);
    EXPECT_DOUBLE_EQ(actormotion::SquaredDistance(cPosition(3, 4, 0), cPosition(0, 0, 0)), 25.0);
    // In signed 64 bits the larger square would wrap to a negative number and compare as the
    // smaller one.
    EXPECT_GT(actormotion::SquaredDistance(cPosition(low, 0, 0), cPosition(high, 0, 0)),
              actormotion::SquaredDistance(cPosition(0, 0, 0), cPosition(high, 0, 0)));
}

TEST_F(ActorWalkingTest, RepathingFindsALostPathOnlyWhenOneIsNeeded)
{
    GameObjectPtr idle = MakeWalker(1);
    m_host.recording = true;
    // Having no target counts as success: there is nothing to find, and nothing is written or
    // sent.
    EXPECT_TRUE(ActorController::RepathToTarget(idle)) << "no target";
    EXPECT_EQ(idle->GetPath(), nullptr);
    EXPECT_TRUE(m_host.records.empty());

    GameObjectPtr lost = MakeWalker(2, kStart + NiPoint3(0.0f, 60.0f, 0.0f));
    const cPosition target = At(Here(lost).x + 120, Here(lost).y);
    // Only the target is written, which leaves the actor with a place to go and no path, the state
    // that RepathToTarget is there to mend.
    lost->GetVariable<cPosition>(TARGETPOS) = target;
    // A leftover fine position that has to be cleared when the new path is set.
    lost->GetVariable<float>(FINEPOSX) = 0.4f;
    ASSERT_TRUE(ActorController::NeedsPath(lost));
    ASSERT_TRUE(ActorController::RepathToTarget(lost));
    EXPECT_EQ(Points(lost).back(), target);
    EXPECT_TRUE(PathSent());
    EXPECT_EQ(lost->GetVariable<float>(FINEPOSX), 0.0f);
    EXPECT_FALSE(ActorController::NeedsPath(lost));

    PathEnginePath* path = lost->GetPath();
    // With a path at hand the call succeeds without replacing it, which the same pointer
    // afterwards shows.
    EXPECT_TRUE(ActorController::RepathToTarget(lost)) << "still has its path";
    EXPECT_EQ(lost->GetPath(), path);

    // A target only reachable short of itself is refused.
    GameObjectPtr stuck = MakeWalker(3, kStart + NiPoint3(0.0f, 120.0f, 0.0f));
    // The point can be reached but on another face, so the path found does not end on the target.
    // Repathing behaves here like an exact GoTo and leaves the actor without a path.
    stuck->GetVariable<cPosition>(TARGETPOS) = OnAnotherFace(CornerNear(Here(stuck).x + 120, Here(stuck).y));
    EXPECT_FALSE(ActorController::RepathToTarget(stuck));
    EXPECT_EQ(stuck->GetPath(), nullptr);
}

TEST_F(ActorWalkingTest, ACurveOfRadiusZeroAnimatesInPlace)
{
    struct Case
    {
        float radius;
        float stored;
    };
    // A radius of -50 is stored with its sign, while an infinite one is stored as 0.
    const Case cases[] = {{0.0f, 0.0f}, {-50.0f, -50.0f}, {INFINITY, 0.0f}};
    uint32 id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.radius);
        GameObjectPtr actor = WalkerOfRow(id++);
        const cPosition here = Here(actor);
        // Path, target and direction are filled in first, because WalkCurve has to take all three
        // away.
        actor->SetPath(new collisionquerytest::ListedPath({here, At(here.x + 40, here.y)}));
        actor->GetVariable<cPosition>(TARGETPOS) = At(here.x + 40, here.y);
        actor->GetVariable<float>(TARGETDIR) = 2.0f;
        ASSERT_TRUE(ActorController::WalkCurve(actor, c.radius, Anim(114), GameObjectPtr(), 0));
        EXPECT_EQ(actor->GetPath(), nullptr);
        EXPECT_EQ(Target(actor).cell, -1);
        EXPECT_EQ(actor->GetVariable<float>(TARGETDIR), -1.0f);
        EXPECT_EQ(TargetAnimation(actor), 114);
        EXPECT_EQ(actor->GetVariable<float>(CURVERADIUS), c.stored);
    }
}

// The walker faces away from its target behind a wall and is to end facing +x. Modes 0 and 1
// leave toward the first corner round the wall and arrive from the last (those corners hug
// the wall, so mode 1 finds nothing to round); mode 2 leaves along the heading and arrives
// along the direction.
TEST_F(ActorWalkingTest, SmoothModesOneAndTwoCurveThePathWithFreeOrDirectedEnds)
{
    struct Case
    {
        uint16 mode;
        bool directed;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // The rows lie at y 150, 350 and 550, far enough apart that the wall of one row does not
        // stand in the way of the next.
        const float y = 150.0f + 200.0f * c.mode;
        collisionquerytest::Thing wall;
        wall.at = NiPoint3(350.0f, y, 10.0f);
        wall.obstacle = true;
        wall.groundFixed = true;
        wall.dimension = NiPoint3(10.0f, 50.0f, 5.0f);
        wall.radius = 0.0f;
        Make(10u + c.mode, wall);
        // Heading PI looks toward -x, while the target lies at x 500. Only a path that follows the
        // heading starts by going the wrong way.
        GameObjectPtr actor = MakeWalker(c.mode + 1u, NiPoint3(200.5f, y + 0.5f, 10.0f), PI);
        actor->GetVariable<uint16>(SMOOTHMODE) = c.mode;
        const cPosition target = At(500, static_cast<int32>(y));
        ASSERT_TRUE(ActorController::GoTo(actor, target, 0.0f, Anim(110), GameObjectPtr(), 0, true));
        const std::vector<cPosition> points = Points(actor);
        // Start, at least one point beside the wall, and the end. The checks below also need these
        // points to index safely.
        ASSERT_GE(points.size(), 3u) << "round the wall";
        EXPECT_EQ(points.back(), target);
        // True when the second point lies behind the first as seen from the target, which means
        // that the path leaves along the heading.
        EXPECT_EQ(points[1].x < points[0].x, c.directed) << "leaves along the heading";
        const cPosition& before = points[points.size() - 2];
        // True when the last section rises or falls by less than a quarter of its run. With 40 to
        // go along x, 5 to the side passes since 20 < 40, and 15 to the side does not since 60 is
        // more than 40.
        EXPECT_EQ(4 * std::abs(target.y - before.y) < target.x - before.x, c.directed) << "arrives along 0";
    }
}

TEST_F(ActorWalkingTest, TheCurveSettingsAreTheWaypointsForOneWalk)
{
    EXPECT_FLOAT_EQ(ActorController::GetPathTurnRatio(), 0.15f);
    EXPECT_EQ(ActorController::GetPathSectionLength(), 20);
    // Both walkers look across their way, and in smooth mode 2 the path leaves along the heading,
    // so there is a bend whose points can be counted. The two ways are alike, 300 apart in y.
    GameObjectPtr coarse = MakeWalker(1, NiPoint3(200.5f, 200.5f, 10.0f), HALF_PI);
    GameObjectPtr fine = MakeWalker(2, NiPoint3(200.5f, 500.5f, 10.0f), HALF_PI);
    for (const GameObjectPtr& actor : {coarse, fine})
        actor->GetVariable<uint16>(SMOOTHMODE) = 2;
    ActorController::SetPathCurveSettings(0.15f, 80);
    ASSERT_TRUE(ActorController::GoTo(coarse, At(500, 200), 0.0f, Anim(110), GameObjectPtr(), 0, true));
    // Put back before the second walk, so the two paths differ in the section length, 80 against
    // 20.
    ActorController::SetPathCurveSettings(ActorController::kPathTurnRatio,
                                          ActorController::kPathSectionLength);
    ASSERT_TRUE(ActorController::GoTo(fine, At(500, 500), 0.0f, Anim(110), GameObjectPtr(), 0, true));
    EXPECT_LT(Points(coarse).size(), Points(fine).size()) << "longer sections, fewer points";
}

TEST_F(ActorWalkingTest, CopyMovementHandsOverPlacePathAndTargets)
{
    GameObjectPtr source = MakeWalker(1, kStart, 1.0f);
    collisionquerytest::Thing bench;
    GameObjectPtr interactor = Make(5, bench);
    interactor->GetVariable<cPosition>(POSITION) = At(700, 400);
    ASSERT_TRUE(ActorController::GoTo(source, At(600, 400), 2.0f, Anim(129), interactor, 7, true));
    // Written after GoTo, because a new goal clears the node name.
    source->GetVariable<String>(INTERACTORNODENAME) = "seat";
    GameObjectPtr actor = MakeWalker(2, NiPoint3(200.5f, 200.5f, 10.0f));
    m_host.recording = true;

    // A null source is refused, and the single record counted at the end shows that this call sent
    // nothing.
    EXPECT_FALSE(ActorController::CopyMovement(actor, GameObjectPtr()));
    ASSERT_TRUE(ActorController::CopyMovement(actor, source));
    EXPECT_EQ(Here(actor), Here(source));
    EXPECT_FLOAT_EQ(Heading(actor), 1.0f);
    ASSERT_NE(actor->GetPath(), nullptr);
    // Each actor gives back its own path in TearDown, so two actors must not hold the same one.
    EXPECT_NE(actor->GetPath(), source->GetPath()) << "a copy";
    EXPECT_EQ(Points(actor), Points(source));
    EXPECT_EQ(Target(actor), At(600, 400));
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(TARGETDIR), 2.0f);
    EXPECT_EQ(TargetAnimation(actor), 129);
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 5u);
    EXPECT_EQ(actor->GetVariable<int32>(INTERACTORDIFF), 7);
    EXPECT_EQ(actor->GetVariable<String>(INTERACTORNODENAME), String("seat"));
    // Place, path and targets are handed over in one record.
    EXPECT_EQ(m_host.records.size(), 1u);
}

// A door stands across the way from (400, 200) to (400, 400): a walker it opens for is sent
// straight through it, another walker round it, and the door is back in the world after.
TEST_F(ActorWalkingTest, AGoalBeyondADoorIsReachedThroughItByThoseItOpensFor)
{
    const GameObjectPtr door = Make(50, {.at = NiPoint3(400.5f, 300.5f, 10.0f),
                                         .obstacle = true,
                                         .groundFixed = true,
                                         .dimension = NiPoint3(60.0f, 10.0f, 5.0f),
                                         .radius = 0.0f});
    // The entry names the variable that the first walker has set to true and the second to false.
    door->AddVariable<STDvector<String>>("openfor", STDvector<String>{"avatar"});
    auto* doors = new DoorController;
    // The controller is told the door's id and is registered with the AI system, where the search
    // for a path can find it.
    doors->AddObject(50);
    AISYSTEM()->AddController("door", doors);
    for (const bool avatar : {true, false})
    {
        SCOPED_TRACE(avatar);
        GameObjectPtr walker = MakeWalker(avatar ? 1 : 2, NiPoint3(400.5f, 200.5f, 10.0f));
        walker->AddVariable<bool>("avatar", avatar);
        ASSERT_TRUE(ActorController::GoTo(walker, At(400, 400), -1.0f, Anim(110), GameObjectPtr(), 0, true));
        // Two points are the start and the end, the straight way through the door. The walker it
        // stays shut for needs at least one more to get round it.
        EXPECT_EQ(Points(walker).size() == 2, avatar) << Points(walker).size() << " points";
        // The door must still be registered and have a cell after the search, or the second walker
        // would find the way open.
        EXPECT_TRUE(m_world->IsObjectRegistered(door) && (door->GetVariable<int32, VAR_INT>(CELL) != -1));

        walker->SetPath(nullptr);
        // The same goal once more, now with the path lost, to show that RepathToTarget treats the
        // door as GoTo does.
        walker->GetVariable<cPosition>(TARGETPOS) = At(400, 400);
        ASSERT_TRUE(ActorController::RepathToTarget(walker));
        EXPECT_EQ(Points(walker).size() == 2, avatar) << "repathed";
        walker->SetPath(nullptr);
        // The second walker starts from the same place, so the first has to leave the world.
        m_world->RemoveObject(walker->GetId());
    }
    // Takes down the AI system with the door controller, so that later tests do not meet a
    // controller for a door that is gone.
    AISYSTEM()->Destroy();
}
} // namespace actorwalkingtest
