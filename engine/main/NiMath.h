#pragma once
// Engine constants and the fast scalar approximations used in per-frame code.

// The float nearest to pi; half and double are derived from it in float arithmetic.
inline constexpr float kNiPi = 3.14159265358979323846f;
inline constexpr float kNiHalfPi = kNiPi * 0.5f;
inline constexpr float kNiTwoPi = kNiPi + kNiPi;

// Single-precision square root.
float FloatSqrt(float value);

// Piecewise-linear arc tangent: one division, result in (-pi/4, 7pi/4]. The origin is
// not a meaningful input.
float NiQuickAtan2(float y, float x);

// Polynomial arc tangent, error about 1e-5 rad, result in (-pi, pi]; (0, 0) gives 0.
float NiFastAtan2(float y, float x);

// Arc cosine with its argument clamped to [-1, 1].
float NiClampedAcos(float value);
