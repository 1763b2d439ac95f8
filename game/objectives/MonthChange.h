#pragma once
// The calendar's month, both as the event the clock sends each game month and as the base of
// the objectives checked once a month: every event sets the check flag, which the derived
// class clears when it checks in IsFulfilled.
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/Types.h"

class MonthChange : public Objective
{
public:
    // Derived classes pass their own code as the code they are saved under.
    explicit MonthChange(int32 subType = kObjMonthChange);

    WString GetProgressText() const override { return m_sProgressText; }
    // Never fulfils: the flag only says that the next poll checks.
    bool Check(const Objective& event) override;

    bool m_bCheck = false;
    WString m_sProgressText;
};
