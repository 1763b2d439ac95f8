/*
 * Builds a message that names an object and its location.
 */
#include "game/online/ClientDestroyLocationObject.h"

ClientDestroyLocationObject::ClientDestroyLocationObject(uint32 locationId, uint32 objectId)
    : NetMessage(kMessageId, objectId, locationId)
{
}
