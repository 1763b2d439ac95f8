#pragma once
// Message 12. A location the client asked for cannot be entered.
#include "base/Network/NetMessage.h"

class ClientCreateLocationFailed : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 12;
    ClientCreateLocationFailed() : ClientNetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uLocationId = 0;
    String m_sReason = "Error";
};
