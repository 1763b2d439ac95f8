// What the actor base tells a passenger on the collision ground: an animation applied, the
// ticks of its action, a blocked walk, the mood asked for, the wear of what it uses and the
// animals it fears.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/people/PersonTestSupport.h"

namespace passengeractionstest
{
using motiontest::Anim;
using persontest::kHere;

// Drives the passenger controller's callbacks one at a time on hand-placed objects and checks the
// variables they leave behind. Except for the mood test, each test walks a table: a row builds its
// own passenger and things under new ids, makes one call, compares the results under the row's
// label and clears the world for the next row. The fixture adds nothing of its own; the
// controller, the recorded people calls and the helpers come from the base fixture.
class PassengerActionsTest : public persontest::PersonTest
{
};

TEST_F(PassengerActionsTest, AnAppliedAnimationStartsTheTimedActionsAndTheCheckAtSecurity)
{
    // The first three values after the label are input, the last two are what the passenger must
    // hold after the call. A row whose target stays at its starting value and whose target
    // animation is 110 expects the call to change nothing.
    const struct
    {
        const char* what;
        int32 animation;
        bool security;
        int32 stateTarget;
        int32 target;
        int32 targetAnimation;
    } cases[] = {
        {"checking in animates", 437, false, 2, 16, 110},
        {"drinking animates", 203, false, 2, 16, 110},
        {"a jump plays on", 404, false, 2, 2, 110},
        {"a leave animation plays on", 470, false, 2, 2, 110},
        {"a pesade at security is checked", 261, true, 2, 16, 304},
        {"a pesade elsewhere plays on", 261, false, 2, 2, 110},
        {"walking is none of its business", 114, false, 2, 2, 110},
        {"parked, nothing", 437, false, 22, 22, 110},
    };
    // Runs on over the rows, so no id is used twice: the first row takes 1 and 2, the second 3 and
    // 4.
    uint32 id = 0;
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = AddPassenger(++id, 2);
        // Set apart from the 2 given at creation, so the parked row can start at 22. The same
        // animation 437 leads to 16 from 2 but must leave 22 alone.
        passenger->GetVariable<int32>(AISTATETARGET) = c.stateTarget;
        const GameObjectPtr desk = Thing(++id, kHere + NiPoint3(40.0f, 0.0f, 0.0f));
        // Added only where the row asks for it, so the other rows also cover a desk that lacks the
        // variable altogether.
        if (c.security)
            desk->AddVariable<bool>("security", true);
        AnimCode animation = Anim(c.animation);
        m_passengers.OnStartAction(passenger, desk, animation);
        EXPECT_EQ(passenger->GetVariable<int32>(AISTATETARGET), c.target) << c.what;
        EXPECT_EQ(TargetAnimation(passenger), Anim(c.targetAnimation)) << c.what;
        // The animation handed in must come back as it was, even in the security row, where 304
        // goes to the target animation and 261 stays here.
        EXPECT_EQ(animation, Anim(c.animation)) << c.what;
        // The rows reuse the same spot, so this row's objects must go before the next passenger is
        // placed there.
        ClearWorld(id);
    }
}

TEST_F(PassengerActionsTest, TheActionEndsWhenTheSeatGoesTheTargetRestsOrThePesadeRunsOut)
{
    // Where the action goes on, target 16, schedule and target animation all stay as they were.
    // Where it ends, the target becomes 2, or 3 indoors, and only the pesade that ran out also
    // moves the schedule, from 1 to 3.
    const struct
    {
        const char* what;
        bool moved;
        bool indoor;
        int32 animation;
        int32 targetAnimation;
        float moveTime;
        int32 schedule;
        bool goesOn;
        int32 target;
        int32 scheduleAfter;
        int32 targetAnimationAfter;
    } cases[] = {
        {"the seat taken away outdoors", true, false, 231, 231, 0.0f, 1, false, 2, 1, 110},
        {"the seat taken away indoors", true, true, 231, 231, 0.0f, 1, false, 3, 1, 110},
        {"a leave animation plays on", false, false, 470, 231, 0.0f, 1, true, 16, 1, 231},
        {"a sitting target ends it", false, false, 231, 129, 0.0f, 1, false, 2, 1, 129},
        {"the pesade ran out", false, false, 261, 261, 2.5f, 1, false, 2, 3, 110},
        {"the pesade goes on", false, false, 261, 261, 1.5f, 1, true, 16, 1, 261},
        {"relaxing while booked stands up", false, false, 353, 353, 0.0f, 1, false, 2, 1, 110},
        {"relaxing with nothing to go to", false, false, 353, 353, 0.0f, 4, true, 16, 4, 353},
    };
    uint32 id = 0;
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = AddPassenger(++id, 16, c.schedule);
        // The target equals the state, so the action is settled, and any other target afterwards
        // was set by the tick.
        passenger->GetVariable<int32>(AISTATETARGET) = 16;
        passenger->GetVariable<bool>(INDOOR) = c.indoor;
        const GameObjectPtr seat = Thing(++id, kHere + NiPoint3(40.0f, 0.0f, 0.0f));
        SetInteractor(passenger, seat, 0);
        // Moved only after the passenger was tied to it, so the seat is no longer where it was
        // when taken.
        if (c.moved)
            seat->GetVariable<cPosition>(POSITION) = At(300, 300);
        passenger->GetVariable<AnimCode>(ANIMATION) = Anim(c.animation);
        passenger->GetVariable<AnimCode>(TARGETANIM) = Anim(c.targetAnimation);
        // The two pesade rows differ in this time alone: 1.5 goes on and 2.5 ends, both well below
        // the animation time of 10.
        passenger->GetVariable<float>(MOVETIME) = c.moveTime;
        passenger->GetVariable<float>(ANIMTIME) = 10.0f;
        EXPECT_EQ(m_passengers.OnInteractionTick(passenger, seat, Anim(c.animation)), c.goesOn) << c.what;
        EXPECT_EQ(passenger->GetVariable<int32>(AISTATETARGET), c.target) << c.what;
        EXPECT_EQ(passenger->GetVariable<int32>(SCHEDULESTATE), c.scheduleAfter) << c.what;
        EXPECT_EQ(TargetAnimation(passenger), Anim(c.targetAnimationAfter)) << c.what;
        ClearWorld(id);
    }
}

TEST_F(PassengerActionsTest, ABlockedPassengerOutdoorsTurnsWithinItsToleranceAndWalksOn)
{
    // Headings are in radians, while the tolerance of 10 set below counts degrees: 5 degrees is
    // about 0.087 and passes, 90 degrees is about 1.57 and must not.
    const float fiveDegrees = 5.0f * 3.14159265f / 180.0f;
    const struct
    {
        const char* what;
        int32 stateTarget;
        bool indoor;
        float heading; // relative to the passenger's; NAN: none
        bool withInteractor;
        int32 next;
        int32 target;
        float facing; // relative; NAN: unchanged
    } cases[] = {
        {"5 degrees off: turns and walks on", 2, false, fiveDegrees, false, 114, 2, fiveDegrees},
        {"straight ahead: backs off", 2, false, 0.0f, false, 110, 5, NAN},
        {"no heading: backs off", 2, false, NAN, false, 110, 5, NAN},
        {"90 degrees off: side-steps", 2, false, 1.5707963f, false, 110, 2, NAN},
        {"to its interactor again", 2, false, fiveDegrees, true, 110, 2, NAN},
        {"indoors: the base's stop", 2, true, fiveDegrees, false, 109, 2, NAN},
        {"under way: the base's stop", 5, false, fiveDegrees, false, 109, 2, NAN},
    };
    uint32 id = 0;
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = AddPassenger(++id, 2);
        passenger->GetVariable<int32>(AISTATETARGET) = c.stateTarget;
        passenger->GetVariable<bool>(INDOOR) = c.indoor;
        passenger->AddVariable<float>("turntolerance", 10.0f);
        const GameObjectPtr blocker = Thing(++id, kHere + NiPoint3(30.0f, 0.0f, 0.0f));
        // Stands there in every row but is tied to the passenger in one only, so that row differs
        // from the first by the tie and not by the bench.
        const GameObjectPtr bench = Thing(++id, kHere + NiPoint3(0.0f, 80.0f, 0.0f));
        bench->AddVariable<bool>("interactoranydirection", true);
        if (c.withInteractor)
            SetInteractor(passenger, bench);
        // Read before the call, which may turn the passenger; both the heading passed in and the
        // expected facing are measured from it.
        const float own = ActorController::GetHeading(passenger);
        // Starts at 110, so a row expecting 110 wants this value still there after the call, while
        // 114 and 109 must have been written by it.
        AnimCode next = Anim(110);
        // A heading of -1 stands for none; NAN is only the table's mark for it and is never passed
        // on.
        m_passengers.OnMoveBlocked(passenger, blocker, std::isnan(c.heading) ? -1.0f : own + c.heading, next);
        EXPECT_EQ(next, c.next) << c.what;
        EXPECT_EQ(passenger->GetVariable<int32>(AISTATETARGET), c.target) << c.what;
        if (!std::isnan(c.facing))
        {
            EXPECT_NEAR(Heading(passenger), own + c.facing, 1e-5f) << c.what;
        }
        // Trying again means the tie to the bench is kept and there is a path to walk.
        if (c.withInteractor)
        {
            EXPECT_EQ(passenger->GetVariable<uint32>(INTERACTORID), bench->GetId()) << c.what;
            EXPECT_TRUE(ActorController::HasPath(passenger)) << c.what;
        }
        ClearWorld(id);
    }
}

TEST_F(PassengerActionsTest, TheMoodEmptiesTheIndicationOrLeavesOneHappyReason)
{
    const GameObjectPtr passenger = AddPassenger(1, 2);
    passenger->AddVariable<WString>("indicationobjectvisualisation", WString(u"sat"));
    m_passengers.UpdateCondition(passenger, 0);
    EXPECT_TRUE(passenger->GetVariable<WString>(INDICATIONOBJECTVISUALISATION).empty());
    // Checked before the second call, because the calls add up in one list; mood 0 must empty the
    // text without calling on the people at all.
    EXPECT_TRUE(m_people.calls.empty());

    m_passengers.UpdateCondition(passenger, 3);
    // The whole list is compared, so the clearing must come before the message and no second
    // reason may follow.
    EXPECT_EQ(m_people.calls, (std::vector<std::string>{"clear 1", "message 1 happy "}));
}

TEST_F(PassengerActionsTest, UsingAThingWearsItButWatchingRecordsNothing)
{
    const struct
    {
        const char* what;
        int32 need;
        bool interactor;
        float expected;
    } cases[] = {
        {"drinking wears it", 37, true, 0.25f},
        {"watching wears nothing", 40, true, 0.0f},
        {"relaxing wears nothing", 38, true, 0.0f},
        {"without an interactor, nothing", 37, false, 0.0f},
    };
    uint32 id = 0;
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = AddPassenger(++id, 16);
        passenger->AddVariable<STDvector<String>>("watchedspecieslist", {});
        const GameObjectPtr fountain = Thing(++id, kHere + NiPoint3(20.0f, 0.0f, 0.0f));
        fountain->AddVariable<float>("decay", 0.0f);
        // The key is built from the row's need, so the thing offers just what is used and a wear
        // of 0 can't come from a missing offer. The expected 0.25 is the increase of 0.5 divided
        // by this offer of 2.
        fountain->AddVariable<float>(peopletest::NeedKey("offer", c.need).c_str(), 2.0f);
        // Makes the thing an animal with a kind, something that could be recorded as watched; the
        // list must stay empty even for need 40.
        fountain->AddVariable<bool>("animal", true);
        fountain->AddVariable<String>("kind", "lion");
        if (c.interactor)
            SetInteractor(passenger, fountain);
        m_passengers.OnSatisfactionIncreased(passenger, c.need, 0.5f);
        EXPECT_FLOAT_EQ(fountain->GetVariable<float>(DECAY), c.expected) << c.what;
        EXPECT_TRUE(passenger->GetVariable<STDvector<String>>(WATCHEDSPECIESLIST).empty()) << c.what;
        ClearWorld(id);
    }
}

TEST_F(PassengerActionsTest, OnlyALivingStrongerMeatEaterThreatensAPassengerThatFlees)
{
    // Each later row changes one value of the first, so every refusal can be traced to that single
    // condition.
    const struct
    {
        const char* what;
        bool flees;
        bool animal;
        int32 stateTarget;
        float strength; // NAN: none
        bool eatsMeat;
        bool threat;
    } cases[] = {
        {"a stronger meat eater", true, true, 2, 5.0f, true, true},
        {"a passenger that never flees", false, true, 2, 5.0f, true, false},
        {"no animal", true, false, 2, 5.0f, true, false},
        {"a dead animal", true, true, 18, 5.0f, true, false},
        {"as strong", true, true, 2, 1.0f, true, false},
        {"no strength", true, true, 2, NAN, true, false},
        {"a plant eater", true, true, 2, 5.0f, false, false},
    };
    uint32 id = 0;
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = AddPassenger(++id, 2);
        // The measure for the other's strength: 5 is above 1 and threatens, an equal 1 does not.
        passenger->AddVariable<float>("strength", 1.0f);
        // Having this variable at all is what makes the passenger one that flees; the other stands
        // 20 away, well within the 50.
        if (c.flees)
            passenger->AddVariable<float>("escapedistance", 50.0f);
        const GameObjectPtr other = Thing(++id, kHere + NiPoint3(20.0f, 0.0f, 0.0f));
        other->AddVariable<bool>("animal", c.animal);
        other->AddVariable<int32>("aistatetarget", c.stateTarget);
        if (!std::isnan(c.strength))
            other->AddVariable<float>("strength", c.strength);
        // Likewise, the need itself marks the meat eater, and a plant eater simply lacks it.
        if (c.eatsMeat)
            other->AddVariable<float>("needflesh", 0.5f);
        EXPECT_EQ(m_passengers.IsThreatenedBy(passenger, other), c.threat) << c.what;
        ClearWorld(id);
    }
}
} // namespace passengeractionstest
