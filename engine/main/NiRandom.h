#pragma once
// The engine's one random source: the classic linear congruential generator
// (next = next * 1103515245 + 12345, result (next / 65536) mod 32768), seeded 1 at start.
// Simulations draw from it in a fixed order, so a seed replays a run exactly. One per
// process, used from the scene thread only.
#include <cstdint>

class NiRandom
{
public:
    static constexpr std::int32_t kMax = 32767;

    // 0 .. 32767. Inline: a location's grass alone draws about a million times per load.
    static std::int32_t Next()
    {
        s_uiState = s_uiState * 1103515245u + 12345u;
        return static_cast<std::int32_t>((s_uiState / 65536u) % 32768u);
    }
    static void Seed(std::uint32_t seed) { s_uiState = seed; }
    // The generator's state, which Seed sets again: a user that makes its draws later keeps
    // its place in the sequence and puts the others' place back afterwards.
    static std::uint32_t State() { return s_uiState; }

    // One draw in [0, 1].
    static float Unit() { return static_cast<float>(Next()) * 3.0518509e-05f; }
    // One draw in [-0.5, 0.5].
    static float Centered() { return Unit() - 0.5f; }
    // One draw in [-1, 1].
    static float Signed() { return static_cast<float>(Next()) * 6.1037019e-05f - 1.0f; }

private:
    static inline std::uint32_t s_uiState = 1;
};
