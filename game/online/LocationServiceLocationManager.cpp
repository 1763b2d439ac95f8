#include "game/online/LocationServiceLocationManager.h"

#include <string>

#include "base/utils/CallRecord.h"

LocationServiceLocationManager* LOCATIONSERVICELOCATIONMANAGER()
{
    return LocationServiceLocationManager::Instance();
}

void LocationServiceLocationManager::SendToClients(const NetMessage& message, bool broadcast,
                                                   uint32 excludedClient)
{
    CallRecord::Add("LocationServiceLocationManager::SendToClients " + std::to_string(message.GetMessageId()),
                    message.GetObjectId());
    m_SentMessages.push_back({std::make_shared<NetMessage>(message), broadcast, excludedClient});
}
