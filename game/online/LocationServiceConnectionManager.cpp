#include "game/online/LocationServiceConnectionManager.h"

#include "base/utils/CallRecord.h"

LocationServiceConnectionManager* LOCATIONSERVICECONNECTIONMANAGER()
{
    return LocationServiceConnectionManager::Instance();
}

bool LocationServiceConnectionManager::Initialize()
{
    CallRecord::Add("LocationServiceConnectionManager::Initialize");
    return false;
}

void LocationServiceConnectionManager::ShutdownNetwork()
{
    CallRecord::Add("LocationServiceConnectionManager::ShutdownNetwork");
    m_connection.Close();
}

void LocationServiceConnectionManager::StartNetwork()
{
    CallRecord::Add("LocationServiceConnectionManager::StartNetwork");
}
