// The recording device's own bookkeeping: its objects and their names, the fault plan's
// counts, the implicit surfaces, and the calls on the device as a whole (cooperative level,
// reset, present, caps). Its states, resources, targets and drawing have files of their own.
#include "platform/d3d9/RecordingDevice.h"

#include <algorithm>

#include "platform/d3d9/RecordingDirect3D9.h"
#include "platform/d3d9/RecordingIndexBuffer.h"
#include "platform/d3d9/RecordingSurface.h"
#include "platform/d3d9/RecordingVertexBuffer.h"
#include "platform/d3d9/RecordingVertexDeclaration.h"

namespace
{
// The newest device made through an adapter: where performance markers are written.
RecordingDevice* g_pMarkerDevice = nullptr;

// NextName indexes this by the numeric value of Kind, so the order has to follow that enumeration.
constexpr const char* kKindWords[] = {"TEX", "CUBE", "SURF", "VB", "IB", "DECL", "VS", "PS"};
} // namespace

RecordingDevice::RecordingDevice()
{
    // There are no present parameters here and so no back buffer to take a size from.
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
    // The device keeps its adapter alive until its own destructor, because Reset asks it to
    // validate parameters.
    if (m_adapter)
        m_adapter->AddRef();
    g_pMarkerDevice = this;
    m_softwareProcessing = (behaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
    MakeImplicitSurfaces();
    ResetStates();
}

RecordingDevice::~RecordingDevice()
{
    // When a newer device has taken the markers over, the end of an older one must leave them
    // there.
    if (g_pMarkerDevice == this)
        g_pMarkerDevice = nullptr;
    // The implicit surfaces were given this device by reference, so they go while its other
    // members still exist and before the adapter is released.
    m_backBuffers.clear();
    m_autoDepthStencil.reset();
    if (m_adapter)
        m_adapter->Release();
}

// --- the device's own bookkeeping --------------------------------------------------------------

void RecordingDevice::SetMarker(D3DCOLOR colour, const char16_t* name)
{
    auto lock = Guard();
    m_transcript.Write(D3DTranscript::Call::SetMarker,
                       [&](D3DTranscript::Line& line)
                       {
                           line.Hex(colour);
                           // The markers' names are plain ASCII.
                           std::string text;
                           // A null name gives empty text, and a code unit of 0x80 or above
                           // becomes one question mark, which keeps the transcript ASCII.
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
    // Each kind has its own count, which goes on through a Reset, so a name is not given out again
    // after its object is gone.
    return kKindWords[index] + std::to_string(++m_numbers[index]);
}

void RecordingDevice::Enter(IUnknown* object, Kind kind, const std::string* name, bool defaultPool,
                            bool standalone)
{
    auto lock = Guard();
    // The entry keeps a pointer to the name, not a copy: the string has to stay in place until
    // Leave removes the entry, since NameOf and GetLiveObjects read through it.
    m_objects[object] = Entry{kind, name, defaultPool, standalone};
}

// Forgets an object and unbinds it wherever it is bound. The bindings are raw pointers, so one
// left behind would dangle, and a later object at the same address would seem to be bound already.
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
    // The lookup compares addresses without reading the object, so a pointer to something already
    // gone can be asked about. An object of another kind gives null, the same as an unknown one.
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

// Names what callers still hold. Standalone objects count for as long as they are entered; the
// implicit surfaces belong to the device and count only while handed out.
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
    // m_objects is keyed by address, which can differ from run to run; sorting makes the list
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

IDirect3DSurface9* RecordingDevice::PeekRenderTarget(std::uint32_t index) const
{
    // No reference is added, so the caller must not release the result.
    return index < 4 ? m_renderTargets[index] : nullptr;
}

void RecordingDevice::SetCooperativeLevel(HRESULT level)
{
    auto lock = Guard();
    // This holds until a Reset succeeds or a remaining step of the cooperative script sets another
    // level.
    m_cooperativeLevel = level;
}

// Puts a new plan in force and restarts every count, so its numbers are counted from the next call
// on. The cooperative level stays as the old plan left it.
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
    // Counted from 1 and raised before the search: a plan of {2} lets the first creation pass and
    // fails the second with D3DERR_OUTOFVIDEOMEMORY.
    ++m_creationCalls;
    const auto& failing = m_faults.failingCreations;
    return std::find(failing.begin(), failing.end(), m_creationCalls) != failing.end()
               ? D3DERR_OUTOFVIDEOMEMORY
               : D3D_OK;
}

bool RecordingDevice::NextLockFails()
{
    // Takes no guard itself; RecordingBuffer::Lock calls it with the guard already held. Every
    // call uses up a number, so ask once for each lock.
    ++m_lockCalls;
    const auto& failing = m_faults.failingLocks;
    return std::find(failing.begin(), failing.end(), m_lockCalls) != failing.end();
}

std::uint32_t RecordingDevice::MaxRenderTargets() const
{
    // The upper bound is the number of slots in m_renderTargets. Caps that report 0 still give one
    // target, and 8 gives 4.
    return std::clamp<std::uint32_t>(m_caps.NumSimultaneousRTs, 1, 4);
}

std::uint32_t RecordingDevice::MaxStreamCount() const
{
    // Zero in the caps stands for no stated limit and gives kMaxStreams, which also caps larger
    // values.
    return m_caps.MaxStreams ? std::min(m_caps.MaxStreams, kMaxStreams) : kMaxStreams;
}

std::uint32_t RecordingDevice::SamplerSlot(std::uint32_t sampler) const
{
    if (sampler < 16)
        return sampler;
    // The displacement and vertex samplers are numbered from 256, so they are packed in behind the
    // 16 pixel samplers: 256 becomes slot 16 and 260 slot 20. Numbers in between, such as 17, give
    // kSamplerSlots, which callers must treat as invalid.
    if (sampler >= D3DDMAPSAMPLER && sampler <= D3DVERTEXTEXTURESAMPLER3)
        return 16 + (sampler - D3DDMAPSAMPLER);
    return kSamplerSlots;
}

bool RecordingDevice::SoftwareProcessingActive() const
{
    // The m_softwareProcessing switch matters only on a mixed device; a software device ignores
    // it.
    return (m_behaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) ||
           ((m_behaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING) && m_softwareProcessing);
}

// Builds the back buffers and depth surface from m_parameters and binds them. Reset comes here
// only once no implicit surface is handed out, as the old ones are destroyed first.
void RecordingDevice::MakeImplicitSurfaces()
{
    m_backBuffers.clear();
    m_autoDepthStencil.reset();
    // These may point at the surfaces just destroyed, and the early return below would leave them
    // so.
    for (RecordingSurface*& target : m_renderTargets)
        target = nullptr;
    m_depthStencil = nullptr;
    const D3DPRESENT_PARAMETERS& p = m_parameters;
    m_viewport = D3DVIEWPORT9();
    m_viewport.Width = p.BackBufferWidth;
    m_viewport.Height = p.BackBufferHeight;
    m_scissor = {0, 0, static_cast<std::int32_t>(p.BackBufferWidth),
                 static_cast<std::int32_t>(p.BackBufferHeight)};
    // A device without a back buffer area has no implicit surfaces and nothing bound, but its
    // viewport and scissor are already set to the zero size.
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
    // A count of 0 still makes BB0; a count of 2 makes BB0 and BB1.
    for (std::uint32_t i = 0; i < std::max(p.BackBufferCount, 1u); ++i)
        m_backBuffers.push_back(
            std::make_unique<RecordingSurface>(*this, "BB" + std::to_string(i), desc, this));
    m_renderTargets[0] = m_backBuffers.front().get();
    if (p.EnableAutoDepthStencil)
    {
        // The depth surface takes its size and multisampling from the back buffer's description;
        // only format and usage change.
        desc.Format = p.AutoDepthStencilFormat;
        desc.Usage = D3DUSAGE_DEPTHSTENCIL;
        m_autoDepthStencil = std::make_unique<RecordingSurface>(*this, "ZB0", desc, this);
        m_depthStencil = m_autoDepthStencil.get();
    }
}

void RecordingDevice::ResetBindings()
{
    // Starts at 1 because MakeImplicitSurfaces has just bound the back buffer to slot 0. The depth
    // surface is left alone for the same reason.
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
    // Each call plays one use of the current script step. From a healthy device, Lost with count 2
    // and then NotReset with count 1 report lost, lost, not reset. Once the script has run out,
    // the last level stays.
    if (m_scriptStep < m_faults.cooperativeScript.size())
    {
        const D3DFaultPlan::Step& step = m_faults.cooperativeScript[m_scriptStep];
        switch (step.event)
        {
        case D3DFaultPlan::Event::Lost:
            // A driver error is final as far as the script goes: later Lost and NotReset steps do
            // not replace it.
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
        // The count is tested after the step has been applied, so a step of count 0 still serves
        // one call.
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
    // The order of the tests matters: a device still lost or broken answers with that level and
    // does not use up a planned reset failure.
    if (!parameters)
        result = D3DERR_INVALIDCALL;
    else if (m_cooperativeLevel == D3DERR_DEVICELOST || m_cooperativeLevel == D3DERR_DRIVERINTERNALERROR)
        result = m_cooperativeLevel;
    else if (m_resetFailures > 0)
    {
        // With resetFailures at 2, two tries that get this far report a lost device and the third
        // goes on to the checks below.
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
        // MakeImplicitSurfaces reads m_parameters, so they are stored first; ResetBindings follows
        // it and keeps the target and depth surface it bound.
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
                           // Names the objects that blocked the reset, so the transcript shows
                           // what was not released.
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
    // A device waiting for its reset also reports D3DERR_DEVICELOST here; TestCooperativeLevel is
    // what tells the two states apart.
    if (m_cooperativeLevel == D3DERR_DRIVERINTERNALERROR)
        result = D3DERR_DRIVERINTERNALERROR;
    else if (m_cooperativeLevel != D3D_OK)
        result = D3DERR_DEVICELOST;
    m_transcript.Write(D3DTranscript::Call::Present,
                       [&](Line& line)
                       {
                           // The usual call with four nulls records its result alone.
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
    // Counted before the argument is looked at, so a call with null caps uses up a number of the
    // plan too, though it reports D3DERR_INVALIDCALL.
    ++m_capsCalls;
    const auto& failing = m_faults.failingCaps;
    const bool planned = std::find(failing.begin(), failing.end(), m_capsCalls) != failing.end();
    const HRESULT result = !caps ? D3DERR_INVALIDCALL : planned ? D3DERR_NOTAVAILABLE : D3D_OK;
    if (result == D3D_OK)
        *caps = m_caps;
    m_transcript.Write(D3DTranscript::Call::GetDeviceCaps, [&](Line& line) { line.Result(result); });
    return result;
}
