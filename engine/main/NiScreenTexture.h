#pragma once
// Textured screen rectangles a camera draws after its screen polygons. All rectangles
// share one texturing property: the texture and how it is clamped and filtered.
#include <cstdint>

#include "engine/main/NiColorA.h"
#include "engine/main/NiObject.h"

class NiRenderer;
class NiTexturingProperty;

class NiScreenTexture : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    // Screen and texture positions in pixels, and a colour.
    struct ScreenRect
    {
        std::int16_t m_sPixTop = 0;
        std::int16_t m_sPixLeft = 0;
        std::uint16_t m_usPixWidth = 0;
        std::uint16_t m_usPixHeight = 0;
        std::uint16_t m_usTexTop = 0;
        std::uint16_t m_usTexLeft = 0;
        NiColorA m_kColor;

        bool operator==(const ScreenRect& o) const;
    };

    NiScreenTexture();
    // Tells the current renderer to drop its data for this element first.
    ~NiScreenTexture() override;

    // Appends a rectangle; returns its index.
    std::uint32_t AddScreenRect(const ScreenRect& rect);
    std::uint32_t GetScreenRectCount() const { return m_uiRectCount; }
    // index < GetScreenRectCount().
    ScreenRect& GetScreenRect(std::uint32_t index) { return m_pkRects[index]; }
    const ScreenRect& GetScreenRect(std::uint32_t index) const { return m_pkRects[index]; }
    NiTexturingProperty* GetTexturingProperty() const;
    void SetTexturingProperty(NiTexturingProperty* property);

    std::uint16_t GetChangeMarks() const { return m_usChangeMarks; }
    void SetChangeMarks(std::uint16_t marks) { m_usChangeMarks = marks; }
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* data) { m_pvRendererData = data; }

    void Draw(NiRenderer& renderer);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;

private:
    void Reserve(std::uint32_t capacity);

    ScreenRect* m_pkRects = nullptr;
    std::uint32_t m_uiRectCapacity = 0;
    std::uint32_t m_uiRectCount = 0;
    NiRefPtr<NiTexturingProperty> m_spTexturing;
    std::uint16_t m_usChangeMarks = 0;
    void* m_pvRendererData = nullptr;
};
