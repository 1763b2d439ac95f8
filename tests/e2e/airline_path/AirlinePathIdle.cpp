// A free game whose airline flies nothing: the start airplane stays on the ground at bkk, the
// home routes stay rented. Its first day pays the crew's salaries and the routes' rents out of
// the start money and earns nothing; at that rate the start money lasts for months.
#include <gtest/gtest.h>

#include "base/ai/CalendarLogic.h"
#include "tests/e2e/airline_path/AirlinePathMonth.h"

namespace airlinepath
{
// Helpers of common names: the file's own namespace in the unity build.
namespace idlepath
{
namespace
{
constexpr uint32 kIdleDays = 1;

void RunIdleDays(Path& path)
{
    // To the next morning's meeting: the day's bookings closed.
    const uint32 last = CALENDARLOGIC()->m_uElapsedDays + kIdleDays;
    ASSERT_TRUE(RunDaysUntil(
        path, [&path, last]
        { return CALENDARLOGIC()->m_uElapsedDays >= last && path.game->GetCurrentState() == "meeting"; },
        kIdleDays + 1));
    BackToTheAirport(path);
}

void CheckTheIdleDays(Path& path)
{
    economypath::CheckIdleDays(path, int32(kIdleDays));
}
} // namespace
} // namespace idlepath

TEST(AirlinePath, AnAirlineThatFliesNothingPaysItsRentsAndSalariesSlowlyFromItsStartMoney)
{
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    Path path;
    const apptest::SampleDataFolder data("airline_idle", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
    RunPath(data, path,
            {
                {"the main menu", ReachMainMenu},
                {"a free game at bkk", StartFreeGame},
                {"without random events", QuietTheAirports},
                {"without the rivals' sabotage", economypath::KeepTheRivalsFromSabotage},
                {"the start money", economypath::CheckStartMoney},
                {"a day on the ground", idlepath::RunIdleDays},
                {"its rents and salaries paid", idlepath::CheckTheIdleDays},
            });
}
} // namespace airlinepath
