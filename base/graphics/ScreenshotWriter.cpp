#include "base/graphics/ScreenshotWriter.h"

#include <png.h>

#include <cstring>

#include "base/utils/ErrorImpl.h"
#include "platform/d3d9/D3D9.h"
#include "platform/win32/Win32.h"

namespace
{
const char16_t kScreenshotFile[] = u"ScreenshotWriter";

void LogWriteFailure(const WString& file)
{
    ERROR()->At(WString(kScreenshotFile), __LINE__)->Console(u"Screenshot not written: " + file);
}

// libpng reports errors by longjmp; the encoded bytes collect in memory.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

bool EncodePng(const ScreenshotWriter::Picture& picture, std::vector<std::uint8_t>& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32 row = 0; row < picture.height; ++row)
        png_write_row(png, picture.rgb.data() + std::size_t{row} * picture.width * 3u);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// A render target is read through a system-memory copy; other surfaces are locked.
bool CopyOut(IDirect3DSurface9* source, const D3DSURFACE_DESC& desc, ScreenshotWriter::Picture& out)
{
    d3d9::UniquePtr<IDirect3DSurface9> copy;
    IDirect3DSurface9* readable = source;
    if (desc.Usage & D3DUSAGE_RENDERTARGET)
    {
        IDirect3DDevice9* device = nullptr;
        if (source->GetDevice(&device) != D3D_OK || !device)
            return false;
        d3d9::UniquePtr<IDirect3DDevice9> held(device);
        IDirect3DSurface9* plain = nullptr;
        if (device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &plain,
                                                nullptr) != D3D_OK)
            return false;
        copy.reset(plain);
        if (device->GetRenderTargetData(source, plain) != D3D_OK)
            return false;
        readable = plain;
    }
    D3DLOCKED_RECT locked;
    if (readable->LockRect(&locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return false;
    out.width = desc.Width;
    out.height = desc.Height;
    out.rgb.resize(std::size_t{desc.Width} * desc.Height * 3u);
    for (uint32 y = 0; y < desc.Height; ++y)
    {
        const auto* row = static_cast<const std::uint8_t*>(locked.pBits) + std::size_t{y} * locked.Pitch;
        std::uint8_t* to = out.rgb.data() + std::size_t{y} * desc.Width * 3u;
        // Memory order of X8R8G8B8 is blue, green, red, unused.
        for (uint32 x = 0; x < desc.Width; ++x, row += 4, to += 3)
        {
            to[0] = row[2];
            to[1] = row[1];
            to[2] = row[0];
        }
    }
    readable->UnlockRect();
    return true;
}
} // namespace

ScreenshotWriter::~ScreenshotWriter()
{
    Join();
}

void ScreenshotWriter::Join()
{
    if (m_Worker.joinable())
        m_Worker.join();
    if (m_bWorkerFailed.exchange(false))
        LogWriteFailure(m_QueuedFile);
}

bool ScreenshotWriter::OnDeviceLost(bool lost)
{
    if (lost)
        Join();
    return true;
}

bool ScreenshotWriter::IsIdle()
{
    if (!m_Worker.joinable())
        return true;
    if (!m_bWorkerDone.load())
        return false;
    Join();
    return true;
}

bool ScreenshotWriter::ReadSurface(IDirect3DSurface9* source, Picture& out)
{
    D3DSURFACE_DESC desc;
    if (!source || source->GetDesc(&desc) != D3D_OK ||
        (desc.Format != D3DFMT_X8R8G8B8 && desc.Format != D3DFMT_A8R8G8B8) || desc.Width == 0 || desc.Height == 0)
        return false;
    return CopyOut(source, desc, out);
}

ScreenshotWriter::Picture ScreenshotWriter::CutThumbnail(const Picture& picture, uint32 size)
{
    // The square of the picture's height from its middle, nearest pixel.
    Picture thumb;
    thumb.width = thumb.height = size;
    thumb.rgb.assign(std::size_t{size} * size * 3u, 0);
    const int64_t left = (int64_t{picture.width} - picture.height) >> 1;
    const int64_t span = int64_t{picture.width} - 2 * left;
    if (size == 0 || picture.height == 0 || span <= 0)
        return thumb;
    for (uint32 y = 0; y < size; ++y)
        for (uint32 x = 0; x < size; ++x)
        {
            const int64_t sx = left + int64_t{x} * span / size;
            const int64_t sy = int64_t{y} * picture.height / size;
            if (sx < 0 || sx >= int64_t{picture.width})
                continue;
            std::memcpy(thumb.rgb.data() + (std::size_t{y} * size + x) * 3u,
                        picture.rgb.data() + (std::size_t(sy) * picture.width + std::size_t(sx)) * 3u, 3);
        }
    return thumb;
}

bool ScreenshotWriter::WritePng(const WString& file, const Picture& picture)
{
    std::vector<std::uint8_t> bytes;
    return picture.width && picture.height && EncodePng(picture, bytes) &&
           win32::WriteFileReplace(std::u16string_view(file.data(), file.size()), bytes.data(), bytes.size());
}

bool ScreenshotWriter::SaveSurface(IDirect3DSurface9* source, const WString& path, bool thumbnail)
{
    if (!source)
        return false;
    const WString file = path + m_Extension;
    Picture picture;
    bool written = ReadSurface(source, picture);
    if (written && thumbnail)
        picture = CutThumbnail(picture, m_uThumbnailSize);
    written = written && WritePng(file, picture);
    if (!written)
        LogWriteFailure(file);
    return true;
}

void ScreenshotWriter::QueueSave(const WString& path, IDirect3DSurface9* source)
{
    Picture picture;
    if (!IsIdle() || !ReadSurface(source, picture))
        return;
    m_QueuedFile = path + m_Extension;
    m_bWorkerDone = false;
    m_bWorkerFailed = false;
    m_Worker = std::thread(
        [this, file = m_QueuedFile, picture = std::move(picture)]
        {
            m_bWorkerFailed = !WritePng(file, picture);
            m_bWorkerDone = true;
        });
}
