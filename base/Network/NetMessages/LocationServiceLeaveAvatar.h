/*
 * Declares the message for a client that leaves; saving the avatar is off unless the sender sets
 * the flag.
 */
#pragma once
// Message 43. A client leaves the location.
#include "base/Network/NetMessage.h"

class LocationServiceLeaveAvatar : public LocationServiceNetMessage
{
public:
    static constexpr uint8 kMessageId = 43;
    LocationServiceLeaveAvatar() : LocationServiceNetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uClientId = 0;
    bool m_bSaveAvatar = false;
};
