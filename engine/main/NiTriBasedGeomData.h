#pragma once
// Geometry data drawn as triangles: a triangle count, the triangle and index queries the
// renderer, picking and skin partitioning use, and normals computed from the faces.
#include "engine/main/NiGeometryData.h"

class NiTriBasedGeomData : public NiGeometryData
{
    NI_DECLARE_CLASS_INFO

public:
    NiTriBasedGeomData();
    NiTriBasedGeomData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                       NiFloatPair* textures, std::uint16_t textureSets, std::uint16_t nbtMethod,
                       std::uint16_t triangles);
    ~NiTriBasedGeomData() override;

    // Only dynamic data keeps fewer active triangles than it has.
    virtual void SetActiveTriangleCount(std::uint16_t count);
    virtual std::uint16_t GetActiveTriangleCount() const;
    // The vertices of a triangle (all 0 for a triangle the data does not hold).
    virtual void GetTriangleIndices(std::uint16_t triangle, std::uint16_t& i0, std::uint16_t& i1,
                                    std::uint16_t& i2) const;
    // What the renderer uploads: for lists (active triangles, null, the list, 3 x active
    // triangles), for strips (strips, lengths, the strip lists, 2 x strips + triangles).
    // Returns the primitive count; the base has none.
    virtual std::uint16_t GetIndexData(std::uint16_t& primitives, const std::uint16_t*& stripLengths,
                                       const std::uint16_t*& indices, std::uint32_t& indexCount) const;

    std::uint16_t GetTriangleCount() const { return m_usTriangles; }

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    // Adds the unit face normal of (i0, i1, i2) to the three vertices' normals and hands
    // it back; false (nothing added) for an index past the vertex count.
    bool AddFaceNormal(std::uint16_t i0, std::uint16_t i1, std::uint16_t i2, NiPoint3& face);

    std::uint16_t m_usTriangles = 0;
};
