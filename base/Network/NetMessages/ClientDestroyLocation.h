/*
 * Declares the message that names a departed location by its id alone, which is 0 until the sender
 * sets it.
 */
#pragma once
// Message 13. A location went away.
#include "base/Network/NetMessage.h"

class ClientDestroyLocation : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 13;
    ClientDestroyLocation() : ClientNetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uLocationId = 0;
};
