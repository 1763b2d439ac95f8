#pragma once
// The park level at or above a target, judged at each month change.
#include "game/objectives/MonthChange.h"

class ParkLevelReached : public MonthChange
{
public:
    ParkLevelReached();

    bool IsFulfilled() override;
    WString GetText() const override;
    // Shows the level against the target at once, before the first month change.
    bool LoadParameters(XMLFile& reader) override;

private:
    int32 m_iTarget = 0;
};
