/*
 * Declares the message for a client that enters: two ids that start at 0 and a user name with a
 * default for senders that set none.
 */
#pragma once
// Message 42. A client enters the location.
#include "base/Network/NetMessage.h"

class LocationServiceEnterAvatar : public LocationServiceNetMessage
{
public:
    static constexpr uint8 kMessageId = 42;
    LocationServiceEnterAvatar() : LocationServiceNetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    uint32 m_uClientId = 0;
    uint32 m_uSecondId = 0;
    String m_sUserName = "Default User";
};
