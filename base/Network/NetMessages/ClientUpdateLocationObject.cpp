#include "base/Network/NetMessages/ClientUpdateLocationObject.h"

ClientUpdateLocationObject::ClientUpdateLocationObject(uint32 objectId, uint32 locationId)
    : NetMessage(kMessageId, objectId, locationId)
{
}
