#pragma once
// The display format a back buffer is shown in: its alpha bits are not displayed. Shared by
// the renderer's device set-up and its texture format tables.
#include "platform/d3d9/D3D9Types.h"

inline D3DFORMAT NiDX9DisplayFormatOf(D3DFORMAT frameBuffer)
{
    switch (frameBuffer)
    {
    case D3DFMT_A8R8G8B8:
        return D3DFMT_X8R8G8B8;
    case D3DFMT_A1R5G5B5:
        return D3DFMT_X1R5G5B5;
    case D3DFMT_A4R4G4B4:
        return D3DFMT_X4R4G4B4;
    default:
        return frameBuffer;
    }
}
