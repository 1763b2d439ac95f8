// The BMP, JPG, TGA and PNG writers of the utility layer. libpng and libjpeg report errors by
// longjmp; nothing with a destructor lives between their set-up and the jump target.
#include "platform/d3d9/D3DXImageSave.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/win32/LateLibrary.h"
#include "platform/win32/Win32.h"

namespace
{
// Writes the lowest byte first whatever the machine's own order: 0x1234 with 2 bytes appends 0x34,
// 0x12.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Builds the 14-byte file header and 40-byte info header field by field, then fills in the rows.
// The alpha byte of the pixels is dropped.
bool EncodeBmp(const d3d9::DecodedImage& image, std::vector<std::uint8_t>& out)
{
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
    const std::uint32_t rowBytes = (image.width * 3u + 3u) & ~3u;
    const std::uint32_t dataBytes = rowBytes * image.height;
    out.clear();
    out.reserve(54 + std::size_t{dataBytes});
    out.push_back('B');
    out.push_back('M');
    PutLe(out, 54 + dataBytes, 4);
    PutLe(out, 0, 4);
    // Offset of the first pixel byte, right behind the two headers.
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, image.width, 4);
    PutLe(out, image.height, 4);
    // One plane, then 24 bits per pixel.
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4); // uncompressed
    PutLe(out, dataBytes, 4);
    PutLe(out, 2835, 4); // 72 dots per inch
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    // The zero fill also sets the padding, which the loop below does not write.
    out.resize(54 + std::size_t{dataBytes}, 0);
    for (std::uint32_t y = 0; y < image.height; ++y)
    {
        // A positive height in the header means bottom row first, so file row 0 comes from the
        // last image row.
        const std::uint32_t* from = image.pixels.data() + std::size_t{image.height - 1 - y} * image.width;
        std::uint8_t* to = out.data() + 54 + std::size_t{y} * rowBytes;
        for (std::uint32_t x = 0; x < image.width; ++x, to += 3)
        {
            to[0] = static_cast<std::uint8_t>(from[x]);
            to[1] = static_cast<std::uint8_t>(from[x] >> 8);
            to[2] = static_cast<std::uint8_t>(from[x] >> 16);
        }
    }
    return true;
}

// A DDS file of one level of 32-bit pixels (X8R8G8B8, or A8R8G8B8 with alpha).
bool EncodeDds(const d3d9::DecodedImage& image, bool alpha, std::vector<std::uint8_t>& out)
{
    out.clear();
    out.reserve(128 + image.pixels.size() * 4);
    // The initialiser names 28 words and the remaining four are zero; 32 words of 4 bytes make the
    // 128 reserved above. The channel masks match 0xAARRGGBB, so pixels can be written as they
    // are.
    const std::uint32_t header[32] = {0x20534444, 124, 0x100F, image.height, image.width, image.width * 4u, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, alpha ? 0x41u : 0x40u, 0, 32,
                                      0x00FF0000, 0x0000FF00, 0x000000FF, alpha ? 0xFF000000u : 0u, 0x1000};
    for (const std::uint32_t word : header)
        PutLe(out, word, 4);
    // Without alpha the header's alpha mask is 0, and the unused top byte is written as 0 too.
    for (const std::uint32_t pixel : image.pixels)
        PutLe(out, alpha ? pixel : pixel & 0x00FFFFFFu, 4);
    return true;
}

// The zeroed 18-byte header stands for no id text, no colour map and an origin of 0, so just the
// fields that differ are set. DecodeTga reads this layout back.
bool EncodeTga(const d3d9::DecodedImage& image, bool alpha, std::vector<std::uint8_t>& out)
{
    const std::uint32_t bytes = alpha ? 4 : 3;
    out.assign(18, 0);
    out[2] = 2; // uncompressed true colour
    // The sides are 16-bit fields, low byte first; EncodeImage has already refused sides above
    // 65535.
    out[12] = static_cast<std::uint8_t>(image.width);
    out[13] = static_cast<std::uint8_t>(image.width >> 8);
    out[14] = static_cast<std::uint8_t>(image.height);
    out[15] = static_cast<std::uint8_t>(image.height >> 8);
    out[16] = static_cast<std::uint8_t>(bytes * 8);
    // The low bits give the number of alpha bits per pixel, 8 or none.
    out[17] = static_cast<std::uint8_t>(0x20 | (alpha ? 8 : 0)); // top row first
    out.resize(18 + image.pixels.size() * bytes);
    std::uint8_t* to = out.data() + 18;
    for (const std::uint32_t pixel : image.pixels)
    {
        // Alpha is the word's highest byte and so last in memory; copying 3 bytes leaves it out.
        std::memcpy(to, &pixel, bytes); // little-endian: blue, green, red, alpha
        to += bytes;
    }
    return true;
}

// libpng calls this for each piece of output; the io pointer is the vector that EncodePng gave to
// png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Passed instead of null, for which libpng would use its own flush that takes the io pointer for a
// FILE.
void FlushNothing(png_structp) {}

bool EncodePng(const d3d9::DecodedImage& image, bool alpha, std::vector<std::uint8_t>& out)
{
    out.clear();
    // Only a first guess of 2 bytes per pixel; the vector grows when the file needs more.
    out.reserve(image.pixels.size() * 2);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Also reached when the write struct itself could not be made, as info is then null; the
    // destroy call accepts a null struct.
    if (!info)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Returns 0 when set up and non-zero when a later libpng call fails and jumps back. It has to
    // stand before the calls that write, and out may hold part of a file after a failure.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendPng, FlushNothing);
    png_set_IHDR(png, info, image.width, image.height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The pixels' memory order is blue, green, red, alpha: libpng swaps and drops the filler.
    png_set_bgr(png);
    // Has to follow png_write_info, which sets the RGB colour type and channel count in png that
    // the filler depends on. The fourth byte of each pixel is then skipped, so rows of 32-bit
    // words can be passed unchanged.
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (std::uint32_t y = 0; y < image.height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(image.pixels.data() + std::size_t{y} * image.width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Ties libjpeg's error manager to the jump target of the EncodeJpg call that uses it, so each call
// has its own.
struct JpegError
{
    // Must stay the first member: JpegFail gets a pointer to it and casts that back to the whole
    // JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that its error_exit does not return, and the default one ends the process; this
// jumps back into EncodeJpg instead.
void JpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Replaces the default output, which prints messages to stderr.
void JpegSilent(j_common_ptr) {}

constexpr int kJpegQuality = 90;

// libjpeg is opened at the first JPG written (screenshots are the only ones): a run that takes
// none need not load it at start.
struct JpegEntryPoints
{
    decltype(&::jpeg_std_error) stdError = nullptr;
    decltype(&::jpeg_CreateCompress) createCompress = nullptr;
    decltype(&::jpeg_mem_dest) memDest = nullptr;
    decltype(&::jpeg_set_defaults) setDefaults = nullptr;
    decltype(&::jpeg_set_quality) setQuality = nullptr;
    decltype(&::jpeg_start_compress) startCompress = nullptr;
    decltype(&::jpeg_write_scanlines) writeScanlines = nullptr;
    decltype(&::jpeg_finish_compress) finishCompress = nullptr;
    decltype(&::jpeg_destroy_compress) destroyCompress = nullptr;
};

// All or nothing: the first entry point that is not found ends the chain, and an empty set is
// returned even if others were found.
JpegEntryPoints OpenJpeg()
{
    constexpr const char* kName = "libjpeg.so.62";
    std::string why;
    JpegEntryPoints entries;
    void* library = win32::OpenLateLibrary(kName, false, why);
    const auto find = [&](auto& entry, const char* name)
    { return win32::FindLateEntryPoint(library, kName, entry, name, why); };
    if (library && find(entries.stdError, "jpeg_std_error") &&
        find(entries.createCompress, "jpeg_CreateCompress") && find(entries.memDest, "jpeg_mem_dest") &&
        find(entries.setDefaults, "jpeg_set_defaults") && find(entries.setQuality, "jpeg_set_quality") &&
        find(entries.startCompress, "jpeg_start_compress") &&
        find(entries.writeScanlines, "jpeg_write_scanlines") &&
        find(entries.finishCompress, "jpeg_finish_compress") &&
        find(entries.destroyCompress, "jpeg_destroy_compress"))
        return entries;
    win32::OutputDebugStringA("D3DX: " + why + "; JPG files are not written\n");
    return {};
}

// The static is initialised once, even if several threads encode at the same time. A failed
// opening is kept as well, so it is reported once and not tried again.
const JpegEntryPoints* Jpeg()
{
    static const JpegEntryPoints entries = OpenJpeg();
    // destroyCompress is the last one looked up, so it is set only when the whole set was found.
    return entries.destroyCompress ? &entries : nullptr;
}

// Feeds libjpeg one converted row at a time and has it write to memory. Alpha is dropped.
bool EncodeJpg(const d3d9::DecodedImage& image, std::vector<std::uint8_t>& out)
{
    const JpegEntryPoints* jpeg = Jpeg();
    if (!jpeg)
        return false;
    std::vector<std::uint8_t> row(std::size_t{image.width} * 3u);
    jpeg_compress_struct info{};
    JpegError error{};
    // Fills in the default handlers, so the two replacements have to come after it. info.err must
    // be set before createCompress, which can already report an error.
    info.err = jpeg->stdError(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.output_message = JpegSilent;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump))
    {
        jpeg->destroyCompress(&info);
        std::free(buffer);
        return false;
    }
    // libjpeg compares the version and struct size with its own and fails on a mismatch, so the
    // library opened at run time must agree with the jpeglib.h compiled against.
    jpeg->createCompress(&info, JPEG_LIB_VERSION, sizeof info);
    // With a null buffer libjpeg allocates the memory itself and enlarges it as needed; the caller
    // has to free it.
    jpeg->memDest(&info, &buffer, &size);
    info.image_width = image.width;
    info.image_height = image.height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are chosen from in_color_space, so that is set first; setQuality then replaces
    // the default quality and has to follow. Its TRUE keeps the quantisation tables within the
    // baseline range.
    jpeg->setDefaults(&info);
    jpeg->setQuality(&info, kJpegQuality, TRUE);
    jpeg->startCompress(&info, TRUE);
    // writeScanlines advances next_scanline, which drives this loop and also picks the source row.
    while (info.next_scanline < info.image_height)
    {
        const std::uint32_t* from = image.pixels.data() + std::size_t{info.next_scanline} * image.width;
        for (std::uint32_t x = 0; x < image.width; ++x)
        {
            row[x * 3u] = static_cast<std::uint8_t>(from[x] >> 16);
            row[x * 3u + 1] = static_cast<std::uint8_t>(from[x] >> 8);
            row[x * 3u + 2] = static_cast<std::uint8_t>(from[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg->writeScanlines(&info, rows, 1);
    }
    // Writes out the end of the file and stores the final address and length in buffer and size,
    // so neither is used before this.
    jpeg->finishCompress(&info);
    jpeg->destroyCompress(&info);
    // Destroying the compressor does not free buffer, so it can still be copied here and is freed
    // afterwards.
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

// After true the caller must call UnlockRect on readable and keep copy alive until then, as locked
// may point into it. With a rect, pBits is that rectangle's top left pixel.
bool LockReadable(IDirect3DSurface9* surface, const D3DSURFACE_DESC& desc, const win32::RECT* rect,
                  d3d9::UniquePtr<IDirect3DSurface9>& copy, IDirect3DSurface9*& readable, D3DLOCKED_RECT& locked)
{
    readable = d3d9::ReadableSurface(surface, desc, copy);
    return readable && SUCCEEDED(readable->LockRect(&locked, rect, D3DLOCK_READONLY)) && locked.pBits;
}
} // namespace

namespace d3d9
{
IDirect3DSurface9* ReadableSurface(IDirect3DSurface9* surface, const D3DSURFACE_DESC& desc,
                                   UniquePtr<IDirect3DSurface9>& copy)
{
    // No copy is made here and copy is left alone; whether the surface can be locked shows only
    // when LockReadable tries.
    if (!(desc.Usage & D3DUSAGE_RENDERTARGET))
        return surface;
    IDirect3DDevice9* device = nullptr;
    if (FAILED(surface->GetDevice(&device)) || !device)
        return nullptr;
    // GetDevice added a reference, which held takes over for every return below.
    UniquePtr<IDirect3DDevice9> held(device);
    IDirect3DSurface9* plain = nullptr;
    // GetRenderTargetData needs a system-memory target of the same size and format, hence the
    // values from desc.
    if (FAILED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &plain,
                                                   nullptr)) ||
        !plain)
        return nullptr;
    // Handed over before the transfer, so the new surface has an owner even when
    // GetRenderTargetData fails.
    copy.reset(plain);
    return SUCCEEDED(device->GetRenderTargetData(surface, plain)) ? plain : nullptr;
}

// Checks format and rectangle first, then locks, copies row by row and unlocks. image and alpha
// are written only once the lock has succeeded.
bool ReadSurfaceImage(IDirect3DSurface9* surface, const win32::RECT* rect, DecodedImage& image, bool& alpha)
{
    D3DSURFACE_DESC desc;
    if (!surface || FAILED(surface->GetDesc(&desc)) ||
        (desc.Format != D3DFMT_X8R8G8B8 && desc.Format != D3DFMT_A8R8G8B8))
        return false;
    win32::RECT area{0, 0, std::int32_t(desc.Width), std::int32_t(desc.Height)};
    if (rect)
    {
        // The rectangle must be non-empty and lie inside the surface; right and bottom are
        // exclusive. On a surface 100 wide, right = 100 is accepted and 101 refused.
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            rect->right > area.right || rect->bottom > area.bottom)
            return false;
        area = *rect;
    }
    d3d9::UniquePtr<IDirect3DSurface9> copy;
    IDirect3DSurface9* readable = nullptr;
    D3DLOCKED_RECT locked{};
    if (!LockReadable(surface, desc, rect, copy, readable, locked))
        return false;
    alpha = desc.Format == D3DFMT_A8R8G8B8;
    image.width = std::uint32_t(area.right - area.left);
    image.height = std::uint32_t(area.bottom - area.top);
    image.pixels.resize(std::size_t{image.width} * image.height);
    const auto* bits = static_cast<const std::uint8_t*>(locked.pBits);
    // Copied by row because Pitch may be larger than the width * 4 bytes of a row, for padding or
    // because a rectangle is only part of it.
    for (std::uint32_t y = 0; y < image.height; ++y)
        std::memcpy(image.pixels.data() + std::size_t{y} * image.width, bits + std::size_t{y} * locked.Pitch,
                    std::size_t{image.width} * 4u);
    readable->UnlockRect();
    // The top byte of X8R8G8B8 has no defined value, so it is set to opaque.
    if (!alpha)
        for (std::uint32_t& pixel : image.pixels)
            pixel |= 0xFF000000u;
    return true;
}

bool EncodeImage(D3DXIMAGE_FILEFORMAT format, const DecodedImage& image, bool alpha, std::vector<std::uint8_t>& out)
{
    // The encoders index pixels by width and height without checks of their own, so the size must
    // match exactly. 65535 is the most that the 16-bit side fields of TGA and JPEG can hold.
    if (image.width == 0 || image.height == 0 || image.width > 65535 || image.height > 65535 ||
        image.pixels.size() != std::size_t{image.width} * image.height)
        return false;
    switch (format)
    {
    case D3DXIFF_BMP:
        return EncodeBmp(image, out);
    case D3DXIFF_JPG:
        return EncodeJpg(image, out);
    case D3DXIFF_TGA:
        return EncodeTga(image, alpha, out);
    case D3DXIFF_PNG:
        return EncodePng(image, alpha, out);
    case D3DXIFF_DDS:
        return EncodeDds(image, alpha, out);
    default:
        return false;
    }
}

// The whole file is encoded in memory first, so a failing encoder never reaches the write. Bad
// arguments, encoder failures and write failures all return D3DERR_INVALIDCALL.
HRESULT SaveImageToFile(const char16_t* file, D3DXIMAGE_FILEFORMAT format, const DecodedImage& image, bool alpha)
{
    std::vector<std::uint8_t> bytes;
    if (!file || !EncodeImage(format, image, alpha, bytes))
        return D3DERR_INVALIDCALL;
    return win32::WriteFileReplace(file, bytes.data(), bytes.size()) ? D3D_OK : D3DERR_INVALIDCALL;
}

// Reads the surface and encodes in one go on the calling thread. To split the work, call
// ReadSurfaceImage on the device's thread and SaveImageToFile elsewhere.
HRESULT SaveSurfaceImage(const char16_t* file, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                         const win32::RECT* rect)
{
    DecodedImage image;
    bool alpha = false;
    if (!file || !ReadSurfaceImage(surface, rect, image, alpha))
        return D3DERR_INVALIDCALL;
    return SaveImageToFile(file, format, image, alpha);
}

HRESULT SaveTextureImage(const char16_t* file, D3DXIMAGE_FILEFORMAT format, IDirect3DBaseTexture9* texture)
{
    // The type test is what makes the cast to IDirect3DTexture9 below valid; cube and volume
    // textures are refused.
    if (!texture || texture->GetType() != D3DRTYPE_TEXTURE)
        return D3DERR_INVALIDCALL;
    IDirect3DSurface9* surface = nullptr;
    if (FAILED(static_cast<IDirect3DTexture9*>(texture)->GetSurfaceLevel(0, &surface)) || !surface)
        return D3DERR_INVALIDCALL;
    // GetSurfaceLevel added a reference to the surface, which held takes over until the save is
    // done.
    d3d9::UniquePtr<IDirect3DSurface9> held(surface);
    return SaveSurfaceImage(file, format, surface, nullptr);
}
} // namespace d3d9
