#pragma once
// The game's layer over the quest engine: the quest factory's codes and the commands. So
// far its start-up, which succeeds.
#include "base/utils/Singleton.h"

class AppQuestSystem : public Singleton<AppQuestSystem>
{
public:
    bool Initialize();
};

AppQuestSystem* APPQUESTSYSTEM();
