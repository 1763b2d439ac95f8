#include "game/quests/ActorAddObject.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/users/UserManager.h"

ActorAddObject::ActorAddObject() : AppObjectCommand(kCmdActorAddObject) {}

bool ActorAddObject::Execute()
{
    UserManager* users = USERMANAGER();
    const uint32 avatarId = users->GetCurrentUserAvatarId();
    if (avatarId == 0)
        return false;
    const STDvector<uint32> ids = FindAddressedIds();
    const std::size_t limit = TargetLimit(ids.size());
    for (std::size_t i = 0; i < limit; ++i)
        users->AddUserObject(avatarId, ids[i], false);
    return true;
}
