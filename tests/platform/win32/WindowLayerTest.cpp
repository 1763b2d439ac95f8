/*
 * Pushes synthetic SDL events into a window layer with a Win32-style message API and checks the
 * messages, handles and return values that come back; a second group decodes icon files built in
 * memory. The fixture opens a fresh headless window for a test, feeds input through SDL's event
 * queue, then runs the message loop so that a recording procedure appends what it receives to
 * g_received. Expectations are compared with that list, either whole or filtered to keyboard and
 * mouse messages. The list is a global, so setup and teardown both empty it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/win32/IconObject.h"
#include "platform/win32/SdlKeys.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Window32.h"
#include "support/TestSupport.h"

using namespace win32;

namespace
{
std::vector<MSG> g_received; // every message the test procedure saw, sent or dispatched

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // Recorded before the default handling runs, so a message that DefWindowProc sends in turn
    // lands after its cause: WM_CLOSE first, then WM_DESTROY.
    g_received.push_back(msg);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Two closed ranges of message numbers. The keyboard range also takes in WM_CHAR and the WM_SYSKEY
// pair, which lie between its ends; focus, timer, size and close messages fall outside both.
bool IsInput(UINT message)
{
    return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
           (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
}

// Holds one window and its SDL id. The layer is started and stopped around each test, so handles,
// timers and queued messages do not carry over from one test to the next.
class WindowLayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the layer starts, so that the setting is in place when the video driver is
        // chosen. The last argument replaces a value already in the environment.
        setenv("SKYROUTE_HEADLESS", "1", 1);
        ASSERT_TRUE(StartWindowLayer());
        WindowClass windowClass;
        // Without this style a second click arrives as a plain press, and the double-click
        // expectations of the mouse test would fail.
        windowClass.style = CS_DBLCLKS;
        windowClass.windowProc = &RecordingProc;
        windowClass.className = u"TestWindow";
        ASSERT_TRUE(RegisterClass(windowClass));
        // The class was registered as "TestWindow"; the lower-case name here also checks that
        // class lookup ignores case.
        m_hwnd = CreateWindow(0, u"testwindow", u"Test", WS_CAPTION | WS_SYSMENU, 10, 20, 640, 480);
        ASSERT_NE(m_hwnd, nullptr);
        m_sdlId = SDL_GetWindowID(static_cast<SDL_Window*>(GetNativeWindow(m_hwnd)));
        // Creating the window may already produce messages. They are run through and thrown away,
        // so a test's list starts with what the test itself causes.
        Drain();
        g_received.clear();
    }
    void TearDown() override
    {
        // Stopped before the list is cleared, so that anything recorded during the shutdown is
        // dropped too.
        StopWindowLayer();
        g_received.clear();
    }

    // Runs the message loop until nothing is pending.
    static void Drain()
    {
        MSG msg;
        while (PeekMessage(msg, true))
        {
            // WM_QUIT belongs to no window and would not reach the recording procedure, so it is
            // noted by hand. The loop goes on instead of ending, because later messages may still
            // be pending.
            if (msg.message == WM_QUIT)
            {
                g_received.push_back(msg);
                continue;
            }
            // Comes before the dispatch so that the character of a key is queued while the key
            // itself is being handled; the text test checks that WM_CHAR directly follows its
            // WM_KEYDOWN.
            TranslateMessage(msg);
            DispatchMessage(msg);
        }
    }
    // A filtered copy in arrival order. Indices into it count input messages alone, so focus or
    // size messages in between do not shift them.
    static std::vector<MSG> Input()
    {
        std::vector<MSG> out;
        for (const MSG& msg : g_received)
            if (IsInput(msg.message))
                out.push_back(msg);
        return out;
    }
    static std::vector<UINT> Messages()
    {
        std::vector<UINT> out;
        for (const MSG& msg : g_received)
            out.push_back(msg.message);
        return out;
    }

    // Queues one key event for the window in m_sdlId; nothing reaches the procedure until Drain
    // runs. The modifiers are those passed in, not worked out from earlier presses, so a test has
    // to state that Alt is held for each key it affects.
    void PushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mods = 0, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = m_sdlId;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mods;
        SDL_PushEvent(&e);
    }
    void PushText(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = m_sdlId;
        // The event was zeroed and one byte is left out of the copy, so the text stays terminated
        // even when it fills the buffer; longer text would be cut.
        std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
        SDL_PushEvent(&e);
    }
    // SDL counts clicks itself, so the count is given by hand here: 1 for a single press, 2 for
    // the second of a double click, 3 for the next.
    void PushButton(Uint32 type, Uint8 button, Uint8 clicks, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = m_sdlId;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Takes whole notches, positive away from the user. With the flipped direction SDL reports the
    // opposite sign, which the layer has to turn back.
    void PushWheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = m_sdlId;
        e.wheel.y = y;
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
    }
    void PushWindowEvent(Uint8 event)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = m_sdlId;
        e.window.event = event;
        SDL_PushEvent(&e);
    }

    HWND m_hwnd = nullptr;
    // The Push helpers address their events with this id. A test can set it to another window's id
    // to redirect them.
    Uint32 m_sdlId = 0;
};
} // namespace

TEST(SdlKeys, MapsKeysToVirtualKeysAndScanCodes)
{
    // Each row gives what SDL reports and the three values expected from it. Several rows exist as
    // pairs that differ in the extended flag alone: left and right Control share scan code 0x1D,
    // and left and right Alt share 0x38. Keypad 8 appears twice, since Num Lock turns the same
    // physical key from Up (38) into the digit (104).
    const struct
    {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        Uint16 mods;
        int vk;
        int scan;
        bool extended;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 0, 'A', 0x1E, false},
        {SDLK_z, SDL_SCANCODE_Z, 0, 'Z', 0x2C, false},
        {SDLK_z, SDL_SCANCODE_Y, 0, 'Z', 0x15, false}, // a German layout: the symbol decides
        {SDLK_1, SDL_SCANCODE_1, 0, '1', 0x02, false},
        {SDLK_0, SDL_SCANCODE_0, 0, '0', 0x0B, false},
        {0xE9, SDL_SCANCODE_2, 0, '2', 0x03, false},   // a French layout's digit key
        {0x0444, SDL_SCANCODE_A, 0, 'A', 0x1E, false}, // a Cyrillic letter: by position
        {SDLK_F1, SDL_SCANCODE_F1, 0, 112, 0x3B, false},
        {SDLK_F10, SDL_SCANCODE_F10, 0, 121, 0x44, false},
        {SDLK_F12, SDL_SCANCODE_F12, 0, 123, 0x58, false},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, 37, 0x4B, true},
        {SDLK_UP, SDL_SCANCODE_UP, 0, 38, 0x48, true},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, 39, 0x4D, true},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0, 40, 0x50, true},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0, 16, 0x2A, false},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0, 16, 0x36, false},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0, 17, 0x1D, false},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0, 17, 0x1D, true},
        {SDLK_LALT, SDL_SCANCODE_LALT, 0, 18, 0x38, false},
        {SDLK_RALT, SDL_SCANCODE_RALT, 0, 18, 0x38, true},
        {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, 104, 0x48, false},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, 96, 0x52, false},
        {SDLK_KP_8, SDL_SCANCODE_KP_8, 0, 38, 0x48, false}, // without Num Lock: Up, not extended
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, 13, 0x1C, true},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, 107, 0x4E, false},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0, 111, 0x35, true},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 27, 0x01, false},
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0, 19, 0x45, false},
        {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 0, 144, 0x45, true},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, 186, 0x27, false},
        {SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 0, 226, 0x56, false},
    };
    for (const auto& c : cases)
    {
        KeyInfo info;
        // Fatal, because the fields of info mean nothing after a failed lookup; the comparisons
        // below are not, so one run shows each wrong field of a row.
        ASSERT_TRUE(KeyFromSdl(c.sym, c.scancode, c.mods, info)) << c.sym;
        EXPECT_EQ(info.virtualKey, c.vk) << c.sym;
        EXPECT_EQ(info.scanCode, c.scan) << c.sym;
        EXPECT_EQ(info.extended, c.extended) << c.sym;
    }
    KeyInfo info;
    // Keys without a Windows counterpart in the mapping are refused instead of being given a
    // made-up code.
    EXPECT_FALSE(KeyFromSdl(SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0, info));
    EXPECT_FALSE(KeyFromSdl(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0, info));
}

// Checks how lParam is packed: the repeat count in the low 16 bits, the scan code in bits 16 to
// 23, the extended flag in bit 24, the previous state in bit 30 and the release in bit 31.
TEST_F(WindowLayerTest, KeysCarryRepeatScanCodeAndExtendedBits)
{
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, 0, 1); // held: the keyboard repeats
    PushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    PushKey(SDL_KEYDOWN, SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL);
    PushKey(SDL_KEYDOWN, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY); // no code: ignored
    PushKey(SDL_KEYUP, SDLK_RCTRL, SDL_SCANCODE_RCTRL);
    Drain();
    const std::vector<MSG> input = Input();
    // Six events go in and five messages come out, as the media key has no code. This being fatal
    // protects the indexing below.
    ASSERT_EQ(input.size(), 5u);
    EXPECT_EQ(input[0].message, WM_KEYDOWN);
    EXPECT_EQ(input[0].wParam, WPARAM('A'));
    // Scan code 0x1E shifted left by 16 plus a count of 1 gives 0x001E0001.
    EXPECT_EQ(input[0].lParam, LPARAM(0x001E0001));
    EXPECT_EQ(input[0].hwnd, m_hwnd);
    EXPECT_EQ(input[1].message, WM_KEYDOWN);
    // The held key adds bit 30 (0x40000000), which tells a repeat from a first press. The count
    // stays 1, since repeats are delivered one by one and not merged.
    EXPECT_EQ(input[1].lParam, LPARAM(0x401E0001));
    EXPECT_EQ(input[2].message, WM_KEYUP);
    // A release sets bits 30 and 31 together, hence 0xC0 in the top byte.
    EXPECT_EQ(input[2].lParam, LPARAM(0xC01E0001u));
    EXPECT_EQ(input[3].message, WM_KEYDOWN);
    EXPECT_EQ(input[3].wParam, WPARAM(VK_CONTROL));
    // Right Control arrives as the general VK_CONTROL; what marks it as the right one is bit 24,
    // the 0x01 in the top byte.
    EXPECT_EQ(input[3].lParam, LPARAM(0x011D0001));
    EXPECT_EQ(input[4].message, WM_KEYUP);
    EXPECT_EQ(input[4].lParam, LPARAM(0xC11D0001u));
}

TEST_F(WindowLayerTest, AltKeysAndF10AreSystemKeys)
{
    PushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT);
    PushKey(SDL_KEYUP, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT);
    PushKey(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT);
    PushKey(SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10);
    // With both Control and Alt down the key is ordinary input, so typing through AltGr does not
    // look like a menu shortcut.
    PushKey(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT); // AltGr is Control+Alt
    Drain();
    const std::vector<MSG> input = Input();
    ASSERT_EQ(input.size(), 6u);
    EXPECT_EQ(input[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(input[0].wParam, WPARAM(VK_MENU));
    EXPECT_EQ(input[1].message, WM_SYSKEYDOWN);
    EXPECT_EQ(input[1].wParam, WPARAM(115));
    // The context bit says that Alt was down when F4 was pressed (virtual key 115, that is 112 for
    // F1 plus 3).
    EXPECT_TRUE(input[1].lParam & kKeyAltBit);
    EXPECT_EQ(input[2].message, WM_SYSKEYUP);
    // The release of Alt carries no modifier any more, yet it still counts as a system key.
    EXPECT_EQ(input[3].message, WM_SYSKEYUP);
    EXPECT_EQ(input[4].message, WM_SYSKEYDOWN);
    // F10 is a system key by itself, without Alt.
    EXPECT_EQ(input[4].wParam, WPARAM(121));
    EXPECT_EQ(input[5].message, WM_KEYDOWN);
}

// Characters come from two sources: SDL text events, which are converted from UTF-8, and a few
// keys for which SDL sends no text, whose control characters are made from the key press.
TEST_F(WindowLayerTest, TextBecomesUtf16CharactersAndControlKeysGetTheirs)
{
    PushText("a\xC3\xA9\xF0\x9F\x98\x80"); // a, e acute, and a character beyond 16 bits
    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    PushKey(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL);
    // The literal is split because a hex escape takes in as many hex digits as follow it, and the
    // "b" would become part of "\xFF".
    PushText("\xFF"
             "b\xE2\x82"); // broken bytes are skipped
    Drain();
    std::vector<WPARAM> chars;
    for (const MSG& msg : Input())
        if (msg.message == WM_CHAR)
            chars.push_back(msg.wParam);
    // The four-byte character is U+1F600. Less 0x10000 that leaves 0xF600, whose upper ten bits
    // give 0xD83D and whose lower ten give 0xDE00. Control+C yields 3, the letter's place in the
    // alphabet. The stray 0xFF and the unfinished sequence after "b" add nothing.
    const std::vector<WPARAM> expected = {u'a', 0xE9, 0xD83D, 0xDE00, 13, 8, 3, u'b'};
    EXPECT_EQ(chars, expected);
    // The character of Return comes right after its key.
    const std::vector<MSG> input = Input();
    ASSERT_GE(input.size(), 6u);
    // Indices 0 to 3 are the four UTF-16 units of the first text, so Return's key is at 4.
    EXPECT_EQ(input[4].message, WM_KEYDOWN);
    EXPECT_EQ(input[5].message, WM_CHAR);
    EXPECT_EQ(input[5].wParam, WPARAM(13));
}

// The order of the pushes matters: the button state in wParam builds up from event to event, and
// the third left press is left without a release so that later messages see the button held.
TEST_F(WindowLayerTest, MouseButtonsDoubleClicksAndWheel)
{
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 5, 7);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 5, 7);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 5, 7);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 5, 7);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 5, 7); // a third click starts over
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 300, 200);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 0, 0); // no message
    PushWheel(1);
    PushWheel(-2);
    PushWheel(1, SDL_MOUSEWHEEL_FLIPPED);
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = m_sdlId;
        e.motion.x = -3; // outside while captured
        e.motion.y = 40;
        // For a move, the buttons come with the event itself: left and middle here, although the
        // right button was the last one pressed.
        e.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK;
        SDL_PushEvent(&e);
    }
    Drain();
    const std::vector<MSG> input = Input();
    const std::vector<UINT> expected = {WM_LBUTTONDOWN, WM_LBUTTONUP,     WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                        WM_LBUTTONDOWN, WM_RBUTTONDBLCLK, WM_MOUSEWHEEL,    WM_MOUSEWHEEL,
                                        WM_MOUSEWHEEL,  WM_MOUSEMOVE};
    std::vector<UINT> messages;
    for (const MSG& msg : input)
        messages.push_back(msg.message);
    ASSERT_EQ(messages, expected);
    // The position is packed with y in the high word and x in the low one: (5, 7) becomes
    // 0x00070005.
    EXPECT_EQ(input[0].lParam, LPARAM(0x00070005));
    EXPECT_EQ(input[0].wParam, WPARAM(MK_LBUTTON));
    // The button mask describes the state after the event, so a release no longer lists its own
    // button.
    EXPECT_EQ(input[1].wParam, WPARAM(0));
    EXPECT_EQ(input[5].lParam, LPARAM(200 << 16 | 300));
    // The left button is still down from the third click, so both bits are set.
    EXPECT_EQ(input[5].wParam, WPARAM(MK_LBUTTON | MK_RBUTTON));
    // The high word is a signed distance of 120 per notch: 1 gives 120, -2 gives -240, and a
    // flipped 1 gives -120. The cast to 16 bits brings the sign back.
    EXPECT_EQ(std::int16_t(input[6].wParam >> 16), 120);
    EXPECT_EQ(std::int16_t(input[7].wParam >> 16), -240);
    EXPECT_EQ(std::int16_t(input[8].wParam >> 16), -120);
    // Negative coordinates survive as 16-bit two's complement: x = -3 is 0xFFFD, and y = 40 is
    // 0x0028. A reader has to sign-extend each half.
    EXPECT_EQ(input[9].lParam, LPARAM(0x0028FFFD));
    EXPECT_EQ(input[9].wParam, WPARAM(MK_LBUTTON | MK_MBUTTON));
}

TEST_F(WindowLayerTest, WithoutDoubleClickStyleSecondClickIsAPress)
{
    WindowClass plain;
    // The style is left at its default, so this class does not ask for double clicks.
    plain.windowProc = &RecordingProc;
    plain.className = u"Plain";
    ASSERT_TRUE(RegisterClass(plain));
    const HWND other = CreateWindow(0, u"Plain", u"Plain", 0, 0, 0, 100, 100);
    ASSERT_NE(other, nullptr);
    // From here on the helpers send to the second window, which also shows that a message goes to
    // the window its event names.
    m_sdlId = SDL_GetWindowID(static_cast<SDL_Window*>(GetNativeWindow(other)));
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2, 1, 1);
    Drain();
    const std::vector<MSG> input = Input();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].message, WM_MBUTTONDOWN);
    EXPECT_EQ(input[0].hwnd, other);
}

TEST_F(WindowLayerTest, FocusChangesAndCloseReachTheProcedure)
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Drain();
    EXPECT_EQ(GetForegroundWindow(), m_hwnd);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Drain();
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    // Gaining focus activates the application, then the window, then sets the keyboard focus;
    // losing it tells the window first and the application after. The checks below index into this
    // exact order.
    ASSERT_EQ(Messages(), (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS, WM_ACTIVATE,
                                             WM_ACTIVATEAPP, WM_KILLFOCUS}));
    EXPECT_EQ(g_received[0].wParam, WPARAM(1));
    EXPECT_EQ(g_received[1].wParam, WPARAM(WA_ACTIVE));
    EXPECT_EQ(g_received[3].wParam, WPARAM(WA_INACTIVE));
    EXPECT_EQ(g_received[4].wParam, WPARAM(0));

    // The default answer to a close request destroys the window.
    g_received.clear();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Drain();
    // The whole list is compared, so this also shows that destroying the window does not post
    // WM_QUIT on its own.
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(m_hwnd));
    EXPECT_EQ(GetMainWindow(), nullptr);
}

// Queue and timers are checked through PeekMessage without a dispatch, so what is seen is the
// layer's own order and not what a procedure makes of it.
TEST_F(WindowLayerTest, QueueOrderTimersAndQuit)
{
    PostMessage(m_hwnd, WM_USER, 1, 2);
    PostQuitMessage(3);
    PostMessage(m_hwnd, WM_USER + 1, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(msg, false)); // a look leaves it queued
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessage(msg, true));
    // Quit was requested between the two posts but is delivered after both: it is held back until
    // the posted messages are used up.
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, WPARAM(3));
    EXPECT_FALSE(PeekMessage(msg, true));

    EXPECT_EQ(SetTimer(m_hwnd, 7, 10), 7u);
    // Far from due while the test runs, so it shows that pending timers stay silent and that the
    // two ids are kept apart.
    EXPECT_EQ(SetTimer(m_hwnd, 8, 60000), 8u);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // After 30 ms the 10 ms timer is about three intervals late, yet a single WM_TIMER is handed
    // out.
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, WPARAM(7));
    EXPECT_EQ(msg.hwnd, m_hwnd);
    EXPECT_FALSE(PeekMessage(msg, true)); // one tick per interval, not a backlog
    EXPECT_TRUE(KillTimer(m_hwnd, 7));
    // A second kill finds nothing to remove and says so.
    EXPECT_FALSE(KillTimer(m_hwnd, 7));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(PeekMessage(msg, true));

    // A destroyed window takes its queued messages and timers along.
    PostMessage(m_hwnd, WM_USER, 0, 0);
    SetTimer(m_hwnd, 9, 10);
    DestroyWindow(m_hwnd);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Neither the posted WM_USER nor the ticks of timers 8 and 9 may turn up for a window that is
    // gone.
    EXPECT_FALSE(PeekMessage(msg, true));
}

TEST_F(WindowLayerTest, TerminationSignalQuitsTheThread)
{
    InstallCloseSignals();
    // raise returns after the handler has run, so the request is already there when the queue is
    // read.
    std::raise(SIGTERM);
    MSG msg;
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_QUIT);
    // The quit is addressed to the thread, not to a window; the second half repeats it with the
    // window destroyed.
    EXPECT_EQ(msg.hwnd, nullptr);

    DestroyWindow(m_hwnd);
    std::raise(SIGINT);
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_QUIT);
    // Signal handlers belong to the process and outlive the fixture, so the defaults are put back
    // for the tests that follow.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

TEST_F(WindowLayerTest, HeadlessWindowHasTheRequestedSizeAndFocusWhenShown)
{
    EXPECT_TRUE(GetVideoDriverName() == "offscreen" || GetVideoDriverName() == "dummy");
    RECT rect;
    ASSERT_TRUE(GetClientRect(m_hwnd, rect));
    // The client area has the full size asked for: the caption style takes nothing away from it.
    EXPECT_EQ(rect.right, 640);
    EXPECT_EQ(rect.bottom, 480);
    ASSERT_TRUE(GetWindowRect(m_hwnd, rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);

    // Creating a window does not activate it; showing it does, and the three messages are sent
    // during ShowWindow, without a Drain.
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    ShowWindow(m_hwnd, SW_SHOW);
    EXPECT_EQ(GetForegroundWindow(), m_hwnd);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATE, WM_SETFOCUS}));

    POINT point{100, 100};
    EXPECT_TRUE(ScreenToClient(m_hwnd, point));
    // The window stands at (10, 20), so the screen point (100, 100) becomes 100 - 10 = 90 and 100
    // - 20 = 80.
    EXPECT_EQ(point.x, 90);
    EXPECT_EQ(point.y, 80);

    ShowWindow(m_hwnd, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(m_hwnd));
    EXPECT_EQ(g_received.back().message, WM_SIZE);
    EXPECT_EQ(g_received.back().wParam, WPARAM(SIZE_MINIMIZED));
    ShowWindow(m_hwnd, SW_RESTORE);
    EXPECT_FALSE(IsIconic(m_hwnd));
}

TEST_F(WindowLayerTest, CursorClipIsKeptUntilReleased)
{
    RECT rect{10, 20, 650, 500};
    RECT out;
    // With no clip set, the query reports failure instead of returning the whole screen.
    EXPECT_FALSE(GetClipCursor(out));
    ClipCursor(&rect);
    ASSERT_TRUE(GetClipCursor(out));
    EXPECT_EQ(out.right, 650);
    ClipCursor(nullptr);
    EXPECT_FALSE(GetClipCursor(out));
    // ShowCursor returns a running display count, not a state: it starts at 0, hiding takes it to
    // -1 and showing brings it back.
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_EQ(ShowCursor(true), 0);
}

TEST_F(WindowLayerTest, UnknownClassAndDestroyedHandlesFailSafely)
{
    EXPECT_EQ(CreateWindow(0, u"NoSuchClass", u"x", 0, 0, 0, 10, 10), nullptr);
    ASSERT_TRUE(DestroyWindow(m_hwnd));
    // The handle stays usable as a value after the window is gone; calls with it report failure
    // through their return value (false, 0 or a null handle).
    EXPECT_FALSE(DestroyWindow(m_hwnd));
    RECT rect;
    EXPECT_FALSE(GetWindowRect(m_hwnd, rect));
    EXPECT_EQ(SendMessage(m_hwnd, WM_USER, 0, 0), 0);
    EXPECT_EQ(SetTimer(m_hwnd, 1, 10), 0u);
}

namespace
{
// A minimal icon file: one uncompressed image, bottom-up rows, then the transparency mask.
std::string IconFile(int bits, const std::vector<std::uint8_t>& colorRows,
                     const std::vector<std::uint8_t>& maskRows, int size = 2)
{
    std::string image;
    // Goes into a string of its own because the directory entry written later needs the finished
    // image size. The integers are little-endian.
    auto put32 = [&](std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            image += char((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](std::uint16_t v)
    {
        image += char(v & 0xFF);
        image += char(v >> 8);
    };
    put32(40);
    put32(size);
    // The height field counts the colour rows and the mask rows together, so it is twice the
    // visible height.
    put32(size * 2);
    put16(1);
    put16(std::uint16_t(bits));
    // Six zero words complete the 40-byte header (12 + 4 + 24). They include the compression
    // field, where zero means uncompressed, and the palette count, where zero means the default
    // for the depth.
    for (int i = 0; i < 6; ++i)
        put32(0);
    image.append(colorRows.begin(), colorRows.end());
    image.append(maskRows.begin(), maskRows.end());

    std::string file;
    auto f16 = [&](std::uint16_t v)
    {
        file += char(v & 0xFF);
        file += char(v >> 8);
    };
    auto f32 = [&](std::uint32_t v)
    {
        f16(std::uint16_t(v & 0xFFFF));
        f16(std::uint16_t(v >> 16));
    };
    f16(0);
    f16(1);
    f16(1);
    // Width and height have one byte each in the directory, so size has to stay below 256.
    file += char(size);
    file += char(size);
    file += char(0);
    file += char(0);
    f16(1);
    f16(std::uint16_t(bits));
    f32(std::uint32_t(image.size()));
    // Offset of the image: 6 bytes of file header plus one 16-byte directory entry.
    f32(22);
    return file + image;
}
} // namespace

TEST(Icon, DecodesUncompressedImagesAndRejectsOthers)
{
    const std::string folder = testsupport::MakeTempFolder("icons");
    // 24-bit 2x2: bottom row red, blue; top row green, white. Mask: top-right transparent.
    const std::vector<std::uint8_t> colors = {0, 0,   255, 255, 0,   0,   0, 0, // bottom row, padded to 8
                                              0, 255, 0,   255, 255, 255, 0, 0};
    // Rows are padded to four bytes and stored bottom-up, so 0x40 opens the top row; its
    // second-highest bit is the second pixel, and a set bit means transparent.
    const std::vector<std::uint8_t> mask = {0, 0, 0, 0, 0x40, 0, 0, 0};
    testsupport::WriteFile(folder + "/good.ico", IconFile(24, colors, mask));
    // The full file has 22 + 40 + 16 + 8 = 86 bytes. A cut at 60 falls two bytes before the end of
    // the image header.
    testsupport::WriteFile(folder + "/short.ico", IconFile(24, colors, mask).substr(0, 60));
    std::string png = IconFile(24, colors, mask);
    // Overwrites the header size at the image offset with the start of a PNG signature, so the
    // entry looks like a compressed image.
    png.replace(22, 4, "\x89PNG");
    testsupport::WriteFile(folder + "/png.ico", png);

    const std::u16string base = FromFileSystemPath(folder);
    // Upper case and a backslash on purpose: the loader has to find good.ico whatever the case and
    // separator.
    HICON icon = LoadIconFromFile(base + u"\\GOOD.ICO");
    ASSERT_NE(icon, nullptr);
    int width = 0, height = 0;
    ASSERT_TRUE(GetIconSize(icon, width, height));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    // Pixels are 0xAARRGGBB from the top row down, while the file stores blue first and the bottom
    // row first. The masked white pixel becomes 0, without its colour.
    EXPECT_EQ(icon->pixels, (std::vector<std::uint32_t>{0xFF00FF00u, 0u, 0xFFFF0000u, 0xFF0000FFu}));
    DestroyIcon(icon);
    EXPECT_EQ(LoadIconFromFile(base + u"\\short.ico"), nullptr);
    EXPECT_EQ(LoadIconFromFile(base + u"\\png.ico"), nullptr);
    EXPECT_EQ(LoadIconFromFile(base + u"\\missing.ico"), nullptr);
}

TEST(Icon, AlphaChannelWinsOverTheMaskAndPalettesAreRead)
{
    // 32-bit: the alpha channel is used as it is.
    const std::vector<std::uint8_t> colors32 = {1, 2, 3, 0x80, 4,  5,  6,  0xFF,
                                                7, 8, 9, 0x00, 10, 11, 12, 0x40};
    // Marks each pixel as transparent, so the expected alpha values can come from the colour data
    // alone.
    const std::vector<std::uint8_t> fullMask(8, 0xFF);
    const std::string file32 = IconFile(32, colors32, fullMask);
    IconObject icon;
    ASSERT_TRUE(DecodeIcon(reinterpret_cast<const std::uint8_t*>(file32.data()), file32.size(), icon));
    // The bytes 1, 2, 3, 0x80 read as 0x80030201 and move to the bottom row. A pixel with alpha 0
    // keeps its colour here.
    EXPECT_EQ(icon.pixels, (std::vector<std::uint32_t>{0x00090807u, 0x400C0B0Au, 0x80030201u, 0xFF060504u}));

    // 1-bit: two palette entries, then rows of bits, most significant bit first.
    const std::vector<std::uint8_t> paletteAndRows = {0,    0, 0, 0, 255,  255, 255, 0,
                                                      0x80, 0, 0, 0, 0x40, 0,   0,   0};
    const std::string file1 = IconFile(1, paletteAndRows, std::vector<std::uint8_t>(8, 0));
    ASSERT_TRUE(DecodeIcon(reinterpret_cast<const std::uint8_t*>(file1.data()), file1.size(), icon));
    // The top row is 0x40, so its bits 0 and 1 select black, then white; the bottom row 0x80 is
    // the reverse. Palette entries come out opaque although their fourth byte is 0. The same icon
    // object is reused, so decoding has to replace its pixels, not add to them.
    EXPECT_EQ(icon.pixels, (std::vector<std::uint32_t>{0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u}));
}
