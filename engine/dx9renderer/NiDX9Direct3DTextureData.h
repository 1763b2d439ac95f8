#pragma once
// The renderer's data of a wrapped Direct3D texture: it holds the reference it was given.
#include "engine/dx9renderer/NiDX9TextureData.h"

class NiDX9Direct3DTexture;

class NiDX9Direct3DTextureData : public NiDX9TextureData
{
public:
    // Takes over the reference to d3dTexture on success; null when it cannot be described.
    static NiDX9Direct3DTextureData* Create(NiDX9Direct3DTexture* texture, NiDX9Renderer* renderer,
                                            IDirect3DBaseTexture9* d3dTexture);
    ~NiDX9Direct3DTextureData() override;

    bool IsValid() const override { return m_pkD3DTexture != nullptr; }
    IDirect3DBaseTexture9* GetD3DTexture() const override { return m_pkD3DTexture.get(); }

private:
    NiDX9Direct3DTextureData(NiDX9Direct3DTexture* texture, NiDX9Renderer* renderer);

    d3d9::UniquePtr<IDirect3DBaseTexture9> m_pkD3DTexture;
};
