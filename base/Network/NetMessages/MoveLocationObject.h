#pragma once
// Messages 21 and 44. A movement order for one actor, to a client or to the location service:
// the receiver hands the two points and the code to the actor's controller.
#include "base/Network/NetMessage.h"
#include "base/Network/NetMessages/SharedMessageCode.h"

class ClientMoveLocationObject : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 21;
    ClientMoveLocationObject() : ClientNetMessage(kMessageId) {}

    sharedmessage::MoveOrder m_kOrder;

protected:
    void WriteData(NetMessageStream& stream) const override { m_kOrder.Write(stream); }
    bool ReadData(NetMessageStream& stream) override { return m_kOrder.Read(stream); }
};

class LocationServiceMoveObject : public LocationServiceNetMessage
{
public:
    static constexpr uint8 kMessageId = 44;
    LocationServiceMoveObject() : LocationServiceNetMessage(kMessageId) {}

    sharedmessage::MoveOrder m_kOrder;

protected:
    void WriteData(NetMessageStream& stream) const override { m_kOrder.Write(stream); }
    bool ReadData(NetMessageStream& stream) override { return m_kOrder.Read(stream); }
};
