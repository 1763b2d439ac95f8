#pragma once
// Message 18. The location service tells its clients that an object of the location is gone.
#include "base/Network/NetMessage.h"

class ClientDestroyLocationObject : public ClientNetMessage
{
public:
    static constexpr uint8 kMessageId = 18;
    explicit ClientDestroyLocationObject(uint32 locationId = 0, uint32 objectId = 0);

    String ToString() const override;

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;
};
