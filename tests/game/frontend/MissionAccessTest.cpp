// The campaign's mission order and the user's access file, and the mission parameters of the
// user's profile: their defaults, their round trip and damaged blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <string>

#include "../../base/application/TestApplication.h"
#include "base/gameobject/GameObject.h"
#include "base/utils/FileIndex.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AppAI.h"
#include "game/frontend/MissionAccess.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
// The tests build narrow paths, while the file index, the save folders and XMLFile take wide ones;
// this is the one place they are converted.
WString Sys(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path));
}

struct DataFolders
{
    FileIndex index{u""};
};

// Gives each test its own data and save folders and one user, anne. MissionAccess, the user
// manager and the data file index are reached through statics, so whatever a test leaves in them
// would leak into the next one; both SetUp and TearDown therefore reset the mission state.
class MissionAccessTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("missionaccess");
        std::filesystem::create_directories(m_folder + "/data");
        std::filesystem::create_directories(m_folder + "/save");
        m_host.index.SetFolders({Sys(m_folder + "/data")});
        m_host.index.Build();
        GameObject::s_pDataFileIndex = &m_host.index;
        m_app.m_saveFolders = {Sys(m_folder + "/save")};
        // The file must exist, and the save folder must be set, before the scan. Its content is
        // only an x, so the name is all that identifies the user whose folder UserCopy points
        // into.
        testsupport::WriteFile(m_folder + "/save/anne-2.usr", "x");
        USERMANAGER()->ScanUsers();
        MissionAccess::ResetParameters();
        MissionAccess::ClearAll();
    }
    void TearDown() override
    {
        MissionAccess::ResetParameters();
        MissionAccess::ClearAll();
        // The static points into this fixture, so it is cleared before m_host is destroyed.
        GameObject::s_pDataFileIndex = nullptr;
        // Destroying the manager also drops the current user id, which one test changes. It is
        // asked for only when it already exists.
        if (UserManager::Exists())
            USERMANAGER()->Destroy();
    }
    void WriteData(const std::string& name, const std::string& text)
    {
        testsupport::WriteFile(m_folder + "/data/" + name, text);
        // The index is rebuilt after each write, so that a file created after SetUp can be found
        // by name.
        m_host.index.Build();
    }
    std::string UserCopy() const { return m_folder + "/save/anne/MissionAccess.ini"; }

    std::string m_folder;
    DataFolders m_host;
    apptest::TestApplication m_app;
};

TEST_F(MissionAccessTest, TheOrderKeepsEachLineCutAtItsLastDotAndLowerCased)
{
    MissionAccess::LoadMissionOrder();
    EXPECT_TRUE(MissionAccess::GetMissionOrder().empty()) << "no Mission.ini";

    // Six lines give five entries. The blank line is dropped, but ".loc" stays as an empty name,
    // because only the part after the last dot is cut. Both line endings are accepted, and the
    // last line needs none.
    WriteData("Mission.ini", "Mission1.loc\r\n\r\nMISSION2\nmy.mission.loc\n.loc\nlast");
    MissionAccess::LoadMissionOrder();
    EXPECT_EQ(MissionAccess::GetMissionOrder(), (STDvector<WString>{u"mission1", u"mission2", u"my.mission", u"", u"last"}));
}

TEST_F(MissionAccessTest, OnlyTheNumberOneOpensAMission)
{
    // The value is read as a number, so 01 opens a mission just as 1 does, while 2, -1, a word, an
    // empty value and a line without an equals sign leave it closed. Closed missions still get an
    // entry in the map.
    WriteData("MissionAccess.ini", "a=1\nb=0\nc=2\nd=\ne\nf=yes\ng=01\nh=-1\nTwo.Dots.Loc=1\n");
    MissionAccess::Load();
    EXPECT_EQ(MissionAccess::GetAccess(), (std::map<WString, bool>{{u"a", true},
                                                                   {u"b", false},
                                                                   {u"c", false},
                                                                   {u"d", false},
                                                                   {u"e", false},
                                                                   {u"f", false},
                                                                   {u"g", true},
                                                                   {u"h", false},
                                                                   {u"two.dots", true}}));
    EXPECT_FALSE(MissionAccess::IsAccessible(u"unknown"));

    // The user's own copy replaces the default one and is read as it was written: a
    // mission of two dots stays open after a save.
    MissionAccess::s_sCurrentMission = u"two.dots";
    // Unlocking also saves, which creates the user's copy that the next Load prefers. That copy
    // already holds "two.dots"; cutting it at the dot again would turn it into "two", which the
    // last check rules out.
    MissionAccess::UnlockNextMission();
    MissionAccess::Load();
    EXPECT_TRUE(MissionAccess::IsAccessible(u"two.dots"));
    EXPECT_FALSE(MissionAccess::IsAccessible(u"two"));
}

TEST_F(MissionAccessTest, UnlockingOpensTheNextMissionOnlyWhenTheFileNamesIt)
{
    // The cases in turn: the current mission is followed by one the file names, so both are open;
    // m3 is last and opens only itself; m2 follows m1 but the file does not name it, so it is not
    // added; "elsewhere" is outside the order, so it is added as open and nothing follows it.
    const struct
    {
        const char* access;
        const char16_t* current;
        std::map<WString, bool> after;
        const char16_t* next; // after the unlock
    } cases[] = {
        {"m1=1\nm2=0\nm3=0\n", u"M1", {{u"m1", true}, {u"m2", true}, {u"m3", false}}, u"m2"},
        {"m1=1\nm2=0\nm3=0\n", u"m3", {{u"m1", true}, {u"m2", false}, {u"m3", true}}, u""},
        {"m1=1\n", u"m1", {{u"m1", true}}, u"m2"},
        {"m2=0\n", u"elsewhere", {{u"elsewhere", true}, {u"m2", false}}, u""},
    };
    WriteData("Mission.ini", "m1\nm2\nm3\n");
    for (const auto& c : cases)
    {
        // The copy saved by the previous case would be read in place of the default file written
        // next.
        std::filesystem::remove(UserCopy());
        WriteData("MissionAccess.ini", c.access);
        MissionAccess::LoadMissionOrder();
        // Load has to replace the map and not add to it: the third case expects m1 alone, although
        // m2 and m3 are still in the map from the second.
        MissionAccess::Load();
        MissionAccess::s_sCurrentMission = c.current;
        WString next;
        MissionAccess::GetNextMission(next);
        // The first case names its mission in upper case, which matches nothing in the order
        // before the unlock. Afterwards the same query gives m2, so unlocking also leaves the
        // current mission's name in lower case.
        if (std::u16string_view(c.current) == u"M1")
        {
            EXPECT_EQ(next, u"") << "the order holds it in lower case";
        }
        MissionAccess::UnlockNextMission();
        EXPECT_EQ(MissionAccess::GetAccess(), c.after) << ToNarrow(c.current);
        MissionAccess::GetNextMission(next);
        EXPECT_EQ(next, c.next) << ToNarrow(c.current);

        // What was saved is what a new load reads.
        ASSERT_TRUE(std::filesystem::exists(UserCopy())) << ToNarrow(c.current);
        // The map is emptied first, so that a match can only come from the saved file and not from
        // entries left in memory.
        MissionAccess::ClearAccess();
        MissionAccess::Load();
        EXPECT_EQ(MissionAccess::GetAccess(), c.after) << ToNarrow(c.current);
    }
    // This is the copy left by the fourth case. Missions come out in the map's sorted order with
    // CRLF endings, and closed ones are written as 0.
    EXPECT_EQ(testsupport::ReadFile(UserCopy()), "elsewhere=1\r\nm2=0\r\n");

    // The old copy is removed so that the check below speaks only of the unlock without a current
    // mission.
    std::filesystem::remove(UserCopy());
    MissionAccess::s_sCurrentMission.clear();
    MissionAccess::UnlockNextMission();
    EXPECT_FALSE(std::filesystem::exists(UserCopy())) << "nothing without a mission";
}

TEST_F(MissionAccessTest, ASaveWithoutAUserFolderIsRecordedAndKeepsTheMap)
{
    // The scan found only anne, and no user has the id 9, so there is no folder to save into. The
    // unlock must still change the map.
    USERMANAGER()->m_uCurrentUserId = 9;
    MissionAccess::s_sCurrentMission = u"m1";
    // Capture starts before the unlock, as the failure is recorded during that call.
    objecttest::LogCapture log;
    MissionAccess::UnlockNextMission();
    EXPECT_EQ(MissionAccess::GetAccess(), (std::map<WString, bool>{{u"m1", true}}));
    bool recorded = false;
    for (const WString& record : objecttest::LogCapture::Debug())
        recorded |= objecttest::LogCapture::Narrow(record).find("Save MissionAccess.ini failed!") != std::string::npos;
    EXPECT_TRUE(recorded);
}

// Works on the parameters alone, through XML files in a folder made anew for each test. The
// parameters are static, so TearDown puts the defaults back for whichever test runs next.
class MissionParametersTest : public testing::Test
{
protected:
    void TearDown() override { MissionAccess::ResetParameters(); }

    // Writes the block inside a user tag, as a profile holds it, and returns the file's text. The
    // file is closed before it is read back, so that the text is complete.
    std::string Save()
    {
        const std::string path = m_folder + "/saved.xml";
        XMLFile file;
        EXPECT_TRUE(file.Open(Sys(path), XMLFile::MODE_WRITE));
        EXPECT_TRUE(file.EnterTag("user"));
        EXPECT_TRUE(MissionAccess::SaveParameters(file));
        file.LeaveTag();
        EXPECT_TRUE(file.Close());
        return testsupport::ReadFile(path);
    }
    // False when the text does not open as XML; the parameters are loaded otherwise.
    bool Load(const std::string& text)
    {
        const std::string path = m_folder + "/loaded.xml";
        testsupport::WriteFile(path, text);
        XMLFile file;
        if (!file.Open(Sys(path), XMLFile::MODE_READ))
            return false;
        // A damaged text may open as XML and still have no user tag. LoadParameters must return
        // true even then, and the tag is left only if it was entered.
        const bool entered = file.EnterTag("user", true);
        EXPECT_TRUE(MissionAccess::LoadParameters(file));
        if (entered)
            file.LeaveTag();
        file.Close();
        return true;
    }
    // Started is the one flag that is true by default, and the briefing is not empty, so a block
    // of zeros and empty strings would not pass for the defaults.
    static void ExpectDefaults()
    {
        EXPECT_EQ(MissionAccess::s_sCurrentMission, u"");
        EXPECT_EQ(MissionAccess::s_sCurrentBriefing, u"meetingstandard");
        EXPECT_TRUE(MissionAccess::s_bMissionStarted);
        EXPECT_FALSE(MissionAccess::s_bMissionIsTutorial);
        EXPECT_FALSE(MissionAccess::IsNoDayChange());
        EXPECT_FALSE(MissionAccess::s_bIsFreePlay);
    }

    std::string m_folder = testsupport::MakeTempFolder("missionparameters");
};

TEST_F(MissionParametersTest, TheParametersComeBackAsTheyWereSavedAndTheDayCycleFollows)
{
    // Every parameter gets a value other than its default, so one that is not saved or not loaded
    // shows up below.
    MissionAccess::s_sCurrentMission = u"mission2";
    MissionAccess::s_sCurrentBriefing = u"mission2_briefing";
    MissionAccess::s_bMissionStarted = false;
    MissionAccess::s_bMissionIsTutorial = true;
    MissionAccess::SetNoDayChange(true);
    MissionAccess::s_bIsFreePlay = true;
    const std::string saved = Save();
    EXPECT_NE(saved.find("<missionparameters>"), std::string::npos);

    // The defaults are restored in between, so the values checked after the load can only come
    // from the file. The day cycle in AppAI must follow both the reset and the load.
    MissionAccess::ResetParameters();
    EXPECT_FALSE(AppAI::IsNoDayChange());
    ASSERT_TRUE(Load(saved));
    EXPECT_EQ(MissionAccess::s_sCurrentMission, u"mission2");
    EXPECT_EQ(MissionAccess::s_sCurrentBriefing, u"mission2_briefing");
    EXPECT_FALSE(MissionAccess::s_bMissionStarted);
    EXPECT_TRUE(MissionAccess::s_bMissionIsTutorial);
    EXPECT_TRUE(AppAI::IsNoDayChange()) << "the working day never ends";
    EXPECT_TRUE(MissionAccess::s_bIsFreePlay);
    // A second save of the loaded values must match the first text exactly.
    EXPECT_EQ(Save(), saved);
}

TEST_F(MissionParametersTest, AProfileWithoutTheBlockOrWithTagsMissingKeepsTheDefaults)
{
    // Values other than the defaults are set first, so the load has to put the defaults back
    // itself when the block is absent.
    MissionAccess::s_bIsFreePlay = true;
    MissionAccess::s_sCurrentBriefing = u"other";
    ASSERT_TRUE(Load("<user><winner.l>-1</winner.l></user>"));
    ExpectDefaults();

    // Capture begins after the first load, so the records checked at the end belong to the block
    // that has only two of its tags.
    objecttest::LogCapture log;
    ASSERT_TRUE(Load("<user><missionparameters><currentbriefing.wst>6d00</currentbriefing.wst>"
                     "<isfreeplay.b>1</isfreeplay.b></missionparameters></user>"));
    EXPECT_EQ(MissionAccess::s_sCurrentBriefing, u"m");
    EXPECT_TRUE(MissionAccess::s_bIsFreePlay);
    EXPECT_TRUE(MissionAccess::s_bMissionStarted) << "a missing tag keeps its default";
    EXPECT_FALSE(objecttest::LogCapture::Console().empty()) << "the reader records the missing tags";
}

// Damaged, a saved block loads without harm, and what it loads saves back stably.
TEST_F(MissionParametersTest, DamagedBlocksLoadWithoutHarm)
{
    // The sample differs from the defaults, so the sweep starts from a block whose values matter.
    MissionAccess::s_sCurrentMission = u"mission2";
    MissionAccess::s_bMissionStarted = false;
    MissionAccess::s_bIsFreePlay = true;
    const std::string saved = Save();
    testsupport::SweepFormat format("missionparameters", std::vector<std::uint8_t>(saved.begin(), saved.end()));
    // False tells the sweep that the bytes did not open as XML. For bytes that do open, the
    // expectation inside Load also runs on each damaged case.
    format.load = [this](const std::vector<std::uint8_t>& bytes) { return Load(std::string(bytes.begin(), bytes.end())); };
    format.save = [this] {
        const std::string text = Save();
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    // A fixed seed repeats the same damage on each run, so a failing case can be reproduced.
    format.options.seed = 127;
    format.options.text = true;
    format.options.budget = testsupport::SweepBudget(800);
    objecttest::LogCapture log;
    // The lower bound catches a sweep that ends after hardly any cases and would otherwise pass
    // without testing much.
    EXPECT_GT(testsupport::RunFormatSweep(format).cases, 100u);
}

TEST_F(MissionAccessTest, DamagedAccessFilesLoadWithoutHarm)
{
    const std::string sample = "mission1=1\nMission2.loc=0\nbare\n";
    testsupport::SweepFormat format("MissionAccess.ini", std::vector<std::uint8_t>(sample.begin(), sample.end()));
    const std::string path = m_folder + "/data/MissionAccess.ini";
    // ReadFile is given the path directly. Load would prefer the user's copy, which the save step
    // below creates, and the damaged bytes would then go unread from the second case on. Clearing
    // first keeps entries of one case out of the next, and any bytes count as loadable, so the
    // result is always true.
    format.load = [&](const std::vector<std::uint8_t>& bytes) {
        testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
        MissionAccess::ClearAccess();
        MissionAccess::ReadFile(Sys(path));
        return true;
    };
    // Save writes to the user's copy and not to the damaged file, so the text is read back from
    // there.
    format.save = [&] {
        MissionAccess::Save();
        const std::string text = testsupport::ReadFile(UserCopy());
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    format.options.seed = 128;
    format.options.text = true;
    format.options.budget = testsupport::SweepBudget(1500);
    EXPECT_GT(testsupport::RunFormatSweep(format).cases, 100u);
}
} // namespace
