#include "game/app/GameObjectsHost.h"

#include "base/Network/NetMessages/ClientDestroyLocationObject.h"
#include "base/Network/NetMessages/ClientUpdateLocationObject.h"
#include "base/Network/NetMessages/LocationServiceUpdateObject.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorController.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/actors/SyncAnimController.h"
#include "game/actors/WayManager.h"
#include "game/airline/AppAI.h"
#include "game/app/Game.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/build/TerraformSystem.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/Kontor.h"
#include "game/editor/CWayEditorDialog.h"
#include "game/editor/DialogSystem.h"
#include "game/hud/GuiInventory.h"
#include "game/hud/GuiRadarMap.h"
#include "game/management/GuiSkills.h"
#include "game/objectwindows/GuiGoods.h"
#include "game/objectwindows/GuiUpgrades.h"
#include "game/objectives/DayChange.h"
#include "game/objectives/ItemEquipped.h"
#include "game/objectives/ItemUnEquipped.h"
#include "game/objectives/ItemsInInventory.h"
#include "game/objectives/ObjectDestroyed.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"
#include "game/objects/ObjectsHost.h"
#include "game/online/ClientLocationManager.h"
#include "game/online/LocationServiceLocationManager.h"
#include "game/terrain/AppTerrain.h"
#include "game/users/ObjectSetManager.h"
#include "game/users/UserManager.h"

namespace
{
class GameObjectsHost : public ObjectsHost
{
public:
    String GetCurrentStateName() override;
    WString GetLocationName() override;
    // Only the events whose objective class exists reach the quests.
    void SendObjectiveEvent(ObjectiveEvent event, GameObjectPtr object) override;
    // The fees come from the AI's item catalogue.
    bool GetItemDefaultFee(const String& key, int32& fee) override { return AppAI::GetItemDefaultFee(key, fee); }
    CurrentUser GetCurrentUser() override;
    // The item register is the AI's.
    WString GetItemName(const String& key) override { return AppAI::GetItemName(key); }
    WString GetItemFolder(const String& key) override
    {
        WString folder;
        AppAI::GetItemFolder(folder, key);
        return folder;
    }
    // The open way editor's list of target objects.
    void RebuildDecorationList() override
    {
        if (DialogSystem::Exists())
            if (CWayEditorDialog* editor = DIALOGSYSTEM()->GetWayEditor())
                editor->RefreshTargetObjects();
    }
    void RefreshInventoryWindow() override
    {
        if (GuiInventory::Exists())
            GUIINVENTORY()->Refresh();
    }
    // A service or a staff member going away: its windows show what is focused now.
    void RefreshObjectWindows(GameObjectPtr object) override
    {
        const bool service = object && object->GetBoolVariable(SERVICE);
        if (service && GuiUpgrades::Exists() && (GUIUPGRADES()->IsOpen() || GUIUPGRADES()->IsOpening()))
            GUIUPGRADES()->RefreshUpgradeList();
        if (service && GuiGoods::Exists() && (GUIGOODS()->IsOpen() || GUIGOODS()->IsOpening()))
            GUIGOODS()->Refresh();
        if (object && object->GetBoolVariable(STAFF) && GuiSkills::Exists() &&
            (GUISKILLS()->IsOpen() || GUISKILLS()->IsOpening()))
            GUISKILLS()->Refresh();
    }
    bool IsUserActor(uint32 avatarId, uint32 actorId) override;
    // A destroyed actor (a sold airplane, a dismissed member) leaves its avatar's list, so
    // that no saved game keeps its id.
    uint32 GetActorOwner(uint32 objectId) override
    {
        return UserManager::Exists() ? USERMANAGER()->GetActorOwnerAvatarId(objectId) : 0;
    }
    // A destroyed avatar's quests go with it: a released game leaves none running.
    void RemoveQuest(uint32 questId) override
    {
        if (QuestSystem::Exists())
            QUESTSYSTEM()->RemoveQuest(questId);
    }
    bool HasEarnedAchievement(uint16 achievementId) override;
    // An activated fence's ends, where the next segment joins, come from its size and heading.
    void UpdateFenceConnectionPoints(GameObjectPtr fence) override { BUILDSYSTEM()->UpdateFenceConnectionPoints(fence); }
    // A booked removal while a build action's undo step is open can be undone.
    void RecordUndo(GameObjectPtr object) override
    {
        if (CUndoSystemImpl::Exists())
            UNDOSYSTEM()->RecordRemoved(object, true);
    }
    void UpdateClimateInfluence(GameObjectPtr object, bool remove) override;
    void AddToTerraform(GameObjectPtr object, bool shaper, bool groundLocker) override
    {
        if (shaper)
            TERRAFORMSYSTEM()->OnObjectAdded(object);
        if (groundLocker)
            TERRAFORMSYSTEM()->LockGroundUnder(object);
    }
    void RemoveGroundLocker(GameObjectPtr object) override { TERRAFORMSYSTEM()->UnlockGroundUnder(object); }
    bool LoadObjectSet(const String& name, const String& folder, STDvector<uint32>& ids) override;
    void DestroyObjectSet(const STDvector<uint32>& ids) override;
    void SendToLocationService(uint32 objectId, const STDvector<NetVariable>& variables) override;
    uint32 GetCurrentLocationId() override;
    void AnnounceObject(GameObjectPtr object) override;
    void SendActiveToClients(uint32 locationId, uint32 objectId) override;
    void SendActiveToLocationService(uint32 objectId) override;
    void SendDestroyToClients(uint32 locationId, uint32 objectId) override;
    void SendToClients(uint32 objectId, const STDvector<NetVariable>& variables) override;
    // A destroyed shop that the shop stock shows leaves the stock empty.
    void ReleaseShopStock(GameObjectPtr object) override
    {
        if (object && Kontor::Exists())
            KONTOR()->ReleaseShopObject(object->GetId());
    }
    // What a person holds and carries is its inventory's: without these answers nobody in the
    // game would ever have a good in hand.
    void GetEquippedItems(GameObjectPtr owner, STDvector<GameObjectPtr>& out) override;
    STDvector<uint32> GetInventoryList(GameObjectPtr owner) override
    {
        return Inventory::GetInventoryList(owner ? owner->GetId() : 0);
    }
    // The actor calls go to the actor controller.
    GameObjectPtr GetInteractor(GameObjectPtr actor) override { return ActorController::GetInteractor(actor); }
    bool IsMountedAnimation(GameObjectPtr actor) override;
    // An object's OPEN switched starts or stops its synchronised animation.
    void StartObjectPlayback(uint32 id) override { SyncAnimController::StartById(id); }
    void StopObjectPlayback(uint32 id) override { SyncAnimController::StopById(id); }
    void SetTranslation(GameObjectPtr actor, const NiPoint3& position) override
    {
        ActorController::SetTranslation(position, actor);
    }
    void SetRotation(GameObjectPtr actor, float angle) override { ActorController::SetRotation(actor, angle); }
    void Interact(GameObjectPtr actor, GameObjectPtr interactor, int32 animationCode) override
    {
        ActorController::Interact(actor, interactor, AnimCode(animationCode));
    }
    void SetAIStateTarget(GameObjectPtr actor, int32 state) override { ActorController::SetAIStateTarget(actor, state); }
    // A waypoint leaves its way through the way manager, which replans the rest unless the
    // way itself goes; any other way still listing it drops it too.
    // The radar map's icons follow the objects while the window exists.
    void AddRadarIcon(GameObjectPtr object) override
    {
        if (GuiRadarMap::Exists())
            GUIRADARMAP()->OnQuestHighlightChanged(object);
    }
    void RemoveRadarIcon(uint32 id) override
    {
        if (GuiRadarMap::Exists())
            GUIRADARMAP()->RemoveIcon(id);
    }
    void RemoveWaypointFromWay(uint32 waypointId, bool destroy) override
    {
        WAYMANAGER()->RemoveWaypoint(waypointId, !destroy);
        ObjectsHost::RemoveWaypointFromWay(waypointId, destroy);
    }
    // The user's actor as the user manager finds it (the ridden one first).
    GameObjectPtr GetCurrentUserActor(bool noFallback) override
    {
        GameObjectPtr actor;
        if (UserManager::Exists())
            USERMANAGER()->GetCurrentUserActor(actor, noFallback);
        return actor;
    }
    // The player's camera no longer follows or looks at an object that leaves the scene.
    // The focus is the selection: a destroyed object leaves no dead id behind.
    void DropFocus(uint32 id) override
    {
        if (CFocusSystemImpl::Exists() && FOCUSSYSTEM()->m_uiFocusId == id)
            FOCUSSYSTEM()->ClearFocus();
    }
    void DropCameraTarget(uint32 id) override
    {
        if (!DirectCameraControllerImpl::Exists())
            return;
        DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
        if (camera->GetInteractorId() == id)
            camera->SetInteractor(0);
        if (camera->GetLookAtId() == id)
            camera->SetLookAt(0, String());
    }
    // A tracked removal sells the object to the location's economy; the option reverses it.
    void BookEcoRemoval(GameObjectPtr object, const char* category, int32 ecoOption) override
    {
        ECOSIM()->TradeObject(object, category ? String(category) : String(), false, ecoOption != 0);
    }
};
} // namespace

ObjectsHost* GetGameObjectsHost()
{
    static GameObjectsHost s_host;
    return &s_host;
}

String GameObjectsHost::GetCurrentStateName()
{
    const Game* game = GetGame();
    return game ? game->GetCurrentState() : String();
}

WString GameObjectsHost::GetLocationName()
{
    const Game* game = GetGame();
    WString location;
    return game && game->GetLocationName(location) ? location : WString();
}

namespace
{
// The item events name the item's kind, not its owner.
template <class Event> void SendItemEvent(const GameObject& item)
{
    Event event;
    event.m_sObjectName = item.GetName();
    event.m_sObjectFolder = item.GetFolder();
    QUESTSYSTEM()->SendObjectiveEvent(event);
}
} // namespace

void GameObjectsHost::SendObjectiveEvent(ObjectiveEvent event, GameObjectPtr object)
{
    // An object coming into play is a day change without its check flag: only the amount
    // objectives look again.
    if (event == kDayChange)
        QUESTSYSTEM()->SendObjectiveEvent(DayChange::Event(false));
    else if (event == kObjectDestroyed && object)
    {
        const WString* marker = FindVariable<WString>(*object, OBJECTMARKER);
        QUESTSYSTEM()->SendObjectiveEvent(
            ObjectDestroyed(object->GetName(), object->GetFolder(), marker ? *marker : WString()));
    }
    else if (event == kItemEquipped && object)
        SendItemEvent<ItemEquipped>(*object);
    else if (event == kItemUnEquipped && object)
        SendItemEvent<ItemUnEquipped>(*object);
    // Inventories change while objects load and go, also before and after the quests.
    else if (event == kItemsInInventory && object && QuestSystem::Exists())
        SendItemEvent<ItemsInInventory>(*object);
}

ObjectsHost::CurrentUser GameObjectsHost::GetCurrentUser()
{
    CurrentUser user;
    if (!UserManager::Exists())
        return user;
    user.id = USERMANAGER()->m_uCurrentUserId;
    USERMANAGER()->GetCurrentUserAvatar(user.avatar);
    return user;
}

bool GameObjectsHost::IsUserActor(uint32 avatarId, uint32 actorId)
{
    return UserManager::Exists() && USERMANAGER()->IsUserActor(avatarId, actorId);
}

void GameObjectsHost::GetEquippedItems(GameObjectPtr owner, STDvector<GameObjectPtr>& out)
{
    STDvector<uint32> ids;
    Inventory::GetEquippedItems(owner ? owner->GetId() : 0, ids, 0);
    for (const uint32 id : ids)
    {
        GameObjectPtr item;
        if (GameObjectManager::GetInstance()->GetObject(id, &item))
            out.push_back(item);
    }
}

bool GameObjectsHost::HasEarnedAchievement(uint16 achievementId)
{
    return UserManager::Exists() && USERMANAGER()->m_Achievements.count(achievementId) != 0;
}

void GameObjectsHost::UpdateClimateInfluence(GameObjectPtr object, bool remove)
{
    TERRAIN()->UpdateClimateInfluence(object, remove);
}

// The set file lies in the container's folder under the set's name.
bool GameObjectsHost::LoadObjectSet(const String& name, const String& folder, STDvector<uint32>& ids)
{
    WString path = ToWide(folder);
    if (!path.empty() && path.back() != u'\\')
        path += u'\\';
    return OBJECTSETMANAGER()->LoadObjectSet(ids, name, path + ToWide(name));
}

void GameObjectsHost::DestroyObjectSet(const STDvector<uint32>& ids)
{
    ObjectSetManager::DestroyMembers(ids);
}

void GameObjectsHost::SendToLocationService(uint32 objectId, const STDvector<NetVariable>& variables)
{
    LocationServiceUpdateObject message(objectId, CLIENTLOCATIONMANAGER()->m_uLocationId);
    for (const NetVariable& variable : variables)
        message.AddVariable(variable.type, variable.key);
    CLIENTLOCATIONMANAGER()->SendToLocationService(message);
}

void GameObjectsHost::SendToClients(uint32 objectId, const STDvector<NetVariable>& variables)
{
    LocationServiceLocationManager* manager = LOCATIONSERVICELOCATIONMANAGER();
    ClientUpdateLocationObject message(objectId, manager->GetLocationId());
    for (const NetVariable& variable : variables)
        message.AddVariable(variable.type, variable.key);
    manager->SendToClients(message, true, 0);
}

uint32 GameObjectsHost::GetCurrentLocationId()
{
    return LOCATIONSERVICELOCATIONMANAGER()->GetLocationId();
}

void GameObjectsHost::AnnounceObject(GameObjectPtr object)
{
    if (object)
        LOCATIONSERVICELOCATIONMANAGER()->ReplicateObjectCreation(object->GetId(), 0);
}

void GameObjectsHost::SendActiveToClients(uint32 locationId, uint32 objectId)
{
    ClientUpdateLocationObject message(objectId, locationId);
    message.AddVariable(NetMessage::kBool, ACTIVE);
    LOCATIONSERVICELOCATIONMANAGER()->SendToClients(message, true, 0);
}

void GameObjectsHost::SendActiveToLocationService(uint32 objectId)
{
    LocationServiceUpdateObject message(objectId, CLIENTLOCATIONMANAGER()->m_uLocationId);
    message.AddVariable(NetMessage::kBool, ACTIVE);
    CLIENTLOCATIONMANAGER()->SendToLocationService(message);
}

void GameObjectsHost::SendDestroyToClients(uint32 locationId, uint32 objectId)
{
    ClientDestroyLocationObject message(locationId, objectId);
    LOCATIONSERVICELOCATIONMANAGER()->SendToClients(message, true, 0);
}

bool GameObjectsHost::IsMountedAnimation(GameObjectPtr actor)
{
    return ActorController::IsAttachedAnimation(actor);
}
