// Textures loaded at a chosen size, level count and format, and surfaces loaded from
// surfaces: pixels are read as 0xAARRGGBB, stretched when the sizes differ, keyed (the key
// colour becomes transparent black) and written in the destination's format. The block
// formats DXT1, DXT3 and DXT5 are packed and unpacked with libsquish. DDS files of
// A8R8G8B8, X8R8G8B8 and the three block formats load beside PNG and TGA.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <squish.h>

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/D3DXImageFile.h"
#include "platform/d3d9/D3DXImageSave.h"
#include "platform/win32/LateLibrary.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr std::size_t kMostLoadFileBytes = 256u << 20;
constexpr std::uint32_t kDdsMagicWord = 0x20534444; // "DDS "
constexpr std::uint32_t kDdsPixelFourCC = 0x4, kDdsPixelRgb = 0x40;

int SquishFlags(D3DFORMAT format)
{
    switch (format)
    {
    case D3DFMT_DXT1:
        return squish::kDxt1;
    case D3DFMT_DXT3:
        return squish::kDxt3;
    case D3DFMT_DXT5:
        return squish::kDxt5;
    default:
        return 0;
    }
}

// libsquish, and the OpenMP runtime it brings, are opened at the first block-format texture:
// most runs load none, and need not pay for loading both at start.
struct SquishEntryPoints
{
    void (*decompress)(squish::u8* rgba, int width, int height, const void* blocks, int flags) = nullptr;
    void (*compress)(const squish::u8* rgba, int width, int height, void* blocks, int flags,
                     float* metric) = nullptr;
    // libsquish packs and unpacks in an OpenMP team whose idle members spin for
    // milliseconds after every image, on the cores the game's own threads need: each call
    // keeps the team to its calling thread. Null when the runtime does not answer.
    void (*teamSize)(int threads) = nullptr;
};

SquishEntryPoints OpenSquish()
{
    constexpr const char* kName = "libsquish.so.0";
    std::string why;
    SquishEntryPoints entries;
    void* library = win32::OpenLateLibrary(kName, false, why);
    if (!library ||
        !win32::FindLateEntryPoint(library, kName, entries.decompress, "_ZN6squish15DecompressImageEPhiiPKvi",
                                  why) ||
        !win32::FindLateEntryPoint(library, kName, entries.compress, "_ZN6squish13CompressImageEPKhiiPviPf",
                                  why))
    {
        win32::OutputDebugStringA("D3DX: " + why + "; block formats are refused\n");
        return {};
    }
    std::string noTeam;
    win32::FindLateEntryPoint(library, kName, entries.teamSize, "omp_set_num_threads", noTeam);
    return entries;
}

// The entry points, with the calling thread's team set to itself alone (the team size is
// each thread's own setting).
const SquishEntryPoints* Squish()
{
    static const SquishEntryPoints entries = OpenSquish();
    if (!entries.decompress)
        return nullptr;
    if (entries.teamSize)
        entries.teamSize(1);
    return &entries;
}

bool IsPlain32(D3DFORMAT format)
{
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
}

// 0xAARRGGBB pixels to bytes in R, G, B, A order and back, as libsquish takes them.
std::vector<std::uint8_t> ToRgba(const d3d9::DecodedImage& image)
{
    std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
    {
        const std::uint32_t p = image.pixels[i];
        rgba[4 * i] = static_cast<std::uint8_t>(p >> 16);
        rgba[4 * i + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba[4 * i + 2] = static_cast<std::uint8_t>(p);
        rgba[4 * i + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    return rgba;
}

void FromRgba(const std::uint8_t* rgba, d3d9::DecodedImage& image)
{
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = std::uint32_t{rgba[4 * i + 3]} << 24 | std::uint32_t{rgba[4 * i]} << 16 |
                          std::uint32_t{rgba[4 * i + 1]} << 8 | rgba[4 * i + 2];
}

std::uint32_t LevelCountFor(std::uint32_t width, std::uint32_t height)
{
    std::uint32_t levels = 1;
    while (width > 1 || height > 1)
    {
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
        ++levels;
    }
    return levels;
}

// The rows of a locked area (plain or block rows) into pixels, or pixels into them.
bool UnpackRows(D3DFORMAT format, const std::uint8_t* bits, std::int32_t pitch, d3d9::DecodedImage& image)
{
    if (IsPlain32(format))
    {
        for (std::uint32_t row = 0; row < image.height; ++row)
            std::memcpy(&image.pixels[std::size_t{row} * image.width], bits + std::size_t{row} * pitch,
                        image.width * 4u);
        if (format == D3DFMT_X8R8G8B8)
            for (std::uint32_t& p : image.pixels)
                p |= 0xFF000000u;
        return true;
    }
    const int flags = SquishFlags(format);
    const SquishEntryPoints* packer = flags ? Squish() : nullptr;
    if (!packer)
        return false;
    const std::uint32_t rowBytes = d3d9::RowBytes(format, image.width);
    const std::uint32_t rows = d3d9::RowCount(format, image.height);
    std::vector<std::uint8_t> blocks(std::size_t{rowBytes} * rows);
    for (std::uint32_t row = 0; row < rows; ++row)
        std::memcpy(&blocks[std::size_t{row} * rowBytes], bits + std::size_t{row} * pitch, rowBytes);
    std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
    packer->decompress(rgba.data(), static_cast<int>(image.width), static_cast<int>(image.height), blocks.data(),
                       flags);
    FromRgba(rgba.data(), image);
    return true;
}

bool PackRows(D3DFORMAT format, const d3d9::DecodedImage& image, std::uint8_t* bits, std::int32_t pitch)
{
    if (IsPlain32(format))
    {
        for (std::uint32_t row = 0; row < image.height; ++row)
            std::memcpy(bits + std::size_t{row} * pitch, &image.pixels[std::size_t{row} * image.width],
                        image.width * 4u);
        return true;
    }
    const int flags = SquishFlags(format);
    const SquishEntryPoints* packer = flags ? Squish() : nullptr;
    if (!packer)
        return false;
    const std::uint32_t rowBytes = d3d9::RowBytes(format, image.width);
    const std::uint32_t rows = d3d9::RowCount(format, image.height);
    std::vector<std::uint8_t> blocks(std::size_t{rowBytes} * rows);
    const std::vector<std::uint8_t> rgba = ToRgba(image);
    packer->compress(rgba.data(), static_cast<int>(image.width), static_cast<int>(image.height), blocks.data(), flags,
                     nullptr);
    for (std::uint32_t row = 0; row < rows; ++row)
        std::memcpy(bits + std::size_t{row} * pitch, &blocks[std::size_t{row} * rowBytes], rowBytes);
    return true;
}

bool RectInside(const win32::RECT& rect, const D3DSURFACE_DESC& desc)
{
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           rect.right <= std::int64_t{desc.Width} && rect.bottom <= std::int64_t{desc.Height};
}

// The pixels of a surface (of rect when given); render targets through a system-memory copy.
bool ReadSurface(IDirect3DSurface9* surface, const win32::RECT* rect, d3d9::DecodedImage& image)
{
    D3DSURFACE_DESC desc;
    if (FAILED(surface->GetDesc(&desc)) || (rect && !RectInside(*rect, desc)))
        return false;
    d3d9::UniquePtr<IDirect3DSurface9> copy;
    IDirect3DSurface9* readable = d3d9::ReadableSurface(surface, desc, copy);
    if (!readable)
        return false;
    // Block formats are read whole and cut afterwards.
    const bool blocks = SquishFlags(desc.Format) != 0;
    D3DLOCKED_RECT locked{};
    if (FAILED(readable->LockRect(&locked, blocks ? nullptr : rect, D3DLOCK_READONLY)) || !locked.pBits)
        return false;
    d3d9::DecodedImage whole;
    whole.width = blocks || !rect ? desc.Width : std::uint32_t(rect->right - rect->left);
    whole.height = blocks || !rect ? desc.Height : std::uint32_t(rect->bottom - rect->top);
    whole.pixels.resize(std::size_t{whole.width} * whole.height);
    const bool read = UnpackRows(desc.Format, static_cast<const std::uint8_t*>(locked.pBits), locked.Pitch, whole);
    readable->UnlockRect();
    if (!read)
        return false;
    if (!blocks || !rect)
    {
        image = std::move(whole);
        return true;
    }
    image.width = std::uint32_t(rect->right - rect->left);
    image.height = std::uint32_t(rect->bottom - rect->top);
    image.pixels.resize(std::size_t{image.width} * image.height);
    for (std::uint32_t row = 0; row < image.height; ++row)
        std::memcpy(&image.pixels[std::size_t{row} * image.width],
                    &whole.pixels[std::size_t(row + rect->top) * whole.width + rect->left], image.width * 4u);
    return true;
}

// The image into a surface (into rect when given; block formats whole only).
bool WriteSurface(IDirect3DSurface9* surface, const win32::RECT* rect, const d3d9::DecodedImage& image)
{
    D3DSURFACE_DESC desc;
    if (FAILED(surface->GetDesc(&desc)) || (rect && !RectInside(*rect, desc)))
        return false;
    if (rect && SquishFlags(desc.Format) && (rect->left || rect->top || std::uint32_t(rect->right) != desc.Width ||
                                              std::uint32_t(rect->bottom) != desc.Height))
        return false;
    D3DLOCKED_RECT locked{};
    if (FAILED(surface->LockRect(&locked, SquishFlags(desc.Format) ? nullptr : rect, 0)) || !locked.pBits)
        return false;
    const bool written = PackRows(desc.Format, image, static_cast<std::uint8_t*>(locked.pBits), locked.Pitch);
    surface->UnlockRect();
    return written;
}

void ApplyColorKey(d3d9::DecodedImage& image, D3DCOLOR key)
{
    if (key == 0)
        return;
    for (std::uint32_t& p : image.pixels)
        if (p == key)
            p = 0;
}

std::uint32_t ReadU32(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

// The first level of a DDS file, or false for anything else, a format not listed above, or
// a file shorter than its header says.
bool DecodeDds(const std::vector<std::uint8_t>& bytes, d3d9::DecodedImage& image)
{
    if (bytes.size() < 128 || ReadU32(bytes.data()) != kDdsMagicWord || ReadU32(&bytes[4]) != 124)
        return false;
    const std::uint32_t height = ReadU32(&bytes[12]);
    const std::uint32_t width = ReadU32(&bytes[16]);
    if (width == 0 || height == 0 || width > d3d9::kMaxImageSide || height > d3d9::kMaxImageSide)
        return false;
    const std::uint32_t flags = ReadU32(&bytes[80]);
    D3DFORMAT format = D3DFMT_UNKNOWN;
    if (flags & kDdsPixelFourCC)
        format = static_cast<D3DFORMAT>(ReadU32(&bytes[84]));
    else if ((flags & kDdsPixelRgb) && ReadU32(&bytes[88]) == 32 && ReadU32(&bytes[92]) == 0x00FF0000u &&
             ReadU32(&bytes[96]) == 0x0000FF00u && ReadU32(&bytes[100]) == 0x000000FFu)
        format = ReadU32(&bytes[104]) == 0xFF000000u ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    if (!IsPlain32(format) && !SquishFlags(format))
        return false;
    const std::uint32_t rowBytes = d3d9::RowBytes(format, width);
    const std::uint32_t rows = d3d9::RowCount(format, height);
    if (bytes.size() - 128 < std::size_t{rowBytes} * rows)
        return false;
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t{width} * height, 0);
    return UnpackRows(format, &bytes[128], static_cast<std::int32_t>(rowBytes), image);
}

// Writes every level of a texture from the image, halving it level by level.
HRESULT FillLevels(IDirect3DTexture9* texture, d3d9::DecodedImage image)
{
    const std::uint32_t levels = texture->GetLevelCount();
    for (std::uint32_t level = 0; level < levels; ++level)
    {
        if (level > 0)
            image = d3d9::HalveImage(image);
        IDirect3DSurface9* surface = nullptr;
        if (FAILED(texture->GetSurfaceLevel(level, &surface)) || !surface)
            return D3DERR_INVALIDCALL;
        d3d9::UniquePtr<IDirect3DSurface9> held(surface);
        if (!WriteSurface(surface, nullptr, image))
            return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

std::uint32_t PowerOfTwoAtLeast(std::uint32_t value)
{
    std::uint32_t power = 1;
    while (power < value)
        power <<= 1;
    return power;
}
} // namespace

HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* destination, const PALETTEENTRY* /*destinationPalette*/,
                                   const win32::RECT* destinationRect, IDirect3DSurface9* source,
                                   const PALETTEENTRY* /*sourcePalette*/, const win32::RECT* sourceRect,
                                   std::uint32_t /*filter*/, D3DCOLOR colorKey)
{
    if (!destination || !source)
        return D3DERR_INVALIDCALL;
    d3d9::DecodedImage image;
    if (!ReadSurface(source, sourceRect, image))
        return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc;
    if (FAILED(destination->GetDesc(&desc)))
        return D3DERR_INVALIDCALL;
    const std::uint32_t width = destinationRect ? std::uint32_t(destinationRect->right - destinationRect->left)
                                                : desc.Width;
    const std::uint32_t height = destinationRect ? std::uint32_t(destinationRect->bottom - destinationRect->top)
                                                 : desc.Height;
    // Keyed before stretching, so that no blend of the key survives at its edges.
    ApplyColorKey(image, colorKey);
    if (width != image.width || height != image.height)
        image = d3d9::StretchImage(image, width, height);
    return WriteSurface(destination, destinationRect, image) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT D3DXCreateTextureFromFileEx(IDirect3DDevice9* device, const char* file, std::uint32_t width,
                                    std::uint32_t height, std::uint32_t mipLevels, std::uint32_t usage,
                                    D3DFORMAT format, D3DPOOL pool, std::uint32_t /*filter*/,
                                    std::uint32_t /*mipFilter*/, D3DCOLOR colorKey, D3DXIMAGE_INFO* info,
                                    PALETTEENTRY* /*palette*/, IDirect3DTexture9** texture)
{
    if (texture)
        *texture = nullptr;
    if (!device || !file || !texture)
        return D3DERR_INVALIDCALL;
    std::vector<std::uint8_t> bytes;
    d3d9::DecodedImage image;
    if (!win32::ReadFileBytes(win32::NarrowToWide(file), bytes, kMostLoadFileBytes) ||
        (!DecodeDds(bytes, image) && !d3d9::DecodeImageFile(bytes.data(), bytes.size(), image)))
        return D3DXERR_INVALIDDATA;
    if (info)
    {
        info->Width = image.width;
        info->Height = image.height;
        info->Depth = 1;
        info->MipLevels = 1;
        info->Format = D3DFMT_A8R8G8B8;
        info->ResourceType = D3DRTYPE_TEXTURE;
    }
    // The file's own size for "default, not rounded" and "from file"; rounded up for "default".
    auto side = [](std::uint32_t asked, std::uint32_t own) {
        if (asked == 0 || asked == D3DX_DEFAULT_NONPOW2 || asked == D3DX_FROM_FILE)
            return own;
        return asked == D3DX_DEFAULT ? PowerOfTwoAtLeast(own) : asked;
    };
    const std::uint32_t w = side(width, image.width);
    const std::uint32_t h = side(height, image.height);
    if (w > d3d9::kMaxImageSide || h > d3d9::kMaxImageSide)
        return D3DXERR_INVALIDDATA;
    const std::uint32_t levels = mipLevels == 0 || mipLevels == D3DX_DEFAULT ? LevelCountFor(w, h)
                                 : mipLevels == D3DX_FROM_FILE              ? 1
                                                                            : mipLevels;
    if (format == D3DFMT_UNKNOWN || format == D3DFMT_FROM_FILE)
        format = D3DFMT_A8R8G8B8;
    ApplyColorKey(image, colorKey);
    if (w != image.width || h != image.height)
        image = d3d9::StretchImage(image, w, h);

    IDirect3DTexture9* made = nullptr;
    const HRESULT created = device->CreateTexture(w, h, levels, usage, format, pool, &made, nullptr);
    if (FAILED(created) || !made)
        return FAILED(created) ? created : D3DERR_INVALIDCALL;
    if (const HRESULT filled = FillLevels(made, std::move(image)); FAILED(filled))
    {
        made->Release();
        return filled;
    }
    *texture = made;
    return D3D_OK;
}
