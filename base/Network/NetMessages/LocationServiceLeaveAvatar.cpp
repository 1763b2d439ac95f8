/*
 * Sends the client's id and one bit for saving the avatar, and reads both back in that order.
 */
#include "base/Network/NetMessages/LocationServiceLeaveAvatar.h"

#include "base/Network/NetMessageStream.h"

void LocationServiceLeaveAvatar::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uClientId);
    stream.WriteBool(m_bSaveAvatar);
}

bool LocationServiceLeaveAvatar::ReadData(NetMessageStream& stream)
{
    return stream.ReadU32(&m_uClientId) &&
           stream.ReadBool(&m_bSaveAvatar);
}
