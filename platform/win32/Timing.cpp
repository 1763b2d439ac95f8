/*
 * Steady-clock nanoseconds and their fixed rate: a counter difference of 1,500,000 divided by the
 * frequency is 0.0015 seconds.
 */
#include "platform/win32/Win32.h"

#include <chrono>

namespace win32
{
std::int64_t QueryPerformanceCounter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t QueryPerformanceFrequency()
{
    return 1'000'000'000;
}
} // namespace win32
