/*
 * Moves a location id, an object id, a name and a folder over the stream in that order. ReadData
 * fills the message's own id fields and does not set the ids kept by the base message; ToString
 * shows the own fields too.
 */
#include "base/Network/NetMessages/ClientCreateLocationObject.h"

#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/SharedMessageCode.h"

String ClientCreateLocationObject::ToString() const
{
    return NetMessage::ToString() + "\n" + sharedmessage::ObjectKindText(m_uObjectId, m_sFolder, m_sName);
}

void ClientCreateLocationObject::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uLocationId);
    stream.WriteU32(m_uObjectId);
    stream.WriteWString(m_sName);
    stream.WriteWString(m_sFolder);
}

bool ClientCreateLocationObject::ReadData(NetMessageStream& stream)
{
    return stream.ReadU32(&m_uLocationId) && stream.ReadU32(&m_uObjectId) && stream.ReadWString(&m_sName) &&
           stream.ReadWString(&m_sFolder);
}
