// The calendar and object objectives on the player's path: after the free game's start the
// user gets "test\objectivetest". The start airplane's condition passes at the compare's
// first timer run, the widebody bought that day is counted at a check after it, the date
// is reached when the third of January begins, and the income of the month closed at
// 1 February decides the quest. That record is the office's, which holds only what was
// booked there since the evening: without a booking the quest stays open at 0/500, and a
// save that a new process loads saves to the same bytes, flags and all; the game saved on
// 31 January and loaded in a new process, with 500 booked at 23:00 as a sale would book it,
// completes the quest then and not before.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/Quest.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/MarketplaceController.h"
#include "game/economy/Statistic.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
// Helpers of common names: the file's own namespace in the unity build.
namespace objectivespath
{
namespace
{
constexpr char kObjectivesHome[] = "SKYROUTE_AIRLINE_OBJECTIVES_HOME";
constexpr char16_t kQuest[] = u"objectivetest";
constexpr int32 kIncome = 500;
// The save on 31 January that the booking's process continues.
constexpr char16_t kLastDaySave[] = u"objectives_lastday";
enum Index
{
    kCompare,
    kAmount,
    kDate,
    kMonthIncome,
    kCount
};
const std::array<const char*, kCount> kTypes = {"objectparametercompare", "amountreached", "datereached",
                                                "incomereached"};

struct Moment
{
    uint32 month = 0;
    uint32 day = 0;
    uint32 hour = 0;
    bool seen = false;
};

Moment Now()
{
    const CalendarLogic* calendar = CALENDARLOGIC();
    return {calendar->m_Date.m_uMonth, calendar->m_Date.m_uDay, calendar->m_Date.m_uHour, true};
}

std::string Text(const Moment& at)
{
    return at.seen ? std::to_string(at.day) + "." + std::to_string(at.month) + " " + std::to_string(at.hour) + ":00"
                   : "never";
}

// What the frames showed of the quest: when each objective was first fulfilled, the last
// progress texts, when the quest ended, and the booking.
struct ObjectivesRun
{
    bool book = false;
    std::array<Moment, kCount> fulfilled;
    std::array<WString, kCount> progress;
    Moment completed;
    int64 closedIncome = 0;
    Moment booked;
    bool widebodyBought = false;
    bool countedBeforeThePurchase = false;
} g_run;

QuestPtr FindQuest()
{
    QuestPtr quest;
    USERMANAGER()->FindUserQuest(kQuest, quest);
    return quest;
}

// Every frame: the quest held across it, so that its objectives can be read after a frame
// that completed it; the income booked once at 23:00 on 31 January.
void Watch(Path& path, const std::function<void()>& frame)
{
    const QuestPtr quest = FindQuest();
    frame();
    if (!quest)
        return;
    // A completed quest has let its objectives go: what decided it is the closed record.
    if (!FindQuest())
    {
        g_run.completed = Now();
        const Statistic* statistic = STATISTIC();
        const uint32 records = statistic->GetMonthDataCount();
        g_run.closedIncome = records >= 2 ? statistic->GetMonthData(records - 2).totalincome : -1;
        return;
    }
    for (std::size_t i = 0; i < kCount; ++i)
    {
        const Objective& objective = *quest->m_Objectives.at(i);
        if (objective.GetFulfilled() && !g_run.fulfilled[i].seen)
        {
            g_run.fulfilled[i] = Now();
            g_run.countedBeforeThePurchase = g_run.countedBeforeThePurchase || (i == kAmount && !g_run.widebodyBought);
        }
        g_run.progress[i] = objective.GetProgressText();
    }
    const Moment now = Now();
    if (g_run.book && !g_run.booked.seen && now.month == 1 && now.day == 31 && now.hour == 23)
    {
        WString location;
        EXPECT_TRUE(path.game->GetLocationName(location) && location == u"office") << "booked in the office";
        ECOSIM()->Transaction("service", kIncome, 1.0f, false, false);
        g_run.booked = now;
    }
}

bool Fulfilled(Index index)
{
    return g_run.fulfilled[index].seen;
}

void GiveTheObjectiveTest(Path& path)
{
    const bool book = g_run.book;
    g_run = ObjectivesRun();
    g_run.book = book;
    ASSERT_GE(path.airplane->GetVariable<float>(MAINTENANCECONDITION), 0.5f) << "the start airplane's condition";
    ASSERT_TRUE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"test"), DataEntryName(WString(kQuest))));
    const QuestPtr quest = FindQuest();
    ASSERT_TRUE(quest);
    ASSERT_EQ(quest->m_Objectives.size(), std::size_t(kCount));
    for (std::size_t i = 0; i < kCount; ++i)
    {
        EXPECT_EQ(GetObjectiveName(quest->m_Objectives[i]->GetSubType()), kTypes[i]);
        EXPECT_FALSE(quest->m_Objectives[i]->GetFulfilled()) << kTypes[i];
    }
    path.aroundFrame = [&path](const std::function<void()>& frame) { Watch(path, frame); };
}

// The compare's handler runs at the first timer event: one frame.
void TheConditionPassesAtTheFirstRun(Path& path)
{
    path.RunFrames(1);
    EXPECT_TRUE(Fulfilled(kCompare));
    for (const Index other : {kAmount, kDate, kMonthIncome})
        EXPECT_FALSE(Fulfilled(other)) << kTypes[other];
}

// The widebodies the objective counts, inactive ones included: every one the airlines own, the
// rivals' too, and those the second-hand market offers.
uint32 CountedWidebodies()
{
    uint32 count = 0;
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        if (int32 owner = -1; airplane->GetName() == u"widebody" &&
                              ((AirplaneController::GetOwnerPlayerNumber(airplane, owner) && owner >= 0) ||
                               MARKETPLACE()->IsInMarket(airplane)))
            ++count;
    return count;
}

void BuyTheWidebody(Path& path)
{
    BuyWidebody(path);
    g_run.widebodyBought = true;
    ASSERT_TRUE(RunDaysUntil(path, [] { return Fulfilled(kAmount); }, 2));
    EXPECT_FALSE(g_run.countedBeforeThePurchase);
    EXPECT_EQ(std::string(ToNarrow(g_run.progress[kAmount]).c_str()), std::to_string(CountedWidebodies()) + "/1");
}

void TheThirdDayBegins(Path& path)
{
    ASSERT_TRUE(RunDaysUntil(path, [] { return Fulfilled(kDate); }, 3));
    const Moment& at = g_run.fulfilled[kDate];
    EXPECT_EQ(at.month, 1u);
    EXPECT_EQ(at.day, 3u);
    EXPECT_EQ(at.hour, 0u) << "at the day's change";
    EXPECT_TRUE(FindQuest()) << "the month's income is still to come";
}

// 31 January at the airport: saved for the month's end with the booking, in its own process.
void SaveTheLastDay(Path& path)
{
    ASSERT_TRUE(RunDaysUntil(
        path,
        [&path]
        { return Now().month == 1 && Now().day == 31 && path.game->GetCurrentState() == "airport"; },
        30));
    Pause(path);
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(kLastDaySave));
    path.game->SetTimeScale(1.0f);
}

// Without a booking the closed record holds nothing: the quest waits on.
void TheMonthCloseLeavesTheQuestOpen(Path& path)
{
    ASSERT_TRUE(RunDaysUntil(path, [] { return Now().month == 2 && !g_run.progress[kMonthIncome].empty(); }, 2));
    EXPECT_EQ(g_run.progress[kMonthIncome], u"0/500");
    EXPECT_FALSE(Fulfilled(kMonthIncome));
    EXPECT_TRUE(FindQuest());
}

// The last day's save loaded from the main menu as the load dialog does, with the quest's
// three objectives fulfilled.
void LoadTheLastDay(Path& path)
{
    WString folder;
    ASSERT_TRUE(USERMANAGER()->GetCurrentUserSaveFolder(folder));
    ASSERT_TRUE(USERMANAGER()->LoadSaveGame(folder + u"\\" + kLastDaySave + u".qv2"));
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    g_run = ObjectivesRun();
    g_run.book = true;
    g_run.widebodyBought = true;
    const QuestPtr quest = FindQuest();
    ASSERT_TRUE(quest);
    for (const Index fulfilled : {kCompare, kAmount, kDate})
        EXPECT_TRUE(quest->m_Objectives.at(fulfilled)->GetFulfilled()) << kTypes[fulfilled];
    path.aroundFrame = [&path](const std::function<void()>& frame) { Watch(path, frame); };
}

// With the booking the closed month's 500 complete the quest at the month's change; the
// quest lets its objectives go in the frame that completes it.
void TheMonthsIncomeCompletesTheQuest(Path& path)
{
    ASSERT_TRUE(RunDaysUntil(path, [] { return g_run.completed.seen; }, 2))
        << "income " << ToNarrow(g_run.progress[kMonthIncome]).c_str();
    path.aroundFrame = nullptr;
    EXPECT_EQ(Text(g_run.booked), "31.1 23:00");
    EXPECT_EQ(Text(g_run.completed), "1.2 0:00") << "not before the month's change";
    EXPECT_EQ(g_run.closedIncome, kIncome) << "the office's closing record";
    EXPECT_FALSE(Fulfilled(kMonthIncome)) << "not before its month's change";
}

// The fulfilment a save holds for the objective of that type, "?" without one.
std::string SavedFlag(const std::string& saved, const char* type)
{
    const std::size_t at = saved.find(std::string("<type.st>") + type + "</type.st>");
    const std::string flag = "<fullfilled.b>";
    const std::size_t value = at == std::string::npos ? at : saved.find(flag, at);
    return value == std::string::npos ? "?" : saved.substr(value + flag.size(), 1);
}

// At the airport: paused and saved with its flags.
void SaveTheOpenQuest(Path& path)
{
    ASSERT_TRUE(RunDaysUntil(path, [&path] { return path.game->GetCurrentState() == "airport"; }, 1));
    path.aroundFrame = nullptr;
    Pause(path);
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"objectives_first"));
    const std::string saved = ReadBytes(path.saves + "/objectives_first.qv2");
    for (std::size_t i = 0; i < kCount; ++i)
        EXPECT_EQ(SavedFlag(saved, kTypes[i]), i == kMonthIncome ? "0" : "1") << kTypes[i];
}

void ContinueTheQuest(Path& path)
{
    GUIMAINMENU()->OnContinue();
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    const QuestPtr quest = FindQuest();
    ASSERT_TRUE(quest);
    ASSERT_EQ(quest->m_Objectives.size(), std::size_t(kCount));
    for (const Index fulfilled : {kCompare, kAmount, kDate})
        EXPECT_TRUE(quest->m_Objectives[fulfilled]->GetFulfilled()) << kTypes[fulfilled];
    EXPECT_FALSE(quest->m_Objectives[kMonthIncome]->GetFulfilled());
}

void SaveTheQuestAgain(Path&)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"objectives_second"));
}
} // namespace
} // namespace objectivespath

TEST(AirlinePath, TheObjectiveTestQuestIsDecidedByTheIncomeOfTheClosedMonth)
{
    using namespace objectivespath;
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    Path path;
    {
        const apptest::SampleDataFolder data("airline_objectives", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
        FewerWalkers(data);
        RunPath(data, path,
                {
                    {"the main menu", ReachMainMenu},
                    {"a free game at bkk", StartFreeGame},
                    {"no random events", QuietTheAirports},
                    {"the objective test given", GiveTheObjectiveTest},
                    {"the compare's first run", TheConditionPassesAtTheFirstRun},
                    {"a widebody bought", BuyTheWidebody},
                    {"the third day", TheThirdDayBegins},
                    {"31 January saved", SaveTheLastDay},
                    {"1 February, nothing booked", TheMonthCloseLeavesTheQuestOpen},
                    {"saved", SaveTheOpenQuest},
                    {"no error record", CheckErrorLogEmpty},
                });
    }
    if (HasFailure())
        return;
    ASSERT_EQ(RunInOwnProcess(kObjectivesHome, path, "AirlinePath.TheObjectiveTestQuestContinuesInAProcessOfItsOwn"),
              0);
    const std::string first = ReadBytes(path.saves + "/objectives_first.qv2");
    const std::string second = ReadBytes(path.saves + "/objectives_second.qv2");
    ASSERT_FALSE(second.empty()) << "the continued game saved nothing";
    EXPECT_TRUE(first == second) << "objectives_second.qv2 differs " << FirstDifference(first, second);
    EXPECT_EQ(
        RunInOwnProcess(kObjectivesHome, path, "AirlinePath.TheObjectiveTestQuestCompletesWithABookingInAProcessOfItsOwn"),
        0);
}

// Run by the test above in a process of its own.
TEST(AirlinePath, TheObjectiveTestQuestContinuesInAProcessOfItsOwn)
{
    RunContinued(objectivespath::kObjectivesHome, "airline_objectives_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the save continued with its quest", objectivespath::ContinueTheQuest},
                     {"saved again", objectivespath::SaveTheQuestAgain},
                     {"no error record", CheckErrorLogEmpty},
                 });
}

// Run by the test above in a process of its own: 500 booked in the office at 23:00 on the
// last day of January.
TEST(AirlinePath, TheObjectiveTestQuestCompletesWithABookingInAProcessOfItsOwn)
{
    RunContinued(objectivespath::kObjectivesHome, "airline_objectives_booked",
                 {
                     {"the main menu", ReachMainMenu},
                     {"31 January loaded", objectivespath::LoadTheLastDay},
                     {"1 February, 500 booked", objectivespath::TheMonthsIncomeCompletesTheQuest},
                     {"no error record", CheckErrorLogEmpty},
                 });
}
} // namespace airlinepath
