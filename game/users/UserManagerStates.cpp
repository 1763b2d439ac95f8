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

void UserManager::OnLocationChanged()
{
    RecordUserCall(u"UserManager::OnLocationChanged");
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
    return s_pClock() - m_iLastSaveTime >= static_cast<int64>(m_uAutosaveInterval) * 60;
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
    if (HasNetworkMode(BaseApplication::kClient))
        return;
    GameObjectPtr avatar;
    GetCurrentUserAvatar(avatar);
    // The avatar alone decides: a new game releases the avatar it made before any user
    // was current.
    if (!avatar)
    {
        ErrorAt(u"UserManager", __LINE__)->Console(u"Release current user failed, no active user available");
        return;
    }
    ErrorAt(u"UserManager", __LINE__)->ConsoleFormat(u"Release current user #", avatar->GetVariable<WString>(OBJECTNAME));
    // The rival airlines' avatars, then the user's own with what hangs on it.
    STDvector<uint32> leaving;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (id != avatar->GetId() && object && object->GetBoolVariable(AVATAR))
            leaving.push_back(id);
    for (const uint32 id : leaving)
        AppGameObject::DestroyObject(id, false, 0);
    AppGameObject::DestroyObject(avatar->GetId(), false, 0);
    DestroyTemporaryObjects();
}

void UserManager::DestroyTemporaryObjects()
{
    const std::set<uint32> temporary = std::move(m_TemporaryObjects);
    m_TemporaryObjects.clear();
    for (const uint32 id : temporary)
        AppGameObject::DestroyObject(id, false, 0);
}
