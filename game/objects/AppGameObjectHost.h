#pragma once
// What creating, activating, placing and destroying objects need of the game libraries
// above game/objects: the item catalogue, inventory, users and object sets, quests, the
// economy, the build system, the climate grid, the radar map, windows, the way editor and
// ways, the online managers and the actor controller. Those libraries install a host of
// their own at start-up; until they do, this default stands in. Every default does no more
// than its comment says.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class NiPoint3;

class AppGameObjectHost
{
public:
    // Objective events the lifecycle sends.
    enum ObjectiveEvent : uint32
    {
        kObjectDestroyed = 417,
        kDayChange = 424,
    };

    virtual ~AppGameObjectHost() = default;

    // The installed host, else the default.
    static AppGameObjectHost* Get();
    // Null goes back to the default; the caller keeps ownership.
    static void Install(AppGameObjectHost* host);

    // --- item catalogue and inventory ---
    // The catalogue's default fee of an item key; false (the default) when it lacks the key.
    virtual bool GetItemDefaultFee(const String& key, int32& fee);
    // INVENTORYLIST of the owner gets the item once; the item's OWNERID names the owner.
    virtual void AddItemToInventory(GameObjectPtr owner, GameObjectPtr item);
    // The reverse of AddItemToInventory.
    virtual void RemoveItemFromInventory(uint32 ownerId, GameObjectPtr item);
    // Hangs the item on the owner.
    virtual void EquipItem(GameObjectPtr owner, GameObjectPtr item);
    // Creates the item of the path (folder\name) and gives it to the owner as a default
    // attachment is given; false when it cannot be made.
    virtual bool CreateAndAttachItem(GameObjectPtr owner, const String& path, bool activate);

    // --- users, object sets and quests ---
    // 0 without users.
    virtual uint32 GetCurrentUserId();
    // The avatar that owns the object as an actor; 0 without users.
    virtual uint32 GetActorOwner(uint32 objectId);
    // Nothing in client mode; else, for an ACTOR listed by an ACTOROWNER, the actor leaves
    // the owner's USERACTORLIST and its USERID becomes 0 (both marked changed).
    virtual void ReleaseActor(uint32 ownerId, uint32 actorId);
    // Loads nothing: false.
    virtual bool LoadObjectSet(const String& name, const String& folder, STDvector<uint32>& ids);
    virtual void DestroyObjectSet(const STDvector<uint32>& ids);
    virtual void SendObjectiveEvent(ObjectiveEvent event, GameObjectPtr object);
    virtual void RemoveQuest(uint32 questId);

    // --- economy, undo, build and climate ---
    virtual void BookEcoRemoval(GameObjectPtr object, const char* category, int32 ecoOption);
    virtual void RecordUndo(GameObjectPtr object);
    // Empties and resets the shop stock when it shows the object.
    virtual void ReleaseShopStock(GameObjectPtr object);
    virtual void UpdateFenceConnectionPoints(GameObjectPtr fence);
    virtual void AddToTerraform(GameObjectPtr object, bool shaper, bool groundLocker);
    virtual void RemoveGroundLocker(GameObjectPtr object);
    virtual void UpdateClimateInfluence(GameObjectPtr object, bool remove);

    // --- scene neighbours and windows ---
    // Drops the selection focus when the object has it.
    virtual void DropFocus(uint32 id);
    // Drops the camera's current target when it is the object.
    virtual void DropCameraTarget(uint32 id);
    virtual void AddRadarIcon(GameObjectPtr object);
    virtual void RemoveRadarIcon(uint32 id);
    // The upgrades, goods and skills windows that show a SERVICE or STAFF object refresh.
    virtual void RefreshObjectWindows(GameObjectPtr object);
    // The way editor window, when open, rebuilds its list of decorations.
    virtual void RebuildDecorationList();
    // The waypoint leaves the WAYPOINTLIST of every way that lists it.
    virtual void RemoveWaypointFromWay(uint32 waypointId, bool destroy);

    // --- online ---
    virtual uint32 GetCurrentLocationId();
    virtual void AnnounceObject(GameObjectPtr object);
    // ClientUpdateLocationObject (19) of ACTIVE to all clients.
    virtual void SendActiveToClients(uint32 locationId, uint32 objectId);
    // LocationServiceUpdateObject (39) of ACTIVE to the location service.
    virtual void SendActiveToLocationService(uint32 objectId);
    // ClientDestroyLocationObject (18) to all clients.
    virtual void SendDestroyToClients(uint32 locationId, uint32 objectId);

    // --- actor controller ---
    // Moves the actor in the collision world.
    virtual void SetTranslation(GameObjectPtr actor, const NiPoint3& position);
    // Turns the actor (the collision system wraps the angle).
    virtual void SetRotation(GameObjectPtr actor, float angle);
    // INTERACTORID := the interactor's id (0 for none) when the actor has it.
    virtual void Interact(GameObjectPtr actor, GameObjectPtr interactor, int32 animationCode);
    // AISTATETARGET := state when the actor has it.
    virtual void SetAIStateTarget(GameObjectPtr actor, int32 state);
};
