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

bool CollisionSystemImpl::SamplePathOnTerrain(PathEnginePath* path, STDvector<NiPoint3>& out, float /*angle*/,
                                              float /*step*/, float /*spacing*/)
{
    if (!path)
        return false;
    const int32 count = path->size();
    if (count < 2)
        return false;
    for (int32 i = 0; i < count; ++i)
    {
        const cPosition position = path->position(i);
        NiPoint3 point(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
        if (!TERRAINIMPL()->GetHeight(point.x, point.y, false, point.z, nullptr))
            return false;
        // A repeated position adds nothing to the line.
        if (!out.empty() && out.back() == point)
            continue;
        out.push_back(point);
    }
    return true;
}

namespace
{
constexpr float kCollisionTwoPi = 6.28318530717958647692f;

float CollisionWrapAngle(float angle)
{
    angle = std::fmod(angle, kCollisionTwoPi);
    if (angle < 0.0f)
        angle += kCollisionTwoPi;
    // fmod of a tiny negative angle plus a full turn can round up to the full turn.
    return angle >= kCollisionTwoPi ? 0.0f : angle;
}
} // namespace

bool CollisionSystemImpl::MoveObjectTo(GameObjectPtr object, const NiPoint3& point)
{
    if (!object)
        return false;
    CallRecord::Add("CollisionSystem::MoveObjectTo", object->GetId());
    const float fx = std::floor(point.x);
    const float fy = std::floor(point.y);
    const cPosition position(static_cast<int32>(fx), static_cast<int32>(fy), 0);
    if (object->HasVariable<NiPoint3>(TRANSLATION))
        object->GetVariable<NiPoint3>(TRANSLATION) = point;
    if (object->HasVariable<cPosition>(POSITION))
        object->GetVariable<cPosition>(POSITION) = position;
    if (object->HasVariable<float>(FINEPOSX))
        object->GetVariable<float>(FINEPOSX) = point.x - fx;
    if (object->HasVariable<float>(FINEPOSY))
        object->GetVariable<float>(FINEPOSY) = point.y - fy;
    return true;
}

bool CollisionSystemImpl::SetObjectPosition(GameObjectPtr object, const cPosition& position, float fineX,
                                            float fineY)
{
    if (!object)
        return false;
    CallRecord::Add("CollisionSystem::SetObjectPosition", object->GetId());
    object->SetPath(nullptr);
    if (object->HasVariable<cPosition>(POSITION))
        object->GetVariable<cPosition>(POSITION) = position;
    if (object->HasVariable<float>(FINEPOSX))
        object->GetVariable<float>(FINEPOSX) = fineX;
    if (object->HasVariable<float>(FINEPOSY))
        object->GetVariable<float>(FINEPOSY) = fineY;
    if (object->HasVariable<NiPoint3>(TRANSLATION))
    {
        NiPoint3& translation = object->GetVariable<NiPoint3>(TRANSLATION);
        translation.x = static_cast<float>(position.x) + fineX;
        translation.y = static_cast<float>(position.y) + fineY;
    }
    return true;
}

void CollisionSystemImpl::SetObjectRotation(GameObjectPtr object, float angle)
{
    if (!object)
        return;
    CallRecord::Add("CollisionSystem::SetObjectRotation", object->GetId());
    if (object->HasVariable<NiPoint3>(ROTATION))
        object->GetVariable<NiPoint3>(ROTATION).z = CollisionWrapAngle(angle);
}

void CollisionSystemImpl::AddObject(GameObjectPtr object)
{
    if (object)
        CallRecord::Add("CollisionSystem::AddObject", object->GetId());
}

void CollisionSystemImpl::RemoveObject(uint32 id)
{
    CallRecord::Add("CollisionSystem::RemoveObject", id);
}

void CollisionSystemImpl::FixToGround(GameObjectPtr object)
{
    if (!object || !object->GetBoolVariable(OBSTACLE) || !object->HasVariable<bool>(GROUNDFIXED) ||
        object->GetVariable<bool>(GROUNDFIXED))
        return;
    CallRecord::Add("CollisionSystem::FixToGround", object->GetId());
    object->GetVariable<bool>(GROUNDFIXED) = true;
}

void CollisionSystemImpl::ReleaseFromGround(GameObjectPtr object)
{
    if (!object || !object->GetBoolVariable(OBSTACLE) || !object->GetBoolVariable(GROUNDFIXED))
        return;
    CallRecord::Add("CollisionSystem::ReleaseFromGround", object->GetId());
    object->GetVariable<bool>(GROUNDFIXED) = false;
}

bool CollisionSystemImpl::FindFreePositionNear(int32 /*type*/, GameObjectPtr actor, cPosition& position,
                                               float /*radius*/, bool /*restricted*/)
{
    CallRecord::Add("CollisionSystem::FindFreePositionNear", actor ? actor->GetId() : 0);
    return IsValidPosition(position);
}

bool CollisionSystemImpl::ComputeInteractionPosition(cPosition& position, float& heading, GameObjectPtr actor,
                                                     GameObjectPtr target, int32 side, int32 /*alignment*/,
                                                     int32 /*depthMode*/)
{
    if (!actor || !target || side < 0 || side > 3)
        return false;
    CallRecord::Add("CollisionSystem::ComputeInteractionPosition", actor->GetId());
    const NiPoint3& at = target->GetVariable<NiPoint3>(TRANSLATION);
    const float rotation = target->GetVariable<NiPoint3>(ROTATION).z;
    const float distance =
        target->GetVariable<NiPoint3>(DIMENSION).x + actor->GetVariable<NiPoint3>(DIMENSION).x;
    // Side 0 lies along the target's heading (cos r, -sin r), the others a quarter turn
    // further each, clockwise.
    const float outward = rotation + static_cast<float>(side) * (kCollisionTwoPi / 4.0f);
    const float x = at.x + distance * std::cos(outward);
    const float y = at.y - distance * std::sin(outward);
    position = cPosition(static_cast<int32>(std::floor(x)), static_cast<int32>(std::floor(y)), 0);
    heading = CollisionWrapAngle(outward + kCollisionTwoPi / 2.0f);
    return IsValidPosition(position);
}

bool CollisionSystemImpl::IsValidPosition(const cPosition& position) const
{
    if (position.cell == -1)
        return false;
    return !m_pMesh || m_pMesh->positionIsValid(position);
}
