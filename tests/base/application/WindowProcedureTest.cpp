/*
 * Feeds window messages to MainWndProc and checks which input events, host calls and return values
 * come out. The fixture registers one recorder for six event types, and its Flush runs the event
 * queue and hands back what arrived, so a test compares whole sequences. A fake host counts the
 * calls made on it and holds a Window for the focus and size checks. One test leaves the procedure
 * out and calls ApplyReplayControl directly, and the last starts from SDL events and pumps the
 * message queue by hand. The event system and the host pointer outlive a test, so the fixture
 * resets them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

#include "base/application/Window.h"
#include "base/application/WindowProcedure.h"
#include "base/application/input/EventSystem.h"

namespace windowproceduretest
{
using namespace win32;

namespace
{
// The defaulted equality lets EXPECT_EQ compare whole vectors of these, so a missing, extra or
// reordered event fails a test.
struct Seen
{
    int32 type;
    int32 key;
    int32 value;
    bool operator==(const Seen&) const = default;
};

// Lets googletest print events readably when a comparison fails. It is found by argument lookup,
// so it has to stay in the same namespace as Seen.
std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << "{" << s.type << "," << s.key << "," << s.value << "}";
}

struct Recorder
{
    std::vector<Seen> events;
    // Copies the three fields out instead of keeping the reference, so the list does not depend on
    // how long the event lives.
    bool On(const EventData& event)
    {
        events.push_back(Seen{event.type, event.key, event.value});
        return false;
    }
};

// Records requests instead of acting on them. Its window member gets a native window only in tests
// that call Create; the others just set or read its fields.
struct TestHost : WindowProcedureHost
{
    Window window{u"HostWindow"};
    float timeScale = 1.0f;
    std::vector<std::tuple<bool, bool, bool>> quits;
    bool playing = false;
    // The one id that IsSplashTimer accepts: the video test sends WM_TIMER with 77 for a match and
    // with 5 for a miss.
    WPARAM splashTimer = 77;
    int skips = 0;
    int playerEvents = 0;
    int stops = 0;
    int renderCursorOff = 0;
    int debugToggles = 0;
    int graphicToggles = 0;

    // Before the window goes: its WM_DESTROY must not reach a host that is half gone.
    ~TestHost() override
    {
        // A host registered later by someone else is left in place. Members are destroyed after
        // this body, so window goes only once the pointer is cleared.
        if (GetWindowProcedureHost() == this)
            SetWindowProcedureHost(nullptr);
    }

    Window& GetMainWindow() override { return window; }
    float GetTimeScale() const override { return timeScale; }
    void SetTimeScale(float scale) override { timeScale = scale; }
    // The tuple keeps the parameter order, so {true, false, true} reads as ask, no restart, save.
    void RequestQuit(bool ask, bool restart, bool save) override { quits.emplace_back(ask, restart, save); }
    bool IsPlayingVideo() const override { return playing; }
    void SkipToNextVideo() override { ++skips; }
    bool IsSplashTimer(WPARAM id) const override { return id == splashTimer; }
    void HandleVideoPlayerEvents() override { ++playerEvents; }
    void StopReplay() override { ++stops; }
    // Counts only the calls that switch it off; a call with true adds nothing.
    void SetRenderCursor(bool on) override { renderCursorOff += on ? 0 : 1; }
    void ToggleGraphicDebug() override { ++debugToggles; }
    void ToggleGraphic() override { ++graphicToggles; }
};

// A type missing from this list does not reach the recorder, and a test would then take its events
// for not posted.
constexpr int32 kInputTypes[] = {evtChar,     evtMouseMove,  evtMouseWheel,
                                 evtKeyPress, evtKeyRelease, evtDoubleClick};

class WindowProcedureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before a test body creates a window; the final 1 overwrites a value that the
        // environment already has.
        setenv("SKYROUTE_HEADLESS", "1", 1);
        EVENTSYSTEM()->Clear();
        for (int32 type : kInputTypes)
            EVENTSYSTEM()->RegisterCallback(
                "Test",
                NewCallback<MethodCallback1Param<Recorder, bool, const EventData&>>(&m_recorder,
                                                                                    &Recorder::On),
                type, 0, 0, 0, 0);
    }
    void TearDown() override
    {
        SetWindowProcedureHost(nullptr);
        // The callbacks hold a pointer to m_recorder, which dies with the fixture, so the event
        // system is cleared while the recorder still exists.
        EVENTSYSTEM()->Clear();
        StopWindowLayer();
    }

    // Hands the queued events to the handlers and returns what reached them.
    std::vector<Seen> Flush()
    {
        // The time handed to Update grows with each flush and does not repeat within a test.
        m_time += 0.01f;
        EVENTSYSTEM()->Update(m_time);
        std::vector<Seen> out;
        // The swap also empties the recorder, so the next Flush returns only newer events.
        out.swap(m_recorder.events);
        return out;
    }

    Recorder m_recorder;
    float m_time = 0.0f;
};

struct Message
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Builds the lParam of a key message, with a repeat count of 1 in the low word. The previous-state
// bit is what tells a keyboard repeat from a first press: the tables expect a key-down message
// that carries it to post nothing.
LPARAM KeyLParam(bool previouslyDown)
{
    return 0x001E0001 | (previouslyDown ? kKeyPreviousStateBit : 0);
}

// Puts a signed delta into the high word and leaves the low word free for flags such as MK_SHIFT.
// Going through 16 bits cuts off the sign extension: -120 becomes 0xFF88 and the result is
// 0xFF880000.
WPARAM Wheel(int delta)
{
    return WPARAM(std::uint32_t(std::uint16_t(std::int16_t(delta))) << 16);
}
} // namespace

// Runs without a host, which input messages do not need. A listed message has to return 1 even
// when it posts nothing, as a keyboard repeat does.
TEST_F(WindowProcedureTest, InputMessagesBecomeEvents)
{
    // Mouse buttons arrive as key codes: 256 left, 257 middle, 258 right. A left double click
    // posts a press and then the double click, so its last release has a held key to end; right
    // and middle post the double click alone. Characters and mouse data travel in value with key
    // 0: a move to x 30, y 40 carries the raw lParam 40 << 16 | 30, and a lone surrogate such as
    // 0xD83D passes through unchanged.
    const struct
    {
        const char* what;
        std::vector<Message> messages;
        std::vector<Seen> expected;
    } cases[] = {
        {"key press and release",
         {{WM_KEYDOWN, 'A', KeyLParam(false)}, {WM_KEYUP, 'A', KeyLParam(true) | kKeyTransitionBit}},
         {{evtKeyPress, 'A', 0}, {evtKeyRelease, 'A', 0}}},
        {"keyboard repeat is ignored",
         {{WM_KEYDOWN, 'A', KeyLParam(false)},
          {WM_KEYDOWN, 'A', KeyLParam(true)},
          {WM_KEYDOWN, 'A', KeyLParam(true)}},
         {{evtKeyPress, 'A', 0}}},
        {"Alt+F4 is a key, not a close",
         {{WM_SYSKEYDOWN, 18, KeyLParam(false)},
          {WM_SYSKEYDOWN, 115, KeyLParam(false)},
          {WM_SYSKEYDOWN, 115, KeyLParam(true)},
          {WM_SYSKEYUP, 115, 0}},
         {{evtKeyPress, 18, 0}, {evtKeyPress, 115, 0}, {evtKeyRelease, 115, 0}}},
        {"characters",
         {{WM_CHAR, 0xE9, 1}, {WM_CHAR, 0xD83D, 1}},
         {{evtChar, 0, 0xE9}, {evtChar, 0, 0xD83D}}},
        {"mouse move",
         {{WM_MOUSEMOVE, MK_LBUTTON, LPARAM(40 << 16 | 30)}},
         {{evtMouseMove, 0, 40 << 16 | 30}}},
        {"left double click",
         {{WM_LBUTTONDOWN, 0, 0}, {WM_LBUTTONUP, 0, 0}, {WM_LBUTTONDBLCLK, 0, 0}, {WM_LBUTTONUP, 0, 0}},
         {{evtKeyPress, 256, 0},
          {evtKeyRelease, 256, 0},
          {evtKeyPress, 256, 0},
          {evtDoubleClick, 256, 0},
          {evtKeyRelease, 256, 0}}},
        {"right double click: its last release finds no held key",
         {{WM_RBUTTONDOWN, 0, 0}, {WM_RBUTTONUP, 0, 0}, {WM_RBUTTONDBLCLK, 0, 0}, {WM_RBUTTONUP, 0, 0}},
         {{evtKeyPress, 258, 0}, {evtKeyRelease, 258, 0}, {evtDoubleClick, 258, 0}}},
        {"middle button",
         {{WM_MBUTTONDOWN, 0, 0}, {WM_MBUTTONUP, 0, 0}, {WM_MBUTTONDBLCLK, 0, 0}},
         {{evtKeyPress, 257, 0}, {evtKeyRelease, 257, 0}, {evtDoubleClick, 257, 0}}},
        {"wheel both ways",
         {{WM_MOUSEWHEEL, Wheel(-120), 0}, {WM_MOUSEWHEEL, Wheel(240) | MK_SHIFT, 0}},
         {{evtMouseWheel, 0, -120}, {evtMouseWheel, 0, 240}}},
    };
    for (const auto& c : cases)
    {
        for (const Message& m : c.messages)
            EXPECT_EQ(MainWndProc(nullptr, m.message, m.wParam, m.lParam), 1) << c.what;
        EXPECT_EQ(Flush(), c.expected) << c.what;
        // The Alt+F4 case leaves key 18 held, with no release in its list. Without this the held
        // state would leak into the following cases.
        EVENTSYSTEM()->ClearHeldKeys();
    }
    // Unlisted messages go to the default processing and post nothing.
    EXPECT_EQ(MainWndProc(nullptr, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(MainWndProc(nullptr, WM_SYSCHAR, 'x', 0), 0);
    EXPECT_TRUE(Flush().empty());
}

// Losing focus frees the cursor and drops the held keys without posting releases; gaining it
// confines the cursor again, but only for a full-screen window.
TEST_F(WindowProcedureTest, FocusChangesForgetHeldKeysAndKeepFullScreenClip)
{
    TestHost host;
    SetWindowProcedureHost(&host);
    host.window.m_iClientWidth = 320;
    host.window.m_iClientHeight = 200;
    host.window.m_bFullscreen = true;
    host.window.Create();
    RECT clip;
    ASSERT_TRUE(GetClipCursor(clip));

    // Leaves W held on purpose: its release comes only after the focus is lost.
    MainWndProc(host.window.m_hWnd, WM_KEYDOWN, 'W', KeyLParam(false));
    EXPECT_EQ(Flush(), (std::vector<Seen>{{evtKeyPress, 'W', 0}}));
    EXPECT_EQ(MainWndProc(host.window.m_hWnd, WM_KILLFOCUS, 0, 0), 0);
    EXPECT_FALSE(GetClipCursor(clip));
    EXPECT_FALSE(EVENTSYSTEM()->IsKeyDown('W', true));
    MainWndProc(host.window.m_hWnd, WM_KEYUP, 'W', 0); // released while away: no release
    EXPECT_TRUE(Flush().empty());

    MainWndProc(host.window.m_hWnd, WM_SETFOCUS, 0, 0);
    ASSERT_TRUE(GetClipCursor(clip));
    RECT window;
    ASSERT_TRUE(GetWindowRect(host.window.m_hWnd, window));
    // The clip has to match the window's own rectangle again, not just exist.
    EXPECT_EQ(clip.right, window.right);
    EXPECT_EQ(clip.bottom, window.bottom);

    // Windowed, focus never confines.
    ClipCursor(nullptr);
    // The clip was dropped by hand just before, so one found after WM_SETFOCUS could only come
    // from the procedure.
    host.window.m_bFullscreen = false;
    MainWndProc(host.window.m_hWnd, WM_SETFOCUS, 0, 0);
    EXPECT_FALSE(GetClipCursor(clip));
}

// WM_CLOSE requests a quit that asks and saves, while WM_DESTROY and WM_QUIT request one with all
// three flags off.
TEST_F(WindowProcedureTest, CloseAndQuitGoToTheQuitRequest)
{
    // Without an application they do nothing.
    EXPECT_EQ(MainWndProc(nullptr, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(MainWndProc(nullptr, WM_DESTROY, 0, 0), 0);
    MINMAXINFO info;
    EXPECT_EQ(MainWndProc(nullptr, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);

    TestHost host;
    SetWindowProcedureHost(&host);
    EXPECT_EQ(MainWndProc(nullptr, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(MainWndProc(nullptr, WM_DESTROY, 0, 0), 0);
    EXPECT_EQ(MainWndProc(nullptr, WM_QUIT, 0, 0), 0);
    const std::vector<std::tuple<bool, bool, bool>> expected = {
        {true, false, true}, {false, false, false}, {false, false, false}};
    EXPECT_EQ(host.quits, expected);

    // The window is not created here, so the outer size that the track limits are worked out from
    // is set by hand.
    host.window.m_iOuterWidth = 1030;
    host.window.m_iOuterHeight = 800;
    // Starts from non-zero values, so the zeros expected below must have been written by the
    // procedure.
    info.ptMinTrackSize = POINT{50, 50};
    EXPECT_EQ(MainWndProc(nullptr, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.ptMinTrackSize.x, 0);
    EXPECT_EQ(info.ptMinTrackSize.y, 0);
    EXPECT_EQ(info.ptMaxTrackSize.x, 1030 + 2 * GetSystemMetrics(SM_CXSIZE));
    EXPECT_EQ(info.ptMaxTrackSize.y, 800 + 2 * GetSystemMetrics(SM_CXSIZE) + GetSystemMetrics(SM_CYCAPTION));
    // A null lParam gives the procedure no structure to fill in; it still has to return 0.
    EXPECT_EQ(MainWndProc(nullptr, WM_GETMINMAXINFO, 0, 0), 0);
}

// While a video plays, releasing a key or mouse button or the splash timer skips to the next one,
// and the player's own message goes to the host. The other messages in the table return 0 and have
// no effect.
TEST_F(WindowProcedureTest, PlayingVideoOwnsTheWindow)
{
    TestHost host;
    host.playing = true;
    SetWindowProcedureHost(&host);
    const struct
    {
        UINT message;
        WPARAM wParam;
        LRESULT result;
        int skips;
        int playerEvents;
    } cases[] = {
        {WM_KEYUP, 'A', 1, 1, 0},
        {WM_LBUTTONUP, 0, 1, 1, 0},
        {WM_RBUTTONUP, 0, 1, 1, 0},
        {WM_MBUTTONUP, 0, 1, 1, 0},
        {WM_TIMER, 77, 1, 1, 0},
        {WM_TIMER, 5, 0, 0, 0},
        {kVideoPlayerMessage, 0, 1, 0, 1},
        {WM_KEYDOWN, 'A', 0, 0, 0},
        {WM_CLOSE, 0, 0, 0, 0},
        {WM_PAINT, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Reset for each row, so the expected numbers are the calls caused by that one message.
        host.skips = host.playerEvents = 0;
        EXPECT_EQ(MainWndProc(nullptr, c.message, c.wParam, 0), c.result) << c.message;
        EXPECT_EQ(host.skips, c.skips) << c.message;
        EXPECT_EQ(host.playerEvents, c.playerEvents) << c.message;
    }
    // The table contains WM_CLOSE, so this shows that closing is ignored during a video.
    EXPECT_TRUE(host.quits.empty());
    EXPECT_TRUE(Flush().empty());
}

// Needs no fixture: the host is passed in directly and no messages or events are involved.
TEST(ReplayControls, KeysDriveTimeScaleReplayAndGraphics)
{
    TestHost host;
    // Key 19 toggles a pause. Scales of 1 and 2 both drop to 0, and 0 goes to 1, so a replay
    // paused at double speed resumes at normal speed. Key 107 doubles the scale, 109 halves it,
    // and 65 leaves it alone.
    const struct
    {
        int32 key;
        float before;
        float after;
    } scales[] = {{19, 1.0f, 0.0f},  {19, 0.0f, 1.0f},  {19, 2.0f, 0.0f},
                  {107, 1.5f, 3.0f}, {109, 1.0f, 0.5f}, {65, 1.0f, 1.0f}};
    for (const auto& c : scales)
    {
        host.timeScale = c.before;
        ApplyReplayControl(host, c.key);
        // Exact comparison works because these scales, and their doubles and halves, are exact in
        // binary floating point.
        EXPECT_EQ(host.timeScale, c.after) << c.key;
    }
    // The counters are read together after all four keys and must each stand at 1, so a key that
    // set off a second action would show.
    ApplyReplayControl(host, 27);
    ApplyReplayControl(host, 116);
    ApplyReplayControl(host, 118);
    ApplyReplayControl(host, 117);
    EXPECT_EQ(host.stops, 1);
    EXPECT_EQ(host.renderCursorOff, 1);
    EXPECT_EQ(host.debugToggles, 1);
    EXPECT_EQ(host.graphicToggles, 1);
}

// The whole road: SDL events -> window messages -> procedure -> event handlers.
TEST_F(WindowProcedureTest, SdlInputReachesEventHandlers)
{
    // No host is registered here; the input messages become events without one.
    Window window(u"RoadTest");
    window.Create();
    ASSERT_NE(window.m_hWnd, nullptr);
    // SDL names the target window of an event by id, so each event made below carries this one.
    const Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(GetNativeWindow(window.m_hWnd)));
    auto key = [&](Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint8 repeat)
    {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = id;
        // A value of 1 marks a repeat made by holding the key; the two repeats pushed below must
        // leave no event.
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        SDL_PushEvent(&e);
    };
    auto button = [&](Uint32 type, Uint8 clicks)
    {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.clicks = clicks;
        e.button.x = 12;
        e.button.y = 34;
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D, 0);
    key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D, 1);
    key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D, 1);
    key(SDL_KEYUP, SDLK_d, SDL_SCANCODE_D, 0);
    key(SDL_KEYDOWN, SDLK_MEDIASELECT, SDL_SCANCODE_MEDIASELECT, 0); // no code: nothing
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    // The four UTF-8 bytes are one character, U+1D11E. In UTF-16 it takes a surrogate pair, so it
    // arrives as two evtChar events, 0xD834 and 0xDD1E.
    std::strcpy(text.text.text, "x\xF0\x9D\x84\x9E"); // x and a musical symbol beyond 16 bits
    SDL_PushEvent(&text);
    button(SDL_MOUSEBUTTONDOWN, 1);
    button(SDL_MOUSEBUTTONUP, 1);
    // The click count of 2 is what turns this press into a double click, which posts a press and
    // evtDoubleClick.
    button(SDL_MOUSEBUTTONDOWN, 2);
    button(SDL_MOUSEBUTTONUP, 2);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = id;
    // One notch of the wheel in SDL becomes a delta of -120 in the event.
    wheel.wheel.y = -1;
    SDL_PushEvent(&wheel);

    MSG msg;
    // Runs until the queue is empty. Dispatching only queues events in the event system; Flush
    // then delivers them to the recorder.
    while (PeekMessage(msg, true))
    {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    // The click position of 12, 34 does not show up: button events carry the value 0.
    const std::vector<Seen> expected = {
        {evtKeyPress, 'D', 0},    {evtKeyRelease, 'D', 0}, {evtChar, 0, 'x'},        {evtChar, 0, 0xD834},
        {evtChar, 0, 0xDD1E},     {evtKeyPress, 256, 0},   {evtKeyRelease, 256, 0},  {evtKeyPress, 256, 0},
        {evtDoubleClick, 256, 0}, {evtKeyRelease, 256, 0}, {evtMouseWheel, 0, -120},
    };
    EXPECT_EQ(Flush(), expected);
}
} // namespace windowproceduretest
