/*
 * Advances one shared 32-bit state per draw and returns its bits 16 to 30; from state 1 the first
 * draw is 16838.
 */
#include "base/utils/SimRandom.h"

namespace
{
uint32 g_simRandomState = 1;
} // namespace

int32 SimRandom::Next()
{
    g_simRandomState = g_simRandomState * 1103515245u + 12345u;
    return static_cast<int32>((g_simRandomState / 65536u) % 32768u);
}

void SimRandom::Seed(uint32 seed)
{
    g_simRandomState = seed;
}

bool SimRandom::OneIn(int32 n)
{
    return Next() % (n < 1 ? 1 : n) == 0;
}
