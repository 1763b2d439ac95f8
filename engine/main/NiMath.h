#pragma once
// Engine constants and the fast scalar approximations used in per-frame code.
#include <cstdint>

// The float nearest to pi (4 atan 1); half and double are derived from it in float.
inline constexpr float kNiPi = 3.14159265358979323846f;
inline constexpr float kNiHalfPi = kNiPi * 0.5f;
inline constexpr float kNiTwoPi = kNiPi + kNiPi;

// -1, 0 or 1 after the sign of value.
inline constexpr float NiSign(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

// Single-precision square root.
float FloatSqrt(float value);

// Piecewise-linear arc tangent: one division, result in (-pi/4, 7pi/4]. The origin
// gives 0.
float NiQuickAtan2(float y, float x);

// Polynomial arc tangent, error about 1e-5 rad, result in (-pi, pi]; (0, 0) gives 0.
float NiFastAtan2(float y, float x);

// Arc cosine with its argument clamped to [-1, 1].
float NiClampedAcos(float value);
// Plain arc cosine (no clamping).
float NiAcos(float value);

// Square root from the engine's table: 7 mantissa bits of input precision, no
// square-root instruction. The sign bit is assumed clear.
float NiTableSqrt(float value);

constexpr int kNiSqrtTableSize = 256;
// Fills table: entry i < 128 holds the 23 mantissa bits of sqrt(1 + i/128), entry
// 128 + i those of sqrt(2 (1 + i/128)), each computed in float.
void NiBuildSqrtTable(std::uint32_t* table);
// Square root on an explicit table (the hot loops pass the table they fetched once).
float NiTableSqrt(float value, const std::uint32_t* table);
