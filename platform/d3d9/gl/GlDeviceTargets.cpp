// The OpenGL device's targets: the render target and depth surface it draws into, and how
// their framebuffer, viewport and scissor rectangle are put to OpenGL (texture targets keep
// Direct3D's rows, the back buffer's count from the bottom).
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/d3d9/gl/GlContext.h"
#include "platform/d3d9/gl/GlDevice.h"
#include "platform/d3d9/gl/GlDeviceHelpers.h"
#include "platform/d3d9/gl/GlFormat.h"
#include "platform/d3d9/gl/GlSurface.h"

HRESULT GlDevice::SetRenderTarget(std::uint32_t index, IDirect3DSurface9* surface)
{
    if (Refused("SetRenderTarget"))
        return D3DERR_INVALIDCALL;
    GlSurface* target = gldevice::Ours<GlSurface>(surface, *this);
    // Only target 0 exists, and it must be a surface with a framebuffer object of its own. The
    // checks come before any assignment, so a refused call leaves the old target, viewport and
    // scissor in force.
    if (index != 0 || !target || !target->Framebuffer())
        return D3DERR_INVALIDCALL;
    m_target = target;
    // A new target resets the viewport to all of it.
    m_viewport = D3DVIEWPORT9();
    m_viewport.Width = target->Desc().Width;
    m_viewport.Height = target->Desc().Height;
    m_scissor = {0, 0, static_cast<std::int32_t>(target->Desc().Width),
                 static_cast<std::int32_t>(target->Desc().Height)};
    // The states bit carries the new scissor rectangle. Viewport and scissor have to be put again
    // even when the size is unchanged, since their y depends on whether the new target is flipped.
    m_dirty |= kDirtyTarget | kDirtyViewport | kDirtyStates | kDirtyTransforms;
    return D3D_OK;
}

HRESULT GlDevice::GetRenderTarget(std::uint32_t index, IDirect3DSurface9** surface)
{
    // The caller's pointer is cleared before the checks, so after a failure it holds null and not
    // an old value that might be released by mistake.
    if (surface)
        *surface = nullptr;
    if (Refused("GetRenderTarget") || !surface || index != 0)
        return D3DERR_INVALIDCALL;
    *surface = m_target;
    // The caller receives a reference of its own and has to release it.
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
    // Both surfaces must belong to this device. The copy neither scales nor converts, so size and
    // format have to be equal.
    GlSurface* from = gldevice::Ours<GlSurface>(renderTarget, *this);
    GlSurface* to = gldevice::Ours<GlSurface>(destination, *this);
    // The destination is plain memory: a surface of its own or a level of a system-memory texture.
    if (!from || !to || from == to || !from->Framebuffer() || to->Framebuffer() ||
        to->Desc().Pool != D3DPOOL_SYSTEMMEM || from->Desc().Format != to->Desc().Format ||
        from->Desc().Width != to->Desc().Width || from->Desc().Height != to->Desc().Height)
        return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT source;
    // The read-only lock is what makes the target's pixels readable by the processor. It covers
    // the whole surface, and every path past this point has to reach the UnlockRect below.
    if (from->LockRect(&source, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return D3DERR_INVALIDCALL;
    // The two pitches may differ by padding. Copying the smaller one keeps each row inside both
    // surfaces, while each side still advances by its own pitch.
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
    // A null surface is valid and means drawing without depth; a surface of another kind is
    // refused.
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
    // Having no depth surface is a valid state with its own answer, so a caller can tell it from a
    // bad call.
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
    // The bit is cleared before the work, because NeedBackBufferObject may set it again. The next
    // call then simply repeats the binding.
    m_dirty &= ~kDirtyTarget;
    const bool backBuffer = m_target == m_backBuffer.get();
    // With no automatic depth surface and no depth set, both sides are null and this is true, so a
    // back buffer without depth can stay on the window.
    const bool autoDepth = m_depth == m_autoDepth.get();
    // The window's depth serves the back buffer alone, and the back buffer no other depth.
    if (backBuffer != autoDepth && (backBuffer || m_depth))
        NeedBackBufferObject();
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(m_target));
    // The window's framebuffer has fixed depth and stencil buffers and takes no attachments, so
    // the step is left out for it.
    if (!(backBuffer && m_onWindow))
        AttachDepth(*m_target);
}

// The target's framebuffer must already be bound, as the calls below act on whatever is bound to
// GL_FRAMEBUFFER. The depth comes from m_depth, not from an argument.
void GlDevice::AttachDepth(GlSurface& target)
{
    const GLuint wanted = m_depth ? m_depth->Renderbuffer() : 0;
    // This reference is the target's own record of what is attached, with 0 for none. It spares
    // OpenGL calls when a target returns with the same depth, and must be updated whenever the
    // attachment changes.
    GLuint& attached = target.AttachedDepth();
    if (attached == wanted)
        return;
    const bool stencil = m_depth && GlFormat::Of(m_depth->Desc().Format).stencil;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, wanted);
    // A format with stencil uses the same renderbuffer for both attachments. Without stencil, 0 is
    // attached, so going from D24S8 to D16 does not leave the old stencil behind.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil ? wanted : 0);
    attached = wanted;
}

GLuint GlDevice::FramebufferOf(const GlSurface* surface) const
{
    // In OpenGL 0 names the window's framebuffer. The back buffer maps to it only while m_onWindow
    // holds, so the answer for the same surface can change within a frame.
    if (!surface || (m_onWindow && surface == m_backBuffer.get()))
        return 0;
    return surface->Framebuffer();
}

void GlDevice::UseBackBufferObject(const GlSurface* surface)
{
    if (surface && surface == m_backBuffer.get())
        NeedBackBufferObject();
}

// Moves the back buffer from the window into its own framebuffer object in the middle of a frame.
// Once it is there, further calls only renew the note for the next frame.
void GlDevice::NeedBackBufferObject()
{
    // Noted even when the move is already done: ChooseFrameTarget reads it to start the next frame
    // in the object, which saves copying the picture again.
    m_neededObject = true;
    if (!m_onWindow)
        return;
    // From here on FramebufferOf answers with the object for the back buffer, and the dirty bit
    // makes ApplyTarget bind it.
    m_onWindow = false;
    m_dirty |= kDirtyTarget;
    // The picture so far, and the depth and stencil drawn with it, into the back buffer's own.
    GlSurface& back = *m_backBuffer;
    GLbitfield bits = GL_COLOR_BUFFER_BIT;
    glBindFramebuffer(GL_FRAMEBUFFER, back.Framebuffer());
    if (m_autoDepth)
    {
        // AttachDepth reads m_depth, so the automatic depth surface takes its place for the call.
        // The application's own choice is put back at once, and the next ApplyTarget attaches that
        // one.
        GlSurface* depth = m_depth;
        m_depth = m_autoDepth.get();
        AttachDepth(back);
        m_depth = depth;
        bits |= GL_DEPTH_BUFFER_BIT;
        if (GlFormat::Of(m_autoDepth->Desc().Format).stencil)
            bits |= GL_STENCIL_BUFFER_BIT;
    }
    // Binding GL_FRAMEBUFFER above set both the read and the draw side. Only the read side now
    // goes back to the window, so the copy runs from the window into the object.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // A blit is cut by the scissor test, so a small rectangle left on would lose the rest of the
    // picture.
    SkipScissor();
    const auto width = static_cast<GLint>(back.Desc().Width);
    const auto height = static_cast<GLint>(back.Desc().Height);
    // Both sides have the same size, because ChooseFrameTarget takes the window only when it does.
    // GL_NEAREST is the one filter OpenGL allows when depth or stencil is copied.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, bits, GL_NEAREST);
    if (glGetError() != GL_NO_ERROR)
        gldevice::Log("the window's picture could not be copied into the back buffer");
    RestoreFramebuffer();
}

void GlDevice::ChooseFrameTarget()
{
    int width = 0;
    int height = 0;
    m_context->GetWindowSize(width, height);
    const auto& desc = m_backBuffer->Desc();
    // The window serves only if its size is exactly the back buffer's, so a resized window sends
    // the frame through the object, as does a need noted during the last frame.
    const bool onWindow = m_windowMatches && !m_neededObject && width == static_cast<int>(desc.Width) &&
                          height == static_cast<int>(desc.Height);
    // The note lasts for one decision. If a frame needs the object, the next one starts in it; if
    // that one does not need it, the one after may return to the window.
    m_neededObject = false;
    if (onWindow != m_onWindow)
        m_dirty |= kDirtyTarget;
    m_onWindow = onWindow;
}

namespace
{
struct Bits
{
    D3DFORMAT format;
    GLint first, second; // colour and alpha, or depth and stencil
};
// The last row stands for no depth surface: such a device matches only a window with 0 depth and 0
// stencil bits.
constexpr Bits kBits[] = {
    {D3DFMT_X8R8G8B8, 8, 0}, {D3DFMT_A8R8G8B8, 8, 8}, {D3DFMT_D24S8, 24, 8},
    {D3DFMT_D24X8, 24, 0},   {D3DFMT_D16, 16, 0},     {D3DFMT_UNKNOWN, 0, 0},
};

bool BitsMatch(D3DFORMAT format, GLint first, GLint second)
{
    // Both counts must be equal, not merely large enough: D24X8 does not match a window with 24
    // depth and 8 stencil bits. A format that is not in the table never matches.
    for (const Bits& bits : kBits)
        if (bits.format == format)
            return bits.first == first && bits.second == second;
    return false;
}
} // namespace

bool GlDevice::WindowMatches() const
{
    const D3DPRESENT_PARAMETERS& p = m_parameters;
    // Only a swap that discards the back buffer lets a frame start on another one than the
    // last frame's.
    if (!m_context->HasWindow() || p.SwapEffect != D3DSWAPEFFECT_DISCARD || p.MultiSampleType != 0)
        return false;
    GLint red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0, samples = 0;
    // The bit counts are those of the framebuffer that is bound, so the window's has to be bound
    // first. It is still bound on return.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_SAMPLES, &samples);
    // An unknown back buffer format is compared as X8R8G8B8, which asks for a window without alpha
    // bits.
    const D3DFORMAT colour = p.BackBufferFormat == D3DFMT_UNKNOWN ? D3DFMT_X8R8G8B8 : p.BackBufferFormat;
    const D3DFORMAT depthFormat = p.EnableAutoDepthStencil ? p.AutoDepthStencilFormat : D3DFMT_UNKNOWN;
    const bool matches = red == green && green == blue && samples == 0 && BitsMatch(colour, red, alpha) &&
                         BitsMatch(depthFormat, depth, stencil);
    if (!matches)
        gldevice::Log("frames go through the back buffer's framebuffer: the window has " + std::to_string(red) +
                      "/" + std::to_string(alpha) + " colour/alpha and " + std::to_string(depth) + "/" +
                      std::to_string(stencil) + " depth/stencil bits");
    return matches;
}

void GlDevice::ApplyViewport()
{
    // The bit is cleared but not tested here, so whether the viewport needs setting is the
    // caller's decision.
    m_dirty &= ~kDirtyViewport;
    const auto x = static_cast<GLint>(m_viewport.X);
    const auto width = static_cast<GLsizei>(m_viewport.Width);
    const auto height = static_cast<GLsizei>(m_viewport.Height);
    // Texture targets keep Direct3D's rows; the back buffer's rows count from the bottom.
    const GLint y = TargetFlipped()
                        ? static_cast<GLint>(m_viewport.Y)
                        : static_cast<GLint>(TargetHeight()) - static_cast<GLint>(m_viewport.Y) - height;
    // On a target 600 rows high, Y = 100 with Height = 200 gives y = 600 - 100 - 200 = 300 when
    // rows count from the bottom, and 100 on a flipped target.
    glViewport(x, y, width, height);
    glDepthRange(m_viewport.MinZ, m_viewport.MaxZ);
}

void GlDevice::SkipScissor()
{
    // Copies are not cut by Direct3D's scissor test; the next draw turns it on again.
    glDisable(GL_SCISSOR_TEST);
    // Marking the states is what brings the scissor test back. Without it the test would stay off
    // for later draws.
    m_dirty |= kDirtyStates;
}

void GlDevice::ApplyScissor()
{
    const std::int32_t height = m_scissor.bottom - m_scissor.top;
    const std::int32_t y =
        TargetFlipped() ? m_scissor.top : static_cast<std::int32_t>(TargetHeight()) - m_scissor.bottom;
    // This sets the rectangle only and does not turn the test on. With 600 rows, top 50 and bottom
    // 150 give y = 450 and height 100, the lower edge being the origin in OpenGL.
    glScissor(m_scissor.left, y, m_scissor.right - m_scissor.left, height);
}
