/*
 * Creates complete input systems through NiInputSystem::Create and checks which parameters are
 * accepted, which devices are enumerated, and how they are opened, updated and closed. Game pads
 * are SDL virtual joysticks, which must be attached before the system is created, because the pads
 * are already open when Create returns. One test expects no game pad at all, so the pad test has
 * to detach its controllers before it ends.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/NiDI8InputSystem.h"
#include "engine/input/NiInputGamePad.h"
#include "engine/input/NiInputKeyboard.h"
#include "engine/input/NiInputMouse.h"

namespace
{
// Only the addresses of these two are used, as non-null instance and window pointers.
int g_instance = 0;
int g_window = 0;

// Background devices: no window of the window layer is needed.
struct Params : NiDI8InputSystem::DI8CreateParams
{
    Params()
    {
        m_pvInstance = &g_instance;
        m_pvWindow = &g_window;
        // The top bits of 0xA0000000 ask for background, nonexclusive access, for both keyboard
        // and mouse.
        m_uiKeyboardFlags = 0xA0000000;
        m_uiMouseFlags = 0xA0000000;
    }
};

// GetNextDeviceDesc takes no position, so the system itself keeps the place of the walk; starting
// another walk inside the loop would disturb this one.
std::vector<std::uint32_t> Kinds(NiInputSystem& system)
{
    std::vector<std::uint32_t> kinds;
    for (NiInputDeviceInfo* desc = system.GetFirstDeviceDesc(); desc; desc = system.GetNextDeviceDesc())
        kinds.push_back(desc->GetKind());
    return kinds;
}
} // namespace

TEST(InputSystemCreate, OnlyDirectInput8ParametersMakeASystem)
{
    EXPECT_EQ(NiInputSystem::Create(nullptr), nullptr);
    // The base parameters are refused too, so Create has to recognise the DirectInput 8 kind
    // behind a base pointer.
    NiInputSystem::CreateParams plain;
    EXPECT_EQ(NiInputSystem::Create(&plain), nullptr);
    Params noWindow;
    noWindow.m_pvWindow = nullptr;
    EXPECT_EQ(NiInputSystem::Create(&noWindow), nullptr);
    Params noInstance;
    noInstance.m_pvInstance = nullptr;
    EXPECT_EQ(NiInputSystem::Create(&noInstance), nullptr);
}

TEST(InputSystemCreate, EnumeratesMouseAndKeyboardWithoutGamePads)
{
    Params params;
    params.m_apcActionNames[3] = "Look up";
    NiRefPtr<NiInputSystem> system = NiInputSystem::Create(&params);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetEnumerationStatus(), NIIERR_OK);
    // The result of an enumeration is handed out once; asking again gives the not-complete code.
    EXPECT_EQ(system->GetEnumerationStatus(), NIIERR_ENUM_NOT_COMPLETE);
    // The cast is unchecked and relies on Create having made a NiDI8InputSystem from these
    // parameters.
    auto* di8 = static_cast<NiDI8InputSystem*>(system.Get());
    EXPECT_EQ(di8->GetActionName(3), "Look up");
    // Action 8 was given no name above, so it shows the default text.
    EXPECT_EQ(di8->GetActionName(8), "D-Pad (LUP/DOWN/LEFT/RIGHT)");
    EXPECT_STREQ(di8->GetActionFormat().tszActionMap, "NiInput Default");
    EXPECT_EQ(di8->GetActionFormat().dwBufferSize, 21u);

    ASSERT_EQ(Kinds(*system),
              (std::vector<std::uint32_t>{NiInputDeviceInfo::kMouse, NiInputDeviceInfo::kKeyboard}));
    // Here 0 finds the mouse and 1 the keyboard, the same order as in the list above.
    NiInputDeviceInfo* mouseDesc = system->FindDeviceDesc(0, 0);
    ASSERT_NE(mouseDesc, nullptr);
    EXPECT_EQ(mouseDesc->GetAxisCount(), 3u);
    EXPECT_EQ(mouseDesc->GetButtonCount(), 5u);
    NiInputDeviceInfo* keyboardDesc = system->FindDeviceDesc(1, 0);
    ASSERT_NE(keyboardDesc, nullptr);
    EXPECT_TRUE(keyboardDesc->GetControls().empty()); // keys are only counted
    EXPECT_GT(keyboardDesc->GetButtonCount(), 100u);

    for (std::uint32_t place = 0; place < NiInputSystem::kMaxGamePads; ++place)
        EXPECT_EQ(system->GetGamePad(place), nullptr);
    // With no pad open there is nothing to fall back on, so both a port within the places and one
    // past them give null.
    EXPECT_EQ(system->OpenGamePad(0, 0), nullptr);
    EXPECT_EQ(system->OpenGamePad(9, 0), nullptr);
    EXPECT_EQ(system->OpenDevice(7, 0, 0), nullptr);
    EXPECT_EQ(system->GetLastError(), NIIERR_NO_DEVICE_INTERFACE);

    // Opening twice gives the same object. The descriptor counts as in use until CloseDevice,
    // after which GetMouse is null. This raw pointer holds no reference, so the checks after the
    // close go through the system and the descriptor.
    NiInputMouse* mouse = system->OpenMouse();
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(system->OpenMouse(), mouse);
    EXPECT_EQ(mouse->GetStatus(), 0);
    EXPECT_TRUE(mouseDesc->IsInUse());
    ASSERT_NE(system->OpenDevice(NiInputDeviceInfo::kKeyboard, 0, 0), nullptr);
    EXPECT_EQ(system->UpdateDevices(), NIIERR_OK);
    EXPECT_EQ(mouse->GetAxisValue(NiInputMouse::kX), 0);

    EXPECT_EQ(system->CloseDevice(mouse), NIIERR_OK);
    EXPECT_EQ(system->GetMouse(), nullptr);
    EXPECT_FALSE(mouseDesc->IsInUse());
}

TEST(InputSystemCreate, OpensEightGamePadsAndReadsThem)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    std::vector<int> attached;
    // One controller more than there are places, to reach the refusal of the ninth.
    for (int i = 0; i < 9; ++i)
    {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        // SDL's device indices shift when a joystick is detached while instance ids stay the same,
        // so the ids are kept.
        attached.push_back(SDL_JoystickGetDeviceInstanceID(index));
    }
    {
        // The inner scope destroys the system, and the pads with it, before the remaining
        // joysticks are detached and the subsystem is shut down.
        Params params;
        NiRefPtr<NiInputSystem> system = NiInputSystem::Create(&params);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->GetEnumerationStatus(), NIIERR_OK);
        // Running out of places does not fail the enumeration; it shows only in the last error.
        EXPECT_EQ(system->GetLastError(), NIIERR_NO_GAMEPAD_PLACE); // the ninth
        for (std::uint32_t place = 0; place < NiInputSystem::kMaxGamePads; ++place)
            ASSERT_NE(system->GetGamePad(place), nullptr) << place;
        // Eight pads plus mouse and keyboard: the refused controller has no descriptor.
        EXPECT_EQ(system->GetDeviceDescCount(), 8u + 2u);
        NiInputGamePad* pad = system->GetGamePad(0);
        EXPECT_EQ(system->OpenGamePad(pad->GetDesc()->GetPort(), 0), pad);
        EXPECT_EQ(system->OpenGamePad(42, 0), pad); // past the places: the first open pad
        EXPECT_EQ(pad->GetDesc()->GetAxisCount(), 6u);
        // The joysticks were attached with 0 hats, so this is not SDL's raw hat count.
        EXPECT_EQ(pad->GetDesc()->GetHatCount(), 1u);

        // The first virtual controller sits in place 0. Its button 3 is the top face button
        // ("R UP", the pad's button 8); axis 0 is stick 1 horizontal.
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(attached[0]);
        // 32767 is the top of SDL's axis range and must come out as 100.
        SDL_JoystickSetVirtualAxis(joystick, 0, 32767);
        SDL_JoystickSetVirtualButton(joystick, 3, 1);
        EXPECT_EQ(system->UpdateDevices(), NIIERR_OK);
        EXPECT_EQ(pad->GetAxis(0).value, 100);
        EXPECT_TRUE(pad->ButtonIsDown(8));
        SDL_JoystickSetVirtualAxis(joystick, 0, 0);
        system->UpdateDevices();
        EXPECT_EQ(pad->GetAxis(0).value, 0); // a centred stick reports the middle

        // This call takes a device index, not an instance id. The pad object outlives its
        // controller and reports the loss through its own error and status after the next update.
        SDL_JoystickDetachVirtual(0); // the first attached
        system->UpdateDevices();
        EXPECT_EQ(pad->GetLastError(), NIIERR_GAMEPAD_LOST);
        EXPECT_EQ(pad->GetStatus(), 2);
    }
    // Each detach moves the later joysticks down by one, so index 0 is used until none is left.
    while (SDL_NumJoysticks() > 0)
        SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
