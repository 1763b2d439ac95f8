#pragma once
// The running month's outgo, on one account or in total ("sum"), at or above a target;
// judged each day, so it falls back when a new month starts below the target.
#include "game/objectives/AccountObjective.h"
#include "game/objectives/DayChange.h"

class OutgoReached : public DayChange
{
public:
    OutgoReached();

    bool IsFulfilled() override;
    // The account's name, then the target.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    AccountTarget m_Account;
};
