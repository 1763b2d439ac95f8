#include "game/online/ClientLocationManager.h"

#include <string>

#include "base/utils/CallRecord.h"

ClientLocationManager* CLIENTLOCATIONMANAGER()
{
    return ClientLocationManager::Instance();
}

void ClientLocationManager::SendToLocationService(const NetMessage& message)
{
    CallRecord::Add("ClientLocationManager::SendToLocationService " + std::to_string(message.GetMessageId()),
                    message.GetObjectId());
    m_SentMessages.push_back(std::make_shared<NetMessage>(message));
}
