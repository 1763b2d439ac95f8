#pragma once
// The profit of the facilities of one name or marker: their income less a thirtieth of their
// running costs, of the month or also in total, above a target. Judged when the month event
// arrives, so the quest sees the result at once.
#include "game/objectives/MonthChange.h"

class FacilityProfit : public MonthChange
{
public:
    FacilityProfit();

    bool Check(const Objective& event) override;
    // The target, then the facility's name in the object folder.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    int64 m_iTarget = 0;
    bool m_bTotal = false;
    WString m_sObjectMarker;
    WString m_sObjectFolder;
    WString m_sObjectName;
};
