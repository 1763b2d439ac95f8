#pragma once
// What the layer knows of each Direct3D format: its enumerator name, its size and, for the
// plain colour, luminance and depth formats, where its channels lie. The recording device
// sizes and clears its memory from it.
#include "platform/d3d9/D3D9Types.h"

namespace d3d9
{
enum class FormatKind : std::uint8_t
{
    Color,     // channels in the four masks
    Luminance, // luminance in redMask, alpha in alphaMask
    Depth,     // depth in the top depthBits, stencil in the lowest stencilBits
    Other,     // bump, floating point, palettized, block, video and buffer formats
};

struct FormatInfo
{
    D3DFORMAT format;
    FormatKind kind;
    const char* name;        // the enumerator name, "D3DFMT_A8R8G8B8"
    std::uint8_t bits;       // per pixel (4 for DXT1, 8 for the other block formats)
    std::uint8_t blockBytes; // bytes of one 4 x 4 block; 0 for formats without blocks
    std::uint32_t redMask;
    std::uint32_t greenMask;
    std::uint32_t blueMask;
    std::uint32_t alphaMask;
    std::uint8_t depthBits;
    std::uint8_t stencilBits;
};

// Null for a code that is no Direct3D 9 format.
const FormatInfo* FindFormat(D3DFORMAT format);
// The enumerator name, or null.
const char* FormatName(D3DFORMAT format);
bool IsDepthFormat(D3DFORMAT format);
// The format a back buffer is shown in: its alpha bits are not displayed.
D3DFORMAT DisplayFormatOf(D3DFORMAT backBuffer);

// Bytes of one row of a surface (one row of blocks for the block formats), and its number
// of rows; 0 for an unknown format.
std::uint32_t RowBytes(D3DFORMAT format, std::uint32_t width);
std::uint32_t RowCount(D3DFORMAT format, std::uint32_t height);

// A colour (8 bits a channel) in the pixel layout of a plain format; false when the format
// has no such layout. Writes bits / 8 bytes.
bool PackColor(D3DFORMAT format, D3DCOLOR color, std::uint8_t* pixel);
// A depth in 0 to 1 and a stencil value in the layout of a depth format; clearDepth and
// clearStencil choose which parts are written. False when the format is not a depth format.
bool PackDepthStencil(D3DFORMAT format, float depth, std::uint32_t stencil, bool clearDepth,
                      bool clearStencil, std::uint8_t* pixel);
} // namespace d3d9
