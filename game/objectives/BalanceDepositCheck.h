#pragma once
// Fulfilled when the airline's deposit reaches the target ("value"), or, with "negation",
// when it falls below it.
#include "game/objectives/VelmoraObjective.h"

class BalanceDepositCheck : public VelmoraObjective
{
public:
    BalanceDepositCheck();

    float GetProgress(int64& current, int64& target) const override;
    // The target in millions or billions with the unit's label from a million on.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

protected:
    void Update() override;

private:
    int64 m_iTarget = 0;
    int64 m_iCurrent = 0;
    bool m_bNegation = false;
};
