/*
 * Sends the item's name and folder, the client's id and one bit for the inventory, and reads them
 * back in that order up to the first failure.
 */
#include "base/Network/NetMessages/LocationServiceCreateUserObject.h"

#include "base/Network/NetMessageStream.h"

void LocationServiceCreateUserObject::WriteData(NetMessageStream& stream) const
{
    stream.WriteWString(m_sName);
    stream.WriteWString(m_sFolder);
    stream.WriteU32(m_uClientId);
    stream.WriteBool(m_bIntoInventory);
}

bool LocationServiceCreateUserObject::ReadData(NetMessageStream& stream)
{
    return stream.ReadWString(&m_sName) &&
           stream.ReadWString(&m_sFolder) &&
           stream.ReadU32(&m_uClientId) &&
           stream.ReadBool(&m_bIntoInventory);
}
