#pragma once
// A texture the renderer draws into, of a fixed power-of-two size. It exists only with
// the renderer data its renderer made for it and is never stored in files.
#include <cstdint>

#include "engine/main/NiRefPtr.h"
#include "engine/main/NiTexture.h"

class NiRenderer;

class NiRenderedTexture : public NiTexture
{
    NI_DECLARE_CLASS_INFO

public:
    // Null for a null renderer, a size of 0 or not a power of two, or when the renderer
    // cannot make the texture's data.
    static NiRefPtr<NiRenderedTexture> Create(std::uint32_t width, std::uint32_t height, NiRenderer* renderer,
                                              const FormatPrefs& prefs = FormatPrefs());

    std::uint32_t GetWidth() const override { return m_uiWidth; }
    std::uint32_t GetHeight() const override { return m_uiHeight; }

    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    NiRenderedTexture() = default;

private:
    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
};
