// The OpenGL device's targets: the render target and depth surface it draws into, and how
// their framebuffer, viewport and scissor rectangle are put to OpenGL (texture targets keep
// Direct3D's rows, the back buffer's count from the bottom).
#include <algorithm>
#include <cstring>

#include "platform/d3d9/gl/GlDevice.h"
#include "platform/d3d9/gl/GlDeviceHelpers.h"
#include "platform/d3d9/gl/GlFormat.h"
#include "platform/d3d9/gl/GlSurface.h"

HRESULT GlDevice::SetRenderTarget(std::uint32_t index, IDirect3DSurface9* surface)
{
    if (Refused("SetRenderTarget"))
        return D3DERR_INVALIDCALL;
    GlSurface* target = gldevice::Ours<GlSurface>(surface, *this);
    if (index != 0 || !target || !target->Framebuffer())
        return D3DERR_INVALIDCALL;
    m_target = target;
    // A new target resets the viewport to all of it.
    m_viewport = D3DVIEWPORT9();
    m_viewport.Width = target->Desc().Width;
    m_viewport.Height = target->Desc().Height;
    m_scissor = {0, 0, static_cast<std::int32_t>(target->Desc().Width),
                 static_cast<std::int32_t>(target->Desc().Height)};
    m_dirty |= kDirtyTarget | kDirtyViewport | kDirtyStates | kDirtyTransforms;
    return D3D_OK;
}

HRESULT GlDevice::GetRenderTarget(std::uint32_t index, IDirect3DSurface9** surface)
{
    if (surface)
        *surface = nullptr;
    if (Refused("GetRenderTarget") || !surface || index != 0)
        return D3DERR_INVALIDCALL;
    *surface = m_target;
    m_target->AddRef();
    return D3D_OK;
}

HRESULT GlDevice::GetBackBuffer(std::uint32_t swapChain, std::uint32_t index, D3DBACKBUFFER_TYPE type,
                                IDirect3DSurface9** surface)
{
    if (surface)
        *surface = nullptr;
    if (Refused("GetBackBuffer") || !surface || swapChain != 0 || index != 0 ||
        type != D3DBACKBUFFER_TYPE_MONO || !m_backBuffer)
        return D3DERR_INVALIDCALL;
    *surface = m_backBuffer.get();
    m_backBuffer->AddRef();
    return D3D_OK;
}

HRESULT GlDevice::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination)
{
    if (Refused("GetRenderTargetData"))
        return D3DERR_INVALIDCALL;
    GlSurface* from = gldevice::Ours<GlSurface>(renderTarget, *this);
    GlSurface* to = gldevice::Ours<GlSurface>(destination, *this);
    // The destination is plain memory: a surface of its own or a level of a system-memory texture.
    if (!from || !to || from == to || !from->Framebuffer() || to->Framebuffer() ||
        to->Desc().Pool != D3DPOOL_SYSTEMMEM || from->Desc().Format != to->Desc().Format ||
        from->Desc().Width != to->Desc().Width || from->Desc().Height != to->Desc().Height)
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT source;
    if (from->LockRect(&source, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return D3DERR_INVALIDCALL;
    const std::size_t rowBytes = std::min<std::size_t>(from->Pitch(), to->Pitch());
    for (std::uint32_t row = 0; row < from->Desc().Height; ++row)
        std::memcpy(to->Bits() + std::size_t{row} * to->Pitch(),
                    static_cast<const std::uint8_t*>(source.pBits) + std::size_t{row} * source.Pitch,
                    rowBytes);
    from->UnlockRect();
    return D3D_OK;
}

HRESULT GlDevice::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
    if (Refused("SetDepthStencilSurface"))
        return D3DERR_INVALIDCALL;
    GlSurface* depth = gldevice::Ours<GlSurface>(surface, *this);
    if (surface && (!depth || depth->GetKind() != GlSurface::Kind::Depth))
        return D3DERR_INVALIDCALL;
    m_depth = depth;
    m_dirty |= kDirtyTarget;
    return D3D_OK;
}

HRESULT GlDevice::GetDepthStencilSurface(IDirect3DSurface9** surface)
{
    if (surface)
        *surface = nullptr;
    if (Refused("GetDepthStencilSurface") || !surface)
        return D3DERR_INVALIDCALL;
    if (!m_depth)
        return D3DERR_NOTFOUND;
    *surface = m_depth;
    m_depth->AddRef();
    return D3D_OK;
}

std::uint32_t GlDevice::TargetHeight() const
{
    return m_target->Desc().Height;
}

bool GlDevice::TargetFlipped() const
{
    return m_target->Flipped();
}

void GlDevice::ApplyTarget()
{
    if (!(m_dirty & kDirtyTarget))
        return;
    m_dirty &= ~kDirtyTarget;
    glBindFramebuffer(GL_FRAMEBUFFER, m_target->Framebuffer());
    const GLuint wanted = m_depth ? m_depth->Renderbuffer() : 0;
    GLuint& attached = m_target->AttachedDepth();
    if (attached != wanted)
    {
        const bool stencil = m_depth && GlFormat::Of(m_depth->Desc().Format).stencil;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, wanted);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  stencil ? wanted : 0);
        attached = wanted;
    }
}

void GlDevice::ApplyViewport()
{
    m_dirty &= ~kDirtyViewport;
    const auto x = static_cast<GLint>(m_viewport.X);
    const auto width = static_cast<GLsizei>(m_viewport.Width);
    const auto height = static_cast<GLsizei>(m_viewport.Height);
    // Texture targets keep Direct3D's rows; the back buffer's rows count from the bottom.
    const GLint y = TargetFlipped()
                        ? static_cast<GLint>(m_viewport.Y)
                        : static_cast<GLint>(TargetHeight()) - static_cast<GLint>(m_viewport.Y) - height;
    glViewport(x, y, width, height);
    glDepthRange(m_viewport.MinZ, m_viewport.MaxZ);
}

void GlDevice::SkipScissor()
{
    // Copies are not cut by Direct3D's scissor test; the next draw turns it on again.
    glDisable(GL_SCISSOR_TEST);
    m_dirty |= kDirtyStates;
}

void GlDevice::ApplyScissor()
{
    const std::int32_t height = m_scissor.bottom - m_scissor.top;
    const std::int32_t y =
        TargetFlipped() ? m_scissor.top : static_cast<std::int32_t>(TargetHeight()) - m_scissor.bottom;
    glScissor(m_scissor.left, y, m_scissor.right - m_scissor.left, height);
}
