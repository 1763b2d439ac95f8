#pragma once
// Message 3. The login service's answer: the header id is the client id given to the user.
#include "base/Network/NetMessage.h"

class ClientLoginData : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 3;
    ClientLoginData() : ClientNetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint16 m_uObjectServicePort = 0;
    String m_sObjectServiceAddress = "";
};
