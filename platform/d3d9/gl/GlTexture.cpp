/*
 * Builds an OpenGL texture from one GlSurface per mip level and answers the Direct3D texture calls
 * through those surfaces. The constructor makes only the levels; Create must follow it, as it
 * makes the OpenGL name that Upload writes to. Locking and unlocking go to the level's surface,
 * which was told its texture and level number so that its bytes can come back through Upload. A
 * render target skips that link and gets a framebuffer on level 0 instead.
 */
#include "platform/d3d9/gl/GlTexture.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/gl/GlFormat.h"
#include "platform/d3d9/gl/GlSurface.h"

GlTexture::GlTexture(GlDevice& device, std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                     std::uint32_t usage, D3DFORMAT format, D3DPOOL pool)
    : GlObject<IDirect3DTexture9>(device, true), m_usage(usage), m_format(format)
{
    // 0xFFFFFFFF marks a sampler value as not yet given to OpenGL.
    std::fill(std::begin(m_sampling.values), std::end(m_sampling.values), 0xFFFFFFFFu);
    for (std::uint32_t level = 0; level < levels; ++level)
    {
        D3DSURFACE_DESC desc;
        desc.Format = format;
        desc.Type = D3DRTYPE_SURFACE;
        desc.Usage = usage;
        desc.Pool = pool;
        // Each level halves the size but stops at 1: a 256x64 texture has level 7 at 2x1, since 64
        // >> 7 is 0.
        desc.Width = std::max(width >> level, 1u);
        desc.Height = std::max(height >> level, 1u);
        m_levels.push_back(std::make_unique<GlSurface>(device, GlSurface::Kind::Level, desc, this));
        if (!(usage & D3DUSAGE_RENDERTARGET))
            m_levels.back()->SetTextureLevel(this, level);
    }
    device.Track(this, pool == D3DPOOL_DEFAULT);
}

// The levels go first, while the device and the OpenGL texture still exist. m_name is still 0 if
// Create never got as far as making it.
GlTexture::~GlTexture()
{
    m_levels.clear();
    Device().Untrack(this);
    Device().ForgetTexture(this);
    Device().DeleteTexture(m_name);
}

bool GlTexture::Create()
{
    const GlFormat format = GlFormat::Of(m_format);
    if (!format.internalFormat || format.depth)
        return false;
    glGenTextures(1, &m_name);
    Device().BindForUpdate(m_name);
    // OpenGL expects a full mip chain by default; without this limit a texture with fewer levels
    // would count as incomplete when sampled with mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(m_levels.size() - 1));
    // A target passes null, which reserves storage without defining its contents.
    for (std::uint32_t level = 0; level < m_levels.size(); ++level)
        Upload(level, (m_usage & D3DUSAGE_RENDERTARGET) ? nullptr : m_levels[level]->Bits());
    if (glGetError() != GL_NO_ERROR)
        return false;
    if (m_usage & D3DUSAGE_RENDERTARGET)
        return m_levels[0]->MakeFramebuffer(m_name);
    return true;
}

// Redefines the whole level, not just a locked part. Before Create there is no name, so the call
// does nothing.
void GlTexture::Upload(std::uint32_t level, const std::uint8_t* bytes)
{
    if (!m_name || level >= m_levels.size())
        return;
    const GlFormat format = GlFormat::Of(m_format);
    const D3DSURFACE_DESC& desc = m_levels[level]->Desc();
    Device().BindForUpdate(m_name);
    const auto width = static_cast<GLsizei>(desc.Width);
    const auto height = static_cast<GLsizei>(desc.Height);
    const auto lod = static_cast<GLint>(level);
    if (format.compressed)
    {
        const auto size =
            static_cast<GLsizei>(d3d9::RowBytes(m_format, desc.Width) * d3d9::RowCount(m_format, desc.Height));
        glCompressedTexImage2D(GL_TEXTURE_2D, lod, format.internalFormat, width, height, 0, size, bytes);
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, lod, static_cast<GLint>(format.internalFormat), width, height, 0, format.format,
                 format.type, bytes);
}

std::uint32_t GlTexture::GetLevelCount()
{
    return static_cast<std::uint32_t>(m_levels.size());
}

GlSurface* GlTexture::Level(std::uint32_t level) const
{
    return level < m_levels.size() ? m_levels[level].get() : nullptr;
}

HRESULT GlTexture::GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc)
{
    GlSurface* surface = Level(level);
    if (!surface || !desc)
        return D3DERR_INVALIDCALL;
    *desc = surface->Desc();
    return D3D_OK;
}

// On a bad level the caller's pointer is set to null before the error returns. The reference taken
// here goes to this texture, the surface's container.
HRESULT GlTexture::GetSurfaceLevel(std::uint32_t level, IDirect3DSurface9** surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = Level(level);
    if (!*surface)
        return D3DERR_INVALIDCALL;
    (*surface)->AddRef();
    return D3D_OK;
}

HRESULT GlTexture::LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const win32::RECT* rect,
                            std::uint32_t flags)
{
    GlSurface* surface = Level(level);
    return surface ? surface->LockRect(locked, rect, flags) : D3DERR_INVALIDCALL;
}

HRESULT GlTexture::UnlockRect(std::uint32_t level)
{
    GlSurface* surface = Level(level);
    return surface ? surface->UnlockRect() : D3DERR_INVALIDCALL;
}
