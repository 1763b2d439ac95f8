#pragma once
// Messages 14 and 41. Ground changed under the listed terrain vertices: to the clients (14)
// and to the location service (41). Written, the values come from the terrain; read, they
// go into it.
#include "base/Network/NetMessage.h"
#include "base/Network/NetMessages/SharedMessageCode.h"

template <class Family, uint8 Id> class GroundUpdateMessage : public Family
{
public:
    static constexpr uint8 kMessageId = Id;
    GroundUpdateMessage() : Family(kMessageId) {}

    sharedmessage::GroundUpdate m_kGround;

protected:
    void WriteData(NetMessageStream& stream) const override { m_kGround.Write(stream); }
    bool ReadData(NetMessageStream& stream) override { return m_kGround.Read(stream); }
};

using ClientUpdateLocationGround = GroundUpdateMessage<ClientNetMessage, 14>;
using LocationServiceUpdateLocationGround = GroundUpdateMessage<LocationServiceNetMessage, 41>;
