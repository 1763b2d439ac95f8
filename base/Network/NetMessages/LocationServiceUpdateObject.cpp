/*
 * Passes the object id and the location id on to the base message.
 */
#include "base/Network/NetMessages/LocationServiceUpdateObject.h"

LocationServiceUpdateObject::LocationServiceUpdateObject(uint32 objectId, uint32 locationId)
    : NetMessage(kMessageId, objectId, locationId)
{
}
