#pragma once
// An engine texture around a Direct3D texture made elsewhere, so that engine objects can
// draw with it. Its data comes from the renderer's WrapD3DTexture.
#include <cstdint>

#include "engine/main/NiRefPtr.h"
#include "engine/main/NiTexture.h"

class NiDX9Renderer;

class NiDX9Direct3DTexture : public NiTexture
{
    NI_DECLARE_CLASS_INFO

public:
    // An empty wrapper; null without a renderer.
    static NiRefPtr<NiDX9Direct3DTexture> Create(NiDX9Renderer* renderer);

    std::uint32_t GetWidth() const override { return m_uiWidth; }
    std::uint32_t GetHeight() const override { return m_uiHeight; }
    void SetSize(std::uint32_t width, std::uint32_t height)
    {
        m_uiWidth = width;
        m_uiHeight = height;
    }

private:
    NiDX9Direct3DTexture() = default;

    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
};
