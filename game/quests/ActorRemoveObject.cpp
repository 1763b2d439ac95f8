/*
 * Takes the objects found by the base class's lookup away from the current user's avatar, one by
 * one.
 */
#include "game/quests/ActorRemoveObject.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/users/UserManager.h"

ActorRemoveObject::ActorRemoveObject() : AppObjectCommand(kCmdActorRemoveObject) {}

bool ActorRemoveObject::Execute()
{
    const uint32 avatarId = USERMANAGER()->GetCurrentUserAvatarId();
    if (avatarId == 0)
        return false;
    for (uint32 id : FindLimitedIds())
        USERMANAGER()->RemoveUserObject(avatarId, id);
    return true;
}
