#pragma once
// PNG images through libpng: 8-bit RGB and RGBA give Rgba8888 (RGB rows get alpha 255),
// 4- and 8-bit palette images PalAlpha4 and PalAlpha8 with the transparency chunk's
// alpha. Grey, grey-alpha, other depths and edges of 65536 or more are refused.
#include <cstdint>

#include "engine/main/NiImageFileReader.h"
#include "engine/main/NiPixelLayout.h"

class NiPngFileReader : public NiImageFileReader
{
public:
    bool CanReadExtension(const char* extension) const override;
    NiPixelData* ReadFile(NiBinaryStream& file, NiPixelData* reuse) override;
    bool ReadHeader(NiBinaryStream& file, std::uint32_t& width, std::uint32_t& height, NiPixelLayout& layout,
                    bool& mipmapped) override;

private:
    // Reads the signature and the first chunk, which must be the image header, into
    // header (33 bytes).
    bool ParseHeader(NiBinaryStream& file, std::uint8_t* header);

    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
    std::uint8_t m_ucBitDepth = 0;
    std::uint8_t m_ucColourType = 0;
    NiPixelLayout m_kLayout;
};
