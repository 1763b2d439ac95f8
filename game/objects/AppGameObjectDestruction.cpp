/*
 * Destroys a game object by id together with what hangs on it, then repairs what it leaves behind.
 * DestroyObject copies the links and jambs it will need later, cuts the links, deals with the
 * dependants and only then removes the object from the manager. Dependants go through
 * DestroyObject again, and the shared set in DestructionWalk keeps that recursion finite. After
 * the removal, jambs turn to a remaining segment, and linked objects left with too few links are
 * destroyed in turn. Effects such as undo, climate and network messages go through ObjectsHost.
 */
#include <cmath>
#include <set>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"

namespace
{
// atan(1) is a quarter of pi, so this is pi in single precision, the half turn that RealignJamb
// adds.
const float kDestructionPi = 4.0f * std::atan(1.0f);

// The dependants destroyed before the object leaves the object manager, in this order.
constexpr HashKey kDestructionAttachmentLists[] = {CHILDIDLIST, LIMBIDLIST, LAYERIDLIST};

// The ids being destroyed at the moment. A damaged location or save can list an object
// among its own dependants; the walk skips an id already on it instead of running forever.
std::set<uint32>& DestructionWalk()
{
    static std::set<uint32> s_ids;
    return s_ids;
}

// Callers test the result before using it, since an id kept in a list can outlive its object.
GameObjectPtr DestructionFind(uint32 id)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// Returns a copy because destroying or releasing an entry can edit the very list it came from,
// which would break a loop over the original. An object without the variable gives an empty list,
// so callers need no check of their own.
STDvector<uint32> DestructionCopyIds(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<STDvector<uint32>>(key) ? object->GetVariable<STDvector<uint32>>(key)
                                                       : STDvector<uint32>();
}

// Passes tracked as false, so these objects are neither booked as eco removals nor recorded for
// undo.
void DestructionDestroyAll(const STDvector<uint32>& ids)
{
    for (const uint32 id : ids)
        AppGameObject::DestroyObject(id, false, 0);
}

const char* DestructionEcoCategory(const GameObjectPtr& object)
{
    // PLANT is tested first, so an object with both flags counts as a plant; whatever has neither
    // flag is a construction.
    if (object->GetBoolVariable(PLANT))
        return "plant";
    if (object->GetBoolVariable(ANIMAL))
        return "animal";
    return "construction";
}

// The build system's segment test: a jamb of at most one bridge, rail or tunnel segment.
bool DestructionIsPlainSegment(const GameObjectPtr& jamb)
{
    if (!jamb->GetBoolVariable(FENCE) && !jamb->GetBoolVariable(BUILDING))
        return true;
    int32 special = 0;
    // Counts linked objects that are a fence or building and also a bridge, rail or tunnel. Two
    // bridge fences and one plain fence give 2 and fail the test; one bridge fence and two plain
    // ones give 1 and pass.
    for (const uint32 id : DestructionCopyIds(jamb, LINKEDOBJECTS))
    {
        const GameObjectPtr linked = DestructionFind(id);
        if (linked && (linked->GetBoolVariable(FENCE) || linked->GetBoolVariable(BUILDING)) &&
            (linked->GetBoolVariable(BRIDGE) || linked->GetBoolVariable(RAIL) ||
             linked->GetBoolVariable(TUNNEL)))
            ++special;
    }
    return special <= 1;
}

bool ListsJamb(const GameObjectPtr& segment, uint32 jambId)
{
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    const uint32 count = links->CountLinkedObjects(segment, JAMB);
    for (uint32 n = 0; n < count; ++n)
        if (links->FindLinkedObject(segment, JAMB, n) == jambId)
            return true;
    return false;
}

// A jamb left by a destroyed segment turns to the segment that still holds it.
void RealignJamb(uint32 jambId)
{
    const GameObjectPtr jamb = DestructionFind(jambId);
    if (!jamb || !DestructionIsPlainSegment(jamb))
        return;
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    uint32 segmentId = links->FindLinkedObject(jamb, FENCE, 0);
    if (segmentId == 0)
        segmentId = links->FindLinkedObject(jamb, GATE, 0);
    const GameObjectPtr segment = DestructionFind(segmentId);
    // The link must hold from both ends: the jamb found this segment, and the segment must list
    // the jamb too before its heading is used.
    if (!segment || !ListsJamb(segment, jambId))
        return;
    // The jamb takes the segment's heading, plus half a turn if it does not face the segment: 0.5
    // then becomes about 3.64.
    float angle = segment->GetVariable<NiPoint3>(ROTATION).z;
    if (!AppGameObject::IsFacing(jamb, segment))
        angle += kDestructionPi;
    AppGameObject::Deactivate(jamb, false);
    COLLISIONSYSTEM()->SetObjectRotation(jamb, angle);
    AppGameObject::Activate(jamb, false);
    // CreateDoors places doors by the building as it stands and does not remove old ones, so the
    // new rotation and DestroyDoors both have to come first.
    AppGameObject::DestroyDoors(jamb);
    if (DestructionIsPlainSegment(jamb))
        AppGameObject::CreateDoors(jamb);
}

// Every waypoint that pointed at the destroyed decoration points at nothing.
void ClearWaypointTargets(uint32 decorationId)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto ways = manager->m_HashKeyIndex.find(WAY);
    if (ways != manager->m_HashKeyIndex.end())
    {
        for (const auto& [wayId, way] : ways->second)
        {
            if (!way)
                continue;
            for (const uint32 id : DestructionCopyIds(way, WAYPOINTLIST))
            {
                const GameObjectPtr waypoint = DestructionFind(id);
                if (waypoint && waypoint->HasVariable<uint32>(WAYPOINTTARGETOBJECTID) &&
                    waypoint->GetVariable<uint32>(WAYPOINTTARGETOBJECTID) == decorationId)
                    waypoint->GetVariable<uint32>(WAYPOINTTARGETOBJECTID) = 0;
            }
        }
    }
    ObjectsHost::Get()->RebuildDecorationList();
}

void DestroyDependants(const GameObjectPtr& object, ObjectsHost* host)
{
    const uint32 id = object->GetId();
    if (object->GetBoolVariable(ACTOROWNER))
    {
        const STDvector<uint32> actors = DestructionCopyIds(object, USERACTORLIST);
        // Without a network the actors are destroyed with their owner; a location service only
        // releases them, and other modes leave them alone here.
        if (HasNetworkMode(BaseApplication::kNoNetwork))
            DestructionDestroyAll(actors);
        else if (HasNetworkMode(BaseApplication::kLocationService))
            for (const uint32 actor : actors)
                host->ReleaseActor(id, actor);
    }
    for (const HashKey list : kDestructionAttachmentLists)
        DestructionDestroyAll(DestructionCopyIds(object, list));
    ObjectSubordinator::GetInstance()->Detach(id);
    if (object->GetBoolVariable(INVENTORY))
        DestructionDestroyAll(DestructionCopyIds(object, INVENTORYLIST));
    if (object->HasVariable<uint32>(OWNERID) && object->GetVariable<uint32>(OWNERID) != 0)
        host->RemoveItemFromInventory(object->GetVariable<uint32>(OWNERID), object);
    AppGameObject::ReleaseInteractor(object);
    if (object->GetBoolVariable(WAYPOINT))
        host->RemoveWaypointFromWay(id, false);
    if (object->GetBoolVariable(WAY))
    {
        for (const uint32 waypoint : DestructionCopyIds(object, WAYPOINTLIST))
        {
            // The waypoint leaves the way before it is destroyed. The loop runs over a copy, so
            // shortening WAYPOINTLIST does not disturb it.
            host->RemoveWaypointFromWay(waypoint, true);
            AppGameObject::DestroyObject(waypoint, false, 0);
        }
    }
    if (object->GetBoolVariable(OBJECTSET))
        host->DestroyObjectSet(DestructionCopyIds(object, OBJECTSETIDLIST));
}
} // namespace

bool AppGameObject::DestroyObject(uint32 id, bool tracked, int32 ecoOption)
{
    GameObjectPtr object = DestructionFind(id);
    // insert reports false for an id already in the set, so if A lists B and B lists A, the walk
    // ends when A comes round again.
    if (!object || !DestructionWalk().insert(id).second)
        return false;
    ObjectsHost* host = ObjectsHost::Get();
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    host->DropFocus(id);
    // Taken before UnlinkAll, because the last loop still has to know which objects were linked.
    const STDvector<uint32> linked = DestructionCopyIds(object, LINKEDOBJECTS);
    if (tracked)
        host->BookEcoRemoval(object, DestructionEcoCategory(object), ecoOption);
    STDvector<uint32> jambs;
    if (object->GetBoolVariable(FENCE) || object->GetBoolVariable(GATE))
    {
        const uint32 count = links->CountLinkedObjects(object, JAMB);
        for (uint32 n = 0; n < count; ++n)
            jambs.push_back(links->FindLinkedObject(object, JAMB, n));
    }
    if (tracked)
        host->RecordUndo(object);
    links->UnlinkAll(object);
    if (object->GetBoolVariable(HEATRADIATOR) || object->GetBoolVariable(COOLINGUNIT))
        host->UpdateClimateInfluence(object, true);
    host->SendObjectiveEvent(ObjectsHost::kObjectDestroyed, object);
    if (const uint32 owner = host->GetActorOwner(id))
        host->ReleaseActor(owner, id);
    // Runs while the object is still in the manager, so code that looks it up by id can find it.
    DestroyDependants(object, host);
    const bool decoration = object->GetBoolVariable(DECORATION);
    if (object->GetBoolVariable(AVATAR))
        for (const uint32 quest : DestructionCopyIds(object, QUESTIDLIST))
            host->RemoveQuest(quest);
    if (object->HasVariable<STDvector<String>>(KONTOR_KEY))
        host->ReleaseShopStock(object);
    host->RemoveRadarIcon(id);
    GameObjectManager::GetInstance()->RemoveObject(id);
    if (decoration)
        ClearWaypointTargets(id);
    if (HasNetworkMode(BaseApplication::kLocationService))
        host->SendDestroyToClients(host->GetCurrentLocationId(), id);
    // No path between the insert and this erase may return early, or the id would stay in the set
    // and a later call for it would be refused.
    DestructionWalk().erase(id);
    for (const uint32 jamb : jambs)
        RealignJamb(jamb);
    // An object with MINNUMLINKS of 2 that had two links now has 1, so it goes as well, with the
    // same tracked and ecoOption values. That call runs its own loop, so a chain can fall piece by
    // piece. An object still at its minimum stays.
    for (const uint32 other : linked)
    {
        const GameObjectPtr next = DestructionFind(other);
        if (next && next->HasVariable<uint32>(MINNUMLINKS) &&
            links->CountLinks(next) < next->GetVariable<uint32>(MINNUMLINKS))
            DestroyObject(other, tracked, ecoOption);
    }
    return true;
}
