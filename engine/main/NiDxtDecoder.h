#pragma once
// Decompresses DXT1, DXT3 and DXT5 images into Rgba8888. End-point colours widen by
// shifting; DXT1 blocks whose first colour is not above the second have a transparent
// fourth colour; DXT3 and DXT5 colours always use four colours.
#include <cstdint>

class NiPixelData;

class NiDxtDecoder
{
public:
    NiDxtDecoder();

    // A new Rgba8888 image with the source's levels; null for other layouts.
    NiPixelData* Decompress(const NiPixelData& source) const;
    // One block (8 bytes for DXT1, 16 for the others) into 16 pixels of 4 bytes, row by
    // row. kind is the layout kind (4, 5 or 6).
    void DecodeBlock(std::uint32_t kind, const std::uint8_t* block, std::uint8_t* pixels) const;

private:
    void DecodeColours(const std::uint8_t* block, bool fourColours, std::uint8_t* pixels) const;

    // The two 4-bit alphas of each byte (low nibble first), widened to 8 bits.
    std::uint8_t m_aucAlpha4[256][2];
};
