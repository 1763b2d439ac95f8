#pragma once
// Small rules the OpenGL device's files share: its log records, the identity matrix, colours
// as OpenGL takes them, switching a capability, how OpenGL reads each vertex element type and
// which program input each element feeds, and whether an object is the device's own.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/gl/GlFunctions.h"

class GlDevice;
class IUnknown;

namespace gldevice
{
// A record in the debug log, "OpenGL device: " first.
void Log(const std::string& text);
D3DMATRIX Identity();
// A Direct3D colour (ARGB in 32 bits) as OpenGL's red, green, blue and alpha.
void ColourOf(D3DCOLOR colour, float out[4]);
void Toggle(GLenum capability, bool on);

struct AttributeType
{
    GLint size; // GL_BGRA for Direct3D colours
    GLenum type;
    GLboolean normalized;
    std::uint32_t bytes; // 0: a type OpenGL cannot read
};
AttributeType TypeOf(std::uint32_t type);

// Program inputs are bound by the declaration's usage and index.
struct AttributeName
{
    std::uint8_t usage;
    std::uint8_t index;
    const char* name;
    GLuint location;
};
inline constexpr AttributeName kAttributes[] = {
    {D3DDECLUSAGE_POSITION, 0, "aPOSITION0", 0},       {D3DDECLUSAGE_POSITIONT, 0, "aPOSITION0", 0},
    {D3DDECLUSAGE_BLENDWEIGHT, 0, "aBLENDWEIGHT0", 1}, {D3DDECLUSAGE_BLENDINDICES, 0, "aBLENDINDICES0", 2},
    {D3DDECLUSAGE_NORMAL, 0, "aNORMAL0", 3},           {D3DDECLUSAGE_COLOR, 0, "aCOLOR0", 4},
    {D3DDECLUSAGE_TANGENT, 0, "aTANGENT0", 6},         {D3DDECLUSAGE_BINORMAL, 0, "aBINORMAL0", 7},
    {D3DDECLUSAGE_TEXCOORD, 0, "aTEXCOORD0", 8},       {D3DDECLUSAGE_TEXCOORD, 1, "aTEXCOORD1", 9},
    {D3DDECLUSAGE_TEXCOORD, 2, "aTEXCOORD2", 10},      {D3DDECLUSAGE_TEXCOORD, 3, "aTEXCOORD3", 11},
    {D3DDECLUSAGE_TEXCOORD, 4, "aTEXCOORD4", 12},      {D3DDECLUSAGE_TEXCOORD, 5, "aTEXCOORD5", 13},
    {D3DDECLUSAGE_TEXCOORD, 6, "aTEXCOORD6", 14},      {D3DDECLUSAGE_TEXCOORD, 7, "aTEXCOORD7", 15},
};

// The texture units a program's text reads with texture2D(sN, ...), a bit a unit.
std::uint16_t SampledUnits(std::string_view text);
// The whole source (its "#version" line first) with every texture2D read of the units given
// answered (0, 0, 0, 1), what a sampler without a texture reads: a program whose layer
// samplers are empty then does no sampling for them, which a software rasteriser pays per pixel.
std::string WithoutSampling(std::string_view source, std::uint16_t units);

// The program input an element feeds, or -1.
int LocationOf(const D3DVERTEXELEMENT9& element);

// The object as the device's own T, or null for another device's or another kind.
template <class T> T* Ours(IUnknown* object, GlDevice& device)
{
    auto* found = dynamic_cast<T*>(object);
    return found && &found->Device() == &device ? found : nullptr;
}
} // namespace gldevice
