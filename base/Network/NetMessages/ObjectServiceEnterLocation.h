/*
 * Holds three ids and a user name as public fields, which a read overwrites; a field nobody set
 * goes out with its default.
 */
#pragma once
// Message 28. The client asks to enter a location.
#include "base/Network/NetMessage.h"

class ObjectServiceEnterLocation : public NetMessage
{
public:
    static constexpr uint8 kMessageId = 28;
    ObjectServiceEnterLocation() : NetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uLocationId = 0;
    uint32 m_uClientId = 0;
    uint32 m_uThirdId = 0;
    String m_sUserName = "Default User";
};
