#pragma once
// One connection's message stream: a file it plays recorded messages back from, or a file
// it records its messages into. Without a transport nothing is sent or received; the files
// are held until the connection closes.
#include <cstdio>

#include "base/utils/Types.h"

class NetConnection
{
public:
    NetConnection() = default;
    ~NetConnection();
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;

    // Takes the open file over; a previous one is closed.
    void SetPlaybackFile(std::FILE* file);
    // Creates path for writing; false when it cannot be made.
    bool OpenRecordFile(const WString& path);
    void Close();

    std::FILE* GetPlaybackFile() const { return m_pPlayback; }
    std::FILE* GetRecordFile() const { return m_pRecord; }

private:
    std::FILE* m_pPlayback = nullptr;
    std::FILE* m_pRecord = nullptr;
};
