#pragma once
// The objects host for tests that need a current user: its avatar is the object of the id a
// test sets, none while it is 0. Every other answer is the default host's.
#include "base/gameobject/GameObjectManager.h"
#include "game/objects/ObjectsHost.h"

class AvatarHostDouble : public ObjectsHost
{
public:
    CurrentUser GetCurrentUser() override
    {
        CurrentUser user;
        if (avatar != 0)
            GameObjectManager::GetInstance()->GetObject(avatar, &user.avatar);
        return user;
    }

    uint32 avatar = 0;
};
