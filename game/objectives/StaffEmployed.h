#pragma once
// At least "value" active staff members of the name "objectname" are employed; asked at
// every evaluation of the quest, so it can fall back.
#include "game/objectives/AppObjectObjective.h"

class StaffEmployed : public AppObjectObjective
{
public:
    StaffEmployed();
    ~StaffEmployed() override;

    bool IsFulfilled() override;
    // It takes no events.
    bool Check(const Objective& event) override;
    // The label with the staff's text (folder "staff", plural unless one) and the number.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

    uint16 m_usNumStaff = 0;
};
