#pragma once
// Message 37. A client removed an object; the location service ignores one without a sender.
#include "base/Network/NetMessage.h"

class LocationServiceDestroyObject : public LocationServiceNetMessage
{
public:
    static constexpr uint8 kMessageId = 37;
    LocationServiceDestroyObject() : LocationServiceNetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uClientId = 0;
    uint32 m_uObjectId = 0;
};
