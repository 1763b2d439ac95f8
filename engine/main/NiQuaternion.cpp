/*
 * Implements quaternion products, normalisation, interpolation and conversion to a matrix. Slerp
 * bends its parameter with a polynomial, blends the inputs linearly and relies on FastNormalize to
 * bring the shortened result back near unit length, which ToRotation needs.
 */
#include "engine/main/NiQuaternion.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/main/NiRotMatrix.h"

// The constexpr constructor makes this a constant initialisation, so other static initialisers can
// already use it.
const NiQuaternion NiQuaternion::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);

namespace
{
// Takes the exact bit pattern, so no decimal rounding can shift a constant.
float Bits(std::uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

// First-order expansion of 1/sqrt(s) around s = L, with a small gain C.
struct FastNormalizeConstants
{
    float l = Bits(0x3F758559);
    float a = 0.0f;
    float b = 0.0f;

    FastNormalizeConstants()
    {
        const float c = Bits(0x3F800A31);
        const float rootL = std::sqrt(l);
        a = c / rootL;
        // The slope of 1/sqrt(s) at L is -1 / (2 * L * sqrt(L)); a is the value there, both scaled
        // by C.
        b = c * (-0.5f / (rootL * l));
    }
};

const FastNormalizeConstants& Constants()
{
    static const FastNormalizeConstants constants;
    return constants;
}
} // namespace

// The order of the factors matters: swapping them flips the sign of the cross-product terms.
NiQuaternion NiQuaternion::operator*(const NiQuaternion& o) const
{
    return NiQuaternion(w * o.w - x * o.x - y * o.y - z * o.z, //
                        w * o.x + x * o.w + y * o.z - z * o.y, //
                        w * o.y + y * o.w + z * o.x - x * o.z, //
                        w * o.z + z * o.w + x * o.y - y * o.x);
}

float NiQuaternion::Dot(const NiQuaternion& p, const NiQuaternion& q)
{
    return p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
}

void NiQuaternion::Normalize()
{
    // The length must not be zero, as each component is divided by it.
    const float length = std::sqrt(w * w + x * x + y * y + z * z);
    w /= length;
    x /= length;
    y /= length;
    z /= length;
}

void NiQuaternion::FastNormalize()
{
    const FastNormalizeConstants& k = Constants();
    const float s = w * w + x * x + y * y + z * z;
    float factor = k.a + k.b * (s - k.l);
    if (s <= Bits(0x3F6A4B55))
    {
        // A short input lies too far from L for one pass. s * factor * factor is the squared
        // length after the first scaling, so the same line is applied to that; still shorter
        // inputs get a third pass.
        factor = factor * (k.a + k.b * (s * (factor * factor) - k.l));
        if (s <= Bits(0x3F26F151))
            factor = factor * (k.a + k.b * (s * (factor * factor) - k.l));
    }
    w *= factor;
    x *= factor;
    y *= factor;
    z *= factor;
}

NiQuaternion NiQuaternion::Slerp(float t, const NiQuaternion& p, const NiQuaternion& q)
{
    const float d = Dot(p, q);
    const float k = 1.0f - Bits(0x3F52A2D1) * d;
    const float m = Bits(0x3F15E2D1) * (k * k);
    float tc;
    if (t <= 0.5f)
    {
        // The correction t * (2t - 3) + 1 is zero at t = 0.5, so both halves meet at tc = 0.5. At
        // t = 0.25 it is 0.375, giving 0.25 * (1 + 0.375 * m); the other branch mirrors this, so t
        // = 0.75 gives one minus that.
        tc = t * (1.0f + m * (t * (2.0f * t - 3.0f) + 1.0f));
    }
    else
    {
        const float u = 1.0f - t;
        tc = 1.0f - u * (1.0f + m * (u * (2.0f * u - 3.0f) + 1.0f));
    }
    NiQuaternion result = p + (q - p) * tc;
    result.FastNormalize();
    return result;
}

// Expects unit length, as nothing here divides by it. A quarter turn about z, w = z = 0.7071,
// gives about 0, -1, 0 as the first three values and 1, 0, 0 as the next.
void NiQuaternion::ToRotation(NiRotMatrix& matrix) const
{
    matrix = NiRotMatrix(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y),
                         2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x),
                         2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y));
}
