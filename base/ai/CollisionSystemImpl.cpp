#include "base/ai/CollisionSystemImpl.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/CallRecord.h"

#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEnginePath.h"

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

bool CollisionSystemImpl::ComputeInteractionPosition(cPosition& out, float& angle, GameObjectPtr actor,
                                                     GameObjectPtr target, int32 side, int32 /*lateral*/,
                                                     int32 /*depth*/)
{
    if (!actor || !target || side < 0 || side > 3)
        return false;
    CallRecord::Add("CollisionSystem::ComputeInteractionPosition", target->GetId());
    const NiPoint3& center = target->GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3& dimension = target->GetVariable<NiPoint3>(DIMENSION);
    // The side's outward heading; a heading r looks along (cos r, -sin r).
    const float heading = target->GetVariable<NiPoint3>(ROTATION).z + static_cast<float>(side) * 1.5707964f;
    const float reach = side % 2 == 0 ? dimension.x : dimension.y;
    const float x = center.x + std::cos(heading) * reach;
    const float y = center.y - std::sin(heading) * reach;
    out = cPosition(static_cast<int32>(std::floor(x)), static_cast<int32>(std::floor(y)), 0);
    angle = heading + 3.1415927f;
    return true;
}

void CollisionSystemImpl::SetObjectRotation(GameObjectPtr object, float angle)
{
    if (!object)
        return;
    CallRecord::Add("CollisionSystem::SetObjectRotation", object->GetId());
    constexpr float kFullTurn = 6.2831855f;
    float wrapped = std::fmod(angle, kFullTurn);
    if (wrapped < 0.0f)
        wrapped += kFullTurn;
    object->GetVariable<NiPoint3>(ROTATION).z = wrapped;
}

bool CollisionSystemImpl::SetObjectPosition(GameObjectPtr object, const cPosition& position, float fineX,
                                            float fineY)
{
    if (!object)
        return false;
    CallRecord::Add("CollisionSystem::SetObjectPosition", object->GetId());
    object->SetPath(nullptr);
    const float x = static_cast<float>(position.x) + fineX;
    const float y = static_cast<float>(position.y) + fineY;
    object->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(x, y, TERRAINIMPL()->GetHeight(x, y, false));
    if (object->HasVariable<cPosition>(POSITION))
        object->GetVariable<cPosition>(POSITION) = position;
    if (object->HasVariable<float>(FINEPOSX))
        object->GetVariable<float>(FINEPOSX) = fineX;
    if (object->HasVariable<float>(FINEPOSY))
        object->GetVariable<float>(FINEPOSY) = fineY;
    return true;
}

bool CollisionSystemImpl::MoveObjectTo(GameObjectPtr object, const NiPoint3& point)
{
    if (!object)
        return false;
    CallRecord::Add("CollisionSystem::MoveObjectTo", object->GetId());
    const float cellX = std::floor(point.x);
    const float cellY = std::floor(point.y);
    const cPosition position(static_cast<int32>(cellX), static_cast<int32>(cellY), 0);
    return SetObjectPosition(object, position, point.x - cellX, point.y - cellY);
}
