#pragma once
// The quest command "startrandomevent": a flight event on the selected airplane (else the
// player's first) or an airport event where the selected airplane is, with a box telling
// whether it was applied.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemStartRandomEvent : public Command
{
public:
    SystemStartRandomEvent();

    bool Execute() override;
    // Every key is required but where a default is noted; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sEventName;
};
