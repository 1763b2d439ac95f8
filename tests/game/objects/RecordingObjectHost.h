#pragma once
// The object host's defaults with every call to a higher library written to the call
// record ("Inventory::EquipItem 12"), so that the lifecycle tests can read the order in
// which objects reach those libraries. Each call then does what the default does.
#include <string>

#include "base/gameobject/GameObject.h"
#include "game/objects/ObjectsHost.h"
#include "support/CallRecord.h"

namespace objecthosttest
{
inline uint32 IdOf(const GameObjectPtr& object)
{
    return object ? object->GetId() : 0;
}

class RecordingObjectHost : public ObjectsHost
{
public:
    bool GetItemDefaultFee(const String& key, int32& fee) override
    {
        CallRecord::Add("ItemCatalogue::GetDefaultFee");
        return ObjectsHost::GetItemDefaultFee(key, fee);
    }
    void AddItemToInventory(GameObjectPtr owner, GameObjectPtr item) override
    {
        if (owner && item)
            CallRecord::Add("Inventory::AddItemToInventory", item->GetId());
        ObjectsHost::AddItemToInventory(owner, item);
    }
    void RemoveItemFromInventory(uint32 ownerId, GameObjectPtr item) override
    {
        if (item)
            CallRecord::Add("Inventory::RemoveItemFromInventory", item->GetId());
        ObjectsHost::RemoveItemFromInventory(ownerId, item);
    }
    void EquipItem(GameObjectPtr owner, GameObjectPtr item) override
    {
        if (owner && item)
            CallRecord::Add("Inventory::EquipItem", item->GetId());
        ObjectsHost::EquipItem(owner, item);
    }
    bool CreateAndAttachItem(GameObjectPtr owner, const String& path, bool activate) override
    {
        if (owner)
            CallRecord::Add("Inventory::CreateAndAttachItem", owner->GetId());
        return ObjectsHost::CreateAndAttachItem(owner, path, activate);
    }
    CurrentUser GetCurrentUser() override
    {
        CallRecord::Add("UserManager::GetCurrentUserId");
        return ObjectsHost::GetCurrentUser();
    }
    uint32 GetActorOwner(uint32 objectId) override
    {
        CallRecord::Add("UserManager::GetActorOwner", objectId);
        return ObjectsHost::GetActorOwner(objectId);
    }
    void ReleaseActor(uint32 ownerId, uint32 actorId) override
    {
        CallRecord::Add("UserManager::ReleaseActor", actorId);
        ObjectsHost::ReleaseActor(ownerId, actorId);
    }
    bool LoadObjectSet(const String& name, const String& folder, STDvector<uint32>& ids) override
    {
        CallRecord::Add("ObjectSetManager::LoadObjectSet");
        return ObjectsHost::LoadObjectSet(name, folder, ids);
    }
    void DestroyObjectSet(const STDvector<uint32>& ids) override
    {
        CallRecord::Add("ObjectSetManager::DestroyObjectSet", static_cast<uint32>(ids.size()));
    }
    void SendObjectiveEvent(ObjectiveEvent event, GameObjectPtr object) override
    {
        const char* name = event == kDayChange       ? "DayChange"
                           : event == kItemEquipped   ? "ItemEquipped"
                           : event == kItemUnEquipped ? "ItemUnEquipped"
                           : event == kItemsInInventory ? "ItemsInInventory"
                                                      : "ObjectDestroyed";
        CallRecord::Add(std::string("QuestSystem::SendObjectiveEvent ") + name, IdOf(object));
    }
    void RemoveQuest(uint32 questId) override { CallRecord::Add("QuestSystem::RemoveQuest", questId); }
    void BookEcoRemoval(GameObjectPtr object, const char* category, int32 /*ecoOption*/) override
    {
        CallRecord::Add(std::string("EcoSimulation::RemoveObject ") + category, IdOf(object));
    }
    void RecordUndo(GameObjectPtr object) override
    {
        CallRecord::Add("UndoSystem::RecordObject", IdOf(object));
    }
    void ReleaseShopStock(GameObjectPtr object) override
    {
        CallRecord::Add("ShopStock::Release", IdOf(object));
    }
    void UpdateFenceConnectionPoints(GameObjectPtr fence) override
    {
        CallRecord::Add("BuildSystemImpl::UpdateFenceConnectionPoints", IdOf(fence));
    }
    void AddToTerraform(GameObjectPtr object, bool shaper, bool groundLocker) override
    {
        if (shaper)
            CallRecord::Add("TerraformSystem::AddShaper", IdOf(object));
        if (groundLocker)
            CallRecord::Add("TerraformSystem::AddGroundLocker", IdOf(object));
    }
    void RemoveGroundLocker(GameObjectPtr object) override
    {
        CallRecord::Add("TerraformSystem::RemoveGroundLocker", IdOf(object));
    }
    void UpdateClimateInfluence(GameObjectPtr object, bool remove) override
    {
        CallRecord::Add(remove ? "ClimateGrid::RemoveInfluence" : "ClimateGrid::UpdateInfluence",
                        IdOf(object));
    }
    void AddRadarIcon(GameObjectPtr object) override { CallRecord::Add("RadarMap::AddIcon", IdOf(object)); }
    void RemoveRadarIcon(uint32 id) override { CallRecord::Add("RadarMap::RemoveIcon", id); }
    void RefreshObjectWindows(GameObjectPtr object) override
    {
        CallRecord::Add("Windows::Refresh", IdOf(object));
    }
    void RebuildDecorationList() override { CallRecord::Add("WayEditor::RebuildDecorationList"); }
    void RemoveWaypointFromWay(uint32 waypointId, bool destroy) override
    {
        CallRecord::Add("WayManager::RemoveWaypoint", waypointId);
        ObjectsHost::RemoveWaypointFromWay(waypointId, destroy);
    }
    void AnnounceObject(GameObjectPtr object) override
    {
        CallRecord::Add("LocationServiceLocationManager::AnnounceObject", IdOf(object));
    }
    void SendActiveToClients(uint32 /*locationId*/, uint32 objectId) override
    {
        CallRecord::Add("LocationServiceLocationManager::SendToClients ClientUpdateLocationObject active",
                        objectId);
    }
    void SendActiveToLocationService(uint32 objectId) override
    {
        CallRecord::Add("ClientLocationManager::SendToLocationService LocationServiceUpdateObject active",
                        objectId);
    }
    void SendDestroyToClients(uint32 /*locationId*/, uint32 objectId) override
    {
        CallRecord::Add("LocationServiceLocationManager::SendToClients ClientDestroyLocationObject",
                        objectId);
    }
    void SetTranslation(GameObjectPtr actor, const NiPoint3& position) override
    {
        if (actor)
            CallRecord::Add("ActorController::SetTranslation", actor->GetId());
        ObjectsHost::SetTranslation(actor, position);
    }
    void SetRotation(GameObjectPtr actor, float angle) override
    {
        if (actor)
            CallRecord::Add("ActorController::SetRotation", actor->GetId());
        ObjectsHost::SetRotation(actor, angle);
    }
    void Interact(GameObjectPtr actor, GameObjectPtr interactor, int32 animationCode) override
    {
        if (actor)
            CallRecord::Add("ActorController::Interact", actor->GetId());
        ObjectsHost::Interact(actor, interactor, animationCode);
    }
    void SetAIStateTarget(GameObjectPtr actor, int32 state) override
    {
        if (actor)
            CallRecord::Add("ActorController::SetAIStateTarget", actor->GetId());
        ObjectsHost::SetAIStateTarget(actor, state);
    }
};
} // namespace objecthosttest
