#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/ai/AISystemImpl.h"
#include "base/application/Options.h"
#include "base/gui/Manager.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "platform/win32/Window32.h"
#include "support/TestSupport.h"
#include "tests/base/application/TestApplication.h"

using apptest::RecordCapture;
using apptest::RecordingState;
using apptest::TestApplication;

namespace
{
namespace fs = std::filesystem;

// Runs in a fresh copy of the sample data's texts and init folder.
class Startup : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string folder = testsupport::MakeTempFolder("startup");
        for (const char* part : {"text", "init"})
            fs::copy(fs::path(SKYROUTE_SOURCE_DIR) / "data" / part, fs::path(folder) / part,
                     fs::copy_options::recursive);
        m_previous = fs::current_path();
        fs::current_path(folder);
    }
    void TearDown() override
    {
        fs::current_path(m_previous);
        SingletonRegistry::DestroyAll();
    }

    // The texts after the first one that contains from.
    static std::vector<std::string> After(const std::string& from)
    {
        const auto& texts = RecordCapture::Texts();
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i].find(from) != std::string::npos)
                return {texts.begin() + static_cast<std::ptrdiff_t>(i) + 1, texts.end()};
        return {};
    }

    fs::path m_previous;
};

// A full start registers some forty singletons, and the registry takes 255 in the life
// of a process; each start-up test therefore runs its body in a process of its own,
// which hands its failures to the parent on its standard error.
template <class Body> void InOwnProcess(Body body)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testing::TestPartResultArray failures;
            {
                testing::ScopedFakeTestPartResultReporter reporter(
                    testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
                body();
            }
            for (int i = 0; i < failures.size(); ++i)
                std::fprintf(stderr, "%s:%d: %s\n", failures.GetTestPartResult(i).file_name(),
                             failures.GetTestPartResult(i).line_number(),
                             failures.GetTestPartResult(i).message());
            std::exit(failures.size() == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

class StatefulApplication : public TestApplication
{
public:
    void AddApplicationStates() override { AddState("mainmenu", &menu); }

    std::vector<std::string> log;
    RecordingState menu{"mainmenu", log};
};
} // namespace

TEST_F(Startup, BringsEverythingUpAndRequestsTheStartState)
{
    InOwnProcess(
        [&]
        {
            struct Case
            {
                bool noPreload;
                int32 steps; // load bar steps of the start-up
            };
            for (const Case c : {Case{false, 18}, Case{true, 17}})
            {
                RecordCapture records;
                StatefulApplication app;
                app.m_config.m_bNoPreload = c.noPreload;
                app.m_sStartLevel = "harbour";
                ASSERT_TRUE(app.Initialize());

                const std::vector<std::string> end = After("InitializeGame succeeded");
                ASSERT_FALSE(end.empty());
                EXPECT_EQ(end.back(), "Application::Initialize succeeded, setting state: mainmenu");
                EXPECT_EQ(app.GetRequestedState(), "mainmenu");
                EXPECT_EQ(app.GetCurrentState(), "init"); // the change waits for the first timer tick
                EXPECT_EQ(app.log, (std::vector<std::string>{"location mainmenu harbour"}));
                EXPECT_EQ(RecordCapture::Has("Preload Graphic Data"), !c.noPreload);

                gui::LoadBar* bar = GUIMANAGER()->GetLoadBar();
                ASSERT_NE(bar, nullptr);
                EXPECT_EQ(bar->GetStepCount(), 19);
                EXPECT_EQ(bar->GetCurrentStep(), c.steps);
                EXPECT_FALSE(bar->IsOpen());
                EXPECT_NE(app.m_hWnd, nullptr);

                app.StringStateMachine::Update();
                app.log.clear();
                app.Shutdown();
                EXPECT_EQ(app.log,
                          (std::vector<std::string>{"leave mainmenu to , bar of 1", "shutdown mainmenu"}));
                EXPECT_EQ(RecordCapture::Texts().back(), "Shutdown finished");
                SingletonRegistry::DestroyAll();
            }
        });
}

TEST_F(Startup, FatalStepStopsTheStartWithItsMessage)
{
    InOwnProcess(
        [&]
        {
            struct Case
            {
                const char* name;
                void (*prepare)(TestApplication&);
                const char* lastOpening; // the step that failed
                const char* message;     // what it wrote
                const char* notReached;  // its closing record
            };
            const Case cases[] = {
                {"no texts", [](TestApplication&) { fs::remove_all("text"); }, "Init LANGUAGE",
                 "Failed to initialize language system! Please check right working directory.",
                 "LANGUAGE initialized"},
                {"AI system twice", [](TestApplication&) { AISYSTEM()->m_bInitialized = true; },
                 "Init AISystem", "AISYSTEM()..Initialize() failed!", "AISYSTEM initialized"},
                {"game", [](TestApplication& app) { app.m_bInitializeGame = false; }, "Init Game",
                 "InitializeGame() failed!", "InitializeGame succeeded"},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.name);
                RecordCapture records;
                {
                    TestApplication app;
                    c.prepare(app);
                    EXPECT_FALSE(app.Initialize());
                    EXPECT_TRUE(RecordCapture::Has(c.lastOpening));
                    EXPECT_TRUE(RecordCapture::Has(c.message));
                    EXPECT_FALSE(RecordCapture::Has(c.notReached));
                    EXPECT_FALSE(RecordCapture::Has("Application::Initialize succeeded"));
                    app.Shutdown(); // releases what came up, and only that
                    EXPECT_EQ(RecordCapture::Texts().back(), "Shutdown finished");
                }
                SingletonRegistry::DestroyAll();
                fs::copy(fs::path(SKYROUTE_SOURCE_DIR) / "data" / "text", "text",
                         fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            }
        });
}

TEST_F(Startup, FailedGameTellsThePlayerInTheirLanguage)
{
    InOwnProcess(
        [&]
        {
            RecordCapture records;
            TestApplication app;
            app.m_bInitializeGame = false;
            EXPECT_FALSE(app.Initialize());
            EXPECT_EQ(ToLowerAZ(LANGUAGE()->GetFolderName()), u"error");
            const std::vector<std::string> after = After("InitializeGame() failed!");
            ASSERT_FALSE(after.empty());
            EXPECT_EQ(after.front().rfind("Warning: Skyroute could not be started.", 0), 0u);
        });
}

TEST_F(Startup, NetworkModeFollowsTheServerFlagAndTheClientOption)
{
    InOwnProcess(
        [&]
        {
            struct Case
            {
                uint32 flags;
                bool client;
                uint32 mode;
            };
            for (const Case c : {Case{0, false, 1}, Case{0, true, 2}, Case{kFlagServer, false, 4},
                                 Case{kFlagServer, true, 6}})
            {
                {
                    TestApplication app;
                    app.m_uSpecialFlags = c.flags;
                    if (c.client)
                        OPTIONS()->m_entries.push_back({"Client", "1"});
                    ASSERT_TRUE(app.Initialize());
                    EXPECT_EQ(app.m_uNetworkMode, c.mode) << c.flags << " " << c.client;
                    app.Shutdown();
                }
                SingletonRegistry::DestroyAll();
            }
        });
}

TEST_F(Startup, DeviceNotificationsReachTheApplication)
{
    InOwnProcess(
        [&]
        {
            TestApplication app;
            ASSERT_TRUE(app.Initialize());
            const auto& lost = app.m_spRenderer->GetLostDeviceHandlers();
            const auto& reset = app.m_spRenderer->GetResetHandlers();
            ASSERT_EQ(lost.size(), 1u);
            ASSERT_EQ(reset.size(), 1u);

            RecordCapture records;
            EXPECT_TRUE(app.m_spRenderer->ResetDevice());
            EXPECT_TRUE(lost.front().first(lost.front().second));
            EXPECT_EQ(RecordCapture::Texts(),
                      (std::vector<std::string>{"Device reset before...", "Device reset after...",
                                                "Device reset before..."}));
            // Without the application as their data the notifications refuse.
            EXPECT_FALSE(lost.front().first(nullptr));
            EXPECT_FALSE(reset.front().first(true, nullptr));
            app.Shutdown();
        });
}

// --- through the entry function ---------------------------------------------------------------

namespace
{
// What the last run did; the application is gone when RunApplication returns.
struct RunReport
{
    int frames = 0;
    int saves = 0;
};
RunReport g_report;
void (*g_duringStart)(TestApplication&) = nullptr;

class RunApplicationUnderTest : public TestApplication
{
public:
    ~RunApplicationUnderTest() override
    {
        g_report.frames = m_iTicks;
        g_report.saves = m_iSaves;
    }
    bool InitializeGame() override
    {
        if (g_duringStart)
            g_duringStart(*this);
        return m_bInitializeGame;
    }
    void Tick() override
    {
        // A loop that does not end by itself is stopped, and the test sees it.
        if (++m_iTicks > 200)
            Quit(false);
        TestApplication::Tick();
    }
    int m_iTicks = 0;
};

int RunGame(void (*duringStart)(TestApplication&))
{
    g_report = {};
    g_duringStart = duringStart;
    return RunApplication([]() -> BaseApplication* { return new RunApplicationUnderTest(); });
}
} // namespace

TEST_F(Startup, EntryFunctionReportsTheOutcome)
{
    InOwnProcess(
        [&]
        {
            EXPECT_EQ(RunGame([](TestApplication& app) { app.m_bInitializeGame = false; }), 1);

            // A quit asked for during the start ends the loop at once.
            EXPECT_EQ(RunGame([](TestApplication& app) { app.RequestQuit(false, false, false); }), 0);
            EXPECT_EQ(g_report.frames, 0);

            // The window closed while the program starts: the close waits in the queue and
            // takes the normal way, with the offer to save.
            EXPECT_EQ(
                RunGame([](TestApplication& app) { win32::PostMessage(app.m_hWnd, win32::WM_CLOSE, 0, 0); }),
                0);
            EXPECT_EQ(g_report.saves, 1);
            EXPECT_LE(g_report.frames, 200);
        });
}
