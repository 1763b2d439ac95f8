#include "platform/d3d9/gl/GlDeviceHelpers.h"

#include "platform/win32/Win32.h"

namespace gldevice
{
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
        return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case D3DDECLTYPE_UBYTE4:
        return {4, GL_UNSIGNED_BYTE, GL_FALSE, 4};
    case D3DDECLTYPE_SHORT2:
        return {2, GL_SHORT, GL_FALSE, 4};
    case D3DDECLTYPE_SHORT4:
        return {4, GL_SHORT, GL_FALSE, 8};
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
    for (const AttributeName& attribute : kAttributes)
        if (attribute.usage == element.Usage && attribute.index == element.UsageIndex)
            return static_cast<int>(attribute.location);
    return -1;
}
} // namespace gldevice
