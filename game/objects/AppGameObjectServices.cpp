#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/CallRecord.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"

void AppGameObject::MoveToCurrentLocation(GameObjectPtr object)
{
    if (object)
        CallRecord::Add("AppGameObject::MoveToCurrentLocation", object->GetId());
}

void AppGameObject::ReleaseInteractor(GameObjectPtr actor)
{
    if (actor)
        CallRecord::Add("AppGameObject::ReleaseInteractor", actor->GetId());
}

bool AppGameObject::IsFacing(GameObjectPtr obj, GameObjectPtr target)
{
    if (!obj || !target)
        return false;
    const float r = obj->GetVariable<NiPoint3>(ROTATION).z;
    const NiPoint3& from = obj->GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3& to = target->GetVariable<NiPoint3>(TRANSLATION);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 1e-6f))
        return true;
    return std::cos(r) * (dx / length) + (-std::sin(r)) * (dy / length) >= 0.0f;
}
