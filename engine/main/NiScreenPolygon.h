#pragma once
// A flat polygon a camera draws over its scene: vertices in screen coordinates (x and y
// in pixels, z the depth), optional texture coordinates and colours per vertex, and a
// property state of its own, which starts as the default properties.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiColorA;
class NiFloatPair;
class NiPoint3;
class NiPropertySet;
class NiRenderer;

class NiScreenPolygon : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    // No vertices.
    NiScreenPolygon();
    // Copies the arrays (texture coordinates and colours only when given).
    NiScreenPolygon(std::uint16_t vertexCount, const NiPoint3* vertices, const NiFloatPair* texCoords,
                    const NiColorA* colors);
    // Tells the current renderer to drop its data for this polygon first.
    ~NiScreenPolygon() override;

    std::uint16_t GetVertexCount() const { return m_usVertices; }
    NiPoint3* GetVertices() { return m_pkVertex; }
    const NiPoint3* GetVertices() const { return m_pkVertex; }
    // Null when the polygon has none.
    NiFloatPair* GetTextureCoords() { return m_pkTexture; }
    const NiFloatPair* GetTextureCoords() const { return m_pkTexture; }
    NiColorA* GetColors() { return m_pkColor; }
    const NiColorA* GetColors() const { return m_pkColor; }

    NiPropertySet* GetPropertyState() const;
    // Maintained by the renderer; bit 0 asks it to refresh what it made.
    std::uint16_t GetChangeMarks() const { return m_usChangeMarks; }
    void SetChangeMarks(std::uint16_t marks) { m_usChangeMarks = marks; }
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* data) { m_pvRendererData = data; }

    // Makes the polygon's properties current (and no effects) and has the renderer draw it.
    void Draw(NiRenderer& renderer);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    void FreeArrays();
    void CopyArrays(std::uint16_t vertexCount, const NiPoint3* vertices, const NiFloatPair* texCoords,
                    const NiColorA* colors);

    NiRefPtr<NiPropertySet> m_spPropertyState;
    std::uint16_t m_usVertices = 0;
    NiPoint3* m_pkVertex = nullptr;
    NiFloatPair* m_pkTexture = nullptr;
    NiColorA* m_pkColor = nullptr;
    std::uint16_t m_usChangeMarks = 0;
    void* m_pvRendererData = nullptr;
};
