#include "engine/main/NiPixelRepack.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/main/NiPixelChannels.h"
#include "engine/main/NiPixelLayout.h"

namespace
{
// Where a byte of the target pixel comes from: a byte of the source pixel (0 to 3), or one
// of the constants kept after them.
constexpr std::uint8_t kRepackZero = 4;
constexpr std::uint8_t kRepackFull = 5;

// The byte a channel occupies, -1 for none; false for a channel that is not a whole byte.
bool RepackByteOf(std::uint32_t mask, int& byte)
{
    byte = -1;
    if (mask == 0)
        return true;
    for (int b = 0; b < 4; ++b)
        if (mask == 0xFFu << (8 * b))
        {
            byte = b;
            return true;
        }
    return false;
}

std::uint32_t RepackRead(const std::uint8_t* p, std::uint32_t bytes)
{
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < bytes; ++i)
        value |= std::uint32_t{p[i]} << (8 * i);
    return value;
}

// The source pixel read as a number with the constants above its bytes (byte 4 zero,
// byte 5 full); each target byte is shifted out of it, with sizes known to the compiler.
template <std::uint32_t In, std::uint32_t Out>
void RepackShuffle(const std::uint8_t* map, const std::uint8_t* in, std::uint8_t* out, std::uint64_t pixels)
{
    unsigned shift[Out];
    for (std::uint32_t b = 0; b < Out; ++b)
        shift[b] = 8u * map[b];
    for (std::uint64_t i = 0; i < pixels; ++i, in += In, out += Out)
    {
        std::uint64_t value = std::uint64_t{0xFF} << (8 * kRepackFull);
        for (std::uint32_t b = 0; b < In; ++b)
            value |= std::uint64_t{in[b]} << (8 * b);
        for (std::uint32_t b = 0; b < Out; ++b)
            out[b] = static_cast<std::uint8_t>(value >> shift[b]);
    }
}

// Red and blue swapped between the files' byte order and the surfaces', the fourth byte
// zero, full or carried. Four-byte pixels go four at a time through one vector's masks and
// shifts (the compiler left the byte loop scalar); the rest, and three-byte pixels, one by one.
template <std::uint32_t In, std::uint8_t Fourth>
void RepackSwapRedBlue(const std::uint8_t* in, std::uint8_t* out, std::uint64_t pixels)
{
    constexpr std::uint32_t kFourth = Fourth == kRepackFull ? 0xFF000000u : 0u;
    std::uint64_t i = 0;
    if constexpr (In == 4 && std::endian::native == std::endian::little)
    {
        using Words = std::uint32_t __attribute__((vector_size(16)));
        constexpr std::uint32_t kKept = Fourth == 3 ? 0xFF00FF00u : 0x0000FF00u;
        for (; i + 4 <= pixels; i += 4, in += 16, out += 16)
        {
            Words v;
            std::memcpy(&v, in, sizeof v);
            const Words swapped = (v & kKept) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16) | kFourth;
            std::memcpy(out, &swapped, sizeof swapped);
        }
    }
    for (; i < pixels; ++i, in += In, out += 4)
    {
        std::uint32_t value = std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
        if constexpr (Fourth == 3)
            value |= std::uint32_t{in[3]} << 24;
        else
            value |= kFourth;
        std::memcpy(out, &value, 4);
    }
}

using RepackRun = void (*)(const std::uint8_t*, std::uint8_t*, std::uint64_t);
struct RepackFixedRow
{
    std::uint32_t in;
    std::uint8_t map[4];
    RepackRun run;
};
constexpr RepackFixedRow kRepackFixed[] = {
    {3, {2, 1, 0, kRepackZero}, &RepackSwapRedBlue<3, kRepackZero>},
    {3, {2, 1, 0, kRepackFull}, &RepackSwapRedBlue<3, kRepackFull>},
    {4, {2, 1, 0, 3}, &RepackSwapRedBlue<4, 3>},
    {4, {2, 1, 0, kRepackFull}, &RepackSwapRedBlue<4, kRepackFull>},
};

RepackRun FindRepackFixed(std::uint32_t in, std::uint32_t out, const std::uint8_t* map)
{
    if (out != 4 || std::endian::native != std::endian::little)
        return nullptr;
    for (const RepackFixedRow& row : kRepackFixed)
        if (row.in == in && std::equal(row.map, row.map + 4, map))
            return row.run;
    return nullptr;
}
} // namespace

void NiPixelRepack::Generic(const NiPixelLayout& from, std::uint32_t inBytes, const NiPixelLayout& to,
                            std::uint32_t outBytes, const std::uint8_t* in, std::uint8_t* out,
                            std::uint64_t pixels)
{
    const NiPixelChannels source(from);
    const NiPixelChannels target(to);
    std::uint8_t channels[4];
    for (std::uint64_t i = 0; i < pixels; ++i, in += inBytes, out += outBytes)
    {
        // A missing alpha or luminance becomes full.
        source.Unpack(RepackRead(in, inBytes), channels, 255);
        const std::uint32_t value = target.Pack(channels);
        for (std::uint32_t b = 0; b < outBytes; ++b)
            out[b] = static_cast<std::uint8_t>(value >> (8 * b));
    }
}

bool NiPixelRepack::Bytes(const NiPixelLayout& from, std::uint32_t inBytes, const NiPixelLayout& to,
                          std::uint32_t outBytes, const std::uint8_t* in, std::uint8_t* out,
                          std::uint64_t pixels)
{
    if (inBytes == 0 || inBytes > 4 || outBytes == 0 || outBytes > 4)
        return false;
    // 1. The source of each target byte; bytes no channel covers stay zero.
    std::uint8_t map[4] = {kRepackZero, kRepackZero, kRepackZero, kRepackZero};
    bool taken[4] = {};
    for (unsigned c = 0; c < 4; ++c)
    {
        int fromByte = 0, toByte = 0;
        if (!RepackByteOf(from.GetMask(c), fromByte) || !RepackByteOf(to.GetMask(c), toByte))
            return false;
        // A target channel past the pixel's bytes is cut off by the write.
        if (toByte < 0 || toByte >= static_cast<int>(outBytes))
            continue;
        if (taken[toByte])
            return false;
        taken[toByte] = true;
        if (fromByte < 0)
            map[toByte] = kRepackFull;
        else
            map[toByte] =
                fromByte < static_cast<int>(inBytes) ? static_cast<std::uint8_t>(fromByte) : kRepackZero;
    }

    // 2. The same bytes in the same places: one copy.
    bool identity = inBytes == outBytes;
    for (std::uint32_t b = 0; identity && b < outBytes; ++b)
        identity = map[b] == b;
    if (identity)
    {
        std::memcpy(out, in, static_cast<std::size_t>(pixels) * outBytes);
        return true;
    }

    // 3. Otherwise a shuffle; the usual maps and sizes of texture pixels take the unrolled forms.
    if (const RepackRun fixed = FindRepackFixed(inBytes, outBytes, map))
    {
        fixed(in, out, pixels);
        return true;
    }
    using Shuffle = void (*)(const std::uint8_t*, const std::uint8_t*, std::uint8_t*, std::uint64_t);
    static constexpr struct
    {
        std::uint32_t in, out;
        Shuffle run;
    } kUnrolled[] = {{3, 4, &RepackShuffle<3, 4>},
                     {4, 4, &RepackShuffle<4, 4>},
                     {4, 3, &RepackShuffle<4, 3>},
                     {3, 3, &RepackShuffle<3, 3>}};
    for (const auto& unrolled : kUnrolled)
    {
        if (unrolled.in == inBytes && unrolled.out == outBytes)
        {
            unrolled.run(map, in, out, pixels);
            return true;
        }
    }
    std::uint8_t pixel[8] = {0, 0, 0, 0, 0, 255, 0, 0};
    for (std::uint64_t i = 0; i < pixels; ++i, in += inBytes, out += outBytes)
    {
        std::memcpy(pixel, in, inBytes);
        for (std::uint32_t b = 0; b < outBytes; ++b)
            out[b] = pixel[map[b]];
    }
    return true;
}
