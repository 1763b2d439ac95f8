/*
 * Helpers for angles in radians, headings, distances and simple 3D geometry. HeadingBetweenPoints
 * and MeanAngle pass their results through WrapAngle, while HeadingOfVector returns a signed angle
 * that is not wrapped.
 */
#include "base/utils/MathFunctions.h"

#include <cmath>

#include "engine/main/NiPlaneEq.h"

float FloatAbs(float value)
{
    return std::fabs(value);
}

float FloatCos(float value)
{
    return std::cos(value);
}

float Atan2(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

void WrapAngle(float& angle)
{
    // Whole-turn steps cannot move an infinite or very large angle; such values are
    // reduced first so that the loops below always end.
    if (!std::isfinite(angle))
    {
        angle = 0.0f;
        return;
    }
    if (FloatAbs(angle) > 1024.0f * TWO_PI)
        angle = std::fmod(angle, TWO_PI);
    while (angle >= TWO_PI)
        angle -= TWO_PI;
    while (angle < 0.0f)
        angle += TWO_PI;
}

// A very small x is treated as a vertical vector: (0, 1) gives -HALF_PI, and the zero vector gives
// 0.
float HeadingOfVector(float x, float y)
{
    if (FloatAbs(x) >= 0.0001f)
        return -NiQuickAtan2(y, x);
    if (y == 0.0f)
        return 0.0f;
    return y > 0.0f ? -HALF_PI : HALF_PI;
}

float HeadingBetweenPoints(const NiPoint3& a, const NiPoint3& b)
{
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    const float length = FloatSqrt(dx * dx + dy * dy);
    if (length > 1e-6f)
    {
        dx /= length;
        dy /= length;
    }
    else
    {
        dx = dy = 0.0f;
    }
    // The arguments are swapped, so the angle is measured from the y axis. With a one unit along y
    // from b, Atan2(0, 1) is 0 and the heading wraps to three quarters of a turn; coinciding
    // points give the same.
    float heading = Atan2(dx, dy) - HALF_PI;
    WrapAngle(heading);
    return heading;
}

float MeanAngle(float a, float b)
{
    if (FloatAbs(a - b) <= PI)
        return (a + b) / 2.0f;
    const float high = a > b ? a : b;
    const float low = a > b ? b : a;
    // The mean is taken across the zero direction. In degrees, 350 and 10 give 350 + (360 - 350 +
    // 10) / 2 = 360, which wraps to 0.
    float mean = high + (TWO_PI - high + low) / 2.0f;
    WrapAngle(mean);
    return mean;
}

uint64 SquaredDifference(int32 a, int32 b)
{
    // The widest difference, 2^32 - 1, needs 64 bits, and its square still fits in uint64.
    const int64 d = static_cast<int64>(a) - b;
    const uint64 magnitude = static_cast<uint64>(d < 0 ? -d : d);
    return magnitude * magnitude;
}

NiPoint3 AddRotatedOffset(const NiPoint3& origin, float angle, const NiPoint3& offset)
{
    NiRotMatrix rotation;
    rotation.SetRotationZ(angle);
    return origin + rotation * offset;
}

float TiltAfterRoll(const NiPoint3& axis, float angle)
{
    const NiPoint3 up(0.0f, 0.0f, 1.0f);
    // This is the part of up at right angles to the axis.
    NiPoint3 u = axis.Cross(up.Cross(axis));
    const float heading = HeadingOfVector(u.x, u.y);
    NiRotMatrix roll;
    roll.SetAxisAngle(angle - heading, axis.x, axis.y, axis.z);
    u = roll * u;
    u.Normalize();
    // Rounding may carry the cosine just past 1.
    return NiClampedAcos(-up.Dot(u)) - HALF_PI;
}

bool IntersectLinePlane(const NiPoint3& direction, const NiPlaneEq& plane, NiPoint3& point,
                        const NiPoint3& origin)
{
    // f is 0 when the line runs parallel to the plane; point is then left unchanged. Otherwise the
    // hit may also lie behind origin, as the factor can be negative.
    const float f = plane.m_kNormal.Dot(direction);
    if (f == 0.0f)
        return false;
    point = origin + direction * (-(plane.m_kNormal.Dot(origin) - plane.m_fConstant) / f);
    return true;
}

NiRotMatrix QuaternionToMatrix(const NiRotQuat& q)
{
    NiRotMatrix matrix;
    q.ToRotation(matrix);
    return matrix;
}
