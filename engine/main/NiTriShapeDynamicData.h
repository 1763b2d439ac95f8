#pragma once
// A triangle list of which only a leading part of the vertices and triangles is in use
// (particle-like meshes that grow and shrink without reallocating).
// A writer that refills many vertices a frame may keep them packed as the renderer draws them
// (position, colour word, one texture pair): the renderer then uploads only the range marked
// changed, without repacking, and the separate arrays are brought in step only when a draw
// needs them (another layout) or when asked.
#include <memory>

#include "engine/main/NiTriShapeData.h"

class NiTriShapeDynamicData : public NiTriShapeData
{
    NI_DECLARE_CLASS_INFO

public:
    NiTriShapeDynamicData();
    // The bound covers the active vertices only.
    NiTriShapeDynamicData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                          NiFloatPair* textures, std::uint16_t textureSets, std::uint16_t nbtMethod,
                          std::uint16_t triangles, std::uint16_t* triangleList, std::uint16_t activeVertices,
                          std::uint16_t activeTriangles);
    ~NiTriShapeDynamicData() override;

    // Counts beyond the full ones are held at the full ones.
    void SetActiveVertexCount(std::uint16_t count) override;
    std::uint16_t GetActiveVertexCount() const override { return m_usActiveVertices; }
    void SetActiveTriangleCount(std::uint16_t count) override;
    std::uint16_t GetActiveTriangleCount() const override { return m_usActiveTriangles; }

    // The renderer's fixed-function vertex of position, diffuse colour and one texture set.
    struct PackedVertex
    {
        float x, y, z;
        // A8R8G8B8.
        std::uint32_t colour;
        float u, v;
    };
    static_assert(sizeof(PackedVertex) == 24, "the vertex is uploaded as it stands");
    // Each channel rounded to its byte and held inside it (the renderer's colour packing).
    static std::uint32_t PackColour(const NiColorA& colour);

    // One packed vertex per vertex from now on, taken from the arrays; false without
    // positions, colours or texture coordinates (the layout needs all three).
    bool KeepPacked();
    PackedVertex* GetPackedVertices() const { return m_pkPacked.get(); }
    // The packed vertices' memory, for a vertex buffer that is to hold it as its own: it stays
    // alive with whichever goes last.
    std::shared_ptr<void> SharePackedVertices() const { return m_pkPacked; }
    // Packed vertices kept; the arrays may have been replaced by another count since.
    std::uint16_t GetPackedCount() const { return m_usPackedCount; }
    // Vertices [first, first + count) were written packed since the last upload.
    void MarkPackedChanged(std::uint16_t first, std::uint16_t count);
    // The range changed since the last upload, empty when first == end.
    std::uint16_t GetPackedChangeFirst() const { return m_usPackedFirst; }
    std::uint16_t GetPackedChangeEnd() const { return m_usPackedEnd; }
    // After the renderer uploaded the range.
    void ClearPackedChanges() { m_usPackedFirst = m_usPackedEnd = 0; }
    // The packed vertices written since the arrays last were brought in step, written into them
    // (their change marks set; the upload range stays).
    void UnpackChanged();

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint16_t m_usActiveVertices = 0;
    std::uint16_t m_usActiveTriangles = 0;
    std::shared_ptr<PackedVertex[]> m_pkPacked;
    std::uint16_t m_usPackedCount = 0;
    std::uint16_t m_usPackedFirst = 0;
    std::uint16_t m_usPackedEnd = 0;
    // The arrays lag behind the packed vertices in [first, end).
    std::uint16_t m_usStaleFirst = 0;
    std::uint16_t m_usStaleEnd = 0;
};
