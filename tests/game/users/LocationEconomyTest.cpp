// A location file with the economy's three blocks in full: its deposit and totals, running
// campaigns and month records; the campaigns and the records save, load and save to the same
// bytes.
#include <gtest/gtest.h>

#include <string>

#include "game/economy/EcoSimImpl.h"
#include "game/economy/MarketingSystem.h"
#include "game/economy/Statistic.h"
#include "game/users/LoadSaveImpl.h"
#include "tests/game/users/LocationFixture.h"

namespace
{
using LocationEconomy = userstest::LocationFixture;

// The block's text in a saved location; empty when it is missing.
std::string Block(const std::string& file, const std::string& tag)
{
    // The tag is searched with its brackets, so a longer tag that merely starts with the same
    // letters doesn't match.
    const std::size_t at = file.find("<" + tag + ">");
    const std::size_t end = file.find("</" + tag + ">", at);
    // The returned text begins with the opening tag and stops before the closing one. Two files
    // that both lack a block give equal empty strings, so comparing blocks alone can't show that a
    // block was written.
    return at == std::string::npos || end == std::string::npos ? std::string() : file.substr(at, end - at);
}

TEST_F(LocationEconomy, TheEconomysBlocksInFullLoadAndSaveToTheSameBytes)
{
    const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/";
    // The fixture's SetUp has already written a smaller datatypes.ini and started the data. This
    // one replaces it, so StartData has to run again below before the economy is used.
    WriteData("datatypes.ini", testsupport::ReadFile(source + "init/datatypes.ini") + "graphic = bool\n");
    for (const char* level : {"default_level1", "default_level2"})
        WriteData(std::string("marketing/") + level + ".ini",
                  testsupport::ReadFile(source + "init/marketing/" + level + ".ini"));
    StartData();
    // The economy's account types are configured at start-up; its blocking starts with the
    // location's block.
    EcoSimImpl* economy = ECOSIM();
    economy->Configure({"building", "staff"}, {-100, -100}, {0, 0});
    WriteLocation("economy.loc", "<game.st>qv2</game.st>\n<version.l>70</version.l>\n<levelname.wst>"
                                 "7400650073007400</levelname.wst>\n<seperatedlocationobjects.b>1"
                                 "</seperatedlocationobjects.b>\n<objects>\n<size.l>0</size.l>\n</objects>\n"
                                 "<ecosim>\n<deposit.ll>0</deposit.ll>\n</ecosim>\n");
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Levels(), false, u"economy.loc"));

    // The staff booking passes true where the building booking passes false; its 300 is looked up
    // again under the outgo accounts after the load.
    economy->Transaction("building", 1200, 1.0f, false, false);
    economy->Transaction("staff", 300, 1.0f, true, false);
    // The campaigns are added out of name order, so a save or load that sorted them would change
    // the bytes compared below.
    MARKETING()->AddCampaign(u"default_level2");
    MARKETING()->AddCampaign(u"default_level1");
    Statistic* statistic = STATISTIC();
    statistic->m_BirthCounts[u"lion"] = 3;
    statistic->m_iParkLevel = 2;
    statistic->m_dParkValue = 31.5;
    // Each call closes a month, which gives the two records counted after the load.
    statistic->OnMonthChange(false);
    statistic->OnMonthChange(true);

    testsupport::WriteFile(m_folder + "/first/keep.txt", "");
    testsupport::WriteFile(m_folder + "/second/keep.txt", "");
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/first"), u"economy.loc"));
    // Campaigns and statistics are emptied before loading, so the values checked next can only
    // come from the file and not from what was left in memory.
    MARKETING()->ClearCampaigns();
    statistic->Reset();
    ASSERT_TRUE(LOADSAVE()->LoadLocation(Sys(m_folder + "/first"), false, u"economy.loc"));
    EXPECT_EQ(MARKETING()->GetCampaigns().size(), 2u);
    EXPECT_EQ(statistic->GetMonthDataCount(), 2u);
    EXPECT_EQ(statistic->m_BirthCounts[u"lion"], 3u);
    EXPECT_EQ(statistic->GetMonthData(0).outgoaccounts.at("staff"), 300);
    ASSERT_TRUE(LOADSAVE()->SaveLocation(Sys(m_folder + "/second"), u"economy.loc"));
    const std::string first = testsupport::ReadFile(m_folder + "/first/economy.loc");
    const std::string second = testsupport::ReadFile(m_folder + "/second/economy.loc");
    // Guards the block comparison, which would also pass if both files had no economy block.
    EXPECT_NE(first.find("<ecosim>"), std::string::npos);
    // Comparing block by block first makes a failure name the block that differs; the whole file
    // is compared after that.
    for (const char* block : {"ecosim", "marketinglist", "monthdata"})
        EXPECT_EQ(Block(second, block), Block(first, block)) << block;
    EXPECT_EQ(second, first);
    EXPECT_NE(Block(first, "monthdata").find("<incomeaccounts>"), std::string::npos);
}
} // namespace
