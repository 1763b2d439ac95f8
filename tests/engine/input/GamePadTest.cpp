/*
 * Checks how a game pad turns raw axis, button and hat input into values, state bits and change
 * masks. Most tests feed a bare pad directly, by its setters or by action records; the last one
 * drives the DirectInput pad through a fake device, where UpdateDevice first has to acquire the
 * device and then applies the queued records.
 */
#include <gtest/gtest.h>

#include "FakeDIDevice.h"
#include "engine/input/NiInputDI8GamePad.h"

using namespace dinput;

namespace
{
NiRefPtr<NiInputGamePad> MakePad(std::int32_t rawLow, std::int32_t rawHigh, std::int32_t outLow,
                                 std::int32_t outHigh)
{
    NiRefPtr<NiInputGamePad> pad = new NiInputGamePad(nullptr);
    for (std::uint32_t axis = 0; axis < NiInputGamePad::kAxisCount; ++axis)
    {
        pad->SetAxisRawRange(axis, rawLow, rawHigh);
        pad->SetAxisRange(axis, outLow, outHigh);
    }
    return pad;
}

// The low four bits are the buttons that the hat drives.
std::uint32_t DownMask(const NiInputGamePad& pad)
{
    return pad.GetStateBits() & 0xF;
}
} // namespace

// The two sides are scaled separately around a dead zone from 400 to 600. Input 200 is half way to
// it and gives -50; 800 is half way from 600 to 1000 and gives 50. Just outside, 399 works out at
// -0.25 and 601 at 0.25; the expected -1 and 0 show that values round downwards.
TEST(GamePadAxis, DeadZoneAroundTheCentre)
{
    struct Row
    {
        std::int32_t input;
        std::int32_t expected;
    };
    // Raw range 0..1000, so d is input / 1000; output -100..100.
    const Row rows[] = {
        {0, -100}, {200, -50}, {399, -1}, {400, 0}, {500, 0}, {600, 0}, {601, 0}, {800, 50}, {1000, 100},
    };
    NiRefPtr<NiInputGamePad> pad = MakePad(0, 1000, -100, 100);
    for (const Row& row : rows)
    {
        pad->SetAxis(3, row.input);
        EXPECT_EQ(pad->GetAxis(3).value, row.expected) << row.input;
        EXPECT_EQ(pad->GetAxis(3).raw, row.input);
    }
    // Setting an axis first keeps its current state as the previous one, so after 0 and then 1000
    // the previous value is -100 and the previous raw input 0.
    pad->SetAxis(3, 0);
    pad->SetAxis(3, 1000);
    EXPECT_EQ(pad->GetAxis(3).prevValue, -100);
    EXPECT_EQ(pad->GetAxis(3).prevRaw, 0);

    pad->SetAxisInvert(3, true);
    pad->SetAxis(3, 1000);
    EXPECT_EQ(pad->GetAxis(3).value, -100);

    // An empty raw range reports the middle instead of dividing by zero.
    NiRefPtr<NiInputGamePad> flat = MakePad(7, 7, 0, 200);
    flat->SetAxis(0, 7);
    EXPECT_EQ(flat->GetAxis(0).value, 100);
    flat->SetAxis(99, 7); // no such axis
}

TEST(GamePadButtons, HatTable)
{
    struct Row
    {
        std::int32_t hat;
        std::uint32_t down; // bits of buttons 0 up, 1 down, 2 left, 3 right
    };
    // DirectInput gives the hat in hundredths of a degree clockwise from up. So 4500 is up and
    // right, 0x1 | 0x8 = 0x9, and 18000 is down alone, 0x2.
    const Row rows[] = {
        {0, 0x1},     {4500, 0x9},  {9000, 0x8},  {13500, 0xA},
        {18000, 0x2}, {22500, 0x6}, {27000, 0x4}, {31500, 0x5},
    };
    NiRefPtr<NiInputGamePad> pad = MakePad(-100, 100, -100, 100);
    for (const Row& row : rows)
    {
        pad->ApplyActionRecord(NiInputGamePad::kHatAction, std::uint32_t(row.hat));
        EXPECT_EQ(DownMask(*pad), row.down) << row.hat;
        EXPECT_EQ(pad->GetButton(__builtin_ctz(row.down)).value, 255);
        EXPECT_EQ(pad->GetChangedButtons() & 0xF, 0xFu);
    }
    pad->ApplyHat(4500);
    pad->ApplyHat(12345); // not a direction: nothing changes
    EXPECT_EQ(DownMask(*pad), 0x9u);
    // -1 is the centred hat and releases all four direction buttons.
    pad->ApplyHat(-1);
    EXPECT_EQ(DownMask(*pad), 0u);
}

TEST(GamePadButtons, ThresholdNewPressesAndRecordedBits)
{
    NiRefPtr<NiInputGamePad> pad = MakePad(-100, 100, -100, 100);
    // 31 is just below the threshold: the value is stored, yet the button does not count as down
    // until 32.
    pad->PressButton(5, 31);
    EXPECT_FALSE(pad->ButtonIsDown(5));
    EXPECT_EQ(pad->GetButton(5).value, 31);
    pad->PressButton(5, 32);
    EXPECT_TRUE(pad->ButtonIsDown(5));
    EXPECT_EQ(pad->GetNewlyPressed(), 1u << 5);
    pad->PressButton(7, 255);
    // A button's record notes which others were down when it was pressed, here button 5 and not
    // button 7 itself.
    EXPECT_EQ(pad->GetButton(7).bits, 1u << 5);
    pad->ReleaseButton(5);
    EXPECT_EQ(pad->GetButton(7).bits, 0u); // the released button leaves the others' records
    EXPECT_FALSE(pad->ButtonIsDown(5));
    EXPECT_EQ(pad->GetButton(5).prevFlag, 1);
    pad->PressButton(99, 255); // no such button
}

TEST(GamePadButtons, ActionRecordsPressTheirButtons)
{
    // Indexed by action, giving the button. Actions 0 to 8 have none, as they include the axes and
    // the hat; action 15, used below, presses button 14.
    const std::int32_t expected[21] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, 8, 9,
                                       10, 11, 4,  6,  14, 15, 5,  7,  12, 13};
    for (std::uint32_t action = 0; action < 21; ++action)
        EXPECT_EQ(NiInputGamePad::ButtonOfAction(action), expected[action]) << action;
    EXPECT_EQ(NiInputGamePad::ButtonOfAction(21), -1);

    NiRefPtr<NiInputGamePad> pad = MakePad(-100, 100, -100, 100);
    pad->ApplyActionRecord(15, 0x80);
    EXPECT_TRUE(pad->ButtonIsDown(14));
    pad->ApplyActionRecord(15, 0);
    EXPECT_FALSE(pad->ButtonIsDown(14));
    // Record data is unsigned, so a negative axis position travels as its bit pattern and must
    // come back as -100.
    pad->ApplyActionRecord(2, std::uint32_t(-100));
    EXPECT_EQ(pad->GetAxis(2).value, -100);
    EXPECT_EQ(pad->GetChangedAxes(), 1u << 2);
    pad->ApplyActionRecord(500, 1); // unknown action: ignored
}

TEST(GamePadUpdate, RecordsLostPadsAndQuietUpdates)
{
    FakeDIDevice device;
    NiRefPtr<NiInputDI8GamePad> pad = new NiInputDI8GamePad(nullptr, &device, 3);
    for (std::uint32_t axis = 0; axis < NiInputGamePad::kAxisCount; ++axis)
    {
        pad->SetAxisRawRange(axis, -100, 100);
        pad->SetAxisRange(axis, -100, 100);
    }
    // The offsets are all 0; the application data picks the action. Hat 13500 is down and right,
    // 0xA, which joins bit 12 in the state.
    device.Add(0, 100, 0);
    device.Add(0, 0x80, 19); // "A": button 12
    device.Add(0, 13500, 8);
    ASSERT_EQ(pad->UpdateDevice(), NIIERR_OK);
    EXPECT_EQ(pad->GetStatus(), NiInputDI8GamePad::kOpen);
    EXPECT_EQ(pad->GetAxis(0).value, 100);
    EXPECT_TRUE(pad->ButtonIsDown(12));
    EXPECT_EQ(pad->GetStateBits(), (1u << 12) | 0xAu);
    EXPECT_EQ(pad->GetButton(12).prevFlag, 0);

    // No records: previous catches up with current everywhere.
    ASSERT_EQ(pad->UpdateDevice(), NIIERR_OK);
    EXPECT_EQ(pad->GetButton(12).prevFlag, 1);
    EXPECT_EQ(pad->GetAxis(0).prevValue, 100);

    device.acquireResult = DIERR_UNPLUGGED;
    EXPECT_EQ(pad->UpdateDevice(), NIIERR_GAMEPAD_LOST);
    EXPECT_EQ(pad->GetStatus(), NiInputDI8GamePad::kLost);
    // A failure other than an unplugged pad gives a different error from the lost one.
    device.acquireResult = DIERR_GENERIC;
    EXPECT_EQ(pad->UpdateDevice(), NIIERR_NO_DEVICE_INTERFACE);
    device.acquireResult = DI_NOEFFECT; // already acquired
    EXPECT_EQ(pad->UpdateDevice(), NIIERR_OK);
    EXPECT_EQ(pad->GetStatus(), NiInputDI8GamePad::kOpen);
}
