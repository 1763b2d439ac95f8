#pragma once
// Messages 21 and 44. A movement order for one actor, to a client or to the location service:
// the receiver hands the two points and the code to the actor's controller. One layout under
// the two families' header ids.
#include "base/Network/NetMessage.h"
#include "base/Network/NetMessages/SharedMessageCode.h"

template <class Family, uint8 Id> class MoveObjectMessage : public Family
{
public:
    static constexpr uint8 kMessageId = Id;
    MoveObjectMessage() : Family(kMessageId) {}

    sharedmessage::MoveOrder m_kOrder;

protected:
    void WriteData(NetMessageStream& stream) const override { m_kOrder.Write(stream); }
    bool ReadData(NetMessageStream& stream) override { return m_kOrder.Read(stream); }
};

using ClientMoveLocationObject = MoveObjectMessage<ClientNetMessage, 21>;
using LocationServiceMoveObject = MoveObjectMessage<LocationServiceNetMessage, 44>;
