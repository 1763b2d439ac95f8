/*
 * Declares a message whose only field of its own is a location id, zero until it is set or read,
 * under a fixed message number.
 */
#pragma once
// Message 25. A location service withdraws its location.
#include "base/Network/NetMessage.h"

class ObjectServiceDisconnectLocationService : public NetMessage
{
public:
    static constexpr uint8 kMessageId = 25;
    ObjectServiceDisconnectLocationService() : NetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uLocationId = 0;
};
