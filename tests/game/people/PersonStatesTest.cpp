// The state machine the passengers and the visitors share, run by each of their controllers:
// the first tick and the short states, the events left to state 0, and nothing on a client or
// in a replay.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/people/PersonTestSupport.h"

namespace personstatestest
{
using motiontest::Anim;

// Gives both tests one list of the person kinds, so each check runs once with the passengers'
// controller and once with the visitors'.
class PersonStatesTest : public persontest::PersonTest
{
protected:
    struct Kind
    {
        const char* name;
        // Refers to the fixture's own controller, so a Kind must not outlive the running test.
        ActorController& controller;
        // Leaves place and schedule at their defaults: each person stands at kHere, and a
        // passenger has schedule state 0.
        std::function<GameObjectPtr(uint32 id, int32 state)> add;
        // Passengers are put on the ground at the start: gravity on, smooth mode 2.
        bool grounded;
    };
    std::vector<Kind> Kinds()
    {
        return {
            {"passenger", m_passengers, [this](uint32 id, int32 state) { return AddPassenger(id, state); }, true},
            {"visitor", m_visitors, [this](uint32 id, int32 state) { return AddVisitor(id, state); }, false},
        };
    }
};

// Each row puts a fresh person in a state, sends one tick through HandleMessage, which also
// carries out the requested change, and reads the state reached. A pause, state 7, must therefore
// already read 2.
TEST_F(PersonStatesTest, OneTickTakesAPassengerOrAVisitorToItsNextState)
{
    const struct
    {
        const char* what;
        int32 state;
        bool indoor;
        int32 targetAnimation;
        int32 next;
    } cases[] = {
        {"a newcomer outdoors", 1, false, 0, 2},
        {"a newcomer indoors", 1, true, 0, 3},
        {"a hanging newcomer waits", 1, false, 161, 1},
        {"a pause lasts one tick", 7, false, 0, 2},
        {"indoors without an interactor", 3, false, 0, 2},
        {"arrived outdoors", 5, false, 0, 2},
        {"arrived indoors", 5, true, 0, 3},
        {"parked", 22, false, 0, 22},
    };
    for (const Kind& kind : Kinds())
    {
        uint32 id = 0;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
            const GameObjectPtr person = kind.add(++id, c.state);
            // A newcomer starts without gravity, though AddPassenger turned it on. Otherwise the
            // gravity check below would pass for a passenger even if the tick did nothing.
            person->GetVariable<bool>(GRAVITYMODE) = kind.grounded && c.state != 1;
            person->GetVariable<bool>(INDOOR) = c.indoor;
            // Replaces the 110 that AddPassenger sets; only the hanging row uses 161, which holds
            // state 1.
            person->GetVariable<AnimCode>(TARGETANIM) = Anim(c.targetAnimation);
            Tick(kind.controller, person);
            EXPECT_EQ(State(person), c.next);
            // The hanging newcomer is left out, as it has not left state 1 yet.
            if (c.state == 1 && c.next != 1)
            {
                EXPECT_EQ(person->GetVariable<bool>(GRAVITYMODE), kind.grounded);
                EXPECT_EQ(person->GetVariable<uint16>(SMOOTHMODE), kind.grounded ? 2 : 0);
            }
            ClearWorld(id);
        }
    }
}

// Calls HandleState directly with an explicit state, so the person's own state stays 2 while the
// handler is asked about others.
TEST_F(PersonStatesTest, OnlyStateZeroTakesMessagesAndNothingRunsOnAClientOrInAReplay)
{
    for (const Kind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        ActorController& controller = kind.controller;
        const GameObjectPtr person = kind.add(1, 2);
        ActorMessage accepted;
        accepted.kind = PeopleFrame::kMessageAccepted;
        ActorMessage other;
        other.kind = 1;
        EXPECT_TRUE(controller.HandleState(person, PeopleFrame::kEventMessage, &accepted, 0));
        EXPECT_FALSE(controller.HandleState(person, PeopleFrame::kEventMessage, &other, 0));
        for (const int32 state : {0, 1, 2, 3, 4, 5, 7, 10, 11, 12, 13, 16, 18, 22})
        {
            for (const int32 event : {PeopleFrame::kEventEnter, PeopleFrame::kEventLeave})
                EXPECT_FALSE(controller.HandleState(person, event, nullptr, state)) << state << " " << event;
            // State 0 is skipped because it takes this message, as checked above.
            if (state != 0)
            {
                EXPECT_FALSE(controller.HandleState(person, PeopleFrame::kEventMessage, &accepted, state)) << state;
            }
        }
        EXPECT_FALSE(controller.HandleState(person, PeopleFrame::kEventTick, nullptr, 6)) << "no such state";
        // The target is still the 2 it was added with, so none of these calls, not even the
        // accepted message, asked for a change.
        EXPECT_EQ(person->GetVariable<int32>(AISTATETARGET), 2);
        ClearWorld(1);

        // One round is a client without a replay, the other a replay without a network, so each
        // condition must stop the handler alone.
        for (const bool client : {true, false})
        {
            m_application.m_uNetworkMode = client ? BaseApplication::kClient : BaseApplication::kNoNetwork;
            m_people.replaying = !client;
            // State 7 would normally move on to 2 in one tick, so a target that stays 7 shows
            // nothing ran.
            const GameObjectPtr following = kind.add(1, 7);
            EXPECT_FALSE(controller.HandleState(following, PeopleFrame::kEventTick, nullptr, 7)) << client;
            EXPECT_FALSE(controller.HandleState(following, PeopleFrame::kEventTick, nullptr, 0)) << client;
            EXPECT_EQ(following->GetVariable<int32>(AISTATETARGET), 7) << client;
            ClearWorld(1);
        }
        // The next kind shares this fixture and first expects its message to be handled, so both
        // conditions are lifted here.
        m_application.m_uNetworkMode = BaseApplication::kNoNetwork;
        m_people.replaying = false;
    }
}
} // namespace personstatestest
