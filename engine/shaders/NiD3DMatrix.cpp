/*
 * Implements the 4x4 matrix arithmetic on plain arrays of 16 floats, where element (row, column)
 * is at row * 4 + column. The functions share no state. Those that compute a whole new result
 * build it in a local array and copy it out last, so the output may overlap the inputs.
 */
#include "engine/shaders/NiD3DMatrix.h"

#include <cmath>
#include <cstring>

void NiD3DMatrix::Identity(float* out)
{
    std::memset(out, 0, 16 * sizeof(float));
    out[0] = out[5] = out[10] = out[15] = 1.0f;
}

void NiD3DMatrix::Multiply(float* out, const float* a, const float* b)
{
    float r[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
    std::memcpy(out, r, sizeof r);
}

// Swaps each element above the diagonal with its mirror below; starting j at i + 1 keeps a pair
// from being swapped back.
void NiD3DMatrix::Transpose(float* m)
{
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
        {
            const float t = m[i * 4 + j];
            m[i * 4 + j] = m[j * 4 + i];
            m[j * 4 + i] = t;
        }
}

bool NiD3DMatrix::Invert(float* m)
{
    // Cofactors of the 2x2 minors of the top and bottom halves.
    const float s0 = m[0] * m[5] - m[4] * m[1];
    // The s values come from rows 0 and 1, the c values from rows 2 and 3. In the determinant each
    // s meets the c of the other two columns: s0 uses columns 0 and 1, c5 columns 2 and 3. For
    // diag(2, 2, 2, 1), s0 is 4 and c5 is 2, so det is 8 and r[0] is 2 * 2 / 8 = 0.5.
    const float s1 = m[0] * m[6] - m[4] * m[2];
    const float s2 = m[0] * m[7] - m[4] * m[3];
    const float s3 = m[1] * m[6] - m[5] * m[2];
    const float s4 = m[1] * m[7] - m[5] * m[3];
    const float s5 = m[2] * m[7] - m[6] * m[3];
    const float c5 = m[10] * m[15] - m[14] * m[11];
    const float c4 = m[9] * m[15] - m[13] * m[11];
    const float c3 = m[9] * m[14] - m[13] * m[10];
    const float c2 = m[8] * m[15] - m[12] * m[11];
    const float c1 = m[8] * m[14] - m[12] * m[10];
    const float c0 = m[8] * m[13] - m[12] * m[9];
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (det == 0.0f)
        return false;
    const float k = 1.0f / det;
    // Catches a determinant so small that its reciprocal overflows, such as 1e-40, and a NaN,
    // which passes the zero test.
    if (!std::isfinite(k))
        return false;
    float r[16];
    r[0] = (m[5] * c5 - m[6] * c4 + m[7] * c3) * k;
    r[1] = (-m[1] * c5 + m[2] * c4 - m[3] * c3) * k;
    r[2] = (m[13] * s5 - m[14] * s4 + m[15] * s3) * k;
    r[3] = (-m[9] * s5 + m[10] * s4 - m[11] * s3) * k;
    r[4] = (-m[4] * c5 + m[6] * c2 - m[7] * c1) * k;
    r[5] = (m[0] * c5 - m[2] * c2 + m[3] * c1) * k;
    r[6] = (-m[12] * s5 + m[14] * s2 - m[15] * s1) * k;
    r[7] = (m[8] * s5 - m[10] * s2 + m[11] * s1) * k;
    r[8] = (m[4] * c4 - m[5] * c2 + m[7] * c0) * k;
    r[9] = (-m[0] * c4 + m[1] * c2 - m[3] * c0) * k;
    r[10] = (m[12] * s4 - m[13] * s2 + m[15] * s0) * k;
    r[11] = (-m[8] * s4 + m[9] * s2 - m[11] * s0) * k;
    r[12] = (-m[4] * c3 + m[5] * c1 - m[6] * c0) * k;
    r[13] = (m[0] * c3 - m[1] * c1 + m[2] * c0) * k;
    r[14] = (-m[12] * s3 + m[13] * s1 - m[14] * s0) * k;
    r[15] = (m[8] * s3 - m[9] * s1 + m[10] * s0) * k;
    std::memcpy(m, r, sizeof r);
    return true;
}

// With v = (0, 0, 0, 1) the result is the last row of m, m[12] to m[15].
void NiD3DMatrix::RowTimes(float* out, const float* v, const float* m)
{
    float r[4];
    for (int j = 0; j < 4; ++j)
        r[j] = v[0] * m[j] + v[1] * m[4 + j] + v[2] * m[8 + j] + v[3] * m[12 + j];
    std::memcpy(out, r, sizeof r);
}
