#pragma once
// Writers of small image files for the reader tests (TGA, SGI, DDS, BMP, PNG through
// libpng), a decode helper over memory and the truncation and byte-flip sweep.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/main/NiPixelData.h"

class NiImageFileReader;

namespace imagetest
{
using Bytes = std::vector<std::uint8_t>;

struct Tga
{
    std::uint8_t imageType = 2;
    std::uint8_t mapType = 0;
    std::uint16_t mapFirst = 0;
    std::uint16_t mapLength = 0;
    std::uint8_t mapBits = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t bits = 24;
    std::uint8_t descriptor = 0x20;
    Bytes id;
    Bytes map;
    Bytes pixels;
    Bytes Build() const;
};
// Run-length packets over units of unitSize bytes, runs and literals alike crossing
// row ends.
Bytes TgaRunLength(const Bytes& units, unsigned unitSize);

struct Sgi
{
    std::uint8_t storage = 0;
    std::uint8_t bytesPerChannel = 1;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t channels = 0;
    // One byte per value: channel planes one after another, rows from the bottom.
    Bytes values;
    Bytes Build() const;
};

struct Dds
{
    std::uint32_t flags = 0x1007;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t depth = 0;
    std::uint32_t mipCount = 0;
    std::uint32_t formatFlags = 0x40;
    std::string fourCC;
    std::uint32_t bits = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    std::uint32_t caps1 = 0x1000;
    std::uint32_t caps2 = 0;
    Bytes data;
    Bytes Build() const;
};

struct Bmp
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t colours = 0;
    std::uint32_t infoSize = 40;
    // Blue, green, red, reserved per entry.
    Bytes table;
    // Unpadded rows in file order; Build pads them to 4 bytes.
    Bytes rows;
    Bytes Build() const;
};

// A PNG of colourType (2, 3, 4, 6 or 0) and depth from packed rows in libpng's form.
Bytes WritePng(std::uint32_t width, std::uint32_t height, int colourType, int depth, const Bytes& rows,
               const Bytes& paletteRgb = {}, const Bytes& transparency = {}, bool interlaced = false);

// Reads bytes through reader over a memory stream.
NiRefPtr<NiPixelData> Decode(NiImageFileReader& reader, const Bytes& bytes, NiPixelData* reuse = nullptr);
// Pixel bytes of level 0.
Bytes Level0(const NiPixelData* data);

// Every truncation must be refused; every byte flip must read or be refused without a
// crash. Runs each through read (which answers whether it read).
void SweepDamage(const Bytes& file, const std::function<bool(const Bytes&)>& read);
} // namespace imagetest
