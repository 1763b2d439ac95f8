/*
 * The reason text is the whole payload, so its read result is the message's.
 */
#include "base/Network/NetMessages/ClientLoginFailed.h"

#include "base/Network/NetMessageStream.h"

void ClientLoginFailed::WriteData(NetMessageStream& stream) const
{
    stream.WriteString(m_sReason);
}

bool ClientLoginFailed::ReadData(NetMessageStream& stream)
{
    return stream.ReadString(&m_sReason);
}
