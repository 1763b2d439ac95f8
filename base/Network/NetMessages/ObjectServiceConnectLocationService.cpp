/*
 * Writes the location's id and then its name; the read takes them in the same order and stops at
 * the first failure.
 */
#include "base/Network/NetMessages/ObjectServiceConnectLocationService.h"

#include "base/Network/NetMessageStream.h"

void ObjectServiceConnectLocationService::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uLocationId);
    stream.WriteString(m_sLocationName);
}

bool ObjectServiceConnectLocationService::ReadData(NetMessageStream& stream)
{
    return stream.ReadU32(&m_uLocationId) && stream.ReadString(&m_sLocationName);
}
