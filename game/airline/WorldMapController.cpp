/*
 * Keeps one map rectangle, its centre and half extents, and answers wrap-around questions about it
 * from static methods. The first object added fills the record that Map() holds. The queries read
 * that record and not the object, so a later move of the object changes nothing until it is
 * removed and added again. Each query first checks that an object is registered.
 */
#include "game/airline/WorldMapController.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"

namespace
{
struct WorldMap
{
    GameObjectPtr object;
    NiPoint3 centre;
    NiPoint3 halfExtents;
};

WorldMap& Map()
{
    static WorldMap s_map;
    return s_map;
}

NiPoint3 VectorOf(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<NiPoint3>(key) ? object->GetVariable<NiPoint3>(key) : NiPoint3(0.0f, 0.0f, 0.0f);
}

// The offset moved into (-half, half] as repeated steps of one map width would move it; a
// half-extent of zero, below or not finite would never end those steps and leaves it.
float WrapAxis(float offset, float half)
{
    if (!(half > 0.0f) || !std::isfinite(half) || !std::isfinite(offset))
        return offset;
    const float width = 2.0f * half;
    if (offset > half)
    {
        // With half 100, an offset of 250 gives fmod(350, 200) - 100 = 50, one step of 200 down.
        // An offset of 300 gives -100, which the next test turns into 100, where stepping down
        // would have stopped.
        offset = std::fmod(offset + half, width) - half;
        if (offset <= -half)
            offset += width;
    }
    else if (offset < -half)
    {
        // fmod keeps the sign of its first argument, so -250 gives -150 + 100 = -50.
        offset = std::fmod(offset - half, width) + half;
        if (offset >= half)
            offset -= width;
    }
    return offset;
}
} // namespace

WorldMapController::~WorldMapController() = default;

bool WorldMapController::OnAddObject(GameObjectPtr object)
{
    if (!object)
        return true;
    WorldMap& map = Map();
    if (map.object)
    {
        // The same object added again passes without a message, but its figures are not read anew.
        if (map.object->GetId() != object->GetId())
            ErrorAt(u"WorldMapController", __LINE__)
                ->Debug(u"there is already an WorldMapObject registered, ONLY 1 is VALID per Location!");
        return true;
    }
    map.object = object;
    map.centre = VectorOf(object, TRANSLATION);
    map.halfExtents = VectorOf(object, DIMENSION);
    return true;
}

bool WorldMapController::OnRemoveObject(GameObjectPtr object)
{
    if (object && Map().object && Map().object->GetId() == object->GetId())
        Map().object = GameObjectPtr();
    return true;
}

bool WorldMapController::DoesPathCrossWorldBoundary(const NiPoint3& from, const NiPoint3& to)
{
    const WorldMap& map = Map();
    if (!map.object)
    {
        ErrorAt(u"WorldMapController", __LINE__)->Debug(u"DoesPathCrossWorldBoundary: undefined worldmap object!");
        return false;
    }
    // The centre cancels out: with a half width of 100, -80 to 90 is 170 and crosses; exactly 100
    // does not.
    return std::fabs((to.x - map.centre.x) - (from.x - map.centre.x)) > map.halfExtents.x;
}

void WorldMapController::WrapToWorld(const NiPoint3& position, NiPoint3& out)
{
    const WorldMap& map = Map();
    out = position;
    if (!map.object)
        return;
    out.x = map.centre.x + WrapAxis(position.x - map.centre.x, map.halfExtents.x);
    out.y = map.centre.y + WrapAxis(position.y - map.centre.y, map.halfExtents.y);
}

bool WorldMapController::GetWorldMap(NiPoint3& centre, NiPoint3& halfExtents)
{
    const WorldMap& map = Map();
    if (!map.object)
        return false;
    centre = map.centre;
    halfExtents = map.halfExtents;
    return true;
}

void WorldMapController::Clear()
{
    Map() = WorldMap();
}
