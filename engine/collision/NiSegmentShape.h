#pragma once
// A segment: the points origin + t direction for t in [0, 1].
#include "engine/main/NiPoint3.h"

class NiSegmentShape
{
public:
    NiPoint3 m_kOrigin;
    NiPoint3 m_kDirection;

    NiSegmentShape() = default;
    NiSegmentShape(const NiPoint3& origin, const NiPoint3& direction)
        : m_kOrigin(origin), m_kDirection(direction)
    {
    }

    NiPoint3 PointAt(float t) const;

    // Exact, component by component.
    bool operator==(const NiSegmentShape& o) const;
    bool operator!=(const NiSegmentShape& o) const { return !(*this == o); }
};
