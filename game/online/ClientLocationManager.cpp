#include "game/online/ClientLocationManager.h"

#include <string>

ClientLocationManager* CLIENTLOCATIONMANAGER()
{
    return ClientLocationManager::Instance();
}

void ClientLocationManager::SendToLocationService(const NetMessage& message)
{
    m_SentMessages.push_back(std::make_shared<NetMessage>(message));
}
