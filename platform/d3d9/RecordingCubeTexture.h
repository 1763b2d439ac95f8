/*
 * Declares a texture that owns its surfaces and reaches them through Face by face and level. The
 * Direct3D calls take both from the caller, and Face is public as well, as a plain lookup that
 * adds no reference and records nothing.
 */
#pragma once
// A cube texture of the recording device: six faces of the same levels, one surface each
// ("CUBE1.<face>.<level>"), each sharing the texture's reference count.
#include <memory>
#include <vector>

#include "platform/d3d9/RecordingObject.h"

class RecordingSurface;

class RecordingCubeTexture : public RecordingObject<IDirect3DCubeTexture9>
{
public:
    RecordingCubeTexture(RecordingDevice& device, std::string name, std::uint32_t edgeLength,
                         std::uint32_t levels, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool);
    // Defined in the .cpp, where RecordingSurface is a complete type, as destroying the
    // unique_ptrs needs.
    ~RecordingCubeTexture() override;

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_CUBETEXTURE; }
    std::uint32_t GetLevelCount() override;
    HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) override;
    HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, std::uint32_t level,
                              IDirect3DSurface9** surface) override;
    HRESULT LockRect(D3DCUBEMAP_FACES face, std::uint32_t level, D3DLOCKED_RECT* locked,
                     const win32::RECT* rect, std::uint32_t flags) override;
    HRESULT UnlockRect(D3DCUBEMAP_FACES face, std::uint32_t level) override;

    RecordingSurface* Face(std::uint32_t face, std::uint32_t level) const;

private:
    std::uint32_t m_levelCount;
    std::vector<std::unique_ptr<RecordingSurface>> m_surfaces; // face-major
};
