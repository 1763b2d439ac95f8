/*
 * Keeps a mip-mapped image in one heap block and moves it to and from a stream. The constructors
 * and LoadBinary get their pixels through Allocate, which drops the old block, computes the level
 * offsets and points the width, height and offset tables into the new one. The layout must be set
 * before that call, because level sizes come from it. Loading takes two steps: LoadBinary reads
 * the palette's link and the pixels, and ResolveLinks fetches the palette itself.
 */
#include "engine/main/NiPixelData.h"

#include <algorithm>
#include <cstring>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiPixelData, NiObject)

namespace
{
bool IsPowerOfTwo(std::uint32_t value)
{
    // Clearing the lowest set bit leaves nothing of a power of two: 8 & 7 is 0, but 6 & 5 is 4.
    // Zero is ruled out first.
    return value && !(value & (value - 1));
}

std::uint32_t Log2(std::uint32_t value)
{
    // Rounds down: 5 gives 2, and both 0 and 1 give 0.
    std::uint32_t log = 0;
    while (value >>= 1)
        ++log;
    return log;
}

std::uint32_t LevelEdge(std::uint32_t edge, std::uint32_t level)
{
    // The shorter edge stays at 1 while the longer goes on halving: 8 x 2, 4 x 1, 2 x 1, 1 x 1.
    return std::max<std::uint32_t>(edge >> level, 1);
}
} // namespace

NiPixelData::NiPixelData() = default;

NiPixelData::NiPixelData(std::uint32_t width, std::uint32_t height, const NiPixelLayout& layout, std::uint32_t levels)
    : m_kLayout(layout)
{
    m_uiBytesPerPixel = m_kLayout.GetBytesPerPixel();
    // With a zero edge the count stays 0, which Allocate refuses.
    if (levels == 0)
        levels = ComputeLevelCount(width, height);
    Allocate(width, height, levels);
}

NiPixelData::NiPixelData(const NiPixelData& other)
    : NiObject(other), m_kLayout(other.m_kLayout), m_uiBytesPerPixel(other.m_uiBytesPerPixel)
{
    if (other.m_spPalette)
        m_spPalette = new NiPalette(*other.m_spPalette);
    // Offsets follow from the layout and the level-0 size alone, so the new block has the same
    // arrangement and one copy moves all levels.
    if (other.m_uiLevels && Allocate(other.m_puiWidth[0], other.m_puiHeight[0], other.m_uiLevels))
        std::memcpy(m_pucPixels, other.m_pucPixels, GetTotalSize());
}

NiPixelData::~NiPixelData()
{
    Free();
}

void NiPixelData::Free()
{
    // Allocated as 32-bit words, so it must be deleted as such. The three tables lie inside the
    // block and go with it.
    delete[] reinterpret_cast<std::uint32_t*>(m_pucPixels);
    m_pucPixels = nullptr;
    m_puiWidth = m_puiHeight = m_puiOffset = nullptr;
    // At zero levels GetTotalSize and GetPixels leave the offset table, now null, unread.
    m_uiLevels = 0;
}

std::uint32_t NiPixelData::ComputeLevelCount(std::uint32_t width, std::uint32_t height)
{
    if (!width || !height)
        return 0;
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))
        return 1;
    // The longer edge sets the length: 256 x 64 gives 8 + 1 = 9 levels.
    return std::max(Log2(width), Log2(height)) + 1;
}

std::uint64_t NiPixelData::ComputeLevelSize(const NiPixelLayout& layout, std::uint32_t width, std::uint32_t height)
{
    // Widened before multiplying, as the product of two 32-bit edges can exceed 32 bits; Allocate
    // tests the sum against that limit.
    const std::uint64_t w = width;
    const std::uint64_t h = height;
    switch (layout.GetKind())
    {
    case NiPixelLayout::Kind::Dxt1:
        // A block covers 4 x 4 pixels and a partial one counts whole: 5 x 5 takes 2 x 2 blocks, 32
        // bytes, and 1 x 1 still takes 8.
        return ((w + 3) / 4) * ((h + 3) / 4) * 8;
    case NiPixelLayout::Kind::Dxt3:
    case NiPixelLayout::Kind::Dxt5:
        return ((w + 3) / 4) * ((h + 3) / 4) * 16;
    default:
        break;
    }
    const std::uint32_t bytes = layout.GetBytesPerPixel();
    // Four-bit pixels have 0 whole bytes each, so their size comes from the bit count: 16 x 16
    // takes 128 bytes.
    if (bytes == 0)
        return layout.GetBitsPerPixel() == 4 ? (w * h) / 2 : 0;
    return bytes * w * h;
}

bool NiPixelData::Allocate(std::uint32_t width, std::uint32_t height, std::uint32_t levels)
{
    // Freed first, so a refusal below leaves no levels rather than the old ones.
    Free();
    if (levels == 0 || levels > kMaxLevels || !width || !height)
        return false;
    std::uint64_t total = 0;
    std::uint32_t offsets[kMaxLevels + 1];
    for (std::uint32_t i = 0; i < levels; ++i)
    {
        offsets[i] = static_cast<std::uint32_t>(total);
        total += ComputeLevelSize(m_kLayout, LevelEdge(width, i), LevelEdge(height, i));
        if (total > 0xFFFFFFFFu)
            return false;
    }
    offsets[levels] = static_cast<std::uint32_t>(total);
    // Rounded up to whole words so that the tables behind the pixels are aligned: 10 bytes take 3
    // words.
    const std::uint64_t pixelWords = (total + 3) / 4;
    auto* block = new std::uint32_t[pixelWords + 3 * std::uint64_t{levels} + 1];
    m_pucPixels = reinterpret_cast<std::uint8_t*>(block);
    m_puiWidth = block + pixelWords;
    m_puiHeight = m_puiWidth + levels;
    m_puiOffset = m_puiHeight + levels;
    for (std::uint32_t i = 0; i < levels; ++i)
    {
        m_puiWidth[i] = LevelEdge(width, i);
        m_puiHeight[i] = LevelEdge(height, i);
    }
    std::memcpy(m_puiOffset, offsets, (levels + 1) * sizeof(std::uint32_t));
    m_uiLevels = levels;
    return true;
}

std::uint8_t* NiPixelData::GetPixel(std::uint32_t x, std::uint32_t y, std::uint32_t level)
{
    if (m_kLayout.IsCompressed())
        return nullptr;
    return m_pucPixels + m_puiOffset[level] + (x + std::size_t{y} * m_puiWidth[level]) * m_uiBytesPerPixel;
}

void NiPixelData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    Free();
    m_kLayout.LoadBinary(stream);
    m_uiBytesPerPixel = m_kLayout.GetBytesPerPixel();
    // The link is only read here; ResolveLinks asks for the object later, so both must keep the
    // same order of links.
    stream.ReadLinkID();
    std::uint32_t levels = 0;
    std::uint32_t bytesPerPixel = 0;
    stream.ReadU32(levels);
    stream.ReadU32(bytesPerPixel);
    // Bounds the fixed arrays before the loop fills them; each level's entry is three words, 12
    // bytes.
    if (levels > kMaxLevels || !stream.CheckCount(levels, 12))
    {
        stream.MarkShortRead();
        return;
    }
    std::uint32_t widths[kMaxLevels] = {};
    std::uint32_t heights[kMaxLevels] = {};
    std::uint32_t offsets[kMaxLevels + 1] = {};
    for (std::uint32_t i = 0; i < levels; ++i)
    {
        stream.ReadU32(widths[i]);
        stream.ReadU32(heights[i]);
        stream.ReadU32(offsets[i]);
    }
    std::uint32_t total = 0;
    stream.ReadU32(total);
    // As the closing offset, the total lets the last level be checked like the others.
    offsets[levels] = total;

    // The stored table must be the one this layout and level-0 size give.
    bool consistent = bytesPerPixel == m_uiBytesPerPixel && (levels || total == 0);
    for (std::uint32_t i = 0; consistent && i < levels; ++i)
    {
        // The order matters: offsets must not fall before they are subtracted, or the unsigned
        // difference would wrap.
        consistent = widths[0] && heights[0] && widths[i] == LevelEdge(widths[0], i) &&
                     heights[i] == LevelEdge(heights[0], i) && (i || offsets[0] == 0) &&
                     offsets[i + 1] >= offsets[i] &&
                     offsets[i + 1] - offsets[i] == ComputeLevelSize(m_kLayout, widths[i], heights[i]);
    }
    if (!consistent || !stream.CheckCount(total, 1))
    {
        stream.MarkShortRead();
        return;
    }
    // Allocate arrives at the offsets just checked, so total is exactly the pixel bytes of the new
    // block.
    if (levels && Allocate(widths[0], heights[0], levels))
        stream.Read(m_pucPixels, total);
}

void NiPixelData::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    m_spPalette = stream.NextLinkedObject<NiPalette>();
}

bool NiPixelData::RegisterForSave(NiSceneStream& stream)
{
    if (!NiObject::RegisterForSave(stream))
        return false;
    if (m_spPalette)
        m_spPalette->RegisterForSave(stream);
    return true;
}

void NiPixelData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    m_kLayout.SaveBinary(stream);
    // Fields go out in the order LoadBinary reads them, with the palette's link between layout and
    // level count.
    stream.WriteLinkIndex(m_spPalette);
    stream.WriteU32(m_uiLevels);
    stream.WriteU32(m_uiBytesPerPixel);
    for (std::uint32_t i = 0; i < m_uiLevels; ++i)
    {
        stream.WriteU32(m_puiWidth[i]);
        stream.WriteU32(m_puiHeight[i]);
        stream.WriteU32(m_puiOffset[i]);
    }
    stream.WriteU32(GetTotalSize());
    if (GetTotalSize())
        stream.Write(m_pucPixels, GetTotalSize());
}

bool NiPixelData::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPixelData*>(other);
    if (m_kLayout != o->m_kLayout)
        return false;
    if (m_spPalette && !(o->m_spPalette && m_spPalette->IsEqual(o->m_spPalette)))
        return false;
    if (m_uiLevels != o->m_uiLevels || m_uiBytesPerPixel != o->m_uiBytesPerPixel)
        return false;
    for (std::uint32_t i = 0; i < m_uiLevels; ++i)
    {
        if (m_puiWidth[i] != o->m_puiWidth[i] || m_puiHeight[i] != o->m_puiHeight[i] ||
            m_puiOffset[i] != o->m_puiOffset[i])
            return false;
    }
    // Images without levels may have null pixel pointers, so memcmp is skipped for them. The
    // revision takes no part in equality.
    return GetTotalSize() == o->GetTotalSize() &&
           (GetTotalSize() == 0 || std::memcmp(m_pucPixels, o->m_pucPixels, GetTotalSize()) == 0);
}

void NiPixelData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPixelData"));
}
