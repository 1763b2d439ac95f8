// The system commands on the game's state: the location's money, a player's deposit, the
// park levels, the level access and the weather.
#include <gtest/gtest.h>

#include <map>

#include "QuestCommandTestSupport.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/utils/DataImpl.h"
#include "game/economy/Balance.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/Statistic.h"
#include "game/hud/GuiNotice.h"
#include "../hud/HudWindowsForTests.h"
#include "game/quests/SetMaxParkLevel.h"
#include "game/quests/SetMissionAvailable.h"
#include "game/quests/SetParkLevel.h"
#include "game/quests/SystemEcoSimTransaction.h"
#include "game/quests/SystemSetPlayerDeposit.h"
#include "game/quests/SystemWeatherSim.h"
#include "game/users/LevelAccess.h"

namespace
{
// Takes the place of the game for the economy code: it hands out the avatars a test has entered
// and counts the requests to refresh the money display.
struct AvatarHost : EconomyHost
{
    std::map<int32, GameObjectPtr> avatars;
    int32 moneyUpdates = 0;
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        // Looked up with find, so that asking for an unknown player adds no entry to the map; such
        // a player gets a null pointer.
        const auto found = avatars.find(player);
        return found == avatars.end() ? GameObjectPtr() : found->second;
    }
    void UpdateMoney() override { ++moneyUpdates; }
};

class SystemGameCommandsTest : public testing::Test
{
protected:
    // The host is a member of the fixture, so TearDown has to uninstall it before the fixture and
    // the host are destroyed.
    void SetUp() override { EconomyHost::Install(&m_host); }
    void TearDown() override
    {
        EconomyHost::Install(nullptr);
        // The mission list is static and would carry its entries into the next test.
        LevelAccess::CampaignMissions().clear();
    }

    AvatarHost m_host;
};

TEST_F(SystemGameCommandsTest, ATransactionMovesTheLocationsDepositBelowZeroToo)
{
    // The amount is added, not set, and there is no floor at zero: 200 + (-500) = -300.
    ECOSIM()->SetDeposit(200);
    auto command = questtest::LoadCommand<SystemEcoSimTransaction>("<amount.l>-500</amount.l>");
    ASSERT_NE(command, nullptr);
    // Read after SetDeposit, so that an update caused by the setup is not taken for one caused by
    // the command.
    const int32 updates = m_host.moneyUpdates;
    EXPECT_TRUE(command->Execute());
    EXPECT_EQ(ECOSIM()->GetDeposit(), -300);
    // Asks for at least one update, not for an exact number.
    EXPECT_GT(m_host.moneyUpdates, updates);
    EXPECT_NE(questtest::SaveCommand(*command).find("<amount.l>-500</amount.l>"), std::string::npos);
}

TEST_F(SystemGameCommandsTest, APlayersDepositIsSetAlsoWhenItsHistoryIsEmpty)
{
    GameObjectPtr avatar = questtest::AddObject(u"anne", u"avatar");
    // An empty history has no last entry to overwrite, so the command must add the first one; the
    // vector then holds just 123456789.
    avatar->AddVariable<STDvector<int64>>("deposit", STDvector<int64>{});
    m_host.avatars[2] = avatar;
    // The index is the player number, here the key under which the avatar was entered in the host.
    // The value is 64 bits wide, as its "ll" suffix and the vector's type show.
    auto command = questtest::LoadCommand<SystemSetPlayerDeposit>("<value.ll>123456789</value.ll><index.l>2</index.l>");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->Execute());
    EXPECT_EQ(avatar->GetVariable<STDvector<int64>>("deposit"), (STDvector<int64>{123456789}));
    // A player without an avatar: nothing happens.
    auto nobody = questtest::LoadCommand<SystemSetPlayerDeposit>("<value.ll>5</value.ll><index.l>3</index.l>");
    // Player 3 is not in the map, so the host returns a null pointer, which Execute has to cope
    // with while still returning true.
    ASSERT_NE(nobody, nullptr);
    EXPECT_TRUE(nobody->Execute());
}

TEST_F(SystemGameCommandsTest, ParkLevelsTakeTheValueAndTheMaximumItsLow16Bits)
{
    // Clears notices left from before, so that the key lists compared below hold only what this
    // test caused.
    hudtest::UsableNoticeWindow({"newparklevel"})->ClearNotices();
    auto level = questtest::LoadCommand<SetParkLevel>("<value.s>-1</value.s>");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->Execute());
    // The level is a signed number and keeps -1 as it is.
    EXPECT_EQ(STATISTIC()->m_iParkLevel, -1);
    EXPECT_EQ(hudtest::NoticeKeys(), std::vector<std::string>{"newparklevel"});

    auto maximum = questtest::LoadCommand<SetMaxParkLevel>("<value.s>-1</value.s>");
    ASSERT_NE(maximum, nullptr);
    EXPECT_TRUE(maximum->Execute());
    // The maximum is unsigned with 16 bits: -1 is 0xFFFF there, which reads as 65535.
    EXPECT_EQ(STATISTIC()->m_usMaxParkLevel, 65535);
    EXPECT_EQ(hudtest::NoticeKeys(), std::vector<std::string>{"newparklevel"}) << "no notice of its own";
    // The command itself keeps the signed value, so saving writes -1 again and not 65535.
    EXPECT_NE(questtest::SaveCommand(*maximum).find("<value.s>-1</value.s>"), std::string::npos);
}

TEST_F(SystemGameCommandsTest, AMissionOfTheListBecomesAvailableOnce)
{
    // Starts out solved to show that the unlocked bit is added to the state and does not replace
    // it.
    LevelAccess::CampaignMissions()["mission2"].state = LevelAccess::kSolved;
    // The repeated name shows that a second run changes nothing more; "unknown" is not in the
    // list, and its command must still succeed.
    for (const char* name : {"mission2", "mission2", "unknown"})
    {
        auto command = questtest::LoadCommand<SetMissionAvailable>(std::string("<location.st>") + name + "</location.st>");
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->Execute());
    }
    // Still one entry: a mission name that is not in the list is not added to it.
    EXPECT_EQ(LevelAccess::CampaignMissions().size(), 1u);
    EXPECT_EQ(LevelAccess::CampaignMissions()["mission2"].state, LevelAccess::kSolved | LevelAccess::kUnlocked);
}

TEST_F(SystemGameCommandsTest, TheWeatherValueIsFixedAndAppliedWhenAsked)
{
    CAIWeatherSystemImpl* weather = AIWEATHERSYSTEM();
    // Without the initialize key the command only narrows the range: minimum and maximum both
    // become 0.75, and the current weather stays.
    auto fixed = questtest::LoadCommand<SystemWeatherSim>("<value.f>0.75</value.f>");
    ASSERT_NE(fixed, nullptr);
    // Taken just before Execute, because the weather system is shared and its starting value is
    // not known here.
    const float before = weather->m_fCurrentWeather;
    EXPECT_TRUE(fixed->Execute());
    EXPECT_EQ(weather->m_afValues[WeatherMinWeather], 0.75f);
    EXPECT_EQ(weather->m_afValues[WeatherMaxWeather], 0.75f);
    EXPECT_EQ(weather->m_fCurrentWeather, before) << "not yet in effect";

    // With initialize set the value also becomes the current weather in the same call. Like 0.75,
    // 0.5 is exact in binary, so the plain comparison holds.
    auto applied = questtest::LoadCommand<SystemWeatherSim>("<value.f>0.5</value.f><initialize.b>1</initialize.b>");
    ASSERT_NE(applied, nullptr);
    EXPECT_TRUE(applied->Execute());
    EXPECT_EQ(weather->m_fCurrentWeather, 0.5f);
}

TEST_F(SystemGameCommandsTest, AWeatherFileIsImportedAndAnnounced)
{
    const std::string root = testsupport::MakeTempFolder("weatherdata");
    // Gives each key of the weather file its type, so that 31 arrives as a float and the two lists
    // as vectors.
    testsupport::WriteFile(root + "/data/datatypes.ini",
                           "maxtemp = float\nweathervaluelist = float_vector\nweatherdurationlist = long_vector\n");
    // The list has a single entry, so whichever one is picked, the weather must be 0.7.
    testsupport::WriteFile(root + "/data/weather/default.ini",
                           "maxtemp = 31\nweathervaluelist = 0.7\nweatherdurationlist = 2\n");
    UtilsHost::Install(DataObjectFillHost());
    DataImpl* data = DATA();
    // Root folder, scan path and type path are all set before Init; both paths are the "data"
    // folder below the root.
    data->SetRootFolder(questtest::SystemPath(root));
    data->m_scanPaths.push_back(u"data");
    data->m_typePaths.push_back(u"data");
    ASSERT_TRUE(data->Init());

    // The file is named from the data folder, without its extension. The doubled backslash is a
    // single one in the string.
    auto command = questtest::LoadCommand<SystemWeatherSim>("<file.st>weather\\default</file.st>");
    ASSERT_NE(command, nullptr);
    // Opened after the load and before Execute, so the record found below comes from the import.
    objecttest::LogCapture log;
    EXPECT_TRUE(command->Execute());
    CAIWeatherSystemImpl* weather = AIWEATHERSYSTEM();
    EXPECT_EQ(weather->m_sWeatherSettingsFile, u"weather\\default");
    EXPECT_EQ(weather->m_afValues[WeatherMaxTemp], 31.0f);
    // Announced: the list's weather is chosen at once.
    EXPECT_EQ(weather->m_afValues[WeatherMaxWeather], 0.7f);
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "AIWeatherSystem: Import new weatherfile: weather\\default"));
}

TEST_F(SystemGameCommandsTest, RequiredKeysFailTheLoadWithTheirRecords)
{
    struct Case
    {
        // A plain function pointer, so that commands of different classes fit into one table.
        std::unique_ptr<Command> (*load)(const std::string&);
        const char* tags;
        const char* record;
    };
    // The argument is a null pointer that only carries the type T and is never read. The plus sign
    // turns the lambda, which captures nothing, into a function pointer.
    const auto as = []<class T>(T*) {
        return +[](const std::string& tags) -> std::unique_ptr<Command> { return questtest::LoadCommand<T>(tags); };
    };
    // The type suffix is part of the key: "value.l" does not serve a command that reads "value.s",
    // so SetMaxParkLevel fails although a value is there.
    const Case cases[] = {
        {as((SystemEcoSimTransaction*)nullptr), "<other.l>0</other.l>", "Could not load amount"},
        {as((SystemSetPlayerDeposit*)nullptr), "<index.l>0</index.l>",
         "SystemSetPlayerDeposit: Could not load value parameter."},
        {as((SystemSetPlayerDeposit*)nullptr), "<value.ll>0</value.ll>",
         "SystemSetPlayerDeposit: Could not load index parameter."},
        {as((SystemWeatherSim*)nullptr), "<initialize.b>1</initialize.b>", "Could not load value"},
        // A value of another type is no value.
        {as((SystemWeatherSim*)nullptr), "<value.st>0.5</value.st>", "Could not load value"},
        {as((SetParkLevel*)nullptr), "<other.l>0</other.l>", "Could not load level parameter"},
        {as((SetMaxParkLevel*)nullptr), "<value.l>3</value.l>", "Could not load level parameter"},
        {as((SetMissionAvailable*)nullptr), "<other.l>0</other.l>", "Could not load mission filename"},
    };
    for (const Case& c : cases)
    {
        // Names record and tags together, because the two weather cases expect the same record.
        SCOPED_TRACE(std::string(c.record) + " " + c.tags);
        // A new capture for each case; with a shared one, the record of an earlier case could
        // satisfy a later one that wrote nothing.
        objecttest::LogCapture log;
        EXPECT_EQ(c.load(c.tags), nullptr);
        EXPECT_TRUE(questtest::HasRecord(log.Console(), c.record));
    }
}
} // namespace
