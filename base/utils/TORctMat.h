#pragma once
// Rectangle turned about the vertical axis by an angle (a heading: its x extent lies along
// (cos a, -sin a)). The plain (x, y) test stays the axis-aligned one; the point test turns
// the point's offset from the centre into the rectangle's frame.
#include "base/utils/TORct.h"
#include "engine/main/NiRotMatrix.h"

class TORctMat : public TORct
{
public:
    TORctMat() = default;
    // The rotation's rows are (cos a, sin a, 0), (-sin a, cos a, 0), (0, 0, 1).
    TORctMat(float centerX, float centerY, float halfWidth, float halfHeight, float angle);

    bool Contains(const NiPoint3& point) const override;
    // The rotated test with matrix in place of the rectangle's own rotation: the offset as a
    // row vector times the matrix.
    virtual bool ContainsRotated(float x, float y, const NiRotMatrix& matrix) const;

    float GetAngle() const { return m_fAngle; }
    const NiRotMatrix& GetRotation() const { return m_kRotation; }

private:
    float m_fAngle = 0.0f;
    NiRotMatrix m_kRotation = NiRotMatrix::IDENTITY;
};
