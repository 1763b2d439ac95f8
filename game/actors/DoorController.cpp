#include "game/actors/DoorController.h"

#include "base/ai/AISystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/TORctMat.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"

namespace
{
// Where the door opening lies and how far the detection reaches from it.
struct DoorRect
{
    NiPoint3 centre;
    float heading = 0.0f;
    NiPoint3 extents;
};

// The bool variable of key, written only where the object has it.
void SetDoorFlag(GameObject& door, HashKey key, bool value)
{
    if (door.HasVariable<bool>(key))
        door.GetVariable<bool>(key) = value;
}

NiPoint3 DoorPoint(const GameObject& object, HashKey key)
{
    return actormotion::ValueOr<NiPoint3>(object, key, NiPoint3::ZERO);
}

// Its own animation plays and it has an end to run to.
bool DrivesAnimation(const GameObject& object)
{
    return !object.GetBoolVariable(PLAY) && object.HasVariable<float>(MAXTIME);
}

// The door's placement, moved to its graphic's "door" node or else to the linked door
// object's opening, widened by the margin unless DOORRECTDIMENSION replaces the extents.
DoorRect ComputeDoorRect(const GameObjectPtr& door, const GameObjectPtr& linkedDoor)
{
    DoorRect rect;
    rect.centre = DoorPoint(*door, TRANSLATION);
    rect.heading = DoorPoint(*door, ROTATION).z;
    rect.extents = DoorPoint(*door, DIMENSION);
    NiPlacement node;
    if (GraphicSystemImpl::Exists() && GRAPHICSYSTEM()->GetNodeWorldTransform(door, "door", node, true))
    {
        rect.centre = node.m_kTranslate;
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        node.m_kRotate.ToAnglesXYZ(x, y, z);
        WrapAngle(z);
        rect.heading = z;
    }
    else if (linkedDoor)
    {
        rect.centre = DoorPoint(*linkedDoor, TRANSLATION);
        rect.extents = DoorPoint(*linkedDoor, DIMENSION);
    }
    rect.extents.x += DoorController::kRectMargin;
    rect.extents.y += DoorController::kRectMargin;
    if (door->HasVariable<NiPoint3>(DOORRECTDIMENSION))
        rect.extents = door->GetVariable<NiPoint3>(DOORRECTDIMENSION);
    return rect;
}

// The candidate stands in the rectangle and its height range meets the door's.
bool StandsInDoorRect(const GameObject& candidate, const DoorRect& rect, const TORctMat& area)
{
    if (!candidate.HasVariable<NiPoint3>(TRANSLATION))
        return false;
    const NiPoint3 at = DoorPoint(candidate, TRANSLATION);
    if (!area.Contains(at))
        return false;
    const float top = at.z + 2.0f * DoorPoint(candidate, DIMENSION).z;
    return top >= rect.centre.z && rect.centre.z + 2.0f * rect.extents.z > at.z;
}
} // namespace

DoorController* DoorController::Find()
{
    if (!AISystemImpl::Exists())
        return nullptr;
    return dynamic_cast<DoorController*>(AISYSTEM()->FindController("door"));
}

GameObjectPtr DoorController::FindLinked(const GameObjectPtr& object, HashKey flag)
{
    GameObjectPtr linked;
    const uint32 id = ObjectLinkManager::GetInstance()->FindLinkedObject(object, flag, 0);
    if (id == 0 || !GameObjectManager::GetInstance()->GetObject(id, &linked))
        return GameObjectPtr();
    return linked;
}

bool DoorController::OpensFor(const GameObject& door, const GameObject& object)
{
    const STDvector<String>* kinds = FindVariable<STDvector<String>>(door, OPENFOR);
    if (!kinds)
        return false;
    // An entry naming no bool variable of the object counts as false.
    for (const String& kind : *kinds)
        if (object.GetBoolVariable(HashKey(kind)))
            return true;
    return false;
}

void DoorController::OnUpdate(GameObjectPtr door)
{
    if (!door || !door->GetBoolVariable(GRAPHIC))
        return;
    // Which animations the door drives: its own, and that of the building it belongs to.
    const bool own = DrivesAnimation(*door);
    const GameObjectPtr building = FindLinked(door, BUILDING);
    const bool linked = building && DrivesAnimation(*building);
    SetDoorFlag(*door, DODOORANIMFOROBJECT, own);
    SetDoorFlag(*door, DODOORANIMFORLINKEDOBJECT, linked);
    const GameObjectPtr linkedDoor = FindLinked(door, DOOR);
    if (!own && !linked)
        return;
    SetDoorFlag(*door, DODOOROPENANIM, false);
    if (door->HasVariable<bool>(OPEN) && !door->GetVariable<bool>(OPEN))
        return;
    // Online peers do not see every actor: their doors simply stand open.
    ActorHost* host = ActorHost::Get();
    if (host->IsClient() || host->IsLocationService())
    {
        SetDoorFlag(*door, DODOOROPENANIM, true);
        return;
    }
    if (!door->HasVariable<STDvector<String>>(OPENFOR) || door->GetVariable<STDvector<String>>(OPENFOR).empty())
        return;

    const DoorRect rect = ComputeDoorRect(door, linkedDoor);
    const TORctMat area(rect.centre.x, rect.centre.y, rect.extents.x, rect.extents.y, rect.heading);
    // The area query only preselects: every candidate meets the rectangle itself.
    std::set<uint32> candidates;
    host->CollectObjectsAround(door, rect.extents * 3.0f, NiPoint3::ZERO, candidates, true, false);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (uint32 id : candidates)
    {
        GameObjectPtr candidate;
        if (!manager->GetObject(id, &candidate) || !candidate)
            continue;
        if (OpensFor(*door, *candidate) && candidate->GetBoolVariable(ACTIVE) &&
            StandsInDoorRect(*candidate, rect, area))
        {
            SetDoorFlag(*door, DODOOROPENANIM, true);
            return;
        }
    }
}

template <class Action>
void DoorController::ForEachPassageFor(const GameObjectPtr& actor, Action action)
{
    if (!actor || !CollisionSystemImpl::Exists())
        return;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (uint32 id : GetObjectIds())
    {
        GameObjectPtr door;
        if (manager->GetObject(id, &door) && door && door->HasVariable<int32, VAR_INT>(CELL) &&
            OpensFor(*door, *actor))
            action(door, door->GetVariable<int32, VAR_INT>(CELL) != -1);
    }
}

void DoorController::OpenPassagesFor(GameObjectPtr actor)
{
    ForEachPassageFor(actor,
                      [this](const GameObjectPtr& door, bool placed)
                      {
                          if (!placed)
                              return;
                          COLLISIONSYSTEM()->RemoveObject(door->GetId());
                          m_OpenedPassages.insert(door->GetId());
                      });
}

void DoorController::ClosePassagesFor(GameObjectPtr actor)
{
    // Only doors this controller took out go back: an unplaced door stays out of the world.
    ForEachPassageFor(actor,
                      [this](const GameObjectPtr& door, bool placed)
                      {
                          if (placed || m_OpenedPassages.erase(door->GetId()) == 0)
                              return;
                          COLLISIONSYSTEM()->AddObject(door);
                      });
}
