#pragma once
// Screen-space polygons (screen elements) rebuilt into one triangle list: each element
// becomes a fan. Positions are in pixels when pixel accurate, else in fractions of the
// current render target. Callers change elements, then call Rebuild. The arrays grow to
// the largest rebuild and never shrink; the active vertex count is the last rebuild's.
#include "engine/main/NiPtrArray.h"
#include "engine/main/NiTriShapeData.h"

class NiScreenElement;

class NiScreenGeometryData : public NiTriShapeData
{
    NI_DECLARE_CLASS_INFO

public:
    NiScreenGeometryData();
    explicit NiScreenGeometryData(bool pixelAccurate);
    ~NiScreenGeometryData() override;

    // The slot of the new element (at the end); it takes the arrays (new[]).
    std::uint32_t AddElement(std::uint16_t vertices, NiFloatPair* positions, NiColorA* colors,
                             NiFloatPair* textures, std::uint16_t textureSets);
    std::uint32_t AddRectangle(float left, float top, float width, float height, NiColorA* colors,
                               NiFloatPair* textures, std::uint16_t textureSets);
    // The element of a slot (null for an empty one); rebuild after editing it.
    NiScreenElement* GetElement(std::uint32_t index) const { return m_kElements.GetAt(index); }
    // Empties one slot and gives its element back.
    void RemoveElement(std::uint32_t index);
    void RemoveAllElements();
    std::uint32_t GetElementSlotCount() const { return m_kElements.GetEndIndex(); }
    std::uint32_t GetElementCount() const { return m_kElements.GetUsedCount(); }
    void Rebuild();

    bool GetPixelAccurate() const { return m_bPixelAccurate; }
    void SetPixelAccurate(bool pixelAccurate) { m_bPixelAccurate = pixelAccurate; }

    std::uint16_t GetActiveVertexCount() const override { return m_usActiveVertices; }
    void CalculateNormals() override;

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    void LoadElements(NiSceneStream& stream);
    // The vertex count an old file's block gives after the vertex arrays.
    void TakeOldVertexCount(std::uint16_t vertices);
    void FillFromElements(std::uint32_t vertices, std::uint16_t sets);

    bool m_bPixelAccurate = false;
    std::uint16_t m_usActiveVertices = 0;
    NiPtrArray<NiScreenElement> m_kElements;
};
