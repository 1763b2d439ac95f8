/*
 * Records a climate influence update or removal under the object's id through CallRecord; an empty
 * object records nothing.
 */
#include "game/objects/ObjectServicesHost.h"

#include "base/gameobject/GameObject.h"
#include "base/utils/CallRecord.h"

void ObjectServicesHost::UpdateClimateInfluence(GameObjectPtr object, bool remove)
{
    if (!object)
        return;
    CallRecord::Add(remove ? "AppTerrain::RemoveClimateInfluence" : "AppTerrain::UpdateClimateInfluence",
                    object->GetId());
}
