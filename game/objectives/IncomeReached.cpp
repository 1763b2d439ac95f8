#include "game/objectives/IncomeReached.h"

#include "game/economy/Statistic.h"

namespace
{
constexpr int32 kSumIndex = 12;
} // namespace

IncomeReached::IncomeReached() : MonthChange(kObjIncomeReached) {}

bool IncomeReached::IsFulfilled()
{
    if (!m_bCheck)
        return m_bFullfilled;
    m_bCheck = false;
    // The month step has already opened the new month: the closed one is next to last.
    MonthData closed;
    if (!CopyMonthRecord(2, closed))
        return m_bFullfilled;
    m_iAccountIndex = AccountCategoryIndex(m_Account.accountType);
    m_iCurrent = m_iAccountIndex == kSumIndex ? closed.totalincome
                                              : AccountAmount(closed.incomeaccounts, m_Account.accountType);
    m_bFullfilled = m_Account.Judge(m_sProgressText, m_iCurrent);
    return m_bFullfilled;
}

WString IncomeReached::GetText() const
{
    return m_Account.Text(m_sText, m_sTextFolder, false);
}

bool IncomeReached::LoadParameters(XMLFile& reader)
{
    return m_Account.Load(reader);
}
