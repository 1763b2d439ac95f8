/*
 * Walks a Gregorian date by minutes and days, keeping weekday, day, month and year in step.
 * StepMinute hands its midnight to StepDayForward; StepMinutes and StepDays cover long spans by
 * skipping whole days, years and 400-year cycles. The caller passes leap in already matching the
 * date's year, and the steps renew it when the year changes; a wrong flag would misplace the end
 * of February.
 */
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
    // The year is tested first because the step from 31 December to 1 January changes the month
    // too, and callers that compare with >= need the largest unit reached.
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

uint64 CalendarDate::StepMinutes(int64 minutes, bool& leap)
{
    constexpr int64 kMinutesPerDay = 1440;
    uint64 midnights = 0;
    // From 23:58 with 3000 minutes, two steps reach 00:00 and count one midnight. The 2998 left
    // are 2 days and 118 minutes, which gives 01:58 and 3 midnights.
    for (; minutes > 0 && (m_uMinute != 0 || m_uHour != 0); --minutes)
        if (StepMinute(leap) >= ReachDay)
            ++midnights;
    if (minutes <= 0)
        return midnights;
    // At midnight: whole days, then the minutes of the last day, which pass no midnight.
    const uint64 days = static_cast<uint64>(minutes / kMinutesPerDay);
    StepDays(days, leap);
    for (minutes %= kMinutesPerDay; minutes > 0; --minutes)
        StepMinute(leap);
    return midnights + days;
}

void CalendarDate::StepDays(uint64 days, bool& leap)
{
    // 400 Gregorian years are a whole number of weeks: the weekday stays.
    constexpr uint64 kCycleDays = 146097;
    // From 1 January the length of the coming year depends on leap alone, so whole years can be
    // skipped. From mid-year, the 29 February passed could belong to this year or the next.
    for (; days > 0 && (m_uMonth != 1 || m_uDay != 1); --days)
        StepDayForward(leap);
    if (days >= kCycleDays)
    {
        m_uYear += static_cast<uint32>(days / kCycleDays * 400u);
        days %= kCycleDays;
        leap = IsLeapYear(m_uYear);
    }
    for (uint64 length = leap ? 366u : 365u; days >= length; length = leap ? 366u : 365u)
    {
        days -= length;
        m_uWeekday = static_cast<uint32>((m_uWeekday + length) % 7u);
        ++m_uYear;
        leap = IsLeapYear(m_uYear);
    }
    for (; days > 0; --days)
        StepDayForward(leap);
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
        StepDays(static_cast<uint64>(days), leap);
        return;
    }
    // No date before the calendar's start day comes out.
    const int64 elapsed = calendar.m_uElapsedDays;
    int64 back = -static_cast<int64>(days);
    // The limit counts from the calendar's current day, so it fits a date copied from there, as in
    // GetDateAfterDays: 10 days after the start, a request for -25 goes back 10.
    if (back >= elapsed)
        back = elapsed;
    for (int64 i = 0; i < back; ++i)
        StepDayBack(leap);
}
