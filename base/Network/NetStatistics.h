#pragma once
// Traffic of one connection by message id and direction, the delays of timestamped messages
// and their report. Measured from the start count to each report; a report resets nothing.
#include <map>

#include "base/utils/Types.h"

class NetMessage;

class NetStatistics
{
public:
    struct TypeRecord
    {
        uint8 id = 53;
        uint32 count = 0;
        uint64 totalBytes = 0;
        float maxHandling = 0.0f;
        double totalHandling = 0.0;
        uint32 handledCount = 0;
    };

    // frequency: counter ticks per second; start: the counter when measuring began.
    NetStatistics(int64 frequency, int64 start);
    virtual ~NetStatistics() = default;

    void CountMessage(uint8 id, bool sent, uint64 bytes, double handlingSeconds);
    void CountDelay(int64 delayMs);
    // The message's text form framed for the debugger output.
    static String LogText(const NetMessage& message, bool sent);
    // Empty before one whole second was measured.
    String Report(int64 now, const String& additional) const;

    TypeRecord& Record(uint8 id, bool sent);

private:
    std::map<uint8, TypeRecord> m_received;
    std::map<uint8, TypeRecord> m_sent;
    int64 m_iFrequency;
    int64 m_iStart;
    int64 m_iDelaySum = 0;
    int32 m_iDelayCount = 0;
    int64 m_iDelayMax = 0;
};
