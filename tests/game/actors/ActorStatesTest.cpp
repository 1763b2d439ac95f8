/*
 * Drives the actor state machine through a controller that records each (event, state) question
 * before it answers, then compares the record with the expected order. Event 1 is the tick, 2 a
 * message, 3 entering a state and 4 leaving it. Requests only mark a change; a dispatch, an update
 * or joining carries it out, and messages wait in the controller's queue until an update or a
 * direct delivery finds them due. The clock, the calendar and the collision system are global, so
 * the fixture resets them around each test. The host's client and replay flags hold the whole
 * machine still.
 */
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "tests/game/actors/ActorTestSupport.h"
#include "tests/game/actors/MotionFixture.h"

namespace
{
using namespace actortest;
using Trace = std::vector<std::pair<int32, int32>>; // (event, state) as the handler was asked

// Notes every question to the state handler; a scripted answer replaces the base's. The
// hooks the base states call note the query bounds they run under.
class TracingController : public ActorController
{
public:
    using Answer = std::function<bool(GameObjectPtr, int32, ActorMessage*, int32)>;

    bool HandleState(GameObjectPtr object, int32 event, ActorMessage* message, int32 state) override
    {
        // Recorded before the answer runs, so a question stays in the trace even when its handler
        // destroys the object or requests another state.
        trace.emplace_back(event, state);
        // A message offered to its state and then to state 0 counts once.
        if (message && message != m_pLastMessage)
            kinds.push_back(message->kind);
        m_pLastMessage = message ? message : m_pLastMessage;
        // Without a scripted answer the base states run for real and call the hooks below. With
        // one, the base is bypassed and no hook runs from here.
        return answer ? answer(object, event, message, state)
                      : ActorController::HandleState(object, event, message, state);
    }
    // The choosing hooks return what the test has set and change nothing on the actor. A new state
    // after a tick therefore comes from the base state's reaction to the answer.
    bool ChooseNeedTarget(GameObjectPtr, int32&, bool) override { return Noted(chooseNeed); }
    bool ChooseWalkTarget(GameObjectPtr) override { return Noted(chooseWalk); }
    bool WalkToIndoorSpot(GameObjectPtr, GameObjectPtr) override { return Noted(indoorSpot); }
    bool OnInteractionTick(GameObjectPtr, GameObjectPtr, AnimCode) override { return Noted(true); }
    void OnPathStart(GameObjectPtr, bool) override { ++pathStarts; }
    // The comparison is always true after the increment; it packs counting the play and reporting
    // success into one expression.
    bool PlayIdleAnimation(GameObjectPtr) override { return Noted(++idlePlays > 0); }

    // Hands out the record and leaves it empty, so each check sees just the questions asked since
    // the last one.
    Trace TakeTrace() { return std::exchange(trace, {}); }

    Answer answer;
    Trace trace;
    std::vector<int32> kinds;
    bool chooseNeed = false;
    bool chooseWalk = false;
    bool indoorSpot = false;
    int32 pathStarts = 0;
    int32 idlePlays = 0;
    // The query radius and centre while a hook ran.
    std::vector<std::pair<int32, cPosition>> bounds;

private:
    // Only compared, never dereferenced. It survives events that carry no message, so a message
    // offered first to its state and then to state 0 is still recognised.
    const ActorMessage* m_pLastMessage = nullptr;
    // Reads the bounds while the hook is running. They are cleared again by the end of the tick,
    // so looking afterwards would show nothing.
    bool Noted(bool result)
    {
        bounds.emplace_back(COLLISIONSYSTEM()->m_iQueryRadius, COLLISIONSYSTEM()->m_kQueryCentre);
        return result;
    }
};

class ActorStates : public ActorTest
{
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        // Joining writes this name into the actor, where the joining test looks for it.
        m_controller.SetName("tracing");
        AITIME()->SetCount(0);
        COLLISIONSYSTEM()->UnboundQueries();
    }
    void TearDown() override
    {
        // The decay test sets 100 ticks per day. The calendar outlives the test, so the value is
        // put back here, before the base fixture is torn down.
        GLOBALDATE()->SetTicksPerDay(1);
        AITIME()->SetCount(0);
        COLLISIONSYSTEM()->Destroy();
        ActorTest::TearDown();
    }
    static int32 State(const GameObjectPtr& actor) { return actor->GetVariable<int32>(AISTATE); }
    static bool Pending(const GameObjectPtr& actor) { return actor->GetVariable<bool>(AISTATECHANGE); }
    // Asks the manager by id. The caller's pointer keeps the object itself alive, so its variables
    // can still be read after the removal.
    static bool Exists(const GameObjectPtr& actor)
    {
        return GameObjectManager::GetInstance()->PeekObject(actor->GetId()) != nullptr;
    }

    TracingController m_controller;
};

// --- requests and state changes ------------------------------------------------------------

TEST_F(ActorStates, RequestsWaitForTheNextDispatchAndRunOneLeaveAndEnterPair)
{
    // Answering true to everything keeps state 0 out of the trace and leaves one entry per leave
    // or enter.
    m_controller.answer = [](GameObjectPtr, int32, ActorMessage*, int32) { return true; };

    struct Case
    {
        const char* what;
        std::vector<int32> requests;
        Trace trace;
        int32 state;
        std::vector<int32> hostCalls;
    };
    // Requesting the current state is no change and does not reach the host. Going to 7 and back
    // to 4 ends where it began but still leaves and enters 4 once. With 7 and then 9 the last
    // request wins and 7 is never entered, though the host hears of both.
    const Case cases[] = {
        {"the target again", {4}, {}, 4, {}},
        {"away and back", {7, 4}, {{4, 4}, {3, 4}}, 4, {7, 4}},
        {"two targets", {7, 9}, {{4, 4}, {3, 9}}, 9, {7, 9}},
    };
    for (const Case& c : cases)
    {
        GameObjectPtr actor = AddInState(u"walker", 4);
        // Drops whatever setting up the actor may have recorded, so the list holds the requests of
        // this case alone.
        m_host.stateTargets.clear();
        for (int32 state : c.requests)
            ActorController::SetAIStateTarget(actor, state);
        EXPECT_TRUE(m_controller.TakeTrace().empty()) << c.what << ": a request runs no handler";
        EXPECT_EQ(m_host.stateTargets, c.hostCalls) << c.what;
        m_controller.ProcessStateChange(actor);
        EXPECT_EQ(m_controller.TakeTrace(), c.trace) << c.what;
        EXPECT_EQ(State(actor), c.state) << c.what;
        EXPECT_FALSE(Pending(actor)) << c.what;
    }
}

TEST_F(ActorStates, AHandlerRequestingStatesForeverGetsFiftyPairsPerDispatch)
{
    GameObjectPtr actor = AddInState(u"restless", 2);
    m_controller.answer = [](GameObjectPtr object, int32 event, ActorMessage*, int32 state)
    {
        // Each enter asks for the other state, 7, 8, 7 and so on, so a change is pending again
        // after every pair and only the limit ends the dispatch.
        if (event == 3)
            ActorController::SetAIStateTarget(object, state == 7 ? 8 : 7);
        return true;
    };
    ActorController::SetAIStateTarget(actor, 7);
    m_controller.ProcessStateChange(actor);
    const Trace trace = m_controller.TakeTrace();
    // Fifty pairs of one leave and one enter. Odd pairs enter 7 and even ones 8, so the fiftieth
    // ends in 8.
    ASSERT_EQ(trace.size(), 100u);
    EXPECT_EQ(trace.front(), std::make_pair(4, 2));
    EXPECT_EQ(trace.back(), std::make_pair(3, 8));
    EXPECT_TRUE(Pending(actor)) << "the 51st change waits";
    EXPECT_EQ(State(actor), 8);
    m_controller.ProcessStateChange(actor);
    EXPECT_EQ(m_controller.TakeTrace().size(), 100u) << "the next call goes on";
}

TEST_F(ActorStates, AnObjectDestroyedByItsLeaveHandlerGetsNoEnter)
{
    GameObjectPtr actor = AddInState(u"doomed", 2);
    m_controller.answer = [](GameObjectPtr object, int32 event, ActorMessage*, int32)
    {
        // The object goes away in the middle of a change, after the leave and before the enter.
        // The dispatch must notice this between the two handlers.
        if (event == 4)
            GameObjectManager::GetInstance()->RemoveObject(object->GetId());
        return true;
    };
    ActorController::SetAIStateTarget(actor, 5);
    // The pending change runs ahead of the event. As the object is gone by then, the tick itself
    // reaches no state, yet the call still answers true.
    EXPECT_TRUE(m_controller.HandleMessage(actor, 1, nullptr));
    EXPECT_EQ(m_controller.TakeTrace(), (Trace{{4, 2}}));
    EXPECT_EQ(State(actor), 2);
}

// --- dispatch ------------------------------------------------------------------------------

TEST_F(ActorStates, StateZeroGetsWhatTheCurrentStateDeclinesAndEveryTick)
{
    struct Case
    {
        int32 event;
        int32 current;
        bool currentAnswers;
        Trace trace;
    };
    // A tick goes to the current state and to state 0 whatever the first one answers, so an actor
    // in state 0 is asked twice. Entering and leaving go on to state 0 only when the current state
    // declines.
    const Case cases[] = {
        {1, 3, true, {{1, 3}, {1, 0}}}, {1, 3, false, {{1, 3}, {1, 0}}}, {1, 0, true, {{1, 0}, {1, 0}}},
        {3, 3, true, {{3, 3}}},         {3, 3, false, {{3, 3}, {3, 0}}}, {4, 5, false, {{4, 5}, {4, 0}}},
    };
    for (const Case& c : cases)
    {
        GameObjectPtr actor = AddInState(u"asked", c.current);
        // State 0 accepts unless it is itself the current state. The overall answer is thus true
        // even when the current state declines.
        m_controller.answer = [&c](GameObjectPtr, int32, ActorMessage*, int32 state)
        { return state == c.current ? c.currentAnswers : true; };
        EXPECT_TRUE(m_controller.HandleMessage(actor, c.event, nullptr));
        EXPECT_EQ(m_controller.TakeTrace(), c.trace) << "event " << c.event << " in " << c.current;
    }
}

TEST_F(ActorStates, AChangeRequestedDuringTheEventTakesEffectBeforeTheDispatchReturns)
{
    GameObjectPtr actor = AddInState(u"starter", 1);
    // The base start state: smooth curves, then idle.
    m_controller.HandleMessage(actor, 1, nullptr);
    // The tick is finished in both states before the change it caused runs, and the new state gets
    // no tick of its own in this dispatch.
    EXPECT_EQ(m_controller.TakeTrace(), (Trace{{1, 1}, {1, 0}, {4, 1}, {3, 2}}));
    EXPECT_EQ(State(actor), 2);
    EXPECT_EQ(actor->GetVariable<uint16>(SMOOTHMODE), 2);
}

TEST_F(ActorStates, AMessageForAnotherTargetStateIsAnsweredFalse)
{
    struct Case
    {
        int32 targetState;
        int32 current;
        bool delivered;
    };
    // Target 0 or -1 fits any state, while 5 demands that the actor is in state 5 on arrival.
    const Case cases[] = {{0, 2, true}, {0, 5, true}, {5, 5, true}, {5, 2, false}, {-1, 2, true}};
    for (const Case& c : cases)
    {
        GameObjectPtr actor = AddInState(u"listener", c.current);
        ActorMessage message;
        // The kind the base states accept, so a false answer can come only from the target state.
        message.kind = 3;
        message.targetState = c.targetState;
        EXPECT_EQ(m_controller.HandleMessage(actor, 2, &message), c.delivered) << c.targetState << " in " << c.current;
        EXPECT_EQ(m_controller.TakeTrace().empty(), !c.delivered) << c.targetState << " in " << c.current;
    }
}

TEST_F(ActorStates, TheBaseStatesAcceptOnlyKindThreeAndDecideNothingWhileFollowingOthers)
{
    GameObjectPtr actor = AddInState(u"base", 4);
    struct Case
    {
        int32 state;
        int32 event;
        int32 kind;
        bool answer;
    };
    // State 4 declines even kind 3, which leaves the message to state 0. The tick is accepted in
    // states 0, 4 and 22 but not in 6.
    const Case cases[] = {{0, 2, 3, true}, {0, 2, 2, false}, {4, 2, 3, false}, {0, 1, 0, true}, {4, 1, 0, true},
                          {22, 1, 0, true}, {4, 3, 0, false}, {6, 1, 0, false}};
    for (const Case& c : cases)
    {
        ActorMessage message;
        message.kind = c.kind;
        ActorMessage* given = c.event == 2 ? &message : nullptr;
        // The qualified call goes straight to the base version, past the recording override and
        // past the fallback to state 0.
        EXPECT_EQ(m_controller.ActorController::HandleState(actor, c.event, given, c.state), c.answer)
            << "state " << c.state << " event " << c.event << " kind " << c.kind;
        // Every question the base accepted a moment ago must now be declined, first in the client
        // role and then in a replay. Each flag is cleared again because the next case expects
        // normal answers.
        m_host.client = true;
        EXPECT_FALSE(m_controller.ActorController::HandleState(actor, c.event, given, c.state));
        m_host.client = false;
        m_host.replaying = true;
        EXPECT_FALSE(m_controller.ActorController::HandleState(actor, c.event, given, c.state));
        m_host.replaying = false;
    }
}

// --- the message queue ---------------------------------------------------------------------

TEST_F(ActorStates, AMessageIsDeliveredOnceFromItsDueTickAtAnyObjectsUpdate)
{
    GameObjectPtr receiver = AddInState(u"receiver", 4);
    GameObjectPtr other = AddInState(u"other", 4);
    // The clock stands at 0, so these fall due at ticks 100 and 200. The checks at 99 and 130 lie
    // just before the first and between the two.
    m_controller.PostMessage(receiver->GetId(), 3, 0, 100);
    m_controller.PostMessage(receiver->GetId(), 8, 0, 200);

    AITIME()->SetCount(99);
    m_controller.OnUpdate(other);
    EXPECT_TRUE(m_controller.kinds.empty());
    AITIME()->SetCount(130);
    m_controller.TakeTrace();
    // The queue belongs to the controller and not to the receiver: updating the other actor is
    // enough to deliver the receiver's message.
    m_controller.OnUpdate(other);
    EXPECT_EQ(m_controller.kinds, std::vector<int32>{3});
    // The other object's tick, then the receiver's message to its state and to state 0.
    EXPECT_EQ(m_controller.TakeTrace(), (Trace{{1, 4}, {1, 0}, {2, 4}, {2, 0}}));
    // The receiver's own update at the same tick finds nothing left for it, since the message left
    // the queue when it was delivered.
    m_controller.OnUpdate(receiver);
    EXPECT_EQ(m_controller.kinds, std::vector<int32>{3}) << "delivered only once";
    ASSERT_EQ(m_controller.GetPendingMessages().size(), 1u);
    EXPECT_EQ(m_controller.GetPendingMessages().front()->kind, 8) << "not yet due, kept";
}

TEST_F(ActorStates, MessagesForGoneReceiversOrOtherStatesAreDroppedAndReleased)
{
    GameObjectPtr walker = AddInState(u"walker", 2);
    GameObjectPtr gone = AddInState(u"gone", 2);
    GameObjectManager::GetInstance()->RemoveObject(gone->GetId());
    // Both messages are due at once and neither can be delivered: one receiver is gone, the other
    // is in state 2 while the message asks for 5. They must leave the queue all the same, or they
    // would be tried again on every update.
    m_controller.PostMessage(gone->GetId(), 3, 0, 0);
    m_controller.PostMessage(walker->GetId(), 3, 5, 0);
    m_controller.answer = [](GameObjectPtr, int32, ActorMessage*, int32) { return true; };
    m_controller.DeliverDueMessages();
    EXPECT_TRUE(m_controller.kinds.empty());
    EXPECT_TRUE(m_controller.GetPendingMessages().empty());
}

// A handler answering every message with a due one must not hang the update.
TEST_F(ActorStates, AMessagePostedDuringDeliveryWaitsForTheNextWalk)
{
    GameObjectPtr actor = AddInState(u"chain", 4);
    m_controller.answer = [this](GameObjectPtr object, int32 event, ActorMessage* message, int32)
    {
        // Every delivered message posts a successor that is due immediately, so a walk that also
        // took new entries would never end.
        if (event == 2)
            m_controller.PostMessage(object->GetId(), message->kind + 1, 0, 0);
        // Accepting matters here: a declined message would be offered to state 0 as well and post
        // its successor twice.
        return true;
    };
    m_controller.PostMessage(actor->GetId(), 1, 0, 0);
    m_controller.PostMessage(actor->GetId(), 5, 0, 0);
    m_controller.DeliverDueMessages();
    // The walk delivers 1 and 5 and leaves their successors 2 and 6 queued. The next walk takes
    // those and leaves 3 and 7, hence the two pending messages at the end.
    EXPECT_EQ(m_controller.kinds, (std::vector<int32>{1, 5}));
    m_controller.DeliverDueMessages();
    EXPECT_EQ(m_controller.kinds, (std::vector<int32>{1, 5, 2, 6}));
    EXPECT_EQ(m_controller.GetPendingMessages().size(), 2u);
}

// --- joining and updating ------------------------------------------------------------------

TEST_F(ActorStates, JoiningNamesTheControllerAndEntersTheStateAfterAPendingChange)
{
    GameObjectPtr actor = AddInState(u"joining", 2);
    // A change requested before the actor joins, as the controller may find it on an actor that
    // arrives with its state already set.
    actor->GetVariable<int32>(AISTATETARGET) = 4;
    actor->GetVariable<bool>(AISTATECHANGE) = true;
    m_controller.answer = [](GameObjectPtr, int32, ActorMessage*, int32) { return true; };
    EXPECT_TRUE(m_controller.OnAddObject(actor));
    EXPECT_EQ(actor->m_sActorControllerName, "tracing");
    // The leftover change runs first, leaving 2 and entering 4. Joining then enters the current
    // state itself, so 4 is entered twice.
    EXPECT_EQ(m_controller.TakeTrace(), (Trace{{4, 2}, {3, 4}, {3, 4}}));

    EXPECT_TRUE(m_controller.OnRemoveObject(actor));
    EXPECT_TRUE(actor->m_sActorControllerName.empty());
    EXPECT_TRUE(m_controller.TakeTrace().empty()) << "no leave on removal";
    EXPECT_EQ(State(actor), 4);
}

// Counts over the whole capture and never resets, which is why the second join below expects 2.
// Each match adds 1 through the conversion from bool.
int32 JoinRecords()
{
    int32 count = 0;
    for (const WString& record : objecttest::LogCapture::Debug())
        count += objecttest::LogCapture::Narrow(record).find("without its state variables") != std::string::npos;
    return count;
}

TEST_F(ActorStates, AnObjectWithoutStateVariablesStartsInStateOneWithOneRecord)
{
    GameObjectPtr actor = AddActor(u"bare");
    // One of the three state variables is present. It keeps its 6 while the missing target becomes
    // 1 and the missing change flag false, and the gap is logged once for the object and not once
    // per variable.
    actor->AddVariable<int32>("aistate", 6);
    objecttest::LogCapture log;
    m_controller.answer = [](GameObjectPtr, int32, ActorMessage*, int32) { return true; };
    EXPECT_TRUE(m_controller.OnAddObject(actor));
    EXPECT_EQ(State(actor), 6) << "a present variable keeps its value";
    EXPECT_EQ(actor->GetVariable<int32>(AISTATETARGET), 1);
    EXPECT_FALSE(Pending(actor));
    EXPECT_EQ(JoinRecords(), 1);

    GameObjectPtr bare = AddActor(u"barer");
    EXPECT_TRUE(m_controller.OnAddObject(bare));
    EXPECT_EQ(State(bare), 1);
    EXPECT_EQ(bare->GetVariable<int32>(AISTATETARGET), 1);
    // The trace still begins with the first actor's join, so just its last entry is compared: the
    // bare actor entering state 1.
    EXPECT_EQ(m_controller.TakeTrace().back(), std::make_pair(3, 1));
    EXPECT_EQ(JoinRecords(), 2);
}

TEST_F(ActorStates, JoiningLowersTheInfluenceRadiusToItsMaximumOnly)
{
    struct Case
    {
        float radius;
        float maximum;
        float after;
    };
    // One radius above the maximum and one below: 80 is cut to 50, while 30 is not raised to it.
    for (const Case& c : {Case{80.0f, 50.0f, 50.0f}, Case{30.0f, 50.0f, 30.0f}})
    {
        GameObjectPtr actor = AddInState(u"influence", 4);
        actor->AddVariable<float>("influenceradius", c.radius);
        actor->AddVariable<float>("maxinfluenceradius", c.maximum);
        m_controller.OnAddObject(actor);
        EXPECT_EQ(actor->GetVariable<float>(INFLUENCERADIUS), c.after) << c.radius;
    }
}

TEST_F(ActorStates, TheWaypointActionKeyIsForgottenOnTheTwentySixthUpdate)
{
    struct Case
    {
        uint16 counter;
        uint16 counterAfter;
        int32 keyAfter;
    };
    // Zero means that no countdown runs, so the key stays. From 1 the counter climbs to 26 in 25
    // updates, and the next update clears both. The 40000 shows that any value past the limit
    // clears them, not just the exact one.
    const Case cases[] = {{0, 0, 7}, {1, 2, 7}, {25, 26, 7}, {26, 0, 0}, {40000, 0, 0}};
    for (const Case& c : cases)
    {
        GameObjectPtr actor = AddInState(u"keyed", 4);
        actor->AddVariable<int32>("lastwaypointactionkey", 7);
        actor->AddVariable<uint16>("lastwaypointactionkeyreset", c.counter);
        m_controller.OnUpdate(actor);
        EXPECT_EQ(actor->GetVariable<uint16>(LASTWAYPOINTACTIONKEYRESET), c.counterAfter) << c.counter;
        EXPECT_EQ(actor->GetVariable<int32>(LASTWAYPOINTACTIONKEY), c.keyAfter) << c.counter;
    }
}

TEST_F(ActorStates, UpdatesInTheClientRoleOrAReplayLeaveTheStateAlone)
{
    for (bool client : {true, false})
    {
        // Drops the questions recorded at the end of the previous pass, as the controller is
        // shared by both.
        m_controller.TakeTrace();
        GameObjectPtr actor = AddInState(u"follower", 1);
        actor->AddVariable<uint16>("lastwaypointactionkeyreset", 3);
        m_controller.PostMessage(actor->GetId(), 3, 0, 0);
        m_host.client = client;
        // The first pass tests the client role alone and the second a replay alone, so each flag
        // has to stop the update without the other.
        m_host.replaying = !client;
        m_controller.OnUpdate(actor);
        EXPECT_TRUE(m_controller.TakeTrace().empty());
        EXPECT_EQ(actor->GetVariable<uint16>(LASTWAYPOINTACTIONKEYRESET), 3);
        EXPECT_EQ(m_controller.GetPendingMessages().size(), 1u);
        m_host.client = m_host.replaying = false;
        // The same update with both flags off now moves the start state on to 2 and empties the
        // queue. This shows that the work was held back and not lost.
        m_controller.OnUpdate(actor);
        EXPECT_EQ(State(actor), 2);
        EXPECT_TRUE(m_controller.GetPendingMessages().empty());
    }
}

// --- the influence square ------------------------------------------------------------------

TEST_F(ActorStates, TheInfluenceAreaIsASquareAndFarPositionsStayOutside)
{
    GameObjectPtr actor = AddInState(u"centre", 4);
    actor->GetVariable<cPosition>(POSITION) = cPosition(1000, 2000, 0);
    actor->AddVariable<float>("influenceradius", 10.0f);
    struct Case
    {
        int32 dx;
        int32 dy;
        bool inside;
    };
    // 50,000 squared wraps a 32-bit square to a negative number.
    const Case cases[] = {{10, 10, true}, {-10, 10, true}, {11, 0, false}, {0, -11, false},
                          {50000, 0, false}, {0, 49600, false}, {46341, 46341, false}};
    // The tested height is 5 against the actor's 0, so the height plays no part in the answer.
    for (const Case& c : cases)
        EXPECT_EQ(m_controller.IsPositionInInfluence(actor, cPosition(1000 + c.dx, 2000 + c.dy, 5)), c.inside)
            << c.dx << ", " << c.dy;
}

// --- the base states -----------------------------------------------------------------------

TEST_F(ActorStates, TheBusyStatesBoundTheQueriesToTheActorDuringTheirTick)
{
    GameObjectPtr interactor = AddActor(u"bench", false);
    struct Case
    {
        int32 state;
        bool hookRuns;
    };
    // State 5 calls none of the recording hooks here, so for it only the cleared radius afterwards
    // can be checked.
    for (const Case& c : {Case{2, true}, Case{3, true}, Case{5, false}, Case{16, true}})
    {
        GameObjectPtr actor = AddInState(u"bounded", c.state);
        actor->GetVariable<cPosition>(POSITION) = cPosition(40, 50, 0);
        actor->AddVariable<float>("influenceradius", 12.75f);
        actor->GetVariable<uint32>(INTERACTORID) = interactor->GetId();
        m_controller.bounds.clear();
        // A leftover radius that neither the tick nor its end may keep: the hook must see the
        // actor's own, and 0, meaning unbounded, must remain afterwards.
        COLLISIONSYSTEM()->m_iQueryRadius = 77;
        m_controller.HandleMessage(actor, 1, nullptr);
        EXPECT_EQ(COLLISIONSYSTEM()->m_iQueryRadius, 0) << c.state;
        if (!c.hookRuns)
            continue;
        ASSERT_FALSE(m_controller.bounds.empty()) << c.state;
        // The radius 12.75 is cut to whole cells, not rounded up to 13.
        EXPECT_EQ(m_controller.bounds.front().first, 12) << c.state;
        EXPECT_EQ(m_controller.bounds.front().second, cPosition(40, 50, 0)) << c.state;
    }
}

TEST_F(ActorStates, ARadiusThatIsNoWholeNumberLeavesTheQueriesUnbounded)
{
    // None of these fits an int32, and converting such a float is undefined in C++. The hook must
    // still run, with the radius at 0 and so without a bound.
    for (float radius : {std::nanf(""), 1.0e30f, -INFINITY})
    {
        GameObjectPtr actor = AddInState(u"unbounded", 2);
        actor->AddVariable<float>("influenceradius", radius);
        m_controller.bounds.clear();
        m_controller.HandleMessage(actor, 1, nullptr);
        ASSERT_FALSE(m_controller.bounds.empty()) << radius;
        EXPECT_EQ(m_controller.bounds.front().first, 0) << radius;
    }
}

TEST_F(ActorStates, TheIdleStateStandsFirstThenWalksToWhatTheHooksChoose)
{
    struct Case
    {
        const char* what;
        int32 animation;
        int32 targetAnimation;
        bool chooseNeed;
        bool chooseWalk;
        int32 state;
        int32 targetAfter;
        int32 idlePlays;
    };
    // In the fifth case both hooks would choose, but the actor's target is neither standing nor a
    // listed choice, so it is first set back to 110 and no walk starts. The seated actor keeps its
    // target 114 and plays an idle animation instead.
    const Case cases[] = {
        {"nothing chosen", 110, 110, false, false, 2, 110, 0},
        {"a need", 110, 110, true, false, 5, 110, 0},
        {"a walk", 110, 130, false, true, 5, 130, 0},
        {"an idle animation", 110, 113, false, true, 5, 113, 0},
        {"not standing", 110, 114, true, true, 2, 110, 0},
        {"seated", 129, 114, true, true, 2, 114, 1},
    };
    for (const Case& c : cases)
    {
        GameObjectPtr actor = AddInState(u"idle", 2);
        actor->AddVariable<STDvector<String>>("idleanimlist", STDvector<String>{"lookaround", "scratch"});
        actor->GetVariable<AnimCode>(ANIMATION) = AnimCode(c.animation);
        actor->GetVariable<AnimCode>(TARGETANIM) = AnimCode(c.targetAnimation);
        if (c.targetAnimation == 113)
            actor->GetVariable<STDvector<String>>(IDLEANIMLIST).push_back("wait");
        m_controller.chooseNeed = c.chooseNeed;
        m_controller.chooseWalk = c.chooseWalk;
        // The controller is shared by all the cases, so its counters start afresh for each.
        m_controller.pathStarts = 0;
        m_controller.idlePlays = 0;
        m_controller.HandleMessage(actor, 1, nullptr);
        EXPECT_EQ(State(actor), c.state) << c.what;
        // A walk is announced once exactly when the state ends in 5.
        EXPECT_EQ(m_controller.pathStarts, c.state == 5 ? 1 : 0) << c.what;
        EXPECT_EQ(actor->GetVariable<AnimCode>(TARGETANIM), c.targetAfter) << c.what;
        EXPECT_EQ(m_controller.idlePlays, c.idlePlays) << c.what;
    }
}

TEST_F(ActorStates, TheIndoorStateNeedsAnInteractor)
{
    GameObjectPtr building = AddActor(u"building", false);
    struct Case
    {
        bool interactor;
        bool indoorSpot;
        int32 state;
    };
    // The first case offers an indoor spot but has no interactor, so the actor falls back to idle.
    // The offer must not be taken without one.
    for (const Case& c : {Case{false, true, 2}, Case{true, true, 5}})
    {
        GameObjectPtr actor = AddInState(u"indoor", 3);
        actor->GetVariable<uint32>(INTERACTORID) = c.interactor ? building->GetId() : 0;
        m_controller.indoorSpot = c.indoorSpot;
        m_controller.HandleMessage(actor, 1, nullptr);
        EXPECT_EQ(State(actor), c.state) << c.interactor;
    }
}

TEST_F(ActorStates, AWalkWhoseInteractorMovedStopsAndGoesIdle)
{
    GameObjectPtr bench = AddActor(u"bench", false);
    GameObjectPtr actor = AddInState(u"walking", 5);
    actor->GetVariable<uint32>(INTERACTORID) = bench->GetId();
    // The place the interactor had when the walk was set. The bench now stands at (90, 10), and
    // this mismatch ends the walk although the target itself has not changed.
    actor->GetVariable<cPosition>(INTERACTORPOS) = cPosition(10, 10, 0);
    bench->GetVariable<cPosition>(POSITION) = cPosition(90, 10, 0);
    actor->GetVariable<cPosition>(TARGETPOS) = cPosition(12, 10, 0);
    m_controller.HandleMessage(actor, 1, nullptr);
    EXPECT_EQ(State(actor), 2);
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 0u) << "stopped";
    EXPECT_EQ(actor->GetVariable<cPosition>(TARGETPOS).cell, -1) << "stopped";
}

TEST_F(ActorStates, AnArrivedWalkGoesIndoorsOrIdle)
{
    struct Case
    {
        const char* what;
        cPosition target;
        bool indoor;
        int32 state;
    };
    // The indoor flag counts only on arrival: the last case is indoors too, but it is short of its
    // target and without a path, so it goes idle instead of to state 3.
    const Case cases[] = {
        {"arrived outdoors", cPosition(20, 30, 0), false, 2},
        {"arrived indoors", cPosition(20, 30, 0), true, 3},
        {"on its way", cPosition(80, 30, 0), false, 5},
        {"stalled with no way on", cPosition(80, 30, 0), true, 2},
    };
    for (const Case& c : cases)
    {
        GameObjectPtr actor = AddInState(u"arriving", 5);
        actor->GetVariable<cPosition>(POSITION) = cPosition(20, 30, 0);
        actor->GetVariable<cPosition>(TARGETPOS) = c.target;
        actor->GetVariable<bool>(INDOOR) = c.indoor;
        // Only the walk that is to go on gets a path; without one it would look just like the
        // stalled case.
        if (c.state == 5)
            actor->SetPath(new TestPath({cPosition(20, 30, 0), c.target}));
        m_controller.HandleMessage(actor, 1, nullptr);
        EXPECT_EQ(State(actor), c.state) << c.what;
        actor->SetPath(nullptr);
    }
}

// On the fixture ground: walkers in the indoor and walking states.
class WalkWatch : public motiontest::MotionTest
{
protected:
    GameObjectPtr Walker(uint32 id, const NiPoint3& at, int32 state)
    {
        GameObjectPtr actor = MakeMover(id, at);
        actor->AddVariable<uint16>("smoothmode", 0);
        actor->AddVariable<int32>("aistate", state);
        // The target equals the state and no change is pending, so the first dispatch goes
        // straight to the tick under test.
        actor->AddVariable<int32>("aistatetarget", state);
        actor->AddVariable<bool>("aistatechange", false);
        return actor;
    }
};

TEST_F(WalkWatch, TheIndoorStateWalksToItsInteractor)
{
    TracingController controller;
    GameObjectPtr actor = Walker(1, NiPoint3(200.5f, 200.5f, 10.0f), 3);
    GameObjectPtr door = Make(2, {.at = NiPoint3(400.5f, 400.5f, 10.0f), .dimension = NiPoint3(10.0f, 20.0f, 20.0f)});
    door->GetVariable<cPosition>(POSITION) = At(400, 400);
    door->AddVariable<bool>("door", true);
    door->AddVariable<float>("interactionpostolerance", 5.0f);
    door->AddVariable<float>("navigationpostolerance", 40.0f);
    actor->GetVariable<uint32>(INTERACTORID) = door->GetId();
    // The recording controller offers no indoor spot here, so the state has to fall back on
    // walking to the interactor itself.
    controller.HandleMessage(actor, 1, nullptr);
    EXPECT_EQ(actor->GetVariable<int32>(AISTATE), 5);
    EXPECT_EQ(controller.pathStarts, 1);
    EXPECT_TRUE(ActorController::HasPath(actor));
    EXPECT_EQ(ActorController::GetTargetAnimation(actor), AnimCode(107));
    EXPECT_EQ(actor->GetVariable<uint16>(SMOOTHMODE), 2) << "curves again after the walk is set";
    actor->SetPath(nullptr);
}

TEST_F(WalkWatch, AStalledWalkIsWalkedOn)
{
    // The plain controller, so the walk is found by the real code and no hook is scripted.
    ActorController controller;
    GameObjectPtr lost = Walker(1, NiPoint3(400.5f, 460.5f, 10.0f), 5);
    const cPosition here = lost->GetVariable<cPosition>(POSITION);
    lost->GetVariable<cPosition>(TARGETPOS) = At(here.x + 120, here.y);
    // Makes sure the walk really has stalled: a target 120 away and no path. Unlike the stalled
    // case above, the ground here offers a way, so the actor gets a path and stays in state 5.
    ASSERT_TRUE(ActorController::NeedsPath(lost));
    controller.HandleMessage(lost, 1, nullptr);
    EXPECT_EQ(lost->GetVariable<int32>(AISTATE), 5);
    EXPECT_TRUE(ActorController::HasPath(lost));
    lost->SetPath(nullptr);
}

TEST_F(ActorStates, DecayGrowsPerGameDayAndDestroysOnReachingTheMaximum)
{
    GLOBALDATE()->SetTicksPerDay(100);
    // With 100 ticks per day, an update of 10 ticks is a tenth of a day. At speed 0.5 it adds
    // 0.05, so the default maximum 1 takes 20 updates and 0.2 takes 4.
    m_controller.m_iInterval = 10;
    struct Case
    {
        bool hasMaximum;
        float maximum;
        int32 updates;
    };
    for (const Case& c : {Case{false, 0.0f, 20}, Case{true, 0.2f, 4}, Case{true, 0.0f, 1}})
    {
        GameObjectPtr actor = AddInState(u"decaying", 18);
        actor->AddVariable<float>("decay", 0.0f);
        actor->AddVariable<float>("decayspeed", 0.5f);
        if (c.hasMaximum)
            actor->AddVariable<float>("maxdecay", c.maximum);
        const float maximum = c.hasMaximum ? c.maximum : 1.0f;
        m_controller.OnUpdate(actor);
        // A maximum of 0 is reached by the first update, which cuts the decay back to 0, so the
        // step of 0.05 cannot be seen there.
        if (c.maximum > 0.0f || !c.hasMaximum)
        {
            EXPECT_FLOAT_EQ(actor->GetVariable<float>(DECAY), 0.05f);
        }
        int32 updates = 1;
        // The limit of 100 turns an actor that is never destroyed into a failed count instead of
        // an endless loop.
        while (Exists(actor) && updates < 100)
        {
            m_controller.OnUpdate(actor);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates) << maximum;
        // Read through the test's own pointer after the actor has been removed. The last step must
        // be cut to the maximum and not run past it.
        EXPECT_EQ(actor->GetVariable<float>(DECAY), maximum) << "exactly the maximum";
    }
}

TEST_F(ActorStates, ANanDecaySpeedNeverDestroysNorCrashes)
{
    GameObjectPtr actor = AddInState(u"nan", 18);
    actor->AddVariable<float>("decay", 0.0f);
    // NaN compares false with every number, so a decay that takes it on can never count as having
    // reached the maximum. The actor must simply live on.
    actor->AddVariable<float>("decayspeed", std::nanf(""));
    for (int32 n = 0; n < 3; ++n)
        m_controller.OnUpdate(actor);
    EXPECT_TRUE(Exists(actor));
}
} // namespace
