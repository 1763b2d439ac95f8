/*
 * Checks how an actor stays tied to the object it uses: finding it by id, judging whether it has
 * drifted too far, deriving the spot and heading to take at it, moving there during a timed
 * animation, and following it once attached. The tests share one pair of objects, an actor and a
 * bench, whose pose is recorded in the actor when the pair is made. Moving the bench afterwards
 * leaves that record alone, so the difference between the two is the drift under test. The
 * transition tests add a half-finished jump on top of the same pair.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "tests/game/actors/MotionFixture.h"

namespace actorinteractorstest
{
using motiontest::Anim;
constexpr float kPi = 3.14159274f;

class ActorInteractorsTest : public motiontest::MotionTest
{
protected:
    // An actor that began to use a bench (id 2) standing at mesh (300, 300), heading 1.
    void MakePair()
    {
        m_bench = MakeMover(2, NiPoint3(300.5f, 300.5f, 10.0f), 1.0f, false);
        m_actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
        m_actor->GetVariable<uint32>(INTERACTORID) = 2;
        // The recorded position and heading equal the bench's own, so a new pair is in place even
        // at tolerance 0.
        m_actor->GetVariable<cPosition>(INTERACTORPOS) = m_bench->GetVariable<cPosition>(POSITION);
        m_actor->GetVariable<float>(INTERACTORDIR) = 1.0f;
    }
    // The shift is relative and adds up over calls, while the heading is absolute. Only POSITION
    // and ROTATION change, not TRANSLATION.
    void MoveBench(int32 dx, int32 dy, float heading)
    {
        cPosition& p = m_bench->GetVariable<cPosition>(POSITION);
        p.x += dx;
        p.y += dy;
        m_bench->GetVariable<NiPoint3>(ROTATION).z = heading;
    }

    GameObjectPtr m_actor;
    GameObjectPtr m_bench;
};

TEST_F(ActorInteractorsTest, ANegativeIdNamesTheCellObjectOfItsKind)
{
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    // The id field is unsigned, so -4 is held as 4294967292. The lookup has to read it as negative
    // and take the cell from the recorded interactor position.
    actor->GetVariable<uint32>(INTERACTORID) = static_cast<uint32>(-4);
    actor->GetVariable<cPosition>(INTERACTORPOS) = At(400, 400);
    const int32 cell = CELLPARTITIONSYSTEM()->GetCellIndex(400.0f, 400.0f);
    EXPECT_EQ(ActorController::GetInteractor(actor), m_world->GetCellObject(CollisionSystemImpl::kWater, cell));

    // An id that no object has counts as out of place, whereas id 0, no interactor at all, counts
    // as in place.
    actor->GetVariable<uint32>(INTERACTORID) = 77;
    EXPECT_FALSE(ActorController::GetInteractor(actor));
    EXPECT_FALSE(ActorController::IsInteractorInPlace(actor));
    actor->GetVariable<uint32>(INTERACTORID) = 0;
    EXPECT_TRUE(ActorController::IsInteractorInPlace(actor));
}

TEST_F(ActorInteractorsTest, TheInteractorIsInPlaceWithinItsTolerance)
{
    struct Case
    {
        const char* what;
        int32 tolerance;
        int32 dx;
        int32 dy;
        float heading;
        bool inPlace;
    };
    // Headings are compared with the recorded 1. With tolerance 5, a move of (3, 4) gives 9 + 16 =
    // 25, just within 5 squared, and (3, 5) gives 34, which is out. The turn has its own limit of
    // pi / 4, so the sixth case fails although it moved only 1. In the last, 46341 squared is
    // 2147488281; wrapped to a negative 32-bit value it would refuse even 25.
    const Case cases[] = {
        {"unmoved", 0, 0, 0, 1.0f, true},
        {"no tolerance, turned 0.01", 0, 0, 0, 1.01f, false},
        {"any drift", -1, 500, 0, 4.0f, true},
        {"moved (3, 4), turned 0.5, tolerance 5", 5, 3, 4, 1.5f, true},
        {"moved (3, 5), tolerance 5", 5, 3, 5, 1.0f, false},
        {"turned past a quarter", 5, 0, 1, 1.0f + kPi / 4.0f + 0.01f, false},
        // The square of a tolerance beyond 46,340 does not fit 32 bits.
        {"a wide tolerance", 46341, 3, 4, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        MakePair();
        m_actor->GetVariable<int32>(INTERACTORDIFF) = c.tolerance;
        MoveBench(c.dx, c.dy, c.heading);
        EXPECT_EQ(ActorController::IsInteractorInPlace(m_actor), c.inPlace) << c.what;
        // Each case makes objects 1 and 2 anew, so the moved ones are removed first.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

TEST_F(ActorInteractorsTest, ATurnAcrossNoughtIsTheSmallTurnItIs)
{
    MakePair();
    m_actor->GetVariable<int32>(INTERACTORDIFF) = 5;
    // The plain difference of the headings is about 6.08, far over pi / 4; taken round the circle
    // it is 0.2. The second half swaps the two headings to cover the other sign.
    m_actor->GetVariable<float>(INTERACTORDIR) = 2.0f * kPi - 0.1f;
    MoveBench(1, 0, 0.1f);
    EXPECT_TRUE(ActorController::IsInteractorInPlace(m_actor));
    m_actor->GetVariable<float>(INTERACTORDIR) = 0.1f;
    MoveBench(0, 0, 2.0f * kPi - 0.1f);
    EXPECT_TRUE(ActorController::IsInteractorInPlace(m_actor));
}

TEST_F(ActorInteractorsTest, TheTargetTakesTheOffsetsAndHeadingsOfBothObjects)
{
    MakePair();
    // The sit (129) offsets serve every seat variant; the headings only their own code.
    m_bench->AddVariable<NiPoint3>("interactoroffsetsit", NiPoint3(10.0f, 0.0f, 2.0f));
    m_actor->AddVariable<NiPoint3>("offsetsit", NiPoint3(0.0f, 5.0f, 0.0f));
    m_actor->AddVariable<NiPoint3>("headingsit", NiPoint3(0.0f, 0.0f, 90.0f));
    m_bench->AddVariable<NiPoint3>("interactorheadingsit", NiPoint3(0.0f, 0.0f, 45.0f));
    ActorController::ComputeInteractionTarget(m_actor, m_bench, Anim(129));

    // Heading 1 turns the bench's (10, 0) to (10 cos 1, -10 sin 1), the actor's (0, 5) to
    // (5 sin 1, 5 cos 1).
    const NiPoint3 target = m_actor->GetVariable<NiPoint3>(TARGETTRANSLATION);
    // In numbers, x is 300.5 + 5.403 + 4.207 = 310.110 and y is 300.5 - 8.415 + 2.702 = 294.787.
    // The height just adds up: 10 + 2 + 0.
    EXPECT_NEAR(target.x, 300.5f + 10.0f * std::cos(1.0f) + 5.0f * std::sin(1.0f), 1e-3f);
    EXPECT_NEAR(target.y, 300.5f - 10.0f * std::sin(1.0f) + 5.0f * std::cos(1.0f), 1e-3f);
    EXPECT_NEAR(target.z, 12.0f, 1e-4f);
    // The heading variables are in degrees and the result in radians: 90 + 45 degrees add 3 pi / 4
    // to the bench's heading of 1.
    EXPECT_NEAR(m_actor->GetVariable<NiPoint3>(TARGETROTATION).z, 1.0f + kPi * 0.75f, 1e-4f);
    EXPECT_EQ(m_actor->GetVariable<cPosition>(INTERACTORPOS), m_bench->GetVariable<cPosition>(POSITION));

    // A seat variant (231) finds the offsets of sit but has no heading of its own.
    ActorController::ComputeInteractionTarget(m_actor, m_bench, Anim(231));
    EXPECT_NEAR(m_actor->GetVariable<NiPoint3>(TARGETTRANSLATION).x, target.x, 1e-4f);
    EXPECT_NEAR(m_actor->GetVariable<NiPoint3>(TARGETROTATION).z, 1.0f, 1e-4f);
    // Without an interactor the call only has to return; no result is checked.
    ActorController::ComputeInteractionTarget(m_actor, GameObjectPtr(), Anim(129));
}

class TransitionTest : public ActorInteractorsTest
{
protected:
    // A jump (404) of 2 s half done, from (400.5, 400.5) at heading 0 toward a target at
    // (420.5, 400.5) turned to 1.
    void StartTransition(bool withInteractor)
    {
        MakePair();
        if (!withInteractor)
            m_actor->GetVariable<uint32>(INTERACTORID) = 0;
        m_actor->GetVariable<AnimCode>(ANIMATION) = Anim(404);
        m_actor->GetVariable<AnimCode>(TARGETANIM) = Anim(129);
        m_actor->GetVariable<float>(ANIMTIME) = 2.0f;
        m_actor->GetVariable<float>(MOVETIME) = 1.0f;
        m_actor->GetVariable<NiPoint3>(BASETRANSLATION) = Place(m_actor);
        m_actor->GetVariable<NiPoint3>(BASEROTATION) = NiPoint3::ZERO;
        // Moving TRANSLATION alone sets the goal of the jump while POSITION still matches the
        // record, so the bench does not count as gone.
        m_bench->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(420.5f, 400.5f, 10.0f);
        m_bench->GetVariable<NiPoint3>(ROTATION).z = 1.0f;
    }
};

TEST_F(TransitionTest, HalfwayTheActorIsHalfwayToItsTargetOnlyWithTheAdjustment)
{
    StartTransition(false);
    // The code passed in differs from the running jump, so 404 afterwards shows that the call
    // wrote it.
    AnimCode code = Anim(110);
    ActorController::UpdateTransition(m_actor, code);
    EXPECT_EQ(code, 404);
    EXPECT_NEAR(Place(m_actor).x, 400.5f, 1e-3f);

    StartTransition(true);
    ActorController::UpdateTransition(m_actor, code);
    // Time 1 of 2 s is a fraction of 0.5: x is 400.5 + 0.5 * 20 and the heading is 0.5 * 1.
    EXPECT_NEAR(Place(m_actor).x, 410.5f, 1e-3f);
    EXPECT_NEAR(Heading(m_actor), 0.5f, 1e-4f);

    NavigationController::ResetSettings();
    ASSERT_TRUE(NavigationController::GetAdjustAnimTargetDeviation());
}

TEST_F(TransitionTest, AFinishedTransitionWaitsForTheBlendThenHandsOver)
{
    StartTransition(true);
    // The jump's 2 s are over, but the blend time of 3 still holds the code at 404. The fraction
    // must stop at 1: 2.5 / 2 = 1.25 would carry the actor on to 425.5.
    m_actor->GetVariable<float>(MOVETIME) = 2.5f;
    m_actor->GetVariable<float>(BLENDTIME) = 3.0f;
    AnimCode code = Anim(110);
    ActorController::UpdateTransition(m_actor, code);
    EXPECT_EQ(code, 404);
    EXPECT_NEAR(Place(m_actor).x, 420.5f, 1e-3f);
    EXPECT_FALSE(m_actor->GetVariable<bool>(FORCEANIMUPDATE));

    // With no blend left the target animation takes over, and both flags are raised in the same
    // call.
    m_actor->GetVariable<float>(BLENDTIME) = 0.0f;
    ActorController::UpdateTransition(m_actor, code);
    EXPECT_EQ(code, 129);
    EXPECT_TRUE(m_actor->GetVariable<bool>(FORCEANIMUPDATE));
    EXPECT_TRUE(m_actor->GetVariable<bool>(SETANIMDIRECT));
}

TEST_F(TransitionTest, AnInteractorGoneAwayEndsTheTransition)
{
    StartTransition(true);
    // A drift of 40 ends the jump with 110, not with the target animation 129.
    MoveBench(40, 0, 1.0f);
    AnimCode code = Anim(404);
    ActorController::UpdateTransition(m_actor, code);
    EXPECT_EQ(code, 110);
}

TEST_F(ActorInteractorsTest, AnAttachedActorFollowsItsInteractorAndGetsOff)
{
    MakePair();
    m_bench->AddVariable<NiPoint3>("interactoroffsetsit", NiPoint3(10.0f, 0.0f, 0.0f));
    m_actor->GetVariable<AnimCode>(ANIMATION) = Anim(129);
    m_actor->GetVariable<AnimCode>(TARGETANIM) = Anim(129);
    AnimCode code = Anim(110);
    ActorController::UpdateAttached(m_actor, code);
    EXPECT_EQ(code, 129);
    // The actor was made at (400.5, 400.5), so x near 305.9 can only come from the bench's place
    // plus its turned offset.
    EXPECT_NEAR(Place(m_actor).x, 300.5f + 10.0f * std::cos(1.0f), 1e-3f);
    EXPECT_NEAR(Heading(m_actor), 1.0f, 1e-5f);

    // A target other than the current sit starts the getting off, and the bench's own animdismount
    // supplies the code, 460 here.
    m_actor->GetVariable<AnimCode>(TARGETANIM) = Anim(110);
    m_bench->AddVariable<uint32>("animdismount", 460u);
    ActorController::UpdateAttached(m_actor, code);
    EXPECT_EQ(code, 460);

    // With the interactor not found there is no dismount to play, so the code falls straight back
    // to 110.
    m_actor->GetVariable<uint32>(INTERACTORID) = 99;
    ActorController::UpdateAttached(m_actor, code);
    EXPECT_EQ(code, 110);
}
} // namespace actorinteractorstest
