#pragma once
// The engine's log files: 16 slots, each a file opened for appending (mode 0) or
// writing (mode 1), framed by an opened and a closed banner with the UTC time. Nothing
// opens one unless asked, so by default no file is created.
#include <cstdint>

class NiLogTable
{
public:
    static constexpr int kMaxLogs = 16;
    // The two named logs of the engine's memory and profiling channels.
    static constexpr const char* kMemoryLogName = "NiMemory.log";
    static constexpr const char* kProfileLogName = "NiProfile.log";

    // Empties all slots once.
    static void SetUp();
    // Closes every open log and empties the table.
    static void TearDown();

    // The slot of a new log, or -1 when all are in use, the mode is neither 0 nor 1 or
    // the file does not open. The commit flag has no meaning here.
    static int Open(const char* name, int mode, bool flushEachWrite, bool commit);
    // Appends text; false for a slot without a log.
    static bool Write(int index, const char* text);
    static void Close(int index);
    static int GetOpenCount();
};
