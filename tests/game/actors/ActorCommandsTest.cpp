/*
 * Checks the commands that start an animation, a move or an interaction and the one that stops an
 * actor. A command mostly writes target variables on the actor for the movement step to act on
 * later, while a new target move, an attached animation or a command to a non-actor takes effect
 * during the call. Once Record() has been called, what a command replicates is collected as
 * messages, so a test can count them and compare their entries. Tests therefore choose with care
 * when to start recording and which marker values to set beforehand.
 */
#include "tests/game/actors/ActorTestSupport.h"

namespace
{
using namespace actortest;

class ActorCommands : public ActorTest
{
protected:
    // Made as a non-actor with a place and heading unlike the defaults, so that a test can tell
    // values copied from the bench from values that were simply left alone.
    static GameObjectPtr AddBench()
    {
        GameObjectPtr bench = AddActor(u"bench", false);
        bench->GetVariable<cPosition>(POSITION) = cPosition(20, 30, -1);
        bench->GetVariable<NiPoint3>(ROTATION).z = 1.25f;
        return bench;
    }
};

TEST_F(ActorCommands, StartAnimationOfANonActorPlaysAtOnce)
{
    GameObjectPtr thing = AddActor(u"thing", false);
    // ANIMATION changes in the call itself and TARGETANIM stays at 110, the reverse of what the
    // same command does to an actor.
    ActorController::StartAnimation(thing, AnimCode(414));
    EXPECT_EQ(thing->GetVariable<AnimCode>(ANIMATION), 414);
    EXPECT_EQ(thing->GetVariable<AnimCode>(TARGETANIM), 110);
}

// Without an interactor only the id is cleared; the rest of the interactor data stays.
TEST_F(ActorCommands, StartAnimationSetsTheTargetsAndTheInteractor)
{
    Record();
    GameObjectPtr actor = AddActor(u"actor");
    GameObjectPtr bench = AddBench();
    // Both get values that a plain start has to wipe: the heading goes back to -1, meaning none,
    // and the curve radius to 0.
    actor->GetVariable<float>(TARGETDIR) = 2.0f;
    actor->GetVariable<float>(CURVERADIUS) = 60.0f;
    ActorController::StartAnimation(actor, AnimCode(414), bench, 5, "seat");
    EXPECT_EQ(actor->GetVariable<AnimCode>(TARGETANIM), 414);
    EXPECT_EQ(actor->GetVariable<AnimCode>(ANIMATION), 110) << "the movement step plays it";
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(TARGETDIR), -1.0f);
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(CURVERADIUS), 0.0f);
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), bench->GetId());
    EXPECT_EQ(actor->GetVariable<cPosition>(INTERACTORPOS), cPosition(20, 30, -1));
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(INTERACTORDIR), 1.25f);
    EXPECT_EQ(actor->GetVariable<int32>(INTERACTORDIFF), 5);
    EXPECT_EQ(actor->GetVariable<String>(INTERACTORNODENAME), "seat");
    // The command changes many variables but sends them together in a single message.
    ASSERT_EQ(Messages().size(), 1u) << "one replication per command";

    ActorController::StartAnimation(actor, AnimCode(110));
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 0u);
    EXPECT_EQ(actor->GetVariable<cPosition>(INTERACTORPOS), cPosition(20, 30, -1));
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(INTERACTORDIR), 1.25f);
    EXPECT_EQ(actor->GetVariable<int32>(INTERACTORDIFF), 5);
    EXPECT_EQ(actor->GetVariable<String>(INTERACTORNODENAME), "seat");

    // A replay changes nothing.
    m_host.replaying = true;
    ActorController::StartAnimation(actor, AnimCode(414));
    EXPECT_EQ(actor->GetVariable<AnimCode>(TARGETANIM), 110);
}

// A repeat of the move starts nothing but still replicates; a running blend restarts the
// interaction's move.
TEST_F(ActorCommands, TargetMovesStartOncePerChange)
{
    Record();
    GameObjectPtr actor = AddActor(u"actor");
    const NiPoint3 step(0.3f, 0.0f, 0.0f);
    const NiPoint3 none(0.0f, 0.0f, 0.0f);
    // The first call differs from the actor's present move, so it begins the move at once and does
    // not wait for the movement step, unlike StartAnimation.
    ActorController::StartTargetMove(actor, step, none, AnimCode(114));
    EXPECT_EQ(actor->GetVariable<NiPoint3>(TARGETMOVETRANSLATION), step);
    EXPECT_EQ(actor->GetVariable<AnimCode>(TARGETANIM), 114);
    EXPECT_EQ(actor->GetVariable<AnimCode>(ANIMATION), 114) << "the move begins at once";
    ASSERT_EQ(Messages().size(), 1u);
    // The lists are compared as sequences, so the order counts as well: first the target of the
    // move, then the actor's own place and heading.
    EXPECT_EQ(Messages()[0].entries,
              (Entries{Entry(10, TARGETANIM), Entry(12, TARGETMOVETRANSLATION),
                       Entry(12, TARGETMOVEROTATION), Entry(13, POSITION), Entry(12, TRANSLATION),
                       Entry(8, FINEPOSX), Entry(8, FINEPOSY), Entry(12, ROTATION)}));

    // A marker: starting a move sets MOVETIME to 0, so a value still at 1 proves that nothing was
    // started.
    actor->GetVariable<float>(MOVETIME) = 1.0f;
    ActorController::StartTargetMove(actor, step, none, AnimCode(114));
    ASSERT_EQ(Messages().size(), 2u);
    // The repeat still sends a message, but an empty one, because no variable changed.
    EXPECT_EQ(Messages()[1].entries, Entries{});
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(MOVETIME), 1.0f) << "no new move";

    ActorController::PrepareInteraction(actor, step, none, AnimCode(114));
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(MOVETIME), 1.0f);
    // BLENDTIME is all that changes between the two equal calls, so it alone decides that the
    // second one restarts the move.
    actor->GetVariable<float>(BLENDTIME) = 0.2f;
    ActorController::PrepareInteraction(actor, step, none, AnimCode(114));
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(MOVETIME), 0.0f) << "restarted while blending";
}

// An attached animation puts the actor on its place at the interactor at once; another only
// starts the animation.
TEST_F(ActorCommands, InteractPlacesOnlyAttachedAnimations)
{
    struct Case
    {
        AnimCode code;
        bool placed;
    };
    for (const Case& c : {Case{AnimCode(129), true}, Case{AnimCode(414), false}})
    {
        GameObjectPtr actor = AddActor(u"actor");
        GameObjectPtr bench = AddBench();
        // The actor begins away from its target place, so staying and being placed give different
        // results.
        ActorController::SetTranslation(NiPoint3(1.5f, 1.5f, 0.0f), actor);
        // Interact does not work the place out itself in this test: it uses the target translation
        // and rotation already stored, so they must be set first.
        actor->GetVariable<NiPoint3>(TARGETTRANSLATION) = NiPoint3(20.5f, 30.5f, 1.0f);
        actor->GetVariable<NiPoint3>(TARGETROTATION) = NiPoint3(0.0f, 0.0f, 1.25f);
        ActorController::Interact(actor, bench, c.code);
        EXPECT_EQ(actor->GetVariable<AnimCode>(TARGETANIM), c.code);
        EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), bench->GetId());
        const NiPoint3 at = actor->GetVariable<NiPoint3>(TRANSLATION);
        if (c.placed)
        {
            EXPECT_EQ(at, actor->GetVariable<NiPoint3>(TARGETTRANSLATION)) << c.code;
            EXPECT_FLOAT_EQ(actor->GetVariable<NiPoint3>(ROTATION).z,
                            actor->GetVariable<NiPoint3>(TARGETROTATION).z);
        }
        else
        {
            EXPECT_EQ(at, NiPoint3(1.5f, 1.5f, 0.0f)) << c.code;
        }
    }
}

// Stop drops even a path of one point; the other commands keep it.
TEST_F(ActorCommands, StopDropsEveryPathAndTarget)
{
    GameObjectPtr actor = AddActor(u"actor");
    // A path of a single point survives the StartAnimation that follows, which makes its removal
    // by Stop a matter of its own.
    actor->SetPath(new TestPath({cPosition(3, 3, 0)}));
    ActorController::StartAnimation(actor, AnimCode(414));
    EXPECT_NE(actor->GetPath(), nullptr);
    actor->GetVariable<uint32>(WALKANIMATION) = 121;
    actor->GetVariable<uint32>(INTERACTORID) = 9;
    // Recording starts only now, so the one message expected below is the one sent by Stop.
    Record();
    ActorController::Stop(actor);
    EXPECT_EQ(actor->GetPath(), nullptr);
    EXPECT_EQ(actor->GetVariable<AnimCode>(TARGETANIM), 110);
    EXPECT_EQ(actor->GetVariable<uint32>(WALKANIMATION), 114u);
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 0u);
    ASSERT_EQ(Messages().size(), 1u);
    const Entries sent = Messages()[0].entries;
    // Dropping the path has to be replicated too. The entry may stand anywhere in the message, so
    // it is searched for.
    EXPECT_NE(std::find(sent.begin(), sent.end(), Entry(31, IPATHPOINTER)), sent.end());
}

// A turn animation's vector is a rotation, any other's a translation; no vector gives zero.
TEST_F(ActorCommands, AnimationMovesSplitIntoTranslationAndRotation)
{
    GameObjectPtr actor = AddActor(u"actor");
    actor->AddVariable<NiPoint3>("moveturnleft", NiPoint3(0.0f, 0.0f, 0.08f));
    actor->AddVariable<NiPoint3>("movewalk", NiPoint3(0.3f, 0.0f, 0.0f));
    struct Case
    {
        AnimCode code;
        NiPoint3 translation;
        NiPoint3 rotation;
    };
    const Case cases[] = {
        {AnimCode(111), NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 0.08f)},
        {AnimCode(114), NiPoint3(0.3f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 0.0f)},
        {AnimCode(121), NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        // Filled with 9 so that an output left unwritten shows. The row for 121 has no move
        // variable and must still write zeros.
        NiPoint3 translation(9.0f, 9.0f, 9.0f);
        NiPoint3 rotation(9.0f, 9.0f, 9.0f);
        ActorController::GetAnimationMove(actor, c.code, translation, rotation);
        EXPECT_EQ(translation, c.translation) << c.code;
        EXPECT_EQ(rotation, c.rotation) << c.code;
    }
    NiPoint3 translation(1.0f, 0.0f, 0.0f);
    NiPoint3 rotation(0.0f, 0.0f, 1.0f);
    // The flag takes the move away instead of adding it: 1 + 0.3 = 1.3 for the translation and 1 -
    // 0.08 = 0.92 for the rotation. The third call has no vector and changes neither.
    ActorController::ApplyAnimationMove(actor, AnimCode(114), translation, false, rotation);
    ActorController::ApplyAnimationMove(actor, AnimCode(111), translation, true, rotation);
    ActorController::ApplyAnimationMove(actor, AnimCode(121), translation, false, rotation);
    EXPECT_FLOAT_EQ(translation.x, 1.3f);
    EXPECT_FLOAT_EQ(rotation.z, 0.92f);
}
} // namespace
