#include "base/Network/NetMessages/ClientDestroyLocationObject.h"

#include "base/Network/NetMessageStream.h"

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
    stream.WriteU32(GetLocationId());
    stream.WriteU32(GetObjectId());
}

bool ClientDestroyLocationObject::ReadData(NetMessageStream& stream)
{
    uint32 locationId = 0;
    uint32 objectId = 0;
    if (!stream.ReadU32(&locationId) || !stream.ReadU32(&objectId))
        return false;
    SetLocationId(locationId);
    SetObjectId(objectId);
    return true;
}
