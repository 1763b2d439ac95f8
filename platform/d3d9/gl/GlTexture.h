#pragma once
// A texture of the OpenGL device: an OpenGL texture with one surface per level. Ordinary
// textures keep each level's bytes and send a level when it is unlocked; a render-target
// texture (one level) draws through a framebuffer object, rows top-first.
#include <memory>
#include <vector>

#include "platform/d3d9/gl/GlObject.h"

class GlSurface;

class GlTexture : public GlObject<IDirect3DTexture9>
{
public:
    // The sampler values last given to the OpenGL texture (0xFFFFFFFF: none yet).
    struct Sampling
    {
        std::uint32_t values[14];
    };

    GlTexture(GlDevice& device, std::uint32_t width, std::uint32_t height, std::uint32_t levels,
              std::uint32_t usage, D3DFORMAT format, D3DPOOL pool);
    ~GlTexture() override;
    // Makes the OpenGL texture (and the framebuffer of a target); false when it cannot be
    // made or the framebuffer is incomplete.
    bool Create();

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    std::uint32_t GetLevelCount() override;
    HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(std::uint32_t level, IDirect3DSurface9** surface) override;
    HRESULT LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const win32::RECT* rect,
                     std::uint32_t flags) override;
    HRESULT UnlockRect(std::uint32_t level) override;

    // Sends one level's bytes to the OpenGL texture.
    void Upload(std::uint32_t level, const std::uint8_t* bytes);
    GLuint Name() const { return m_name; }
    Sampling& LastSampling() { return m_sampling; }
    GlSurface* Level(std::uint32_t level) const;

private:
    std::vector<std::unique_ptr<GlSurface>> m_levels;
    std::uint32_t m_usage;
    D3DFORMAT m_format;
    GLuint m_name = 0;
    Sampling m_sampling;
};
