#pragma once
// The ground mesh of a terrain as the library builds it: a square of n x n squares of edge
// length L from the origin, each split into two triangles, flat at height 0.
#include "platform/pathengine/iFaceVertexMesh.h"

class cPartitionedSquare : public iFaceVertexMesh
{
public:
    cPartitionedSquare(std::int32_t x0, std::int32_t y0, std::int32_t edge, std::int32_t divisions)
        : m_iX0(x0), m_iY0(y0), m_iEdge(edge), m_iDivisions(divisions)
    {
    }

    std::int32_t FaceCount() const override { return 2 * m_iDivisions * m_iDivisions; }
    std::int32_t VertexCount() const override { return (m_iDivisions + 1) * (m_iDivisions + 1); }
    std::int32_t FaceVertexIndex(std::int32_t face, std::int32_t corner) const override;
    std::int32_t VertexX(std::int32_t vertex) const override
    {
        return vertex / (m_iDivisions + 1) * m_iEdge + m_iX0;
    }
    std::int32_t VertexY(std::int32_t vertex) const override
    {
        return vertex % (m_iDivisions + 1) * m_iEdge + m_iY0;
    }
    float VertexZ(std::int32_t) const override { return 0.0f; }
    std::int32_t FaceAttribute(std::int32_t, std::int32_t) const override { return -1; }

private:
    std::int32_t m_iX0;
    std::int32_t m_iY0;
    std::int32_t m_iEdge;
    std::int32_t m_iDivisions;
};
