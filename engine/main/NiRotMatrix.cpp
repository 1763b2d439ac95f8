#include "engine/main/NiRotMatrix.h"

#include <cmath>

#include "engine/main/NiMath.h"

const NiRotMatrix NiRotMatrix::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);

void NiRotMatrix::SetIdentity()
{
    *this = IDENTITY;
}

bool NiRotMatrix::operator==(const NiRotMatrix& o) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m_afEntry[r][c] != o.m_afEntry[r][c])
                return false;
    return true;
}

NiRotMatrix NiRotMatrix::operator*(const NiRotMatrix& o) const
{
    const auto& a = m_afEntry;
    const auto& b = o.m_afEntry;
    return NiRotMatrix(a[0][0] * b[0][0] + a[0][1] * b[1][0] + a[0][2] * b[2][0],
                       a[0][0] * b[0][1] + a[0][1] * b[1][1] + a[0][2] * b[2][1],
                       a[0][0] * b[0][2] + a[0][1] * b[1][2] + a[0][2] * b[2][2],
                       a[1][0] * b[0][0] + a[1][1] * b[1][0] + a[1][2] * b[2][0],
                       a[1][0] * b[0][1] + a[1][1] * b[1][1] + a[1][2] * b[2][1],
                       a[1][0] * b[0][2] + a[1][1] * b[1][2] + a[1][2] * b[2][2],
                       a[2][0] * b[0][0] + a[2][1] * b[1][0] + a[2][2] * b[2][0],
                       a[2][0] * b[0][1] + a[2][1] * b[1][1] + a[2][2] * b[2][1],
                       a[2][0] * b[0][2] + a[2][1] * b[1][2] + a[2][2] * b[2][2]);
}

NiPoint3 NiRotMatrix::operator*(const NiPoint3& p) const
{
    const auto& a = m_afEntry;
    return NiPoint3(a[0][0] * p.x + a[0][1] * p.y + a[0][2] * p.z,
                    a[1][0] * p.x + a[1][1] * p.y + a[1][2] * p.z,
                    a[2][0] * p.x + a[2][1] * p.y + a[2][2] * p.z);
}

void NiRotMatrix::SetRotationX(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    *this = NiRotMatrix(1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c);
}

void NiRotMatrix::SetRotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    *this = NiRotMatrix(c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c);
}

void NiRotMatrix::SetRotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    *this = NiRotMatrix(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

void NiRotMatrix::SetAxisAngle(float angle, float x, float y, float z)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float k = 1.0f - c;
    *this = NiRotMatrix(c + k * x * x, s * z + k * x * y, k * x * z - s * y, //
                        k * x * y - s * z, c + k * y * y, s * x + k * y * z, //
                        k * x * z + s * y, k * y * z - s * x, c + k * z * z);
}

void NiRotMatrix::FromAnglesZYX(float z, float y, float x)
{
    NiRotMatrix rz, ry, rx;
    rz.SetRotationZ(z);
    ry.SetRotationY(y);
    rx.SetRotationX(x);
    *this = rz * (ry * rx);
}

bool NiRotMatrix::ToAnglesZYX(float& z, float& y, float& x) const
{
    const float m20 = m_afEntry[2][0];
    if (m20 <= -1.0f)
        y = -kNiHalfPi;
    else if (m20 >= 1.0f)
        y = kNiHalfPi;
    else
        y = std::asin(m20);

    if (y < kNiHalfPi)
    {
        if (y > -kNiHalfPi)
        {
            z = -NiFastAtan2(m_afEntry[1][0], m_afEntry[0][0]);
            x = -NiFastAtan2(m_afEntry[2][1], m_afEntry[2][2]);
            return true;
        }
        z = NiFastAtan2(-m_afEntry[0][1], m_afEntry[0][2]);
        x = 0.0f;
        return false;
    }
    z = -NiFastAtan2(-m_afEntry[0][1], m_afEntry[0][2]);
    x = 0.0f;
    return false;
}
