/*
 * Supplies the host that object code calls for work beyond the object itself, with a built-in
 * default that can be replaced through Install. Methods that can work with the object manager,
 * Inventory, ObjectSubordinator or the collision system do so here. The others are empty or answer
 * with 0 or false, so callers can use them without asking whether the feature is present. Most
 * working methods check their objects first and quietly do nothing when one is null.
 */
#include "game/objects/AppGameObjectHost.h"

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
// Null means the default host is in use. The pointer is not owned: nothing here deletes it, so
// whoever installs a host must keep it alive while it is installed.
AppGameObjectHost* g_pInstalledHost = nullptr;

// Removes the first match only: taking 5 from 5, 7, 5 leaves 7, 5. The result tells ReleaseActor
// whether the id was listed at all.
bool HostRemoveId(STDvector<uint32>& ids, uint32 id)
{
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return false;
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

AppGameObjectHost* AppGameObjectHost::Get()
{
    // Built on the first call and kept until the program ends, so a pointer to the default stays
    // usable after another host is installed.
    static AppGameObjectHost s_default;
    return g_pInstalledHost ? g_pInstalledHost : &s_default;
}

// Passing null brings the default host back. A pointer fetched from Get earlier does not follow
// the change.
void AppGameObjectHost::Install(AppGameObjectHost* host)
{
    g_pInstalledHost = host;
}

bool AppGameObjectHost::GetItemDefaultFee(const String& /*key*/, int32& /*fee*/)
{
    // False means no fee is known, and fee keeps the value the caller gave it.
    return false;
}

void AppGameObjectHost::AddItemToInventory(GameObjectPtr owner, GameObjectPtr item)
{
    if (!owner || !item)
        return;
    Inventory::AddItemToInventory(owner, item, 0);
}

void AppGameObjectHost::RemoveItemFromInventory(uint32 ownerId, GameObjectPtr item)
{
    if (!item)
        return;
    Inventory::RemoveItemFromInventory(ownerId, item->GetId());
}

void AppGameObjectHost::EquipItem(GameObjectPtr owner, GameObjectPtr item)
{
    if (!owner || !item)
        return;
    // Equipping is just an attachment here; it does not check that the item is in the owner's
    // inventory.
    ObjectSubordinator::GetInstance()->Attach(owner->GetId(), item->GetId());
}

bool AppGameObjectHost::CreateAndAttachItem(GameObjectPtr owner, const String& path, bool activate)
{
    if (!owner)
        return false;
    WString name;
    WString folder;
    SplitPathNarrow(path, name, folder);
    // A path without a folder part is looked up in the owner's own folder.
    if (folder.empty())
        folder = owner->GetFolder();
    GameObjectPtr item;
    // The item starts at the owner's position and heading, so the owner must have TRANSLATION and
    // ROTATION.
    AppGameObject::CreateObject(item, name, folder, owner->GetVariable<NiPoint3>(TRANSLATION),
                                owner->GetVariable<NiPoint3>(ROTATION).z, activate, 0, 0, 0);
    if (!item)
        return false;
    // Both branches end with the item attached to its owner, since EquipItem attaches it too; an
    // owner with an inventory also gets it listed there. The result is true once the item exists,
    // whatever the inventory call did.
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

uint32 AppGameObjectHost::GetCurrentUserId()
{
    return 0;
}

uint32 AppGameObjectHost::GetActorOwner(uint32 /*objectId*/)
{
    // DestroyObject reads 0 as no owner and then skips ReleaseActor.
    return 0;
}

void AppGameObjectHost::ReleaseActor(uint32 ownerId, uint32 actorId)
{
    // A client leaves the ownership data untouched.
    if (HasNetworkMode(BaseApplication::kClient))
        return;
    const GameObjectPtr owner = HostFind(ownerId);
    const GameObjectPtr actor = HostFind(actorId);
    if (!owner || !actor || !actor->GetBoolVariable(ACTOR) || !owner->GetBoolVariable(ACTOROWNER) ||
        !owner->HasVariable<STDvector<uint32>>(USERACTORLIST))
        return;
    // Stopping here protects the USERID below: an actor that is not on this owner's list may
    // belong to someone else and keeps its user.
    if (!HostRemoveId(owner->GetVariable<STDvector<uint32>>(USERACTORLIST), actorId))
        return;
    // The list was edited in place through a reference, so the change has to be reported
    // separately; the same goes for USERID below.
    owner->SetVariableChanged<STDvector<uint32>>(USERACTORLIST);
    if (actor->HasVariable<uint32>(USERID))
    {
        actor->GetVariable<uint32>(USERID) = 0;
        actor->SetVariableChanged<uint32>(USERID);
    }
}

bool AppGameObjectHost::LoadObjectSet(const String& /*name*/, const String& /*folder*/,
                                      STDvector<uint32>& /*ids*/)
{
    // False reports that nothing was loaded, and ids is left as it was.
    return false;
}

void AppGameObjectHost::DestroyObjectSet(const STDvector<uint32>& /*ids*/) {}

void AppGameObjectHost::SendObjectiveEvent(ObjectiveEvent /*event*/, GameObjectPtr /*object*/) {}

void AppGameObjectHost::RemoveQuest(uint32 /*questId*/) {}

void AppGameObjectHost::BookEcoRemoval(GameObjectPtr /*object*/, const char* /*category*/, int32 /*ecoOption*/) {}

void AppGameObjectHost::RecordUndo(GameObjectPtr /*object*/) {}

void AppGameObjectHost::ReleaseShopStock(GameObjectPtr /*object*/) {}

void AppGameObjectHost::UpdateFenceConnectionPoints(GameObjectPtr /*fence*/) {}

void AppGameObjectHost::AddToTerraform(GameObjectPtr /*object*/, bool /*shaper*/, bool /*groundLocker*/) {}

void AppGameObjectHost::RemoveGroundLocker(GameObjectPtr /*object*/) {}

void AppGameObjectHost::UpdateClimateInfluence(GameObjectPtr /*object*/, bool /*remove*/) {}

void AppGameObjectHost::DropFocus(uint32 /*id*/) {}

void AppGameObjectHost::DropCameraTarget(uint32 /*id*/) {}

void AppGameObjectHost::AddRadarIcon(GameObjectPtr /*object*/) {}

void AppGameObjectHost::RemoveRadarIcon(uint32 /*id*/) {}

void AppGameObjectHost::RefreshObjectWindows(GameObjectPtr /*object*/) {}

void AppGameObjectHost::RebuildDecorationList() {}

void AppGameObjectHost::RemoveWaypointFromWay(uint32 waypointId, bool /*destroy*/)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto ways = manager->m_HashKeyIndex.find(WAY);
    if (ways == manager->m_HashKeyIndex.end())
        return;
    // Only the waypoint's id is known, so every way is searched, and the search goes on after a
    // match in case several ways list it. The lists are edited in place, which is why a caller
    // looping over one needs a copy. The waypoint object itself is not destroyed here, whatever
    // the second argument says.
    for (const auto& [id, way] : ways->second)
        if (way && way->HasVariable<STDvector<uint32>>(WAYPOINTLIST))
            HostRemoveId(way->GetVariable<STDvector<uint32>>(WAYPOINTLIST), waypointId);
}

uint32 AppGameObjectHost::GetCurrentLocationId()
{
    return 0;
}

void AppGameObjectHost::AnnounceObject(GameObjectPtr /*object*/) {}

void AppGameObjectHost::SendActiveToClients(uint32 /*locationId*/, uint32 /*objectId*/) {}

void AppGameObjectHost::SendActiveToLocationService(uint32 /*objectId*/) {}

void AppGameObjectHost::SendDestroyToClients(uint32 /*locationId*/, uint32 /*objectId*/) {}

void AppGameObjectHost::SetTranslation(GameObjectPtr actor, const NiPoint3& position)
{
    if (!actor)
        return;
    // The move goes through the collision system instead of writing TRANSLATION directly.
    COLLISIONSYSTEM()->MoveObjectTo(actor, position);
}

void AppGameObjectHost::SetRotation(GameObjectPtr actor, float angle)
{
    if (!actor)
        return;
    COLLISIONSYSTEM()->SetObjectRotation(actor, angle);
}

void AppGameObjectHost::Interact(GameObjectPtr actor, GameObjectPtr interactor, int32 /*animationCode*/)
{
    if (!actor)
        return;
    // A null interactor writes 0, which ends the interaction. An actor without INTERACTORID is
    // left unchanged, and the variable is not created for it.
    if (actor->HasVariable<uint32>(INTERACTORID))
        actor->GetVariable<uint32>(INTERACTORID) = interactor ? interactor->GetId() : 0;
}

void AppGameObjectHost::SetAIStateTarget(GameObjectPtr actor, int32 state)
{
    if (!actor)
        return;
    // Only actors that already carry AISTATETARGET take the new state; it is stored as given, with
    // no range check.
    if (actor->HasVariable<int32>(AISTATETARGET))
        actor->GetVariable<int32>(AISTATETARGET) = state;
}
