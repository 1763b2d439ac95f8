/*
 * Checks the image processor from file to pixels: layout conversions, palettes, DXT decoding,
 * mipmap chains, bump maps, alpha scaling, the layout chosen per platform and the list of file
 * readers. Small images are built from literal bytes, so that expected values can be worked out by
 * hand. Two mipmap tests compute theirs instead, one with a plain reference loop and one by taking
 * two routes through the processor. The reader tests first write their TGA and PNG files to the
 * temp directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "engine/main/NiDxtDecoder.h"
#include "engine/main/NiImageProcessor.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPngFileReader.h"
#include "support/TestSupport.h"

namespace niimageprocessortest
{
using imagetest::Bytes;
using imagetest::Level0;
using P = NiImageProcessor;

namespace
{
// Copies no more than the image can hold, so a short list sets only the leading bytes and a long
// one is cut. An empty list is skipped because memcpy must not be given the null pointer an empty
// vector may return.
NiRefPtr<NiPixelData> Image(std::uint32_t width, std::uint32_t height, const NiPixelLayout& layout, const Bytes& bytes,
                            std::uint32_t levels = 1)
{
    NiRefPtr<NiPixelData> data = new NiPixelData(width, height, layout, levels);
    if (!bytes.empty())
        std::memcpy(data->GetPixels(0), bytes.data(), std::min<std::size_t>(bytes.size(), data->GetTotalSize()));
    return data;
}

// The result is as long as one pixel of the image's layout, so a comparison also fails when the
// layout has another pixel size. The cast is there because GetPixel is called on a const object.
Bytes Pixel(const NiPixelData* data, std::uint32_t x, std::uint32_t y, std::uint32_t level = 0)
{
    const std::uint8_t* p = const_cast<NiPixelData*>(data)->GetPixel(x, y, level);
    return Bytes(p, p + data->GetBytesPerPixel());
}

// Takes plain numbers so that the platform table can hold them as integers; the other fields keep
// what the constructor gave them.
NiTexture::FormatPrefs Prefs(std::uint32_t layout, std::uint32_t alpha = 3)
{
    NiTexture::FormatPrefs prefs;
    prefs.m_ePixelLayout = layout;
    prefs.m_eAlphaFormat = alpha;
    return prefs;
}

// A small TGA file of width x height grey pixels of value grey.
std::string WriteTga(const std::string& name, std::uint16_t width, std::uint16_t height, std::uint8_t grey)
{
    imagetest::Tga tga;
    tga.imageType = 3;
    tga.bits = 8;
    tga.width = width;
    tga.height = height;
    // Widening the first factor makes the product a std::size_t; two 16-bit values would otherwise
    // be multiplied as int, which large sizes can overflow.
    tga.pixels = Bytes(std::size_t{width} * height, grey);
    const Bytes bytes = tga.Build();
    const std::string path = testsupport::TempRoot() + "/" + name;
    testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
    return path;
}
} // namespace

TEST(NiImageProcessorTest, WhichConversionsExist)
{
    P processor;
    // The masks are red, green, blue and alpha, so the bytes in memory run green, red, blue. That
    // is neither the usual order nor its reverse, and the conversion is refused.
    const NiPixelLayout oddOrder(0xFF00, 0xFF, 0xFF0000, 0, 24);
    struct Case
    {
        const char* what;
        NiPixelLayout from, to;
        bool expected;
    };
    // Support depends on the direction: colour goes to bump but bump does not go back, and DXT
    // appears as a source but is refused as a target. Palettes with 4-bit indices expand to 24-bit
    // colour, yet not to 16-bit colour or to 8-bit indices.
    const Case cases[] = {
        {"same", P::Rgb565, P::Rgb565, true},
        {"4-bit to 16-bit", NiPixelLayout::Pal4, P::Rgb565, false},
        {"8-bit to 16-bit", NiPixelLayout::Pal8, P::Rgb565, true},
        {"4-bit to 24-bit", NiPixelLayout::PalAlpha4, NiPixelLayout::Rgb888, true},
        {"4-bit variants", NiPixelLayout::Pal4, NiPixelLayout::PalAlpha4, true},
        {"4-bit to 8-bit", NiPixelLayout::Pal4, NiPixelLayout::Pal8, false},
        {"into DXT", NiPixelLayout::Rgba8888, NiPixelLayout::Dxt1, false},
        {"colour to bump", NiPixelLayout::Rgb888, NiPixelLayout::Bump88, true},
        {"DXT to colour", NiPixelLayout::Dxt5, P::Argb4444, true},
        {"bump to bump", NiPixelLayout::Bump88, NiPixelLayout::BumpLuma888, true},
        {"bump to colour", NiPixelLayout::Bump88, NiPixelLayout::Rgb888, false},
        {"5551 swap", NiPixelLayout::Rgba5551, NiPixelLayout::Bgra5551, true},
        {"5551 to 565", NiPixelLayout::Rgba5551, P::Rgb565, false},
        {"24-bit of another order", NiPixelLayout::Rgb888, oddOrder, false},
        {"565 to 24-bit", P::Rgb565, NiPixelLayout::Rgb888, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, processor.CanConvertPixelData(c.from, c.to)) << c.what;
}

TEST(NiImageProcessorTest, ConversionsPackAndUnpack)
{
    P processor;
    // Widening by shifting: 5-6-5 all ones is 248, 252, 248.
    NiRefPtr<NiPixelData> wide = Image(1, 1, P::Rgb565, {0xFF, 0xFF});
    // A null destination asks for a new image, and the last argument asks for no mipmaps.
    NiRefPtr<NiPixelData> rgb = processor.ConvertPixelData(*wide, NiPixelLayout::Rgb888, nullptr, false);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(Bytes({248, 252, 248}), Level0(rgb));

    NiRefPtr<NiPixelData> colour = Image(2, 1, NiPixelLayout::Rgba8888, {255, 128, 0, 255, 16, 32, 48, 64});
    struct Case
    {
        NiPixelLayout to;
        Bytes expected;
    };
    // Packing keeps the top bits of each channel. For Argb4444 the pixel 16, 32, 48, 64 gives the
    // digits 4, 1, 2, 3 for alpha, red, green and blue: 0x4123, stored as 0x23, 0x41. In Bgra5551
    // its alpha of 64 is below 128, so the single alpha bit is 0 and the value is 0x0886.
    const Case cases[] = {
        {P::Argb4444, {0x80, 0xFF, 0x23, 0x41}},
        {P::Argb8888, {0, 128, 255, 255, 48, 32, 16, 64}},
        {NiPixelLayout::Rgb888, {255, 128, 0, 16, 32, 48}},
        {NiPixelLayout(0xFF0000, 0xFF00, 0xFF, 0, 24), {0, 128, 255, 48, 32, 16}},
        {NiPixelLayout::Bgra5551, {0x00, 0xFE, 0x86, 0x08}},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NiPixelData> out = processor.ConvertPixelData(*colour, c.to, nullptr, false);
        ASSERT_TRUE(out);
        EXPECT_EQ(c.expected, Level0(out));
    }
    // The value 0x801F holds full red in the low five bits and a set alpha bit. Swapping red and
    // blue moves red to the upper field: 0xFC00, stored as 0x00, 0xFC.
    NiRefPtr<NiPixelData> swapped = Image(1, 1, NiPixelLayout::Rgba5551, {0x1F, 0x80});
    NiRefPtr<NiPixelData> back = processor.ConvertPixelData(*swapped, NiPixelLayout::Bgra5551, nullptr, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(Bytes({0x00, 0xFC}), Level0(back));
}

TEST(NiImageProcessorTest, PalettesConvert)
{
    P processor;
    // Alphas of 7 and 9 are easy to spot in the output, which shows when the palette's alpha is
    // used and when it is replaced.
    const NiPalette::Entry entries[2] = {{255, 0, 0, 7}, {0, 0, 255, 9}};
    NiRefPtr<NiPixelData> pal8 = Image(2, 1, NiPixelLayout::Pal8, {1, 0});
    pal8->SetPalette(new NiPalette(false, 2, entries));

    NiRefPtr<NiPixelData> rgba = processor.ConvertPixelData(*pal8, NiPixelLayout::Rgba8888, nullptr, false);
    ASSERT_TRUE(rgba);
    // Indices 1, 0 give blue and then red. The palette is marked as having no alpha, so both
    // pixels get 255 and not 9 and 7.
    EXPECT_EQ(Bytes({0, 0, 255, 255, 255, 0, 0, 255}), Level0(rgba));
    NiRefPtr<NiPixelData> high = processor.ConvertPixelData(*pal8, P::Rgb565, nullptr, false);
    ASSERT_TRUE(high);
    EXPECT_EQ(Bytes({0x1F, 0x00, 0x00, 0xF8}), Level0(high));

    // The alpha variant makes every entry opaque; the opaque variant a full table.
    NiRefPtr<NiPixelData> alpha = processor.ConvertPixelData(*pal8, NiPixelLayout::PalAlpha8, nullptr, false);
    ASSERT_TRUE(alpha);
    // Only the palette differs between the two variants; the index bytes pass through unchanged.
    EXPECT_EQ(Bytes({1, 0}), Level0(alpha));
    ASSERT_EQ(2u, alpha->GetPalette()->GetNumEntries());
    EXPECT_TRUE(alpha->GetPalette()->HasAlpha());
    EXPECT_EQ(255, alpha->GetPalette()->GetEntries()[0].a);
    EXPECT_EQ(255, alpha->GetPalette()->GetEntries()[1].a);
    NiRefPtr<NiPixelData> opaque = processor.ConvertPixelData(*alpha, NiPixelLayout::Pal8, nullptr, false);
    ASSERT_TRUE(opaque);
    // The two entries grow to a table of 256, so every possible 8-bit index has an entry; those in
    // use keep their place.
    EXPECT_EQ(256u, opaque->GetPalette()->GetNumEntries());
    EXPECT_FALSE(opaque->GetPalette()->HasAlpha());
    EXPECT_EQ(255, opaque->GetPalette()->GetEntries()[1].b);

    // 4-bit indices unpack high nibble first; a missing palette fails.
    NiRefPtr<NiPixelData> pal4 = Image(2, 1, NiPixelLayout::PalAlpha4, {0x10});
    pal4->SetPalette(new NiPalette(true, 2, entries));
    NiRefPtr<NiPixelData> unpacked = processor.ConvertPixelData(*pal4, NiPixelLayout::Rgba8888, nullptr, false);
    ASSERT_TRUE(unpacked);
    // Byte 0x10 holds index 1 and then index 0. This palette does have alpha, so 9 and 7 reach the
    // pixels here.
    EXPECT_EQ(Bytes({0, 0, 255, 9, 255, 0, 0, 7}), Level0(unpacked));
    pal4->SetPalette(nullptr);
    EXPECT_EQ(nullptr, processor.ConvertPixelData(*pal4, NiPixelLayout::Rgba8888, nullptr, false));
}

TEST(NiImageProcessorTest, DxtBlocksDecode)
{
    const NiDxtDecoder decoder;
    // Room for one decoded block: 16 pixels of four bytes, row by row.
    std::uint8_t pixels[64];
    // Colour 0 above colour 1: two thirds between them, all opaque.
    const std::uint8_t fourColours[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
    // The first argument picks the scheme: 4 for DXT1 here, 5 for DXT3 and 6 for DXT5 below. Byte
    // 0xE4 holds the two-bit selectors 0, 1, 2, 3 from the low end, so the first row shows all
    // four colours. Red 31 widens to 248; two thirds of it is 165 and one third 82, both
    // truncated.
    decoder.DecodeBlock(4, fourColours, pixels);
    EXPECT_EQ(Bytes({248, 0, 0, 255, 0, 0, 248, 255, 165, 0, 82, 255, 82, 0, 165, 255}), Bytes(pixels, pixels + 16));
    // Otherwise: the mean, then the mean transparent.
    const std::uint8_t threeColours[8] = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
    // With the colours swapped, 0x001F is below 0xF800 and selector 2 becomes the mean, 248 / 2 =
    // 124. Selector 3 keeps the same mean colour but has alpha 0.
    decoder.DecodeBlock(4, threeColours, pixels);
    EXPECT_EQ(Bytes({0, 0, 248, 255, 248, 0, 0, 255, 124, 0, 124, 255, 124, 0, 124, 0}), Bytes(pixels, pixels + 16));

    // DXT5: alpha 0 above alpha 1 gives six steps, else four, 0 and 255.
    std::uint8_t block[16] = {200, 100};
    // Indices 0, 1, 2, 7 for the first four pixels (3 bits each).
    const std::uint32_t indices = 0 | 1 << 3 | 2 << 6 | 7 << 9;
    // The packed value is 0x0E88, so these bytes become 0x88 and 0x0E. The third index occupies
    // bits 6 to 8 and therefore spans both bytes.
    block[2] = static_cast<std::uint8_t>(indices);
    block[3] = static_cast<std::uint8_t>(indices >> 8);
    std::memcpy(block + 8, fourColours, 8);
    decoder.DecodeBlock(6, block, pixels);
    // Index 2 gives (6 * 200 + 100) / 7 = 185 and index 7 gives (200 + 6 * 100) / 7 = 114, both
    // truncated. Every fourth byte is read because alpha is the last byte of a pixel.
    EXPECT_EQ(Bytes({200, 100, 185, 114}), Bytes({pixels[3], pixels[7], pixels[11], pixels[15]}));
    // The colour half, in bytes 8 to 15, decodes as before: the third pixel still has red 165.
    EXPECT_EQ(165, pixels[8]);
    block[0] = 100;
    block[1] = 200;
    const std::uint32_t low = 2 | 5 << 3 | 6 << 6 | 7 << 9;
    block[2] = static_cast<std::uint8_t>(low);
    block[3] = static_cast<std::uint8_t>(low >> 8);
    decoder.DecodeBlock(6, block, pixels);
    // With alpha 0 the smaller one, the steps are fifths: index 2 gives (4 * 100 + 200) / 5 = 120
    // and index 5 gives (100 + 4 * 200) / 5 = 180, while 6 and 7 are fixed at 0 and 255.
    EXPECT_EQ(Bytes({120, 180, 0, 255}), Bytes({pixels[3], pixels[7], pixels[11], pixels[15]}));
    // DXT3 colours use four colours even when colour 0 is not above colour 1.
    std::uint8_t dxt3[16] = {0x1F, 0xF0};
    // DXT3 stores four bits of alpha per pixel, low half first: 0x1F, 0xF0 reads as 15, 1, 0, 15,
    // and multiplying by 17 gives 255, 17, 0, 255.
    std::memcpy(dxt3 + 8, threeColours, 8);
    decoder.DecodeBlock(5, dxt3, pixels);
    EXPECT_EQ(Bytes({0, 0, 248, 255, 248, 0, 0, 17, 82, 0, 165, 0, 165, 0, 82, 255}), Bytes(pixels, pixels + 16));

    // Through the processor: a 6 x 2 image keeps only the covered pixels of its blocks.
    P processor;
    // Six pixels need two blocks side by side, the first with four colours and the second with
    // three.
    Bytes blocks(fourColours, fourColours + 8);
    blocks.insert(blocks.end(), threeColours, threeColours + 8);
    NiRefPtr<NiPixelData> dxt = Image(6, 2, NiPixelLayout::Dxt1, blocks);
    NiRefPtr<NiPixelData> rgba = processor.ConvertPixelData(*dxt, NiPixelLayout::Rgba8888, nullptr, false);
    ASSERT_TRUE(rgba);
    EXPECT_EQ(48u, rgba->GetLevelSize(0));
    EXPECT_EQ(Bytes({165, 0, 82, 255}), Pixel(rgba, 2, 0));
    // Column 5 is the second pixel of the second block, whose colour 1 is red. In the check below,
    // row 1 of the first block has selector byte 0 and so shows colour 0, also red.
    EXPECT_EQ(Bytes({248, 0, 0, 255}), Pixel(rgba, 5, 0));
    EXPECT_EQ(Bytes({248, 0, 0, 255}), Pixel(rgba, 0, 1));
}

TEST(NiImageProcessorTest, MipmapChains)
{
    P processor;
    Bytes column;
    // The pairs average to 5, 25, 40 and 150, then to 15 and 95, then to a single value, which
    // makes four levels. The second channel falls as the first rises: (235 + 224) / 2 = 229.5
    // becomes 229, so the loss of the half shows there too.
    for (std::uint8_t v : {0, 10, 20, 31, 40, 41, 100, 200})
        column.insert(column.end(), {v, static_cast<std::uint8_t>(255 - v), 1});
    NiRefPtr<NiPixelData> line = Image(1, 8, NiPixelLayout::Rgb888, column);
    NiRefPtr<NiPixelData> chain = processor.ConvertPixelData(*line, NiPixelLayout::Rgb888, nullptr, true);
    ASSERT_TRUE(chain);
    ASSERT_EQ(4u, chain->GetLevelCount());
    EXPECT_EQ(Bytes({5, 250, 1}), Pixel(chain, 0, 0, 1));
    EXPECT_EQ(Bytes({25, 229, 1}), Pixel(chain, 0, 1, 1));
    EXPECT_EQ(Bytes({15, 239, 1}), Pixel(chain, 0, 0, 2));
    EXPECT_EQ(1u, chain->GetHeight(3));

    // Blocks of four; the mean truncates.
    NiRefPtr<NiPixelData> square = Image(2, 2, NiPixelLayout::Rgba8888, {1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 3});
    NiRefPtr<NiPixelData> mips = processor.GenerateMipmaps(*square, nullptr);
    ASSERT_TRUE(mips);
    // The first channel adds up to 7 and 7 / 4 gives 1, where rounding to nearest would give 2.
    // Alpha is averaged as well: 3 / 4 is 0.
    EXPECT_EQ(Bytes({1, 0, 0, 0}), Pixel(mips, 0, 0, 1));

    NiRefPtr<NiPixelData> odd = Image(100, 64, NiPixelLayout::Rgba8888, {});
    // A width of 100 is not a power of two, so asking for mipmaps still succeeds but yields only
    // level 0.
    NiRefPtr<NiPixelData> single = processor.ConvertPixelData(*odd, NiPixelLayout::Rgba8888, nullptr, true);
    ASSERT_TRUE(single);
    EXPECT_EQ(1u, single->GetLevelCount());
    // Palettized sources work in Rgb888; other layouts have no chain.
    NiRefPtr<NiPixelData> pal = Image(2, 2, NiPixelLayout::Pal8, {0, 0, 0, 0});
    pal->SetPalette(new NiPalette(false, 1, nullptr));
    // Averaging indices would mix unrelated palette entries, so the colours are looked up first
    // and the chain holds real colours.
    NiRefPtr<NiPixelData> palChain = processor.GenerateMipmaps(*pal, nullptr);
    ASSERT_TRUE(palChain);
    EXPECT_EQ(NiPixelLayout::Rgb888, palChain->GetLayout());
    NiRefPtr<NiPixelData> high = Image(2, 2, P::Rgb565, {});
    EXPECT_EQ(nullptr, processor.GenerateMipmaps(*high, nullptr));
}

// Every level of a chain is the truncated mean of its block of the level above, for edges
// of several shapes and both pixel sizes.
TEST(NiImageProcessorTest, MipmapLevelsAreTheMeansOfTheirBlocks)
{
    P processor;
    struct Case
    {
        std::uint32_t width, height;
        NiPixelLayout layout;
    };
    // The 16 x 16 image stays square down to 1 x 1. The wide shapes shrink to a single row and the
    // tall one to a single column on the way, so both ways of halving are covered.
    for (const Case& c : {Case{8, 4, NiPixelLayout::Rgb888}, Case{4, 16, NiPixelLayout::Rgba8888},
                          Case{16, 16, NiPixelLayout::Rgba8888}, Case{32, 2, NiPixelLayout::Rgb888}})
    {
        const std::uint32_t bytes = c.layout.GetBytesPerPixel();
        Bytes pixels(std::size_t{c.width} * c.height * bytes);
        // The pattern has no simple regularity, so pixels read from the wrong place are likely to
        // change a mean.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>((i * 131 + i / 7 * 29) ^ (i >> 3));
        NiRefPtr<NiPixelData> image = Image(c.width, c.height, c.layout, pixels);
        NiRefPtr<NiPixelData> chain = processor.GenerateMipmaps(*image, nullptr);
        ASSERT_TRUE(chain);
        for (std::uint32_t level = 1; level < chain->GetLevelCount(); ++level)
        {
            const std::uint32_t upperWidth = chain->GetWidth(level - 1);
            const std::uint32_t upperHeight = chain->GetHeight(level - 1);
            for (std::uint32_t y = 0; y < chain->GetHeight(level); ++y)
                for (std::uint32_t x = 0; x < chain->GetWidth(level); ++x)
                {
                    // A line halves by pairs along its length.
                    const bool line = upperWidth == 1 || upperHeight == 1;
                    // Counts along the line whichever way it runs. Going from 1 x 4 to 1 x 2, the
                    // target at y = 1 has i = 2 and takes pixels 2 and 3; the lookup below turns
                    // that index back into a column and a row.
                    const std::uint32_t i = line ? 2 * (y * chain->GetWidth(level) + x) : 0;
                    const auto at = [&](std::uint32_t dx, std::uint32_t dy)
                    {
                        if (line)
                            return Pixel(chain, (i + dx) % upperWidth, (i + dx) / upperWidth, level - 1);
                        return Pixel(chain, 2 * x + dx, 2 * y + dy, level - 1);
                    };
                    // On a line there is no second row, so d and e only repeat a and b, and the
                    // formula for lines leaves them out.
                    const Bytes a = at(0, 0), b = at(1, 0), d = line ? a : at(0, 1), e = line ? b : at(1, 1);
                    Bytes expected(bytes);
                    for (std::uint32_t k = 0; k < bytes; ++k)
                        expected[k] = static_cast<std::uint8_t>(line ? (a[k] + b[k]) >> 1
                                                                     : (a[k] + b[k] + d[k] + e[k]) >> 2);
                    // ASSERT stops at the first wrong pixel, as one bad level would otherwise make
                    // the levels below it fail as well.
                    ASSERT_EQ(expected, Pixel(chain, x, y, level))
                        << c.width << 'x' << c.height << " level " << level << " at " << x << ',' << y;
                }
        }
    }
}

// A chain made for a surface's layout has the pixels of the source's own chain converted
// level by level, whether the layout moves whole bytes or not.
TEST(NiImageProcessorTest, MipmappedConversionsEqualTheConvertedChain)
{
    P processor;
    // Same places for red, green and blue as Argb8888, but with an empty alpha mask in a 32-bit
    // pixel.
    const NiPixelLayout xrgb(0xFF0000u, 0xFF00u, 0xFFu, 0u, 32);
    // Two sources, six targets and three sizes give 36 combinations. The 1 x 8 image halves as a
    // line, and 6 x 6, not being a power of two, has a single level on both routes.
    for (const NiPixelLayout& from : {NiPixelLayout::Rgb888, NiPixelLayout::Rgba8888})
        for (const NiPixelLayout& to : {P::Argb8888, xrgb, NiPixelLayout::Rgb888, NiPixelLayout::Rgba8888, P::Rgb565,
                                        P::Argb4444})
            for (const auto& [width, height] : {std::pair{8u, 4u}, std::pair{1u, 8u}, std::pair{6u, 6u}})
            {
                Bytes pixels(std::size_t{width} * height * from.GetBytesPerPixel());
                for (std::size_t i = 0; i < pixels.size(); ++i)
                    pixels[i] = static_cast<std::uint8_t>(i * 97 + 13);
                NiRefPtr<NiPixelData> image = Image(width, height, from, pixels);
                // The mean has to be taken before packing. Reds of 7 and 9 average to 8, which is
                // 1 in five bits; packed first they are 0 and 1, whose truncated mean is 0.
                NiRefPtr<NiPixelData> direct = processor.ConvertPixelData(*image, to, nullptr, true);
                NiRefPtr<NiPixelData> chain = processor.GenerateMipmaps(*image, nullptr);
                ASSERT_TRUE(chain);
                NiRefPtr<NiPixelData> converted = processor.ConvertPixelData(*chain, to, nullptr, false);
                ASSERT_TRUE(direct && converted);
                // Equal level counts, together with the layout check below, make both pixel blocks
                // the same size, so the comparison of all levels in one run cannot read past the
                // end of the direct image.
                ASSERT_EQ(converted->GetLevelCount(), direct->GetLevelCount());
                ASSERT_EQ(to, direct->GetLayout());
                EXPECT_TRUE(std::equal(converted->GetPixels(0), converted->GetPixels(0) + converted->GetTotalSize(),
                                       direct->GetPixels(0)))
                    << std::hex << to.GetMask(0) << ' ' << to.GetMask(3) << std::dec << ' ' << width << 'x' << height;
            }
}

TEST(NiImageProcessorTest, BumpMaps)
{
    P processor;
    // Heights, rows from the top: 10 30 20 / 50 0 25 (first byte of each pixel).
    const std::uint8_t heights[6] = {10, 30, 20, 50, 0, 25};
    Bytes rgb;
    Bytes rgba;
    for (std::uint8_t h : heights)
    {
        // Only the first byte counts as height; 1 and 2 would show up in the result if another
        // channel were used.
        rgb.insert(rgb.end(), {h, 1, 2});
        rgba.insert(rgba.end(), {h, 1, 2, static_cast<std::uint8_t>(h + 1)});
    }
    NiRefPtr<NiPixelData> map = Image(3, 2, NiPixelLayout::Rgb888, rgb);
    // The top right pixel of height 20 has no right neighbour, so du is 20 - 30 = -10, stored as
    // 246, and dv is 25 - 20 = 5. The bottom left one has no row below it, so dv is 50 - 10 = 40,
    // and du is 0 - 50, stored as 206.
    NiRefPtr<NiPixelData> bump = processor.MakeBumpMap(*map, NiPixelLayout::Bump88);
    ASSERT_TRUE(bump);
    EXPECT_EQ(NiPixelLayout::Bump88, bump->GetLayout());
    // du: right minus this, the last column this minus left; dv: below minus this, the
    // last row this minus above; modulo 256.
    EXPECT_EQ(Bytes({20, 40, 246, 226, 246, 5, 206, 40, 25, 226, 25, 5}), Level0(bump));

    // A source with alpha yields the luma layout even though Bump88 was asked for. The third byte
    // is the source's alpha, 11, and the fourth is the height itself.
    NiRefPtr<NiPixelData> luma = processor.MakeBumpMap(*Image(3, 2, NiPixelLayout::Rgba8888, rgba), NiPixelLayout::Bump88);
    ASSERT_TRUE(luma);
    EXPECT_EQ(NiPixelLayout::BumpLuma888, luma->GetLayout());
    EXPECT_EQ(Bytes({20, 40, 11, 10}), Pixel(luma, 0, 0));
    // Without alpha in the source, the third byte is filled with 255.
    NiRefPtr<NiPixelData> full = processor.MakeBumpMap(*map, NiPixelLayout::BumpLuma888);
    ASSERT_TRUE(full);
    EXPECT_EQ(Bytes({20, 40, 255, 10}), Pixel(full, 0, 0));
    EXPECT_EQ(nullptr, processor.MakeBumpMap(*Image(1, 1, P::Rgb565, {}), NiPixelLayout::Bump88));

    // A single column has no du; a reused bump object receives the bump map too.
    NiRefPtr<NiPixelData> column = Image(1, 2, NiPixelLayout::Rgb888, {7, 0, 0, 9, 0, 0});
    // Heights 7 and 9 give dv = 2 in both rows, as the last row looks upwards. Converting to a
    // bump layout takes the same path as MakeBumpMap and hands back the object it was given.
    NiRefPtr<NiPixelData> reuse = new NiPixelData(1, 2, NiPixelLayout::Bump88, 1);
    EXPECT_EQ(reuse, processor.ConvertPixelData(*column, NiPixelLayout::Bump88, reuse, false));
    EXPECT_EQ(Bytes({0, 2, 0, 2}), Level0(reuse));
}

TEST(NiImageProcessorTest, AlphaScalingAndPlanes)
{
    P processor;
    NiRefPtr<NiPixelData> rgb = Image(1, 1, NiPixelLayout::Rgb888, {1, 2, 3});
    // The layout has nowhere to store alpha, so a factor below full cannot be applied. At 255
    // nothing would change, and the call succeeds.
    EXPECT_FALSE(processor.ScaleAlpha(*rgb, 100.0f));
    EXPECT_TRUE(processor.ScaleAlpha(*rgb, 255.0f));
    NiRefPtr<NiPixelData> rgba = Image(2, 1, NiPixelLayout::Rgba8888, {1, 2, 3, 200, 4, 5, 6, 255}, 0);
    // The factor works as a fraction of 255: 200 * 128 / 255 is 100.4 and becomes 100, while 255
    // becomes 128. The colour bytes stay as they are.
    ASSERT_TRUE(processor.ScaleAlpha(*rgba, 128.0f));
    EXPECT_EQ(Bytes({1, 2, 3, 100, 4, 5, 6, 128}), Level0(rgba));
    NiRefPtr<NiPixelData> pal = Image(1, 1, NiPixelLayout::PalAlpha8, {0});
    const NiPalette::Entry entry{1, 1, 1, 255};
    pal->SetPalette(new NiPalette(true, 1, &entry));
    // For palettized images the alpha lives in the palette, so the entries are scaled: 255 * 51 /
    // 255 = 51. The revision number goes up with the change, which lets holders of the palette
    // notice it.
    ASSERT_TRUE(processor.ScaleAlpha(*pal, 51.0f));
    EXPECT_EQ(51, pal->GetPalette()->GetEntries()[0].a);
    EXPECT_EQ(2u, pal->GetPalette()->GetRevision());

    NiRefPtr<NiPixelData> planar = processor.MakePlanarRgb(*Image(2, 1, NiPixelLayout::Rgba8888, {10, 20, 30, 0, 40, 50, 60, 0}), 255.0f);
    ASSERT_TRUE(planar);
    EXPECT_EQ(NiPixelLayout::Kind::RgbPlanar24, planar->GetLayout().GetKind());
    // Planar storage puts all reds first, then all greens, then all blues: 10, 40, then 20, 50,
    // then 30, 60.
    EXPECT_EQ(Bytes({10, 40, 20, 50, 30, 60}), Level0(planar));
}

TEST(NiImageProcessorTest, PlatformLayouts)
{
    P processor;
    const NiPixelLayout rgb = NiPixelLayout::Rgb888;
    const NiPixelLayout rgba = NiPixelLayout::Rgba8888;
    // The source is the image to be stored; the reference is the layout that preference 6 follows
    // in the cases below.
    struct Case
    {
        std::uint32_t platform, layout, alpha;
        NiPixelLayout source, reference, expected;
    };
    // The same preference leads to different layouts by platform, and the source's alpha matters
    // too. On platform 2, preference 1 gives 5-6-5 for a source without alpha, but 1-5-5-5 or
    // 4-4-4-4 for one with it, depending on the alpha setting. Preference 6 keeps a Dxt3 reference
    // there, while platform 3 turns a Dxt5 reference into Dxt1.
    const Case cases[] = {
        {0, 2, 3, P::Rgb565, rgb, P::Rgb565},
        {0, 4, 3, NiPixelLayout::Pal8, rgb, rgba},
        {0, 4, 3, P::Rgb565, rgb, rgba},
        {1, 0, 3, rgb, rgb, NiPixelLayout::PalAlpha8},
        {1, 1, 3, rgb, rgb, P::Rgba5551Low},
        {1, 2, 3, rgb, rgb, rgb},
        {1, 3, 3, NiPixelLayout::Dxt1, rgb, rgba},
        {1, 5, 3, rgb, rgb, NiPixelLayout::PalAlpha4},
        {1, 6, 3, rgb, NiPixelLayout::Pal4, NiPixelLayout::PalAlpha4},
        {1, 6, 3, rgb, P::Rgb565, P::Rgba5551Low},
        {1, 9, 3, rgba, rgb, rgba},
        {2, 0, 3, rgb, rgb, NiPixelLayout::Pal8},
        {2, 1, 1, rgba, rgb, P::Argb1555},
        {2, 1, 2, rgba, rgb, P::Argb4444},
        {2, 1, 3, rgb, rgb, P::Rgb565},
        {2, 2, 3, rgb, rgb, P::Argb8888},
        {2, 3, 2, rgba, rgb, NiPixelLayout::Dxt5},
        {2, 3, 1, rgba, rgb, NiPixelLayout::Dxt1},
        {2, 6, 3, rgb, NiPixelLayout::Dxt3, NiPixelLayout::Dxt3},
        {2, 6, 3, NiPixelLayout::Rgba5551, P::Rgb565, P::Argb1555},
        {2, 6, 3, P::Argb4444, P::Rgb565, P::Argb4444},
        {2, 6, 3, rgb, rgb, P::Argb8888},
        {3, 1, 3, rgba, rgb, P::Argb3444},
        {3, 3, 3, rgb, rgb, NiPixelLayout::Dxt1},
        {3, 6, 3, rgb, NiPixelLayout::PalAlpha8, NiPixelLayout::Pal8},
        {3, 6, 3, rgb, NiPixelLayout::Dxt5, NiPixelLayout::Dxt1},
        {3, 6, 3, rgb, P::Rgb565, P::Rgb565},
        {3, 8, 3, rgb, rgb, rgba},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, processor.ChooseLayout(c.platform, Prefs(c.layout, c.alpha), c.source, c.reference))
            << "platform " << c.platform << " preference " << c.layout << " alpha " << c.alpha;
    }

    NiRefPtr<NiPixelData> image = Image(1, 1, rgb, {1, 2, 3});
    // The chosen layout is the one the image already has, so the same object comes back without a
    // copy.
    EXPECT_EQ(image, processor.ConvertForPlatform(0, Prefs(2), *image, rgb));
    NiRefPtr<NiPixelData> wide = processor.ConvertForPlatform(3, Prefs(2), *image, rgb);
    ASSERT_TRUE(wide);
    // The added alpha byte is opaque.
    EXPECT_EQ(Bytes({1, 2, 3, 255}), Level0(wide));
    // This preference selects Dxt1 on platform 3, as in the table above, and nothing converts into
    // DXT, so the result is null.
    EXPECT_EQ(nullptr, processor.ConvertForPlatform(3, Prefs(3), *image, rgb));
    // Compressed images convert through their decompressed form.
    NiRefPtr<NiPixelData> dxt = Image(4, 4, NiPixelLayout::Dxt1, Bytes(8, 0));
    NiRefPtr<NiPixelData> plain = processor.ConvertForPlatform(1, Prefs(2), *dxt, rgb);
    ASSERT_TRUE(plain);
    EXPECT_EQ(rgba, plain->GetLayout());
}

TEST(NiImageProcessorTest, ReadersAreAskedLastAddedFirst)
{
    P processor;
    // Listed from the head, so the reader added last comes first and is asked first.
    const char* const extensions[] = {".nif", ".tga", ".sgi", ".dds", ".bmp"};
    NiListPos position = processor.GetReaderList().GetHeadPos();
    for (const char* extension : extensions)
    {
        ASSERT_NE(nullptr, position);
        NiImageFileReader* reader = NiPtrList<NiImageFileReader>::GetNext(position);
        EXPECT_TRUE(reader->CanReadExtension(extension)) << extension;
    }
    // GetNext moves the position on, and null after the fifth reader shows that the list holds no
    // others.
    EXPECT_EQ(nullptr, position);

    const std::string tga = WriteTga("grey.tga", 2, 2, 77);
    const Bytes pngBytes = imagetest::WritePng(1, 1, 2, 8, {1, 2, 3});
    const std::string png = testsupport::TempRoot() + "/colour.png";
    testsupport::WriteFile(png, std::string(pngBytes.begin(), pngBytes.end()));
    EXPECT_TRUE(processor.CanReadImageFile(tga.c_str()));
    // A known extension is not enough; the file must exist too. The PNG below does exist but has
    // no reader yet.
    EXPECT_FALSE(processor.CanReadImageFile((testsupport::TempRoot() + "/missing.tga").c_str()));
    EXPECT_FALSE(processor.CanReadImageFile(png.c_str()));
    // From here on .png files are handled, and the new reader stands at the head, before the
    // built-in ones.
    processor.AddReader(new NiPngFileReader);
    EXPECT_TRUE(processor.GetReaderList().GetHead()->CanReadExtension(".png"));
    NiRefPtr<NiPixelData> colour = processor.ReadImageFile(png.c_str(), nullptr);
    ASSERT_TRUE(colour);
    EXPECT_EQ(Bytes({1, 2, 3, 255}), Level0(colour));

    NiPixelLayout layout;
    // Starts as true so that the expected false has to be written by the call.
    bool mipmapped = true;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_TRUE(processor.ReadImageFileInfo(tga.c_str(), layout, mipmapped, width, height));
    EXPECT_EQ(NiPixelLayout::Rgb888, layout);
    EXPECT_EQ(2u, width);
    EXPECT_FALSE(mipmapped);
    NiRefPtr<NiPixelData> reuse = new NiPixelData(2, 2, NiPixelLayout::Rgb888, 1);
    // Size, layout and level count all fit, so the given object is filled and returned. The one
    // grey byte per pixel is spread over three channels, 2 * 2 * 3 = 12 bytes in all.
    EXPECT_EQ(reuse, processor.ReadImageFile(tga.c_str(), reuse));
    EXPECT_EQ(Bytes(12, 77), Level0(reuse));
}

TEST(NiImageProcessorTest, LevelFiles)
{
    P processor;
    const std::string level0 = WriteTga("level0.tga", 4, 4, 10);
    const std::string level1 = WriteTga("level1.tga", 2, 2, 20);
    const std::string level2 = WriteTga("level2.tga", 1, 1, 30);
    const char* names[] = {level0.c_str(), level1.c_str(), level2.c_str(), nullptr};
    // Each file fills one level and must have exactly that level's size: 4 x 4, then 2 x 2, then 1
    // x 1. The different greys show which file went where.
    NiRefPtr<NiPixelData> chain = processor.ReadLevelFiles(names, 3, nullptr);
    ASSERT_TRUE(chain);
    ASSERT_EQ(3u, chain->GetLevelCount());
    EXPECT_EQ(Bytes({10, 10, 10}), Pixel(chain, 3, 3, 0));
    EXPECT_EQ(Bytes({20, 20, 20}), Pixel(chain, 1, 1, 1));
    EXPECT_EQ(Bytes({30, 30, 30}), Pixel(chain, 0, 0, 2));

    NiRefPtr<NiPixelData> first = Image(4, 4, NiPixelLayout::Rgb888, Bytes(48, 5));
    // An image passed in serves as level 0, so its value 5 is found there and not the 10 from the
    // first file.
    NiRefPtr<NiPixelData> replaced = processor.ReadLevelFiles(names, 3, first);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(Bytes({5, 5, 5}), Pixel(replaced, 0, 0, 0));

    // A 1 x 1 file stands where 2 x 2 is needed. One level that does not fit, or a missing file as
    // below, fails the whole read; no partial chain is returned.
    const char* wrong[] = {level0.c_str(), level2.c_str(), nullptr};
    EXPECT_EQ(nullptr, processor.ReadLevelFiles(wrong, 2, nullptr));
    const char* missing[] = {level0.c_str(), "nowhere.tga", nullptr};
    EXPECT_EQ(nullptr, processor.ReadLevelFiles(missing, 2, nullptr));
}
} // namespace niimageprocessortest
