/*
 * Adds a 16-bit triangle count to geometry data, together with default answers to the index
 * queries: every triangle active, all indices 0 and nothing to upload. Derived data overrides
 * these where it holds real indices. The count is stored right after the base fields, so loading
 * and saving have to keep the same order.
 */
#include "engine/main/NiTriBasedGeomData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTriBasedGeomData, NiGeometryData)

NiTriBasedGeomData::NiTriBasedGeomData() = default;

NiTriBasedGeomData::NiTriBasedGeomData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals,
                                       NiColorA* colors, NiFloatPair* textures, std::uint16_t textureSets,
                                       std::uint16_t nbtMethod, std::uint16_t triangles)
    : NiGeometryData(vertices, positions, normals, colors, textures, textureSets, nbtMethod),
      m_usTriangles(triangles)
{
}

NiTriBasedGeomData::~NiTriBasedGeomData() = default;

void NiTriBasedGeomData::SetActiveTriangleCount(std::uint16_t) {}

std::uint16_t NiTriBasedGeomData::GetActiveTriangleCount() const
{
    return m_usTriangles;
}

void NiTriBasedGeomData::GetTriangleIndices(std::uint16_t, std::uint16_t& i0, std::uint16_t& i1,
                                            std::uint16_t& i2) const
{
    i0 = i1 = i2 = 0;
}

std::uint16_t NiTriBasedGeomData::GetIndexData(std::uint16_t& primitives, const std::uint16_t*& stripLengths,
                                               const std::uint16_t*& indices, std::uint32_t& indexCount) const
{
    primitives = 0;
    stripLengths = nullptr;
    indices = nullptr;
    indexCount = 0;
    return 0;
}

// Only accumulates: the normals hold sums until the caller scales them to unit length after the
// last face, and they have to start from zero for those sums to mean anything. On false, face is
// left unwritten.
bool NiTriBasedGeomData::AddFaceNormal(std::uint16_t i0, std::uint16_t i1, std::uint16_t i2, NiPoint3& face)
{
    NiPoint3* normals = GetNormals();
    const NiPoint3* v = GetVertices();
    if (!v || !normals || i0 >= m_usVertices || i1 >= m_usVertices || i2 >= m_usVertices)
        return false;
    // For (0,0,0), (1,0,0), (0,1,0) the edges are (1,0,0) and (-1,1,0) and the face points along
    // +z; reversing the corner order flips it. A unit face gives large and small triangles the
    // same weight.
    face = (v[i1] - v[i0]).UnitCross(v[i2] - v[i1]);
    normals[i0] += face;
    normals[i1] += face;
    normals[i2] += face;
    return true;
}

void NiTriBasedGeomData::LoadBinary(NiSceneStream& stream)
{
    NiGeometryData::LoadBinary(stream);
    stream.ReadU16(m_usTriangles);
}

void NiTriBasedGeomData::SaveBinary(NiSceneStream& stream)
{
    NiGeometryData::SaveBinary(stream);
    stream.WriteU16(m_usTriangles);
}

bool NiTriBasedGeomData::IsEqual(const NiObject* other) const
{
    return NiGeometryData::IsEqual(other) &&
           m_usTriangles == static_cast<const NiTriBasedGeomData*>(other)->m_usTriangles;
}

void NiTriBasedGeomData::DescribeFields(NiViewerStringArray& strings) const
{
    NiGeometryData::DescribeFields(strings);
    strings.Add(NewViewerUShortString("m_usTriangles", m_usTriangles));
}
