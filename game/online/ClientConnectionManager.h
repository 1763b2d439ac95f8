#pragma once
// The client's connection to the login and location services. There is no network
// transport: the connection is never made, so Initialize answers false;
// the message files of its net connection still open and close.
#include "base/utils/Singleton.h"
#include "game/online/NetConnection.h"

class ClientConnectionManager : public Singleton<ClientConnectionManager>
{
public:
    bool Initialize();
    // Closes the net connection's files.
    void ShutdownNetwork();
    // Never connected without a transport.
    bool IsConnected() const { return false; }
    // ClientUpdateLocationWater: the location's water level; dropped, as nothing
    // carries it.
    void SendWaterLevel(float level);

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
    // Round trips of the messages answered by the services.
    double m_dRoundTripAverage = 0.0;
    uint32 m_uRoundTripCount = 0;
    double m_dRoundTripSum = 0.0;
    double m_dRoundTripMax = 0.0;
    double m_dRoundTripMin = 1000000.0;
};

ClientConnectionManager* CLIENTCONNECTIONMANAGER();
