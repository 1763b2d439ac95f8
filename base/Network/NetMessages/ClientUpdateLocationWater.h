#pragma once
// Message 15. A location's water height, with its transfer and whenever the service changes it.
#include "base/Network/NetMessage.h"

class ClientUpdateLocationWater : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 15;
    ClientUpdateLocationWater() : ClientNetMessage(kMessageId) {}

    String ToString() const override;

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uLocationId = 0;
    float m_fWaterHeight = 0.0f;
};
