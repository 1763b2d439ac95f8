// The quest actors' state handler, row by row: the start, the outdoor choice with its gravity
// and link rows, the way, the animation watch, the waiting states, the decay and what is
// never handled.
#include <string>
#include <utility>
#include <vector>

#include "base/gameobject/ObjectLinkManager.h"
#include "game/people/QuestActorController.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace
{
using namespace peopletest;
using Watched = std::vector<std::pair<uint32, AnimCode>>; // (interactor id, animation)

// The actor base's choices scripted and counted; each notes the query bounds it ran under.
class ScriptedQuestActor : public QuestActorController
{
public:
    bool FollowLeader(GameObjectPtr, AnimCode animation) override
    {
        followed.push_back(animation);
        return Noted(follow);
    }
    bool ChooseNeedTarget(GameObjectPtr, int32&, bool hereOnly) override { return Noted(!hereOnly && chooseNeed); }
    bool ChooseWalkTarget(GameObjectPtr) override { return Noted(chooseWalk); }
    bool PlayIdleAnimation(GameObjectPtr) override { return Noted(++idlePlays > 0); }
    bool WalkToIndoorSpot(GameObjectPtr, GameObjectPtr) override { return Noted(indoorSpot); }
    bool OnInteractionTick(GameObjectPtr, GameObjectPtr interactor, AnimCode animation) override
    {
        watched.emplace_back(interactor ? interactor->GetId() : 0u, animation);
        return Noted(true);
    }

    bool follow = false;
    bool chooseNeed = false;
    bool chooseWalk = false;
    bool indoorSpot = false;
    int32 idlePlays = 0;
    std::vector<AnimCode> followed;
    Watched watched;
    std::vector<int32> bounds;

private:
    bool Noted(bool result)
    {
        bounds.push_back(COLLISIONSYSTEM()->m_iQueryRadius);
        return result;
    }
};

class QuestActorTest : public PeopleTest
{
protected:
    GameObjectPtr QuestActor(int32 state)
    {
        GameObjectPtr actor = AddInState(u"questactor", state);
        actor->GetVariable<bool>(GRAVITYMODE) = true;
        actor->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>());
        actor->AddVariable<float>("influenceradius", 30.0f);
        actor->AddVariable<String>("disease", String("flu"));
        return actor;
    }
    void LinkTo(const GameObjectPtr& actor)
    {
        GameObjectPtr leader = AddActor(u"leader", false);
        leader->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>());
        ObjectLinkManager::GetInstance()->Link(actor, leader);
        ASSERT_NE(ObjectLinkManager::GetInstance()->GetLinkedId(actor, 0), 0u);
    }
    ScriptedQuestActor m_controller;
};

// Its first update asks for outdoors, indoors too, with smooth curves, and enters it before
// the update ends.
TEST_F(QuestActorTest, AFreshQuestActorIsOutdoorsWithSmoothCurvesAfterItsFirstUpdate)
{
    for (bool indoor : {false, true})
    {
        GameObjectPtr actor = QuestActor(1);
        actor->GetVariable<bool>(INDOOR) = indoor;
        m_controller.OnAddObject(actor);
        m_controller.OnUpdate(actor);
        EXPECT_EQ(State(actor), 2) << indoor;
        EXPECT_FALSE(Pending(actor)) << indoor;
        EXPECT_EQ(actor->GetVariable<uint16>(SMOOTHMODE), 2) << indoor;
    }
}

// Outdoors the rows are tried in order and the first that applies ends the tick.
TEST_F(QuestActorTest, OutdoorsTheFirstRowThatAppliesDecides)
{
    struct Case
    {
        const char* what;
        bool gravity;
        bool linked;
        bool follow;
        int32 animation;
        int32 targetAnimation;
        bool chooseNeed;
        bool chooseWalk;
        int32 state;
        int32 targetAfter;
        size_t followCalls;
        int32 idlePlays;
    };
    const Case cases[] = {
        {"no gravity, linked", false, true, true, 110, 110, true, true, 2, 110, 0, 0},
        {"no gravity", false, false, false, 110, 110, true, true, 2, 110, 0, 0},
        {"linked, not kept near", true, true, false, 110, 110, true, true, 2, 110, 1, 0},
        {"linked, kept near", true, true, true, 110, 110, false, false, 5, 110, 1, 0},
        {"attached", true, false, false, 129, 114, true, true, 2, 114, 0, 1},
        {"not standing", true, false, false, 110, 114, true, true, 2, 110, 0, 0},
        {"a need", true, false, false, 110, 130, true, false, 5, 130, 0, 0},
        {"a walk", true, false, false, 110, 110, false, true, 5, 110, 0, 0},
        {"nothing to do", true, false, false, 110, 110, false, false, 2, 110, 0, 0},
    };
    for (const Case& c : cases)
    {
        GameObjectPtr actor = QuestActor(2);
        actor->GetVariable<bool>(GRAVITYMODE) = c.gravity;
        if (c.linked)
            LinkTo(actor);
        actor->GetVariable<AnimCode>(ANIMATION) = AnimCode(c.animation);
        actor->GetVariable<AnimCode>(TARGETANIM) = AnimCode(c.targetAnimation);
        m_controller.follow = c.follow;
        m_controller.chooseNeed = c.chooseNeed;
        m_controller.chooseWalk = c.chooseWalk;
        m_controller.followed.clear();
        m_controller.idlePlays = 0;
        EXPECT_TRUE(m_controller.HandleState(actor, 1, nullptr, 2)) << c.what;
        m_controller.ProcessStateChange(actor);
        EXPECT_EQ(State(actor), c.state) << c.what;
        EXPECT_EQ(actor->GetVariable<AnimCode>(TARGETANIM), c.targetAfter) << c.what;
        EXPECT_EQ(m_controller.followed.size(), c.followCalls) << c.what;
        for (AnimCode animation : m_controller.followed)
            EXPECT_EQ(animation, AnimCode(110)) << c.what;
        EXPECT_EQ(m_controller.idlePlays, c.idlePlays) << c.what;
        // A quest actor keeps its walk when a way starts, even with a disease.
        EXPECT_EQ(actor->GetVariable<uint32>(WALKANIMATION), 114u) << c.what;
    }
}

// Under way a linked actor only keeps near its link; the others watch the walk.
TEST_F(QuestActorTest, UnderWayALinkedActorKeepsNearItsLinkUntilThatStops)
{
    struct Case
    {
        const char* what;
        bool linked;
        bool follow;
        cPosition target;
        bool indoor;
        int32 state;
    };
    const Case cases[] = {
        {"linked, kept near", true, true, cPosition(20, 30, 0), false, 5},
        {"linked, no longer", true, false, cPosition(20, 30, 0), true, 2},
        {"arrived indoors", false, false, cPosition(20, 30, 0), true, 3},
        {"arrived outdoors", false, false, cPosition(20, 30, 0), false, 2},
    };
    for (const Case& c : cases)
    {
        GameObjectPtr actor = QuestActor(5);
        if (c.linked)
            LinkTo(actor);
        actor->GetVariable<cPosition>(POSITION) = cPosition(20, 30, 0);
        actor->GetVariable<cPosition>(TARGETPOS) = c.target;
        actor->GetVariable<bool>(INDOOR) = c.indoor;
        m_controller.follow = c.follow;
        m_controller.HandleMessage(actor, 1, nullptr);
        EXPECT_EQ(State(actor), c.state) << c.what;
    }
}

// Indoors without an interactor goes outdoors; with an indoor spot the way starts.
TEST_F(QuestActorTest, IndoorsTheInteractorLeadsTheWay)
{
    GameObjectPtr building = AddActor(u"building", false);
    struct Case
    {
        bool interactor;
        int32 state;
    };
    for (const Case& c : {Case{false, 2}, Case{true, 5}})
    {
        GameObjectPtr actor = QuestActor(3);
        actor->GetVariable<uint32>(INTERACTORID) = c.interactor ? building->GetId() : 0;
        m_controller.indoorSpot = true;
        m_controller.HandleMessage(actor, 1, nullptr);
        EXPECT_EQ(State(actor), c.state) << c.interactor;
    }
}

// States 2, 3, 5 and 16 bound the queries to the actor while they work and clear them after;
// the animation watch gets the interactor and the running animation.
TEST_F(QuestActorTest, TheBusyStatesBoundTheirQueriesAndTheAnimationIsWatched)
{
    GameObjectPtr bench = AddActor(u"bench", false);
    for (int32 state : {2, 3, 5, 16})
    {
        GameObjectPtr actor = QuestActor(state);
        LinkTo(actor);
        actor->GetVariable<uint32>(INTERACTORID) = bench->GetId();
        actor->GetVariable<AnimCode>(ANIMATION) = AnimCode(129);
        m_controller.bounds.clear();
        m_controller.watched.clear();
        COLLISIONSYSTEM()->m_iQueryRadius = 77;
        EXPECT_TRUE(m_controller.HandleState(actor, 1, nullptr, state)) << state;
        EXPECT_EQ(COLLISIONSYSTEM()->m_iQueryRadius, 0) << state;
        EXPECT_FALSE(m_controller.bounds.empty()) << state;
        for (int32 radius : m_controller.bounds)
            EXPECT_EQ(radius, 30) << state;
        const Watched watched{{bench->GetId(), AnimCode(129)}};
        EXPECT_EQ(m_controller.watched, state == 16 ? watched : Watched()) << state;
    }
}

// Only ticks are handled, and a message of kind 3 in state 0; the waiting states hold; an
// unknown state is not handled; a client or a replay handles nothing.
TEST_F(QuestActorTest, OnlyTicksAndStateZerosMessageAreHandled)
{
    ActorMessage accepted;
    accepted.kind = 3;
    ActorMessage other;
    other.kind = 5;
    for (int32 state : {0, 1, 2, 3, 4, 5, 16, 18, 22})
    {
        GameObjectPtr actor = QuestActor(state);
        for (int32 event : {3, 4})
            EXPECT_FALSE(m_controller.HandleState(actor, event, nullptr, state)) << event << " in " << state;
        EXPECT_EQ(m_controller.HandleState(actor, 2, &accepted, state), state == 0) << state;
        EXPECT_FALSE(m_controller.HandleState(actor, 2, &other, state)) << state;
    }
    for (int32 state : {0, 4, 22})
    {
        GameObjectPtr actor = QuestActor(state);
        EXPECT_TRUE(m_controller.HandleState(actor, 1, nullptr, state)) << state;
        EXPECT_FALSE(Pending(actor)) << state;
    }
    EXPECT_FALSE(m_controller.HandleState(QuestActor(7), 1, nullptr, 7));

    for (bool client : {true, false})
    {
        SetFollowing(client, !client);
        for (int32 state : {0, 1, 2, 18, 22})
        {
            GameObjectPtr actor = QuestActor(state);
            actor->AddVariable<float>("decay", 0.5f);
            actor->AddVariable<float>("decayspeed", 100.0f);
            EXPECT_FALSE(m_controller.HandleState(actor, 1, nullptr, state)) << state;
            EXPECT_FALSE(m_controller.HandleState(actor, 2, &accepted, 0)) << state;
            EXPECT_FALSE(Pending(actor)) << state;
            EXPECT_EQ(actor->GetVariable<uint16>(SMOOTHMODE), 0) << state;
            EXPECT_EQ(actor->GetVariable<float>(DECAY), 0.5f) << state;
        }
    }
}

// DECAYSPEED 1 without MAXDECAY: one per day of ticks; the update whose step reaches 1
// destroys the actor with DECAY exactly 1.
TEST_F(QuestActorTest, ADecayingQuestActorVanishesAfterADayAtSpeedOne)
{
    m_controller.m_iInterval = 10;
    GameObjectPtr actor = QuestActor(18);
    actor->AddVariable<float>("decay", 0.0f);
    actor->AddVariable<float>("decayspeed", 1.0f);
    int32 updates = 0;
    while (Exists(actor) && updates < 100)
    {
        m_controller.OnUpdate(actor);
        ++updates;
    }
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(actor->GetVariable<float>(DECAY), 1.0f);
}
} // namespace
