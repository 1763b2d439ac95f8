#pragma once
// Message 24. A location service announces its location to the object service.
#include "base/Network/NetMessage.h"

class ObjectServiceConnectLocationService : public NetMessage
{
public:
    static constexpr uint8 kMessageId = 24;
    ObjectServiceConnectLocationService() : NetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uLocationId = 0;
    String m_sLocationName = "default";
};
