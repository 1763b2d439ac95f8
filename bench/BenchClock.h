#pragma once

#include <chrono>

namespace bench
{
using Clock = std::chrono::steady_clock;

// Seconds since start, for the sides a benchmark times by hand.
inline double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}
} // namespace bench
