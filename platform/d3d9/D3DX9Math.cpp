/*
 * Builds, combines and applies 4 x 4 matrices in storage the caller owns. Each function returns
 * its out pointer, so calls can be nested, or null when a pointer it needs is null. Functions that
 * read a matrix or vector work through a local copy or a local result, which is what lets out be
 * one of the inputs. Scaling, translation and rotation start from the identity and overwrite just
 * the elements that differ.
 */
#include "platform/d3d9/D3DX9Math.h"

#include <cmath>

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
    if (!out)
        return nullptr;
    *out = D3DXMATRIX();
    // Everything off the diagonal comes from the value-initialised matrix above.
    for (int i = 0; i < 4; ++i)
        out->m[i][i] = 1.0f;
    return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b)
{
    if (!out || !a || !b)
        return nullptr;
    // Collected apart from out: with out equal to a, writing row 0 in place would change factors
    // the rest of that row still reads.
    D3DXMATRIX product;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            product.m[row][column] = a->m[row][0] * b->m[0][column] + a->m[row][1] * b->m[1][column] +
                                     a->m[row][2] * b->m[2][column] + a->m[row][3] * b->m[3][column];
    *out = product;
    return out;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m)
{
    if (!out || !m)
        return nullptr;
    // In place, m[0][1] would be overwritten before m[1][0] could be taken from it.
    D3DXMATRIX transposed;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            transposed.m[row][column] = m->m[column][row];
    *out = transposed;
    return out;
}

// Expands the determinant over pairs of rows, then builds the adjugate from the same twelve minors
// and scales it by the reciprocal.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m)
{
    if (!out || !m)
        return nullptr;
    const float(*a)[4] = m->m;
    // The 2 x 2 minors of the upper and the lower two rows.
    const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    // Each c minor completes the s minor whose columns it leaves out: s0 covers columns 0 and 1,
    // c5 columns 2 and 3.
    const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (determinant)
        *determinant = det;
    if (det == 0.0f)
        return nullptr;
    const float r = 1.0f / det;
    // A tiny determinant passes the zero test but can have no usable reciprocal: 1e-39 gives
    // infinity in float. A NaN determinant also stops here.
    if (!std::isfinite(r))
        return nullptr;
    D3DXMATRIX inverse;
    float(*b)[4] = inverse.m;
    // For the diagonal 2, 4, 5, 1: s0 = 8, c5 = 5, det = 40, so b[0][0] = 4 * 5 / 40 = 0.5.
    b[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * r;
    b[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * r;
    b[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * r;
    b[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * r;
    b[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * r;
    b[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * r;
    b[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * r;
    b[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * r;
    b[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * r;
    b[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * r;
    b[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * r;
    b[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * r;
    b[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * r;
    b[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * r;
    b[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * r;
    b[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * r;
    *out = inverse;
    return out;
}

D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m)
{
    if (!out || !v || !m)
        return nullptr;
    // The copy keeps x intact for the later sums when out is v.
    const D3DXVECTOR4 in = *v;
    const float(*a)[4] = m->m;
    out->x = in.x * a[0][0] + in.y * a[1][0] + in.z * a[2][0] + in.w * a[3][0];
    out->y = in.x * a[0][1] + in.y * a[1][1] + in.z * a[2][1] + in.w * a[3][1];
    out->z = in.x * a[0][2] + in.y * a[1][2] + in.z * a[2][2] + in.w * a[3][2];
    out->w = in.x * a[0][3] + in.y * a[1][3] + in.z * a[2][3] + in.w * a[3][3];
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z)
{
    if (!D3DXMatrixIdentity(out))
        return nullptr;
    out->m[0][0] = x;
    out->m[1][1] = y;
    out->m[2][2] = z;
    return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    if (!D3DXMatrixIdentity(out))
        return nullptr;
    // Row 3 is weighted by w, so a point with w = 1 moves and a direction with w = 0 does not.
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
    return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle)
{
    if (!D3DXMatrixIdentity(out))
        return nullptr;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // At a quarter turn c is about 0 and s is 1, which takes (1, 0) to (0, 1).
    out->m[0][0] = c;
    out->m[0][1] = s;
    out->m[1][0] = -s;
    out->m[1][1] = c;
    return out;
}
