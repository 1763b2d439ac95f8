#pragma once
// A stopwatch on the performance counter: each reading gives the seconds since the
// previous reading (or since the start).
#include "base/utils/Types.h"

class Timer
{
public:
    Timer() { Init(); }

    void Init();
    // Takes a new start count.
    void Restart();
    double GetElapsed();

private:
    double m_dSecondsPerTick = 0.0;
    int64 m_iLast = 0;
    double m_dElapsed = 0.0;
};
