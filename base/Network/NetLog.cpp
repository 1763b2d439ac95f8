/*
 * Appends frames to a record file and reads recorded frames back from a playback file when their
 * tick is due. WriteRecord builds a record in memory and writes it in one piece; NextPlaybackFrame
 * walks such records in file order and hands out the incoming ones. Both file pointers are owned
 * here, and null means that side is off.
 */
#include "base/Network/NetLog.h"

#include "base/Network/BitStream.h"
#include "base/Network/NetFrame.h"
#include "platform/win32/Win32.h"

NetLog::~NetLog()
{
    CloseFiles();
}

bool NetLog::Open(const WString& path)
{
    if (m_pRecord)
        std::fclose(m_pRecord);
    m_pRecord = win32::OpenFile(path, "wb");
    return m_pRecord != nullptr;
}

void NetLog::SetPlaybackFile(std::FILE* file)
{
    // Passing the file already held must not close it, or m_pPlayback would point to a closed
    // file.
    if (m_pPlayback && m_pPlayback != file)
        std::fclose(m_pPlayback);
    m_pPlayback = file;
}

void NetLog::CloseFiles()
{
    SetPlaybackFile(nullptr);
    if (m_pRecord)
        std::fclose(m_pRecord);
    m_pRecord = nullptr;
}

void NetLog::WriteRecord(uint32 tickMs, bool out, const net::FrameHeader& header, const uint8* payload)
{
    STDvector<uint8> record;
    // Least significant byte first, as NextPlaybackFrame puts it together again: tick 0x01020304
    // is stored as 04 03 02 01.
    for (uint32 i = 0; i < 4; ++i)
        record.push_back(static_cast<uint8>(tickMs >> (8 * i)));
    record.push_back(out ? 1 : 0);
    if (header.kind == net::FrameKind::kHello)
    {
        // The password never reaches a file.
        std::optional<net::Hello> hello = net::Hello::Read(payload, header.bitCount);
        BitStream clean;
        if (hello)
        {
            hello->password.clear();
            hello->Write(clean);
        }
        // The hello without its password has another length, so the header needs the new bit
        // count; with the old one, playback would read past this payload into the next record. A
        // hello that cannot be read is recorded with an empty payload.
        net::FrameHeader cleanHeader = header;
        cleanHeader.bitCount = clean.GetNumberOfBitsUsed();
        net::AppendFrame(record, cleanHeader, clean.GetData().data());
    }
    else
        net::AppendFrame(record, header, payload);
    std::fwrite(record.data(), 1, record.size(), m_pRecord);
    // Flushing after the record keeps it out of the stdio buffer, so it is not lost if the process
    // dies.
    std::fflush(m_pRecord);
}

bool NetLog::NextPlaybackFrame(uint32 tickMs, net::FrameHeader* header, STDvector<uint8>* payload)
{
    while (m_pPlayback)
    {
        // Four tick bytes and the direction byte come before the frame header, hence the 5.
        uint8 head[5 + net::kFrameHeaderBytes] = {};
        const long start = std::ftell(m_pPlayback);
        if (std::fread(head, 1, sizeof(head), m_pPlayback) != sizeof(head))
        {
            SetPlaybackFile(nullptr);
            return false;
        }
        // Only the header was handed over: a whole frame parses as incomplete here.
        const uint32 tick = uint32{head[0]} | uint32{head[1]} << 8 | uint32{head[2]} << 16 | uint32{head[3]} << 24;
        net::FrameHeader parsed;
        const net::FrameError error = net::ParseFrameHeader(head + 5, net::kFrameHeaderBytes, &parsed);
        if (error != net::FrameError::kNone && error != net::FrameError::kIncomplete)
        {
            SetPlaybackFile(nullptr);
            return false;
        }
        // A record from the future is put back by seeking to its start. With tick 500, a call for
        // 480 returns false and a later call for 500 reads the same record again.
        if (tick > tickMs)
        {
            std::fseek(m_pPlayback, start, SEEK_SET);
            return false;
        }
        // The payload is read before the direction is looked at, so the file stands at the next
        // record even when this one is outgoing and skipped. The caller's header and payload can
        // therefore have changed although the call returns false.
        payload->assign(parsed.PayloadBytes(), 0);
        if (!payload->empty() && std::fread(payload->data(), 1, payload->size(), m_pPlayback) != payload->size())
        {
            SetPlaybackFile(nullptr);
            return false;
        }
        *header = parsed;
        if (head[4] == 0)
            return true;
    }
    return false;
}
