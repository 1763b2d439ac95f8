/*
 * Makes the pieces of an off-screen Direct3D 9 target in three independent steps: ask whether a
 * format can be rendered to, create the texture, then wrap it with a matching depth format. The
 * caller passes the texture from the second step to the third; each step reports failure by false
 * or null.
 */
#include "base/graphics/RenderTargetTextures.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "platform/d3d9/D3D9.h"

bool IsRenderTargetFormatUsable(NiDX9Renderer& renderer, D3DFORMAT format)
{
    IDirect3D9* d3d = NiDX9Renderer::GetD3DObject();
    if (!d3d)
        return false;
    const uint32 adapter = renderer.GetCreationArguments().adapter;
    D3DDISPLAYMODE mode;
    if (FAILED(d3d->GetAdapterDisplayMode(adapter, &mode)))
        return false;
    // The display mode's format goes into the query because Direct3D answers for a texture format
    // relative to the adapter format in use.
    return d3d->CheckDeviceFormat(adapter, renderer.GetDeviceType(), mode.Format, D3DUSAGE_RENDERTARGET,
                                  D3DRTYPE_TEXTURE, format) == D3D_OK;
}

IDirect3DTexture9* CreateRenderTargetTexture(IDirect3DDevice9* device, D3DFORMAT format, uint32 width,
                                             uint32 height, HRESULT* result)
{
    IDirect3DTexture9* texture = nullptr;
    const HRESULT answer =
        device ? device->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, &texture,
                                       nullptr)
               : D3DERR_INVALIDCALL;
    if (result)
        *result = answer;
    return SUCCEEDED(answer) ? texture : nullptr;
}

NiDX9TextureRenderTarget* CreateTextureRenderTarget(IDirect3DDevice9* device, IDirect3DTexture9* texture)
{
    if (!device || !texture)
        return nullptr;
    IDirect3DSurface9* depth = nullptr;
    D3DSURFACE_DESC description;
    if (FAILED(device->GetDepthStencilSurface(&depth)) || !depth)
        return nullptr;
    const HRESULT described = depth->GetDesc(&description);
    // GetDepthStencilSurface adds a reference, so it is given back here, before the result of
    // GetDesc is tested, and both outcomes release it.
    depth->Release();
    if (FAILED(described))
        return nullptr;
    return NiDX9TextureRenderTarget::Create(texture, description.Format, device);
}
