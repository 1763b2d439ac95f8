#include "game/hud/GuiAvatarStatusQuestlist.h"

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/Quest.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/utils/ErrorLog.h"
#include "game/users/UserManager.h"

GuiAvatarStatusQuestlist* GUIAVATARSTATUSQUESTLIST()
{
    return GuiAvatarStatusQuestlist::Instance();
}

void GuiAvatarStatusQuestlist::UpdateList()
{
    ++m_uUpdates;
    m_ListedIds.clear();
    STDvector<QuestPtr> quests;
    USERMANAGER()->GetCurrentUserQuests(quests);
    for (const QuestPtr& quest : quests)
        m_ListedIds.push_back(quest->m_uId);
}

void GuiAvatarStatusQuestlist::RefreshEntries()
{
    m_ProgressTexts.clear();
    for (const uint32 id : m_ListedIds)
    {
        WStringList& texts = m_ProgressTexts.emplace_back();
        const QuestPtr quest = QUESTSYSTEM()->GetQuest(id);
        if (!quest)
        {
            ErrorAt(u"GuiAvatarStatusQuestlist", __LINE__)->ConsoleFormat(u"Quest with id # doesn't exist!", id);
            continue;
        }
        for (const auto& objective : quest->m_Objectives)
            if (objective)
                texts.push_back(objective->GetProgressText());
    }
}
