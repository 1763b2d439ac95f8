/*
 * Ties the objects found by the base class's lookup to the current user's avatar, or frees the
 * avatar of its links when the command names no object.
 */
#include "game/quests/ActorLink.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "game/users/UserManager.h"

ActorLink::ActorLink() : AppObjectCommand(kCmdActorLink) {}

bool ActorLink::Execute()
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    if (m_sObjectMarker.empty() && m_sObjectName.empty())
    {
        if (avatar)
            links->UnlinkAll(avatar);
        return true;
    }
    for (uint32 id : FindLimitedIds())
    {
        // Must come before the two AddLink calls, which store one direction each, or it would
        // dissolve them again.
        links->UnlinkAll(id);
        if (!avatar)
            continue;
        links->AddLink(avatar->GetId(), id);
        links->AddLink(id, avatar->GetId());
    }
    return true;
}
