#include "base/ai/CollisionSystemImpl.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/CallRecord.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/iMesh.h"

CollisionSystemImpl* COLLISIONSYSTEM()
{
    return CollisionSystemImpl::Instance();
}

bool CollisionSystemImpl::FindFreePositionNear(int32 /*type*/, GameObjectPtr actor, cPosition& position,
                                               float /*radius*/, bool /*restricted*/)
{
    CallRecord::Add("CollisionSystem::FindFreePositionNear", actor ? actor->GetId() : 0);
    return IsValidPosition(position);
}

bool CollisionSystemImpl::FindPointAtDistance(const cPosition& from, float angle, float distance, cPosition& out)
{
    const int32 x = static_cast<int32>(std::lround(from.x + distance * std::cos(angle)));
    const int32 y = static_cast<int32>(std::lround(from.y + distance * std::sin(angle)));
    out = m_pMesh ? m_pMesh->positionFor3DPoint(x, y, 0) : cPosition(x, y, from.cell);
    return IsValidPosition(out);
}

bool CollisionSystemImpl::FindFreePlace(const cPosition& position, int32 /*type*/, float /*radius*/, cPosition& out)
{
    CallRecord::Add("CollisionSystem::FindFreePlace");
    out = position;
    return IsValidPosition(out);
}

bool CollisionSystemImpl::IsValidPosition(const cPosition& position) const
{
    if (position.cell == -1)
        return false;
    return !m_pMesh || m_pMesh->positionIsValid(position);
}
