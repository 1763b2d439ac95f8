/*
 * Counts a query's questions down: from 3 the answers are false, false, true, then false.
 */
#include "base/ai/cPathQueryCallBack.h"

bool cPathQueryCallBack::QueryAbort()
{
    if (m_iCountdown < 1)
        return false;
    return --m_iCountdown == 0;
}
