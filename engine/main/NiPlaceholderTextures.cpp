/*
 * Serves substitute images by identifier: Get checks the identifier, has Build paint the image on
 * first request and keeps it in a cache slot. Build and Pack use the shared g_layout, so SetLayout
 * replaces the layout and empties the cache together. The cache owns one reference per image,
 * which ReleaseAll gives back.
 */
#include "engine/main/NiPlaceholderTextures.h"

#include <cstring>

#include "engine/main/NiPixelData.h"

namespace
{
constexpr std::uint32_t kImageCount = 7;
constexpr std::uint32_t kEdge = 8;

constexpr float kMagenta[4] = {1, 0, 1, 1};
constexpr float kBlue[4] = {0, 0, 1, 1};
constexpr float kYellow[4] = {1, 1, 0, 1};
constexpr float kGreen[4] = {0, 1, 0, 1};
constexpr float kRed[4] = {1, 0, 0, 1};
constexpr float kCyan[4] = {0, 1, 1, 1};

// Indexed by k, colour A then colour B; entries 0, 5 and 6 repeat one colour and so give a plain
// image.
const float* const kImageColours[kImageCount][2] = {
    {kMagenta, kMagenta}, {kBlue, kYellow}, {kGreen, kRed}, {kCyan, kYellow},
    {kRed, kYellow},      {kMagenta, kMagenta}, {kCyan, kCyan},
};

NiPixelLayout g_layout = NiPixelLayout::Rgba8888;
NiPixelData* g_cache[kImageCount] = {};

std::uint32_t Pack(const NiPixelLayout& layout, const float* colour)
{
    std::uint32_t packed = 0;
    for (unsigned c = 0; c < 4; ++c)
    {
        const auto value = static_cast<std::uint32_t>(colour[c] * 255.0f);
        // Components must be 0 or 1: 1 becomes 255, whose ones fill a channel of up to 8 bits, so
        // shift 11 with mask 0xF800 gives 0xF800.
        packed |= (value << layout.GetShift(c)) & layout.GetMask(c);
    }
    return packed;
}

NiPixelData* Build(std::uint32_t k)
{
    auto* image = new NiPixelData(kEdge, kEdge, g_layout, 1);
    const std::uint32_t packed[2] = {Pack(g_layout, kImageColours[k][0]), Pack(g_layout, kImageColours[k][1])};
    const std::uint32_t bytes = image->GetBytesPerPixel();
    std::uint8_t* out = image->GetPixels(0);
    if (image->GetLevelCount() && !bytes)
        std::memset(out, 0, image->GetTotalSize());
    if (image->GetLevelCount() && bytes)
    {
        for (std::uint32_t row = 0; row < kEdge; ++row)
        {
            for (std::uint32_t column = 0; column < kEdge; ++column)
            {
                // Row 1, column 5 compares 0 with 1 and takes colour B.
                const std::uint32_t value = packed[row / 4 == column / 4 ? 0 : 1];
                // Lowest byte first on any host; bytes past the fourth are 0.
                for (std::uint32_t i = 0; i < bytes; ++i)
                    *out++ = static_cast<std::uint8_t>(i < 4 ? value >> (8 * i) : 0);
            }
        }
    }
    return image;
}
} // namespace

NiPixelData* NiPlaceholderTextures::Get(const void*, std::uint32_t identifier)
{
    if (!(identifier & 0x80000000u))
        return nullptr;
    const std::uint32_t k = identifier & 0x7FFFFFFFu;
    if (k >= kImageCount)
        return nullptr;
    if (!g_cache[k])
    {
        g_cache[k] = Build(k);
        g_cache[k]->AddReference();
    }
    // No reference is added for the caller, so the image can go at the next SetLayout or
    // ReleaseAll.
    return g_cache[k];
}

void NiPlaceholderTextures::SetLayout(const NiPixelLayout& layout)
{
    g_layout = layout;
    ReleaseAll();
}

const NiPixelLayout& NiPlaceholderTextures::GetLayout()
{
    return g_layout;
}

void NiPlaceholderTextures::ReleaseAll()
{
    for (NiPixelData*& image : g_cache)
    {
        NiPixelData* old = image;
        // Emptied before the drop, so the slot never points to a released image.
        image = nullptr;
        if (old)
            old->DropReference();
    }
}
