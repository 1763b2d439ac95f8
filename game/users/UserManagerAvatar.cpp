// UserManager: the current user's avatar and what becomes of the user's objects. Until the
// profiles are read and written, releasing drops the avatar and storing reports failure.
#include "game/users/UserManager.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileFunctions.h"
#include "game/objects/AppGameObject.h"

bool UserManager::GetCurrentUserAvatar(GameObjectPtr& out) const
{
    out = GameObjectPtr();
    if (HasNetworkMode(BaseApplication::kLocationService) || !GameObjectManager::Exists())
        return false;
    // Single play: the avatar of player 0, the lowest id when there are several.
    uint32 best = 0;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetBoolVariable(AVATAR) && object->HasVariable<int32>(PLAYERNUMBER) &&
            object->GetVariable<int32>(PLAYERNUMBER) == 0 && (!best || id < best))
        {
            best = id;
            out = object;
        }
    return static_cast<bool>(out);
}

uint32 UserManager::GetCurrentUserAvatarId() const
{
    GameObjectPtr avatar;
    return GetCurrentUserAvatar(avatar) ? avatar->GetId() : 0;
}

void UserManager::ReleaseUser()
{
    ErrorAt(u"UserManager", __LINE__)->Debug(u"UserManager::ReleaseUser");
    if (const uint32 id = GetCurrentUserAvatarId())
        AppGameObject::DestroyObject(id, false, 0);
}

bool UserManager::SaveCurrentUser()
{
    ErrorAt(u"UserManager", __LINE__)->Debug(u"UserManager::SaveCurrentUser");
    return false;
}
