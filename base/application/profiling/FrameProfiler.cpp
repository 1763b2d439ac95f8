/*
 * Accumulates named timing samples and frame times in file-level state and prints them as a table.
 * AddSample fills one entry per name, FrameTick measures the gap between successive calls, and
 * BuildReport works out the averages only when asked. Sample and frame times are in seconds,
 * burned time in milliseconds. Reset clears the totals but keeps the names and the clock.
 */
#include "base/application/profiling/FrameProfiler.h"

#include <algorithm>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "platform/win32/Win32.h"

namespace
{
struct NameHash
{
    std::size_t operator()(const WString& name) const { return std::hash<std::u16string_view>{}(name); }
};
using SectionMap = std::unordered_map<WString, ProfileEntry, NameHash>;

// A static local is built on first use, so a sample taken while other globals are still being set
// up finds a live map.
SectionMap& Sections()
{
    static SectionMap s_sections;
    return s_sections;
}

uint32 g_frameCount = 0;
int64 g_lastCounter = 0;
double g_frameTimeTotal = 0.0;
double g_burnedTotal = 0.0;
uint32 g_eventUpdateCount = 0; // nothing counts it; the statistics log divides by frames
bool g_firstTick = true;

int64 DefaultCounter()
{
    return win32::QueryPerformanceCounter();
}
int64 DefaultFrequency()
{
    return win32::QueryPerformanceFrequency();
}
FrameProfiler::CounterFunction g_counter = &DefaultCounter;
FrameProfiler::CounterFunction g_frequency = &DefaultFrequency;

constexpr int kReportFps = 30;
constexpr std::size_t kNameWidth = 42;
constexpr std::size_t kRowsPerHeader = 20;

// Numbers go through a narrow stream (the wide character type has no numeric facets);
// the text is ASCII, so widening is a plain copy.
void AppendAscii(WString& out, const std::string& text)
{
    out.append(text.begin(), text.end());
}

template <class T> std::string Right(const T& value, int width)
{
    std::ostringstream s;
    s << std::setw(width) << value;
    return s.str();
}

std::string Left(const char* text, int width)
{
    std::ostringstream s;
    s << std::left << std::setw(width) << text;
    return s.str();
}

const std::string kRule(70, '-');
} // namespace

// Null brings back that default. The last reading is kept, so a change of clock in mid-run needs a
// Reset, or the next tick subtracts readings of two clocks.
void FrameProfiler::SetClock(CounterFunction counter, CounterFunction frequency)
{
    g_counter = counter ? counter : &DefaultCounter;
    g_frequency = frequency ? frequency : &DefaultFrequency;
}

int64 FrameProfiler::ReadCounter()
{
    return g_counter();
}

int64 FrameProfiler::ReadFrequency()
{
    return g_frequency();
}

void FrameProfiler::AddSample(const WString& name, double elapsed)
{
    ProfileEntry& entry = Sections()[name];
    entry.last = elapsed;
    if (elapsed > entry.max)
        entry.max = elapsed;
    ++entry.calls;
    entry.total += elapsed;
}

void FrameProfiler::AddBurnedTime(double milliseconds)
{
    g_burnedTotal += milliseconds;
}

// The first tick only sets the start, so n ticks give n - 1 frames. At a frequency of 1000,
// readings of 5000, 5016 and 5033 give 2 frames and 0.033 seconds.
void FrameProfiler::FrameTick()
{
    const int64 now = ReadCounter();
    if (g_firstTick)
    {
        g_firstTick = false;
    }
    else
    {
        const int64 frequency = ReadFrequency();
        ++g_frameCount;
        g_frameTimeTotal += double(now - g_lastCounter) / double(frequency);
    }
    g_lastCounter = now;
}

void FrameProfiler::Reset()
{
    // Entries are cleared rather than erased, so pointers from FindEntry stay valid and the names
    // still show in the report.
    for (auto& [name, entry] : Sections())
        entry = ProfileEntry();
    g_frameCount = 0;
    g_lastCounter = 0;
    g_frameTimeTotal = 0.0;
    g_eventUpdateCount = 0;
    g_burnedTotal = 0.0;
    // Keeps the pause up to the next tick from counting as a frame.
    g_firstTick = true;
}

uint32 FrameProfiler::GetFrameCount()
{
    return g_frameCount;
}

double FrameProfiler::GetFrameTimeTotal()
{
    return g_frameTimeTotal;
}

double FrameProfiler::GetBurnedTotal()
{
    return g_burnedTotal;
}

uint32 FrameProfiler::GetEventUpdateCount()
{
    return g_eventUpdateCount;
}

// Searches with find, because operator[] would add an empty entry for an unknown name.
const ProfileEntry* FrameProfiler::FindEntry(const WString& name)
{
    const SectionMap& sections = Sections();
    auto it = sections.find(name);
    return it == sections.end() ? nullptr : &it->second;
}

void FrameProfiler::AppendColumnHeader(WString& out)
{
    // The first width of 45 covers the "P: " mark and the 42 name columns of AppendRow; change the
    // widths in both together.
    std::string line = Left("Profile Name", 45) + " - " + Left("# Calls", 8) + Left("| #/Frame", 10) +
                       Left("| Average (ms)", 15) + Left("|Avg/Frame(ms)", 15) + Left("| Max (ms)", 15) +
                       Left("| Last (ms)", 15) + "\n";
    AppendAscii(out, line);
}

bool FrameProfiler::AppendRow(const WString& name, WString& out)
{
    const ProfileEntry* entry = FindEntry(name);
    if (!entry)
        return false;

    out += u"P: ";
    // A name of 50 characters keeps 40 and gets two dots, which makes 42 again.
    if (name.size() > kNameWidth)
    {
        out.append(name, 0, kNameWidth - 2);
        out += u"..";
    }
    else
    {
        out += name;
        out.append(kNameWidth - name.size(), u' ');
    }

    const double frames = double(g_frameCount);
    const float perFrame = g_frameCount == 0 ? 0.0f : float(entry->calls) / float(g_frameCount);
    // Two decimals are cut, not rounded: 33 calls in 32 frames are 1.03125, so 103 hundredths,
    // printed as 1.03. The added zero keeps that from reading 1.3.
    const int64 hundredths = int64(perFrame * 100.0f);
    const int64 fraction = hundredths % 100;

    std::string line = " -  " + Right(entry->calls, 7);
    line += "| " + Right(hundredths / 100, 4) + "." + (fraction < 10 ? "0" : "") + std::to_string(fraction);
    line += " | " + Right(entry->calls == 0 ? 0.0 : entry->total / entry->calls * 1000.0, 12);
    line += " | " + Right(g_frameCount == 0 ? 0.0 : entry->total / frames * 1000.0, 12);
    line += " | " + Right(entry->max * 1000.0, 12);
    line += " | " + Right(entry->last * 1000.0, 12);
    line += "\n";
    AppendAscii(out, line);
    return true;
}

void FrameProfiler::BuildReport(WString& out)
{
    out.clear();
    const double fps = g_frameTimeTotal > 0.0 ? double(g_frameCount) / g_frameTimeTotal : 0.0;
    const double msPerFrame = g_frameCount == 0 ? 0.0 : g_frameTimeTotal / g_frameCount * 1000.0;
    const double burnedPerFrame = g_frameCount == 0 ? 0.0 : g_burnedTotal / g_frameCount;

    std::string summary = kRule + "\n";
    summary += "Profiling results (" + std::to_string(kReportFps) + " FPS wanted)\n";
    summary += " - #Frames     :" + Right(g_frameCount, 10) + "\n";
    summary += " - avg Fps     :" + Right(fps, 10) + "\n";
    summary += " - avg ms/Frame:" + Right(msPerFrame, 10) + "\n";
    summary += " - burned ms/F :" + Right(burnedPerFrame, 10) + "\n";
    summary += kRule + "\n";
    AppendAscii(out, summary);
    AppendColumnHeader(out);

    const SectionMap& sections = Sections();
    STDvector<WString> names;
    names.reserve(sections.size());
    for (const auto& [name, entry] : sections)
        names.push_back(name);
    // The hash map gives no dependable order, so the rows are sorted by name.
    std::sort(names.begin(), names.end());

    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // With 45 names the header stands above the first row and again before rows 20 and 40,
        // counted from 0.
        if (i > 0 && i % kRowsPerHeader == 0)
        {
            out += u"\n";
            AppendColumnHeader(out);
        }
        AppendRow(names[i], out);
    }
}
