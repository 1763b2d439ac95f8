/*
 * Judges the running month's outgo against the account target when the check flag is set, and
 * returns the stored verdict at other times.
 */
#include "game/objectives/OutgoReached.h"

#include "game/economy/Statistic.h"

OutgoReached::OutgoReached() : DayChange(kObjOutgoReached) {}

bool OutgoReached::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    m_bCheck = false;
    MonthData running;
    // Without a record the last verdict stands; the flag is already cleared, so the next attempt
    // waits until it is set again.
    if (!CopyMonthRecord(1, running))
        return m_bFullfilled;
    const int64 outgo =
        m_Account.IsSum() ? running.totaloutgo : AccountAmount(running.outgoaccounts, m_Account.accountType);
    m_bFullfilled = m_Account.Judge(m_sProgressText, outgo);
    return m_bFullfilled;
}

WString OutgoReached::GetText() const
{
    return m_Account.Text(m_sText, m_sTextFolder, true);
}

bool OutgoReached::LoadParameters(XMLFile& reader)
{
    return m_Account.Load(reader);
}
