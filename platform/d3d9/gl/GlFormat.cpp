/*
 * One switch maps a Direct3D format to an OpenGL internal format, transfer format and component
 * type, with flags for compressed, depth and stencil. GlSurface picks its storage by the first and
 * reads pixels back with the next two.
 */
#include "platform/d3d9/gl/GlFormat.h"

GlFormat GlFormat::Of(D3DFORMAT format)
{
    GlFormat gl;
    switch (format)
    {
    case D3DFMT_A8R8G8B8:
        gl = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
        break;
    case D3DFMT_X8R8G8B8:
        // No alpha is stored, so the X byte is dropped and sampled alpha reads as 1.
        gl = {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
        break;
    case D3DFMT_R5G6B5:
        gl = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        break;
    case D3DFMT_X1R5G5B5:
        // REV puts the first component in the low bits: blue in bits 0-4, green in 5-9, red in
        // 10-14, and the unused bit on top.
        gl = {GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        break;
    case D3DFMT_A1R5G5B5:
        gl = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        break;
    case D3DFMT_A4R4G4B4:
        gl = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
        break;
    // Two-channel and float targets: red comes first in memory, as in Direct3D.
    case D3DFMT_G32R32F:
        gl = {GL_RG32F, GL_RG, GL_FLOAT};
        break;
    case D3DFMT_G16R16F:
        gl = {GL_RG16F, GL_RG, GL_HALF_FLOAT};
        break;
    case D3DFMT_G16R16:
        gl = {GL_RG16, GL_RG, GL_UNSIGNED_SHORT};
        break;
    case D3DFMT_R16F:
        gl = {GL_R16F, GL_RED, GL_HALF_FLOAT};
        break;
    case D3DFMT_DXT1:
        // Compressed uploads take no transfer format or type, so both are 0.
        gl = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, true};
        break;
    case D3DFMT_DXT3:
        gl = {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, true};
        break;
    case D3DFMT_DXT5:
        gl = {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, true};
        break;
    case D3DFMT_D24S8:
        // The flags stand in the order compressed, depth, stencil.
        gl = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, false, true, true};
        break;
    case D3DFMT_D24X8:
        gl = {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false, true, false};
        break;
    case D3DFMT_D16:
        gl = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, false, true, false};
        break;
    // All fields keep their 0 or false, and GlSurface tests internalFormat to refuse such a
    // format.
    default:
        break;
    }
    return gl;
}
