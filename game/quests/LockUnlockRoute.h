#pragma once
// The quest command "lockunlockroute": every pair of the route network is locked or unlocked,
// then one named pair is set on its own.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class LockUnlockRoute : public Command
{
public:
    LockUnlockRoute();

    bool Execute() override;
    // Every key is required but where a default is noted; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    bool m_bLock = false;
    bool m_bLockAll = false;
    String m_sTargetPort;
    String m_sStartPort;
};
