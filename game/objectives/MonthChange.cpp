/*
 * Arms the monthly check on any event passed in, whatever its type.
 */
#include "game/objectives/MonthChange.h"

MonthChange::MonthChange(int32 subType) : Objective(kObjMonthChange)
{
    SetSubType(subType);
}

bool MonthChange::Check(const Objective& /*event*/)
{
    m_bCheck = true;
    return false;
}
