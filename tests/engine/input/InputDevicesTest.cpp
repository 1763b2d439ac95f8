/*
 * Drives the DirectInput keyboard and mouse classes over a FakeDIDevice whose key table, buffered
 * records and result codes the tests fill by hand. A test feeds the fake, calls UpdateDevice and
 * reads the outcome back through the device's getters; the last test puts both devices into one
 * input system and follows the keyboard's modifiers into the mouse's state bits. Devices carry
 * state from one update to the next, so the steps within a test depend on their order.
 */
#include <gtest/gtest.h>

#include "FakeDIDevice.h"
#include "engine/input/NiInputDI8Keyboard.h"
#include "engine/input/NiInputDI8Mouse.h"
#include "engine/input/NiInputSystem.h"
#include "platform/dinput/ScanCodes.h"

namespace inputdevicestest
{
using namespace dinput;

namespace
{
// An input system whose devices the test puts in place.
struct TestSystem : NiInputSystem
{
    // Fills the base class's own device members directly, so no device has to be enumerated or
    // opened. Null for both takes the devices out again.
    void Install(NiInputKeyboard* keyboard, NiInputMouse* mouse)
    {
        m_spKeyboard = keyboard;
        m_spMouse = mouse;
    }
};

// The result is a plain new object that nobody owns yet; the tests pass it straight to a device's
// constructor. Kind 1 goes to the keyboards and kind 2 to the mice.
NiInputDeviceInfo* Desc(std::uint32_t kind, std::uint32_t port)
{
    return new NiInputDeviceInfo(kind, port, 0, "test", "test");
}
} // namespace

TEST(KeyCodes, ScanCodesCountFromOneInDirectInputsOrder)
{
    struct Row
    {
        std::uint8_t scanCode;
        std::uint32_t key;
    };
    // A scan code without a key gives 0 and uses up no number: 0x53 is 83, 0x54 and 0x55 are 0,
    // and 0x56 goes on with 84. The rows therefore sit mostly at the edges of such gaps.
    const Row rows[] = {
        {0x00, 0},       {0x01, 1},           {DIK_LCONTROL, 29}, {DIK_LSHIFT, 42}, {DIK_RSHIFT, 54},
        {DIK_LMENU, 56}, {DIK_CAPITAL, 58},   {0x53, 83},         {0x54, 0},        {0x55, 0},
        {0x56, 84},      {0x58, 86},          {0x64, 87},         {0x8D, 96},       {0x90, 97},
        {0x98, 0},       {DIK_RCONTROL, 107}, {DIK_RMENU, 118},   {DIK_LWIN, 130},  {DIK_RWIN, 131},
        {0xE4, 0},       {0xED, 144},         {0xEE, 0},          {0xFF, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NiInputDI8Keyboard::KeyCodeOfScanCode(row.scanCode), row.key) << int(row.scanCode);
    int named = 0;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop. The total of 144 agrees with the row for 0xED, the highest key code in the table.
    for (int code = 0; code < 256; ++code)
        named += NiInputDI8Keyboard::KeyCodeOfScanCode(std::uint8_t(code)) != 0;
    EXPECT_EQ(named, 144);
}

TEST(DeviceFlags, CooperativeLevelFromTheTopBits)
{
    // Read together, the values tie bit 28 to foreground, 29 to background, 30 to exclusive and 31
    // to nonexclusive; 0x90000000, for example, sets bits 31 and 28. The value 8 sets none of the
    // four and gives 0.
    EXPECT_EQ(NiInputDevice::CooperativeLevel(0x90000000), DISCL_FOREGROUND | DISCL_NONEXCLUSIVE);
    EXPECT_EQ(NiInputDevice::CooperativeLevel(0xA0000000), DISCL_BACKGROUND | DISCL_NONEXCLUSIVE);
    EXPECT_EQ(NiInputDevice::CooperativeLevel(0x50000000), DISCL_FOREGROUND | DISCL_EXCLUSIVE);
    EXPECT_EQ(NiInputDevice::CooperativeLevel(8), 0u);
}

TEST(Keyboard, KeysModifiersAndCapsLock)
{
    FakeDIDevice device;
    NiRefPtr<NiInputDI8Keyboard> keyboard = new NiInputDI8Keyboard(Desc(1, 0), &device, 0);
    // DirectInput marks a held key by the high bit of its byte, hence 0x80.
    device.keys[DIK_CAPITAL] = 0x80;
    device.keys[DIK_RCONTROL] = 0x80;
    device.keys[DIK_LSHIFT] = 0x80;
    device.keys[0x54] = 0x80; // no key of DirectInput's
    // Caps Lock stays held through all three updates, so only the first of them sees it go down.
    for (int update = 0; update < 3; ++update)
        ASSERT_EQ(keyboard->UpdateDevice(), NIIERR_OK);
    EXPECT_TRUE(keyboard->IsCapsLockOn()); // once per press, not per update
    EXPECT_TRUE(keyboard->KeyIsDown(107));
    EXPECT_EQ(keyboard->GetModifiers(), 0x2u | 0x40u | 0x100u);
    // These are key codes, not scan codes: 58, 107 and 42 belong to Caps Lock, right control and
    // left shift. The byte set at 0x54 must not show up under any key.
    for (std::uint32_t key = 0; key < 256; ++key)
        EXPECT_EQ(keyboard->KeyIsDown(key), key == 58 || key == 107 || key == 42) << key;

    device.keys[DIK_CAPITAL] = 0;
    device.keys[DIK_LSHIFT] = 0;
    ASSERT_EQ(keyboard->UpdateDevice(), NIIERR_OK);
    EXPECT_TRUE(keyboard->IsCapsLockOn());
    // One update after the release, the key is up in the current state and still down in the
    // previous one.
    EXPECT_TRUE(keyboard->KeyWasDown(42));
    EXPECT_FALSE(keyboard->KeyIsDown(42));
    // Only right control's 0x2 is left. The lock is still on, yet 0x100 is gone, so that bit
    // follows the held Caps Lock key and not the lock.
    EXPECT_EQ(keyboard->GetModifiers(), 0x2u);
    device.keys[DIK_CAPITAL] = 0x80;
    keyboard->UpdateDevice();
    EXPECT_FALSE(keyboard->IsCapsLockOn());

    // Lost: acquired again, the keys stay as they were.
    device.stateResult = DIERR_INPUTLOST;
    // Taken as a baseline, since the device may have been acquired before; the failing update must
    // add exactly one call.
    const int acquires = device.acquireCalls;
    EXPECT_EQ(keyboard->UpdateDevice(), NIIERR_DEVICE_LOST);
    EXPECT_EQ(device.acquireCalls, acquires + 1);
    EXPECT_TRUE(keyboard->KeyIsDown(107));
    // Any caller can tell the two failures apart: lost input gives NIIERR_DEVICE_LOST, a generic
    // error NIIERR_READ_FAILED.
    device.stateResult = DIERR_GENERIC;
    EXPECT_EQ(keyboard->UpdateDevice(), NIIERR_READ_FAILED);
}

TEST(Mouse, MotionSinceTheLastUpdateAndButtons)
{
    FakeDIDevice device;
    NiRefPtr<NiInputDI8Mouse> mouse = new NiInputDI8Mouse(Desc(2, 0), &device, 0);
    // Motion records add up within one update, so X becomes 5 + 2 = 7. Button records carry 0x80
    // for a press and 0 for a release.
    device.Add(DIMOFS_X, 5);
    device.Add(DIMOFS_Y, 3);
    device.Add(DIMOFS_X, 2);
    device.Add(DIMOFS_BUTTON0, 0x80);
    device.Add(DIMOFS_BUTTON0 + 2, 0x80);
    device.Add(DIMOFS_Z, -120);
    device.Add(40, 99); // an offset the mouse does not have
    ASSERT_EQ(mouse->UpdateDevice(), NIIERR_OK);
    EXPECT_EQ(mouse->GetAxisValue(NiInputMouse::kX), 7);
    EXPECT_EQ(mouse->GetAxisValue(NiInputMouse::kY), 3);
    EXPECT_EQ(mouse->GetAxisValue(NiInputMouse::kWheel), -120);
    EXPECT_EQ(mouse->GetStateBits(), 0x5u);
    // Button 0 was already down when button 2's record was applied, so the snapshot holds 0x1 and
    // not yet button 2's own 0x4.
    EXPECT_EQ(mouse->GetButton(2).bits, 0x1u); // the state at its press
    EXPECT_EQ(mouse->GetButton(0).pressed, 255);

    // No motion is added, so X starts again from 0 and the 7 moves to the previous value. Button 2
    // has no new record and stays down: 0x5 without 0x1 leaves 0x4.
    device.Add(DIMOFS_BUTTON0, 0);
    ASSERT_EQ(mouse->UpdateDevice(), NIIERR_OK);
    EXPECT_EQ(mouse->GetAxisValue(NiInputMouse::kX), 0);
    EXPECT_EQ(mouse->GetPrevAxisValue(NiInputMouse::kX), 7);
    EXPECT_EQ(mouse->GetStateBits(), 0x4u);
    EXPECT_EQ(mouse->GetButton(0).prevFlag, 1);
    EXPECT_EQ(mouse->GetButton(2).prevFlag, 1); // unchanged: previous follows current

    // Overflow: what was read still counts, the rest is flushed.
    device.Add(DIMOFS_X, 4);
    device.Add(DIMOFS_X, 9);
    device.overflow = true;
    EXPECT_EQ(mouse->UpdateDevice(), NIIERR_READ_FAILED);
    // Only the first record was taken; the 9 went with the flush.
    EXPECT_EQ(mouse->GetAxisValue(NiInputMouse::kX), 4);
    EXPECT_TRUE(device.records.empty());

    device.dataResult = DIERR_NOTACQUIRED;
    EXPECT_EQ(mouse->UpdateDevice(), NIIERR_DEVICE_LOST);
    // A lost mouse reports no motion instead of repeating the 4 of the update before.
    EXPECT_EQ(mouse->GetAxisValue(NiInputMouse::kX), 0);
    device.dataResult = DIERR_GENERIC;
    EXPECT_EQ(mouse->UpdateDevice(), NIIERR_READ_FAILED);
}

TEST(InputSystemUpdate, MirrorsKeyboardModifiersIntoTheMouse)
{
    // Declared first, so they are destroyed after the devices that hold their addresses.
    FakeDIDevice keys, buttons;
    NiRefPtr<TestSystem> system = new TestSystem;
    NiRefPtr<NiInputDI8Keyboard> keyboard = new NiInputDI8Keyboard(Desc(1, 1), &keys, 0);
    NiRefPtr<NiInputDI8Mouse> mouse = new NiInputDI8Mouse(Desc(2, 0), &buttons, 0);
    system->Install(keyboard, mouse);

    keys.keys[DIK_LCONTROL] = 0x80;
    keys.keys[DIK_CAPITAL] = 0x80;
    buttons.Add(DIMOFS_BUTTON0 + 1, 0x80);
    ASSERT_EQ(system->UpdateDevices(), NIIERR_OK);
    // The modifiers sit above the buttons, shifted left by 8: left control 0x1 and Caps Lock 0x100
    // give 0x10100, and button 1 adds 0x2.
    EXPECT_EQ(mouse->GetStateBits(), (0x101u << 8) | 0x2u);
    // For this to hold within a single update, the modifiers must reach the mouse before its
    // button records are applied.
    EXPECT_EQ(mouse->GetButton(1).bits, 0x101u << 8); // the modifiers held at the press

    keys.keys[DIK_LCONTROL] = 0;
    keys.keys[DIK_CAPITAL] = 0;
    ASSERT_EQ(system->UpdateDevices(), NIIERR_OK);
    // The modifier bits clear although the mouse has no new record; the held button stays.
    EXPECT_EQ(mouse->GetStateBits(), 0x2u);

    // A lost device makes the whole update lost; reacquiring is the caller's next step.
    buttons.dataResult = DIERR_OTHERAPPHASPRIO;
    // The keyboard still reads normally here, so the mouse's failure alone decides the result.
    EXPECT_EQ(system->UpdateDevices(), NIIERR_DEVICE_LOST);
    EXPECT_EQ(system->GetLastError(), NIIERR_DEVICE_LOST);
    system->Install(nullptr, nullptr);
}
} // namespace inputdevicestest
