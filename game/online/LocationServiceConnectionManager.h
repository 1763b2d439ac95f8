#pragma once
// The location service's connection to its clients. There is no network transport: the
// connection is never made, so Initialize answers false; the message
// files of its net connection still open and close.
#include "base/utils/Singleton.h"
#include "base/Network/NetConnection.h"

class LocationServiceConnectionManager : public Singleton<LocationServiceConnectionManager>
{
public:
    bool Initialize();
    // Closes the net connection's files.
    void ShutdownNetwork();
    // Starts serving the loaded location; nothing without a transport.
    void StartNetwork();

    // The location the service serves, as the start-up names it.
    String m_sLocationName;

    NetConnection m_connection;
};

LocationServiceConnectionManager* LOCATIONSERVICECONNECTIONMANAGER();
