#include "platform/d3d9/RecordingDevice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3DNames.h"
#include "platform/d3d9/D3DValidation.h"
#include "platform/d3d9/RecordingCubeTexture.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "platform/d3d9/RecordingIndexBuffer.h"
#include "platform/d3d9/D3DGlslCode.h"
#include "platform/d3d9/RecordingShader.h"
#include "platform/d3d9/RecordingSurface.h"
#include "platform/d3d9/RecordingTexture.h"
#include "platform/d3d9/RecordingVertexBuffer.h"
#include "platform/d3d9/RecordingVertexDeclaration.h"

namespace
{
// The newest device made through an adapter: where performance markers are written.
RecordingDevice* g_pMarkerDevice = nullptr;

using Line = D3DTranscript::Line;
using Kind = RecordingDevice::Kind;
using VertexShader = RecordingShader<IDirect3DVertexShader9>;
using PixelShader = RecordingShader<IDirect3DPixelShader9>;

constexpr const char* kKindWords[] = {"TEX", "CUBE", "SURF", "VB", "IB", "DECL", "VS", "PS"};
// Buffer usages for patches (RTPATCHES, NPATCHES): accepted, not otherwise used.
constexpr std::uint32_t kPatchUsages = 0x80u | 0x100u;

std::string ClearFlagsWord(std::uint32_t flags)
{
    std::string word;
    for (const auto& [flag, name] : {std::pair<std::uint32_t, const char*>{D3DCLEAR_TARGET, "TARGET"},
                                     {D3DCLEAR_ZBUFFER, "ZBUFFER"},
                                     {D3DCLEAR_STENCIL, "STENCIL"}})
        if (flags & flag)
            word += (word.empty() ? "" : "|") + std::string(name);
    return word.empty() ? "0" : word;
}

const char* PoolWord(D3DPOOL pool)
{
    const char* name = d3d9::PoolName(pool);
    return name ? name : "?";
}

void ColorWords(Line& line, const D3DCOLORVALUE& color)
{
    line.Float(color.r).Float(color.g).Float(color.b).Float(color.a);
}

} // namespace

RecordingDevice::RecordingDevice()
{
    m_viewport.Width = 0;
    m_viewport.Height = 0;
    ResetStates();
}

RecordingDevice::RecordingDevice(RecordingDirect3D9* adapter, std::uint32_t adapterOrdinal, D3DDEVTYPE type,
                                 const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters,
                                 std::uint32_t behaviorFlags, const D3DFaultPlan& faults)
    : m_adapter(adapter), m_adapterOrdinal(adapterOrdinal), m_type(type), m_caps(caps),
      m_parameters(parameters), m_behaviorFlags(behaviorFlags),
      m_multithreaded((behaviorFlags & D3DCREATE_MULTITHREADED) != 0), m_faults(faults),
      m_resetFailures(faults.resetFailures)
{
    if (m_adapter)
        m_adapter->AddRef();
    g_pMarkerDevice = this;
    m_softwareProcessing = (behaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
    MakeImplicitSurfaces();
    ResetStates();
}

RecordingDevice::~RecordingDevice()
{
    if (g_pMarkerDevice == this)
        g_pMarkerDevice = nullptr;
    m_backBuffers.clear();
    m_autoDepthStencil.reset();
    if (m_adapter)
        m_adapter->Release();
}

// --- the device's own bookkeeping --------------------------------------------------------------

std::unique_lock<std::recursive_mutex> RecordingDevice::Guard() const
{
    if (m_multithreaded)
        return std::unique_lock<std::recursive_mutex>(m_mutex);
    return std::unique_lock<std::recursive_mutex>();
}

void RecordingDevice::SetMarker(D3DCOLOR colour, const char16_t* name)
{
    auto lock = Guard();
    m_transcript.Write(D3DTranscript::Call::SetMarker, [&](D3DTranscript::Line& line) {
        line.Hex(colour);
        // The markers' names are plain ASCII.
        std::string text;
        for (const char16_t* c = name; c && *c; ++c)
            text += *c < 0x80 ? static_cast<char>(*c) : '?';
        line.Word(text);
    });
}

int D3DPERF_SetMarker(D3DCOLOR colour, const char16_t* name)
{
    if (g_pMarkerDevice)
        g_pMarkerDevice->SetMarker(colour, name);
    return 0;
}

void RecordingDevice::AddNote(std::string_view text)
{
    auto lock = Guard();
    m_transcript.AddNote(text);
}

std::string RecordingDevice::NextName(Kind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    return kKindWords[index] + std::to_string(++m_numbers[index]);
}

void RecordingDevice::Enter(IUnknown* object, Kind kind, const std::string* name, bool defaultPool,
                            bool standalone)
{
    auto lock = Guard();
    m_objects[object] = Entry{kind, name, defaultPool, standalone};
}

void RecordingDevice::Leave(IUnknown* object)
{
    auto lock = Guard();
    m_objects.erase(object);
    for (RecordingSurface*& target : m_renderTargets)
        if (static_cast<IUnknown*>(target) == object)
            target = nullptr;
    if (static_cast<IUnknown*>(m_depthStencil) == object)
        m_depthStencil = nullptr;
    for (Stream& stream : m_streams)
        if (static_cast<IUnknown*>(stream.buffer) == object)
            stream = Stream();
    if (static_cast<IUnknown*>(m_indices) == object)
        m_indices = nullptr;
    if (static_cast<IUnknown*>(m_declaration) == object)
        m_declaration = nullptr;
    if (m_vertexShader == object)
        m_vertexShader = nullptr;
    if (m_pixelShader == object)
        m_pixelShader = nullptr;
    for (IDirect3DBaseTexture9*& texture : m_textures)
        if (texture == object)
            texture = nullptr;
}

const RecordingDevice::Entry* RecordingDevice::Find(const IUnknown* object, Kind kind) const
{
    const auto found = m_objects.find(object);
    return found != m_objects.end() && found->second.kind == kind ? &found->second : nullptr;
}

std::string RecordingDevice::NameOf(const IUnknown* object) const
{
    if (!object)
        return "null";
    const auto found = m_objects.find(object);
    return found != m_objects.end() ? *found->second.name : "foreign";
}

std::vector<std::string> RecordingDevice::GetLiveObjects() const
{
    auto lock = Guard();
    std::vector<std::string> names;
    for (const auto& [object, entry] : m_objects)
        if (entry.standalone)
            names.push_back(*entry.name);
    for (const auto& surface : m_backBuffers)
        if (surface->HandedOut())
            names.push_back(surface->GetName());
    if (m_autoDepthStencil && m_autoDepthStencil->HandedOut())
        names.push_back(m_autoDepthStencil->GetName());
    std::sort(names.begin(), names.end());
    return names;
}

IDirect3DSurface9* RecordingDevice::PeekRenderTarget(std::uint32_t index) const
{
    return index < 4 ? m_renderTargets[index] : nullptr;
}

void RecordingDevice::SetCooperativeLevel(HRESULT level)
{
    auto lock = Guard();
    m_cooperativeLevel = level;
}

void RecordingDevice::SetFaultPlan(const D3DFaultPlan& faults)
{
    auto lock = Guard();
    m_faults = faults;
    m_scriptStep = 0;
    m_scriptStepUsed = 0;
    m_resetFailures = faults.resetFailures;
    m_creationCalls = 0;
    m_lockCalls = 0;
    m_capsCalls = 0;
}

HRESULT RecordingDevice::CreationFault()
{
    ++m_creationCalls;
    const auto& failing = m_faults.failingCreations;
    return std::find(failing.begin(), failing.end(), m_creationCalls) != failing.end()
               ? D3DERR_OUTOFVIDEOMEMORY
               : D3D_OK;
}

bool RecordingDevice::NextLockFails()
{
    ++m_lockCalls;
    const auto& failing = m_faults.failingLocks;
    return std::find(failing.begin(), failing.end(), m_lockCalls) != failing.end();
}

std::uint32_t RecordingDevice::MaxRenderTargets() const
{
    return std::clamp<std::uint32_t>(m_caps.NumSimultaneousRTs, 1, 4);
}

std::uint32_t RecordingDevice::MaxStreamCount() const
{
    return m_caps.MaxStreams ? std::min(m_caps.MaxStreams, kMaxStreams) : kMaxStreams;
}

std::uint32_t RecordingDevice::SamplerSlot(std::uint32_t sampler) const
{
    if (sampler < 16)
        return sampler;
    if (sampler >= D3DDMAPSAMPLER && sampler <= D3DVERTEXTEXTURESAMPLER3)
        return 16 + (sampler - D3DDMAPSAMPLER);
    return kSamplerSlots;
}

bool RecordingDevice::SoftwareProcessingActive() const
{
    return (m_behaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) ||
           ((m_behaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING) && m_softwareProcessing);
}

void RecordingDevice::MakeImplicitSurfaces()
{
    m_backBuffers.clear();
    m_autoDepthStencil.reset();
    for (RecordingSurface*& target : m_renderTargets)
        target = nullptr;
    m_depthStencil = nullptr;
    const D3DPRESENT_PARAMETERS& p = m_parameters;
    m_viewport = D3DVIEWPORT9();
    m_viewport.Width = p.BackBufferWidth;
    m_viewport.Height = p.BackBufferHeight;
    m_scissor = {0, 0, static_cast<std::int32_t>(p.BackBufferWidth), static_cast<std::int32_t>(p.BackBufferHeight)};
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0)
        return;
    D3DSURFACE_DESC desc;
    desc.Format = p.BackBufferFormat;
    desc.Usage = D3DUSAGE_RENDERTARGET;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.MultiSampleType = p.MultiSampleType;
    desc.MultiSampleQuality = p.MultiSampleQuality;
    desc.Width = p.BackBufferWidth;
    desc.Height = p.BackBufferHeight;
    for (std::uint32_t i = 0; i < std::max(p.BackBufferCount, 1u); ++i)
        m_backBuffers.push_back(
            std::make_unique<RecordingSurface>(*this, "BB" + std::to_string(i), desc, this));
    m_renderTargets[0] = m_backBuffers.front().get();
    if (p.EnableAutoDepthStencil)
    {
        desc.Format = p.AutoDepthStencilFormat;
        desc.Usage = D3DUSAGE_DEPTHSTENCIL;
        m_autoDepthStencil = std::make_unique<RecordingSurface>(*this, "ZB0", desc, this);
        m_depthStencil = m_autoDepthStencil.get();
    }
}

void RecordingDevice::ResetBindings()
{
    for (std::uint32_t i = 1; i < 4; ++i)
        m_renderTargets[i] = nullptr;
    for (Stream& stream : m_streams)
        stream = Stream();
    m_indices = nullptr;
    m_fvf = 0;
    m_declaration = nullptr;
    m_vertexShader = nullptr;
    m_pixelShader = nullptr;
    for (IDirect3DBaseTexture9*& texture : m_textures)
        texture = nullptr;
    m_inScene = false;
    ResetStates();
    m_softwareProcessing = (m_behaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
}

// --- device state ------------------------------------------------------------------------------

HRESULT RecordingDevice::TestCooperativeLevel()
{
    auto lock = Guard();
    if (m_scriptStep < m_faults.cooperativeScript.size())
    {
        const D3DFaultPlan::Step& step = m_faults.cooperativeScript[m_scriptStep];
        switch (step.event)
        {
        case D3DFaultPlan::Event::Lost:
            if (m_cooperativeLevel != D3DERR_DRIVERINTERNALERROR)
                m_cooperativeLevel = D3DERR_DEVICELOST;
            break;
        case D3DFaultPlan::Event::NotReset:
            if (m_cooperativeLevel != D3DERR_DRIVERINTERNALERROR)
                m_cooperativeLevel = D3DERR_DEVICENOTRESET;
            break;
        case D3DFaultPlan::Event::Broken:
            m_cooperativeLevel = D3DERR_DRIVERINTERNALERROR;
            break;
        case D3DFaultPlan::Event::None:
            break;
        }
        if (++m_scriptStepUsed >= step.count)
        {
            ++m_scriptStep;
            m_scriptStepUsed = 0;
        }
    }
    const HRESULT level = m_cooperativeLevel;
    m_transcript.Write(D3DTranscript::Call::TestCooperativeLevel, [&](Line& line) { line.Result(level); });
    return level;
}

HRESULT RecordingDevice::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    std::vector<std::string> held;
    if (!parameters)
        result = D3DERR_INVALIDCALL;
    else if (m_cooperativeLevel == D3DERR_DEVICELOST || m_cooperativeLevel == D3DERR_DRIVERINTERNALERROR)
        result = m_cooperativeLevel;
    else if (m_resetFailures > 0)
    {
        --m_resetFailures;
        result = D3DERR_DEVICELOST;
    }
    else
    {
        // Everything in the default pool has to be gone first, the back buffers included.
        for (const auto& [object, entry] : m_objects)
            if (entry.standalone && entry.defaultPool)
                held.push_back(*entry.name);
        for (const auto& surface : m_backBuffers)
            if (surface->HandedOut())
                held.push_back(surface->GetName());
        if (m_autoDepthStencil && m_autoDepthStencil->HandedOut())
            held.push_back(m_autoDepthStencil->GetName());
        std::sort(held.begin(), held.end());
        if (!held.empty())
            result = D3DERR_INVALIDCALL;
        else if (m_adapter)
            result = m_adapter->ValidatePresentParameters(m_adapterOrdinal, m_type, *parameters);
    }
    if (result == D3D_OK)
    {
        m_parameters = *parameters;
        ++m_resetCount;
        m_cooperativeLevel = D3D_OK;
        MakeImplicitSurfaces();
        ResetBindings();
    }
    else if (m_cooperativeLevel == D3D_OK && parameters)
        m_cooperativeLevel = D3DERR_DEVICENOTRESET; // a failed reset leaves the device to reset again
    m_transcript.Write(D3DTranscript::Call::Reset,
                       [&](Line& line)
                       {
                           if (parameters)
                               line.Parameters(*parameters);
                           line.Result(result);
                           if (!held.empty())
                           {
                               line.Word("held:");
                               for (const std::string& name : held)
                                   line.Word(name);
                           }
                       });
    return result;
}

HRESULT RecordingDevice::Present(const win32::RECT* sourceRect, const win32::RECT* destRect, void* destWindow,
                                 const void* dirtyRegion)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    if (m_cooperativeLevel == D3DERR_DRIVERINTERNALERROR)
        result = D3DERR_DRIVERINTERNALERROR;
    else if (m_cooperativeLevel != D3D_OK)
        result = D3DERR_DEVICELOST;
    m_transcript.Write(D3DTranscript::Call::Present,
                       [&](Line& line)
                       {
                           if (sourceRect || destRect || destWindow || dirtyRegion)
                               line.Rect(sourceRect)
                                   .Rect(destRect)
                                   .Word(destWindow ? "window" : "-")
                                   .Word(dirtyRegion ? "region" : "-");
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::GetDeviceCaps(D3DCAPS9* caps)
{
    auto lock = Guard();
    ++m_capsCalls;
    const auto& failing = m_faults.failingCaps;
    const bool planned = std::find(failing.begin(), failing.end(), m_capsCalls) != failing.end();
    const HRESULT result = !caps ? D3DERR_INVALIDCALL : planned ? D3DERR_NOTAVAILABLE : D3D_OK;
    if (result == D3D_OK)
        *caps = m_caps;
    m_transcript.Write(D3DTranscript::Call::GetDeviceCaps, [&](Line& line) { line.Result(result); });
    return result;
}

// --- resources ---------------------------------------------------------------------------------

HRESULT RecordingDevice::CheckTextureRequest(std::uint32_t width, std::uint32_t height, std::uint32_t& levels,
                                             std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                             D3DRESOURCETYPE type, void** sharedHandle) const
{
    if (sharedHandle || width == 0 || height == 0 || pool > D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    const d3d9::FormatInfo* info = d3d9::FindFormat(format);
    if (!info || info->bits == 0 || format == D3DFMT_INDEX16 || format == D3DFMT_INDEX32)
        return D3DERR_INVALIDCALL;
    const std::uint32_t allowed =
        D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL | D3DUSAGE_DYNAMIC | D3DUSAGE_AUTOGENMIPMAP;
    const std::uint32_t target = usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL);
    if ((usage & ~allowed) || target == (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL) ||
        (target && pool != D3DPOOL_DEFAULT) || ((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED))
        return D3DERR_INVALIDCALL;
    if (((usage & D3DUSAGE_DEPTHSTENCIL) != 0) != (info->kind == d3d9::FormatKind::Depth) ||
        ((usage & D3DUSAGE_RENDERTARGET) && info->blockBytes))
        return D3DERR_INVALIDCALL;
    if (m_caps.MaxTextureWidth && (width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight))
        return D3DERR_INVALIDCALL;
    if (((m_caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) && width != height) ||
        ((m_caps.TextureCaps & D3DPTEXTURECAPS_POW2) &&
         (!std::has_single_bit(width) || !std::has_single_bit(height))))
        return D3DERR_INVALIDCALL;
    std::uint32_t full = d3d9::FullMipCount(width, height);
    if (type == D3DRTYPE_CUBETEXTURE && m_adapter && !(m_caps.TextureCaps & D3DPTEXTURECAPS_MIPCUBEMAP))
        full = 1;
    if (levels == 0)
        levels = full;
    else if (levels > full)
        return D3DERR_INVALIDCALL;
    if (m_adapter && pool != D3DPOOL_SCRATCH &&
        m_adapter->FormatSupport(m_adapterOrdinal, m_type, m_adapter->GetProfile().desktop.Format, target,
                                 type, format) != D3D_OK)
        return D3DERR_INVALIDCALL;
    std::uint64_t bytes = 0;
    for (std::uint32_t level = 0; level < levels; ++level)
        bytes +=
            RecordingSurface::SizeOf(format, std::max(width >> level, 1u), std::max(height >> level, 1u));
    if (type == D3DRTYPE_CUBETEXTURE)
        bytes *= 6;
    return bytes > d3d9::kMaxResourceBytes ? D3DERR_OUTOFVIDEOMEMORY : D3D_OK;
}

HRESULT RecordingDevice::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                       std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                       IDirect3DTexture9** texture, void** sharedHandle)
{
    auto lock = Guard();
    std::uint32_t levelCount = levels;
    HRESULT result = texture ? CreationFault() : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        result = CheckTextureRequest(width, height, levelCount, usage, format, pool, D3DRTYPE_TEXTURE,
                                     sharedHandle);
    RecordingTexture* made = nullptr;
    if (result == D3D_OK)
        made = new RecordingTexture(*this, NextName(Kind::Texture), width, height, levelCount, usage, format,
                                    pool);
    if (texture)
        *texture = made;
    m_transcript.Write(D3DTranscript::Call::CreateTexture,
                       [&](Line& line)
                       {
                           line.Number(width).Number(height).Number(levels).Hex(usage).Format(format).Word(
                               PoolWord(pool));
                           line.Made(result, made ? made->GetName() : "");
                       });
    return result;
}

HRESULT RecordingDevice::CreateCubeTexture(std::uint32_t edgeLength, std::uint32_t levels,
                                           std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                           IDirect3DCubeTexture9** texture, void** sharedHandle)
{
    auto lock = Guard();
    std::uint32_t levelCount = levels;
    HRESULT result = texture ? CreationFault() : D3DERR_INVALIDCALL;
    if (result == D3D_OK && m_adapter && !(m_caps.TextureCaps & D3DPTEXTURECAPS_CUBEMAP))
        result = D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        result = CheckTextureRequest(edgeLength, edgeLength, levelCount, usage, format, pool,
                                     D3DRTYPE_CUBETEXTURE, sharedHandle);
    RecordingCubeTexture* made = nullptr;
    if (result == D3D_OK)
        made = new RecordingCubeTexture(*this, NextName(Kind::CubeTexture), edgeLength, levelCount, usage,
                                        format, pool);
    if (texture)
        *texture = made;
    m_transcript.Write(
        D3DTranscript::Call::CreateCubeTexture,
        [&](Line& line)
        {
            line.Number(edgeLength).Number(levels).Hex(usage).Format(format).Word(PoolWord(pool));
            line.Made(result, made ? made->GetName() : "");
        });
    return result;
}

HRESULT RecordingDevice::CheckBufferRequest(std::uint32_t length, std::uint32_t usage, D3DPOOL pool,
                                            void** sharedHandle) const
{
    const std::uint32_t allowed = D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC | D3DUSAGE_SOFTWAREPROCESSING |
                                  D3DUSAGE_DONOTCLIP | D3DUSAGE_POINTS | kPatchUsages;
    if (sharedHandle || length == 0 || (usage & ~allowed) || pool > D3DPOOL_SCRATCH ||
        ((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED))
        return D3DERR_INVALIDCALL;
    return length > d3d9::kMaxResourceBytes ? D3DERR_OUTOFVIDEOMEMORY : D3D_OK;
}

HRESULT RecordingDevice::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                            D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                                            void** sharedHandle)
{
    return MakeVertexBuffer(length, usage, fvf, pool, buffer, sharedHandle, nullptr);
}

HRESULT RecordingDevice::CreateVertexBufferOver(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                                D3DPOOL pool, std::shared_ptr<void> memory,
                                                IDirect3DVertexBuffer9** buffer)
{
    return MakeVertexBuffer(length, usage, fvf, pool, buffer, nullptr, std::move(memory));
}

HRESULT RecordingDevice::MakeVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                          D3DPOOL pool, IDirect3DVertexBuffer9** buffer, void** sharedHandle,
                                          std::shared_ptr<void> memory)
{
    auto lock = Guard();
    HRESULT result = buffer ? CreationFault() : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        result = CheckBufferRequest(length, usage, pool, sharedHandle);
    RecordingVertexBuffer* made = nullptr;
    if (result == D3D_OK)
    {
        D3DVERTEXBUFFER_DESC desc;
        desc.Usage = usage;
        desc.Pool = pool;
        desc.Size = length;
        desc.FVF = fvf;
        made = memory ? new RecordingVertexBuffer(*this, NextName(Kind::VertexBuffer), desc, std::move(memory))
                      : new RecordingVertexBuffer(*this, NextName(Kind::VertexBuffer), desc);
    }
    if (buffer)
        *buffer = made;
    m_transcript.Write(D3DTranscript::Call::CreateVertexBuffer,
                       [&](Line& line)
                       {
                           line.Number(length).Hex(usage).Hex(fvf).Word(PoolWord(pool));
                           line.Made(result, made ? made->GetName() : "");
                       });
    return result;
}

HRESULT RecordingDevice::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format,
                                           D3DPOOL pool, IDirect3DIndexBuffer9** buffer, void** sharedHandle)
{
    auto lock = Guard();
    HRESULT result = buffer ? CreationFault() : D3DERR_INVALIDCALL;
    if (result == D3D_OK && format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)
        result = D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        result = CheckBufferRequest(length, usage, pool, sharedHandle);
    RecordingIndexBuffer* made = nullptr;
    if (result == D3D_OK)
    {
        D3DINDEXBUFFER_DESC desc;
        desc.Format = format;
        desc.Usage = usage;
        desc.Pool = pool;
        desc.Size = length;
        made = new RecordingIndexBuffer(*this, NextName(Kind::IndexBuffer), desc);
    }
    if (buffer)
        *buffer = made;
    m_transcript.Write(D3DTranscript::Call::CreateIndexBuffer,
                       [&](Line& line)
                       {
                           line.Number(length).Hex(usage).Format(format).Word(PoolWord(pool));
                           line.Made(result, made ? made->GetName() : "");
                       });
    return result;
}

HRESULT RecordingDevice::CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                                   D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                                   std::uint32_t quality, bool discard,
                                                   IDirect3DSurface9** surface, void** sharedHandle)
{
    auto lock = Guard();
    HRESULT result = surface ? CreationFault() : D3DERR_INVALIDCALL;
    if (result == D3D_OK &&
        (sharedHandle || width == 0 || height == 0 || !d3d9::IsDepthFormat(format) || multiSample > 16))
        result = D3DERR_INVALIDCALL;
    if (result == D3D_OK && m_adapter)
    {
        std::uint32_t levels = 0;
        if (m_adapter->FormatSupport(m_adapterOrdinal, m_type, m_adapter->GetProfile().desktop.Format,
                                     D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, format) != D3D_OK ||
            (multiSample != D3DMULTISAMPLE_NONE &&
             (m_adapter->MultiSampleSupport(m_adapterOrdinal, m_type, format, multiSample, &levels) !=
                  D3D_OK ||
              quality >= levels)))
            result = D3DERR_INVALIDCALL;
    }
    if (result == D3D_OK && RecordingSurface::SizeOf(format, width, height) > d3d9::kMaxResourceBytes)
        result = D3DERR_OUTOFVIDEOMEMORY;
    RecordingSurface* made = nullptr;
    if (result == D3D_OK)
    {
        D3DSURFACE_DESC desc;
        desc.Format = format;
        desc.Usage = D3DUSAGE_DEPTHSTENCIL;
        desc.Pool = D3DPOOL_DEFAULT;
        desc.MultiSampleType = multiSample;
        desc.MultiSampleQuality = quality;
        desc.Width = width;
        desc.Height = height;
        made = new RecordingSurface(*this, NextName(Kind::Surface), desc, nullptr);
    }
    if (surface)
        *surface = made;
    m_transcript.Write(D3DTranscript::Call::CreateDepthStencilSurface,
                       [&](Line& line)
                       {
                           line.Number(width)
                               .Number(height)
                               .Format(format)
                               .Number(multiSample)
                               .Number(quality)
                               .Bool(discard);
                           line.Made(result, made ? made->GetName() : "");
                       });
    return result;
}

HRESULT RecordingDevice::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                     D3DFORMAT format, D3DPOOL pool,
                                                     IDirect3DSurface9** surface, void** sharedHandle)
{
    auto lock = Guard();
    const d3d9::FormatInfo* info = d3d9::FindFormat(format);
    HRESULT result = surface ? CreationFault() : D3DERR_INVALIDCALL;
    if (result == D3D_OK &&
        (sharedHandle || width == 0 || height == 0 || pool == D3DPOOL_MANAGED || pool > D3DPOOL_SCRATCH ||
         !info || info->bits == 0 || info->kind == d3d9::FormatKind::Depth || format == D3DFMT_INDEX16 ||
         format == D3DFMT_INDEX32))
        result = D3DERR_INVALIDCALL;
    if (result == D3D_OK && RecordingSurface::SizeOf(format, width, height) > d3d9::kMaxResourceBytes)
        result = D3DERR_OUTOFVIDEOMEMORY;
    RecordingSurface* made = nullptr;
    if (result == D3D_OK)
    {
        D3DSURFACE_DESC desc;
        desc.Format = format;
        desc.Pool = pool;
        desc.Width = width;
        desc.Height = height;
        made = new RecordingSurface(*this, NextName(Kind::Surface), desc, nullptr);
    }
    if (surface)
        *surface = made;
    m_transcript.Write(D3DTranscript::Call::CreateOffscreenPlainSurface,
                       [&](Line& line)
                       {
                           line.Number(width).Number(height).Format(format).Word(PoolWord(pool));
                           line.Made(result, made ? made->GetName() : "");
                       });
    return result;
}

HRESULT RecordingDevice::UpdateSurface(IDirect3DSurface9* source, const win32::RECT* sourceRect,
                                       IDirect3DSurface9* destination, const win32::POINT* destPoint)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    auto* from = Find(source, Kind::Surface) ? static_cast<RecordingSurface*>(source) : nullptr;
    auto* to = Find(destination, Kind::Surface) ? static_cast<RecordingSurface*>(destination) : nullptr;
    if (!from || !to || from == to)
        result = D3DERR_INVALIDCALL;
    else
    {
        const D3DSURFACE_DESC& s = from->Desc();
        const D3DSURFACE_DESC& d = to->Desc();
        win32::RECT rect{0, 0, static_cast<std::int32_t>(s.Width), static_cast<std::int32_t>(s.Height)};
        if (sourceRect)
            rect = *sourceRect;
        const win32::POINT point = destPoint ? *destPoint : win32::POINT();
        const d3d9::FormatInfo* info = d3d9::FindFormat(s.Format);
        const bool blocks = info && info->blockBytes;
        const auto aligned = [blocks](std::int64_t value) { return !blocks || value % 4 == 0; };
        if (s.Pool != D3DPOOL_SYSTEMMEM || d.Pool != D3DPOOL_DEFAULT || s.Format != d.Format ||
            s.MultiSampleType != D3DMULTISAMPLE_NONE || d.MultiSampleType != D3DMULTISAMPLE_NONE ||
            d3d9::IsDepthFormat(s.Format) || from->IsLocked() || to->IsLocked())
            result = D3DERR_INVALIDCALL;
        else if (rect.left < 0 || rect.top < 0 || rect.left >= rect.right || rect.top >= rect.bottom ||
                 rect.right > static_cast<std::int64_t>(s.Width) ||
                 rect.bottom > static_cast<std::int64_t>(s.Height) || point.x < 0 || point.y < 0 ||
                 std::int64_t{point.x} + rect.right - rect.left > static_cast<std::int64_t>(d.Width) ||
                 std::int64_t{point.y} + rect.bottom - rect.top > static_cast<std::int64_t>(d.Height) ||
                 !aligned(rect.left) || !aligned(rect.top) || !aligned(point.x) || !aligned(point.y))
            result = D3DERR_INVALIDCALL;
        else
        {
            const auto width = static_cast<std::uint32_t>(rect.right - rect.left);
            const auto height = static_cast<std::uint32_t>(rect.bottom - rect.top);
            const std::uint32_t rowBytes = d3d9::RowBytes(s.Format, width);
            const std::uint32_t rows = d3d9::RowCount(s.Format, height);
            const std::uint8_t* src = from->Bits() + from->OffsetOf(static_cast<std::uint32_t>(rect.left),
                                                                    static_cast<std::uint32_t>(rect.top));
            std::uint8_t* dst = to->Bits() + to->OffsetOf(static_cast<std::uint32_t>(point.x),
                                                          static_cast<std::uint32_t>(point.y));
            for (std::uint32_t row = 0; row < rows; ++row)
                std::memcpy(dst + std::size_t{row} * to->Pitch(), src + std::size_t{row} * from->Pitch(),
                            rowBytes);
        }
    }
    m_transcript.Write(D3DTranscript::Call::UpdateSurface,
                       [&](Line& line)
                       {
                           line.Word(NameOf(source)).Rect(sourceRect).Word(NameOf(destination));
                           line.Word(destPoint
                                         ? std::to_string(destPoint->x) + "," + std::to_string(destPoint->y)
                                         : "origin");
                           line.Result(result);
                       });
    return result;
}

namespace
{
// Formats a stretch converts between: equal ones, and the two 32-bit colour layouts.
bool Convertible(D3DFORMAT from, D3DFORMAT to)
{
    const auto colour32 = [](D3DFORMAT f) { return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8; };
    return from == to || (colour32(from) && colour32(to));
}
} // namespace

HRESULT RecordingDevice::StretchRect(IDirect3DSurface9* source, const win32::RECT* sourceRect,
                                     IDirect3DSurface9* destination, const win32::RECT* destRect,
                                     std::uint32_t filter)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    auto* from = Find(source, Kind::Surface) ? static_cast<RecordingSurface*>(source) : nullptr;
    auto* to = Find(destination, Kind::Surface) ? static_cast<RecordingSurface*>(destination) : nullptr;
    win32::RECT s{}, d{};
    if (from && to)
    {
        s = sourceRect
                ? *sourceRect
                : win32::RECT{0, 0, std::int32_t(from->Desc().Width), std::int32_t(from->Desc().Height)};
        d = destRect ? *destRect
                     : win32::RECT{0, 0, std::int32_t(to->Desc().Width), std::int32_t(to->Desc().Height)};
    }
    const auto inside = [](const win32::RECT& r, const D3DSURFACE_DESC& desc)
    {
        return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
               r.right <= std::int64_t{desc.Width} && r.bottom <= std::int64_t{desc.Height};
    };
    if (!from || !to || from == to || filter > D3DTEXF_LINEAR || from->Desc().Pool != D3DPOOL_DEFAULT ||
        !(to->Desc().Usage & D3DUSAGE_RENDERTARGET) || d3d9::IsDepthFormat(from->Desc().Format) ||
        d3d9::IsDepthFormat(to->Desc().Format) || !Convertible(from->Desc().Format, to->Desc().Format) ||
        from->IsLocked() || to->IsLocked() || !inside(s, from->Desc()) || !inside(d, to->Desc()))
        result = D3DERR_INVALIDCALL;
    else if (const d3d9::FormatInfo* info = d3d9::FindFormat(from->Desc().Format);
             info && info->bits == 32 && !info->blockBytes)
    {
        const bool opaque = from->Desc().Format == D3DFMT_X8R8G8B8;
        const d3d9::FormatInfo* target = d3d9::FindFormat(to->Desc().Format);
        const std::uint32_t width = std::uint32_t(d.right - d.left);
        std::uint8_t pixel[16];
        if (target && target->bits == 32 && !target->blockBytes && from->UniformPixel(pixel))
        {
            // A source of one colour (only cleared so far, as every target of a device that
            // draws nothing) gives that colour under any scale or filter: the target area
            // is filled with it when something reads it, not now.
            if (opaque)
                pixel[3] = 255;
            to->FillPixels(d, pixel);
        }
        else if (s.right - s.left == d.right - d.left && s.bottom - s.top == d.bottom - d.top && target &&
            target->bits == 32 && !target->blockBytes)
        {
            // Unscaled, each pixel samples its own source texel whatever the filter: the rows
            // are copied as they are.
            for (std::int32_t y = 0; y < d.bottom - d.top; ++y)
            {
                std::uint8_t* out =
                    to->Bits() + to->OffsetOf(std::uint32_t(d.left), std::uint32_t(d.top + y));
                std::memcpy(out,
                            from->Bits() + from->OffsetOf(std::uint32_t(s.left), std::uint32_t(s.top + y)),
                            std::size_t{width} * 4);
                if (opaque)
                    for (std::uint32_t x = 0; x < width; ++x)
                        out[4 * x + 3] = 255;
            }
        }
        else
        {
            // Each target pixel from the source point under its centre; linear averages the
            // four around it by their distances.
            const float sx = float(s.right - s.left) / float(d.right - d.left);
            const float sy = float(s.bottom - s.top) / float(d.bottom - d.top);
            // A 32-bit source: each texel four bytes along its row; edges clamp.
            const std::uint8_t* bits = from->Bits();
            const std::size_t pitch = from->OffsetOf(0, 1) - from->OffsetOf(0, 0);
            const auto at = [&](std::int32_t x, std::int32_t y)
            {
                return bits + std::size_t(std::clamp(y, s.top, s.bottom - 1)) * pitch +
                       std::size_t(std::clamp(x, s.left, s.right - 1)) * 4;
            };
            // Where each target column and row samples, worked out once: the first texel and
            // the weight of the next.
            struct Sample
            {
                std::int32_t first;
                float weight;
            };
            const bool linear = filter == D3DTEXF_LINEAR;
            const auto sample = [&](float position)
            {
                if (!linear)
                    return Sample{std::int32_t(std::lround(position)), 0.0f};
                const auto first = std::int32_t(std::floor(position));
                return Sample{first, position - float(first)};
            };
            std::vector<Sample> columns(std::size_t(d.right - d.left)), rows(std::size_t(d.bottom - d.top));
            for (std::int32_t x = d.left; x < d.right; ++x)
                columns[std::size_t(x - d.left)] =
                    sample(float(s.left) + (float(x - d.left) + 0.5f) * sx - 0.5f);
            for (std::int32_t y = d.top; y < d.bottom; ++y)
                rows[std::size_t(y - d.top)] = sample(float(s.top) + (float(y - d.top) + 0.5f) * sy - 0.5f);
            for (std::int32_t y = d.top; y < d.bottom; ++y)
            {
                const Sample row = rows[std::size_t(y - d.top)];
                const float fy = row.weight;
                for (std::int32_t x = d.left; x < d.right; ++x)
                {
                    const Sample column = columns[std::size_t(x - d.left)];
                    const float fx = column.weight;
                    std::uint8_t* out = to->Bits() + to->OffsetOf(std::uint32_t(x), std::uint32_t(y));
                    const std::uint8_t* p00 = at(column.first, row.first);
                    const std::uint8_t* p10 = at(column.first + 1, row.first);
                    const std::uint8_t* p01 = at(column.first, row.first + 1);
                    const std::uint8_t* p11 = at(column.first + 1, row.first + 1);
                    for (int c = 0; c < 4; ++c)
                    {
                        float value = float(p00[c]);
                        if (linear)
                            value = (float(p00[c]) * (1 - fx) + float(p10[c]) * fx) * (1 - fy) +
                                    (float(p01[c]) * (1 - fx) + float(p11[c]) * fx) * fy;
                        // Rounded half away from zero as lround does; the value is never
                        // negative, and its fraction is exact.
                        const auto whole = std::int32_t(value);
                        const std::int32_t rounded = whole + (value - float(whole) >= 0.5f ? 1 : 0);
                        out[c] = std::uint8_t(std::min(rounded, 255));
                        if (c == 3 && opaque)
                            out[c] = 255;
                    }
                }
            }
        }
    }
    m_transcript.Write(
        D3DTranscript::Call::StretchRect,
        [&](Line& line)
        {
            line.Word(NameOf(source)).Rect(sourceRect).Word(NameOf(destination)).Rect(destRect);
            line.Number(filter).Result(result);
        });
    return result;
}

HRESULT RecordingDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                                 IDirect3DVertexDeclaration9** declaration)
{
    auto lock = Guard();
    HRESULT result = declaration && elements ? CreationFault() : D3DERR_INVALIDCALL;
    std::vector<D3DVERTEXELEMENT9> list;
    if (result == D3D_OK)
        result = d3d9::ReadDeclaration(elements, kMaxStreams, list);
    RecordingVertexDeclaration* made = nullptr;
    if (result == D3D_OK)
        made = new RecordingVertexDeclaration(*this, NextName(Kind::Declaration), list);
    if (declaration)
        *declaration = made;
    m_transcript.Write(D3DTranscript::Call::CreateVertexDeclaration,
                       [&](Line& line)
                       {
                           for (const D3DVERTEXELEMENT9& e : list)
                               line.Word(std::to_string(e.Stream) + "," + std::to_string(e.Offset) + "," +
                                         std::to_string(e.Type) + "," + std::to_string(e.Method) + "," +
                                         std::to_string(e.Usage) + "," + std::to_string(e.UsageIndex));
                           line.Made(result, made ? made->GetName() : "");
                       });
    return result;
}

std::vector<std::uint32_t> RecordingDevice::ShaderCode(const std::uint32_t* function, bool vertex) const
{
    // Only our GLSL programs are made; bytecode of any version is refused.
    std::string_view text;
    if (!d3d9::ReadGlslCode(function, text))
        return {};
    // A device of an adapter runs them only with shader model 2 (or software processing).
    if (m_adapter)
    {
        const bool software =
            vertex &&
            (m_behaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING));
        const std::uint32_t offered = vertex ? m_caps.VertexShaderVersion : m_caps.PixelShaderVersion;
        if (!software && (offered & 0xFFFFu) < 0x0200u)
            return {};
    }
    const std::size_t words = 2 + (text.size() + 1 + 3) / 4;
    return std::vector<std::uint32_t>(function, function + words);
}

template <class Shader, class Interface>
HRESULT RecordingDevice::MakeShader(D3DTranscript::Call call, const std::uint32_t* function, Kind kind,
                                    Interface** shader)
{
    auto lock = Guard();
    HRESULT result = shader ? CreationFault() : D3DERR_INVALIDCALL;
    std::vector<std::uint32_t> code;
    if (result == D3D_OK)
        code = ShaderCode(function, kind == Kind::VertexShader);
    if (result == D3D_OK && code.empty())
        result = D3DERR_INVALIDCALL;
    Shader* made = nullptr;
    if (result == D3D_OK)
        made = new Shader(*this, kind, NextName(kind), std::move(code));
    if (shader)
        *shader = made;
    m_transcript.Write(call,
                       [&](Line& line)
                       {
                           std::string_view text;
                           if (d3d9::ReadGlslCode(function, text))
                               line.Word("glsl").Number(text.size()).Word(d3d9::GlslDigest(text));
                           else if (function)
                               line.Word("code").Hex(function[0]);
                           line.Made(result, made ? made->GetName() : "");
                       });
    return result;
}

HRESULT RecordingDevice::CreateVertexShader(const std::uint32_t* function, IDirect3DVertexShader9** shader)
{
    return MakeShader<VertexShader>(D3DTranscript::Call::CreateVertexShader, function, Kind::VertexShader,
                                    shader);
}

HRESULT RecordingDevice::CreatePixelShader(const std::uint32_t* function, IDirect3DPixelShader9** shader)
{
    return MakeShader<PixelShader>(D3DTranscript::Call::CreatePixelShader, function, Kind::PixelShader,
                                   shader);
}

// --- targets -----------------------------------------------------------------------------------

HRESULT RecordingDevice::SetRenderTarget(std::uint32_t index, IDirect3DSurface9* surface)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    auto* target = Find(surface, Kind::Surface) ? static_cast<RecordingSurface*>(surface) : nullptr;
    if (index >= MaxRenderTargets() || (index == 0 && !surface) || (surface && !target) ||
        (target && !(target->Desc().Usage & D3DUSAGE_RENDERTARGET)))
        result = D3DERR_INVALIDCALL;
    if (result == D3D_OK)
    {
        m_renderTargets[index] = target;
        // A new first target resets the viewport to all of it.
        if (index == 0)
        {
            m_viewport = D3DVIEWPORT9();
            m_viewport.Width = target->Desc().Width;
            m_viewport.Height = target->Desc().Height;
            m_scissor = {0, 0, static_cast<std::int32_t>(target->Desc().Width),
                         static_cast<std::int32_t>(target->Desc().Height)};
        }
    }
    m_transcript.Write(D3DTranscript::Call::SetRenderTarget,
                       [&](Line& line) { line.Number(index).Word(NameOf(surface)).Result(result); });
    return result;
}

HRESULT RecordingDevice::GetRenderTarget(std::uint32_t index, IDirect3DSurface9** surface)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    RecordingSurface* target = index < 4 ? m_renderTargets[index] : nullptr;
    if (!surface || index >= MaxRenderTargets())
        result = D3DERR_INVALIDCALL;
    else if (!target)
        result = D3DERR_NOTFOUND;
    if (surface)
        *surface = result == D3D_OK ? target : nullptr;
    if (result == D3D_OK)
        target->AddRef();
    m_transcript.Write(D3DTranscript::Call::GetRenderTarget,
                       [&](Line& line) { line.Number(index).Made(result, target ? target->GetName() : ""); });
    return result;
}

HRESULT RecordingDevice::GetBackBuffer(std::uint32_t swapChain, std::uint32_t index, D3DBACKBUFFER_TYPE type,
                                       IDirect3DSurface9** surface)
{
    auto lock = Guard();
    RecordingSurface* found =
        swapChain == 0 && type == D3DBACKBUFFER_TYPE_MONO && index < m_backBuffers.size() ? m_backBuffers[index].get()
                                                                                          : nullptr;
    const HRESULT result = surface && found ? D3D_OK : D3DERR_INVALIDCALL;
    if (surface)
        *surface = found;
    if (result == D3D_OK)
        found->AddRef();
    m_transcript.Write(D3DTranscript::Call::GetBackBuffer,
                       [&](Line& line)
                       {
                           line.Number(swapChain).Number(index).Number(type);
                           line.Made(result, found ? found->GetName() : "");
                       });
    return result;
}

HRESULT RecordingDevice::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination)
{
    auto lock = Guard();
    auto* from = Find(renderTarget, Kind::Surface) ? static_cast<RecordingSurface*>(renderTarget) : nullptr;
    auto* to = Find(destination, Kind::Surface) ? static_cast<RecordingSurface*>(destination) : nullptr;
    HRESULT result = D3D_OK;
    if (!from || !to || from == to)
        result = D3DERR_INVALIDCALL;
    else
    {
        const D3DSURFACE_DESC& s = from->Desc();
        const D3DSURFACE_DESC& d = to->Desc();
        if (!(s.Usage & D3DUSAGE_RENDERTARGET) || s.Pool != D3DPOOL_DEFAULT || d.Pool != D3DPOOL_SYSTEMMEM ||
            s.Format != d.Format || s.Width != d.Width || s.Height != d.Height ||
            s.MultiSampleType != D3DMULTISAMPLE_NONE || from->IsLocked() || to->IsLocked())
            result = D3DERR_INVALIDCALL;
        else
        {
            // Nothing is drawn here, so the target holds its clears alone.
            const std::uint32_t rowBytes = d3d9::RowBytes(s.Format, s.Width);
            const std::uint32_t rows = d3d9::RowCount(s.Format, s.Height);
            const std::uint8_t* src = from->Bits();
            std::uint8_t* dst = to->Bits();
            for (std::uint32_t row = 0; row < rows; ++row)
                std::memcpy(dst + std::size_t{row} * to->Pitch(), src + std::size_t{row} * from->Pitch(), rowBytes);
        }
    }
    m_transcript.Write(D3DTranscript::Call::GetRenderTargetData,
                       [&](Line& line) { line.Word(NameOf(renderTarget)).Word(NameOf(destination)).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
    auto lock = Guard();
    auto* depth = Find(surface, Kind::Surface) ? static_cast<RecordingSurface*>(surface) : nullptr;
    const HRESULT result =
        surface && (!depth || !(depth->Desc().Usage & D3DUSAGE_DEPTHSTENCIL)) ? D3DERR_INVALIDCALL : D3D_OK;
    if (result == D3D_OK)
        m_depthStencil = depth;
    m_transcript.Write(D3DTranscript::Call::SetDepthStencilSurface,
                       [&](Line& line) { line.Word(NameOf(surface)).Result(result); });
    return result;
}

HRESULT RecordingDevice::GetDepthStencilSurface(IDirect3DSurface9** surface)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    if (!surface)
        result = D3DERR_INVALIDCALL;
    else if (!m_depthStencil)
        result = D3DERR_NOTFOUND;
    if (surface)
        *surface = result == D3D_OK ? m_depthStencil : nullptr;
    if (result == D3D_OK)
        m_depthStencil->AddRef();
    m_transcript.Write(D3DTranscript::Call::GetDepthStencilSurface, [&](Line& line)
                       { line.Made(result, m_depthStencil ? m_depthStencil->GetName() : ""); });
    return result;
}

// --- frames ------------------------------------------------------------------------------------

HRESULT RecordingDevice::BeginScene()
{
    auto lock = Guard();
    const HRESULT result = m_inScene ? D3DERR_INVALIDCALL : D3D_OK;
    m_inScene = true;
    m_transcript.Write(D3DTranscript::Call::BeginScene, [&](Line& line) { line.Result(result); });
    return result;
}

HRESULT RecordingDevice::EndScene()
{
    auto lock = Guard();
    const HRESULT result = m_inScene ? D3D_OK : D3DERR_INVALIDCALL;
    m_inScene = false;
    m_transcript.Write(D3DTranscript::Call::EndScene, [&](Line& line) { line.Result(result); });
    return result;
}

HRESULT RecordingDevice::Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR color,
                               float z, std::uint32_t stencil)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    const d3d9::FormatInfo* depthInfo =
        m_depthStencil ? d3d9::FindFormat(m_depthStencil->Desc().Format) : nullptr;
    if ((count != 0) != (rects != nullptr) ||
        (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 ||
        ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !m_depthStencil) ||
        ((flags & D3DCLEAR_STENCIL) && (!depthInfo || depthInfo->stencilBits == 0)) ||
        ((flags & D3DCLEAR_ZBUFFER) && !(z >= 0.0f && z <= 1.0f)))
        result = D3DERR_INVALIDCALL;
    if (result == D3D_OK)
    {
        // What is cleared: the viewport, cut by each rectangle when there are any.
        const win32::RECT viewport{static_cast<std::int32_t>(m_viewport.X),
                                   static_cast<std::int32_t>(m_viewport.Y),
                                   static_cast<std::int32_t>(m_viewport.X + m_viewport.Width),
                                   static_cast<std::int32_t>(m_viewport.Y + m_viewport.Height)};
        std::vector<win32::RECT>& areas = m_clearAreas;
        areas.clear();
        if (!rects)
            areas.push_back(viewport);
        for (std::uint32_t i = 0; rects && i < count; ++i)
            areas.push_back({std::max(rects[i].x1, viewport.left), std::max(rects[i].y1, viewport.top),
                             std::min(rects[i].x2, viewport.right), std::min(rects[i].y2, viewport.bottom)});
        if (flags & D3DCLEAR_TARGET)
            for (RecordingSurface* target : m_renderTargets)
                if (target)
                    target->Clear(areas, D3DCLEAR_TARGET, color, z, stencil);
        if (flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL))
            m_depthStencil->Clear(areas, flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL), color, z, stencil);
    }
    m_transcript.Write(D3DTranscript::Call::Clear,
                       [&](Line& line)
                       {
                           if (!rects || count == 0)
                               line.Word("all");
                           for (std::uint32_t i = 0; rects && i < count; ++i)
                               line.Word(std::to_string(rects[i].x1) + "," + std::to_string(rects[i].y1) +
                                         "," + std::to_string(rects[i].x2) + "," +
                                         std::to_string(rects[i].y2));
                           line.Word(ClearFlagsWord(flags)).Hex(color).Float(z).Number(stencil);
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    auto lock = Guard();
    const bool known = state == D3DTS_VIEW || state == D3DTS_PROJECTION ||
                       (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7) ||
                       (state >= D3DTS_WORLD && state < 512);
    const HRESULT result = known && matrix ? D3D_OK : D3DERR_INVALIDCALL;
    m_transcript.Write(D3DTranscript::Call::SetTransform,
                       [&](Line& line)
                       {
                           line.Word(d3d9::TransformName(state));
                           if (matrix)
                               line.Floats(&matrix->m[0][0], 16);
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetViewport(const D3DVIEWPORT9* viewport)
{
    auto lock = Guard();
    HRESULT result = viewport ? D3D_OK : D3DERR_INVALIDCALL;
    if (viewport)
    {
        const RecordingSurface* target = m_renderTargets[0];
        if ((target && (std::uint64_t{viewport->X} + viewport->Width > target->Desc().Width ||
                        std::uint64_t{viewport->Y} + viewport->Height > target->Desc().Height)) ||
            !(viewport->MinZ >= 0.0f && viewport->MinZ <= 1.0f) ||
            !(viewport->MaxZ >= 0.0f && viewport->MaxZ <= 1.0f))
            result = D3DERR_INVALIDCALL;
        else
            m_viewport = *viewport;
    }
    m_transcript.Write(
        D3DTranscript::Call::SetViewport,
        [&](Line& line)
        {
            if (viewport)
                line.Number(viewport->X).Number(viewport->Y).Number(viewport->Width).Number(viewport->Height);
            if (viewport)
                line.Float(viewport->MinZ).Float(viewport->MaxZ);
            line.Result(result);
        });
    return result;
}

HRESULT RecordingDevice::GetViewport(D3DVIEWPORT9* viewport)
{
    auto lock = Guard();
    const HRESULT result = viewport ? D3D_OK : D3DERR_INVALIDCALL;
    if (viewport)
        *viewport = m_viewport;
    m_transcript.Write(D3DTranscript::Call::GetViewport, [&](Line& line) { line.Result(result); });
    return result;
}

HRESULT RecordingDevice::SetScissorRect(const win32::RECT* rect)
{
    auto lock = Guard();
    const HRESULT result = rect && rect->left <= rect->right && rect->top <= rect->bottom ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_scissor = *rect;
    m_transcript.Write(D3DTranscript::Call::SetScissorRect, [&](Line& line) { line.Rect(rect).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetMaterial(const D3DMATERIAL9* material)
{
    auto lock = Guard();
    const HRESULT result = material ? D3D_OK : D3DERR_INVALIDCALL;
    m_transcript.Write(D3DTranscript::Call::SetMaterial,
                       [&](Line& line)
                       {
                           if (material)
                           {
                               ColorWords(line, material->Diffuse);
                               ColorWords(line, material->Ambient);
                               ColorWords(line, material->Specular);
                               ColorWords(line, material->Emissive);
                               line.Float(material->Power);
                           }
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetLight(std::uint32_t index, const D3DLIGHT9* light)
{
    auto lock = Guard();
    const HRESULT result = light && light->Type >= D3DLIGHT_POINT && light->Type <= D3DLIGHT_DIRECTIONAL
                               ? D3D_OK
                               : D3DERR_INVALIDCALL;
    m_transcript.Write(
        D3DTranscript::Call::SetLight,
        [&](Line& line)
        {
            line.Number(index);
            if (light)
            {
                line.Number(light->Type);
                ColorWords(line, light->Diffuse);
                ColorWords(line, light->Specular);
                ColorWords(line, light->Ambient);
                line.Float(light->Position.x).Float(light->Position.y).Float(light->Position.z);
                line.Float(light->Direction.x).Float(light->Direction.y).Float(light->Direction.z);
                line.Float(light->Range).Float(light->Falloff);
                line.Float(light->Attenuation0).Float(light->Attenuation1).Float(light->Attenuation2);
                line.Float(light->Theta).Float(light->Phi);
            }
            line.Result(result);
        });
    return result;
}

HRESULT RecordingDevice::LightEnable(std::uint32_t index, bool enable)
{
    auto lock = Guard();
    m_transcript.Write(D3DTranscript::Call::LightEnable,
                       [&](Line& line) { line.Number(index).Bool(enable); });
    return D3D_OK;
}

HRESULT RecordingDevice::SetSoftwareVertexProcessing(bool software)
{
    auto lock = Guard();
    // Only a mixed device switches; the others keep what they were made with.
    const bool fixed = (m_behaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
    const bool mixed = (m_behaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING) != 0;
    const HRESULT result = mixed || software == fixed ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_softwareProcessing = software;
    m_transcript.Write(D3DTranscript::Call::SetSoftwareVertexProcessing,
                       [&](Line& line) { line.Bool(software).Result(result); });
    return result;
}

bool RecordingDevice::GetSoftwareVertexProcessing()
{
    auto lock = Guard();
    m_transcript.Write(D3DTranscript::Call::GetSoftwareVertexProcessing, [](Line&) {});
    return m_softwareProcessing;
}

HRESULT RecordingDevice::SetNPatchMode(float segments)
{
    auto lock = Guard();
    const HRESULT result = segments >= 0.0f ? D3D_OK : D3DERR_INVALIDCALL;
    m_transcript.Write(D3DTranscript::Call::SetNPatchMode,
                       [&](Line& line) { line.Float(segments).Result(result); });
    return result;
}

// --- drawing -----------------------------------------------------------------------------------

HRESULT RecordingDevice::CheckVertexInput(std::uint32_t firstVertex, std::uint64_t vertexCount) const
{
    if (!m_fvf && !m_declaration)
        return D3DERR_INVALIDCALL;
    bool used[kMaxStreams] = {};
    if (m_declaration)
        for (const D3DVERTEXELEMENT9& element : m_declaration->Elements())
            used[element.Stream] = true;
    else
        used[0] = true;
    for (std::uint32_t i = 0; i < kMaxStreams; ++i)
    {
        if (!used[i])
            continue;
        const Stream& stream = m_streams[i];
        if (!stream.buffer)
            return D3DERR_INVALIDCALL;
        if (stream.stride == 0)
            continue;
        const std::uint64_t capacity = (stream.buffer->Size() - stream.offset) / stream.stride;
        if (firstVertex + vertexCount > capacity)
            return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

HRESULT RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                                       std::uint32_t primitiveCount)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    const char* name = d3d9::PrimitiveTypeName(type);
    if (!m_inScene || !name || (m_caps.MaxPrimitiveCount && primitiveCount > m_caps.MaxPrimitiveCount))
        result = D3DERR_INVALIDCALL;
    else if (primitiveCount > 0)
        result = CheckVertexInput(startVertex, d3d9::PrimitiveVertexCount(type, primitiveCount));
    m_transcript.Write(
        D3DTranscript::Call::DrawPrimitive,
        [&](Line& line)
        {
            line.Word(name ? name : std::to_string(type)).Number(startVertex).Number(primitiveCount);
            line.Result(result);
        });
    return result;
}

HRESULT RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                         std::uint32_t stride)
{
    auto lock = Guard();
    const char* name = d3d9::PrimitiveTypeName(type);
    bool streamZeroOnly = true;
    if (m_declaration)
        for (const D3DVERTEXELEMENT9& element : m_declaration->Elements())
            streamZeroOnly &= element.Stream == 0;
    const HRESULT result = m_inScene && name && (vertices || primitiveCount == 0) &&
                                   stride >= 2 * sizeof(float) && (m_fvf || m_declaration) &&
                                   streamZeroOnly &&
                                   (!m_caps.MaxPrimitiveCount || primitiveCount <= m_caps.MaxPrimitiveCount)
                               ? D3D_OK
                               : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_streams[0] = Stream();
    m_transcript.Write(
        D3DTranscript::Call::DrawPrimitiveUP,
        [&](Line& line)
        {
            line.Word(name ? name : std::to_string(type)).Number(primitiveCount).Number(stride);
            if (result == D3D_OK)
            {
                // The box of the vertices' first two floats says where the draw landed; read
                // only for a line that is kept.
                float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                const std::uint64_t count = d3d9::PrimitiveVertexCount(type, primitiveCount);
                if (count > 0)
                {
                    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
                    float xy[2];
                    std::memcpy(xy, bytes, sizeof xy);
                    box[0] = box[2] = xy[0];
                    box[1] = box[3] = xy[1];
                    for (std::uint64_t i = 1; i < count; ++i)
                    {
                        std::memcpy(xy, bytes + i * stride, sizeof xy);
                        box[0] = std::min(box[0], xy[0]);
                        box[1] = std::min(box[1], xy[1]);
                        box[2] = std::max(box[2], xy[0]);
                        box[3] = std::max(box[3], xy[1]);
                    }
                }
                line.Floats(box, 4);
            }
            line.Result(result);
        });
    return result;
}

HRESULT RecordingDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex,
                                              std::uint32_t minIndex, std::uint32_t vertexCount,
                                              std::uint32_t startIndex, std::uint32_t primitiveCount)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    const char* name = d3d9::PrimitiveTypeName(type);
    if (!m_inScene || !name || !m_indices ||
        (m_caps.MaxPrimitiveCount && primitiveCount > m_caps.MaxPrimitiveCount))
        result = D3DERR_INVALIDCALL;
    else if (primitiveCount > 0)
    {
        // Every index read must lie in the range the call names and in the vertex buffers.
        const bool wide = m_indices->GetBufferDesc().Format == D3DFMT_INDEX32;
        const std::uint32_t indexSize = wide ? 4 : 2;
        const std::uint64_t indexCount = d3d9::PrimitiveVertexCount(type, primitiveCount);
        if (std::uint64_t{startIndex} + indexCount > m_indices->Size() / indexSize)
            result = D3DERR_INVALIDCALL;
        std::uint32_t lowest = 0;
        std::uint32_t highest = 0;
        if (result == D3D_OK)
        {
            m_indices->IndexRange(startIndex, indexCount, lowest, highest);
            if (lowest < minIndex || std::uint64_t{highest} >= std::uint64_t{minIndex} + vertexCount)
                result = D3DERR_INVALIDCALL;
        }
        const std::int64_t first = std::int64_t{baseVertexIndex} + lowest;
        if (result == D3D_OK && (first < 0 || first > 0xFFFFFFFFll))
            result = D3DERR_INVALIDCALL;
        if (result == D3D_OK)
            result = CheckVertexInput(static_cast<std::uint32_t>(first), std::uint64_t{highest} - lowest + 1);
    }
    m_transcript.Write(D3DTranscript::Call::DrawIndexedPrimitive,
                       [&](Line& line)
                       {
                           line.Word(name ? name : std::to_string(type))
                               .Signed(baseVertexIndex)
                               .Number(minIndex)
                               .Number(vertexCount);
                           line.Number(startIndex).Number(primitiveCount).Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    auto lock = Guard();
    const bool known = !declaration || Find(declaration, Kind::Declaration);
    const HRESULT result = known ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
    {
        m_declaration = static_cast<RecordingVertexDeclaration*>(declaration);
        m_fvf = 0;
    }
    m_transcript.Write(D3DTranscript::Call::SetVertexDeclaration,
                       [&](Line& line) { line.Word(NameOf(declaration)).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetFVF(std::uint32_t fvf)
{
    auto lock = Guard();
    m_fvf = fvf;
    m_declaration = nullptr;
    m_transcript.Write(D3DTranscript::Call::SetFVF, [&](Line& line) { line.Hex(fvf); });
    return D3D_OK;
}

HRESULT RecordingDevice::SetVertexShader(IDirect3DVertexShader9* shader)
{
    auto lock = Guard();
    const HRESULT result = !shader || Find(shader, Kind::VertexShader) ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_vertexShader = shader;
    m_transcript.Write(D3DTranscript::Call::SetVertexShader,
                       [&](Line& line) { line.Word(NameOf(shader)).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetPixelShader(IDirect3DPixelShader9* shader)
{
    auto lock = Guard();
    const HRESULT result = !shader || Find(shader, Kind::PixelShader) ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_pixelShader = shader;
    m_transcript.Write(D3DTranscript::Call::SetPixelShader,
                       [&](Line& line) { line.Word(NameOf(shader)).Result(result); });
    return result;
}

std::uint32_t RecordingDevice::VertexFloatCapacity() const
{
    if (!m_adapter || SoftwareProcessingActive())
        return 8192;
    return m_caps.MaxVertexShaderConst;
}

std::uint32_t RecordingDevice::PixelFloatCapacity() const
{
    if (!m_adapter)
        return 224;
    return D3DPixelShaderFloatConstants(D3DSHADER_VERSION_MAJOR(m_caps.PixelShaderVersion));
}

HRESULT RecordingDevice::SetConstants(D3DTranscript::Call call, std::uint32_t capacity, std::uint32_t start,
                                      const float* floats, const std::int32_t* integers, std::uint32_t count,
                                      std::uint32_t valuesPerRegister)
{
    const bool hasData = floats || integers;
    const HRESULT result =
        (count && !hasData) || std::uint64_t{start} + count > capacity ? D3DERR_INVALIDCALL : D3D_OK;
    m_transcript.Write(call,
                       [&](Line& line)
                       {
                           line.Number(start).Number(count);
                           const std::size_t values = hasData ? std::size_t{count} * valuesPerRegister : 0;
                           for (std::size_t i = 0; i < values; ++i)
                               floats ? line.Float(floats[i]) : line.Signed(integers[i]);
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetVertexShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count)
{
    auto lock = Guard();
    return SetConstants(D3DTranscript::Call::SetVertexShaderConstantF, VertexFloatCapacity(), start, data,
                        nullptr, count, 4);
}

HRESULT RecordingDevice::SetVertexShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                                  std::uint32_t count)
{
    auto lock = Guard();
    return SetConstants(D3DTranscript::Call::SetVertexShaderConstantI, 16, start, nullptr, data, count, 4);
}

HRESULT RecordingDevice::SetVertexShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                                  std::uint32_t count)
{
    auto lock = Guard();
    return SetConstants(D3DTranscript::Call::SetVertexShaderConstantB, 16, start, nullptr, data, count, 1);
}

HRESULT RecordingDevice::SetPixelShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count)
{
    auto lock = Guard();
    return SetConstants(D3DTranscript::Call::SetPixelShaderConstantF, PixelFloatCapacity(), start, data,
                        nullptr, count, 4);
}

HRESULT RecordingDevice::SetPixelShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                                 std::uint32_t count)
{
    auto lock = Guard();
    return SetConstants(D3DTranscript::Call::SetPixelShaderConstantI, 16, start, nullptr, data, count, 4);
}

HRESULT RecordingDevice::SetPixelShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                                 std::uint32_t count)
{
    auto lock = Guard();
    return SetConstants(D3DTranscript::Call::SetPixelShaderConstantB, 16, start, nullptr, data, count, 1);
}

HRESULT RecordingDevice::SetStreamSource(std::uint32_t stream, IDirect3DVertexBuffer9* buffer,
                                         std::uint32_t offset, std::uint32_t stride)
{
    auto lock = Guard();
    auto* vertices = Find(buffer, Kind::VertexBuffer) ? static_cast<RecordingVertexBuffer*>(buffer) : nullptr;
    const HRESULT result = stream < MaxStreamCount() && (!buffer || (vertices && offset <= vertices->Size()))
                               ? D3D_OK
                               : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_streams[stream] = Stream{vertices, offset, stride};
    m_transcript.Write(
        D3DTranscript::Call::SetStreamSource, [&](Line& line)
        { line.Number(stream).Word(NameOf(buffer)).Number(offset).Number(stride).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetIndices(IDirect3DIndexBuffer9* buffer)
{
    auto lock = Guard();
    const HRESULT result = !buffer || Find(buffer, Kind::IndexBuffer) ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_indices = static_cast<RecordingIndexBuffer*>(buffer);
    m_transcript.Write(D3DTranscript::Call::SetIndices,
                       [&](Line& line) { line.Word(NameOf(buffer)).Result(result); });
    return result;
}
