#pragma once
// Message 17. An object of the location, created by the service or sent to a client that
// enters; its replicated variables follow in a message 19.
#include "base/Network/NetMessage.h"

class ClientCreateLocationObject : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 17;
    ClientCreateLocationObject() : ClientNetMessage(kMessageId) {}

    String ToString() const override;

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uLocationId = 0;
    uint32 m_uObjectId = 0;
    WString m_sName;
    WString m_sFolder;
};
