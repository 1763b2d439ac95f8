/*
 * Compares the calendar with the wanted date while the check flag inherited from DayChange is set,
 * and otherwise returns the stored result. A day that does not match clears the check flag but
 * leaves the result alone, which is what makes a reached date permanent.
 */
#include "game/objectives/DateReached.h"

#include "base/ai/CalendarLogic.h"
#include "base/utils/LanguageText.h"
#include "base/utils/XMLFile.h"
#include "game/objectives/CalendarObjectiveTools.h"

DateReached::DateReached() : DayChange(kObjDateReached) {}

bool DateReached::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    const CalendarDate& date = CALENDARLOGIC()->m_Date;
    const auto day = static_cast<int16>(date.m_uDay);
    const auto month = static_cast<int16>(date.m_uMonth);
    const auto year = static_cast<int16>(date.m_uYear);
    // A year below 1 leaves only day and month to compare: day 24, month 12, year -1 matches on 24
    // December of each year.
    const bool match = day == m_sDay && month == m_sMonth && (m_sYear < 1 || year == m_sYear);
    // A match keeps the flag, so later polls of that day match again.
    if (match)
        m_bFullfilled = true;
    else
        m_bCheck = false;
    return m_bFullfilled;
}

WString DateReached::GetText() const
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(m_sTextFolder);
    if (m_sYear < 1)
        return GetTextWithParameter(language, m_sText, int(m_sDay), int(m_sMonth));
    return GetTextWithParameter(language, m_sText, int(m_sMonth), int(m_sYear));
}

bool DateReached::LoadParameters(XMLFile& reader)
{
    // Only the month is required. With month 6 alone the defaults stand, giving 1 June of any
    // year.
    reader.Read("day", &m_sDay, true);
    if (!reader.Read("month", &m_sMonth))
        return DateParameterMissing(__LINE__, u"Could not load month parameter");
    reader.Read("year", &m_sYear, true);
    return true;
}
