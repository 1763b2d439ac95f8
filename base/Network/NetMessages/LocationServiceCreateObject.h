#pragma once
// Message 36. A client placed an object; the location service ignores one without a sender.
#include "base/Network/NetMessage.h"

class LocationServiceCreateObject : public LocationServiceNetMessage
{
public:
    static constexpr uint8 kMessageId = 36;
    LocationServiceCreateObject() : LocationServiceNetMessage(kMessageId) {}

    String ToString() const override;

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    WString m_sName;
    WString m_sFolder;
    uint32 m_uClientId = 0;
    uint32 m_uObjectId = 0;
};
