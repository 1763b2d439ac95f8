#include "base/Network/NetMessages/ClientDestroyLocationObject.h"

ClientDestroyLocationObject::ClientDestroyLocationObject(uint32 locationId, uint32 objectId)
    : NetMessage(kMessageId, objectId, locationId)
{
}
