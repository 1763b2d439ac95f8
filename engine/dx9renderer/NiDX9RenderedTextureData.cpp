/*
 * Builds the Direct3D side of a rendered texture and unties it again on destruction. Create
 * chooses a format, makes the texture, settles a depth format, makes the target and only then
 * attaches the result to the engine texture, so a failure on the way frees the partial data and
 * leaves the engine texture as it was.
 */
#include "engine/dx9renderer/NiDX9RenderedTextureData.h"

#include <initializer_list>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "engine/main/NiRenderedTexture.h"

NiDX9RenderedTextureData::NiDX9RenderedTextureData(NiRenderedTexture* texture, NiDX9Renderer* renderer)
    : NiDX9TextureData(texture, renderer)
{
}

NiDX9RenderedTextureData::~NiDX9RenderedTextureData()
{
    // The texture may be mid-destruction (its own destructor deletes this data), so it is
    // only compared by address, never cast back to its kind.
    if (m_pkRenderer)
        m_pkRenderer->ForgetRenderedTexture(m_pkTexture, m_pkTarget.get());
    // This has to happen in the destructor body, while the texture pointer is still held; the
    // members are destroyed only afterwards.
    ForgetInStateCache(m_pkD3DTexture.get());
}

const NiDX9FormatEntry* NiDX9RenderedTextureData::ChooseRenderedFormat(const NiTexture::FormatPrefs& prefs,
                                                                       const NiDX9FormatEntry* const* table)
{
    if (!table)
        return nullptr;
    // 16 bits asked: R5G6B5, else X1R5G5B5; then as for any other depth.
    if (prefs.m_ePixelLayout == NiTexture::FormatPrefs::HIGH_COLOR_16)
        for (std::uint32_t index : {1u, 0u})
            if (table[index])
                return table[index];
    const bool alpha = prefs.m_eAlphaFormat == NiTexture::FormatPrefs::BINARY ||
                       prefs.m_eAlphaFormat == NiTexture::FormatPrefs::SMOOTH;
    // Both lists are orders of preference over table slots, and empty slots are passed over. With
    // only slots 0 and 5 filled, both lists give 5; with only 0 and 2, both give 2.
    static constexpr std::uint32_t kWithAlpha[] = {5, 4, 3, 2, 1, 0};
    static constexpr std::uint32_t kOpaque[] = {2, 5, 1, 0, 4, 3};
    for (std::uint32_t index : alpha ? kWithAlpha : kOpaque)
        if (table[index])
            return table[index];
    return nullptr;
}

NiDX9RenderedTextureData* NiDX9RenderedTextureData::Create(NiRenderedTexture* texture, NiDX9Renderer* renderer)
{
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    if (!texture || !device)
        return nullptr;
    const NiDX9FormatEntry* format =
        ChooseRenderedFormat(texture->GetFormatPrefs(), renderer->GetFormatTable(NiDX9Renderer::TEX_RENDERTARGET));
    if (!format)
        return nullptr;
    std::unique_ptr<NiDX9RenderedTextureData> data(new NiDX9RenderedTextureData(texture, renderer));
    data->m_uiWidth = texture->GetWidth();
    data->m_uiHeight = texture->GetHeight();
    data->m_uiLevels = 1;
    data->m_kFormat = *format;
    // Only the copy loses its table index; the depth lookup below still reads it from the original
    // entry.
    data->m_kFormat.m_uiTableIndex = 0;
    IDirect3DTexture9* d3dTexture = nullptr;
    if (FAILED(device->CreateTexture(data->m_uiWidth, data->m_uiHeight, 1, D3DUSAGE_RENDERTARGET,
                                     format->m_eD3DFormat, D3DPOOL_DEFAULT, &d3dTexture, nullptr)) ||
        !d3dTexture)
        return nullptr;
    data->m_pkD3DTexture.reset(d3dTexture);

    D3DFORMAT depthFormat = renderer->GetDefaultDepthFormat(format->m_uiTableIndex);
    // The format of the depth surface bound now wins over the renderer's default.
    // GetDepthStencilSurface adds a reference, which the owner below gives back.
    IDirect3DSurface9* current = nullptr;
    if (SUCCEEDED(device->GetDepthStencilSurface(&current)) && current)
    {
        d3d9::UniquePtr<IDirect3DSurface9> owned(current);
        D3DSURFACE_DESC desc;
        if (SUCCEEDED(current->GetDesc(&desc)))
            depthFormat = desc.Format;
    }
    data->m_pkTarget.reset(NiDX9TextureRenderTarget::Create(d3dTexture, depthFormat, device));
    if (!data->m_pkTarget)
        return nullptr;
    // Ownership passes to the engine texture here, whose destructor deletes the data.
    NiDX9RenderedTextureData* result = data.release();
    texture->SetRendererData(result);
    return result;
}
