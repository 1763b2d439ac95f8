#pragma once
// The checks both devices make of what they are given, as a strict driver makes them.
#include <vector>

#include "platform/d3d9/D3D9Types.h"

namespace d3d9
{
// A single resource beyond this is refused as out of memory: nothing the system makes comes
// near it, and a wrong size must not take the machine's memory.
inline constexpr std::uint64_t kMaxResourceBytes = std::uint64_t{256} << 20;

// Levels of a full mip chain down to 1 x 1.
std::uint32_t FullMipCount(std::uint32_t width, std::uint32_t height);
// Vertices (or indices) a draw of that many primitives reads; 0 for an unknown type.
std::uint64_t PrimitiveVertexCount(std::uint32_t type, std::uint32_t primitives);
// The elements of a declaration up to its end marker; D3DERR_INVALIDCALL without an end
// within MAXD3DDECLLENGTH, for a stream at or beyond maxStreams, an unknown type, method or
// usage, or a usage and index given twice.
HRESULT ReadDeclaration(const D3DVERTEXELEMENT9* elements, std::uint32_t maxStreams,
                        std::vector<D3DVERTEXELEMENT9>& list);
// The lowest and highest of count 16-bit (or 32-bit when wide) indices.
void IndexRange(const std::uint8_t* indices, bool wide, std::uint64_t count, std::uint32_t& lowest,
                std::uint32_t& highest);
} // namespace d3d9
