/*
 * Tests points against a rectangle kept as centre and half extents: centre 10 with half width 2
 * covers x from 8 to 12.
 */
#include "base/utils/TAARct.h"

#include "engine/main/NiPoint3.h"

TAARct::TAARct(float centerX, float centerY, float halfWidth, float halfHeight)
    : m_fCenterX(centerX), m_fCenterY(centerY), m_fHalfWidth(halfWidth), m_fHalfHeight(halfHeight)
{
}

bool TAARct::IsInside(float x, float y) const
{
    return m_fCenterX - m_fHalfWidth <= x && x <= m_fCenterX + m_fHalfWidth &&
           m_fCenterY - m_fHalfHeight <= y && y <= m_fCenterY + m_fHalfHeight;
}

bool TAARct::Contains(const NiPoint3& point) const
{
    // The call is virtual, so overriding IsInside changes this test too; z is ignored.
    return IsInside(point.x, point.y);
}
