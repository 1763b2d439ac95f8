/*
 * Passes the changes of an updated object on to the collision system and the host. Apply expects
 * the new values and their change marks to be in the object already, and it does not reset the
 * marks itself. The position is handled first, so the object stands at its new place in the
 * collision world before it is started or attached.
 */
#include "game/online/ObjectUpdateReactions.h"

#include "base/Network/NetMessages/SharedMessageCode.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/online/OnlineHost.h"
#include "platform/pathengine/cPosition.h"

namespace
{
template <class T> bool Changed(const GameObject& object, HashKey key)
{
    return object.IsVariableChanged<T>(key);
}

template <class T> T ValueOr(GameObject& object, HashKey key, T fallback)
{
    return object.HasVariable<T>(key) ? object.GetVariable<T>(key) : fallback;
}

void PlaceInCollisionWorld(const GameObjectPtr& object)
{
    if (!CollisionSystemImpl::Exists())
        return;
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    // POSITION is read without a check: Apply calls this only when it is marked as changed. The
    // fine offsets are optional and count as 0.
    collision->SetObjectPosition(object, object->GetVariable<cPosition>(POSITION),
                                 ValueOr<float>(*object, FINEPOSX, 0.0f), ValueOr<float>(*object, FINEPOSY, 0.0f));
    // COLLIDING is only ever switched on here, when it is false and the new spot is occupied; a
    // true value is left alone and needs no test.
    if (object->HasVariable<bool>(COLLIDING) && !object->GetVariable<bool>(COLLIDING) &&
        collision->TestCollisionAtCurrentPosition(ValueOr<String>(*object, COLLISIONTYPE, String()), object, false))
        object->GetVariable<bool>(COLLIDING) = true;
}
} // namespace

void ObjectUpdateReactions::Apply(const GameObjectPtr& object, int64 delay, uint32 ownClientId, uint32* ownAvatar)
{
    if (!object)
        return;
    OnlineHost* host = OnlineHost::Get();
    GameObject& o = *object;
    if (Changed<cPosition>(o, POSITION))
        PlaceInCollisionWorld(object);
    if (ownClientId != 0 && ownAvatar && o.GetBoolVariable(AVATAR) && o.HasVariable<uint32>(USERID) &&
        o.GetVariable<uint32>(USERID) == ownClientId)
        *ownAvatar = o.GetId();
    if (Changed<bool>(o, STARTED))
        host->StartObject(object, o.GetVariable<bool>(STARTED));
    if (Changed<bool>(o, ACTIVE))
        host->AttachObject(object, o.GetVariable<bool>(ACTIVE));
    // INVENTORY only has to exist; its value does not matter.
    if (ownClientId != 0 && o.HasVariable<bool>(INVENTORY) && Changed<STDvector<uint32>>(o, INVENTORYLIST))
        host->RefreshInventory();
    // One changed half is enough to play the move; a half the object lacks goes along as zero.
    const bool targetMove = Changed<NiPoint3>(o, TARGETMOVETRANSLATION) || Changed<NiPoint3>(o, TARGETMOVEROTATION);
    if (targetMove)
        host->PlayTargetMove(object, ValueOr<AnimCode>(o, TARGETANIM, AnimCode()),
                             ValueOr<NiPoint3>(o, TARGETMOVETRANSLATION, NiPoint3::ZERO),
                             ValueOr<NiPoint3>(o, TARGETMOVEROTATION, NiPoint3::ZERO));
    // Any change that sets the object moving renews the delay, in seconds: 250 ms is stored as
    // 0.25.
    const bool moved = o.m_bPathChanged || Changed<float>(o, TARGETDIR) || Changed<float>(o, CURVERADIUS) ||
                       targetMove || Changed<AnimCode>(o, TARGETANIM);
    if (moved && o.HasVariable<float>(NAVIGATIONDELAY))
        o.GetVariable<float>(NAVIGATIONDELAY) = static_cast<float>(delay) * 0.001f;
}

void ObjectUpdateReactions::ApplyMoveOrder(const sharedmessage::MoveOrder& order)
{
    GameObjectPtr object;
    if (GameObjectManager::GetInstance()->GetObject(order.objectId, &object))
        OnlineHost::Get()->ApplyMoveOrder(object, order.first, order.second, order.code);
}
