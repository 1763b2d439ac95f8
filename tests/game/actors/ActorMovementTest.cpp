/*
 * Calls single movement steps of ActorController on one mover and checks what each decides. The
 * path, turn, stop and free-move steps take an animation code by reference and either leave it or
 * replace it with the one to play next. Heading, place and targets are read back from the actor's
 * variables, which each test fills in first because the steps decide from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/actors/MotionFixture.h"

namespace actormovementtest
{
using motiontest::Anim;
// The checks on SafeAsin compare with kPi / 2 exactly, so this has to stay the float nearest to
// pi.
constexpr float kPi = 3.14159274f;
const NiPoint3 kStart(400.5f, 400.5f, 10.0f);

class ActorMovementTest : public motiontest::MotionTest
{
protected:
    // An actor standing at its target position, facing heading, to end facing 1.0 and eat.
    GameObjectPtr MakeArrived(float heading)
    {
        GameObjectPtr actor = MakeMover(1, kStart, heading);
        // Equal target and current positions are what make FollowPath treat the actor as arrived
        // instead of looking for a way to walk.
        actor->GetVariable<cPosition>(TARGETPOS) = actor->GetVariable<cPosition>(POSITION);
        actor->GetVariable<float>(TARGETDIR) = 1.0f;
        actor->GetVariable<AnimCode>(TARGETANIM) = Anim(201);
        return actor;
    }
};

TEST_F(ActorMovementTest, AtTheTargetTheActorTurnsThenStartsItsTargetAnimation)
{
    // The heading is 0.1 short of 1.0, more than the default tolerance of 0.04, so FollowPath
    // answers the turn 112 and leaves the heading itself alone.
    GameObjectPtr actor = MakeArrived(0.9f);
    AnimCode code = Anim(110);
    ActorController::FollowPath(actor, code);
    EXPECT_EQ(code, 112);
    EXPECT_EQ(Heading(actor), 0.9f);

    // Now only 0.02 is missing, which is within the tolerance: the heading snaps to exactly 1.0
    // and the code becomes the target animation. Arriving also uses up the target, whose cell
    // turns to -1.
    actor->GetVariable<NiPoint3>(ROTATION).z = 0.98f;
    ActorController::FollowPath(actor, code);
    EXPECT_EQ(Heading(actor), 1.0f);
    EXPECT_EQ(code, 201);
    EXPECT_EQ(actor->GetVariable<cPosition>(TARGETPOS).cell, -1);
}

TEST_F(ActorMovementTest, TheTurnToleranceIsBoundedByTheMaximumTurn)
{
    NavigationController navigation;
    ASSERT_TRUE(navigation.Initialize());
    GameObjectPtr actor = MakeMover(1, kStart, 0.0f);
    actor->GetVariable<float>(TARGETDIR) = 1.4f;
    AnimCode code = Anim(110);
    ActorController::TurnToTargetDirection(actor, code);
    EXPECT_EQ(code, 112) << "beyond the default 0.04";

    // The variable is in degrees: 90 gives pi/2, about 1.57, so a gap of 1.4 is closed in one call
    // instead of being turned through.
    actor->AddVariable<float>("turntolerance", 90.0f);
    ActorController::TurnToTargetDirection(actor, code);
    EXPECT_EQ(Heading(actor), 1.4f) << "within pi/2";
}

TEST_F(ActorMovementTest, CanSwitchAnimationMakesAPlainAnimationStandFirst)
{
    struct Case
    {
        int32 current;
        int32 next;
        bool can;
    };
    // The rule is not symmetric: 114 may go straight to 201, but 201 may not go to 114, 111 or 0
    // and has to pass through 110 first. 129 is open to it directly.
    const Case cases[] = {{201, 114, false}, {201, 111, false}, {201, 0, false}, {110, 114, true},
                          {131, 201, true},  {114, 201, true},  {201, 129, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ActorController::CanSwitchAnimation(Anim(c.current), Anim(c.next)), c.can)
            << c.current << " -> " << c.next;
}

TEST_F(ActorMovementTest, ADeadActorStaysDead)
{
    GameObjectPtr actor = MakeMover(1, kStart);
    actor->GetVariable<AnimCode>(ANIMATION) = Anim(200);
    // The pending walk must be overwritten with 200 too, or it would remain as a wish to leave the
    // dead animation.
    actor->GetVariable<AnimCode>(TARGETANIM) = Anim(114);
    ActorController::UpdateMovement(actor);
    EXPECT_EQ(Animation(actor), 200);
    EXPECT_EQ(TargetAnimation(actor), 200);
}

TEST_F(ActorMovementTest, ARunnerTakesThePathHeadingAWalkerSteersTowardIt)
{
    for (const int32 walk : {114, 121})
    {
        GameObjectPtr actor = MakeMover(1, kStart, 0.0f);
        actor->SetPath(m_world->FindPathTo("visitor", At(700, 500), actor, false));
        ASSERT_TRUE(ActorController::HasPath(actor));
        actor->GetVariable<cPosition>(TARGETPOS) = At(700, 500);
        // The ANIMATION variable, not the code passed in, separates the two rounds: 121 takes the
        // path's heading at once, 114 keeps a remainder to turn off over later steps. Both answer
        // 114.
        actor->GetVariable<AnimCode>(ANIMATION) = Anim(walk);
        SetMove(actor, NiPoint3(1.0f, 0.0f, 0.0f));
        AnimCode code = Anim(110);
        ActorController::FollowPath(actor, code);
        EXPECT_EQ(code, 114);
        const float toPath = std::fabs(ActorController::GetPathHeadingDelta(actor));
        if (walk == 121)
            EXPECT_EQ(toPath, 0.0f);
        else
            EXPECT_GT(toPath, 0.1f);
        // Both rounds create their actor with id 1, so the first one has to leave the world and
        // the manager before the next is made.
        m_world->RemoveObject(1);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

TEST_F(ActorMovementTest, AWalkerStandsWhereItsShareOfTheStopDistanceRunsOut)
{
    GameObjectPtr actor = MakeMover(1, kStart);
    actor->SetPath(new collisionquerytest::ListedPath({At(400, 400), At(401, 400)}, 1));
    // The last step of 0.1 is half the full walk step of 0.2, and the 1 unit of path left is half
    // this stop distance. Equal shares already count as time to stand, and the blend time is reset
    // with it.
    actor->AddVariable<float>("distancewalk2stand", 2.0f);
    actor->AddVariable<NiPoint3>("movewalk", NiPoint3(0.2f, 0.0f, 0.0f));
    actor->GetVariable<AnimCode>(ANIMATION) = Anim(114);
    actor->GetVariable<float>(BLENDTIME) = 5.0f;
    actor->GetVariable<NiPoint3>(LASTMOVETRANSLATION) = NiPoint3(0.1f, 0.0f, 0.0f);
    actor->GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3(0.1f, 0.0f, 0.0f);
    AnimCode code = Anim(114);
    ActorController::StopBeforeTarget(actor, code);
    EXPECT_EQ(code, 110) << "0.1 / 0.2 >= 1 / 2";
    EXPECT_EQ(actor->GetVariable<float>(BLENDTIME), 0.0f);

    // A runner is measured by its own stop distance. The 1 unit left is twice 0.5, so the code
    // comes back unchanged.
    actor->AddVariable<float>("distancerun2stand", 0.5f);
    code = Anim(121);
    ActorController::StopBeforeTarget(actor, code);
    EXPECT_EQ(code, 121) << "still far from the end";
}

TEST_F(ActorMovementTest, AFreeWalkerOnACurveTurnsByTheAngleOfItsStep)
{
    GameObjectPtr actor = MakeMover(1, kStart, 0.0f);
    actor->GetVariable<float>(CURVERADIUS) = 60.0f;
    actor->GetVariable<AnimCode>(ANIMATION) = Anim(114);
    actor->GetVariable<AnimCode>(TARGETANIM) = Anim(114);
    SetMove(actor, NiPoint3(0.3f, 0.0f, 0.0f));
    AnimCode code = Anim(110);
    ActorController::MoveFree(actor, code);
    EXPECT_EQ(code, 114);
    // A step of 0.3 on a radius of 60 turns the heading by asin(0.3 / 60), about 0.005; the atan2
    // form is the same angle.
    EXPECT_NEAR(Heading(actor), std::atan2(0.3f, std::sqrt(3600.0f - 0.09f)), 1e-6f);
    EXPECT_NEAR(Place(actor).x, kStart.x + 0.3f * std::cos(Heading(actor)), 1e-3f);
}

TEST_F(ActorMovementTest, DeltasAreSignedAndWrapped)
{
    GameObjectPtr actor = MakeMover(1, kStart, 0.1f);
    // The plain difference is almost a full turn, 2 pi - 0.2; wrapped, it is the short way back,
    // -0.2.
    actor->GetVariable<float>(TARGETDIR) = 2.0f * kPi - 0.1f;
    EXPECT_NEAR(ActorController::GetTargetDirectionDelta(actor), -0.2f, 1e-5f);
    // A negative target direction means none is wanted, so the delta is 0 and not -1.1.
    actor->GetVariable<float>(TARGETDIR) = -1.0f;
    EXPECT_EQ(ActorController::GetTargetDirectionDelta(actor), 0.0f);
    // The argument is clamped to the range -1 to 1 first; a plain asin of 2 would give NaN.
    EXPECT_EQ(ActorController::SafeAsin(2.0f), kPi / 2.0f);
    EXPECT_EQ(ActorController::SafeAsin(-1.0f), -kPi / 2.0f);
    EXPECT_EQ(ActorController::GetRemainingPathLength(actor), 0.0f);
}
} // namespace actormovementtest
