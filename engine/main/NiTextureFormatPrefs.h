#pragma once
// How a renderer is asked to store a texture's image: pixel layout, mip maps and alpha
// format, in the renderer's numbering.
#include <cstdint>

struct NiTextureFormatPrefs
{
    std::uint32_t m_uiPixelLayout = 6;
    std::uint32_t m_uiMipMapped = 2;
    std::uint32_t m_uiAlphaFormat = 3;
};
