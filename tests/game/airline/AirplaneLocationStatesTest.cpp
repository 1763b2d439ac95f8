// An airplane in the 3D locations, on the flat collision ground: the ticks of its moving
// states take it straight toward its target by its speed, an action it cannot take up where
// it stands leaves it standing, and the indication hook keeps its notes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "tests/game/actors/MotionFixture.h"

namespace
{
using motiontest::Anim;

// Both calls are written into one list, so the tests check their order as well as their contents.
struct NoteHost : AirlineHost
{
    void AddObjectNote(uint32 id, const String& label) override
    {
        notes.push_back("add " + std::to_string(id) + " " + label.c_str());
    }
    void ClearObjectNotes(uint32 id) override { notes.push_back("clear " + std::to_string(id)); }
    std::vector<std::string> notes;
};

class AirplaneLocationStatesTest : public motiontest::MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        AirlineHost::Install(&m_airline);
    }
    void TearDown() override
    {
        // The installed host is a member of this test object and is destroyed with it, so it is
        // taken out before the base tears down.
        AirlineHost::Install(nullptr);
        MotionTest::TearDown();
    }
    // Standing outdoors at (200, 200) in state 2, without speed or target.
    GameObjectPtr Airplane()
    {
        // The id is fixed at 7 and reappears in the expected notes. Since each row of a test makes
        // this airplane anew, the rows end by removing the objects.
        GameObjectPtr airplane = MakeMover(7, NiPoint3(200.0f, 200.0f, 10.0f));
        airplane->AddVariable<bool>("airplane", true);
        airplane->AddVariable<float>("speed", 0.0f);
        airplane->AddVariable<int32>("aistate", 2);
        airplane->AddVariable<int32>("aistatetarget", 2);
        airplane->AddVariable<bool>("aistatechange", false);
        airplane->AddVariable<WString>("indicationobjectvisualisation", WString(u"fuel"));
        return airplane;
    }
    AirplaneController m_controller;
    NoteHost m_airline;
};

TEST_F(AirplaneLocationStatesTest, TheMovingStatesStepStraightTowardTheTargetBySpeed)
{
    // One tick adds the speed to x, so 200 + 10 = 210. At speed 250 the step would end at 450 but
    // stops at the target's 300. Zero or negative speed moves nothing, so the airplane is not
    // driven backwards.
    const struct
    {
        int32 state;
        float speed;
        bool target;
        float x;
    } cases[] = {
        {2, 10.0f, true, 210.0f},  {5, 10.0f, true, 210.0f},  {16, 10.0f, true, 210.0f},
        // No overshoot; nothing without a speed or a target; the frozen state stands.
        {5, 250.0f, true, 300.0f}, {2, 0.0f, true, 200.0f},   {2, -5.0f, true, 200.0f},
        {2, 10.0f, false, 200.0f}, {22, 10.0f, true, 200.0f},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr airplane = Airplane();
        airplane->GetVariable<float>(SPEED) = c.speed;
        // A row without a target leaves TARGETPOS as it was made, which must count as having no
        // target.
        if (c.target)
            airplane->GetVariable<cPosition>(TARGETPOS) = At(300, 200);
        // The mark is set by hand beforehand, so finding it cleared shows that the move itself did
        // it.
        m_world->m_bPathQueryRan = true;
        // Message 1 is the tick. The frozen state 22 also answers true, although it moves nothing:
        // the message counts as handled.
        EXPECT_TRUE(m_controller.HandleState(airplane, 1, nullptr, c.state)) << c.state;
        EXPECT_NEAR(Place(airplane).x, c.x, 1e-3f) << c.state << " at speed " << c.speed;
        EXPECT_NEAR(Place(airplane).y, 200.0f, 1e-3f);
        // State 22 makes no move, so the mark set above is not examined for it.
        if (c.state != 22)
        {
            EXPECT_FALSE(m_world->m_bPathQueryRan) << "the move leaves no query mark";
        }
        // The same state refuses message 3, and the airplane has to be the one just moved, so this
        // comes before the objects are removed.
        EXPECT_FALSE(m_controller.HandleState(airplane, 3, nullptr, c.state)) << "only ticks move";
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

TEST_F(AirplaneLocationStatesTest, AnActionStartsWhereTheAirplaneMayTakeItUpElseItStands)
{
    // Start is the animation asked for, animation the one left after the call. Just the swim on
    // land is exchanged, 103 for 110. In the rows for decaying, frozen and the client 103 passes
    // through and the state target is kept.
    const struct
    {
        const char* what;
        int32 target;
        int32 start;
        bool client;
        int32 animation, stateTarget;
    } cases[] = {
        // The actor base's default step: outdoors to the idle state.
        {"at its place", 4, 509, false, 509, 2},
        // A swim cannot start on land: the airplane stands, with no state request.
        {"a swim on land", 4, 103, false, 110, 4},
        {"decaying", 18, 103, false, 103, 18},
        {"frozen", 22, 103, false, 103, 22},
        {"an online client", 4, 103, true, 103, 4},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr airplane = Airplane();
        airplane->GetVariable<int32>(AISTATETARGET) = c.target;
        // Differs from the normal host in one answer, so the client row tests nothing but that
        // question.
        struct ClientHost : motiontest::MotionHost
        {
            bool IsClient() override { return true; }
        };
        std::optional<ClientHost> client;
        if (c.client)
            client.emplace();
        AnimCode animation = Anim(c.start);
        // The animation goes in by reference, and the controller may exchange it for another one.
        m_controller.OnStartAction(airplane, GameObjectPtr(), animation);
        client.reset();
        // The normal host is put back once the client host is gone, so neither the checks below
        // nor the next row reach a destroyed object.
        ActorHost::Install(&m_host);
        EXPECT_EQ(int32(animation), c.animation) << c.what;
        EXPECT_EQ(airplane->GetVariable<int32>(AISTATETARGET), c.stateTarget) << c.what;
        // A target animation is requested just where the airplane is made to stand; in the other
        // rows it stays 0.
        EXPECT_EQ(int32(TargetAnimation(airplane)), c.animation == 110 ? 110 : 0) << c.what;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

TEST_F(AirplaneLocationStatesTest, TheIndicationHookClearsTheNotesOrTheIndicationThenNotesHappy)
{
    // Kind 1 clears the airplane's notes and keeps the indication "fuel"; kind 0 empties the
    // indication and clears no notes. Both then add the note happy, and for kind 1 it has to come
    // after the clearing or it would be lost.
    const struct
    {
        int32 kind;
        std::vector<std::string> notes;
        WString indication;
    } cases[] = {
        {1, {"clear 7", "add 7 happy"}, u"fuel"},
        {0, {"add 7 happy"}, u""},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr airplane = Airplane();
        m_airline.notes.clear();
        m_controller.UpdateCondition(airplane, c.kind);
        EXPECT_EQ(m_airline.notes, c.notes) << c.kind;
        EXPECT_EQ(airplane->GetVariable<WString>(INDICATIONOBJECTVISUALISATION), c.indication) << c.kind;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    // A call without an airplane has to return without doing harm; there is no value to check.
    m_controller.UpdateCondition(GameObjectPtr(), 1);
}
} // namespace
