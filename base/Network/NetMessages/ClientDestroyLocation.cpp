/*
 * Sends and reads back a single location id; the read fails when the stream cannot supply it.
 */
#include "base/Network/NetMessages/ClientDestroyLocation.h"

#include "base/Network/NetMessageStream.h"

void ClientDestroyLocation::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uLocationId);
}

bool ClientDestroyLocation::ReadData(NetMessageStream& stream)
{
    return stream.ReadU32(&m_uLocationId);
}
