#include "base/Network/NetMessages/LocationServiceDestroyObject.h"

#include "base/Network/NetMessageStream.h"

void LocationServiceDestroyObject::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uClientId);
    stream.WriteU32(m_uObjectId);
}

bool LocationServiceDestroyObject::ReadData(NetMessageStream& stream)
{
    return stream.ReadU32(&m_uClientId) &&
           stream.ReadU32(&m_uObjectId);
}
