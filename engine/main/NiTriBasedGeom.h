#pragma once
// Geometry drawn as triangles (shapes and strips).
#include "engine/main/NiGeometry.h"

class NiTriBasedGeomData;

class NiTriBasedGeom : public NiGeometry
{
    NI_DECLARE_CLASS_INFO

public:
    NiTriBasedGeom();
    explicit NiTriBasedGeom(NiTriBasedGeomData* data);
    ~NiTriBasedGeom() override;

    // The positions of a triangle's three corners in the model data; all null when the
    // data has no such triangle or no positions.
    virtual void GetTrianglePoints(std::uint16_t triangle, NiPoint3*& p0, NiPoint3*& p1, NiPoint3*& p2) = 0;
    // The model data's triangle count (0 without triangle data).
    std::uint16_t GetTriangleCount() const;

    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    // The corners through the data's triangle query.
    void TrianglePointsOf(std::uint16_t triangle, NiPoint3*& p0, NiPoint3*& p1, NiPoint3*& p2) const;
};
