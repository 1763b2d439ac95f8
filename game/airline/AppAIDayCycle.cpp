// The calendar's hourly, daily and monthly business of the airline, in the order the game
// relies on: the libraries above are reached through the airline's host.
#include "base/ai/CalendarLogic.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppAI.h"
#include "game/airline/OrderManager.h"

void AppAI::OnMonthChange()
{
    AirlineHost* host = AirlineHost::Get();
    host->SendMonthChange();
    host->RollStatisticsMonth();
}

void AppAI::OnDayChange()
{
    // Once a game day, so that a reader of the log knows which day the records after it are of.
    const CalendarLogic* calendar = CALENDARLOGIC();
    ErrorAt(u"AppAI", __LINE__)
        ->ConsoleFormat(u"Day end: #.#.# begins; days played: #", calendar->m_Date.m_uDay, calendar->m_Date.m_uMonth,
                        calendar->m_Date.m_uYear, calendar->m_uElapsedDays);
    AirlineHost* host = AirlineHost::Get();
    host->StepStatisticsDay();
    host->SendDayChange();
    // The report runs on the day change after the interval's days.
    if (s_uDaysSinceReport < m_uReportInterval)
        ++s_uDaysSinceReport;
    else
    {
        ReportUnattractiveService();
        s_uDaysSinceReport = 0;
    }
    host->ChangeMarketDay();
    ORDERMANAGER()->OnDayChange(false);
    host->ChargeCountermeasureUpkeep();
    host->EndBalanceDay();
}

void AppAI::OnHourChange()
{
    AirlineHost* host = AirlineHost::Get();
    ORDERMANAGER()->OnHourChange();
    host->OnQuestHourChange();
    // The advisor speaks six times a day: 01:00, 05:00, ..., 21:00.
    const uint32 hour = CALENDARLOGIC()->m_Date.m_uHour;
    if (hour % 4 != 1)
        return;
    const int32 players = host->GetNumPlayers();
    for (int32 player = 0; player < players; ++player)
        host->UpdateFinances(player, hour);
}

// The year passes unannounced; month, day and hour reach the game.
void AppAI::BindCalendarCallbacks()
{
    CalendarLogic* calendar = CALENDARLOGIC();
    calendar->SetYearCallback(nullptr);
    calendar->SetMonthCallback(NewCallback<MethodCallback<AppAI>>(this, &AppAI::OnMonthChange));
    calendar->SetDayCallback(NewCallback<MethodCallback<AppAI>>(this, &AppAI::OnDayChange));
    calendar->SetHourCallback(NewCallback<MethodCallback<AppAI>>(this, &AppAI::OnHourChange));
}
