#include "game/online/LocationServiceConnectionManager.h"

LocationServiceConnectionManager* LOCATIONSERVICECONNECTIONMANAGER()
{
    return LocationServiceConnectionManager::Instance();
}

bool LocationServiceConnectionManager::Initialize()
{
    return false;
}

void LocationServiceConnectionManager::ShutdownNetwork()
{
    m_connection.Close();
}

void LocationServiceConnectionManager::StartNetwork() {}
