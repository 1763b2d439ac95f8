/*
 * Gives the objects found by the base class's lookup to the current user's avatar, one by one,
 * ignoring what each call reports.
 */
#include "game/quests/ActorAddObject.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/users/UserManager.h"

ActorAddObject::ActorAddObject() : AppObjectCommand(kCmdActorAddObject) {}

bool ActorAddObject::Execute()
{
    const uint32 avatarId = USERMANAGER()->GetCurrentUserAvatarId();
    if (avatarId == 0)
        return false;
    for (uint32 id : FindLimitedIds())
        USERMANAGER()->AddUserObject(avatarId, id, false);
    return true;
}
