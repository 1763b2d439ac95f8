// The OpenGL device's life and housekeeping: the back buffer and the starting states, the
// context's owner thread, deletions of OpenGL objects from other threads, the objects it
// tracks, and the calls on the device as a whole (reset, present, caps). Its states,
// resources, targets, fixed-function set-up, vertices, programs and draws have files of
// their own.
#include "platform/d3d9/gl/GlDevice.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/d3d9/D3DDefaultStates.h"
#include "platform/d3d9/gl/GlBuffer.h"
#include "platform/d3d9/gl/GlContext.h"
#include "platform/d3d9/gl/GlDeviceHelpers.h"
#include "platform/d3d9/gl/GlDirect3D9.h"
#include "platform/d3d9/gl/GlShader.h"
#include "platform/d3d9/gl/GlSurface.h"
#include "platform/d3d9/gl/GlTexture.h"

// Makes no OpenGL calls; those wait for Initialize, which can report failure.
GlDevice::GlDevice(GlDirect3D9* adapter, std::shared_ptr<GlContext> context, const D3DCAPS9& caps,
                   const D3DPRESENT_PARAMETERS& parameters)
    : m_adapter(adapter), m_context(std::move(context)), m_caps(caps), m_parameters(parameters)
{
    // m_adapter is a raw pointer that Reset still uses, so this reference keeps it alive until the
    // destructor's Release.
    m_adapter->AddRef();
    // The six files follow the order of Program::constants: vsC, vsI, vsB, psC, psI, psB. Float
    // and integer registers have four components and booleans one, so 256 float registers take
    // 1024 floats and 16 booleans take 16 integers.
    m_files[0].floats.assign(256 * 4, 0.0f);
    m_files[1].integers.assign(16 * 4, 0);
    m_files[2].integers.assign(16, 0);
    m_files[3].floats.assign(32 * 4, 0.0f);
    m_files[4].integers.assign(16 * 4, 0);
    m_files[5].integers.assign(16, 0);
}

GlDevice::~GlDevice()
{
    // OpenGL calls act on the context current on the calling thread, so the ones below run only
    // when that is this device's context.
    const bool owner = m_context->IsOwner();
    if (m_upVertices)
        m_upVertices->Release();
    // The surfaces go before FlushDeletions, so any names they queue on the way out are still
    // picked up by that last flush.
    m_backBuffer.reset();
    m_autoDepth.reset();
    if (owner)
    {
        for (auto& [key, program] : m_programs)
        {
            glDeleteProgram(program.name);
            if (program.pixelVariant)
                glDeleteShader(program.pixelVariant);
        }
        glDeleteTextures(1, &m_whiteTexture);
        glDeleteBuffers(1, &m_blendBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        FlushDeletions();
    }
    // Comes after the OpenGL clean-up, because another device may claim the context as soon as the
    // flag clears.
    m_context->Unclaim();
    m_adapter->Release();
}

bool GlDevice::Initialize()
{
    // Rows are packed without padding. With OpenGL's default alignment of 4, a row of 15 bytes
    // would be taken as 16 and each later row would shift.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Flat shading takes the first vertex's colour, as Direct3D does.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glGenTextures(1, &m_whiteTexture);
    BindForUpdate(m_whiteTexture);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The viewport, scissor rectangle and targets are set in here; SetDefaultStates leaves them
    // alone.
    if (!MakeBackBuffer())
        return false;
    SetDefaultStates();
    // Reports an error still recorded from an earlier call too, so a failure inside MakeBackBuffer
    // that went unchecked also ends here.
    return glGetError() == GL_NO_ERROR;
}

// Serves both Initialize and Reset. It reads m_parameters, so Reset must store the new ones first.
bool GlDevice::MakeBackBuffer()
{
    m_backBuffer.reset();
    m_autoDepth.reset();
    const D3DPRESENT_PARAMETERS& p = m_parameters;
    D3DSURFACE_DESC desc;
    desc.Format = p.BackBufferFormat == D3DFMT_UNKNOWN ? D3DFMT_X8R8G8B8 : p.BackBufferFormat;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.Width = p.BackBufferWidth;
    desc.Height = p.BackBufferHeight;
    m_backBuffer = std::make_unique<GlSurface>(*this, GlSurface::Kind::BackBuffer, desc, this);
    if (!m_backBuffer->MakeFramebuffer(0))
    {
        gldevice::Log("the back buffer cannot be made");
        return false;
    }
    // m_target and m_depth own nothing; they point into the two surfaces replaced here, so they
    // must be set again each time.
    m_target = m_backBuffer.get();
    m_depth = nullptr;
    m_neededObject = false;
    if (p.EnableAutoDepthStencil)
    {
        // Width and height stay in desc from the back buffer, so the depth surface has the same
        // size.
        desc.Format = p.AutoDepthStencilFormat;
        desc.Usage = D3DUSAGE_DEPTHSTENCIL;
        m_autoDepth = std::make_unique<GlSurface>(*this, GlSurface::Kind::Depth, desc, this);
        if (!m_autoDepth->MakeRenderbuffer())
        {
            gldevice::Log("the depth surface cannot be made");
            return false;
        }
        m_depth = m_autoDepth.get();
    }
    m_viewport = D3DVIEWPORT9();
    m_viewport.Width = desc.Width;
    m_viewport.Height = desc.Height;
    // The whole back buffer: 800 x 600 gives {0, 0, 800, 600}.
    m_scissor = {0, 0, static_cast<std::int32_t>(desc.Width), static_cast<std::int32_t>(desc.Height)};
    // Only the immediate interval turns waiting off; any other value, longer intervals included,
    // waits for one refresh.
    m_context->SetSwapInterval(p.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    // The order matters: the match is judged on the new surfaces, the choice of frame target
    // follows it, and RestoreFramebuffer binds whatever that choice made current.
    m_windowMatches = WindowMatches();
    ChooseFrameTarget();
    m_dirty = kDirtyAll;
    RestoreFramebuffer();
    return true;
}

// Changes only the device's own records; marking everything dirty leaves it to later draws to
// bring OpenGL into line. Shader constants keep their values.
void GlDevice::SetDefaultStates()
{
    d3d9::DefaultRenderStates(m_renderStates, m_parameters.EnableAutoDepthStencil);
    for (std::uint32_t stage = 0; stage < kStages; ++stage)
    {
        d3d9::DefaultStageStates(stage, m_stageStates[stage]);
        m_textureMatrices[stage] = gldevice::Identity();
    }
    for (std::uint32_t sampler = 0; sampler < kSamplers; ++sampler)
    {
        d3d9::DefaultSamplerStates(m_samplerStates[sampler]);
        m_textures[sampler] = nullptr;
    }
    m_world = m_view = m_projection = gldevice::Identity();
    std::fill(std::begin(m_blendWorlds), std::end(m_blendWorlds), gldevice::Identity());
    m_material = D3DMATERIAL9();
    m_lights.clear();
    m_enabledLights.clear();
    for (Stream& stream : m_streams)
        stream = Stream();
    // Bindings are dropped without a Release. The Forget functions clear them when the bound
    // object goes away first.
    m_indices = nullptr;
    m_fvf = 0;
    m_currentFvfElements = nullptr;
    m_declaration = nullptr;
    m_vertexShader = nullptr;
    m_pixelShader = nullptr;
    m_inScene = false;
    m_dirty = kDirtyAll;
}

// --- housekeeping ------------------------------------------------------------------------------

bool GlDevice::Refused(const char* call)
{
    // Also the point where queued deletions are carried out, since a call that passes here is on
    // the context's thread. The flag is read without the lock; a name queued just afterwards waits
    // for the next call.
    if (m_context->IsOwner())
    {
        if (m_deletionsPending)
            FlushDeletions();
        return false;
    }
    gldevice::Log(std::string(call) + " from a thread that does not own the OpenGL context: refused");
    return true;
}

void GlDevice::Track(IUnknown* object, bool defaultPool)
{
    // Objects may come and go on other threads, so the table shares the deletion lock. The stored
    // flag is what Reset counts.
    std::lock_guard<std::mutex> lock(m_deletionMutex);
    m_objects[object] = defaultPool;
}

void GlDevice::Untrack(IUnknown* object)
{
    std::lock_guard<std::mutex> lock(m_deletionMutex);
    m_objects.erase(object);
}

// Needs the context current on the calling thread. The lock is held until the flag is cleared, so
// a name queued meanwhile cannot lose its flag. The mutex is not recursive, so callers must not
// hold it.
void GlDevice::FlushDeletions()
{
    std::lock_guard<std::mutex> lock(m_deletionMutex);
    if (!m_deadBuffers.empty())
        glDeleteBuffers(static_cast<GLsizei>(m_deadBuffers.size()), m_deadBuffers.data());
    if (!m_deadTextures.empty())
        glDeleteTextures(static_cast<GLsizei>(m_deadTextures.size()), m_deadTextures.data());
    if (!m_deadFramebuffers.empty())
        glDeleteFramebuffers(static_cast<GLsizei>(m_deadFramebuffers.size()), m_deadFramebuffers.data());
    if (!m_deadRenderbuffers.empty())
        glDeleteRenderbuffers(static_cast<GLsizei>(m_deadRenderbuffers.size()), m_deadRenderbuffers.data());
    m_deadBuffers.clear();
    m_deadTextures.clear();
    m_deadFramebuffers.clear();
    m_deadRenderbuffers.clear();
    m_deletionsPending = false;
}

namespace
{
// Makes no OpenGL call, so it works from any thread; even on the context's own thread the name
// waits for the next flush. Zero names no object and is dropped.
void Bury(std::mutex& mutex, std::vector<GLuint>& list, std::atomic<bool>& pending, GLuint name)
{
    if (!name)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    list.push_back(name);
    pending = true;
}
} // namespace

void GlDevice::DeleteBuffer(GLuint name)
{
    Bury(m_deletionMutex, m_deadBuffers, m_deletionsPending, name);
}

void GlDevice::DeleteTexture(GLuint name)
{
    // OpenGL may hand a deleted name out again. If 7 stayed recorded here, a new texture named 7
    // would look bound already.
    for (GLuint& bound : m_boundTextures)
        if (bound == name)
            bound = 0;
    Bury(m_deletionMutex, m_deadTextures, m_deletionsPending, name);
}

void GlDevice::DeleteFramebuffer(GLuint name)
{
    Bury(m_deletionMutex, m_deadFramebuffers, m_deletionsPending, name);
}

void GlDevice::DeleteRenderbuffer(GLuint name)
{
    Bury(m_deletionMutex, m_deadRenderbuffers, m_deletionsPending, name);
}

void GlDevice::ForgetSurface(const GlSurface* surface)
{
    // A lost target falls back to the back buffer, while a lost depth surface leaves none. The
    // viewport is marked too, because its mapping depends on the target's height and row order.
    if (m_target == surface)
    {
        m_target = m_backBuffer.get();
        m_dirty |= kDirtyTarget | kDirtyViewport;
    }
    if (m_depth == surface)
    {
        m_depth = nullptr;
        m_dirty |= kDirtyTarget;
    }
}

void GlDevice::ForgetTexture(const GlTexture* texture)
{
    // One texture can sit on several samplers, so the search does not stop at the first match.
    for (GlTexture*& bound : m_textures)
        if (bound == texture)
            bound = nullptr;
}

void GlDevice::ForgetShader(const IUnknown* shader, GLuint name)
{
    if (m_vertexShader == shader)
        m_vertexShader = nullptr;
    if (m_pixelShader == shader)
        m_pixelShader = nullptr;
    const bool owner = m_context->IsOwner();
    for (auto it = m_programs.begin(); it != m_programs.end();)
    {
        // The key starts with the vertex and pixel shader names. Forgetting shader 5 removes both
        // (5, 8, 0) and (5, 9, 0), and leaves (6, 8, 0).
        if (std::get<0>(it->first) != name && std::get<1>(it->first) != name)
        {
            ++it;
            continue;
        }
        // m_lastProgram points into the map, so it must be cleared before the entry is erased.
        // OpenGL also keeps a deleted program alive while it is in use, hence the switch to 0.
        if (m_lastProgram == &it->second)
        {
            m_lastProgram = nullptr;
            if (owner)
                glUseProgram(0);
        }
        if (owner)
        {
            glDeleteProgram(it->second.name);
            if (it->second.pixelVariant)
                glDeleteShader(it->second.pixelVariant);
        }
        it = m_programs.erase(it);
    }
    if (owner)
        glDeleteShader(name);
}

void GlDevice::BindForUpdate(GLuint texture)
{
    // Leaves unit 0 active and records the binding, so that m_boundTextures stays true to OpenGL.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_boundTextures[0] = texture;
}

void GlDevice::RestoreFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(m_target));
}

// --- device state ------------------------------------------------------------------------------

HRESULT GlDevice::TestCooperativeLevel()
{
    return Refused("TestCooperativeLevel") ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT GlDevice::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    if (Refused("Reset") || !parameters)
        return D3DERR_INVALIDCALL;
    std::size_t held = 0;
    {
        std::lock_guard<std::mutex> lock(m_deletionMutex);
        // Counts only default-pool objects; those of other pools may live through a reset.
        held = static_cast<std::size_t>(std::count_if(m_objects.begin(), m_objects.end(),
                                                      [](const auto& entry) { return entry.second; }));
    }
    // Adds one even when both surfaces are handed out.
    if ((m_backBuffer && m_backBuffer->HandedOut()) || (m_autoDepth && m_autoDepth->HandedOut()))
        ++held;
    if (held > 0)
    {
        gldevice::Log("Reset refused: " + std::to_string(held) + " default-pool resources are still held");
        return D3DERR_INVALIDCALL;
    }
    // Validation works on a copy. The caller gets the adjusted values back even on failure, but
    // m_parameters changes only once they are valid.
    D3DPRESENT_PARAMETERS checked = *parameters;
    const HRESULT valid = m_adapter->ValidatePresentParameters(0, D3DDEVTYPE_HAL, checked);
    *parameters = checked;
    if (valid != D3D_OK)
        return valid;
    m_parameters = checked;
    if (!MakeBackBuffer())
        return D3DERR_NOTAVAILABLE;
    SetDefaultStates();
    return D3D_OK;
}

HRESULT GlDevice::Present(const win32::RECT*, const win32::RECT*, void*, const void*)
{
    if (Refused("Present"))
        return D3DERR_INVALIDCALL;
    // The rectangles and window arguments are ignored. Without a window there is nothing to swap,
    // so the commands are only flushed.
    if (m_context->HasWindow())
    {
        if (!m_onWindow)
            BlitToWindow();
        m_context->SwapBuffers();
        // The next frame may be drawn elsewhere, and the blit leaves framebuffer 0 bound, so the
        // target is chosen and then bound again.
        ChooseFrameTarget();
        RestoreFramebuffer();
    }
    else
        glFlush();
    return D3D_OK;
}

void GlDevice::BlitToWindow()
{
    int width = 0;
    int height = 0;
    m_context->GetWindowSize(width, height);
    const auto& desc = m_backBuffer->Desc();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_backBuffer->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test also clips blits, so a leftover rectangle would cut the picture.
    SkipScissor();
    // Rows are copied in the same order, since the back buffer is drawn unflipped. A window of
    // another size gets a stretched picture.
    glBlitFramebuffer(0, 0, static_cast<GLint>(desc.Width), static_cast<GLint>(desc.Height), 0, 0, width, height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Touches no OpenGL state, so unlike the other calls here it does not check the thread.
HRESULT GlDevice::GetDeviceCaps(D3DCAPS9* caps)
{
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = m_caps;
    return D3D_OK;
}
