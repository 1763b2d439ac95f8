#pragma once
// DirectDraw Surface images: DXT1, DXT3 and DXT5 as stored, or 16-, 24- and 32-bit
// colour widened into Rgb888 or Rgba8888; stored mip-map chains are kept. Cube maps and
// volume textures are refused.
#include <cstdint>

#include "engine/main/NiImageFileReader.h"
#include "engine/main/NiPixelLayout.h"

class NiDdsFileReader : public NiImageFileReader
{
public:
    bool CanReadExtension(const char* extension) const override;
    NiPixelData* ReadFile(NiBinaryStream& file, NiPixelData* reuse) override;

private:
    // The layout reported is the file's own.
    bool ParseHeader(NiBinaryStream& file) override;
    // Reads one level stored in the file's layout into the produced layout.
    bool ReadLevel(NiBinaryStream& file, NiPixelData& data, std::uint32_t level) const;

    std::uint32_t m_uiLevels = 1;
    // The layout produced (the file's own is the header layout).
    NiPixelLayout m_kLayout;
};
