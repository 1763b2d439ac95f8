#include "platform/d3d9/gl/GlDevice.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/D3DDefaultStates.h"
#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3DGlslCode.h"
#include "platform/d3d9/D3DValidation.h"
#include "platform/d3d9/GlslPrelude.h"
#include "platform/d3d9/gl/GlBuffer.h"
#include "platform/d3d9/gl/GlContext.h"
#include "platform/d3d9/gl/GlDirect3D9.h"
#include "platform/d3d9/gl/GlFormat.h"
#include "platform/d3d9/gl/GlShader.h"
#include "platform/d3d9/gl/GlSurface.h"
#include "platform/d3d9/gl/GlTexture.h"
#include "platform/d3d9/gl/GlVertexDeclaration.h"
#include "platform/win32/Win32.h"

namespace
{
void Log(const std::string& text)
{
    win32::OutputDebugStringA("OpenGL device: " + text + "\n");
}

D3DMATRIX Identity()
{
    D3DMATRIX m;
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

float AsFloat(std::uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void ColourOf(D3DCOLOR colour, float out[4])
{
    out[0] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(colour & 0xFF) / 255.0f;
    out[3] = static_cast<float>(colour >> 24) / 255.0f;
}

GLenum ModeOf(std::uint32_t type)
{
    switch (type)
    {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

template <class T> T* Ours(IUnknown* object, GlDevice& device)
{
    auto* found = dynamic_cast<T*>(object);
    return found && &found->Device() == &device ? found : nullptr;
}
} // namespace

GlDevice::GlDevice(GlDirect3D9* adapter, std::shared_ptr<GlContext> context, const D3DCAPS9& caps,
                   const D3DPRESENT_PARAMETERS& parameters)
    : m_adapter(adapter), m_context(std::move(context)), m_caps(caps), m_parameters(parameters)
{
    m_adapter->AddRef();
    m_files[0].floats.assign(256 * 4, 0.0f);
    m_files[1].integers.assign(16 * 4, 0);
    m_files[2].integers.assign(16, 0);
    m_files[3].floats.assign(32 * 4, 0.0f);
    m_files[4].integers.assign(16 * 4, 0);
    m_files[5].integers.assign(16, 0);
}

GlDevice::~GlDevice()
{
    const bool owner = m_context->IsOwner();
    if (m_upVertices)
        m_upVertices->Release();
    m_backBuffer.reset();
    m_autoDepth.reset();
    if (owner)
    {
        for (auto& [key, program] : m_programs)
            glDeleteProgram(program.name);
        glDeleteTextures(1, &m_whiteTexture);
        glDeleteBuffers(1, &m_blendBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        FlushDeletions();
    }
    m_context->Unclaim();
    m_adapter->Release();
}

bool GlDevice::Initialize()
{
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
    if (!MakeBackBuffer())
        return false;
    SetDefaultStates();
    return glGetError() == GL_NO_ERROR;
}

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
        Log("the back buffer cannot be made");
        return false;
    }
    m_target = m_backBuffer.get();
    m_depth = nullptr;
    if (p.EnableAutoDepthStencil)
    {
        desc.Format = p.AutoDepthStencilFormat;
        desc.Usage = D3DUSAGE_DEPTHSTENCIL;
        m_autoDepth = std::make_unique<GlSurface>(*this, GlSurface::Kind::Depth, desc, this);
        if (!m_autoDepth->MakeRenderbuffer())
        {
            Log("the depth surface cannot be made");
            return false;
        }
        m_depth = m_autoDepth.get();
    }
    m_viewport = D3DVIEWPORT9();
    m_viewport.Width = desc.Width;
    m_viewport.Height = desc.Height;
    m_scissor = {0, 0, static_cast<std::int32_t>(desc.Width), static_cast<std::int32_t>(desc.Height)};
    m_context->SetSwapInterval(p.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    m_dirty = kDirtyAll;
    return true;
}

void GlDevice::SetDefaultStates()
{
    d3d9::DefaultRenderStates(m_renderStates, m_parameters.EnableAutoDepthStencil);
    for (std::uint32_t stage = 0; stage < kStages; ++stage)
    {
        d3d9::DefaultStageStates(stage, m_stageStates[stage]);
        m_textureMatrices[stage] = Identity();
    }
    for (std::uint32_t sampler = 0; sampler < kSamplers; ++sampler)
    {
        d3d9::DefaultSamplerStates(m_samplerStates[sampler]);
        m_textures[sampler] = nullptr;
    }
    m_world = m_view = m_projection = Identity();
    std::fill(std::begin(m_blendWorlds), std::end(m_blendWorlds), Identity());
    m_material = D3DMATERIAL9();
    m_lights.clear();
    m_enabledLights.clear();
    for (Stream& stream : m_streams)
        stream = Stream();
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
    if (m_context->IsOwner())
    {
        if (m_deletionsPending)
            FlushDeletions();
        return false;
    }
    Log(std::string(call) + " from a thread that does not own the OpenGL context: refused");
    return true;
}

void GlDevice::Track(IUnknown* object, bool defaultPool)
{
    std::lock_guard<std::mutex> lock(m_deletionMutex);
    m_objects[object] = defaultPool;
}

void GlDevice::Untrack(IUnknown* object)
{
    std::lock_guard<std::mutex> lock(m_deletionMutex);
    m_objects.erase(object);
}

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
        if (it->first.first != name && it->first.second != name)
        {
            ++it;
            continue;
        }
        if (m_lastProgram == &it->second)
        {
            m_lastProgram = nullptr;
            if (owner)
                glUseProgram(0);
        }
        if (owner)
            glDeleteProgram(it->second.name);
        it = m_programs.erase(it);
    }
    if (owner)
        glDeleteShader(name);
}

void GlDevice::BindForUpdate(GLuint texture)
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_boundTextures[0] = texture;
}

void GlDevice::RestoreFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_target ? m_target->Framebuffer() : 0);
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
        held = static_cast<std::size_t>(
            std::count_if(m_objects.begin(), m_objects.end(), [](const auto& entry) { return entry.second; }));
    }
    if ((m_backBuffer && m_backBuffer->HandedOut()) || (m_autoDepth && m_autoDepth->HandedOut()))
        ++held;
    if (held > 0)
    {
        Log("Reset refused: " + std::to_string(held) + " default-pool resources are still held");
        return D3DERR_INVALIDCALL;
    }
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
    if (m_context->HasWindow())
    {
        int width = 0;
        int height = 0;
        m_context->GetWindowSize(width, height);
        const auto& desc = m_backBuffer->Desc();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_backBuffer->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        SkipScissor();
        glBlitFramebuffer(0, 0, static_cast<GLint>(desc.Width), static_cast<GLint>(desc.Height), 0, 0, width,
                          height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        m_context->SwapBuffers();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        RestoreFramebuffer();
    }
    else
        glFlush();
    return D3D_OK;
}

HRESULT GlDevice::GetDeviceCaps(D3DCAPS9* caps)
{
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = m_caps;
    return D3D_OK;
}

// --- resources ---------------------------------------------------------------------------------

HRESULT GlDevice::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                std::uint32_t usage, D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture,
                                void** sharedHandle)
{
    if (texture)
        *texture = nullptr;
    if (Refused("CreateTexture") || !texture || sharedHandle || width == 0 || height == 0 || pool > D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    const bool target = (usage & D3DUSAGE_RENDERTARGET) != 0;
    if ((usage & D3DUSAGE_DEPTHSTENCIL) || (target && pool != D3DPOOL_DEFAULT) ||
        width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    if (m_adapter->FormatSupport(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, usage & D3DUSAGE_RENDERTARGET,
                                 D3DRTYPE_TEXTURE, format) != D3D_OK)
        return D3DERR_INVALIDCALL;
    const std::uint32_t full = d3d9::FullMipCount(width, height);
    if (levels == 0)
        levels = target ? 1 : full;
    if (levels > full || (target && levels != 1))
        return D3DERR_INVALIDCALL;
    if (std::uint64_t{d3d9::RowBytes(format, width)} * d3d9::RowCount(format, height) >
        d3d9::kMaxResourceBytes)
        return D3DERR_OUTOFVIDEOMEMORY;
    auto* made = new GlTexture(*this, width, height, levels, usage, format, pool);
    if (!made->Create())
    {
        Log(std::string("a ") + (target ? "render-target " : "") + "texture of " + std::to_string(width) + " x " +
            std::to_string(height) + " " + (d3d9::FormatName(format) ? d3d9::FormatName(format) : "?") +
            (target ? " has no complete framebuffer" : " cannot be made"));
        made->Release();
        return D3DERR_NOTAVAILABLE;
    }
    *texture = made;
    return D3D_OK;
}

HRESULT GlDevice::CreateCubeTexture(std::uint32_t, std::uint32_t, std::uint32_t, D3DFORMAT, D3DPOOL,
                                    IDirect3DCubeTexture9** texture, void**)
{
    // The profile offers no cube maps.
    if (texture)
        *texture = nullptr;
    return D3DERR_INVALIDCALL;
}

HRESULT GlDevice::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer9** buffer, void** sharedHandle)
{
    if (buffer)
        *buffer = nullptr;
    if (Refused("CreateVertexBuffer") || !buffer || sharedHandle || length == 0 || pool > D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    if (length > d3d9::kMaxResourceBytes)
        return D3DERR_OUTOFVIDEOMEMORY;
    D3DVERTEXBUFFER_DESC desc;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Size = length;
    desc.FVF = fvf;
    *buffer = new GlVertexBuffer(*this, desc, GL_ARRAY_BUFFER);
    return D3D_OK;
}

HRESULT GlDevice::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer9** buffer, void** sharedHandle)
{
    if (buffer)
        *buffer = nullptr;
    if (Refused("CreateIndexBuffer") || !buffer || sharedHandle || length == 0 || pool > D3DPOOL_SCRATCH ||
        (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    if (length > d3d9::kMaxResourceBytes)
        return D3DERR_OUTOFVIDEOMEMORY;
    D3DINDEXBUFFER_DESC desc;
    desc.Format = format;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Size = length;
    *buffer = new GlIndexBuffer(*this, desc, GL_ELEMENT_ARRAY_BUFFER);
    return D3D_OK;
}

HRESULT GlDevice::CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                            D3DMULTISAMPLE_TYPE multiSample, std::uint32_t, bool,
                                            IDirect3DSurface9** surface, void** sharedHandle)
{
    if (surface)
        *surface = nullptr;
    if (Refused("CreateDepthStencilSurface") || !surface || sharedHandle || width == 0 || height == 0 ||
        multiSample != D3DMULTISAMPLE_NONE || width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight ||
        m_adapter->FormatSupport(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                 format) != D3D_OK)
        return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Usage = D3DUSAGE_DEPTHSTENCIL;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.Width = width;
    desc.Height = height;
    auto* made = new GlSurface(*this, GlSurface::Kind::Depth, desc, nullptr);
    if (!made->MakeRenderbuffer())
    {
        made->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *surface = made;
    return D3D_OK;
}

HRESULT GlDevice::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                              D3DPOOL pool, IDirect3DSurface9** surface, void** sharedHandle)
{
    if (surface)
        *surface = nullptr;
    const d3d9::FormatInfo* info = d3d9::FindFormat(format);
    if (Refused("CreateOffscreenPlainSurface") || !surface || sharedHandle || width == 0 || height == 0 ||
        pool == D3DPOOL_MANAGED || pool > D3DPOOL_SCRATCH || !info || info->bits == 0 ||
        info->kind == d3d9::FormatKind::Depth || format == D3DFMT_INDEX16 || format == D3DFMT_INDEX32)
        return D3DERR_INVALIDCALL;
    if (std::uint64_t{d3d9::RowBytes(format, width)} * d3d9::RowCount(format, height) >
        d3d9::kMaxResourceBytes)
        return D3DERR_OUTOFVIDEOMEMORY;
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Pool = pool;
    desc.Width = width;
    desc.Height = height;
    *surface = new GlSurface(*this, GlSurface::Kind::Memory, desc, nullptr);
    return D3D_OK;
}

HRESULT GlDevice::UpdateSurface(IDirect3DSurface9* source, const win32::RECT* sourceRect,
                                IDirect3DSurface9* destination, const win32::POINT* destPoint)
{
    if (Refused("UpdateSurface"))
        return D3DERR_INVALIDCALL;
    GlSurface* from = Ours<GlSurface>(source, *this);
    GlSurface* to = Ours<GlSurface>(destination, *this);
    if (!from || !to || from == to || from->GetKind() != GlSurface::Kind::Memory ||
        from->Desc().Format != to->Desc().Format)
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& s = from->Desc();
    const D3DSURFACE_DESC& d = to->Desc();
    win32::RECT rect{0, 0, static_cast<std::int32_t>(s.Width), static_cast<std::int32_t>(s.Height)};
    if (sourceRect)
        rect = *sourceRect;
    const win32::POINT point = destPoint ? *destPoint : win32::POINT();
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    const d3d9::FormatInfo* info = d3d9::FindFormat(s.Format);
    if (rect.left < 0 || rect.top < 0 || width <= 0 || height <= 0 || rect.right > std::int64_t{s.Width} ||
        rect.bottom > std::int64_t{s.Height} || point.x < 0 || point.y < 0 || point.x + width > std::int64_t{d.Width} ||
        point.y + height > std::int64_t{d.Height} || !info || info->bits < 8 || info->blockBytes)
        return D3DERR_INVALIDCALL;
    const std::uint32_t bytes = info->bits / 8u;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytes;
    if (GlTexture* texture = to->Texture())
    {
        for (std::int64_t row = 0; row < height; ++row)
            std::memcpy(to->Bits() + (point.y + row) * to->Pitch() + std::size_t(point.x) * bytes,
                        from->Bits() + (rect.top + row) * from->Pitch() + std::size_t(rect.left) * bytes, rowBytes);
        texture->Upload(to->LevelIndex(), to->Bits());
        return D3D_OK;
    }
    if (!to->Framebuffer())
        return D3DERR_INVALIDCALL;
    // Through a texture of the copied rows (top row first) blitted onto the target.
    const GlFormat format = GlFormat::Of(s.Format);
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(height));
    for (std::int64_t row = 0; row < height; ++row)
        std::memcpy(rows.data() + row * rowBytes,
                    from->Bits() + (rect.top + row) * from->Pitch() + std::size_t(rect.left) * bytes, rowBytes);
    GLuint texture = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &texture);
    BindForUpdate(texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internalFormat), static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, format.format, format.type, rows.data());
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to->Framebuffer());
    const auto x = static_cast<GLint>(point.x);
    const auto w = static_cast<GLint>(width);
    const auto h = static_cast<GLint>(height);
    SkipScissor();
    if (to->Flipped())
        glBlitFramebuffer(0, 0, w, h, x, point.y, x + w, point.y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else
    {
        const auto top = static_cast<GLint>(d.Height) - static_cast<GLint>(point.y);
        glBlitFramebuffer(0, 0, w, h, x, top, x + w, top - h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    RestoreFramebuffer();
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    m_boundTextures[0] = 0;
    return glGetError() == GL_NO_ERROR ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT GlDevice::StretchRect(IDirect3DSurface9* source, const win32::RECT* sourceRect,
                              IDirect3DSurface9* destination, const win32::RECT* destRect, std::uint32_t filter)
{
    if (Refused("StretchRect"))
        return D3DERR_INVALIDCALL;
    GlSurface* from = Ours<GlSurface>(source, *this);
    GlSurface* to = Ours<GlSurface>(destination, *this);
    if (!from || !to || from == to || filter > D3DTEXF_LINEAR || !from->Framebuffer() || !to->Framebuffer())
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& sd = from->Desc();
    const D3DSURFACE_DESC& dd = to->Desc();
    const win32::RECT s = sourceRect ? *sourceRect : win32::RECT{0, 0, std::int32_t(sd.Width), std::int32_t(sd.Height)};
    const win32::RECT d = destRect ? *destRect : win32::RECT{0, 0, std::int32_t(dd.Width), std::int32_t(dd.Height)};
    const auto inside = [](const win32::RECT& r, const D3DSURFACE_DESC& desc)
    {
        return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
               r.right <= std::int64_t{desc.Width} && r.bottom <= std::int64_t{desc.Height};
    };
    if (!inside(s, sd) || !inside(d, dd))
        return D3DERR_INVALIDCALL;
    // Texture levels keep Direct3D's rows; the back buffer's count from the bottom, and the
    // blit turns a range given upside down.
    const auto rows = [](const GlSurface& surface, const win32::RECT& r, GLint& y0, GLint& y1)
    {
        const auto height = static_cast<GLint>(surface.Desc().Height);
        y0 = surface.Flipped() ? r.top : height - r.top;
        y1 = surface.Flipped() ? r.bottom : height - r.bottom;
    };
    GLint sy0 = 0, sy1 = 0, dy0 = 0, dy1 = 0;
    rows(*from, s, sy0, sy1);
    rows(*to, d, dy0, dy1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to->Framebuffer());
    glBlitFramebuffer(s.left, sy0, s.right, sy1, d.left, dy0, d.right, dy1, GL_COLOR_BUFFER_BIT,
                      filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    RestoreFramebuffer();
    return glGetError() == GL_NO_ERROR ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT GlDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                          IDirect3DVertexDeclaration9** declaration)
{
    if (declaration)
        *declaration = nullptr;
    if (Refused("CreateVertexDeclaration") || !declaration || !elements)
        return D3DERR_INVALIDCALL;
    std::vector<D3DVERTEXELEMENT9> list;
    if (d3d9::ReadDeclaration(elements, kStreams, list) != D3D_OK)
        return D3DERR_INVALIDCALL;
    *declaration = new GlVertexDeclaration(*this, std::move(list));
    return D3D_OK;
}

HRESULT GlDevice::MakeShaderObject(const std::uint32_t* function, bool vertex, GLuint& shader,
                                   std::vector<std::uint32_t>& code)
{
    if (!function)
        return D3DERR_INVALIDCALL;
    // Tagged GLSL 1.20 text only; bytecode and anything else are refused.
    std::string_view text;
    const std::string source = d3d9::ReadGlslCode(function, text) ? d3d9::WithGlslPrelude(text) : std::string();
    if (source.empty())
    {
        Log(std::string("a ") + (vertex ? "vertex" : "pixel") + " program that is not GLSL 1.20 was refused");
        return D3DERR_INVALIDCALL;
    }
    shader = glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* sources[] = {source.c_str()};
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        GLint size = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &size);
        std::string info(static_cast<std::size_t>(std::max(size, 1)), '\0');
        glGetShaderInfoLog(shader, size, nullptr, info.data());
        info.resize(std::strlen(info.c_str()));
        Log(std::string("a ") + (vertex ? "vertex" : "pixel") + " program does not compile: " + info);
        glDeleteShader(shader);
        shader = 0;
        return D3DERR_INVALIDCALL;
    }
    code = d3d9::MakeGlslCode(text);
    return D3D_OK;
}

HRESULT GlDevice::CreateVertexShader(const std::uint32_t* function, IDirect3DVertexShader9** shader)
{
    if (shader)
        *shader = nullptr;
    if (Refused("CreateVertexShader") || !shader)
        return D3DERR_INVALIDCALL;
    GLuint name = 0;
    std::vector<std::uint32_t> code;
    const HRESULT result = MakeShaderObject(function, true, name, code);
    if (result == D3D_OK)
        *shader = new GlVertexShader(*this, name, std::move(code));
    return result;
}

HRESULT GlDevice::CreatePixelShader(const std::uint32_t* function, IDirect3DPixelShader9** shader)
{
    if (shader)
        *shader = nullptr;
    if (Refused("CreatePixelShader") || !shader)
        return D3DERR_INVALIDCALL;
    GLuint name = 0;
    std::vector<std::uint32_t> code;
    const HRESULT result = MakeShaderObject(function, false, name, code);
    if (result == D3D_OK)
        *shader = new GlPixelShader(*this, name, std::move(code));
    return result;
}

// --- targets -----------------------------------------------------------------------------------

HRESULT GlDevice::SetRenderTarget(std::uint32_t index, IDirect3DSurface9* surface)
{
    if (Refused("SetRenderTarget"))
        return D3DERR_INVALIDCALL;
    GlSurface* target = Ours<GlSurface>(surface, *this);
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
    if (Refused("GetBackBuffer") || !surface || swapChain != 0 || index != 0 || type != D3DBACKBUFFER_TYPE_MONO ||
        !m_backBuffer)
        return D3DERR_INVALIDCALL;
    *surface = m_backBuffer.get();
    m_backBuffer->AddRef();
    return D3D_OK;
}

HRESULT GlDevice::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination)
{
    if (Refused("GetRenderTargetData"))
        return D3DERR_INVALIDCALL;
    GlSurface* from = Ours<GlSurface>(renderTarget, *this);
    GlSurface* to = Ours<GlSurface>(destination, *this);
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
                    static_cast<const std::uint8_t*>(source.pBits) + std::size_t{row} * source.Pitch, rowBytes);
    from->UnlockRect();
    return D3D_OK;
}

HRESULT GlDevice::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
    if (Refused("SetDepthStencilSurface"))
        return D3DERR_INVALIDCALL;
    GlSurface* depth = Ours<GlSurface>(surface, *this);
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
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil ? wanted : 0);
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
    const GLint y = TargetFlipped() ? static_cast<GLint>(m_viewport.Y)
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
    const std::int32_t y = TargetFlipped() ? m_scissor.top : static_cast<std::int32_t>(TargetHeight()) - m_scissor.bottom;
    glScissor(m_scissor.left, y, m_scissor.right - m_scissor.left, height);
}

// --- frames ------------------------------------------------------------------------------------

HRESULT GlDevice::BeginScene()
{
    if (Refused("BeginScene") || m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = true;
    return D3D_OK;
}

HRESULT GlDevice::EndScene()
{
    if (Refused("EndScene") || !m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = false;
    return D3D_OK;
}

HRESULT GlDevice::Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR color, float z,
                        std::uint32_t stencil)
{
    if (Refused("Clear"))
        return D3DERR_INVALIDCALL;
    const bool hasStencil = m_depth && GlFormat::Of(m_depth->Desc().Format).stencil;
    if ((count != 0) != (rects != nullptr) || (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) ||
        ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !m_depth) || ((flags & D3DCLEAR_STENCIL) && !hasStencil) ||
        ((flags & D3DCLEAR_ZBUFFER) && !(z >= 0.0f && z <= 1.0f)))
        return D3DERR_INVALIDCALL;
    ApplyTarget();
    GLbitfield bits = 0;
    if (flags & D3DCLEAR_TARGET)
    {
        float rgba[4];
        ColourOf(color, rgba);
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER)
    {
        glClearDepth(z);
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_STENCIL)
    {
        glClearStencil(static_cast<GLint>(stencil));
        glStencilMask(0xFFFFFFFFu);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    // What is cleared: the viewport, cut by each rectangle when there are any.
    const std::int32_t left = static_cast<std::int32_t>(m_viewport.X);
    const std::int32_t top = static_cast<std::int32_t>(m_viewport.Y);
    const std::int32_t right = left + static_cast<std::int32_t>(m_viewport.Width);
    const std::int32_t bottom = top + static_cast<std::int32_t>(m_viewport.Height);
    std::vector<D3DRECT> areas;
    if (!rects)
        areas.push_back({left, top, right, bottom});
    for (std::uint32_t i = 0; rects && i < count; ++i)
        areas.push_back({std::max(rects[i].x1, left), std::max(rects[i].y1, top), std::min(rects[i].x2, right),
                         std::min(rects[i].y2, bottom)});
    // The scissor test cuts a clear as it cuts drawing.
    if (m_renderStates[D3DRS_SCISSORTESTENABLE])
        for (D3DRECT& area : areas)
            area = {std::max(area.x1, m_scissor.left), std::max(area.y1, m_scissor.top),
                    std::min(area.x2, m_scissor.right), std::min(area.y2, m_scissor.bottom)};
    glEnable(GL_SCISSOR_TEST);
    const auto height = static_cast<std::int32_t>(TargetHeight());
    for (const D3DRECT& area : areas)
    {
        if (area.x1 >= area.x2 || area.y1 >= area.y2 || !bits)
            continue;
        const std::int32_t y = TargetFlipped() ? area.y1 : height - area.y2;
        glScissor(area.x1, y, area.x2 - area.x1, area.y2 - area.y1);
        glClear(bits);
    }
    glDisable(GL_SCISSOR_TEST);
    // The write masks go back to the states' values at the next draw.
    m_dirty |= kDirtyStates;
    return D3D_OK;
}

HRESULT GlDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    if (Refused("SetTransform") || !matrix)
        return D3DERR_INVALIDCALL;
    if (state == D3DTS_VIEW)
    {
        m_view = *matrix;
        m_dirty |= kDirtyLights | kDirtyModelView;
    }
    else if (state == D3DTS_PROJECTION)
    {
        m_projection = *matrix;
        m_dirty |= kDirtyTransforms;
    }
    else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7)
    {
        m_textureMatrices[state - D3DTS_TEXTURE0] = *matrix;
        m_dirty |= kDirtyTextureMatrices;
    }
    else if (state == D3DTS_WORLD)
    {
        m_world = *matrix;
        m_dirty |= kDirtyModelView;
    }
    else if (state > D3DTS_WORLD && state <= D3DTS_WORLDMATRIX(3))
        m_blendWorlds[state - D3DTS_WORLDMATRIX(1)] = *matrix;
    // Indexed blending's further world matrices: this device offers no index.
    else if (!(state > D3DTS_WORLD && state < 512))
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT GlDevice::SetViewport(const D3DVIEWPORT9* viewport)
{
    if (Refused("SetViewport") || !viewport)
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& desc = m_target->Desc();
    if (std::uint64_t{viewport->X} + viewport->Width > desc.Width ||
        std::uint64_t{viewport->Y} + viewport->Height > desc.Height || !(viewport->MinZ >= 0.0f && viewport->MinZ <= 1.0f) ||
        !(viewport->MaxZ >= 0.0f && viewport->MaxZ <= 1.0f))
        return D3DERR_INVALIDCALL;
    m_viewport = *viewport;
    m_dirty |= kDirtyViewport | kDirtyTransforms;
    return D3D_OK;
}

HRESULT GlDevice::GetViewport(D3DVIEWPORT9* viewport)
{
    if (Refused("GetViewport") || !viewport)
        return D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return D3D_OK;
}

HRESULT GlDevice::SetScissorRect(const win32::RECT* rect)
{
    if (Refused("SetScissorRect") || !rect || rect->left > rect->right || rect->top > rect->bottom)
        return D3DERR_INVALIDCALL;
    m_scissor = *rect;
    m_dirty |= kDirtyStates;
    return D3D_OK;
}

HRESULT GlDevice::SetMaterial(const D3DMATERIAL9* material)
{
    if (Refused("SetMaterial") || !material)
        return D3DERR_INVALIDCALL;
    m_material = *material;
    m_dirty |= kDirtyMaterial;
    return D3D_OK;
}

HRESULT GlDevice::SetLight(std::uint32_t index, const D3DLIGHT9* light)
{
    if (Refused("SetLight") || !light || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL)
        return D3DERR_INVALIDCALL;
    m_lights[index] = *light;
    m_dirty |= kDirtyLights;
    return D3D_OK;
}

HRESULT GlDevice::LightEnable(std::uint32_t index, bool enable)
{
    if (Refused("LightEnable"))
        return D3DERR_INVALIDCALL;
    // Enabling a light never set gives it Direct3D's default: a white directional light.
    if (enable && m_lights.find(index) == m_lights.end())
    {
        D3DLIGHT9 light;
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
        light.Direction = {0.0f, 0.0f, 1.0f};
        m_lights[index] = light;
    }
    const auto found = std::find(m_enabledLights.begin(), m_enabledLights.end(), index);
    if (enable && found == m_enabledLights.end())
    {
        // Eight slots: more lights at once than that is refused, as a device with eight does.
        if (m_enabledLights.size() >= kLightSlots)
            return D3DERR_INVALIDCALL;
        m_enabledLights.push_back(index);
    }
    else if (!enable && found != m_enabledLights.end())
        m_enabledLights.erase(found);
    m_dirty |= kDirtyLights;
    return D3D_OK;
}

// --- states ------------------------------------------------------------------------------------

HRESULT GlDevice::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value)
{
    if (Refused("SetRenderState") || state >= 256)
        return D3DERR_INVALIDCALL;
    m_renderStates[state] = value;
    switch (state)
    {
    case D3DRS_TEXTUREFACTOR:
        m_dirty |= kDirtyStages;
        break;
    case D3DRS_AMBIENT:
    case D3DRS_LOCALVIEWER:
    case D3DRS_COLORVERTEX:
    case D3DRS_SPECULARENABLE:
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE:
        m_dirty |= kDirtyMaterial;
        break;
    default:
        m_dirty |= kDirtyStates;
        break;
    }
    return D3D_OK;
}

HRESULT GlDevice::SetTexture(std::uint32_t sampler, IDirect3DBaseTexture9* texture)
{
    if (Refused("SetTexture"))
        return D3DERR_INVALIDCALL;
    GlTexture* ours = texture ? Ours<GlTexture>(texture, *this) : nullptr;
    // Vertex texture samplers and the displacement map are not offered.
    if (sampler >= kSamplers || (texture && !ours))
        return sampler >= kSamplers && !texture ? D3D_OK : D3DERR_INVALIDCALL;
    m_textures[sampler] = ours;
    return D3D_OK;
}

HRESULT GlDevice::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value)
{
    if (Refused("SetTextureStageState") || stage >= kStages || type >= 33)
        return D3DERR_INVALIDCALL;
    m_stageStates[stage][type] = value;
    m_dirty |= kDirtyStages;
    return D3D_OK;
}

HRESULT GlDevice::SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value)
{
    if (Refused("SetSamplerState") || type >= 14)
        return D3DERR_INVALIDCALL;
    if (sampler < kSamplers)
        m_samplerStates[sampler][type] = value;
    return D3D_OK;
}

HRESULT GlDevice::SetSoftwareVertexProcessing(bool software)
{
    // Vertices are always processed by OpenGL; only the hardware mode is there.
    return Refused("SetSoftwareVertexProcessing") || software ? D3DERR_INVALIDCALL : D3D_OK;
}

bool GlDevice::GetSoftwareVertexProcessing()
{
    return false;
}

HRESULT GlDevice::SetNPatchMode(float segments)
{
    return Refused("SetNPatchMode") || segments < 0.0f ? D3DERR_INVALIDCALL : D3D_OK;
}

namespace
{
GLenum CompareOf(std::uint32_t value)
{
    return value >= D3DCMP_NEVER && value <= D3DCMP_ALWAYS ? GL_NEVER + (value - D3DCMP_NEVER) : GL_ALWAYS;
}

GLenum BlendOf(std::uint32_t value)
{
    switch (value)
    {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    case 14: // BLENDFACTOR
        return GL_CONSTANT_COLOR;
    case 15: // INVBLENDFACTOR
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

GLenum StencilOpOf(std::uint32_t value)
{
    switch (value)
    {
    case D3DSTENCILOP_ZERO:
        return GL_ZERO;
    case D3DSTENCILOP_REPLACE:
        return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT:
        return GL_INCR;
    case D3DSTENCILOP_DECRSAT:
        return GL_DECR;
    case D3DSTENCILOP_INVERT:
        return GL_INVERT;
    case D3DSTENCILOP_INCR:
        return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR:
        return GL_DECR_WRAP;
    default:
        return GL_KEEP;
    }
}

void Toggle(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}
} // namespace

void GlDevice::ApplyStates()
{
    m_dirty &= ~kDirtyStates;
    const std::uint32_t* rs = m_renderStates;
    Toggle(GL_DEPTH_TEST, rs[D3DRS_ZENABLE] != D3DZB_FALSE && m_depth);
    glDepthFunc(CompareOf(rs[D3DRS_ZFUNC]));
    glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);

    Toggle(GL_ALPHA_TEST, rs[D3DRS_ALPHATESTENABLE] != 0);
    glAlphaFunc(CompareOf(rs[D3DRS_ALPHAFUNC]), static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);

    Toggle(GL_SCISSOR_TEST, rs[D3DRS_SCISSORTESTENABLE] != 0);
    if (rs[D3DRS_SCISSORTESTENABLE])
        ApplyScissor();
    Toggle(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != 0);
    glBlendFunc(BlendOf(rs[D3DRS_SRCBLEND]), BlendOf(rs[D3DRS_DESTBLEND]));
    static const GLenum kBlendOps[] = {GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN,
                                       GL_MAX};
    glBlendEquation(kBlendOps[rs[D3DRS_BLENDOP] <= 5 ? rs[D3DRS_BLENDOP] : 1]);
    float factor[4];
    ColourOf(rs[D3DRS_BLENDFACTOR], factor);
    glBlendColor(factor[0], factor[1], factor[2], factor[3]);

    const bool stencil = rs[D3DRS_STENCILENABLE] && m_depth && GlFormat::Of(m_depth->Desc().Format).stencil;
    Toggle(GL_STENCIL_TEST, stencil);
    glStencilFunc(CompareOf(rs[D3DRS_STENCILFUNC]), static_cast<GLint>(rs[D3DRS_STENCILREF]), rs[D3DRS_STENCILMASK]);
    glStencilOp(StencilOpOf(rs[D3DRS_STENCILFAIL]), StencilOpOf(rs[D3DRS_STENCILZFAIL]),
                StencilOpOf(rs[D3DRS_STENCILPASS]));
    glStencilMask(rs[D3DRS_STENCILWRITEMASK]);

    // Front faces are clockwise on the screen; drawing a texture target with y negated
    // turns them counter-clockwise in OpenGL's window.
    glFrontFace(TargetFlipped() ? GL_CCW : GL_CW);
    Toggle(GL_CULL_FACE, rs[D3DRS_CULLMODE] == D3DCULL_CW || rs[D3DRS_CULLMODE] == D3DCULL_CCW);
    glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK);

    glPolygonMode(GL_FRONT_AND_BACK, rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                                     : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                               : GL_FILL);
    glShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    const std::uint32_t mask = rs[D3DRS_COLORWRITEENABLE];
    glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
    Toggle(GL_NORMALIZE, rs[D3DRS_NORMALIZENORMALS] != 0);
    Toggle(GL_DITHER, rs[D3DRS_DITHERENABLE] != 0);

    const float bias = AsFloat(rs[D3DRS_DEPTHBIAS]);
    const float slope = AsFloat(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
    Toggle(GL_POLYGON_OFFSET_FILL, bias != 0.0f || slope != 0.0f);
    // Direct3D's bias is in depth-buffer units of a 24-bit buffer's range.
    glPolygonOffset(slope, bias * 16777215.0f);

    float fogColour[4];
    ColourOf(rs[D3DRS_FOGCOLOR], fogColour);
    glFogfv(GL_FOG_COLOR, fogColour);
    const std::uint32_t mode = rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE ? rs[D3DRS_FOGTABLEMODE] : rs[D3DRS_FOGVERTEXMODE];
    glFogi(GL_FOG_MODE, mode == D3DFOG_EXP ? GL_EXP : mode == D3DFOG_EXP2 ? GL_EXP2 : GL_LINEAR);
    glFogf(GL_FOG_START, AsFloat(rs[D3DRS_FOGSTART]));
    glFogf(GL_FOG_END, AsFloat(rs[D3DRS_FOGEND]));
    glFogf(GL_FOG_DENSITY, AsFloat(rs[D3DRS_FOGDENSITY]));
    glPointSize(std::max(AsFloat(rs[D3DRS_POINTSIZE]), 1.0f));
}

namespace
{
constexpr GLenum kModulateAdd = 0x8744; // GL_MODULATE_ADD_ATI

GLenum SourceOf(std::uint32_t argument)
{
    switch (argument & 0xF)
    {
    case D3DTA_DIFFUSE:
    case D3DTA_SPECULAR:
        return GL_PRIMARY_COLOR;
    case D3DTA_TEXTURE:
        return GL_TEXTURE;
    case D3DTA_TFACTOR:
    case D3DTA_CONSTANT:
        return GL_CONSTANT;
    default:
        return GL_PREVIOUS;
    }
}

// One half (colour or alpha) of a stage on texture-env combine.
void Combine(bool alpha, std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2, std::uint32_t arg0,
             bool modulateAdd)
{
    const GLenum function = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum sources[3] = {static_cast<GLenum>(alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB),
                               static_cast<GLenum>(alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB),
                               static_cast<GLenum>(alpha ? GL_SRC2_ALPHA : GL_SRC2_RGB)};
    const GLenum operands[3] = {static_cast<GLenum>(alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB),
                                static_cast<GLenum>(alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB),
                                static_cast<GLenum>(alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB)};
    auto source = [&](int slot, std::uint32_t argument, bool takeAlpha)
    {
        const bool complement = (argument & D3DTA_COMPLEMENT) != 0;
        glTexEnvi(GL_TEXTURE_ENV, sources[slot], static_cast<GLint>(SourceOf(argument)));
        GLenum operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
        if (alpha || takeAlpha || (argument & D3DTA_ALPHAREPLICATE))
            operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
        glTexEnvi(GL_TEXTURE_ENV, operands[slot], static_cast<GLint>(operand));
    };
    GLenum combine = GL_REPLACE;
    float scale = 1.0f;
    switch (op)
    {
    case D3DTOP_SELECTARG1:
        source(0, arg1, false);
        break;
    case D3DTOP_SELECTARG2:
        source(0, arg2, false);
        break;
    case D3DTOP_MODULATE4X:
        scale = 2.0f; // and once more below
        [[fallthrough]];
    case D3DTOP_MODULATE2X:
        scale *= 2.0f;
        [[fallthrough]];
    case D3DTOP_MODULATE:
        combine = GL_MODULATE;
        source(0, arg1, false);
        source(1, arg2, false);
        break;
    case D3DTOP_ADD:
    case D3DTOP_ADDSIGNED:
    case 9: // ADDSIGNED2X
    case 10: // SUBTRACT
        combine = op == D3DTOP_ADD ? GL_ADD : op == 10 ? GL_SUBTRACT : GL_ADD_SIGNED;
        scale = op == 9 ? 2.0f : 1.0f;
        source(0, arg1, false);
        source(1, arg2, false);
        break;
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_BLENDTEXTUREALPHA:
    case 14: // BLENDFACTORALPHA
    case D3DTOP_BLENDCURRENTALPHA:
    case 26: // LERP
        combine = GL_INTERPOLATE;
        source(0, arg1, false);
        source(1, arg2, false);
        source(2,
               op == D3DTOP_BLENDDIFFUSEALPHA   ? D3DTA_DIFFUSE
               : op == D3DTOP_BLENDTEXTUREALPHA ? D3DTA_TEXTURE
               : op == 14                       ? D3DTA_TFACTOR
               : op == 26                       ? arg0
                                                : D3DTA_CURRENT,
               op != 26);
        break;
    case D3DTOP_MULTIPLYADD:
        // arg0 + arg1 × arg2; the combiner computes source0 × source2 + source1. Without it
        // the product alone is the nearest.
        combine = modulateAdd ? kModulateAdd : GL_MODULATE;
        source(0, arg1, false);
        source(modulateAdd ? 2 : 1, arg2, false);
        if (modulateAdd)
            source(1, arg0, false);
        break;
    case D3DTOP_DOTPRODUCT3:
        combine = alpha ? GL_REPLACE : GL_DOT3_RGB;
        source(0, arg1, false);
        source(1, arg2, false);
        break;
    default:
        // Disabled alpha and the operations this profile does not offer pass the colour on.
        source(0, D3DTA_CURRENT, false);
        break;
    }
    glTexEnvi(GL_TEXTURE_ENV, function, static_cast<GLint>(combine));
    glTexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, scale);
}
} // namespace

void GlDevice::ApplyStages(std::uint32_t activeStages)
{
    float factor[4];
    ColourOf(m_renderStates[D3DRS_TEXTUREFACTOR], factor);
    const std::uint32_t units = std::min(m_caps.MaxTextureBlendStages, kStages);
    for (std::uint32_t unit = 0; unit < units; ++unit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        const bool active = unit < activeStages;
        if (m_unitEnabled[unit] != active)
        {
            Toggle(GL_TEXTURE_2D, active);
            m_unitEnabled[unit] = active;
        }
        if (!active)
            continue;
        const std::uint32_t* s = m_stageStates[unit];
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        const bool modulateAdd = m_context->GetLimits().modulateAdd;
        Combine(false, s[D3DTSS_COLOROP], s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2], s[D3DTSS_COLORARG0],
                modulateAdd);
        Combine(true, s[D3DTSS_ALPHAOP], s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2], s[D3DTSS_ALPHAARG0],
                modulateAdd);
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
    }
}

void GlDevice::ApplySampling(GlTexture& texture, std::uint32_t sampler)
{
    std::uint32_t* last = texture.LastSampling().values;
    const std::uint32_t* wanted = m_samplerStates[sampler];
    if (std::equal(wanted + 1, wanted + 11, last + 1))
        return;
    auto wrap = [](std::uint32_t address) -> GLint
    {
        switch (address)
        {
        case D3DTADDRESS_MIRROR:
            return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP:
        case D3DTADDRESS_MIRRORONCE:
            return GL_CLAMP_TO_EDGE;
        case D3DTADDRESS_BORDER:
            return GL_CLAMP_TO_BORDER;
        default:
            return GL_REPEAT;
        }
    };
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(wanted[D3DSAMP_ADDRESSU]));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(wanted[D3DSAMP_ADDRESSV]));
    const bool linearMag = wanted[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR;
    const bool linearMin = wanted[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linearMag ? GL_LINEAR : GL_NEAREST);
    GLint minFilter = linearMin ? GL_LINEAR : GL_NEAREST;
    if (texture.GetLevelCount() > 1 && wanted[D3DSAMP_MIPFILTER] != D3DTEXF_NONE)
    {
        const bool linearMip = wanted[D3DSAMP_MIPFILTER] >= D3DTEXF_LINEAR;
        minFilter = linearMin ? (linearMip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                              : (linearMip ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL,
                    static_cast<GLint>(std::min(wanted[D3DSAMP_MAXMIPLEVEL], texture.GetLevelCount() - 1)));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, AsFloat(wanted[D3DSAMP_MIPMAPLODBIAS]));
    float border[4];
    ColourOf(wanted[D3DSAMP_BORDERCOLOR], border);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    std::copy(wanted, wanted + 14, last);
}

void GlDevice::BindTextures(std::uint32_t units, bool fixedFunction)
{
    for (std::uint32_t unit = 0; unit < units; ++unit)
    {
        GlTexture* texture = m_textures[unit];
        // Stages without a texture read a white one, as Direct3D's fixed function does; a
        // program's sampler without one reads (0, 0, 0, 1) as Direct3D's do, from the texture
        // name 0 that has no image, and never the texture an earlier draw left bound.
        const GLuint name = texture ? texture->Name() : fixedFunction ? m_whiteTexture : 0;
        if (m_boundTextures[unit] == name && !texture)
            continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        if (m_boundTextures[unit] != name)
        {
            glBindTexture(GL_TEXTURE_2D, name);
            m_boundTextures[unit] = name;
        }
        if (texture)
            ApplySampling(*texture, unit);
    }
}

// --- transforms, lights and material -----------------------------------------------------------

void GlDevice::ApplyProjection(bool pretransformed)
{
    const float flip = TargetFlipped() ? -1.0f : 1.0f;
    glMatrixMode(GL_PROJECTION);
    if (pretransformed)
    {
        // Pixels of the target to clip space, pixel centres shifted by half a pixel as
        // Direct3D places them.
        const float width = static_cast<float>(std::max(m_viewport.Width, 1u));
        const float height = static_cast<float>(std::max(m_viewport.Height, 1u));
        const float x0 = static_cast<float>(m_viewport.X);
        const float y0 = static_cast<float>(m_viewport.Y);
        // Direct3D fills pixels whose centres lie on a top edge, OpenGL (rows upwards) not:
        // on the unflipped back buffer, edges move up by a 256th of a pixel.
        const float bias = flip > 0.0f ? 2.0f / (height * 256.0f) : 0.0f;
        const float columns[16] = {2.0f / width,
                                   0.0f,
                                   0.0f,
                                   0.0f,
                                   0.0f,
                                   -2.0f * flip / height,
                                   0.0f,
                                   0.0f,
                                   0.0f,
                                   0.0f,
                                   2.0f,
                                   0.0f,
                                   (0.5f - x0) * 2.0f / width - 1.0f,
                                   flip * (1.0f - (0.5f - y0) * 2.0f / height) + bias,
                                   -1.0f,
                                   1.0f};
        glLoadMatrixf(columns);
        glMatrixMode(GL_MODELVIEW);
        return;
    }
    // Direct3D's depth 0..w becomes OpenGL's -w..w; texture targets negate y.
    D3DMATRIX remap = Identity();
    remap.m[1][1] = flip;
    remap.m[2][2] = 2.0f;
    remap.m[3][2] = -1.0f;
    glLoadMatrixf(&remap.m[0][0]);
    glMultMatrixf(&m_projection.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
}

void GlDevice::ApplyModelView(bool pretransformed, bool blended)
{
    if (pretransformed)
    {
        glLoadIdentity();
        return;
    }
    glLoadMatrixf(&m_view.m[0][0]);
    // Blended vertices are in world space already.
    if (!blended)
        glMultMatrixf(&m_world.m[0][0]);
}

void GlDevice::ApplyLights()
{
    m_dirty &= ~kDirtyLights;
    // Positions and directions are in world space: given under the view alone.
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&m_view.m[0][0]);
    for (std::uint32_t slot = 0; slot < kLightSlots; ++slot)
    {
        const GLenum id = GL_LIGHT0 + slot;
        if (slot >= m_enabledLights.size())
        {
            glDisable(id);
            continue;
        }
        const D3DLIGHT9& light = m_lights[m_enabledLights[slot]];
        glLightfv(id, GL_AMBIENT, &light.Ambient.r);
        glLightfv(id, GL_DIFFUSE, &light.Diffuse.r);
        glLightfv(id, GL_SPECULAR, &light.Specular.r);
        const bool directional = light.Type == D3DLIGHT_DIRECTIONAL;
        const float position[4] = {directional ? -light.Direction.x : light.Position.x,
                                   directional ? -light.Direction.y : light.Position.y,
                                   directional ? -light.Direction.z : light.Position.z, directional ? 0.0f : 1.0f};
        glLightfv(id, GL_POSITION, position);
        const bool spot = light.Type == D3DLIGHT_SPOT;
        glLightfv(id, GL_SPOT_DIRECTION, &light.Direction.x);
        glLightf(id, GL_SPOT_CUTOFF, spot ? std::min(light.Phi * 0.5f * 57.29578f, 90.0f) : 180.0f);
        glLightf(id, GL_SPOT_EXPONENT, spot ? std::clamp(light.Falloff, 0.0f, 128.0f) : 0.0f);
        const bool noAttenuation =
            directional || (light.Attenuation0 == 0.0f && light.Attenuation1 == 0.0f && light.Attenuation2 == 0.0f);
        glLightf(id, GL_CONSTANT_ATTENUATION, noAttenuation ? 1.0f : light.Attenuation0);
        glLightf(id, GL_LINEAR_ATTENUATION, noAttenuation ? 0.0f : light.Attenuation1);
        glLightf(id, GL_QUADRATIC_ATTENUATION, noAttenuation ? 0.0f : light.Attenuation2);
        glEnable(id);
    }
    m_dirty |= kDirtyModelView;
}

void GlDevice::ApplyMaterial(bool vertexColour)
{
    m_dirty &= ~kDirtyMaterial;
    const std::uint32_t* rs = m_renderStates;
    glDisable(GL_COLOR_MATERIAL);
    const bool specular = rs[D3DRS_SPECULARENABLE] != 0;
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m_material.Ambient.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m_material.Diffuse.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular ? &m_material.Specular.r : black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m_material.Emissive.r);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m_material.Power, 0.0f, 128.0f));
    float ambient[4];
    ColourOf(rs[D3DRS_AMBIENT], ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[D3DRS_LOCALVIEWER] ? 1 : 0);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, specular ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    // One material colour can follow the vertex colour in OpenGL; diffuse first.
    if (!vertexColour || !rs[D3DRS_COLORVERTEX])
        return;
    const bool diffuse = rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
    const bool ambientToo = rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
    GLenum mode = 0;
    if (diffuse && ambientToo)
        mode = GL_AMBIENT_AND_DIFFUSE;
    else if (diffuse)
        mode = GL_DIFFUSE;
    else if (ambientToo)
        mode = GL_AMBIENT;
    else if (rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1)
        mode = GL_EMISSION;
    if (!mode)
        return;
    glColorMaterial(GL_FRONT_AND_BACK, mode);
    glEnable(GL_COLOR_MATERIAL);
}

void GlDevice::ApplyTexCoords(std::uint32_t activeStages, bool pretransformed)
{
    static const GLenum kCoordinates[4] = {GL_S, GL_T, GL_R, GL_Q};
    static const GLenum kGenerations[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                                           GL_TEXTURE_GEN_Q};
    for (std::uint32_t unit = 0; unit < activeStages; ++unit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        const std::uint32_t index = m_stageStates[unit][D3DTSS_TEXCOORDINDEX];
        const std::uint32_t generation = pretransformed ? 0 : index & 0xFFFF0000u;
        std::uint32_t generated = 0; // coordinates OpenGL makes: s, t, r, q as bits
        GLint mode = 0;
        switch (generation)
        {
        case D3DTSS_TCI_CAMERASPACEPOSITION:
            mode = GL_EYE_LINEAR;
            generated = 15;
            break;
        case D3DTSS_TCI_CAMERASPACENORMAL:
            mode = GL_NORMAL_MAP;
            generated = 7;
            break;
        case D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR:
            mode = GL_REFLECTION_MAP;
            generated = 7;
            break;
        case D3DTSS_TCI_SPHEREMAP:
            mode = GL_SPHERE_MAP;
            generated = 3;
            break;
        default:
            break;
        }
        if (mode == GL_EYE_LINEAR)
        {
            // Eye planes are taken under the modelview in force: camera space needs identity.
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glLoadIdentity();
            for (int i = 0; i < 4; ++i)
            {
                float plane[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                plane[i] = 1.0f;
                glTexGenfv(kCoordinates[i], GL_EYE_PLANE, plane);
            }
            glPopMatrix();
        }
        for (int i = 0; i < 4; ++i)
        {
            const bool on = (generated >> i) & 1;
            if (on)
                glTexGeni(kCoordinates[i], GL_TEXTURE_GEN_MODE, mode);
            Toggle(kGenerations[i], on);
        }

        glMatrixMode(GL_TEXTURE);
        const std::uint32_t flags = m_stageStates[unit][D3DTSS_TEXTURETRANSFORMFLAGS];
        const std::uint32_t count = flags & 0xFF;
        if (count == D3DTTFF_DISABLE || count > 4)
        {
            glLoadIdentity();
            continue;
        }
        D3DMATRIX m = m_textureMatrices[unit];
        // Direct3D extends two coordinates with 1 in the third place, OpenGL in the fourth.
        if (!generation && m_texCoordSizes[unit] == 2)
            for (int j = 0; j < 4; ++j)
            {
                m.m[3][j] = m.m[2][j];
                m.m[2][j] = 0.0f;
            }
        // OpenGL always divides by q: by the counted last output when projected, else by 1.
        for (int i = 0; i < 4; ++i)
            m.m[i][3] = (flags & D3DTTFF_PROJECTED) ? m.m[i][count - 1] : (i == 3 ? 1.0f : 0.0f);
        glLoadMatrixf(&m.m[0][0]);
    }
    glMatrixMode(GL_MODELVIEW);
}

// --- vertices and programs ---------------------------------------------------------------------

namespace
{
struct AttributeType
{
    GLint size; // GL_BGRA for Direct3D colours
    GLenum type;
    GLboolean normalized;
    std::uint32_t bytes; // 0: a type OpenGL cannot read
};

AttributeType TypeOf(std::uint32_t type)
{
    switch (type)
    {
    case D3DDECLTYPE_FLOAT1:
        return {1, GL_FLOAT, GL_FALSE, 4};
    case D3DDECLTYPE_FLOAT2:
        return {2, GL_FLOAT, GL_FALSE, 8};
    case D3DDECLTYPE_FLOAT3:
        return {3, GL_FLOAT, GL_FALSE, 12};
    case D3DDECLTYPE_FLOAT4:
        return {4, GL_FLOAT, GL_FALSE, 16};
    case D3DDECLTYPE_D3DCOLOR:
        return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case D3DDECLTYPE_UBYTE4:
        return {4, GL_UNSIGNED_BYTE, GL_FALSE, 4};
    case D3DDECLTYPE_SHORT2:
        return {2, GL_SHORT, GL_FALSE, 4};
    case D3DDECLTYPE_SHORT4:
        return {4, GL_SHORT, GL_FALSE, 8};
    case D3DDECLTYPE_UBYTE4N:
        return {4, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case D3DDECLTYPE_SHORT2N:
        return {2, GL_SHORT, GL_TRUE, 4};
    case D3DDECLTYPE_SHORT4N:
        return {4, GL_SHORT, GL_TRUE, 8};
    case D3DDECLTYPE_USHORT2N:
        return {2, GL_UNSIGNED_SHORT, GL_TRUE, 4};
    case D3DDECLTYPE_USHORT4N:
        return {4, GL_UNSIGNED_SHORT, GL_TRUE, 8};
    case D3DDECLTYPE_FLOAT16_2:
        return {2, GL_HALF_FLOAT, GL_FALSE, 4};
    case D3DDECLTYPE_FLOAT16_4:
        return {4, GL_HALF_FLOAT, GL_FALSE, 8};
    default:
        return {0, 0, GL_FALSE, 0};
    }
}

// Program inputs are bound by the declaration's usage and index.
struct AttributeName
{
    std::uint8_t usage;
    std::uint8_t index;
    const char* name;
    GLuint location;
};
constexpr AttributeName kAttributes[] = {
    {D3DDECLUSAGE_POSITION, 0, "aPOSITION0", 0},   {D3DDECLUSAGE_POSITIONT, 0, "aPOSITION0", 0},
    {D3DDECLUSAGE_BLENDWEIGHT, 0, "aBLENDWEIGHT0", 1}, {D3DDECLUSAGE_BLENDINDICES, 0, "aBLENDINDICES0", 2},
    {D3DDECLUSAGE_NORMAL, 0, "aNORMAL0", 3},       {D3DDECLUSAGE_COLOR, 0, "aCOLOR0", 4},
    {D3DDECLUSAGE_TANGENT, 0, "aTANGENT0", 6},     {D3DDECLUSAGE_BINORMAL, 0, "aBINORMAL0", 7},
    {D3DDECLUSAGE_TEXCOORD, 0, "aTEXCOORD0", 8},   {D3DDECLUSAGE_TEXCOORD, 1, "aTEXCOORD1", 9},
    {D3DDECLUSAGE_TEXCOORD, 2, "aTEXCOORD2", 10},  {D3DDECLUSAGE_TEXCOORD, 3, "aTEXCOORD3", 11},
    {D3DDECLUSAGE_TEXCOORD, 4, "aTEXCOORD4", 12},  {D3DDECLUSAGE_TEXCOORD, 5, "aTEXCOORD5", 13},
    {D3DDECLUSAGE_TEXCOORD, 6, "aTEXCOORD6", 14},  {D3DDECLUSAGE_TEXCOORD, 7, "aTEXCOORD7", 15},
};

int LocationOf(const D3DVERTEXELEMENT9& element)
{
    for (const AttributeName& attribute : kAttributes)
        if (attribute.usage == element.Usage && attribute.index == element.UsageIndex)
            return static_cast<int>(attribute.location);
    return -1;
}

// The elements a flexible vertex format stands for, all in stream 0.
std::vector<D3DVERTEXELEMENT9> ElementsOfFvf(std::uint32_t fvf)
{
    std::vector<D3DVERTEXELEMENT9> elements;
    std::uint16_t offset = 0;
    auto add = [&](std::uint8_t type, std::uint8_t usage, std::uint8_t index)
    {
        elements.push_back({0, offset, type, D3DDECLMETHOD_DEFAULT, usage, index});
        offset = static_cast<std::uint16_t>(offset + TypeOf(type).bytes);
    };
    const std::uint32_t position = fvf & D3DFVF_POSITION_MASK;
    if (position == D3DFVF_XYZRHW)
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0);
    else if (position == D3DFVF_XYZW)
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0);
    else if (position != 0)
    {
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
        // Blend weights follow the position, up to four; a last beta of indices is skipped.
        if (position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5)
        {
            const std::uint32_t betas = (position - D3DFVF_XYZB1) / 2 + 1;
            const std::uint32_t indexed = (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) ? 1 : 0;
            const std::uint32_t weights = std::min<std::uint32_t>(betas - indexed, 4);
            if (weights > 0)
                add(static_cast<std::uint8_t>(D3DDECLTYPE_FLOAT1 + weights - 1), D3DDECLUSAGE_BLENDWEIGHT, 0);
            offset = static_cast<std::uint16_t>(offset + 4 * (betas - weights));
        }
    }
    if (fvf & D3DFVF_NORMAL)
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
    if (fvf & D3DFVF_PSIZE)
        add(D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_PSIZE, 0);
    if (fvf & D3DFVF_DIFFUSE)
        add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
    if (fvf & D3DFVF_SPECULAR)
        add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1);
    const std::uint32_t sets = std::min<std::uint32_t>((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT, 8);
    for (std::uint32_t set = 0; set < sets; ++set)
    {
        static const std::uint8_t kSizes[4] = {D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3, D3DDECLTYPE_FLOAT4,
                                               D3DDECLTYPE_FLOAT1};
        add(kSizes[(fvf >> (16 + 2 * set)) & 3], D3DDECLUSAGE_TEXCOORD, static_cast<std::uint8_t>(set));
    }
    return elements;
}

// A row vector times the matrix's upper three rows (w = 1 for points, 0 for directions).
void TransformRow(const float in[3], const D3DMATRIX& m, float w, float weight, float out[3])
{
    for (int c = 0; c < 3; ++c)
        out[c] += weight * (in[0] * m.m[0][c] + in[1] * m.m[1][c] + in[2] * m.m[2][c] + w * m.m[3][c]);
}
} // namespace

bool GlDevice::BlendVertices(std::int64_t baseVertex, std::uint32_t lastVertex)
{
    const D3DVERTEXELEMENT9* position = nullptr;
    const D3DVERTEXELEMENT9* weights = nullptr;
    const D3DVERTEXELEMENT9* normal = nullptr;
    for (const D3DVERTEXELEMENT9& e : *m_elements)
    {
        if (e.UsageIndex != 0)
            continue;
        if (e.Usage == D3DDECLUSAGE_POSITION)
            position = &e;
        else if (e.Usage == D3DDECLUSAGE_BLENDWEIGHT)
            weights = &e;
        else if (e.Usage == D3DDECLUSAGE_NORMAL)
            normal = &e;
    }
    if (!position || position->Type != D3DDECLTYPE_FLOAT3)
        return false;
    const Stream& stream = m_streams[position->Stream];
    const std::size_t stride = stream.stride;
    // Each element inside its vertex, all in the position's stream.
    const auto inside = [&](const D3DVERTEXELEMENT9* e)
    { return !e || (e->Stream == position->Stream && e->Offset + TypeOf(e->Type).bytes <= stride); };
    if (!inside(position) || !inside(weights) || !inside(normal) ||
        (weights && weights->Type > D3DDECLTYPE_FLOAT4) || (normal && normal->Type != D3DDECLTYPE_FLOAT3))
        return false;

    // The draw's vertices lie inside the stream (checked by the caller), the last one
    // perhaps without the rest of its stride.
    const std::size_t first = stream.offset + static_cast<std::size_t>(baseVertex) * stride;
    const std::size_t bytes =
        std::min<std::size_t>((std::size_t{lastVertex} + 1) * stride, stream.buffer->Size() - first);
    m_blended.assign(stream.buffer->Bytes() + first, stream.buffer->Bytes() + first + bytes);

    // n weights blend n + 1 matrices, the last weight being what the others leave.
    const std::uint32_t matrices = std::min<std::uint32_t>(m_renderStates[D3DRS_VERTEXBLEND], 3) + 1;
    const std::uint32_t stored = weights ? weights->Type - D3DDECLTYPE_FLOAT1 + 1u : 0u;
    const D3DMATRIX* worlds[4] = {&m_world, &m_blendWorlds[0], &m_blendWorlds[1], &m_blendWorlds[2]};
    for (std::size_t v = 0; v <= lastVertex; ++v)
    {
        std::uint8_t* vertex = m_blended.data() + v * stride;
        float weight[4] = {};
        float left = 1.0f;
        for (std::uint32_t i = 0; i + 1 < matrices; ++i)
        {
            if (i < stored)
                std::memcpy(&weight[i], vertex + weights->Offset + 4 * i, 4);
            left -= weight[i];
        }
        weight[matrices - 1] = left;
        float in[3];
        float out[3] = {};
        std::memcpy(in, vertex + position->Offset, sizeof in);
        for (std::uint32_t i = 0; i < matrices; ++i)
            TransformRow(in, *worlds[i], 1.0f, weight[i], out);
        std::memcpy(vertex + position->Offset, out, sizeof out);
        if (normal)
        {
            float turned[3] = {};
            std::memcpy(in, vertex + normal->Offset, sizeof in);
            for (std::uint32_t i = 0; i < matrices; ++i)
                TransformRow(in, *worlds[i], 0.0f, weight[i], turned);
            std::memcpy(vertex + normal->Offset, turned, sizeof turned);
        }
    }
    if (!m_blendBuffer)
        glGenBuffers(1, &m_blendBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_blendBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_blended.size()), m_blended.data(),
                 GL_STREAM_DRAW);
    m_blendStream = position->Stream;
    return true;
}

bool GlDevice::BindVertices(std::int64_t baseVertex, bool program)
{
    // The streams must hold every vertex the draw reads (checked before by the caller's
    // range); here each element's first vertex gives its pointer.
    auto pointer = [&](const D3DVERTEXELEMENT9& e, GLsizei& stride, const void*& at) -> bool
    {
        const Stream& stream = m_streams[e.Stream];
        if (!stream.buffer)
            return false;
        stride = static_cast<GLsizei>(stream.stride);
        if (e.Stream == m_blendStream)
        {
            // The blended copy starts at the draw's base vertex.
            glBindBuffer(GL_ARRAY_BUFFER, m_blendBuffer);
            at = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(e.Offset));
            return true;
        }
        const std::int64_t offset = std::int64_t{stream.offset} + baseVertex * stream.stride + e.Offset;
        if (offset < 0 || offset >= std::int64_t{stream.buffer->Size()})
            return false;
        stream.buffer->Bind();
        at = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
        return true;
    };
    std::uint32_t attributes = 0;
    if (program)
    {
        SetFixedArrays(0);
        for (const D3DVERTEXELEMENT9& e : *m_elements)
        {
            const int location = LocationOf(e);
            const AttributeType type = TypeOf(e.Type);
            GLsizei stride = 0;
            const void* at = nullptr;
            if (location < 0 || !type.bytes)
                continue;
            if (!pointer(e, stride, at))
                return false;
            glVertexAttribPointer(static_cast<GLuint>(location), type.size, type.type, type.normalized, stride, at);
            attributes |= 1u << location;
        }
    }
    else
    {
        bool position = false;
        bool normal = false;
        bool colour = false;
        bool specular = false;
        std::fill(std::begin(m_texCoordSizes), std::end(m_texCoordSizes), 0u);
        for (const D3DVERTEXELEMENT9& e : *m_elements)
        {
            const AttributeType type = TypeOf(e.Type);
            GLsizei stride = 0;
            const void* at = nullptr;
            if (!type.bytes)
                continue;
            const bool position3 = (e.Usage == D3DDECLUSAGE_POSITION || e.Usage == D3DDECLUSAGE_POSITIONT) &&
                                   e.UsageIndex == 0 && type.type == GL_FLOAT && type.size >= 2;
            const bool normal3 = e.Usage == D3DDECLUSAGE_NORMAL && e.UsageIndex == 0 && type.size == 3;
            const bool colour4 = e.Usage == D3DDECLUSAGE_COLOR && e.UsageIndex < 2 && type.size == GL_BGRA;
            bool texCoord = false;
            for (std::uint32_t unit = 0; unit < m_activeStages; ++unit)
                texCoord |= e.Usage == D3DDECLUSAGE_TEXCOORD &&
                            e.UsageIndex == (m_stageStates[unit][D3DTSS_TEXCOORDINDEX] & 0xFFFF) && type.size <= 4;
            if (!position3 && !normal3 && !colour4 && !texCoord)
                continue;
            if (!pointer(e, stride, at))
                return false;
            if (position3)
            {
                // Pre-transformed positions keep their pixels; their w is left aside.
                glVertexPointer(e.Usage == D3DDECLUSAGE_POSITIONT ? 3 : type.size, GL_FLOAT, stride, at);
                position = true;
            }
            else if (normal3)
            {
                glNormalPointer(type.type, stride, at);
                normal = true;
            }
            else if (colour4 && e.UsageIndex == 0)
            {
                glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, at);
                colour = true;
            }
            else if (colour4)
            {
                glSecondaryColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, at);
                specular = true;
            }
            for (std::uint32_t unit = 0; texCoord && unit < m_activeStages; ++unit)
                if (e.UsageIndex == (m_stageStates[unit][D3DTSS_TEXCOORDINDEX] & 0xFFFF))
                {
                    glClientActiveTexture(GL_TEXTURE0 + unit);
                    glTexCoordPointer(type.size, type.type, stride, at);
                    m_texCoordSizes[unit] = static_cast<std::uint32_t>(type.size);
                }
        }
        if (!position)
            return false;
        std::uint32_t mask = 1u | (normal ? 2u : 0u) | (colour ? 4u : 0u) | (specular ? 8u : 0u);
        for (std::uint32_t unit = 0; unit < kStages; ++unit)
            if (m_texCoordSizes[unit])
                mask |= 16u << unit;
        SetFixedArrays(mask);
    }
    for (std::uint32_t location = 0; location < 16; ++location)
    {
        const std::uint32_t bit = 1u << location;
        if ((attributes & bit) && !(m_enabledAttributes & bit))
            glEnableVertexAttribArray(location);
        else if (!(attributes & bit) && (m_enabledAttributes & bit))
            glDisableVertexAttribArray(location);
    }
    m_enabledAttributes = attributes;
    return true;
}

void GlDevice::SetFixedArrays(std::uint32_t mask)
{
    const std::uint32_t changed = mask ^ m_fixedArrays;
    if (!changed)
        return;
    static const GLenum kArrays[4] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_SECONDARY_COLOR_ARRAY};
    for (std::uint32_t i = 0; i < 4 + kStages; ++i)
    {
        const std::uint32_t bit = 1u << i;
        if (!(changed & bit))
            continue;
        if (i >= 4)
            glClientActiveTexture(GL_TEXTURE0 + (i - 4));
        const GLenum array = i >= 4 ? GL_TEXTURE_COORD_ARRAY : kArrays[i];
        if (mask & bit)
        {
            glEnableClientState(array);
            continue;
        }
        glDisableClientState(array);
        // After an array the current value is undefined: Direct3D's default takes its place
        // (white without vertex colours, black without specular).
        if (i == 1)
            glNormal3f(0.0f, 0.0f, 0.0f);
        else if (i == 2)
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        else if (i == 3)
            glSecondaryColor3f(0.0f, 0.0f, 0.0f);
    }
    m_fixedArrays = mask;
}

GlDevice::Program* GlDevice::FindProgram()
{
    const GLuint vertex = m_vertexShader ? m_vertexShader->Name() : 0;
    const GLuint pixel = m_pixelShader ? m_pixelShader->Name() : 0;
    const auto key = std::make_pair(vertex, pixel);
    const auto found = m_programs.find(key);
    if (found != m_programs.end())
        return &found->second;
    Program& program = m_programs[key];
    program.name = glCreateProgram();
    if (vertex)
        glAttachShader(program.name, vertex);
    if (pixel)
        glAttachShader(program.name, pixel);
    for (const AttributeName& attribute : kAttributes)
        glBindAttribLocation(program.name, attribute.location, attribute.name);
    glLinkProgram(program.name);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        GLint size = 0;
        glGetProgramiv(program.name, GL_INFO_LOG_LENGTH, &size);
        std::string info(static_cast<std::size_t>(std::max(size, 1)), '\0');
        glGetProgramInfoLog(program.name, size, nullptr, info.data());
        info.resize(std::strlen(info.c_str()));
        // One record per pair: the failure is kept, its draws are skipped.
        Log("a vertex and pixel program pair does not link; its draws are skipped: " + info);
        program.failed = true;
        return &program;
    }
    glUseProgram(program.name);
    for (GLint unit = 0; unit < 16; ++unit)
    {
        const GLint location = glGetUniformLocation(program.name, ("s" + std::to_string(unit)).c_str());
        if (location >= 0)
            glUniform1i(location, unit);
    }
    static const char* const kFiles[6] = {"vsC", "vsI", "vsB", "psC", "psI", "psB"};
    GLint count = 0;
    glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[64] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.name, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        for (int file = 0; file < 6; ++file)
        {
            const std::size_t length = std::strlen(kFiles[file]);
            if (std::strncmp(name, kFiles[file], length) == 0 && (name[length] == '\0' || name[length] == '['))
            {
                program.constants[file] = glGetUniformLocation(program.name, kFiles[file]);
                program.sizes[file] = size;
            }
        }
    }
    program.flip = glGetUniformLocation(program.name, "d3dFlipY");
    // Not yet the last program: its first draw uploads every register.
    return &program;
}

void GlDevice::UploadConstants(Program& program, bool all)
{
    for (int file = 0; file < 6; ++file)
    {
        RegisterFile& registers = m_files[file];
        const GLint location = program.constants[file];
        const auto size = static_cast<std::uint32_t>(std::max(program.sizes[file], 0));
        const std::uint32_t low = all ? 0 : registers.low;
        const std::uint32_t high = std::min(all ? size : registers.high, size);
        if (location >= 0 && low < high)
        {
            const auto at = static_cast<GLint>(location + static_cast<GLint>(low));
            const auto n = static_cast<GLsizei>(high - low);
            if (!registers.floats.empty())
                glUniform4fv(at, n, registers.floats.data() + low * 4);
            else if (file == 2 || file == 5)
                glUniform1iv(at, n, registers.integers.data() + low);
            else
                glUniform4iv(at, n, registers.integers.data() + low * 4);
        }
    }
    for (RegisterFile& registers : m_files)
    {
        registers.low = 0xFFFFFFFFu;
        registers.high = 0;
    }
}

namespace
{
constexpr HRESULT kSkipped = 1; // drawn nothing, on purpose
}

HRESULT GlDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    if (Refused("SetVertexDeclaration"))
        return D3DERR_INVALIDCALL;
    GlVertexDeclaration* ours = Ours<GlVertexDeclaration>(declaration, *this);
    if (declaration && !ours)
        return D3DERR_INVALIDCALL;
    m_declaration = ours;
    m_fvf = 0;
    m_currentFvfElements = nullptr;
    return D3D_OK;
}

HRESULT GlDevice::SetFVF(std::uint32_t fvf)
{
    if (Refused("SetFVF"))
        return D3DERR_INVALIDCALL;
    m_fvf = fvf;
    m_declaration = nullptr;
    auto found = m_fvfElements.find(fvf);
    if (found == m_fvfElements.end())
        found = m_fvfElements.emplace(fvf, ElementsOfFvf(fvf)).first;
    m_currentFvfElements = &found->second;
    return D3D_OK;
}

HRESULT GlDevice::SetVertexShader(IDirect3DVertexShader9* shader)
{
    if (Refused("SetVertexShader"))
        return D3DERR_INVALIDCALL;
    GlVertexShader* ours = Ours<GlVertexShader>(shader, *this);
    if (shader && !ours)
        return D3DERR_INVALIDCALL;
    m_vertexShader = ours;
    m_dirty |= kDirtyTransforms | kDirtyLights | kDirtyMaterial;
    return D3D_OK;
}

HRESULT GlDevice::SetPixelShader(IDirect3DPixelShader9* shader)
{
    if (Refused("SetPixelShader"))
        return D3DERR_INVALIDCALL;
    GlPixelShader* ours = Ours<GlPixelShader>(shader, *this);
    if (shader && !ours)
        return D3DERR_INVALIDCALL;
    m_pixelShader = ours;
    m_dirty |= kDirtyStages;
    return D3D_OK;
}

namespace
{
HRESULT WriteRegisters(std::vector<float>* floats, std::vector<std::int32_t>* integers, std::uint32_t width,
                       std::uint32_t& low, std::uint32_t& high, std::uint32_t start, const void* data,
                       std::uint32_t count)
{
    const std::size_t capacity = (floats ? floats->size() : integers->size()) / width;
    if ((count && !data) || std::uint64_t{start} + count > capacity)
        return D3DERR_INVALIDCALL;
    if (count == 0)
        return D3D_OK;
    const std::size_t values = std::size_t{count} * width;
    if (floats)
        std::memcpy(floats->data() + std::size_t{start} * width, data, values * sizeof(float));
    else
        std::memcpy(integers->data() + std::size_t{start} * width, data, values * sizeof(std::int32_t));
    low = std::min(low, start);
    high = std::max(high, start + count);
    return D3D_OK;
}
} // namespace

#define GL_DEVICE_CONSTANTS(Name, File, Type, Width)                                                              \
    HRESULT GlDevice::Name(std::uint32_t start, const Type* data, std::uint32_t count)                            \
    {                                                                                                             \
        if (Refused(#Name))                                                                                       \
            return D3DERR_INVALIDCALL;                                                                            \
        RegisterFile& f = m_files[File];                                                                          \
        return WriteRegisters(f.floats.empty() ? nullptr : &f.floats, f.floats.empty() ? &f.integers : nullptr,    \
                              Width, f.low, f.high, start, data, count);                                          \
    }
GL_DEVICE_CONSTANTS(SetVertexShaderConstantF, 0, float, 4)
GL_DEVICE_CONSTANTS(SetVertexShaderConstantI, 1, std::int32_t, 4)
GL_DEVICE_CONSTANTS(SetVertexShaderConstantB, 2, std::int32_t, 1)
GL_DEVICE_CONSTANTS(SetPixelShaderConstantF, 3, float, 4)
GL_DEVICE_CONSTANTS(SetPixelShaderConstantI, 4, std::int32_t, 4)
GL_DEVICE_CONSTANTS(SetPixelShaderConstantB, 5, std::int32_t, 1)
#undef GL_DEVICE_CONSTANTS

HRESULT GlDevice::SetStreamSource(std::uint32_t stream, IDirect3DVertexBuffer9* buffer, std::uint32_t offset,
                                  std::uint32_t stride)
{
    if (Refused("SetStreamSource"))
        return D3DERR_INVALIDCALL;
    GlVertexBuffer* vertices = Ours<GlVertexBuffer>(buffer, *this);
    if (stream >= kStreams || (buffer && (!vertices || offset > vertices->Size())))
        return D3DERR_INVALIDCALL;
    m_streams[stream] = Stream{vertices, offset, stride};
    return D3D_OK;
}

HRESULT GlDevice::SetIndices(IDirect3DIndexBuffer9* buffer)
{
    if (Refused("SetIndices"))
        return D3DERR_INVALIDCALL;
    GlIndexBuffer* indices = Ours<GlIndexBuffer>(buffer, *this);
    if (buffer && !indices)
        return D3DERR_INVALIDCALL;
    m_indices = indices;
    return D3D_OK;
}

// --- drawing -----------------------------------------------------------------------------------

HRESULT GlDevice::PrepareDraw(std::int64_t baseVertex, std::uint32_t lastVertex)
{
    m_elements = m_declaration ? &m_declaration->Elements() : m_currentFvfElements;
    if (!m_elements || m_elements->empty())
        return D3DERR_INVALIDCALL;
    // Every element of every vertex the draw reads lies inside its buffer.
    bool pretransformed = false;
    bool vertexColour = false;
    for (const D3DVERTEXELEMENT9& e : *m_elements)
    {
        const Stream& stream = m_streams[e.Stream];
        const std::uint32_t bytes = TypeOf(e.Type).bytes;
        if (!stream.buffer)
            return D3DERR_INVALIDCALL;
        const std::int64_t end = std::int64_t{stream.offset} + (baseVertex + lastVertex) * stream.stride + e.Offset + bytes;
        if (baseVertex < 0 || end > std::int64_t{stream.buffer->Size()})
            return D3DERR_INVALIDCALL;
        pretransformed |= e.Usage == D3DDECLUSAGE_POSITIONT;
        vertexColour |= e.Usage == D3DDECLUSAGE_COLOR && e.UsageIndex == 0;
    }

    ApplyTarget();
    if (m_dirty & kDirtyViewport)
    {
        ApplyViewport();
        m_dirty |= kDirtyTransforms;
    }
    if (m_dirty & kDirtyStates)
        ApplyStates();
    const bool vertexProgram = m_vertexShader != nullptr;
    if (m_vertexShader || m_pixelShader)
    {
        Program* program = FindProgram();
        if (program->failed)
            return kSkipped;
        const bool changed = program != m_lastProgram;
        if (changed)
            glUseProgram(program->name);
        UploadConstants(*program, changed);
        m_lastProgram = program;
        if (program->flip >= 0)
            glUniform1f(program->flip, TargetFlipped() ? -1.0f : 1.0f);
    }
    else if (m_lastProgram)
    {
        glUseProgram(0);
        m_lastProgram = nullptr;
    }

    const std::uint32_t* rs = m_renderStates;
    const bool fixedVertices = !vertexProgram;
    const bool lighting = fixedVertices && !pretransformed && rs[D3DRS_LIGHTING];
    Toggle(GL_LIGHTING, lighting);
    const std::uint32_t fogMode = rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE ? rs[D3DRS_FOGTABLEMODE] : rs[D3DRS_FOGVERTEXMODE];
    Toggle(GL_FOG, fixedVertices && !pretransformed && rs[D3DRS_FOGENABLE] && fogMode != D3DFOG_NONE);
    if (!m_pixelShader)
    {
        std::uint32_t active = 0;
        while (active < std::min(m_caps.MaxTextureBlendStages, kStages) &&
               m_stageStates[active][D3DTSS_COLOROP] != D3DTOP_DISABLE)
            ++active;
        if (active != m_activeStages)
            m_dirty |= kDirtyStages;
        m_activeStages = active;
        if (m_dirty & kDirtyStages)
            ApplyStages(active);
        BindTextures(active, true);
    }
    else
        BindTextures(kSamplers, false);

    const std::uint32_t blend = rs[D3DRS_VERTEXBLEND];
    const bool blended =
        fixedVertices && !pretransformed && blend >= D3DVBF_1WEIGHTS && blend <= D3DVBF_3WEIGHTS;
    m_blendStream = -1;
    if (blended && !BlendVertices(baseVertex, lastVertex))
        return D3DERR_INVALIDCALL;
    if (!BindVertices(baseVertex, vertexProgram))
        return D3DERR_INVALIDCALL;
    if (fixedVertices)
    {
        if (lighting && (m_dirty & kDirtyLights))
            ApplyLights();
        if ((m_dirty & kDirtyMaterial) || vertexColour != m_lastVertexColour)
            ApplyMaterial(vertexColour);
        m_lastVertexColour = vertexColour;
        const bool kindChanged = pretransformed != m_lastPretransformed;
        if ((m_dirty & kDirtyTransforms) || kindChanged)
            ApplyProjection(pretransformed);
        if ((m_dirty & kDirtyModelView) || kindChanged || blended != m_lastBlended)
            ApplyModelView(pretransformed, blended);
        m_lastBlended = blended;
        if ((m_dirty & (kDirtyStages | kDirtyTextureMatrices)) || kindChanged || m_elements != m_lastElements)
            ApplyTexCoords(m_pixelShader ? 0 : m_activeStages, pretransformed);
        m_lastPretransformed = pretransformed;
        m_dirty &= ~(kDirtyTransforms | kDirtyModelView | kDirtyTextureMatrices | kDirtyMaterial);
    }
    m_lastElements = m_elements;
    m_dirty &= ~kDirtyStages;
    return D3D_OK;
}

HRESULT GlDevice::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount)
{
    if (Refused("DrawPrimitive"))
        return D3DERR_INVALIDCALL;
    const std::uint64_t vertices = d3d9::PrimitiveVertexCount(type, primitiveCount);
    if (!m_inScene || (vertices == 0 && primitiveCount > 0) || primitiveCount > m_caps.MaxPrimitiveCount)
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;
    const HRESULT prepared = PrepareDraw(startVertex, static_cast<std::uint32_t>(vertices - 1));
    if (prepared != D3D_OK)
        return prepared == kSkipped ? D3D_OK : prepared;
    glDrawArrays(ModeOf(type), 0, static_cast<GLsizei>(vertices));
    return D3D_OK;
}

HRESULT GlDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                  std::uint32_t stride)
{
    if (Refused("DrawPrimitiveUP"))
        return D3DERR_INVALIDCALL;
    const std::uint64_t count = d3d9::PrimitiveVertexCount(type, primitiveCount);
    if (!m_inScene || (count == 0 && primitiveCount > 0) || primitiveCount > m_caps.MaxPrimitiveCount ||
        stride == 0 || (!vertices && primitiveCount > 0))
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;
    const std::uint64_t bytes = count * stride;
    if (bytes > d3d9::kMaxResourceBytes)
        return D3DERR_INVALIDCALL;
    D3DVERTEXBUFFER_DESC desc;
    if (!m_upVertices || m_upVertices->GetDesc(&desc) != D3D_OK || desc.Size < bytes)
    {
        if (m_upVertices)
            m_upVertices->Release();
        desc = D3DVERTEXBUFFER_DESC();
        desc.Type = D3DRTYPE_VERTEXBUFFER;
        desc.Usage = D3DUSAGE_DYNAMIC;
        desc.Pool = D3DPOOL_SYSTEMMEM;
        desc.Size = static_cast<std::uint32_t>(std::max<std::uint64_t>(bytes, 4096));
        m_upVertices = new GlVertexBuffer(*this, desc, GL_ARRAY_BUFFER, false);
    }
    void* data = nullptr;
    if (m_upVertices->Lock(0, static_cast<std::uint32_t>(bytes), &data, 0) != D3D_OK)
        return D3DERR_INVALIDCALL;
    std::memcpy(data, vertices, bytes);
    m_upVertices->Unlock();
    m_streams[0] = Stream{static_cast<GlVertexBuffer*>(m_upVertices), 0, stride};
    const HRESULT drawn = DrawPrimitive(type, 0, primitiveCount);
    m_streams[0] = Stream();
    return drawn;
}

HRESULT GlDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex, std::uint32_t minIndex,
                                       std::uint32_t vertexCount, std::uint32_t startIndex,
                                       std::uint32_t primitiveCount)
{
    if (Refused("DrawIndexedPrimitive"))
        return D3DERR_INVALIDCALL;
    const std::uint64_t count = d3d9::PrimitiveVertexCount(type, primitiveCount);
    if (!m_inScene || !m_indices || (count == 0 && primitiveCount > 0) || primitiveCount > m_caps.MaxPrimitiveCount)
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;
    // Every index read must lie in the range the call names: the arrays are checked for it.
    const bool wide = m_indices->BufferDesc().Format == D3DFMT_INDEX32;
    const std::uint32_t indexSize = wide ? 4 : 2;
    if (std::uint64_t{startIndex} + count > m_indices->Size() / indexSize)
        return D3DERR_INVALIDCALL;
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    m_indices->IndexRange(startIndex, count, lowest, highest);
    if (lowest < minIndex || std::uint64_t{highest} >= std::uint64_t{minIndex} + vertexCount)
        return D3DERR_INVALIDCALL;
    const HRESULT prepared = PrepareDraw(baseVertexIndex, highest);
    if (prepared != D3D_OK)
        return prepared == kSkipped ? D3D_OK : prepared;
    m_indices->Bind();
    glDrawRangeElements(ModeOf(type), lowest, highest, static_cast<GLsizei>(count),
                        wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(startIndex) * indexSize));
    return D3D_OK;
}
