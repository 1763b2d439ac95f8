#pragma once
// The quest command "setskill": the first object with the marker (in the folder, or in
// any folder when it is empty) that has the skill in its SKILLLIST gets the skill's
// active flag and progress; the object number is not used.
#include "game/quests/AppObjectCommand.h"

class SetSkill : public AppObjectCommand
{
public:
    SetSkill();

    // True when an object took the values. An object whose SKILLACTIVELIST or
    // SKILLPROGRESSLIST is too short for the skill's place counts as lacking it (recorded).
    bool Execute() override;
    // "name", "value" and "progress", all required; nothing of them is saved.
    bool LoadParameters(XMLFile& reader) override;

    String m_sSkillName;
    bool m_bActive = false;
    float m_fProgress = 0.0f;
};
