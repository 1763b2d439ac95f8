/*
 * Pairs a segment with a radius as a plain value; inequality is defined through equality, so the
 * two can't disagree.
 */
#pragma once
// The points within radius of a segment.
#include "engine/collision/NiSegmentShape.h"

class NiCapsuleShape
{
public:
    NiSegmentShape m_kAxis;
    float m_fRadius = 0.0f;

    NiCapsuleShape() = default;
    NiCapsuleShape(const NiSegmentShape& axis, float radius) : m_kAxis(axis), m_fRadius(radius) {}

    bool operator==(const NiCapsuleShape& o) const;
    bool operator!=(const NiCapsuleShape& o) const { return !(*this == o); }
};
