/*
 * Steps a 32-bit state that wraps on overflow; a draw is its bits 16 to 30, so state 1 first gives
 * 16838.
 */
#include "engine/main/NiRandom.h"

namespace
{
std::uint32_t g_state = 1;
} // namespace

std::int32_t NiRandom::Next()
{
    g_state = g_state * 1103515245u + 12345u;
    return static_cast<std::int32_t>((g_state / 65536u) % 32768u);
}

void NiRandom::Seed(std::uint32_t seed)
{
    g_state = seed;
}

std::uint32_t NiRandom::State()
{
    return g_state;
}
