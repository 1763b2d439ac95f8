/*
 * Gives the host's default behaviour, which holds wherever an installed host does not override it.
 * Questions about users, fees, object sets and locations get a neutral answer, and many
 * notifications end here without effect. The rest work on live objects: items go through Inventory
 * and ObjectSubordinator, movement goes through the collision system, and releasing an actor or a
 * waypoint edits the id lists held in object variables.
 */
#include "game/objects/ObjectsHost.h"

#include <algorithm>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"

namespace
{
// Takes out the first occurrence only, so {4, 7, 7} without 7 becomes {4, 7}. The result tells
// ReleaseActor whether the owner listed the actor at all.
bool HostRemoveId(STDvector<uint32>& ids, uint32 id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return false;
    // Erasing shifts the later ids down and keeps their order, which a way's WAYPOINTLIST depends
    // on.
    ids.erase(found);
    return true;
}

GameObjectPtr HostFind(uint32 id)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}
} // namespace

// Leaves fee untouched, so a caller must test the result before reading it.
bool ObjectsHost::GetItemDefaultFee(const String& /*key*/, int32& /*fee*/)
{
    return false;
}

// Inventory's result is dropped here: a caller does not learn that an item was refused or already
// held.
void ObjectsHost::AddItemToInventory(GameObjectPtr owner, GameObjectPtr item)
{
    if (!owner || !item)
        return;
    Inventory::AddItemToInventory(owner->GetId(), item->GetId(), false);
}

void ObjectsHost::RemoveItemFromInventory(uint32 ownerId, GameObjectPtr item)
{
    if (!item)
        return;
    Inventory::RemoveItemFromInventory(ownerId, item->GetId());
}

// Attaches directly instead of calling Inventory::EquipItem, so no slot is emptied and no replace
// object is equipped on this path.
void ObjectsHost::EquipItem(GameObjectPtr owner, GameObjectPtr item)
{
    if (!owner || !item)
        return;
    ObjectSubordinator::GetInstance()->Attach(owner->GetId(), item->GetId());
}

bool ObjectsHost::CreateAndAttachItem(GameObjectPtr owner, const String& path, bool activate)
{
    if (!owner)
        return false;
    WString name;
    WString folder;
    // A path without a folder falls back to the owner's: "cap" for an owner in folder "crew"
    // creates the item cap of folder crew.
    SplitPathNarrow(path, name, folder);
    if (folder.empty())
        folder = owner->GetFolder();
    GameObjectPtr item;
    AppGameObject::CreateObject(item, name, folder, owner->GetVariable<NiPoint3>(TRANSLATION),
                                owner->GetVariable<NiPoint3>(ROTATION).z, activate, 0, 0, 0);
    if (!item)
        return false;
    // Both calls are virtual, so a derived host that overrides them also changes this branch. The
    // item enters the inventory before it is hung on the owner.
    if (owner->GetBoolVariable(INVENTORY))
    {
        AddItemToInventory(owner, item);
        EquipItem(owner, item);
    }
    else
    {
        ObjectSubordinator::GetInstance()->Attach(owner->GetId(), item->GetId());
    }
    return true;
}

ObjectsHost::CurrentUser ObjectsHost::GetCurrentUser()
{
    return {};
}

uint32 ObjectsHost::GetActorOwner(uint32 /*objectId*/)
{
    return 0;
}

void ObjectsHost::ReleaseActor(uint32 ownerId, uint32 actorId)
{
    if (HasNetworkMode(BaseApplication::kClient))
        return;
    const GameObjectPtr owner = HostFind(ownerId);
    const GameObjectPtr actor = HostFind(actorId);
    // These tests come before the first write, so a wrong pair of ids changes nothing.
    if (!owner || !actor || !actor->GetBoolVariable(ACTOR) || !owner->GetBoolVariable(ACTOROWNER) ||
        !owner->HasVariable<STDvector<uint32>>(USERACTORLIST))
        return;
    // The list is edited in place through the returned reference. An actor this owner does not
    // list keeps its USERID, which may name another owner.
    if (!HostRemoveId(owner->GetVariable<STDvector<uint32>>(USERACTORLIST), actorId))
        return;
    // A write through the reference is followed by an explicit mark; without it the change would
    // not be flagged.
    owner->SetVariableChanged<STDvector<uint32>>(USERACTORLIST);
    if (actor->HasVariable<uint32>(USERID))
    {
        actor->GetVariable<uint32>(USERID) = 0;
        actor->SetVariableChanged<uint32>(USERID);
    }
}

bool ObjectsHost::LoadObjectSet(const String& /*name*/, const String& /*folder*/,
                                      STDvector<uint32>& /*ids*/)
{
    return false;
}

void ObjectsHost::DestroyObjectSet(const STDvector<uint32>& /*ids*/) {}

void ObjectsHost::SendObjectiveEvent(ObjectiveEvent /*event*/, GameObjectPtr /*object*/) {}

void ObjectsHost::RemoveQuest(uint32 /*questId*/) {}

void ObjectsHost::BookEcoRemoval(GameObjectPtr /*object*/, const char* /*category*/, int32 /*ecoOption*/) {}

void ObjectsHost::RecordUndo(GameObjectPtr /*object*/) {}

void ObjectsHost::ReleaseShopStock(GameObjectPtr /*object*/) {}

void ObjectsHost::UpdateFenceConnectionPoints(GameObjectPtr /*fence*/) {}

void ObjectsHost::AddToTerraform(GameObjectPtr /*object*/, bool /*shaper*/, bool /*groundLocker*/) {}

void ObjectsHost::RemoveGroundLocker(GameObjectPtr /*object*/) {}

void ObjectsHost::UpdateClimateInfluence(GameObjectPtr /*object*/, bool /*remove*/) {}

void ObjectsHost::DropFocus(uint32 /*id*/) {}

void ObjectsHost::DropCameraTarget(uint32 /*id*/) {}

void ObjectsHost::AddRadarIcon(GameObjectPtr /*object*/) {}

void ObjectsHost::RemoveRadarIcon(uint32 /*id*/) {}

void ObjectsHost::RefreshObjectWindows(GameObjectPtr /*object*/) {}

void ObjectsHost::RebuildDecorationList() {}

void ObjectsHost::RemoveWaypointFromWay(uint32 waypointId, bool /*destroy*/)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto ways = manager->m_HashKeyIndex.find(WAY);
    if (ways == manager->m_HashKeyIndex.end())
        return;
    // Ways are edited in place while the index itself stays unchanged, so the iteration remains
    // valid. Each way loses at most one entry for the waypoint.
    for (const auto& [id, way] : ways->second)
        if (way && way->HasVariable<STDvector<uint32>>(WAYPOINTLIST))
            HostRemoveId(way->GetVariable<STDvector<uint32>>(WAYPOINTLIST), waypointId);
}

uint32 ObjectsHost::GetCurrentLocationId()
{
    return 0;
}

void ObjectsHost::AnnounceObject(GameObjectPtr /*object*/) {}

void ObjectsHost::SendActiveToClients(uint32 /*locationId*/, uint32 /*objectId*/) {}

void ObjectsHost::SendActiveToLocationService(uint32 /*objectId*/) {}

void ObjectsHost::SendDestroyToClients(uint32 /*locationId*/, uint32 /*objectId*/) {}

void ObjectsHost::SetTranslation(GameObjectPtr actor, const NiPoint3& position)
{
    if (!actor)
        return;
    COLLISIONSYSTEM()->MoveObjectTo(actor, position);
}

void ObjectsHost::SetRotation(GameObjectPtr actor, float angle)
{
    if (!actor)
        return;
    COLLISIONSYSTEM()->SetObjectRotation(actor, angle);
}

// Stores the id alone; the animation code is ignored and no animation starts here. An empty
// interactor writes 0, which ends the interaction.
void ObjectsHost::Interact(GameObjectPtr actor, GameObjectPtr interactor, int32 /*animationCode*/)
{
    if (!actor)
        return;
    if (actor->HasVariable<uint32>(INTERACTORID))
        actor->GetVariable<uint32>(INTERACTORID) = interactor ? interactor->GetId() : 0;
}

void ObjectsHost::SetAIStateTarget(GameObjectPtr actor, int32 state)
{
    if (!actor)
        return;
    if (actor->HasVariable<int32>(AISTATETARGET))
        actor->GetVariable<int32>(AISTATETARGET) = state;
}
