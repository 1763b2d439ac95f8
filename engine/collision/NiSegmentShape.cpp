/*
 * Computes points on a segment without clamping t, and compares two segments exactly.
 */
#include "engine/collision/NiSegmentShape.h"

NiPoint3 NiSegmentShape::PointAt(float t) const
{
    return m_kOrigin + m_kDirection * t;
}

bool NiSegmentShape::operator==(const NiSegmentShape& o) const
{
    return m_kOrigin == o.m_kOrigin && m_kDirection == o.m_kDirection;
}
