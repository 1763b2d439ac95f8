// The mission on the player's path, given to a free game as the mission selection gives it:
// one mission quest per player number, each a deposit check. A: the player's target is its
// deposit, so the first check wins: winner 0, "gamewon" from the manager first, and the meeting
// room. B: only player 2's target is in reach: winner 2 and "gamelost". Both saves hold the
// winner and the news; a second process continues A's save and saves the same bytes, and a
// second run of A saves what the first did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace
{
constexpr char kDepositMissionHome[] = "SKYROUTE_AIRLINE_DEPOSIT_MISSION_HOME";
constexpr char kMissionFolder[] = "init/quest/e2emission/";
constexpr int64 kOutOfReach = 1000000000000000;
constexpr auto kReplace = std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive;
// The player number whose target is in reach, for the run under way.
int32 s_reachable = 0;

// The mission quests below the data copy's init\quest\e2emission, each airline's target its
// deposit now or out of reach; a copy stays in HOME for a process that continues the game, as
// a loaded quest is made again from its file.
void GiveMission(Path& path)
{
    std::filesystem::create_directories(kMissionFolder);
    for (int32 player = 0; player < 4; ++player)
    {
        const int64 target = player == s_reachable ? BALANCE()->GetDeposit(player) : kOutOfReach;
        std::ofstream(std::string(kMissionFolder) + "mission" + std::to_string(player) + ".qst")
            << "<quest>\n<type.st>mission</type.st>\n<playernumber.l>" << player
            << "</playernumber.l>\n<objectivelist>\n<count.ul>1</count.ul>\n<obj0>\n<type.st>depositcheck</type.st>\n"
               "<playernumber.l>"
            << player << "</playernumber.l>\n<value.ll>" << target
            << "</value.ll>\n<negation.b>0</negation.b>\n</obj0>\n</objectivelist>\n</quest>\n";
        const std::string name = "mission" + std::to_string(player);
        ASSERT_TRUE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"e2emission"),
                                                            DataEntryName(ToWide(name))))
            << name;
    }
    std::filesystem::copy(kMissionFolder, path.home + "/e2emission", kReplace);
}

void DecideMission(Path& path)
{
    ASSERT_TRUE(path.RunUntil([] { return USERMANAGER()->m_iWinner != -1; }));
    EXPECT_EQ(USERMANAGER()->m_iWinner, s_reachable);
    const auto& messages = MESSAGESYSTEM()->GetMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().m_sLabel, s_reachable == 0 ? u"gamewon" : u"gamelost");
    EXPECT_EQ(messages.front().m_sReporter, u"manager");
    ASSERT_TRUE(path.RunUntilState("meeting"));
}

// A wide text as a save writes it: its UTF-16LE bytes in hex.
std::string SavedWide(const std::string& text)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text)
        hex += {kDigits[(c >> 4) & 15], kDigits[c & 15], '0', '0'};
    return hex;
}

void SaveMission(Path&)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"mission"));
}

void ContinueMission(Path& path)
{
    std::filesystem::create_directories(kMissionFolder);
    std::filesystem::copy(path.home + "/e2emission", kMissionFolder, kReplace);
    GUIMAINMENU()->OnContinue();
    ASSERT_TRUE(path.RunUntilState("airport"));
    EXPECT_EQ(USERMANAGER()->m_iWinner, 0);
}

void SaveMissionAgain(Path&)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"mission_second"));
}
} // namespace

TEST(AirlinePath, AMissionIsWonByThePlayerOrLostToARival)
{
    std::string firstWon;
    for (const int32 reachable : {0, 2, 0})
    {
        SCOPED_TRACE("reachable " + std::to_string(reachable));
        s_reachable = reachable;
        Path path;
        {
            const apptest::SampleDataFolder data("airline_mission_" + std::to_string(reachable));
            RunPath(data, path,
                    {
                        {"the main menu", ReachMainMenu},
                        {"a free game at bkk", StartFreeGame},
                        {"the mission given", GiveMission},
                        {"the mission decided", DecideMission},
                        {"paused", Pause},
                        {"saved", SaveMission},
                    });
        }
        if (HasFailure())
            return;
        const std::string saved = ReadBytes(path.saves + "/mission.qv2");
        EXPECT_NE(saved.find("<winner.l>" + std::to_string(reachable) + "</winner.l>"), std::string::npos);
        EXPECT_NE(saved.find(SavedWide(reachable == 0 ? "gamewon" : "gamelost")), std::string::npos);
        if (reachable != 0)
            continue;
        if (!firstWon.empty())
        {
            EXPECT_TRUE(saved == firstWon) << "the second run saved otherwise " << FirstDifference(firstWon, saved);
            continue;
        }
        firstWon = saved;
        ASSERT_EQ(RunInOwnProcess(kDepositMissionHome, path, "AirlinePath.AWonMissionContinuesInAProcessOfItsOwn"), 0);
        const std::string again = ReadBytes(path.saves + "/mission_second.qv2");
        ASSERT_FALSE(again.empty()) << "the continued game saved nothing";
        EXPECT_TRUE(again == saved) << "mission_second.qv2 differs " << FirstDifference(saved, again);
    }
}

// Run by the test above in a process of its own.
TEST(AirlinePath, AWonMissionContinuesInAProcessOfItsOwn)
{
    RunContinued(kDepositMissionHome, "airline_mission_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the save continued at the airport", ContinueMission},
                     {"saved again", SaveMissionAgain},
                 });
}
} // namespace airlinepath
