#pragma once
// The picture files the utility layer writes besides DDS: BMP (24 bits, bottom row first),
// JPG (libjpeg, baseline), TGA (type 2, top row first) and PNG (libpng). Only 32-bit
// colour surfaces (X8R8G8B8, A8R8G8B8) are written; alpha is kept by TGA and PNG when the
// surface has it. Encoding works on memory alone, so a worker thread can write a picture
// that the device's thread has read.
#include <cstdint>
#include <vector>

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/D3DXImageFile.h"

namespace d3d9
{
// The surface to lock for reading: a render target is copied into a system-memory surface
// that copy then holds; any other surface is itself. Null when the copy is refused.
IDirect3DSurface9* ReadableSurface(IDirect3DSurface9* surface, const D3DSURFACE_DESC& desc,
                                   UniquePtr<IDirect3DSurface9>& copy);
// The pixels of surface (of rect when given) as 0xAARRGGBB, top row first; render targets
// are read through a system-memory copy. False for other formats or a refused read.
bool ReadSurfaceImage(IDirect3DSurface9* surface, const win32::RECT* rect, DecodedImage& image, bool& alpha);
// The file's bytes in format (DDS of one level as well); false for an empty image or an
// encoder failure.
bool EncodeImage(D3DXIMAGE_FILEFORMAT format, const DecodedImage& image, bool alpha, std::vector<std::uint8_t>& out);
HRESULT SaveImageToFile(const char16_t* file, D3DXIMAGE_FILEFORMAT format, const DecodedImage& image, bool alpha);
// The surface or level 0 of the texture written in one of the formats above.
HRESULT SaveSurfaceImage(const char16_t* file, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                         const win32::RECT* rect);
HRESULT SaveTextureImage(const char16_t* file, D3DXIMAGE_FILEFORMAT format, IDirect3DBaseTexture9* texture);
} // namespace d3d9
