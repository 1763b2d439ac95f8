#include "base/ai/CalendarDate.h"

#include "base/ai/CalendarLogic.h"

namespace
{
constexpr uint32 kCalendarMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
} // namespace

bool CalendarDate::IsLeapYear(uint32 year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

uint32 CalendarDate::DaysInMonth(uint32 month, bool leap)
{
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && leap ? 29 : kCalendarMonthDays[month - 1];
}

CalendarDate::Reach CalendarDate::StepMinute(bool& leap)
{
    if (m_uMinute < 59)
    {
        ++m_uMinute;
        return ReachMinute;
    }
    m_uMinute = 0;
    if (m_uHour < 23)
    {
        ++m_uHour;
        return ReachHour;
    }
    m_uHour = 0;
    const uint32 year = m_uYear;
    const uint32 month = m_uMonth;
    StepDayForward(leap);
    if (m_uYear != year)
        return ReachYear;
    return m_uMonth != month ? ReachMonth : ReachDay;
}

void CalendarDate::StepDayForward(bool& leap)
{
    m_uWeekday = (m_uWeekday + 1) % 7;
    if (m_uDay < DaysInMonth(m_uMonth, leap))
    {
        ++m_uDay;
        return;
    }
    m_uDay = 1;
    if (m_uMonth < 12)
    {
        ++m_uMonth;
        return;
    }
    m_uMonth = 1;
    ++m_uYear;
    leap = IsLeapYear(m_uYear);
}

void CalendarDate::StepDayBack(bool& leap)
{
    m_uWeekday = (m_uWeekday + 6) % 7;
    if (m_uDay > 1)
    {
        --m_uDay;
        return;
    }
    if (m_uMonth > 1)
    {
        --m_uMonth;
        m_uDay = DaysInMonth(m_uMonth, leap);
        return;
    }
    --m_uYear;
    m_uMonth = 12;
    m_uDay = 31;
    leap = IsLeapYear(m_uYear);
}

void CalendarDate::AddDays(const CalendarLogic& calendar, int32 days)
{
    bool leap = IsLeapYear(m_uYear);
    if (days > 0)
    {
        for (int32 i = 0; i < days; ++i)
            StepDayForward(leap);
        return;
    }
    // No date before the calendar's start day comes out.
    const int64 elapsed = calendar.m_uElapsedDays;
    int64 back = -static_cast<int64>(days);
    if (back >= elapsed)
        back = elapsed;
    for (int64 i = 0; i < back; ++i)
        StepDayBack(leap);
}
