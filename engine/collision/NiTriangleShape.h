#pragma once
// The points vertex + s edge0 + t edge1 with s, t >= 0 and s + t <= 1.
#include "engine/main/NiPoint3.h"

class NiTriangleShape
{
public:
    NiPoint3 m_kVertex;
    NiPoint3 m_kEdge0;
    NiPoint3 m_kEdge1;

    NiTriangleShape() = default;
    NiTriangleShape(const NiPoint3& vertex, const NiPoint3& edge0, const NiPoint3& edge1)
        : m_kVertex(vertex), m_kEdge0(edge0), m_kEdge1(edge1)
    {
    }
    // The triangle of three corners: edges v1 - v0 and v2 - v0.
    static NiTriangleShape FromCorners(const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2);

    // edge0 x edge1 made unit; the zero vector for a degenerate triangle.
    NiPoint3 GetUnitNormal() const;
};
