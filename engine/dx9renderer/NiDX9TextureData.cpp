/*
 * Holds the part common to the renderer's texture data: reading size, format and level count from
 * an existing Direct3D texture, and dropping a texture from the render-state cache.
 */
#include "engine/dx9renderer/NiDX9TextureData.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"

NiDX9TextureData::NiDX9TextureData(NiTexture* texture, NiDX9Renderer* renderer)
    : m_pkTexture(texture), m_pkRenderer(renderer)
{
}

NiDX9TextureData::~NiDX9TextureData() = default;

void NiDX9TextureData::ForgetInStateCache(IDirect3DBaseTexture9* texture) const
{
    // The render state may be absent, and then there is no cache entry to remove.
    if (texture && m_pkRenderer && m_pkRenderer->GetRenderState())
        m_pkRenderer->GetRenderState()->RemoveTexture(texture);
}

bool NiDX9TextureData::InitFromD3DTexture(IDirect3DBaseTexture9* texture)
{
    if (!texture)
        return false;
    m_uiLevels = texture->GetLevelCount();
    D3DSURFACE_DESC desc;
    switch (texture->GetType())
    {
    case D3DRTYPE_TEXTURE:
        if (FAILED(static_cast<IDirect3DTexture9*>(texture)->GetLevelDesc(0, &desc)))
            return false;
        break;
    case D3DRTYPE_CUBETEXTURE:
        if (FAILED(static_cast<IDirect3DCubeTexture9*>(texture)->GetLevelDesc(0, &desc)))
            return false;
        break;
    case D3DRTYPE_VOLUMETEXTURE:
    {
        // Volumes are described by their own structure, so the fields needed below are copied
        // over; the depth is not kept.
        D3DVOLUME_DESC volume;
        if (FAILED(static_cast<IDirect3DVolumeTexture9*>(texture)->GetLevelDesc(0, &volume)))
            return false;
        desc.Width = volume.Width;
        desc.Height = volume.Height;
        desc.Format = volume.Format;
        break;
    }
    default:
        // Other resource types succeed with only the level count taken; size and format keep their
        // earlier values.
        return true;
    }
    if (desc.Format == D3DFMT_P8 || desc.Format == D3DFMT_A8P8)
        return false;
    m_uiWidth = desc.Width;
    m_uiHeight = desc.Height;
    m_kFormat.SetFromD3DFormat(desc.Format);
    return true;
}
