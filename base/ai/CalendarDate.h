#pragma once
// One date of the Gregorian calendar as the calendar hands it out, with the minute and day
// steps that every date walk shares.
#include "base/utils/Types.h"

class CalendarLogic;

class CalendarDate
{
public:
    // How far one minute step reached.
    enum Reach : int32
    {
        ReachMinute = 0,
        ReachHour,
        ReachDay,
        ReachMonth,
        ReachYear,
    };

    static bool IsLeapYear(uint32 year);
    // 29 for February when leap; 0 for a month outside 1..12.
    static uint32 DaysInMonth(uint32 month, bool leap);

    // One minute forward; leap follows a change of year.
    Reach StepMinute(bool& leap);
    // One day forward (weekday, day, month, year); hour and minute stay.
    void StepDayForward(bool& leap);
    void StepDayBack(bool& leap);
    // Minutes forward at once, as that many StepMinute calls would go but in time independent
    // of the span (a saved tick count may be damaged). Answers the midnights passed.
    uint64 StepMinutes(int64 minutes, bool& leap);
    // Days forward at once, as that many StepDayForward calls would go.
    void StepDays(uint64 days, bool& leap);
    // Moves the date by days; backwards no further than the calendar's start day.
    void AddDays(const CalendarLogic& calendar, int32 days);

    uint32 m_uWeekday = 0; // 0 is the weekday of the calendar's start date
    uint32 m_uMinute = 0;
    uint32 m_uHour = 0;
    uint32 m_uYear = 1;
    uint32 m_uMonth = 1;
    uint32 m_uDay = 1;
};
