// Surfaces and textures written as DirectDraw Surface files: the 128-byte header (magic,
// surface description, pixel format, capabilities) followed by the rows of every level,
// without pitch padding. Render targets are read through a system-memory copy.
#include <cstring>
#include <vector>

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/D3DXImageSave.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr std::uint32_t kDdsHeaderBytes = 128;
constexpr std::uint32_t kDdsMagic = 0x20534444; // "DDS "
// Surface description flags.
constexpr std::uint32_t kDescCaps = 0x1, kDescHeight = 0x2, kDescWidth = 0x4, kDescPitch = 0x8;
constexpr std::uint32_t kDescPixelFormat = 0x1000, kDescMipCount = 0x20000, kDescLinearSize = 0x80000;
// Pixel format flags.
constexpr std::uint32_t kPfAlphaPixels = 0x1, kPfFourCC = 0x4, kPfRgb = 0x40, kPfLuminance = 0x20000;
// Capabilities.
constexpr std::uint32_t kCapsComplex = 0x8, kCapsTexture = 0x1000, kCapsMipmap = 0x400000;

// Stores value at byte offset at, lowest byte first, whatever the host's byte order. The magic
// 0x20534444 becomes 44 44 53 20, which reads "DDS ". It overwrites in place and never grows out,
// so four bytes must already exist there.
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The header of a width × height image of levels levels; false for a format a DDS file
// cannot name (depth and unknown formats).
bool WriteDdsHeader(std::vector<std::uint8_t>& out, D3DFORMAT format, std::uint32_t width, std::uint32_t height,
                    std::uint32_t levels)
{
    const d3d9::FormatInfo* info = d3d9::FindFormat(format);
    if (!info || info->kind == d3d9::FormatKind::Depth || info->bits == 0)
        return false;
    // Sizes the header before any PutU32 and leaves every field not written below at zero.
    out.assign(kDdsHeaderBytes, 0);
    PutU32(out, 0, kDdsMagic);
    // The description's own size, which leaves out the four magic bytes: 4 + 124 = 128.
    PutU32(out, 4, 124);
    std::uint32_t flags = kDescCaps | kDescHeight | kDescWidth | kDescPixelFormat;
    const std::uint32_t rowBytes = d3d9::RowBytes(format, width);
    // The field at offset 20 has two meanings, and the flag tells which. Block formats store the
    // byte size of the whole top level, others the bytes in one row. A 64 by 64 DXT1 image has 16
    // block rows of 128 bytes, so 2048.
    if (info->blockBytes)
    {
        flags |= kDescLinearSize;
        PutU32(out, 20, rowBytes * d3d9::RowCount(format, height));
    }
    else
    {
        flags |= kDescPitch;
        PutU32(out, 20, rowBytes);
    }
    if (levels > 1)
        flags |= kDescMipCount;
    PutU32(out, 8, flags);
    PutU32(out, 12, height);
    PutU32(out, 16, width);
    // A single level is written as 0, in step with the mip count flag left unset above.
    PutU32(out, 28, levels > 1 ? levels : 0);

    // The pixel format: channel masks for the plain formats, the format's own code as four
    // characters for the block and floating-point ones.
    PutU32(out, 76, 32);
    if (info->kind == d3d9::FormatKind::Color || info->kind == d3d9::FormatKind::Luminance)
    {
        std::uint32_t pf = info->kind == d3d9::FormatKind::Color ? kPfRgb : kPfLuminance;
        if (info->alphaMask)
            pf |= kPfAlphaPixels;
        PutU32(out, 80, pf);
        PutU32(out, 88, info->bits);
        PutU32(out, 92, info->redMask);
        PutU32(out, 96, info->greenMask);
        PutU32(out, 100, info->blueMask);
        PutU32(out, 104, info->alphaMask);
    }
    else
    {
        PutU32(out, 80, kPfFourCC);
        // For the DXT formats the D3DFORMAT value is itself the four packed characters; the
        // floating-point formats are plain numbers stored in the same field.
        PutU32(out, 84, static_cast<std::uint32_t>(format));
    }
    PutU32(out, 108, kCapsTexture | (levels > 1 ? kCapsComplex | kCapsMipmap : 0));
    return true;
}

// The rows of surface (of rect when given) appended to out without pitch padding.
HRESULT AppendSurfaceRows(IDirect3DSurface9* surface, const win32::RECT* rect, std::vector<std::uint8_t>& out)
{
    D3DSURFACE_DESC desc;
    if (FAILED(surface->GetDesc(&desc)))
        return D3DERR_INVALIDCALL;
    // Declared at function level so that a copy made for reading lives until the unlock at the
    // end.
    d3d9::UniquePtr<IDirect3DSurface9> copy;
    IDirect3DSurface9* readable = d3d9::ReadableSurface(surface, desc, copy);
    D3DLOCKED_RECT locked{};
    // With a rect, LockRect returns a pointer to the rect's top-left corner, so the copy below
    // starts at row 0 with no further offset.
    if (!readable || FAILED(readable->LockRect(&locked, rect, D3DLOCK_READONLY)) || !locked.pBits)
        return D3DERR_INVALIDCALL;
    const std::uint32_t width = rect ? std::uint32_t(rect->right - rect->left) : desc.Width;
    const std::uint32_t height = rect ? std::uint32_t(rect->bottom - rect->top) : desc.Height;
    const std::uint32_t rowBytes = d3d9::RowBytes(desc.Format, width);
    const std::uint32_t rows = d3d9::RowCount(desc.Format, height);
    // Kept as an offset, not a pointer, because the resize may move the bytes already gathered.
    const std::size_t at = out.size();
    out.resize(at + std::size_t{rowBytes} * rows);
    const auto* bits = static_cast<const std::uint8_t*>(locked.pBits);
    // The source advances by the lock's pitch, the output by rowBytes, which drops the padding.
    // For block formats a row here is a row of blocks, so rows is smaller than the pixel height.
    for (std::uint32_t row = 0; row < rows; ++row)
        std::memcpy(out.data() + at + std::size_t{row} * rowBytes, bits + std::size_t{row} * locked.Pitch, rowBytes);
    readable->UnlockRect();
    return D3D_OK;
}

// Called once the header and all rows are in memory, so a failed read returns before the target
// file is touched.
HRESULT WriteBytes(const char16_t* file, const std::vector<std::uint8_t>& bytes)
{
    return win32::WriteFileReplace(file, bytes.data(), bytes.size()) ? D3D_OK : D3DERR_INVALIDCALL;
}
} // namespace

HRESULT D3DXSaveSurfaceToFileW(const char16_t* file, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                               const PALETTEENTRY* /*palette*/, const win32::RECT* rect)
{
    if (!file || !surface)
        return D3DERR_INVALIDCALL;
    // The other file formats leave here, ahead of the rect checks below, which serve the DDS path.
    if (format != D3DXIFF_DDS)
        return d3d9::SaveSurfaceImage(file, format, surface, rect);
    D3DSURFACE_DESC desc;
    if (FAILED(surface->GetDesc(&desc)))
        return D3DERR_INVALIDCALL;
    std::uint32_t width = desc.Width, height = desc.Height;
    if (rect)
    {
        // Inside the surface and, for the block formats, whole blocks only.
        const d3d9::FormatInfo* info = d3d9::FindFormat(desc.Format);
        // Empty and inverted rects are refused, so the subtractions below give positive sizes.
        // ORing the edges tests them all for a multiple of 4 at once: 4, 8, 12 and 16 give 28,
        // whose low two bits are clear, while a right edge of 10 gives 30 and is refused.
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            rect->right > std::int64_t{desc.Width} || rect->bottom > std::int64_t{desc.Height} ||
            (info && info->blockBytes && ((rect->left | rect->top | rect->right | rect->bottom) & 3)))
            return D3DERR_INVALIDCALL;
        width = std::uint32_t(rect->right - rect->left);
        height = std::uint32_t(rect->bottom - rect->top);
    }
    std::vector<std::uint8_t> bytes;
    // Runs before the surface is locked, so a format without a DDS form fails early. The size is
    // that of the rect, matching the rows appended next.
    if (!WriteDdsHeader(bytes, desc.Format, width, height, 1))
        return D3DERR_INVALIDCALL;
    if (const HRESULT read = AppendSurfaceRows(surface, rect, bytes); FAILED(read))
        return read;
    return WriteBytes(file, bytes);
}

HRESULT D3DXSaveTextureToFileW(const char16_t* file, D3DXIMAGE_FILEFORMAT format, IDirect3DBaseTexture9* texture,
                               const PALETTEENTRY* /*palette*/)
{
    if (!file || !texture)
        return D3DERR_INVALIDCALL;
    if (format != D3DXIFF_DDS)
        return d3d9::SaveTextureImage(file, format, texture);
    // Cube and volume textures are not written.
    if (texture->GetType() != D3DRTYPE_TEXTURE)
        return D3DERR_INVALIDCALL;
    auto* plain = static_cast<IDirect3DTexture9*>(texture);
    D3DSURFACE_DESC desc;
    if (FAILED(plain->GetLevelDesc(0, &desc)))
        return D3DERR_INVALIDCALL;
    const std::uint32_t levels = plain->GetLevelCount();
    std::vector<std::uint8_t> bytes;
    if (!WriteDdsHeader(bytes, desc.Format, desc.Width, desc.Height, levels))
        return D3DERR_INVALIDCALL;
    // Levels follow one another from the largest down with nothing between them. The header holds
    // just the top size and the count, so a reader finds each level by halving the size, and the
    // order must stay.
    for (std::uint32_t level = 0; level < levels; ++level)
    {
        IDirect3DSurface9* surface = nullptr;
        if (FAILED(plain->GetSurfaceLevel(level, &surface)) || !surface)
            return D3DERR_INVALIDCALL;
        // GetSurfaceLevel hands out a reference; held gives it back at the end of each pass and on
        // the early return.
        d3d9::UniquePtr<IDirect3DSurface9> held(surface);
        if (const HRESULT read = AppendSurfaceRows(surface, nullptr, bytes); FAILED(read))
            return read;
    }
    return WriteBytes(file, bytes);
}
