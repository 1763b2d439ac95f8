/*
 * Keeps the recorded lines in one list shared by the whole process; switching the record off also
 * discards lines that Take has not fetched.
 */
#include "support/CallRecord.h"

namespace
{
bool g_bCallRecordOn = false;
std::vector<std::string>& CallLines()
{
    static std::vector<std::string> s_lines;
    return s_lines;
}
} // namespace

void CallRecord::Enable(bool on)
{
    g_bCallRecordOn = on;
    if (!on)
        CallLines().clear();
}

bool CallRecord::IsEnabled()
{
    return g_bCallRecordOn;
}

void CallRecord::Add(std::string_view call, std::uint32_t id)
{
    if (!g_bCallRecordOn)
        return;
    std::string line(call);
    line += ' ';
    line += std::to_string(id);
    CallLines().push_back(std::move(line));
}

std::vector<std::string> CallRecord::Take()
{
    std::vector<std::string> out;
    // The swap hands the lines over without copying and leaves the list empty.
    out.swap(CallLines());
    return out;
}
