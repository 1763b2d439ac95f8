/*
 * Writes three ids and then the user name, and reads them in the same order; the first field that
 * fails ends the read.
 */
#include "base/Network/NetMessages/ObjectServiceEnterLocation.h"

#include "base/Network/NetMessageStream.h"

void ObjectServiceEnterLocation::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uLocationId);
    stream.WriteU32(m_uClientId);
    stream.WriteU32(m_uThirdId);
    stream.WriteString(m_sUserName);
}

bool ObjectServiceEnterLocation::ReadData(NetMessageStream& stream)
{
    return stream.ReadU32(&m_uLocationId) && stream.ReadU32(&m_uClientId) && stream.ReadU32(&m_uThirdId) && stream.ReadString(&m_sUserName);
}
