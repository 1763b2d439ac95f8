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
    const STDvector<uint32> ids = FindAddressedIds();
    const std::size_t limit = TargetLimit(ids.size());
    for (std::size_t i = 0; i < limit; ++i)
    {
        links->UnlinkAll(ids[i]);
        if (!avatar)
            continue;
        links->AddLink(avatar->GetId(), ids[i]);
        links->AddLink(ids[i], avatar->GetId());
    }
    return true;
}
