#include "platform/d3d9/RecordingDirect3D9.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d9/RecordingDevice.h"

namespace
{
template <class T> bool Contains(const std::vector<T>& list, T value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

void CopyText(char* target, std::size_t size, const std::string& text)
{
    const std::size_t count = std::min(size - 1, text.size());
    std::memcpy(target, text.data(), count);
    target[count] = '\0';
}

D3DFORMAT DisplayFormatOf(D3DFORMAT backBuffer)
{
    switch (backBuffer)
    {
    case D3DFMT_A8R8G8B8:
        return D3DFMT_X8R8G8B8;
    case D3DFMT_A1R5G5B5:
        return D3DFMT_X1R5G5B5;
    case D3DFMT_A4R4G4B4:
        return D3DFMT_X4R4G4B4;
    default:
        return backBuffer;
    }
}

constexpr std::uint32_t kVertexProcessingFlags = D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                                                 D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                                 D3DCREATE_MIXED_VERTEXPROCESSING;
} // namespace

RecordingDirect3D9::RecordingDirect3D9(const D3DCapabilityProfile& profile) : m_profile(profile) {}

bool RecordingDirect3D9::HasDevice(D3DDEVTYPE type) const
{
    if (m_profile.caps.DeviceType == 0)
        return false;
    return type == D3DDEVTYPE_HAL || (type == D3DDEVTYPE_REF && m_profile.referenceDevice);
}

bool RecordingDirect3D9::IsDisplayFormat(D3DFORMAT format) const
{
    return std::any_of(m_profile.modes.begin(), m_profile.modes.end(),
                       [format](const D3DDISPLAYMODE& mode) { return mode.Format == format; });
}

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

std::uint32_t RecordingDirect3D9::GetAdapterCount()
{
    return m_profile.adapterCount;
}

HRESULT RecordingDirect3D9::GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t,
                                                 D3DADAPTER_IDENTIFIER9* identifier)
{
    if (!ValidAdapter(adapter) || !identifier)
        return D3DERR_INVALIDCALL;
    *identifier = D3DADAPTER_IDENTIFIER9();
    CopyText(identifier->Driver, sizeof(identifier->Driver), m_profile.driver);
    CopyText(identifier->Description, sizeof(identifier->Description), m_profile.description);
    CopyText(identifier->DeviceName, sizeof(identifier->DeviceName),
             "\\\\.\\DISPLAY" + std::to_string(adapter + 1));
    return D3D_OK;
}

std::uint32_t RecordingDirect3D9::GetAdapterModeCount(std::uint32_t adapter, D3DFORMAT format)
{
    if (!ValidAdapter(adapter))
        return 0;
    return static_cast<std::uint32_t>(std::count_if(m_profile.modes.begin(), m_profile.modes.end(),
                                                    [format](const D3DDISPLAYMODE& mode)
                                                    { return mode.Format == format; }));
}

HRESULT RecordingDirect3D9::EnumAdapterModes(std::uint32_t adapter, D3DFORMAT format, std::uint32_t mode,
                                             D3DDISPLAYMODE* out)
{
    if (!ValidAdapter(adapter) || !out)
        return D3DERR_INVALIDCALL;
    for (const D3DDISPLAYMODE& candidate : m_profile.modes)
    {
        if (candidate.Format != format)
            continue;
        if (mode == 0)
        {
            *out = candidate;
            return D3D_OK;
        }
        --mode;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT RecordingDirect3D9::GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* out)
{
    if (!ValidAdapter(adapter) || !out)
        return D3DERR_INVALIDCALL;
    *out = m_profile.desktop;
    return D3D_OK;
}

HRESULT RecordingDirect3D9::CheckDeviceType(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                            D3DFORMAT backBufferFormat, bool windowed)
{
    if (!ValidAdapter(adapter))
        return D3DERR_INVALIDCALL;
    if (!HasDevice(type))
        return D3DERR_NOTAVAILABLE;
    // A back buffer's alpha bits are not displayed: A8R8G8B8 shows as X8R8G8B8.
    const D3DFORMAT shown = DisplayFormatOf(backBufferFormat);
    if (windowed)
        return adapterFormat == m_profile.desktop.Format && Contains(m_profile.windowedFormats, shown)
                   ? D3D_OK
                   : D3DERR_NOTAVAILABLE;
    return adapterFormat == shown && IsDisplayFormat(adapterFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT RecordingDirect3D9::CheckDeviceFormat(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                              std::uint32_t usage, D3DRESOURCETYPE, D3DFORMAT checkFormat)
{
    if (!ValidAdapter(adapter))
        return D3DERR_INVALIDCALL;
    if (!HasDevice(type) || (!IsDisplayFormat(adapterFormat) && adapterFormat != m_profile.desktop.Format))
        return D3DERR_NOTAVAILABLE;
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        return Contains(m_profile.depthStencilFormats, checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    return Contains(m_profile.renderTargetFormats, checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT RecordingDirect3D9::CheckDeviceMultiSampleType(std::uint32_t adapter, D3DDEVTYPE type,
                                                       D3DFORMAT surfaceFormat, bool,
                                                       D3DMULTISAMPLE_TYPE multiSampleType,
                                                       std::uint32_t* qualityLevels)
{
    if (!ValidAdapter(adapter) || multiSampleType > 16)
        return D3DERR_INVALIDCALL;
    if (!HasDevice(type))
        return D3DERR_NOTAVAILABLE;
    const bool knownFormat = Contains(m_profile.renderTargetFormats, surfaceFormat) ||
                             Contains(m_profile.depthStencilFormats, surfaceFormat) ||
                             Contains(m_profile.windowedFormats, surfaceFormat);
    if (!knownFormat)
        return D3DERR_NOTAVAILABLE;
    if (multiSampleType != D3DMULTISAMPLE_NONE && !Contains(m_profile.multiSampleTypes, multiSampleType))
        return D3DERR_NOTAVAILABLE;
    if (qualityLevels)
        *qualityLevels =
            multiSampleType == D3DMULTISAMPLE_NONMASKABLE ? m_profile.nonMaskableQualityLevels : 1;
    return D3D_OK;
}

HRESULT RecordingDirect3D9::CheckDepthStencilMatch(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT,
                                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat)
{
    if (!ValidAdapter(adapter))
        return D3DERR_INVALIDCALL;
    if (!HasDevice(type))
        return D3DERR_NOTAVAILABLE;
    return Contains(m_profile.renderTargetFormats, renderTargetFormat) &&
                   Contains(m_profile.depthStencilFormats, depthStencilFormat)
               ? D3D_OK
               : D3DERR_NOTAVAILABLE;
}

HRESULT RecordingDirect3D9::GetDeviceCaps(std::uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps)
{
    if (!ValidAdapter(adapter) || !caps)
        return D3DERR_INVALIDCALL;
    if (!HasDevice(type))
        return D3DERR_NOTAVAILABLE;
    *caps = m_profile.caps;
    caps->DeviceType = type;
    caps->AdapterOrdinal = adapter;
    return D3D_OK;
}

HRESULT RecordingDirect3D9::CreateDevice(std::uint32_t adapter, D3DDEVTYPE type, void*,
                                         std::uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* parameters,
                                         IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (!ValidAdapter(adapter) || !parameters)
        return D3DERR_INVALIDCALL;
    if (!HasDevice(type))
        return D3DERR_NOTAVAILABLE;

    // Exactly one kind of vertex processing, and only what the caps offer.
    const std::uint32_t processing = behaviorFlags & kVertexProcessingFlags;
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_HARDWARE_VERTEXPROCESSING && processing != D3DCREATE_MIXED_VERTEXPROCESSING)
        return D3DERR_INVALIDCALL;
    const std::uint32_t devCaps = m_profile.caps.DevCaps;
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && !(devCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT))
        return D3DERR_NOTAVAILABLE;
    if ((behaviorFlags & D3DCREATE_PUREDEVICE) &&
        (processing != D3DCREATE_HARDWARE_VERTEXPROCESSING || !(devCaps & D3DDEVCAPS_PUREDEVICE)))
        return D3DERR_NOTAVAILABLE;

    D3DPRESENT_PARAMETERS& p = *parameters;
    if (p.BackBufferCount == 0)
        p.BackBufferCount = 1;
    if (p.BackBufferCount > 3)
    {
        p.BackBufferCount = 3;
        return D3DERR_INVALIDCALL;
    }
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0)
        return D3DERR_INVALIDCALL;
    if (p.BackBufferWidth > m_profile.maxBackBufferWidth ||
        p.BackBufferHeight > m_profile.maxBackBufferHeight)
        return D3DERR_OUTOFVIDEOMEMORY;
    if (p.Windowed)
    {
        if (CheckDeviceType(adapter, type, m_profile.desktop.Format, p.BackBufferFormat, true) != D3D_OK)
            return D3DERR_NOTAVAILABLE;
    }
    else if (!HasMode(DisplayFormatOf(p.BackBufferFormat), p.BackBufferWidth, p.BackBufferHeight,
                      p.FullScreen_RefreshRateInHz))
        return D3DERR_INVALIDCALL;

    if (p.MultiSampleType != D3DMULTISAMPLE_NONE)
    {
        std::uint32_t levels = 0;
        if (CheckDeviceMultiSampleType(adapter, type, p.BackBufferFormat, p.Windowed, p.MultiSampleType,
                                       &levels) != D3D_OK ||
            p.MultiSampleQuality >= levels || p.SwapEffect != D3DSWAPEFFECT_DISCARD)
            return D3DERR_INVALIDCALL;
    }
    if (p.EnableAutoDepthStencil &&
        CheckDepthStencilMatch(adapter, type, m_profile.desktop.Format, p.BackBufferFormat,
                               p.AutoDepthStencilFormat) != D3D_OK)
        return D3DERR_INVALIDCALL;

    D3DCAPS9 caps = m_profile.caps;
    caps.DeviceType = type;
    caps.AdapterOrdinal = adapter;
    *device = new RecordingDevice(caps, p, behaviorFlags);
    return D3D_OK;
}
