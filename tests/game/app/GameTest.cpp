/*
 * Runs the game's start-up, frames and shutdown in the test process and checks what they leave
 * behind: log records, files, device calls and the state of the singletons. Tests on a sample data
 * folder build a Game, initialise it, pump messages and ticks by hand up to a bounded number of
 * passes, shut it down and then destroy the singletons, in that order. The GameInit tests work
 * below that level: they run the table of start-up rows, real or with replaced actions, and read
 * the three logs through listeners. The singletons are shared by the whole process, so what one
 * test leaves in them can reach the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "../../base/application/TestApplication.h"

#include "base/application/Options.h"
#include "base/application/audio/AudioDevice.h"
#include "base/application/audio/AudioSound.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/MirrorWater.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/ToolTip.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileIndex.h"
#include "base/utils/IniFile.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiShaderLibCore.h"
#include "engine/main/NiShaderRegistry.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/airline/AppAI.h"
#include "game/app/Game.h"
#include "game/app/GameStateNames.h"
#include "game/app/ScreenshotHandler.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/devtools/TestImpl.h"
#include "game/economy/MarketingSystem.h"
#include "game/editor/DialogSystem.h"
#include "game/frontend/GUILogin.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/LocationServiceConnectionManager.h"
#include "base/Network/NetMessageStream.h"
#include "game/terrain/AppTerrain.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/ObjectSetManager.h"
#include "game/users/RecordSystem.h"
#include "game/users/UserManager.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/win32/Win32.h"
#include "support/GoldenFile.h"
#include "support/TestSupport.h"
#include "tests/game/app/SampleDataFolder.h"

namespace fs = std::filesystem;

TEST(Game, StartsOnTheSampleDataAndEntersTheMainMenu)
{
    // Declared outside the inner block, so the sample folder outlives the game and the destruction
    // of the singletons.
    const apptest::SampleDataFolder data("data");
    const std::string& folder = data.m_folder;
    {
        // The capture stands before the game so that it hears the records of the construction and
        // the start-up, and is destroyed after the game.
        apptest::RecordCapture records;
        Game game;
        ASSERT_TRUE(game.Initialize());
        EXPECT_EQ(GetGame(), &game);
        // The start-up compiled the sample shader text in the user's shader working folder
        // and the binary library serves what it wrote.
        const fs::path working =
            win32::ToFileSystemPath(GetUserFolder(kUserFolderSharedCache, true) + u"shader");
        NiShaderRegistry* registry = NiShaderRegistry::GetRegistry();
        ASSERT_NE(registry, nullptr);
        NiShaderLibCore* library = registry->FindShaderLibrary("NSBShaderLib");
        ASSERT_NE(library, nullptr);
        for (const char* name : {"UnlitTextured", "LitTextured", "Glow"})
        {
            EXPECT_TRUE(fs::is_regular_file(working / (std::string(name) + ".NSB"))) << name;
            // The compiled file must lie in the user's folder only. One beside the sample's shader
            // sources would mean that the start-up writes into the program's data.
            EXPECT_FALSE(fs::exists(fs::path(folder) / "shader" / (std::string(name) + ".NSB"))) << name;
            const NiRefPtr<NiShader> shader =
                library->GetShader(NiRenderer::GetRenderer(), name, 0xFFFFFFFFu);
            EXPECT_NE(shader, nullptr) << name;
        }
        // The flag is set by hand because the test drives the loop itself. A pass either handles
        // one waiting message or, when there is none, ticks the game, so the 200 passes count both
        // kinds.
        game.m_bRunning = true;
        for (int pass = 0; pass < 200 && game.GetCurrentState() != "mainmenu"; ++pass)
            if (!game.PumpOneMessage())
                game.Tick();
        EXPECT_EQ(game.GetCurrentState(), "mainmenu");
        // The game systems come up in the game's start-up in their order, the menu on entering.
        const std::vector<std::string> wanted = {
            "Init BALANCE.", "Init AppAI.", "InitBuildSystem", "Init BUILDTOOLS.", "Init DIRECTCAMERACONTROLLER.",
            "Init Statistic.", "Init MarketingSystem.", "Init Screenshot Handler.", "Init TERRAFORMSYSTEM.",
            "Init Dialogsystem.", "Init Test.", "Init Usermanager.", "Init AppQuestSystem.", "Init GUI.",
            "InitializeGame succeeded", "Opening Mainmenu GUI", "Opend all Mainmenu GUI"};
        // The records are reduced to the wanted texts but keep their order and their repeats. A
        // system that came up twice would therefore show as an extra entry and fail the
        // comparison, as a missing or swapped one does.
        std::vector<std::string> order;
        for (const std::string& text : records.Texts())
            if (std::find(wanted.begin(), wanted.end(), text) != wanted.end())
                order.push_back(text);
        EXPECT_EQ(order, wanted);
        EXPECT_TRUE(game.m_bGameInitialized);
        EXPECT_TRUE(MIRRORWATER()->m_bEnabled);
        EXPECT_EQ(GameObjectManager::GetInstance()->m_IndexKeys.size(), 33u);
        // F12 reaches the screenshot handler through the test environment, whose timer
        // handler counts the request down; the menu has no camera, so nothing is captured
        // and the request ends with its countdown.
        EventData f12;
        f12.type = evtKeyPress;
        f12.key = 0x7B;
        EVENTSYSTEM()->PostEvent(f12);
        // The existence check comes first, so the accessor is reached only once there is a
        // handler. The loop is bounded: a request that never arrives fails the assertion below it
        // instead of hanging the test.
        for (int pass = 0; pass < 50 && !(ScreenshotHandler::Exists() && SCREENSHOTHANDLER()->m_bPending); ++pass)
            game.Tick();
        ASSERT_TRUE(ScreenshotHandler::Exists());
        EXPECT_TRUE(SCREENSHOTHANDLER()->m_bPending);
        EXPECT_EQ(SCREENSHOTHANDLER()->m_sFirstName, game.m_sName);
        // The countdown is driven by ticks and gets far more of them than it should use. Both its
        // end at 0 and the cleared request are checked, since a request left pending would block
        // or repeat later shots.
        for (int pass = 0; pass < 400 && SCREENSHOTHANDLER()->m_iCountdown > 0; ++pass)
            game.Tick();
        EXPECT_EQ(SCREENSHOTHANDLER()->m_iCountdown, 0);
        EXPECT_FALSE(SCREENSHOTHANDLER()->m_bPending);
        // The game's tooltip colours, its box filled with its background colour.
        const gui::ToolTip* tooltip = TOOLTIP();
        // The colour is copied into a vector because the test library cannot compare a plain array
        // by its contents. Four elements are read, the fourth being 255 in each of the three
        // colours.
        EXPECT_EQ(std::vector<int>(tooltip->m_aBackground, tooltip->m_aBackground + 4),
                  (std::vector<int>{118, 74, 35, 255}));
        EXPECT_EQ(std::vector<int>(tooltip->m_aTextColor, tooltip->m_aTextColor + 4),
                  (std::vector<int>{255, 242, 76, 255}));
        EXPECT_EQ(std::vector<int>(tooltip->m_aShadowColor, tooltip->m_aShadowColor + 4),
                  (std::vector<int>{47, 31, 9, 255}));
        EXPECT_NE(tooltip->GetBackgroundTexture(), nullptr);
        GuiMainMenu* menu = GUIMAINMENU();
        // Either answer will do: how far the menu's opening has come depends on how many of the
        // passes above were ticks.
        EXPECT_TRUE(menu->IsOpen() || menu->IsOpening());
        // The backdrop shows exactly when no living location runs behind the menu.
        ASSERT_NE(menu->m_pBackscreen, nullptr);
        EXPECT_EQ(menu->m_pBackscreen->IsVisible(), !OPTIONS()->GetBool("LivingMenu"));
        // The shutdown runs while the game object and the singletons both still exist. The game's
        // destructor follows at the end of the block, and the singletons are destroyed only after
        // that.
        game.Shutdown();
    }
    EXPECT_EQ(GetGame(), nullptr);
    SingletonRegistry::DestroyAll();
}

// The quit box of the sample data plays its sound through the game's GUI host on the audio
// system (the text's "audio" entry names a sound the build makes), and closing the box
// releases it.
TEST(Game, AMessageBoxOfTheSampleDataPlaysItsSound)
{
    // The box is shown modeless, so the call returns while the box is open and the test can look
    // at the sound before it closes the box.
    const apptest::SampleDataFolder data("boxsound");
    {
        Game game;
        ASSERT_TRUE(game.Initialize());
        ASSERT_TRUE(AudioSystem::Exists() && AUDIOSYSTEM()->IsInitialized());
        // The program looks its layouts up beside itself, which here is the test's folder, not
        // the data's: the box's layout is the copy's.
        game.m_guiLayoutIndex = FileIndex(ToWString16(win32::FromFileSystemPath(data.m_folder)));
        // The folder is added before the index is built, and both must come before the box is
        // shown, because the box's layout is looked up through this index.
        game.m_guiLayoutIndex.AddFolder(u"init\\menu");
        game.m_guiLayoutIndex.Build();
        ASSERT_TRUE(GUIMANAGER()->ShowMessageBoxModeless(u"captionexitgame", u"textquit", 3, 11, 4, nullptr,
                                                         u"global"));
        const uint32 sound = AUDIOSYSTEM()->m_MessageSound;
        ASSERT_NE(sound, 0u);
        EXPECT_TRUE(AUDIOSYSTEM()->IsSoundPlaying(sound));
        // The sound is looked up again in the device by the same id, which shows that the id kept
        // by the audio system belongs to a sound the device really holds.
        const AudioSound* playing = AUDIOSYSTEM()->GetDevice()->FindSound(static_cast<int32>(sound));
        ASSERT_NE(playing, nullptr);
        const WString question = AUDIOSYSTEM()->GetSoundFilePath(u"question", u"sound\\messagebox");
        // The name must resolve to a file. Without this check two empty paths would compare equal
        // below and the test would pass with no sound file found.
        EXPECT_FALSE(question.empty());
        EXPECT_EQ(playing->GetPath(), question);
        GUIMANAGER()->GetModelessBox()->Close();
        // An id of 0 means that no message sound is held, which is why the id was checked to be
        // other than 0 while the box was open.
        EXPECT_EQ(AUDIOSYSTEM()->m_MessageSound, 0u);
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}

// The third case sets both other developer flags at once and still expects false, so neither of
// them, nor the two together, may stand in for the game's own flag.
TEST(Game, DeveloperModeIsTheGamesOwnFlag)
{
    struct Case
    {
        uint32 flags;
        bool developer;
    };
    for (const Case c :
         {Case{0, false}, Case{kFlagGameDeveloper, true}, Case{kFlagDeveloperA | kFlagDeveloperB, false}})
    {
        Game game;
        game.m_uSpecialFlags = c.flags;
        EXPECT_EQ(game.IsDeveloperMode(), c.developer) << c.flags;
        // Outside developer mode the data files are checked and the graphic data tested.
        EXPECT_EQ(game.UseDataFileTest(), !c.developer) << c.flags;
        EXPECT_EQ(game.GraphicDataSwitch(), !c.developer) << c.flags;
    }
}

// The refused names include the near misses: "Meeting" shows that case counts, "room " that a
// trailing blank is not trimmed, and the empty string that no name is no game state.
TEST(Game, TheGameStatesAreExactlyTheLiveWorldsNames)
{
    for (const char* name : {"outdoor", "stabling", "airport_private", "meeting", "airplanevisualisation", "loadgame"})
        EXPECT_TRUE(IsGameStateName(name)) << name;
    for (const char* name : {"mainmenu", "login", "newgame", "perftest", "dseditor", "Meeting", "", "room "})
        EXPECT_FALSE(IsGameStateName(name)) << name;
}

TEST(Game, TheGraphicsHostAnswersTheEventSystemsMousePosition)
{
    Game game;
    // Constructing the game is enough to make it the graphics host; it is not initialised here.
    ASSERT_EQ(GraphicsHost::Get(), &game);
    // An event system left by an earlier test would answer the first question below, so it is
    // removed first.
    if (EventSystem::Exists())
        EVENTSYSTEM()->Destroy();
    // The start value 7 is neither answer the test expects. It shows that the refused call writes
    // 0 to both coordinates rather than leaving them alone.
    int32 x = 7, y = 7;
    EXPECT_FALSE(GraphicMousePosition(x, y)) << "no event system yet";
    EXPECT_EQ((std::pair<int32, int32>(x, y)), (std::pair<int32, int32>(0, 0)));

    EventData move;
    move.type = evtMouseMove;
    // The position is packed with x in the low 16 bits and y in the high 16. The shift binds
    // tighter than the or, so this is 300 + 200 * 65536 = 13107500, which must unpack to (300,
    // 200).
    move.value = 300 | 200 << 16;
    EVENTSYSTEM()->PostEvent(move);
    // Posting only queues the move. The update delivers it, and only then does the mouse position
    // change.
    EVENTSYSTEM()->Update(0.02f);
    EXPECT_TRUE(GraphicMousePosition(x, y));
    EXPECT_EQ((std::pair<int32, int32>(x, y)), (std::pair<int32, int32>(300, 200)));
    EVENTSYSTEM()->Destroy();
}

namespace gameinittest
{
// The three logs apart: which log a failure goes to is part of the row.
struct Logs
{
    // The texts are static and outlive each instance, so they are emptied before the listeners are
    // set. Each new Logs therefore starts from nothing, also within a loop over cases.
    Logs()
    {
        Texts(0).clear();
        Texts(1).clear();
        Texts(2).clear();
        ERROR()->SetConsoleLog(true);
        ERROR()->SetDebugLog(true);
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddConsole));
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddError));
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddDebug));
    }
    // The listeners are taken out again, so records written after the test no longer reach the
    // lists. The texts gathered so far stay until the next Logs clears them.
    ~Logs()
    {
        ERROR()->SetConsoleListener(nullptr);
        ERROR()->SetErrorListener(nullptr);
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetDebugLog(false);
    }
    // 0 console, 1 error, 2 debug; the COMMENT part of each record.
    static std::vector<std::string>& Texts(int log)
    {
        // The listeners are plain static functions without an object, so the lists they fill must
        // be static too. That allows one Logs at a time: a second one would empty the lists of the
        // first.
        static std::vector<std::string> texts[3];
        return texts[log];
    }
    static bool Has(int log, const std::string& text)
    {
        const auto& texts = Texts(log);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static void Add(int log, const WString& record)
    {
        const std::string narrow = win32::WideToUtf8(record);
        const std::size_t at = narrow.find("COMMENT: \"");
        // The marker is 10 characters long with its opening quote, so a record that holds COMMENT:
        // "Init GUI." yields Init GUI. once the closing quote is dropped below. A record without
        // the marker is kept whole.
        std::string text = at == std::string::npos ? narrow : narrow.substr(at + 10);
        if (!text.empty() && text.back() == '"')
            text.pop_back();
        Texts(log).push_back(text);
    }
    static void AddConsole(const WString& record) { Add(0, record); }
    static void AddError(const WString& record) { Add(1, record); }
    static void AddDebug(const WString& record) { Add(2, record); }
};

// Counts the replaced rows that were called. It is global because a row's action is a plain
// function, and each test sets it to 0 before a run.
int g_rowsRun = 0;
GameInitRow::Result PassingRow(Game&)
{
    ++g_rowsRun;
    return GameInitRow::kDone;
}
// It counts itself before it fails, so the count after a stop includes the failing row.
GameInitRow::Result FailingRow(Game&)
{
    ++g_rowsRun;
    return GameInitRow::kFailed;
}

// Fourteen lines stand against sixteen rows, since two of the rows have no step text and announce
// nothing.
const std::vector<std::string> kConsoleLines = {
    "Init BALANCE.", "Init AppAI.", "InitBuildSystem", "Init BUILDTOOLS.", "Init DIRECTCAMERACONTROLLER.",
    "Init Statistic.", "Init MarketingSystem.", "Init Screenshot Handler.", "Init TERRAFORMSYSTEM.",
    "Init Dialogsystem.", "Init Test.", "Init Usermanager.", "Init AppQuestSystem.", "Init GUI."};

// Works on a copy, so the game's own table stays as it is. Only the code of each row is replaced;
// its texts and its rule for a failure remain, and these are what the tests using the copy look
// at. No real system is started.
std::vector<GameInitRow> PassingRows()
{
    std::size_t count = 0;
    const GameInitRow* rows = Game::GetInitRows(count);
    std::vector<GameInitRow> copy(rows, rows + count);
    for (GameInitRow& row : copy)
    {
        row.action = &PassingRow;
        row.beforeStep = nullptr;
    }
    return copy;
}
} // namespace gameinittest

TEST(GameInit, TheRowsWriteTheirConsoleLinesAndLoadBarTextsInOrder)
{
    using namespace gameinittest;
    std::size_t count = 0;
    const GameInitRow* rows = Game::GetInitRows(count);
    // An assertion, as the row numbers used in the next test and the run count of 16 depend on the
    // size of the table.
    ASSERT_EQ(count, 16u);
    std::vector<std::string> steps;
    // Rows without a step text have a null pointer here and are passed over, which leaves 14 texts
    // from 16 rows.
    for (std::size_t i = 0; i < count; ++i)
        if (rows[i].step)
            steps.push_back(win32::WideToUtf8(rows[i].step));
    EXPECT_EQ(steps, (std::vector<std::string>{"Init Balance", "InitApplicationAI", "Init Build System.",
                                               "InitBuildTools", "InitCameraController", "InitStatistic",
                                               "InitMarketingSystem", "InitScreenshotHandler", "InitTerraformSystem",
                                               "InitDialogsystem", "InitTestEnvironment", "InitUsermanager",
                                               "InitApplicationQuestSystem", "InitGUI"}));
    Logs logs;
    Game game;
    g_rowsRun = 0;
    const std::vector<GameInitRow> passing = PassingRows();
    EXPECT_TRUE(game.RunInitRows(passing.data(), passing.size()));
    EXPECT_EQ(g_rowsRun, 16);
    // The actions were replaced by ones that log nothing, so these lines come from running the
    // table itself and not from the systems.
    EXPECT_EQ(Logs::Texts(0), kConsoleLines);
}

// Fails one row at a time and reads three things: whether the run goes on, how many rows were
// called and which log got the message. Row 7 is the odd one: it has a message, in the debug log,
// and still goes on.
TEST(GameInit, AFailedRowStopsOrGoesOnAsItsRowSays)
{
    using namespace gameinittest;
    // Per row: the failure message and the log it goes to (-1: the row has none and goes on).
    const struct
    {
        int row;
        const char* message;
        int log;
    } cases[] = {
        {0, "BALANCE.Init() failed!", 1},
        {1, "AppAI().Initialize() failed!", 1},
        {2, "BUILDSYSTEM().Initialize() failed!", 1},
        {3, "BUILDTOOLS().Initialize() failed!", 1},
        {4, "DIRECTCAMERACONTROLLER().Initialize() failed!", 1},
        {5, "STATISTIC.Init() failed!", 1},
        {6, "", -1},
        {7, "SCREENSHOTHANDLER().Initialize() failed!", 2},
        {8, "TERRAFORMSYSTEM().Initialize() failed!", 1},
        {9, "", -1},
        {10, "TEST().InitializeAfterGUI() failed!", 0},
        {11, "USERMANAGER().Initialize() failed!", 1},
        {12, "AppQuestSystem()::Initialize() failed!", 1},
        {13, "RECORDSYSTEM().Initialize() failed!", 1},
        {14, "ORDERMANAGER().Initialize() failed!", 1},
        {15, "", -1},
    };
    Game game;
    for (const auto& c : cases)
    {
        // Made anew for each case, so a message from the case before cannot satisfy this one.
        Logs logs;
        std::vector<GameInitRow> rows = PassingRows();
        rows[c.row].action = &FailingRow;
        g_rowsRun = 0;
        const bool result = game.RunInitRows(rows.data(), rows.size());
        // Only the stopping rows (errors and the test environment's console line) end it.
        const bool stops = c.log == 0 || c.log == 1;
        EXPECT_EQ(result, !stops) << c.row;
        // A failure in row 3 ends the run after 4 calls, rows 0 to 3. A failure in row 7 lets all
        // 16 be called.
        EXPECT_EQ(g_rowsRun, stops ? c.row + 1 : 16) << c.row << ": the rows after a stop are never run";
        if (c.log < 0)
            continue;
        EXPECT_TRUE(Logs::Has(c.log, c.message)) << c.row << " " << c.message;
        // The message must be in its own log and absent from the other two. An error record in
        // place of a debug one would turn a failure the game survives into one that ends it.
        for (int log : {0, 1, 2})
            EXPECT_EQ(Logs::Has(log, c.message), log == c.log) << c.row << " in log " << log;
    }
}

// Runs the real table up to the first row that needs a renderer. That row stops the run without
// its failure message, unlike the plain failure of the same row in the test above, which writes
// the message and goes on.
TEST(GameInit, WithoutARendererTheStartUpEndsAtTheScreenshotHandlerWithoutAMessage)
{
    using namespace gameinittest;
    Logs logs;
    Game game;
    // The balance's and the statistics' settings are the entries the rows before the
    // renderer's need.
    const std::string folder = testsupport::MakeTempFolder("gameinit");
    std::filesystem::create_directories(folder + "/data/statistic");
    std::filesystem::create_directories(folder + "/data/balance");
    // The type file declares the two entries and the files below give their values: maxparkvalue
    // as a float of 100 and fuelprice as a long of 23.
    testsupport::WriteFile(folder + "/data/datatypes.ini", "maxparkvalue = float\nfuelprice = long\n");
    testsupport::WriteFile(folder + "/data/statistic/..ini", "maxparkvalue = 100\n");
    testsupport::WriteFile(folder + "/data/balance/..ini", "fuelprice = 23\n");
    DataImpl* data = DATA();
    data->SetRootFolder(ToWString16(win32::FromFileSystemPath(folder)));
    // The root folder and both path lists must be set before the initialisation, which reads the
    // files through them.
    data->m_scanPaths.push_back(u"data");
    data->m_typePaths.push_back(u"data");
    ASSERT_TRUE(data->Init());
    // A campaign is planted beforehand, so that the empty list after the run shows the marketing
    // row did its work. The list would be empty without it in any case.
    MARKETING()->AddCampaign(u"spring sale");
    std::size_t count = 0;
    const GameInitRow* rows = Game::GetInitRows(count);
    EXPECT_FALSE(game.RunInitRows(rows, count));
    // The steps that ran, in their order, each opening with its console record.
    std::vector<std::string> steps;
    // The real actions write records of their own between the steps, so only those that begin with
    // "Init" are compared.
    for (const std::string& text : Logs::Texts(0))
        if (text.starts_with("Init"))
            steps.push_back(text);
    EXPECT_EQ(steps, (std::vector<std::string>{"Init BALANCE.", "Init AppAI.", "InitBuildSystem", "Init BUILDTOOLS.",
                                               "Init DIRECTCAMERACONTROLLER.", "Init Statistic.",
                                               "Init MarketingSystem.", "Init Screenshot Handler."}));
    EXPECT_TRUE(DIRECTCAMERACONTROLLER()->m_bEnabled);
    EXPECT_TRUE(MARKETING()->GetCampaigns().empty());
    // Checked before the last entry is read, because taking the last element of an empty vector is
    // undefined.
    ASSERT_FALSE(Logs::Texts(0).empty());
    EXPECT_EQ(Logs::Texts(0).back(), "Init Screenshot Handler.");
    EXPECT_TRUE(Logs::Texts(1).empty());
    EXPECT_FALSE(Logs::Has(2, "SCREENSHOTHANDLER().Initialize() failed!"));
    // The data system now holds the entries of this test's temporary folder, so it is destroyed
    // before another test can read them.
    DATA()->Destroy();
}

TEST(GameInit, TheFirstStateFollowsTheNetworkModeAndTheStartUpDefinition)
{
    using namespace gameinittest;
    const struct
    {
        uint32 mode;
        const char* given;
        const char* first;
        const char* record;
    } cases[] = {
        {BaseApplication::kNoNetwork, "", "mainmenu", nullptr},
        {BaseApplication::kNoNetwork, "debug", "debug", nullptr},
        // The client starts at its login; a second initialisation is refused and changes nothing.
        {BaseApplication::kClient, "", "login", nullptr},
        {BaseApplication::kClient, "debug", "login", "Could not initialize Client Connection"},
        {BaseApplication::kLocationService, "", "locationservice", nullptr},
    };
    // The order of the cases matters: the second client case meets the connection that the first
    // one initialised, which is what produces its record. It also shows that a client goes to its
    // login even when another start state is given.
    for (const auto& c : cases)
    {
        Logs logs;
        Game game;
        game.m_uNetworkMode = c.mode;
        game.m_sStartState = c.given;
        game.ChooseStartState();
        EXPECT_EQ(game.m_sStartState, String(c.first)) << c.mode << " " << c.given;
        if (c.record)
        {
            EXPECT_TRUE(Logs::Has(2, c.record)) << c.record;
        }
    }
}

TEST(GameInit, NetFilesOpenOnlyPlainNamesInTheLogFolderAndPlaybackWins)
{
    using namespace gameinittest;
    const char16_t* names[kUserFolderCount] = {u"Skyroute Co", u"gametest", u"", u"", u"Settings", u"Log", u"Save",
                                               u"Screenshots", u"Photoalbum"};
    for (uint32 slot = 0; slot < kUserFolderCount; ++slot)
        SetUserFolderName(names[slot], slot);
    ASSERT_TRUE(CreateUserFolders(true));
    const fs::path log = win32::ToFileSystemPath(GetUserFolder(kUserFolderLog, false));
    // The name given is only the tail of the file name: playback "x" opens "net_x" in the log
    // folder.
    testsupport::WriteFile((log / "net_x").string(), "recorded");
    // A decoy of the same name one folder up. If "..\x" were followed as a path, the text read
    // below would be "outside" instead of "recorded".
    testsupport::WriteFile((log.parent_path() / "net_x").string(), "outside");
    // 300 characters are more than a file name may have, so this playback must simply fail to
    // open.
    const std::u16string longName(300, u'n');
    const struct
    {
        uint32 mode;
        std::u16string playback;
        std::u16string record;
        bool playbackOpen;
        const char* recordFile;
    } cases[] = {
        {BaseApplication::kClient, u"none", u"none", false, nullptr},
        {BaseApplication::kClient, u"", u"", false, nullptr},
        {BaseApplication::kClient, u"x", u"", true, nullptr},
        {BaseApplication::kClient, u"..\\x", u"", true, nullptr},
        {BaseApplication::kClient, u"..\\..\\..", u"", false, nullptr},
        {BaseApplication::kClient, longName, u"", false, nullptr},
        // Both named: only the playback opens.
        {BaseApplication::kClient, u"x", u"both", true, nullptr},
        {BaseApplication::kLocationService, u"none", u"sub\\..\\rec", false, "net_rec"},
        // Not online: no files at all.
        {BaseApplication::kNoNetwork, u"x", u"solo", false, nullptr},
    };
    for (const auto& c : cases)
    {
        Logs logs;
        Game game;
        game.m_uNetworkMode = c.mode;
        game.m_sNetPlayback = WString(c.playback.begin(), c.playback.end());
        game.m_sNetRecord = WString(c.record.begin(), c.record.end());
        game.OpenNetFiles();
        // The mode decides which connection holds the files. Without a network the client's is
        // looked at, and it must have neither.
        NetConnection& connection = c.mode == BaseApplication::kLocationService
                                        ? LOCATIONSERVICECONNECTIONMANAGER()->m_connection
                                        : CLIENTCONNECTIONMANAGER()->m_connection;
        const std::string what = win32::WideToUtf8(game.m_sNetPlayback) + "/" + win32::WideToUtf8(game.m_sNetRecord);
        EXPECT_EQ(connection.GetPlaybackFile() != nullptr, c.playbackOpen) << what;
        if (std::FILE* file = connection.GetPlaybackFile())
        {
            char text[16] = {};
            // One byte less than the buffer is read, and the buffer starts as zeros, so the text
            // is terminated whatever its length.
            EXPECT_GT(std::fread(text, 1, sizeof text - 1, file), 0u);
            EXPECT_STREQ(text, "recorded") << what;
        }
        // For the name "sub\..\rec" only the last part counts, so the record file is "net_rec" in
        // the log folder itself.
        EXPECT_EQ(connection.GetRecordFile() != nullptr, c.recordFile != nullptr) << what;
        if (c.recordFile)
        {
            EXPECT_TRUE(fs::exists(log / c.recordFile)) << what;
        }
        // The connections are shared by all cases. A file left open here would be taken for one
        // that the next case opened.
        connection.Close();
    }
    EXPECT_FALSE(fs::exists(log / "net_both"));
    EXPECT_FALSE(fs::exists(log / "net_solo"));
    std::size_t inLog = 0;
    // A search from the end limited to position 0 matches only at the start, so this counts the
    // names that begin with "net_". Each match adds 1.
    for (const auto& entry : fs::directory_iterator(log.parent_path()))
        inLog += entry.path().filename().string().rfind("net_", 0) == 0;
    EXPECT_EQ(inLog, 1u) << "only the planted file lies outside the log folder";
    // Both kinds of separator end a folder part, so "a/b\c" leaves "c". A bare ".." names no file
    // and leaves an empty name, which opens nothing.
    EXPECT_EQ(Game::PlainFileName(u"a/b\\c"), WString(u"c"));
    EXPECT_EQ(Game::PlainFileName(u".."), WString());
}

TEST(GameInit, TheIndexKeysAreRegisteredOnceEach)
{
    std::size_t count = 0;
    const HashKey* keys = Game::GetIndexKeys(count);
    ASSERT_EQ(count, 33u);
    // The first and the last entry are pinned to their keys, which with the count of 33 shows a
    // row added or lost at either end.
    EXPECT_EQ(keys[0], AVATAR);
    EXPECT_EQ(keys[32], MOUNTABLE);
    Game game;
    game.RegisterIndexKeys();
    // The second call is the point of the test: it must leave the registered keys at 33 and not
    // add them again.
    game.RegisterIndexKeys();
    const auto& registered = GameObjectManager::GetInstance()->m_IndexKeys;
    EXPECT_EQ(registered.size(), 33u) << "none twice";
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(registered.count(keys[i]), 1u) << i;
}

// Each system is first given something to lose, such as an open dialog, a tool name or an open
// file, so that its absence after the shutdown proves the release. A system that was empty from
// the start would prove nothing.
TEST(GameInit, ShutdownReleasesTheGameSystemsInItsOrder)
{
    Game game;
    // The systems the start-up made, two editor dialogs open.
    UNDOSYSTEM();
    BUILDTOOLS();
    DIRECTCAMERACONTROLLER();
    SCREENSHOTHANDLER();
    TestImpl::Instance();
    CLIENTCONNECTIONMANAGER();
    LOCATIONSERVICECONNECTIONMANAGER();
    OBJECTSETMANAGER()->ReplaceXmlFile(true);
    ASSERT_TRUE(USERMANAGER()->m_pProfileFile);
    ASSERT_TRUE(LOADSAVE()->HasDocument());
    TERRAIN()->m_TraversalOrder = {0, 2, 1};
    TERRAIN()->m_SurfaceTable.resize(2);
    DIALOGSYSTEM()->ToggleDialog(11);
    DIALOGSYSTEM()->ToggleDialog(20);
    BUILDTOOLS()->m_sToolName = u"waytool";
    GUIBUILDOPTIONS();
    ASSERT_TRUE(DIRECTCAMERACONTROLLER()->Initialize());
    ASSERT_TRUE(TestImpl::Instance()->InitializeAfterGUI());
    // Real open files are put into both connections, so the null pointers after the shutdown show
    // that each was let go.
    CLIENTCONNECTIONMANAGER()->m_connection.SetPlaybackFile(std::tmpfile());
    LOCATIONSERVICECONNECTIONMANAGER()->m_connection.SetPlaybackFile(std::tmpfile());
    game.ShutdownGame();
    EXPECT_TRUE(BUILDTOOLS()->m_sToolName.empty());
    // Emptying its grids lays out their scroll bars' pictures: that must come before the
    // application frees the GUI's textures.
    EXPECT_FALSE(GuiBuildoptions::Exists());
    EVENTSYSTEM()->Update(EVENTSYSTEM()->GetTime()); // sweeps the removed handlers
    // Unregistering returns whether a handler of that name was found. False therefore means that
    // the shutdown had already removed it.
    EXPECT_FALSE(EVENTSYSTEM()->UnregisterCallback(evtTimer, DirectCameraControllerImpl::kHandlerName))
        << "the camera's handler is gone";
    EXPECT_FALSE(TestImpl::Instance()->IsCheckingAttachments()) << "the test environment let go";
    EXPECT_EQ(CLIENTCONNECTIONMANAGER()->m_connection.GetPlaybackFile(), nullptr);
    EXPECT_EQ(LOCATIONSERVICECONNECTIONMANAGER()->m_connection.GetPlaybackFile(), nullptr);
    EXPECT_EQ(OBJECTSETMANAGER()->m_pXmlFile, nullptr);
    EXPECT_EQ(USERMANAGER()->m_pProfileFile, nullptr);
    EXPECT_FALSE(LOADSAVE()->HasDocument());
    EXPECT_FALSE(LOADSAVE()->LoadLocation(u"nowhere", false, u"late.loc")) << "a late load finds no file, no crash";
    // The build system is expected to outlast the game's shutdown; the options window above is
    // not.
    EXPECT_TRUE(BuildSystemImpl::Exists());
    EXPECT_TRUE(TERRAIN()->m_TraversalOrder.empty());
    EXPECT_TRUE(TERRAIN()->m_SurfaceTable.empty());
    EXPECT_FALSE(DIALOGSYSTEM()->IsAnyDialogOpen());
}

TEST(Game, APendingLevelShotEndsTheFrameAtItsCapture)
{
    const std::string shots = testsupport::MakeTempFolder("levelshots");
    // The debug state shows the sample location through its master camera.
    const apptest::SampleDataFolder data("leveldata", "debug");
    ASSERT_TRUE(data.m_bStartStateFound);
    {
        Game game;
        ASSERT_TRUE(game.Initialize());
        game.m_bRunning = true;
        apptest::RunToDebugCamera(game);
        ASSERT_NE(CAMERASYSTEM()->GetMasterCamera(), nullptr);
        // The test needs the device that writes down its calls. With another device the cast gives
        // null and the assertion ends the test here.
        auto* recording = dynamic_cast<RecordingDevice*>(game.m_spRenderer->GetD3DDevice());
        ASSERT_NE(recording, nullptr);

        recording->Transcript().SetMode(D3DTranscript::Mode::Text);
        ScreenshotHandler* handler = SCREENSHOTHANDLER();
        // The request is filled in by hand, with no countdown to wait for, so the next frame drawn
        // by day is the one that captures.
        handler->m_bPending = true;
        handler->m_bLevelShot = true;
        handler->m_bThumbnail = false;
        handler->m_sFirstName = u"perftest";
        handler->m_sSecondName = ToWide(String(shots.c_str()));
        // The night's fast-forward draws no scene: the shot waits for the morning.
        AppAI::SetNightRunning(true);
        game.Render();
        EXPECT_TRUE(handler->m_bPending) << "no capture at night";
        AppAI::SetNightRunning(false);
        // The notes go into the same transcript as the device calls and appear as lines starting
        // with "#". They mark off the two frames when the outline is cut.
        recording->AddNote("level shot");
        game.Render();
        game.m_bFrameDelay = true;
        game.m_fFrameDelay = 2.0f;
        // Both values are read after the level shot's frame, so the differences below belong to
        // the next frame alone.
        const uint32 framesTimed = game.m_uFrameTimeCount;
        const double timeSum = game.m_dFrameTimeSum;
        recording->AddNote("next frame");
        game.Render();
        // The level shot's frame ended before its delay and its frame time; the next frame
        // waited its delay, which its frame time holds.
        EXPECT_EQ(game.m_dFrameDelayTotal, 2.0);
        // Exactly one more frame is timed. Its time must be at least 0.002, as the delay of 2.0 is
        // counted in thousandths of the unit of the frame time.
        EXPECT_EQ(game.m_uFrameTimeCount, framesTimed + 1);
        EXPECT_GE(game.m_dFrameTimeSum - timeSum, 0.002);
        // The frames' outline: clears, scenes and presents; after the capture every call,
        // which shows that the level shot's frame ends there (no GUI, no cursor, no present).
        std::vector<std::string> outline;
        bool inFrames = false;
        bool afterCapture = false;
        for (const std::string& line : recording->GetTranscript())
        {
            inFrames = inFrames || line == "# level shot";
            // The call's name is the text up to the first blank. A line without a blank is taken
            // whole.
            const std::string call = line.substr(0, line.find(' '));
            // Switched on by the call that fetches the back buffer and off by the note of the next
            // frame. In between every line is kept, so a draw or present after the capture would
            // show up in the outline.
            afterCapture = (afterCapture || call == "GetBackBuffer") && line != "# next frame";
            if (inFrames && (afterCapture || call == "#" || call == "Clear" || call == "BeginScene" ||
                             call == "EndScene" || call == "Present"))
                outline.push_back(line);
        }
        // The capture surface's number counts the surfaces made before it, which depend on
        // whether an earlier start left the sprite pages cached: the outline names it "SURF".
        for (std::string& line : outline)
            for (std::size_t at = line.find("SURF"); at != std::string::npos; at = line.find("SURF", at + 4))
            {
                std::size_t end = at + 4;
                while (end < line.size() && line[end] >= '0' && line[end] <= '9')
                    ++end;
                // Only the digits go, so "SURF12" becomes "SURF". The search then resumes behind
                // the name, which handles a line with several surfaces and cannot find the same
                // one twice.
                line.erase(at + 4, end - at - 4);
            }
        EXPECT_TRUE(testsupport::MatchesGolden("game/app", "level_shot_frame.txt", outline));
        EXPECT_FALSE(handler->m_bPending);
        // The file takes its name from the handler's first name and its folder from the second.
        EXPECT_TRUE(fs::exists(fs::path(shots) / "perftest.png"));
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}

// The password has to reach the login window and yet be absent from the console, the error and the
// debug log. The listeners are set before the file is opened, so records from the reading are
// searched too.
TEST(GameInit, TheLoginPresetsReachTheLoginWindowAndThePasswordIsNeverLogged)
{
    using namespace gameinittest;
    const std::string folder = testsupport::MakeTempFolder("loginpresets");
    testsupport::WriteFile(folder + "/config.ini", "username=pilot\nuserpassword=s3cret\nnocompression=\n");
    Logs logs;
    IniFile file(false);
    ASSERT_TRUE(file.Open(ToWide(String((folder + "/config.ini").c_str())), false, false, false));
    Game game;
    game.ReadGameSpecialFlags(file);
    EXPECT_EQ(GUILOGIN()->GetUserName(), WString(u"pilot"));
    EXPECT_EQ(GUILOGIN()->GetPassword(), WString(u"s3cret"));
    // Each record is searched for the password anywhere in its text, so it is also found inside a
    // longer line.
    for (int log : {0, 1, 2})
        for (const std::string& text : Logs::Texts(log))
            EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
}

TEST(GameInit, TheEditorDialogsMakeADialogActive)
{
    Game game;
    EXPECT_FALSE(game.IsDialogActive()) << "no dialog system yet";
    DIALOGSYSTEM();
    EXPECT_FALSE(game.IsDialogActive()) << "all 21 slots empty";
    DIALOGSYSTEM()->ToggleDialog(20);
    EXPECT_TRUE(game.IsDialogActive());
    // The valid slots are 0 to 20. Slot 21 is toggled while 20 is still open, and 20 is closed
    // afterwards: had the toggle opened anything, a dialog would still be active at the end.
    DIALOGSYSTEM()->ToggleDialog(21);
    DIALOGSYSTEM()->CloseDialog(20);
    EXPECT_FALSE(game.IsDialogActive()) << "no slot 21";
}

// A replay that meets a message type nobody makes is refused with a console record and
// ends; the running game goes on, where an error record would have ended it.
TEST(Game, AnUnknownMessageTypeEndsTheReplayNotTheGame)
{
    const apptest::SampleDataFolder data("replaytype", "debug");
    {
        Game game;
        ASSERT_TRUE(apptest::StartPickingAtDebugCamera(game));
        ASSERT_EQ(game.GetCurrentState(), "debug");

        RECORDSYSTEM()->Initialize();
        NetMessageStream& stream = RECORDSYSTEM()->GetStream();
        // The recording is written by hand: an integer, then the message type as one byte. Type
        // 200 is one for which no message can be created.
        stream.WriteInteger(0);
        stream.WriteByte(200);
        ASSERT_TRUE(RECORDSYSTEM()->StartReplay());
        // Ends as soon as the replay has stopped. If it never does, the check below fails after
        // 200 passes.
        for (int pass = 0; pass < 200 && RECORDSYSTEM()->m_bReplay; ++pass)
            if (!game.PumpOneMessage())
                game.Tick();
        EXPECT_FALSE(RECORDSYSTEM()->m_bReplay);
        // Whatever the refusal posted is handled before the game is asked whether it runs.
        for (int pass = 0; pass < 50; ++pass)
            if (!game.PumpOneMessage())
                game.Tick();
        EXPECT_TRUE(game.m_bRunning);
        const fs::path log = fs::path(win32::ToFileSystemPath(GetUserFolder(kUserFolderLog, true))) / "console.log";
        // The record is looked for in the log file on disk while the game still runs, so it must
        // have been written out by now and not only at the shutdown.
        EXPECT_NE(testsupport::ReadFile(log.string()).find("No Create-function defined for netmessage [NO BASE TYPE [200]]!"), std::string::npos);
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}
