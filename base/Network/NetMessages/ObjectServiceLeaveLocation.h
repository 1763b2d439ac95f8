/*
 * Pairs a fixed message number with three ids that start at zero, the same three that lead the
 * enter message, without a user name.
 */
#pragma once
// Message 29. The client leaves its current location.
#include "base/Network/NetMessage.h"

class ObjectServiceLeaveLocation : public NetMessage
{
public:
    static constexpr uint8 kMessageId = 29;
    ObjectServiceLeaveLocation() : NetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uLocationId = 0;
    uint32 m_uClientId = 0;
    uint32 m_uThirdId = 0;
};
