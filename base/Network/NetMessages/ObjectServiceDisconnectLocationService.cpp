/*
 * Carries one field, the location's id, so a read succeeds exactly when that one value can be
 * read.
 */
#include "base/Network/NetMessages/ObjectServiceDisconnectLocationService.h"

#include "base/Network/NetMessageStream.h"

void ObjectServiceDisconnectLocationService::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uLocationId);
}

bool ObjectServiceDisconnectLocationService::ReadData(NetMessageStream& stream)
{
    return stream.ReadU32(&m_uLocationId);
}
