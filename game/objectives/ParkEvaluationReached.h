#pragma once
// The park value at or above a target, judged each day.
#include "game/objectives/DayChange.h"

class ParkEvaluationReached : public DayChange
{
public:
    ParkEvaluationReached();

    bool IsFulfilled() override;
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    double m_dCurrent = 0.0;
    double m_dTarget = 0.0;
};
