/*
 * Advances a Gregorian date in two ways. Update counts its own calls and steps one minute when
 * enough have come in, while Recompute rebuilds the date from the start date and the AI tick
 * count. Both end with TakeAsPrevious, so a jump made by Recompute brings no callbacks at the next
 * Update. The date queries work on a copy of m_Date and leave the calendar as it is.
 */
#include "base/ai/CalendarLogic.h"

#include "base/ai/AITime.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"

namespace
{
constexpr int64 kCalendarMinutesPerDay = 1440;
const char16_t* const kCalendarWeekdayNames[7] = {u"mon", u"tue", u"wed", u"thu", u"fri", u"sat", u"sun"};
} // namespace

CalendarLogic::CalendarLogic()
{
    Rebind(m_pYearCallback, nullptr);
    Rebind(m_pMonthCallback, nullptr);
    Rebind(m_pDayCallback, nullptr);
    Rebind(m_pHourCallback, nullptr);
}

CalendarLogic::~CalendarLogic()
{
    FreeCallback(m_pYearCallback);
    FreeCallback(m_pMonthCallback);
    FreeCallback(m_pDayCallback);
    FreeCallback(m_pHourCallback);
}

void CalendarLogic::Rebind(Callback<void>*& slot, Callback<void>* callback)
{
    if (!callback)
        callback = NewCallback<MethodCallback<CalendarLogic>>(this, &CalendarLogic::OnNothing);
    if (slot)
        FreeCallback(slot);
    slot = callback;
}

void CalendarLogic::SetYearCallback(Callback<void>* callback)
{
    Rebind(m_pYearCallback, callback);
}

void CalendarLogic::SetMonthCallback(Callback<void>* callback)
{
    Rebind(m_pMonthCallback, callback);
}

void CalendarLogic::SetDayCallback(Callback<void>* callback)
{
    Rebind(m_pDayCallback, callback);
}

void CalendarLogic::SetHourCallback(Callback<void>* callback)
{
    Rebind(m_pHourCallback, callback);
}

void CalendarLogic::SetTicksPerMinute(int64 ticks)
{
    // Recompute and the date walks divide by it.
    if (ticks < 1)
    {
        ErrorAt(u"CalendarLogic", __LINE__)->DebugFormat(u"CALENDARLOGIC: ticks per minute # refused", ticks);
        return;
    }
    // Minutes already stepped stay until the next Recompute, which applies the new rate to the
    // whole tick count.
    m_iTicksPerMinute = ticks;
}

void CalendarLogic::SetDate(uint32 year, uint32 month, uint32 day)
{
    m_uStartYear = m_Date.m_uYear = m_uPrevYear = year;
    m_uStartMonth = m_Date.m_uMonth = m_uPrevMonth = month;
    m_uStartDay = m_Date.m_uDay = m_uPrevDay = day;
    m_uElapsedDays = m_uElapsedMonths = m_uElapsedYears = 0;
    m_uPrevHour = 0;
    // Recompute has the last word: it overwrites the tick that Update has just counted, and takes
    // hour, minute and weekday back to the start before stepping to the count.
    Update(true);
    Recompute();
}

void CalendarLogic::TakeAsPrevious()
{
    m_uPrevYear = m_Date.m_uYear;
    m_uPrevMonth = m_Date.m_uMonth;
    m_uPrevDay = m_Date.m_uDay;
    m_uPrevHour = m_Date.m_uHour;
}

void CalendarLogic::Update(bool silent)
{
    ++m_iTicksInMinute;
    m_bLeapYear = CalendarDate::IsLeapYear(m_Date.m_uYear);
    // At 5 ticks per minute, four calls only count and the fifth steps the minute.
    if (m_iTicksInMinute >= m_iTicksPerMinute)
    {
        m_iTicksInMinute = 0;
        const CalendarDate::Reach reach = m_Date.StepMinute(m_bLeapYear);
        // Reach is ordered by size, so a new year also counts as a new month and a new day.
        if (reach >= CalendarDate::ReachDay)
        {
            ++m_uElapsedDays;
            m_iDayStartTicks = static_cast<int64>(m_uElapsedDays) * m_iTicksPerMinute * kCalendarMinutesPerDay;
        }
        if (reach >= CalendarDate::ReachMonth)
            ++m_uElapsedMonths;
        if (reach >= CalendarDate::ReachYear)
            ++m_uElapsedYears;
    }
    if (!silent)
    {
        if (m_uPrevYear != m_Date.m_uYear)
            m_pYearCallback->Invoke();
        if (m_uPrevMonth != m_Date.m_uMonth)
            m_pMonthCallback->Invoke();
        if (m_uPrevDay != m_Date.m_uDay)
            m_pDayCallback->Invoke();
        if (m_uPrevHour != m_Date.m_uHour)
            m_pHourCallback->Invoke();
    }
    TakeAsPrevious();
}

void CalendarLogic::Recompute()
{
    const int64 ticks = AITIME()->GetCount();
    const int64 minutes = ticks / m_iTicksPerMinute;
    // A fresh CalendarDate stands at 00:00 and weekday 0, so the start date is the "mon" of
    // GetWeekdayName.
    m_Date = CalendarDate();
    m_Date.m_uYear = m_uStartYear;
    m_Date.m_uMonth = m_uStartMonth;
    m_Date.m_uDay = m_uStartDay;
    m_bLeapYear = CalendarDate::IsLeapYear(m_uStartYear);
    m_uElapsedDays = static_cast<uint32>(m_Date.StepMinutes(minutes, m_bLeapYear));
    m_bLeapYear = CalendarDate::IsLeapYear(m_Date.m_uYear);
    TakeAsPrevious();
    m_iDayStartTicks = static_cast<int64>(m_uElapsedDays) * m_iTicksPerMinute * kCalendarMinutesPerDay;
    // At 5 ticks per minute, a count of 7203 holds 1440 minutes: one day has passed,
    // m_iDayStartTicks is 7200, and the 3 ticks left over are where Update goes on counting.
    m_iTicksInMinute = ticks % m_iTicksPerMinute;
}

void CalendarLogic::GetDateAfterTicks(CalendarDate& out, int64 ticks) const
{
    // A negative span must not turn into billions of minutes forward.
    out = m_Date;
    bool leap = CalendarDate::IsLeapYear(out.m_uYear);
    // The division cuts toward zero: at 5 ticks per minute, 14 ticks give 2 minutes, and -14 give
    // -2, for which StepMinutes does nothing. Ticks already counted in the current minute are not
    // added.
    out.StepMinutes(ticks / m_iTicksPerMinute, leap);
}

void CalendarLogic::GetDateAfterDays(CalendarDate& out, int32 days) const
{
    out = m_Date;
    out.m_uHour = 0;
    out.m_uMinute = 0;
    out.AddDays(*this, days);
}

WString CalendarLogic::GetWeekdayName(uint32 weekday)
{
    return weekday < 7 ? WString(kCalendarWeekdayNames[weekday]) : WString();
}

CalendarLogic* CALENDARLOGIC()
{
    return CalendarLogic::Instance();
}
