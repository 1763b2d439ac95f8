// What stands around an object: the partition's objects in a turned rectangle of cells.
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
bool AreaIsActor(uint32 id)
{
    const GameObject* object = GameObjectManager::GetInstance()->PeekObject(id);
    return object && object->GetBoolVariable(ACTOR);
}
} // namespace

bool ObjectAction::CollectObjectsAround(const GameObjectPtr& object, const NiPoint3& halfExtents,
                                        const NiPoint3& offset, std::set<uint32>& ids, bool actors, bool obstacles)
{
    if (!object || !TerrainImpl::Exists() || !CCellPartitionSystemImpl::Exists())
        return false;
    const NiPoint3 centre = object->GetVariable<NiPoint3>(TRANSLATION) + offset;
    STDvector<CellDistance> cells;
    if (!TERRAINIMPL()->SelectRotatedRectCells(cells, centre.x, centre.y, halfExtents.x, halfExtents.y,
                                               object->GetVariable<NiPoint3>(ROTATION).z))
        return false;
    CellPartitionIdList found;
    CELLPARTITIONSYSTEM()->CollectObjects(found, cells, actors, obstacles);
    for (const uint32 id : found)
        if (!actors || AreaIsActor(id))
            ids.insert(id);
    return true;
}
