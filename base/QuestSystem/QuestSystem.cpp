#include "base/QuestSystem/QuestSystem.h"

#include <algorithm>

#include "base/QuestSystem/ObjectiveEvent.h"

QuestSystem* QUESTSYSTEM()
{
    return QuestSystem::Instance();
}

void QuestSystem::SendObjectiveEvent(const ObjectiveEvent& event)
{
    // A copy: a handler may register or drop handlers.
    const STDvector<HandlerEntry> handlers = m_handlers;
    for (const HandlerEntry& entry : handlers)
        if (entry.type == event.GetType())
            entry.handler(event);
}

void QuestSystem::AddObjectiveHandler(uint32 type, ObjectiveHandler handler)
{
    if (handler)
        m_handlers.push_back({type, handler});
}

void QuestSystem::RemoveObjectiveHandler(uint32 type, ObjectiveHandler handler)
{
    std::erase_if(m_handlers, [&](const HandlerEntry& entry) { return entry.type == type && entry.handler == handler; });
}

bool QuestSystem::RemoveQuest(uint32 /*id*/)
{
    // No quest runs before quests load.
    return false;
}
