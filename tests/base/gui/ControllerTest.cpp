/*
 * Drives controllers one Update at a time and checks the values they give their target and the
 * callbacks they make. A controller built with a target is attached to it, so item->Update() steps
 * it. The first update with a passing condition starts a run at t = 0, and a duration of n then
 * takes n more updates, with 0 needing one as 1 does. Conditions query the fixture's State through
 * a pointer, so flipping a flag between updates takes effect at the next one. When the condition
 * fails the run is dropped, and the next pass begins a new one.
 */
#include "GuiTestSupport.h"
#include "base/gui/ControllerSetColor.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/ControllerSirenColor.h"
#include "base/gui/ControllerSirenPosSize.h"
#include "base/gui/ControllerWait.h"

namespace
{
using namespace guitest;
using gui::Component;
using gui::Condition;
using gui::ControllerSetColor;
using gui::ControllerSetUVPosSize;
using gui::ControllerSirenColor;

// A state that conditions query; switches flip between updates.
struct State
{
    bool a = false;
    bool b = false;
    bool A() const { return a; }
    bool B() const { return b; }
};

// Counts the finish callbacks of a controller.
struct Counter
{
    int calls = 0;
    Component* lastTarget = nullptr;
    void Hit() { ++calls; }
    // Records the target without counting. Mover registers both methods for the same finish, so
    // counting here as well would double calls.
    void HitWith(Component* target) { lastTarget = target; }
};

class ControllerTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // At 800 by 600, the 80 by 60 item has relative sizes of 0.1, and a relative x of 1 equals
        // 800 pixels.
        window = Window(0, 0, 800, 600);
        item = Child(window, 0, 0, 80, 60);
    }
    // A 0 -> 1 move of the relative x over the given duration, gated by state.a.
    ControllerSetUVPosSize* Mover(int32 duration)
    {
        auto* mover = new ControllerSetUVPosSize(item);
        mover->m_iDuration = duration;
        // An absolute start makes a run begin at the same x wherever the item stands, which the
        // restart checks rely on.
        mover->m_iStartMode[0] = ControllerSetUVPosSize::Absolute;
        mover->m_fEnd[0] = 1.0f;
        // Index 0 is x. The other three entries end at their current values, so the move leaves
        // them alone.
        mover->m_iEndMode[1] = mover->m_iEndMode[2] = mover->m_iEndMode[3] = ControllerSetUVPosSize::Current;
        mover->AddQuery(Condition::AllTrue, &state, &State::A);
        mover->AddFinishCallback(NewCallback<MethodCallback<Counter>>(&finished, &Counter::Hit));
        mover->AddEventCallback1Param(gui::evtControllerFinished,
                                      NewCallback<MethodCallback1Param<Counter, void, Component*>>(&finished, &Counter::HitWith));
        return mover;
    }
    // An alpha-only fade to the given alpha, gated by one query of state.
    ControllerSetColor* Fade(float alpha, bool (State::*query)() const)
    {
        // No start colour is set, so the fade begins at whatever colour the item has when the run
        // starts.
        auto* fade = new ControllerSetColor(item);
        fade->m_iDuration = 10;
        fade->m_kEnd[0] = {1, 1, 1, alpha};
        fade->AddQuery(Condition::AllTrue, &state, query);
        return fade;
    }
    gui::Container* window = nullptr;
    Component* item = nullptr;
    State state;
    Counter finished;
};

TEST_F(ControllerTest, ConditionGroupsCombineAsTheirRules)
{
    struct Case
    {
        const char* what;
        Condition::Group first, second;
        bool useSecond;
        bool a, b;
        bool holds;
    } cases[] = {
        {"all-true needs both", Condition::AllTrue, Condition::AllTrue, true, true, false, false},
        {"all-true both true", Condition::AllTrue, Condition::AllTrue, true, true, true, true},
        {"none-true with one true", Condition::NoneTrue, Condition::NoneTrue, true, false, true, false},
        {"none-true all false", Condition::NoneTrue, Condition::NoneTrue, true, false, false, true},
        {"any-true one true", Condition::AnyTrue, Condition::AnyTrue, true, false, true, true},
        {"any-true none true", Condition::AnyTrue, Condition::AnyTrue, true, false, false, false},
        {"any-false alone, false", Condition::AnyFalse, Condition::AnyFalse, false, false, false, true},
        {"any-false alone, true", Condition::AnyFalse, Condition::AnyFalse, false, true, false, false},
        {"all-true passes but any-true fails", Condition::AllTrue, Condition::AnyTrue, true, true, false, false},
        {"all-true fails before any-true", Condition::AllTrue, Condition::AnyTrue, true, false, true, false},
        {"none-true passes, any-false holds", Condition::NoneTrue, Condition::AnyFalse, true, false, false, true},
    };
    for (const Case& k : cases)
    {
        // A new condition for each row keeps queries from piling up. It stores the address of
        // state, so flags set after AddQuery are still seen by Check.
        Condition condition;
        condition.AddQuery(k.first, &state, &State::A);
        if (k.useSecond)
            condition.AddQuery(k.second, &state, &State::B);
        state.a = k.a;
        state.b = k.b;
        EXPECT_EQ(condition.Check(), k.holds) << k.what;
    }
    // With no query in any group there is nothing to fail, so the condition passes. Controllers
    // without queries therefore run at once.
    Condition empty;
    EXPECT_TRUE(empty.Check());
    // Queries that receive the condition count in their group, after the plain ones.
    Condition withArgument;
    withArgument.AddQueryOnCondition(Condition::AnyTrue, NewCallback<FunctionCallback1Param<bool, Condition*>>(
                                                             [](Condition* c) { return c != nullptr; }));
    EXPECT_TRUE(withArgument.Check());
}

TEST_F(ControllerTest, SetControllerStepsLinearlyAndFinishesOncePerRun)
{
    struct Case
    {
        int32 duration;
        int updatesToFinish; // after the starting update
    } cases[] = {{0, 1}, {1, 1}, {100, 100}};
    for (const Case& k : cases)
    {
        // The mover of the previous case would otherwise keep running on the same item beside the
        // new one.
        item->DeleteControllers();
        finished = {};
        state.a = true;
        Mover(k.duration);
        item->Update(); // the start: t = 0
        EXPECT_FLOAT_EQ(item->GetRelX(), 0.0f) << k.duration;
        for (int i = 1; i < k.updatesToFinish; ++i)
        {
            // For a duration of 100, update i puts x at i / 100, for example 0.25 after 25. The
            // loop stops one short, so the update that follows it is the finishing one.
            item->Update();
            ASSERT_EQ(finished.calls, 0) << k.duration << " at " << i;
            EXPECT_NEAR(item->GetRelX(), static_cast<float>(i) / static_cast<float>(k.duration), 1e-6f);
        }
        item->Update();
        EXPECT_EQ(finished.calls, 1) << k.duration;
        EXPECT_EQ(finished.lastTarget, item);
        EXPECT_FLOAT_EQ(item->GetRelX(), 1.0f);
        // Holding the end calls nothing again.
        for (int i = 0; i < 5; ++i)
            item->Update();
        EXPECT_EQ(finished.calls, 1);
        // A failed condition starts the next run over from Begin.
        state.a = false;
        // One update with a failing condition is enough to end the held run. The item is then
        // moved to 0.3 to prove that the next start really writes 0.
        item->Update();
        state.a = true;
        item->SetRelX(0.3f, true);
        item->Update();
        EXPECT_FLOAT_EQ(item->GetRelX(), 0.0f) << "the start is absolute 0 again";
        for (int i = 0; i < k.updatesToFinish; ++i)
            item->Update();
        EXPECT_EQ(finished.calls, 2) << k.duration;
    }
}

TEST_F(ControllerTest, NotAnimatedJumpsOncePerConditionPassAndDisabledRestarts)
{
    ControllerSetUVPosSize* mover = Mover(100);
    mover->m_bAnimated = false;
    state.a = true;
    // Without animation, one update both reaches the end value and calls the finish callback;
    // there is no separate starting update.
    item->Update();
    EXPECT_FLOAT_EQ(item->GetRelX(), 1.0f);
    EXPECT_EQ(finished.calls, 1);
    item->SetRelX(0.5f, true);
    item->Update();
    EXPECT_FLOAT_EQ(item->GetRelX(), 0.5f) << "nothing again until the condition fails";
    // The condition keeps passing here. An update while disabled resets the run just as a failed
    // condition would, so the jump and its callback happen a second time.
    mover->m_bEnabled = false;
    item->Update();
    mover->m_bEnabled = true;
    item->Update();
    EXPECT_FLOAT_EQ(item->GetRelX(), 1.0f);
    EXPECT_EQ(finished.calls, 2);
}

TEST_F(ControllerTest, FirstColourControllerWinsAndTheOtherRestartsFromItsBegin)
{
    // Both fades want the item's colour, and the one added first gets it while its condition
    // passes. The second has to wait, although its own condition holds.
    Fade(0.0f, &State::A);
    Fade(0.5f, &State::B);
    state.a = state.b = true;
    item->SetColor(1, 1, 1, 1.0f, true);
    for (int i = 0; i < 6; ++i) // the start, then five of ten steps
        item->Update();
    EXPECT_FLOAT_EQ(item->GetColor().a, 0.5f) << "the first fade is half way";
    state.a = false;
    item->Update(); // the second one begins at the colour the first left
    EXPECT_FLOAT_EQ(item->GetColor().a, 0.5f);
    // The second fade runs from 0.5 to 0.5, so a begin taken from some earlier colour would show
    // up as a different alpha.
    for (int i = 0; i < 10; ++i)
        item->Update();
    EXPECT_FLOAT_EQ(item->GetColor().a, 0.5f);
    // A geometry controller does not block a colour one.
    Mover(1);
    state.a = true;
    item->SetColor(1, 1, 1, 1.0f, true);
    // The first update starts both the mover and the first fade. The second finishes the mover and
    // takes the fade one step of ten, from 1.0 to 0.9.
    item->Update();
    item->Update();
    EXPECT_FLOAT_EQ(item->GetRelX(), 1.0f);
    EXPECT_FLOAT_EQ(item->GetColor().a, 0.9f);
}

TEST_F(ControllerTest, GeometryModesResolveAtBegin)
{
    item->SetRelRect(0.1f, 0.2f, 0.25f, 0.5f, true);
    struct Case
    {
        int32 mode;
        float value;
        float x, w; // expected end x (mode on x) and end width (mode on width)
    } cases[] = {
        {ControllerSetUVPosSize::Current, 9.0f, 0.1f, 0.25f},
        {ControllerSetUVPosSize::Absolute, 0.6f, 0.6f, 0.6f},
        {ControllerSetUVPosSize::Offset, 0.5f, 0.6f, 0.75f},
        {ControllerSetUVPosSize::Factor, 2.0f, 0.2f, 0.5f},
        {ControllerSetUVPosSize::OwnSizeOffset, 2.0f, 0.6f, 2.0f}, // width: as absolute
        {7, 0.3f, 0.3f, 0.3f},
    };
    for (const Case& k : cases)
    {
        item->DeleteControllers();
        item->SetRelRect(0.1f, 0.2f, 0.25f, 0.5f, true);
        auto* mover = new ControllerSetUVPosSize(item);
        mover->m_iDuration = 0;
        // Gives all four values an end first, so that y and height stay put; the x and width
        // entries are then replaced with the case's mode and value.
        mover->SetEndToTarget();
        mover->m_iEndMode[0] = mover->m_iEndMode[2] = k.mode;
        mover->m_fEnd[0] = mover->m_fEnd[2] = k.value;
        item->Update();
        item->Update();
        EXPECT_FLOAT_EQ(item->GetRelX(), k.x) << k.mode;
        EXPECT_FLOAT_EQ(item->GetRelWidth(), k.w) << k.mode;
        EXPECT_FLOAT_EQ(item->GetRelY(), 0.2f) << k.mode;
        // Adding 0.5 before the cast rounds to the nearest pixel: 800 * 0.6 gives 480.
        EXPECT_EQ(item->GetPixelX(), static_cast<int32>(800 * k.x + 0.5f)) << "pixels follow at once";
    }
}

TEST_F(ControllerTest, SirenSwingsToAThenBAndStartsTowardsAAgain)
{
    auto* siren = new ControllerSirenColor(item);
    // The duration covers one direction, so a full swing to A and on to B takes 120 steps after
    // the starting update.
    siren->m_iDuration = 60;
    siren->m_kA[0] = {1, 1, 1, 1};
    siren->m_kB[0] = {1, 1, 1, 0};
    siren->AddQuery(Condition::AnyTrue, &state, &State::A);
    Counter reachedA, reachedB, turns;
    siren->AddEventCallback(gui::evtSirenReachedA, NewCallback<MethodCallback<Counter>>(&reachedA, &Counter::Hit));
    siren->AddEventCallback(gui::evtSirenReachedB, NewCallback<MethodCallback<Counter>>(&reachedB, &Counter::Hit));
    siren->AddEventCallback(gui::evtSirenTurn, NewCallback<MethodCallback<Counter>>(&turns, &Counter::Hit));
    // The second colour is set to black beforehand, so a red value of 1 after the update shows
    // that the siren wrote it.
    item->SetColors({1, 1, 1, 0.4f}, {0, 0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    state.a = true;
    item->Update();
    EXPECT_FLOAT_EQ(item->GetColor().a, 0.4f);
    EXPECT_FLOAT_EQ(item->GetSecondColor().r, 1.0f) << "the background is held white";
    for (int i = 1; i < 60; ++i)
        item->Update();
    EXPECT_NEAR(item->GetColor().a, 0.4f + 0.6f * 59.0f / 60.0f, 1e-5f);
    item->Update();
    EXPECT_FLOAT_EQ(item->GetColor().a, 1.0f);
    EXPECT_EQ(reachedA.calls, 1);
    EXPECT_EQ(turns.calls, 1);
    for (int i = 0; i < 30; ++i)
        item->Update();
    EXPECT_NEAR(item->GetColor().a, 0.5f, 1e-5f);
    for (int i = 0; i < 30; ++i)
        item->Update();
    EXPECT_FLOAT_EQ(item->GetColor().a, 0.0f);
    EXPECT_EQ(reachedB.calls, 1);
    for (int i = 0; i < 30; ++i)
        item->Update();
    EXPECT_NEAR(item->GetColor().a, 0.5f, 1e-5f) << "back towards A";
    // The siren is halfway back to A when its condition fails. The next run begins at the alpha of
    // 0.5 it left behind.
    state.a = false;
    item->Update();
    EXPECT_TRUE(siren->IsTowardsA());
    state.a = true;
    // One starting update and 30 of 60 steps from 0.5 towards 1 give 0.75.
    for (int i = 0; i < 31; ++i)
        item->Update();
    EXPECT_NEAR(item->GetColor().a, 0.75f, 1e-5f) << "from where it was, towards A";
    EXPECT_EQ(reachedA.calls, 1);
}

TEST_F(ControllerTest, PulseScalesAboutTheCentreAndWaitOnlyCalls)
{
    item->SetRelRect(0.2f, 0.2f, 0.4f, 0.2f, true);
    gui::ControllerSirenPosSize pulse;
    pulse.Update(); // no target: nothing
    pulse.SetTarget(item);
    pulse.SetPulse(1.5f);
    pulse.m_iDuration = 2;
    for (int i = 0; i < 5; ++i) // start, half, A, half, B
    {
        // The pulse is stepped directly and not through item->Update, so the test clears this flag
        // on the item itself before each step.
        item->m_bGeometryAnimated = false;
        pulse.Update();
    }
    // The width grows to 0.4 * 1.5 = 0.6, and x moves back by half the gain, 0.2 - 0.1 = 0.1. The
    // centre stays at 0.4, 0.25.
    EXPECT_FLOAT_EQ(item->GetRelX(), 0.1f);
    EXPECT_FLOAT_EQ(item->GetRelY(), 0.15f);
    EXPECT_FLOAT_EQ(item->GetRelWidth(), 0.6f);
    EXPECT_FLOAT_EQ(item->GetRelHeight(), 0.3f);

    auto* wait = new gui::ControllerWait(item);
    wait->m_iDuration = 3;
    wait->AddFinishCallback(NewCallback<MethodCallback<Counter>>(&finished, &Counter::Hit));
    // The first of these updates starts the wait, so a duration of 3 finishes on the fourth.
    for (int i = 0; i < 3; ++i)
        item->Update();
    EXPECT_EQ(finished.calls, 0);
    item->Update();
    EXPECT_EQ(finished.calls, 1);
    EXPECT_FLOAT_EQ(item->GetRelX(), 0.1f);
}

// A finish callback that deletes the controller's target ends the step cleanly.
TEST_F(ControllerTest, FinishCallbackMayDeleteTheTarget)
{
    struct Deleter
    {
        Component* victim;
        void Run() { delete victim; }
    } deleter{item};
    auto* wait = new gui::ControllerWait(item);
    wait->m_iDuration = 0;
    wait->AddFinishCallback(NewCallback<MethodCallback<Deleter>>(&deleter, &Deleter::Run));
    // Registered after the deleting callback to prove that the list is abandoned once the target
    // is gone. Had the step carried on, calls would be 1.
    wait->AddFinishCallback(NewCallback<MethodCallback<Counter>>(&finished, &Counter::Hit));
    item->Update();
    // This update finishes the wait and destroys item. The fixture's pointer is dangling from here
    // on and must not be used.
    item->Update();
    EXPECT_EQ(finished.calls, 0);
    EXPECT_TRUE(window->GetChildren().empty());
}
} // namespace
