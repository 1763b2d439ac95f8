// The mission on the player's path, given to a free game as the mission selection gives it:
// one mission quest per player number, each a deposit check. A: the player's target is its
// deposit, so the first check wins: winner 0, "gamewon" from the manager first, and the meeting
// room. B: only player 2's target is in reach: winner 2 and "gamelost". Both saves hold the
// winner and the news; a second process continues A's save and saves the same bytes, and a
// second run of A saves what the first did. C: nobody's target is in reach, the user employs
// a spy, and the user and player 2 start without money, player 2 without a credit line: both
// are insolvent at the first check and bankrupt a game day later once the working day has
// ended; the user goes to the meeting room, where the manager's report ends the mission lost:
// the free game ends in the main menu, player 2's boss having left the world on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AppAI.h"
#include "game/app/GameStates.h"
#include "game/app/StateMeeting.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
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
// The player number whose target is in reach, for the run under way (-1: nobody's).
int32 s_reachable = 0;
// The rival that goes bankrupt beside the user.
constexpr int32 kBankruptRival = 2;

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
    // Where it was saved: the meeting room the decision ended in.
    ASSERT_TRUE(path.RunUntilState("meeting"));
    EXPECT_EQ(USERMANAGER()->m_iWinner, 0);
}

void SaveMissionAgain(Path&)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"mission_second"));
}

// The user's news, newest first, as "reporter label parameters".
std::vector<std::string> News()
{
    std::vector<std::string> news;
    for (const MessageSystem::tMessage& message : MESSAGESYSTEM()->GetMessages())
    {
        std::string row = Narrow(message.m_sReporter) + " " + Narrow(message.m_sLabel);
        for (const WString& parameter : message.m_Parameters)
            row += " " + Narrow(parameter);
        news.push_back(row);
    }
    return news;
}

bool Heard(const std::string& row)
{
    const std::vector<std::string> news = News();
    return std::find(news.begin(), news.end(), row) != news.end();
}

// A spy hired. The user and player 2 spend their deposits, and the credit line is no share
// of anybody's worth.
void SpendTheMoney(Path& path)
{
    HireStaff(path, u"advisor_spy");
    BALANCE()->m_Settings.creditlinepercentage = 0;
    for (const int32 player : {path.player, kBankruptRival})
        BALANCE()->Book(player, -BALANCE()->GetDeposit(player), "misc");
    ASSERT_LT(CALENDARLOGIC()->m_Date.m_uHour, 13u) << "before the first check of the day";
}

// At 13:00 both are insolvent; the user reads the whole game day left, the spy tells of
// player 2, which takes no credit.
void FallInsolvent(Path& path)
{
    AITIME()->SetTimeSpeed(3 * CALENDARLOGIC()->GetTicksPerMinute());
    ASSERT_TRUE(path.RunUntil([] { return PlayerController::IsInsolvent(AvatarOf(0)); }, 200));
    EXPECT_EQ(CALENDARLOGIC()->m_Date.m_uHour, 13u);
    EXPECT_TRUE(Heard("reporter insolvent 24"));
    const GameObjectPtr rival = AvatarOf(kBankruptRival);
    EXPECT_TRUE(PlayerController::IsInsolvent(rival));
    EXPECT_TRUE(Heard("advisor_spy advisor_spy_insolvent " + Narrow(rival->GetVariable<WString>(OBJECTNAME))));
    EXPECT_EQ(BALANCE()->GetCredit(kBankruptRival), 0);
    EXPECT_FALSE(PlayerController::IsInsolvent(AvatarOf(1)));
}

// A game day on, in the evening after the working day has ended: bankrupt, the manager's word
// of both, the spy's of player 2, and the user in the meeting room.
void GoBankrupt(Path& path)
{
    const GameObjectPtr user = AvatarOf(0);
    const int64 insolventSince = user->GetVariable<int64>(INSOLVENTTIME);
    ASSERT_TRUE(RunDaysUntil(path, [&user] { return PlayerController::IsBankrupt(user); }, 3));
    EXPECT_TRUE(AppAI::IsEndOfDayBoxShown());
    // The first check in the phase a day on: 21:00 the next day, 32 hours after 13:00.
    EXPECT_EQ(user->GetVariable<int64>(BANKRUPTTIME) - insolventSince, 32 * 60 * CALENDARLOGIC()->GetTicksPerMinute());
    const GameObjectPtr rival = AvatarOf(kBankruptRival);
    EXPECT_TRUE(PlayerController::IsBankrupt(rival));
    EXPECT_FALSE(PlayerController::IsBankrupt(AvatarOf(1)));
    const std::string rivalName = Narrow(rival->GetVariable<WString>(OBJECTNAME));
    EXPECT_TRUE(Heard("manager bankrupt " + Narrow(user->GetVariable<WString>(OBJECTNAME)))) << News().front();
    EXPECT_TRUE(Heard("manager bankruptnpc " + rivalName));
    EXPECT_TRUE(Heard("advisor_spy advisor_spy_bankrupt " + rivalName));
    ASSERT_TRUE(path.RunUntilState("meeting"));
}

void SaveBankrupt(Path&)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"bankrupt"));
}

bool QuestRunsNamed(const WString& name)
{
    for (const auto& [id, quest] : QUESTSYSTEM()->GetQuests())
        if (quest->m_sName == name)
            return true;
    return false;
}

// In the meeting the manager's report waits: a bankruptcy wins nobody the mission, whose
// quests still run. The report's line on the user's bankruptcy gives "failmission" from the
// meeting dialog's folder, as the line does; the mission ends lost, and a free game's lost
// mission ends in the main menu. Leaving the meeting took player 2's boss out of the world
// and the computer's hands; then the user's game went with its quests and news.
void LoseTheMission(Path& path)
{
    ASSERT_TRUE(STATEMEETING()->IsReportRunning());
    EXPECT_EQ(USERMANAGER()->m_iWinner, -1);
    for (const MessageSystem::tMessage& message : MESSAGESYSTEM()->GetMessages())
        EXPECT_TRUE(message.m_sLabel != u"gamewon" && message.m_sLabel != u"gamelost") << Narrow(message.m_sLabel);
    const WString missions[] = {u"mission0", u"mission1", u"mission2", u"mission3"};
    for (const WString& name : missions)
        EXPECT_TRUE(QuestRunsNamed(name)) << Narrow(name);
    const GameObjectPtr rival = AvatarOf(kBankruptRival);
    ASSERT_TRUE(rival);
    path.game->SetTimeScale(1.0f);

    ASSERT_TRUE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"dialog"), DataEntryName(u"failmission")));
    ASSERT_TRUE(path.RunUntilState("mainmenu"));
    EXPECT_EQ(rival->GetVariable<String>(APPSTATE), "");
    EXPECT_FALSE(rival->GetVariable<bool>(NPC));
    GameObjectPtr released;
    EXPECT_FALSE(GameObjectManager::GetInstance()->GetObject(rival->GetId(), &released));
    EXPECT_FALSE(AvatarOf(0));
    for (const WString& name : missions)
        EXPECT_FALSE(QuestRunsNamed(name)) << Narrow(name);
    EXPECT_FALSE(QuestRunsNamed(u"failmission"));
    EXPECT_TRUE(MESSAGESYSTEM()->GetMessages().empty());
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
            const apptest::SampleDataFolder data("airline_mission_" + std::to_string(reachable), std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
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

TEST(AirlinePath, AMissionIsLostByBankruptcyAndTheFreeGameEndsInTheMainMenu)
{
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    s_reachable = -1;
    Path path;
    {
        const apptest::SampleDataFolder data("airline_mission_bankrupt", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
        RunPath(data, path,
                {
                    {"the main menu", ReachMainMenu},
                    {"a free game at bkk", StartFreeGame},
                    {"the mission given", GiveMission},
                    {"a spy hired, the money spent", SpendTheMoney},
                    {"insolvent at the first check", FallInsolvent},
                    {"bankrupt a game day later", GoBankrupt},
                    {"paused", Pause},
                    {"saved", SaveBankrupt},
                    {"the report's loss: the main menu", LoseTheMission},
                });
    }
    if (HasFailure())
        return;
    const std::string saved = ReadBytes(path.saves + "/bankrupt.qv2");
    EXPECT_NE(saved.find("<bankrupt.b>1</bankrupt.b>"), std::string::npos);
}

// Run by the test above in a process of its own.
TEST(AirlinePath, AWonMissionContinuesInAProcessOfItsOwn)
{
    RunContinued(kDepositMissionHome, "airline_mission_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the save continued in the meeting room", ContinueMission},
                     {"saved again", SaveMissionAgain},
                 });
}
} // namespace airlinepath
