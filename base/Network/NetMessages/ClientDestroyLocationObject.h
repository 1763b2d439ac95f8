#pragma once
// Message 18. The location service tells its clients that an object of the location is gone.
#include "base/Network/NetMessage.h"

class ClientDestroyLocationObject : public NetMessage
{
public:
    static constexpr uint32 kMessageId = 18;
    ClientDestroyLocationObject(uint32 locationId, uint32 objectId);
};
