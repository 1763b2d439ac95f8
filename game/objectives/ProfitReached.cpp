/*
 * Takes the figures of a closed month, works out income less outgo for the chosen account or for
 * the totals, and lets the account judge the result and write the progress text.
 */
#include "game/objectives/ProfitReached.h"

#include "game/economy/Statistic.h"

ProfitReached::ProfitReached() : MonthAccountObjective(kObjProfitReached) {}

bool ProfitReached::IsFulfilled()
{
    MonthData closed;
    // Without a closed month to take, the earlier verdict stands.
    if (!TakeClosedMonth(closed))
        return m_bFullfilled;
    const int64 profit = m_Account.IsSum()
                             ? closed.totalincome - closed.totaloutgo
                             : AccountAmount(closed.incomeaccounts, m_Account.accountType) -
                                   AccountAmount(closed.outgoaccounts, m_Account.accountType);
    m_bFullfilled = m_Account.Judge(m_sProgressText, profit);
    return m_bFullfilled;
}
