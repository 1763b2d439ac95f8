#pragma once
// Moving pixels from one channel layout to another, the format checks left to the caller:
// the general way unpacks each channel to a byte and packs it again; layouts whose
// channels are whole bytes move the bytes themselves, which gives the same result faster.
#include <cstdint>

class NiPixelLayout;

class NiPixelRepack
{
public:
    // Every layout of up to four bytes per pixel; a channel the source lacks becomes 255.
    static void Generic(const NiPixelLayout& from, std::uint32_t inBytes, const NiPixelLayout& to,
                        std::uint32_t outBytes, const std::uint8_t* in, std::uint8_t* out,
                        std::uint64_t pixels);
    // The bytes Generic writes, by moving bytes; false, with nothing written, unless every
    // channel of both layouts is a whole byte (or absent) and no two share a target byte.
    static bool Bytes(const NiPixelLayout& from, std::uint32_t inBytes, const NiPixelLayout& to,
                      std::uint32_t outBytes, const std::uint8_t* in, std::uint8_t* out,
                      std::uint64_t pixels);
};
