#pragma once
// A closed month's income less its outgo, on one account or in total ("sum"), at or above a
// target; judged at each month change.
#include "game/objectives/AccountObjective.h"
#include "game/objectives/MonthChange.h"

class ProfitReached : public MonthChange
{
public:
    ProfitReached();

    bool IsFulfilled() override;
    // The target, then the account's name.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    AccountTarget m_Account;
};
