// The frame the people's state machines share, on a controller built on it the way each
// people controller is: the start, the guard, the query bounds of a branch and the decay.
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "game/people/PeopleFrame.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace
{
using namespace peopletest;
using Trace = std::vector<std::pair<int32, int32>>; // (event, state) as the handler was asked

// Start goes indoors or outdoors; state 2's branch is bounded and may leave early; 18 decays;
// the guard answers as the controller's kind does (staff: handled).
class FrameController : public ActorController
{
public:
    bool HandleState(GameObjectPtr object, int32 event, ActorMessage*, int32 state) override
    {
        trace.emplace_back(event, state);
        if (!object || PeopleFrame::IsBehaviourOff())
            return answerWhileOff;
        if (event == PeopleFrame::kEventEnter)
            return state == PeopleFrame::kStateStart;
        if (event != PeopleFrame::kEventTick)
            return false;
        switch (state)
        {
        case PeopleFrame::kStateAny:
            return true;
        case PeopleFrame::kStateStart:
            SetAIStateTarget(object, object->GetBoolVariable(INDOOR) ? PeopleFrame::kStateIndoors
                                                                     : PeopleFrame::kStateOutdoors);
            return true;
        case PeopleFrame::kStateOutdoors:
        {
            const PeopleFrame::QueryScope bounds(*this, object);
            Note();
            if (leaveEarly)
                return true;
            SetAIStateTarget(object, PeopleFrame::kStateWaiting);
            Note();
            return true;
        }
        case PeopleFrame::kStateDecaying:
            destroyed = PeopleFrame::StepDecay(object, m_iInterval);
            return true;
        default:
            return false;
        }
    }
    Trace TakeTrace() { return std::exchange(trace, {}); }
    void Note() { bounds.emplace_back(COLLISIONSYSTEM()->m_iQueryRadius, COLLISIONSYSTEM()->m_kQueryCentre); }

    Trace trace;
    bool answerWhileOff = false;
    bool leaveEarly = false;
    bool destroyed = false;
    std::vector<std::pair<int32, cPosition>> bounds;
};

class PeopleFrameTest : public PeopleTest
{
protected:
    FrameController m_controller;
};

// A new object enters state 1 on joining; its first tick asks for 2, or 3 indoors, which is
// entered before the update ends. The handled tick still reaches state 0, the handled enter
// does not.
TEST_F(PeopleFrameTest, ANewObjectStartsAndIsOutdoorsOrIndoorsAfterItsFirstUpdate)
{
    for (bool indoor : {false, true})
    {
        GameObjectPtr actor = AddActor(u"newcomer");
        actor->GetVariable<bool>(INDOOR) = indoor;
        m_controller.OnAddObject(actor);
        EXPECT_EQ(m_controller.TakeTrace(), (Trace{{3, 1}})) << indoor;
        m_controller.OnUpdate(actor);
        const int32 next = indoor ? 3 : 2;
        EXPECT_EQ(m_controller.TakeTrace(), (Trace{{1, 1}, {1, 0}, {4, 1}, {3, next}})) << indoor;
        EXPECT_EQ(State(actor), next) << indoor;
        EXPECT_FALSE(Pending(actor)) << indoor;
    }
}

// On a client and during a replay no handler changes anything; each kind answers its own
// way (the staff's handled, the others' not).
TEST_F(PeopleFrameTest, ClientsAndReplaysChangeNothing)
{
    struct Case
    {
        bool client;
        bool replaying;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}})
        for (bool staff : {false, true})
        {
            SetFollowing(c.client, c.replaying);
            m_controller.answerWhileOff = staff;
            GameObjectPtr starting = AddInState(u"starting", 1);
            GameObjectPtr decaying = AddInState(u"decaying", 18);
            decaying->AddVariable<float>("decay", 0.5f);
            decaying->AddVariable<float>("decayspeed", 100.0f);
            for (const GameObjectPtr& actor : {starting, decaying})
                EXPECT_EQ(m_controller.HandleState(actor, 1, nullptr, State(actor)), staff);
            m_controller.HandleMessage(starting, 1, nullptr);
            m_controller.HandleMessage(decaying, 1, nullptr);
            EXPECT_EQ(Target(starting), 1) << c.client << c.replaying;
            EXPECT_FALSE(Pending(starting));
            EXPECT_TRUE(Exists(decaying));
            EXPECT_EQ(decaying->GetVariable<float>(DECAY), 0.5f);
        }
    SetFollowing(false, false);
    GameObjectPtr starting = AddInState(u"simulated", 1);
    m_controller.HandleMessage(starting, 1, nullptr);
    EXPECT_EQ(State(starting), 2) << "the simulating instance";
}

// The branch runs with the queries bounded to the object's influence square (the radius
// truncated) and leaves them unbounded on each way out.
TEST_F(PeopleFrameTest, ABranchBoundsTheQueriesAndClearsThemOnEveryExit)
{
    for (bool early : {false, true})
    {
        GameObjectPtr actor = AddInState(u"bounded", 2);
        actor->GetVariable<cPosition>(POSITION) = cPosition(40, 50, 0);
        actor->AddVariable<float>("influenceradius", 12.75f);
        m_controller.leaveEarly = early;
        m_controller.bounds.clear();
        COLLISIONSYSTEM()->m_iQueryRadius = 77;
        m_controller.HandleMessage(actor, 1, nullptr);
        EXPECT_EQ(COLLISIONSYSTEM()->m_iQueryRadius, 0) << early;
        ASSERT_EQ(m_controller.bounds.size(), early ? 1u : 2u);
        for (const auto& [radius, centre] : m_controller.bounds)
        {
            EXPECT_EQ(radius, 12) << early;
            EXPECT_EQ(centre, cPosition(40, 50, 0)) << early;
        }
    }
}

// DECAY grows by DECAYSPEED per date-system day of 100 ticks; the step that reaches the
// limit (MAXDECAY, else 1) destroys, landing exactly on it too; one already at the limit
// stays.
TEST_F(PeopleFrameTest, DecayGrowsPerDayAndTheStepReachingTheLimitDestroys)
{
    const float none = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        float decay;
        float speed;
        float maximum; // NaN: no MAXDECAY
        int32 interval;
        float after;
        bool destroyed;
    };
    const Case cases[] = {
        {"a step short of a day", 0.0f, 1.0f, none, 5, 0.05f, false},
        {"speed 0", 0.3f, 0.0f, none, 10, 0.3f, false},
        {"passing MAXDECAY 0.5", 0.45f, 10.0f, 0.5f, 1, 0.5f, true},
        {"landing exactly on 1", 0.5f, 50.0f, none, 1, 1.0f, true},
        {"landing exactly on MAXDECAY 0.5", 0.25f, 25.0f, 0.5f, 1, 0.5f, true},
        {"at the limit on entry", 1.0f, 10.0f, none, 1, 1.0f, false},
        {"above the limit on entry", 0.7f, 10.0f, 0.5f, 1, 0.7f, false},
        {"a speed that is no number", 0.2f, none, none, 1, 0.2f, false},
    };
    for (const Case& c : cases)
    {
        GameObjectPtr actor = AddInState(u"decaying", 18);
        actor->AddVariable<float>("decay", c.decay);
        if (!std::isnan(c.speed) || std::isnan(c.maximum))
            actor->AddVariable<float>("decayspeed", c.speed);
        if (!std::isnan(c.maximum))
            actor->AddVariable<float>("maxdecay", c.maximum);
        m_controller.m_iInterval = c.interval;
        m_controller.HandleMessage(actor, 1, nullptr);
        EXPECT_FLOAT_EQ(actor->GetVariable<float>(DECAY), c.after) << c.what;
        EXPECT_EQ(m_controller.destroyed, c.destroyed) << c.what;
        EXPECT_EQ(Exists(actor), !c.destroyed) << c.what;
    }

    GameObjectPtr bare = AddInState(u"nodecay", 18);
    bare->AddVariable<float>("decayspeed", 100.0f);
    m_controller.HandleMessage(bare, 1, nullptr);
    EXPECT_TRUE(Exists(bare)) << "no DECAY: skipped";
    EXPECT_FALSE(bare->HasVariable<float>(DECAY));
}

// Over whole days: DECAYSPEED 1 from 0 takes a day of updates, whatever the interval.
TEST_F(PeopleFrameTest, DecaySpeedIsTheDecayPerDay)
{
    for (int32 interval : {1, 4, 25})
    {
        GameObjectPtr actor = AddInState(u"dayly", 18);
        actor->AddVariable<float>("decay", 0.0f);
        actor->AddVariable<float>("decayspeed", 1.0f);
        m_controller.m_iInterval = interval;
        int32 updates = 0;
        while (Exists(actor) && updates < 1000)
        {
            m_controller.HandleMessage(actor, 1, nullptr);
            ++updates;
        }
        EXPECT_NEAR(updates * interval, 100, interval) << interval;
        EXPECT_EQ(actor->GetVariable<float>(DECAY), 1.0f) << interval;
    }
}
} // namespace
