// The balance's settings from the data folder "balance" and the difficulty's scaling.
#include <gtest/gtest.h>

#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/economy/Balance.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace balancesettingstest
{
// Writes a small data folder for each case, runs Init on it and looks at the resulting settings.
// The host supplies the current user, whose difficulty level scales the costs.
class BalanceSettingsTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        EconomyHost::Install(&m_host);
    }
    void TearDown() override
    {
        // The avatars are released before their manager is emptied, and the host is uninstalled
        // before this fixture, which owns it, is gone.
        m_host.avatars.clear();
        EconomyHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }
    // The sample data's types with the balance entry given.
    bool InitWith(const std::string& entry)
    {
        // The type file comes from the sample data, so the entries are read with the same types as
        // there. Both files must be written before StartData, and Init can read the entry only
        // after it.
        const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/init/";
        WriteData("datatypes.ini", testsupport::ReadFile(source + "datatypes.ini"));
        WriteData("balance/..ini", entry);
        StartData();
        return BALANCE()->Init();
    }
    void SetLevel(uint16 level)
    {
        GameObjectPtr avatar = economytest::AddAvatar(m_host, 0);
        // This adds the variable to a new avatar. A later change of level goes through GetVariable
        // instead, as the last test does.
        avatar->AddVariable<uint16>("difficultylevel", level);
    }

    economytest::RecordingEconomyHost m_host;
};

TEST_F(BalanceSettingsTest, WithoutTheEntryInitFailsAndEverySettingIsItsDefault)
{
    // Values other than the defaults are set first, to show that a failing Init still resets the
    // settings and empties the account types. The price of 40 lies in another folder and must not
    // be picked up.
    BALANCE()->m_Settings.fuelprice = 99;
    BALANCE()->SetAccountTypes({"x"});
    WriteData("datatypes.ini", "fuelprice = long\n");
    WriteData("other/..ini", "fuelprice = 40\n");
    StartData();
    EXPECT_FALSE(BALANCE()->Init());
    EXPECT_EQ(BALANCE()->m_Settings.fuelprice, 23);
    EXPECT_EQ(BALANCE()->m_Settings.emergencyfuelprice, 46);
    EXPECT_FLOAT_EQ(BALANCE()->m_Settings.mintakeoffmaintenance, 0.1f);
    EXPECT_FLOAT_EQ(BALANCE()->m_Settings.sabotageinterval, 3.0f) << "nothing read, nothing mended";
    EXPECT_TRUE(BALANCE()->GetAccountTypes().empty());
}

TEST_F(BalanceSettingsTest, SettingsAreReadAndMendedAsTheGameUsesThem)
{
    ASSERT_TRUE(InitWith("accounttypelist = salary, fuel, salary, misc\n"
                         "difficultycostfactor = 0.5\n"
                         "sabotageinterval = 4\n"
                         "maxoverallattractiveness = 7\n"
                         "loaninterestrate = 0.001\n"
                         "fuelprice = -5\n"
                         "targetportmaxnumroutepassengerfractionlist = 0.25, 0.5, 1\n"));
    const Balance::Settings& s = BALANCE()->m_Settings;
    // A factor below 1 is raised to 1, and the interval is turned into its reciprocal, 4 becoming
    // 0.25. The 7 for attractiveness is above the default of 1 and is still taken unchanged.
    EXPECT_FLOAT_EQ(s.difficultycostfactor, 1.0f);
    EXPECT_FLOAT_EQ(s.sabotageinterval, 0.25f);
    EXPECT_FLOAT_EQ(s.maxoverallattractiveness, 7.0f);
    EXPECT_FLOAT_EQ(s.loaninterestrate, 0.001f);
    EXPECT_EQ(s.fuelprice, 0) << "a negative price would pay for the fuel";
    EXPECT_EQ(s.targetportmaxnumroutepassengerfractionlist, (STDvector<float>{0.25f, 0.5f, 1.0f}));
    EXPECT_EQ(s.minsabotagepenalty, 10000) << "absent: the default";
    // The repeated "salary" keeps its slot, so the list has 4 entries and "misc" has index 3.
    // Dropping the repeat would shift the indexes after it.
    EXPECT_EQ(BALANCE()->GetAccountTypes().size(), 4u);
    EXPECT_EQ(BALANCE()->GetAccountIndex("salary"), 0) << "a name listed twice keeps its first place";
    EXPECT_EQ(BALANCE()->GetAccountIndex("misc"), 3);

    ASSERT_TRUE(InitWith("sabotageinterval = 0\n"));
    // Zero has no reciprocal and stays zero.
    EXPECT_EQ(BALANCE()->m_Settings.sabotageinterval, 0.0f);
    ASSERT_TRUE(InitWith("rentfactor = 2\n"));
    EXPECT_FLOAT_EQ(BALANCE()->m_Settings.sabotageinterval, 1.0f / 3.0f) << "the default is kept as its reciprocal";
    EXPECT_EQ(BALANCE()->m_Settings.maxoverallattractiveness, 1.0f) << "a second Init starts from the defaults";
}

TEST_F(BalanceSettingsTest, TheSampleDataListsEveryAccountTypeTheGameBooksOn)
{
    StartSampleData();
    ASSERT_TRUE(BALANCE()->Init());
    // Then the two the balance window's table lists and nothing books on yet.
    STDvector<String> types = economytest::SampleAccountTypes();
    // The vectors are compared in order, so these two must stand at the end of the sample list, in
    // this sequence.
    types.push_back("marketing");
    types.push_back("managerpenalty");
    EXPECT_EQ(BALANCE()->GetAccountTypes(), types);
}

TEST_F(BalanceSettingsTest, CostsScaleByTheCurrentUsersDifficulty)
{
    ASSERT_TRUE(InitWith("difficultycostfactor = 3\nrentfactor = 1.5\nfuelprice = 23\n"));
    Balance* balance = BALANCE();
    // With no avatar in the host there is no level to read, and the amounts come back unscaled.
    EXPECT_EQ(balance->GetFuelPrice(), 23) << "no current user";
    EXPECT_EQ(balance->ScaleByDifficulty(63), 63);
    EXPECT_FLOAT_EQ(balance->GetDifficultyCostFactor(), 1.5f);
    SetLevel(0);
    EXPECT_EQ(balance->GetFuelPrice(), 23) << "level 0";
    // The level is changed in the avatar itself without another Init, so the balance has to read
    // it at each call.
    m_host.avatars[0]->GetVariable<uint16>(DIFFICULTYLEVEL) = 2;
    // At level 2 the results fit a ratio of two thirds: 23 becomes 15.33 and is cut to 15, -10
    // becomes -6.67 and is cut to -6, where rounding down would give -7. The cost factor falls
    // from 1.5 to 1.0 in the same ratio.
    EXPECT_EQ(balance->GetFuelPrice(), 15);
    EXPECT_EQ(balance->ScaleByDifficulty(-10), -6) << "truncated toward zero";
    EXPECT_FLOAT_EQ(balance->GetDifficultyCostFactor(), 1.0f);
}
} // namespace balancesettingstest
