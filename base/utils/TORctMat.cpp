/*
 * Tests a point against a turned rectangle by undoing the turn and reusing the axis-aligned test.
 */
#include "base/utils/TORctMat.h"

TORctMat::TORctMat(float centerX, float centerY, float halfWidth, float halfHeight, float angle)
    : TORct(centerX, centerY, halfWidth, halfHeight), m_fAngle(angle)
{
    m_kRotation.SetRotationZ(angle);
}

bool TORctMat::Contains(const NiPoint3& point) const
{
    return ContainsRotated(point.x, point.y, m_kRotation);
}

bool TORctMat::ContainsRotated(float x, float y, const NiRotMatrix& matrix) const
{
    // For a quarter turn the offset (0, -5) becomes (5, 0) and is measured against the half width.
    const NiPoint3 r = matrix.MulTransposed(NiPoint3(x - m_fCenterX, y - m_fCenterY, 0.0f));
    // The centre is added back because IsInside compares absolute coordinates.
    return TAARct::IsInside(m_fCenterX + r.x, m_fCenterY + r.y);
}
