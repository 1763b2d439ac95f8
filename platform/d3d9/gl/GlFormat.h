#pragma once
// How a Direct3D format lives in OpenGL: the internal format and the layout of its bytes
// (BGRA byte order for the 32-bit ARGB formats, packed reversed shorts for the 16-bit ones,
// S3TC blocks for DXT).
#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/gl/GlFunctions.h"

struct GlFormat
{
    GLenum internalFormat = 0; // 0: no OpenGL form
    GLenum format = 0;
    GLenum type = 0;
    bool compressed = false;
    bool depth = false;
    bool stencil = false;

    static GlFormat Of(D3DFORMAT format);
};
