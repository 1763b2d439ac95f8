/*
 * Declares the refusal message, whose one field is a reason text with a default for senders that
 * set none.
 */
#pragma once
// Message 4. The login service refused the user.
#include "base/Network/NetMessage.h"

class ClientLoginFailed : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 4;
    ClientLoginFailed() : ClientNetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    String m_sReason = "no reason given";
};
