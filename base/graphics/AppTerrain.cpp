/*
 * Sets up the cell partition and then the path engine over the current terrain when a location
 * loads, and records climate changes by object id. Neither Load nor Save touches its file.
 */
#include "base/graphics/AppTerrain.h"

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/terrain/TerrainImpl.h"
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

bool AppTerrain::Load(XMLFile& /*file*/)
{
    CELLPARTITIONSYSTEM()->Rebuild();
    if (!TerrainImpl::Exists())
    {
        // Without a terrain the path engine is still loaded, with zero sizes, and the load counts
        // as successful.
        COLLISIONSYSTEM()->LoadPathEngine(0, 0, 0);
        return true;
    }
    const TerrainImpl* terrain = TERRAINIMPL();
    COLLISIONSYSTEM()->LoadPathEngine(terrain->m_iTiles, terrain->m_iTileVertices,
                                      static_cast<int32>(terrain->m_fCellSize));
    return true;
}

bool AppTerrain::Save(XMLFile& /*file*/, int32 /*version*/)
{
    return true;
}
