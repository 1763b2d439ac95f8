// The online states (login, client, location service) and the outdoor and test-level states.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../base/application/TestApplication.h"

#include "base/QuestSystem/QuestSystem.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/app/Game.h"
#include "game/app/GameStates.h"
#include "game/app/StateClient.h"
#include "game/app/StateLocationService.h"
#include "game/app/StateLogin.h"
#include "game/app/StateOmbrix3Test.h"
#include "game/app/StateOutdoor.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiGlobals.h"
#include "game/online/LocationServiceConnectionManager.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"

namespace onlinestatestest
{
using apptest::RecordCapture;
using Texts = std::vector<std::string>;

// Shared by all the windows, so it records the order of calls across them, which a log in each
// window could not. It outlives a test and is cleared wherever a new sequence begins.
Texts g_windowLog;

// A window that writes its opening, closing and refresh into the shared log.
class LoggingWindow final : public GuiAppContainer
{
public:
    explicit LoggingWindow(const char* name)
        : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"logging"), m_name(name)
    {
    }
    // Reports success without building anything, so the window needs no layout file.
    bool BuildControls() override { return true; }
    void Open() override { g_windowLog.push_back("open " + m_name); }
    void Close() override { g_windowLog.push_back("close " + m_name); }
    void Refresh() override { g_windowLog.push_back("refresh " + m_name); }
    std::string m_name;
};

// The position in this list is the index of the window and of its accessor; it says nothing about
// the order of opening. GuiNewsMenu and GuiTradeShop appear in no expected log, so a state that
// opened them would fail the comparison.
const char* const kWindowNames[] = {"GUILogin",   "GuiInventory",          "GuiFrontMenuInventory", "GuiCommand",
                                    "GuiFrontMenu", "GuiRadarMap",          "GuiFrontMenuMMO",       "GuiDeposit",
                                    "GuiFrontMenuBuildoptions", "GuiNewsMenu", "GuiTradeShop"};
constexpr int kWindowCount = int(std::size(kWindowNames));
LoggingWindow* g_windows[kWindowCount] = {};

// An accessor is a plain function without arguments and cannot carry an index. Each window
// therefore gets its own instance, which reads the slot at call time and returns null once the
// slot is emptied.
template <int N>
GuiAppContainer* WindowAccessor()
{
    return g_windows[N];
}
// Expands to one step per index, from left to right: create the window, then register its accessor
// under the same name.
template <int... N>
void RegisterLoggingWindows(std::integer_sequence<int, N...>)
{
    ((g_windows[N] = new LoggingWindow(kWindowNames[N]), RegisterWindowAccessor(kWindowNames[N], &WindowAccessor<N>)),
     ...);
}

// Converts a folder path as the test uses it on disk into the wide form that the game keeps in its
// folder lists.
WString Sys(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

class OnlineStatesFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        GUIMANAGER()->Initialize(nullptr, 800, 600, u"Verdana");
        GUIMANAGER()->GetLoadBar();
        game.AddApplicationStates();
        GameObjectManager::GetInstance()->AddIndexKey(AVATAR);
        RegisterLoggingWindows(std::make_integer_sequence<int, kWindowCount>());
        // Last in SetUp, so that a test starts with an empty log whatever the steps before it
        // wrote.
        g_windowLog.clear();
    }
    // The order matters: the accessors go first, so that no window is reached through them while
    // it is deleted, and the windows go before the singletons, among them the GUI manager.
    void TearDown() override
    {
        // The question function is static and would otherwise stay set for the tests that follow.
        StateLocationService::SetQuitQuestion(nullptr);
        ClearWindowAccessors();
        for (LoggingWindow*& window : g_windows)
        {
            delete window;
            window = nullptr;
        }
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        SingletonRegistry::DestroyAll();
    }
    // The callback fills in the variables before the object is registered, so the manager receives
    // it complete, with its id already drawn.
    static GameObjectPtr AddObject(const std::function<void(GameObject&)>& setUp)
    {
        GameObjectPtr object(new GameObject(u"thing", u"test", false));
        setUp(*object);
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }

    Game game;
    apptest::LoadScreenLayout layout;
};

// --- online states -------------------------------------------------------------------------

TEST_F(OnlineStatesFixture, TheClientOpensItsPanelsInOrderAndStartsTheTutorialOnce)
{
    // The online tutorial as a quest file of its own, without objectives.
    const std::string init = testsupport::MakeTempFolder("tutorial_init");
    // The quest system is given the folder above and finds the tutorial in its "quest" subfolder.
    // The file name without its extension is the quest name asked for at the end.
    std::filesystem::create_directories(init + "/quest");
    testsupport::WriteFile(init + "/quest/mmo-tutorial1.qst",
                           "<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
    QUESTSYSTEM()->Initialize(Sys(init));
    GameObjectPtr avatar = AddObject([](GameObject& o) {
        o.AddVariable<bool>("avatar", true);
        o.AddVariable<int32>("playernumber", 0);
        // Starts empty, so its size counts the quests that the client has started for this player.
        o.AddVariable("questidlist", STDvector<uint32>());
    });
    StateClient* client = STATECLIENT();
    client->OnStateEnter("login");
    // The inventory is only refreshed on entering, not opened, yet leaving closes it along with
    // the others. The closing order also differs from the opening order, and the log is compared
    // in full.
    EXPECT_EQ(g_windowLog, (Texts{"refresh GuiInventory", "open GuiFrontMenuInventory", "open GuiCommand",
                                  "open GuiFrontMenu", "open GuiRadarMap", "open GuiFrontMenuMMO",
                                  "open GuiFrontMenuBuildoptions"}));
    g_windowLog.clear();
    client->OnStateLeave("mainmenu");
    EXPECT_EQ(g_windowLog, (Texts{"close GuiCommand", "close GuiFrontMenuInventory", "close GuiInventory",
                                  "close GuiFrontMenu", "close GuiRadarMap", "close GuiFrontMenuMMO",
                                  "close GuiFrontMenuBuildoptions"}));

    // Enters a second time. The avatar's list must still hold one quest, so the client has to
    // notice that the tutorial was already started.
    client->OnStateEnter("login");
    EXPECT_EQ(avatar->GetVariable<STDvector<uint32>>(QUESTIDLIST).size(), 1u) << "the tutorial is started once";
    EXPECT_TRUE(USERMANAGER()->HasQuestNamed(u"mmo-tutorial1"));
}

TEST_F(OnlineStatesFixture, TheLoginHoldsTheDirectControlsAndKeepsTheSoundsOnlyForTheMainMenu)
{
    struct Row
    {
        const char* next;
        bool soundsKept;
    };
    StateLogin* login = STATELOGIN();
    for (const Row& row : {Row{"mainmenu", true}, Row{"client", false}})
    {
        g_windowLog.clear();
        // Switched on first, so that the false after entering is the login's doing.
        DIRECTCAMERACONTROLLER()->SetEnabled(true);
        login->OnStateEnter("mainmenu");
        EXPECT_FALSE(DIRECTCAMERACONTROLLER()->m_bEnabled);
        // Set after entering, so that the list found afterwards depends on leaving alone: it
        // survives on the way to the main menu and is emptied on the way to the client.
        AUDIOSYSTEM()->SetMusicList(WStringList{u"loaded"});
        login->OnStateLeave(row.next);
        EXPECT_TRUE(DIRECTCAMERACONTROLLER()->m_bEnabled);
        EXPECT_EQ(g_windowLog, (Texts{"open GUILogin", "close GUILogin"}));
        WStringList music;
        AUDIOSYSTEM()->GetMusicList(music);
        EXPECT_EQ(!music.empty(), row.soundsKept) << row.next;
    }
}

// The question is installed as a plain function, which cannot capture anything, so its answer and
// its record are kept in globals.
int32 g_answer = 0;
Texts g_questions;
// Stands in for the message box: it records the call as one string and returns the prepared answer
// at once. The codes are joined without a separator, so 3, 11 and 4 become "3114".
int32 AnswerQuit(const WString& caption, const WString& text, int32 code1, int32 code2, int32 code3)
{
    g_questions.push_back(ToNarrow(caption).c_str() + std::string("|") + ToNarrow(text).c_str() + "|" +
                          std::to_string(code1) + std::to_string(code2) + std::to_string(code3));
    return g_answer;
}

TEST_F(OnlineStatesFixture, EscapeInTheLocationServiceAsksOnceAndOnlyYesQuits)
{
    StateLocationService::SetQuitQuestion(&AnswerQuit);
    struct Row
    {
        int32 answer;
        bool running;
    };
    // Only the answer 3 stops the game; the last value offered, 4, does not, nor does 2, any more
    // than 11.
    for (const Row& row : {Row{4, true}, Row{11, true}, Row{2, true}, Row{3, false}})
    {
        game.m_bRunning = true;
        g_answer = row.answer;
        g_questions.clear();
        EXPECT_TRUE(STATELOCATIONSERVICE()->OnKeyEscapePressed(EventData()));
        EXPECT_EQ(game.m_bRunning, row.running) << row.answer;
        // Comparing the whole list also checks the number of questions: a second one for the same
        // key press would make it longer.
        EXPECT_EQ(g_questions, Texts{"Do you really wan't to quit?|Do you really wan't to quit?|3114"});
    }
}

TEST_F(OnlineStatesFixture, TheLocationServiceStartsOnlyInServiceModeWithItsLocation)
{
    RecordCapture records;
    // The network mode has not been set yet, so entering must end with the error record.
    STATELOCATIONSERVICE()->OnStateEnter("mainmenu");
    EXPECT_TRUE(RecordCapture::Has("Application should be in server mode to enter the server state!"));

    game.m_uNetworkMode = BaseApplication::kLocationService;
    const std::string levels = testsupport::MakeTempFolder("service_levels");
    // The folder is new and empty, so "harbour" cannot be found and entering stops at the load.
    game.m_levelFolders = {Sys(levels)};
    LOCATIONSERVICECONNECTIONMANAGER()->m_sLocationName = "harbour";
    STATELOCATIONSERVICE()->OnStateEnter("mainmenu");
    EXPECT_TRUE(RecordCapture::Has("Could not load server location " + levels + " harbour.loc")); // as on disk
    // No service without its location: the steps after the load, its escape key among them, never ran.
    EXPECT_FALSE(EventSystem::Exists() &&
                 EVENTSYSTEM()->UnregisterCallback(evtKeyPress, "StateLocationService::OnKeyEscapePressed"));
}

// --- outdoor and test level --------------------------------------------------------------

TEST_F(OnlineStatesFixture, OutdoorsOnlyPlainPlantsInSinglePlayAreNotSelectable)
{
    struct Row
    {
        uint32 mode;
        bool plant, emitter, trap;
        bool selectable;
    };
    // A plant is refused only when three things come together: no network, no trap and no emitter
    // target. Each of the other rows changes just one of them.
    const Row rows[] = {
        {BaseApplication::kNoNetwork, true, false, false, false},
        {BaseApplication::kNoNetwork, true, false, true, true},  // a trap plant
        {BaseApplication::kNoNetwork, true, true, false, true},  // an emitter target
        {BaseApplication::kNoNetwork, false, false, false, true},
        {BaseApplication::kClient, true, false, false, true},
        {BaseApplication::kLocationService, true, false, false, true},
    };
    for (const Row& row : rows)
    {
        game.m_uNetworkMode = row.mode;
        GameObjectPtr object = AddObject([&](GameObject& o) {
            o.AddVariable<bool>("plant", row.plant);
            o.AddVariable<bool>("trap", row.trap);
            // Added only when wanted, whereas plant and trap are present in every row and may be
            // false. An emitter target shows by having the variable, not by a flag.
            if (row.emitter)
                o.AddVariable("emittertarget", STDvector<String>{"fountain"});
        });
        EXPECT_EQ(STATEOUTDOOR()->IsObjectSelectable(object), row.selectable)
            << row.mode << row.plant << row.emitter << row.trap;
    }
    // The last row left the mode at the location service, so single play has to be restored before
    // entering.
    game.m_uNetworkMode = BaseApplication::kNoNetwork;
    STATEOUTDOOR()->OnEntered("airport", true);
    STATEOUTDOOR()->OnLeaving("airport");
    // Entering and leaving are in one log. Of the windows opened, leaving closes just the radar
    // map and the command window, in reverse order; the others stay open for the next state.
    EXPECT_EQ(g_windowLog, (Texts{"refresh GuiInventory", "open GuiFrontMenuInventory", "open GuiCommand",
                                  "open GuiDeposit", "open GuiFrontMenu", "open GuiRadarMap", "close GuiRadarMap",
                                  "close GuiCommand"}));
}

TEST_F(OnlineStatesFixture, TheTestLevelPicksPlantsActorsAndBuildings)
{
    for (const char* flag : {"plant", "actor", "building"})
        EXPECT_TRUE(STATEOMBRIX3TEST()->IsObjectSelectable(AddObject([&](GameObject& o) { o.AddVariable<bool>(flag, true); })))
            << flag;
    // The plant variable exists but is false, and a trap alone does not count, so the value is
    // what decides and not the presence of the variable.
    EXPECT_FALSE(STATEOMBRIX3TEST()->IsObjectSelectable(AddObject([](GameObject& o) {
        o.AddVariable<bool>("plant", false);
        o.AddVariable<bool>("trap", true);
    })));
    EXPECT_FALSE(STATEOMBRIX3TEST()->IsObjectSelectable(GameObjectPtr()));
}

TEST_F(OnlineStatesFixture, TheTestLevelFindsItsFileByExtensionInTheLevelOrSaveFolders)
{
    const std::string levels = testsupport::MakeTempFolder("test_levels");
    const std::string saves = testsupport::MakeTempFolder("test_saves");
    testsupport::WriteFile(levels + "/camp.loc", "");
    testsupport::WriteFile(levels + "/old.ombrix", "");
    // This file and saved.ombrix below lie in the wrong kind of folder on purpose: they exist, but
    // the search for their extension must not find them.
    testsupport::WriteFile(levels + "/level.sav", "");
    testsupport::WriteFile(saves + "/game.sav", "");
    testsupport::WriteFile(saves + "/saved.ombrix", "");
    // The empty folder comes first, so the search has to go on to the second one.
    game.m_levelFolders = {Sys(testsupport::MakeTempFolder("empty_levels")), Sys(levels)};
    game.m_saveFolders = {Sys(saves)};
    struct Row
    {
        WString given;
        const char* name;
        WString path;
        bool found;
    };
    // The file on disk is "camp.loc", so this path opens only if case is ignored.
    const WString campPath = Sys(levels) + u"\\Camp.LOC";
    // A name without an extension gets ".loc". The location name is lowered and loses its
    // extension, while the path keeps the given spelling: "Old.Ombrix" gives the name "old" but
    // the path "Old.Ombrix".
    const Row rows[] = {
        {u"camp", "camp", u"camp.loc", true},
        {u"old.ombrix", "old", u"old.ombrix", true},
        {u"Old.Ombrix", "old", u"Old.Ombrix", true},
        {u"game.sav", "game", u"game.sav", true},
        {u"level.sav", "level", u"level.sav", false},     // saved files are searched in the save folders
        {u"saved.ombrix", "saved", u"saved.ombrix", false}, // level files in the level folders
        {u"nowhere", "nowhere", u"nowhere.loc", false},
        {campPath, "camp", campPath, true},                // a path that opens is taken as it is
    };
    // One state takes all the rows, so each SetLocation must replace what the one before it left.
    // The last row's path is also what the empty name is tested against.
    StateOmbrix3Test state;
    for (const Row& row : rows)
    {
        // A new capture for each row, so that a missing file reported for one row is not counted
        // for the next.
        RecordCapture records;
        state.SetLocation(row.given);
        EXPECT_EQ(ToNarrow(state.GetLocationName()), row.name);
        EXPECT_EQ(state.GetLocationFilePath(), row.path);
        EXPECT_EQ(RecordCapture::Has("does not exist!"), !row.found) << row.name;
    }
    state.SetLocation(u"");
    EXPECT_TRUE(state.GetLocationName().empty());
    EXPECT_EQ(state.GetLocationFilePath(), campPath) << "an empty name keeps the file";
}

TEST_F(OnlineStatesFixture, TheTestLevelSplitsAPathWithAFolderIntoLowerCaseParts)
{
    struct Row
    {
        const char16_t* path;
        const char16_t* folder;
        const char16_t* file;
    };
    // A bare file name takes the default folder, and both keep their case. With a folder in the
    // path the default is ignored, slashes become backslashes and both parts are lowered:
    // "data/Levels/Old.Ombrix" splits into "data\levels" and "old.ombrix".
    const Row rows[] = {
        {u"Camp.LOC", u"Levels", u"Camp.LOC"},
        {u"C:\\Data\\Levels\\Camp.LOC", u"c:\\data\\levels", u"camp.loc"},
        {u"data/Levels/Old.Ombrix", u"data\\levels", u"old.ombrix"},
    };
    for (const Row& row : rows)
    {
        WString folder, file;
        StateOmbrix3Test::SplitLocationPath(row.path, u"Levels", folder, file);
        EXPECT_EQ(folder, WString(row.folder));
        EXPECT_EQ(file, WString(row.file));
    }
}

TEST_F(OnlineStatesFixture, TheEntryQuestsLocationFileLiesInTheUsersSaveFolder)
{
    const std::string saves = testsupport::MakeTempFolder("entry_saves");
    // The user scan needs a user file in the save folder; without a user there would be no save
    // folder to ask for below.
    testsupport::WriteFile(saves + "/tester-4.usr", "");
    game.m_saveFolders = {Sys(saves)};
    USERMANAGER()->ScanUsers();
    WString saveFolder;
    ASSERT_TRUE(USERMANAGER()->GetSaveFolder(saveFolder));
    {
        // The block ends the file object's life before the state opens the same file.
        XMLFile file;
        ASSERT_TRUE(file.Open(saveFolder + u"camp.sav", XMLFile::MODE_WRITE));
        file.Close();
    }
    StateOmbrix3Test state;
    state.SetLocation(u"camp.sav");
    state.SetEntryName(u"welcome");
    // Opens the file anew at each call, so it sees what is on disk at that moment. It is false
    // both when the file cannot be opened and when it has no quests block.
    const auto questBlock = [&]
    {
        XMLFile file;
        return file.Open(saveFolder + u"camp.sav", XMLFile::MODE_READ) && file.EnterTag("quests", true);
    };
    state.OnStateEnter("mainmenu");
    EXPECT_TRUE(questBlock());
    // The entry is used up by entering, which is why the second entering below writes nothing.
    EXPECT_TRUE(state.GetEntryName().empty());
    // This is the path that an empty save folder would give, so the file must not turn up there.
    EXPECT_FALSE(testsupport::Exists("/camp.sav"));

    // Without the entry nothing is written.
    {
        // Writing the file afresh drops the quests block of the first entering, so a block found
        // later would have to be new.
        XMLFile file;
        ASSERT_TRUE(file.Open(saveFolder + u"camp.sav", XMLFile::MODE_WRITE));
        file.Close();
    }
    state.OnStateEnter("mainmenu");
    EXPECT_FALSE(questBlock());
}
} // namespace onlinestatestest
