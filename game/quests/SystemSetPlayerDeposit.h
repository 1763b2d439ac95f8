#pragma once
// The quest command "systemsetplayerdeposit": a player's current deposit becomes a value.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemSetPlayerDeposit : public Command
{
public:
    SystemSetPlayerDeposit();

    bool Execute() override;
    // "value" and "index" are required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    int64 m_iValue = 0;
    int32 m_iPlayerNumber = 0;
};
