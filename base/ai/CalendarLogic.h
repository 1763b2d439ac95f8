#pragma once
// The Gregorian calendar of the simulation: minutes, hours, days, months, leap years and
// weekdays, one AI tick at a time at a fixed number of ticks per game minute. Its date is
// never stored: it follows from the start date and the AI tick count. The airline's day
// cycle binds the hour, day and month callbacks and steps it once per AI tick.
#include "base/ai/CalendarDate.h"
#include "base/utils/Callback.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class CalendarLogic : public Singleton<CalendarLogic>
{
public:
    CalendarLogic();
    ~CalendarLogic() override;

    // Start, current and previous date become the given one (00:00 of it), the elapsed
    // counters and the previous hour 0; then a silent update and a recompute.
    void SetDate(uint32 year, uint32 month, uint32 day);
    // One AI tick: at most one minute passes. Unless silent the year, month, day and hour
    // callbacks follow their changes, in that order.
    void Update(bool silent);
    // Rebuilds the date from the start date and the AI tick count, without callbacks; for
    // whenever the count is set directly.
    void Recompute();

    // The current date moved forward by whole minutes of ticks; a span below one minute,
    // negative ones included, gives the current date.
    void GetDateAfterTicks(CalendarDate& out, int64 ticks) const;
    // The current day at 00:00 moved by days, back no further than the start day.
    void GetDateAfterDays(CalendarDate& out, int32 days) const;
    // "mon" for 0 up to "sun" for 6; empty for other values.
    static WString GetWeekdayName(uint32 weekday);

    // Below 1 is refused with a debug record; the value stays.
    void SetTicksPerMinute(int64 ticks);
    int64 GetTicksPerMinute() const { return m_iTicksPerMinute; }

    // Each takes the callback and frees the one it replaces; null rebinds the empty default.
    void SetYearCallback(Callback<void>* callback);
    void SetMonthCallback(Callback<void>* callback);
    void SetDayCallback(Callback<void>* callback);
    void SetHourCallback(Callback<void>* callback);

    CalendarDate m_Date;
    uint32 m_uPrevYear = 1;
    uint32 m_uPrevMonth = 1;
    uint32 m_uPrevDay = 1;
    uint32 m_uPrevHour = 0;
    bool m_bLeapYear = false;
    int64 m_iTicksInMinute = 0;
    int64 m_iDayStartTicks = 0; // elapsed days in ticks
    uint32 m_uStartYear = 0;
    uint32 m_uStartMonth = 0;
    uint32 m_uStartDay = 0;
    uint32 m_uElapsedYears = 0;
    uint32 m_uElapsedMonths = 0;
    uint32 m_uElapsedDays = 0;

private:
    void OnNothing() {}
    void Rebind(Callback<void>*& slot, Callback<void>* callback);
    void TakeAsPrevious();

    int64 m_iTicksPerMinute = 1;
    Callback<void>* m_pYearCallback = nullptr;
    Callback<void>* m_pMonthCallback = nullptr;
    Callback<void>* m_pDayCallback = nullptr;
    Callback<void>* m_pHourCallback = nullptr;
};

CalendarLogic* CALENDARLOGIC();
