#pragma once
// Textured screen rectangles a camera draws after its screen polygons. So far it only
// draws itself.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiRenderer;

class NiScreenTexture : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiScreenTexture();
    // Tells the current renderer to drop its data for this element first.
    ~NiScreenTexture() override;

    std::uint16_t GetChangeMarks() const { return m_usChangeMarks; }
    void SetChangeMarks(std::uint16_t marks) { m_usChangeMarks = marks; }
    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* data) { m_pvRendererData = data; }

    void Draw(NiRenderer& renderer);

    NiObject* MakeClone(NiCloneContext& context) override;

private:
    std::uint16_t m_usChangeMarks = 0;
    void* m_pvRendererData = nullptr;
};
