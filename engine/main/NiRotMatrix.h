#pragma once
// Row-major 3x3 rotation matrix acting on column vectors (M * v); products compose
// right to left.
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
    NiPoint3 GetRow(int row) const { return NiPoint3(m_afEntry[row][0], m_afEntry[row][1], m_afEntry[row][2]); }
    NiPoint3 GetColumn(int column) const
    {
        return NiPoint3(m_afEntry[0][column], m_afEntry[1][column], m_afEntry[2][column]);
    }
    // The three vectors become columns 0, 1 and 2.
    void SetColumns(const NiPoint3& c0, const NiPoint3& c1, const NiPoint3& c2);

    void SetIdentity();
    bool operator==(const NiRotMatrix& o) const;
    bool operator!=(const NiRotMatrix& o) const { return !(*this == o); }

    NiRotMatrix operator+(const NiRotMatrix& o) const;
    NiRotMatrix operator-(const NiRotMatrix& o) const;
    NiRotMatrix operator*(float s) const;
    NiRotMatrix operator*(const NiRotMatrix& o) const;
    NiPoint3 operator*(const NiPoint3& p) const;
    // Transpose(this) * p, i.e. the row vector p times this.
    NiPoint3 MulTransposed(const NiPoint3& p) const;
    NiRotMatrix Transpose() const;
    // Transpose(this) * o.
    NiRotMatrix TransposeTimes(const NiRotMatrix& o) const;

    void SetRotationX(float angle);
    void SetRotationY(float angle);
    void SetRotationZ(float angle);
    // Rotation by angle about the axis (x, y, z), which must be of unit length.
    void SetAxisAngle(float angle, float x, float y, float z);

    // out = inverse; false (out holding the unscaled adjugate) when |det| <= 1e-6.
    bool Invert(NiRotMatrix& out) const;
    // The inverse, or the zero matrix when there is none.
    NiRotMatrix Inverse() const;

    // Rx(x) * Ry(y) * Rz(z).
    void FromAnglesXYZ(float x, float y, float z);
    // The angles of the matrix read as Rx * Ry * Rz; false at the poles (z becomes 0).
    bool ToAnglesXYZ(float& x, float& y, float& z) const;
    // Rz(z) * Ry(y) * Rx(x).
    void FromAnglesZYX(float z, float y, float x);
    // The angles of the matrix read as Rz * Ry * Rx. At the poles (y = +-pi/2) the
    // split between z and x is lost: x becomes 0 and the answer is false.
    bool ToAnglesZYX(float& z, float& y, float& x) const;

    // Eigenvalues of a symmetric matrix and a proper rotation whose rows are the unit
    // eigenvectors in the same order.
    void EigenSolveSymmetric(NiPoint3& eigenvalues, NiRotMatrix& rotation) const;

    // Elements with 0 < |v| <= 1e-8 become 0.
    void FlushTinyValues();
    // Nine floats row by row; saving flushes tiny values in place first.
    void LoadBinary(NiSceneStream& stream);
    void SaveBinary(NiSceneStream& stream);
    char* ViewerString(const char* label) const;

    static const NiRotMatrix IDENTITY;

private:
    // Householder step to tridiagonal form: diagonal, off-diagonal; true when a
    // reflection was used.
    bool Tridiagonalize(float diagonal[3], float offDiagonal[3]);
    // Implicit-shift QL on the tridiagonal form, accumulated into this transform.
    bool QLIterate(float diagonal[3], float offDiagonal[3]);
};
