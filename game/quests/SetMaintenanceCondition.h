#pragma once
// The quest command "setmaintenancecondition": every airplane of the current player gets a
// maintenance condition, and its wear look and cabin values follow.
#include "game/quests/AppObjectCommand.h"

class SetMaintenanceCondition : public AppObjectCommand
{
public:
    SetMaintenanceCondition();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    // Not clamped.
    float m_fValue = 0.0f;
};
