#include "base/QuestSystem/QuestSystem.h"

#include <algorithm>

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestSystemHost.h"

QuestSystem* QUESTSYSTEM()
{
    return QuestSystem::Instance();
}

void QuestSystem::SendObjectiveEvent(const Objective& event)
{
    // A copy: a handler may register or drop handlers.
    const STDvector<HandlerEntry> handlers = m_handlers;
    for (const HandlerEntry& entry : handlers)
        if (entry.type == event.GetType())
            entry.handler(event);
}

void QuestSystem::AddObjectiveHandler(int32 type, ObjectiveHandler handler)
{
    if (handler)
        m_handlers.push_back({type, handler});
}

void QuestSystem::RemoveObjectiveHandler(int32 type, ObjectiveHandler handler)
{
    std::erase_if(m_handlers,
                  [&](const HandlerEntry& entry) { return entry.type == type && entry.handler == handler; });
}

bool QuestSystem::RemoveQuest(uint32 id)
{
    return m_quests.erase(id) > 0;
}

uint32 QuestSystem::LoadQuest(const WString& folder, const WString& name, const WString& userName,
                              bool runPreCommands)
{
    QuestPtr quest = QuestSystemHost::Get()->LoadQuest(folder, name, userName, runPreCommands);
    return quest ? AddQuest(std::move(quest)) : 0;
}

uint32 QuestSystem::AddQuest(QuestPtr quest)
{
    // Ids are never reused, so a removed quest's id never names another quest.
    quest->m_uId = ++m_uLastQuestId;
    m_quests[quest->m_uId] = std::move(quest);
    return m_uLastQuestId;
}

QuestPtr QuestSystem::GetQuest(uint32 id) const
{
    const auto found = m_quests.find(id);
    return found == m_quests.end() ? nullptr : found->second;
}
