/*
 * Checks how ActorController's setters write actor variables: when a write happens, whether it
 * leaves a change mark and whether it is replicated. The tests turn on recording, call a setter
 * and look at both the variable and the list of messages, because a refused call must show in
 * neither. A table of function pointers runs the mode setters through the same steps, and the
 * later tests cover the calls that behave differently.
 */
#include "tests/game/actors/ActorTestSupport.h"

namespace
{
using namespace actortest;

class ActorVariables : public ActorTest
{
};

// Each mode setter writes, marks and replicates a new value once; the value it already
// holds, a non-actor (even one that has the variable) and a replay send nothing.
TEST_F(ActorVariables, ModeSettersFollowTheChangeProtocol)
{
    // The lambdas capture nothing and so convert to plain function pointers, which lets setters
    // with different value types share one table.
    struct Case
    {
        const char* name;
        HashKey key;
        void (*set)(GameObjectPtr);
        bool (*read)(const GameObjectPtr&);
    };
    // The values differ from the ones AddActor stores, such as 121 against 114 or 2 against 0, so
    // the first call is a real change.
    const Case cases[] = {
        {"walk", WALKANIMATION, [](GameObjectPtr a) { ActorController::SetWalkAnimation(a, 121); },
         [](const GameObjectPtr& a) { return a->GetVariable<uint32>(WALKANIMATION) == 121; }},
        {"gravity", GRAVITYMODE, [](GameObjectPtr a) { ActorController::SetGravityMode(a, true); },
         [](const GameObjectPtr& a) { return a->GetVariable<bool>(GRAVITYMODE); }},
        {"fly", FLYMODE, [](GameObjectPtr a) { ActorController::SetFlyMode(a, true); },
         [](const GameObjectPtr& a) { return a->GetVariable<bool>(FLYMODE); }},
        {"smooth", SMOOTHMODE, [](GameObjectPtr a) { ActorController::SetSmoothMode(a, 2); },
         [](const GameObjectPtr& a) { return a->GetVariable<uint16>(SMOOTHMODE) == 2; }},
        {"slide", SLIDEMODE, [](GameObjectPtr a) { ActorController::SetSlideMode(a, true); },
         [](const GameObjectPtr& a) { return a->GetVariable<bool>(SLIDEMODE); }},
        {"way", WAYMODE, [](GameObjectPtr a) { ActorController::SetWayMode(a, true); },
         [](const GameObjectPtr& a) { return a->GetVariable<bool>(WAYMODE); }},
        {"water", WATERMODE, [](GameObjectPtr a) { ActorController::SetWaterMode(a, true); },
         [](const GameObjectPtr& a) { return a->GetVariable<bool>(WATERMODE); }},
        {"dive", DIVEMODE, [](GameObjectPtr a) { ActorController::SetDiveMode(a, true); },
         [](const GameObjectPtr& a) { return a->GetVariable<bool>(DIVEMODE); }},
    };
    // Without a role nothing would be replicated, and the counts below would stay at 0 whatever
    // the setters did.
    Record();
    for (const Case& c : cases)
    {
        GameObjectPtr actor = AddActor(u"actor");
        // It has the same variables as the actor, so ACTOR being false is the one thing that can
        // stop the write.
        GameObjectPtr other = AddActor(u"other", false);
        // Drops what the previous row left, so that the counts in this row start from 0.
        ClearMessages();
        c.set(actor);
        EXPECT_TRUE(c.read(actor)) << c.name;
        // Fatal, because the next check reads element 0.
        ASSERT_EQ(Messages().size(), 1u) << c.name;
        EXPECT_EQ(Messages()[0].entries.size(), 1u) << c.name << ": a mode alone carries no place";
        EXPECT_FALSE(actor->IsVariableChanged<bool>(c.key)) << c.name << ": marks are cleared";
        c.set(actor);
        EXPECT_EQ(Messages().size(), 1u) << c.name << ": the same value sends nothing";

        c.set(other);
        EXPECT_FALSE(c.read(other)) << c.name << ": not an actor";

        // A fresh actor still holds the starting value, so a write during the replay could not
        // hide behind an equal value.
        GameObjectPtr replayed = AddActor(u"replayed");
        m_host.replaying = true;
        c.set(replayed);
        // Turned off at once, or the setters of the following rows would be refused as well.
        m_host.replaying = false;
        EXPECT_FALSE(c.read(replayed)) << c.name << ": replay";
        // Still the single message of the first call: neither the non-actor nor the replay added
        // one.
        EXPECT_EQ(Messages().size(), 1u) << c.name;
    }
}

// During a replay the interactor id is still written and replicated.
TEST_F(ActorVariables, TheInteractorIdIsSetDuringAReplay)
{
    GameObjectPtr actor = AddActor(u"actor");
    Record();
    m_host.replaying = true;
    // The control for this test: in the same replay the smooth mode is refused and stays 0, so the
    // replay is really in force.
    ActorController::SetSmoothMode(actor, 2);
    ActorController::SetInteractorId(actor, 7);
    EXPECT_EQ(actor->GetVariable<uint16>(SMOOTHMODE), 0);
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 7u);
    ASSERT_EQ(Messages().size(), 1u);
    // The one message names the interactor id alone; the refused smooth mode left no trace in it.
    EXPECT_EQ(Messages()[0].entries, Entries{Entry(6, INTERACTORID)});
}

TEST_F(ActorVariables, NullObjectsAndUnmarkedWrites)
{
    // A null object reads as false or 0, and the two setters below simply return.
    EXPECT_FALSE(ActorController::GetGravityMode(GameObjectPtr()));
    EXPECT_FALSE(ActorController::GetWayMode(GameObjectPtr()));
    EXPECT_EQ(ActorController::GetWalkAnimation(GameObjectPtr()), 0u);
    EXPECT_EQ(ActorController::GetTargetAnimation(GameObjectPtr()), 0);
    ActorController::SetGravityMode(GameObjectPtr(), true);
    ActorController::WriteTargetAnimation(GameObjectPtr(), AnimCode(114));

    // The target animation written alone is neither marked nor sent.
    GameObjectPtr actor = AddActor(u"actor");
    // Recording is on, so the empty list below means that the write was not replicated and not
    // that no role was there to receive it.
    Record();
    ActorController::WriteTargetAnimation(actor, AnimCode(114));
    EXPECT_EQ(ActorController::GetTargetAnimation(actor), 114);
    EXPECT_FALSE(actor->IsVariableChanged<AnimCode>(TARGETANIM));
    EXPECT_TRUE(Messages().empty());

    // One tick of move time per call, no mark.
    ActorController::AdvanceMoveTime(actor);
    // Two calls add up to 0.04, which makes one tick 0.02.
    ActorController::AdvanceMoveTime(actor);
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(MOVETIME), 0.04f);
    EXPECT_FALSE(actor->IsVariableChanged<float>(MOVETIME));
}

// The changed flag reads without a record for a missing variable and does not clear.
TEST_F(ActorVariables, IsVariableChangedReadsWithoutClearing)
{
    GameObjectPtr actor = AddActor(u"actor");
    objecttest::LogCapture log;
    // AddActor does not create this variable, and asking for its mark must not leave an entry in
    // the debug log either.
    EXPECT_FALSE(actor->IsVariableChanged<float>(NAVIGATIONDELAY));
    EXPECT_TRUE(objecttest::LogCapture::Debug().empty());
    actor->SetVariableChanged<float>(CURVERADIUS);
    EXPECT_TRUE(actor->IsVariableChanged<float>(CURVERADIUS));
    // Read a second time to show that the first read left the mark in place.
    EXPECT_TRUE(actor->IsVariableChanged<float>(CURVERADIUS));
    // Same key, but the mark belongs to the float variable and is not seen through another type.
    EXPECT_FALSE(actor->IsVariableChanged<NiPoint3>(CURVERADIUS)) << "another type's table";
}
} // namespace
