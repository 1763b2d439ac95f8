/*
 * Compares the income of a closed month with the account's target and keeps the verdict until
 * TakeClosedMonth hands over another month.
 */
#include "game/objectives/IncomeReached.h"

#include "game/economy/Statistic.h"

namespace
{
constexpr int32 kSumIndex = 12;
} // namespace

IncomeReached::IncomeReached() : MonthAccountObjective(kObjIncomeReached) {}

bool IncomeReached::IsFulfilled()
{
    MonthData closed;
    if (!TakeClosedMonth(closed))
        return m_bFullfilled;
    m_iAccountIndex = AccountCategoryIndex(m_Account.accountType);
    // Index 12 takes the month's total; other indices take the amount of one account.
    m_iCurrent = m_iAccountIndex == kSumIndex ? closed.totalincome
                                              : AccountAmount(closed.incomeaccounts, m_Account.accountType);
    m_bFullfilled = m_Account.Judge(m_sProgressText, m_iCurrent);
    return m_bFullfilled;
}
