#pragma once
// A surface of the OpenGL device: a block of memory (plain surfaces, levels of ordinary
// textures), a framebuffer object (the back buffer, the level of a render-target texture)
// or a depth/stencil renderbuffer. A surface that belongs to a container (a texture's
// level, the device's back buffer and depth surface) passes AddRef and Release on to it.
// Locking a framebuffer reads it back, rows top-first.
#include <atomic>
#include <vector>

#include "platform/d3d9/SurfaceDeviceContext.h"
#include "platform/d3d9/gl/GlObject.h"

class GlTexture;

class GlSurface : public GlObject<IDirect3DSurface9>
{
public:
    enum class Kind : std::uint8_t
    {
        Memory,
        Level,
        BackBuffer,
        Depth,
    };

    // container null: a surface of its own.
    GlSurface(GlDevice& device, Kind kind, const D3DSURFACE_DESC& desc, IUnknown* container);
    ~GlSurface() override;

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const win32::RECT* rect, std::uint32_t flags) override;
    HRESULT UnlockRect() override;
    HRESULT GetDC(win32::DeviceContext** dc) override { return m_DeviceContext.Get(*this, dc); }
    HRESULT ReleaseDC(win32::DeviceContext* dc) override { return m_DeviceContext.Release(*this, dc); }

    // Makes the OpenGL object behind a back buffer, a depth surface or a texture target;
    // false when it cannot be made complete.
    bool MakeFramebuffer(GLuint colourTexture);
    bool MakeRenderbuffer();
    // A level of an ordinary texture: where its bytes go on UnlockRect.
    void SetTextureLevel(GlTexture* texture, std::uint32_t level);

    Kind GetKind() const { return m_kind; }
    const D3DSURFACE_DESC& Desc() const { return m_desc; }
    GLuint Framebuffer() const { return m_framebuffer; }
    GLuint Renderbuffer() const { return m_renderbuffer; }
    // Texture targets keep their rows top-first: they are drawn with y negated.
    bool Flipped() const { return m_kind == Kind::Level; }
    // The OpenGL depth renderbuffer attached to the framebuffer now (kept by the device).
    GLuint& AttachedDepth() { return m_attachedDepth; }
    std::uint8_t* Bits() { return m_bits.data(); }
    // The ordinary texture whose level this is, or null.
    GlTexture* Texture() const { return m_texture; }
    std::uint32_t LevelIndex() const { return m_level; }
    std::uint32_t Pitch() const { return m_pitch; }
    std::uint32_t HandedOut() const { return m_handedOut.load(); }

private:
    // Reads the framebuffer into the memory, top row first.
    bool ReadBack();

    Kind m_kind;
    D3DSURFACE_DESC m_desc;
    IUnknown* m_container;
    std::atomic<std::uint32_t> m_handedOut{0};
    std::vector<std::uint8_t> m_bits;
    std::uint32_t m_pitch = 0;
    bool m_locked = false;
    GLuint m_framebuffer = 0;
    GLuint m_colour = 0; // the back buffer's colour renderbuffer
    GLuint m_renderbuffer = 0;
    GLuint m_attachedDepth = 0;
    GlTexture* m_texture = nullptr;
    std::uint32_t m_level = 0;
    SurfaceDeviceContext m_DeviceContext;
};
