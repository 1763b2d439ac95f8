/*
 * Converts vertex attributes element by element between a source and a destination that each have
 * their own stride. Convert first asks CanConvert, then either copies float runs directly or has
 * Decode turn each element into mapped floats and raw integers. The destination picks the form:
 * the FLOAT types take the mapped values, UBYTE4 and the SHORT types the raw ones, and D3DCOLOR
 * goes through EncodeColor. Nothing is kept between calls.
 */
#include "engine/shaders/NiD3DVertexPacking.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace NiD3DVertexPacking
{
namespace
{
constexpr std::uint32_t kTypeSizes[kDeclarationTypes] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8, 0};

// Codes 0 to 3 are FLOAT1 to FLOAT4, so type <= FLOAT4 tests for a float destination and type + 1
// is its number of floats.
enum : std::uint32_t
{
    FLOAT1 = 0,
    FLOAT4 = 3,
    D3DCOLOR = 4,
    UBYTE4 = 5,
    SHORT2 = 6,
    SHORT4 = 7,
};

// One source element as floats (mapped) and as raw integers.
struct Element
{
    float f[4] = {};
    // 64 bits wide so that large truncated floats still fit; the writers mask off the low 8 or 16
    // bits.
    std::int64_t raw[4] = {};
};

// Components are read tightly packed from at; those past the count keep their zeros. A kind
// without a case of its own is read as bytes.
Element Decode(std::uint32_t kind, std::uint32_t components, const std::uint8_t* at)
{
    Element e;
    for (std::uint32_t c = 0; c < components; ++c)
    {
        switch (kind)
        {
        case FLOAT:
        case FLOAT_COLOR:
            std::memcpy(&e.f[c], at + c * 4, 4);
            // Values no integer holds become 0 rather than undefined.
            e.raw[c] = std::fabs(e.f[c]) < 0x1p62f ? static_cast<std::int64_t>(std::trunc(e.f[c])) : 0;
            break;
        case INT32_SIGNED:
        case INT32_UNIT:
        {
            std::int32_t v;
            // Copied rather than dereferenced, since an attribute inside a vertex need not be
            // aligned for its type.
            std::memcpy(&v, at + c * 4, 4);
            e.raw[c] = v;
            // For v = 2^30 the signed mapping gives 0.5 - 1 = -0.5 and the unit mapping 0.25.
            e.f[c] = kind == INT32_SIGNED ? static_cast<float>(v) * 0x1p-31f - 1.0f : static_cast<float>(v) * 0x1p-32f;
            break;
        }
        case INT16_SIGNED:
        case INT16_UNIT:
        {
            std::int16_t v;
            std::memcpy(&v, at + c * 2, 2);
            e.raw[c] = v;
            e.f[c] = kind == INT16_SIGNED ? static_cast<float>(v) * (1.0f / 32767.0f) - 1.0f
                                          : static_cast<float>(v) * (1.0f / 65535.0f);
            break;
        }
        default:
        {
            const std::uint8_t v = at[c];
            e.raw[c] = v;
            // Signed: 0 gives -1, 127 gives 0 and 254 gives 1. Unit: 255 gives 1.
            e.f[c] = kind == UINT8_SIGNED ? static_cast<float>(v) * (1.0f / 127.0f) - 1.0f
                                          : static_cast<float>(v) * (1.0f / 255.0f);
            break;
        }
        }
    }
    return e;
}

bool IsFloatKind(std::uint32_t kind)
{
    return kind == FLOAT || kind == FLOAT_COLOR;
}

// 0.5 becomes 127.5 and rounds away from zero to 128. The result fits a byte only for inputs from
// 0 to 1.
std::uint32_t ColorChannel(float value)
{
    // Rounded, not clamped.
    return static_cast<std::uint32_t>(std::lround(value * 255.0f));
}

// Builds a colour with alpha in the top byte, then red, green and blue. Float sources come as red,
// green, blue, alpha: (1, 0.5, 0, 1) becomes 0xFFFF8000. The integer kinds use the source bits,
// not the decoded values.
std::uint32_t EncodeColor(std::uint32_t sourceFormat, std::uint32_t kind, std::uint32_t components,
                          const std::uint8_t* at, const Element& e)
{
    if (IsFloatKind(kind))
    {
        // A source without a fourth component is opaque.
        const std::uint32_t alpha = components == 4 ? ColorChannel(e.f[3]) : 255u;
        return (alpha << 24) + (ColorChannel(e.f[0]) << 16) + (ColorChannel(e.f[1]) << 8) + ColorChannel(e.f[2]);
    }
    std::uint32_t value = 0;
    // These sources already hold a packed colour and are copied bit for bit. With fewer than four
    // byte components the remaining bytes of value stay 0.
    if (kind == INT32_SIGNED || kind == INT32_UNIT)
        std::memcpy(&value, at, 4);
    else if (kind == UINT8_SIGNED || kind == UINT8_UNIT)
        std::memcpy(&value, at, components);
    else if (sourceFormat == SourceFormat(INT16_SIGNED, 4) || sourceFormat == SourceFormat(INT16_UNIT, 4))
    {
        // Four 16-bit components: their high bytes as alpha, red, green and blue.
        std::uint16_t v[4];
        std::memcpy(v, at, sizeof v);
        // The low bytes are dropped: 0xFF00, 0x80FF, 0x4000, 0 becomes 0xFF804000.
        value = static_cast<std::uint32_t>(v[0] >> 8) << 24 | static_cast<std::uint32_t>(v[1] >> 8) << 16 |
                static_cast<std::uint32_t>(v[2] >> 8) << 8 | static_cast<std::uint32_t>(v[3] >> 8);
    }
    return value;
}
} // namespace

std::uint32_t TypeSize(std::uint32_t type)
{
    return type < kDeclarationTypes ? kTypeSizes[type] : 0;
}

bool CanConvert(std::uint32_t type, std::uint32_t sourceFormat)
{
    if (sourceFormat >= kSourceFormats)
        return false;
    if (type <= FLOAT4 || type == UBYTE4 || type == SHORT2 || type == SHORT4)
        return true;
    if (type != D3DCOLOR)
        return false;
    // No data converts too: Convert then writes opaque white.
    if (sourceFormat == 0)
        return true;
    // Undoes SourceFormat, whose results start at 1: format 15 gives 14 / 4 = 3 (INT16_SIGNED) and
    // 14 % 4 + 1 = 3 components.
    const std::uint32_t kind = (sourceFormat - 1) / 4;
    const std::uint32_t components = (sourceFormat - 1) % 4 + 1;
    if (kind == FLOAT)
        return components >= 3;
    if (kind == FLOAT_COLOR || kind == UINT8_SIGNED || kind == UINT8_UNIT)
        return true;
    // One 32-bit integer holds the whole colour.
    if (kind == INT32_SIGNED || kind == INT32_UNIT)
        return components == 1;
    // Just the 16-bit kinds are left, and EncodeColor packs those from four components.
    return components == 4;
}

std::uint32_t Convert(std::uint32_t type, std::uint32_t sourceFormat, void* destination,
                      std::uint32_t destinationStride, const void* source, std::uint32_t sourceStride,
                      std::uint32_t count, const std::uint16_t* map)
{
    if (!destination || !CanConvert(type, sourceFormat))
        return 0;
    // This follows the check, so even with a null source the stated format must be convertible.
    if (!source)
        sourceFormat = 0;
    const std::uint32_t kind = sourceFormat ? (sourceFormat - 1) / 4 : FLOAT;
    // With 0 components every test of c < components fails, which is how missing data becomes
    // zeros.
    const std::uint32_t components = sourceFormat ? (sourceFormat - 1) % 4 + 1 : 0;
    const std::uint32_t size = kTypeSizes[type];
    const bool mapped = map != nullptr;
    auto* out = static_cast<std::uint8_t*>(destination);
    const auto* in = static_cast<const std::uint8_t*>(source);
    // The narrower side decides the copy: FLOAT3 data into FLOAT2 copies 8 bytes, into FLOAT4 it
    // copies 12 and zeroes the last 4.
    if (sourceFormat && type <= FLOAT4 && IsFloatKind(kind))
    {
        // Floats into floats, the most common stream, are copied as they are: no decoding of
        // every vertex on every repack.
        const std::uint32_t copied = std::min(components, type + 1) * 4;
        for (std::uint32_t i = 0; i < count; ++i, out += destinationStride)
        {
            // Widened before multiplying, so that where size_t has 64 bits a large index times the
            // stride does not wrap.
            const std::uint8_t* from = in + static_cast<std::size_t>(mapped ? map[i] : i) * sourceStride;
            // Copies of a fixed width are done in place; a library call for every element of
            // every vertex cost more than the copy itself.
            switch (copied)
            {
            case 8:
                std::memcpy(out, from, 8);
                break;
            case 12:
                std::memcpy(out, from, 12);
                break;
            case 16:
                std::memcpy(out, from, 16);
                break;
            default:
                std::memcpy(out, from, copied);
                break;
            }
            // Clears just the rest of this element; the bytes up to the next stride may belong to
            // other attributes.
            if (size > copied)
                std::memset(out + copied, 0, size - copied);
        }
        return size * count;
    }
    for (std::uint32_t i = 0; i < count; ++i, out += destinationStride)
    {
        // Without data neither the source nor the map is read.
        const std::uint8_t* at = sourceFormat ? in + static_cast<std::size_t>(mapped ? map[i] : i) * sourceStride
                                              : nullptr;
        const Element e = at ? Decode(kind, components, at) : Element();
        if (type <= FLOAT4)
        {
            // Components past the source's are 0, surplus ones dropped.
            float values[4] = {};
            for (std::uint32_t c = 0; c < components && c <= type; ++c)
                values[c] = e.f[c];
            std::memcpy(out, values, size);
        }
        else if (type == D3DCOLOR)
        {
            const std::uint32_t color = at ? EncodeColor(sourceFormat, kind, components, at, e) : 0xFFFFFFFFu;
            std::memcpy(out, &color, 4);
        }
        else if (type == UBYTE4)
        {
            // Takes the low byte of the raw integer, not the mapped value: a float of 300.7 is
            // truncated to 300 and stored as 44.
            for (std::uint32_t c = 0; c < 4; ++c)
                out[c] = c < components ? static_cast<std::uint8_t>(e.raw[c] & 0xFF) : 0;
        }
        else
        {
            // CanConvert has turned away the other types, so what is not SHORT2 here is SHORT4.
            const std::uint32_t shorts = type == SHORT2 ? 2 : 4;
            for (std::uint32_t c = 0; c < shorts; ++c)
            {
                const auto value = static_cast<std::uint16_t>(c < components ? e.raw[c] & 0xFFFF : 0);
                std::memcpy(out + c * 2, &value, 2);
            }
        }
    }
    // Counts the elements without the stride gaps: ten FLOAT3 elements 32 bytes apart return 120.
    return size * count;
}
} // namespace NiD3DVertexPacking
