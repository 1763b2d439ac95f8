#pragma once
// Process-wide timings of named sections and of drawn frames, and their text table.
// All state is static; there is no object to create. Main thread only.
#include "base/application/profiling/ProfileEntry.h"
#include "base/utils/Types.h"

class FrameProfiler
{
public:
    using CounterFunction = int64 (*)();

    // Counts one drawn frame; the first tick after start or reset only takes the reference.
    static void FrameTick();
    // Zeroes every entry (names stay) and the frame counters.
    static void Reset();
    static void BuildReport(WString& out);
    static void AppendColumnHeader(WString& out);
    // False, appending nothing, when name has no entry.
    static bool AppendRow(const WString& name, WString& out);

    // Adds one closed section's duration (seconds) to the entry of name.
    static void AddSample(const WString& name, double elapsed);
    // Milliseconds of deliberate burn-in, summed for the report.
    static void AddBurnedTime(double milliseconds);

    static uint32 GetFrameCount();
    static double GetFrameTimeTotal();
    static double GetBurnedTotal();
    static uint32 GetEventUpdateCount();
    // Null when name has no entry.
    static const ProfileEntry* FindEntry(const WString& name);

    // The performance counter and its frequency; the platform's by default. Tests pass
    // their own; null restores the default.
    static void SetClock(CounterFunction counter, CounterFunction frequency);
    static int64 ReadCounter();
    static int64 ReadFrequency();
};
