#include "game/quests/AppQuestSystem.h"

AppQuestSystem* APPQUESTSYSTEM()
{
    return AppQuestSystem::Instance();
}

bool AppQuestSystem::Initialize()
{
    return true;
}
