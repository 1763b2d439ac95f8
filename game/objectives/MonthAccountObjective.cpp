/*
 * Clears the month event's flag before copying the record, so a history too short is not tried
 * again until another event.
 */
#include "game/objectives/MonthAccountObjective.h"

WString MonthAccountObjective::GetText() const
{
    return m_Account.Text(m_sText, m_sTextFolder, false);
}

bool MonthAccountObjective::LoadParameters(XMLFile& reader)
{
    return m_Account.Load(reader);
}

bool MonthAccountObjective::TakeClosedMonth(MonthData& closed)
{
    if (!m_bCheck)
        return false;
    m_bCheck = false;
    return CopyMonthRecord(2, closed);
}
