#pragma once
// The client's side of the location connection. Until the connection comes, a message is
// kept in the list of sent messages.
#include <memory>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "base/Network/NetMessage.h"

class ClientLocationManager : public Singleton<ClientLocationManager>
{
public:
    void SendToLocationService(const NetMessage& message);

    STDvector<std::shared_ptr<const NetMessage>> m_SentMessages;
    // The location the client stands in, as the location service names it.
    String m_sLocationName;
};

ClientLocationManager* CLIENTLOCATIONMANAGER();
