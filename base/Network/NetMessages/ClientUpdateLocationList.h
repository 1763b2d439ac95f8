#pragma once
// Message 9. The locations the client may enter: entry i of both lists is one location.
#include "base/Network/NetMessage.h"

class ClientUpdateLocationList : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 9;
    ClientUpdateLocationList() : ClientNetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    STDvector<uint32> m_Ids;
    STDvector<String> m_Names;
};
