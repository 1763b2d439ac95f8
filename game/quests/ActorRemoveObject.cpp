#include "game/quests/ActorRemoveObject.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/users/UserManager.h"

ActorRemoveObject::ActorRemoveObject() : AppObjectCommand(kCmdActorRemoveObject) {}

bool ActorRemoveObject::Execute()
{
    UserManager* users = USERMANAGER();
    const uint32 avatarId = users->GetCurrentUserAvatarId();
    if (avatarId == 0)
        return false;
    const STDvector<uint32> ids = FindAddressedIds();
    const std::size_t limit = TargetLimit(ids.size());
    for (std::size_t i = 0; i < limit; ++i)
        users->RemoveUserObject(avatarId, ids[i]);
    return true;
}
