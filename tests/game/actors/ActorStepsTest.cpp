/*
 * Checks how ActorController moves an actor: single steps, probes, steps along a path and direct
 * placement. Step wraps MoveStep and keeps the blocker and the rest heading of the latest call for
 * the test to read. A step is turned by the actor's heading, cut by the height limits and tested
 * for collision, after which it is made, slid along the obstacle or refused. Several tests run
 * more than one step on the same actor, so the order of their calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/actors/MotionFixture.h"

namespace actorstepstest
{
constexpr float kHalfPi = 1.5707964f;
const NiPoint3 kStart(400.5f, 400.5f, 10.0f);

class ActorStepsTest : public motiontest::MotionTest
{
protected:
    // Both results are reset for each call, so a blocker or heading read afterwards can't be left
    // over from an earlier step. With probe set, the step is only tried out.
    bool Step(const GameObjectPtr& actor, const NiPoint3& step, bool probe = false)
    {
        GameObjectPtr blocker;
        m_restHeading = 0.0f;
        const bool made = ActorController::MoveStep(actor, blocker, step, m_restHeading, probe);
        m_blocker = blocker;
        return made;
    }
    // A ground-fixed wall across the actor's line, its face toward -x at x 435 or nearer.
    GameObjectPtr MakeWall(uint32 id, float x = 440.5f)
    {
        collisionquerytest::Thing wall;
        wall.at = NiPoint3(x, 400.5f, 10.0f);
        wall.obstacle = true;
        wall.groundFixed = true;
        // 10 deep and 80 wide about its centre: the default wall spans x 435.5 to 445.5 and y
        // 360.5 to 440.5.
        wall.dimension = NiPoint3(10.0f, 80.0f, 10.0f);
        wall.radius = 0.0f;
        return Make(id, wall);
    }

    float m_restHeading = 0.0f;
    GameObjectPtr m_blocker;
};

TEST_F(ActorStepsTest, TheStepTurnsWithTheHeading)
{
    struct Case
    {
        float heading;
        float dx;
        float dy;
    };
    // Headings turn +x toward -y, so a forward step at pi/2 lowers y.
    for (const Case& c : {Case{0.0f, 1.0f, 0.0f}, Case{kHalfPi, 0.0f, -1.0f}})
    {
        GameObjectPtr actor = MakeMover(1, kStart, c.heading);
        EXPECT_TRUE(Step(actor, NiPoint3(1.0f, 0.0f, 0.0f)));
        EXPECT_NEAR(Place(actor).x - kStart.x, c.dx, 1e-4f) << c.heading;
        EXPECT_NEAR(Place(actor).y - kStart.y, c.dy, 1e-4f) << c.heading;
        // The next row uses id 1 again, so the actor has to leave both the world and the object
        // manager first.
        m_world->RemoveObject(1);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

// A limit shortens all three parts of the step by one share, so the actor keeps its direction
// instead of running on flat. Falling 2 from z 11 to the ground at 10 leaves half the step, so x
// moves 1 of 2; rising 4 from z 9 to a ceiling of 10 leaves a quarter, so x moves 1 of 4.
TEST_F(ActorStepsTest, TheHeightLimitsCutTheWholeStep)
{
    struct Case
    {
        const char* what;
        bool gravity;
        float z;
        float maxHeight; // 0: none
        NiPoint3 step;
        float dx;
        float endZ;
    };
    // The ground stands at 10.
    const Case cases[] = {
        {"gravity, landing halfway", true, 11.0f, 0.0f, NiPoint3(2.0f, 0.0f, -2.0f), 1.0f, 10.0f},
        {"ceiling a quarter up", false, 9.0f, 10.0f, NiPoint3(4.0f, 0.0f, 4.0f), 1.0f, 10.0f},
        {"at the ceiling", false, 10.0f, 10.0f, NiPoint3(4.0f, 0.0f, 4.0f), 0.0f, 10.0f},
        {"floor halfway", false, 11.0f, 0.0f, NiPoint3(2.0f, 0.0f, -2.0f), 1.0f, 10.0f},
        // Below the ground the share would be negative: the step must not run backwards.
        {"gravity, below the ground", true, 9.0f, 0.0f, NiPoint3(2.0f, 0.0f, -2.0f), 0.0f, 9.0f},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        // The actors stay in the world, so each row starts 100.5 units further along x, out of the
        // others' way.
        GameObjectPtr actor = MakeMover(id, NiPoint3(100.5f * static_cast<float>(id), 400.5f, c.z));
        ++id;
        actor->GetVariable<bool>(GRAVITYMODE) = c.gravity;
        if (c.maxHeight > 0.0f)
            actor->AddVariable<float>("maxheight", c.maxHeight);
        const float x = Place(actor).x;
        // A step cut down to nothing still counts as made; only an obstacle or a bad number yields
        // false.
        EXPECT_TRUE(Step(actor, c.step)) << c.what;
        EXPECT_NEAR(Place(actor).x - x, c.dx, 1e-4f) << c.what;
        EXPECT_NEAR(Place(actor).z, c.endZ, 1e-4f) << c.what;
    }
}

TEST_F(ActorStepsTest, ABlockedStepSlidesOrReportsTheHeadingOfItsRest)
{
    MakeWall(50);
    // Head on: nothing is left to slide by.
    GameObjectPtr actor = MakeMover(1, kStart);
    EXPECT_FALSE(Step(actor, NiPoint3(30.0f, 0.0f, 0.0f)));
    // -1 says that no direction is left to go on in, as opposed to 0, which is a real heading.
    EXPECT_EQ(m_restHeading, -1.0f);
    EXPECT_TRUE(m_blocker);

    // Aslant: the rest runs along the wall, toward -y (heading pi/2).
    const float aslant = 0.5f;
    // At 0.5 the step of 30 splits into about 26 toward the wall and 14 toward -y; the second part
    // is what remains once the wall stops the first.
    actor->GetVariable<NiPoint3>(ROTATION).z = aslant;
    EXPECT_FALSE(Step(actor, NiPoint3(30.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(m_restHeading, kHalfPi, 0.2f);

    // With sliding the rest is walked.
    actor->GetVariable<bool>(SLIDEMODE) = true;
    const NiPoint3 before = Place(actor);
    EXPECT_TRUE(Step(actor, NiPoint3(30.0f, 0.0f, 0.0f)));
    EXPECT_LT(Place(actor).y, before.y - 1.0f);
    // The slide may only follow the wall; an x beyond this would mean the actor was pushed into
    // it.
    EXPECT_LT(Place(actor).x, 431.0f);
}

TEST_F(ActorStepsTest, ProbesChangeNothing)
{
    MakeWall(50);
    // One unit above the ground, aslant and with sliding on, so the first probe meets the height
    // cut, the wall and the slide, each of which would change the actor in a real step.
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 11.0f), 0.5f);
    actor->GetVariable<bool>(SLIDEMODE) = true;
    const NiPoint3 before = Place(actor);
    const cPosition position = actor->GetVariable<cPosition>(POSITION);
    Step(actor, NiPoint3(30.0f, 0.0f, -3.0f), true);
    Step(actor, NiPoint3(2.0f, 0.0f, 0.0f), true);
    EXPECT_EQ(Place(actor), before);
    EXPECT_EQ(actor->GetVariable<cPosition>(POSITION), position);
    EXPECT_FALSE(actor->GetVariable<bool>(COLLIDING));

    GameObjectPtr blocker;
    float rest = 0.0f;
    EXPECT_TRUE(ActorController::IsBlockedToward(actor, 0.0f, 30.0f, blocker, rest));
    // 3.0 is nearly straight away from the wall. The queries take a heading of their own, and the
    // actor's 0.5 must still be there afterwards.
    EXPECT_FALSE(ActorController::IsBlockedToward(actor, 3.0f, 30.0f, blocker, rest));
    EXPECT_EQ(Heading(actor), 0.5f);
    EXPECT_EQ(Place(actor), before);
}

TEST_F(ActorStepsTest, StepsThatAreNoNumberMoveNothing)
{
    GameObjectPtr actor = MakeMover(1, kStart);
    const NiPoint3 nan(std::nanf(""), 0.0f, 0.0f);
    EXPECT_FALSE(Step(actor, nan));
    EXPECT_FALSE(Step(actor, NiPoint3(0.0f, 0.0f, INFINITY)));
    EXPECT_EQ(Place(actor), kStart);
    GameObjectPtr blocker;
    // The answer means not blocked, so it is true here although nothing moved, whereas Step
    // answers false to the same kind of number.
    EXPECT_TRUE(ActorController::AdvanceOnPath(actor, NiPoint3(0.0f, 0.0f, std::nanf("")), blocker));
    EXPECT_EQ(Place(actor), kStart);
}

TEST_F(ActorStepsTest, ABlockedAdvanceDropsThePath)
{
    GameObjectPtr actor = MakeMover(1, kStart);
    actor->SetPath(m_world->FindPathTo("visitor", At(600, 400), actor, false));
    ASSERT_TRUE(ActorController::HasPath(actor));
    GameObjectPtr blocker;
    EXPECT_TRUE(ActorController::AdvanceOnPath(actor, NiPoint3(20.0f, 0.0f, 0.0f), blocker));
    EXPECT_NEAR(Place(actor).x, 420.5f, 0.5f);
    EXPECT_TRUE(ActorController::HasPath(actor));

    // A wall put across the path after it was found.
    const GameObjectPtr wall = MakeWall(2, 470.5f);
    // From 420.5 the advance would end at 460.5, short of the wall's face at 465.5, so it is the
    // actor's own size that makes it collide. The path is dropped along with the refusal, and the
    // actor needs a new one before it can go on.
    EXPECT_FALSE(ActorController::AdvanceOnPath(actor, NiPoint3(40.0f, 0.0f, 0.0f), blocker));
    EXPECT_EQ(blocker, wall);
    EXPECT_EQ(actor->GetPath(), nullptr);
}

TEST_F(ActorStepsTest, AWaterNavigatorOnLandOnlyRisesOrSinks)
{
    GameObjectPtr actor = MakeMover(1, kStart);
    actor->AddVariable<bool>("waternavigator", true);
    // Without water the x and y of the step are discarded and only z is applied, yet the step
    // counts as made. With a depth of 3 the same actor moves forward normally.
    m_host.waterDepth = 0.0f;
    EXPECT_TRUE(Step(actor, NiPoint3(5.0f, 0.0f, 1.0f)));
    EXPECT_EQ(Place(actor), NiPoint3(kStart.x, kStart.y, kStart.z + 1.0f));
    m_host.waterDepth = 3.0f;
    EXPECT_TRUE(Step(actor, NiPoint3(5.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(Place(actor).x, kStart.x + 5.0f, 1e-4f);
}
} // namespace actorstepstest

namespace actorstepstest
{
// Found once standing in a fixed obstacle, COLLIDING stays set after the actor has moved
// out; a probe from inside never sets it.
TEST_F(ActorStepsTest, TheCollidingMarkIsLatched)
{
    MakeWall(50);
    GameObjectPtr actor = MakeMover(1, kStart);
    ActorController::SetTranslation(NiPoint3(600.5f, 400.5f, 10.0f), actor);
    EXPECT_FALSE(actor->GetVariable<bool>(COLLIDING)) << "a free place";
    ActorController::SetTranslation(NiPoint3(440.5f, 400.5f, 10.0f), actor);
    EXPECT_TRUE(actor->GetVariable<bool>(COLLIDING));
    ActorController::SetTranslation(NiPoint3(600.5f, 400.5f, 10.0f), actor);
    EXPECT_TRUE(actor->GetVariable<bool>(COLLIDING)) << "kept after moving away";

    GameObjectPtr prober = MakeMover(3, NiPoint3(300.5f, 400.5f, 10.0f));
    // Moved through the world and not by SetTranslation, which would set COLLIDING itself and
    // spoil the check at the end.
    m_world->MoveObjectTo(prober, NiPoint3(440.5f, 410.5f, 10.0f));
    // Makes sure the prober really stands in the wall; in a free place the mark would stay unset
    // whatever the probes did.
    ASSERT_TRUE(m_world->TestCollisionAtCurrentPosition("visitor", prober, false));
    Step(prober, NiPoint3(0.0f, 1.0f, 0.0f), true);
    Step(prober, NiPoint3(1.0f, 0.0f, 0.0f), true);
    EXPECT_FALSE(prober->GetVariable<bool>(COLLIDING));
}
} // namespace actorstepstest
