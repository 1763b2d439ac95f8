/*
 * Hands the rival players to the computer or takes them back, by writing the value loaded from the
 * quest file into the NPC variable of their avatars when the command executes.
 */
#include "game/quests/ActivateNPCs.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

ActivateNPCs::ActivateNPCs() : Command(kCmdActivateNPCs) {}

bool ActivateNPCs::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("activate", &m_bActivate))
        return QuestCommandFailed(u"ActivateNPCs", __LINE__, u"ActivateNPCs - Could not load activate parameter.");
    return true;
}

bool ActivateNPCs::Execute()
{
    UserManager* users = USERMANAGER();
    // With a player count of 3 this visits players 1 and 2.
    for (int32 player = 1; player < users->m_iPlayerCount; ++player)
    {
        GameObjectPtr avatar;
        users->GetAvatarByPlayernumber(avatar, player);
        // Players without an avatar, or whose avatar lacks the variable, are skipped.
        if (avatar && avatar->HasVariable<bool>(NPC))
            avatar->GetVariable<bool>(NPC) = m_bActivate;
    }
    return true;
}
