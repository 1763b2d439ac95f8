#pragma once
// The quest command "raiserouteimage": the image of every route an airline rents rises or
// falls by a value, held at 1 going up and at 0 going down.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemRaiseRouteImage : public Command
{
public:
    SystemRaiseRouteImage();

    bool Execute() override;
    // Every key is required but where a default is noted; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    float m_fValue = 0.0f;
    int32 m_iPlayerNumber = 0;
};
