#include "game/online/LocationServiceLocationManager.h"

#include <string>

LocationServiceLocationManager* LOCATIONSERVICELOCATIONMANAGER()
{
    return LocationServiceLocationManager::Instance();
}

void LocationServiceLocationManager::SendToClients(const NetMessage& message, bool broadcast,
                                                   uint32 excludedClient)
{
    m_SentMessages.push_back({std::make_shared<NetMessage>(message), broadcast, excludedClient});
}
