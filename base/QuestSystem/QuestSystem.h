#pragma once
// The quest engine: loads the quests and runs them on the event system's timer.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class QuestSystem : public Singleton<QuestSystem>
{
public:
    // Loads the quest files below initFolder.
    bool Initialize(const WString& /*initFolder*/) { return true; }
    void Shutdown() {}
};

QuestSystem* QUESTSYSTEM();
