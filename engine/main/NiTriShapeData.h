#pragma once
// Indexed triangle list (three vertex indices per triangle) with an optional shared-normal
// table: entry v lists the vertices whose normals also receive every face normal that
// vertex v receives (vertices split along a texture seam keep one smooth normal).
#include "engine/main/NiTriBasedGeomData.h"

class NiTriShapeData : public NiTriBasedGeomData
{
    NI_DECLARE_CLASS_INFO

public:
    struct SharedNormalArray
    {
        std::uint16_t m_usCount;
        std::uint16_t* m_pusIndices;
    };

    NiTriShapeData();
    // Takes the list (new[]; 3 x triangles entries) with the arrays.
    NiTriShapeData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                   NiFloatPair* textures, std::uint16_t textureSets, std::uint16_t nbtMethod,
                   std::uint16_t triangles, std::uint16_t* triangleList);
    ~NiTriShapeData() override;

    using NiGeometryData::Replace;
    // A null list drops the indices (what the renderer does when it does not keep them).
    void Replace(std::uint16_t triangles, std::uint16_t* triangleList);
    std::uint16_t* GetTriList() const { return m_pusTriList; }
    std::uint32_t GetTriListLength() const { return m_uiTriListLength; }

    // entries tables of counts[i] indices each, taken one after the other from indices.
    void SetSharedNormals(std::uint16_t entries, const std::uint16_t* counts, const std::uint16_t* indices);
    const SharedNormalArray* GetSharedNormals(std::uint16_t& entries) const
    {
        entries = m_usSharedNormalCount;
        return m_pkSharedNormals;
    }

    void CalculateNormals() override;
    void GetTriangleIndices(std::uint16_t triangle, std::uint16_t& i0, std::uint16_t& i1,
                            std::uint16_t& i2) const override;
    std::uint16_t GetIndexData(std::uint16_t& primitives, const std::uint16_t*& stripLengths,
                               const std::uint16_t*& indices, std::uint32_t& indexCount) const override;

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    // The list and shared-normal fields of the block (after the base part).
    void LoadTriangles(NiSceneStream& stream, bool hasPresenceByte);
    void SaveTriangles(NiSceneStream& stream);
    // Drops a list shorter than its triangles or naming vertices the data lacks, and a
    // shared-normal table naming such vertices, with a log record.
    void DropBadTriangles(const char* className);
    void FreeSharedNormals();

    std::uint32_t m_uiTriListLength = 0;
    std::uint16_t* m_pusTriList = nullptr;

private:
    struct SharedNormalBlock;
    std::uint16_t* StoreSharedIndices(std::uint16_t count);

    SharedNormalArray* m_pkSharedNormals = nullptr;
    std::uint16_t m_usSharedNormalCount = 0;
    SharedNormalBlock* m_pkSharedNormalBlocks = nullptr;
};
