/*
 * Declares the purchase message: an item by name and folder, the client it is for, and a flag for
 * the inventory that is set by default.
 */
#pragma once
// Message 49. A client bought an item.
#include "base/Network/NetMessage.h"

class LocationServiceCreateUserObject : public LocationServiceNetMessage
{
public:
    static constexpr uint8 kMessageId = 49;
    LocationServiceCreateUserObject() : LocationServiceNetMessage(kMessageId) {}

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;

public:
    WString m_sName;
    WString m_sFolder;
    uint32 m_uClientId = 0;
    bool m_bIntoInventory = true;
};
