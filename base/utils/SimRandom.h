#pragma once
// The simulation's own 15-bit random source (0 .. 32767, the engine's linear congruential
// step), apart from the engine's: particles and graphics options never move the
// simulation's draws, so a seeded game replays the same. Main thread only.
#include "base/utils/Types.h"

class SimRandom
{
public:
    static constexpr int32 kMax = 32767;

    // 0 .. 32767.
    static int32 Next();
    static void Seed(uint32 seed);

    // One draw in [0, 1].
    static float Unit() { return static_cast<float>(Next()) / static_cast<float>(kMax); }
    // One draw in [-1, 1].
    static float Signed() { return static_cast<float>(Next()) * 2.0f / static_cast<float>(kMax) - 1.0f; }
    // One in n: true when a draw modulo n is 0; n below 1 counts as 1.
    static bool OneIn(int32 n);
};
