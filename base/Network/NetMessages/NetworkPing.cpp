/*
 * Sends and reads a ping in one fixed order: the base's header ids, the location id, then the
 * 64-bit counter as payload.
 */
#include "base/Network/NetMessages/NetworkPing.h"

#include "base/Network/NetMessageStream.h"

void NetworkPing::WriteHeaderIds(NetMessageStream& stream) const
{
    ClientNetMessage::WriteHeaderIds(stream);
    stream.WriteU32(static_cast<uint32>(m_iLocationHeaderId));
}

bool NetworkPing::ReadHeaderIds(NetMessageStream& stream)
{
    uint32 id = 0;
    // The base's id comes off the stream first, matching WriteHeaderIds.
    if (!ClientNetMessage::ReadHeaderIds(stream) || !stream.ReadU32(&id))
        return false;
    m_iLocationHeaderId = static_cast<int32>(id);
    return true;
}

void NetworkPing::WriteData(NetMessageStream& stream) const
{
    stream.WriteU64(m_uCounter);
}

bool NetworkPing::ReadData(NetMessageStream& stream)
{
    return stream.ReadU64(&m_uCounter);
}
