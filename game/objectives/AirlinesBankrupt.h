#pragma once
// Fulfilled when every rival airline of the game has gone bankrupt.
#include "game/objectives/VelmoraObjective.h"

class AirlinesBankrupt : public VelmoraObjective
{
public:
    AirlinesBankrupt();

    // The bankrupt rivals of the rivals.
    float GetProgress(int64& current, int64& target) const override;
    WString GetText() const override;

protected:
    void Update() override;

private:
    int64 m_iRivals = 0;
    int64 m_iBankruptRivals = 0;
};
