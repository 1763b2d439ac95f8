#pragma once
// The free game's month, played once (AirlinePathMonth.cpp): the steps of the airline's money
// (AirlinePathEconomy.cpp) and of the computer airlines (AirlinePathRivals.cpp) that it runs.
#include <functional>

#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace economypath
{
// The credit the month runs on.
int64 Loan();
// The computer airlines plan no sabotage.
void KeepTheRivalsFromSabotage(Path& path);
// The first day's deposit entry and block; the watch starts counting from here.
void CheckStartMoney(Path& path);
// A loan as the loan dialog takes it.
void TakeLoan(Path& path);
// The start airplane's bkk->sin at 10:00 and back, renewed every night.
void PlanDailyFlights(Path& path);
// The start airplane's departures so far.
int32 Departures();
// A frame watched: each departure's fuel, catering and tickets, each midnight's salaries,
// rents and interest, the month's end in the office and the meeting after it.
void WatchEconomy(Path& path, const std::function<void()>& frame);
// After that many days watched: their midnights and departures, the month closed.
void CheckTheDays(int32 days);
// Each day's block sums to its deposit step; January's bookings to January's change.
void CheckHistories(Path& path, int32 days);
// A game continued from the days' save holds their histories and the loan.
void CheckContinuedHistories(Path& path, int32 days);
} // namespace economypath

namespace rivalspath
{
// A spy and a personnel advisor hired for the user's airline; the watch starts from here.
void HireTheAdvisors(Path& path);
// A frame watched: the news (the personnel advisor's only at half past the hour, the spy's
// by airline) and the rivals' airplanes, bought and leaving.
void WatchRivals(const std::function<void()>& frame);
// The personnel advisor's words so far.
int32 PersonnelWords();
// Every rival flies its first pair, crewed, its prices within bounds.
void CheckTheRivalsFlying(Path& path);
// At the end: each rival bought and flew, the spy told of it, it stands or went bankrupt
// renting nothing, and the personnel advisor spoke.
void CheckTheRivals(Path& path);
// The continued game's rivals as they stood.
void CheckTheRivalsStanding(Path& path);
// The save of that name loaded from the main menu as the load dialog does, each rival
// flying, and saved again to the same bytes.
void LoadTheRivalsFlying(Path& path, const char* name);
} // namespace rivalspath
} // namespace airlinepath
