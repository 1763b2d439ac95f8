/*
 * Runs the user manager's saving, continuing, loading and releasing against files on disk, then
 * compares file bytes, object counts and log records. The fixture creates one user with an avatar
 * and a profile, and replaces two hooks: the time comes from g_now, and entering a state is only
 * recorded in g_entered. A successful load therefore ends with the save copied over the profile
 * and the old game released; tests that need the loaded objects call LoadCurrentUser themselves.
 * The dialog tests queue script steps first and then open the menu, because the steps answer its
 * modal loop.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/base/gui/GuiDataFixture.h"

#include "base/gui/Button.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/RouteManager.h"
#include "game/economy/MarketplaceController.h"
#include "game/events/MessageSystem.h"
#include "platform/win32/ReplacementFile.h"
#include "platform/win32/Win32.h"
#include "tests/game/users/UserTestSupport.h"

namespace
{
namespace fs = std::filesystem;

// The time the user manager sees, in seconds. Tests move it by hand, so none has to wait. SetUp
// starts it at 1,000,000, well away from 0, which one test uses as the mark for a save time not
// yet written.
int64 g_now = 0;
int64 Now()
{
    return g_now;
}

// The arguments of the last call to the enter-state hook and the number of calls. A count of 0
// proves that a refused load never got as far as entering a state.
struct Entered
{
    String state;
    WString file;
    int count = 0;
};
Entered g_entered;
// Answers true, so the user manager takes the state as entered although nothing has loaded the
// profile. That leaves the object manager without an avatar until a test calls LoadCurrentUser.
bool RecordEnter(const String& state, const WString& file)
{
    g_entered.state = state;
    g_entered.file = file;
    ++g_entered.count;
    return true;
}

// The user "anne" (id 2) with her avatar and profile, and saves made of her game.
class SaveGame : public usertest::UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        g_now = 1'000'000;
        g_entered = Entered();
        m_users.now = &Now;
        m_users.enterState = &RecordEnter;
        USERMANAGER()->CreateUserId(u"anne");
        m_avatar = MakeAvatar(u"anne", 2);
        // Puts the profile on disk before each test. Loading a save is refused when the user has
        // no profile, so the load tests depend on this.
        ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    }
    void TearDown() override
    {
        // The fault is global to the process. Clearing it here as well keeps a test that ends
        // early from making file operations fail in the tests after it.
        win32::SetFileFault(win32::FileFault::None);
        m_users.enterState = nullptr;
        UserTest::TearDown();
    }
    // The profile is the file of the running game, while a save is a file of its own in the user's
    // folder. Loading copies the save over the profile, so comparing the bytes of the two shows
    // which save was taken.
    std::string Profile() const { return SavePath("anne-2.usr"); }
    std::string Game(const std::string& name) const { return SavePath("anne/" + name + ".qv2"); }
    // A save game whose avatar carries mark, so that saves differ.
    void MakeSave(const std::string& name, const char16_t* mark)
    {
        m_avatar->GetVariable<WString>(OBJECTNAME) = mark;
        // The name "autosave" selects Autosave, which leaves lastsavedfile.ini as it is; any other
        // name goes through SaveGameAs, which writes it. ContinueTakesTheNewerSave relies on this:
        // after both saves the record must still name the manual one.
        if (name == "autosave")
            ASSERT_TRUE(USERMANAGER()->Autosave());
        else
            ASSERT_TRUE(USERMANAGER()->SaveGameAs(ToWide(name)));
    }
    static void SetTime(const std::string& path, int seconds)
    {
        // Saves made right after one another could get equal or unpredictable stamps, so tests set
        // them. The clock's epoch differs between standard libraries, and only the distance
        // counts: 20 and 10 give two files ten seconds apart.
        fs::last_write_time(path, fs::file_time_type(std::chrono::seconds(1'700'000'000 + seconds)));
    }

    GameObjectPtr m_avatar;
};

TEST_F(SaveGame, AutosaveFollowsTheInterval)
{
    UserManager* users = USERMANAGER();
    users->m_iLastSaveTime = g_now;
    users->SetAutosaveInterval(0);
    // A hundred minutes would exceed any interval used here, so the false below can only come from
    // the interval 0.
    g_now += 100 * 60;
    EXPECT_FALSE(users->IsAutosaveDue()) << "0 switches it off";

    // The interval is in minutes and the clock in seconds. With 10, the 540 seconds after nine
    // minutes are too few; 60 more make exactly 600, and the limit itself already counts as due.
    users->SetAutosaveInterval(10);
    users->m_iLastSaveTime = g_now;
    g_now += 9 * 60;
    EXPECT_FALSE(users->IsAutosaveDue());
    g_now += 60;
    EXPECT_TRUE(users->IsAutosaveDue());
    ASSERT_TRUE(users->Autosave());
    EXPECT_TRUE(fs::exists(Game("autosave")));
    EXPECT_EQ(users->m_iLastSaveTime, g_now);
    EXPECT_FALSE(users->IsAutosaveDue()) << "the interval starts again";

    // A game given up (its start failed) is not autosaved until its user is released.
    g_now += 10 * 60;
    // The ten minutes added above would make an autosave due, so the false that follows comes from
    // giving up alone. ReleaseUser lifts the block without touching the save time, and the same
    // ten minutes count again.
    users->GiveUpGame();
    EXPECT_FALSE(users->IsAutosaveDue());
    users->ReleaseUser();
    EXPECT_TRUE(users->IsAutosaveDue());
}

TEST_F(SaveGame, ASaveIsRememberedAndTheRecordReadInAnyCase)
{
    MakeSave("first", u"one");
    EXPECT_TRUE(fs::exists(Game("first")));
    // The record holds the title without folder or extension and ends in CR LF, while the cases
    // below show that reading also accepts a lone LF.
    EXPECT_EQ(testsupport::ReadFile(SavePath("anne/lastsavedfile.ini")), "lastsave=first\r\n");
    WString name;
    const struct
    {
        const char* text;
        const char16_t* name;
    } cases[] = {
        {"LASTSAVE=first\r\n", u"first"},
        {"LastSave = mine\n", u"mine"},
        {"other=x\n", u""},
        {"lastsave=..\\x\n", u""},
        {"lastsave=../x\n", u""},
        {"lastsave=..\n", u""},
    };
    for (const auto& c : cases)
    {
        testsupport::WriteFile(SavePath("anne/lastsavedfile.ini"), c.text);
        // One name variable serves all cases. It still holds "mine" when "other=x" is read, so the
        // function has to empty it when there is no usable entry, not just leave it alone. Entries
        // that lead out of the user's folder count as unusable, with either slash or as a bare
        // "..".
        USERMANAGER()->ReadLastSavedFile(name);
        EXPECT_EQ(name, c.name) << c.text;
    }
    // A name with folders or an extension saves under its plain title.
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"C:\\elsewhere\\second.qv2"));
    EXPECT_TRUE(fs::exists(Game("second")));
    // Nothing is left of ".." that could serve as a title, so the save is refused instead of being
    // written somewhere else.
    EXPECT_FALSE(USERMANAGER()->SaveGameAs(u".."));
}

// The newer of autosave and last manual save continues; equal stamps take the manual one.
TEST_F(SaveGame, ContinueTakesTheNewerSave)
{
    EXPECT_FALSE(USERMANAGER()->ContinueLastGame()) << "nothing to continue";
    MakeSave("first", u"manual");
    MakeSave("autosave", u"auto");
    const std::string manual = testsupport::ReadFile(Game("first"));
    const std::string autosave = testsupport::ReadFile(Game("autosave"));
    // If both saves had the same bytes, the comparisons in the loop could not tell which one was
    // continued.
    ASSERT_NE(manual, autosave);
    const struct
    {
        int manual;
        int autosave;
        // Refers to one of the two strings read above, which therefore have to outlive this table.
        const std::string& expected;
    } cases[] = {{20, 10, manual}, {10, 20, autosave}, {15, 15, manual}};
    for (const auto& c : cases)
    {
        SetTime(Game("first"), c.manual);
        SetTime(Game("autosave"), c.autosave);
        // Set to 0 so that the check after the call proves ContinueLastGame itself writes the
        // time. The autosave interval then counts from the moment the game was continued.
        USERMANAGER()->m_iLastSaveTime = 0;
        ASSERT_TRUE(USERMANAGER()->ContinueLastGame());
        EXPECT_EQ(testsupport::ReadFile(Profile()), c.expected) << c.manual << " " << c.autosave;
        EXPECT_EQ(USERMANAGER()->m_iLastSaveTime, g_now);
    }
    // Only an autosave: it continues.
    fs::remove(SavePath("anne/lastsavedfile.ini"));
    // The manual save still exists, and its stamp equals the autosave's since the last case (15
    // and 15), a tie it would win. Without the record it is not known as the last save, so the
    // autosave is taken.
    EXPECT_TRUE(USERMANAGER()->ContinueLastGame());
    EXPECT_EQ(testsupport::ReadFile(Profile()), autosave);
}

// A damaged save, a user without profile and a failed copy change nothing: no release,
// no replaced profile.
TEST_F(SaveGame, RefusedLoadsKeepTheRunningGame)
{
    MakeSave("first", u"good");
    const std::string good = testsupport::ReadFile(Game("first"));
    testsupport::WriteFile(Game("cut"), good.substr(0, good.size() / 2));
    std::string flipped = good;
    // Turns the tag <size.l> into <xize.l>. The file keeps its length, so this damage shows only
    // when the content is read, unlike the file cut in half.
    flipped[flipped.find("<size.l>") + 1] = 'x';
    testsupport::WriteFile(Game("flipped"), flipped);
    // Readable text that names another game, so it must be refused for what it says and not for
    // its form.
    testsupport::WriteFile(Game("foreign"), "<game.st>chess</game.st>\n");
    // Gives the profile another mark than the save "first". If a refused load replaced the profile
    // after all, its bytes would differ from those kept here.
    m_avatar->GetVariable<WString>(OBJECTNAME) = u"running";
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string profile = testsupport::ReadFile(Profile());
    const std::size_t objects = ObjectCount();
    objecttest::LogCapture log;
    // No file named "absent" is ever written: a missing save has to be refused just like a damaged
    // one.
    for (const char* name : {"cut", "flipped", "foreign", "absent"})
    {
        EXPECT_FALSE(USERMANAGER()->LoadSaveGame(Sys(Game(name)))) << name;
        EXPECT_EQ(ObjectCount(), objects) << name;
        EXPECT_EQ(testsupport::ReadFile(Profile()), profile) << name;
    }
    EXPECT_TRUE(Logged("textloadfailed"));
    // A continue that would take the damaged one refuses likewise.
    testsupport::WriteFile(SavePath("anne/lastsavedfile.ini"), "lastsave=cut\n");
    EXPECT_FALSE(USERMANAGER()->ContinueLastGame());
    EXPECT_EQ(testsupport::ReadFile(Profile()), profile);

    // The copy fails at its rename: the profile stays whole, no temporary file remains.
    win32::SetFileFault(win32::FileFault::Rename);
    EXPECT_FALSE(USERMANAGER()->ActivateSaveGame(Sys(Game("first"))));
    win32::SetFileFault(win32::FileFault::None);
    EXPECT_EQ(testsupport::ReadFile(Profile()), profile);
    // Looks through the folder that holds the profile, where the copy would leave its temporary
    // file; the iterator does not descend into the user's own folder.
    for (const auto& entry : fs::directory_iterator(SavePath("")))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    // Without a profile nothing is released.
    fs::remove(Profile());
    // The save is whole and the file fault is off again, so the missing profile is the only ground
    // left for refusing.
    EXPECT_FALSE(USERMANAGER()->LoadSaveGame(Sys(Game("first"))));
    EXPECT_EQ(ObjectCount(), objects);
    // The counter is reset only in SetUp, so this one check covers every refusal in the test.
    EXPECT_EQ(g_entered.count, 0);
}

// The profile's first object is the player's avatar; a save in which it cannot be made is
// damaged, whatever else it holds: it would load on a rival airline's avatar.
TEST_F(SaveGame, ASaveWhosePlayersAvatarCannotBeMadeIsRefused)
{
    Make(u"airline", u"rival");
    Make(u"fra", u"port");
    MakeSave("first", u"good");
    const std::string good = testsupport::ReadFile(Game("first"));
    // Objects are numbered from 0, so "<1>" opens the second one; whatever stands before it
    // belongs to the first.
    ASSERT_LT(good.find("<name.st>default</name.st>"), good.find("<1>")) << "the avatar comes first";
    const struct
    {
        const char* what;
        const char* from;
        const char* to;
    } cases[] = {
        {"its folder damaged", "<folder.st>user</folder.st>", "<folder.st>xuser</folder.st>"},
        {"an entry that is no avatar", "<name.st>default</name.st>\n  <folder.st>user</folder.st>",
         "<name.st>jeep</name.st>\n  <folder.st>car</folder.st>"},
        {"another player's number", "<playernumber.l>0</playernumber.l>",
         "<playernumber.l>1</playernumber.l>"},
    };
    const std::size_t objects = ObjectCount();
    const std::string profile = testsupport::ReadFile(Profile());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string damaged = good;
        // The first match is the one changed, and the player's avatar is written first, so the
        // damage hits its entry and not the rival's. The second case spans a line break and two
        // spaces of indentation; the check below fails if the save's layout stops matching.
        const std::size_t at = damaged.find(c.from);
        ASSERT_NE(at, std::string::npos);
        damaged.replace(at, std::strlen(c.from), c.to);
        testsupport::WriteFile(Game("damaged"), damaged);
        // A new capture for each case, so a message logged by an earlier case cannot satisfy the
        // check.
        objecttest::LogCapture log;
        // Refused with the box before the running game or the profile is touched.
        EXPECT_FALSE(USERMANAGER()->LoadSaveGame(Sys(Game("damaged"))));
        EXPECT_TRUE(Logged("textloadfailed"));
        EXPECT_EQ(ObjectCount(), objects);
        EXPECT_EQ(testsupport::ReadFile(Profile()), profile);
        EXPECT_EQ(g_entered.count, 0);
    }
}

// A load releases the game before it: loaded twice, the same save holds the same objects.
TEST_F(SaveGame, ALoadAfterALoadHoldsTheSameObjects)
{
    Make(u"airline", u"rival");
    Make(u"b", u"rival");
    Make(u"fra", u"port");
    Make(u"tourist", u"passenger");
    MakeSave("first", u"good");
    // Counts objects by folder and name, such as "port\fra", and leaves out the ids, because a
    // load gives its objects new ones.
    const auto census = [] {
        std::map<std::string, int> kinds;
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            ++kinds[std::string(ToNarrow(object->GetFolder() + u"\\" + object->GetName()))];
        return kinds;
    };
    std::vector<std::map<std::string, int>> loads;
    // The first round replaces the game built by hand, the other two replace a loaded game. An
    // object that survived a release would raise its count, for example two of "rival\airline"
    // where one is expected.
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_TRUE(USERMANAGER()->LoadSaveGame(Sys(Game("first"))));
        ASSERT_TRUE(USERMANAGER()->LoadCurrentUser()) << "as the state's entry loads it";
        loads.push_back(census());
    }
    // Fixed numbers for the first load; without them three loads that brought back nothing would
    // also be equal.
    EXPECT_EQ(loads[0]["rival\\airline"], 1);
    EXPECT_EQ(loads[0]["port\\fra"], 1);
    EXPECT_EQ(loads[1], loads[0]);
    EXPECT_EQ(loads[2], loads[0]);
}

// A staff member hired while playing (an actor of the avatar, player 0's) comes back from its
// save with the user's actors; loading the save makes it the profile, which a start into a
// location loads.
TEST_F(SaveGame, AHiredStaffMemberComesBackWithItsSave)
{
    MakeSave("first", u"good");
    GameObjectPtr pilot = Make(u"pilot1", u"staff\\employees");
    // Enters the pilot among the avatar's objects. Saving follows that link, and the last check of
    // this test finds the pilot again through USERACTORLIST.
    ASSERT_TRUE(USERMANAGER()->AddUserObject(m_avatar->GetId(), pilot->GetId(), false));
    ASSERT_TRUE(pilot->HasVariable<int32>(PLAYERNUMBER));
    pilot->GetVariable<int32>(PLAYERNUMBER) = 0;
    MakeSave("hired", u"good");
    ASSERT_TRUE(USERMANAGER()->LoadSaveGame(Sys(Game("hired"))));
    EXPECT_EQ(testsupport::ReadFile(Profile()), testsupport::ReadFile(Game("hired")));
    ASSERT_TRUE(USERMANAGER()->LoadCurrentUser());
    // The load released the game m_avatar belongs to, so the avatar has to be fetched again.
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    ASSERT_TRUE(avatar);
    std::vector<GameObjectPtr> hired;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object->GetName() == u"pilot1")
            hired.push_back(object);
    // Exactly one: the pilot is neither lost nor made twice, once from the save and once left over
    // from the game before.
    ASSERT_EQ(hired.size(), 1u);
    EXPECT_TRUE(hired[0]->GetBoolVariable(STAFF));
    EXPECT_EQ(hired[0]->GetVariable<int32>(PLAYERNUMBER), 0);
    EXPECT_EQ(hired[0]->GetVariable<String>(KIND), "pilot");
    // The list has to name the pilot by the id it received in this load, not by the one it had
    // when saved.
    EXPECT_EQ(Ids(avatar, USERACTORLIST), STDvector<uint32>{hired[0]->GetId()});
}

TEST_F(SaveGame, ALoadedSaveEntersTheStateItNames)
{
    MakeSave("first", u"good");
    ASSERT_TRUE(USERMANAGER()->LoadSaveGame(Sys(Game("first"))));
    EXPECT_EQ(testsupport::ReadFile(Profile()), testsupport::ReadFile(Game("first")));
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    EXPECT_FALSE(avatar) << "released; the state's entry loads the profile";
    EXPECT_EQ(g_entered.count, 1);
    EXPECT_EQ(g_entered.state, "airport") << "the profile names no state";
    EXPECT_EQ(g_entered.file, u"");

    // The avatar, always the profile's first object, names where the game goes on.
    testsupport::WriteFile(Profile(), "<game.st>qv2</game.st>\n<objects>\n<0>\n"
                                      "<applocation.wst>4c006f0075006e00670065005f004100</applocation.wst>\n"
                                      "<appstate.st>lounge</appstate.st>\n</0>\n</objects>\n");
    // This time the profile names a state, so the hook receives "lounge" instead of the "airport"
    // used when there is none.
    ASSERT_TRUE(USERMANAGER()->LoadStateAndUser());
    EXPECT_EQ(g_entered.state, "lounge");
    EXPECT_EQ(g_entered.file, u"lounge_a.loc");
}

TEST_F(SaveGame, TheReleaseReportsAndDestroysWhatItDidNotReach)
{
    // Marked as a user object below but never linked to the avatar, so a release that only follows
    // the avatar's lists would miss it.
    GameObjectPtr jeep = Make(u"jeep", u"car");
    if (jeep->HasVariable<bool>(USERSAVE))
        jeep->GetVariable<bool>(USERSAVE) = true;
    else
        jeep->AddVariable<bool>("usersave", true);
    GameObjectPtr port = Make(u"fra", u"port");
    GameObjectPtr rival = Make(u"airline", u"rival");
    objecttest::LogCapture log;
    USERMANAGER()->ReleaseUser();
    EXPECT_FALSE(Object(port->GetId()));
    EXPECT_FALSE(Object(rival->GetId()));
    EXPECT_FALSE(Object(m_avatar->GetId()));
    // The text describes what a failure would mean, not the rule: the jeep must be gone as well.
    EXPECT_FALSE(Object(jeep->GetId())) << "a user object the avatar did not reach stays for the next game";
    EXPECT_TRUE(Logged("Release current user anne"));
    EXPECT_TRUE(Logged("UM::ReleaseUser - Leftover UserSave-Object"));
    EXPECT_TRUE(Logged("UM::ReleaseUser - name: jeep "));
    EXPECT_TRUE(Logged("UM::ReleaseUser - folder: car "));
}

TEST_F(SaveGame, TheReleaseTakesTheAirlinesBusinessAndNewsWithIt)
{
    // The second-hand market leaves with the user only when it belongs to the user's game.
    auto* marketController = new MarketplaceController;
    // The test keeps a reference of its own over both rounds, so the controller outlives the
    // releases; the RemoveReference at the end gives it back.
    marketController->AddReference();
    for (const bool owned : {true, false})
    {
        SCOPED_TRACE(owned);
        // The first round's release took the avatar away, so the second needs a new one; the first
        // still uses the avatar from SetUp.
        if (!USERMANAGER()->IsCurrentUserAvatar())
            m_avatar = MakeAvatar(u"anne", 2);
        GameObjectPtr market = Make(u"jeep", u"car");
        if (!market->HasVariable<bool>(USERSAVE))
            market->AddVariable<bool>("usersave", false);
        market->GetVariable<bool>(USERSAVE) = owned;
        marketController->AddObject(market->GetId());
        ROUTEMANAGER()->m_PlayerRoutes[0].push_back(RouteManager::Route_t{"fra", "bkk"});
        ROUTEMANAGER()->m_PlayerRoutes[0].back().isrented = true;
        MESSAGESYSTEM()->AddMessage(u"manager", u"gamewon");
        MESSAGESYSTEM()->AddObjectMessage(m_avatar->GetId(), u"hungry");
        FlightEntry_t flight;
        flight.m_uFlightNumber = 7;
        FLIGHTPLANMANAGER()->StoreFlightEntry(1, flight);

        USERMANAGER()->ReleaseUser();
        // With owned true the car must be gone, with owned false it must still be found. Routes,
        // messages and flight plans are dropped in both rounds.
        EXPECT_EQ(static_cast<bool>(Object(market->GetId())), !owned);
        EXPECT_FALSE(ROUTEMANAGER()->IsRouteRented(0, "fra", "bkk"));
        EXPECT_TRUE(MESSAGESYSTEM()->GetMessages().empty());
        EXPECT_EQ(MESSAGESYSTEM()->CountObjectMessages(m_avatar->GetId()), 0u);
        EXPECT_EQ(FLIGHTPLANMANAGER()->GetPlanCount(), 0);
        // The car that does not belong to the user survives the release, so the round clears the
        // object manager itself.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    marketController->RemoveReference();
}

// The file dialog on the GUI's test doubles, its layout of the test's own; the script
// answers the modal loop.
struct FileDialog : guitest::GuiDataFixture
{
    // The dialog is a local object inside another fixture's test, so the test framework never
    // calls its SetUp and TearDown; constructor and destructor do it instead.
    FileDialog()
    {
        GuiDataFixture::SetUp();
        Table("loadsavemenu", "Picture||loadsaveback||0|0|400|300\n"
                              "Button||exit||370|0|30|30\n"
                              "Text||captiontext||10|10|300|20\n"
                              "Button||loadbutton||10|260|80|30\n"
                              "Text||loadbuttontext||10|260|80|30\n"
                              "Button||savebutton||100|260|80|30\n"
                              "Button||cancelbutton||190|260|80|30\n"
                              "Button||deletebutton||280|260|80|30\n"
                              "EditText||filename||10|220|300|20\n"
                              "ScrollableContainer||scrolltext||10|40|300|160\n"
                              "Picture||scroll_top||320|40|20|20\n"
                              "Picture||scroll_bottom||320|180|20|20\n"
                              "Picture||scroll_back||320|60|20|120\n"
                              "Picture||scroll_thumb||320|60|20|20\n");
    }
    ~FileDialog() override { GuiDataFixture::TearDown(); }
    // The test base class leaves this pure virtual; without a body no object of this type could be
    // made. It is never run as a test.
    void TestBody() override {}
    using GuiDataFixture::Character;
    using GuiDataFixture::Key;
    using GuiDataFixture::script;
    using GuiDataFixture::Sys;
    using GuiDataFixture::Table;
};

TEST_F(SaveGame, CancelledDialogsSaveAndLoadNothing)
{
    WriteData("menucontrollers/loadsavemenu.ini", "guitimemovingin = 100\nguitimemovingout = 100\n");
    StartData();
    MakeSave("first", u"good");
    const std::string profile = testsupport::ReadFile(Profile());
    const std::string remembered = testsupport::ReadFile(SavePath("anne/lastsavedfile.ini"));
    const std::size_t objects = ObjectCount();
    FileDialog dialog;
    // Counts the steps that really ran. If a menu never opened, all the "nothing changed" checks
    // below would pass without proving anything.
    int shown = 0;
    // A name typed, then Escape: the save dialog writes nothing.
    dialog.script.push_back([&] {
        ++shown;
        for (const char16_t c : std::u16string(u"second"))
            dialog.Character(c);
        dialog.Key(27);
    });
    USERMANAGER()->SaveGameMenu();
    dialog.script.push_back([&] {
        ++shown;
        dialog.Key(27);
    });
    USERMANAGER()->LoadGameMenu();
    EXPECT_EQ(shown, 2) << "both dialogs were shown";
    EXPECT_FALSE(fs::exists(Game("second")));
    EXPECT_EQ(testsupport::ReadFile(SavePath("anne/lastsavedfile.ini")), remembered);
    EXPECT_EQ(testsupport::ReadFile(Profile()), profile);
    EXPECT_EQ(ObjectCount(), objects) << "nothing released";
    EXPECT_EQ(g_entered.count, 0);
}

TEST_F(SaveGame, ATypedNameLoadsThatSaveAndADamagedOneShowsTheBox)
{
    WriteData("menucontrollers/loadsavemenu.ini", "guitimemovingin = 100\nguitimemovingout = 100\n");
    WriteData("menucontrollers/messagebox.ini", "guitimemovingin = 20\nguitimemovingout = 20\n");
    StartData();
    MakeSave("first", u"good");
    const std::string good = testsupport::ReadFile(Game("first"));
    testsupport::WriteFile(Game("cut"), good.substr(0, good.size() / 2));
    m_avatar->GetVariable<WString>(OBJECTNAME) = u"running";
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string profile = testsupport::ReadFile(Profile());
    FileDialog dialog;
    // The name typed without its extension, then Enter.
    const auto type = [&](const std::u16string& name) {
        // The step runs only after this lambda has returned, so the name is captured by value; the
        // dialog outlives the script and may be a reference.
        dialog.script.push_back([&dialog, name] {
            for (const char16_t c : name)
                dialog.Character(c);
            dialog.Key(13);
        });
    };
    // The refusal's box on the sample texts: one "Ok", which Escape answers, and every text
    // found.
    dialog.Table("messagebox", std::string("Picture||messageboxback||0|0|400|200\n") +
                                   guitest::kMessageBoxRows);
    const WString sampleTexts = dialog.Sys(std::string(SKYROUTE_SOURCE_DIR) + "/data/text");
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {sampleTexts}, false));
    std::string labels, caption, body;
    // Copies the texts out while the box is open, since it can only be read during its modal loop;
    // the checks follow once the menu has returned.
    const auto readBox = [&] {
        const gui::MessageBoxW* box = GUIMANAGER()->GetMessageBoxes().front();
        for (int32 i = 0; i < 3; ++i)
        {
            const bool shown = box->GetButton(i)->IsVisible();
            // A hidden button is written as "-", so the expected "-|-|OK" means that only the
            // third button is shown.
            labels += (i ? "|" : "") + (shown ? guitest::Narrow(box->GetButtonText(i)->GetText()) : std::string("-"));
        }
        caption = guitest::Narrow(box->GetCaptionText()->GetText());
        body = guitest::Narrow(box->GetBodyText()->GetText());
        std::erase(body, '\n'); // wrapped at the box's width
        dialog.Key(27);
    };
    objecttest::LogCapture log;
    type(u"cut");
    // Queued second because the steps are used up in order: the first answers the file dialog, and
    // the refusal then opens the box this one reads.
    dialog.script.push_back(readBox);
    USERMANAGER()->LoadGameMenu();
    EXPECT_TRUE(Logged("captionloadfailed: textloadfailed"));
    EXPECT_EQ(labels, "-|-|OK");
    EXPECT_EQ(caption, "Loading failed");
    EXPECT_EQ(body, "This saved game is damaged and cannot be loaded.");
    EXPECT_FALSE(Logged("No entry"));
    EXPECT_FALSE(GUIMANAGER()->IsModalOpen());
    EXPECT_EQ(testsupport::ReadFile(Profile()), profile);
    EXPECT_EQ(g_entered.count, 0);

    // Loading a good save in the same dialog fixture shows that the refusal left the menu usable;
    // the one entry counted belongs to this load.
    type(u"first");
    USERMANAGER()->LoadGameMenu();
    EXPECT_EQ(testsupport::ReadFile(Profile()), good);
    EXPECT_EQ(g_entered.count, 1);
}
} // namespace
