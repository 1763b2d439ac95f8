#pragma once
// An axis-aligned rectangle of the ground that a cell layer marks.
#include "engine/main/NiPoint3.h"

class LayerRegion
{
public:
    LayerRegion(const NiPoint3& centre, float halfX, float halfY);
    virtual ~LayerRegion();

    // True when one of the points lies within the rectangle in x and y.
    virtual bool TouchesTriangle(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) const;
    virtual bool TouchesBound(const NiPoint3& centre, float radius) const;

    NiPoint3 m_kCentre;
    float m_fHalfX;
    float m_fHalfY;
};
