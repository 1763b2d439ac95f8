#pragma once
// 4x4 float matrices as the constant maps use them: 16 floats row after row, products
// in the row-vector order (A x B applies A first).
class NiD3DMatrix
{
public:
    static void Identity(float* out);
    // out may alias a or b.
    static void Multiply(float* out, const float* a, const float* b);
    static void Transpose(float* m);
    // False, with m unchanged, for a determinant of zero or a non-finite reciprocal.
    static bool Invert(float* m);
    // The row vector v (4 floats) times m; out may alias v.
    static void RowTimes(float* out, const float* v, const float* m);
};
