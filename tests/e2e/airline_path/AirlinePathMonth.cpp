// The free game's month, played once: forty game days from its start with its three computer
// airlines, the user without a loan, with a spy and a personnel advisor, the start airplane
// flying bkk->sin and back every day. Every frame is watched by the airline's money
// (AirlinePathEconomy.cpp) and by the rivals' business (AirlinePathRivals.cpp). A steward is
// off the start airplane until the personnel advisor tells of it. On day 30 and on day 40 the
// airline has more than its start money, with no loan; the rivals stay solvent all along and
// one of them has grown since day 10. The third day's save, while every rival flies, and the
// fortieth day's save load in new processes and save the same bytes; a second game played to
// the third day saves the same bytes as the first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePathMonth.h"

namespace airlinepath
{
// Helpers of common names: the file's own namespace in the unity build.
namespace monthpath
{
namespace
{
// The first process's HOME, handed to the processes that continue its saves.
constexpr char kMonthHome[] = "SKYROUTE_AIRLINE_MONTH_HOME";
constexpr int32 kDays = 40;
// The player's profit is asked for on this day and on the last; the rivals' growth from this
// day to the last.
constexpr int32 kProfitDay = 30;
constexpr int32 kRivalsFrom = 10;
// By then every rival flies its first pair; later in the month the shared pair stops paying
// and they move on.
constexpr int32 kFirstDays = 3;
// AI ticks a timer event in the working day: three game minutes.
constexpr int32 kWorkingSpeed = 300;

// From here on every frame is watched.
void Watch(Path& path)
{
    path.aroundFrame = [&path](const std::function<void()>& frame)
    { economypath::WatchEconomy(path, [&frame] { rivalspath::WatchRivals(frame); }); };
}

// The days to the morning meeting that many days after the first, back at the airport after
// each meeting.
void RunUntilDay(Path& path, uint32 day)
{
    AITIME()->SetTimeSpeed(kWorkingSpeed);
    const int32 frames = 1200 * int32(day - CALENDARLOGIC()->m_uElapsedDays);
    for (int32 frame = 0; frame < frames && !testing::Test::HasFatalFailure(); ++frame)
    {
        path.Frame();
        if (path.game->GetCurrentState() != "meeting")
            continue;
        if (CALENDARLOGIC()->m_uElapsedDays >= day)
            break;
        BackToTheAirport(path);
        AITIME()->SetTimeSpeed(kWorkingSpeed);
    }
    ASSERT_EQ(CALENDARLOGIC()->m_uElapsedDays, day);
    BackToTheAirport(path);
}

uint32 g_firstDay = 0;

void RememberTheFirstDay(Path&)
{
    g_firstDay = CALENDARLOGIC()->m_uElapsedDays;
}

// The start airplane one steward short, which the personnel advisor tells at the next half
// past the hour; then the steward is back aboard before the first departure.
void AStewardShortUntilTheAdvisorSpeaks(Path& path)
{
    const STDvector<uint32> stewards = path.airplane->GetVariable<STDvector<uint32>>(STEWARDIDLIST);
    ASSERT_FALSE(stewards.empty());
    GameObjectPtr steward;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(stewards.front(), &steward));
    ASSERT_TRUE(StaffAIController::UnassignFromAirplane(steward));
    AITIME()->SetTimeSpeed(kWorkingSpeed);
    ASSERT_TRUE(path.RunUntil([] { return rivalspath::PersonnelWords() > 0; }, 40)) << "the personnel advisor";
    EXPECT_EQ(economypath::Departures(), 0) << "the steward is back before the first departure";
    ASSERT_TRUE(StaffAIController::AssignToAirplane(steward, path.airplane));
}

void SaveAs(Path& path, const char16_t* name)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(name));
    ASSERT_FALSE(ReadBytes(path.saves + "/" + Narrow(WString(name)) + ".qv2").empty());
}

// The first days, to the save while every rival flies.
const std::vector<Step> kFirstDaysSteps = {
    {"the main menu", ReachMainMenu},
    {"a free game at bkk", StartFreeGame},
    // Each departure is then the plan's, whatever the airports' people draw.
    {"without random events", QuietTheAirports},
    {"without the rivals' sabotage", economypath::KeepTheRivalsFromSabotage},
    {"the start money", economypath::CheckStartMoney},
    {"a spy and a personnel advisor", rivalspath::HireTheAdvisors},
    {"the daily flights", economypath::PlanDailyFlights},
    {"every frame watched", Watch},
    {"the first day", RememberTheFirstDay},
    {"a steward short until the advisor speaks", AStewardShortUntilTheAdvisorSpeaks},
    {"the first days", [](Path& path) { RunUntilDay(path, g_firstDay + kFirstDays); }},
    {"every rival flies", rivalspath::CheckTheRivalsFlying},
    {"saved while the rivals fly", [](Path& path) { SaveAs(path, u"rivals_flying"); }},
};

std::vector<Step> MonthSteps()
{
    std::vector<Step> steps = kFirstDaysSteps;
    steps.insert(steps.end(), {
                                  {"to day 10", [](Path& path) { RunUntilDay(path, g_firstDay + kRivalsFrom); }},
                                  {"the rivals on day 10",
                                   [](Path& path) { rivalspath::NoteTheRivals(path, kRivalsFrom); }},
                                  {"to day 30", [](Path& path) { RunUntilDay(path, g_firstDay + kProfitDay); }},
                                  {"in profit on day 30",
                                   [](Path& path) { economypath::CheckInProfit(path, kProfitDay); }},
                                  {"the rest of the days", [](Path& path) { RunUntilDay(path, g_firstDay + kDays); }},
                                  {"not watched", [](Path& path) { path.aroundFrame = nullptr; }},
                                  {"the days' bookings", [](Path&) { economypath::CheckTheDays(kDays); }},
                                  {"the histories", [](Path& path) { economypath::CheckHistories(path, kDays); }},
                                  {"the rivals' business", rivalspath::CheckTheRivals},
                                  {"every name a text", CheckNoBracketedNames},
                                  {"saved", [](Path& path)
                                   {
                                       Pause(path);
                                       SaveAs(path, u"fortydays");
                                   }},
                                  {"in profit on day 40", [](Path& path) { economypath::CheckInProfit(path, kDays); }},
                                  {"a rival grown since day 10",
                                   [](Path& path) { rivalspath::CheckARivalGrew(path, kDays); }},
                                  {"no error record", CheckErrorLogEmpty},
                                  {"a console log for people", CheckConsoleLogSmall},
                              });
    return steps;
}

// --- the processes that continue the saves ---

void ContinueTheMonth(Path& path)
{
    GUIMAINMENU()->OnContinue();
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    economypath::CheckContinuedHistories(path, kDays);
    rivalspath::CheckTheRivalsStanding(path);
    ExpectSavedAgainTheSame(path, "fortydays");
}
} // namespace
} // namespace monthpath

TEST(AirlinePath, AFreeGamesMonthKeepsItsAccountsAndRivalsAndItsSavesLoadByteForByte)
{
    using namespace monthpath;
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    Path path;
    {
        const apptest::SampleDataFolder data("airline_month_first", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
        FewerWalkers(data);
        RunPath(data, path, MonthSteps());
    }
    if (HasFailure())
        return;
    EXPECT_EQ(RunInOwnProcess(kMonthHome, path, "AirlinePath.TheMonthsSaveContinuesInAProcessOfItsOwn"), 0)
        << "the continued month";
    EXPECT_EQ(RunInOwnProcess(kMonthHome, path, "AirlinePath.TheMonthsThirdDayLoadsInAProcessOfItsOwn"), 0)
        << "the third day's save";
    // The same game again to its third day: the same save.
    std::string repeated;
    {
        Path again;
        const apptest::SampleDataFolder data("airline_month_again", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
        FewerWalkers(data);
        RunPath(data, again, kFirstDaysSteps);
        repeated = ReadBytes(again.saves + "/rivals_flying.qv2");
    }
    const std::string first = ReadBytes(path.saves + "/rivals_flying.qv2");
    ASSERT_FALSE(repeated.empty());
    EXPECT_TRUE(first == repeated) << "the second game's third day differs " << FirstDifference(first, repeated);
    if (HasFailure())
        return;
    // The last save and the profile for the real program to continue (tests/e2e/airline_continue.sh).
    ExportSaves("month", path);
}

// Run by the test above in a process of its own.
TEST(AirlinePath, TheMonthsSaveContinuesInAProcessOfItsOwn)
{
    RunContinued(monthpath::kMonthHome, "airline_month_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the month's save continued and saved again", monthpath::ContinueTheMonth},
                     {"no error record", CheckErrorLogEmpty},
                 });
}

// Run by the test above in a process of its own.
TEST(AirlinePath, TheMonthsThirdDayLoadsInAProcessOfItsOwn)
{
    RunContinued(monthpath::kMonthHome, "airline_month_third",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the third day's save loaded and saved again",
                      [](Path& path) { rivalspath::LoadTheRivalsFlying(path, "rivals_flying"); }},
                     {"no error record", CheckErrorLogEmpty},
                 });
}
} // namespace airlinepath
