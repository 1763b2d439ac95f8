/*
 * Builds small image files in memory, runs them through the image readers and compares level 0 of
 * the result, byte for byte, with one shared 4 x 3 picture. The helpers at the top turn that
 * picture into each format's stored order or into the expected output, so a variant test passes
 * when differently stored files decode to the same bytes. Refusal tests start from a valid file,
 * change one aspect and expect a null result. The last two tests damage whole files and check that
 * the count of live NiRefObject instances returns to its starting value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "NifTestSupport.h"
#include "engine/main/NiBmpFileReader.h"
#include "engine/main/NiDdsFileReader.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiNifImageReader.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPngFileReader.h"
#include "engine/main/NiSgiFileReader.h"
#include "engine/main/NiTargaFileReader.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"

namespace niimagereaderstest
{
using imagetest::Bytes;
using imagetest::Decode;
using imagetest::Level0;

namespace
{
// Four distinct colours as red, green, blue.
const std::uint8_t kColours[][3] = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {200, 210, 220}};

// A 4 x 3 picture, rows from the top: 0 0 0 1 / 1 1 2 3 / 3 3 3 3. Runs cross row ends.
const int kPicture[3][4] = {{0, 0, 0, 1}, {1, 1, 2, 3}, {3, 3, 3, 3}};

// Expected level 0 of an Rgb888 decode: 12 pixels of three bytes, top row first, without padding.
// It also serves as the input rows of the RGB PNG.
Bytes PictureRgb()
{
    Bytes out;
    for (const auto& row : kPicture)
        for (int index : row)
            out.insert(out.end(), kColours[index], kColours[index] + 3);
    return out;
}

// The same pixels with an alpha of 100 plus the colour index, so colour 3 carries 103. Since alpha
// differs per colour, a reader that drops it, fixes it at 255 or takes it from the wrong pixel
// fails the comparison.
Bytes PictureRgba()
{
    Bytes out;
    for (const auto& row : kPicture)
        for (int index : row)
        {
            out.insert(out.end(), kColours[index], kColours[index] + 3);
            out.push_back(static_cast<std::uint8_t>(100 + index));
        }
    return out;
}

// The picture's pixels in file order: rows from the bottom unless topDown, bytes as the
// format stores them (blue first).
Bytes TgaUnits(unsigned bytes, bool topDown)
{
    Bytes out;
    // The output always runs forward; only the choice of source row changes. With topDown false, r
    // = 0 takes kPicture[2], so the file starts with the picture's last row.
    for (int r = 0; r < 3; ++r)
        for (int index : kPicture[topDown ? r : 2 - r])
        {
            out.push_back(kColours[index][2]);
            out.push_back(kColours[index][1]);
            out.push_back(kColours[index][0]);
            if (bytes == 4)
                out.push_back(static_cast<std::uint8_t>(100 + index));
        }
    return out;
}

// Gives the true-colour file for one combination of depth, packing and row order. bits must be 24
// or 32, because TgaUnits writes three bytes a pixel and adds the alpha only when bits / 8 is 4.
imagetest::Tga TrueColourTga(std::uint8_t bits, bool runLength, bool topDown)
{
    imagetest::Tga tga;
    tga.imageType = runLength ? 10 : 2;
    tga.width = 4;
    tga.height = 3;
    tga.bits = bits;
    // The descriptor must agree with the row order passed to TgaUnits below; if the two differ,
    // the picture decodes upside down.
    tga.descriptor = topDown ? 0x20 : 0x00;
    // A non-empty id field pushes the pixel data two bytes further on, so a reader that does not
    // skip it decodes shifted colours.
    tga.id = {'i', 'd'};
    const Bytes units = TgaUnits(bits / 8, topDown);
    tga.pixels = runLength ? imagetest::TgaRunLength(units, bits / 8) : units;
    return tga;
}

// The picture as a colour-mapped TGA with map entries of 24 bits.
imagetest::Tga MappedTga(std::uint16_t mapLength, std::uint16_t first, std::uint8_t bits, bool runLength)
{
    imagetest::Tga tga;
    tga.imageType = runLength ? 9 : 1;
    tga.mapType = 1;
    tga.mapFirst = first;
    tga.mapLength = mapLength;
    tga.mapBits = 24;
    tga.width = 4;
    tga.height = 3;
    tga.bits = bits;
    for (std::uint16_t i = 0; i < mapLength; ++i)
    {
        // The colours repeat every four entries, so entry 3 is 200, 210, 220 for every map length
        // of at least four. Entries are stored blue first.
        const auto* c = kColours[i % 4];
        tga.map.insert(tga.map.end(), {c[2], c[1], c[0]});
    }
    Bytes indices;
    // Stored indices count from first, not from zero: with first = 2 the picture's index 3 is
    // written as 5. The reader has to subtract first again to match PictureIndices.
    for (const auto& row : kPicture)
        for (int index : row)
            indices.push_back(static_cast<std::uint8_t>(index + first));
    // Two indices share a byte, the earlier one in the high nibble, so 2 3 becomes 0x23 and the 12
    // indices take 6 bytes. index + first must stay below 16 here, or it would spill into its
    // neighbour; the 4-bit cases use first = 0.
    if (bits == 4)
    {
        Bytes packed;
        for (std::size_t i = 0; i < indices.size(); i += 2)
            packed.push_back(static_cast<std::uint8_t>(indices[i] << 4 | indices[i + 1]));
        indices = packed;
    }
    tga.pixels = runLength ? imagetest::TgaRunLength(indices, 1) : indices;
    return tga;
}

// The picture as palette indices, one byte each or two to a byte with the earlier index high: 00
// 01 11 23 33 33. Used both as expected output and as input rows for BMP and PNG.
Bytes PictureIndices(bool packed)
{
    Bytes out;
    for (const auto& row : kPicture)
        for (int index : row)
            out.push_back(static_cast<std::uint8_t>(index));
    if (!packed)
        return out;
    Bytes nibbles;
    for (std::size_t i = 0; i < out.size(); i += 2)
        nibbles.push_back(static_cast<std::uint8_t>(out[i] << 4 | out[i + 1]));
    return nibbles;
}

// A 4 x 4 DXT image of levels levels and bytes counting up.
imagetest::Dds CompressedDds(const char* code, std::uint32_t levels, std::size_t bytes)
{
    imagetest::Dds dds;
    dds.width = dds.height = 4;
    dds.formatFlags = 0x4;
    dds.fourCC = code;
    // A single-level file keeps the default caps and mip count; only a longer chain is declared in
    // the header. The caller has to pass a byte count that matches levels, as nothing here checks
    // it.
    if (levels > 1)
    {
        dds.mipCount = levels;
        dds.caps1 = 0x401008;
    }
    for (std::size_t i = 0; i < bytes; ++i)
        dds.data.push_back(static_cast<std::uint8_t>(i));
    return dds;
}

// The bytes of file after change.
template <class File, class Change> Bytes With(File file, Change change)
{
    // file is a copy, so a refusal table can derive all its cases from one base without one change
    // leaking into the next.
    change(file);
    return file.Build();
}

// Reduces a decode to success or failure; the pixel data is released on return.
bool Reads(NiImageFileReader& reader, const Bytes& bytes)
{
    return Decode(reader, bytes) != nullptr;
}

// Runs only the header path on a fresh stream, with no pixel decode. The out parameters are passed
// straight through, so callers preset them to values that the expected result differs from.
bool HeaderOf(NiImageFileReader& reader, const Bytes& bytes, std::uint32_t& width, std::uint32_t& height,
              NiPixelLayout& layout, bool& mipmapped)
{
    NiMemoryStream stream(bytes.data(), bytes.size());
    return reader.ReadHeader(stream, width, height, layout, mipmapped);
}
} // namespace

// Extensions match without regard to case and must include the leading dot. A null pointer is
// answered with false.
TEST(NiImageReadersTest, ReadersTakeTheirExtensions)
{
    NiTargaFileReader tga;
    NiSgiFileReader sgi;
    NiDdsFileReader dds;
    NiBmpFileReader bmp;
    NiPngFileReader png;
    NiNifImageReader nif;
    EXPECT_TRUE(tga.CanReadExtension(".TGA") && tga.CanReadExtension(".targa"));
    EXPECT_TRUE(sgi.CanReadExtension(".rgb") && sgi.CanReadExtension(".inta") && sgi.CanReadExtension(".Sgi"));
    EXPECT_TRUE(dds.CanReadExtension(".dds") && bmp.CanReadExtension(".BMP") && png.CanReadExtension(".png"));
    EXPECT_TRUE(nif.CanReadExtension(".NIF"));
    EXPECT_FALSE(tga.CanReadExtension("tga"));
    EXPECT_FALSE(png.CanReadExtension(".bmp"));
    EXPECT_FALSE(nif.CanReadExtension(nullptr));
}

// Both row orders, raw and run-length, must give identical top-first bytes. As the file holds blue
// first, equality proves both the channel swap and the row flip.
TEST(NiImageReadersTest, TargaTrueColourVariants)
{
    NiTargaFileReader reader;
    for (bool topDown : {true, false})
    {
        for (bool runLength : {false, true})
        {
            NiRefPtr<NiPixelData> rgb = Decode(reader, TrueColourTga(24, runLength, topDown).Build());
            ASSERT_TRUE(rgb) << topDown << runLength;
            EXPECT_EQ(NiPixelLayout::Rgb888, rgb->GetLayout());
            EXPECT_EQ(1u, rgb->GetLevelCount());
            EXPECT_EQ(PictureRgb(), Level0(rgb)) << topDown << runLength;
            NiRefPtr<NiPixelData> rgba = Decode(reader, TrueColourTga(32, runLength, topDown).Build());
            ASSERT_TRUE(rgba);
            EXPECT_EQ(NiPixelLayout::Rgba8888, rgba->GetLayout());
            EXPECT_EQ(PictureRgba(), Level0(rgba));
        }
    }

    // Grey is replicated; 1-5-5-5 widens by shifting.
    imagetest::Tga grey;
    grey.imageType = 3;
    grey.width = 2;
    grey.height = 1;
    grey.bits = 8;
    grey.pixels = {7, 200};
    EXPECT_EQ(Bytes({7, 7, 7, 200, 200, 200}), Level0(Decode(reader, grey.Build())));
    imagetest::Tga high = grey;
    high.imageType = 2;
    high.bits = 16;
    // Two little-endian pixels, 0x7FFF and 0x001F. Each full 5-bit channel is 31, and 31 << 3 =
    // 248, so full intensity comes out as 248 and not 255.
    high.pixels = {0xFF, 0x7F, 0x1F, 0x00};
    EXPECT_EQ(Bytes({248, 248, 248, 0, 0, 248}), Level0(Decode(reader, high.Build())));
}

TEST(NiImageReadersTest, TargaColourMaps)
{
    NiTargaFileReader reader;
    struct Case
    {
        std::uint16_t mapLength, first;
        std::uint8_t bits;
        bool runLength;
        NiPixelLayout layout;
    };
    // The map length picks the layout, not the width of the stored index: 16 entries give Pal4
    // even from 8-bit indices, while 4 entries give Pal8 and so do 256 entries with 4-bit indices.
    // The non-zero first values of 2 and 5 check that the bias is removed.
    const Case cases[] = {
        {16, 0, 8, false, NiPixelLayout::Pal4},  {16, 2, 8, true, NiPixelLayout::Pal4},
        {16, 0, 4, false, NiPixelLayout::Pal4},  {4, 0, 8, false, NiPixelLayout::Pal8},
        {200, 5, 8, true, NiPixelLayout::Pal8},  {256, 0, 4, false, NiPixelLayout::Pal8},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NiPixelData> data = Decode(reader, MappedTga(c.mapLength, c.first, c.bits, c.runLength).Build());
        ASSERT_TRUE(data) << c.mapLength << " " << int(c.bits);
        EXPECT_EQ(c.layout, data->GetLayout());
        // A Pal4 result holds two indices to a byte, so the expected bytes are packed to match the
        // layout, whatever packing the file used.
        EXPECT_EQ(PictureIndices(c.layout.GetBitsPerPixel() == 4), Level0(data));
        ASSERT_TRUE(data->GetPalette());
        EXPECT_EQ(c.mapLength, data->GetPalette()->GetNumEntries());
        EXPECT_FALSE(data->GetPalette()->HasAlpha());
        // Entry 3 has different red and blue values, 200 and 220, which shows a missed swap. Maps
        // of 24 bits carry no alpha, so 255 is expected.
        const NiPalette::Entry e = data->GetPalette()->GetEntries()[3];
        EXPECT_EQ(200, e.r);
        EXPECT_EQ(220, e.b);
        EXPECT_EQ(255, e.a);
    }

    // 32-bit entries give the alpha layouts.
    imagetest::Tga alpha = MappedTga(16, 0, 8, false);
    alpha.mapBits = 32;
    // The old map has three-byte entries and has to go before the four-byte ones are added. Alpha
    // is i * 10, which peaks at 150 and gives entry 3 the value 30 checked below.
    alpha.map.clear();
    for (std::uint8_t i = 0; i < 16; ++i)
        alpha.map.insert(alpha.map.end(), {i, i, i, static_cast<std::uint8_t>(i * 10)});
    NiRefPtr<NiPixelData> data = Decode(reader, alpha.Build());
    ASSERT_TRUE(data);
    EXPECT_EQ(NiPixelLayout::PalAlpha4, data->GetLayout());
    EXPECT_TRUE(data->GetPalette()->HasAlpha());
    EXPECT_EQ(30, data->GetPalette()->GetEntries()[3].a);
}

TEST(NiImageReadersTest, TargaRefusals)
{
    NiTargaFileReader reader;
    // With first = 2 and 16 entries the valid stored indices are 2 to 17, so the cases that write
    // 1 and 18 lie one step outside each end.
    const imagetest::Tga mapped = MappedTga(16, 2, 8, false);
    const imagetest::Tga plain = TrueColourTga(24, false, true);
    // Each case spoils one aspect and keeps the rest plausible. The 16-bit case grows the pixels
    // to 24 bytes, enough for 12 two-byte indices, so that length is not the cause. The map limit
    // case has 16370 + 16 = 16386, past 16382.
    const std::pair<const char*, Bytes> cases[] = {
        {"image type 4", With(plain, [](auto& t) { t.imageType = 4; })},
        {"mapped without a map", With(mapped, [](auto& t) { t.mapType = 0; t.map.clear(); })},
        {"16-bit indices", With(mapped, [](auto& t) { t.bits = 16; t.pixels.resize(24, 0); })},
        {"index below the first", With(mapped, [](auto& t) { t.pixels[0] = 1; })},
        {"index past the map", With(mapped, [](auto& t) { t.pixels[0] = 18; })},
        {"map beyond 16382", With(mapped, [](auto& t) { t.mapFirst = 16370; })},
        {"map of 12 bits", With(mapped, [](auto& t) { t.mapBits = 12; })},
        {"true colour of 4 bits", With(plain, [](auto& t) { t.bits = 4; })},
        {"short pixels", With(plain, [](auto& t) { t.pixels.pop_back(); })},
        {"short run", With(TrueColourTga(24, true, true), [](auto& t) { t.pixels.resize(t.pixels.size() - 2); })},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(Reads(reader, bytes)) << what;
}

TEST(NiImageReadersTest, ReuseIsFilledOnlyBySuccess)
{
    NiTargaFileReader reader;
    // Size, layout and level count match the 24-bit picture, so the reader may decode into this
    // object.
    NiRefPtr<NiPixelData> reuse = new NiPixelData(4, 3, NiPixelLayout::Rgb888, 1);
    // The fill pattern makes any partial write visible. Writing through GetPixels leaves the
    // revision alone: it is still 1 at the check below.
    std::memset(reuse->GetPixels(0), 0xAB, reuse->GetTotalSize());
    const Bytes before = Level0(reuse);

    Bytes damaged = TrueColourTga(24, true, true).Build();
    // Cutting only the tail lets the header and the early packets parse, so the failure comes
    // late. The reuse object must still be untouched, which rules out decoding straight into it
    // before the data is known to be complete.
    damaged.resize(damaged.size() - 3);
    EXPECT_EQ(nullptr, Decode(reader, damaged, reuse));
    EXPECT_EQ(before, Level0(reuse));
    EXPECT_EQ(1u, reuse->GetRevision());

    // Another size or format gives a new object; a fitting one is filled.
    NiRefPtr<NiPixelData> other = Decode(reader, TrueColourTga(32, false, true).Build(), reuse);
    // The 32-bit file decodes to Rgba8888, which does not fit the Rgb888 object, so the caller
    // gets a different one and the old contents stay.
    EXPECT_NE(reuse, other);
    EXPECT_EQ(before, Level0(reuse));
    NiRefPtr<NiPixelData> filled = Decode(reader, TrueColourTga(24, false, true).Build(), reuse);
    EXPECT_EQ(reuse, filled);
    EXPECT_EQ(PictureRgb(), Level0(reuse));
    // One successful fill raises the revision by exactly one, from 1 to 2; the failed and the
    // mismatched decodes before it did not count.
    EXPECT_EQ(2u, reuse->GetRevision());
}

TEST(NiImageReadersTest, SgiVariants)
{
    NiSgiFileReader reader;
    // Channel planes with rows from the bottom: row 0 of the file is the picture's last.
    const auto planes = [](unsigned channels) {
        // Values are planar: all 12 reds, then all greens, then blues, then alpha. The first four
        // bytes are 200, the red of the picture's bottom row 3 3 3 3.
        Bytes out;
        for (unsigned c = 0; c < channels; ++c)
            for (int r = 2; r >= 0; --r)
                for (int index : kPicture[r])
                    out.push_back(c < 3 ? kColours[index][c] : static_cast<std::uint8_t>(100 + index));
        return out;
    };
    for (std::uint8_t storage : {0, 1})
    {
        // Files with two bytes a channel must come back as the same 8-bit picture, so the reader
        // narrows each value to one byte.
        for (std::uint8_t bytes : {1, 2})
        {
            imagetest::Sgi sgi;
            sgi.storage = storage;
            sgi.bytesPerChannel = bytes;
            sgi.width = 4;
            sgi.height = 3;
            sgi.channels = 3;
            sgi.values = planes(3);
            NiRefPtr<NiPixelData> rgb = Decode(reader, sgi.Build());
            ASSERT_TRUE(rgb) << int(storage) << int(bytes);
            EXPECT_EQ(NiPixelLayout::Rgb888, rgb->GetLayout());
            EXPECT_EQ(PictureRgb(), Level0(rgb)) << int(storage) << int(bytes);
            sgi.channels = 4;
            sgi.values = planes(4);
            NiRefPtr<NiPixelData> rgba = Decode(reader, sgi.Build());
            ASSERT_TRUE(rgba);
            EXPECT_EQ(PictureRgba(), Level0(rgba));
        }
    }

    // One channel is grey; two are grey and alpha.
    imagetest::Sgi grey;
    grey.width = 2;
    grey.height = 1;
    grey.channels = 2;
    // The grey plane 9, 60 comes first and the alpha plane 128, 255 second, so pixel 0 is 9, 9, 9,
    // 128.
    grey.values = {9, 60, 128, 255};
    NiRefPtr<NiPixelData> data = Decode(reader, grey.Build());
    ASSERT_TRUE(data);
    EXPECT_EQ(NiPixelLayout::Rgba8888, data->GetLayout());
    EXPECT_EQ(Bytes({9, 9, 9, 128, 60, 60, 60, 255}), Level0(data));
}

TEST(NiImageReadersTest, SgiRefusals)
{
    NiSgiFileReader reader;
    imagetest::Sgi sgi;
    sgi.storage = 1;
    sgi.width = 4;
    sgi.height = 2;
    sgi.channels = 1;
    // The first row is one run and the second has no repeats, so the file offers both run and copy
    // packets.
    sgi.values = {1, 1, 1, 1, 2, 3, 4, 5};
    const Bytes good = sgi.Build();
    // Proves the base file valid, so each refusal below comes from its one patched byte.
    ASSERT_TRUE(Reads(reader, good));
    // Offsets follow the run-length layout for two rows of one channel: 512 header bytes, two
    // 4-byte row starts to 520, two 4-byte row lengths to 528, then the packets. Numbers are
    // big-endian, so + 3 reaches the lowest byte of an entry.
    const auto patched = [&](std::size_t at, std::uint8_t value) {
        Bytes bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Clearing the low byte of the first start turns 528 (0x210) into 512, which points into the
    // tables. The length of 0x40 reaches beyond the end of this small file. 0x83 asks for a copy
    // of three values where the row of four has no room left.
    const std::pair<const char*, Bytes> cases[] = {
        {"magic", patched(1, 0xDB)},
        {"storage 2", patched(2, 2)},
        {"3 bytes a channel", patched(3, 3)},
        {"5 channels", patched(11, 5)},
        {"row start before the data", patched(512 + 3, 0)},
        {"row past the data", patched(512 + 8 + 3, 0x40)},
        {"copy past its row", patched(512 + 16 + 2, 0x83)},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(Reads(reader, bytes)) << what;
}

TEST(NiImageReadersTest, DdsVariants)
{
    NiDdsFileReader reader;
    // DXT1 with a stored chain of three levels.
    const imagetest::Dds dxt = CompressedDds("DXT1", 3, 24);
    NiRefPtr<NiPixelData> compressed = Decode(reader, dxt.Build());
    ASSERT_TRUE(compressed);
    EXPECT_EQ(NiPixelLayout::Dxt1, compressed->GetLayout());
    ASSERT_EQ(3u, compressed->GetLevelCount());
    // Compressed blocks are passed through unchanged, and the levels lie back to back, so all
    // three can be compared from the start of level 0.
    EXPECT_EQ(dxt.data, Bytes(compressed->GetPixels(0), compressed->GetPixels(0) + 24));

    struct Case
    {
        const char* what;
        std::uint32_t bits, flags, masks[4];
        Bytes pixel;
        NiPixelLayout layout;
        Bytes expected;
    };
    // Pixels are little-endian and masks are in the order red, green, blue, alpha: {3, 2, 1} is
    // 0x010203, and a red mask of 0xFF0000 picks 1. In 565 red, 0x8800 holds 17 of 31 and widens
    // to 140, where a plain shift would give 136. The 32-bit XRGB case has an alpha mask but lacks
    // the 0x1 flag, so its alpha byte 9 is ignored and 255 is expected.
    const Case cases[] = {
        {"24-bit BGR", 24, 0x40, {0xFF0000, 0xFF00, 0xFF, 0}, {3, 2, 1}, NiPixelLayout::Rgb888, {1, 2, 3}},
        {"24-bit RGB", 24, 0x40, {0xFF, 0xFF00, 0xFF0000, 0}, {3, 2, 1}, NiPixelLayout::Rgb888, {3, 2, 1}},
        {"32-bit ARGB", 32, 0x41, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {3, 2, 1, 9}, NiPixelLayout::Rgba8888, {1, 2, 3, 9}},
        {"32-bit XRGB", 32, 0x40, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {3, 2, 1, 9}, NiPixelLayout::Rgba8888, {1, 2, 3, 255}},
        {"565 all ones", 16, 0x40, {0xF800, 0x7E0, 0x1F, 0}, {0xFF, 0xFF}, NiPixelLayout::Rgb888, {255, 255, 255}},
        {"565 red", 16, 0x40, {0xF800, 0x7E0, 0x1F, 0}, {0x00, 0x88}, NiPixelLayout::Rgb888, {140, 0, 0}},
        {"1555 alpha", 16, 0x41, {0x7C00, 0x3E0, 0x1F, 0x8000}, {0x1F, 0x80}, NiPixelLayout::Rgba8888, {0, 0, 255, 255}},
    };
    for (const Case& c : cases)
    {
        imagetest::Dds dds;
        dds.width = dds.height = 1;
        dds.bits = c.bits;
        dds.formatFlags = c.flags;
        std::memcpy(dds.masks, c.masks, sizeof(dds.masks));
        dds.data = c.pixel;
        NiRefPtr<NiPixelData> data = Decode(reader, dds.Build());
        ASSERT_TRUE(data) << c.what;
        EXPECT_EQ(c.layout, data->GetLayout()) << c.what;
        EXPECT_EQ(c.expected, Level0(data)) << c.what;
    }

    // The header reports the file's own layout.
    imagetest::Dds dds;
    dds.width = 2;
    dds.height = 1;
    dds.bits = 16;
    dds.masks[0] = 0xF800;
    dds.masks[1] = 0x7E0;
    dds.masks[2] = 0x1F;
    dds.data = Bytes(4, 0);
    std::uint32_t width = 0, height = 0;
    NiPixelLayout layout;
    // Starts as true so that the check for false shows the reader wrote it.
    bool mipmapped = true;
    ASSERT_TRUE(HeaderOf(reader, dds.Build(), width, height, layout, mipmapped));
    // ReadHeader describes the stored 16-bit 565 pixels, although a decode of such a file yields
    // Rgb888. Callers must not size a decoded buffer from this layout.
    EXPECT_EQ(NiPixelLayout(0xF800, 0x7E0, 0x1F, 0, 16), layout);
    EXPECT_EQ(2u, width);
    EXPECT_FALSE(mipmapped);
}

TEST(NiImageReadersTest, DdsRefusals)
{
    NiDdsFileReader reader;
    // One 4 x 4 DXT5 block is exactly 16 bytes, so removing a single byte already makes the data
    // short.
    const imagetest::Dds base = CompressedDds("DXT5", 1, 16);
    ASSERT_TRUE(Reads(reader, base.Build()));
    const auto with = [&](auto change) { return With(base, change); };
    // Each change is applied to its own copy of the valid base. The chain case declares three
    // levels, which need 3 x 16 = 48 bytes, while the file still holds 16.
    const std::pair<const char*, Bytes> cases[] = {
        {"cube map", with([](auto& d) { d.caps1 = 0x1008; d.caps2 = 0x200 | 0xFC00; })},
        {"volume caps", with([](auto& d) { d.caps2 = 0x200000; })},
        {"volume depth", with([](auto& d) { d.flags |= 0x800000; d.depth = 4; })},
        {"foreign code", with([](auto& d) { d.fourCC = "DXT2"; })},
        {"missing flags", with([](auto& d) { d.flags = 0x1006; })},
        {"8 bits", with([](auto& d) { d.formatFlags = 0x40; d.bits = 8; })},
        {"no texture caps", with([](auto& d) { d.caps1 = 0x2; })},
        {"short data", with([](auto& d) { d.data.pop_back(); })},
        {"chain past the file", with([](auto& d) { d.caps1 = 0x401008; d.mipCount = 3; })},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(Reads(reader, bytes)) << what;

    // The reuse object of another level count stays as it was.
    NiRefPtr<NiPixelData> reuse = new NiPixelData(4, 4, NiPixelLayout::Dxt5, 0);
    // Size and layout fit the file; only the level count differs, and that alone is enough for the
    // reader to return another object.
    NiRefPtr<NiPixelData> read = Decode(reader, base.Build(), reuse);
    EXPECT_NE(reuse, read);
}

TEST(NiImageReadersTest, BmpVariants)
{
    NiBmpFileReader reader;
    // 24 bits, bottom-up and top-down.
    for (bool topDown : {false, true})
    {
        imagetest::Bmp bmp;
        bmp.width = 4;
        // A negative height marks rows stored from the top, so the sign and the row order written
        // below must change together.
        bmp.height = topDown ? -3 : 3;
        for (int r = 0; r < 3; ++r)
            for (int index : kPicture[topDown ? r : 2 - r])
                bmp.rows.insert(bmp.rows.end(), {kColours[index][2], kColours[index][1], kColours[index][0]});
        NiRefPtr<NiPixelData> data = Decode(reader, bmp.Build());
        ASSERT_TRUE(data) << topDown;
        EXPECT_EQ(NiPixelLayout::Rgb888, data->GetLayout());
        EXPECT_EQ(PictureRgb(), Level0(data)) << topDown;
    }

    // 8 and 4 bits give Pal8 with a 256-entry palette; a version 5 header keeps its
    // colour table behind its 124 bytes.
    for (std::uint16_t bits : {8, 4})
    {
        for (std::uint32_t infoSize : {40u, 124u})
        {
            imagetest::Bmp bmp;
            bmp.width = 4;
            // PictureIndices runs from the top row, hence the negative height.
            bmp.height = -3;
            bmp.bits = bits;
            bmp.colours = 4;
            bmp.infoSize = infoSize;
            // Table entries are blue, green, red and a fourth byte of 0. That byte is not taken as
            // alpha: the palette entry is expected to have 255.
            for (const auto& c : kColours)
                bmp.table.insert(bmp.table.end(), {c[2], c[1], c[0], 0});
            bmp.rows = PictureIndices(bits == 4);
            NiRefPtr<NiPixelData> data = Decode(reader, bmp.Build());
            ASSERT_TRUE(data) << bits << " " << infoSize;
            EXPECT_EQ(NiPixelLayout::Pal8, data->GetLayout());
            // The 4-bit rows are unpacked too, so both depths end up as one index per byte.
            EXPECT_EQ(PictureIndices(false), Level0(data));
            ASSERT_EQ(256u, data->GetPalette()->GetNumEntries());
            const NiPalette::Entry e = data->GetPalette()->GetEntries()[1];
            EXPECT_EQ(40, e.r);
            EXPECT_EQ(60, e.b);
            EXPECT_EQ(255, e.a);
            // The file defines four colours; entry 4 is the first one beyond them and is expected
            // to be zero-filled.
            EXPECT_EQ(0, data->GetPalette()->GetEntries()[4].r);
        }
    }

    imagetest::Bmp bgra;
    bgra.width = 1;
    bgra.height = 1;
    bgra.bits = 32;
    bgra.rows = {3, 2, 1, 77};
    NiRefPtr<NiPixelData> data = Decode(reader, bgra.Build());
    ASSERT_TRUE(data);
    // Unlike the fourth byte of a table entry, the fourth byte of a 32-bit pixel is kept as alpha,
    // here 77.
    EXPECT_EQ(Bytes({1, 2, 3, 77}), Level0(data));

    std::uint32_t width = 0, height = 0;
    NiPixelLayout layout;
    bool mipmapped = false;
    ASSERT_TRUE(HeaderOf(reader, bgra.Build(), width, height, layout, mipmapped));
    // The BMP reader reports true from the header even for this 1 x 1 file. The flag starts as
    // false, so the reader must have set it.
    EXPECT_TRUE(mipmapped);

    const auto with = [&](auto change) { return With(bgra, change); };
    const std::pair<const char*, Bytes> refused[] = {
        {"run-length 8", with([](auto& b) { b.compression = 1; })},
        {"run-length 4", with([](auto& b) { b.compression = 2; })},
        {"16 bits", with([](auto& b) { b.bits = 16; b.rows = {1, 2}; })},
    };
    for (const auto& [what, bytes] : refused)
        EXPECT_FALSE(Reads(reader, bytes)) << what;
    Bytes headerSize4 = bgra.Build();
    // The info header follows the 14-byte file header and begins with its own size, so this
    // patches the low byte of that size.
    headerSize4[14] = 4;
    EXPECT_FALSE(Reads(reader, headerSize4));
    Bytes shortRows = bgra.Build();
    // Byte 22 is the low byte of the height. It now promises two rows, but only one is stored.
    shortRows[22] = 2;
    EXPECT_FALSE(Reads(reader, shortRows));
}

TEST(NiImageReadersTest, PngVariants)
{
    NiPngFileReader reader;
    for (bool interlaced : {false, true})
    {
        NiRefPtr<NiPixelData> rgb = Decode(reader, imagetest::WritePng(4, 3, 2, 8, PictureRgb(), {}, {}, interlaced));
        ASSERT_TRUE(rgb) << interlaced;
        EXPECT_EQ(NiPixelLayout::Rgba8888, rgb->GetLayout());
        // RGB files also decode to Rgba8888, with every pixel opaque. The expected bytes reuse the
        // RGBA picture with each fourth byte set to 255; interlacing must not change them.
        Bytes opaque = PictureRgba();
        for (std::size_t i = 3; i < opaque.size(); i += 4)
            opaque[i] = 255;
        EXPECT_EQ(opaque, Level0(rgb));
    }
    NiRefPtr<NiPixelData> rgba = Decode(reader, imagetest::WritePng(4, 3, 6, 8, PictureRgba()));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(PictureRgba(), Level0(rgba));

    // Palettes take their alpha from the transparency chunk.
    Bytes paletteRgb;
    for (const auto& c : kColours)
        paletteRgb.insert(paletteRgb.end(), c, c + 3);
    // Only the first two of four entries get an alpha here; the entries the chunk does not reach
    // are expected to stay at 255.
    const Bytes transparency = {0, 128};
    NiRefPtr<NiPixelData> pal8 = Decode(reader, imagetest::WritePng(4, 3, 3, 8, PictureIndices(false), paletteRgb, transparency));
    ASSERT_TRUE(pal8);
    EXPECT_EQ(NiPixelLayout::PalAlpha8, pal8->GetLayout());
    EXPECT_EQ(PictureIndices(false), Level0(pal8));
    // The palette keeps the file's four entries, whereas the BMP reader fills its palette up to
    // 256.
    ASSERT_EQ(4u, pal8->GetPalette()->GetNumEntries());
    EXPECT_TRUE(pal8->GetPalette()->HasAlpha());
    EXPECT_EQ(0, pal8->GetPalette()->GetEntries()[0].a);
    EXPECT_EQ(128, pal8->GetPalette()->GetEntries()[1].a);
    EXPECT_EQ(255, pal8->GetPalette()->GetEntries()[2].a);
    EXPECT_EQ(70, pal8->GetPalette()->GetEntries()[2].r);

    NiRefPtr<NiPixelData> pal4 = Decode(reader, imagetest::WritePng(4, 3, 3, 4, PictureIndices(true), paletteRgb));
    ASSERT_TRUE(pal4);
    // No transparency chunk is passed, yet the layout is still an alpha one, so PNG palettes do
    // not fall back to Pal4.
    EXPECT_EQ(NiPixelLayout::PalAlpha4, pal4->GetLayout());
    EXPECT_EQ(PictureIndices(true), Level0(pal4));

    // An odd width keeps the indices running on without padding: 3 x 2 is 3 bytes.
    const Bytes oddRows = {0x12, 0x30, 0x21, 0x00};
    // The file's rows are 1 2 3 and 2 1 0, each padded to two bytes. Joined without the padding
    // they read 12 32 10: the second row starts in the low nibble of the second byte, so rows
    // cannot be copied whole.
    NiRefPtr<NiPixelData> odd = Decode(reader, imagetest::WritePng(3, 2, 3, 4, oddRows, paletteRgb));
    ASSERT_TRUE(odd);
    EXPECT_EQ(Bytes({0x12, 0x32, 0x10}), Level0(odd));
}

TEST(NiImageReadersTest, PngRefusals)
{
    NiPngFileReader reader;
    // The object fits a 2 x 2 RGBA image, so it would be a candidate for filling if a refused file
    // got as far as its pixels.
    NiRefPtr<NiPixelData> reuse = new NiPixelData(2, 2, NiPixelLayout::Rgba8888, 1);
    std::memset(reuse->GetPixels(0), 0x33, reuse->GetTotalSize());
    const Bytes before = Level0(reuse);
    Bytes wide = imagetest::WritePng(2, 2, 6, 8, Bytes(16, 1));
    // The width is big-endian and starts after the 8-byte signature and the 4-byte length and
    // 4-byte type of the header chunk, so byte 16 is its highest.
    wide[16] = 1; // width 0x01000002
    // The unsupported formats carry the right amount of data, for example 2 x 2 x 3 x 2 = 24 bytes
    // for 16-bit RGB, so the format and not a shortage is what gets refused.
    const std::pair<const char*, Bytes> cases[] = {
        {"grey", imagetest::WritePng(2, 2, 0, 8, Bytes(4, 1))},
        {"grey and alpha", imagetest::WritePng(2, 2, 4, 8, Bytes(8, 1))},
        {"16-bit RGB", imagetest::WritePng(2, 2, 2, 16, Bytes(24, 1))},
        {"2-bit palette", imagetest::WritePng(2, 2, 3, 2, Bytes(2, 0), {1, 2, 3})},
        {"width of 2^24", wide},
        {"no header chunk", Bytes(40, 0)},
    };
    // All cases share one reader and one reuse object, so a write by any case, or state left in
    // the reader, can show up in later checks.
    for (const auto& [what, bytes] : cases)
    {
        EXPECT_EQ(nullptr, Decode(reader, bytes, reuse)) << what;
        EXPECT_EQ(before, Level0(reuse)) << what;
    }
}

namespace
{
// One small file of each reader's format, for the damage checks.
struct ReaderFixtures
{
    NiTargaFileReader tga;
    NiSgiFileReader sgi;
    NiDdsFileReader dds;
    NiBmpFileReader bmp;
    NiPngFileReader png;
    NiNifImageReader nif;
    // Holds plain pointers to the reader members above. They are valid only while this object
    // lives, and a copy of it would still point at the original's readers.
    std::vector<std::pair<NiImageFileReader*, Bytes>> files;

    ReaderFixtures()
    {
        imagetest::Sgi sgiFile;
        sgiFile.storage = 1;
        sgiFile.width = 4;
        sgiFile.height = 3;
        sgiFile.channels = 2;
        // Two planes of 12 values. The first holds 0, 1 and 2 in stretches of five, five and two,
        // which cross the ends of the 4-wide rows; the second is a constant 200 that packs into
        // runs.
        for (int i = 0; i < 24; ++i)
            sgiFile.values.push_back(static_cast<std::uint8_t>(i < 12 ? i / 5 : 200));
        imagetest::Dds ddsFile;
        ddsFile.width = 2;
        ddsFile.height = 2;
        ddsFile.bits = 16;
        ddsFile.formatFlags = 0x41;
        ddsFile.masks[0] = 0x7C00;
        ddsFile.masks[1] = 0x3E0;
        ddsFile.masks[2] = 0x1F;
        ddsFile.masks[3] = 0x8000;
        ddsFile.caps1 = 0x401008;
        ddsFile.mipCount = 2;
        // 2 x 2 pixels of two bytes make 8 bytes, and the 1 x 1 second level adds 2.
        ddsFile.data = Bytes(10, 0x81);
        imagetest::Bmp bmpFile;
        bmpFile.width = 3;
        bmpFile.height = 2;
        bmpFile.bits = 8;
        bmpFile.colours = 2;
        bmpFile.table = {1, 2, 3, 0, 4, 5, 6, 0};
        bmpFile.rows = {0, 1, 1, 1, 0, 0};
        NiRefPtr<NiPixelData> pixels = new NiPixelData(4, 4, NiPixelLayout::Pal8, 1);
        std::memset(pixels->GetPixels(0), 7, pixels->GetTotalSize());
        // The palette is a separate object linked from the pixel data, so the saved NIF also
        // exercises a reference between blocks.
        pixels->SetPalette(new NiPalette(false, 2, nullptr));
        Bytes paletteRgb;
        for (const auto& c : kColours)
            paletteRgb.insert(paletteRgb.end(), c, c + 3);

        files = {
            {&tga, MappedTga(16, 1, 8, true).Build()},
            {&sgi, sgiFile.Build()},
            {&dds, ddsFile.Build()},
            {&bmp, bmpFile.Build()},
            {&png, imagetest::WritePng(4, 3, 3, 8, PictureIndices(false), paletteRgb, {9})},
            {&nif, niftest::SaveToBytes(pixels)},
        };
    }
};
} // namespace

TEST(NiImageReadersTest, DamagedFilesAreRefusedWithoutHarm)
{
    // Taken before the fixtures exist. The inner block destroys them before the second count, so
    // any difference is an object that a failed or successful read left behind.
    const std::uint32_t objectsBefore = NiRefObject::GetTotalObjectCount();
    {
        ReaderFixtures fixtures;
        for (const auto& [reader, bytes] : fixtures.files)
            imagetest::SweepDamage(bytes, [reader](const Bytes& b) { return Reads(*reader, b); });
    }
    EXPECT_EQ(objectsBefore, NiRefObject::GetTotalObjectCount());
}

TEST(NiImageReadersTest, SeededSweepsOverTheShippedImagesAndEachReadersFixture)
{
    const std::uint32_t objectsBefore = NiRefObject::GetTotalObjectCount();
    {
        ReaderFixtures fixtures;
        // Every image the build ships that a picture reader takes; the NIF samples are
        // scenes, so the NIF reader has its fixture only.
        std::vector<std::pair<NiImageFileReader*, Bytes>> files;
        std::vector<std::filesystem::path> shipped;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(SKYROUTE_BINARY_DIR) + "/data/cast/samples"))
            shipped.push_back(entry.path());
        // Directory iteration has no defined order, and each file's seed comes from its position.
        // Sorting makes the same set of files give the same seeds on each run.
        std::sort(shipped.begin(), shipped.end());
        NiImageFileReader* const pictureReaders[] = {&fixtures.tga, &fixtures.sgi, &fixtures.dds, &fixtures.bmp,
                                                     &fixtures.png};
        // path.extension() keeps the leading dot that CanReadExtension requires. A file is added
        // once for every reader that accepts it and skipped when none does.
        for (const std::filesystem::path& path : shipped)
            for (NiImageFileReader* reader : pictureReaders)
                if (reader->CanReadExtension(path.extension().string().c_str()))
                {
                    const std::string text = testsupport::ReadFile(path.string());
                    files.emplace_back(reader, Bytes(text.begin(), text.end()));
                }
        // Without this check an empty samples directory would let the test pass on the fixtures
        // alone.
        ASSERT_FALSE(files.empty()) << "no shipped image";
        // The fixtures come after the shipped images, so adding or removing an image also changes
        // the seeds the fixtures get.
        files.insert(files.end(), fixtures.files.begin(), fixtures.files.end());
        std::size_t cases = 0;

        for (std::size_t n = 0; n < files.size(); ++n)
        {
            NiImageFileReader* reader = files[n].first;
            testsupport::DamagePlanOptions options;
            options.seed = static_cast<std::uint32_t>(n + 1);
            // The pixel data and its palette are the NIF fixture's blocks.
            if (reader == &fixtures.nif)
                options.indices = {0, 1, 2};
            // Results are ignored on purpose, since damaged bytes may still form a readable image.
            // Decode and header reading each get their own stream, so the header path runs even
            // when the decode fails.
            const auto read = [reader](const testsupport::DamageCase&, const Bytes& damaged) {
                Decode(*reader, damaged);
                std::uint32_t width = 0;
                std::uint32_t height = 0;
                NiPixelLayout layout;
                bool mipmapped = false;
                HeaderOf(*reader, damaged, width, height, layout, mipmapped);
            };
            cases += testsupport::RunDamageSweep(files[n].second, options, read);
        }
        // Puts the total number of damaged inputs into the test report, where a drop in coverage
        // can be noticed; it is not asserted.
        RecordProperty("cases", std::to_string(cases));
    }
    EXPECT_EQ(objectsBefore, NiRefObject::GetTotalObjectCount());
}
} // namespace niimagereaderstest
