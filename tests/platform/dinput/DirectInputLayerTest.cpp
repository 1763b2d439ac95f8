/*
 * Exercises a DirectInput 8 layer built on SDL by calling its public interface and comparing
 * result codes, buffered records and state snapshots. The fixture shows one headless window and
 * creates the DirectInput object; tests open devices through it, push synthetic SDL events and
 * pump the window layer's queue, which is how mouse and keyboard input reaches a device. The game
 * controller takes another path: a virtual SDL joystick is changed directly and the device picks
 * that up in Poll. Scan code lookup, axis scaling and hat directions are plain functions, tested
 * from tables without the fixture.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/dinput/DInput.h"
#include "platform/dinput/ScanCodes.h"
#include "platform/dinput/SdlPadDevice.h"
#include "platform/win32/Window32.h"

using namespace dinput;

namespace
{
win32::LRESULT QuietProc(win32::HWND hwnd, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam)
{
    return win32::DefWindowProc(hwnd, message, wParam, lParam);
}

// A headless window with the focus, the DirectInput object, and a way to feed SDL events
// through the window layer's message queue.
class DirectInputLayerTest : public testing::Test
{
protected:
    // The steps build on each other: window class, window, focus, then DirectInput. A failed
    // ASSERT leaves SetUp early and GoogleTest skips the test body but still runs TearDown, which
    // is why the members start out null.
    void SetUp() override
    {
        // The last argument replaces a value already present in the environment, so the outcome
        // does not depend on the caller's shell.
        setenv("SKYROUTE_HEADLESS", "1", 1);
        ASSERT_TRUE(win32::StartWindowLayer());
        win32::WindowClass windowClass;
        windowClass.windowProc = &QuietProc;
        windowClass.className = u"InputTest";
        ASSERT_TRUE(win32::RegisterClass(windowClass));
        m_hwnd = win32::CreateWindow(0, u"InputTest", u"Input", win32::WS_CAPTION, 0, 0, 320, 200);
        ASSERT_NE(m_hwnd, nullptr);
        win32::ShowWindow(m_hwnd, win32::SW_SHOW);
        // Foreground devices can be acquired only while their window has the focus, so a window
        // that failed to get it would make later Acquire calls fail for the wrong reason.
        ASSERT_EQ(win32::GetForegroundWindow(), m_hwnd);
        // SDL events name their window by SDL's numeric id, not by HWND; the Push helpers stamp
        // this id on what they send.
        m_sdlId = SDL_GetWindowID(static_cast<SDL_Window*>(win32::GetNativeWindow(m_hwnd)));
        void* out = nullptr;
        ASSERT_EQ(DirectInput8Create(win32::GetModuleHandle(), DIRECTINPUT_VERSION, IID_IDirectInput8A, &out,
                                     nullptr),
                  DI_OK);
        m_input = static_cast<IDirectInput8A*>(out);
        // Drains what creating and showing the window has queued, so that a test starts from an
        // empty queue.
        Pump();
    }
    // Devices were given m_hwnd, so they go before the window layer that owns the window. m_input
    // may be null here, either because SetUp stopped early or because a test has released it
    // itself.
    void TearDown() override
    {
        for (IDirectInputDevice8A* device : m_devices)
            device->Release();
        if (m_input)
            m_input->Release();
        win32::StopWindowLayer();
    }

    // The fixture keeps the reference and drops it in TearDown, so a test must not release the
    // returned device. On failure the expectation is recorded and null comes back.
    IDirectInputDevice8A* Open(const GUID& guid)
    {
        IDirectInputDevice8A* device = nullptr;
        EXPECT_EQ(m_input->CreateDevice(guid, &device, nullptr), DI_OK);
        if (device)
            m_devices.push_back(device);
        return device;
    }
    // Returns an acquired foreground mouse. Everything is set before Acquire because the layer
    // insists on it: without a data format Acquire gives DIERR_INVALIDPARAM, and changing the
    // buffer size afterwards gives DIERR_ACQUIRED.
    IDirectInputDevice8A* OpenMouse(std::uint32_t bufferSize)
    {
        IDirectInputDevice8A* mouse = Open(GUID_SysMouse);
        EXPECT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
        EXPECT_EQ(mouse->SetCooperativeLevel(m_hwnd, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE), DI_OK);
        DIPROPDWORD size;
        size.dwData = bufferSize;
        EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
        EXPECT_EQ(mouse->Acquire(), DI_OK);
        return mouse;
    }

    // Passing true removes each message as it is read, so the loop ends once the queue is empty.
    // Pushed events have no effect on the devices until this runs.
    static void Pump()
    {
        win32::MSG msg;
        while (win32::PeekMessage(msg, true))
            win32::DispatchMessage(msg);
    }
    // The position stays at 10, 10 whatever the motion, since the mouse reports relative movement
    // and the tests look at nothing else.
    void PushMotion(int dx, int dy)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = m_sdlId;
        event.motion.x = 10;
        event.motion.y = 10;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        SDL_PushEvent(&event);
    }
    void PushKey(SDL_Scancode code, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = m_sdlId;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&event);
    }
    // Takes the buffered records out of the device, so a second call without new input returns
    // none. The count goes in as capacity and comes back as the number delivered; 64 is well above
    // the largest buffer used here, 16. DI_BUFFEROVERFLOW is a success code, so its records are
    // kept, while a failure yields an empty vector.
    static std::vector<DIDEVICEOBJECTDATA> ReadAll(IDirectInputDevice8A* device, HRESULT* result = nullptr)
    {
        std::vector<DIDEVICEOBJECTDATA> records(64);
        std::uint32_t count = std::uint32_t(records.size());
        const HRESULT hr = device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), records.data(), &count, 0);
        if (result)
            *result = hr;
        records.resize(Failed(hr) ? 0 : count);
        return records;
    }

    win32::HWND m_hwnd = nullptr;
    std::uint32_t m_sdlId = 0;
    IDirectInput8A* m_input = nullptr;
    std::vector<IDirectInputDevice8A*> m_devices;
};
} // namespace

TEST(ScanCodes, SdlKeysBecomeDirectInputCodes)
{
    struct Row
    {
        SDL_Scancode sdl;
        std::uint8_t dik;
    };
    const Row rows[] = {
        {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
        {SDL_SCANCODE_1, DIK_1},
        {SDL_SCANCODE_0, DIK_0},
        {SDL_SCANCODE_A, DIK_A},
        {SDL_SCANCODE_Z, DIK_Z},
        {SDL_SCANCODE_F1, DIK_F1},
        {SDL_SCANCODE_F10, DIK_F10},
        {SDL_SCANCODE_F11, DIK_F11},
        {SDL_SCANCODE_F12, DIK_F12},
        {SDL_SCANCODE_CAPSLOCK, DIK_CAPITAL},
        {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
        {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
        {SDL_SCANCODE_LCTRL, DIK_LCONTROL},
        {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
        {SDL_SCANCODE_LALT, DIK_LMENU},
        {SDL_SCANCODE_RALT, DIK_RMENU},
        {SDL_SCANCODE_LGUI, DIK_LWIN},
        {SDL_SCANCODE_RGUI, DIK_RWIN},
        {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
        {SDL_SCANCODE_RETURN, DIK_RETURN},
        {SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE},
        {SDL_SCANCODE_SLASH, DIK_SLASH},
        {SDL_SCANCODE_UP, DIK_UP},
        {SDL_SCANCODE_KP_8, DIK_NUMPAD8},
        {SDL_SCANCODE_DELETE, DIK_DELETE},
        {SDL_SCANCODE_KP_PERIOD, DIK_DECIMAL},
        {SDL_SCANCODE_PRINTSCREEN, DIK_SYSRQ},
        {SDL_SCANCODE_PAUSE, DIK_PAUSE},
        {SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102},
        {SDL_SCANCODE_F15, DIK_F15},
        {SDL_SCANCODE_F16, 0},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(DikFromSdlScancode(row.sdl), row.dik) << SDL_GetScancodeName(row.sdl);
        // Zero means that there is no DirectInput code, so such a row has nothing to map back. The
        // round trip compares DirectInput codes rather than SDL ones because two SDL keys may
        // share a code.
        if (row.dik)
        {
            EXPECT_EQ(DikFromSdlScancode(SdlScancodeFromDik(row.dik)), row.dik);
        }
    }
    EXPECT_EQ(DikFromSdlScancode(-1), 0);
    EXPECT_EQ(DikFromSdlScancode(100000), 0);
    EXPECT_EQ(SdlScancodeFromDik(0x54), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(SdlScancodeFromDik(0), SDL_SCANCODE_UNKNOWN);
    // Two key positions share a scan code: the lower SDL code stands for it.
    EXPECT_EQ(SdlScancodeFromDik(DIK_BACKSLASH), SDL_SCANCODE_BACKSLASH);
    EXPECT_EQ(SdlScancodeFromDik(DIK_MUTE), SDL_SCANCODE_MUTE);
}

TEST(DirectInputCreate, RefusesWhatIsNotDirectInput8)
{
    // Starts as a non-null dummy so that the check below proves the failing call cleared it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &out, nullptr),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(out, nullptr);
    // Any non-null address will do as the instance: each call below is refused for its version,
    // its interface or its missing output pointer.
    int instance = 0;
    EXPECT_EQ(DirectInput8Create(&instance, 0x0700, IID_IDirectInput8A, &out, nullptr),
              DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(DirectInput8Create(&instance, 0x0900, IID_IDirectInput8A, &out, nullptr),
              DIERR_BETADIRECTINPUTVERSION);
    EXPECT_EQ(DirectInput8Create(&instance, DIRECTINPUT_VERSION, IID_IDirectInput8W, &out, nullptr),
              DIERR_NOINTERFACE);
    EXPECT_EQ(DirectInput8Create(&instance, DIRECTINPUT_VERSION, IID_IDirectInput8A, nullptr, nullptr),
              DIERR_INVALIDPARAM);
}

TEST_F(DirectInputLayerTest, MouseBuffersMotionWheelAndButtons)
{
    IDirectInputDevice8A* mouse = OpenMouse(16);
    PushMotion(5, 3);
    PushMotion(-2, 0);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = m_sdlId;
    wheel.wheel.y = -1; // towards the user
    SDL_PushEvent(&wheel);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.windowID = m_sdlId;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.state = SDL_PRESSED;
    SDL_PushEvent(&button);
    Pump();

    const auto records = ReadAll(mouse);
    // The first motion gives two records, x and y. The second gives one, as an axis that did not
    // move is not recorded. Wheel and button add one each: 2 + 1 + 1 + 1 = 5.
    ASSERT_EQ(records.size(), 5u);
    const std::uint32_t offsets[] = {DIMOFS_X, DIMOFS_Y, DIMOFS_X, DIMOFS_Z, DIMOFS_BUTTON0 + 1};
    // One wheel notch counts 120, so -1 becomes -120. A pressed button is 0x80, the high bit of
    // its byte.
    const std::int32_t values[] = {5, 3, -2, -120, 0x80};
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        EXPECT_EQ(records[i].dwOfs, offsets[i]) << i;
        EXPECT_EQ(std::int32_t(records[i].dwData), values[i]) << i;
        if (i)
        {
            // Even the x and y records of a single motion carry different, rising sequence
            // numbers.
            EXPECT_GT(records[i].dwSequence, records[i - 1].dwSequence);
        }
    }
    EXPECT_TRUE(ReadAll(mouse).empty());

    // The immediate state sums the motion since the last read.
    DIMOUSESTATE2 state;
    // Taking the buffered records leaves the immediate state alone: x is still 5 - 2 = 3. Reading
    // the state is what resets the relative axes, so the next read gives 0.
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 3);
    EXPECT_EQ(state.lZ, -120);
    EXPECT_EQ(state.rgbButtons[1], 0x80);
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 0);
}

TEST_F(DirectInputLayerTest, FullMouseBufferReportsOverflowOnce)
{
    // Each motion has no y part and so makes one record: three records for two places. The oldest
    // are kept and the third is dropped, hence the value 2 in the last one. The read that returns
    // them also clears the overflow condition.
    IDirectInputDevice8A* mouse = OpenMouse(2);
    PushMotion(1, 0);
    PushMotion(2, 0);
    PushMotion(3, 0);
    Pump();
    HRESULT hr = DI_OK;
    const auto records = ReadAll(mouse, &hr);
    EXPECT_EQ(hr, DI_BUFFEROVERFLOW);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].dwData, 2u);
    ReadAll(mouse, &hr);
    EXPECT_EQ(hr, DI_OK);
}

TEST_F(DirectInputLayerTest, ForegroundDeviceIsLostWithTheFocus)
{
    IDirectInputDevice8A* mouse = OpenMouse(8);
    // Showing a second window takes the focus from m_hwnd, although both belong to the same
    // process.
    win32::HWND other = win32::CreateWindow(0, u"InputTest", u"Other", win32::WS_CAPTION, 0, 0, 100, 100);
    win32::ShowWindow(other, win32::SW_SHOW);
    ASSERT_EQ(win32::GetForegroundWindow(), other);
    PushMotion(4, 4);
    Pump();

    HRESULT hr = DI_OK;
    // The loss is reported once as DIERR_INPUTLOST; from then on the device is simply not
    // acquired. Acquire keeps being refused while the other window is in front.
    EXPECT_TRUE(ReadAll(mouse, &hr).empty());
    EXPECT_EQ(hr, DIERR_INPUTLOST);
    ReadAll(mouse, &hr);
    EXPECT_EQ(hr, DIERR_NOTACQUIRED);
    EXPECT_EQ(mouse->Acquire(), DIERR_OTHERAPPHASPRIO);

    // Background devices do not care.
    IDirectInputDevice8A* background = Open(GUID_SysMouse);
    ASSERT_EQ(background->SetDataFormat(&c_dfDIMouse2), DI_OK);
    ASSERT_EQ(background->SetCooperativeLevel(m_hwnd, DISCL_BACKGROUND | DISCL_NONEXCLUSIVE), DI_OK);
    EXPECT_EQ(background->Acquire(), DI_OK);
}

TEST_F(DirectInputLayerTest, KeyboardStateFollowsKeysAndFocus)
{
    IDirectInputDevice8A* keyboard = Open(GUID_SysKeyboard);
    ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    // A background device stays acquired when the focus goes, so the state can still be read at
    // the end of the test.
    ASSERT_EQ(keyboard->SetCooperativeLevel(m_hwnd, DISCL_BACKGROUND | DISCL_NONEXCLUSIVE), DI_OK);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    PushKey(SDL_SCANCODE_RCTRL, true);
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_A, false);
    PushKey(SDL_SCANCODE_UP, true);
    Pump();

    std::uint8_t keys[256] = {};
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    // A goes down and up before the state is read and so leaves no trace. Checking all 256 entries
    // also catches a key that sets a second one, such as right control marking left control too.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(keys[code], code == DIK_RCONTROL || code == DIK_UP ? 0x80 : 0) << code;

    // No key releases are pushed here: losing the focus must by itself lift the two keys still
    // held, or they would appear stuck.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = m_sdlId;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    Pump();
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    for (std::uint8_t key : keys)
        EXPECT_EQ(key, 0);
}

// Walks one mouse through its states, since the expected code depends on how far it has got: no
// format, format but no buffer, buffer but not acquired, then acquired. Moving a line changes
// which error is due.
TEST_F(DirectInputLayerTest, DevicesRefuseBadCalls)
{
    IDirectInputDevice8A* device = reinterpret_cast<IDirectInputDevice8A*>(1);
    EXPECT_EQ(m_input->CreateDevice(GUID_XAxis, &device, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(m_input->CreateDevice(GUID_SysMouse, nullptr, nullptr), DIERR_INVALIDPARAM);
    EXPECT_EQ(m_input->GetDeviceStatus(GUID_XAxis), DI_NOTATTACHED);

    IDirectInputDevice8A* mouse = Open(GUID_SysMouse);
    EXPECT_EQ(mouse->Acquire(), DIERR_INVALIDPARAM); // no data format yet
    EXPECT_EQ(mouse->SetDataFormat(&c_dfDIKeyboard), DIERR_INVALIDPARAM);
    EXPECT_EQ(mouse->SetDataFormat(nullptr), DIERR_INVALIDPARAM);
    // A cooperative level needs exactly one of exclusive and nonexclusive; neither and both are
    // refused alike.
    EXPECT_EQ(mouse->SetCooperativeLevel(m_hwnd, DISCL_FOREGROUND), DIERR_INVALIDPARAM);
    EXPECT_EQ(mouse->SetCooperativeLevel(m_hwnd, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
              DIERR_INVALIDPARAM);
    EXPECT_EQ(mouse->SetCooperativeLevel(nullptr, DISCL_FOREGROUND | DISCL_NONEXCLUSIVE), DIERR_INVALIDPARAM);
    ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
    std::uint32_t count = 1;
    // The device is neither buffered nor acquired at this point, and the missing buffer is what
    // gets reported.
    EXPECT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), nullptr, &count, 0), DIERR_NOTBUFFERED);
    EXPECT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), nullptr, nullptr, 0), DIERR_INVALIDPARAM);
    DIPROPDWORD size;
    size.dwData = 4;
    ASSERT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
    EXPECT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), nullptr, &count, 0), DIERR_NOTACQUIRED);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    // DI_NOEFFECT is a success code: acquiring twice is harmless and needs no matching second
    // Unacquire.
    EXPECT_EQ(mouse->Acquire(), DI_NOEFFECT);
    // Refused although the size is the one already set; being acquired is enough.
    EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DIERR_ACQUIRED);
    DIDEVICEOBJECTDATA record;
    EXPECT_EQ(mouse->GetDeviceData(3, &record, &count, 0), DIERR_INVALIDPARAM);
    EXPECT_EQ(mouse->SetProperty(DIPROP_SATURATION, &size.diph), DIERR_UNSUPPORTED);

    // Nothing the window layer hands over may upset the devices.
    for (Uint32 type : {Uint32(SDL_USEREVENT), Uint32(SDL_JOYAXISMOTION), Uint32(SDL_DROPFILE)})
    {
        SDL_Event odd{};
        odd.type = type;
        SDL_PushEvent(&odd);
    }
    // There is nothing to compare afterwards: the test passes if dispatching these events returns
    // normally.
    Pump();
}

namespace
{
struct Listed
{
    std::vector<std::uint32_t> types;
};

// Receives the Listed through the untyped reference pointer, so callers must pass exactly that
// type. Returning DIENUM_CONTINUE lets the enumeration run to its end, and types keeps the order
// of the calls.
BOOL Collect(const DIDEVICEINSTANCEA* instance, void* ref)
{
    static_cast<Listed*>(ref)->types.push_back(GetDeviceType(instance->dwDevType));
    return DIENUM_CONTINUE;
}

BOOL CollectSemantic(const DIDEVICEINSTANCEA* instance, IDirectInputDevice8A*, std::uint32_t, std::uint32_t,
                     void* ref)
{
    static_cast<Listed*>(ref)->types.push_back(GetDeviceType(instance->dwDevType));
    return DIENUM_CONTINUE;
}

// Axis, hat and two buttons, as an action format lists them.
struct PadFormat
{
    DIACTIONA actions[4];
    DIACTIONFORMATA format;
    PadFormat()
    {
        const std::uint32_t semantics[4] = {0x09024204, 0x09004601, 0xFF004400, 0xFF004401};
        for (int i = 0; i < 4; ++i)
        {
            // The application's own tag, 10 to 13 in list order. It comes back in each record's
            // uAppData and tells which action fired.
            actions[i].uAppData = std::uintptr_t(10 + i);
            actions[i].dwSemantic = semantics[i];
        }
        format.dwNumActions = 4;
        // Points into this same object, so a PadFormat must not be copied or moved: the copy would
        // still refer to the original's actions.
        format.rgoAction = actions;
        // Gives the controller its record buffer; the test below reads records without setting
        // DIPROP_BUFFERSIZE.
        format.dwBufferSize = 8;
        format.lAxisMin = -100;
        format.lAxisMax = 100;
    }
};
} // namespace

TEST_F(DirectInputLayerTest, NoGameControllerIsANormalCase)
{
    Listed all;
    ASSERT_EQ(m_input->EnumDevices(DI8DEVCLASS_ALL, &Collect, &all, DIEDFL_ATTACHEDONLY), DI_OK);
    EXPECT_EQ(all.types, (std::vector<std::uint32_t>{DI8DEVTYPE_MOUSE, DI8DEVTYPE_KEYBOARD}));
    Listed pads;
    ASSERT_EQ(m_input->EnumDevices(DI8DEVCLASS_GAMECTRL, &Collect, &pads, DIEDFL_ATTACHEDONLY), DI_OK);
    EXPECT_TRUE(pads.types.empty());
    PadFormat pad;
    Listed matched;
    // Mouse and keyboard are listed even though the format names only controller actions, so a
    // caller has to look at the type of what it is offered.
    ASSERT_EQ(m_input->EnumDevicesBySemantics(nullptr, &pad.format, &CollectSemantic, &matched, 0), DI_OK);
    EXPECT_EQ(matched.types, (std::vector<std::uint32_t>{DI8DEVTYPE_MOUSE, DI8DEVTYPE_KEYBOARD}));
    EXPECT_EQ(m_input->EnumDevices(DI8DEVCLASS_ALL, nullptr, nullptr, 0), DIERR_INVALIDPARAM);
}

TEST_F(DirectInputLayerTest, GameControllerReportsMappedActions)
{
    // Six axes, fifteen buttons and no hat: the direction pad arrives as buttons, and the device
    // has to turn it into a hat value.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The index is a position in SDL's list, used for attaching and detaching; the instance id
    // identifies this one controller, and the device's GUID is made from it.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    Listed pads;
    ASSERT_EQ(m_input->EnumDevices(DI8DEVCLASS_GAMECTRL, &Collect, &pads, DIEDFL_ATTACHEDONLY), DI_OK);
    EXPECT_EQ(pads.types, (std::vector<std::uint32_t>{DI8DEVTYPE_GAMEPAD}));

    IDirectInputDevice8A* device = Open(SdlPadDevice::InstanceGuid(id));
    ASSERT_NE(device, nullptr);
    PadFormat pad;
    EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM); // nothing mapped yet
    // BuildActionMap writes its choice into the dwHow of each action, and SetActionMap then
    // applies the same array. For this device the map takes the place of a data format, which is
    // why Acquire failed before it.
    ASSERT_EQ(device->BuildActionMap(&pad.format, nullptr, 0), DI_OK);
    for (const DIACTIONA& action : pad.actions)
        EXPECT_EQ(action.dwHow, DIAH_DEFAULT);
    ASSERT_EQ(device->SetActionMap(&pad.format, nullptr, 0), DI_OK);
    ASSERT_EQ(device->Acquire(), DI_OK);

    // Virtual controller: axis 0 is the left stick's x, button 0 the bottom face button (the
    // second button action), button 11 the direction pad's up.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
    // SDL finds a joystick by instance id only while it is open. The test does not open it, so
    // this relies on the device having done so.
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualAxis(joystick, 0, 32767);
    SDL_JoystickSetVirtualButton(joystick, 0, 1);
    SDL_JoystickSetVirtualButton(joystick, 11, 1);
    ASSERT_EQ(device->Poll(), DI_OK);
    auto records = ReadAll(device);
    // Full deflection 32767 becomes the range's maximum, 100. Tag 12 is absent because the first
    // button action's button was not pressed, and unchanged controls make no record.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].uAppData, 10u);
    EXPECT_EQ(std::int32_t(records[0].dwData), 100);
    EXPECT_EQ(records[1].uAppData, 11u);
    EXPECT_EQ(records[1].dwData, 0u); // hat: up
    EXPECT_EQ(records[2].uAppData, 13u);
    EXPECT_EQ(records[2].dwData, 0x80u);

    device->Poll();
    EXPECT_TRUE(ReadAll(device).empty());

    SDL_JoystickDetachVirtual(index);
    // As with the focus, the loss is reported once and leaves the device unacquired. Acquire then
    // names the lasting cause, an unplugged controller.
    EXPECT_EQ(device->Poll(), DIERR_INPUTLOST);
    EXPECT_EQ(device->Acquire(), DIERR_UNPLUGGED);

    // The device may outlive the DirectInput object it came from.
    m_input->Release();
    // Keeps TearDown from releasing the object a second time.
    m_input = nullptr;
    EXPECT_EQ(device->Poll(), DIERR_NOTACQUIRED);
}

TEST(PadValues, AxisScaleAndDeadZone)
{
    struct Row
    {
        std::int32_t sdl;
        bool trigger;
        std::uint32_t deadZone;
        std::int32_t expected;
    };
    // The dead zone is in ten-thousandths of the travel: 2500 of 32767 is about 8192, so 8000
    // gives 0. Beyond it the rest is stretched over the full range: (24575 - 8192) / (32767 -
    // 8192) is about 0.667, giving 67. A trigger rests at 0 and so runs from -100 to 100 over its
    // positive half. Dead zones of 10000 or more leave nothing but the centre.
    const Row rows[] = {
        {0, false, 0, 0},       {32767, false, 0, 100},  {-32768, false, 0, -100},  {16384, false, 0, 50},
        {8000, false, 2500, 0}, {-8000, false, 2500, 0}, {32767, false, 2500, 100}, {24575, false, 2500, 67},
        {0, true, 0, -100},     {32767, true, 0, 100},   {0, false, 10000, 0},      {32767, false, 99999, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SdlPadDevice::ScaleAxis(row.sdl, row.trigger, row.deadZone, -100, 100), row.expected)
            << row.sdl << " " << row.deadZone;
}

// The arguments are up, down, left and right. The result is in hundredths of a degree clockwise
// from up, so up with right gives 4500, and -1 means centred.
TEST(PadValues, HatFromDirectionPad)
{
    EXPECT_EQ(SdlPadDevice::HatFromPad(false, false, false, false), -1);
    EXPECT_EQ(SdlPadDevice::HatFromPad(true, false, false, false), 0);
    EXPECT_EQ(SdlPadDevice::HatFromPad(true, false, false, true), 4500);
    EXPECT_EQ(SdlPadDevice::HatFromPad(false, false, false, true), 9000);
    EXPECT_EQ(SdlPadDevice::HatFromPad(false, true, false, true), 13500);
    EXPECT_EQ(SdlPadDevice::HatFromPad(false, true, false, false), 18000);
    EXPECT_EQ(SdlPadDevice::HatFromPad(false, true, true, false), 22500);
    EXPECT_EQ(SdlPadDevice::HatFromPad(false, false, true, false), 27000);
    EXPECT_EQ(SdlPadDevice::HatFromPad(true, false, true, false), 31500);
    EXPECT_EQ(SdlPadDevice::HatFromPad(true, true, true, true), -1); // opposites cancel
}
