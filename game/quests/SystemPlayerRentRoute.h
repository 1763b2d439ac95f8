#pragma once
// The quest command "playerrentroute": an airline rents the route between two airports.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemPlayerRentRoute : public Command
{
public:
    SystemPlayerRentRoute();

    bool Execute() override;
    // Every key is required but where a default is noted; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    int32 m_iPlayerNumber = 0;
    String m_sStartPort;
    String m_sTargetPort;
};
