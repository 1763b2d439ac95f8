/*
 * Sends the location's id and then the reason text, and reads them back in that order up to the
 * first failure.
 */
#include "base/Network/NetMessages/ClientCreateLocationFailed.h"

#include "base/Network/NetMessageStream.h"

void ClientCreateLocationFailed::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uLocationId);
    stream.WriteString(m_sReason);
}

bool ClientCreateLocationFailed::ReadData(NetMessageStream& stream)
{
    return stream.ReadU32(&m_uLocationId) && stream.ReadString(&m_sReason);
}
