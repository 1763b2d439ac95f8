#pragma once
// The client's connection to the login and location services. There is no network
// transport: the connection is never made, so Initialize answers false after its record;
// the message files of its net connection still open and close.
#include "base/utils/Singleton.h"
#include "game/online/NetConnection.h"

class ClientConnectionManager : public Singleton<ClientConnectionManager>
{
public:
    bool Initialize();
    // Closes the net connection's files.
    void ShutdownNetwork();

    NetConnection m_connection;
};

ClientConnectionManager* CLIENTCONNECTIONMANAGER();
