/*
 * Ties a Direct3D texture to its engine wrapper: Create describes the texture, takes over the
 * caller's reference, copies the size to the wrapper and registers the result there as renderer
 * data.
 */
#include "engine/dx9renderer/NiDX9Direct3DTextureData.h"

#include <memory>

#include "engine/dx9renderer/NiDX9Direct3DTexture.h"

NiDX9Direct3DTextureData::NiDX9Direct3DTextureData(NiDX9Direct3DTexture* texture, NiDX9Renderer* renderer)
    : NiDX9TextureData(texture, renderer)
{
}

NiDX9Direct3DTextureData::~NiDX9Direct3DTextureData()
{
    ForgetInStateCache(m_pkD3DTexture.get());
}

NiDX9Direct3DTextureData* NiDX9Direct3DTextureData::Create(NiDX9Direct3DTexture* texture, NiDX9Renderer* renderer,
                                                           IDirect3DBaseTexture9* d3dTexture)
{
    if (!texture || !renderer || !d3dTexture)
        return nullptr;
    std::unique_ptr<NiDX9Direct3DTextureData> data(new NiDX9Direct3DTextureData(texture, renderer));
    if (!data->InitFromD3DTexture(d3dTexture))
        return nullptr;
    // Ownership moves only once the description has succeeded, so after a null return the caller
    // still holds its reference.
    data->m_pkD3DTexture.reset(d3dTexture);
    texture->SetSize(data->m_uiWidth, data->m_uiHeight);
    NiDX9Direct3DTextureData* result = data.release();
    texture->SetRendererData(result);
    return result;
}
