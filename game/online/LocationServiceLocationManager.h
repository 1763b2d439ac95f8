#pragma once
// The location service's side of its clients' connections, and the id of the location it
// serves. Until the connections come, a message is kept
// in the list of sent messages with its broadcast flag and excluded client.
#include <memory>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "base/Network/NetMessage.h"

class LocationServiceLocationManager : public Singleton<LocationServiceLocationManager>
{
public:
    struct Sent
    {
        std::shared_ptr<const NetMessage> message;
        bool broadcast = false;
        uint32 excludedClient = 0;
    };

    void SendToClients(const NetMessage& message, bool broadcast, uint32 excludedClient);

    // The id of the location the service runs.
    uint32 m_uLocationId = 0;
    STDvector<Sent> m_SentMessages;
};

LocationServiceLocationManager* LOCATIONSERVICELOCATIONMANAGER();
