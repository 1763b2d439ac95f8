#pragma once
// What the renderer keeps for one engine texture: the Direct3D resource (in the derived
// kinds), the chosen format and the size of the stored image.
#include <cstdint>

#include "engine/dx9renderer/NiDX9FormatEntry.h"
#include "engine/main/NiTexture.h"
#include "platform/d3d9/D3D9.h"

class NiDX9Renderer;
class NiDX9RenderedTextureData;

class NiDX9TextureData : public NiTexture::RendererData
{
public:
    NiDX9TextureData(NiTexture* texture, NiDX9Renderer* renderer);
    NiDX9TextureData(const NiDX9TextureData&) = delete;
    NiDX9TextureData& operator=(const NiDX9TextureData&) = delete;
    ~NiDX9TextureData() override;

    virtual bool IsValid() const = 0;
    std::uint32_t GetWidth() const override { return m_uiWidth; }
    std::uint32_t GetHeight() const override { return m_uiHeight; }
    virtual const NiDX9FormatEntry& GetFormatEntry() const { return m_kFormat; }
    virtual std::uint32_t GetLevelCount() const { return m_uiLevels; }
    virtual IDirect3DBaseTexture9* GetD3DTexture() const = 0;
    // Rendered kinds answer themselves.
    virtual NiDX9RenderedTextureData* GetAsRenderedTexture() { return nullptr; }
    // Size and format from an existing Direct3D texture; false for a texture that cannot
    // be described or is palettized.
    virtual bool InitFromD3DTexture(IDirect3DBaseTexture9* texture);

    NiTexture* GetTexture() const { return m_pkTexture; }
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }

protected:
    // The render-state cache must not keep pointing at a texture that goes.
    void ForgetInStateCache(IDirect3DBaseTexture9* texture) const;

    NiTexture* m_pkTexture;
    NiDX9Renderer* m_pkRenderer;
    NiDX9FormatEntry m_kFormat;
    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
    std::uint32_t m_uiLevels = 0;
};
