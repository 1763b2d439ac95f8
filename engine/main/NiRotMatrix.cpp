/*
 * Implements 3x3 matrix arithmetic for column vectors, with entries kept row by row, so in a
 * product the right-hand factor acts first. The single-axis rotations are the building blocks of
 * the Euler conversions, whose readers pick out the entries those products leave simple.
 * Eigenvalues of a symmetric matrix come from Tridiagonalize followed by QLIterate, which must run
 * in that order on the same matrix. Saving is not read-only: it first flushes tiny entries in the
 * matrix itself.
 */
#include "engine/main/NiRotMatrix.h"

#include <cmath>

#include "engine/main/NiMath.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"

const NiRotMatrix NiRotMatrix::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);

// The constructor takes rows, so the vectors are interleaved. Multiplying the result by (1,0,0)
// gives back c0.
void NiRotMatrix::SetColumns(const NiPoint3& c0, const NiPoint3& c1, const NiPoint3& c2)
{
    *this = NiRotMatrix(c0.x, c1.x, c2.x, c0.y, c1.y, c2.y, c0.z, c1.z, c2.z);
}

void NiRotMatrix::SetIdentity()
{
    *this = IDENTITY;
}

bool NiRotMatrix::operator==(const NiRotMatrix& o) const
{
    // Comparison is exact, without a tolerance, so matrices that differ only by rounding are
    // unequal, and one holding a NaN is not equal even to itself.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m_afEntry[r][c] != o.m_afEntry[r][c])
                return false;
    return true;
}

NiRotMatrix NiRotMatrix::operator+(const NiRotMatrix& o) const
{
    const auto& a = m_afEntry;
    const auto& b = o.m_afEntry;
    return NiRotMatrix(a[0][0] + b[0][0], a[0][1] + b[0][1], a[0][2] + b[0][2], a[1][0] + b[1][0], a[1][1] + b[1][1],
                       a[1][2] + b[1][2], a[2][0] + b[2][0], a[2][1] + b[2][1], a[2][2] + b[2][2]);
}

NiRotMatrix NiRotMatrix::operator-(const NiRotMatrix& o) const
{
    const auto& a = m_afEntry;
    const auto& b = o.m_afEntry;
    return NiRotMatrix(a[0][0] - b[0][0], a[0][1] - b[0][1], a[0][2] - b[0][2], a[1][0] - b[1][0], a[1][1] - b[1][1],
                       a[1][2] - b[1][2], a[2][0] - b[2][0], a[2][1] - b[2][1], a[2][2] - b[2][2]);
}

NiRotMatrix NiRotMatrix::operator*(float s) const
{
    const auto& a = m_afEntry;
    return NiRotMatrix(a[0][0] * s, a[0][1] * s, a[0][2] * s, a[1][0] * s, a[1][1] * s, a[1][2] * s, a[2][0] * s,
                       a[2][1] * s, a[2][2] * s);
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

// Gives Transpose() * p without building the transpose. For a pure rotation this undoes operator*;
// with scale in the matrix it does not.
NiPoint3 NiRotMatrix::MulTransposed(const NiPoint3& p) const
{
    const auto& a = m_afEntry;
    return NiPoint3(a[0][0] * p.x + a[1][0] * p.y + a[2][0] * p.z,
                    a[0][1] * p.x + a[1][1] * p.y + a[2][1] * p.z,
                    a[0][2] * p.x + a[1][2] * p.y + a[2][2] * p.z);
}

NiRotMatrix NiRotMatrix::Transpose() const
{
    const auto& a = m_afEntry;
    return NiRotMatrix(a[0][0], a[1][0], a[2][0], a[0][1], a[1][1], a[2][1], a[0][2], a[1][2], a[2][2]);
}

// Same result as Transpose() * o, taking columns of this matrix against columns of o.
NiRotMatrix NiRotMatrix::TransposeTimes(const NiRotMatrix& o) const
{
    const auto& a = m_afEntry;
    const auto& b = o.m_afEntry;
    return NiRotMatrix(a[0][0] * b[0][0] + a[1][0] * b[1][0] + a[2][0] * b[2][0],
                       a[0][0] * b[0][1] + a[1][0] * b[1][1] + a[2][0] * b[2][1],
                       a[0][0] * b[0][2] + a[1][0] * b[1][2] + a[2][0] * b[2][2],
                       a[0][1] * b[0][0] + a[1][1] * b[1][0] + a[2][1] * b[2][0],
                       a[0][1] * b[0][1] + a[1][1] * b[1][1] + a[2][1] * b[2][1],
                       a[0][1] * b[0][2] + a[1][1] * b[1][2] + a[2][1] * b[2][2],
                       a[0][2] * b[0][0] + a[1][2] * b[1][0] + a[2][2] * b[2][0],
                       a[0][2] * b[0][1] + a[1][2] * b[1][1] + a[2][2] * b[2][1],
                       a[0][2] * b[0][2] + a[1][2] * b[1][2] + a[2][2] * b[2][2]);
}

// A positive angle turns +y towards -z: at 90 degrees (0,1,0) becomes (0,0,-1). The Y and Z
// versions turn in the same sense, so all three signs must stay consistent with the angle readers
// below.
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

// The axis must have unit length, as it is not normalised here. Axis (0,0,1) reproduces
// SetRotationZ; with (0,0,2) the last entry would be c + 4k instead of 1.
void NiRotMatrix::SetAxisAngle(float angle, float x, float y, float z)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float k = 1.0f - c;
    *this = NiRotMatrix(c + k * x * x, s * z + k * x * y, k * x * z - s * y, //
                        k * x * y - s * z, c + k * y * y, s * x + k * y * z, //
                        k * x * z + s * y, k * y * z - s * x, c + k * z * z);
}

bool NiRotMatrix::Invert(NiRotMatrix& out) const
{
    const auto& m = m_afEntry;
    // The cofactors are written straight into out while this matrix is still being read, so out
    // must be a different matrix.
    auto& o = out.m_afEntry;
    o[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    o[0][1] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
    o[0][2] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    o[1][0] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    o[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    o[1][2] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    o[2][0] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    o[2][1] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
    o[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // Row 0 times the first column of the cofactor result gives the determinant without further
    // products.
    const float det = m[0][0] * o[0][0] + m[0][1] * o[1][0] + m[0][2] * o[2][0];
    // The limit is absolute, so small scales count as singular: a uniform scale of 0.005 has
    // determinant 1.25e-7 and is refused. On false, out holds the unscaled cofactors.
    if (std::fabs(det) <= 1e-6f)
        return false;
    out = out * (1.0f / det);
    return true;
}

NiRotMatrix NiRotMatrix::Inverse() const
{
    NiRotMatrix out;
    // Failure yields a default-constructed matrix with no signal; callers that must know use
    // Invert.
    if (!Invert(out))
        return NiRotMatrix();
    return out;
}

// The product applies z first, then y, then x to a vector.
void NiRotMatrix::FromAnglesXYZ(float x, float y, float z)
{
    NiRotMatrix rx, ry, rz;
    rx.SetRotationX(x);
    ry.SetRotationY(y);
    rz.SetRotationZ(z);
    *this = rx * (ry * rz);
}

namespace
{
// asin with the argument clamped to the poles.
float ClampedAsin(float value)
{
    // Rounding can push an entry slightly past 1, where asin would return NaN. Returning the exact
    // half-pi constants also lets the callers detect a pole by plain comparison.
    if (value <= -1.0f)
        return -kNiHalfPi;
    if (value >= 1.0f)
        return kNiHalfPi;
    return std::asin(value);
}
} // namespace

bool NiRotMatrix::ToAnglesXYZ(float& x, float& y, float& z) const
{
    const auto& m = m_afEntry;
    // In rx * ry * rz the entry [0][2] is -sin y, free of the other two angles.
    y = -ClampedAsin(m[0][2]);
    if (y < kNiHalfPi)
    {
        if (y > -kNiHalfPi)
        {
            // Entries [1][2] and [2][2] are sin x cos y and cos x cos y. Between the poles cos y
            // is positive, so it cancels in the arctangent; z comes from row 0 in the same way.
            x = NiFastAtan2(m[1][2], m[2][2]);
            z = NiFastAtan2(m[0][1], m[0][0]);
            return true;
        }
        x = NiFastAtan2(m[1][0], m[1][1]);
        z = 0.0f;
        return false;
    }
    x = -NiFastAtan2(m[1][0], m[1][1]);
    z = 0.0f;
    return false;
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
    const auto& m = m_afEntry;
    // In rz * ry * rx it is entry [2][0] that holds sin y alone.
    y = ClampedAsin(m[2][0]);
    if (y < kNiHalfPi)
    {
        if (y > -kNiHalfPi)
        {
            // Entry [1][0] is -sin z cos y and [2][1] is -sin x cos y, hence the negated results.
            z = -NiFastAtan2(m[1][0], m[0][0]);
            x = -NiFastAtan2(m[2][1], m[2][2]);
            return true;
        }
        z = NiFastAtan2(-m[0][1], m[0][2]);
        x = 0.0f;
        return false;
    }
    z = -NiFastAtan2(-m[0][1], m[0][2]);
    x = 0.0f;
    return false;
}

// Reduces a symmetric matrix to tridiagonal form, reading only its upper triangle, then overwrites
// it with the transform used. True means that transform is a reflection with determinant -1, which
// the caller has to correct.
bool NiRotMatrix::Tridiagonalize(float diagonal[3], float offDiagonal[3])
{
    const float m00 = m_afEntry[0][0], m01 = m_afEntry[0][1], m02 = m_afEntry[0][2];
    const float m11 = m_afEntry[1][1], m12 = m_afEntry[1][2], m22 = m_afEntry[2][2];
    diagonal[0] = m00;
    offDiagonal[2] = 0.0f;
    // A corner entry this small counts as zero, so the matrix is already tridiagonal. The test
    // also keeps h above zero for the divisions.
    if (std::fabs(m02) >= 1e-8f)
    {
        // With m01 = 3 and m02 = 4, h is 5, l is 0.6 and f is 0.8; the reflection folds both
        // entries into one off-diagonal value of 5.
        const float h = std::sqrt(m02 * m02 + m01 * m01);
        const float f = m02 / h;
        const float l = m01 / h;
        const float q = f * (m22 - m11) + 2.0f * m12 * l;
        diagonal[1] = m11 + f * q;
        diagonal[2] = m22 - f * q;
        offDiagonal[0] = h;
        offDiagonal[1] = m12 - l * q;
        *this = NiRotMatrix(1.0f, 0.0f, 0.0f, 0.0f, l, f, 0.0f, f, -l);
        return true;
    }
    diagonal[1] = m11;
    diagonal[2] = m22;
    offDiagonal[0] = m01;
    offDiagonal[1] = m12;
    SetIdentity();
    return false;
}

// Drives the off-diagonal values e to zero, leaving eigenvalues in d. This matrix must come in
// holding the tridiagonalising transform; its columns leave as the matching eigenvectors. The
// third slot of e is workspace.
bool NiRotMatrix::QLIterate(float d[3], float e[3])
{
    auto& m = m_afEntry;
    int sweeps = 0;
    for (int i0 = 0; i0 < 3; ++i0)
    {
        for (;;)
        {
            int i2 = i0;
            for (; i2 <= 1; ++i2)
            {
                const float sum = std::fabs(d[i2]) + std::fabs(d[i2 + 1]);
                // An off-diagonal value is negligible once adding it no longer changes the float
                // sum: 1e-9 beside 1.0 vanishes.
                if (sum + std::fabs(e[i2]) == sum)
                    break;
            }
            if (i2 == i0)
                break;
            // The budget of 32 sweeps is shared by all three eigenvalues. On false, d, e and the
            // matrix are left as the last sweep made them.
            if (++sweeps > 32)
                return false;

            // The shift is the eigenvalue of the leading 2x2 block nearer d[i0]. For diagonal 1
            // and 4 with off-diagonal 2, g = 0.75 and r = 1.25, so the shift is 1 - 2/2 = 0.
            // Giving r the sign of g avoids cancellation in the divisor.
            float g = (d[i0 + 1] - d[i0]) / (2.0f * e[i0]);
            float r = std::sqrt(g * g + 1.0f);
            g = d[i2] - d[i0] + e[i0] / (g + (g < 0.0f ? -r : r));
            float s = 1.0f, c = 1.0f, p = 0.0f;
            for (int i3 = i2 - 1; i3 >= i0; --i3)
            {
                float f = s * e[i3];
                const float b = c * e[i3];
                // Dividing by the larger magnitude keeps the ratio within 1, so its square cannot
                // overflow. For f = 4 and g = 3, c starts at 0.75, r is 1.25, and the pair ends as
                // s = 0.8, c = 0.6.
                if (std::fabs(f) >= std::fabs(g))
                {
                    c = g / f;
                    r = std::sqrt(c * c + 1.0f);
                    e[i3 + 1] = f * r;
                    s = 1.0f / r;
                    c *= s;
                }
                else
                {
                    s = f / g;
                    r = std::sqrt(s * s + 1.0f);
                    e[i3 + 1] = g * r;
                    c = 1.0f / r;
                    s *= c;
                }
                g = d[i3 + 1] - p;
                r = (d[i3] - g) * s + 2.0f * b * c;
                p = s * r;
                d[i3 + 1] = g + p;
                g = c * r - b;
                for (int row = 0; row < 3; ++row)
                {
                    // Applies the same plane rotation to two columns; f saves the old right-hand
                    // value, which both results need.
                    f = m[row][i3 + 1];
                    m[row][i3 + 1] = s * m[row][i3] + c * f;
                    m[row][i3] = c * m[row][i3] - s * f;
                }
            }
            d[i0] -= p;
            e[i0] = g;
            e[i2] = 0.0f;
        }
    }
    return true;
}

void NiRotMatrix::EigenSolveSymmetric(NiPoint3& eigenvalues, NiRotMatrix& rotation) const
{
    // Works on a copy, since both steps overwrite their matrix.
    NiRotMatrix transform = *this;
    float d[3], e[3];
    const bool reflection = transform.Tridiagonalize(d, e);
    transform.QLIterate(d, e);
    eigenvalues = NiPoint3(d[0], d[1], d[2]);
    // Eigenvectors become rows, row i belonging to eigenvalue i; the eigenvalues are not sorted.
    rotation = transform.Transpose();
    // QL steps are pure rotations, so a reflection from the first step survives. Negating one
    // eigenvector keeps it valid and makes the determinant +1.
    if (reflection)
        for (float& v : rotation.m_afEntry[2])
            v = -v;
}

void NiRotMatrix::FlushTinyValues()
{
    for (auto& row : m_afEntry)
        for (float& v : row)
            if (v != 0.0f && std::fabs(v) <= 1e-8f)
                v = 0.0f;
}

void NiRotMatrix::LoadBinary(NiSceneStream& stream)
{
    // Relies on the nine entries being contiguous, in the same row order that SaveBinary writes.
    stream.ReadFloats(&m_afEntry[0][0], 9);
}

void NiRotMatrix::SaveBinary(NiSceneStream& stream)
{
    FlushTinyValues();
    stream.WriteFloats(&m_afEntry[0][0], 9);
}

char* NiRotMatrix::ViewerString(const char* label) const
{
    const auto& m = m_afEntry;
    return NiFormatViewerString("%s = ((%g,%g,%g),(%g,%g,%g),(%g,%g,%g))", label, m[0][0], m[0][1], m[0][2], m[1][0],
                                m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
}
