#pragma once
// A closed month's income, on one account or in total ("sum"), at or above a target; judged
// at each month change.
#include "game/objectives/AccountObjective.h"
#include "game/objectives/MonthChange.h"

class IncomeReached : public MonthChange
{
public:
    IncomeReached();

    bool IsFulfilled() override;
    // The target, then the account's name.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    int64 m_iCurrent = 0;
    AccountTarget m_Account;
    int32 m_iAccountIndex = 0;
};
