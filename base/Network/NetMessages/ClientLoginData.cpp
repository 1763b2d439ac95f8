/*
 * Sends the object service's port and then its address, and reads them back in that order up to
 * the first failure.
 */
#include "base/Network/NetMessages/ClientLoginData.h"

#include "base/Network/NetMessageStream.h"

void ClientLoginData::WriteData(NetMessageStream& stream) const
{
    stream.WriteU16(m_uObjectServicePort);
    stream.WriteString(m_sObjectServiceAddress);
}

bool ClientLoginData::ReadData(NetMessageStream& stream)
{
    return stream.ReadU16(&m_uObjectServicePort) && stream.ReadString(&m_sObjectServiceAddress);
}
