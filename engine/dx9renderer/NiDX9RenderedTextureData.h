#pragma once
// The renderer's data of a rendered texture: a one-level render-target texture in the
// default pool and the target that draws into it. Default-pool textures do not survive a
// device reset; the renderer makes them again afterwards.
#include <cstdint>
#include <memory>

#include "engine/dx9renderer/NiDX9TextureData.h"

class NiDX9TextureRenderTarget;
class NiRenderedTexture;

class NiDX9RenderedTextureData : public NiDX9TextureData
{
public:
    // Null when no render-target format fits or the device refuses the texture.
    static NiDX9RenderedTextureData* Create(NiRenderedTexture* texture, NiDX9Renderer* renderer);
    ~NiDX9RenderedTextureData() override;

    // The render-target entry of table (14 slots) for prefs, or null.
    static const NiDX9FormatEntry* ChooseRenderedFormat(const NiTexture::FormatPrefs& prefs,
                                                        const NiDX9FormatEntry* const* table);

    bool IsValid() const override { return m_pkD3DTexture != nullptr; }
    IDirect3DBaseTexture9* GetD3DTexture() const override { return m_pkD3DTexture.get(); }
    NiDX9RenderedTextureData* GetAsRenderedTexture() override { return this; }
    virtual NiDX9TextureRenderTarget* GetRenderTarget() const { return m_pkTarget.get(); }

private:
    NiDX9RenderedTextureData(NiRenderedTexture* texture, NiDX9Renderer* renderer);

    d3d9::UniquePtr<IDirect3DBaseTexture9> m_pkD3DTexture;
    std::unique_ptr<NiDX9TextureRenderTarget> m_pkTarget;
};
