#pragma once
// Converting vertex attributes into Direct3D declaration types. Source formats: 0 for no
// data; 1-32 are four component counts over eight kinds: 32-bit floats, signed 32-bit
// integers mapped to x * 2^-31 - 1 or x * 2^-32, signed 16-bit integers mapped to
// x / 32767 - 1 or x / 65535, unsigned bytes mapped to x / 127 - 1 or x / 255, and float
// colours. Destinations with a conversion: FLOAT1-4, D3DCOLOR, UBYTE4, SHORT2, SHORT4.
#include <cstdint>

namespace NiD3DVertexPacking
{
enum SourceKind : std::uint32_t
{
    FLOAT = 0,
    INT32_SIGNED = 1,
    INT32_UNIT = 2,
    INT16_SIGNED = 3,
    INT16_UNIT = 4,
    UINT8_SIGNED = 5,
    UINT8_UNIT = 6,
    FLOAT_COLOR = 7,
};
constexpr std::uint32_t kSourceFormats = 33;
constexpr std::uint32_t kDeclarationTypes = 18;
constexpr std::uint32_t kUnusedType = 17;

// The source format of components (1-4) of a kind.
constexpr std::uint32_t SourceFormat(SourceKind kind, std::uint32_t components)
{
    return kind * 4 + components;
}
// Bytes of a Direct3D declaration type; 0 for the unused type and beyond.
std::uint32_t TypeSize(std::uint32_t type);
// Whether a conversion exists from the source format into the type.
bool CanConvert(std::uint32_t type, std::uint32_t sourceFormat);

// Writes count elements of the type every destinationStride bytes from source elements
// sourceStride bytes apart (null source: zeros, or opaque white for D3DCOLOR). With a map,
// element i is read from source element map[i] (a skin partition's vertices in the model
// data). The bytes written (the type's size times count), 0 without a conversion.
std::uint32_t Convert(std::uint32_t type, std::uint32_t sourceFormat, void* destination,
                      std::uint32_t destinationStride, const void* source, std::uint32_t sourceStride,
                      std::uint32_t count, const std::uint16_t* map);
} // namespace NiD3DVertexPacking
