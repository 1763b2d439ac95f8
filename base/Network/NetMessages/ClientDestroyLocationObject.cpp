/*
 * Keeps both ids in the base message instead of own fields and leaves their wire form to the
 * shared destroyed-object helpers.
 */
#include "base/Network/NetMessages/ClientDestroyLocationObject.h"

#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/SharedMessageCode.h"

// The base takes the object id before the location id, the reverse of the parameters here.
ClientDestroyLocationObject::ClientDestroyLocationObject(uint32 locationId, uint32 objectId)
    : ClientNetMessage(kMessageId, objectId, locationId)
{
}

String ClientDestroyLocationObject::ToString() const
{
    return NetMessage::ToString() + "\n[" + NumberText(int64(GetObjectId())) + "] ";
}

void ClientDestroyLocationObject::WriteData(NetMessageStream& stream) const
{
    sharedmessage::WriteDestroyedObject(stream, GetLocationId(), GetObjectId());
}

bool ClientDestroyLocationObject::ReadData(NetMessageStream& stream)
{
    // Read into locals, so a failed read leaves the message's ids as they were.
    uint32 locationId = 0;
    uint32 objectId = 0;
    if (!sharedmessage::ReadDestroyedObject(stream, &locationId, &objectId))
        return false;
    SetLocationId(locationId);
    SetObjectId(objectId);
    return true;
}
