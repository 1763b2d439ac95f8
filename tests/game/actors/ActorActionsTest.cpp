// What an actor does on reaching the place of an action and on the ticks of an interaction,
// on the flat collision ground: the state each action leads to, doors into full and free
// buildings, the way out (whose count stops at 0), portals, fights, and the ends of an
// interaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "tests/game/actors/MotionFixture.h"

namespace actoractionstest
{
using motiontest::Anim;

// Answers the entrance check as told and keeps the news messages.
class ReactionHost : public motiontest::MotionHost
{
public:
    bool IsClient() override { return client; }
    bool AnimalsCanGetDiseases() override { return diseases; }
    bool CheckEntrance(GameObjectPtr, GameObjectPtr) override
    {
        ++entranceChecks;
        return entrance;
    }
    void AddMessage(const String& reporter, const String& label, const WString& name, uint32 id) override
    {
        messages.push_back(std::string(reporter.c_str()) + " " + label.c_str() + " " +
                           std::string(name.begin(), name.end()) + " " + std::to_string(id));
    }
    bool client = false;
    bool diseases = true;
    bool entrance = true;
    int entranceChecks = 0;
    std::vector<std::string> messages;
};

class ActionsTest : public motiontest::MotionTest
{
protected:
    void TearDown() override
    {
        for (uint32 id = 1; id <= 6; ++id)
            if (GameObject* object = GameObjectManager::GetInstance()->PeekObject(id))
                object->SetPath(nullptr);
        MotionTest::TearDown();
    }
    // An actor of the state machine standing outdoors (or indoors), heading for state 2.
    GameObjectPtr Actor(uint32 id, NiPoint3 at = NiPoint3(200.5f, 200.5f, 10.0f), bool indoor = false)
    {
        GameObjectPtr actor = MakeMover(id, at);
        actor->GetVariable<bool>(INDOOR) = indoor;
        actor->GetVariable<bool>(GRAVITYMODE) = true;
        actor->AddVariable<int32>("aistate", 2);
        actor->AddVariable<int32>("aistatetarget", 2);
        actor->AddVariable<bool>("aistatechange", false);
        actor->AddVariable<String>("disease", String());
        actor->AddVariable<WString>("objectname", WString(u"Bella"));
        return actor;
    }
    GameObjectPtr Door(uint32 id, NiPoint3 dimension = NiPoint3(10.0f, 20.0f, 20.0f))
    {
        GameObjectPtr door = Thing(id, NiPoint3(400.5f, 400.5f, 10.0f), dimension);
        door->AddVariable<bool>("door", true);
        return door;
    }
    static int32 Target(const GameObjectPtr& actor) { return actor->GetVariable<int32>(AISTATETARGET); }
    static bool Indoor(const GameObjectPtr& actor) { return actor->GetVariable<bool>(INDOOR); }
    static int32 Count(const GameObjectPtr& building) { return building->GetVariable<int32>(INTERACTORCOUNT); }

    AnimCode Start(const GameObjectPtr& actor, const GameObjectPtr& interactor, int32 code)
    {
        AnimCode animation = Anim(code);
        m_controller.OnStartAction(actor, interactor, animation);
        return animation;
    }

    ReactionHost m_reactions;
    ActorController m_controller;
};

// The state each action leads to (2 outdoors and 3 indoors for the default step, none
// while the actor heads for a leave of its own or is frozen) and the animation that
// plays. 509 lies in no range of the table; 121 against a walk engages the other actor.
TEST_F(ActionsTest, EachActionLeadsToItsState)
{
    struct Case
    {
        const char* name;
        int32 code;
        bool indoor;
        int32 targetBefore;
        int32 targetAnim;
        int32 state;
        int32 animation;
        bool partnerStopped;
    };
    const Case cases[] = {
        {"509 indoors: the default step", 509, true, 2, 110, 3, 509, false},
        {"509 outdoors", 509, false, 4, 110, 2, 509, false},
        {"509 while leaving (12)", 509, true, 12, 110, 12, 509, false},
        {"509 while decaying (18)", 509, false, 18, 110, 18, 509, false},
        {"frozen (22): nothing", 113, true, 22, 110, 22, 113, false},
        {"wait", 113, false, 2, 110, 16, 113, false},
        {"spite", 408, false, 2, 110, 16, 408, false},
        {"525", 525, false, 2, 110, 16, 525, false},
        {"talk stops the partner", 434, false, 2, 110, 16, 434, true},
        {"509 is no talk", 509, false, 3, 110, 2, 509, false},
        {"run against a walk engages", 121, false, 2, 114, 16, 121, true},
        {"run against a run", 121, false, 2, 121, 16, 121, false},
        {"jump passes", 404, false, 4, 110, 4, 404, false},
        {"a leaving transition passes", 460, true, 4, 110, 4, 460, false},
        {"go indoor without interactor", 107, false, 4, 110, 2, 110, false},
        {"go outdoor without interactor", 108, true, 4, 110, 3, 110, false},
        {"stand", 110, true, 4, 110, 3, 110, false},
        {"swimming cannot start on land: a stand", 103, false, 4, 110, 4, 110, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr actor = Actor(1, NiPoint3(200.5f, 200.5f, 10.0f), c.indoor);
        actor->GetVariable<int32>(AISTATETARGET) = c.targetBefore;
        actor->GetVariable<AnimCode>(TARGETANIM) = Anim(c.targetAnim);
        GameObjectPtr partner = Actor(2, NiPoint3(230.5f, 200.5f, 10.0f));
        partner->GetVariable<float>(TARGETDIR) = 1.0f;
        const bool withPartner = c.code == 434 || c.code == 121 || c.code == 509;
        EXPECT_EQ(Start(actor, withPartner ? partner : GameObjectPtr(), c.code), Anim(c.animation));
        EXPECT_EQ(Target(actor), c.state);
        EXPECT_EQ(partner->GetVariable<float>(TARGETDIR) == -1.0f, c.partnerStopped);
        m_world->RemoveObject(1);
        m_world->RemoveObject(2);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

TEST_F(ActionsTest, AnOnlineClientLeavesActionsToTheLocationService)
{
    m_reactions.client = true;
    GameObjectPtr actor = Actor(1);
    EXPECT_EQ(Start(actor, GameObjectPtr(), 113), Anim(113));
    EXPECT_EQ(Target(actor), 2);
}

// An action the actor cannot play where it stands (here a door too narrow for it) becomes
// a stand without interactor.
TEST_F(ActionsTest, AnActionThatCannotStartHereBecomesAStand)
{
    GameObjectPtr actor = Actor(1);
    actor->GetVariable<AnimCode>(ANIMATION) = Anim(114);
    GameObjectPtr door = Door(2, NiPoint3(10.0f, 2.0f, 2.0f));
    EXPECT_EQ(Start(actor, door, 107), Anim(110));
    EXPECT_EQ(ActorController::GetTargetAnimation(actor), Anim(110));
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 0u);
    EXPECT_EQ(Target(actor), 2) << "no state request";
    EXPECT_EQ(m_reactions.entranceChecks, 0);
}

// A building with room lets the actor walk in (counted once, the actor indoors and
// walking); a full one, or a refusal at the entrance, leaves it standing outdoors with the
// default step.
TEST_F(ActionsTest, ADoorLetsActorsIntoABuildingWithRoomOnly)
{
    struct Case
    {
        const char* name;
        int32 count;
        bool entrance;
        bool enters;
        int32 checks;
    };
    const Case cases[] = {
        {"room for one more", 1, true, true, 1},
        {"full at 2 of 2", 2, true, false, 0},
        {"refused at the entrance", 0, false, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_reactions.entrance = c.entrance;
        m_reactions.entranceChecks = 0;
        GameObjectPtr actor = Actor(1, NiPoint3(380.5f, 400.5f, 10.0f));
        GameObjectPtr door = Door(2);
        GameObjectPtr building = Building(3, door, c.count, 2);
        const AnimCode animation = Start(actor, door, 107);
        EXPECT_EQ(m_reactions.entranceChecks, c.checks);
        EXPECT_EQ(Indoor(actor), c.enters);
        EXPECT_EQ(ActorController::HasPath(actor), c.enters);
        EXPECT_EQ(Count(building), c.enters ? c.count + 1 : c.count);
        if (c.enters)
        {
            EXPECT_EQ(animation, Anim(114));
            EXPECT_EQ(ActorController::GetTargetAnimation(actor), Anim(108)) << "arrives to come out again";
            EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 3u);
            EXPECT_EQ(Target(actor), 2) << "no state request";
        }
        else
        {
            EXPECT_EQ(animation, Anim(110));
            EXPECT_EQ(ActorController::GetTargetAnimation(actor), Anim(110));
            EXPECT_EQ(Target(actor), 2);
        }
        actor->SetPath(nullptr);
        m_world->RemoveObject(1);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

// An actor standing in the building as its interactor keeps the next one out, even with
// room by the count; one standing there for something else does not.
TEST_F(ActionsTest, AnActorInsideTheBuildingKeepsOthersOut)
{
    for (const bool itsInteractor : {true, false})
    {
        SCOPED_TRACE(itsInteractor);
        GameObjectPtr actor = Actor(1, NiPoint3(380.5f, 400.5f, 10.0f));
        GameObjectPtr door = Door(2);
        GameObjectPtr building = Building(3, door, 0, 2);
        GameObjectPtr inside = Actor(4, NiPoint3(420.5f, 400.5f, 10.0f));
        inside->GetVariable<uint32>(INTERACTORID) = itsInteractor ? 3u : 2u;
        CollisionSystemImpl::IdSet near;
        ASSERT_TRUE(m_world->FindOverlappingObjects(building, near, true, false)) << "the one inside is found";
        EXPECT_EQ(Start(actor, door, 107), Anim(itsInteractor ? 110 : 114));
        EXPECT_EQ(Count(building), itsInteractor ? 0 : 1);
        actor->SetPath(nullptr);
        m_world->RemoveObject(1);
        m_world->RemoveObject(4);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

// A walker kept out asks again at its next try: it goes in once the one inside has taken up
// something else, walked away from the building or gone from the game, and waits on while
// another has come in as its interactor meanwhile.
TEST_F(ActionsTest, AWaitingActorGoesInOnceTheOneInsideHasLeft)
{
    enum class Leave
    {
        kOtherInteractor,
        kWalksAway,
        kRemoved,
        kAnotherComesIn,
    };
    struct Case
    {
        const char* name;
        Leave leave;
        bool enters;
    };
    const Case cases[] = {
        {"takes up another interactor", Leave::kOtherInteractor, true},
        {"walks away from the building", Leave::kWalksAway, true},
        {"gone from the game", Leave::kRemoved, true},
        {"another came in as it left", Leave::kAnotherComesIn, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr actor = Actor(1, NiPoint3(380.5f, 400.5f, 10.0f));
        GameObjectPtr door = Door(2);
        GameObjectPtr building = Building(3, door, 0, 2);
        GameObjectPtr inside = Actor(4, NiPoint3(420.5f, 400.5f, 10.0f));
        inside->GetVariable<uint32>(INTERACTORID) = 3u;
        EXPECT_EQ(Start(actor, door, 107), Anim(110)) << "kept out";
        EXPECT_EQ(Start(actor, door, 107), Anim(110)) << "kept out at the next try";
        switch (c.leave)
        {
        case Leave::kOtherInteractor:
            inside->GetVariable<uint32>(INTERACTORID) = 2u;
            break;
        case Leave::kWalksAway:
            ASSERT_TRUE(m_world->MoveObjectTo(inside, NiPoint3(200.5f, 200.5f, 10.0f)));
            break;
        case Leave::kRemoved:
            m_world->RemoveObject(4);
            inside = GameObjectPtr();
            GameObjectManager::GetInstance()->RemoveObject(4);
            break;
        case Leave::kAnotherComesIn:
            Actor(5, NiPoint3(421.5f, 401.5f, 10.0f))->GetVariable<uint32>(INTERACTORID) = 3u;
            inside->GetVariable<uint32>(INTERACTORID) = 2u;
            break;
        }
        EXPECT_EQ(Start(actor, door, 107), Anim(c.enters ? 114 : 110));
        EXPECT_EQ(Count(building), c.enters ? 1 : 0);
        actor->SetPath(nullptr);
        for (uint32 id : {1u, 4u, 5u})
            m_world->RemoveObject(id);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

// Out through the door: the actor is outdoors and stopped, and the building counts one
// fewer, but never below 0 (for an actor that never came in). Inside a building 108 is a
// stand there in state 3.
TEST_F(ActionsTest, LeavingThroughTheDoorCountsDownToZeroOnly)
{
    for (const int32 count : {1, 0})
    {
        SCOPED_TRACE(count);
        GameObjectPtr actor = Actor(1, NiPoint3(380.5f, 400.5f, 10.0f), true);
        actor->GetVariable<float>(TARGETDIR) = 1.0f;
        GameObjectPtr door = Door(2);
        GameObjectPtr building = Building(3, door, count, 2);
        EXPECT_EQ(Start(actor, door, 108), Anim(110));
        EXPECT_FALSE(Indoor(actor));
        EXPECT_EQ(actor->GetVariable<float>(TARGETDIR), -1.0f) << "stopped";
        EXPECT_EQ(Count(building), 0);
        EXPECT_EQ(Target(actor), 2) << "no state request";
        m_world->RemoveObject(1);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }

    GameObjectPtr actor = Actor(1, NiPoint3(380.5f, 400.5f, 10.0f), true);
    GameObjectPtr building = Building(3, Door(2), 1, 2);
    EXPECT_EQ(Start(actor, building, 108), Anim(110));
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 3u);
    EXPECT_EQ(Target(actor), 3);
    EXPECT_EQ(Count(building), 1);
}

// A portal moves the actor to its target and out of the world here; to the lounge only
// the current user's players go, others lose their location.
TEST_F(ActionsTest, PortalsMoveActorsToTheirTargets)
{
    class Avatar : public ObjectsHost
    {
    public:
        CurrentUser GetCurrentUser() override { return {1, avatar}; }
        GameObjectPtr avatar;
    } objects;
    ObjectsHost::Install(&objects);
    struct Case
    {
        const char* name;
        const char* state;
        int32 player;
        const char* expectedState;
        const char16_t* expectedLocation;
    };
    const Case cases[] = {
        {"to the airport", "airport", 3, "airport", u"north"},
        {"to the lounge, the user's player", "lounge", 2, "lounge", u"north"},
        {"to the lounge, another player", "lounge", 3, "", u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        objects.avatar = Thing(5, NiPoint3(100.5f, 100.5f, 10.0f));
        objects.avatar->AddVariable<int32>("playernumber", 2);
        GameObjectPtr actor = Actor(1, NiPoint3(380.5f, 400.5f, 10.0f));
        actor->AddVariable<int32>("playernumber", c.player);
        actor->AddVariable<String>("appstate", String("outdoor"));
        actor->AddVariable<WString>("applocation", WString(u"south"));
        actor->AddVariable<bool>("active", true);
        GameObjectPtr portal = Thing(2, NiPoint3(400.5f, 400.5f, 10.0f));
        portal->AddVariable<bool>("portal", true);
        portal->AddVariable<String>("targetstate", String(c.state));
        portal->AddVariable<WString>("targetlocation", WString(u"north"));
        Start(actor, portal, 107);
        EXPECT_EQ(actor->GetVariable<String>(APPSTATE), String(c.expectedState));
        EXPECT_EQ(actor->GetVariable<WString>(APPLOCATION), WString(c.expectedLocation));
        EXPECT_FALSE(actor->GetVariable<bool>(ACTIVE));
        EXPECT_EQ(Target(actor), 2);
        objects.avatar = GameObjectPtr();
        m_world->RemoveObject(1);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    ObjectsHost::Install(nullptr);
}

// A fight hurts an animal (it runs, state 5) and reports a healthy one injured while the
// location lets animals fall ill; a decaying visitor is no victim and the fighter rests.
TEST_F(ActionsTest, AFightHurtsAnimalsAndReportsTheInjury)
{
    struct Case
    {
        const char* name;
        const char* kind;
        int32 victimTarget;
        bool diseases;
        const char* disease;
        bool hurt;
        bool reported;
    };
    const Case cases[] = {
        {"a healthy animal", "animal", 2, true, "", true, true},
        {"diseases off", "animal", 2, false, "", true, false},
        {"already ill", "animal", 2, true, "flu", true, false},
        {"a visitor", "visitor", 2, true, "", true, true},
        {"a decaying visitor", "visitor", 18, true, "", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_reactions.diseases = c.diseases;
        m_reactions.messages.clear();
        GameObjectPtr actor = Actor(1);
        actor->GetVariable<int32>(AISTATETARGET) = 4;
        GameObjectPtr victim = Actor(2, NiPoint3(230.5f, 200.5f, 10.0f));
        victim->AddVariable<bool>(c.kind, true);
        victim->GetVariable<int32>(AISTATETARGET) = c.victimTarget;
        victim->GetVariable<String>(DISEASE) = String(c.disease);
        Start(actor, victim, 117);
        EXPECT_EQ(Target(victim), c.hurt ? 5 : c.victimTarget);
        EXPECT_EQ(ActorController::GetTargetAnimation(victim), Anim(c.hurt ? 118 : 0));
        EXPECT_EQ(victim->GetVariable<uint32>(INTERACTORID), c.hurt ? 1u : 0u) << "hurt by the fighter";
        EXPECT_EQ(Target(actor), c.hurt ? 4 : 2);
        EXPECT_EQ(m_reactions.messages,
                  c.reported ? std::vector<std::string>{"reporter injured Bella 2"} : std::vector<std::string>{});
        m_world->RemoveObject(1);
        m_world->RemoveObject(2);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

// Lists and links naming objects that are gone: the first animated child that lives
// stands with its parent; a door whose building is gone leaves the actor standing outdoors,
// and the way out through it only brings the actor outdoors.
TEST_F(ActionsTest, ObjectsThatAreGoneAreSkipped)
{
    GameObjectPtr actor = Actor(1);
    GameObjectPtr plain = Thing(3, NiPoint3(100.5f, 100.5f, 10.0f));
    GameObjectPtr animated = Thing(4, NiPoint3(120.5f, 100.5f, 10.0f));
    for (const GameObjectPtr& child : {plain, animated})
        child->AddVariable<AnimCode>("animation", Anim(0));
    animated->AddVariable<uint32>("actoranim", 1u);
    actor->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{99, 3, 4});
    EXPECT_EQ(Start(actor, GameObjectPtr(), 110), Anim(110));
    EXPECT_EQ(plain->GetVariable<AnimCode>(ANIMATION), Anim(0));
    EXPECT_EQ(animated->GetVariable<AnimCode>(ANIMATION), Anim(110));

    GameObjectPtr door = Door(2);
    Building(5, door, 0, 2);
    GameObjectManager::GetInstance()->RemoveObject(5);
    actor->GetVariable<int32>(AISTATETARGET) = 4;
    EXPECT_EQ(Start(actor, door, 107), Anim(110));
    EXPECT_FALSE(Indoor(actor));
    EXPECT_EQ(Target(actor), 2);
    EXPECT_EQ(m_reactions.entranceChecks, 0);

    actor->GetVariable<bool>(INDOOR) = true;
    EXPECT_EQ(Start(actor, door, 108), Anim(110));
    EXPECT_FALSE(Indoor(actor));
}

// The ticks of state 16: true while the interaction goes on; false, with the next state,
// when the interactor is gone, the target is a stand or a sit, or a wait has lasted 20 s.
TEST_F(ActionsTest, AnInteractionEndsWithItsNextState)
{
    struct Case
    {
        const char* name;
        int32 animation;
        int32 targetAnim;
        float moveTime;
        float blendTime;
        uint32 interactorId;
        bool indoor;
        bool goesOn;
        int32 state;
    };
    const Case cases[] = {
        {"playing", 434, 434, 0.0f, 0.0f, 0, false, true, 16},
        {"blending, even with the interactor gone", 434, 434, 0.0f, 1.0f, 77, false, true, 16},
        {"the interactor is gone", 434, 434, 0.0f, 0.0f, 77, true, false, 3},
        {"a stand", 434, 110, 0.0f, 0.0f, 0, false, false, 2},
        {"a sit indoors", 434, 129, 0.0f, 0.0f, 0, true, false, 3},
        {"waiting 19.9 s", 113, 113, 19.9f, 0.0f, 0, false, true, 16},
        {"waiting 20 s", 113, 113, 20.0f, 0.0f, 0, false, false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr actor = Actor(1, NiPoint3(200.5f, 200.5f, 10.0f), c.indoor);
        actor->GetVariable<int32>(AISTATETARGET) = 16;
        actor->GetVariable<AnimCode>(ANIMATION) = Anim(c.animation);
        actor->GetVariable<AnimCode>(TARGETANIM) = Anim(c.targetAnim);
        actor->GetVariable<float>(MOVETIME) = c.moveTime;
        actor->GetVariable<float>(BLENDTIME) = c.blendTime;
        actor->GetVariable<uint32>(INTERACTORID) = c.interactorId;
        EXPECT_EQ(m_controller.OnInteractionTick(actor, GameObjectPtr(), Anim(c.animation)), c.goesOn);
        EXPECT_EQ(Target(actor), c.state);
        m_world->RemoveObject(1);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}
} // namespace actoractionstest
