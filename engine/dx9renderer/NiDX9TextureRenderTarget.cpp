/*
 * Builds render targets that draw into the top level of a texture or of one cube face, paired with
 * a depth surface. Both factories take a reference to the texture, fetch its colour surface, read
 * the size from it and then obtain depth, in that order because a new depth surface needs the
 * size. The caller owns the returned target.
 */
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"

#include <memory>

NiDX9TextureRenderTarget* NiDX9TextureRenderTarget::Create(IDirect3DTexture9* texture, D3DFORMAT depthFormat,
                                                           IDirect3DDevice9* device)
{
    if (!texture || !device)
        return nullptr;
    // Until release() at the end, any early return destroys the target and with it the references
    // gathered so far.
    std::unique_ptr<NiDX9TextureRenderTarget> target(new NiDX9TextureRenderTarget);
    // The caller keeps its own reference, so the target adds one. GetSurfaceLevel already returns
    // an added reference, so the colour surface needs none.
    texture->AddRef();
    target->m_pkTexture.reset(texture);
    IDirect3DSurface9* color = nullptr;
    if (FAILED(texture->GetSurfaceLevel(0, &color)) || !color)
        return nullptr;
    target->m_pkColor.reset(color);
    if (!target->DescribeColorSurface())
        return nullptr;
    IDirect3DSurface9* depth = nullptr;
    if (FAILED(device->CreateDepthStencilSurface(target->m_uiWidth, target->m_uiHeight, depthFormat,
                                                 D3DMULTISAMPLE_NONE, 0, true, &depth, nullptr)) ||
        !depth)
        return nullptr;
    target->m_pkDepth.reset(depth);
    return target.release();
}

NiDX9TextureRenderTarget* NiDX9TextureRenderTarget::CreateForCubeFace(IDirect3DCubeTexture9* cube,
                                                                      D3DCUBEMAP_FACES face,
                                                                      NiDX9RenderTarget* shared,
                                                                      IDirect3DDevice9* device)
{
    if (!cube || !device)
        return nullptr;
    std::unique_ptr<NiDX9TextureRenderTarget> target(new NiDX9TextureRenderTarget);
    cube->AddRef();
    target->m_pkTexture.reset(cube);
    IDirect3DSurface9* color = nullptr;
    if (FAILED(cube->GetCubeMapSurface(face, 0, &color)) || !color)
        return nullptr;
    target->m_pkColor.reset(color);
    if (!target->DescribeColorSurface())
        return nullptr;
    // Faces can share one depth surface: six faces given the same shared target use one instead of
    // six. Its size is not compared here, and Direct3D 9 needs it at least as large as the face.
    IDirect3DSurface9* depth = shared ? shared->GetDepthSurface() : nullptr;
    if (depth)
        depth->AddRef();
    else if (FAILED(device->CreateDepthStencilSurface(target->m_uiWidth, target->m_uiHeight, D3DFMT_D16,
                                                      D3DMULTISAMPLE_NONE, 0, true, &depth, nullptr)) ||
             !depth)
        return nullptr;
    target->m_pkDepth.reset(depth);
    return target.release();
}

NiDX9TextureRenderTarget::~NiDX9TextureRenderTarget()
{
    // A call from a destructor runs this class's version, which also covers the base surfaces.
    // Repeating it after an earlier release finds empty pointers.
    ReleaseSurfaces();
}

void NiDX9TextureRenderTarget::ReleaseSurfaces()
{
    NiDX9RenderTarget::ReleaseSurfaces();
    m_pkTexture.reset();
}
