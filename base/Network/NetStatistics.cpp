/*
 * Collects counts, sizes and handling times per message id in two tables, one for each direction,
 * along with the delay figures, and prints them as one text. Counting only updates these running
 * figures; Report sets them against the whole seconds since the start. Ids with no traffic drop
 * out of the tables and are gathered for the lists near the end. Nothing here locks, so calls from
 * several threads need guarding outside.
 */
#include "base/Network/NetStatistics.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "base/Network/NetMessage.h"

namespace
{
String Equals(int count)
{
    return String(static_cast<std::size_t>(count), '=');
}

// The type table of one direction; ids without traffic join never.
void WriteTypeTable(std::ostringstream& out, const std::map<uint8, NetStatistics::TypeRecord>& records, int64 seconds,
                    STDvector<uint8>* never, uint64* packets, uint64* size)
{
    out << "type:\n" << std::setw(40) << "count" << std::setw(15) << "avgsize" << std::setw(15) << "totalsize"
        << std::setw(15) << "count/sec" << std::setw(15) << "handling max" << std::setw(15) << "handling avg" << "\n";
    // Only ids 1 to 52 are reported; traffic counted under another id shows in neither the table
    // nor the totals.
    for (uint8 id = 1; id <= 52; ++id)
    {
        const auto found = records.find(id);
        // Record can create an entry before anything is counted, so a count of zero is treated as
        // no traffic, which also keeps the average below from dividing by zero.
        if (found == records.end() || found->second.count == 0)
        {
            never->push_back(id);
            continue;
        }
        const NetStatistics::TypeRecord& r = found->second;
        *packets += r.count;
        *size += r.totalBytes;
        // The average size is a whole-number division, so 1000 bytes in 3 messages print as 333,
        // while the rate keeps its fraction: 3 messages in 60 seconds give 0.05.
        out << GetNetMessageIdName(r.id).c_str() << "\n"
            << std::setw(40) << r.count << std::setw(15) << r.totalBytes / r.count << std::setw(15) << r.totalBytes
            << std::setw(15) << static_cast<double>(r.count) / static_cast<double>(seconds);
        if (r.totalHandling > 0.0)
            out << std::setw(15) << r.maxHandling << std::setw(15)
                << (r.handledCount ? static_cast<float>(r.totalHandling / r.handledCount) : 0.0f);
        out << "\n";
    }
}
} // namespace

NetStatistics::NetStatistics(int64 frequency, int64 start) : m_iFrequency(frequency), m_iStart(start)
{
}

NetStatistics::TypeRecord& NetStatistics::Record(uint8 id, bool sent)
{
    // The map adds a default entry when the id is new, so merely asking for a record can change
    // the table.
    return (sent ? m_sent : m_received)[id];
}

void NetStatistics::CountMessage(uint8 id, bool sent, uint64 bytes, double handlingSeconds)
{
    TypeRecord& record = Record(id, sent);
    record.id = id;
    ++record.count;
    record.totalBytes += bytes;
    // A time of zero or less counts as not measured: one message with 0.2 seconds and one with 0
    // average 0.2, not 0.1.
    if (handlingSeconds > 0.0)
    {
        record.maxHandling = std::max(record.maxHandling, static_cast<float>(handlingSeconds));
        record.totalHandling += handlingSeconds;
        ++record.handledCount;
    }
}

void NetStatistics::CountDelay(int64 delayMs)
{
    m_iDelaySum += delayMs;
    ++m_iDelayCount;
    // The maximum starts at 0, so a negative delay lowers the average but never shows as the
    // maximum.
    m_iDelayMax = std::max(m_iDelayMax, delayMs);
}

String NetStatistics::LogText(const NetMessage& message, bool sent)
{
    String text = Equals(57);
    text += "\n";
    text += sent ? "SENT:\n" : "RECEIVED:\n";
    text += message.ToString();
    text += "\n";
    return text;
}

String NetStatistics::Report(int64 now, const String& additional) const
{
    // Whole seconds only: at 1000 ticks per second, 2999 ticks give 2. A frequency of zero or less
    // gives 0, and the return below then keeps the rates from dividing by zero.
    const int64 seconds = m_iFrequency > 0 ? (now - m_iStart) / m_iFrequency : 0;
    if (seconds <= 0)
        return String();
    std::ostringstream out;
    out << "--- NetStatistics ---\n" << "Measured data over [" << seconds << "] seconds \n\n\n";
    out << "== Delay statistics " << Equals(81).c_str() << "\n";
    if (m_iDelayCount != 0)
        out << "Average: " << m_iDelaySum / m_iDelayCount << " ms\nMaximum: " << m_iDelayMax << " ms";
    else
        out << "No message with timestamping information received";
    out << "\n\n\n";
    STDvector<uint8> neverReceived, neverSent;
    uint64 packets = 0, size = 0;
    out << "== Received Message Statistics: " << Equals(70).c_str() << "\n";
    WriteTypeTable(out, m_received, seconds, &neverReceived, &packets, &size);
    out << "\nTotal received Packets: " << packets << "\nTotal received Size: " << size << " Bytes \n"
        << "Average total received bandwith in bytes/s: " << size / seconds << "\n\n\n";
    // The totals start again for the second direction, because WriteTypeTable adds to what it is
    // handed.
    packets = size = 0;
    out << "== Sent Message Statistics: " << Equals(74).c_str() << "\n";
    WriteTypeTable(out, m_sent, seconds, &neverSent, &packets, &size);
    out << "\nTotal sent Packets: " << packets << "\nTotal sent Size: " << size << " Bytes \n"
        << "Average total sent bandwith in bytes/s: " << size / seconds << "\n\n\n\n\n";
    out << "== Unused Messages : " << Equals(81).c_str() << "\n" << "type:\n" << "Never received one of those Messages: \n";
    for (const uint8 id : neverReceived)
        out << GetNetMessageIdName(id).c_str() << "\n";
    out << "\nNever sent one of those Messages: \n";
    for (const uint8 id : neverSent)
        out << GetNetMessageIdName(id).c_str() << "\n";
    if (!additional.empty())
        out << "\nAdditional given Information: \n" << additional.c_str();
    return String(out.str().c_str());
}
