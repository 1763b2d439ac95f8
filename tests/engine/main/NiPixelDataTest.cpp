/*
 * Checks pixel layouts, the level table of pixel data, and how both survive the scene file format.
 * File tests get their bytes either from PixelDataFile, which writes an old-version block word by
 * word, or from SaveToBytes, and pass them through LoadOne. Damaged blocks are made by overwriting
 * single words of a good file, so those tests depend on the exact order of the block's fields.
 * Palette copying and assignment are checked as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NifTestSupport.h"
#include "engine/main/NiPalette.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSceneStream.h"

namespace nipixeldatatest
{
using niftest::NifBuilder;
using Kind = NiPixelLayout::Kind;

namespace
{
// Expected values for one layout; the arrays run red, green, blue, alpha, and an absent channel
// has 0 in both.
struct ChannelFacts
{
    Kind kind;
    std::uint32_t sizeClass;
    std::uint32_t bits[4];
    std::uint32_t shifts[4];
};

void ExpectFacts(const NiPixelLayout& layout, const ChannelFacts& facts)
{
    EXPECT_EQ(facts.kind, layout.GetKind());
    EXPECT_EQ(facts.sizeClass, layout.GetSizeClass());
    for (unsigned c = 0; c < 4; ++c)
    {
        EXPECT_EQ(facts.bits[c], layout.GetChannelBits(c)) << "channel " << c;
        EXPECT_EQ(facts.shifts[c], layout.GetShift(c)) << "channel " << c;
    }
}

// Gives null when the load fails and also when the file does not hold exactly one top-level
// object. The counted pointer is made before the local stream is destroyed, so the object outlives
// it.
NiRefPtr<NiObject> LoadOne(const std::vector<std::uint8_t>& bytes)
{
    NiSceneStream stream;
    if (!stream.Load(bytes.data(), bytes.size()) || stream.GetTopLevelObjectCount() != 1)
        return nullptr;
    return stream.GetTopLevelObject(0);
}

// A one-object pixel-data file of version: layout words, then the table and pixels.
NifBuilder PixelDataFile(std::uint32_t version, std::uint32_t kind, std::uint32_t shifts)
{
    NifBuilder file;
    file.Header(version, 1).Types({"NiPixelData"}, {0}).NoGroups();
    file.U32(0); // group of the object, in files of this age
    file.U32(kind).U32(0xFF).U32(0xFF00).U32(0xFF0000).U32(0xFF000000).U32(32);
    file.U32(NiPixelLayout::Rgba8888.m_uiDescriptor).U32(shifts);
    if (version >= 0x0A00010B)
        file.U32(0);
    // No palette, then one level of 4 bytes per pixel, its table row (width 1, height 1, offset
    // 0), the total size 4 and the single pixel.
    file.Link(-1).U32(1).U32(4).U32(1).U32(1).U32(0).U32(4).U32(0x11223344);
    return file.Roots({0});
}
} // namespace

TEST(NiPixelDataTest, LayoutsDescribeTheirChannels)
{
    const NiPixelLayout masks(0x7C00, 0x3E0, 0x1F, 0x8000, 16);
    // 0x7C00 covers bits 10 to 14, hence 5 bits at shift 10. The size class is not simply a byte
    // count: 16 bits give 2 and Rgb888 gives 3, but PalAlpha4 gives 5 and a 64-bit layout 6.
    ExpectFacts(masks, {Kind::Rgba, 2, {5, 5, 5, 1}, {10, 5, 0, 15}});
    EXPECT_EQ(NiPixelLayout::Bgra5551, masks);
    EXPECT_NE(NiPixelLayout::Rgba5551, masks);
    ExpectFacts(NiPixelLayout::Rgb888, {Kind::Rgb, 3, {8, 8, 8, 0}, {0, 8, 16, 0}});
    ExpectFacts(NiPixelLayout::BumpLuma888, {Kind::BumpLuminance, 4, {8, 8, 0, 8}, {0, 8, 0, 16}});
    ExpectFacts(NiPixelLayout(), {Kind::Palettized, 1, {0, 0, 0, 0}, {0, 0, 0, 0}});
    ExpectFacts(NiPixelLayout::PalAlpha4, {Kind::PalettizedAlpha, 5, {0, 0, 0, 0}, {0, 0, 0, 0}});
    ExpectFacts(NiPixelLayout(Kind::DeviceSpecific, 64), {Kind::DeviceSpecific, 6, {0, 0, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(4u, NiPixelLayout::Dxt1.m_uiDescriptor);
    EXPECT_EQ(NiPixelLayout::Pal8, NiPixelLayout(static_cast<Kind>(11), 8));
    EXPECT_EQ(NiPixelLayout::Bump88, NiPixelLayout::MakeBump(0xFF, 0xFF00, 0, 16));
    EXPECT_TRUE(NiPixelLayout::Dxt5.IsCompressed());
    EXPECT_TRUE(NiPixelLayout::PalAlpha8.IsPalettized());
}

TEST(NiPixelDataTest, LevelChainsAndSizes)
{
    const NiPixelData full(256, 64, NiPixelLayout::Rgba8888, 0);
    // A requested count of 0 asks for the full chain: 256 halves eight times to reach 1, which
    // makes nine levels. The shorter side reaches 1 at level 6 and stays there.
    ASSERT_EQ(9u, full.GetLevelCount());
    const std::uint32_t widths[] = {256, 128, 64, 32, 16, 8, 4, 2, 1};
    const std::uint32_t heights[] = {64, 32, 16, 8, 4, 2, 1, 1, 1};
    // Levels lie back to back without padding, so level 1 starts at 256 * 64 * 4 = 65536.
    std::uint32_t offset = 0;
    for (std::uint32_t i = 0; i < 9; ++i)
    {
        EXPECT_EQ(widths[i], full.GetWidth(i));
        EXPECT_EQ(heights[i], full.GetHeight(i));
        EXPECT_EQ(offset, full.GetOffset(i));
        offset += widths[i] * heights[i] * 4;
    }
    EXPECT_EQ(offset, full.GetTotalSize());

    struct Case
    {
        std::uint32_t width, height, levels;
        NiPixelLayout layout;
        std::uint32_t expectLevels, expectLevel0Size;
    };
    // A side that is not a power of two gets one level instead of a chain. Pal4 at 5x3 needs 60
    // bits, which rounds down to 7 bytes. Compressed sizes round up to whole 4x4 blocks: 1x1 takes
    // one 8-byte block, 6x6 takes four of 16 bytes. Sizes that cannot be held leave no levels at
    // all.
    const Case cases[] = {
        {100, 64, 0, NiPixelLayout::Rgb888, 1, 100 * 64 * 3},
        {0, 64, 0, NiPixelLayout::Rgb888, 0, 0},
        {5, 3, 1, NiPixelLayout::Pal4, 1, 7},
        {1, 1, 1, NiPixelLayout::Dxt1, 1, 8},
        {6, 6, 1, NiPixelLayout::Dxt5, 1, 64},
        {65536, 1, 0, NiPixelLayout::Rgb888, 0, 0},     // 17 levels
        {4, 4, 16, NiPixelLayout::Rgb888, 0, 0},        // more levels than held
        {65535, 65535, 1, NiPixelLayout::Rgba8888, 0, 0} // beyond 32-bit offsets
    };
    for (const Case& c : cases)
    {
        const NiPixelData data(c.width, c.height, c.layout, c.levels);
        EXPECT_EQ(c.expectLevels, data.GetLevelCount()) << c.width << "x" << c.height;
        if (data.GetLevelCount())
            EXPECT_EQ(c.expectLevel0Size, data.GetLevelSize(0)) << c.width << "x" << c.height;
        else
            EXPECT_EQ(0u, data.GetTotalSize());
    }
    // The longer side decides: 8, 4, 2, 1.
    EXPECT_EQ(4u, NiPixelData::ComputeLevelCount(1, 8));

    NiPixelData rgb(4, 2, NiPixelLayout::Rgb888, 0);
    // The arguments are x, y and level. Level 1 is 2x1, so x = 1 lies 3 bytes into it; on level 0,
    // (3, 1) is pixel 7, at byte 21.
    EXPECT_EQ(rgb.GetPixels(1) + 3, rgb.GetPixel(1, 0, 1));
    EXPECT_EQ(rgb.GetPixels(0) + (3 + 1 * 4) * 3, rgb.GetPixel(3, 1));
    NiPixelData dxt(4, 4, NiPixelLayout::Dxt1, 1);
    // Pixels of a block-compressed layout have no address of their own.
    EXPECT_EQ(nullptr, dxt.GetPixel(0, 0));
}

TEST(NiPixelDataTest, OldFilesConvertShiftsAndTheExtraFlag)
{
    // 10.1.0.0 keeps shifts in 5-bit fields: 0, 8 and 10 become the bytes 0, 8, 10.
    NiRefPtr<NiObject> loaded = LoadOne(PixelDataFile(0x0A010000, 1, 0 | 8 << 5 | 10 << 10).Bytes());
    ASSERT_TRUE(NiIsOfClass(NiPixelData::ms_kClassInfo, loaded));
    // This reference points into the object held by loaded and must not be used after loaded takes
    // the next object.
    const NiPixelLayout& layout = static_cast<NiPixelData*>(loaded.Get())->GetLayout();
    EXPECT_EQ(0xA0800u, layout.m_uiChannelShifts);

    // 10.0.1.0 carries the extra flag in bit 16 of the kind.
    loaded = LoadOne(PixelDataFile(0x0A000100, 0x10001, 0).Bytes());
    ASSERT_TRUE(loaded);
    const NiPixelLayout& flagged = static_cast<NiPixelData*>(loaded.Get())->GetLayout();
    EXPECT_EQ(Kind::Rgba, flagged.GetKind());
    EXPECT_EQ(1u, flagged.m_uiExtraFlag);
}

TEST(NiPixelDataTest, SaveLoadSaveKeepsPixelsAndPalette)
{
    NiPalette::Entry entries[16];
    for (std::uint8_t i = 0; i < 16; ++i)
        entries[i] = {i, static_cast<std::uint8_t>(i * 2), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 16)};
    NiRefPtr<NiPixelData> palettized = new NiPixelData(4, 4, NiPixelLayout::PalAlpha4, 0);
    palettized->SetPalette(new NiPalette(true, 16, entries));
    NiRefPtr<NiPixelData> chain = new NiPixelData(8, 4, NiPixelLayout::Rgba8888, 0);
    for (NiPixelData* data : {palettized.Get(), chain.Get()})
    {
        // The levels are contiguous, so writing the total size from level 0 onwards fills them
        // all.
        for (std::uint32_t i = 0; i < data->GetTotalSize(); ++i)
            data->GetPixels(0)[i] = static_cast<std::uint8_t>(i * 7 + 1);
        const std::vector<std::uint8_t> first = niftest::SaveToBytes(data);
        NiRefPtr<NiObject> loaded = LoadOne(first);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(data->IsEqual(loaded));
        // Comparing the bytes of a second save also catches differences that IsEqual does not look
        // at.
        EXPECT_EQ(first, niftest::SaveToBytes(loaded));
    }

    // A copy shares nothing but the values.
    const NiPixelData copy(*palettized);
    EXPECT_TRUE(copy.IsEqual(palettized));
    EXPECT_NE(palettized->GetPalette(), copy.GetPalette());
    // Entry 3 had r = 3. Changing it in the copy leaves the source's palette alone, so the two
    // stop being equal.
    copy.GetPalette()->GetEntries()[3].r = 99;
    EXPECT_FALSE(copy.IsEqual(palettized));
}

TEST(NiPixelDataTest, InconsistentBlocksFailTheLoad)
{
    // The levels are 4x2, 2x1 and 1x1 at 3 bytes per pixel: sizes 24, 6 and 3, offsets 0, 24 and
    // 30, total 33.
    NiRefPtr<NiPixelData> data = new NiPixelData(4, 2, NiPixelLayout::Rgb888, 0);
    std::memset(data->GetPixels(0), 0x5A, data->GetTotalSize());
    const std::vector<std::uint8_t> good = niftest::SaveToBytes(data);
    ASSERT_TRUE(LoadOne(good));
    // The block follows the header; find the level count (3) behind the palette link.
    const std::size_t block = good.size() - 4 - 4 /*root*/ - data->GetTotalSize() - 4 - 3 * 12 - 8;
    auto patched = [&](std::size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = good;
        std::memcpy(&bytes[at], &value, 4);
        return bytes;
    };
    // Confirms that the position counted back from the file's end really is the level count. If it
    // were off, the patches below would hit other fields and the loads could fail for the wrong
    // reason.
    std::uint32_t levels = 0;
    std::memcpy(&levels, &good[block], 4);
    ASSERT_EQ(3u, levels);
    const std::size_t table = block + 8;
    struct Case
    {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    // Table rows are 12 bytes (width, height, offset), so level 2's offset is at 2 * 12 + 8 = 32
    // and the total follows at 36. Each value differs from the right one, for example 31 instead
    // of 30.
    const Case cases[] = {
        {"16 levels", block, 16},
        {"bytes per pixel", block + 4, 4},
        {"level 1 width", table + 12, 3},
        {"level 0 offset", table + 8, 4},
        {"level 2 offset", table + 32, 31},
        {"total size", table + 36, 100},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(LoadOne(patched(c.at, c.value))) << c.what;
}

TEST(NiPixelDataTest, PaletteAssignmentResetsRevisionAndRendererData)
{
    // Counts deletions through a reference, so the counter has to outlive the palette that owns
    // the data.
    struct Data : NiPalette::RendererData
    {
        explicit Data(int& deleted) : m_deleted(deleted) {}
        ~Data() override { ++m_deleted; }
        int& m_deleted;
    };
    int deleted = 0;
    const NiPalette::Entry two[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    NiRefPtr<NiPalette> target = new NiPalette(false, 1, nullptr);
    target->SetRendererData(new Data(deleted));
    // Moves the revision on first, so that finding 1 after the assignment shows a reset.
    target->MarkAsChanged();
    const NiRefPtr<NiPalette> source = new NiPalette(true, 2, two);
    *target = *source;
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(nullptr, target->GetRendererData());
    EXPECT_EQ(1u, target->GetRevision());
    EXPECT_TRUE(target->IsEqual(source));
}
} // namespace nipixeldatatest
