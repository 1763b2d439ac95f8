#pragma once
// The simple game date of the base layer: years of 12 months of 30 days, derived on every
// update from the AI tick count and the ticks per day. The weather takes its season from
// the year fraction; the Gregorian calendar of the airline is CalendarLogic.
#include "base/utils/Callback.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class CDateImpl : public Singleton<CDateImpl>
{
public:
    CDateImpl();
    ~CDateImpl() override;

    // Start, current and previous date become the given one, the elapsed counters 0; then a
    // silent update.
    void SetDate(int32 year, int32 month, int32 day);
    // Recomputes the date from the AI tick count; unless silent, the year, month and day
    // callbacks follow their changes, in that order, each at most once.
    void Update(bool silent);

    // Below 1 is refused with a debug record; the value stays.
    void SetTicksPerDay(int64 ticks);
    int64 GetTicksPerDay() const { return m_iTicksPerDay; }

    // Each takes the callback and frees the one it replaces; null rebinds the empty default.
    void SetYearCallback(Callback<void>* callback);
    void SetMonthCallback(Callback<void>* callback);
    void SetDayCallback(Callback<void>* callback);

    // The date keeps no tables; the shutdown's call finds nothing to free.
    void FreeTables() {}

    int32 m_iPrevYear = 1;
    int32 m_iPrevMonth = 1;
    int32 m_iPrevDay = 1;
    int32 m_iYear = 1;
    int32 m_iMonth = 1;
    int32 m_iDay = 1;
    int32 m_iStartYear = 0;
    int32 m_iStartMonth = 0;
    int32 m_iStartDay = 0;
    int32 m_iElapsedYears = 0;
    int32 m_iElapsedMonths = 0;
    int32 m_iElapsedDays = 0;
    float m_fYearFraction = 0.0f;
    float m_fMonthFraction = 0.0f;
    float m_fDayFraction = 0.0f;

private:
    void OnNothing() {}
    void Rebind(Callback<void>*& slot, Callback<void>* callback);

    int64 m_iTicksPerDay = 1;
    Callback<void>* m_pYearCallback = nullptr;
    Callback<void>* m_pMonthCallback = nullptr;
    Callback<void>* m_pDayCallback = nullptr;
};

CDateImpl* GLOBALDATE();
