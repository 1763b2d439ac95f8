/*
 * Scans GLSL text for texture reads and turns Direct3D values into the forms OpenGL takes. One
 * scanner finds reads written as texture2D(sN, and both text functions run on it: SampledUnits
 * gathers the units into a bit mask and WithoutSampling replaces the reads of the units it is
 * given, so the two agree on what counts as a read. The rest are small independent conversions and
 * lookups that keep no state of their own.
 */
#include "platform/d3d9/gl/GlDeviceHelpers.h"

#include "platform/win32/Win32.h"

namespace
{
bool IdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Each "texture2D ( sN ," of the text: where its name starts and the unit it reads.
template <class Visit> void ForEachRead(std::string_view text, Visit visit)
{
    constexpr std::string_view kName = "texture2D";
    for (std::size_t at = text.find(kName); at != std::string_view::npos; at = text.find(kName, at + 1))
    {
        // A longer name that ends the same way, such as mytexture2D, is another identifier and is
        // passed over.
        if (at > 0 && IdentifierChar(text[at - 1]))
            continue;
        std::size_t i = at + kName.size();
        auto spaces = [&] {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
                ++i;
        };
        spaces();
        if (i >= text.size() || text[i] != '(')
            continue;
        ++i;
        spaces();
        // The letter and one digit must both be there. A sampler under another name, such as a
        // function's parameter, is not reported.
        if (i + 1 >= text.size() || text[i] != 's' || text[i + 1] < '0' || text[i + 1] > '9')
            continue;
        ++i;
        std::uint32_t unit = 0;
        // The test against 16 bounds the number however many digits follow: s15 gives 15, while
        // s999 stops at 99 and is then turned down below.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && unit < 16)
            unit = unit * 10 + static_cast<std::uint32_t>(text[i++] - '0');
        spaces();
        if (unit < 16 && i < text.size() && text[i] == ',')
            visit(at, unit);
    }
}

// The two overloads match texture2D without and with a bias, so a call needs only its name changed
// and keeps its arguments.
constexpr std::string_view kNoTexture =
    "vec4 d3dNoTexture(sampler2D s, vec2 uv) { return vec4(0.0, 0.0, 0.0, 1.0); }\n"
    "vec4 d3dNoTexture(sampler2D s, vec2 uv, float bias) { return vec4(0.0, 0.0, 0.0, 1.0); }\n";
} // namespace

namespace gldevice
{
std::uint16_t SampledUnits(std::string_view text)
{
    std::uint16_t units = 0;
    // The scan reports units 0 to 15, so each shift fits the 16 bits. Reads of s0 and s3 give
    // 0x0009.
    ForEachRead(text, [&](std::size_t, std::uint32_t unit) { units |= static_cast<std::uint16_t>(1u << unit); });
    return units;
}

std::string WithoutSampling(std::string_view source, std::uint16_t units)
{
    // The helper goes after the version line, which must stay first.
    const std::size_t line = source.find('\n');
    // Without a line break there is no place for the helper, and the text comes back unchanged.
    if (line == std::string_view::npos)
        return std::string(source);
    std::string result(source.substr(0, line + 1));
    result += kNoTexture;
    std::size_t copied = line + 1;
    ForEachRead(source, [&](std::size_t at, std::uint32_t unit) {
        // The first line is already in the result, so a match inside it is skipped; going on would
        // make at - copied wrap below zero.
        if (at < copied || !(units & (1u << unit)))
            return;
        result += source.substr(copied, at - copied);
        result += "d3dNoTexture";
        // Just the name is stepped over. The bracket and arguments follow with the next piece, so
        // texture2D(s1, uv) becomes d3dNoTexture(s1, uv).
        copied = at + std::string_view("texture2D").size();
    });
    result += source.substr(copied);
    return result;
}

void Log(const std::string& text)
{
    win32::OutputDebugStringA("OpenGL device: " + text + "\n");
}

D3DMATRIX Identity()
{
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

void ColourOf(D3DCOLOR colour, float out[4])
{
    // Each byte is scaled from 0..255 to 0..1: 0xFF8000FF gives red 128/255, about 0.502, green 0,
    // blue 1 and alpha 1.
    out[0] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(colour & 0xFF) / 255.0f;
    out[3] = static_cast<float>(colour >> 24) / 255.0f;
}

void Toggle(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

AttributeType TypeOf(std::uint32_t type)
{
    switch (type)
    {
    case D3DDECLTYPE_FLOAT1:
        return {1, GL_FLOAT, GL_FALSE, 4};
    case D3DDECLTYPE_FLOAT2:
        return {2, GL_FLOAT, GL_FALSE, 8};
    case D3DDECLTYPE_FLOAT3:
        return {3, GL_FLOAT, GL_FALSE, 12};
    case D3DDECLTYPE_FLOAT4:
        return {4, GL_FLOAT, GL_FALSE, 16};
    case D3DDECLTYPE_D3DCOLOR:
        // A Direct3D colour lies in memory as blue, green, red, alpha. GL_BGRA in place of a
        // component count makes OpenGL reorder the bytes, and it requires the normalised flag.
        return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case D3DDECLTYPE_UBYTE4:
        return {4, GL_UNSIGNED_BYTE, GL_FALSE, 4};
    case D3DDECLTYPE_SHORT2:
        return {2, GL_SHORT, GL_FALSE, 4};
    case D3DDECLTYPE_SHORT4:
        return {4, GL_SHORT, GL_FALSE, 8};
    // Normalised types reach the program as fractions, a byte of 255 as 1.0; without the flag the
    // same byte arrives as 255.0.
    case D3DDECLTYPE_UBYTE4N:
        return {4, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case D3DDECLTYPE_SHORT2N:
        return {2, GL_SHORT, GL_TRUE, 4};
    case D3DDECLTYPE_SHORT4N:
        return {4, GL_SHORT, GL_TRUE, 8};
    case D3DDECLTYPE_USHORT2N:
        return {2, GL_UNSIGNED_SHORT, GL_TRUE, 4};
    case D3DDECLTYPE_USHORT4N:
        return {4, GL_UNSIGNED_SHORT, GL_TRUE, 8};
    case D3DDECLTYPE_FLOAT16_2:
        return {2, GL_HALF_FLOAT, GL_FALSE, 4};
    case D3DDECLTYPE_FLOAT16_4:
        return {4, GL_HALF_FLOAT, GL_FALSE, 8};
    default:
        return {0, 0, GL_FALSE, 0};
    }
}

int LocationOf(const D3DVERTEXELEMENT9& element)
{
    // Usage and index must both match: a second colour (index 1) has no entry and gives -1, while
    // POSITION and POSITIONT both lead to location 0.
    for (const AttributeName& attribute : kAttributes)
        if (attribute.usage == element.Usage && attribute.index == element.UsageIndex)
            return static_cast<int>(attribute.location);
    return -1;
}
} // namespace gldevice
