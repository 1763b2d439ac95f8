#include <gtest/gtest.h>

#include <memory>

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

    apptest::LoadScreenLayout layout;
    // A renderer on the recording device, made current.
    RecordingDevice& WithDevice()
    {
        // The old renderer goes first: destroying any renderer leaves none current.
        app.m_spRenderer = nullptr;
        app.m_spRenderer = NiDX9Renderer::Create(800, 600, 32, nullptr, nullptr, 0, 0, 0, 0, 1, 1, 0, 1, 0);
        return static_cast<RecordingDevice&>(*app.m_spRenderer->GetD3DDevice());
    }

    TestApplication app;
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
    GUIMANAGER()->Initialize(nullptr, 800, 600, u"Verdana");
    EVENTSYSTEM()->RegisterCallback(
        "Application::DoStateTickWithEventSys",
        NewCallback<MethodCallback1Param<TestApplication, bool, const EventData&>>(
            &app, &TestApplication::DoStateTickWithEventSys),
        evtTimer, 0, 0, 1, 0);
    WithDevice();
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
