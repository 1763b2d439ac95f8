/*
 * Writes three ids and reads them back in the same order; a failed read can leave the earlier ids
 * already overwritten.
 */
#include "base/Network/NetMessages/ObjectServiceLeaveLocation.h"

#include "base/Network/NetMessageStream.h"

void ObjectServiceLeaveLocation::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uLocationId);
    stream.WriteU32(m_uClientId);
    stream.WriteU32(m_uThirdId);
}

bool ObjectServiceLeaveLocation::ReadData(NetMessageStream& stream)
{
    return stream.ReadU32(&m_uLocationId) && stream.ReadU32(&m_uClientId) && stream.ReadU32(&m_uThirdId);
}
