/*
 * Builds, converts, combines and interpolates rotation quaternions. FromAngleAxis and FromRotation
 * fill a quaternion, and ToAngleAxis and ToRotation read it back, expecting unit length. Squad
 * nests three FastSlerp calls, each of which ends in FastNormalize, while Intermediate uses Log
 * and Exp to make Squad's inner control points.
 */
#include "engine/main/NiRotQuat.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/main/NiMath.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"

const NiRotQuat NiRotQuat::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);

namespace
{
constexpr float Bits(std::uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

// x0 = 0.959066; r = 1.000311 / sqrt(x0) and e = -0.5 * 1.000311 / (x0 sqrt(x0)),
// evaluated in float (1.0214352 and -0.5325156).
constexpr float kFastNormX0 = Bits(0x3F758559);
// Root and slope describe the tangent at x0 to 1.000311 / sqrt(m), which spares FastNormalize a
// square root. For m = 1 it gives 1.0214352 - 0.5325156 * 0.040934, about 0.99964.
constexpr float kFastNormRoot = Bits(0x3F82BE63);
constexpr float kFastNormSlope = Bits(0xBF0852F1);

float SnappedToZero(float v)
{
    return (v != 0.0f && std::fabs(v) <= 1e-8f) ? 0.0f : v;
}
} // namespace

float NiRotQuat::FastNormalizeRoot()
{
    return kFastNormRoot;
}

float NiRotQuat::FastNormalizeSlope()
{
    return kFastNormSlope;
}

// The product turns by o first and then by this, the same order as the matrix product.
NiRotQuat NiRotQuat::operator*(const NiRotQuat& o) const
{
    return NiRotQuat(w * o.w - x * o.x - y * o.y - z * o.z, //
                     w * o.x + x * o.w + y * o.z - z * o.y, //
                     w * o.y + y * o.w + z * o.x - x * o.z, //
                     w * o.z + z * o.w + x * o.y - y * o.x);
}

float NiRotQuat::Dot(const NiRotQuat& p, const NiRotQuat& q)
{
    return p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
}

NiRotQuat NiRotQuat::Conjugate(const NiRotQuat& q)
{
    return NiRotQuat(q.w, -q.x, -q.y, -q.z);
}

void NiRotQuat::FromAngleAxis(float angle, const NiPoint3& axis)
{
    const float half = angle * 0.5f;
    const float s = std::sin(half);
    w = std::cos(half);
    x = s * axis.x;
    y = s * axis.y;
    z = s * axis.z;
}

void NiRotQuat::ToAngleAxis(float& angle, NiPoint3& axis) const
{
    const float length = std::sqrt(x * x + y * y + z * z);
    // With a vector part this short the direction is mostly rounding noise, and at length 0 the
    // divisions below would give NaNs.
    if (length < 0.001f)
    {
        angle = 0.0f;
        axis = NiPoint3::ZERO;
        return;
    }
    angle = 2.0f * NiClampedAcos(w);
    axis = NiPoint3(x / length, y / length, z / length);
}

void NiRotQuat::FromRotation(const NiRotMatrix& matrix)
{
    const auto& m = matrix.m_afEntry;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    // For a unit quaternion the trace is 4w^2 - 1, so s is 2w and each off-diagonal difference is
    // 4w times one component. A positive trace means w is above 0.5, which keeps the divisor well
    // away from zero.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f);
        w = s * 0.5f;
        const float f = 0.5f / s;
        x = (m[2][1] - m[1][2]) * f;
        y = (m[0][2] - m[2][0]) * f;
        z = (m[1][0] - m[0][1]) * f;
        return;
    }
    int i = 0;
    if (m[1][1] > m[0][0])
        i = 1;
    if (m[2][2] > m[i][i])
        i = 2;
    // Here i marks the largest diagonal entry, hence the largest vector component, to divide by.
    // The cyclic order of j and k keeps the sign of w right. A half turn about x has the diagonal
    // (1, -1, -1): i = 0, s = 2, x = 1, w = 0.
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    const float s = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0f);
    float* const vector[3] = {&x, &y, &z};
    *vector[i] = s * 0.5f;
    const float f = 0.5f / s;
    w = (m[k][j] - m[j][k]) * f;
    *vector[j] = (m[j][i] + m[i][j]) * f;
    *vector[k] = (m[k][i] + m[i][k]) * f;
}

void NiRotQuat::ToRotation(NiRotMatrix& matrix) const
{
    matrix = NiRotMatrix(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - w * z), 2.0f * (x * z + w * y),
                         2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x),
                         2.0f * (x * z - w * y), 2.0f * (y * z + w * x), 1.0f - 2.0f * (x * x + y * y));
}

void NiRotQuat::Normalize()
{
    const float length = std::sqrt(w * w + x * x + y * y + z * z);
    // Dividing by zero would turn a zero quaternion into NaNs.
    if (length == 0.0f)
        return;
    w /= length;
    x /= length;
    y /= length;
    z /= length;
}

void NiRotQuat::FastNormalize()
{
    const float m = w * w + x * x + y * y + z * z;
    float f = kFastNormRoot + kFastNormSlope * (m - kFastNormX0);
    // The tangent drifts from the curve as m shrinks, so short inputs repeat the step on m * f *
    // f, the squared length reached so far.
    if (m <= Bits(0x3F6A4B55))
    {
        f = f * (kFastNormRoot + kFastNormSlope * (m * (f * f) - kFastNormX0));
        if (m <= Bits(0x3F26F151))
            f = f * (kFastNormRoot + kFastNormSlope * (m * (f * f) - kFastNormX0));
    }
    w *= f;
    x *= f;
    y *= f;
    z *= f;
}

NiRotQuat NiRotQuat::Log(const NiRotQuat& q)
{
    const float angle = NiClampedAcos(q.w);
    const float s = std::sin(angle);
    // angle / s tends to 1 as the angle goes to 0, where the division itself would be 0 / 0. Exp
    // guards s / a likewise.
    const float k = (std::fabs(s) < 0.001f) ? 1.0f : angle / s;
    return NiRotQuat(0.0f, k * q.x, k * q.y, k * q.z);
}

NiRotQuat NiRotQuat::Exp(const NiRotQuat& q)
{
    const float a = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    const float s = std::sin(a);
    const float k = (std::fabs(s) < 0.001f) ? 1.0f : s / a;
    return NiRotQuat(std::cos(a), k * q.x, k * q.y, k * q.z);
}

NiRotQuat NiRotQuat::FastSlerp(float t, const NiRotQuat& p, const NiRotQuat& q)
{
    const float d = Dot(p, q);
    const float one = 1.0f - Bits(0x3F52A2D1) * d;
    const float k = Bits(0x3F15E2D1) * (one * one);
    float tc;
    // A plain blend moves unevenly along the arc, so a cubic adjusts t, more strongly the smaller
    // d is. The second half mirrors the first: tc is exactly 0, 0.5 and 1 at t = 0, 0.5 and 1.
    if (t <= 0.5f)
    {
        tc = t * (k * (t * (2.0f * t - 3.0f) + 1.0f) + 1.0f);
    }
    else
    {
        const float u = 1.0f - t;
        tc = 1.0f - u * (k * (u * (2.0f * u - 3.0f) + 1.0f) + 1.0f);
    }
    NiRotQuat result = p + (q - p) * tc;
    result.FastNormalize();
    return result;
}

NiRotQuat NiRotQuat::Squad(float t, const NiRotQuat& p, const NiRotQuat& a, const NiRotQuat& b, const NiRotQuat& q)
{
    // The outer weight is 0 at both ends, so the curve passes through p and q, and peaks at 0.5
    // for t = 0.5.
    return FastSlerp(2.0f * t * (1.0f - t), FastSlerp(t, p, q), FastSlerp(t, a, b));
}

NiRotQuat NiRotQuat::Intermediate(const NiRotQuat& previous, const NiRotQuat& current, const NiRotQuat& next)
{
    const NiRotQuat inverse = Conjugate(current);
    // When previous and next lie symmetrically around current, the two logs cancel and the result
    // is current itself.
    return current * Exp((Log(inverse * next) + Log(inverse * previous)) * -0.25f);
}

void NiRotQuat::SnapToZero()
{
    w = SnappedToZero(w);
    x = SnappedToZero(x);
    y = SnappedToZero(y);
    z = SnappedToZero(z);
}

void NiRotQuat::LoadBinary(NiSceneStream& stream)
{
    // Reads through &w as an array of four, so w, x, y, z must stay adjacent and in this order.
    stream.ReadFloats(&w, 4);
}

void NiRotQuat::SaveBinary(NiSceneStream& stream)
{
    SnapToZero();
    stream.WriteFloats(&w, 4);
}

char* NiRotQuat::ViewerString(const char* label) const
{
    return NiFormatViewerString("%s: (w=%g,x=%g,y=%g,z=%g)", label, w, x, y, z);
}
