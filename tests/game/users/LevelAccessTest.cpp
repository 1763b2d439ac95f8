// The current user's level lists: the access files read in their order with their locks, the
// avatar's states over them and back into the avatar, completed and unlocked missions, the
// starts a mission or map asks for, and damaged access files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/utils/FileIndex.h"
#include "base/utils/XMLFile.h"
#include "game/users/LevelAccess.h"
#include "support/CallRecord.h"
#include "support/DamageSweep.h"
#include "tests/game/users/UserTestSupport.h"

namespace
{
// Owns the file index that GameObject::s_pDataFileIndex points at while a test runs. As a fixture
// member it lives until after TearDown, which takes the pointer back first.
struct LevelFolderHost
{
    FileIndex index{u""};
};

// LevelAccess keeps its two lists in static state, so the fixture resets them before and after
// each test. Tests write access files with WriteLevels, or fill the lists by hand, and compare the
// outcome as one line of text from Describe.
class LevelAccessTest : public usertest::UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        // The folder is made before the index is built over it, and the index is built before
        // GameObject is pointed at it. A test that writes no access file therefore runs against an
        // empty but existing folder.
        std::filesystem::create_directories(m_folder + "/levels");
        m_levels.index.SetFolders({Sys(m_folder + "/levels")});
        m_levels.index.Build();
        GameObject::s_pDataFileIndex = &m_levels.index;
        LevelAccess::Reset();
    }
    void TearDown() override
    {
        LevelAccess::Reset();
        // The index dies with the fixture, so the static pointer has to be cleared here or it
        // would dangle into the next test.
        GameObject::s_pDataFileIndex = nullptr;
        UserTest::TearDown();
    }
    void WriteLevels(const std::string& name, const std::string& text)
    {
        // The index was built in SetUp, before this file existed, so it is built again after each
        // write to take the new file in.
        testsupport::WriteFile(m_folder + "/levels/" + name, text);
        m_levels.index.Build();
    }
    // Name: order and state, in the list's own order.
    static std::string Describe(const LevelAccess::Levels& levels)
    {
        // The list runs by name, not by order number, so the expected texts are alphabetical:
        // "fifth.loc:4/0" comes before "first.loc:0/0" although its order is the highest.
        std::string text;
        for (const auto& [name, entry] : levels)
            text += std::string(name) + ":" + std::to_string(entry.order) + "/" + std::to_string(entry.state) + " ";
        return text;
    }
    GameObjectPtr Avatar() const
    {
        GameObjectPtr avatar;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        return avatar;
    }

    LevelFolderHost m_levels;
};

TEST_F(LevelAccessTest, TheFilesGiveEachLevelItsOrderAndOnlyZeroLocksIt)
{
    // Orders count the entries and pass over the blank line, so the five names get 0 to 4. The
    // values 0 and 00 both lock. A missing value, a word and 1 all give state 1. Names are stored
    // in lower case, and spaces around the equals sign and a carriage return at the line's end do
    // no harm.
    WriteLevels("LevelAccess.ini", "First.LOC=0\n\nsecond.loc\nthird.loc=word\r\nfourth.loc = 1\nfifth.loc=00\n");
    WriteLevels("Free.ini", "map1.loc=0\nmap2.loc=7\n");
    EXPECT_FALSE(LevelAccess::Load()) << "no avatar";
    EXPECT_TRUE(LevelAccess::CampaignMissions().empty());

    ASSERT_TRUE(USERMANAGER()->CreateUser(u"anne"));
    ASSERT_TRUE(LevelAccess::Load());
    EXPECT_EQ(Describe(LevelAccess::CampaignMissions()),
              "fifth.loc:4/0 first.loc:0/0 fourth.loc:3/1 second.loc:1/1 third.loc:2/1 ");
    // The 7 in the file becomes state 1: a value other than zero only opens the level and is not
    // taken over as a set of state bits.
    EXPECT_EQ(Describe(LevelAccess::FreeplayMaps()), "map1.loc:0/0 map2.loc:1/1 ");

    // The user's states replace the file's, a lock included; names the file lacks and
    // names without a state change nothing.
    const GameObjectPtr avatar = Avatar();
    avatar->GetVariable<STDvector<String>>(MISSIONLIST) = {"stranger", "second.loc", "first.loc", "third.loc"};
    // States pair with names by position. "stranger" takes the 7 and is dropped, second.loc gets 0
    // and is locked although the file opens it, first.loc gets 1 | 2 = 3, and third.loc has no
    // fourth state, so it keeps the file's 1.
    avatar->GetVariable<STDvector<uint32>>(MISSIONDATA) = {7, 0, LevelAccess::kUnlocked | LevelAccess::kSolved};
    ASSERT_TRUE(LevelAccess::Load());
    EXPECT_EQ(Describe(LevelAccess::CampaignMissions()),
              "fifth.loc:4/0 first.loc:0/3 fourth.loc:3/1 second.loc:1/0 third.loc:2/1 ");
}

TEST_F(LevelAccessTest, CommentsSectionsAndAKeyTwiceGiveNoOrdersOfTheirOwn)
{
    // Only m1, m2 and m3 count here, with orders 0, 1 and 2. The comment lines, the blank line and
    // the second spelling of m2 take no number, and the key under the section header does not
    // enter the list.
    WriteLevels("LevelAccess.ini", "// the campaign\nm1\nm2 = 0 // later\n\nm3\nM2 = 0\n[extra]\ninside\n");
    LevelAccess::Levels levels;
    ASSERT_TRUE(LevelAccess::ReadAccessFile(Sys(m_folder + "/levels/LevelAccess.ini"), levels));
    EXPECT_EQ(Describe(levels), "m1:0/1 m2:1/0 m3:2/1 ");
    LevelAccess::CampaignMissions() = levels;
    // An order of 7 in a list of four: the names must come back as four entries with "gap" last.
    // Using the order directly as an index would run past the end of the result.
    LevelAccess::CampaignMissions()["gap"] = {7, 1};
    STDvector<String> names;
    ASSERT_TRUE(LevelAccess::GetMissionNames(names));
    EXPECT_EQ(names, (STDvector<String>{"m1", "m2", "m3", "gap"})) << "by order, never past the list";
    // The map list is still empty after the reset, so the call fails, and it also empties the
    // vector that held the mission names from the call before.
    EXPECT_FALSE(LevelAccess::GetMapNames(names));
    EXPECT_TRUE(names.empty());
}

TEST_F(LevelAccessTest, AMissingFileFailsTheLoadWithWhatWasReadSoFar)
{
    ASSERT_TRUE(USERMANAGER()->CreateUser(u"anne"));
    objecttest::LogCapture log;
    EXPECT_FALSE(LevelAccess::Load());
    WriteLevels("LevelAccess.ini", "m1\n");
    // The missions are read before the maps. The second load therefore fails on the maps while m1
    // stays in the mission list, so a false result does not mean that both lists are empty.
    EXPECT_FALSE(LevelAccess::Load()) << "no Free.ini";
    EXPECT_EQ(Describe(LevelAccess::CampaignMissions()), "m1:0/1 ");
    EXPECT_TRUE(LevelAccess::FreeplayMaps().empty());
    EXPECT_TRUE(objecttest::LogCapture::Console().empty() && objecttest::LogCapture::Debug().empty());
}

TEST_F(LevelAccessTest, TheListsGoIntoTheAvatarAndTheProfileOnlyWhenTheyChange)
{
    WriteLevels("LevelAccess.ini", "m1=1\nm2=0\n");
    WriteLevels("Free.ini", "map1\n");
    ASSERT_TRUE(USERMANAGER()->CreateUser(u"anne"));
    ASSERT_TRUE(LevelAccess::Load());
    const GameObjectPtr avatar = Avatar();
    // Both helpers return copies read from the avatar at the moment of the call, so each check
    // sees what the latest store wrote.
    const auto names = [&](HashKey key) { return avatar->GetVariable<STDvector<String>>(key); };
    const auto states = [&](HashKey key) { return avatar->GetVariable<STDvector<uint32>>(key); };
    const std::string profile = SavePath("anne-2.usr");
    // The profile is deleted before a step so that its existence afterwards tells whether that
    // step saved the user.
    std::filesystem::remove(profile);

    EXPECT_TRUE(LevelAccess::MarkMissionSolved("M1")) << "looked up lower-cased";
    EXPECT_EQ(names(MISSIONLIST), (STDvector<String>{"m1", "m2"}));
    // m1 was open (1) and gains the solved bit (2), which makes 3; m2 stays locked at 0. The maps
    // are stored along with the missions although only a mission changed.
    EXPECT_EQ(states(MISSIONDATA), (STDvector<uint32>{3, 0}));
    EXPECT_EQ(names(MAPLIST), STDvector<String>{"map1"});
    EXPECT_EQ(states(MAPDATA), STDvector<uint32>{1});
    EXPECT_TRUE(std::filesystem::exists(profile)) << "every level is new to the user";

    std::filesystem::remove(profile);
    EXPECT_FALSE(LevelAccess::UnlockMission("m1")) << "already open";
    // True here means that the lists are in the avatar, not that a file was written: with equal
    // lists the store succeeds and leaves the profile alone.
    EXPECT_TRUE(LevelAccess::StoreToUser(avatar));
    EXPECT_FALSE(std::filesystem::exists(profile)) << "nothing changed";
    EXPECT_TRUE(LevelAccess::UnlockMission("m2"));
    EXPECT_EQ(states(MISSIONDATA), (STDvector<uint32>{3, 1}));
    EXPECT_TRUE(std::filesystem::exists(profile));
    EXPECT_FALSE(LevelAccess::MarkMissionSolved("unknown"));

    // An object without the four lists gets them.
    const GameObjectPtr bare(GameObject::New(u"bare", u"user", false));
    EXPECT_TRUE(LevelAccess::StoreToUser(bare));
    EXPECT_EQ(bare->GetVariable<STDvector<String>>(MISSIONLIST), (STDvector<String>{"m1", "m2"}));
    EXPECT_EQ(bare->GetVariable<STDvector<uint32>>(MAPDATA), STDvector<uint32>{1});

    // A damaged profile whose states fall short of its names is evened out, not overrun.
    avatar->GetVariable<STDvector<uint32>>(MISSIONDATA).clear();
    // Two names face no states at this point. The store has to bring the states back to the length
    // of the names before it writes by position, and the lists then give 3 and 1 again.
    EXPECT_TRUE(LevelAccess::StoreToUser(avatar));
    EXPECT_EQ(states(MISSIONDATA), (STDvector<uint32>{3, 1}));
}

// The starts on a user with a level folder: the sample's perftest.loc as every start file.
class LevelStartTest : public LevelAccessTest
{
protected:
    void SetUp() override
    {
        LevelAccessTest::SetUp();
        std::filesystem::create_directories(m_folder + "/start");
        // The first folder does not exist, so a start file is found only when the search goes on
        // to the next folder.
        m_app.m_levelFolders = {Sys(m_folder + "/nothing"), Sys(m_folder + "/start")};
        for (const char* name : {"open.loc", "level.loc", "map.loc", "bare"})
            std::filesystem::copy_file(std::string(SKYROUTE_SOURCE_DIR) + "/data/levels/perftest.loc",
                                       m_folder + "/start/" + name);
        ASSERT_TRUE(USERMANAGER()->CreateUser(u"anne"));
        // The lists are set by hand, without access files, so each entry stands for one case:
        // open, locked, a name with folders, a name without extension, and an order of 9 in a list
        // of five.
        LevelAccess::CampaignMissions() = {{"open.loc", {0, LevelAccess::kUnlocked}},
                                           {"locked.loc", {1, 0}},
                                           {"sub\\deep\\level.loc", {2, LevelAccess::kUnlocked}},
                                           {"bare", {3, LevelAccess::kUnlocked}},
                                           {"beyond.loc", {9, LevelAccess::kUnlocked}}};
        LevelAccess::FreeplayMaps() = {{"map.loc", {0, LevelAccess::kUnlocked}}};
        CallRecord::Enable(true);
        // Take hands out the recorded calls and empties the record, so what SetUp caused does not
        // show up in a test's first comparison.
        CallRecord::Take();
    }
    std::string Copy(const std::string& name) const { return SavePath("anne/" + name); }
    // Reads back which start file a copy was made from. "none" stands for a file that does not
    // open or has no stored source, which is how a fresh copy is told from the plain text that a
    // test writes in its place.
    static std::string Source(const std::string& path)
    {
        XMLFile file;
        WString source;
        if (!file.Open(Sys(path), XMLFile::MODE_READ) || !file.EnterTag("locationsettings", true) ||
            !file.Read<WString>("locationsource", &source))
            return "none";
        return objecttest::LogCapture::Narrow(source);
    }
    // Builds the one call that a successful start must record. The entry is the level's name
    // without its extension after a fresh copy, and empty when an existing game is continued.
    std::string Record(const std::string& copy, const std::string& entry) const
    {
        return "Game::SetStateAndLocation ombrix3test " + objecttest::LogCapture::Narrow(Sys(copy)) + " [" + entry +
               "] 0";
    }
    // Looking up a name with brackets adds it when it is missing, so this is only for names the
    // list already holds; otherwise the check itself would change the list.
    static uint32 State(const char* name) { return LevelAccess::CampaignMissions()[name].state; }
};

TEST_F(LevelStartTest, AFreshStartCopiesTheStartFileEntersItAndStoresTheStartedState)
{
    ASSERT_TRUE(LevelAccess::StartMissionIfUnlocked("Open.loc"));
    EXPECT_EQ(Source(Copy("open.sav")), objecttest::LogCapture::Narrow(Sys(m_folder + "/start")) + "\\open.loc");
    EXPECT_EQ(State("open.loc"), LevelAccess::kUnlocked | LevelAccess::kStarted);
    EXPECT_EQ(CallRecord::Take(), std::vector<std::string>{Record(Copy("open.sav"), "open")});
    EXPECT_EQ(Avatar()->GetVariable<WString>(APPLOCATION), Sys(Copy("open.sav")));
    const auto& names = Avatar()->GetVariable<STDvector<String>>(MISSIONLIST);
    const auto at = std::find(names.begin(), names.end(), "open.loc");
    ASSERT_NE(at, names.end());
    // The state sits at the same position as the name, so the index found in one list is used in
    // the other. The 5 is unlocked (1) plus started (4).
    EXPECT_EQ(Avatar()->GetVariable<STDvector<uint32>>(MISSIONDATA)[at - names.begin()], 5u);

    // Only the last part of a name with folders counts; a name without extension finds its
    // start file without one.
    ASSERT_TRUE(LevelAccess::StartMission("Sub\\Deep\\Level.LOC", NewGameSettings(), false));
    EXPECT_TRUE(std::filesystem::exists(Copy("level.sav")));
    ASSERT_TRUE(LevelAccess::StartMission("bare", NewGameSettings(), false));
    EXPECT_TRUE(std::filesystem::exists(Copy("bare.sav")));

    // Refused: unknown, locked, past the list's size, a map as mission; the lists stay.
    const std::string before = Describe(LevelAccess::CampaignMissions());
    for (const char* refused : {"unknown.loc", "locked.loc", "beyond.loc", "map.loc"})
        EXPECT_FALSE(LevelAccess::StartMissionIfUnlocked(refused)) << refused;
    // Comparing the whole list also catches a refused lookup that left a new entry behind for
    // "unknown.loc" or "map.loc".
    EXPECT_EQ(Describe(LevelAccess::CampaignMissions()), before);
    EXPECT_FALSE(LevelAccess::StartMap("open.loc", NewGameSettings(), false)) << "a mission is no map";
}

TEST_F(LevelStartTest, ContinuingKeepsTheCopyAndARestartMakesAFreshOne)
{
    ASSERT_TRUE(LevelAccess::StartMission("open.loc", NewGameSettings(), false));
    CallRecord::Take();
    // Plain text takes the place of the copy so that any new copy over it would be seen. The
    // picture beside it shows whether the old game was thrown away.
    testsupport::WriteFile(Copy("open.sav"), "game in progress");
    testsupport::WriteFile(Copy("open.png"), "picture");

    ASSERT_TRUE(LevelAccess::StartMission("open.loc", NewGameSettings(), false));
    EXPECT_EQ(testsupport::ReadFile(Copy("open.sav")), "game in progress") << "no copy";
    EXPECT_EQ(CallRecord::Take(), std::vector<std::string>{Record(Copy("open.sav"), "")});

    // A restart whose start file is gone refuses and throws nothing away.
    std::filesystem::rename(m_folder + "/start/open.loc", m_folder + "/open.loc");
    // The start file has to be found before the old game and its picture are deleted. The other
    // way round, a missing start file would cost the player the running game.
    EXPECT_FALSE(LevelAccess::StartMission("open.loc", NewGameSettings(), true));
    EXPECT_EQ(testsupport::ReadFile(Copy("open.sav")), "game in progress");
    EXPECT_TRUE(std::filesystem::exists(Copy("open.png")));
    EXPECT_EQ(State("open.loc"), LevelAccess::kUnlocked | LevelAccess::kStarted);
    EXPECT_TRUE(CallRecord::Take().empty());

    std::filesystem::rename(m_folder + "/open.loc", m_folder + "/start/open.loc");
    ASSERT_TRUE(LevelAccess::StartMission("open.loc", NewGameSettings(), true));
    EXPECT_NE(Source(Copy("open.sav")), "none") << "a fresh copy";
    EXPECT_FALSE(std::filesystem::exists(Copy("open.png")));
    EXPECT_EQ(State("open.loc"), LevelAccess::kUnlocked | LevelAccess::kStarted);
    EXPECT_EQ(CallRecord::Take(), std::vector<std::string>{Record(Copy("open.sav"), "open")});
}

TEST_F(LevelStartTest, AResetThrowsTheGameAwayOnlyOfAStartedLevel)
{
    const std::string before = Describe(LevelAccess::CampaignMissions());
    // The level is open but not started, so there is no game to throw away and the reset reports
    // false. A null entry is refused in the same way.
    EXPECT_FALSE(LevelAccess::ResetLevel(LevelAccess::Find(LevelAccess::CampaignMissions(), "open.loc"), "open.loc"));
    EXPECT_FALSE(LevelAccess::ResetLevel(nullptr, "open.loc"));
    EXPECT_EQ(Describe(LevelAccess::CampaignMissions()), before);

    ASSERT_TRUE(LevelAccess::StartMission("open.loc", NewGameSettings(), false));
    testsupport::WriteFile(Copy("open.png"), "picture");
    EXPECT_TRUE(LevelAccess::ResetLevel(LevelAccess::Find(LevelAccess::CampaignMissions(), "open.loc"), "open.loc"));
    EXPECT_FALSE(std::filesystem::exists(Copy("open.sav")));
    EXPECT_FALSE(std::filesystem::exists(Copy("open.png")));
    // Only the started bit goes: 5 becomes 1, so the level can be played again without being
    // unlocked anew.
    EXPECT_EQ(State("open.loc"), LevelAccess::kUnlocked);
}

TEST_F(LevelStartTest, AMapCopyTakesItsSettingsAndOnlyTheChangedValues)
{
    NewGameSettings settings;
    settings.flags.animalsCanDie = false;
    // The deposit is written because its own flag is set. The park level is left at its default,
    // and the copy must not receive that as a stored -1.
    settings.writeDeposit = true;
    settings.deposit = 2500000;
    ASSERT_TRUE(LevelAccess::StartMap("map.loc", settings, false));
    XMLFile file;
    ASSERT_TRUE(file.Open(Sys(Copy("map.sav")), XMLFile::MODE_READ));
    // The local starts out true, so only a value really read from the copy can turn it to false.
    bool animalsCanDie = true;
    ASSERT_TRUE(file.EnterTag("locationsettings"));
    EXPECT_TRUE(file.Read<bool>("animalscandie", &animalsCanDie));
    EXPECT_FALSE(animalsCanDie);
    file.LeaveTag();
    int64 deposit = 0;
    ASSERT_TRUE(file.EnterTag("ecosim"));
    EXPECT_TRUE(file.Read<int64>("deposit", &deposit));
    EXPECT_EQ(deposit, 2500000);
    file.LeaveTag();
    int32 parkLevel = 0;
    if (file.EnterTag("monthdata", true))
    {
        file.Read<int32>("parklevel", &parkLevel, true);
        EXPECT_NE(parkLevel, -1) << "an unchanged park level is not written";
        file.LeaveTag();
    }
}

TEST_F(LevelStartTest, ASaveFolderThatRefusesTheCopyLeavesTheLevelUnstarted)
{
    // A plain file occupies the path of the user's folder, so the folder cannot be made and the
    // copy fails. The started bit and the state change come after the copy, hence neither may be
    // seen.
    testsupport::WriteFile(SavePath("anne"), "a file where the folder would be");
    EXPECT_FALSE(LevelAccess::StartMission("open.loc", NewGameSettings(), false));
    EXPECT_EQ(State("open.loc"), LevelAccess::kUnlocked);
    EXPECT_TRUE(CallRecord::Take().empty());
    EXPECT_EQ(testsupport::ReadFile(SavePath("anne")), "a file where the folder would be");
}

TEST_F(LevelAccessTest, DeletingTheUserWhoseListsTheseAreForgetsThem)
{
    WriteLevels("LevelAccess.ini", "m1\n");
    WriteLevels("Free.ini", "map1\n");
    ASSERT_TRUE(USERMANAGER()->CreateUser(u"anne"));
    ASSERT_TRUE(LevelAccess::Load());
    // The call for a user who is not the current one comes first, while the lists are still
    // filled; after the second call there would be nothing left to tell the two cases apart.
    LevelAccess::DeleteUserLevelFiles(99);
    EXPECT_FALSE(LevelAccess::CampaignMissions().empty()) << "another user";
    LevelAccess::DeleteUserLevelFiles(USERMANAGER()->m_uCurrentUserId);
    EXPECT_TRUE(LevelAccess::CampaignMissions().empty() && LevelAccess::FreeplayMaps().empty());
}

// Damaged, an access file reads without harm, and the lists it gives read back alike when
// written as an access file in their order.
TEST_F(LevelAccessTest, DamagedAccessFilesReadWithoutHarm)
{
    const std::string sample = "Mission1.loc=1\nmission2.loc=0\n\nbare\nword=yes\n";
    testsupport::SweepFormat format("LevelAccess.ini", std::vector<std::uint8_t>(sample.begin(), sample.end()));
    const std::string path = m_folder + "/levels/LevelAccess.ini";
    format.load = [&](const std::vector<std::uint8_t>& bytes) {
        testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
        // The reset keeps entries of the previous damaged copy out of this one. The result of the
        // read is ignored and true returned, so that each copy goes on to the save and reload
        // comparison.
        LevelAccess::Reset();
        LevelAccess::ReadAccessFile(Sys(path), LevelAccess::CampaignMissions());
        return true;
    };
    // Writes the list back by order, since the list itself runs by name. The undamaged sample
    // becomes mission1.loc=1, mission2.loc=0, bare=1, word=1. Entries that share an order are
    // sorted by their text, so that the output does not depend on anything else.
    format.save = [] {
        std::vector<std::pair<uint16, std::string>> lines;
        for (const auto& [name, entry] : LevelAccess::CampaignMissions())
            lines.emplace_back(entry.order, std::string(name) + ((entry.state & LevelAccess::kUnlocked) ? "=1\n" : "=0\n"));
        std::sort(lines.begin(), lines.end());
        std::string text;
        for (const auto& line : lines)
            text += line.second;
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    format.options.seed = 130;
    format.options.text = true;
    format.options.budget = testsupport::SweepBudget(1500);
    objecttest::LogCapture log;
    EXPECT_GT(testsupport::RunFormatSweep(format).cases, 100u);
}
} // namespace
