#pragma once
// What the month-judged account objectives share: their target and account, the closed
// month's record they read, and their text.
#include "game/objectives/AccountObjective.h"
#include "game/objectives/MonthChange.h"

class MonthAccountObjective : public MonthChange
{
public:
    // The target, then the account's name.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

protected:
    explicit MonthAccountObjective(int32 code) : MonthChange(code) {}

    // At a month change's check: the closed month's record, the next to last since the month
    // step has opened the new one. False when no check is due or the history is too short.
    bool TakeClosedMonth(MonthData& closed);

    AccountTarget m_Account;
};
