/*
 * Checks NiPixelRepack::Bytes against NiPixelRepack::Generic, whose output serves as the
 * reference. Where the channels of both layouts are distinct whole bytes, the two must produce
 * identical output; elsewhere Bytes must return false and leave the output untouched. A last test
 * sends a mipmapped image through NiImageProcessor and back, checking each level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/main/NiImageProcessor.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiPixelRepack.h"

namespace
{
struct ByteLayout
{
    NiPixelLayout layout;
    std::uint32_t bytes;
};

// Every layout of 1 to 4 bytes whose channels are distinct whole bytes or absent.
std::vector<ByteLayout> AllByteLayouts()
{
    std::vector<ByteLayout> all;
    for (std::uint32_t bytes = 1; bytes <= 4; ++bytes)
    {
        // Each channel: -1 for none, else its byte.
        const int last = static_cast<int>(bytes) - 1;
        // Tries each placement, including the one with no channels at all, and keeps those where
        // no two present channels share a byte.
        for (int r = -1; r <= last; ++r)
            for (int g = -1; g <= last; ++g)
                for (int b = -1; b <= last; ++b)
                    for (int a = -1; a <= last; ++a)
                    {
                        const int at[4] = {r, g, b, a};
                        bool distinct = true;
                        std::uint32_t masks[4] = {};
                        for (int c = 0; c < 4; ++c)
                        {
                            // Absent channels may repeat: with at[c] at -1 the test passes
                            // whatever at[d] is.
                            for (int d = 0; d < c; ++d)
                                distinct = distinct && (at[c] < 0 || at[c] != at[d]);
                            // Byte 2, for example, gives 0xFF << 16 = 0xFF0000; an absent channel
                            // gets mask 0.
                            masks[c] = at[c] < 0 ? 0u : 0xFFu << (8 * at[c]);
                        }
                        if (distinct)
                            all.push_back(
                                {NiPixelLayout(masks[0], masks[1], masks[2], masks[3], bytes * 8), bytes});
                    }
    }
    return all;
}

// The step 37 is odd, so values repeat only after 256 bytes and a byte taken from a nearby wrong
// place shows.
std::vector<std::uint8_t> Pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return bytes;
}
} // namespace

TEST(NiPixelRepack, ByteMovesGiveTheChannelRepacksBytesForEveryPairOfByteLayouts)
{
    const std::vector<ByteLayout> layouts = AllByteLayouts();
    // Guards against an enumeration that silently shrinks. Widths of 1 to 4 bytes give 5, 21, 73
    // and 209 layouts. For 2 bytes that is 1 with no channel, 4 * 2 with one and 6 * 2 with two.
    ASSERT_EQ(layouts.size(), 308u);
    constexpr std::uint64_t kPixels = 9;
    const std::vector<std::uint8_t> in = Pattern(kPixels * 4);
    for (const ByteLayout& from : layouts)
        for (const ByteLayout& to : layouts)
        {
            // Filled with a marker so that a byte left unwritten shows.
            std::vector<std::uint8_t> generic(kPixels * to.bytes, 0xAB), moved(kPixels * to.bytes, 0xCD);
            // The two outputs start with different markers, so even a byte that both calls skipped
            // would make them unequal.
            NiPixelRepack::Generic(from.layout, from.bytes, to.layout, to.bytes, in.data(), generic.data(),
                                   kPixels);
            ASSERT_TRUE(NiPixelRepack::Bytes(from.layout, from.bytes, to.layout, to.bytes, in.data(),
                                             moved.data(), kPixels));
            // Stops at the first pair that differs; there are 308 * 308 = 94864 of them, and the
            // masks printed identify the pair.
            ASSERT_EQ(moved, generic)
                << std::hex << from.layout.GetMask(0) << ' ' << from.layout.GetMask(1) << ' '
                << from.layout.GetMask(2) << ' ' << from.layout.GetMask(3) << " -> " << to.layout.GetMask(0)
                << ' ' << to.layout.GetMask(1) << ' ' << to.layout.GetMask(2) << ' ' << to.layout.GetMask(3);
        }
}

TEST(NiPixelRepack, LayoutsWithChannelsOtherThanBytesAreLeftToTheGeneralWay)
{
    struct Case
    {
        const char* name;
        NiPixelLayout from;
        std::uint32_t inBytes;
        NiPixelLayout to;
        std::uint32_t outBytes;
    };
    // Each case breaks the whole-byte rule on one side only. In the last, red and green both claim
    // the target's single byte, so no one source byte could fill it.
    const Case cases[] = {
        {"565 source", NiImageProcessor::Rgb565, 2, NiPixelLayout::Rgb888, 3},
        {"4444 target", NiPixelLayout::Rgba8888, 4, NiImageProcessor::Argb4444, 2},
        {"16-bit channel", NiPixelLayout(0xFFFFu, 0, 0, 0, 32), 4, NiPixelLayout::Rgba8888, 4},
        {"two channels on one byte", NiPixelLayout::Rgb888, 3, NiPixelLayout(0xFFu, 0xFFu, 0, 0, 8), 1},
    };
    // 16 bytes hold the two pixels converted below even at 4 bytes each.
    const std::vector<std::uint8_t> in = Pattern(16);
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> out(16, 0x5A);
        EXPECT_FALSE(NiPixelRepack::Bytes(c.from, c.inBytes, c.to, c.outBytes, in.data(), out.data(), 2))
            << c.name;
        // A refusal has to come before the first write, so that a caller can still run the general
        // repack into the same buffer.
        EXPECT_EQ(out, std::vector<std::uint8_t>(16, 0x5A)) << c.name << ": nothing written";
    }
}

TEST(NiPixelRepack, ConvertedImagesKeepTheirBytesOnEveryLevel)
{
    // 8x4 with its mipmaps, red-green-blue into alpha-red-green-blue and back.
    NiPixelData source(8, 4, NiPixelLayout::Rgb888, 0);
    // 8x4 gives four levels: 8x4, 4x2, 2x1 and 1x1. With a single level the loops below would say
    // nothing about mipmaps.
    ASSERT_GT(source.GetLevelCount(), 1u);
    for (std::uint32_t level = 0; level < source.GetLevelCount(); ++level)
    {
        const std::vector<std::uint8_t> bytes = Pattern(source.GetLevelSize(level));
        std::copy(bytes.begin(), bytes.end(), source.GetPixels(level));
    }
    NiImageProcessor processor;
    NiPixelData wide(8, 4, NiImageProcessor::Argb8888, 0);
    ASSERT_TRUE(processor.ConvertLevels(wide, source, -1));
    NiPixelData back(8, 4, NiPixelLayout::Rgb888, 0);
    ASSERT_TRUE(processor.ConvertLevels(back, wide, -1));
    for (std::uint32_t level = 0; level < source.GetLevelCount(); ++level)
    {
        const std::uint8_t* rgb = source.GetPixels(level);
        const std::uint8_t* argb = wide.GetPixels(level);
        const std::uint32_t pixels = source.GetWidth(level) * source.GetHeight(level);
        for (std::uint32_t i = 0; i < pixels; ++i)
        {
            // Red is the lowest byte of the source, the third of the target; alpha is full.
            EXPECT_EQ(argb[4 * i + 2], rgb[3 * i]) << level;
            EXPECT_EQ(argb[4 * i + 1], rgb[3 * i + 1]) << level;
            EXPECT_EQ(argb[4 * i], rgb[3 * i + 2]) << level;
            EXPECT_EQ(argb[4 * i + 3], 255) << level;
        }
        // The wide image only adds alpha, so dropping it again must restore the source bytes
        // exactly.
        EXPECT_TRUE(std::equal(rgb, rgb + source.GetLevelSize(level), back.GetPixels(level))) << level;
    }
}
