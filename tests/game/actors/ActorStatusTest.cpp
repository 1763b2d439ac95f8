/*
 * Checks ActorController's read-only judgements about an actor: whether it is busy, needs a path
 * or has arrived, how high it can jump, from which side it may interact, and where it should
 * stand. Each test builds objects through the motion fixture, sets their variables by hand, makes
 * the call and compares the answer, so no game loop runs here. Most tests walk a table of rows,
 * and SCOPED_TRACE puts the row's name into a failure message. The placement searches return a
 * bool and write a position and heading through references, so the refused cases matter as much as
 * the found ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/utils/MathFunctions.h"
#include "tests/game/actors/MotionFixture.h"

namespace actorstatustest
{
using motiontest::Anim;
// The half puts the point in the middle of a cell: cut to whole numbers it is (400, 400), the form
// in which At takes a place.
const NiPoint3 kStart(400.5f, 400.5f, 10.0f);

class ActorStatusTest : public motiontest::MotionTest
{
protected:
    // An actor at its target, facing 0, doing 110, asked for 110 with no direction.
    GameObjectPtr MakeStanding(uint32 id)
    {
        GameObjectPtr actor = MakeMover(id, kStart, 0.0f);
        // With target and position equal the actor counts as being at its target; the tests move
        // the target away or void it from this state.
        actor->GetVariable<cPosition>(TARGETPOS) = actor->GetVariable<cPosition>(POSITION);
        actor->GetVariable<AnimCode>(TARGETANIM) = Anim(110);
        return actor;
    }
    static void AddAnimationPoint(const GameObjectPtr& object, const char* prefix, AnimCode code,
                                  const NiPoint3& value)
    {
        // The variable's name is the prefix followed by the animation's name, so a point holds for
        // one animation only and another code finds nothing under it.
        object->AddVariable<NiPoint3>((String(prefix) + AnimCodes::GetName(code)).c_str(), value);
    }
};

// The situations the state machines meet, each a row: what the actor has of its order and
// how the four status queries judge it.
TEST_F(ActorStatusTest, TheStatusQueriesJudgeHowFarTheOrderGot)
{
    enum Target
    {
        kAtTarget,
        kShortOfTarget,
        // Set up by giving TARGETPOS the cell -1, which stands for an order to be carried out in
        // place.
        kNoTarget,
    };
    struct Case
    {
        const char* name;
        Target target;
        bool path;
        int32 animation;
        int32 targetAnim;
        // Negative means no direction is asked. 0 is a real direction, so the row with 0 is
        // arrived because the actor already faces it, while 1 leaves it busy turning.
        float targetDir;
        float moving;
        bool busy;
        bool needsPath;
        bool arrived;
    };
    // The three answers are independent and not one state split in three. An actor at its target
    // with another animation playing gets false from all of them, and one that plays its animation
    // in place while still turning is both busy and arrived. Only the row that is short of its
    // target, without a path and not jumping, needs a path.
    const Case cases[] = {
        {"arrived, no animation asked", kAtTarget, false, 110, 0, -1.0f, 0.0f, false, false, true},
        {"arrived, doing the asked animation", kAtTarget, false, 201, 201, -1.0f, 0.0f, false, false, true},
        {"arrived, the seat variant of sitting", kAtTarget, false, 130, 110, -1.0f, 0.0f, false, false, true},
        {"arrived, another animation plays", kAtTarget, false, 110, 201, -1.0f, 0.0f, false, false, false},
        {"at the target, still to turn", kAtTarget, false, 110, 0, 1.0f, 0.0f, true, false, false},
        {"at the target, facing the direction", kAtTarget, false, 110, 0, 0.0f, 0.0f, false, false, true},
        {"walking its path", kShortOfTarget, true, 114, 110, -1.0f, 5.0f, true, false, false},
        {"lost its path", kShortOfTarget, false, 110, 110, -1.0f, 0.0f, false, true, false},
        {"jumping", kShortOfTarget, false, 404, 110, -1.0f, 0.0f, true, false, false},
        {"in place, the asked animation plays", kNoTarget, false, 201, 201, -1.0f, 0.0f, false, false, true},
        {"in place, a stair run moves it", kNoTarget, false, 165, 165, -1.0f, 0.0f, true, false, false},
        {"in place, turning to a direction", kNoTarget, false, 110, 0, 2.0f, 0.0f, true, false, false},
        {"in place, the asked animation plays while turning", kNoTarget, false, 110, 110, 2.0f, 0.0f, true,
         false, true},
        {"in place, the blended move still moves it", kNoTarget, false, 110, 0, -1.0f, 2.0f, true, false,
         false},
        {"in place, at rest", kNoTarget, false, 110, 0, -1.0f, 0.0f, false, false, true},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new actor under a new id for each row, so nothing set for one row reaches the next.
        GameObjectPtr actor = MakeStanding(id++);
        const cPosition here = actor->GetVariable<cPosition>(POSITION);
        const cPosition ahead = At(here.x + 60, here.y);
        // The rows short of their target rest on this place being on the mesh; otherwise they
        // could pass or fail for a reason their names don't give.
        ASSERT_TRUE(m_world->IsValidPosition(ahead));
        if (c.target == kShortOfTarget)
            actor->GetVariable<cPosition>(TARGETPOS) = ahead;
        if (c.target == kNoTarget)
            actor->GetVariable<cPosition>(TARGETPOS).cell = -1;
        // The path has just two points, the actor's place and the one 60 units ahead. The test
        // keeps no pointer to it and reaches it only through the actor.
        if (c.path)
            actor->SetPath(new collisionquerytest::ListedPath({here, ahead}));
        actor->GetVariable<AnimCode>(ANIMATION) = Anim(c.animation);
        actor->GetVariable<AnimCode>(TARGETANIM) = Anim(c.targetAnim);
        actor->GetVariable<float>(TARGETDIR) = c.targetDir;
        // Only the x part of the move is set; any value but 0 stands for an actor that its
        // animation still carries along.
        SetMove(actor, NiPoint3(c.moving, 0.0f, 0.0f));

        EXPECT_EQ(ActorController::IsBusy(actor), c.busy);
        EXPECT_EQ(ActorController::NeedsPath(actor), c.needsPath);
        EXPECT_EQ(ActorController::HasArrived(actor), c.arrived);
        actor->SetPath(nullptr);
    }
    // An empty pointer is a legal argument for these two and answers false, so a caller need not
    // test for it first.
    EXPECT_FALSE(ActorController::IsBusy(GameObjectPtr()));
    EXPECT_FALSE(ActorController::HasArrived(GameObjectPtr()));
}

// The rows fix the rule: the height needed is twice the obstacle's z, times its decay if it has
// one. 1.0 * 2 * 0.5 = 1 is within a jump of 3, 2.0 * 2 = 4 is not, and 1.5 * 2 = 3 just is, so
// the limit itself counts as reached. A traverse height replaces that sum entirely: z 9 with
// traverse 2 can be jumped, z 0.1 with traverse 5 cannot.
TEST_F(ActorStatusTest, AJumpHeightIsTheActorsOnlyWhenItClearsTheObstacle)
{
    struct Case
    {
        const char* name;
        float maxJump;
        float height;   // the obstacle's DIMENSION z
        float decay;    // negative: none
        float traverse; // negative: none
        // The actor's full jump height when the need comes from z, but the traverse height itself
        // when there is one; 0 means the obstacle can't be jumped.
        float expected;
    };
    const Case cases[] = {
        {"worn down to need 1", 3.0f, 1.0f, 0.5f, -1.0f, 3.0f},
        {"need 4 is out of reach", 3.0f, 2.0f, -1.0f, -1.0f, 0.0f},
        {"need exactly met", 3.0f, 1.5f, -1.0f, -1.0f, 3.0f},
        {"a traverse height within reach", 3.0f, 9.0f, -1.0f, 2.0f, 2.0f},
        {"a traverse height out of reach", 3.0f, 0.1f, -1.0f, 5.0f, 0.0f},
        {"no jump at all", 0.0f, 0.0f, -1.0f, -1.0f, 0.0f},
    };
    GameObjectPtr actor = MakeMover(1, kStart);
    actor->AddVariable<float>("maxjumpheight", 0.0f);
    uint32 id = 2;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        actor->GetVariable<float>(MAXJUMPHEIGHT) = c.maxJump;
        collisionquerytest::Thing fence;
        fence.dimension = NiPoint3(20.0f, 2.0f, c.height);
        GameObjectPtr obstacle = Make(id++, fence);
        // A negative entry leaves the variable off the obstacle instead of storing the number, so
        // these rows cover obstacles that don't have it at all.
        if (c.decay >= 0.0f)
            obstacle->AddVariable<float>("decay", c.decay);
        if (c.traverse >= 0.0f)
            obstacle->AddVariable<float>("traverseheight", c.traverse);
        // Exact comparison is right here, because the answer is one of the heights put in, or 0,
        // and not a computed value.
        EXPECT_EQ(ActorController::GetJumpHeightOver(actor, obstacle), c.expected);
    }
}

TEST_F(ActorStatusTest, InteractionSidesFollowTheFlagsAndTheAnimation)
{
    enum Flags
    {
        kAny,
        kFrontOnly,
    };
    struct Case
    {
        const char* name;
        Flags flags;
        bool animal;
        int32 code;
        // Counted round the interactor: 0 front, 1 right, 2 behind, 3 left. Anything past 3 is
        // refused even where any direction is allowed.
        int32 side;
        bool allowed;
    };
    // Two rules must both agree: the interactor's flags and the limits of the animation. The cow's
    // first row has its front flag set and is refused by the animation's rule for animals, while
    // the trough takes the same code from the same side. The row with the missing flag shows the
    // reverse, a code free to all sides stopped by the flags.
    const Case cases[] = {
        {"a cow is not milked from the front", kFrontOnly, true, 168, 0, false},
        {"a cow is milked from its right", kAny, true, 168, 1, true},
        {"nor treated from behind", kAny, true, 302, 2, false},
        {"a trough is used from the front", kAny, false, 168, 0, true},
        {"a side whose flag is missing", kFrontOnly, false, 201, 1, false},
        {"watching from the front", kAny, false, 414, 0, true},
        {"not watching from the side", kAny, false, 414, 1, false},
        {"stroking from the right", kAny, false, 412, 1, true},
        {"copulating from behind", kAny, false, 218, 2, true},
        {"riding from the left", kAny, false, 411, 3, true},
        {"not riding from the right", kAny, false, 411, 1, false},
        {"any other code from anywhere", kAny, false, 201, 2, true},
        {"a side past the four", kAny, false, 201, 4, false},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr interactor = Make(id++, collisionquerytest::Thing());
        interactor->AddVariable<bool>("interactoranydirection", c.flags == kAny);
        // The front flag is set in every row and no other side's flag ever is, so sides 1 to 3
        // depend on interactoranydirection alone.
        interactor->AddVariable<bool>("interactorfront", true);
        interactor->AddVariable<bool>("animal", c.animal);
        EXPECT_EQ(ActorController::IsInteractionSideAllowed(interactor, Anim(c.code), c.side), c.allowed);
    }
}

// Each placement hands the collision system the side, alignment and depth of its row; the
// four sides and alignments used give four different places, so a wrong row shows.
TEST_F(ActorStatusTest, TheFourActorPlacementsChooseTheirSidesAndTurns)
{
    using Place = bool (*)(const GameObjectPtr&, const GameObjectPtr&, bool, float&, cPosition&);
    struct Case
    {
        const char* name;
        Place place;
        bool flag; // the front flag, or whether the actor stands in front of the other
        float otherWidth;
        int32 side;
        int32 alignment;
        int32 depth;
        bool turned;
    };
    // The four searches differ in argument order, and the two along an actor take no front flag.
    // These wrappers give them one signature, and as they capture nothing they convert to the
    // plain function pointer Place.
    const Place at = [](const GameObjectPtr& a, const GameObjectPtr& o, bool f, float& h, cPosition& p)
    { return ActorController::FindPlaceAtActor(a, o, f, h, p); };
    const Place facing = [](const GameObjectPtr& a, const GameObjectPtr& o, bool f, float& h, cPosition& p)
    { return ActorController::FindPlaceFacingActor(a, o, f, h, p); };
    const Place along = [](const GameObjectPtr& a, const GameObjectPtr& o, bool, float& h, cPosition& p)
    { return ActorController::FindPlaceAlongActor(a, p, o, h); };
    const Place alongFacing = [](const GameObjectPtr& a, const GameObjectPtr& o, bool, float& h, cPosition& p)
    { return ActorController::FindPlaceAlongActorFacing(a, p, o, h); };
    // Each facing search uses the alignment of its plain twin, the opposite side (0 and 2 swapped)
    // and a half turn. The along searches get no flag and must work out from where the actor
    // stands whether it is in front. Beside an actor 40 wide they align to an edge, 2 in front and
    // 0 behind, but beside one only 15 wide both take alignment 1.
    const Case cases[] = {
        {"at, front", at, true, 40.0f, 0, 0, 0, false},
        {"at, back", at, false, 40.0f, 2, 2, 0, false},
        {"facing, front", facing, true, 40.0f, 2, 0, 0, true},
        {"facing, back", facing, false, 40.0f, 0, 2, 0, true},
        {"along, in front", along, true, 40.0f, 0, 2, 2, false},
        {"along, behind", along, false, 40.0f, 2, 0, 2, false},
        {"along, in front of a narrow one", along, true, 15.0f, 0, 1, 2, false},
        {"along facing, in front", alongFacing, true, 40.0f, 2, 2, 2, true},
        {"along facing, behind", alongFacing, false, 40.0f, 0, 0, 2, true},
        {"along facing, behind a narrow one", alongFacing, false, 15.0f, 0, 1, 2, true},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The other faces +x; the actor stands 30 units ahead of it or behind it.
        GameObjectPtr other = MakeMover(id++, kStart, 0.0f);
        other->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(40.0f, c.otherWidth, 20.0f);
        // For the two along searches this place is the input that decides the side, x 430.5 in
        // front or 370.5 behind; the other two are told by the flag.
        const NiPoint3 stand = kStart + NiPoint3(c.flag ? 30.0f : -30.0f, 0.0f, 0.0f);
        GameObjectPtr actor = MakeMover(id++, stand, 0.0f);
        actor->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(10.0f, 10.0f, 5.0f);

        float heading = 0.0f;
        cPosition position;
        EXPECT_TRUE(c.place(actor, other, c.flag, heading, position));
        float expectedHeading = 0.0f;
        cPosition expected;
        // The expected place comes from the collision system itself, so the test judges which
        // side, alignment and depth were chosen, not the geometry behind them.
        ASSERT_TRUE(m_world->ComputeInteractionPosition(expected, expectedHeading, actor, other, c.side,
                                                        c.alignment, c.depth));
        if (c.turned)
        {
            expectedHeading += PI;
            // Adding PI can leave the normal range of angles, and without the wrap the same
            // direction could compare as a full turn apart.
            WrapAngle(expectedHeading);
        }
        EXPECT_EQ(position, expected);
        EXPECT_NEAR(heading, expectedHeading, 1e-5f);

        // An other lower (at, facing) or narrower (all) than the actor offers no place.
        other->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(40.0f, 5.0f, 20.0f);
        EXPECT_FALSE(c.place(actor, other, c.flag, heading, position));
    }
    GameObjectPtr other = MakeMover(id++, kStart, 0.0f);
    other->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(40.0f, 40.0f, 2.0f);
    GameObjectPtr actor = MakeMover(id++, kStart + NiPoint3(30.0f, 0.0f, 0.0f), 0.0f);
    float heading = 0.0f;
    cPosition position;
    // The same pair gets two answers: height matters for a place at an actor but not for one along
    // it.
    EXPECT_FALSE(ActorController::FindPlaceAtActor(actor, other, true, heading, position)) << "too low";
    EXPECT_TRUE(ActorController::FindPlaceAlongActor(actor, position, other, heading)) << "height not asked";
}

// A placement that may face any way keeps saying so when it is turned round.
TEST_F(ActorStatusTest, AnAnyWayPlacementStaysAnyWayWhenTurned)
{
    GameObjectPtr other = MakeMover(2, kStart, 0.0f);
    other->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(40.0f, 40.0f, 20.0f);
    other->AddVariable<bool>("interactoranydirection", true);
    GameObjectPtr actor = MakeMover(1, kStart + NiPoint3(30.0f, 0.0f, 0.0f), 0.0f);
    float heading = 0.0f;
    cPosition position;
    ASSERT_TRUE(ActorController::FindPlaceFacingActor(actor, other, true, heading, position));
    // -1 is the mark for any heading. Turned like a real angle it would become -1 + PI, about
    // 2.14, and the actor would be made to face that way for no reason.
    EXPECT_EQ(heading, -1.0f);
}

TEST_F(ActorStatusTest, AStairPlaceLiesAtTheFootOrHeadOfTheStairs)
{
    GameObjectPtr actor = MakeMover(1, kStart);
    // The height of 2 must stay under the stair width of 4, or the search refuses before any place
    // is worked out.
    actor->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(2.0f, 1.0f, 2.0f);
    collisionquerytest::Thing thing;
    thing.at = NiPoint3(300.0f, 300.0f, 10.0f);
    GameObjectPtr stairs = Make(2, thing);
    stairs->AddVariable<float>("stairwidth", 4.0f);
    stairs->AddVariable<float>("stairradius", 10.0f);
    // The stair angles are stored in degrees, while the heading that comes back is in radians.
    stairs->AddVariable<float>("stairupangle", 90.0f);
    stairs->AddVariable<float>("stairdownangle", 0.0f);

    // Up: r = 2 + 10 + 1 (wide stairs), a = pi/2, so 13 units toward -y, facing 0.
    cPosition position;
    // Starts at a value no correct answer gives, so the 0 expected below must have been written by
    // the call.
    float heading = 5.0f;
    ASSERT_TRUE(ActorController::FindStairPlace(actor, position, stairs, true, heading));
    EXPECT_EQ(position, At(300, 287));
    EXPECT_NEAR(heading, 0.0f, 1e-5f);
    // Down: r = 2 + 10 - 1 along +x, facing pi/2.
    ASSERT_TRUE(ActorController::FindStairPlace(actor, position, stairs, false, heading));
    EXPECT_EQ(position, At(311, 300));
    EXPECT_NEAR(heading, HALF_PI, 1e-5f);

    // Stairs narrower than the actor is high: nothing written.
    actor->GetVariable<NiPoint3>(DIMENSION).z = 5.0f;
    const cPosition before = position;
    heading = 7.0f;
    EXPECT_FALSE(ActorController::FindStairPlace(actor, position, stairs, true, heading));
    EXPECT_EQ(position, before);
    EXPECT_EQ(heading, 7.0f);
}

TEST_F(ActorStatusTest, AnInteractionSpotTurnsTheOffsetsWithTheInteractor)
{
    const AnimCode eat = Anim(201);
    GameObjectPtr actor = MakeMover(1, kStart);
    collisionquerytest::Thing thing;
    thing.at = NiPoint3(300.5f, 300.5f, 10.0f);
    thing.rotation = HALF_PI;
    GameObjectPtr trough = Make(2, thing);
    // The expected spot counts from this cell: 300 + 5 and 300 - 10 give (305, 290).
    trough->GetVariable<cPosition>(POSITION) = At(300, 300);

    float heading = 0.0f;
    cPosition position;
    // Has to come before the points are added, since it covers an interactor with no offset for
    // this animation.
    EXPECT_FALSE(ActorController::FindInteractionSpot(position, heading, actor, trough, eat)) << "no offset";

    // The interactor's and the actor's offsets are added first, (10, 0) + (0, 5) = (10, 5), and
    // the sum is then turned with the interactor. The headings add up the same way and are given
    // in degrees in z.
    AddAnimationPoint(trough, "interactoroffset", eat, NiPoint3(10.0f, 0.0f, 0.0f));
    AddAnimationPoint(actor, "offset", eat, NiPoint3(0.0f, 5.0f, 0.0f));
    AddAnimationPoint(trough, "interactorheading", eat, NiPoint3(0.0f, 0.0f, 90.0f));
    AddAnimationPoint(actor, "heading", eat, NiPoint3(0.0f, 0.0f, 270.0f));
    ASSERT_TRUE(ActorController::FindInteractionSpot(position, heading, actor, trough, eat));
    // (10, 5) turned by pi/2 is (5, -10); pi/2 + 90 degrees + 270 degrees wraps to pi/2.
    EXPECT_EQ(position, At(305, 290));
    EXPECT_NEAR(heading, HALF_PI, 1e-5f);
    EXPECT_FLOAT_EQ(ActorController::DegreesToRadians(180.0f), PI);
}
// A free stand place moves the point off what occupies it; without one, or for a place off
// the mesh or a non-actor, the point stays.
TEST_F(ActorStatusTest, AFreeStandPlaceMovesThePointOffWhatOccupiesIt)
{
    GameObjectPtr actor = MakeMover(1, NiPoint3(200.5f, 200.5f, 10.0f));
    MakeMover(2, kStart);
    bool restricted = false;
    const String type = ActorController::GetCommandCollisionType(actor, restricted);
    // Without this the test would prove nothing: on a free point, a search that changed nothing
    // would pass the check below as well.
    ASSERT_TRUE(m_world->TestCollisionAt(type, actor, At(400, 400), restricted))
        << "the other actor stands there";

    // x and y are both input and output: the wish goes in and the free place comes out.
    float x = 400.5f;
    float y = 400.5f;
    ASSERT_TRUE(ActorController::FindFreeStandPosition(actor, 100.0f, x, y));
    EXPECT_FALSE(
        m_world->TestCollisionAt(type, actor, At(static_cast<int32>(x), static_cast<int32>(y)), restricted));
    // The radius bounds each axis by itself, so the result may lie in the corner of the square, up
    // to about 141 units away.
    EXPECT_LE(std::hypot(x - 400.0f, y - 400.0f), 100.0f * std::sqrt(2.0f));

    struct Case
    {
        const char* name;
        bool actor;
        float x;
        float radius;
    };
    const Case refused[] = {
        {"no free place that near", true, 400.5f, 0.0f},
        {"off the mesh", true, -5000.0f, 100.0f},
        {"no number", true, NAN, 100.0f},
        {"not an actor", false, 400.5f, 100.0f},
    };
    // The last argument makes it a non-actor. Its row repeats the point and radius that succeeded
    // above, so only the kind of object can be what refuses it.
    GameObjectPtr thing = MakeMover(3, NiPoint3(600.5f, 600.5f, 10.0f), 0.0f, false);
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.name);
        float px = c.x;
        float py = 400.5f;
        EXPECT_FALSE(ActorController::FindFreeStandPosition(c.actor ? actor : thing, c.radius, px, py));
        // Only y is compared, because in the NaN row x would not equal even itself.
        EXPECT_EQ(py, 400.5f);
    }
}
// Stairs and spots given by numbers no mesh place can hold give no place, and no crash.
TEST_F(ActorStatusTest, PlacesFromNumbersOffTheMeshAreRefused)
{
    const AnimCode eat = Anim(201);
    GameObjectPtr actor = MakeMover(1, kStart);
    // A height of 2 fits the stair width of 4, so the first row isn't refused for its size but for
    // where the stairs lie.
    actor->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(2.0f, 1.0f, 2.0f);
    struct Case
    {
        const char* name;
        NiPoint3 at;
        float width;
        NiPoint3 offset;
    };
    // Turning 1e30 or NaN into an integer coordinate is undefined in C++, so such values must be
    // caught while they are still floats. NaN also makes every ordered comparison false, so a test
    // like width < height does not stop it.
    const Case cases[] = {
        {"far beyond the mesh", NiPoint3(1.0e30f, 300.0f, 10.0f), 4.0f, NiPoint3(1.0e30f, 0.0f, 0.0f)},
        {"no number", NiPoint3(NAN, 300.0f, 10.0f), NAN, NiPoint3(NAN, 0.0f, 0.0f)},
    };
    uint32 id = 2;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        collisionquerytest::Thing thing;
        thing.at = c.at;
        GameObjectPtr object = Make(id++, thing);
        // The object's own cell is a good one, which leaves the offset as the reason why the
        // interaction spot is refused.
        object->GetVariable<cPosition>(POSITION) = At(300, 300);
        object->AddVariable<float>("stairwidth", c.width);
        AddAnimationPoint(object, "interactoroffset", eat, c.offset);
        cPosition position;
        float heading = 0.0f;
        EXPECT_FALSE(ActorController::FindStairPlace(actor, position, object, true, heading));
        EXPECT_FALSE(ActorController::FindInteractionSpot(position, heading, actor, object, eat));
    }
}
} // namespace actorstatustest
