#pragma once
// Row-major 3x3 rotation matrix acting on column vectors (M * v).
#include "engine/main/NiPoint3.h"

class NiRotMatrix
{
public:
    // m_afEntry[row][column]; a default matrix is all zeros.
    float m_afEntry[3][3] = {};

    constexpr NiRotMatrix() = default;
    constexpr NiRotMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                          float m21, float m22)
        : m_afEntry{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}}
    {
    }

    float GetEntry(int row, int column) const { return m_afEntry[row][column]; }
    void SetEntry(int row, int column, float value) { m_afEntry[row][column] = value; }

    void SetIdentity();
    bool operator==(const NiRotMatrix& o) const;
    bool operator!=(const NiRotMatrix& o) const { return !(*this == o); }

    NiRotMatrix operator*(const NiRotMatrix& o) const;
    NiPoint3 operator*(const NiPoint3& p) const;

    void SetRotationX(float angle);
    void SetRotationY(float angle);
    void SetRotationZ(float angle);
    // Rotation by angle about the axis (x, y, z), which must be of unit length.
    void SetAxisAngle(float angle, float x, float y, float z);

    // Rz(z) * Ry(y) * Rx(x).
    void FromAnglesZYX(float z, float y, float x);
    // The angles of the matrix read as Rz * Ry * Rx. At the poles (y = +-pi/2) the
    // split between z and x is lost: x becomes 0 and the answer is false.
    bool ToAnglesZYX(float& z, float& y, float& x) const;

    static const NiRotMatrix IDENTITY;
};
