#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "base/ai/AIHost.h"
#include "base/ai/AISystemImpl.h"
#include "base/application/GuiApplicationWin.h"
#include "base/application/Options.h"
#include "base/application/SystemServices.h"
#include "base/application/WindowProcedure.h"
#include "base/graphics/GraphicsHost.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Manager.h"
#include "base/gui/StdValues.h"
#include "base/terrain/TerrainHost.h"
#include "base/utils/FileIndex.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/EngineHost.h"
#include "engine/main/NiShaderRegistry.h"
#include "platform/win32/Win32.h"
#include "platform/win32/Window32.h"
#include "support/GoldenFile.h"
#include "support/TestSupport.h"
#include "tests/base/application/TestApplication.h"

namespace startuptest
{
using apptest::RecordCapture;
using apptest::RecordingState;
using apptest::TestApplication;

namespace
{
namespace fs = std::filesystem;

// The user's folder of this program: named after the game, as the sample's start-up
// definition says.
fs::path UserFolder()
{
    return fs::path(win32::ToFileSystemPath(win32::GetDocumentsFolder())) / "Skyroute";
}

// Option values of the user's config.ini, as the first start would find them.
void WriteUserConfig(const std::string& lines)
{
    fs::create_directories(UserFolder() / "Settings");
    testsupport::WriteFile((UserFolder() / "Settings" / "config.ini").string(), lines);
}

// Runs in a fresh copy of the sample data's texts, init folder, start-up definition (named
// after the test executable) and the generated ground surface textures and focus arrow the
// start loads,
// without the user's files of earlier tests.
class Startup : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string folder = testsupport::MakeTempFolder("startup");
        const fs::path data = fs::path(SKYROUTE_SOURCE_DIR) / "data";
        for (const char* part : {"text", "init"})
            fs::copy(data / part, fs::path(folder) / part, fs::copy_options::recursive);
        const fs::path ground = fs::path(folder) / "cast" / "ground";
        fs::create_directories(ground);
        for (const auto& file : fs::directory_iterator(fs::path(SKYROUTE_BINARY_DIR) / "data" / "cast" / "ground"))
            if (file.path().extension() == ".tga")
                fs::copy_file(file.path(), ground / file.path().filename());
        // The focus arrow the graphics system needs to start.
        fs::copy_file(fs::path(SKYROUTE_BINARY_DIR) / "data" / "cast" / "arrow.nif",
                      fs::path(folder) / "cast" / "arrow.nif");
        fs::copy_file(data / "skyroute.def", fs::path(folder) / "test_base_application.def");
        fs::remove_all(UserFolder());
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
// of a process; each start-up test therefore runs its body in a process of its own.
using testsupport::InOwnProcess;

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
                WriteUserConfig(c.noPreload ? "nopreload=1\r\n" : "nopreload=0\r\n");
                RecordCapture records;
                StatefulApplication app;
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

                // The GUI reaches the application through the interfaces installed at start-up;
                // the sample style defaults give the renderer's font.
                EXPECT_EQ(gui::GuiHost::Get()->GetScreenWidth(), app.m_iClientWidth);
                EXPECT_EQ(gui::GuiHost::Get()->GetScreenHeight(), app.m_iClientHeight);
                EXPECT_EQ(&gui::GuiHost::Get()->GetMenuFolders(), &app.m_guiLayoutIndex);
                EXPECT_EQ(&gui::GuiHost::Get()->GetCastFolders(), &app.m_castFolders);
                EXPECT_FLOAT_EQ(gui::GuiHost::Get()->GetTickLength(), 0.02f);
                EXPECT_EQ(GUIMANAGER()->GetScreenWidth(), app.m_iClientWidth);
                EXPECT_EQ(STDVALUES()->m_sFont, u"arial");
                EXPECT_EQ(STDVALUES()->m_uFontSize, 16);

                app.StringStateMachine::Update();
                app.log.clear();
                app.Shutdown();
                // No "loadscreen" layout lies in this start's menu folders: the bar only counts.
                EXPECT_EQ(app.log,
                          (std::vector<std::string>{"leave mainmenu to , bar closed", "shutdown mainmenu"}));
                EXPECT_EQ(RecordCapture::Texts().back(), "Shutdown finished");
                SingletonRegistry::DestroyAll();
            }
        });
}

namespace
{
bool HasRecord(const std::string& record)
{
    const auto& records = RecordCapture::Records();
    return std::find(records.begin(), records.end(), record) != records.end();
}

// The application's own records, with a measured time and the size of the key cache (it
// grows with the data) masked.
std::vector<std::string> ApplicationRecords()
{
    const std::regex seconds("( in )[0-9.e+-]+( s\")");
    const std::regex bytes("(\\(in bytes\\): )[0-9]+");
    std::vector<std::string> kept;
    for (const std::string& record : RecordCapture::Records())
        if (record.starts_with("FILE: \"Application\""))
            kept.push_back(std::regex_replace(std::regex_replace(record, seconds, "$1#$2"), bytes, "$1#"));
    return kept;
}
} // namespace

// Logs of one version are compared with another's: the application's records of a start and
// its shutdown keep their texts, their order and the lines they name.
TEST_F(Startup, StartAndShutdownRecordsKeepTheirOrderAndLines)
{
    InOwnProcess(
        [&]
        {
            RecordCapture records;
            StatefulApplication app;
            ASSERT_TRUE(app.Initialize());
            app.StringStateMachine::Update();
            app.Shutdown();
            EXPECT_TRUE(
                testsupport::MatchesGolden("base/application", "startup_records.txt", ApplicationRecords()));
        });
}

// The application installs the hosts of the libraries below it when it is made and takes
// back only those still its own when it goes.
TEST(ApplicationHosts, MadeTogetherAndTakenBackOnlyWhileTheirOwn)
{
    AIHost::Install(nullptr);
    GraphicsHost::Install(nullptr);
    TerrainHost::Install(nullptr);
    EngineHost::Install(nullptr);
    gui::GuiHost::Install(nullptr);
    AIHost* const aiDefault = AIHost::Get();
    GraphicsHost* const graphicsDefault = GraphicsHost::Get();
    TerrainHost* const terrainDefault = TerrainHost::Get();
    EngineHost* const engineDefault = EngineHost::Get();
    gui::GuiHost* const guiDefault = gui::GuiHost::Get();
    struct OwnTerrainHost final : TerrainHost
    {
    } own;
    {
        TestApplication app;
        EXPECT_NE(AIHost::Get(), aiDefault);
        EXPECT_EQ(GraphicsHost::Get(), &app);
        EXPECT_NE(TerrainHost::Get(), terrainDefault);
        EXPECT_NE(EngineHost::Get(), engineDefault);
        EXPECT_NE(gui::GuiHost::Get(), guiDefault);
        EXPECT_EQ(GetWindowProcedureHost(), &app);
        TerrainHost::Install(&own);
    }
    EXPECT_EQ(AIHost::Get(), aiDefault);
    EXPECT_EQ(GraphicsHost::Get(), graphicsDefault);
    EXPECT_EQ(EngineHost::Get(), engineDefault);
    EXPECT_EQ(gui::GuiHost::Get(), guiDefault);
    EXPECT_EQ(GetWindowProcedureHost(), nullptr);
    EXPECT_EQ(TerrainHost::Get(), &own) << "a host installed since is not the application's to remove";
    TerrainHost::Install(nullptr);
}

TEST(GuiApplicationWinTest, WithoutApplicationTheScreenIsEmpty)
{
    gui::GuiApplicationWin application(nullptr);
    EXPECT_EQ(application.GetScreenWidth(), 0);
    EXPECT_EQ(application.GetScreenHeight(), 0);
    EXPECT_TRUE(application.GetMenuFolders().GetFolders().empty());
    EXPECT_TRUE(application.GetCastFolders().empty());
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
                int line;                // the line its message names in the log
            };
            const Case cases[] = {
                {"no texts", [](TestApplication&) { fs::remove_all("text"); }, "Init LANGUAGE",
                 "Failed to initialize language system! Please check right working directory.",
                 "LANGUAGE initialized", 369},
                {"AI system twice", [](TestApplication&) { AISYSTEM()->MarkStarted(false); },
                 "Init AISystem", "AISYSTEM()..Initialize() failed!", "AISYSTEM initialized", 820},
                {"game", [](TestApplication& app) { app.m_bInitializeGame = false; }, "Init Game",
                 "InitializeGame() failed!", "InitializeGame succeeded", 973},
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
                    EXPECT_TRUE(HasRecord("FILE: \"Application\", LINE: " + std::to_string(c.line) +
                                          ", COMMENT: \"" + c.message + "\""));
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

namespace
{
std::vector<std::string>& Boxes()
{
    static std::vector<std::string> boxes;
    return boxes;
}
int CaptureBox(std::u16string_view text, std::u16string_view caption, std::uint32_t)
{
    Boxes().push_back(win32::WideToUtf8(caption) + ": " + win32::WideToUtf8(text));
    return win32::IDOK;
}
} // namespace

TEST_F(Startup, DamagedStartFilesStopTheStartOrFallBackToDefaults)
{
    InOwnProcess(
        [&]
        {
            // A "COMP" file whose payload does not unpack cannot be read at all.
            const std::string damaged = std::string("COMP") + std::string(12, '\x7f');
            struct Case
            {
                const char* name;
                const char* file; // replaced by the damaged bytes; "-" prefix: removed
                bool starts;
                const char* box;
                const char* configLine; // what the user's new config.ini holds
            };
            const Case cases[] = {
                {"no definition", "-test_base_application.def", false,
                 "Error: test_base_application.def not found! Please try to reinstall application "
                 "test_base_application.",
                 nullptr},
                {"damaged definition", "test_base_application.def", false,
                 "Version.Def: Version.def could not be opened!", nullptr},
                // No option exists: every reader takes its own default.
                {"damaged option schema", "init/options.ini", true, nullptr, ""},
                // The schema's defaults are written.
                {"damaged preset", "init/config/middle.ini", true, nullptr, "texturefilter=Bilinear\r\n"},
            };
            const fs::path data = fs::path(SKYROUTE_SOURCE_DIR) / "data";
            win32::SetMessageBoxHandler(&CaptureBox);
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.name);
                fs::remove_all(UserFolder());
                fs::remove_all("init");
                fs::copy(data / "init", "init", fs::copy_options::recursive);
                fs::copy_file(data / "skyroute.def", "test_base_application.def",
                              fs::copy_options::overwrite_existing);
                if (c.file[0] == '-')
                    fs::remove(c.file + 1);
                else
                    testsupport::WriteFile((fs::current_path() / c.file).string(), damaged);
                Boxes().clear();
                RecordCapture records;
                {
                    TestApplication app;
                    EXPECT_EQ(app.Initialize(), c.starts);
                    EXPECT_EQ(RecordCapture::Has("Error in read versiondef!"), !c.starts);
                    EXPECT_EQ(Boxes(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
                    if (c.starts)
                    {
                        // The window takes the built-in size; the options are the schema's.
                        EXPECT_EQ(app.m_iClientWidth, 800);
                        EXPECT_EQ(app.m_iClientHeight, 600);
                    }
                    app.Shutdown();
                }
                SingletonRegistry::DestroyAll();
                if (c.configLine)
                {
                    const fs::path config = UserFolder() / "Settings" / "config.ini";
                    EXPECT_TRUE(fs::exists(config));
                    EXPECT_NE(testsupport::ReadFile(config.string()).find(c.configLine), std::string::npos);
                }
            }
            win32::SetMessageBoxHandler(nullptr);
        });
}

TEST_F(Startup, FailedGameTellsThePlayerInTheirLanguage)
{
    InOwnProcess(
        [&]
        {
            RecordCapture records;
            Boxes().clear();
            win32::SetMessageBoxHandler(&CaptureBox);
            TestApplication app;
            app.m_bInitializeGame = false;
            EXPECT_FALSE(app.Initialize());
            win32::SetMessageBoxHandler(nullptr);
            EXPECT_EQ(ToLowerAZ(LANGUAGE()->GetFolderName()), u"error");
            EXPECT_TRUE(RecordCapture::Has("InitializeGame() failed!"));
            // Without a GUI box in this data the platform's box says it, translated.
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_NE(Boxes().front().find("Skyroute could not be started."), std::string::npos);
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
                    WriteUserConfig(c.client ? "client=1\r\n" : "client=0\r\n");
                    TestApplication app;
                    app.m_uSpecialFlags = c.flags;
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
            const auto& lost = app.m_spRenderer->GetLostCallbacks();
            const auto& reset = app.m_spRenderer->GetResetCallbacks();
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

TEST_F(Startup, ShaderSystemReportsBecomeErrorRecords)
{
    InOwnProcess(
        [&]
        {
            RecordCapture records;
            TestApplication app;
            ASSERT_TRUE(app.Initialize());
            EXPECT_FALSE(RecordCapture::Has("Shader error")) << "the sample shaders parse cleanly";
            NiShaderRegistry::ReportError(256, false, "* ERROR: %s\n    at line %d\n", "probe", 7);
            EXPECT_EQ(RecordCapture::Texts().back(), "Shader error 256: * ERROR: probe at line 7");
            app.Shutdown();
        });
}

// --- the single-instance test ------------------------------------------------------------------

namespace
{
// Lets go of the test's own hold on the lock (standing for another copy that ends) after
// the given number of sleeps.
class WaitingApplication : public TestApplication
{
public:
    void SleepFor(uint32 milliseconds) override
    {
        TestApplication::SleepFor(milliseconds);
        if (m_sleeps.size() == m_releaseAfter)
            CloseSingleInstanceMutex();
    }
    std::size_t m_releaseAfter = 0;
};
} // namespace

TEST_F(Startup, AnotherCopyIsWaitedForAFewSecondsThenRefusedWithAMessage)
{
    struct Case
    {
        std::size_t releaseAfter; // sleeps; 0: never
        bool starts;
        std::size_t polls;
    };
    const Case cases[] = {
        {3, true, 3},   // the other copy ends within the wait: the start goes on
        {50, true, 50}, // during its last moment
        {0, false, 50}, // it does not: five seconds, then the refusal
    };
    const std::string message = "Another copy of test_base_application is already running for this user folder.\n";
    for (const Case& c : cases)
        InOwnProcess(
            [&]
            {
                SCOPED_TRACE(c.releaseAfter);
                ASSERT_TRUE(CreateSingleInstanceMutex());
                WaitingApplication app;
                app.m_releaseAfter = c.releaseAfter;
                testing::internal::CaptureStderr();
                EXPECT_EQ(app.Initialize(), c.starts);
                const std::string said = testing::internal::GetCapturedStderr();
                // The sleeps of the rest of a start come after the polls; a refusal has no more.
                if (c.starts)
                    app.m_sleeps.resize(c.polls);
                EXPECT_EQ(app.m_sleeps, std::vector<uint32>(c.polls, 100u));
                EXPECT_EQ(said.find(message) != std::string::npos, !c.starts) << said;
                if (c.starts)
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

            // Without its start-up definition the program stops before any window exists.
            fs::rename("test_base_application.def", "aside.def");
            EXPECT_EQ(RunGame(nullptr), 1);
            fs::rename("aside.def", "test_base_application.def");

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
} // namespace startuptest
