/*
 * Searches the current user's quests for a name and removes the match by its id.
 */
#include "game/quests/SystemDeleteQuest.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

SystemDeleteQuest::SystemDeleteQuest() : Command(kCmdSystemDeleteQuest) {}

bool SystemDeleteQuest::LoadParameters(XMLFile& reader)
{
    String name;
    if (!reader.Read("questname", &name))
        return QuestCommandFailed(u"SystemDeleteQuest", __LINE__, u"Could not load quest name");
    m_sQuestName = ToWide(name);
    return true;
}

bool SystemDeleteQuest::Execute()
{
    UserManager* users = USERMANAGER();
    STDvector<QuestPtr> quests;
    users->GetCurrentUserQuests(quests);
    // The last of that name in the user's list.
    for (auto it = quests.rbegin(); it != quests.rend(); ++it)
        if ((*it)->m_sName == m_sQuestName)
        {
            // Stopping after one removal spares the earlier quests of that name: in a list A, B, A
            // the third entry goes and the first stays.
            users->RemoveQuestFromUser((*it)->m_uId, true);
            break;
        }
    // A name that matches no quest ends in true as well.
    return true;
}
