#pragma once
// The client's side of a location: which location it stands in, its changes sent to that
// location's service, and everything the service sends applied: the scene, water, ground
// and objects as they arrive in portions, object updates, moves and operations, and the
// switch to the playing state when the transfer is complete. It finds the user's own avatar
// among the objects. Failures that end the stay go through the connection manager's login
// error.
#include "base/gameobject/HashKey.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NetConnection;
class NetMessage;

class ClientLocationManager : public Singleton<ClientLocationManager>
{
public:
    // Larger terrains than this many vertices per side are refused from a peer: a transfer
    // of them would take longer than anyone waits.
    static constexpr int64 kMaxReceivedTerrainSide = 1025;

    // The handlers and the creators of the messages a client reads in a location.
    bool RegisterHandlers(NetConnection* connection);
    // Addressed to the current location's service; nothing without one.
    void SendToLocationService(NetMessage& message);
    // Tells the object service the client leaves, and forgets the location.
    void LeaveLocation();
    // The stay is over (the service is gone, the link lost, another location entered): the
    // location is forgotten and every object the service made here goes, user-save objects
    // included, so that a later stay's objects take their ids again.
    void EndStay();
    // The need of the satisfaction variable of key; 0 when it is none.
    static int32 GetNeedCode(HashKey key);

    void OnCreateLocation(NetMessage* message);
    void OnCreateLocationFinished(NetMessage* message);
    void OnCreateLocationFailed(NetMessage* message);
    void OnDestroyLocation(NetMessage* message);
    void OnUpdateGround(NetMessage* message);
    void OnUpdateWater(NetMessage* message);
    void OnCreateObject(NetMessage* message);
    void OnDestroyObject(NetMessage* message);
    void OnUpdateObject(NetMessage* message);
    void OnObjectOperation(NetMessage* message);
    void OnMoveObject(NetMessage* message);
    void OnUpdateWeather(NetMessage* message);

    uint32 m_uLocationId = 0;
    // The location the client stands in, as the location service names it.
    String m_sLocationName;
    uint32 m_uOwnAvatarId = 0;
    // The objects the service made in this stay.
    STDvector<uint32> m_ServedIds;
};

ClientLocationManager* CLIENTLOCATIONMANAGER();
