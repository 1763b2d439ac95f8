#pragma once
// A box with a centre, three unit axes forming a rotation and the half-lengths along
// them: fifteen floats in that order.
#include <cstdint>

#include "engine/collision/NiBoxShape.h"
#include "engine/main/NiPoint3.h"

class NiSceneStream;

class NiOrientedBox
{
public:
    NiPoint3 m_kCenter;
    NiPoint3 m_akAxis[3] = {NiPoint3::UNIT_X, NiPoint3::UNIT_Y, NiPoint3::UNIT_Z};
    float m_afExtent[3] = {1.0f, 1.0f, 1.0f};

    // Encloses the points. Points that share a coordinate on some axis give the
    // axis-aligned box of their range (a flat side is 0.1 thick); otherwise the axes are
    // the principal axes of the points about their mean. No points leave the box as it is.
    void FitPoints(std::uint16_t count, const NiPoint3* points);
    // The same box as a corner and three full-length edges, for the distance measures.
    NiBoxShape GetCornerForm() const;

    // Exact, centre first, then each axis with its extent.
    bool operator==(const NiOrientedBox& o) const;
    bool operator!=(const NiOrientedBox& o) const { return !(*this == o); }

    // Centre and axes as four points, then the three extents: 60 bytes.
    void SaveBinary(NiSceneStream& stream) const;
    void LoadBinary(NiSceneStream& stream);
};
