// The map selection windows on the sample layout: level headers read from their files, the
// rows' markers, the selected level's shot and start values, the credits' repeat steps, the
// values handed to a map's start, the home ports, and the campaign's choice of mission and
// its restart question.
#include "FrontendFixture.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/EventData.h"
#include "game/frontend/GuiCampaignMenu.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiMapSelection.h"
#include "game/frontend/GuiPortSelection.h"
#include "game/users/LevelAccess.h"
#include "game/users/LevelSettings.h"
#include "game/users/UserManager.h"

namespace
{
using namespace frontendtest;

// Prefixes a body with the kind and version that ReadLevelHeaderFile accepts. Version 70 falls
// under the later rule for tiles: a ground section without their number is refused.
std::string Header(const std::string& body)
{
    return "<game.st>qv2</game.st>\n<version.l>70</version.l>\n" + body;
}

TEST(MapListHeader, TheHeaderTagsOfALevelFileAreReadOrRefused)
{
    const std::string folder = testsupport::MakeTempFolder("mapheader");
    const struct
    {
        const char* what;
        std::string text;
        // What the reader has to return. It is false for an unknown or absent kind, an absent
        // version, a later version's ground without numtiles, and a text cut off inside a tag.
        bool read;
        // A file with no ground section at all is accepted with 0 tiles. Version 3 gives 0 even
        // when there is a ground section without the number.
        int32 tiles;
        // Taken as written: 12000000 is above the highest value the credits can be stepped to, and
        // the reader does not cut it.
        int64 deposit;
        // Without month data the level is 1. With twelve months the last one counts, index 11, so
        // 4 wins over the 2 of month 10. With a size of 0 the level is read straight from the
        // month data, here 3. A size of a billion without month entries leaves 1 and must not be
        // walked through.
        int32 level;
        // One bit for each of the four settings: 1, 0, 1 and 1 in the file give 0b1101, with the
        // bit of animalscandie clear.
        uint32 flags;
    } cases[] = {
        {"our own kind", Header(""), true, 0, 0, 1, 0},
        {"an older kind", "<game.st>ombrix3</game.st>\n<version.l>2</version.l>\n", true, 0, 0, 1, 0},
        {"another kind", "<game.st>other</game.st>\n<version.l>70</version.l>\n", false, 0, 0, 1, 0},
        {"no kind", "<version.l>70</version.l>\n", false, 0, 0, 1, 0},
        {"no version", "<game.st>qv2</game.st>\n", false, 0, 0, 1, 0},
        {"version 3 ignores the tiles",
         "<game.st>qv2</game.st>\n<version.l>3</version.l>\n<ground>\n<size.l>1</size.l>\n</ground>\n", true, 0, 0, 1,
         0},
        {"a later version needs them", Header("<ground>\n<size.l>1</size.l>\n</ground>\n"), false, 0, 0, 1, 0},
        {"tiles", Header("<ground>\n<numtiles.l>7</numtiles.l>\n</ground>\n"), true, 7, 0, 1, 0},
        {"the deposit", Header("<ecosim>\n<deposit.ll>12000000</deposit.ll>\n</ecosim>\n"), true, 0, 12000000, 1, 0},
        {"the last month of twelve",
         Header("<monthdata>\n<monthdatasize.ul>12</monthdatasize.ul>\n<10>\n<parklevel.l>2</parklevel.l>\n</10>\n"
                "<11>\n<parklevel.l>4</parklevel.l>\n</11>\n</monthdata>\n"),
         true, 0, 0, 4, 0},
        {"a size of a billion enters one tag",
         Header("<monthdata>\n<monthdatasize.ul>1000000000</monthdatasize.ul>\n</monthdata>\n"), true, 0, 0, 1, 0},
        {"no months",
         Header("<monthdata>\n<monthdatasize.ul>0</monthdatasize.ul>\n<parklevel.l>3</parklevel.l>\n</monthdata>\n"),
         true, 0, 0, 3, 0},
        {"the settings",
         Header("<locationsettings>\n<creditlineislimited.b>1</creditlineislimited.b>\n<animalscandie.b>0</animalscandie.b>\n"
                "<plantscangetdiseases.b>1</plantscangetdiseases.b>\n<disposalenabled.b>1</disposalenabled.b>\n"
                "</locationsettings>\n"),
         true, 0, 0, 1, 0b1101},
        {"truncated", Header("<monthdata>\n<monthdatasize.ul>12</mon"), false, 0, 0, 1, 0},
    };
    for (const auto& c : cases)
    {
        testsupport::WriteFile(folder + "/level.loc", c.text);
        // A new entry for each case, as the reader leaves a field at its default when the file has
        // no tag for it.
        MapListEntry entry;
        EXPECT_EQ(GuiBaseMapSelection::ReadLevelHeaderFile(Sys(folder + "/level.loc"), entry), c.read) << c.what;
        // After a refusal the entry's values mean nothing, so only the result is compared.
        if (!c.read)
            continue;
        EXPECT_EQ(entry.tileCount, c.tiles) << c.what;
        EXPECT_EQ(entry.deposit, c.deposit) << c.what;
        // The header's deposit goes into both fields, so that the default is still known after the
        // player has stepped the other.
        EXPECT_EQ(entry.defaultDeposit, c.deposit) << c.what;
        EXPECT_EQ(entry.level, c.level) << c.what;
        EXPECT_EQ(entry.flags, c.flags) << c.what;
    }
    MapListEntry entry;
    // A file that cannot be opened is refused like a damaged one.
    EXPECT_FALSE(GuiBaseMapSelection::ReadLevelHeaderFile(Sys(folder + "/absent.loc"), entry));
}

// Folders, drive and leading dots fall away, so a level name cannot lead out of the folders the
// game searches. Upper case becomes lower case, and a name without an extension gets ".loc".
TEST(MapListHeader, ALevelNameGivesTheLowerCaseFileNameAndItsExtension)
{
    const struct
    {
        const char* name;
        const char16_t* file;
        const char16_t* extension;
    } cases[] = {{"maps\\Deep\\Level.LOC", u"level", u".loc"},
                 {"plain", u"plain", u".loc"},
                 {"..\\..\\up.loc", u"up", u".loc"},
                 {"C:\\x\\drive.qv2", u"drive", u".qv2"}};
    for (const auto& c : cases)
    {
        const MapListEntry entry = GuiBaseMapSelection::EntryOfLevel(c.name, LevelAccess::kUnlocked);
        EXPECT_EQ(entry.name, WString(c.file)) << c.name;
        EXPECT_EQ(entry.extension, WString(c.extension)) << c.name;
        // The state is split into separate marks: kUnlocked alone sets the first and leaves
        // started and completed off.
        EXPECT_TRUE(entry.unlocked && !entry.started && !entry.completed) << c.name;
    }
}

int g_answer = 0;
std::vector<std::string> g_questions;
// Takes the place of the message box: it notes the caption, by which the tests tell the questions
// apart, and returns at once with the answer the test has put into g_answer.
int AnswerBox(std::u16string_view /*text*/, std::u16string_view caption, std::uint32_t /*flags*/)
{
    g_questions.push_back(guitest::Narrow(WString(caption)));
    return g_answer;
}

// Opens the map windows on the sample layout for one user in a temporary folder. The tests fill
// the level lists and write level files first, then open a window, since opening is what reads
// both into the rows.
class MapSelectionTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        // Saves and levels are both looked for in the test's own folder, so no file of an
        // installed game can take part.
        m_app.m_saveFolders = {Sys(m_folder + "/save")};
        m_app.m_levelFolders = {Sys(m_folder + "/levels")};
        // The file name carries the user's name and id, anne and 2. It must be there before
        // ScanUsers, and the id is made current only after the scan has found the user. Saves then
        // lie under save/anne.
        WriteRaw("save/anne-2.usr", "x");
        USERMANAGER()->ScanUsers();
        USERMANAGER()->m_uCurrentUserId = 2;
        SampleTables({"mapselection"});
        UseData({});
        // The level lists are shared by the whole program; they are emptied here and again in
        // TearDown, so that no test sees the levels of another.
        LevelAccess::Reset();
        win32::SetMessageBoxHandler(&AnswerBox);
        g_questions.clear();
    }
    void TearDown() override
    {
        // The handler goes first, so that nothing in the rest of the teardown is answered by a
        // test's leftover answer.
        win32::SetMessageBoxHandler(nullptr);
        LevelAccess::Reset();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ClearWindowAccessors();
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    // Writes a level file with a valid header, so a test states only the tags it is about.
    void Level(const std::string& name, const std::string& body)
    {
        WriteRaw("levels/" + name, Header(body));
    }
    // Returns the window in its own type, so that members of the derived windows can be used
    // without a cast.
    template <class Window> Window* Open(Window* window)
    {
        window->LoadGuiLayer(true);
        window->Open();
        return window;
    }
    // Each row's visible marker: c completed, u unlocked, l locked.
    static std::string Markers(const GuiBaseMapSelection* window)
    {
        std::string markers;
        for (const auto* row : window->GetRows())
            markers += row->m_pCompleted->IsVisible() ? 'c' : row->m_pUnlocked->IsVisible() ? 'u' : row->m_pLocked->IsVisible() ? 'l' : '-';
        return markers;
    }
    // Goes through the row object as a click would. The index is not checked and must be below the
    // number of rows.
    static void Press(GuiBaseMapSelection* window, size_t row)
    {
        window->OnRowPressed(window->GetRows()[row]);
    }
};

TEST_F(MapSelectionTest, TheCampaignOpensOnTheFirstUnsolvedMissionAndEditsNothing)
{
    // Only m1 gets a level file. The other two missions still have their rows, with markers taken
    // from the access state alone.
    Level("m1.loc", "<ecosim>\n<deposit.ll>3000000</deposit.ll>\n</ecosim>\n");
    LevelAccess::CampaignMissions() = {{"m1.loc", {0, LevelAccess::kUnlocked | LevelAccess::kSolved}},
                                       {"m2.loc", {1, LevelAccess::kUnlocked}},
                                       {"m3.loc", {2, 0}}};
    // Solved everything on the first opening: nothing is chosen.
    for (auto& [name, entry] : LevelAccess::CampaignMissions())
        entry.state |= LevelAccess::kUnlocked | LevelAccess::kSolved;
    GuiCampaignMenu* menu = Open(GUICAMPAIGNMENU());
    ASSERT_TRUE(menu->m_bInitialised);
    // No mission is left to propose, and no earlier choice exists, so the selection stays at -1.
    EXPECT_EQ(menu->GetSelectedIndex(), -1);
    EXPECT_EQ(Markers(menu), "ccc");
    menu->Close();

    // The states change while the menu is closed; opening it again has to read them anew. m2 is
    // now the first unsolved mission, and m3 behind it is locked.
    LevelAccess::CampaignMissions()["m2.loc"].state = LevelAccess::kUnlocked;
    LevelAccess::CampaignMissions()["m3.loc"].state = 0;
    menu->Open();
    EXPECT_EQ(menu->GetSelectedIndex(), 1);
    EXPECT_EQ(Markers(menu), "cul");
    EXPECT_TRUE(menu->GetRows()[1]->m_pSelected->IsVisible());
    EXPECT_TRUE(menu->GetButton(u"continue")->IsEnabled());
    // Nothing can be restarted, as m2 is unlocked but not started.
    EXPECT_FALSE(menu->GetButton(u"restart")->IsEnabled());
    // Shown, never editable: the switches only as pictures.
    Press(menu, 0);
    EXPECT_EQ(guitest::Narrow(menu->GetCreditsValue()->GetText()), "3000000");
    for (const char16_t* name : {u"increase_credits", u"decrease_credits", u"increase_level", u"decrease_level"})
        EXPECT_FALSE(menu->GetButton(name)->IsEnabled()) << guitest::Narrow(WString(name));
    // Fatal if wrong, because the loop below asks for the rows 0 to 3 by index.
    ASSERT_EQ(menu->GetSettingRowCount(), 4u);
    for (int32 i = 0; i < 4; ++i)
    {
        EXPECT_FALSE(menu->GetEnableButton(i)->IsVisible() || menu->GetDisableButton(i)->IsVisible());
        EXPECT_TRUE(menu->GetDisablePicture(i)->IsVisible()) << "a header without settings has them off";
    }
    menu->Close();

    // With all solved again a later opening keeps the earlier choice.
    LevelAccess::CampaignMissions()["m2.loc"].state |= LevelAccess::kSolved;
    LevelAccess::CampaignMissions()["m3.loc"].state = LevelAccess::kUnlocked | LevelAccess::kSolved;
    menu->Open();
    // With no unsolved mission nothing replaces the choice, and the row pressed before closing is
    // still selected. Had the window fallen back to its first state, this would be -1.
    EXPECT_EQ(menu->GetSelectedIndex(), 0) << "the row pressed last";
}

TEST_F(MapSelectionTest, ARestartIsAskedAndNoChangesNothing)
{
    LevelAccess::CampaignMissions() = {{"m1.loc", {0, LevelAccess::kUnlocked | LevelAccess::kStarted}}};
    // A save in the current user's folder, which a confirmed restart would put at risk.
    WriteRaw("save/anne/m1.sav", "game in progress");
    GuiCampaignMenu* menu = Open(GUICAMPAIGNMENU());
    ASSERT_EQ(menu->GetSelectedIndex(), 0);
    EXPECT_TRUE(menu->GetButton(u"restart")->IsEnabled());
    // The answer must be set before the call, since the box returns it immediately.
    g_answer = win32::IDNO;
    menu->RestartSelected();
    EXPECT_EQ(g_questions, std::vector<std::string>{"captionrestartlevel"});
    // After a No both the started state and the save's bytes are as before.
    EXPECT_EQ(LevelAccess::CampaignMissions()["m1.loc"].state, LevelAccess::kUnlocked | LevelAccess::kStarted);
    EXPECT_EQ(testsupport::ReadFile(m_folder + "/save/anne/m1.sav"), "game in progress");

    // A start whose level file is nowhere says so and stays open.
    g_questions.clear();
    // Without kStarted there is no running game to go on with, so the start needs the level file,
    // and this test wrote none.
    LevelAccess::CampaignMissions()["m1.loc"].state = LevelAccess::kUnlocked;
    menu->StartSelected();
    EXPECT_EQ(g_questions, std::vector<std::string>{"captionnomission"});
    EXPECT_TRUE(menu->IsVisible() && !menu->IsClosing());
}

// One step is 100000 and the range runs from 0 to 10000000. The three levels begin near the top,
// near the bottom and above the range.
TEST_F(MapSelectionTest, TheCreditsStepWithinTheirBoundsAndAChangedRowIsResetOnReturn)
{
    Level("high.loc", "<ecosim>\n<deposit.ll>9950000</deposit.ll>\n</ecosim>\n");
    Level("low.loc", "<ecosim>\n<deposit.ll>50000</deposit.ll>\n</ecosim>\n");
    Level("above.loc", "<ecosim>\n<deposit.ll>12000000</deposit.ll>\n</ecosim>\n");
    // The number in each entry gives the row: high is row 0 although "above" comes first by name.
    LevelAccess::FreeplayMaps() = {{"high.loc", {0, LevelAccess::kUnlocked}},
                                   {"low.loc", {1, LevelAccess::kUnlocked}},
                                   {"above.loc", {2, LevelAccess::kUnlocked}}};
    GuiMapSelection* window = Open(GUIMAPSELECTION());
    ASSERT_EQ(window->GetEntries().size(), 3u);
    const EventData tick{};
    const auto deposit = [&](size_t i) { return window->GetEntries()[i].deposit; };

    // Held: the timer steps; the first step reaches the cap and stays there.
    window->OnIncreaseCreditsPressed();
    // Called by hand in place of the timer. 9950000 + 100000 would be 10050000 and is held at
    // 10000000.
    window->UpdateCredits(tick);
    EXPECT_EQ(deposit(0), 10000000);
    window->UpdateCredits(tick);
    window->OnIncreaseCreditsReleased();
    EXPECT_EQ(deposit(0), 10000000);
    EXPECT_EQ(guitest::Narrow(window->GetCreditsValue()->GetText()), "10000000");

    Press(window, 1);
    window->OnDecreaseCreditsPressed();
    window->UpdateCredits(tick);
    window->OnDecreaseCreditsReleased();
    // 50000 - 100000 would be negative and is held at 0.
    EXPECT_EQ(deposit(1), 0);
    // A click between two ticks: exactly one step, on the release.
    window->OnIncreaseCreditsPressed();
    window->OnIncreaseCreditsReleased();
    EXPECT_EQ(deposit(1), 100000);

    // The deposit above the cap is shown as it is; its first step brings it to the cap.
    Press(window, 2);
    EXPECT_EQ(guitest::Narrow(window->GetCreditsValue()->GetText()), "12000000");
    window->OnIncreaseCreditsPressed();
    window->OnIncreaseCreditsReleased();
    // Stepping up from 12000000 lowers the value, since the result is held to the range.
    EXPECT_EQ(deposit(2), 10000000);

    // Back to a changed row: its header values again; the changed bit goes with them.
    Press(window, 1);
    // The steps had left this row at 100000. Choosing it again discards that and restores the
    // 50000 of its file.
    EXPECT_EQ(deposit(1), 50000);
    EXPECT_EQ(window->GetEntries()[1].flags & MapListEntry::kDepositChanged, 0u);
}

TEST_F(MapSelectionTest, AStartPassesOnlyTheChangedValuesWithTheirFlags)
{
    MapListEntry entry;
    // Only setting bits are set, neither of the two changed bits, so the entry's deposit and level
    // are not to be passed on.
    entry.flags = 0b0101;
    entry.deposit = 700000;
    entry.level = 3;
    NewGameSettings settings = GuiMapSelection::StartSettings(entry);
    EXPECT_TRUE(settings.flags.creditLineIsLimited && !settings.flags.animalsCanDie &&
                settings.flags.animalsCanGetDiseases && !settings.flags.plantsCanGetDiseases);
    EXPECT_TRUE(!settings.flags.globalMarketAnimalsEnabled && !settings.flags.globalMarketStaffEnabled &&
                settings.flags.disposalEnabled);
    EXPECT_FALSE(settings.writeDeposit || settings.writeParkLevel);
    // -1 stands for a value that is not handed over, although the entry has 700000 and level 3.
    EXPECT_EQ(settings.deposit, -1);
    EXPECT_EQ(settings.parkLevel, -1);
    // Each changed bit frees its own value only: the deposit is passed now, while the level stays
    // at -1.
    entry.flags |= MapListEntry::kDepositChanged;
    settings = GuiMapSelection::StartSettings(entry);
    EXPECT_TRUE(settings.writeDeposit && !settings.writeParkLevel);
    EXPECT_EQ(settings.deposit, 700000);
    EXPECT_EQ(settings.parkLevel, -1);
}

TEST_F(MapSelectionTest, TheLevelValueStaysBetweenOneAndTheMaximumParkLevel)
{
    // With a month count of 0 the level is read straight from the month data, so the row starts at
    // 4.
    Level("map.loc", "<monthdata>\n<monthdatasize.ul>0</monthdatasize.ul>\n<parklevel.l>4</parklevel.l>\n</monthdata>\n");
    LevelAccess::FreeplayMaps() = {{"map.loc", {0, LevelAccess::kUnlocked}}};
    GuiMapSelection* window = Open(GUIMAPSELECTION());
    // A reference into the window's entries, so the checks below see each step; it holds as long
    // as the window does not rebuild its list.
    MapListEntry& entry = window->GetEntries()[0];
    ASSERT_EQ(entry.level, 4);
    window->OnIncreaseLevel();
    window->OnIncreaseLevel();
    EXPECT_EQ(entry.level, 5) << "the statistics' maximum";
    // Six steps down from 5 would end at -1; the value stops at 1.
    for (int i = 0; i < 6; ++i)
        window->OnDecreaseLevel();
    EXPECT_EQ(entry.level, 1);
    EXPECT_NE(entry.flags & MapListEntry::kLevelChanged, 0u);
    // The level's share of the maximum of 5: 1 / 5 = 0.2. A level of 9 is held at the full 1.0 and
    // not 1.8.
    EXPECT_FLOAT_EQ(GuiBaseMapSelection::LevelFraction(1), 0.2f);
    EXPECT_FLOAT_EQ(GuiBaseMapSelection::LevelFraction(9), 1.0f);
}

TEST_F(MapSelectionTest, AStartedLevelShowsItsOwnPictureElseTheLevelShot)
{
    LevelAccess::FreeplayMaps() = {{"new.loc", {0, LevelAccess::kUnlocked}},
                                   {"going.loc", {1, LevelAccess::kUnlocked | LevelAccess::kStarted}}};
    // A started level's picture lies beside its save, in the folder of the current user, under the
    // level's name.
    const std::string picture = guitest::Narrow(Sys(m_folder + "/save")) + "\\anne\\going.png";
    // The fake textures know only the files listed here, so the window's choice depends on which
    // path it asks for.
    textures.files = {"cast\\levelshots\\new.png", picture};
    GuiMapSelection* window = Open(GUIMAPSELECTION());
    EXPECT_TRUE(window->GetMapShot()->IsVisible());
    // The cast holds because textures in this test come from the fake, which remembers the name it
    // was asked for.
    EXPECT_EQ(static_cast<guitest::FakeTexture*>(window->GetMapShot()->GetTexture())->name, "cast\\levelshots\\new.png");
    Press(window, 1);
    EXPECT_EQ(static_cast<guitest::FakeTexture*>(window->GetMapShot()->GetTexture())->name, picture);
    EXPECT_TRUE(window->GetButton(u"restart")->IsEnabled());
    // A started level's start values are its own; the switches show as pictures.
    EXPECT_FALSE(window->GetButton(u"increase_credits")->IsEnabled());
    // Row 0 had a shot a moment ago. Choosing it again has to look anew and hide the picture, or
    // the one of the other level would stay.
    textures.files.clear();
    Press(window, 0);
    EXPECT_FALSE(window->GetMapShot()->IsVisible()) << "no shot: hidden";
}

TEST_F(MapSelectionTest, TheHomePortsAreTheGamesAirports)
{
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // Added before the ports, which carry the matching variable "port".
    objects->AddIndexKey(PORT);
    for (const auto& [id, name] : {std::pair{11u, u"lhr"}, std::pair{12u, u"bkk"}})
    {
        GameObjectPtr port(GameObject::New(name, u"port", false));
        port->SetId(id);
        port->AddVariable<bool>("port", true);
        objects->AddObject(port);
    }
    GuiPortSelection* window = Open(GUIPORTSELECTION());
    ASSERT_EQ(window->GetEntries().size(), 2u);
    // Written without a dot, unlike the ".loc" of levels: a port is an object of the game and not
    // a file.
    EXPECT_EQ(window->GetEntries()[0].extension, WString(u"prt"));
    EXPECT_EQ(Markers(window), "uu");
    // The first port is chosen at the opening, so there is a home port even if the player presses
    // nothing.
    EXPECT_EQ(window->m_sHomePortName, "lhr");
    Press(window, 1);
    EXPECT_EQ(window->m_sHomePortName, "bkk");
    EXPECT_TRUE(window->GetButton(u"restart")->IsEnabled());
    // Enabled and visible are separate states: here the button is enabled and still not shown.
    EXPECT_FALSE(window->GetButton(u"restart")->IsVisible());
}
} // namespace
