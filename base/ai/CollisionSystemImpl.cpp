#include "base/ai/CollisionSystemImpl.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEnginePath.h"

CollisionSystemImpl* COLLISIONSYSTEM()
{
    return CollisionSystemImpl::Instance();
}

bool CollisionSystemImpl::MoveObjectTo(GameObjectPtr object, const NiPoint3& point)
{
    if (!object)
        return false;
    object->GetVariable<NiPoint3>(TRANSLATION) = point;
    return true;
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
