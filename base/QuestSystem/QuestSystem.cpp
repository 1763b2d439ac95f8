#include "base/QuestSystem/QuestSystem.h"

QuestSystem* QUESTSYSTEM()
{
    return QuestSystem::Instance();
}
