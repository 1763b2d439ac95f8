#pragma once
// Triangle strips: the vertex count of each strip and the strips' indices one after the
// other (2 x strips + triangles entries). Triangle t of a strip is (s[t], s[t+1], s[t+2])
// for even t and (s[t+1], s[t], s[t+2]) for odd t, so all keep one orientation.
#include "engine/main/NiTriBasedGeomData.h"

class NiTriStripsData : public NiTriBasedGeomData
{
    NI_DECLARE_CLASS_INFO

public:
    NiTriStripsData();
    // Takes the lengths and lists (new[]).
    NiTriStripsData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                    NiFloatPair* textures, std::uint16_t textureSets, std::uint16_t nbtMethod,
                    std::uint16_t triangles, std::uint16_t strips, std::uint16_t* stripLengths,
                    std::uint16_t* stripLists);
    ~NiTriStripsData() override;

    using NiGeometryData::Replace;
    // The triangle count stays; null arrays drop the strips.
    void Replace(std::uint16_t strips, std::uint16_t* stripLengths, std::uint16_t* stripLists);
    std::uint16_t GetStripCount() const { return m_usStrips; }
    std::uint16_t* GetStripLengths() const { return m_pusStripLengths; }
    std::uint16_t* GetStripLists() const { return m_pusStripLists; }
    // Entries of the strip lists: 2 x strips + triangles.
    std::uint32_t GetStripListLength() const { return 2u * m_usStrips + m_usTriangles; }

    void CalculateNormals() override;
    // Walks forward from the previous query when asked for the next triangle of the same
    // data, else from the first strip (one cache per thread).
    void GetTriangleIndices(std::uint16_t triangle, std::uint16_t& i0, std::uint16_t& i1,
                            std::uint16_t& i2) const override;
    std::uint16_t GetIndexData(std::uint16_t& primitives, const std::uint16_t*& stripLengths,
                               const std::uint16_t*& indices, std::uint32_t& indexCount) const override;

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    std::uint32_t StreamBlockSize() const override;

private:
    enum : std::uint8_t
    {
        GROUP_LENGTHS = 0x10,
        GROUP_LISTS = 0x20,
    };
    // Lengths summing to anything but the list's entries, or indices past the vertex
    // count, drop the strips with a log record.
    void DropBadStrips();

    std::uint16_t m_usStrips = 0;
    std::uint16_t* m_pusStripLengths = nullptr;
    std::uint16_t* m_pusStripLists = nullptr;
};
