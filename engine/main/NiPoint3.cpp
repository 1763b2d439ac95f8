/*
 * Holds the vector arithmetic, streaming and text form that are not inline; UnitCross builds on
 * Cross and Normalize, which in turn relies on Length.
 */
#include "engine/main/NiPoint3.h"

#include "engine/main/NiMath.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"

// The constexpr constructor makes these constants ready before any dynamic initialiser runs.
const NiPoint3 NiPoint3::ZERO(0.0f, 0.0f, 0.0f);
const NiPoint3 NiPoint3::UNIT_X(1.0f, 0.0f, 0.0f);
const NiPoint3 NiPoint3::UNIT_Y(0.0f, 1.0f, 0.0f);
const NiPoint3 NiPoint3::UNIT_Z(0.0f, 0.0f, 1.0f);
const NiPoint3 NiPoint3::UNIT_ALL(1.0f, 1.0f, 1.0f);

NiPoint3& NiPoint3::operator+=(const NiPoint3& o)
{
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
}

NiPoint3& NiPoint3::operator-=(const NiPoint3& o)
{
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
}

// s is a copy, so p *= p.x scales all three fields by the old x.
NiPoint3& NiPoint3::operator*=(float s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

// Order matters: UNIT_X cross UNIT_Y is UNIT_Z, and swapping them flips the sign.
NiPoint3 NiPoint3::Cross(const NiPoint3& o) const
{
    return NiPoint3(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
}

NiPoint3 NiPoint3::UnitCross(const NiPoint3& o) const
{
    NiPoint3 cross = Cross(o);
    cross.Normalize();
    return cross;
}

float NiPoint3::Length() const
{
    return FloatSqrt(SqrLength());
}

float NiPoint3::Normalize()
{
    const float length = Length();
    // Keeps tiny lengths out of the division; (3,0,4) passes, becomes about (0.6,0,0.8) and
    // returns 5.
    if (length > 1e-6f)
    {
        x /= length;
        y /= length;
        z /= length;
        return length;
    }
    x = y = z = 0.0f;
    return 0.0f;
}

void NiPoint3::LoadBinary(NiSceneStream& stream)
{
    // Treats x, y and z as three consecutive floats, so their declaration order is also the file
    // order.
    stream.ReadFloats(&x, 3);
}

void NiPoint3::SaveBinary(NiSceneStream& stream) const
{
    stream.WriteFloats(&x, 3);
}

char* NiPoint3::ViewerString(const char* label) const
{
    return NiFormatViewerString("%s = (%g,%g,%g)", label, x, y, z);
}
