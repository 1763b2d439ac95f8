#include <gtest/gtest.h>

#include <memory>

#include "base/application/GuiApplicationWin.h"
#include "base/application/input/EventSystem.h"
#include "base/utils/SingletonRegistry.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "platform/d3d9/RecordingDevice.h"
#include "tests/base/application/TestApplication.h"

namespace frametest
{
using apptest::RecordCapture;
using apptest::TestApplication;

namespace
{
class Frame : public testing::Test
{
protected:
    void TearDown() override
    {
        app.m_spRenderer = nullptr;
        SingletonRegistry::DestroyAll();
    }

    // A renderer on the recording device, made current.
    RecordingDevice& WithDevice()
    {
        // The old renderer goes first: destroying any renderer leaves none current.
        app.m_spRenderer = nullptr;
        app.m_spRenderer = NiDX9Renderer::Create(800, 600, 32, nullptr, nullptr, 0, 0, 0, 0, 1, 1, 0, 1, 0);
        return static_cast<RecordingDevice&>(*app.m_spRenderer->GetD3DDevice());
    }
    // The GUI and the state machine on the event system's timer, frames on the recording device.
    void StartStateFrames()
    {
        GUIMANAGER()->Initialize(nullptr, 800, 600, u"Verdana");
        EVENTSYSTEM()->RegisterCallback(
            "Application::DoStateTickWithEventSys",
            NewCallback<MethodCallback1Param<TestApplication, bool, const EventData&>>(
                &app, &TestApplication::DoStateTickWithEventSys),
            evtTimer, 0, 0, 1, 0);
        WithDevice();
    }

    TestApplication app;
    apptest::LoadScreenLayout layout;
};
} // namespace

// --- frame limiter -----------------------------------------------------------------------

TEST_F(Frame, LimiterSleepsTheRestOfTheMinimumFrameInOneWait)
{
    app.m_fLastFrameTime = 1.0f;
    app.m_fClock = 1.005f;
    app.LimitFrameRate();

    ASSERT_FALSE(app.m_waits.empty());
    EXPECT_FLOAT_EQ(app.m_waits.front(), 0.02f - (1.005f - 1.0f));
    // Measured again after the wait: anything further is the clock's rounding, no spin.
    for (std::size_t i = 1; i < app.m_waits.size(); ++i)
        EXPECT_LT(app.m_waits[i], 1e-6f);
    EXPECT_TRUE(app.m_sleeps.empty());
    // The last measurement, taken after the last wait, is the new time stamp and the
    // frame's length.
    EXPECT_EQ(app.m_reads.size(), app.m_waits.size() + 1);
    EXPECT_EQ(app.m_fLastFrameTime, app.m_reads.back());
    EXPECT_FLOAT_EQ(app.m_fGameTime, app.m_reads.back() - 1.0f);
    EXPECT_EQ(app.m_iLongFrameCount, 0);
}

TEST_F(Frame, LimiterMakesUpAnOversleptWaitOnTheNextFrame)
{
    // Each waited second moves the clock by 1.1 s: a 15 ms wait wakes 1.5 ms late.
    app.m_fSecondsPerSleptMs = 0.0011f;
    app.m_fLastFrameTime = 1.0f;
    app.m_fClock = 1.005f;
    app.LimitFrameRate();
    ASSERT_EQ(app.m_waits.size(), 1u);
    EXPECT_NEAR(app.m_fFrameLate, 0.0015f, 1e-5f);

    // The next frame's work takes 5 ms again; its wait ends its frame 1.5 ms early.
    app.m_waits.clear();
    app.m_fSecondsPerSleptMs = 0.001f;
    app.m_fClock += 0.005f;
    app.LimitFrameRate();
    ASSERT_FALSE(app.m_waits.empty());
    EXPECT_NEAR(app.m_waits.front(), 0.02f - 0.0015f - 0.005f, 1e-5f);
    EXPECT_NEAR(app.m_fFrameLate, 0.0f, 1e-5f);

    // A slow frame is made up as well; more than half a tick late starts a new schedule.
    const struct
    {
        float work;
        float sleepScale;
        float late;
    } cases[] = {{0.025f, 0.001f, 0.005f}, {0.035f, 0.001f, 0.0f}, {0.001f, 0.01f, 0.0f}};
    for (const auto& c : cases)
    {
        app.m_fFrameLate = 0.0f;
        app.m_fSecondsPerSleptMs = c.sleepScale;
        app.m_fLastFrameTime = app.m_fClock;
        app.m_fClock += c.work;
        app.LimitFrameRate();
        EXPECT_NEAR(app.m_fFrameLate, c.late, 1e-5f) << c.work;
    }
}

TEST_F(Frame, LimiterCountsLongFramesAndCapsThem)
{
    struct Case
    {
        float previous;
        float now;
        float timeScale;
        float gameTime;   // advance of the game time
        int32 longFrames; // counter afterwards, starting from 1
    };
    const Case cases[] = {
        {10.0f, 12.0f, 1.0f, 0.5f, 2},   // a 2 s frame counts 0.5 s
        {10.0f, 12.0f, 3.0f, 1.5f, 2},   // times the time scale
        {0.0f, 30.0f, 1.0f, 0.5f, 2},    // the first frame measures the clock's whole age
        {10.0f, 10.25f, 1.0f, 0.25f, 0}, // a shorter one resets the counter
        {10.0f, 12.0f, 0.0f, 0.0f, 2},   // time scale 0: the game time stands still
        {10.0f, 12.0f, -5.0f, 0.0f, 2},  // and never runs backwards
    };
    for (const Case& c : cases)
    {
        app.m_fLastFrameTime = c.previous;
        app.m_fClock = c.now;
        app.m_fTimeScale = c.timeScale;
        app.m_fGameTime = 0.0f;
        app.m_iLongFrameCount = 1;
        app.m_waits.clear();
        app.LimitFrameRate();
        EXPECT_FLOAT_EQ(app.m_fGameTime, c.gameTime) << c.now;
        EXPECT_EQ(app.m_iLongFrameCount, c.longFrames) << c.now;
        EXPECT_EQ(app.m_waits, (std::vector<float>{0.0f})) << c.now; // late: one pass, a yield
        EXPECT_FLOAT_EQ(app.m_fLastFrameTime, c.now);
    }
}

TEST_F(Frame, LimiterGivesUpAfterOneHundredPasses)
{
    app.m_fSecondsPerSleptMs = 0.0f; // a clock that never moves
    app.m_fClock = 5.0f;
    app.m_fLastFrameTime = 5.0f;
    app.LimitFrameRate();
    EXPECT_EQ(app.m_waits.size(), 100u);
    EXPECT_FLOAT_EQ(app.m_waits.front(), 0.02f);
    EXPECT_FLOAT_EQ(app.m_fGameTime, 0.0f);
}

TEST_F(Frame, LimiterNeverWaitsWithoutFrameSync)
{
    app.m_uSpecialFlags = kFlagNoSync;
    app.m_fLastFrameTime = 2.0f;
    app.m_fClock = 2.004f;
    app.LimitFrameRate();
    EXPECT_EQ(app.m_waits, (std::vector<float>{0.0f}));
    EXPECT_FLOAT_EQ(app.m_fGameTime, 2.004f - 2.0f);
}

TEST_F(Frame, GameTimeDrivesTheStateTicks)
{
    std::vector<std::string> log;
    apptest::RecordingState menu{"menu", log};
    app.AddState("menu", &menu);
    StartStateFrames();
    app.SetNextState("menu", false);

    app.Tick(); // the first timer event performs the change
    EXPECT_EQ(log, (std::vector<std::string>{"enter menu from init, bar of 2", "tick menu"}));

    app.m_fTimeScale = 0.0f;
    app.Tick(); // a timer that fell due in the first frame
    log.clear();
    for (int frame = 0; frame < 5; ++frame)
    {
        app.m_fClock += 0.1f;
        app.Tick();
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(app.m_iRenders, 7); // frames still run

    // A frame's game time reaches the event system at the next frame: 0.1 s of it gives
    // several ticks in one frame.
    app.m_fTimeScale = 1.0f;
    app.m_fClock += 0.1f;
    app.Tick();
    app.Tick();
    EXPECT_GE(log.size(), 4u);
}

// --- the load bar over slow frames ---------------------------------------------------------

namespace
{
// The application's GUI host, so that the GUI reads the application's clock, over the
// test's load screen layout.
class InstalledGuiHost final : public gui::GuiApplicationWin
{
public:
    InstalledGuiHost(Application* application, const gui::GuiHost& layout)
        : GuiApplicationWin(application), m_layout(layout)
    {
        Install(this);
    }
    ~InstalledGuiHost() override { Install(nullptr); }
    int32 GetScreenWidth() const override { return m_layout.GetScreenWidth(); }
    int32 GetScreenHeight() const override { return m_layout.GetScreenHeight(); }
    const FileIndex& GetMenuFolders() const override { return m_layout.GetMenuFolders(); }
    const WStringList& GetCastFolders() const override { return m_layout.GetCastFolders(); }

private:
    const gui::GuiHost& m_layout;
};

// A state that notes the application's clock when it is left and entered.
class ClockedState : public apptest::RecordingState
{
public:
    ClockedState(const char* name, std::vector<std::string>& log, const float& clock)
        : RecordingState(name, log, 2, 1), m_clock(clock)
    {
    }
    void OnStateLeave(const String& next) override
    {
        leftAt = m_clock;
        RecordingState::OnStateLeave(next);
    }
    void OnStateEnter(const String& previous) override
    {
        enteredAt = m_clock;
        RecordingState::OnStateEnter(previous);
    }
    float leftAt = -1.0f;
    float enteredAt = -1.0f;

private:
    const float& m_clock;
};

// The program's frame with its GUI and states "menu" and "map", in "menu" with the load
// bar gone; from then on every drawn frame, the load bar's as well, takes half a second.
class SlowFrames : public Frame
{
protected:
    void SetUp() override
    {
        app.AddState("menu", &menu);
        app.AddState("map", &map);
        StartStateFrames();
        bar = GUIMANAGER()->GetLoadBar();
        bar->SetRenderCallback(NewCallback<MethodCallback<TestApplication, bool>>(&app, &TestApplication::Render));
        app.SetNextState("menu", false);
        for (int frame = 0; frame < 40 && !(app.GetCurrentState() == "menu" && bar->IsClosed()); ++frame)
            app.Tick();
        ASSERT_TRUE(bar->IsClosed());
        log.clear();
        app.m_fFrameSeconds = kFrame;
    }

    static constexpr float kFrame = 0.5f;
    // The fade's 20 ticks of 0.02 s and one frame.
    static constexpr float kLongestWait = 20 * 0.02f + kFrame + 1e-4f;
    InstalledGuiHost installed{&app, layout};
    std::vector<std::string> log;
    ClockedState menu{"menu", log, app.m_fClock};
    ClockedState map{"map", log, app.m_fClock};
    gui::LoadBar* bar = nullptr;
};
} // namespace

TEST_F(SlowFrames, AStateChangeWaitsForTheFadesTimeAndOneFrameAtMost)
{
    app.SetNextState("map", false);
    const float asked = app.m_fClock;
    app.Tick();
    ASSERT_EQ(app.GetCurrentState(), "map");
    EXPECT_EQ(log.front(), "leave menu to map, bar of 3");
    // Leaving waits for the load bar's fade-in.
    EXPECT_LE(menu.leftAt - asked, kLongestWait);
    EXPECT_FALSE(bar->IsClosed());

    // Entering closes it; its fade-out is over when the frame after the change begins.
    const float closed = app.m_fClock;
    app.Tick();
    EXPECT_TRUE(bar->IsClosed());
    EXPECT_LE(closed - map.enteredAt, kLongestWait);
}

TEST_F(SlowFrames, AQuitAtOnceLeavesTheStateWithoutAFrame)
{
    struct Case
    {
        bool atOnce;
        int frames; // drawn by the shutdown
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}})
        testsupport::InOwnProcess(
            [&]
            {
                if (c.atOnce)
                    app.QuitAtOnce();
                else
                    app.RequestQuit(false, false, false);
                log.clear();
                const int renders = app.m_iRenders;
                RecordCapture records;
                app.Shutdown();
                // The state still leaves, with the load bar open, as the shutdown's first step.
                ASSERT_FALSE(log.empty());
                EXPECT_EQ(log.front(), "leave menu to , bar of 1");
                EXPECT_EQ(app.m_iRenders - renders, c.frames) << c.atOnce;
                ASSERT_FALSE(RecordCapture::Texts().empty());
                EXPECT_EQ(RecordCapture::Texts().front(), "Shutdown");
            });
}

// --- device and foreground gate ------------------------------------------------------------

TEST_F(Frame, NoDeviceSkipsEveryFrame)
{
    EXPECT_TRUE(app.CheckForegroundAndDevice());
    app.Tick();
    EXPECT_EQ(app.m_iRenders, 0);
}

TEST_F(Frame, DeviceGate)
{
    struct Case
    {
        HRESULT level;
        bool skip;
        std::vector<uint32> sleeps;
        bool running; // afterwards
        int resets;   // device resets done: none, the renderer resets at its entry points
    };
    const Case cases[] = {
        {D3D_OK, false, {}, true, 0},
        {D3DERR_DEVICELOST, true, {250}, true, 0},
        {D3DERR_DEVICENOTRESET, false, {}, true, 0},
        {D3DERR_DRIVERINTERNALERROR, true, {}, false, 0},
    };
    for (const Case& c : cases)
    {
        RecordingDevice& device = WithDevice();
        device.SetCooperativeLevel(c.level);
        app.m_bRunning = true;
        app.m_sleeps.clear();
        RecordCapture records;
        EXPECT_EQ(app.CheckForegroundAndDevice(), c.skip) << std::hex << c.level;
        EXPECT_EQ(app.m_sleeps, c.sleeps) << std::hex << c.level;
        EXPECT_EQ(app.m_bRunning, c.running) << std::hex << c.level;
        EXPECT_EQ(device.GetResetCount(), c.resets) << std::hex << c.level;
        // Ending on a broken driver asks nothing.
        EXPECT_FALSE(RecordCapture::Has("textquit")) << std::hex << c.level;
    }
}
} // namespace frametest
