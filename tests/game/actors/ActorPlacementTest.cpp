/*
 * Checks how ActorController stores a heading, a translation or a mesh position, and which changes
 * it reports. Each test sets values through the controller, reads the object's variables back and,
 * after Record(), looks at the messages gathered so far. Those accumulate within a test, so an
 * unchanged count shows that a call sent nothing.
 */
#include <cmath>

#include "tests/game/actors/ActorTestSupport.h"

namespace
{
using namespace actortest;

class ActorPlacement : public ActorTest
{
};

TEST_F(ActorPlacement, HeadingsAreWrappedIntoAFullTurn)
{
    constexpr float kPi = 3.14159265358979323846f;
    struct Case
    {
        float heading;
        float stored;
    };
    // The stored range includes 0 but not the full turn: 2 pi becomes 0, -0.5 becomes about 5.78,
    // and two turns too many are taken off 4 pi + 1. NaN and infinity are stored as 0.
    const Case cases[] = {
        {-0.5f, 2.0f * kPi - 0.5f},
        {4.0f * kPi + 1.0f, 1.0f},
        {2.0f * kPi, 0.0f},
        {1.5f, 1.5f},
        {std::nanf(""), 0.0f},
        {INFINITY, 0.0f},
    };
    GameObjectPtr actor = AddActor(u"actor");
    for (const Case& c : cases)
    {
        // Starting from 0.25, which no case expects, tells a heading stored as 0 from one that was
        // ignored.
        ActorController::SetRotation(actor, 0.25f);
        ActorController::SetRotation(actor, c.heading);
        EXPECT_NEAR(actor->GetVariable<NiPoint3>(ROTATION).z, c.stored, 2e-6f) << c.heading;
    }
}

// Any object turns; only an actor's turn is replicated, and only a change.
TEST_F(ActorPlacement, OnlyAnActorsTurnIsReplicated)
{
    Record();
    GameObjectPtr thing = AddActor(u"thing", false);
    ActorController::SetRotation(thing, 1.0f);
    EXPECT_FLOAT_EQ(thing->GetVariable<NiPoint3>(ROTATION).z, 1.0f);
    EXPECT_TRUE(Messages().empty());

    GameObjectPtr actor = AddActor(u"actor");
    ActorController::SetRotation(actor, 1.0f);
    // One full turn more wraps back to the heading already stored, so this call adds no second
    // message.
    ActorController::SetRotation(actor, 1.0f + 2.0f * 3.14159265f);
    ASSERT_EQ(Messages().size(), 1u);
    // The turn changed only the rotation, yet its message carries the whole place ahead of it.
    EXPECT_EQ(Messages()[0].entries,
              (Entries{Entry(13, POSITION), Entry(12, TRANSLATION), Entry(8, FINEPOSX), Entry(8, FINEPOSY),
                       Entry(12, ROTATION)}));
}

TEST_F(ActorPlacement, TranslationSplitsIntoMeshPositionAndFineOffsets)
{
    Record();
    GameObjectPtr actor = AddActor(u"actor");
    // The path is there only so that the move below has one to drop.
    actor->SetPath(new TestPath({cPosition(1, 1, 0), cPosition(5, 5, 0)}));
    ActorController::SetTranslation(NiPoint3(10.25f, 3.75f, 2.0f), actor);
    EXPECT_EQ(actor->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(10.25f, 3.75f, 2.0f));
    const cPosition position = actor->GetVariable<cPosition>(POSITION);
    // Coordinates are cut down, not rounded: 3.75 gives cell 3 with 0.75 left as the fine offset.
    EXPECT_EQ(position.x, 10);
    EXPECT_EQ(position.y, 3);
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(FINEPOSX), 0.25f);
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(FINEPOSY), 0.75f);
    EXPECT_EQ(actor->GetPath(), nullptr) << "the move drops the path";
    ASSERT_EQ(Messages().size(), 1u);
    // Unlike a turn, a move leaves ROTATION out of its message.
    EXPECT_EQ(Messages()[0].entries, (Entries{Entry(13, POSITION), Entry(12, TRANSLATION), Entry(8, FINEPOSX),
                                              Entry(8, FINEPOSY)}));

    // To where it is: nothing at all.
    ActorController::SetTranslation(NiPoint3(10.25f, 3.75f, 2.0f), actor);
    EXPECT_EQ(Messages().size(), 1u);

    // A non-actor moves without a message; SetPosition leaves it alone.
    GameObjectPtr thing = AddActor(u"thing", false);
    ActorController::SetTranslation(NiPoint3(4.5f, 4.5f, 0.0f), thing);
    EXPECT_FLOAT_EQ(thing->GetVariable<NiPoint3>(TRANSLATION).x, 4.5f);
    ActorController::SetPosition(cPosition(7, 8, -1), thing);
    EXPECT_EQ(thing->GetVariable<cPosition>(POSITION).x, 4);
    EXPECT_EQ(Messages().size(), 1u);

    // An actor's SetPosition has no fine offsets.
    ActorController::SetPosition(cPosition(7, 8, -1), actor);
    EXPECT_EQ(actor->GetVariable<cPosition>(POSITION), cPosition(7, 8, -1));
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(FINEPOSX), 0.0f);
    EXPECT_EQ(Messages().size(), 2u);
    // FINEPOSX went from 0.25 to 0 above, but the message lists the position alone.
    EXPECT_EQ(Messages()[1].entries, Entries{Entry(13, POSITION)});
}

// A point that is no number moves nothing.
TEST_F(ActorPlacement, ANonFiniteTranslationIsRefused)
{
    GameObjectPtr actor = AddActor(u"actor");
    // The first call gives the actor a place to keep; after the NaN both the mesh position and the
    // translation must still show it.
    ActorController::SetTranslation(NiPoint3(3.5f, 2.5f, 1.0f), actor);
    ActorController::SetTranslation(NiPoint3(std::nanf(""), 1.0f, 1.0f), actor);
    EXPECT_EQ(actor->GetVariable<cPosition>(POSITION).x, 3);
    EXPECT_FLOAT_EQ(actor->GetVariable<NiPoint3>(TRANSLATION).x, 3.5f);
}
} // namespace
