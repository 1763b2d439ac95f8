#include "base/Network/NetMessages/ClientUpdateLocationWater.h"

#include "base/Network/NetMessageStream.h"
#include "base/Network/NetAddress.h"

String ClientUpdateLocationWater::ToString() const
{
    return NetMessage::ToString() + "\nWaterheight = " + FloatText(m_fWaterHeight);
}

void ClientUpdateLocationWater::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uLocationId);
    stream.WriteFloat(m_fWaterHeight);
}

bool ClientUpdateLocationWater::ReadData(NetMessageStream& stream)
{
    // A peer's NaN would reach the terrain and the water plane as it came.
    return stream.ReadU32(&m_uLocationId) && stream.ReadFiniteFloat(&m_fWaterHeight);
}
