#pragma once
// SGI images: one to four channels of one or two bytes (the high byte is used), plain or
// run-length, rows stored from the bottom. One or three channels give Rgb888 (grey
// replicated), two or four Rgba8888.
#include <cstdint>

#include "engine/main/NiImageFileReader.h"

class NiSgiFileReader : public NiImageFileReader
{
public:
    bool CanReadExtension(const char* extension) const override;
    NiPixelData* ReadFile(NiBinaryStream& file, NiPixelData* reuse) override;

private:
    bool ParseHeader(NiBinaryStream& file) override;
    // Every channel plane, rows from the bottom, one byte a value.
    bool ReadPlanes(NiBinaryStream& file, std::uint8_t* planes);
    bool ReadRunLengthPlanes(NiBinaryStream& file, std::uint8_t* planes);

    std::uint8_t m_ucStorage = 0;
    std::uint8_t m_ucBytesPerChannel = 0;
    std::uint16_t m_usChannels = 0;
};
