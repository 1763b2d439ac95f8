#pragma once
// The client's way into the online world: it logs in at the login service, takes its client
// id, connects to the object service, receives the location list and asks to enter a
// location. Every failure on the way ends in OnLoginError: the "LoginError" box, the network
// stopped, back to the login. The link is the net connection's, pumped by TimedUpdate.
#include <map>

#include "base/Network/NetAddress.h"
#include "base/Network/NetConnection.h"
#include "base/utils/Singleton.h"

class NetMessage;
struct EventData;

class ClientConnectionManager : public Singleton<ClientConnectionManager>
{
public:
    static constexpr const char* kTimedUpdateName = "ClientConnectionManager::TimedUpdate";
    // While in a location a ping goes out this often; its return measures the round trip.
    static constexpr uint32 kPingIntervalMs = 1000;
    // How long entering a location waits after leaving the last.
    static constexpr uint32 kEnterWaitMs = 1000;

    ~ClientConnectionManager();

    // Reads "clientconnection" and registers the handlers; a second call is refused.
    bool Initialize();
    bool RegisterHandlers();
    void StartNetwork();
    // Connects to the login service with the user's name and password.
    bool Login(const WString& userName, const WString& password);
    bool ConnectObjectService();
    bool EnterLocationByName(const WString& name);
    bool EnterLocation(uint32 locationId);
    // Null text: no box, the rest as ever.
    void OnLoginError(const WString* text);
    void ShutdownNetwork();
    // One tick of the link: the ping when due, then send, receive, dispatch.
    void TimedUpdate();
    bool IsConnected() const { return m_connection.IsConnected(); }

    void OnLoginData(NetMessage* message);
    void OnLoginFailed(NetMessage* message);
    void OnConnectionLost(NetMessage* message);
    void OnPing(NetMessage* message);
    void OnLocationList(NetMessage* message);
    bool FindLocationId(const WString& lowerName, uint32* id) const;

    // A measurement starts afresh: no round trips counted yet.
    void ResetRoundTrips()
    {
        m_dRoundTripAverage = 0.0;
        m_uRoundTripCount = 0;
        m_dRoundTripSum = 0.0;
        m_dRoundTripMax = 0.0;
        m_dRoundTripMin = 1000000.0;
    }

    NetConnection m_connection;
    bool m_bInitialized = false;
    bool m_bNetworkStarted = false;
    NetAddress m_loginService;
    NetAddress m_objectService;
    NetAddress m_relay;
    uint16 m_uLocalPort = 0;
    bool m_bUseCompression = false;
    WString m_sTargetLocation = u"camp";
    WString m_sUserName;
    WString m_sPassword;
    uint32 m_uClientId = 0;
    bool m_bLoggedIn = false;
    bool m_bEnterPending = false;
    uint32 m_uEnteringLocation = 0;
    uint32 m_uCurrentLocation = 0;
    // When the last ping went out; none yet in this location.
    uint32 m_uLastPingMs = 0;
    bool m_bPingSent = false;
    // By ascending id, so that the first alternative is always the same one.
    std::map<uint32, WString> m_locations;
    // Round trips of the messages answered by the services.
    double m_dRoundTripAverage = 0.0;
    uint32 m_uRoundTripCount = 0;
    double m_dRoundTripSum = 0.0;
    double m_dRoundTripMax = 0.0;
    double m_dRoundTripMin = 1000000.0;

private:
    bool OnTimer(const EventData& event);
    void ReadConfig();
    WString ServiceDownText(const char16_t* service, const NetAddress& address) const;
};

ClientConnectionManager* CLIENTCONNECTIONMANAGER();
