#include "game/online/ClientConnectionManager.h"

#include "base/utils/CallRecord.h"

ClientConnectionManager* CLIENTCONNECTIONMANAGER()
{
    return ClientConnectionManager::Instance();
}

bool ClientConnectionManager::Initialize()
{
    CallRecord::Add("ClientConnectionManager::Initialize");
    return false;
}

void ClientConnectionManager::ShutdownNetwork()
{
    CallRecord::Add("ClientConnectionManager::ShutdownNetwork");
    m_connection.Close();
}

void ClientConnectionManager::SendWaterLevel(float level)
{
    CallRecord::Add("ClientUpdateLocationWater " + std::to_string(level));
}
