/*
 * Sends the ids and the names as two lists with separate counts, so the sender must keep them
 * equally long.
 */
#include "base/Network/NetMessages/ClientUpdateLocationList.h"

#include "base/Network/NetMessageStream.h"

void ClientUpdateLocationList::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32Vector(m_Ids);
    stream.WriteStringVector(m_Names);
}

bool ClientUpdateLocationList::ReadData(NetMessageStream& stream)
{
    return stream.ReadU32Vector(&m_Ids) && stream.ReadStringVector(&m_Names);
}
