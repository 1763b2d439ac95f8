#include "engine/main/NiPoint3.h"

#include "engine/main/NiMath.h"

const NiPoint3 NiPoint3::ZERO(0.0f, 0.0f, 0.0f);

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

NiPoint3& NiPoint3::operator*=(float s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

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
