/*
 * Maps Direct3D format codes to engine pixel layouts and back. SetFromD3DFormat fills an entry
 * through LayoutOf; GetD3DFormat goes the other way, by the kind of layout first, then mostly by
 * bits per pixel and a channel mask. Codes without an engine layout of their own travel as
 * device-specific layouts that carry the code along. The two directions are separate switches, so
 * a format added to one needs its counterpart in the other.
 */
#include "engine/dx9renderer/NiDX9FormatEntry.h"

namespace
{
using Kind = NiPixelLayout::Kind;

NiPixelLayout DeviceSpecific(D3DFORMAT code, std::uint32_t bits)
{
    NiPixelLayout layout(Kind::DeviceSpecific, bits);
    // The code rides in the first mask so that it comes back out unchanged.
    layout.m_auiChannelMask[0] = code;
    return layout;
}

NiPixelLayout LayoutOf(D3DFORMAT code)
{
    switch (code)
    {
    case D3DFMT_R8G8B8: return NiPixelLayout(0xFF0000u, 0xFF00u, 0xFFu, 0u, 24);
    // Differs from X8R8G8B8 only in the alpha mask. On the way back both have the first mask
    // 0xFF0000, and the kind, Rgba or Rgb, separates them.
    case D3DFMT_A8R8G8B8: return NiPixelLayout(0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u, 32);
    case D3DFMT_X8R8G8B8: return NiPixelLayout(0xFF0000u, 0xFF00u, 0xFFu, 0u, 32);
    case D3DFMT_R5G6B5: return NiPixelLayout(0xF800u, 0x7E0u, 0x1Fu, 0u, 16);
    case D3DFMT_X1R5G5B5: return NiPixelLayout(0x7C00u, 0x3E0u, 0x1Fu, 0u, 16);
    case D3DFMT_A1R5G5B5: return NiPixelLayout(0x7C00u, 0x3E0u, 0x1Fu, 0x8000u, 16);
    case D3DFMT_A4R4G4B4: return NiPixelLayout(0xF00u, 0xF0u, 0xFu, 0xF000u, 16);
    case D3DFMT_R3G3B2: return NiPixelLayout(0xE0u, 0x1Cu, 0x3u, 0u, 8);
    case D3DFMT_A8: return NiPixelLayout(0u, 0u, 0u, 0xFFu, 8);
    case D3DFMT_A8R3G3B2: return NiPixelLayout(0xE0u, 0x1Cu, 0x3u, 0xFF00u, 16);
    case D3DFMT_X4R4G4B4: return NiPixelLayout(0xF00u, 0xF0u, 0xFu, 0u, 16);
    // Red takes the lowest ten bits here but bits 20 to 29 in A2R10G10B10, so the first masks
    // 0x3FF and 0x3FF00000 tell the two apart on the way back.
    case D3DFMT_A2B10G10R10: return NiPixelLayout(0x3FFu, 0xFFC00u, 0x3FF00000u, 0xC0000000u, 32);
    case D3DFMT_A8B8G8R8: return NiPixelLayout(0xFFu, 0xFF00u, 0xFF0000u, 0xFF000000u, 32);
    case D3DFMT_X8B8G8R8: return NiPixelLayout(0xFFu, 0xFF00u, 0xFF0000u, 0u, 32);
    case D3DFMT_G16R16: return NiPixelLayout(0xFFFF0000u, 0xFFFFu, 0u, 0u, 32);
    case D3DFMT_A2R10G10B10: return NiPixelLayout(0x3FF00000u, 0xFFC00u, 0x3FFu, 0xC0000000u, 32);
    // Luminance sits in the third mask and leaves the first two at 0, which is how GetD3DFormat
    // recognises it.
    case D3DFMT_L8: return NiPixelLayout(0u, 0u, 0xFFu, 0u, 8);
    case D3DFMT_A8L8: return NiPixelLayout(0u, 0u, 0xFFu, 0xFF00u, 16);
    case D3DFMT_A4L4: return NiPixelLayout(0u, 0u, 0xFu, 0xF0u, 8);
    case D3DFMT_L16: return NiPixelLayout(0u, 0u, 0xFFFFu, 0u, 16);
    case D3DFMT_P8: return NiPixelLayout::MakePalettized(false, 8);
    // The third mask is luminance: V8U8 has none, while L6V5U5 keeps six bits of it at 0xFC00.
    case D3DFMT_V8U8: return NiPixelLayout::MakeBump(0xFFu, 0xFF00u, 0u, 16);
    case D3DFMT_L6V5U5: return NiPixelLayout::MakeBump(0x1Fu, 0x3E0u, 0xFC00u, 16);
    case D3DFMT_X8L8V8U8: return NiPixelLayout::MakeBump(0xFFu, 0xFF00u, 0xFF0000u, 32);
    // Block-compressed formats have no channel masks to compare, so the kind alone identifies them
    // in both directions.
    case D3DFMT_DXT1: return NiPixelLayout::Dxt1;
    case D3DFMT_DXT3: return NiPixelLayout::Dxt3;
    case D3DFMT_DXT5: return NiPixelLayout::Dxt5;
    case D3DFMT_A16B16G16R16:
    case D3DFMT_Q16W16V16U16:
    case D3DFMT_A16B16G16R16F:
    case D3DFMT_G32R32F:
        return DeviceSpecific(code, 64);
    case D3DFMT_A8P8:
    case D3DFMT_D15S1:
    case D3DFMT_D16:
    case D3DFMT_R16F:
    case D3DFMT_CxV8U8:
        return DeviceSpecific(code, 16);
    case D3DFMT_Q8W8V8U8:
    case D3DFMT_V16U16:
    case D3DFMT_A2W10V10U10:
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D32:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D32F_LOCKABLE:
    case D3DFMT_D24FS8:
    case D3DFMT_G16R16F:
    case D3DFMT_R32F:
        return DeviceSpecific(code, 32);
    case D3DFMT_A32B32G32R32F: return DeviceSpecific(code, 128);
    // Other codes, D3DFMT_UNKNOWN among them, keep their value but are given 0 bits per pixel, so
    // a size computed from such a layout comes out as 0.
    default: return DeviceSpecific(code, 0);
    }
}
} // namespace

void NiDX9FormatEntry::SetFromD3DFormat(D3DFORMAT code)
{
    m_kLayout = LayoutOf(code);
    m_kLayout.m_uiExtraFlag = 0;
    // Refilling an entry drops its old index. 0 is a real slot, as "no entry" is 14, so the table
    // index has to be set after this call.
    m_uiTableIndex = 0;
    m_eD3DFormat = code;
}

D3DFORMAT NiDX9FormatEntry::GetD3DFormat(const NiPixelLayout& layout)
{
    const std::uint32_t bits = layout.GetBitsPerPixel();
    const std::uint32_t first = layout.GetMask(0);
    switch (layout.GetKind())
    {
    case Kind::Rgb:
        // Without alpha, 0xE0 is the red mask of R3G3B2 and 0 means luminance; other first masks
        // have no code.
        if (bits == 8)
            return first == 0xE0u ? D3DFMT_R3G3B2 : first == 0 ? D3DFMT_L8 : D3DFMT_UNKNOWN;
        if (bits == 16)
        {
            // The first mask differs among these formats, so it decides alone: 0x7C00 gives
            // X1R5G5B5.
            switch (first)
            {
            case 0xF800u: return D3DFMT_R5G6B5;
            case 0x7C00u: return D3DFMT_X1R5G5B5;
            case 0xF00u: return D3DFMT_X4R4G4B4;
            case 0u: return D3DFMT_L16;
            default: return D3DFMT_UNKNOWN;
            }
        }
        // A single code has this size, so no mask is compared.
        if (bits == 24)
            return D3DFMT_R8G8B8;
        if (bits == 32)
        {
            switch (first)
            {
            case 0xFF0000u: return D3DFMT_X8R8G8B8;
            case 0xFFu: return D3DFMT_X8B8G8R8;
            case 0xFFFF0000u: return D3DFMT_G16R16;
            default: return D3DFMT_UNKNOWN;
            }
        }
        return D3DFMT_UNKNOWN;
    case Kind::Rgba:
        if (bits == 8)
        {
            // A8 and A4L4 both have a first mask of 0, so the third decides: 0 for A8, 0xF for the
            // luminance of A4L4.
            const std::uint32_t third = layout.GetMask(2);
            return third == 0 ? D3DFMT_A8 : third == 0xFu ? D3DFMT_A4L4 : D3DFMT_UNKNOWN;
        }
        if (bits == 16)
        {
            // The same masks lead to other codes than under Rgb: 0x7C00 is A1R5G5B5 here, and 0 is
            // A8L8 instead of L16.
            switch (first)
            {
            case 0u: return D3DFMT_A8L8;
            case 0xE0u: return D3DFMT_A8R3G3B2;
            case 0xF00u: return D3DFMT_A4R4G4B4;
            case 0x7C00u: return D3DFMT_A1R5G5B5;
            default: return D3DFMT_UNKNOWN;
            }
        }
        if (bits == 32)
        {
            switch (first)
            {
            case 0xFFu: return D3DFMT_A8B8G8R8;
            case 0x3FFu: return D3DFMT_A2B10G10R10;
            case 0xFF0000u: return D3DFMT_A8R8G8B8;
            case 0x3FF00000u: return D3DFMT_A2R10G10B10;
            default: return D3DFMT_UNKNOWN;
            }
        }
        return D3DFMT_UNKNOWN;
    case Kind::Palettized: return D3DFMT_P8;
    case Kind::Dxt1: return D3DFMT_DXT1;
    case Kind::Dxt3: return D3DFMT_DXT3;
    case Kind::Dxt5: return D3DFMT_DXT5;
    case Kind::Bump: return D3DFMT_V8U8;
    case Kind::BumpLuminance:
        // Both formats carry luminance, so only the size tells them apart.
        return bits == 16 ? D3DFMT_L6V5U5 : bits == 32 ? D3DFMT_X8L8V8U8 : D3DFMT_UNKNOWN;
    // Undoes DeviceSpecific: the first mask is the code itself, so D3DFMT_D24S8 comes back
    // unchanged, whatever its bit count.
    case Kind::DeviceSpecific: return static_cast<D3DFORMAT>(first);
    default: return D3DFMT_UNKNOWN;
    }
}
