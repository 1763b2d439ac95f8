#include "game/hud/GuiAvatarStatusQuestlist.h"

#include "base/QuestSystem/Quest.h"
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
