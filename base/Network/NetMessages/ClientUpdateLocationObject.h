#pragma once
// Message 19. The location service's update of an object's variables, sent to the clients.
#include "base/Network/NetMessage.h"

class ClientUpdateLocationObject : public NetMessage
{
public:
    static constexpr uint32 kMessageId = 19;
    ClientUpdateLocationObject(uint32 objectId, uint32 locationId);
};
