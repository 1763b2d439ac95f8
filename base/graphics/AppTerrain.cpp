#include "base/graphics/AppTerrain.h"

#include "base/gameobject/GameObject.h"
#include "base/utils/CallRecord.h"

AppTerrain* APPTERRAIN()
{
    return AppTerrain::Instance();
}

void AppTerrain::UpdateClimateInfluence(GameObjectPtr object, bool remove)
{
    if (!object)
        return;
    CallRecord::Add(remove ? "AppTerrain::RemoveClimateInfluence" : "AppTerrain::UpdateClimateInfluence",
                    object->GetId());
}
