/*
 * Answers the questions a program asks of Direct3D before it has a device, and makes the recording
 * device, all from a capability profile and a fault plan instead of real hardware. The public
 * methods take m_mutex, work out an answer and write the call to the transcript. The rules
 * themselves sit in helpers that neither lock nor write: DeviceTypeSupport, FormatSupport,
 * MultiSampleSupport and DepthStencilMatch. Device creation reuses three of these, so what the
 * queries promise and what CreateDevice accepts rest on the same rules.
 */
#include "platform/d3d9/RecordingDirect3D9.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3DNames.h"
#include "platform/d3d9/RecordingDevice.h"

namespace
{
using Line = D3DTranscript::Line;

template <class T> bool Contains(const std::vector<T>& list, T value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Copies text into a fixed field, cut to fit and closed with a zero: a field of 32 bytes takes at
// most 31 characters. The size must be at least 1, because size - 1 would wrap round at 0.
void CopyText(char* target, std::size_t size, const std::string& text)
{
    const std::size_t count = std::min(size - 1, text.size());
    std::memcpy(target, text.data(), count);
    target[count] = '\0';
}

// The mask that cuts the three vertex processing bits out of the behaviour flags, so that
// CreateDeviceChecked can compare them as one value.
constexpr std::uint32_t kVertexProcessingFlags = D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                                                 D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                                 D3DCREATE_MIXED_VERTEXPROCESSING;

const char* TypeWord(D3DDEVTYPE type)
{
    // A type without a name still needs a word in the transcript line, so that the fields after it
    // keep their places.
    const char* name = d3d9::DeviceTypeName(type);
    return name ? name : "?";
}
} // namespace

RecordingDirect3D9::RecordingDirect3D9(const D3DCapabilityProfile& profile, const D3DFaultPlan& faults)
    : m_profile(profile), m_faults(faults)
{
}

RecordingDirect3D9::~RecordingDirect3D9() = default;

void RecordingDirect3D9::SetFaultPlan(const D3DFaultPlan& faults)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults = faults;
    // The count starts again with the plan, so the new plan's deviceFailures applies to the next
    // calls and not to calls made before it.
    m_createDeviceCalls = 0;
}

bool RecordingDirect3D9::HasDevice(D3DDEVTYPE type) const
{
    // D3D9 numbers its device types from 1, so a profile with type 0 in its caps stands for an
    // adapter without any device. Then even the reference device is absent.
    if (m_profile.caps.DeviceType == 0)
        return false;
    return type == D3DDEVTYPE_HAL || (type == D3DDEVTYPE_REF && m_profile.referenceDevice);
}

bool RecordingDirect3D9::IsDisplayFormat(D3DFORMAT format) const
{
    return std::any_of(m_profile.modes.begin(), m_profile.modes.end(),
                       [format](const D3DDISPLAYMODE& mode) { return mode.Format == format; });
}

// A rate of 0 means that the caller does not mind, as in D3DPRESENT_PARAMETERS, and matches a mode
// of any rate. Width, height and format must match exactly.
bool RecordingDirect3D9::HasMode(D3DFORMAT format, std::uint32_t width, std::uint32_t height,
                                 std::uint32_t rate) const
{
    return std::any_of(m_profile.modes.begin(), m_profile.modes.end(),
                       [&](const D3DDISPLAYMODE& mode)
                       {
                           return mode.Format == format && mode.Width == width && mode.Height == height &&
                                  (rate == 0 || mode.RefreshRate == rate);
                       });
}

// --- queries ---------------------------------------------------------------------------------

std::uint32_t RecordingDirect3D9::GetAdapterCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transcript.Write(D3DTranscript::Call::GetAdapterCount, [](Line&) {});
    return m_profile.adapterCount;
}

HRESULT RecordingDirect3D9::GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t flags,
                                                 D3DADAPTER_IDENTIFIER9* identifier)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    HRESULT result = D3D_OK;
    // A refused call leaves the caller's structure untouched. Otherwise it is reset first, so the
    // fields not filled in below hold its defaults and not leftovers.
    if (!ValidAdapter(adapter) || !identifier)
        result = D3DERR_INVALIDCALL;
    else
    {
        *identifier = D3DADAPTER_IDENTIFIER9();
        CopyText(identifier->Driver, sizeof(identifier->Driver), m_profile.driver);
        CopyText(identifier->Description, sizeof(identifier->Description), m_profile.description);
        // Windows counts displays from 1 and D3D9 counts adapters from 0, so adapter 0 is named
        // \\.\DISPLAY1.
        CopyText(identifier->DeviceName, sizeof(identifier->DeviceName),
                 "\\\\.\\DISPLAY" + std::to_string(adapter + 1));
    }
    m_transcript.Write(D3DTranscript::Call::GetAdapterIdentifier,
                       [&](Line& line) { line.Number(adapter).Hex(flags).Result(result); });
    return result;
}

std::uint32_t RecordingDirect3D9::GetAdapterModeCount(std::uint32_t adapter, D3DFORMAT format)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An invalid adapter has no error code to return here, so it gives a count of 0, the same as a
    // format without modes.
    std::uint32_t count = 0;
    if (ValidAdapter(adapter))
        count = static_cast<std::uint32_t>(std::count_if(m_profile.modes.begin(), m_profile.modes.end(),
                                                         [format](const D3DDISPLAYMODE& mode)
                                                         { return mode.Format == format; }));
    m_transcript.Write(D3DTranscript::Call::GetAdapterModeCount,
                       [&](Line& line) { line.Number(adapter).Format(format).Word("->").Number(count); });
    return count;
}

HRESULT RecordingDirect3D9::EnumAdapterModes(std::uint32_t adapter, D3DFORMAT format, std::uint32_t mode,
                                             D3DDISPLAYMODE* out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    HRESULT result = D3DERR_INVALIDCALL;
    if (ValidAdapter(adapter) && out)
    {
        // The mode number counts just the modes of the asked format, in the profile's order. If
        // the list holds two X8R8G8B8 modes with an R5G6B5 mode between them, mode 1 of X8R8G8B8
        // is the third entry: the first lowers left to 0, the second is skipped and the third is
        // copied. A number past the last match leaves the invalid call result standing.
        std::uint32_t left = mode;
        for (const D3DDISPLAYMODE& candidate : m_profile.modes)
        {
            if (candidate.Format != format)
                continue;
            if (left == 0)
            {
                *out = candidate;
                result = D3D_OK;
                break;
            }
            --left;
        }
    }
    m_transcript.Write(D3DTranscript::Call::EnumAdapterModes,
                       [&](Line& line) { line.Number(adapter).Format(format).Number(mode).Result(result); });
    return result;
}

HRESULT RecordingDirect3D9::GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const HRESULT result = ValidAdapter(adapter) && out ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        *out = m_profile.desktop;
    m_transcript.Write(D3DTranscript::Call::GetAdapterDisplayMode,
                       [&](Line& line) { line.Number(adapter).Result(result); });
    return result;
}

// The rule behind CheckDeviceType and the windowed check of ValidatePresentParameters. It takes no
// lock, because its callers already hold m_mutex and a std::mutex cannot be taken twice by one
// thread.
HRESULT RecordingDirect3D9::DeviceTypeSupport(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                              D3DFORMAT backBufferFormat, bool windowed) const
{
    if (!ValidAdapter(adapter))
        return D3DERR_INVALIDCALL;
    if (!HasDevice(type))
        return D3DERR_NOTAVAILABLE;
    // A back buffer's alpha bits are not displayed: A8R8G8B8 shows as X8R8G8B8.
    const D3DFORMAT shown = d3d9::DisplayFormatOf(backBufferFormat);
    // In a window the desktop's format is in force, so the adapter format must equal it, and the
    // profile lists which back buffers can be shown there. In full screen the back buffer sets the
    // display's format, so the two must agree and some mode must have that format.
    if (windowed)
        return adapterFormat == m_profile.desktop.Format && Contains(m_profile.windowedFormats, shown)
                   ? D3D_OK
                   : D3DERR_NOTAVAILABLE;
    return adapterFormat == shown && IsDisplayFormat(adapterFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT RecordingDirect3D9::CheckDeviceType(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                            D3DFORMAT backBufferFormat, bool windowed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const HRESULT result = DeviceTypeSupport(adapter, type, adapterFormat, backBufferFormat, windowed);
    m_transcript.Write(D3DTranscript::Call::CheckDeviceType,
                       [&](Line& line)
                       {
                           line.Number(adapter)
                               .Word(TypeWord(type))
                               .Format(adapterFormat)
                               .Format(backBufferFormat)
                               .Bool(windowed);
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDirect3D9::FormatSupport(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                          std::uint32_t usage, D3DRESOURCETYPE resourceType,
                                          D3DFORMAT checkFormat) const
{
    if (!ValidAdapter(adapter))
        return D3DERR_INVALIDCALL;
    // The desktop's format is accepted even when no full-screen mode in the profile uses it.
    if (!HasDevice(type) || (!IsDisplayFormat(adapterFormat) && adapterFormat != m_profile.desktop.Format))
        return D3DERR_NOTAVAILABLE;
    // A format the fault plan refuses is turned down before the profile is asked, whatever usage
    // or resource type it was meant for.
    if (Contains(m_faults.refusedFormats, checkFormat))
        return D3DERR_NOTAVAILABLE;
    if (resourceType == D3DRTYPE_CUBETEXTURE && !(m_profile.caps.TextureCaps & D3DPTEXTURECAPS_CUBEMAP))
        return D3DERR_NOTAVAILABLE;
    // The usage picks the list to search, and depth-stencil is looked at before render target.
    // Without either usage a format passes as a plain texture, and a render target format counts
    // as one too.
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        return Contains(m_profile.depthStencilFormats, checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    if (usage & D3DUSAGE_RENDERTARGET)
        return Contains(m_profile.renderTargetFormats, checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    return Contains(m_profile.textureFormats, checkFormat) ||
                   Contains(m_profile.renderTargetFormats, checkFormat)
               ? D3D_OK
               : D3DERR_NOTAVAILABLE;
}

HRESULT RecordingDirect3D9::CheckDeviceFormat(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                              std::uint32_t usage, D3DRESOURCETYPE resourceType,
                                              D3DFORMAT checkFormat)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const HRESULT result = FormatSupport(adapter, type, adapterFormat, usage, resourceType, checkFormat);
    m_transcript.Write(D3DTranscript::Call::CheckDeviceFormat,
                       [&](Line& line)
                       {
                           const char* kind = d3d9::ResourceTypeName(resourceType);
                           line.Number(adapter).Word(TypeWord(type)).Format(adapterFormat).Hex(usage);
                           line.Word(kind ? kind : "?").Format(checkFormat);
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDirect3D9::MultiSampleSupport(std::uint32_t adapter, D3DDEVTYPE type,
                                               D3DFORMAT surfaceFormat, D3DMULTISAMPLE_TYPE multiSampleType,
                                               std::uint32_t* qualityLevels) const
{
    // D3D9 numbers its sample types up to 16, so a higher number is an invalid call and not merely
    // an unsupported one.
    if (!ValidAdapter(adapter) || multiSampleType > 16)
        return D3DERR_INVALIDCALL;
    if (!HasDevice(type))
        return D3DERR_NOTAVAILABLE;
    const bool knownFormat = Contains(m_profile.renderTargetFormats, surfaceFormat) ||
                             Contains(m_profile.depthStencilFormats, surfaceFormat) ||
                             Contains(m_profile.windowedFormats, surfaceFormat);
    if (!knownFormat)
        return D3DERR_NOTAVAILABLE;
    // No multisampling is available for every known format, so the profile's list of types and the
    // plan's refused formats matter just for real sample types.
    if (multiSampleType != D3DMULTISAMPLE_NONE)
    {
        if (!Contains(m_profile.multiSampleTypes, multiSampleType) ||
            Contains(m_faults.refusedMultiSampleFormats, surfaceFormat))
            return D3DERR_NOTAVAILABLE;
    }
    // Written on success alone, and the pointer may be null. The non-maskable type takes its
    // number of levels from the profile and all others have one. Valid quality values run from 0
    // to one less than this number.
    if (qualityLevels)
        *qualityLevels =
            multiSampleType == D3DMULTISAMPLE_NONMASKABLE ? m_profile.nonMaskableQualityLevels : 1;
    return D3D_OK;
}

HRESULT RecordingDirect3D9::CheckDeviceMultiSampleType(std::uint32_t adapter, D3DDEVTYPE type,
                                                       D3DFORMAT surfaceFormat, bool windowed,
                                                       D3DMULTISAMPLE_TYPE multiSampleType,
                                                       std::uint32_t* qualityLevels)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The windowed flag has no part in the answer; it is taken for the transcript.
    const HRESULT result = MultiSampleSupport(adapter, type, surfaceFormat, multiSampleType, qualityLevels);
    m_transcript.Write(D3DTranscript::Call::CheckDeviceMultiSampleType,
                       [&](Line& line)
                       {
                           line.Number(adapter)
                               .Word(TypeWord(type))
                               .Format(surfaceFormat)
                               .Bool(windowed)
                               .Number(multiSampleType);
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDirect3D9::DepthStencilMatch(std::uint32_t adapter, D3DDEVTYPE type,
                                              D3DFORMAT renderTargetFormat,
                                              D3DFORMAT depthStencilFormat) const
{
    if (!ValidAdapter(adapter))
        return D3DERR_INVALIDCALL;
    if (!HasDevice(type))
        return D3DERR_NOTAVAILABLE;
    // The plan can refuse a depth format here while FormatSupport still reports it as available,
    // so a caller meets the refusal at the match and not before.
    if (Contains(m_faults.refusedDepthFormats, depthStencilFormat))
        return D3DERR_NOTAVAILABLE;
    // The profile lists no pairs: every render target format it has goes with every depth format
    // it has.
    return Contains(m_profile.renderTargetFormats, renderTargetFormat) &&
                   Contains(m_profile.depthStencilFormats, depthStencilFormat)
               ? D3D_OK
               : D3DERR_NOTAVAILABLE;
}

HRESULT RecordingDirect3D9::CheckDepthStencilMatch(std::uint32_t adapter, D3DDEVTYPE type,
                                                   D3DFORMAT adapterFormat, D3DFORMAT renderTargetFormat,
                                                   D3DFORMAT depthStencilFormat)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const HRESULT result = DepthStencilMatch(adapter, type, renderTargetFormat, depthStencilFormat);
    m_transcript.Write(
        D3DTranscript::Call::CheckDepthStencilMatch,
        [&](Line& line)
        {
            line.Number(adapter).Word(TypeWord(type)).Format(adapterFormat).Format(renderTargetFormat);
            line.Format(depthStencilFormat).Result(result);
        });
    return result;
}

HRESULT RecordingDirect3D9::GetDeviceCaps(std::uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    HRESULT result = D3D_OK;
    // Bad arguments are judged before the device type, so a null caps pointer gives an invalid
    // call even for a type the profile lacks.
    if (!ValidAdapter(adapter) || !caps)
        result = D3DERR_INVALIDCALL;
    else if (!HasDevice(type))
        result = D3DERR_NOTAVAILABLE;
    else
    {
        *caps = m_profile.caps;
        // The profile holds one set of caps for all types, so the type and adapter are overwritten
        // with those asked for. The reference device thus reports the same abilities under its own
        // type.
        caps->DeviceType = type;
        caps->AdapterOrdinal = adapter;
    }
    m_transcript.Write(D3DTranscript::Call::GetDeviceCaps,
                       [&](Line& line) { line.Number(adapter).Word(TypeWord(type)).Result(result); });
    return result;
}

// --- devices ---------------------------------------------------------------------------------

HRESULT RecordingDirect3D9::ValidatePresentParameters(std::uint32_t adapter, D3DDEVTYPE type,
                                                      D3DPRESENT_PARAMETERS& p)
{
    // The parameters are corrected in place, and the caller sees it: a count of 0 comes back as 1.
    if (p.BackBufferCount == 0)
        p.BackBufferCount = 1;
    if (p.BackBufferCount > 3)
    {
        // Lowered to what works, so that a second try can succeed.
        p.BackBufferCount = 3;
        // The call still fails after the correction. A caller that asked for 5 buffers gets the
        // error and a count of 3, and passes this step when it calls again with the same
        // structure.
        return D3DERR_INVALIDCALL;
    }
    // A size of 0 is refused in a window too; it is not filled in from the window's own size.
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0)
        return D3DERR_INVALIDCALL;
    if (p.BackBufferWidth > m_profile.maxBackBufferWidth ||
        p.BackBufferHeight > m_profile.maxBackBufferHeight)
        return D3DERR_OUTOFVIDEOMEMORY;
    if (p.SwapEffect < D3DSWAPEFFECT_DISCARD || p.SwapEffect > D3DSWAPEFFECT_COPY)
        return D3DERR_INVALIDCALL;
    if (p.Windowed)
    {
        // The desktop's format is passed as the adapter format, so that part of the test holds by
        // itself, and the answer rests on the device type and the back buffer format.
        if (DeviceTypeSupport(adapter, type, m_profile.desktop.Format, p.BackBufferFormat, true) != D3D_OK)
            return D3DERR_NOTAVAILABLE;
    }
    else if (!HasMode(d3d9::DisplayFormatOf(p.BackBufferFormat), p.BackBufferWidth, p.BackBufferHeight,
                      p.FullScreen_RefreshRateInHz))
        return D3DERR_INVALIDCALL;

    if (p.MultiSampleType != D3DMULTISAMPLE_NONE)
    {
        std::uint32_t levels = 0;
        // MultiSampleSupport must run first, since it fills in levels. With 1 level just quality 0
        // passes, because 1 is not below 1. Multisampling also requires the discard swap effect,
        // as D3D9 does.
        if (MultiSampleSupport(adapter, type, p.BackBufferFormat, p.MultiSampleType, &levels) != D3D_OK ||
            p.MultiSampleQuality >= levels || p.SwapEffect != D3DSWAPEFFECT_DISCARD)
            return D3DERR_INVALIDCALL;
    }
    if (p.EnableAutoDepthStencil &&
        DepthStencilMatch(adapter, type, p.BackBufferFormat, p.AutoDepthStencilFormat) != D3D_OK)
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

// The whole of CreateDevice apart from the lock and the transcript, kept separate so that each
// early return still leads to one written line.
HRESULT RecordingDirect3D9::CreateDeviceChecked(std::uint32_t adapter, D3DDEVTYPE type,
                                                std::uint32_t behaviorFlags,
                                                D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (!ValidAdapter(adapter) || !parameters)
        return D3DERR_INVALIDCALL;

    // Calls are counted once their pointers and adapter are valid, so a malformed call uses up
    // none of the planned failures. With deviceFailures at 2, the first two counted calls fail and
    // the third goes on to the checks below.
    ++m_createDeviceCalls;
    if (m_createDeviceCalls <= m_faults.deviceFailures || Contains(m_faults.refusedDeviceTypes, type) ||
        (behaviorFlags & m_faults.refusedBehaviorFlags) != 0)
        return D3DERR_NOTAVAILABLE;
    if (!HasDevice(type))
        return D3DERR_NOTAVAILABLE;

    // Exactly one kind of vertex processing, and only what the profile and the caps offer.
    const std::uint32_t processing = behaviorFlags & kVertexProcessingFlags;
    // Comparing the masked bits with each single flag refuses both none and several: software and
    // hardware together make a value equal to neither.
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_HARDWARE_VERTEXPROCESSING && processing != D3DCREATE_MIXED_VERTEXPROCESSING)
        return D3DERR_INVALIDCALL;
    const std::uint32_t devCaps = m_profile.caps.DevCaps;
    // Mixed processing needs hardware transform and lighting as well as pure hardware does;
    // software processing runs without it.
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && !(devCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT))
        return D3DERR_NOTAVAILABLE;
    // A pure device needs three things at once: hardware processing, the caps bit, and the
    // profile's own permission. The profile can thus withhold it although the caps report it.
    if ((behaviorFlags & D3DCREATE_PUREDEVICE) &&
        (processing != D3DCREATE_HARDWARE_VERTEXPROCESSING || !(devCaps & D3DDEVCAPS_PUREDEVICE) ||
         !(m_profile.vertexProcessing & D3DCREATE_PUREDEVICE)))
        return D3DERR_NOTAVAILABLE;
    if (!(m_profile.vertexProcessing & processing))
        return D3DERR_NOTAVAILABLE;

    // Runs before the device is made, so the device is built from the corrected parameters.
    const HRESULT valid = ValidatePresentParameters(adapter, type, *parameters);
    if (valid != D3D_OK)
        return valid;

    D3DCAPS9 caps = m_profile.caps;
    caps.DeviceType = type;
    caps.AdapterOrdinal = adapter;
    // The caller receives the new device through the out pointer and has to release it; this
    // method keeps no pointer to it. The device gets the caps with the type and adapter already
    // filled in.
    auto* made = new RecordingDevice(this, adapter, type, caps, *parameters, behaviorFlags, m_faults);
    // The device has a transcript of its own, which takes over the mode of this one before the
    // caller can make a call on it.
    made->Transcript().SetMode(m_transcript.GetMode());
    *device = made;
    return D3D_OK;
}

HRESULT RecordingDirect3D9::CreateDevice(std::uint32_t adapter, D3DDEVTYPE type, void*,
                                         std::uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* parameters,
                                         IDirect3DDevice9** device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The check runs before the line is written, so the transcript shows the parameters as
    // corrected: a caller's BackBufferCount of 0 appears as 1. The window argument has no name and
    // is neither used nor written.
    const HRESULT result = CreateDeviceChecked(adapter, type, behaviorFlags, parameters, device);
    m_transcript.Write(D3DTranscript::Call::CreateDevice,
                       [&](Line& line)
                       {
                           line.Number(adapter).Word(TypeWord(type)).Hex(behaviorFlags);
                           if (parameters)
                               line.Parameters(*parameters);
                           line.Result(result);
                       });
    return result;
}
