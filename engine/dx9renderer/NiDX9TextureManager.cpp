/*
 * Turns engine textures into Direct3D textures for drawing. Each request first makes sure that
 * renderer data exists, creating it under the renderer's texture lock for source textures, and
 * then reads the answer from that data. Rendered textures take a separate path, because their
 * pixels come from the device and need no upload.
 */
#include "engine/dx9renderer/NiDX9TextureManager.h"

#include "engine/dx9renderer/NiDX9RenderedTextureData.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9SourceTextureData.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiSourceTexture.h"

NiDX9TextureManager::NiDX9TextureManager(NiDX9Renderer* renderer) : m_pkRenderer(renderer)
{
    if (IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr)
    {
        // The manager holds its own reference to the device, which m_pkDevice gives back on
        // destruction.
        device->AddRef();
        m_pkDevice.reset(device);
    }
}

NiDX9TextureManager::~NiDX9TextureManager() = default;

bool NiDX9TextureManager::CreateMissingData(NiTexture* texture)
{
    bool created = false;
    m_pkRenderer->LockTexture();
    // The test for existing data is made inside the lock, so two threads asking for the same
    // texture do not both create it.
    if (!texture->GetRendererData() && NiIsOfClass(NiSourceTexture::ms_kClassInfo, texture))
        created = NiDX9SourceTextureData::Create(static_cast<NiSourceTexture*>(texture), m_pkRenderer) != nullptr;
    m_pkRenderer->UnlockTexture();
    return created;
}

IDirect3DBaseTexture9* NiDX9TextureManager::PrepareTextureForRendering(NiTexture* texture, bool& created,
                                                                       bool& mipmapped)
{
    // Both outputs are set before the first return, so callers can read them after a null result
    // too.
    created = false;
    mipmapped = false;
    if (!texture || !m_pkRenderer)
        return nullptr;
    created = CreateMissingData(texture);
    auto* data = static_cast<NiDX9TextureData*>(texture->GetRendererData());
    if (!data)
        return nullptr;
    // Returns with mipmapped still false, whatever the level count.
    if (NiDX9RenderedTextureData* rendered = data->GetAsRenderedTexture())
        return rendered->GetD3DTexture();
    if (NiIsOfClass(NiSourceTexture::ms_kClassInfo, texture))
    {
        auto* source = static_cast<NiDX9SourceTextureData*>(data);
        // Data without a Direct3D texture is updated even if the texture is static. Otherwise only
        // non-static textures are checked for changes, on every call.
        if (!source->GetD3DTexture())
        {
            source->Update();
            // Set without looking at the outcome of Update; the returned pointer tells whether
            // there is a texture.
            created = true;
        }
        else if (!static_cast<NiSourceTexture*>(texture)->GetStatic())
            source->Update();
    }
    mipmapped = data->GetLevelCount() > 1;
    return data->GetD3DTexture();
}

bool NiDX9TextureManager::PrecacheTexture(NiTexture* texture)
{
    if (!texture || !m_pkRenderer)
        return false;
    CreateMissingData(texture);
    auto* data = static_cast<NiDX9TextureData*>(texture->GetRendererData());
    if (!data)
        return false;
    NiDX9RenderedTextureData* rendered = data->GetAsRenderedTexture();
    return !rendered || rendered->GetD3DTexture();
}

std::uint32_t NiDX9TextureManager::GetFormatIndex(NiTexture* texture)
{
    if (!texture || !m_pkRenderer)
        return NiDX9FormatEntry::kTableSize;
    if (!texture->GetRendererData())
    {
        // Unlike the other two requests, this one also prepares rendered textures that have no
        // data yet.
        if (NiIsOfClass(NiSourceTexture::ms_kClassInfo, texture))
            m_pkRenderer->PrepareSourceTexture(static_cast<NiSourceTexture*>(texture));
        else if (NiIsOfClass(NiRenderedTexture::ms_kClassInfo, texture))
            m_pkRenderer->PrepareRenderedTexture(static_cast<NiRenderedTexture*>(texture));
    }
    auto* data = static_cast<NiDX9TextureData*>(texture->GetRendererData());
    return data ? data->GetFormatEntry().m_uiTableIndex : NiDX9FormatEntry::kTableSize;
}
