#pragma once
// The quest command "activatecontroller": an AI controller, by the name it was registered
// under, is switched on or off; an unknown name does nothing.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemActivateController : public Command
{
public:
    SystemActivateController();

    // Always false.
    bool Execute() override;
    // "value" and "name" are required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    bool m_bValue = false;
    String m_sName;
};
