#pragma once
// PNG images through libpng: 8-bit RGB and RGBA give Rgba8888 (RGB rows get alpha 255),
// 4- and 8-bit palette images PalAlpha4 and PalAlpha8 with the transparency chunk's
// alpha. Grey, grey-alpha, other depths and edges of 65536 or more are refused.
#include <cstdint>

#include "engine/main/NiImageFileReader.h"

class NiPngFileReader : public NiImageFileReader
{
public:
    // Signature, chunk length and type, then the 13 header bytes and the chunk's CRC.
    static constexpr std::uint32_t kHeaderBytes = 8 + 8 + 13 + 4;

    bool CanReadExtension(const char* extension) const override;
    NiPixelData* ReadFile(NiBinaryStream& file, NiPixelData* reuse) override;

private:
    // Reads the signature and the first chunk, which must be the image header; its
    // bytes are kept for libpng.
    bool ParseHeader(NiBinaryStream& file) override;

    std::uint8_t m_aucHeader[kHeaderBytes] = {};
    std::uint8_t m_ucBitDepth = 0;
    std::uint8_t m_ucColourType = 0;
};
