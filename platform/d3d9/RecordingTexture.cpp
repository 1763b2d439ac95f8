/*
 * Builds a texture's chain of level surfaces and answers the texture calls by passing them to the
 * right level. Each recorded call holds the device's guard, finds its surface through Level, works
 * out the result and then records one transcript line with it, so refused calls are recorded too.
 * The levels are made in the constructor and stay the same afterwards.
 */
#include "platform/d3d9/RecordingTexture.h"

#include <algorithm>

#include "platform/d3d9/RecordingSurface.h"

RecordingTexture::RecordingTexture(RecordingDevice& device, std::string name, std::uint32_t width,
                                   std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                                   D3DFORMAT format, D3DPOOL pool)
    : RecordingObject(device, RecordingDevice::Kind::Texture, std::move(name), pool == D3DPOOL_DEFAULT, true)
{
    for (std::uint32_t level = 0; level < levels; ++level)
    {
        D3DSURFACE_DESC desc;
        desc.Format = format;
        desc.Usage = usage;
        desc.Pool = pool;
        // A side that has shrunk to nothing stays at 1: at level 5 a 64x16 texture gives 64 >> 5 =
        // 2 and 16 >> 5 = 0, so 2x1.
        desc.Width = std::max(width >> level, 1u);
        desc.Height = std::max(height >> level, 1u);
        m_levels.push_back(
            std::make_unique<RecordingSurface>(device, GetName() + "." + std::to_string(level), desc, this));
    }
}

// Defined here, where RecordingSurface is a complete type: the header only declares it, and
// unique_ptr needs the whole type to delete the levels.
RecordingTexture::~RecordingTexture() = default;

RecordingSurface* RecordingTexture::Level(std::uint32_t level) const
{
    // A level past the end gives null, which the callers turn into D3DERR_INVALIDCALL. No lock is
    // taken here; the recorded calls already hold the guard.
    return level < m_levels.size() ? m_levels[level].get() : nullptr;
}

std::uint32_t RecordingTexture::GetLevelCount()
{
    auto lock = Device().Guard();
    Record(D3DTranscript::Call::GetLevelCount, [](D3DTranscript::Line&) {});
    return static_cast<std::uint32_t>(m_levels.size());
}

HRESULT RecordingTexture::GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc)
{
    auto lock = Device().Guard();
    RecordingSurface* surface = Level(level);
    const HRESULT result = surface && desc ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        *desc = surface->Desc();
    Record(D3DTranscript::Call::GetLevelDesc,
           [&](D3DTranscript::Line& line) { line.Number(level).Result(result); });
    return result;
}

HRESULT RecordingTexture::GetSurfaceLevel(std::uint32_t level, IDirect3DSurface9** out)
{
    auto lock = Device().Guard();
    RecordingSurface* surface = Level(level);
    const HRESULT result = surface && out ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
    {
        // The caller's reference, which it must release. The surface passes it on to the texture,
        // so a held level keeps the whole texture alive.
        surface->AddRef();
        *out = surface;
    }
    Record(D3DTranscript::Call::GetSurfaceLevel, [&](D3DTranscript::Line& line)
           { line.Number(level).Made(result, surface ? surface->GetName() : ""); });
    return result;
}

HRESULT RecordingTexture::LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const win32::RECT* rect,
                                   std::uint32_t flags)
{
    auto lock = Device().Guard();
    RecordingSurface* surface = Level(level);
    // LockBits and not the surface's LockRect, so that the transcript shows the texture's call
    // alone. The flags go into the transcript and have no effect on the lock.
    const HRESULT result = surface ? surface->LockBits(locked, rect) : D3DERR_INVALIDCALL;
    Record(D3DTranscript::Call::LockRect,
           [&](D3DTranscript::Line& line) { line.Number(level).Rect(rect).Hex(flags).Result(result); });
    return result;
}

HRESULT RecordingTexture::UnlockRect(std::uint32_t level)
{
    auto lock = Device().Guard();
    RecordingSurface* surface = Level(level);
    const HRESULT result = surface ? surface->UnlockBits() : D3DERR_INVALIDCALL;
    Record(D3DTranscript::Call::UnlockRect,
           [&](D3DTranscript::Line& line) { line.Number(level).Result(result); });
    return result;
}
