/*
 * Static forwarding from the shaders to functions the renderer installs in one shared table. Each
 * call looks its function up at the moment of use, so installing another table takes effect on the
 * next call. An empty slot gives a harmless answer instead of a jump through null: false, a null
 * texture or kNoFormat.
 */
#include "engine/shaders/NiD3DRendererHooks.h"

NiD3DRendererHooks::Table NiD3DRendererHooks::ms_kTable;

bool NiD3DRendererHooks::PackGeometry(NiDX9Renderer* renderer, NiDX9GroupData* renderData, NiGeometryData* data,
                                      NiSkinInstance* skin, NiD3DShaderDeclaration* declaration,
                                      std::uint32_t rendererValue, bool force)
{
    // The slot is tested first, so false means either that no packer is installed or that the
    // packer itself returned false.
    return ms_kTable.m_pfnPackGeometry &&
           ms_kTable.m_pfnPackGeometry(renderer, renderData, data, skin, declaration, rendererValue, force);
}

bool NiD3DRendererHooks::PackPartition(NiDX9Renderer* renderer, NiDX9GroupData* renderData, NiGeometryData* data,
                                       NiSkinInstance* skin, NiSkinPartition::Partition* partition,
                                       NiD3DShaderDeclaration* declaration, std::uint32_t rendererValue, bool force)
{
    return ms_kTable.m_pfnPackPartition &&
           ms_kTable.m_pfnPackPartition(renderer, renderData, data, skin, partition, declaration, rendererValue,
                                        force);
}

IDirect3DBaseTexture9* NiD3DRendererHooks::PrepareTexture(NiDX9Renderer* renderer, NiTexture* texture,
                                                          bool& mipmapped)
{
    // Required by the installed function's signature; its value ends here and callers get only the
    // mipmapped flag.
    bool created = false;
    // Cleared before the early return, so the caller's variable is defined even when no texture
    // comes back.
    mipmapped = false;
    if (!texture || !ms_kTable.m_pfnPrepareTexture)
        return nullptr;
    return ms_kTable.m_pfnPrepareTexture(renderer, texture, created, mipmapped);
}

std::uint32_t NiD3DRendererHooks::GetFormatIndex(NiDX9Renderer* renderer, NiTexture* texture)
{
    if (!texture || !ms_kTable.m_pfnFormatIndex)
        return kNoFormat;
    return ms_kTable.m_pfnFormatIndex(renderer, texture);
}

NiTexture* NiD3DRendererHooks::GetClipTexture(NiDX9Renderer* renderer)
{
    return ms_kTable.m_pfnClipTexture ? ms_kTable.m_pfnClipTexture(renderer) : nullptr;
}
