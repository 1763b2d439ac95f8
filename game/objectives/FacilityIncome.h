#pragma once
// The income booked on the facilities of one name (folder "service"), of the day or in
// total, above a target; judged each day.
#include "game/objectives/DayChange.h"

class FacilityIncome : public DayChange
{
public:
    FacilityIncome();

    bool IsFulfilled() override;
    // The facility's name, then the target.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    int64 m_iTarget = 0;
    bool m_bTotal = false;
    String m_sObjectName;
};
