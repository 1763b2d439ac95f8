#pragma once
// The location service's side of its location: the table of clients in it and their
// avatars, the transfer of the location to a client that enters, what the clients send
// (objects created, removed, updated, moved, ground changed, items bought) applied and passed
// on to the others, and every object that comes into being announced to the clients. What a
// client names is checked: an unknown client, another client's avatar or an id in use is
// refused with a record.
#include <map>
#include <memory>

#include "base/Network/NetMessage.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NetConnection;
class ObjectDatabase;

class LocationServiceLocationManager : public Singleton<LocationServiceLocationManager>
{
public:
    LocationServiceLocationManager();
    ~LocationServiceLocationManager() override;

    virtual bool RegisterHandlers(NetConnection* connection);

    // The message under each client's id but clientId's (broadcast) or under clientId alone.
    void SendToClients(NetMessage& message, bool broadcast, uint32 clientId);
    // Tells one client (0: all) to create the object, then sends its state; a camera stays.
    void ReplicateObjectCreation(uint32 objectId, uint32 clientId);
    void SendObjectState(uint32 objectId, uint32 clientId);
    // The scene and water at once, the ground and objects by a job in portions.
    void TransmitLocation(uint32 clientId);
    // The location the service runs (the connection's).
    uint32 GetLocationId() const;

    void OnCreateObject(NetMessage* message);
    void OnDestroyObject(NetMessage* message);
    void OnUpdateObject(NetMessage* message);
    void OnUpdateGround(NetMessage* message);
    void OnMoveObject(NetMessage* message);
    void OnCreateUserObject(NetMessage* message);
    void OnObjectOperation(NetMessage* message);
    void OnEnterAvatar(NetMessage* message);
    void OnLeaveAvatar(NetMessage* message);

    // Client id to its avatar's id (0 until made), by ascending client id.
    std::map<uint32, uint32> m_Clients;
    std::unique_ptr<ObjectDatabase> m_pObjectDatabase;

private:
    bool IsOwnedByOther(uint32 objectId, uint32 clientId) const;
};

LocationServiceLocationManager* LOCATIONSERVICELOCATIONMANAGER();
