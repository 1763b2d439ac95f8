#include "engine/main/NiMath.h"

#include <bit>
#include <cmath>
#include <cstdint>

float FloatSqrt(float value)
{
    return std::sqrt(value);
}

float NiQuickAtan2(float y, float x)
{
    // Octant-wise linear pieces in units of a quarter turn's half.
    float eighths;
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
        if (t == 0.0f)
            result = (x > 0.0f) ? 0.0f : kNiPi;
        else
            result = AtanPolynomial(t);
    }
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
