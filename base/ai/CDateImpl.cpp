/*
 * Turns the AI tick count into a date with 30-day months and 12-month years. Update derives year,
 * month, day and their fractions afresh from the start date and the whole count, then compares
 * them with the previous date to choose the callbacks. SetDate gives the date that belongs to tick
 * 0, so with a count already running the current date lies past it. The callback slots are filled
 * from construction on, which is why Update invokes them without a null test.
 */
#include "base/ai/CDateImpl.h"

#include "base/ai/AITime.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"

CDateImpl::CDateImpl()
{
    Rebind(m_pYearCallback, nullptr);
    Rebind(m_pMonthCallback, nullptr);
    Rebind(m_pDayCallback, nullptr);
}

CDateImpl::~CDateImpl()
{
    FreeCallback(m_pYearCallback);
    FreeCallback(m_pMonthCallback);
    FreeCallback(m_pDayCallback);
}

void CDateImpl::Rebind(Callback<void>*& slot, Callback<void>* callback)
{
    if (!callback)
        callback = NewCallback<MethodCallback<CDateImpl>>(this, &CDateImpl::OnNothing);
    if (slot)
        FreeCallback(slot);
    slot = callback;
}

void CDateImpl::SetYearCallback(Callback<void>* callback)
{
    Rebind(m_pYearCallback, callback);
}

void CDateImpl::SetMonthCallback(Callback<void>* callback)
{
    Rebind(m_pMonthCallback, callback);
}

void CDateImpl::SetDayCallback(Callback<void>* callback)
{
    Rebind(m_pDayCallback, callback);
}

void CDateImpl::SetTicksPerDay(int64 ticks)
{
    // Update divides by it.
    if (ticks < 1)
    {
        ErrorAt(u"GlobalDate", __LINE__)->DebugFormat(u"GLOBALDATE: ticks per day # refused", ticks);
        return;
    }
    // The next Update applies the new length to the whole tick count, so days already passed shift
    // the date as well.
    m_iTicksPerDay = ticks;
}

void CDateImpl::SetDate(int32 year, int32 month, int32 day)
{
    m_iStartYear = m_iYear = m_iPrevYear = year;
    m_iStartMonth = m_iMonth = m_iPrevMonth = month;
    m_iStartDay = m_iDay = m_iPrevDay = day;
    m_iElapsedDays = m_iElapsedMonths = m_iElapsedYears = 0;
    Update(true);
}

void CDateImpl::Update(bool silent)
{
    const int64 ticks = AITIME()->GetCount();
    const int64 perDay = m_iTicksPerDay;
    const uint32 days = static_cast<uint32>(ticks / perDay);
    m_iElapsedDays = static_cast<int32>(days);
    m_iElapsedMonths = static_cast<int32>(days / 30u);
    m_iElapsedYears = static_cast<int32>(days / 30u / 12u);

    const int64 perYear = 360 * perDay;
    const int64 perMonth = 30 * perDay;
    // The start date's place in its year counts.
    int64 rest = ticks + (static_cast<int64>(m_iStartDay) - 1 + 30 * (static_cast<int64>(m_iStartMonth) - 1)) * perDay;
    // Whole years at once: a damaged saved count must not walk billions of them.
    const int64 years = rest >= perYear ? rest / perYear : 0;
    // With 100 ticks per day, a start on day 15 of month 3 and a count of 30000, rest begins at
    // 30000 + 74 * 100 = 37400. One year of 36000 comes off, and the 1400 left give month 1, day
    // 15 of the next year.
    rest -= years * perYear;
    m_iYear = static_cast<int32>(m_iStartYear + years);
    m_fYearFraction = static_cast<float>(static_cast<double>(rest) / static_cast<double>(perYear));
    m_iMonth = 1;
    while (rest >= perMonth)
    {
        rest -= perMonth;
        ++m_iMonth;
    }
    m_fMonthFraction = static_cast<float>(static_cast<double>(rest) / static_cast<double>(perMonth));
    m_iDay = static_cast<int32>(rest / perDay) + 1;
    m_fDayFraction = static_cast<float>(static_cast<double>(rest % perDay) / static_cast<double>(perDay));

    if (!silent)
    {
        if (m_iPrevYear != m_iYear)
            m_pYearCallback->Invoke();
        if (m_iPrevMonth != m_iMonth)
            m_pMonthCallback->Invoke();
        if (m_iPrevDay != m_iDay)
            m_pDayCallback->Invoke();
    }
    // Stored after the callbacks, which can therefore still read the date before the change.
    m_iPrevYear = m_iYear;
    m_iPrevMonth = m_iMonth;
    m_iPrevDay = m_iDay;
}

CDateImpl* GLOBALDATE()
{
    return CDateImpl::Instance();
}
