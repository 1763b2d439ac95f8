#include "game/quests/AppQuestSystem.h"

#include "base/utils/CallRecord.h"

AppQuestSystem* APPQUESTSYSTEM()
{
    return AppQuestSystem::Instance();
}

bool AppQuestSystem::Initialize()
{
    CallRecord::Add("AppQuestSystem::Initialize");
    return true;
}
