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

bool CollisionSystemImpl::IsValidPosition(const cPosition& position) const
{
    if (position.cell == -1)
        return false;
    return !m_pMesh || m_pMesh->positionIsValid(position);
}
