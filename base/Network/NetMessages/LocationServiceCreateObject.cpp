/*
 * Sends the name and folder ahead of the client and object ids, where ClientCreateLocationObject
 * puts its ids first, so the two layouts cannot be swapped. The text form comes from the same
 * ObjectKindText helper in both.
 */
#include "base/Network/NetMessages/LocationServiceCreateObject.h"

#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/SharedMessageCode.h"

String LocationServiceCreateObject::ToString() const
{
    return NetMessage::ToString() + "\n" + sharedmessage::ObjectKindText(m_uObjectId, m_sFolder, m_sName);
}

void LocationServiceCreateObject::WriteData(NetMessageStream& stream) const
{
    stream.WriteWString(m_sName);
    stream.WriteWString(m_sFolder);
    stream.WriteU32(m_uClientId);
    stream.WriteU32(m_uObjectId);
}

bool LocationServiceCreateObject::ReadData(NetMessageStream& stream)
{
    return stream.ReadWString(&m_sName) &&
           stream.ReadWString(&m_sFolder) &&
           stream.ReadU32(&m_uClientId) &&
           stream.ReadU32(&m_uObjectId);
}
