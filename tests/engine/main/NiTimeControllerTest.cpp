/*
 * Checks how a time controller turns application time into key time, how it joins and leaves the
 * controller lists of its targets, and what a new one contains. The timing tests set cycle, key
 * range and direction through the Controller helper, then compare ComputeScaledTime with values
 * worked out by hand. TestController and TestHolder from the test support stand in for concrete
 * engine classes. Objects are reference counted, so the target test depends on who holds a
 * reference at each step.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "NifTestSupport.h"
#include "engine/main/NiViewerStringArray.h"

namespace nitimecontrollertest
{
using niftest::TestController;
using niftest::TestHolder;

namespace
{
// Leaves anim type, phase and frequency at their defaults, so a test sets only what it is about.
NiRefPtr<TestController> Controller(int cycle, float lo, float hi, bool backwards = false)
{
    NiRefPtr<TestController> controller = new TestController;
    controller->SetCycleType(cycle);
    controller->SetLoKeyTime(lo);
    controller->SetHiKeyTime(hi);
    controller->SetPlayBackwards(backwards);
    return controller;
}
} // namespace

TEST(NiTimeControllerTest, ScaledTimeTable)
{
    struct Case
    {
        int cycle;
        float lo, hi;
        bool backwards;
        float time, expected;
    };
    // Looping over 0..2 takes 5 to 1 and wraps -0.5 up to 1.5. Reversing over 0..2 puts 3 one past
    // the top, so it comes back to 1. Over 1..3 the cycle counts from time zero and not from the
    // low key: 3 is again one past the span of 2, giving 1, plus the low key 1 makes 2. Backwards
    // clamping mirrors the clamped 2 to 0, and cycle type 3 clamps too. Equal keys return that
    // key.
    const Case cases[] = {
        {NiTimeController::LOOP, 0, 2, false, 5.0f, 1.0f},
        {NiTimeController::LOOP, 0, 2, false, -0.5f, 1.5f},
        {NiTimeController::LOOP, 1, 1, false, 5.0f, 1.0f},
        {NiTimeController::REVERSE, 0, 2, false, 3.0f, 1.0f},
        {NiTimeController::REVERSE, 1, 3, false, 3.0f, 2.0f},
        {NiTimeController::REVERSE, 1, 1, false, 3.0f, 1.0f},
        {NiTimeController::CLAMP, 0, 2, false, 5.0f, 2.0f},
        {NiTimeController::CLAMP, 0, 2, true, 5.0f, 0.0f},
        {3, 0, 2, false, -1.0f, 0.0f},
        // The same keys and time with the other direction are a different entry.
        {NiTimeController::CLAMP, 0, 2, false, 5.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        // A new controller for each row keeps state from one calculation out of the next.
        NiRefPtr<TestController> controller = Controller(c.cycle, c.lo, c.hi, c.backwards);
        EXPECT_EQ(c.expected, controller->ComputeScaledTime(c.time))
            << c.cycle << " " << c.lo << ".." << c.hi << " at " << c.time;
    }
    // Keys never set still give a value.
    NiRefPtr<TestController> unset = new TestController;
    // An unset high key is -FLT_MAX, so 1.0 lies above it and is clamped down to it.
    EXPECT_EQ(-FLT_MAX, unset->ComputeScaledTime(1.0f));
}

TEST(NiTimeControllerTest, AnimTypeDecidesWhereTimeStarts)
{
    // The wide key range keeps clamping from touching the results below.
    NiRefPtr<TestController> init = Controller(NiTimeController::CLAMP, -100, 100);
    init->SetAnimType(NiTimeController::APP_INIT);
    init->SetPhase(0.25f);
    init->Start(10.0f);
    EXPECT_EQ(10.0f, init->GetStartTime());
    // With APP_INIT, time counts from the start: 10 - 10 + 0.25 = 0.25, and two seconds later
    // 2.25.
    EXPECT_EQ(0.25f, init->ComputeScaledTime(10.0f));
    EXPECT_EQ(2.25f, init->ComputeScaledTime(12.0f));
    init->Stop();
    EXPECT_FALSE(init->GetActive());
    // Stopping also forgets the start time, so a later start can set a new one.
    EXPECT_EQ(-FLT_MAX, init->GetStartTime());

    NiRefPtr<TestController> app = Controller(NiTimeController::CLAMP, -100, 100);
    app->SetFrequency(2.0f);
    app->SetPhase(0.5f);
    app->Start(10.0f);
    // The default anim type ignores the start time: 10 * 2 + 0.5 = 20.5.
    EXPECT_EQ(20.5f, app->ComputeScaledTime(10.0f));
}

TEST(NiTimeControllerTest, TargetsKeepOneEntry)
{
    NiRefPtr<TestHolder> first = new TestHolder;
    NiRefPtr<TestHolder> second = new TestHolder;
    NiRefPtr<TestController> controller = new TestController;
    controller->SetTarget(first);
    // Setting the same target again must not link the controller twice.
    controller->SetTarget(first);
    EXPECT_EQ(1u, NiTimeController::ChainLength(first->GetControllers()));

    // A new target that already holds the controller keeps a single entry.
    second->PrependController(controller);
    controller->SetTarget(second);
    // Changing the target also takes the controller out of the old target's list.
    EXPECT_EQ(nullptr, first->GetControllers());
    EXPECT_EQ(second.Get(), controller->GetTarget());
    EXPECT_EQ(1u, NiTimeController::ChainLength(second->GetControllers()));

    // A controller only its target holds survives leaving that target.
    TestController* loose = new TestController;
    loose->SetTarget(first);
    // Taken before the list is emptied; without it the controller could be destroyed there and the
    // next line would use a dead object.
    NiRefPtr<TestController> held = loose;
    first->SetControllers(nullptr);
    loose->SetTarget(second);
    // The earlier controller is still in this list, so the two make a chain of 2.
    EXPECT_EQ(2u, NiTimeController::ChainLength(second->GetControllers()));
}

TEST(NiTimeControllerTest, DefaultsAndDescription)
{
    NiRefPtr<TestController> controller = new TestController;
    EXPECT_EQ(0x000C, controller->GetFlags());
    EXPECT_EQ(NiTimeController::CLAMP, controller->GetCycleType());
    EXPECT_TRUE(controller->GetActive());
    // The unset range is inverted, low above high, so it cannot be mistaken for a real one.
    EXPECT_EQ(FLT_MAX, controller->GetLoKeyTime());
    EXPECT_EQ(-FLT_MAX, controller->GetHiKeyTime());

    NiViewerStringArray strings;
    controller->DescribeFields(strings);
    // An assertion that ends the test, because the lines below index into the array.
    ASSERT_EQ(12u, strings.GetEndIndex());
    EXPECT_STREQ("--- NiTimeController ---", strings.GetAt(0));
    EXPECT_STREQ("anim type = APP_TIME", strings.GetAt(8));
    EXPECT_STREQ("cycle type = CLAMP", strings.GetAt(9));
    EXPECT_STREQ("Play Backwards = false", strings.GetAt(11));

    NiRefPtr<TestController> other = new TestController;
    EXPECT_TRUE(controller->IsEqual(other));
    // Phase takes part in equality.
    other->SetPhase(1.0f);
    EXPECT_FALSE(controller->IsEqual(other));
}
} // namespace nitimecontrollertest
