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
