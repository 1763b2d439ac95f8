#pragma once
// An object marked "objectmarker" has the skill "name" in the state "value": the skill is
// listed in its SKILLLIST and the entry of SKILLACTIVELIST at the same place says so. Asked
// at every evaluation of the quest; once found it stays fulfilled.
#include "game/objectives/AppObjectObjective.h"

class SkillIsSet : public AppObjectObjective
{
public:
    SkillIsSet();
    ~SkillIsSet() override;

    bool IsFulfilled() override;
    // It takes no events.
    bool Check(const Objective& event) override;
    // The label with the object's text and the skill's (folder "skills").
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

    String c_sName;
    bool c_sValue = false;
};
