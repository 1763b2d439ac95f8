/*
 * Turns three corners into a vertex with two edges, and derives the normal, whose side follows
 * corner order.
 */
#include "engine/collision/NiTriangleShape.h"

NiTriangleShape NiTriangleShape::FromCorners(const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2)
{
    return NiTriangleShape(v0, v1 - v0, v2 - v0);
}

NiPoint3 NiTriangleShape::GetUnitNormal() const
{
    NiPoint3 normal = m_kEdge0.Cross(m_kEdge1);
    normal.Normalize();
    return normal;
}
