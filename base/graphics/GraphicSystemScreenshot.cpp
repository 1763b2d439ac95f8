// GraphicSystemImpl: screenshots of the back buffer.
#include <cstdio>
#include <cstring>

#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/ScreenshotWriter.h"
#include "base/utils/UserFolders.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/main/NiTexture.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DXImageSave.h"

namespace
{
// The user folder screenshots go to.
constexpr uint32 kScreenshotFolder = 7;

// Null means the system time; TakeScreenshot asks this clock whenever one is set.
GraphicSystemImpl::ScreenshotClock g_screenshotClock = nullptr;

WString Stamp(const char* format, int a, int b, int c)
{
    // Room for 15 characters and the terminator: the date takes 8 and the time with its underscore
    // 7. Anything longer would be cut by snprintf.
    char text[16];
    std::snprintf(text, sizeof text, format, a, b, c);
    WString out;
    for (const char* at = text; *at; ++at)
        out += static_cast<char16_t>(*at);
    return out;
}

// The back buffer into level 0 of a lockable 32-bit texture, scaled to it.
void CopyIntoTexture(IDirect3DSurface9* backBuffer, NiTexture* texture)
{
    const auto* data = texture ? dynamic_cast<const NiDX9TextureData*>(texture->GetRendererData()) : nullptr;
    IDirect3DBaseTexture9* base = data ? data->GetD3DTexture() : nullptr;
    // Cube and volume textures are turned away before the cast to a plain 2D texture.
    if (!base || base->GetType() != D3DRTYPE_TEXTURE)
        return;
    auto* d3d = static_cast<IDirect3DTexture9*>(base);
    D3DSURFACE_DESC desc;
    d3d9::DecodedImage picture;
    bool alpha = false;
    // Both accepted formats have four bytes per texel, which the row copy below counts on.
    if (d3d->GetLevelDesc(0, &desc) != D3D_OK ||
        (desc.Format != D3DFMT_X8R8G8B8 && desc.Format != D3DFMT_A8R8G8B8) ||
        !d3d9::ReadSurfaceImage(backBuffer, nullptr, picture, alpha))
        return;
    const d3d9::DecodedImage scaled = d3d9::StretchImage(picture, desc.Width, desc.Height);
    D3DLOCKED_RECT locked;
    if (d3d->LockRect(0, &locked, nullptr, 0) != D3D_OK)
        return;
    // Copied row by row because the locked pitch may be wider than the picture: at width 100 a row
    // has 400 bytes, and with a pitch of 512 row 2 goes from offset 800 to offset 1024.
    for (uint32 y = 0; y < desc.Height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + std::size_t{y} * locked.Pitch,
                    scaled.pixels.data() + std::size_t{y} * desc.Width, std::size_t{desc.Width} * 4u);
    d3d->UnlockRect(0);
}
} // namespace

void GraphicSystemImpl::SetScreenshotClock(ScreenshotClock clock)
{
    g_screenshotClock = clock;
}

// The stamp is always part of the name in the user folder, as in prefix_stamp. In a given folder
// the prefix alone is the name and the stamp only stands in for an empty one, so the same folder
// and prefix give the same path again.
WString GraphicSystemImpl::ScreenshotPath(const WString& folder, const WString& prefix, const std::tm& local)
{
    // tm_year counts from 1900 and tm_mon from 0, so 101 and 0 are written as 2001 and 01.
    const WString stamp = Stamp("%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
                          Stamp("_%02d%02d%02d", local.tm_hour, local.tm_min, local.tm_sec);
    if (folder.empty())
        return GetUserFolder(kScreenshotFolder, true) + (prefix.empty() ? WString() : prefix + u"_") + stamp;
    return folder + u"\\" + (prefix.empty() ? stamp : prefix);
}

// A busy writer drops the whole request, the copy into the caller's texture included. Without a
// writer the texture is still filled, but no file is made.
void GraphicSystemImpl::TakeScreenshot(const ScreenshotRequest& request, const WString& folder,
                                       const WString& prefix)
{
    // 1. Skipped while the previous write runs.
    if (m_pScreenshotWriter && !m_pScreenshotWriter->IsIdle())
        return;
    // 2. The back buffer.
    IDirect3DSurface9* backBuffer = nullptr;
    if (!m_pDevice || m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer) != D3D_OK || !backBuffer)
        return;
    // GetBackBuffer hands out a reference; this holder releases it on every return below.
    d3d9::UniquePtr<IDirect3DSurface9> held(backBuffer);
    // 3. Into the caller's texture.
    if (request.m_spTarget)
        CopyIntoTexture(backBuffer, request.m_spTarget);
    // 4. The file, now or on the writer's worker.
    if (request.m_bNoFile || !m_pScreenshotWriter)
        return;
    const std::time_t now = g_screenshotClock ? g_screenshotClock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const WString path = ScreenshotPath(folder, prefix, local);
    if (request.m_bSynchronous)
        m_pScreenshotWriter->SaveSurface(backBuffer, path, request.m_bThumbnail);
    else
        m_pScreenshotWriter->QueueSave(path, backBuffer);
}
