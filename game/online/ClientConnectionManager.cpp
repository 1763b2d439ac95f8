#include "game/online/ClientConnectionManager.h"

ClientConnectionManager* CLIENTCONNECTIONMANAGER()
{
    return ClientConnectionManager::Instance();
}

bool ClientConnectionManager::Initialize()
{
    return false;
}

void ClientConnectionManager::ShutdownNetwork()
{
    m_connection.Close();
}

void ClientConnectionManager::SendWaterLevel(float /*level*/) {}
