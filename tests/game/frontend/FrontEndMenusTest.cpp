// The front end: the game's windows created at start-up from the window table, hiding
// them, the main menu's buttons, arrow keys and actions, the user manager's view of the
// save folder, and the credits.
#include "FrontendFixture.h"

#include <memory>
#include <utility>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/Countdown.h"
#include "base/gui/Picture.h"
#include "base/utils/SingletonRegistry.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiCredits.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/UserManager.h"

using namespace frontendtest;

namespace frontendmenustest
{
// A window of the table that counts its builds; some fail to load.
class TableWindow : public GuiAppContainer
{
public:
    // The layout name may be shared by several windows; loads is the answer BuildControls will
    // give.
    TableWindow(const WString& layout, bool loads)
        : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), layout), m_bLoads(loads)
    {
    }
    bool BuildControls() override
    {
        // Counted before the answer, so a build that fails counts too. The tests use this to tell
        // a window that was loaded from one that was merely created.
        ++builds;
        return m_bLoads;
    }
    // Left empty so that these windows need no move effects of their own.
    void CreateMoveControllers() override {}
    int builds = 0;

private:
    bool m_bLoads;
};

// One window for the tests: the name it is registered under, its layout, and whether its build
// succeeds. The class name must match the window table's spelling exactly, capitals included.
struct Slot
{
    const char* className;
    const char16_t* layout;
    bool loads;
};
// The windows the tests give accessors; every other row of the table has none.
const Slot kSlots[] = {
    {"GuiNotice", u"notice", true},
    {"GUILogin", u"login", true},
    {"GUIChat", u"chat", false},
    {"GuiFrontMenuMMO", u"frontmenu_mmo", true},
    {"GuiDate", u"date", true},
    {"GuiAirplaneinfoSchedule", u"airplaneinfo_schedule", true},
    {"GuiSettings", u"settings", false},
    {"GuiFrontMenuBuildoptions", u"frontmenu_buildoptions", true},
    {"GuiBuildoptions", u"buildoptions", true},
    {"GuiMapSelection", u"mapselection", true},
    {"GuiPortSelection", u"mapselection", true},
    {"GuiCampaignMenu", u"mapselection", true},
    {"GuiMountFlymore", u"mountflymore", true},
};
constexpr std::size_t kSlotCount = std::size(kSlots);
// An entry stays null until its accessor is called, which is how the tests see whether
// CreateGameWindows made that window. Whoever creates windows has to reset the entries again, or
// they leak into the next check.
std::unique_ptr<TableWindow> s_tableWindows[kSlotCount];

// An accessor is registered as a plain function without arguments, so the slot number has to be
// part of the type: each N gives a function of its own. The window is made on the first call and
// the same one is returned afterwards.
template <std::size_t N>
GuiAppContainer* Access()
{
    if (!s_tableWindows[N])
        s_tableWindows[N] = std::make_unique<TableWindow>(kSlots[N].layout, kSlots[N].loads);
    return s_tableWindows[N].get();
}

// The fold registers one accessor per index, from the first slot to the last. Callers pass
// std::make_index_sequence<kSlotCount>, so a new row in kSlots is picked up without further
// changes.
template <std::size_t... N>
void RegisterSlots(std::index_sequence<N...>)
{
    (RegisterWindowAccessor(kSlots[N].className, &Access<N>), ...);
}

// Compares the text and not the pointers. An unknown name gives kSlotCount, which is not a valid
// index.
std::size_t SlotOf(const char* className)
{
    for (std::size_t i = 0; i < kSlotCount; ++i)
        if (std::string_view(kSlots[i].className) == className)
            return i;
    return kSlotCount;
}

// Looks at the slot without creating the window, unlike Access, and so returns null for one not
// made yet. The name must be one of kSlots, because the result of SlotOf is used as an index
// unchecked.
TableWindow* Made(const char* className)
{
    return s_tableWindows[SlotOf(className)].get();
}

// Gives each test its own save folder and removes the windows, accessors and singletons that a
// test may have left behind.
class FrontEndTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        m_app.m_saveFolders = {Sys(m_folder + "/save")};
    }
    void TearDown() override
    {
        // The windows go while the rest of the fixture still stands; the base fixture is torn down
        // last.
        for (auto& window : s_tableWindows)
            window.reset();
        ClearWindowAccessors();
        // Each singleton is asked for its existence first, so that tearing down does not create
        // one just to destroy it. After Destroy the next access starts with a fresh instance.
        if (GuiMainMenu::Exists())
            GUIMAINMENU()->Destroy();
        if (GuiCredits::Exists())
            GUICREDITS()->Destroy();
        if (UserManager::Exists())
            USERMANAGER()->Destroy();
        FrontendHost::Install(nullptr);
        FrontendFixture::TearDown();
    }
    // The default content is a single byte, enough for tests that look at names and times. It is
    // no valid saved game, which the test of continuing relies on.
    void Save(const std::string& relative, const std::string& bytes = "x")
    {
        WriteRaw("save/" + relative, bytes);
    }
    // The menu's layout; a name in missing is left out.
    void MenuTable(const std::string& missing = "")
    {
        std::string table = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                            "Picture||mainmenubackscreen||0|0|1024|768\n";
        int y = 200;
        for (const char* name : {"continuegame", "load", "freeplay", "campaign", "settings", "exitgame"})
        {
            if (name != missing)
                table += std::string("Button||") + name + "||400|" + std::to_string(y) + "|200|40\n";
            // Advances for a left-out button too, so the others keep their places: continuegame at
            // 200, load at 250 and so on to exitgame at 450, with a gap where the missing one
            // would be.
            y += 50;
        }
        Table("mainmenu", table);
    }
    // The layout table must have been written before, as LoadGuiLayer reads it. The menu is a
    // singleton, so a second call loads and opens the same one again.
    GuiMainMenu* OpenMenu()
    {
        GuiMainMenu* menu = GUIMAINMENU();
        menu->LoadGuiLayer(true);
        menu->Open();
        return menu;
    }
    // A full stroke, press and release, so no key stays down between two steps of a test.
    void Key(int32 key)
    {
        manager->KeyPress(Event(evtKeyPress, key));
        manager->KeyRelease(Event(evtKeyRelease, key));
    }
};

// Lives as long as the program, so a test sets it to 0 before it counts.
int s_iLoadCommands = 0;
// Counts the main menu's load commands.
struct LoadCounter : FrontendHost
{
    void LoadGame() override { ++s_iLoadCommands; }
} s_loadCounter;
} // namespace frontendmenustest

using namespace frontendmenustest;

// Runs the start-up under several start states and network modes and checks three things for each
// slot: whether the window was made, whether it was built at once, and whether it is still
// deferred.
TEST_F(FrontEndTest, TheWindowTableCreatesByModeAndLoadsOnlyItsStartUpWindows)
{
    struct Case
    {
        const char* what;
        const char* startState;
        uint32 mode;
        std::vector<const char*> created;
        std::vector<const char*> messages;
    };
    // Ten of the thirteen slots: local play leaves out the login, the chat and the online front
    // menu.
    const std::vector<const char*> local = {"GuiNotice", "GuiDate", "GuiAirplaneinfoSchedule", "GuiSettings",
                                            "GuiFrontMenuBuildoptions", "GuiBuildoptions", "GuiMapSelection",
                                            "GuiPortSelection", "GuiCampaignMenu", "GuiMountFlymore"};
    const Case cases[] = {
        {"local play", "mainmenu", BaseApplication::kNoNetwork, local, {}},
        {"editor start", "dseditor", BaseApplication::kNoNetwork, {}, {}},
        {"location service", "mainmenu", BaseApplication::kLocationService, {"GuiNotice"}, {}},
        {"both modes: the location service wins", "mainmenu",
         BaseApplication::kLocationService | BaseApplication::kClient, {"GuiNotice"}, {}},
        // A client builds in its location: the build bar and menu too, past its end of the table.
        {"online client", "mainmenu", BaseApplication::kClient,
         {"GuiNotice", "GUILogin", "GUIChat", "GuiFrontMenuMMO", "GuiDate", "GuiAirplaneinfoSchedule", "GuiSettings",
          "GuiFrontMenuBuildoptions", "GuiBuildoptions"},
         {"Init GUICHAT failed!"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RegisterSlots(std::make_index_sequence<kSlotCount>());
        m_app.m_sStartState = c.startState;
        m_app.m_uNetworkMode = c.mode;
        // Messages of the case before must not count for this one, neither for the expected
        // records nor for those that must be absent.
        records.Texts().clear();
        CreateGameWindows();
        for (const Slot& slot : kSlots)
        {
            // Searches by text, since the names in the case and in kSlots are separate literals.
            const bool expected = std::find_if(c.created.begin(), c.created.end(), [&](const char* name) {
                                      return std::string_view(name) == slot.className;
                                  }) != c.created.end();
            TableWindow* window = Made(slot.className);
            EXPECT_EQ(window != nullptr, expected) << slot.className;
            // A window that was rightly not made has nothing more to check and must not be read.
            if (!window)
                continue;
            const std::string_view name = slot.className;
            // Only the online windows load at the start; the settings and the week plan wait
            // for their first opening.
            const bool now = name == "GUILogin" || name == "GUIChat" || name == "GuiFrontMenuMMO";
            // The chat fails to load but was still tried, so it counts one build like the other
            // online windows, and its failure is the message expected for the client.
            EXPECT_EQ(window->builds, now ? 1 : 0) << slot.className;
            EXPECT_EQ(window->IsDeferred(), !now) << slot.className;
        }
        for (const char* message : c.messages)
            EXPECT_TRUE(records.Has(message)) << message;
        EXPECT_EQ(records.Has("Init GUIMAINMENU failed!"), false);
        // The settings window would fail to load as well. No such record may appear, because its
        // build is put off until the first opening.
        EXPECT_EQ(records.Has("Init GUISETTINGS failed!"), false);
        // Rows without an accessor are windows this build does not have: passed over without a word.
        EXPECT_FALSE(records.Has("GuiDeposit"));
        if (c.created.empty())
        {
            // The editor start makes no window, so the lookup by layout must not find one left
            // from the local case before it.
            EXPECT_EQ(FindGameWindow(u"notice"), nullptr);
        }
        // Without this reset the windows of one case would look as if the next had created them.
        for (auto& window : s_tableWindows)
            window.reset();
    }
}

// A window the tables do not name would never be made: its accessor is an error record, as
// a misspelt name in the tables or at the registration would otherwise pass unseen.
TEST_F(FrontEndTest, AnAccessorOfAWindowNoTableNamesIsAnError)
{
    // The last name differs from the first by one letter, and that alone must raise the error. The
    // others are in a table although kSlots has no row for them.
    const struct
    {
        const char* className;
        bool error;
    } cases[] = {{"GuiDeposit", false}, {"GuiPieMenu", false}, {"GuiRadarMap", false}, {"GuiDepozit", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.className);
        records.Texts().clear();
        // Which accessor is registered does not matter here, as the check concerns the name.
        // Access<0> merely serves as a valid function.
        RegisterWindowAccessor(c.className, &Access<0>);
        EXPECT_EQ(records.Has(std::string("No window table names the window ") + c.className), c.error);
        RegisterWindowAccessor(c.className, nullptr);
    }
    records.Texts().clear();
    // Passing null takes an accessor away and does not announce a window, so even an unknown name
    // must stay without a record.
    RegisterWindowAccessor("GuiDepozit", nullptr);
    EXPECT_FALSE(records.Has("GuiDepozit"));
}

// Three slots share the layout name "mapselection". After start-up the lookup gives the campaign
// menu, and opening the map selection, which builds it for the first time, moves the name over to
// that window.
TEST_F(FrontEndTest, TheSharedLayoutNameFollowsTheWindowLoadedLast)
{
    RegisterSlots(std::make_index_sequence<kSlotCount>());
    CreateGameWindows();
    EXPECT_EQ(FindGameWindow(u"mapselection"), Made("GuiCampaignMenu"));
    Made("GuiMapSelection")->Open();
    EXPECT_EQ(Made("GuiMapSelection")->builds, 1);
    EXPECT_EQ(FindGameWindow(u"mapselection"), Made("GuiMapSelection"));
}

TEST_F(FrontEndTest, HidingClosesEveryListedWindowAndTwiceIsHarmless)
{
    RegisterSlots(std::make_index_sequence<kSlotCount>());
    MenuTable();
    // The main menu is registered like a listed window so that HideAllWindows could reach it; the
    // check below then shows that it is left alone.
    RegisterWindowAccessor("GuiMainMenu", [] { return static_cast<GuiAppContainer*>(GUIMAINMENU()); });
    CreateGameWindows();
    GuiMainMenu* menu = OpenMenu();
    Made("GuiDate")->Open();
    // Opening may take several updates, so both states count as open. The check makes sure that
    // hiding has something to close.
    ASSERT_TRUE(Made("GuiDate")->IsOpen() || Made("GuiDate")->IsOpening());
    HideAllWindows();
    HideAllWindows();
    EXPECT_FALSE(Made("GuiDate")->IsOpen() || Made("GuiDate")->IsOpening());
    // The main menu is not a window a location change closes.
    EXPECT_TRUE(menu->IsOpen() || menu->IsOpening());
    // A listed window without an accessor until now is not made by hiding.
    EXPECT_EQ(Made("GuiNotice")->builds, 0);
}

// Continue needs a last save named in the current user's folder, while load is satisfied by a
// saved game in any user's folder. The cases separate the two: an autosave with an empty last save
// enables load but not continue.
TEST_F(FrontEndTest, MenuButtonsFollowTheSavedGamesOfTheUsers)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        bool continueEnabled, loadEnabled;
    };
    // A profile counts as a user if its name has a hyphen before the number, so "anna.usr" is
    // passed over and its last save with it. The key "LastSave" and the ending ".QV2" show that
    // case does not matter. The damaged file is given with its length, as its first byte is zero
    // and would otherwise end the string.
    const Case cases[] = {
        {"nothing saved", {}, false, false},
        {"no users: a last save alone does not count", {{"anna/lastsavedfile.ini", "lastsave = game1\n"}}, false,
         false},
        {"a user with an empty last save and an autosave",
         {{"anna-2.usr", "p"}, {"anna/lastsavedfile.ini", "lastsave =\n"}, {"anna/autosave.qv2", "s"}}, false, true},
        {"a user with a last save, key in any case",
         {{"anna-2.usr", "p"}, {"anna/lastsavedfile.ini", "LastSave = game1\n"}, {"anna/game1.qv2", "s"}}, true,
         true},
        {"a saved game in another user's folder", {{"anna-2.usr", "p"}, {"bob/old.QV2", "s"}}, false, true},
        {"a profile name without hyphen", {{"anna.usr", "p"}, {"anna/lastsavedfile.ini", "lastsave = g\n"}}, false,
         false},
        {"a damaged last-save file", {{"anna-2.usr", "p"}, {"anna/lastsavedfile.ini", std::string("\0\xff\x01=", 4)}},
         false, false},
    };
    MenuTable();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty folder, or files of the case before would enable its
        // buttons.
        std::filesystem::remove_all(m_folder + "/save");
        std::filesystem::create_directories(m_folder + "/save");
        for (const auto& [name, bytes] : c.files)
            Save(name, bytes);
        // The scan has to follow the writing of the files and come before the menu asks for the
        // users.
        USERMANAGER()->ScanUsers();
        GuiMainMenu* menu = OpenMenu();
        menu->UpdateButtons();
        ASSERT_NE(menu->m_pContinue, nullptr);
        EXPECT_EQ(menu->m_pContinue->IsEnabled(), c.continueEnabled);
        EXPECT_EQ(menu->m_pLoad->IsEnabled(), c.loadEnabled);
        // The next case must not inherit the users or the current user found here.
        USERMANAGER()->Destroy();
    }
}

// Name and number come from the file name: "bob-7.usr" is user 7 called bob. Profiles in
// subfolders are found too, while "no-id.usr" has no number after its hyphen and is left out,
// which makes two users and not three.
TEST_F(FrontEndTest, TheNewestProfileBecomesTheCurrentUser)
{
    Save("anna-2.usr");
    Save("sub/bob-7.usr");
    Save("no-id.usr");
    // Files written one after the other can carry almost the same time, so anna's profile is set
    // two hours back to make bob's clearly the newest.
    std::filesystem::last_write_time(m_folder + "/save/anna-2.usr",
                                     std::filesystem::last_write_time(m_folder + "/save/sub/bob-7.usr") -
                                         std::chrono::hours(2));
    UserManager* users = USERMANAGER();
    EXPECT_EQ(users->FindLastUsedUser(), 7u);
    EXPECT_EQ(users->GetUserName(7), u"bob");
    EXPECT_EQ(users->GetUserName(2), u"anna");
    EXPECT_EQ(users->GetUsers().size(), 2u);
    EXPECT_EQ(users->GetUserName(3), u"");
    // With no profile at all a fresh manager answers 1. An unknown number, as above, gives an
    // empty name.
    std::filesystem::remove_all(m_folder + "/save");
    users->Destroy();
    EXPECT_EQ(USERMANAGER()->FindLastUsedUser(), 1u);
}

TEST_F(FrontEndTest, ContinuingRefusesFilesThatAreNoGameAndChangesNoFile)
{
    struct Case
    {
        const char* what;
        int autosaveAge, manualAge; // hours; -1: no such file
        const char* lastSave;
        const char* chosen; // null: nothing to continue
    };
    const Case cases[] = {
        {"the newer manual save", 2, 1, "game1", "anna\\game1.qv2"},
        {"the newer autosave", 1, 2, "game1", "anna\\autosave.qv2"},
        {"equal stamps: the manual save", 1, 1, "game1", "anna\\game1.qv2"},
        {"no last save: the autosave", 1, -1, "", "anna\\autosave.qv2"},
        {"neither", -1, -1, "", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_folder + "/save");
        Save("anna-2.usr");
        Save("anna/lastsavedfile.ini", std::string("lastsave = ") + c.lastSave + "\n");
        // Taken once per case, so that equal ages give exactly equal stamps.
        const auto now = std::filesystem::file_time_type::clock::now();
        for (const auto& [file, age] : {std::pair{"anna/autosave.qv2", c.autosaveAge}, {"anna/game1.qv2", c.manualAge}})
            if (age >= 0)
            {
                // The time is set after the file is written, since writing stamps it anew. An age
                // of -1 leaves the file out altogether.
                Save(file);
                std::filesystem::last_write_time(m_folder + "/save/" + file, now - std::chrono::hours(age));
            }
        USERMANAGER()->ScanUsers();
        // Read after the scan and before continuing, so a difference below can come from
        // ContinueLastGame alone.
        const std::string profile = testsupport::ReadFile(m_folder + "/save/anna-2.usr");
        records.Texts().clear();
        // None of these files is a game: whichever is chosen is refused before the profile
        // is touched (the choice itself is the user manager's test).
        EXPECT_FALSE(USERMANAGER()->ContinueLastGame());
        EXPECT_EQ(testsupport::ReadFile(m_folder + "/save/anna-2.usr"), profile);
        USERMANAGER()->Destroy();
    }
}

TEST_F(FrontEndTest, TheUserManagerNeedsItsConfigurationAndScansOnlyOffline)
{
    Save("anna-2.usr");
    // Without usermanager.ini Initialize has to report failure, even though there is a user to be
    // found.
    EXPECT_FALSE(USERMANAGER()->Initialize());
    UseData({{"usermanager.ini", "maxnumanimal = 3\n"}});
    for (uint32 mode : {uint32(BaseApplication::kClient), uint32(BaseApplication::kNoNetwork)})
    {
        // Initialize looks at the mode, so it is set first, and the manager is destroyed to start
        // again without a current user. As a client it keeps 0 because nothing is scanned; offline
        // it finds "anna-2.usr" and takes 2.
        m_app.m_uNetworkMode = mode;
        USERMANAGER()->Destroy();
        ASSERT_TRUE(USERMANAGER()->Initialize());
        EXPECT_EQ(USERMANAGER()->m_uMaxNumAnimal, 3);
        EXPECT_EQ(USERMANAGER()->m_uCurrentUserId, mode == BaseApplication::kClient ? 0u : 2u);
    }
}

TEST_F(FrontEndTest, ArrowKeysWalkTheEnabledButtonsInScreenOrderAndEnterPressesTheFocusedOne)
{
    // The rows out of their screen order: the keys follow the positions, not the table.
    std::string table = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n";
    // From top to bottom the order is continuegame, load, freeplay, campaign, settings, exitgame,
    // which differs from the order of these rows.
    for (const auto& [name, y] : {std::pair{"exitgame", 450}, {"campaign", 350}, {"continuegame", 200},
                                  {"settings", 400}, {"load", 250}, {"freeplay", 300}})
        table += std::string("Button||") + name + "||400|" + std::to_string(y) + "|200|40\n";
    Table("mainmenu", table);
    Save("anna-2.usr");
    Save("anna/lastsavedfile.ini", "lastsave = game1\n");
    Save("anna/game1.qv2");
    USERMANAGER()->ScanUsers();
    GuiMainMenu* menu = OpenMenu();
    FrontendHost::Install(&s_loadCounter);
    s_iLoadCommands = 0;
    using Field = gui::Button* GuiMainMenu::*;
    // Pointers to the members rather than to the buttons, so the walk reads the menu's current
    // button at each step.
    const Field kContinue = &GuiMainMenu::m_pContinue, kLoad = &GuiMainMenu::m_pLoad,
                kFreeplay = &GuiMainMenu::m_pFreeplay, kCampaign = &GuiMainMenu::m_pCampaign,
                kSettings = &GuiMainMenu::m_pSettings, kExit = &GuiMainMenu::m_pExit;
    // Each step is a key and the button that must have the focus after it. The focus carries over
    // from one walk to the next.
    const auto walk = [&](const char* what, const std::vector<std::pair<int32, Field>>& steps) {
        int index = 0;
        for (const auto& [key, focus] : steps)
        {
            Key(key);
            EXPECT_EQ(manager->GetFocus(), menu->*focus) << what << ", step " << index++;
        }
    };

    // All enabled: an arrow while nothing is focused enters at the top; down and right go
    // on, up and left go back, both round at the ends.
    menu->UpdateButtons();
    // The codes are 37 left, 38 up, 39 right and 40 down. The first 40 enters at continuegame;
    // later 40 leads from exitgame round to continuegame, and 38 from there back to exitgame.
    walk("all enabled", {{40, kContinue}, {40, kLoad}, {39, kFreeplay}, {40, kCampaign}, {40, kSettings}, {40, kExit},
                         {40, kContinue}, {38, kExit}, {37, kSettings}, {39, kExit}, {39, kContinue}});
    // Enter presses the focused button only.
    walk("to load", {{40, kLoad}});
    // 13 is Enter. The focus is on load, so the installed host must get exactly one load command.
    Key(13);
    EXPECT_EQ(s_iLoadCommands, 1);

    // Nothing saved any more: the focused "load" and "continuegame" are disabled and skipped,
    // and so is a button disabled in between.
    std::filesystem::remove_all(m_folder + "/save");
    // UpdateButtons must leave this button disabled: the walk below goes from freeplay straight to
    // settings.
    menu->m_pCampaign->SetEnabled(false);
    menu->UpdateButtons();
    // The focused button was just disabled and has to give up the focus, or Enter would still
    // press it.
    EXPECT_EQ(manager->GetFocus(), nullptr);
    // The up key also enters at the top when nothing is focused, and the first enabled button is
    // now freeplay. Going down from exitgame skips continuegame and load and lands on freeplay
    // again.
    walk("three disabled", {{38, kFreeplay}, {40, kSettings}, {40, kExit}, {40, kFreeplay}, {37, kExit}});
    FrontendHost::Install(nullptr);
}

TEST_F(FrontEndTest, MenuActionsAndAMissingElement)
{
    MenuTable("campaign");
    records.Texts().clear();
    GuiMainMenu* menu = OpenMenu();
    // Reported and blank: the menu still loads.
    EXPECT_TRUE(menu->IsOpen() || menu->IsOpening());
    EXPECT_TRUE(records.Has("campaign"));
    // The member is still set although its row is missing, so code that uses the button needs no
    // check of its own.
    ASSERT_NE(menu->m_pCampaign, nullptr);

    // Free play without the avatar scene: the menu closes and nothing starts, one console record.
    records.Texts().clear();
    // FireEvent queues the click and DispatchEvents delivers it; the menu reacts after the second
    // call.
    menu->m_pFreeplay->FireEvent(gui::evtClicked);
    manager->DispatchEvents();
    EXPECT_TRUE(menu->IsClosing() || menu->IsClosed());
    EXPECT_EQ(records.Texts().size(), 1u);
    menu->Open();

    s_iLoadCommands = 0;
    // No host is installed at this point, and the command must simply come back.
    menu->OnLoad();
    FrontendHost::Install(&s_loadCounter);
    menu->m_pLoad->FireEvent(gui::evtClicked);
    manager->DispatchEvents();
    EXPECT_EQ(s_iLoadCommands, 1);
    FrontendHost::Install(nullptr);

    // The backdrop follows the flag once loaded.
    menu->SetBackscreenVisible(true);
    EXPECT_TRUE(menu->m_pBackscreen->IsVisible());
    menu->SetBackscreenVisible(false);
    EXPECT_FALSE(menu->m_pBackscreen->IsVisible());
}

// Each block is a heading line and the body lines after it, up to an empty line. Both lists must
// stay equally long, so a heading without text gets an empty body.
TEST_F(FrontEndTest, CreditsSplitIntoBlocks)
{
    struct Case
    {
        const char* what;
        std::u16string text;
        std::vector<std::u16string> headings, bodies;
    };
    // Longer than the 1999 characters taken as one line. The first 1999 become the heading and the
    // remaining 501 the body, as if they stood on a line of their own.
    const std::u16string longLine(2500, u'a');
    // A line of at most one character ends a block: the "\r" left of an empty CRLF line does so,
    // and so does the "x" after T1, which is dropped. Headings lose the line feed but keep a "\r",
    // and a last line without a line feed gets one.
    const Case cases[] = {
        {"CRLF lines", u"Team\r\nA\r\n\r\nMusic\r\nB\r\n", {u"Team\r", u"Music\r"}, {u"A\r\n", u"B\r\n"}},
        {"two empty lines and a one-character line", u"T1\nx\n\n\nT2\nb1\nb2", {u"T1", u"T2"}, {u"", u"b1\nb2\n"}},
        {"a long line goes on as the next", longLine + u"\n", {longLine.substr(0, 1999)},
         {longLine.substr(1999) + u"\n"}},
        {"empty", u"", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        WStringList headings;
        WStringList bodies;
        GuiCredits::SplitBlocks(WString(c.text.begin(), c.text.end()), headings, bodies);
        // Copied into standard strings so that they can be compared with the expected lists.
        std::vector<std::u16string> gotHeadings;
        std::vector<std::u16string> gotBodies;
        for (const WString& heading : headings)
            gotHeadings.emplace_back(heading.begin(), heading.end());
        for (const WString& body : bodies)
            gotBodies.emplace_back(body.begin(), body.end());
        EXPECT_EQ(gotHeadings, c.headings);
        EXPECT_EQ(gotBodies, c.bodies);
    }
}

TEST_F(FrontEndTest, CreditsComeFromTheFirstFolderWithTextAndAReleaseQuits)
{
    // UTF-16 in the second folder; the first has an empty file.
    std::string text{'\xFF', '\xFE'};
    for (char ch : std::string("Team\r\nA\r\n\r\nMusic\r\nB\r\n"))
        text += {ch, '\0'};
    WriteRaw("t1/credits_en.txt", "");
    WriteRaw("t2/credits_en.txt", text);
    // The order of the folders is the order of the search. The empty file in t1 must not end it.
    LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/t1"), Sys(m_folder + "/t2")}, false);
    EXPECT_EQ(GuiCredits::ReadCreditsText().substr(0, 6), u"Team\r\n");

    MenuTable();
    Table("credits", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                     "Picture||creditsbackscreen||0|0|1024|768\n");
    GuiMainMenu* menu = OpenMenu();
    GuiCredits* credits = GUICREDITS();
    credits->LoadGuiLayer(true);
    m_app.m_bRunning = true;
    // Leaving the menu does not stop the program yet: it closes the menu and shows the credits,
    // which then end it.
    menu->OnExit();
    ASSERT_NE(credits->m_pHeadings, nullptr);
    // 0.5 s each of fade-in, hold, fade-out and pause.
    EXPECT_EQ(credits->m_pHeadings->GetTicksPerText(), 100);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(m_app.m_bRunning);
    // A press goes by; its release ends the program, a key's as a mouse button's.
    manager->KeyPress(Event(evtKeyPress, 65));
    EXPECT_TRUE(m_app.m_bRunning);
    manager->KeyRelease(Event(evtKeyRelease, 65));
    EXPECT_FALSE(m_app.m_bRunning);
    // Set again because the key's release has just ended the run; the mouse button is tested from
    // the same start.
    m_app.m_bRunning = true;
    MoveTo(500, 400);
    manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
    EXPECT_TRUE(m_app.m_bRunning);
    manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    EXPECT_FALSE(m_app.m_bRunning);

    // No credits text anywhere: the program ends at once.
    WriteRaw("t2/credits_en.txt", "");
    m_app.m_bRunning = true;
    // The text is read when the credits are shown, so the file emptied just above is noticed
    // without loading the language again.
    credits->Show();
    EXPECT_FALSE(m_app.m_bRunning);
}

// Continue writes the player's choices into the avatar and gives the user the free game's
// quest; without an avatar nothing starts. Here no quest file exists: the new avatar goes,
// the window closes and a later continue may try again.
TEST_F(FrontEndTest, FreePlayWithoutItsQuestDropsTheAvatar)
{
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // Ports and the avatar are looked up by these flags; the keys are registered before the first
    // object is added.
    for (HashKey key : {PORT, AVATAR})
        objects->AddIndexKey(key);
    // The number and the flag are set before the object joins the manager. Callers use the
    // returned object to add what their case needs.
    const auto add = [&](uint32 id, const char16_t* name, const char16_t* folder, const char* flag)
    {
        GameObjectPtr object(GameObject::New(name, folder, false));
        object->SetId(id);
        object->AddVariable<bool>(flag, true);
        objects->AddObject(object);
        return object;
    };
    // This airport has no continent name and must not be offered: the first one listed is fra,
    // although it was added second.
    add(11, u"nowhere", u"port", "port");
    add(12, u"fra", u"port", "port")->AddVariable<String>("continentname", "europe");

    SampleTables({"freeplayselection", "freeplayselectionentry"});
    UseData({{"balance/..ini", "defaultdifficultylevel = 1\nmaxdifficultylevel = 3\n"}});
    GuiFreeplaySelection* window = GUIFREEPLAYSELECTION();
    window->LoadGuiLayer(true);
    window->Open();
    EXPECT_EQ(window->GetSelectedPort(), WString(u"fra")) << "the first listed airport";
    window->StartFreePlay();
    EXPECT_TRUE(window->IsOpen() || window->IsOpening()) << "no avatar";

    GameObjectPtr avatar = add(20, u"pilot", u"user", "avatar");
    avatar->AddVariable<uint16>("difficultylevel", 0);
    avatar->AddVariable<bool>("nosabotage", false);
    window->Open();
    // The highest level the balance file allows, and different from the avatar's 0, so the value
    // read back must come from the window.
    window->m_uLevel = 3;
    window->m_bSabotage = false;
    window->StartFreePlay();
    // The local pointer keeps the object alive after the manager has dropped it, so its values can
    // still be read.
    EXPECT_EQ(avatar->GetVariable<uint16>(DIFFICULTYLEVEL), 3);
    // The window stores whether sabotage is allowed and the avatar whether it is not, so false
    // here has to become true there.
    EXPECT_TRUE(avatar->GetVariable<bool>(NOSABOTAGE));
    EXPECT_EQ(objects->PeekObject(20), nullptr) << "the avatar is destroyed";
    EXPECT_TRUE(window->IsClosing() || window->IsClosed());
    // The flag must be cleared after the failure, or a later continue would be taken for a start
    // still under way.
    EXPECT_FALSE(window->IsStarting());

    // Lets go of the last reference held here before the manager is emptied. The selection window
    // is destroyed by hand because TearDown does not know it.
    avatar = GameObjectPtr();
    objects->RemoveAllObjects(false);
    window->Destroy();
}
