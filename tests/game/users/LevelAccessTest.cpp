// The current user's level lists: the access files read in their order with their locks, the
// avatar's states over them and back into the avatar, completed and unlocked missions, the
// starts a mission or map asks for, and damaged access files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/gui/GuiHost.h"
#include "base/utils/FileIndex.h"
#include "game/users/LevelAccess.h"
#include "support/DamageSweep.h"
#include "tests/game/users/UserTestSupport.h"

namespace
{
struct LevelFolderHost : gui::GuiHost
{
    FileIndex index{u""};
    const FileIndex& GetMenuFolders() const override { return index; }
};

class LevelAccessTest : public usertest::UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        std::filesystem::create_directories(m_folder + "/levels");
        m_levels.index.SetFolders({Sys(m_folder + "/levels")});
        m_levels.index.Build();
        gui::GuiHost::Install(&m_levels);
        LevelAccess::Reset();
        LevelAccess::s_LastStart.reset();
    }
    void TearDown() override
    {
        LevelAccess::Reset();
        LevelAccess::s_LastStart.reset();
        gui::GuiHost::Install(nullptr);
        UserTest::TearDown();
    }
    void WriteLevels(const std::string& name, const std::string& text)
    {
        testsupport::WriteFile(m_folder + "/levels/" + name, text);
        m_levels.index.Build();
    }
    // Name: order and state, in the list's own order.
    static std::string Describe(const LevelAccess::Levels& levels)
    {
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
    WriteLevels("LevelAccess.ini", "First.LOC=0\n\nsecond.loc\nthird.loc=word\r\nfourth.loc = 1\nfifth.loc=00\n");
    WriteLevels("Free.ini", "map1.loc=0\nmap2.loc=7\n");
    EXPECT_FALSE(LevelAccess::Load()) << "no avatar";
    EXPECT_TRUE(LevelAccess::CampaignMissions().empty());

    ASSERT_TRUE(USERMANAGER()->CreateUser(u"anne"));
    ASSERT_TRUE(LevelAccess::Load());
    EXPECT_EQ(Describe(LevelAccess::CampaignMissions()),
              "fifth.loc:4/0 first.loc:0/0 fourth.loc:3/1 second.loc:1/1 third.loc:2/1 ");
    EXPECT_EQ(Describe(LevelAccess::FreeplayMaps()), "map1.loc:0/0 map2.loc:1/1 ");

    // The user's states replace the file's, a lock included; names the file lacks and
    // names without a state change nothing.
    const GameObjectPtr avatar = Avatar();
    avatar->GetVariable<STDvector<String>>(MISSIONLIST) = {"stranger", "second.loc", "first.loc", "third.loc"};
    avatar->GetVariable<STDvector<uint32>>(MISSIONDATA) = {7, 0, LevelAccess::kUnlocked | LevelAccess::kCompleted};
    ASSERT_TRUE(LevelAccess::Load());
    EXPECT_EQ(Describe(LevelAccess::CampaignMissions()),
              "fifth.loc:4/0 first.loc:0/3 fourth.loc:3/1 second.loc:1/0 third.loc:2/1 ");
}

TEST_F(LevelAccessTest, AMissingFileFailsTheLoadWithWhatWasReadSoFar)
{
    ASSERT_TRUE(USERMANAGER()->CreateUser(u"anne"));
    objecttest::LogCapture log;
    EXPECT_FALSE(LevelAccess::Load());
    WriteLevels("LevelAccess.ini", "m1\n");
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
    const auto names = [&](HashKey key) { return avatar->GetVariable<STDvector<String>>(key); };
    const auto states = [&](HashKey key) { return avatar->GetVariable<STDvector<uint32>>(key); };
    const std::string profile = SavePath("anne-2.usr");
    std::filesystem::remove(profile);

    EXPECT_TRUE(LevelAccess::MarkMissionCompleted("M1")) << "looked up lower-cased";
    EXPECT_EQ(names(MISSIONLIST), (STDvector<String>{"m1", "m2"}));
    EXPECT_EQ(states(MISSIONDATA), (STDvector<uint32>{3, 0}));
    EXPECT_EQ(names(MAPLIST), STDvector<String>{"map1"});
    EXPECT_EQ(states(MAPDATA), STDvector<uint32>{1});
    EXPECT_TRUE(std::filesystem::exists(profile)) << "every level is new to the user";

    std::filesystem::remove(profile);
    EXPECT_FALSE(LevelAccess::MakeAvailable("m1")) << "already open";
    EXPECT_TRUE(LevelAccess::StoreToUser(avatar));
    EXPECT_FALSE(std::filesystem::exists(profile)) << "nothing changed";
    EXPECT_TRUE(LevelAccess::MakeAvailable("m2"));
    EXPECT_EQ(states(MISSIONDATA), (STDvector<uint32>{3, 1}));
    EXPECT_TRUE(std::filesystem::exists(profile));
    EXPECT_FALSE(LevelAccess::MarkMissionCompleted("unknown"));

    // An object without the four lists gets them.
    const GameObjectPtr bare(GameObject::New(u"bare", u"user", false));
    EXPECT_TRUE(LevelAccess::StoreToUser(bare));
    EXPECT_EQ(bare->GetVariable<STDvector<String>>(MISSIONLIST), (STDvector<String>{"m1", "m2"}));
    EXPECT_EQ(bare->GetVariable<STDvector<uint32>>(MAPDATA), STDvector<uint32>{1});

    // A damaged profile whose states fall short of its names is evened out, not overrun.
    avatar->GetVariable<STDvector<uint32>>(MISSIONDATA).clear();
    EXPECT_TRUE(LevelAccess::StoreToUser(avatar));
    EXPECT_EQ(states(MISSIONDATA), (STDvector<uint32>{3, 1}));
}

TEST_F(LevelAccessTest, OnlyAListedUnlockedMissionStartsAndEveryStartIsRecorded)
{
    LevelAccess::CampaignMissions() = {{"open.loc", {0, LevelAccess::kUnlocked}},
                                       {"locked.loc", {1, LevelAccess::kCompleted}},
                                       {"beyond.loc", {9, LevelAccess::kUnlocked}}};
    LevelAccess::FreeplayMaps() = {{"map.loc", {0, LevelAccess::kUnlocked}}};
    for (const char* refused : {"unknown.loc", "locked.loc", "beyond.loc", "map.loc"})
    {
        EXPECT_FALSE(LevelAccess::StartUnlockedMission(refused)) << refused;
        EXPECT_FALSE(LevelAccess::s_LastStart) << refused;
    }
    ASSERT_TRUE(LevelAccess::StartUnlockedMission("Open.loc"));
    ASSERT_TRUE(LevelAccess::s_LastStart);
    EXPECT_EQ(LevelAccess::s_LastStart->name, "Open.loc");
    EXPECT_FALSE(LevelAccess::s_LastStart->restart || LevelAccess::s_LastStart->map);
    EXPECT_EQ(Describe(LevelAccess::CampaignMissions()), "beyond.loc:9/1 locked.loc:1/2 open.loc:0/1 ");

    NewGameSettings settings;
    settings.flags.creditLineIsLimited = false;
    EXPECT_FALSE(LevelAccess::StartFreeplayMap("open.loc", settings, true)) << "a mission is no map";
    ASSERT_TRUE(LevelAccess::StartFreeplayMap("map.loc", settings, true));
    EXPECT_TRUE(LevelAccess::s_LastStart->restart && LevelAccess::s_LastStart->map);
    EXPECT_FALSE(LevelAccess::s_LastStart->settings.flags.creditLineIsLimited);
}

TEST_F(LevelAccessTest, DeletingTheUserWhoseListsTheseAreForgetsThem)
{
    WriteLevels("LevelAccess.ini", "m1\n");
    WriteLevels("Free.ini", "map1\n");
    ASSERT_TRUE(USERMANAGER()->CreateUser(u"anne"));
    ASSERT_TRUE(LevelAccess::Load());
    LevelAccess::DeleteUserGames(99);
    EXPECT_FALSE(LevelAccess::CampaignMissions().empty()) << "another user";
    LevelAccess::DeleteUserGames(USERMANAGER()->m_uCurrentUserId);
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
        LevelAccess::Reset();
        LevelAccess::ReadAccessFile(Sys(path), LevelAccess::CampaignMissions());
        return true;
    };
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
