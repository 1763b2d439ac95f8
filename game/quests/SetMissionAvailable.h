#pragma once
// The quest command "setmissionavailable": a campaign mission of the level access becomes
// available.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SetMissionAvailable : public Command
{
public:
    SetMissionAvailable();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    String m_sMission;
};
