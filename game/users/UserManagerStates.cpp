#include <chrono>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileFunctions.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

namespace
{
void RecordUserCall(const char16_t* call)
{
    ErrorAt(u"UserManager", __LINE__)->DebugFormat(u"#: no profile data yet", WString(call));
}
} // namespace

void UserManager::SetDefaultUser()
{
    RecordUserCall(u"UserManager::SetDefaultUser");
}

bool UserManager::HasUserAvatar()
{
    return false;
}

void UserManager::OnLocationChanged()
{
    RecordUserCall(u"UserManager::OnLocationChanged");
}

bool UserManager::LoadCurrentUser()
{
    RecordUserCall(u"UserManager::LoadCurrentUser");
    return false;
}

bool UserManager::SaveCurrentUser()
{
    RecordUserCall(u"UserManager::SaveCurrentUser");
    return false;
}

bool UserManager::CreateQuestForActiveUser(const DataFolderName& folder, const DataEntryName& name)
{
    ErrorAt(u"UserManager", __LINE__)
        ->DebugFormat(u"UserManager::CreateQuestForActiveUser # #: no quests yet", folder.Get(), name.Get());
    return false;
}

void UserManager::GetCurrentUserQuests(STDvector<uint32>& out)
{
    out.clear();
}

bool UserManager::IsAutosaveDue() const
{
    if (m_uAutosaveInterval == 0)
        return false;
    const int64 now = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    return now - m_iLastAutosaveTime >= static_cast<int64>(m_uAutosaveInterval) * 60;
}

bool UserManager::Autosave()
{
    RecordUserCall(u"UserManager::Autosave");
    return false;
}

void UserManager::DestroyLocationObjects()
{
    RecordUserCall(u"UserManager::DestroyLocationObjects");
}

void UserManager::ReleaseUser()
{
    RecordUserCall(u"UserManager::ReleaseUser");
    // Of the user's objects only the avatar exists so far.
    if (const uint32 id = GetCurrentUserAvatarId())
        AppGameObject::DestroyObject(id, false, 0);
}

void UserManager::GetCurrentUserAvatar(GameObjectPtr& out)
{
    out = GameObjectPtr();
    if (HasNetworkMode(BaseApplication::kLocationService) || !GameObjectManager::Exists())
        return;
    // Single play: the avatar of player 0 (an avatar without a player number counts as the
    // only one), the lowest id when there are several.
    uint32 best = 0;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetBoolVariable(AVATAR) &&
            (!object->HasVariable<int32>(PLAYERNUMBER) || object->GetVariable<int32>(PLAYERNUMBER) == 0) &&
            (!best || id < best))
        {
            best = id;
            out = object;
        }
}

uint32 UserManager::GetCurrentUserAvatarId()
{
    GameObjectPtr avatar;
    GetCurrentUserAvatar(avatar);
    return avatar ? avatar->GetId() : 0;
}

void UserManager::GetCurrentUserActor(GameObjectPtr& out, bool /*noFallback*/)
{
    out = GameObjectPtr();
}
