#pragma once
// The points corner + s edge0 + t edge1 for s, t in [0, 1].
#include "engine/main/NiPoint3.h"

class NiParallelogramShape
{
public:
    NiPoint3 m_kCorner;
    NiPoint3 m_kEdge0;
    NiPoint3 m_kEdge1;

    NiParallelogramShape() = default;
    NiParallelogramShape(const NiPoint3& corner, const NiPoint3& edge0, const NiPoint3& edge1)
        : m_kCorner(corner), m_kEdge0(edge0), m_kEdge1(edge1)
    {
    }
};
