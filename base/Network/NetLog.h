#pragma once
// A connection's two files: the log it records its frames into (in and out, with their
// ticks; hellos without credentials) and the recording it plays back in place of a peer.
// Records: tick ms (uint32), direction (0 in, 1 out), then the frame as it travelled.
#include <cstdio>

#include "base/utils/Types.h"

namespace net
{
struct FrameHeader;
}

class NetLog
{
public:
    NetLog() = default;
    virtual ~NetLog();
    NetLog(const NetLog&) = delete;
    NetLog& operator=(const NetLog&) = delete;

    // Creates path for writing; false when it cannot be made. A previous log is closed.
    virtual bool Open(const WString& path);
    bool OpenRecordFile(const WString& path) { return Open(path); }
    // Takes the open file over; a previous one is closed.
    void SetPlaybackFile(std::FILE* file);
    void CloseFiles();

    std::FILE* GetPlaybackFile() const { return m_pPlayback; }
    std::FILE* GetRecordFile() const { return m_pRecord; }

protected:
    // Checked here, so that a link without a log pays nothing per frame.
    void LogFrame(uint32 tickMs, bool out, const net::FrameHeader& header, const uint8* payload)
    {
        if (m_pRecord)
            WriteRecord(tickMs, out, header, payload);
    }
    // The next played-back incoming frame due by tickMs; false when none is due, and at the
    // end or at a damaged record, where the playback ends.
    bool NextPlaybackFrame(uint32 tickMs, net::FrameHeader* header, STDvector<uint8>* payload);

private:
    void WriteRecord(uint32 tickMs, bool out, const net::FrameHeader& header, const uint8* payload);

    std::FILE* m_pRecord = nullptr;
    std::FILE* m_pPlayback = nullptr;
};
