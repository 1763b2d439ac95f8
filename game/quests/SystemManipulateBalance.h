#pragma once
// The quest command "manipulatebalance": an airline's finances start anew from a deposit, or
// its deposit changes by a value.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemManipulateBalance : public Command
{
public:
    SystemManipulateBalance();

    bool Execute() override;
    // Every key is required but where a default is noted; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    int64 m_iValue = 0;
    int32 m_iPlayerNumber = 0;
    bool m_bInitialize = false;
};
