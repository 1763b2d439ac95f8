#pragma once
// What the object services need of the game libraries above the object layer: the
// application's current state and location, the actors, the users, the inventories and
// the online connections. The game installs its host at start-up
// (AppGameObject::SetServicesHost). Without one, or for what a host does not override,
// the defaults below hold: no state and no location, no interactor and no mounted pose,
// no playback to start or stop, no current user, no items, and nothing is sent.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class ObjectServicesHost
{
public:
    // One variable listed in an update message: the net data type code and the key; the
    // value is taken from the object when the message is written.
    struct NetVariable
    {
        int32 type = 0;
        HashKey key;
        friend bool operator==(const NetVariable&, const NetVariable&) = default;
    };

    virtual ~ObjectServicesHost() = default;

    // The application's current state name and, for a location state, its location.
    virtual String GetCurrentStateName() { return String(); }
    virtual WString GetLocationName() { return WString(); }

    // The object the actor occupies; empty when none.
    virtual GameObjectPtr GetInteractor(GameObjectPtr /*actor*/) { return GameObjectPtr(); }
    virtual bool IsMountedAnimation(GameObjectPtr /*actor*/) { return false; }
    virtual void StartObjectPlayback(uint32 /*id*/) {}
    virtual void StopObjectPlayback(uint32 /*id*/) {}

    virtual GameObjectPtr GetCurrentUserActor(bool /*noFallback*/) { return GameObjectPtr(); }
    virtual GameObjectPtr GetCurrentUserAvatar() { return GameObjectPtr(); }

    // The owner's equipped items in inventory order, and its inventory list.
    virtual void GetEquippedItems(GameObjectPtr /*owner*/, STDvector<GameObjectPtr>& /*out*/) {}
    virtual STDvector<uint32> GetInventoryList(GameObjectPtr /*owner*/) { return STDvector<uint32>(); }

    // A client's object update to the location service (message 39).
    virtual void SendToLocationService(uint32 /*objectId*/, const STDvector<NetVariable>& /*variables*/) {}
    // The location service's object update to every client (message 19), for the
    // location of its connection.
    virtual void SendToClients(uint32 /*objectId*/, const STDvector<NetVariable>& /*variables*/) {}
};
