/*
 * Keeps a surface's pixels in m_bits, the copy in memory that a lock hands out, beside the OpenGL
 * objects made for it. LockRect refreshes that copy from the framebuffer when there is one, and
 * UnlockRect passes it to the texture level set by SetTextureLevel. A surface inside a container
 * leaves its reference count to the container; one without is counted on its own and tracked by
 * the device.
 */
#include "platform/d3d9/gl/GlSurface.h"

#include <cstring>

#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/gl/GlFormat.h"
#include "platform/d3d9/gl/GlTexture.h"

GlSurface::GlSurface(GlDevice& device, Kind kind, const D3DSURFACE_DESC& desc, IUnknown* container)
    : GlObject<IDirect3DSurface9>(device, container == nullptr), m_kind(kind), m_desc(desc), m_container(container)
{
    m_pitch = d3d9::RowBytes(desc.Format, desc.Width);
    // Depth surfaces get no copy in memory, which is why LockRect refuses them. The pitch is
    // widened before multiplying, so the size is not cut to 32 bits.
    if (kind != Kind::Depth)
        m_bits.assign(std::size_t{m_pitch} * d3d9::RowCount(desc.Format, desc.Height), 0);
    if (!container)
        device.Track(this, desc.Pool == D3DPOOL_DEFAULT);
}

GlSurface::~GlSurface()
{
    if (!m_container)
        Device().Untrack(this);
    Device().DeleteFramebuffer(m_framebuffer);
    Device().DeleteRenderbuffer(m_colour);
    Device().DeleteRenderbuffer(m_renderbuffer);
    Device().ForgetSurface(this);
}

std::uint32_t GlSurface::AddRef()
{
    if (!m_container)
        return D3DDeviceChild::AddRef();
    ++m_handedOut;
    return m_container->AddRef();
}

std::uint32_t GlSurface::Release()
{
    if (!m_container)
        return D3DDeviceChild::Release();
    // Counted down before the container's Release, because that call may destroy this surface
    // along with the container.
    if (m_handedOut > 0)
        --m_handedOut;
    return m_container->Release();
}

HRESULT GlSurface::GetDesc(D3DSURFACE_DESC* desc)
{
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = m_desc;
    return D3D_OK;
}

bool GlSurface::MakeRenderbuffer()
{
    const GlFormat format = GlFormat::Of(m_desc.Format);
    if (!format.internalFormat)
        return false;
    glGenRenderbuffers(1, &m_renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format.internalFormat, static_cast<GLsizei>(m_desc.Width),
                          static_cast<GLsizei>(m_desc.Height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

// Colour goes to level 0 of the given texture, or to a renderbuffer made here when colourTexture
// is 0. After an incomplete result the names stay in the members, and the destructor hands them to
// the device for deletion.
bool GlSurface::MakeFramebuffer(GLuint colourTexture)
{
    const GlFormat format = GlFormat::Of(m_desc.Format);
    if (!format.internalFormat || format.compressed || format.depth)
        return false;
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    if (colourTexture)
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    else
    {
        glGenRenderbuffers(1, &m_colour);
        glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
        glRenderbufferStorage(GL_RENDERBUFFER, format.internalFormat, static_cast<GLsizei>(m_desc.Width),
                              static_cast<GLsizei>(m_desc.Height));
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    }
    const bool complete = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    Device().RestoreFramebuffer();
    // Success is judged by completeness alone; pending errors are cleared so that a later
    // glGetError check does not report them as its own.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    return complete;
}

void GlSurface::SetTextureLevel(GlTexture* texture, std::uint32_t level)
{
    m_texture = texture;
    m_level = level;
}

bool GlSurface::ReadBack()
{
    const GlFormat format = GlFormat::Of(m_desc.Format);
    if (!m_framebuffer || !format.format || format.compressed)
        return false;
    const std::uint32_t bytes = d3d9::FindFormat(m_desc.Format)->bits / 8u;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    // The row length counts pixels, not bytes: a pitch of 1024 at 4 bytes a pixel gives 256.
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(m_pitch / bytes));
    glReadPixels(0, 0, static_cast<GLsizei>(m_desc.Width), static_cast<GLsizei>(m_desc.Height), format.format,
                 format.type, m_bits.data());
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL reads rows bottom-first; only texture targets already hold them top-first.
    if (!Flipped())
    {
        std::vector<std::uint8_t> row(m_pitch);
        // With 5 rows, 0 and 4 change places, then 1 and 3, and the middle row stays.
        for (std::uint32_t top = 0, bottom = m_desc.Height - 1; top < bottom; ++top, --bottom)
        {
            std::memcpy(row.data(), m_bits.data() + std::size_t{top} * m_pitch, m_pitch);
            std::memcpy(m_bits.data() + std::size_t{top} * m_pitch, m_bits.data() + std::size_t{bottom} * m_pitch,
                        m_pitch);
            std::memcpy(m_bits.data() + std::size_t{bottom} * m_pitch, row.data(), m_pitch);
        }
    }
    return glGetError() == GL_NO_ERROR;
}

HRESULT GlSurface::LockRect(D3DLOCKED_RECT* locked, const win32::RECT* rect, std::uint32_t)
{
    if (Device().Refused("LockRect"))
        return D3DERR_INVALIDCALL;
    if (!locked || m_locked || m_kind == Kind::Depth)
        return D3DERR_INVALIDCALL;
    const d3d9::FormatInfo* info = d3d9::FindFormat(m_desc.Format);
    if (!info || info->bits == 0)
        return D3DERR_INVALIDCALL;
    win32::RECT area{0, 0, static_cast<std::int32_t>(m_desc.Width), static_cast<std::int32_t>(m_desc.Height)};
    if (rect)
    {
        // right and bottom are exclusive, so a rectangle with left equal to right is empty and
        // refused.
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            rect->right > area.right || rect->bottom > area.bottom)
            return D3DERR_INVALIDCALL;
        area = *rect;
    }
    if (m_framebuffer)
        Device().UseBackBufferObject(this);
    // The whole surface is read whatever the rectangle, since drawing may have changed pixels that
    // m_bits does not show yet.
    if (m_framebuffer && !ReadBack())
        return D3DERR_INVALIDCALL;
    std::size_t offset = 0;
    // Compressed formats are addressed in blocks of 4 by 4 pixels: with a pitch of 128 and 8-byte
    // blocks, left 8 and top 4 give 1 * 128 + 2 * 8 = 144.
    if (info->blockBytes)
        offset = std::size_t(area.top / 4) * m_pitch + std::size_t(area.left / 4) * info->blockBytes;
    else
        offset = std::size_t(area.top) * m_pitch + std::size_t(area.left) * (info->bits / 8u);
    locked->pBits = m_bits.data() + offset;
    locked->Pitch = static_cast<std::int32_t>(m_pitch);
    m_locked = true;
    return D3D_OK;
}

HRESULT GlSurface::UnlockRect()
{
    if (Device().Refused("UnlockRect") || !m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    // The upload gets the start of m_bits, not the locked rectangle. A surface without a texture
    // keeps the written pixels in m_bits alone.
    if (m_texture)
        m_texture->Upload(m_level, m_bits.data());
    return D3D_OK;
}
