/*
 * Makes textures a renderer can draw into; Create checks the size, fills in the texture and lets
 * the renderer accept or refuse it.
 */
#include "engine/main/NiRenderedTexture.h"

#include <bit>

#include "engine/main/NiRenderer.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiRenderedTexture, NiTexture)

NiRefPtr<NiRenderedTexture> NiRenderedTexture::Create(std::uint32_t width, std::uint32_t height,
                                                      NiRenderer* renderer, const FormatPrefs& prefs)
{
    // A width of 256 passes and 300 fails; 0 has no set bit, so it fails too.
    if (!renderer || !std::has_single_bit(width) || !std::has_single_bit(height))
        return nullptr;
    NiRefPtr<NiRenderedTexture> texture = new NiRenderedTexture;
    texture->m_uiWidth = width;
    texture->m_uiHeight = height;
    texture->m_kFormatPrefs = prefs;
    // Size and preferences must be set before this call hands the texture over. On failure the
    // local counted pointer drops its reference.
    if (!renderer->PrepareRenderedTexture(texture))
        return nullptr;
    return texture;
}

void NiRenderedTexture::DescribeFields(NiViewerStringArray& strings) const
{
    NiTexture::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiRenderedTexture"));
}
