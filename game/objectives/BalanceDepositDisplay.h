#pragma once
// Never fulfilled by its checks: shows the airline's deposit, its fraction that of the
// richest airline's.
#include "game/objectives/VelmoraObjective.h"

class BalanceDepositDisplay : public VelmoraObjective
{
public:
    BalanceDepositDisplay();

    WString GetText() const override;

protected:
    void Update() override;

private:
    int64 m_iCurrent = 0;
};
