// What stands around an object: the partition's objects in a turned rectangle of cells,
// the object in front of an actor, and the ground cell under a point.
#include <cmath>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "base/utils/MathFunctions.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/hud/GuiObjectInfo.h"
#include "game/objectwindows/ObjectWindowsHost.h"

namespace
{
// An id that no object answers to counts as no actor, so CollectObjectsAround drops it when it is
// asked for actors.
bool AreaIsActor(uint32 id)
{
    const GameObject* object = GameObjectManager::GetInstance()->PeekObject(id);
    return object && object->GetBoolVariable(ACTOR);
}
} // namespace

// Adds to ids without clearing it, so several areas can be gathered in one set, and an id found
// twice is kept once. True means that cells were covered, even when no object was found in them.
bool ObjectAction::CollectObjectsAround(const GameObjectPtr& object, const NiPoint3& halfExtents,
                                        const NiPoint3& offset, std::set<uint32>& ids, bool actors, bool obstacles)
{
    if (!object || !TerrainImpl::Exists() || !CCellPartitionSystemImpl::Exists())
        return false;
    // The offset is added along the world axes; the object's heading turns only the rectangle
    // around the centre. An offset of (2, 0) moves the centre 2 along x whichever way the object
    // faces.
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

void ObjectAction::GetFrontObject(GameObjectPtr& out, const String& collisionType, GameObjectPtr actor,
                                  float agentSize, float distance, uint16 tries, bool secondMap)
{
    out = GameObjectPtr();
    if (!actor)
        return;
    String type = collisionType;
    if (type.empty() && actor->HasVariable<String>(COLLISIONTYPE))
        type = actor->GetVariable<String>(COLLISIONTYPE);
    if (distance <= 0.0f || !CollisionSystemImpl::Exists())
        return;
    static const float s_fStep = PI * (1.0f / 180.0f) * 10.0f;
    const CollisionSystemImpl* world = COLLISIONSYSTEM();
    const NiPoint3 from = actor->GetVariable<NiPoint3>(TRANSLATION);
    // The fan swings out to both sides in turn: heading, -1, +1, -2, +2 steps.
    float angle = actor->GetVariable<NiPoint3>(ROTATION).z;
    for (uint16 i = 0; i < tries; ++i)
    {
        // The change applies to the last angle, not to the heading. In steps of 10 degrees, adding
        // 0, -1, +2, -3, +4 gives the angles 0, -1, +1, -2, +2.
        angle += static_cast<float>(i % 2 ? -i : i) * s_fStep;
        // The negated angle makes a growing heading turn from +x towards -y: at 90 degrees the
        // target lies at from.y - distance.
        const float x = from.x + distance * std::cos(-angle);
        const float y = from.y + distance * std::sin(-angle);
        // A plain cast would round towards zero and put -0.5 into 0; floor puts it into -1.
        const cPosition target =
            world->GetPositionAt(static_cast<int32>(std::floor(x)), static_cast<int32>(std::floor(y)));
        out = world->FirstCollisionAlongLine(type, actor, target, agentSize, secondMap);
        if (out)
            return;
    }
}

int32 ObjectAction::TerrainCellAt(float x, float y)
{
    if (!TerrainImpl::Exists())
        return -1;
    const TerrainImpl* terrain = TERRAINIMPL();
    // The grid is asked in fractions of the world: with an inverse size of 0.005, x = 50 becomes
    // 0.25.
    return terrain->m_kGrid.PositionToIndex(x * terrain->GetInvWorldSize(), y * terrain->GetInvWorldSize());
}

bool ObjectAction::SelectTerrainCell(float x, float y)
{
    const int32 cell = TerrainCellAt(x, y);
    if (cell < 0)
    {
        // A miss only clears the shown cell; the skills window and the browser stay as they are.
        GUIOBJECTINFO()->ClearTerrainCell();
        return false;
    }
    ObjectWindowsHost* host = ObjectWindowsHost::Get();
    host->CloseSkills();
    GUIOBJECTINFO()->ShowTerrainCell(cell);
    OpenObjectInfo();
    host->ShowCellInBrowser(cell);
    return true;
}
