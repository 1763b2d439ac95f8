#pragma once
// The quest command "plansabotage": a player plans a sabotage event against the first
// airplane of a rival.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemPlanSabotage : public Command
{
public:
    SystemPlanSabotage();

    bool Execute() override;
    // Every key is required but where a default is noted; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    String m_sName;
    int32 m_iPlayerNumber = 0;
    int32 m_iTarget = 0;
};
