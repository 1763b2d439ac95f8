/*
 * Creates, places and removes the doors of buildings, and holds two geometry helpers for entrance
 * height and facing. CreateDoors goes through the four sides, makes a door for each flagged side,
 * lets the collision system find its place, and then derives the passage points from the final
 * pose. The finished door is linked to its building, and DestroyDoors later finds it through that
 * link. CreateDoors adds to the doors already there, so a rebuild calls DestroyDoors first.
 */
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"

namespace
{
// Single precision, as the door headings are kept.
const float kDoorPi = 4.0f * std::atan(1.0f);
// The index is the side number handed to the collision system, so the order matters: 0 is front
// and 2 is back, the two sides CreateDoors treats as gate ends.
constexpr HashKey kDoorSides[] = {INTERACTORFRONT, INTERACTORRIGHT, INTERACTORBACK, INTERACTORLEFT};

WString DoorName(GameObject& building)
{
    // Only the first DOORLIST entry is used; with no list or an empty one, the door takes the
    // building's own name.
    const auto* doors = FindVariable<STDvector<String>>(building, DOORLIST);
    if (doors && !doors->empty())
        return ToWide(doors->front());
    return building.GetName();
}

// The two points on either side of the door through which actors pass.
void DoorSetPassagePoints(GameObject& door)
{
    const float heading = door.GetVariable<NiPoint3>(ROTATION).z;
    const float width = door.GetVariable<NiPoint3>(DIMENSION).x;
    NiPoint3& translation = door.GetVariable<NiPoint3>(TRANSLATION);
    // Headings are negated before cos and sin, the same turning sense as in IsInFront. With
    // heading 0, width 2 and the door at (10, 5), the back point is (8, 5) and the front point
    // (12, 5).
    const float behind = -(heading + kDoorPi);
    door.GetVariable<NiPoint3>(BACKTRANSLATION) = NiPoint3(
        translation.x + std::cos(behind) * width, translation.y + std::sin(behind) * width, translation.z);
    door.GetVariable<NiPoint3>(FRONTTRANSLATION) =
        NiPoint3(translation.x + std::cos(-heading) * width, translation.y + std::sin(-heading) * width,
                 translation.z);
    // translation is a reference, so this raises the door itself and must follow the two points
    // above, which use its old height. A stair of 1.0 lifts the back point by 1.0 and the door by
    // 0.5, while the front point stays.
    if (const float* stair = FindVariable<float>(door, STAIRHEIGHT))
    {
        door.GetVariable<NiPoint3>(BACKTRANSLATION).z += *stair;
        translation.z += *stair / 2.0f;
    }
}

// A gate's door goes to the end of the fence segment its side faces, set back by its width.
void DoorMoveToGateEnd(GameObject& building, const GameObjectPtr& door, int32 side, const NiPoint3& position)
{
    NiPoint3 along =
        building.GetVariable<NiPoint3>(FRONTTRANSLATION) - building.GetVariable<NiPoint3>(BACKTRANSLATION);
    const float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
    // With both ends at the same point the vector stays zero, which avoids a division by zero and
    // leaves the door at position.
    if (length > 0.0f)
        along = NiPoint3(along.x / length, along.y / length, along.z / length);
    // The distance is measured from the middle: a segment of length 10 and a door of width 2 give
    // 3, so the front door stands 3 along the segment and the back door 3 the other way.
    const float setBack = length / 2.0f - door->GetVariable<NiPoint3>(DIMENSION).x;
    const NiPoint3 offset(along.x * setBack, along.y * setBack, along.z * setBack);
    COLLISIONSYSTEM()->MoveObjectTo(door, side == 0 ? position + offset : position - offset);
}
} // namespace

void AppGameObject::CreateDoors(GameObjectPtr building)
{
    if (!building || !building->GetBoolVariable(BUILDING))
        return;
    for (int32 side = 0; side < 4; ++side)
    {
        if (!building->GetBoolVariable(kDoorSides[side]))
            continue;
        UpdateEntranceHeight(building);
        // A copy, so adding the entrance height moves the starting point of the door and not the
        // building.
        NiPoint3 position = building->GetVariable<NiPoint3>(TRANSLATION);
        if (const float* entrance = FindVariable<float>(*building, ENTRANCEHEIGHT))
            position.z += *entrance;
        GameObjectPtr door;
        CreateObject(door, DoorName(*building), u"door", position, 0.0f, true, 0, 0, 0);
        if (!door)
            continue;
        cPosition place;
        float angle = 0.0f;
        // A side with no usable place loses its door again before it is linked, and the remaining
        // sides are still tried.
        if (!COLLISIONSYSTEM()->ComputeInteractionPosition(place, angle, door, building, side, 1, 2))
        {
            DestroyObject(door->GetId(), true, 0);
            continue;
        }
        COLLISIONSYSTEM()->SetObjectRotation(door, angle + kDoorPi);
        COLLISIONSYSTEM()->SetObjectPosition(door, place, 0.0f, 0.0f);
        // Reads the door's rotation and translation, so it has to come after both have been set.
        DoorSetPassagePoints(*door);
        if (building->GetBoolVariable(FENCE) && (side == 0 || side == 2))
            DoorMoveToGateEnd(*building, door, side, position);
        ObjectLinkManager::GetInstance()->Link(building, door);
    }
}

void AppGameObject::DestroyDoors(GameObjectPtr building)
{
    if (!building)
        return;
    // The ids are gathered first because DestroyObject unlinks each door, which can change the
    // list being walked.
    STDvector<uint32> doors;
    if (const auto* linked = FindVariable<STDvector<uint32>>(*building, LINKEDOBJECTS))
        for (const uint32 id : *linked)
        {
            GameObjectPtr object;
            if (GameObjectManager::GetInstance()->GetObject(id, &object) && object->GetBoolVariable(DOOR))
                doors.push_back(id);
        }
    for (const uint32 id : doors)
        DestroyObject(id, true, 0);
}

void AppGameObject::UpdateEntranceHeight(GameObjectPtr object)
{
    if (!object)
        return;
    float* entrance = FindVariable<float>(*object, ENTRANCEHEIGHT);
    if (!entrance)
        return;
    *entrance = 0.0f;
    if (!object->GetBoolVariable(JAMB))
        return;
    const float heading = object->GetVariable<NiPoint3>(ROTATION).z;
    const float length = object->GetVariable<NiPoint3>(DIMENSION).x;
    const NiPoint3& translation = object->GetVariable<NiPoint3>(TRANSLATION);
    const float x = translation.x + std::cos(heading) * length;
    const float y = translation.y + std::sin(heading) * length;
    float height = 0.0f;
    if (!TERRAINIMPL()->GetHeight(x, y, object->GetBoolVariable(OBSTACLE), height, nullptr))
        height = 0.0f;
    *entrance = height - translation.z;
}

bool AppGameObject::IsInFront(GameObjectPtr a, GameObjectPtr b)
{
    if (!a || !b)
        return false;
    const float heading = a->GetVariable<NiPoint3>(ROTATION).z;
    const NiPoint3 d = b->GetVariable<NiPoint3>(TRANSLATION) - a->GetVariable<NiPoint3>(TRANSLATION);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Two objects at the same spot have no direction between them and count as in front; the
    // negated test also catches a length that is not a number.
    if (!(length >= 1e-6f))
        return true;
    // This is the cosine of the angle between a's heading and the direction to b, with height
    // ignored. At heading 0, a b further along x gives 1 and one behind gives -1; exactly sideways
    // gives 0 and still counts as in front.
    return (d.x * std::cos(heading) - d.y * std::sin(heading)) / length >= 0.0f;
}
