/*
 * Answers questions about Direct3D formats from one constant table and writes single pixels in
 * their layouts. The name, size and packing calls look their format up through FindFormat and turn
 * a null into their own refusal: null, false or 0. PackColor builds a value from the table's masks
 * with Place, while PackDepthStencil changes parts of a pixel already in memory; both hand the
 * result to Store, which fixes the byte order. DisplayFormatOf stands apart and uses a plain
 * switch. Nothing here changes after start, so calls may come in any order.
 */
#include "platform/d3d9/D3DFormatInfo.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace d3d9
{
namespace
{
using K = FormatKind;

// The columns follow FormatInfo: bits, blockBytes, the red, green, blue and alpha masks, then
// depthBits and stencilBits. A zero mask means that the channel is absent. Rows of kind Other
// carry a size but no layout, so both packing functions refuse them; giving such a row masks has
// no effect until its kind changes too.
constexpr FormatInfo kFormats[] = {
    {D3DFMT_R8G8B8, K::Color, "D3DFMT_R8G8B8", 24, 0, 0xFF0000, 0xFF00, 0xFF, 0, 0, 0},
    {D3DFMT_A8R8G8B8, K::Color, "D3DFMT_A8R8G8B8", 32, 0, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0, 0},
    {D3DFMT_X8R8G8B8, K::Color, "D3DFMT_X8R8G8B8", 32, 0, 0xFF0000, 0xFF00, 0xFF, 0, 0, 0},
    {D3DFMT_R5G6B5, K::Color, "D3DFMT_R5G6B5", 16, 0, 0xF800, 0x7E0, 0x1F, 0, 0, 0},
    {D3DFMT_X1R5G5B5, K::Color, "D3DFMT_X1R5G5B5", 16, 0, 0x7C00, 0x3E0, 0x1F, 0, 0, 0},
    {D3DFMT_A1R5G5B5, K::Color, "D3DFMT_A1R5G5B5", 16, 0, 0x7C00, 0x3E0, 0x1F, 0x8000, 0, 0},
    {D3DFMT_A4R4G4B4, K::Color, "D3DFMT_A4R4G4B4", 16, 0, 0xF00, 0xF0, 0xF, 0xF000, 0, 0},
    {D3DFMT_R3G3B2, K::Color, "D3DFMT_R3G3B2", 8, 0, 0xE0, 0x1C, 0x3, 0, 0, 0},
    {D3DFMT_A8, K::Color, "D3DFMT_A8", 8, 0, 0, 0, 0, 0xFF, 0, 0},
    {D3DFMT_A8R3G3B2, K::Color, "D3DFMT_A8R3G3B2", 16, 0, 0xE0, 0x1C, 0x3, 0xFF00, 0, 0},
    {D3DFMT_X4R4G4B4, K::Color, "D3DFMT_X4R4G4B4", 16, 0, 0xF00, 0xF0, 0xF, 0, 0, 0},
    {D3DFMT_A2B10G10R10, K::Color, "D3DFMT_A2B10G10R10", 32, 0, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000, 0, 0},
    {D3DFMT_A8B8G8R8, K::Color, "D3DFMT_A8B8G8R8", 32, 0, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, 0, 0},
    {D3DFMT_X8B8G8R8, K::Color, "D3DFMT_X8B8G8R8", 32, 0, 0xFF, 0xFF00, 0xFF0000, 0, 0, 0},
    {D3DFMT_G16R16, K::Color, "D3DFMT_G16R16", 32, 0, 0xFFFF, 0xFFFF0000, 0, 0, 0, 0},
    {D3DFMT_A2R10G10B10, K::Color, "D3DFMT_A2R10G10B10", 32, 0, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000, 0, 0},
    {D3DFMT_A16B16G16R16, K::Other, "D3DFMT_A16B16G16R16", 64, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_A8P8, K::Other, "D3DFMT_A8P8", 16, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_P8, K::Other, "D3DFMT_P8", 8, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_L8, K::Luminance, "D3DFMT_L8", 8, 0, 0xFF, 0, 0, 0, 0, 0},
    {D3DFMT_A8L8, K::Luminance, "D3DFMT_A8L8", 16, 0, 0xFF, 0, 0, 0xFF00, 0, 0},
    {D3DFMT_A4L4, K::Luminance, "D3DFMT_A4L4", 8, 0, 0xF, 0, 0, 0xF0, 0, 0},
    {D3DFMT_V8U8, K::Other, "D3DFMT_V8U8", 16, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_L6V5U5, K::Other, "D3DFMT_L6V5U5", 16, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_X8L8V8U8, K::Other, "D3DFMT_X8L8V8U8", 32, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_Q8W8V8U8, K::Other, "D3DFMT_Q8W8V8U8", 32, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_V16U16, K::Other, "D3DFMT_V16U16", 32, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_A2W10V10U10, K::Other, "D3DFMT_A2W10V10U10", 32, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_D16_LOCKABLE, K::Depth, "D3DFMT_D16_LOCKABLE", 16, 0, 0, 0, 0, 0, 16, 0},
    {D3DFMT_D32, K::Depth, "D3DFMT_D32", 32, 0, 0, 0, 0, 0, 32, 0},
    {D3DFMT_D15S1, K::Depth, "D3DFMT_D15S1", 16, 0, 0, 0, 0, 0, 15, 1},
    {D3DFMT_D24S8, K::Depth, "D3DFMT_D24S8", 32, 0, 0, 0, 0, 0, 24, 8},
    {D3DFMT_D24X8, K::Depth, "D3DFMT_D24X8", 32, 0, 0, 0, 0, 0, 24, 0},
    {D3DFMT_D24X4S4, K::Depth, "D3DFMT_D24X4S4", 32, 0, 0, 0, 0, 0, 24, 4},
    {D3DFMT_D16, K::Depth, "D3DFMT_D16", 16, 0, 0, 0, 0, 0, 16, 0},
    {D3DFMT_L16, K::Luminance, "D3DFMT_L16", 16, 0, 0xFFFF, 0, 0, 0, 0, 0},
    {D3DFMT_D32F_LOCKABLE, K::Depth, "D3DFMT_D32F_LOCKABLE", 32, 0, 0, 0, 0, 0, 32, 0},
    {D3DFMT_D24FS8, K::Depth, "D3DFMT_D24FS8", 32, 0, 0, 0, 0, 0, 24, 8},
    {D3DFMT_VERTEXDATA, K::Other, "D3DFMT_VERTEXDATA", 0, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_INDEX16, K::Other, "D3DFMT_INDEX16", 16, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_INDEX32, K::Other, "D3DFMT_INDEX32", 32, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_Q16W16V16U16, K::Other, "D3DFMT_Q16W16V16U16", 64, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_R16F, K::Other, "D3DFMT_R16F", 16, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_G16R16F, K::Other, "D3DFMT_G16R16F", 32, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_A16B16G16R16F, K::Other, "D3DFMT_A16B16G16R16F", 64, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_R32F, K::Other, "D3DFMT_R32F", 32, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_G32R32F, K::Other, "D3DFMT_G32R32F", 64, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_A32B32G32R32F, K::Other, "D3DFMT_A32B32G32R32F", 128, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_CxV8U8, K::Other, "D3DFMT_CxV8U8", 16, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_MULTI2_ARGB8, K::Other, "D3DFMT_MULTI2_ARGB8", 0, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_DXT1, K::Other, "D3DFMT_DXT1", 4, 8, 0, 0, 0, 0, 0, 0},
    {D3DFMT_DXT2, K::Other, "D3DFMT_DXT2", 8, 16, 0, 0, 0, 0, 0, 0},
    {D3DFMT_DXT3, K::Other, "D3DFMT_DXT3", 8, 16, 0, 0, 0, 0, 0, 0},
    {D3DFMT_DXT4, K::Other, "D3DFMT_DXT4", 8, 16, 0, 0, 0, 0, 0, 0},
    {D3DFMT_DXT5, K::Other, "D3DFMT_DXT5", 8, 16, 0, 0, 0, 0, 0, 0},
    {D3DFMT_YUY2, K::Other, "D3DFMT_YUY2", 16, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_UYVY, K::Other, "D3DFMT_UYVY", 16, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_G8R8_G8B8, K::Other, "D3DFMT_G8R8_G8B8", 16, 0, 0, 0, 0, 0, 0, 0},
    {D3DFMT_R8G8_B8G8, K::Other, "D3DFMT_R8G8_B8G8", 16, 0, 0, 0, 0, 0, 0, 0},
};

// An 8-bit channel value scaled into a mask's width and moved to its place.
std::uint32_t Place(std::uint32_t value8, std::uint32_t mask)
{
    // Without this return countr_zero would give 32 for an absent channel, and shifting a 32-bit
    // value by 32 is undefined.
    if (mask == 0)
        return 0;
    // The mask must be one unbroken run of bits, since the shifted mask serves as the channel's
    // largest value. Red in R5G6B5 has mask 0xF800, so shift is 11 and maximum is 31.
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    // Adding 127 before the division rounds to nearest, and 255 lands exactly on the maximum. With
    // maximum 31, 128 becomes (3968 + 127) / 255 = 16, placed at 0x8000.
    const std::uint32_t scaled = (value8 * maximum + 127) / 255;
    return (scaled << shift) & mask;
}

// Writes the lowest byte first whatever the machine's own byte order. At most 8 bytes may be asked
// for, because a shift by 64 or more is undefined.
void Store(std::uint64_t value, unsigned bytes, std::uint8_t* pixel)
{
    for (unsigned i = 0; i < bytes; ++i)
        pixel[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
} // namespace

// A linear search over a few dozen rows. The pointer leads into the constant table, so it stays
// valid for the whole run and the caller doesn't own it.
const FormatInfo* FindFormat(D3DFORMAT format)
{
    for (const FormatInfo& info : kFormats)
        if (info.format == format)
            return &info;
    return nullptr;
}

const char* FormatName(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    return info ? info->name : nullptr;
}

bool IsDepthFormat(D3DFORMAT format)
{
    const FormatInfo* info = FindFormat(format);
    return info && info->kind == FormatKind::Depth;
}

std::uint32_t RowBytes(D3DFORMAT format, std::uint32_t width)
{
    const FormatInfo* info = FindFormat(format);
    if (!info)
        return 0;
    // Block formats round up to whole blocks: a DXT1 row 5 pixels wide takes (5 + 3) / 4 = 2
    // blocks, 16 bytes. A width of 0 counts as 1, so there is at least one block.
    if (info->blockBytes)
        return (std::max<std::uint32_t>(width, 1) + 3) / 4 * info->blockBytes;
    // Multiplying before dividing keeps whole bytes for any bit count. No padding is added: three
    // R8G8B8 pixels take 9 bytes, and a width of 0 takes none.
    return width * info->bits / 8;
}

std::uint32_t RowCount(D3DFORMAT format, std::uint32_t height)
{
    const FormatInfo* info = FindFormat(format);
    if (!info)
        return 0;
    // Counts rows of blocks for block formats, rounded as in RowBytes, so height 5 gives 2 and
    // height 0 gives 1. Other formats return the height unchanged, even 0.
    return info->blockBytes ? (std::max<std::uint32_t>(height, 1) + 3) / 4 : height;
}

bool PackColor(D3DFORMAT format, D3DCOLOR color, std::uint8_t* pixel)
{
    const FormatInfo* info = FindFormat(format);
    // Refused formats return before anything is written, so the caller's pixel keeps its content.
    if (!info || (info->kind != FormatKind::Color && info->kind != FormatKind::Luminance))
        return false;
    const std::uint32_t a = color >> 24, r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    // Formats without alpha have a zero mask here, so the colour's alpha is dropped and their
    // unused bits come out as 0.
    std::uint32_t value = Place(a, info->alphaMask);
    if (info->kind == FormatKind::Luminance)
        value |= Place((r * 77 + g * 150 + b * 29) >> 8, info->redMask);
    else
        value |= Place(r, info->redMask) | Place(g, info->greenMask) | Place(b, info->blueMask);
    // Opaque red, 0xFFFF0000, in R5G6B5 gives the value 0xF800, stored as the bytes 00 F8.
    Store(value, info->bits / 8u, pixel);
    return true;
}

bool PackDepthStencil(D3DFORMAT format, float depth, std::uint32_t stencil, bool clearDepth,
                      bool clearStencil, std::uint8_t* pixel)
{
    const FormatInfo* info = FindFormat(format);
    if (!info || info->kind != FormatKind::Depth)
        return false;
    const unsigned bytes = info->bits / 8u;
    // This format holds the raw float, so the value is copied as it is, without the clamping and
    // scaling used further down. It has no stencil, so clearStencil changes nothing.
    if (format == D3DFMT_D32F_LOCKABLE)
    {
        if (clearDepth)
            std::memcpy(pixel, &depth, sizeof depth);
        return true;
    }
    // Reads the present pixel in the byte order Store writes, so the parts not being cleared
    // survive. The caller's memory must therefore already hold bits / 8 readable bytes.
    std::uint64_t value = 0;
    for (unsigned i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(pixel[i]) << (8 * i);
    // Depth sits at the top: D24S8 gives a shift of 32 - 24 = 8, D15S1 a shift of 1 and D16 none.
    // The limits are computed in 64 bits because D32 needs a shift by 32.
    const unsigned depthShift = info->bits - info->depthBits;
    const std::uint64_t depthMax = (std::uint64_t{1} << info->depthBits) - 1;
    const std::uint64_t stencilMax = (std::uint64_t{1} << info->stencilBits) - 1;
    if (clearDepth && format != D3DFMT_D24FS8)
    {
        // Works in double because a float can't hold the 32-bit maximum exactly. A depth of 0.5 in
        // D16 is 32767.5, which llround takes to 32768, or 0x8000.
        const double clamped = std::clamp(static_cast<double>(depth), 0.0, 1.0);
        const auto scaled = static_cast<std::uint64_t>(std::llround(clamped * static_cast<double>(depthMax)));
        value = (value & ~(depthMax << depthShift)) | (scaled << depthShift);
    }
    // Surplus stencil bits are cut off, not clamped: 0x1FF becomes 0xFF in D24S8. In D24X4S4 the
    // four bits between stencil and depth keep their old value.
    if (clearStencil && info->stencilBits)
        value = (value & ~stencilMax) | (stencil & stencilMax);
    Store(value, bytes, pixel);
    return true;
}

D3DFORMAT DisplayFormatOf(D3DFORMAT backBuffer)
{
    // Each listed format maps to the one with the same size and colour masks but no alpha. Any
    // other format, A2R10G10B10 among them, comes back unchanged.
    switch (backBuffer)
    {
    case D3DFMT_A8R8G8B8:
        return D3DFMT_X8R8G8B8;
    case D3DFMT_A1R5G5B5:
        return D3DFMT_X1R5G5B5;
    case D3DFMT_A4R4G4B4:
        return D3DFMT_X4R4G4B4;
    default:
        return backBuffer;
    }
}
} // namespace d3d9
