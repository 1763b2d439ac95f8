#pragma once
// The park's sale value at or above a target, judged each day.
#include "game/objectives/DayChange.h"

class ParkValueReached : public DayChange
{
public:
    ParkValueReached();

    bool IsFulfilled() override;
    // The target in whole units.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    double m_dCurrent = 0.0;
    double m_dTarget = 0.0;
};
