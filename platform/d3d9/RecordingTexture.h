/*
 * Declares a texture that owns its level surfaces and reaches them by index, both for the
 * interface's calls and for code that needs the RecordingSurface itself.
 */
#pragma once
// A texture of the recording device: one surface per level ("TEX1.0", "TEX1.1", ...), each
// sharing the texture's reference count.
#include <memory>
#include <vector>

#include "platform/d3d9/RecordingObject.h"

class RecordingSurface;

class RecordingTexture : public RecordingObject<IDirect3DTexture9>
{
public:
    RecordingTexture(RecordingDevice& device, std::string name, std::uint32_t width, std::uint32_t height,
                     std::uint32_t levels, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool);
    ~RecordingTexture() override;

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    std::uint32_t GetLevelCount() override;
    HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) override;
    // On success the caller owns one reference; on failure the out pointer is left as it was.
    HRESULT GetSurfaceLevel(std::uint32_t level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const win32::RECT* rect,
                     std::uint32_t flags) override;
    HRESULT UnlockRect(std::uint32_t level) override;

    // Null past the last level. Adds no reference, so the pointer is good only while the texture
    // lives.
    RecordingSurface* Level(std::uint32_t level) const;

private:
    // Index is the level, 0 the largest.
    std::vector<std::unique_ptr<RecordingSurface>> m_levels;
};
