#include "game/objectives/ProfitReached.h"

#include "game/economy/Statistic.h"

ProfitReached::ProfitReached() : MonthChange(kObjProfitReached) {}

bool ProfitReached::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    m_bCheck = false;
    MonthData closed;
    if (!CopyMonthRecord(2, closed))
        return m_bFullfilled;
    const int64 profit = m_Account.IsSum()
                             ? closed.totalincome - closed.totaloutgo
                             : AccountAmount(closed.incomeaccounts, m_Account.accountType) -
                                   AccountAmount(closed.outgoaccounts, m_Account.accountType);
    m_bFullfilled = m_Account.Judge(m_sProgressText, profit);
    return m_bFullfilled;
}

WString ProfitReached::GetText() const
{
    return m_Account.Text(m_sText, m_sTextFolder, false);
}

bool ProfitReached::LoadParameters(XMLFile& reader)
{
    return m_Account.Load(reader);
}
