/*
 * Sends relative mouse motion down its whole path and checks what comes out at the far end. Move
 * and Push put an SDL event into the queue and pump it through the window layer, Poll turns the
 * gathered motion into posted events, and Flush runs the event system so that they reach the
 * recorder. A check therefore needs Push, Poll and Flush in that order. The window, input and
 * event systems are reached through global accessors, so TearDown has to undo what a test did to
 * them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "base/application/input/DirectInputSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "platform/win32/Window32.h"

namespace
{
using Seen = std::pair<int32, int32>; // type, value

// Returning false leaves the event unconsumed. Motion events carry no key and no modifier, which
// each call checks.
struct MotionRecorder
{
    std::vector<Seen> events;
    bool On(const EventData& event)
    {
        EXPECT_EQ(event.key, 0);
        EXPECT_EQ(event.modifier, 0);
        events.emplace_back(event.type, event.value);
        return false;
    }
};

win32::LRESULT QuietProc(win32::HWND hwnd, win32::UINT message, win32::WPARAM wParam, win32::LPARAM lParam)
{
    return win32::DefWindowProc(hwnd, message, wParam, lParam);
}

class DirectInputSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SKYROUTE_HEADLESS", "1", 1);
        ASSERT_TRUE(win32::StartWindowLayer());
        win32::WindowClass windowClass;
        windowClass.windowProc = &QuietProc;
        windowClass.className = u"MotionTest";
        ASSERT_TRUE(win32::RegisterClass(windowClass));
        m_hwnd = MakeWindow();
        // Clear drops handlers, so it has to come before the registrations below.
        EVENTSYSTEM()->Clear();
        for (int32 type : {evtDirectMouseMoveX, evtDirectMouseMoveY, evtDirectMouseMoveZ})
            EVENTSYSTEM()->RegisterCallback(
                "Test",
                NewCallback<MethodCallback1Param<MotionRecorder, bool, const EventData&>>(
                    &m_recorder, &MotionRecorder::On),
                type, 0, 0, 0, 0);
    }
    void TearDown() override
    {
        // Input is switched off and released while the window layer and its window still exist.
        DIRECTINPUTSYSTEM()->SetEnabled(false);
        DIRECTINPUTSYSTEM()->ReleaseInputSystem();
        EVENTSYSTEM()->Clear();
        win32::StopWindowLayer();
    }

    // Each new window takes the focus from the one before, which the background test uses to push
    // m_hwnd aside.
    static win32::HWND MakeWindow()
    {
        win32::HWND hwnd =
            win32::CreateWindow(0, u"MotionTest", u"Motion", win32::WS_CAPTION, 0, 0, 320, 200);
        win32::ShowWindow(hwnd, win32::SW_SHOW); // takes the focus
        return hwnd;
    }
    static std::uint32_t SdlId(win32::HWND hwnd)
    {
        return SDL_GetWindowID(static_cast<SDL_Window*>(win32::GetNativeWindow(hwnd)));
    }
    void Push(SDL_Event event)
    {
        // SDL copies the event into its queue. The loop then drains the messages, so the motion
        // has arrived before Poll is called.
        SDL_PushEvent(&event);
        win32::MSG msg;
        while (win32::PeekMessage(msg, true))
            win32::DispatchMessage(msg);
    }
    void Move(int dx, int dy)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SdlId(m_hwnd);
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        Push(event);
    }
    std::vector<Seen> Flush()
    {
        // Update dispatches what Poll posted. The exchange leaves the recorder empty, so a check
        // sees just the events since the last Flush.
        m_time += 0.01f;
        EVENTSYSTEM()->Update(m_time);
        return std::exchange(m_recorder.events, {});
    }

    win32::HWND m_hwnd = nullptr;
    MotionRecorder m_recorder;
    float m_time = 0.0f;
};
} // namespace

TEST_F(DirectInputSystemTest, RelativeMotionBecomesEvents)
{
    ASSERT_TRUE(DIRECTINPUTSYSTEM()->Initialize(m_hwnd, win32::GetModuleHandle(), nullptr));
    Move(5, 3);
    EXPECT_FALSE(DIRECTINPUTSYSTEM()->Poll()); // not enabled yet
    EXPECT_TRUE(Flush().empty());
    DIRECTINPUTSYSTEM()->SetEnabled(true);
    EXPECT_TRUE(DIRECTINPUTSYSTEM()->Poll()); // the mouse kept its records meanwhile
    EXPECT_EQ(Flush(), (std::vector<Seen>{{evtDirectMouseMoveX, 5}, {evtDirectMouseMoveY, 3}}));

    // Moves between two polls add up to one event per axis: 5 + 1 = 6 and 3 + 0 = 3.
    Move(5, 3);
    Move(1, 0);
    EXPECT_TRUE(DIRECTINPUTSYSTEM()->Poll());
    EXPECT_FALSE(DIRECTINPUTSYSTEM()->Poll()); // no motion since
    EXPECT_EQ(Flush(), (std::vector<Seen>{{evtDirectMouseMoveX, 6}, {evtDirectMouseMoveY, 3}}));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SdlId(m_hwnd);
    wheel.wheel.y = 1;
    Push(wheel);
    EXPECT_TRUE(DIRECTINPUTSYSTEM()->Poll());
    EXPECT_EQ(Flush(), (std::vector<Seen>{{evtDirectMouseMoveZ, 120}}));
}

TEST_F(DirectInputSystemTest, BackgroundWindowPostsNothingUntilTheFocusReturns)
{
    ASSERT_TRUE(DIRECTINPUTSYSTEM()->Initialize(m_hwnd, win32::GetModuleHandle(), nullptr));
    DIRECTINPUTSYSTEM()->SetEnabled(true);
    MakeWindow();
    ASSERT_NE(win32::GetForegroundWindow(), m_hwnd);
    for (int poll = 0; poll < 3; ++poll)
    {
        Move(4, 4);
        EXPECT_FALSE(DIRECTINPUTSYSTEM()->Poll());
    }
    EXPECT_TRUE(Flush().empty());

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SdlId(m_hwnd);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    EXPECT_FALSE(DIRECTINPUTSYSTEM()->Poll()); // reacquires
    // The three moves of 4 made in the background must not show up here, and the zero y motion
    // gives no event.
    Move(-2, 0);
    EXPECT_TRUE(DIRECTINPUTSYSTEM()->Poll());
    EXPECT_EQ(Flush(), (std::vector<Seen>{{evtDirectMouseMoveX, -2}}));
}

TEST_F(DirectInputSystemTest, NoWindowNoInputSystem)
{
    EXPECT_FALSE(DIRECTINPUTSYSTEM()->Initialize(nullptr, win32::GetModuleHandle(), nullptr));
    EXPECT_EQ(DIRECTINPUTSYSTEM()->GetInputSystem(), nullptr);
    // Enabling without a window must still leave Poll with nothing to report.
    DIRECTINPUTSYSTEM()->SetEnabled(true);
    EXPECT_FALSE(DIRECTINPUTSYSTEM()->Poll());
}
