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

// One round of a path against its reference: both run, first in turns, so that neither always
// finds the caches the other warmed; their seconds add to path and plain.
template <class Path, class Plain>
void TimeRound(bool& pathFirst, double& path, double& plain, Path&& runPath, Plain&& runPlain)
{
    for (int turn = 0; turn < 2; ++turn)
    {
        const Clock::time_point start = Clock::now();
        if (pathFirst == (turn == 0))
        {
            runPath();
            path += Seconds(start);
        }
        else
        {
            runPlain();
            plain += Seconds(start);
        }
    }
    pathFirst = !pathFirst;
}
} // namespace bench
