/*
 * Sends two ids and then the user name; the read takes them in that order and does not try the
 * fields after a failure.
 */
#include "base/Network/NetMessages/LocationServiceEnterAvatar.h"

#include "base/Network/NetMessageStream.h"

void LocationServiceEnterAvatar::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uClientId);
    stream.WriteU32(m_uSecondId);
    stream.WriteString(m_sUserName);
}

bool LocationServiceEnterAvatar::ReadData(NetMessageStream& stream)
{
    return stream.ReadU32(&m_uClientId) &&
           stream.ReadU32(&m_uSecondId) &&
           stream.ReadString(&m_sUserName);
}
