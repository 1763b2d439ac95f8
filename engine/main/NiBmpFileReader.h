#pragma once
// Windows bitmaps, uncompressed: 4- and 8-bit indices give Pal8 (a 256-entry palette),
// 24 bits Rgb888, 32 bits Rgba8888 (the fourth byte becomes alpha). Rows run bottom-up
// for a positive height and top-down for a negative one. Run-length files are refused.
#include <cstdint>

#include "engine/main/NiImageFileReader.h"

class NiBmpFileReader : public NiImageFileReader
{
public:
    bool CanReadExtension(const char* extension) const override;
    NiPixelData* ReadFile(NiBinaryStream& file, NiPixelData* reuse) override;

private:
    bool ParseHeader(NiBinaryStream& file) override;

    std::uint32_t m_uiPixelOffset = 0;
    std::uint32_t m_uiInfoSize = 0;
    bool m_bTopDown = false;
    std::uint16_t m_usBits = 0;
    std::uint32_t m_uiColours = 0;
};
