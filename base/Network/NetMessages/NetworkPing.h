#pragma once
// Message 2. A ping: the sender's performance counter, returned by the location service. It carries both
// header ids, the client's first.
#include "base/Network/NetMessage.h"

class NetworkPing : public LocationServiceNetMessage
{
public:
    static constexpr uint8 kMessageId = 2;
    NetworkPing() : LocationServiceNetMessage(kMessageId) {}
    int32 GetLocationHeaderId() const { return m_iLocationHeaderId; }
    void SetLocationHeaderId(int32 id) { m_iLocationHeaderId = id; }

protected:
    void WriteData(NetMessageStream& stream) const override;
    bool ReadData(NetMessageStream& stream) override;
    void WriteHeaderIds(NetMessageStream& stream) const override;
    bool ReadHeaderIds(NetMessageStream& stream) override;

private:
    int32 m_iLocationHeaderId = 0;

public:
    uint64 m_uCounter = 0;
};
