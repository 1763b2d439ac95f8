#pragma once
// A closed month's income less its outgo, on one account or in total ("sum"), at or above a
// target; judged at each month change.
#include "game/objectives/MonthAccountObjective.h"

class ProfitReached : public MonthAccountObjective
{
public:
    ProfitReached();

    bool IsFulfilled() override;
};
