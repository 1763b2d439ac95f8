#pragma once
// The game with the frame limiter's clock in the caller's hands: a wait moves the clock on by
// what it waits, so every frame is one tick of the event system and none sleeps. For runs of
// the whole game in process (the airline path, the airline's benchmarks).
#include "game/app/Game.h"

namespace apptest
{
class TestClockGame : public Game
{
public:
    float ReadClock() override { return static_cast<float>(m_dClock); }
    void WaitFor(float seconds) override { m_dClock += seconds; }
    void SleepFor(uint32 milliseconds) override { m_dClock += milliseconds / 1000.0; }

    double m_dClock = 0.0;
};
} // namespace apptest
