#include "game/objects/AppGameObject.h"

#include <set>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/CallRecord.h"
#include "game/objects/Inventory.h"

#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"

void AppGameObject::OnObjectActivated(GameObjectPtr object)
{
    if (!object)
        return;
    GRAPHICSYSTEM()->AddObject(object);
    CAMERASYSTEM()->AddCamera(object);
    LIGHTSYSTEM()->AddLight(object);
}

// Stand-ins until object creation and destruction come whole: creation places the new
// object and switches it on; destruction takes what hangs on the object or sits in its
// inventory with it.
void AppGameObject::CreateObject(GameObjectPtr* out, const WString& name, const WString& folder,
                                 const NiPoint3& position, float direction, bool activate, int64, uint32 id,
                                 uint32)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->CreateObject(&object, name, folder, id);
    if (object)
    {
        if (object->HasVariable<NiPoint3>(TRANSLATION))
            object->GetVariable<NiPoint3>(TRANSLATION) = position;
        if (direction != -1.0f && object->HasVariable<NiPoint3>(ROTATION))
            object->GetVariable<NiPoint3>(ROTATION).z = direction;
        if (object->HasVariable<bool>(ACTIVE))
            object->GetVariable<bool>(ACTIVE) = activate;
        if (activate)
            OnObjectActivated(object);
    }
    if (out)
        *out = object;
}

namespace
{
void LifecycleDestroyTree(uint32 id, std::set<uint32>& walked)
{
    GameObjectPtr object;
    if (!walked.insert(id).second || !GameObjectManager::GetInstance()->GetObject(id, &object))
        return;
    for (HashKey list : {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST, INVENTORYLIST})
    {
        if (!object->HasVariable<STDvector<uint32>>(list))
            continue;
        const STDvector<uint32> ids = object->GetVariable<STDvector<uint32>>(list);
        for (uint32 child : ids)
            LifecycleDestroyTree(child, walked);
    }
    ObjectSubordinator::GetInstance()->Detach(id);
    if (object->HasVariable<uint32>(OWNERID))
        Inventory::RemoveItemFromInventory(object->GetVariable<uint32>(OWNERID), id);
    CallRecord::Add("AppGameObject::DestroyObject", id);
    GameObjectManager::GetInstance()->RemoveObject(id);
}
} // namespace

bool AppGameObject::DestroyObject(uint32 id, bool, int32)
{
    GameObjectPtr object;
    if (id == 0 || !GameObjectManager::GetInstance()->GetObject(id, &object))
        return false;
    std::set<uint32> walked;
    LifecycleDestroyTree(id, walked);
    return true;
}
