/*
 * Writes text logs through a fixed table of slots, where a log's index is its slot number. The
 * public calls share one LogState and hold its lock while they use it; WriteBanner and CloseSlot
 * take no lock and count on the caller holding it. SetUp belongs before the first Open, since it
 * resets the slots, and TearDown closes whatever is still open.
 */
#include "engine/main/NiLogTable.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/main/NiCriticalSection.h"
#include "platform/win32/Win32.h"

namespace
{
struct NiLogFile
{
    std::string name;
    std::FILE* file = nullptr;
    bool flushEachWrite = false;
};

struct LogState
{
    NiLogFile slots[NiLogTable::kMaxLogs];
    int open = 0;
    bool setUp = false;
    NiCriticalSection lock;
};

LogState& State()
{
    // Built on first use, so a call made during static initialization finds it ready.
    static LogState s_state;
    return s_state;
}

void WriteBanner(NiLogFile& log, const char* event)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::fprintf(log.file, "/******************************************************\n");
    std::fprintf(log.file, "* %s - Log File %s\n", log.name.c_str(), event);
    // tm_mon counts from 0 and tm_year from 1900, so 0 and 100 print as 01 and 2000.
    std::fprintf(log.file, "*     %02d/%02d/%04d - %2d:%02d:%02d\n", utc.tm_mon + 1, utc.tm_mday, utc.tm_year + 1900,
                 utc.tm_hour, utc.tm_min, utc.tm_sec);
    std::fprintf(log.file, "******************************************************/\n");
    std::fflush(log.file);
}

void CloseSlot(LogState& state, int index)
{
    NiLogFile& log = state.slots[index];
    if (!log.file)
        return;
    WriteBanner(log, "Closed");
    std::fclose(log.file);
    // Resetting the slot frees it for a later Open, after which the old index means the new log;
    // callers must drop an index once they close it.
    log = NiLogFile();
    --state.open;
}
} // namespace

void NiLogTable::SetUp()
{
    LogState& state = State();
    NiCriticalSection::Scoped lock(state.lock);
    // A second SetUp must not reset the slots, or open files would be forgotten without being
    // closed.
    if (state.setUp)
        return;
    for (NiLogFile& log : state.slots)
        log = NiLogFile();
    state.open = 0;
    state.setUp = true;
}

void NiLogTable::TearDown()
{
    LogState& state = State();
    NiCriticalSection::Scoped lock(state.lock);
    if (!state.setUp)
        return;
    for (int i = 0; i < kMaxLogs; ++i)
        CloseSlot(state, i);
    state.setUp = false;
}

int NiLogTable::Open(const char* name, int mode, bool flushEachWrite, bool)
{
    if (!name || (mode != 0 && mode != 1))
        return -1;
    LogState& state = State();
    NiCriticalSection::Scoped lock(state.lock);
    for (int i = 0; i < kMaxLogs; ++i)
    {
        NiLogFile& log = state.slots[i];
        if (log.file)
            continue;
        // Mode 0 keeps what the file already holds, mode 1 starts it empty. On failure the slot's
        // file stays null, so the slot remains free.
        log.file = win32::OpenFile(win32::NarrowToWide(name), mode == 0 ? "a+" : "w");
        if (!log.file)
            return -1;
        log.name = name;
        log.flushEachWrite = flushEachWrite;
        ++state.open;
        WriteBanner(log, "Opened");
        return i;
    }
    return -1;
}

bool NiLogTable::Write(int index, const char* text)
{
    if (index < 0 || index >= kMaxLogs || !text)
        return false;
    LogState& state = State();
    NiCriticalSection::Scoped lock(state.lock);
    NiLogFile& log = state.slots[index];
    if (!log.file)
        return false;
    // The text is written as it is: percent signs have no special meaning and no newline is added.
    std::fputs(text, log.file);
    if (log.flushEachWrite)
        std::fflush(log.file);
    return true;
}

void NiLogTable::Close(int index)
{
    if (index < 0 || index >= kMaxLogs)
        return;
    LogState& state = State();
    NiCriticalSection::Scoped lock(state.lock);
    CloseSlot(state, index);
}

int NiLogTable::GetOpenCount()
{
    LogState& state = State();
    NiCriticalSection::Scoped lock(state.lock);
    return state.open;
}
