#pragma once
// Plane of the points p with normal . p = constant; the normal is of unit length.
#include "engine/main/NiPoint3.h"

class NiPlaneEq
{
public:
    NiPoint3 m_kNormal;
    float m_fConstant = 0.0f;

    NiPlaneEq() = default;
    // The plane through point with the given normal.
    NiPlaneEq(const NiPoint3& normal, const NiPoint3& point);
};
