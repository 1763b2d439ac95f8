#pragma once
// The matrix and vector helpers of our Direct3D utility layer. Matrices are Direct3D's: row
// vectors, a point transformed as p · M. Every helper accepts its output aliasing an input.
#include "platform/d3d9/D3D9Types.h"

using D3DXMATRIX = D3DMATRIX;

using D3DXVECTOR3 = D3DVECTOR;

struct D3DXVECTOR2
{
    float x = 0.0f;
    float y = 0.0f;
};

struct D3DXVECTOR4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
// out = a · b: a applied first.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m);
// The inverse, and the determinant when asked. A determinant of exactly 0, or one whose
// reciprocal is not finite, answers null and leaves out as it was (the determinant is
// still written).
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m);
// out = v · m, all four components.
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m);
// Scaling along the axes, translation, and rotation about z by angle radians (x towards y).
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
