#pragma once
// A target that draws into level 0 of a render-target texture (or one face of a cube
// texture), with a depth/stencil surface of its size.
#include "engine/dx9renderer/NiDX9RenderTarget.h"

class NiDX9TextureRenderTarget : public NiDX9RenderTarget
{
public:
    // Null when the level or the depth surface cannot be had.
    static NiDX9TextureRenderTarget* Create(IDirect3DTexture9* texture, D3DFORMAT depthFormat,
                                            IDirect3DDevice9* device);
    // One face of a cube texture; the depth surface is shared's when it has one, else D16.
    static NiDX9TextureRenderTarget* CreateForCubeFace(IDirect3DCubeTexture9* cube, D3DCUBEMAP_FACES face,
                                                       NiDX9RenderTarget* shared, IDirect3DDevice9* device);
    ~NiDX9TextureRenderTarget() override;

    bool Present() override { return true; }
    void ReleaseSurfaces() override;

private:
    NiDX9TextureRenderTarget() = default;

    d3d9::UniquePtr<IDirect3DBaseTexture9> m_pkTexture;
};
