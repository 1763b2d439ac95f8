#pragma once
// A closed month's income, on one account or in total ("sum"), at or above a target; judged
// at each month change.
#include "game/objectives/MonthAccountObjective.h"

class IncomeReached : public MonthAccountObjective
{
public:
    IncomeReached();

    bool IsFulfilled() override;

private:
    int64 m_iCurrent = 0;
    int32 m_iAccountIndex = 0;
};
