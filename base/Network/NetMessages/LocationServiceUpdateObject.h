#pragma once
// Message 39. A client's update of an object's variables, sent to the location service.
#include "base/Network/NetMessage.h"

class LocationServiceUpdateObject : public NetMessage
{
public:
    static constexpr uint32 kMessageId = 39;
    LocationServiceUpdateObject(uint32 objectId, uint32 locationId);
};
