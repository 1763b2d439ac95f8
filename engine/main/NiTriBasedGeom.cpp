/*
 * Answers triangle queries for a geometry by asking its model data, and only when the run-time
 * class shows that it is triangle data. Corner lookups go from a triangle number to three vertex
 * indices and from there to pointers into the data's own position array, so they stay good only as
 * long as that array does.
 */
#include "engine/main/NiTriBasedGeom.h"

#include "engine/main/NiTriBasedGeomData.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTriBasedGeom, NiGeometry)

NiTriBasedGeom::NiTriBasedGeom() = default;

NiTriBasedGeom::NiTriBasedGeom(NiTriBasedGeomData* data) : NiGeometry(data) {}

NiTriBasedGeom::~NiTriBasedGeom() = default;

std::uint16_t NiTriBasedGeom::GetTriangleCount() const
{
    const NiGeometryData* data = GetModelData();
    return NiIsOfClass(NiTriBasedGeomData::ms_kClassInfo, data)
               ? static_cast<const NiTriBasedGeomData*>(data)->GetTriangleCount()
               : 0;
}

void NiTriBasedGeom::TrianglePointsOf(std::uint16_t triangle, NiPoint3*& p0, NiPoint3*& p1,
                                      NiPoint3*& p2) const
{
    p0 = p1 = p2 = nullptr;
    NiGeometryData* data = GetModelData();
    if (!NiIsOfClass(NiTriBasedGeomData::ms_kClassInfo, data) || !data->GetVertices() ||
        triangle >= GetTriangleCount())
        return;
    std::uint16_t i0 = 0;
    std::uint16_t i1 = 0;
    std::uint16_t i2 = 0;
    static_cast<const NiTriBasedGeomData*>(data)->GetTriangleIndices(triangle, i0, i1, i2);
    const std::uint16_t n = data->GetVertexCount();
    // With 8 vertices the indices 0 to 7 pass and 8 would point past the array. The outputs are
    // still null here, since they are set only once all three indices have passed.
    if (i0 >= n || i1 >= n || i2 >= n)
        return;
    NiPoint3* positions = data->GetVertices();
    p0 = positions + i0;
    p1 = positions + i1;
    p2 = positions + i2;
}

void NiTriBasedGeom::DescribeFields(NiViewerStringArray& strings) const
{
    NiGeometry::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTriBasedGeom"));
}
