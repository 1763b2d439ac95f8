#pragma once
// The renderer's data of a blit source: the image in the back buffer's format on a
// system-memory surface, ready to be copied onto a target.
#include <cstdint>

#include "engine/main/NiTexture.h"
#include "platform/d3d9/D3D9.h"

class NiBltSource;
class NiDX9Renderer;

class NiDX9BltSourceData : public NiTexture::RendererData
{
public:
    // Null when there is no image, it cannot be converted or the surface cannot be made.
    static NiDX9BltSourceData* Create(NiBltSource* source, NiDX9Renderer* renderer);
    // Drops the data of every live blit source (before a device reset or the renderer's end).
    static void ReleaseAll();

    std::uint32_t GetWidth() const override { return m_uiWidth; }
    std::uint32_t GetHeight() const override { return m_uiHeight; }
    IDirect3DSurface9* GetSurface() const { return m_pkSurface.get(); }

private:
    NiDX9BltSourceData(NiBltSource* source, NiDX9Renderer* renderer) : m_pkSource(source), m_pkRenderer(renderer) {}

    NiBltSource* m_pkSource;
    NiDX9Renderer* m_pkRenderer;
    d3d9::UniquePtr<IDirect3DSurface9> m_pkSurface;
    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
};
