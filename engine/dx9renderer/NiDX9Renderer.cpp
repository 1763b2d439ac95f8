#include "engine/dx9renderer/NiDX9Renderer.h"

#include <cstdio>
#include <cstring>

#include "engine/dx9renderer/NiDX9AdapterList.h"

namespace
{
constexpr std::uint32_t kVertexProcessingFlags = D3DCREATE_PUREDEVICE | D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                                                 D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                                 D3DCREATE_MIXED_VERTEXPROCESSING;

struct LibraryState
{
    d3d9::UniquePtr<IDirect3D9> d3d;
    std::unique_ptr<NiDX9AdapterList> adapters;
    // What the shader framework's start lists: the formats whose modes are described.
    std::vector<D3DFORMAT> displayFormats{D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5};
    char lastError[256] = {};
};

LibraryState& Library()
{
    static LibraryState state;
    return state;
}

bool LoadDirect3D()
{
    LibraryState& library = Library();
    if (!library.d3d)
        library.d3d.reset(Direct3DCreate9(D3D_SDK_VERSION));
    return library.d3d != nullptr;
}

D3DMULTISAMPLE_TYPE MultisampleType(std::uint32_t frameBufferMode, std::uint32_t& quality)
{
    quality = 0;
    if (frameBufferMode & 0x80000000u)
    {
        quality = frameBufferMode & 0x7FFFFFFFu;
        return D3DMULTISAMPLE_NONMASKABLE;
    }
    if (frameBufferMode >= 2 && frameBufferMode <= 16)
        return static_cast<D3DMULTISAMPLE_TYPE>(frameBufferMode);
    return D3DMULTISAMPLE_NONE;
}

// The display format a back buffer is shown in: its alpha bits are not displayed.
D3DFORMAT DisplayFormatOf(D3DFORMAT frameBuffer)
{
    switch (frameBuffer)
    {
    case D3DFMT_A8R8G8B8:
        return D3DFMT_X8R8G8B8;
    case D3DFMT_A1R5G5B5:
        return D3DFMT_X1R5G5B5;
    case D3DFMT_A4R4G4B4:
        return D3DFMT_X4R4G4B4;
    default:
        return frameBuffer;
    }
}

std::uint32_t PresentationInterval(std::uint32_t interval)
{
    switch (interval)
    {
    case 0:
        return D3DPRESENT_INTERVAL_IMMEDIATE;
    case 1:
        return D3DPRESENT_INTERVAL_ONE;
    case 2:
        return D3DPRESENT_INTERVAL_TWO;
    case 3:
        return D3DPRESENT_INTERVAL_THREE;
    case 4:
        return D3DPRESENT_INTERVAL_FOUR;
    default:
        return D3DPRESENT_INTERVAL_DEFAULT;
    }
}
} // namespace

NI_IMPLEMENT_CLASS_INFO(NiDX9Renderer, NiRenderer)

NiDX9Renderer::NiDX9Renderer() = default;
NiDX9Renderer::~NiDX9Renderer() = default;

// --- the library --------------------------------------------------------------------------

const NiDX9AdapterList* NiDX9Renderer::GetAdapterInfo()
{
    LibraryState& library = Library();
    if (library.adapters)
        return library.adapters.get();
    // A separate adapter object of its own, dropped once the description is made.
    d3d9::UniquePtr<IDirect3D9> d3d(Direct3DCreate9(D3D_SDK_VERSION));
    if (!d3d)
        return nullptr;
    library.adapters = std::make_unique<NiDX9AdapterList>(*d3d, library.displayFormats);
    return library.adapters.get();
}

IDirect3D9* NiDX9Renderer::GetD3DObject()
{
    return Library().d3d.get();
}

void NiDX9Renderer::AddDisplayFormat(D3DFORMAT format)
{
    Library().displayFormats.push_back(format);
}

const std::vector<D3DFORMAT>& NiDX9Renderer::GetDisplayFormats()
{
    return Library().displayFormats;
}

void NiDX9Renderer::LibraryShutdown()
{
    LibraryState& library = Library();
    library.d3d.reset();
    library.adapters.reset();
    library.displayFormats.clear();
}

D3DFORMAT NiDX9Renderer::FrameBufferFormatToD3D(int frameBufferFormat)
{
    if (frameBufferFormat < 1 || frameBufferFormat > 11)
        return D3DFMT_UNKNOWN;
    return static_cast<D3DFORMAT>(D3DFMT_R8G8B8 + (frameBufferFormat - 1));
}

int NiDX9Renderer::D3DToFrameBufferFormat(D3DFORMAT format)
{
    if (format < D3DFMT_R8G8B8 || format > D3DFMT_X4R4G4B4)
        return 0;
    return static_cast<int>(format - D3DFMT_R8G8B8) + 1;
}

std::int32_t NiDX9Renderer::ModeBitsPerPixel(D3DFORMAT format)
{
    switch (static_cast<std::uint32_t>(format))
    {
    case 0:   // unknown
    case 100: // vertex data
        return 0;
    case 27: // R3G3B2
    case 28: // A8
    case 41: // P8
    case 50: // L8
    case 52: // A4L4
        return 8;
    case 20: // R8G8B8
        return 24;
    case 23:  // R5G6B5
    case 24:  // X1R5G5B5
    case 25:  // A1R5G5B5
    case 26:  // A4R4G4B4
    case 29:  // A8R3G3B2
    case 30:  // X4R4G4B4
    case 40:  // A8P8
    case 51:  // A8L8
    case 60:  // V8U8
    case 61:  // L6V5U5
    case 70:  // D16_LOCKABLE
    case 73:  // D15S1
    case 80:  // D16
    case 81:  // L16
    case 101: // INDEX16
    case 111: // R16F
    case 117: // CxV8U8
        return 16;
    case 21:  // A8R8G8B8
    case 22:  // X8R8G8B8
    case 31:  // A2B10G10R10
    case 32:  // A8B8G8R8
    case 33:  // X8B8G8R8
    case 34:  // G16R16
    case 35:  // A2R10G10B10
    case 62:  // X8L8V8U8
    case 63:  // Q8W8V8U8
    case 64:  // V16U16
    case 67:  // A2W10V10U10
    case 71:  // D32
    case 75:  // D24S8
    case 77:  // D24X8
    case 79:  // D24X4S4
    case 82:  // D32F_LOCKABLE
    case 83:  // D24FS8
    case 102: // INDEX32
    case 112: // G16R16F
    case 114: // R32F
        return 32;
    case 36:  // A16B16G16R16
    case 110: // Q16W16V16U16
    case 113: // A16B16G16R16F
    case 115: // G32R32F
        return 64;
    case 116: // A32B32G32R32F
        return 128;
    default:
        break;
    }
    // Four-character codes (compressed and video formats) have no whole bits per pixel.
    const std::uint32_t code = format;
    if (code > 0xFFFFu)
        return 0;
    return -1;
}

const char* NiDX9Renderer::GetLastErrorString()
{
    return Library().lastError;
}

void NiDX9Renderer::SetLastErrorText(const char* text)
{
    char* target = Library().lastError;
    if (!text)
    {
        target[0] = '\0';
        return;
    }
    std::strncpy(target, text, 255);
    target[255] = '\0';
}

// --- creation -----------------------------------------------------------------------------

NiDX9Renderer* NiDX9Renderer::Create(std::uint32_t width, std::uint32_t height, std::uint32_t flags,
                                     void* deviceWindow, void* focusWindow, std::uint32_t adapter,
                                     std::uint32_t deviceType, std::uint32_t frameBufferFormat,
                                     std::uint32_t depthStencilFormat, std::uint32_t presentationInterval,
                                     std::uint32_t swapEffect, std::uint32_t frameBufferMode,
                                     std::uint32_t backBufferCount, std::uint32_t refreshRate)
{
    if (!LoadDirect3D())
    {
        SetLastErrorText("Creation failed: Could not initialize DirectX9");
        return nullptr;
    }
    const CreationArguments arguments{width,
                                      height,
                                      flags,
                                      deviceWindow,
                                      focusWindow,
                                      adapter,
                                      deviceType,
                                      frameBufferFormat,
                                      depthStencilFormat,
                                      presentationInterval,
                                      swapEffect,
                                      frameBufferMode,
                                      backBufferCount,
                                      refreshRate};
    auto* renderer = new NiDX9Renderer();
    if (!renderer->Initialize(arguments))
    {
        delete renderer;
        return nullptr;
    }
    return renderer;
}

bool NiDX9Renderer::SelectDeviceType(std::uint32_t deviceType)
{
    m_uBehaviourFlags &= ~kVertexProcessingFlags;
    switch (deviceType)
    {
    case DEVDESC_PURE:
        m_eDeviceType = D3DDEVTYPE_HAL;
        m_uBehaviourFlags |= D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING;
        return true;
    case DEVDESC_HAL_HWVERTEX:
        m_eDeviceType = D3DDEVTYPE_HAL;
        m_uBehaviourFlags |= D3DCREATE_HARDWARE_VERTEXPROCESSING;
        return true;
    case DEVDESC_HAL_MIXEDVERTEX:
        m_eDeviceType = D3DDEVTYPE_HAL;
        m_uBehaviourFlags |= D3DCREATE_MIXED_VERTEXPROCESSING;
        return true;
    case DEVDESC_HAL_SWVERTEX:
        m_eDeviceType = D3DDEVTYPE_HAL;
        m_uBehaviourFlags |= D3DCREATE_SOFTWARE_VERTEXPROCESSING;
        return true;
    case DEVDESC_REF:
        m_eDeviceType = D3DDEVTYPE_REF;
        m_uBehaviourFlags |= D3DCREATE_SOFTWARE_VERTEXPROCESSING;
        return true;
    case DEVDESC_REF_HWVERTEX:
        m_eDeviceType = D3DDEVTYPE_REF;
        m_uBehaviourFlags |= D3DCREATE_HARDWARE_VERTEXPROCESSING;
        return true;
    case DEVDESC_REF_MIXEDVERTEX:
        m_eDeviceType = D3DDEVTYPE_REF;
        m_uBehaviourFlags |= D3DCREATE_MIXED_VERTEXPROCESSING;
        return true;
    default:
        return false;
    }
}

bool NiDX9Renderer::Initialize(const CreationArguments& arguments)
{
    m_kArguments = arguments;
    const NiDX9AdapterList* adapters = GetAdapterInfo();
    if (!adapters)
    {
        SetLastErrorText("Creation failed: Could not initialize DirectX9");
        return false;
    }
    if (!SelectDeviceType(arguments.deviceType))
    {
        SetLastErrorText("Creation failed: Invalid 3D device type");
        return false;
    }
    if (arguments.flags & USE_FPU_PRESERVE)
        m_uBehaviourFlags |= D3DCREATE_FPU_PRESERVE;
    if (arguments.flags & USE_MULTITHREADED)
        m_uBehaviourFlags |= D3DCREATE_MULTITHREADED;

    m_pkAdapterDesc = adapters->GetAdapter(arguments.adapter);
    if (!m_pkAdapterDesc)
    {
        SetLastErrorText("Creation failed: Invalid Adapter");
        return false;
    }
    const NiDX9DeviceDesc* requested = m_pkAdapterDesc->GetDevice(m_eDeviceType);
    if (!requested || !requested->IsValid())
    {
        SetLastErrorText("Creation failed: Invalid 3D device type");
        return false;
    }

    IDirect3D9* d3d = GetD3DObject();
    std::uint32_t deviceType = arguments.deviceType;
    for (;;)
    {
        m_pkDeviceDesc = m_pkAdapterDesc->GetDevice(m_eDeviceType);
        D3DPRESENT_PARAMETERS parameters;
        bool created = false;
        if (!m_pkDeviceDesc || !m_pkDeviceDesc->IsValid())
            SetLastErrorText("Creation failed: Requested device not valid");
        else if (FillPresentParameters(*m_pkDeviceDesc, parameters))
        {
            IDirect3DDevice9* device = nullptr;
            const std::uint32_t backBuffers = parameters.BackBufferCount;
            HRESULT result = d3d->CreateDevice(arguments.adapter, m_eDeviceType, arguments.focusWindow,
                                               m_uBehaviourFlags, &parameters, &device);
            if (FAILED(result) && parameters.BackBufferCount != backBuffers)
                result = d3d->CreateDevice(arguments.adapter, m_eDeviceType, arguments.focusWindow,
                                           m_uBehaviourFlags, &parameters, &device);
            if (SUCCEEDED(result) && device)
            {
                m_pDevice.reset(device);
                m_kPresentParams = parameters;
                created = true;
            }
        }
        if (created)
            break;
        // Step down the kinds of vertex processing; the reference device gets no second try.
        if (deviceType == DEVDESC_REF)
        {
            SetLastErrorText("Creation failed: Could not create reference device");
            return false;
        }
        ++deviceType;
        if (deviceType == DEVDESC_REF)
            return false;
        if (!SelectDeviceType(deviceType))
        {
            SetLastErrorText("Creation failed: Invalid 3D device type");
            return false;
        }
    }
    if (!m_pDevice)
    {
        SetLastErrorText("Creation failed: Could not create hardware device");
        return false;
    }
    if (!CheckCaps())
        return false;
    m_bSWVertex = !(m_uBehaviourFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING);
    m_bMixedVertex = (m_uBehaviourFlags & D3DCREATE_MIXED_VERTEXPROCESSING) != 0;
    m_uWidth = m_kPresentParams.BackBufferWidth;
    m_uHeight = m_kPresentParams.BackBufferHeight;
    UpdateBehaviourText();
    GetDeviceDescription();
    return true;
}

bool NiDX9Renderer::FillPresentParameters(const NiDX9DeviceDesc& device, D3DPRESENT_PARAMETERS& parameters)
{
    const CreationArguments& a = m_kArguments;
    parameters = D3DPRESENT_PARAMETERS();
    const bool windowed = !(a.flags & USE_FULLSCREEN);
    const std::uint32_t colorBits = (a.flags & USE_16BITBUFFERS) ? 16 : 32;

    D3DFORMAT frameBuffer = FrameBufferFormatToD3D(static_cast<int>(a.frameBufferFormat));
    if (a.frameBufferFormat == 0)
        frameBuffer = FrameBufferFormatToD3D(device.ChooseFrameBufferFormat(windowed, colorBits));
    if (frameBuffer == D3DFMT_UNKNOWN)
    {
        SetLastErrorText("Creation failed: Could not find desired framebuffer format");
        return false;
    }
    auto depthStencil = static_cast<D3DFORMAT>(a.depthStencilFormat);
    if (a.depthStencilFormat == 0)
        depthStencil = device.ChooseDepthStencilFormat(DisplayFormatOf(frameBuffer), frameBuffer, colorBits,
                                                       a.flags & USE_STENCIL);
    if (depthStencil == D3DFMT_UNKNOWN)
    {
        SetLastErrorText("Creation failed: Could not find desired depth/stencil format");
        return false;
    }

    parameters.BackBufferWidth = a.width;
    parameters.BackBufferHeight = a.height;
    parameters.BackBufferFormat = frameBuffer;
    parameters.MultiSampleType = MultisampleType(a.frameBufferMode, parameters.MultiSampleQuality);
    parameters.AutoDepthStencilFormat = depthStencil;
    parameters.BackBufferCount = a.backBufferCount;
    parameters.Windowed = windowed;
    parameters.EnableAutoDepthStencil = !(a.flags & USE_NOZBUFFER);
    if (a.frameBufferMode != 0 && a.frameBufferMode != 1)
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    else if (a.swapEffect == 2)
        parameters.SwapEffect = D3DSWAPEFFECT_FLIP;
    else if (a.swapEffect == 3)
        parameters.SwapEffect = D3DSWAPEFFECT_COPY;
    else
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.FullScreen_RefreshRateInHz = a.refreshRate;
    parameters.hDeviceWindow = a.deviceWindow;
    parameters.Flags = a.frameBufferMode == 1 ? std::uint32_t(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) : 0u;
    parameters.PresentationInterval = PresentationInterval(a.presentationInterval);

    if (parameters.MultiSampleType != D3DMULTISAMPLE_NONE)
    {
        std::uint32_t levels = 0;
        if (FAILED(GetD3DObject()->CheckDeviceMultiSampleType(a.adapter, m_eDeviceType, frameBuffer, windowed,
                                                              parameters.MultiSampleType, &levels)))
        {
            parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
            parameters.MultiSampleQuality = 0;
        }
        else if (parameters.MultiSampleQuality >= levels)
            parameters.MultiSampleQuality = levels > 0 ? levels - 1 : 0;
    }
    if (parameters.BackBufferCount == 0)
        parameters.BackBufferCount = 1;
    else if (parameters.BackBufferCount > 3)
        parameters.BackBufferCount = 3;

    if (windowed)
    {
        parameters.FullScreen_RefreshRateInHz = 0;
        parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        return true;
    }
    std::uint32_t rate = parameters.FullScreen_RefreshRateInHz;
    if (!m_pkAdapterDesc->FindMode(DisplayFormatOf(frameBuffer), a.width, a.height, rate))
    {
        SetLastErrorText("Creation failed: Could not match desired fullscreen mode");
        return false;
    }
    parameters.FullScreen_RefreshRateInHz = rate;
    const std::uint32_t interval = parameters.PresentationInterval;
    if (interval != D3DPRESENT_INTERVAL_DEFAULT &&
        (device.GetCaps().PresentationIntervals & interval) != interval)
        parameters.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    return true;
}

bool NiDX9Renderer::CheckCaps()
{
    if (FAILED(m_pDevice->GetDeviceCaps(&m_kCaps)))
    {
        SetLastErrorText("Creation failed: Could not query device caps");
        return false;
    }
    if (m_kCaps.MaxTextureBlendStages < 2 || m_kCaps.MaxSimultaneousTextures < 2)
    {
        SetLastErrorText("Creation failed: Device does not support single-pass multi-texture");
        return false;
    }
    m_uCapabilityFlags = 109;
    const D3DFORMAT depth = m_kPresentParams.AutoDepthStencilFormat;
    if (m_kPresentParams.EnableAutoDepthStencil &&
        (depth == D3DFMT_D15S1 || depth == D3DFMT_D24S8 || depth == D3DFMT_D24X4S4))
        m_uCapabilityFlags |= 128;
    if (m_kCaps.RasterCaps & D3DPRASTERCAPS_WBUFFER)
        m_uCapabilityFlags |= 256;
    if (m_kCaps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY)
        m_uCapabilityFlags |= 2;
    const bool softwareVertex =
        !(m_uBehaviourFlags & (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING));
    const std::uint32_t blendMatrices = softwareVertex ? 4 : m_kCaps.MaxVertexBlendMatrices;
    if (blendMatrices >= 4)
        m_uCapabilityFlags |= 512;
    return true;
}

void NiDX9Renderer::UpdateBehaviourText()
{
    m_acBehaviour[0] = '\0';
    const struct
    {
        std::uint32_t flag;
        const char* text;
    } parts[] = {{D3DCREATE_PUREDEVICE, "PURE"},
                 {D3DCREATE_MULTITHREADED, " MT"},
                 {D3DCREATE_HARDWARE_VERTEXPROCESSING, " HWVP"},
                 {D3DCREATE_MIXED_VERTEXPROCESSING, " MIXVP"},
                 {D3DCREATE_SOFTWARE_VERTEXPROCESSING, " SWVP"}};
    for (const auto& part : parts)
        if (m_uBehaviourFlags & part.flag)
            std::strncat(m_acBehaviour, part.text, sizeof(m_acBehaviour) - std::strlen(m_acBehaviour) - 1);
}

const char* NiDX9Renderer::GetDeviceDescription()
{
    m_acDeviceDesc[0] = '\0';
    IDirect3D9* d3d = GetD3DObject();
    D3DADAPTER_IDENTIFIER9 identifier;
    if (!d3d || FAILED(d3d->GetAdapterIdentifier(m_kArguments.adapter, 0, &identifier)))
        return m_acDeviceDesc;
    const char* type = m_eDeviceType == D3DDEVTYPE_HAL   ? "HAL"
                       : m_eDeviceType == D3DDEVTYPE_REF ? "REF"
                       : m_eDeviceType == D3DDEVTYPE_SW  ? "SW"
                                                         : "???";
    std::snprintf(m_acDeviceDesc, sizeof(m_acDeviceDesc), "%.400s (%s-%.31s)", identifier.Description, type,
                  m_acBehaviour);
    return m_acDeviceDesc;
}

// --- device listeners and reset ------------------------------------------------------------

std::uint32_t NiDX9Renderer::AddLostDeviceHandler(LostDeviceNotifyFunc function, void* data)
{
    m_lostDeviceHandlers.emplace_back(function, data);
    return static_cast<std::uint32_t>(m_lostDeviceHandlers.size() - 1);
}

std::uint32_t NiDX9Renderer::AddResetHandler(ResetNotifyFunc function, void* data)
{
    m_resetHandlers.emplace_back(function, data);
    return static_cast<std::uint32_t>(m_resetHandlers.size() - 1);
}

bool NiDX9Renderer::ResetDevice()
{
    if (!m_pDevice)
        return false;
    for (const auto& [function, data] : m_resetHandlers)
        function(true, data);
    if (m_pDevice->Reset(&m_kPresentParams) != D3D_OK)
        return false;
    for (const auto& [function, data] : m_resetHandlers)
        function(false, data);
    return true;
}

void NiDX9Renderer::SetD3DDevice(std::unique_ptr<IDirect3DDevice9> device)
{
    m_pDevice.reset(device.release());
}

// --- renderer slots not yet drawing on the device --------------------------------------------

const NiPixelLayout* NiDX9Renderer::FindTextureFormat(const NiTexture::FormatPrefs&)
{
    return nullptr;
}

bool NiDX9Renderer::SetRenderTargetTexture(NiRenderedTexture*)
{
    return false;
}

bool NiDX9Renderer::PresentFrame()
{
    return false;
}

bool NiDX9Renderer::ClearTarget(const NiViewRect*, std::uint32_t)
{
    return false;
}

std::uint32_t NiDX9Renderer::GetTargetWidth() const
{
    return 0;
}

std::uint32_t NiDX9Renderer::GetTargetHeight() const
{
    return 0;
}

std::uint32_t NiDX9Renderer::GetTargetBitDepth() const
{
    return 0;
}

NiPixelData* NiDX9Renderer::CaptureFrameBufferPixels(const NiPixelRect*)
{
    return nullptr;
}

void NiDX9Renderer::BlitToTarget(NiBltSource*, const NiPixelRect*, std::uint32_t, std::uint32_t) {}

void NiDX9Renderer::SetClearColorA(const NiColorA&) {}

void NiDX9Renderer::SetClearColor(const NiColor&) {}

void NiDX9Renderer::GetClearColor(NiColorA&) const {}

bool NiDX9Renderer::PreloadTexture(NiTexture*)
{
    return false;
}

bool NiDX9Renderer::ReleaseAllTextureData(std::uint32_t)
{
    return false;
}

bool NiDX9Renderer::ReleaseTextureData(NiTexture*)
{
    return false;
}

bool NiDX9Renderer::SetSkippedMipLevels(std::uint32_t)
{
    return false;
}

std::uint32_t NiDX9Renderer::GetSkippedMipLevels() const
{
    return 0;
}

void NiDX9Renderer::SetViewCamera(const NiPoint3&, const NiPoint3&, const NiPoint3&, const NiPoint3&,
                                  const NiViewFrustum&, const NiViewRect&, const NiPlaneEq*)
{
}

void NiDX9Renderer::DrawShape(NiTriShape*) {}

void NiDX9Renderer::DrawStrips(NiTriStrips*) {}

void NiDX9Renderer::DrawParticles(NiParticles*) {}

void NiDX9Renderer::DrawLines(NiLines*) {}

void NiDX9Renderer::DrawScreenPolygon(NiScreenPolygon*) {}

void NiDX9Renderer::DrawScreenTexture(NiScreenTexture*) {}

void NiDX9Renderer::DropGeometryData(NiGeometryData*) {}

void NiDX9Renderer::DropMaterialData(NiMaterialProperty*) {}

void NiDX9Renderer::DropEffectData(NiDynamicEffect*) {}

void NiDX9Renderer::DropScreenTextureData(NiScreenTexture*) {}

void NiDX9Renderer::DropSkinPartitionData(NiSkinPartition*) {}

void NiDX9Renderer::DropSkinInstanceData(NiSkinInstance*) {}

void NiDX9Renderer::DropScreenPolygonData(NiScreenPolygon*) {}

bool NiDX9Renderer::PrepareSourceTexture(NiSourceTexture*)
{
    return false;
}

bool NiDX9Renderer::PrepareRenderedTexture(NiRenderedTexture*)
{
    return false;
}

void NiDX9Renderer::PreparePalette(NiPalette*) {}
