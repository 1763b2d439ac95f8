#pragma once
// Everything game/objects asks of the game libraries above it: the current state and user,
// the item catalogue, inventory, object sets, quests, the economy, the build system, the
// climate grid, the radar map, windows, the way editor and ways, the online managers and the
// actor controller. The game installs its host at start-up (Game::SetupGameCallbacks); until
// then this default stands in. Every default answers neutrally (no state, no user, no items,
// nothing sent) and does no more than its comment says.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class NiPoint3;

class ObjectsHost : public HostDoor<ObjectsHost>
{
public:
    // Objective events the lifecycle and the inventory send.
    enum ObjectiveEvent : uint32
    {
        kItemEquipped = 301,
        kItemUnEquipped = 302,
        kItemsInInventory = 303,
        kObjectDestroyed = 417,
        kDayChange = 424,
    };

    // One variable listed in an update message: the net data type code and the key; the
    // value is taken from the object when the message is written.
    struct NetVariable
    {
        int32 type = 0;
        HashKey key;
        friend bool operator==(const NetVariable&, const NetVariable&) = default;
    };
    // The current user: its id and its avatar; 0 and empty without one.
    struct CurrentUser
    {
        uint32 id = 0;
        GameObjectPtr avatar;
    };

    virtual ~ObjectsHost() = default;

    // --- the application and the current user ---
    // The application's current state name and, for a location state, its location.
    virtual String GetCurrentStateName() { return String(); }
    virtual WString GetLocationName() { return WString(); }
    // No user by default.
    virtual CurrentUser GetCurrentUser();
    // The actor belongs to the user of the avatar; default false.
    virtual bool IsUserActor(uint32 /*avatarId*/, uint32 /*actorId*/) { return false; }
    // The current user has earned the achievement; default false.
    virtual bool HasEarnedAchievement(uint16 /*achievementId*/) { return false; }
    virtual GameObjectPtr GetCurrentUserActor(bool /*noFallback*/) { return GameObjectPtr(); }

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
    // The name and folder the AI's item register gives a key; empty (the default) for a key it
    // lacks.
    virtual WString GetItemName(const String& /*key*/) { return WString(); }
    virtual WString GetItemFolder(const String& /*key*/) { return WString(); }
    // The inventory window shows the current avatar's items anew; nothing by default.
    virtual void RefreshInventoryWindow() {}

    // The owner's equipped items in inventory order, and its inventory list.
    virtual void GetEquippedItems(GameObjectPtr /*owner*/, STDvector<GameObjectPtr>& /*out*/) {}
    virtual STDvector<uint32> GetInventoryList(GameObjectPtr /*owner*/) { return STDvector<uint32>(); }

    // --- users, object sets and quests ---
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
    // A client's object update to the location service (message 39).
    virtual void SendToLocationService(uint32 /*objectId*/, const STDvector<NetVariable>& /*variables*/) {}
    // The location service's object update to every client (message 19), for the
    // location of its connection.
    virtual void SendToClients(uint32 /*objectId*/, const STDvector<NetVariable>& /*variables*/) {}
    virtual uint32 GetCurrentLocationId();
    virtual void AnnounceObject(GameObjectPtr object);
    // ClientUpdateLocationObject (19) of ACTIVE to all clients.
    virtual void SendActiveToClients(uint32 locationId, uint32 objectId);
    // LocationServiceUpdateObject (39) of ACTIVE to the location service.
    virtual void SendActiveToLocationService(uint32 objectId);
    // ClientDestroyLocationObject (18) to all clients.
    virtual void SendDestroyToClients(uint32 locationId, uint32 objectId);

    // --- actor controller ---
    // The object the actor occupies; empty when none.
    virtual GameObjectPtr GetInteractor(GameObjectPtr /*actor*/) { return GameObjectPtr(); }
    virtual bool IsMountedAnimation(GameObjectPtr /*actor*/) { return false; }
    virtual void StartObjectPlayback(uint32 /*id*/) {}
    virtual void StopObjectPlayback(uint32 /*id*/) {}
    // Moves the actor in the collision world.
    virtual void SetTranslation(GameObjectPtr actor, const NiPoint3& position);
    // Turns the actor (the collision system wraps the angle).
    virtual void SetRotation(GameObjectPtr actor, float angle);
    // INTERACTORID := the interactor's id (0 for none) when the actor has it.
    virtual void Interact(GameObjectPtr actor, GameObjectPtr interactor, int32 animationCode);
    // AISTATETARGET := state when the actor has it.
    virtual void SetAIStateTarget(GameObjectPtr actor, int32 state);
};
