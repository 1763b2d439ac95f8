// The least activation, standard variables, creation and destruction that the object
// services and the doors call, until the full ones come: activation keeps ACTIVE and
// follows the attachments; creation has the object manager make the object and places it;
// destruction unlinks the object and takes it out of the manager. Each call is recorded.
#include <set>
#include <utility>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/CallRecord.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"

namespace
{
// Each object once, so that a ring of attachments in damaged data ends.
void LeastSetActive(GameObjectPtr object, bool active, bool recursive, const char* call,
                    std::set<uint32>& met)
{
    if (!object || !met.insert(object->GetId()).second)
        return;
    CallRecord::Add(call, object->GetId());
    if (bool* flag = FindVariable<bool>(*object, ACTIVE))
        *flag = active;
    if (!recursive)
        return;
    for (const HashKey list : {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST})
        if (const auto* ids = FindVariable<STDvector<uint32>>(*object, list))
            for (const uint32 id : STDvector<uint32>(*ids))
            {
                GameObjectPtr child;
                if (GameObjectManager::GetInstance()->GetObject(id, &child))
                    LeastSetActive(child, active, true, call, met);
            }
}

void LeastSetActive(GameObjectPtr object, bool active, bool recursive, const char* call)
{
    std::set<uint32> met;
    LeastSetActive(std::move(object), active, recursive, call, met);
}

GameObjectPtr LeastGetObject(uint32 id)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}
} // namespace

bool AppGameObject::AddStandardVariables(GameObject* object)
{
    return object != nullptr;
}

bool AppGameObject::IsActive(GameObjectPtr object)
{
    return object && object->GetBoolVariable(ACTIVE);
}

bool AppGameObject::IsActive(uint32 id)
{
    return IsActive(LeastGetObject(id));
}

void AppGameObject::Activate(GameObjectPtr object, bool recursive)
{
    LeastSetActive(object, true, recursive, "AppGameObject::Activate");
}

void AppGameObject::Activate(uint32 id, bool recursive)
{
    Activate(LeastGetObject(id), recursive);
}

void AppGameObject::Deactivate(GameObjectPtr object, bool recursive)
{
    LeastSetActive(object, false, recursive, "AppGameObject::Deactivate");
}

void AppGameObject::Deactivate(uint32 id, bool recursive)
{
    Deactivate(LeastGetObject(id), recursive);
}

void AppGameObject::OnObjectRemoved(uint32 id)
{
    CallRecord::Add("AppGameObject::OnObjectRemoved", id);
}

void AppGameObject::CreateObject(GameObjectPtr* out, const WString& name, const WString& folder,
                                 const NiPoint3& position, float direction, bool activate,
                                 int64 /*lifeCount*/, uint32 id, uint32 /*linkedId*/)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->CreateObject(&object, name, folder, id);
    if (out)
        *out = object;
    if (!object)
        return;
    CallRecord::Add("AppGameObject::CreateObject", object->GetId());
    if (NiPoint3* translation = FindVariable<NiPoint3>(*object, TRANSLATION))
        *translation = position;
    NiPoint3* rotation = FindVariable<NiPoint3>(*object, ROTATION);
    if (rotation && direction != -1.0f)
        rotation->z = direction;
    if (activate)
        Activate(object, true);
}

bool AppGameObject::DestroyObject(uint32 id, bool /*tracked*/, int32 /*ecoOption*/)
{
    GameObjectPtr object = LeastGetObject(id);
    if (!object)
        return false;
    CallRecord::Add("AppGameObject::DestroyObject", id);
    ObjectLinkManager::GetInstance()->UnlinkAll(object);
    GameObjectManager::GetInstance()->RemoveObject(id);
    return true;
}
