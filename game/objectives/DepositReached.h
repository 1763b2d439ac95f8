#pragma once
// The location economy's deposit at or above a target, or below it with "negation"; judged
// each day, so it can fall back.
#include "game/objectives/DayChange.h"

class DepositReached : public DayChange
{
public:
    DepositReached();

    bool IsFulfilled() override;
    WString GetText() const override;
    // Shows the deposit against the target at once, before the first day.
    bool LoadParameters(XMLFile& reader) override;

private:
    int64 m_iTarget = 0;
    int64 m_iCurrent = 0;
    bool m_bNegation = false;
};
