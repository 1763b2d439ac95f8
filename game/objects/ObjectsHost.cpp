#include "game/objects/ObjectsHost.h"

#include <algorithm>
#include <string>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/CallRecord.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"

namespace
{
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

bool ObjectsHost::GetItemDefaultFee(const String& /*key*/, int32& /*fee*/)
{
    CallRecord::Add("ItemCatalogue::GetDefaultFee");
    return false;
}

void ObjectsHost::AddItemToInventory(GameObjectPtr owner, GameObjectPtr item)
{
    if (!owner || !item)
        return;
    CallRecord::Add("Inventory::AddItemToInventory", item->GetId());
    Inventory::AddItemToInventory(owner, item, 0);
}

void ObjectsHost::RemoveItemFromInventory(uint32 ownerId, GameObjectPtr item)
{
    if (!item)
        return;
    CallRecord::Add("Inventory::RemoveItemFromInventory", item->GetId());
    Inventory::RemoveItemFromInventory(ownerId, item->GetId());
}

void ObjectsHost::EquipItem(GameObjectPtr owner, GameObjectPtr item)
{
    if (!owner || !item)
        return;
    CallRecord::Add("Inventory::EquipItem", item->GetId());
    ObjectSubordinator::GetInstance()->Attach(owner->GetId(), item->GetId());
}

bool ObjectsHost::CreateAndAttachItem(GameObjectPtr owner, const String& path, bool activate)
{
    if (!owner)
        return false;
    CallRecord::Add("Inventory::CreateAndAttachItem", owner->GetId());
    WString name;
    WString folder;
    SplitPathNarrow(path, name, folder);
    if (folder.empty())
        folder = owner->GetFolder();
    GameObjectPtr item;
    AppGameObject::CreateObject(item, name, folder, owner->GetVariable<NiPoint3>(TRANSLATION),
                                owner->GetVariable<NiPoint3>(ROTATION).z, activate, 0, 0, 0);
    if (!item)
        return false;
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
    CallRecord::Add("UserManager::GetCurrentUserId");
    return {};
}

uint32 ObjectsHost::GetActorOwner(uint32 objectId)
{
    CallRecord::Add("UserManager::GetActorOwner", objectId);
    return 0;
}

void ObjectsHost::ReleaseActor(uint32 ownerId, uint32 actorId)
{
    CallRecord::Add("UserManager::ReleaseActor", actorId);
    if (HasNetworkMode(BaseApplication::kClient))
        return;
    const GameObjectPtr owner = HostFind(ownerId);
    const GameObjectPtr actor = HostFind(actorId);
    if (!owner || !actor || !actor->GetBoolVariable(ACTOR) || !owner->GetBoolVariable(ACTOROWNER) ||
        !owner->HasVariable<STDvector<uint32>>(USERACTORLIST))
        return;
    if (!HostRemoveId(owner->GetVariable<STDvector<uint32>>(USERACTORLIST), actorId))
        return;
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
    CallRecord::Add("ObjectSetManager::LoadObjectSet");
    return false;
}

void ObjectsHost::DestroyObjectSet(const STDvector<uint32>& ids)
{
    CallRecord::Add("ObjectSetManager::DestroyObjectSet", static_cast<uint32>(ids.size()));
}

void ObjectsHost::SendObjectiveEvent(ObjectiveEvent event, GameObjectPtr object)
{
    CallRecord::Add(event == kDayChange ? "QuestSystem::SendObjectiveEvent DayChange"
                                        : "QuestSystem::SendObjectiveEvent ObjectDestroyed",
                    object ? object->GetId() : 0);
}

void ObjectsHost::RemoveQuest(uint32 questId)
{
    CallRecord::Add("QuestSystem::RemoveQuest", questId);
}

void ObjectsHost::BookEcoRemoval(GameObjectPtr object, const char* category, int32 /*ecoOption*/)
{
    CallRecord::Add(std::string("EcoSimulation::RemoveObject ") + category, object ? object->GetId() : 0);
}

void ObjectsHost::RecordUndo(GameObjectPtr object)
{
    CallRecord::Add("UndoSystem::RecordObject", object ? object->GetId() : 0);
}

void ObjectsHost::ReleaseShopStock(GameObjectPtr object)
{
    CallRecord::Add("ShopStock::Release", object ? object->GetId() : 0);
}

void ObjectsHost::UpdateFenceConnectionPoints(GameObjectPtr fence)
{
    CallRecord::Add("BuildSystem::UpdateFenceConnectionPoints", fence ? fence->GetId() : 0);
}

void ObjectsHost::AddToTerraform(GameObjectPtr object, bool shaper, bool groundLocker)
{
    const uint32 id = object ? object->GetId() : 0;
    if (shaper)
        CallRecord::Add("TerraformSystem::AddShaper", id);
    if (groundLocker)
        CallRecord::Add("TerraformSystem::AddGroundLocker", id);
}

void ObjectsHost::RemoveGroundLocker(GameObjectPtr object)
{
    CallRecord::Add("TerraformSystem::RemoveGroundLocker", object ? object->GetId() : 0);
}

void ObjectsHost::UpdateClimateInfluence(GameObjectPtr object, bool remove)
{
    CallRecord::Add(remove ? "ClimateGrid::RemoveInfluence" : "ClimateGrid::UpdateInfluence",
                    object ? object->GetId() : 0);
}

void ObjectsHost::DropFocus(uint32 /*id*/) {}

void ObjectsHost::DropCameraTarget(uint32 /*id*/) {}

void ObjectsHost::AddRadarIcon(GameObjectPtr object)
{
    CallRecord::Add("RadarMap::AddIcon", object ? object->GetId() : 0);
}

void ObjectsHost::RemoveRadarIcon(uint32 id)
{
    CallRecord::Add("RadarMap::RemoveIcon", id);
}

void ObjectsHost::RefreshObjectWindows(GameObjectPtr object)
{
    CallRecord::Add("Windows::Refresh", object ? object->GetId() : 0);
}

void ObjectsHost::RebuildDecorationList()
{
    CallRecord::Add("WayEditor::RebuildDecorationList");
}

void ObjectsHost::RemoveWaypointFromWay(uint32 waypointId, bool /*destroy*/)
{
    CallRecord::Add("WayManager::RemoveWaypoint", waypointId);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto ways = manager->m_HashKeyIndex.find(WAY);
    if (ways == manager->m_HashKeyIndex.end())
        return;
    for (const auto& [id, way] : ways->second)
        if (way && way->HasVariable<STDvector<uint32>>(WAYPOINTLIST))
            HostRemoveId(way->GetVariable<STDvector<uint32>>(WAYPOINTLIST), waypointId);
}

uint32 ObjectsHost::GetCurrentLocationId()
{
    return 0;
}

void ObjectsHost::AnnounceObject(GameObjectPtr object)
{
    CallRecord::Add("LocationServiceLocationManager::AnnounceObject", object ? object->GetId() : 0);
}

void ObjectsHost::SendActiveToClients(uint32 /*locationId*/, uint32 objectId)
{
    CallRecord::Add("LocationServiceLocationManager::SendToClients ClientUpdateLocationObject active",
                    objectId);
}

void ObjectsHost::SendActiveToLocationService(uint32 objectId)
{
    CallRecord::Add("ClientLocationManager::SendToLocationService LocationServiceUpdateObject active",
                    objectId);
}

void ObjectsHost::SendDestroyToClients(uint32 /*locationId*/, uint32 objectId)
{
    CallRecord::Add("LocationServiceLocationManager::SendToClients ClientDestroyLocationObject", objectId);
}

void ObjectsHost::SetTranslation(GameObjectPtr actor, const NiPoint3& position)
{
    if (!actor)
        return;
    CallRecord::Add("ActorController::SetTranslation", actor->GetId());
    COLLISIONSYSTEM()->MoveObjectTo(actor, position);
}

void ObjectsHost::SetRotation(GameObjectPtr actor, float angle)
{
    if (!actor)
        return;
    CallRecord::Add("ActorController::SetRotation", actor->GetId());
    COLLISIONSYSTEM()->SetObjectRotation(actor, angle);
}

void ObjectsHost::Interact(GameObjectPtr actor, GameObjectPtr interactor, int32 /*animationCode*/)
{
    if (!actor)
        return;
    CallRecord::Add("ActorController::Interact", actor->GetId());
    if (actor->HasVariable<uint32>(INTERACTORID))
        actor->GetVariable<uint32>(INTERACTORID) = interactor ? interactor->GetId() : 0;
}

void ObjectsHost::SetAIStateTarget(GameObjectPtr actor, int32 state)
{
    if (!actor)
        return;
    CallRecord::Add("ActorController::SetAIStateTarget", actor->GetId());
    if (actor->HasVariable<int32>(AISTATETARGET))
        actor->GetVariable<int32>(AISTATETARGET) = state;
}
