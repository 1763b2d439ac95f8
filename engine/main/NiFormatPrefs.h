#pragma once
// How a texture asks the renderer to store its image: pixel layout, mip-maps and alpha,
// in that order. The numbers are the renderer's.
#include <cstdint>

struct NiFormatPrefs
{
    enum PixelLayout : std::uint32_t
    {
        PALETTIZED = 0,
        HIGH_COLOR_16 = 1,
        TRUE_COLOR_32 = 2,
        COMPRESSED = 3,
        BUMPMAP = 4,
        NO_SPECIFIC_LAYOUT = 5,
        PIX_DEFAULT = 6,
    };
    enum MipMapped : std::uint32_t
    {
        NO = 0,
        YES = 1,
        MIP_DEFAULT = 2,
    };
    enum AlphaFormat : std::uint32_t
    {
        NONE = 0,
        BINARY = 1,
        SMOOTH = 2,
        ALPHA_DEFAULT = 3,
    };

    std::uint32_t m_ePixelLayout = PIX_DEFAULT;
    std::uint32_t m_eMipMapped = MIP_DEFAULT;
    std::uint32_t m_eAlphaFormat = ALPHA_DEFAULT;
};
