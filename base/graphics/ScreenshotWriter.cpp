/*
 * Turns a rendered surface into a picture file, on the calling thread or through a worker. For a
 * queued save, QueueSave copies the frame into m_pCapture and reads it into m_Picture, Resume
 * opens the gate, and ThreadMain encodes the picture. IsIdle has to be asked afterwards, because a
 * finished worker stays joinable and QueueSave turns down new work until it is joined. The worker
 * reads the format without a lock, so SetFormatWord must not run while one exists.
 */
#include "base/graphics/ScreenshotWriter.h"

#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/D3DXImageSave.h"

namespace
{
const char16_t kScreenshotLog[] = u"ScreenshotWriter";

struct FormatWord
{
    const char* word;
    ScreenshotWriter::Format format;
};
// The words are in lower case because SetFormatWord lowers its input before comparing.
constexpr FormatWord kFormatWords[] = {
    {"bmp", ScreenshotWriter::FORMAT_BMP}, {"jpg", ScreenshotWriter::FORMAT_JPG},
    {"tga", ScreenshotWriter::FORMAT_TGA}, {"png", ScreenshotWriter::FORMAT_PNG},
    {"dds", ScreenshotWriter::FORMAT_DDS},
};

// A render-target texture of one level in X8R8G8B8 and the default pool.
IDirect3DTexture9* CreateTarget(IDirect3DDevice9* device, uint32 width, uint32 height)
{
    // StretchRect needs a render target to write to here, and Direct3D 9 allows that usage only in
    // the default pool.
    IDirect3DTexture9* texture = nullptr;
    if (!device || width == 0 || height == 0 ||
        FAILED(device->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                                     &texture, nullptr)))
        return nullptr;
    return texture;
}

IDirect3DSurface9* LevelZero(IDirect3DTexture9* texture)
{
    // GetSurfaceLevel adds a reference, so the caller owns the surface and has to release it.
    IDirect3DSurface9* surface = nullptr;
    if (!texture || FAILED(texture->GetSurfaceLevel(0, &surface)))
        return nullptr;
    return surface;
}
} // namespace

ScreenshotWriter::ScreenshotWriter()
{
    ReadSettings();
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    // Set before CreateCaptureTexture, which compares the renderer's device with it. Without a
    // Direct3D 9 renderer it is null, no capture texture is made and QueueSave does nothing.
    m_pDevice = renderer ? renderer->GetD3DDevice() : nullptr;
    CreateCaptureTexture();
}

ScreenshotWriter::~ScreenshotWriter()
{
    // A worker still at its gate or writing is let through and joined before the texture goes.
    Finish();
    ReleaseCaptureTexture();
}

void ScreenshotWriter::ReadSettings()
{
    // Without a data service (tools, tests) the defaults hold; none is made here.
    if (!DataImpl::Exists() || !Config::Exists(u"screenshot", u"."))
        return;
    Config config(u"screenshot", u".");
    // The current size is handed over as the fallback value.
    m_uThumbnailSize = config.GetValue<uint32>("texturesize", nullptr, m_uThumbnailSize);
    SetFormatWord(config.GetValue<String>("textureformat", nullptr, String("png")));
}

void ScreenshotWriter::SetFormatWord(const String& word)
{
    const String lower = ToLowerAZ(word);
    const auto known = std::find_if(std::begin(kFormatWords), std::end(kFormatWords),
                                    [&](const FormatWord& entry) { return lower == entry.word; });
    // "JPG" gives FORMAT_JPG with ".jpg"; "gif" gives PNG data in a file ending in ".gif".
    m_eFormat = known != std::end(kFormatWords) ? known->format : FORMAT_PNG;
    m_Extension = u"." + ToWide(lower);
    if (known == std::end(kFormatWords))
        ErrorAt(kScreenshotLog, __LINE__)
            ->ConsoleFormat(u"screenshot: unknown textureformat #, PNG data is written", ToWide(word));
}

void ScreenshotWriter::CreateCaptureTexture()
{
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    // The device is not taken anew here: a renderer running on a different one gets no capture
    // texture.
    if (renderer && renderer->GetD3DDevice() == m_pDevice)
        m_pCapture = CreateTarget(m_pDevice, renderer->GetWidth(), renderer->GetHeight());
}

void ScreenshotWriter::ReleaseCaptureTexture()
{
    if (m_pCapture)
        m_pCapture->Release();
    // The null tells OnDeviceReset that a texture has to be made again, and makes a second release
    // harmless.
    m_pCapture = nullptr;
}

bool ScreenshotWriter::OnDeviceReset(bool lost)
{
    // Direct3D 9 cannot reset a device while default-pool resources are alive, so the capture
    // texture has to go on loss.
    if (lost)
    {
        Finish();
        ReleaseCaptureTexture();
    }
    else if (!m_pCapture)
        CreateCaptureTexture();
    return true;
}

bool ScreenshotWriter::SaveFile(IDirect3DSurface9* surface, const WString& file)
{
    // The cast relies on Format having the same numbers as D3DXIMAGE_FILEFORMAT. The two nulls
    // mean no palette and the whole surface.
    const bool saved = SUCCEEDED(D3DXSaveSurfaceToFileW(file.c_str(), static_cast<D3DXIMAGE_FILEFORMAT>(m_eFormat),
                                                        surface, nullptr, nullptr));
    if (!saved)
        ErrorAt(kScreenshotLog, __LINE__)->ConsoleFormat(u"Screenshot not written: #", file);
    return saved;
}

bool ScreenshotWriter::SaveThumbnail(IDirect3DSurface9* source, const WString& file)
{
    D3DSURFACE_DESC desc;
    if (FAILED(source->GetDesc(&desc)))
        return false;
    d3d9::UniquePtr<IDirect3DTexture9> texture(CreateTarget(m_pDevice, m_uThumbnailSize, m_uThumbnailSize));
    // LevelZero passes a null texture on as a null surface, so the one test below covers both
    // failures.
    d3d9::UniquePtr<IDirect3DSurface9> surface(LevelZero(texture.get()));
    if (!surface)
    {
        ErrorAt(kScreenshotLog, __LINE__)->ConsoleFormat(u"Screenshot thumbnail of # pixels not made", m_uThumbnailSize);
        return false;
    }
    // The centred square: a frame taller than wide is cut in height, never read outside.
    const uint32 side = std::min(desc.Width, desc.Height);
    // A 1920 × 1080 frame has side 1080 and gives the rectangle (420, 0)-(1500, 1080).
    const win32::RECT middle{int32((desc.Width - side) / 2), int32((desc.Height - side) / 2),
                             int32((desc.Width + side) / 2), int32((desc.Height + side) / 2)};
    if (FAILED(m_pDevice->StretchRect(source, &middle, surface.get(), nullptr, D3DTEXF_LINEAR)))
        return false;
    return SaveFile(surface.get(), file);
}

bool ScreenshotWriter::SaveSurface(IDirect3DSurface9* source, const WString& path, bool thumbnail)
{
    if (!source)
        return false;
    const WString file = path + m_Extension;
    return thumbnail ? SaveThumbnail(source, file) : SaveFile(source, file);
}

void ScreenshotWriter::QueueSave(const WString& path, IDirect3DSurface9* source)
{
    // A joinable worker may still be reading m_Picture, and assigning over a joinable std::thread
    // ends the program. The request is dropped, not kept for later.
    if (!source || !m_pCapture || m_Worker.joinable())
        return;
    d3d9::UniquePtr<IDirect3DSurface9> capture(LevelZero(m_pCapture));
    // The frame is copied and read back on the calling thread, so the source may be drawn over as
    // soon as this returns.
    if (!capture || FAILED(m_pDevice->StretchRect(source, nullptr, capture.get(), nullptr, D3DTEXF_LINEAR)) ||
        !d3d9::ReadSurfaceImage(capture.get(), nullptr, m_Picture, m_bPictureAlpha))
        return;
    m_FileName = path + m_Extension;
    // These are reset before the thread exists, so no lock is needed; starting the thread makes
    // them visible to it.
    m_bGateOpen = false;
    m_bWorkerDone = false;
    m_iWorkerResult = 0;
    m_Worker = std::thread(
        [this]
        {
            {
                std::unique_lock<std::mutex> lock(m_GateMutex);
                // The predicate covers a Resume that came before the wait, as well as spurious
                // wake-ups.
                m_Gate.wait(lock, [this] { return m_bGateOpen; });
            }
            m_iWorkerResult = ThreadMain(this);
            // Stored last, so once IsIdle sees it the result is in place and the join hardly
            // waits.
            m_bWorkerDone = true;
        });
}

void ScreenshotWriter::Resume()
{
    {
        // Changing the flag under the mutex keeps the notification from falling between the
        // worker's test and its sleep.
        std::lock_guard<std::mutex> lock(m_GateMutex);
        m_bGateOpen = true;
    }
    m_Gate.notify_all();
}

int ScreenshotWriter::ThreadMain(ScreenshotWriter* writer)
{
    if (!writer)
        return 0;
    return SUCCEEDED(d3d9::SaveImageToFile(writer->m_FileName.c_str(),
                                           static_cast<D3DXIMAGE_FILEFORMAT>(writer->m_eFormat), writer->m_Picture,
                                           writer->m_bPictureAlpha))
               ? 1
               : 0;
}

bool ScreenshotWriter::IsIdle()
{
    if (!m_Worker.joinable())
        return true;
    // This neither waits nor opens the gate: a worker held there keeps the answer false until
    // Resume is called.
    if (!m_bWorkerDone.load())
        return false;
    Finish();
    return true;
}

void ScreenshotWriter::Finish()
{
    if (!m_Worker.joinable())
        return;
    // The gate must open before the join, or a worker waiting there would block this thread
    // forever.
    Resume();
    m_Worker.join();
    if (m_iWorkerResult.load() == 0)
        ErrorAt(kScreenshotLog, __LINE__)->ConsoleFormat(u"Screenshot not written: #", m_FileName);
    // Only after the join may the picture be dropped; this frees the frame's memory until the next
    // screenshot.
    m_Picture = d3d9::DecodedImage();
}
