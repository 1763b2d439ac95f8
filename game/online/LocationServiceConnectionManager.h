#pragma once
// The location service's one link: to the object service, which relays what it sends to the
// clients by their ids and what the clients send to it. It reads "locationserviceconnection"
// (its location's id and name, the object service's address), registers the messages a
// location service reads, announces the location when the network starts and withdraws it
// when it stops. Applying what the clients send is the location manager's.
#include "base/Network/NetAddress.h"
#include "base/Network/NetConnection.h"
#include "base/utils/Singleton.h"

class NetMessage;
struct EventData;

class LocationServiceConnectionManager : public Singleton<LocationServiceConnectionManager>
{
public:
    static constexpr const char* kTimedUpdateName = "LocationServiceConnectionManager::TimedUpdate";

    ~LocationServiceConnectionManager();

    // The handlers, the messages' creators, the object database and the settings; false
    // when the database does not start (the service then runs without its handlers).
    bool Initialize();
    bool RegisterHandlers(NetConnection* connection);
    // False when there is no "locationserviceconnection".
    bool ReadConfig();
    // Connects to the object service and announces the location; a "Warning" box and the
    // network stopped when the object service is not there. Nothing before Initialize.
    void StartNetwork();
    // Empties the client table and withdraws the location; the link ends.
    void ShutdownNetwork();
    // One tick of the link.
    void TimedUpdate();
    bool IsRunning() const { return m_bNetworkStarted; }
    // Stamps the message with the object service's address and writes it to the link.
    void Send(NetMessage& message);
    // The same under each of the clients' ids.
    void SendToClients(NetMessage& message, const STDvector<int32>& clients);

    void OnConnectionLost(NetMessage* message);
    void OnPing(NetMessage* message);

    // Present once Initialize ran: the service's link.
    bool m_bInitialized = false;
    NetConnection m_connection;
    uint16 m_uLocalPort = 0;
    String m_sObjectServiceHost = "127.0.0.1";
    uint16 m_uObjectServicePort = 33336;
    bool m_bUseCompression = false;
    uint32 m_uLocationId = 0;
    // The location the service serves: its file's name.
    String m_sLocationName;

private:
    bool OnTimer(const EventData& event);
    NetAddress ObjectServiceAddress() const;

    bool m_bNetworkStarted = false;
};

LocationServiceConnectionManager* LOCATIONSERVICECONNECTIONMANAGER();
