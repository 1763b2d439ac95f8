#pragma once
// Truevision TGA images: colour-mapped, true-colour and grey, plain or run-length, in
// either row order. True colour gives Rgb888, or Rgba8888 at 32 bits; colour-mapped images
// give 4-bit layouts for 16-entry maps and 8-bit layouts otherwise.
#include <cstdint>

#include "engine/main/NiImageFileReader.h"

class NiPalette;

class NiTargaFileReader : public NiImageFileReader
{
public:
    bool CanReadExtension(const char* extension) const override;
    NiPixelData* ReadFile(NiBinaryStream& file, NiPixelData* reuse) override;

private:
    // Reads the header and skips the id field.
    bool ParseHeader(NiBinaryStream& file) override;
    // The colour map as a palette (null after a failure; the map of an image that is not
    // colour-mapped is read and dropped).
    bool ReadColourMap(NiBinaryStream& file, NiPalette*& palette);
    // All stored pixel units in file order, decoded from runs when run-length.
    bool ReadPixelStream(NiBinaryStream& file, std::uint8_t* out, std::uint64_t units, std::uint32_t unitSize);
    bool WritePixels(const std::uint8_t* stream, NiPixelData& data) const;

    std::uint8_t m_ucMapType = 0;
    std::uint8_t m_ucImageType = 0;
    std::uint16_t m_usMapFirst = 0;
    std::uint16_t m_usMapLength = 0;
    std::uint8_t m_ucMapBits = 0;
    std::uint8_t m_ucPixelBits = 0;
    std::uint8_t m_ucDescriptor = 0;
    bool m_bColourMapped = false;
    bool m_bRunLength = false;
};
