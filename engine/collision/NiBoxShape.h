#pragma once
// The points corner + s edge0 + t edge1 + u edge2 for s, t, u in [0, 1]; the edges need
// not be orthogonal.
#include "engine/main/NiPoint3.h"

class NiBoxShape
{
public:
    NiPoint3 m_kCorner;
    NiPoint3 m_kEdge0;
    NiPoint3 m_kEdge1;
    NiPoint3 m_kEdge2;

    NiBoxShape() = default;
    NiBoxShape(const NiPoint3& corner, const NiPoint3& edge0, const NiPoint3& edge1, const NiPoint3& edge2)
        : m_kCorner(corner), m_kEdge0(edge0), m_kEdge1(edge1), m_kEdge2(edge2)
    {
    }
};
