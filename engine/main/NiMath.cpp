/*
 * Scalar square roots, arc tangents and arc cosines, some exact and some traded for speed. The two
 * arc tangents divide once and correct by quadrant, so the ratio they approximate stays within -1
 * to 1. The table square root works on the bits of a float: NiBuildSqrtTable fills the mantissas
 * and NiTableSqrt halves the exponent, so the layout of the one must match the index of the other.
 */
#include "engine/main/NiMath.h"

#include <bit>
#include <cmath>

#include "engine/main/EngineSqrtTable.h"

float FloatSqrt(float value)
{
    return std::sqrt(value);
}

float NiQuickAtan2(float y, float x)
{
    // 0/0 would make a NaN.
    if (x == 0.0f && y == 0.0f)
        return 0.0f;
    // Octant-wise linear pieces in units of a quarter turn's half.
    float eighths;
    // Example: y = 1, x = -2 takes the branch 4 - 1/2 = 3.5 eighths, just short of the half turn
    // at 4.
    if (x > 0.0f)
    {
        if (y > 0.0f)
            eighths = (x > y) ? y / x : 2.0f - x / y;
        else
            eighths = (x > -y) ? y / x : 6.0f + x / (-y);
    }
    else
    {
        if (y > 0.0f)
            eighths = (-x > y) ? 4.0f - y / (-x) : 2.0f + (-x) / y;
        else
            eighths = (-x > -y) ? 4.0f + y / x : 6.0f - x / y;
    }
    const float quarterPi = std::bit_cast<float>(std::uint32_t{0x3F490FDB});
    return eighths * quarterPi;
}

namespace
{
float AtanPolynomial(float t)
{
    const float c1 = std::bit_cast<float>(std::uint32_t{0x3F7FF738});
    const float c3 = -std::bit_cast<float>(std::uint32_t{0x3EA91D04});
    const float c5 = std::bit_cast<float>(std::uint32_t{0x3E3876E2});
    const float c7 = -std::bit_cast<float>(std::uint32_t{0x3DAE5A36});
    const float c9 = std::bit_cast<float>(std::uint32_t{0x3CAAAE5F});
    const float t2 = t * t;
    return t * (c1 + t2 * (c3 + t2 * (c5 + t2 * (c7 + t2 * c9))));
}
} // namespace

float NiFastAtan2(float y, float x)
{
    if (x == 0.0f && y == 0.0f)
        return 0.0f;
    float result;
    if (std::fabs(x) < std::fabs(y))
    {
        // Dividing by the larger magnitude keeps t inside the polynomial's range; the result is
        // then the complement to a quarter turn.
        const float t = x / y;
        if (t > 0.0f)
            result = kNiHalfPi - AtanPolynomial(t);
        else if (t < 0.0f)
            result = -kNiHalfPi - AtanPolynomial(t);
        else
            result = (y > 0.0f) ? kNiHalfPi : -kNiHalfPi;
    }
    else
    {
        const float t = y / x;
        // y = 0 with a negative x would pass both sign tests further down uncorrected, so pi is
        // returned here.
        if (t == 0.0f)
            return (x > 0.0f) ? 0.0f : kNiPi;
        result = AtanPolynomial(t);
    }
    // The ratio is the same for opposite points, so the left half plane is shifted by half a turn
    // towards the sign of y.
    if (x < 0.0f)
    {
        if (y < 0.0f)
            result -= kNiPi;
        else if (y > 0.0f)
            result += kNiPi;
    }
    return result;
}

float NiClampedAcos(float value)
{
    if (value <= -1.0f)
        return kNiPi;
    if (value >= 1.0f)
        return 0.0f;
    return std::acos(value);
}

float NiAcos(float value)
{
    return std::acos(value);
}

void NiBuildSqrtTable(std::uint32_t* table)
{
    for (std::uint32_t i = 0; i < 128; ++i)
    {
        // i fills the top seven mantissa bits: low is 1 + i/128, high is twice that. Both roots
        // lie in [1, 2), so their exponent is known and only the mantissa is stored.
        const float low = std::bit_cast<float>((i | 0x3F80u) << 16);
        const float high = std::bit_cast<float>((i | 0x4000u) << 16);
        table[i] = std::bit_cast<std::uint32_t>(std::sqrt(low)) & 0x7FFFFFu;
        table[128 + i] = std::bit_cast<std::uint32_t>(std::sqrt(high)) & 0x7FFFFFu;
    }
}

float NiTableSqrt(float value, const std::uint32_t* table)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    if (bits == 0)
        return 0.0f;
    // Example: 0.5 has exponent -1, which is odd, so it reads entry 128 (the mantissa of sqrt 2)
    // and shifts to -1, giving about 0.707.
    const std::int32_t exponent = static_cast<std::int32_t>(bits >> 23) - 127;
    std::uint32_t mantissa = bits & 0x7FFFFFu;
    if (exponent & 1)
        mantissa |= 0x800000u;
    // The arithmetic shift floors: an odd exponent moves its extra factor 2 into the
    // upper half of the table.
    const std::uint32_t resultExponent = static_cast<std::uint32_t>((exponent >> 1) + 127);
    return std::bit_cast<float>((resultExponent << 23) | table[mantissa >> 16]);
}

float NiTableSqrt(float value)
{
    return NiTableSqrt(value, GetEngineSqrtTable());
}
