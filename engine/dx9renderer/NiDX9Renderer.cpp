#include "engine/dx9renderer/NiDX9Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/dx9renderer/NiDX9AdapterList.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/dx9renderer/NiDX9GeometryGroupManager.h"
#include "engine/dx9renderer/NiDX9IndexBufferManager.h"
#include "engine/dx9renderer/NiDX9LightManager.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DShaderInterface.h"
#include "engine/shaders/NiD3DVertexProgram.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiLight.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiPixelRect.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/main/NiViewRect.h"
#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3DX9Math.h"
#include "platform/win32/Win32.h"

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
    // Whether the depth buffer of the last renderer made has 16 bits or fewer.
    bool depth16 = false;
    std::uint32_t projectedTextureFlags = D3DTTFF_COUNT2;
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

// Direct3D's row-vector form of a placement: each rotation column times the scale as a row,
// the translation as the fourth row.
void ToWorldMatrix(const NiPlacement& transform, float (&m)[4][4])
{
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            m[row][column] = transform.m_kRotate.GetEntry(column, row) * transform.m_fScale;
        m[row][3] = 0.0f;
    }
    m[3][0] = transform.m_kTranslate.x;
    m[3][1] = transform.m_kTranslate.y;
    m[3][2] = transform.m_kTranslate.z;
    m[3][3] = 1.0f;
}

// The shader-constant form: row r holds rotation row r times the scale and translation r.
void ToConstantRows(const NiPlacement& transform, float* rows, int rowCount)
{
    const float translation[3] = {transform.m_kTranslate.x, transform.m_kTranslate.y, transform.m_kTranslate.z};
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            rows[row * 4 + column] = transform.m_kRotate.GetEntry(row, column) * transform.m_fScale;
        rows[row * 4 + 3] = translation[row];
    }
    if (rowCount == 4)
    {
        rows[12] = rows[13] = rows[14] = 0.0f;
        rows[15] = 1.0f;
    }
}

bool NeedsRenormalising(float scale)
{
    return scale < 0.99f || scale > 1.01f;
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

NiDX9Renderer::NiDX9Renderer()
{
    D3DXMatrixIdentity(&m_kIdentity);
    m_kWorld = m_kIdentity;
    m_kView = m_kIdentity;
    m_kInvView = m_kIdentity;
    m_kProj = m_kIdentity;
    m_kPixelMapping = m_kIdentity;
    m_kScreenToClip.m[0][0] = 2.0f;
    m_kScreenToClip.m[1][1] = 2.0f;
    m_kScreenToClip.m[2][0] = -1.0f;
    m_kScreenToClip.m[2][1] = -1.0f;
    m_kScreenToClip.m[2][2] = 1.0f;
    m_kScreenToClip.m[2][3] = 1.0f;
    m_kViewport.Width = 1;
    m_kViewport.Height = 1;
}

NiDX9Renderer::~NiDX9Renderer()
{
    ReleaseAllShaders();
    if (NiD3DShaderFactory* factory = NiD3DShaderFactory::GetFactory(); factory && factory->GetRenderer() == this)
        NiD3DShaderFactory::BindRenderer(nullptr);
    if (m_pDevice)
    {
        // Nothing the device holds may outlive what the renderer releases below.
        if (m_spRenderState)
            for (std::uint32_t stage = 0; stage < m_uiMaxTextureBlendStages; ++stage)
                m_spRenderState->SetTexture(stage, nullptr);
        for (std::uint32_t stream = 0; stream < m_uiMaxStreams; ++stream)
            m_pDevice->SetStreamSource(stream, nullptr, 0, 0);
        m_pDevice->SetIndices(nullptr);
    }
    for (auto& [window, target] : m_kWindowTargets)
        delete target;
    m_kWindowTargets.clear();
    m_pkDefaultTarget = nullptr;
    m_pkCurrentTarget = nullptr;
    m_spVBManager = nullptr;
    m_spIBManager = nullptr;
    delete m_pkGroupManager;
    m_pkGroupManager = nullptr;
    m_spRenderState = nullptr;
    m_spLightManager = nullptr;
    m_pDevice.reset();
}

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
    if (!CreateDeviceObjects())
        return false;

    const NiViewFrustum frustum(-1.0f, 1.0f, 1.0f, -1.0f, 0.1f, 1.0f, false);
    const NiViewRect viewport(0.0f, 1.0f, 1.0f, 0.0f);
    SetViewCamera(NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f),
                  NiPoint3(0.0f, 0.0f, 1.0f), frustum, viewport, nullptr);
    return true;
}

bool NiDX9Renderer::CreateDeviceObjects()
{
    NiDX9RenderTarget::SetTargetLimits(m_uiMaxRenderTargets, m_bIndependentBitDepths);
    m_pkDefaultTarget = NiDX9FrameBufferTarget::Create(m_pDevice.get(), m_kPresentParams);
    if (!m_pkDefaultTarget)
        return false;
    m_kWindowTargets.emplace_back(m_kArguments.deviceWindow, m_pkDefaultTarget);
    m_pkCurrentTarget = m_pkDefaultTarget;
    // (Texture-format tables: built here once texture data exists.)

    // The render-state cache prefers a w-buffer on a 16-bit depth buffer, so the flag is
    // this device's before the cache is made, not the previous renderer's.
    D3DSURFACE_DESC depth;
    IDirect3DSurface9* depthSurface = m_pkDefaultTarget->GetDepthSurface();
    Library().depth16 = depthSurface && SUCCEEDED(depthSurface->GetDesc(&depth)) &&
                        (depth.Format == D3DFMT_D16_LOCKABLE || depth.Format == D3DFMT_D15S1 ||
                         depth.Format == D3DFMT_D16);
    m_spRenderState = new NiDX9StateCache(this, m_kCaps, true, true, Library().depth16,
                                          (m_uCapabilityFlags & 128) != 0);
    // (The shader factory's binding goes here once it exists; of it, the cache's defaults.)
    m_spRenderState->InitDefaults();
    // (Default shader: made here once the shader framework exists.)
    m_spVBManager = new NiDX9VertexBufferManager(m_pDevice.get());
    m_spVBManager->SetMaxTextureSets(m_uiMaxSimultaneousTextures);
    m_spIBManager = new NiDX9IndexBufferManager(m_pDevice.get());
    // (Texture manager: made here once texture data exists.)

    m_pkGroupManager = new NiDX9GeometryGroupManager(m_pDevice.get(), m_spVBManager);
    m_pkGroupManager->SetHardwareSkinning((m_uCapabilityFlags & 512) != 0);
    m_pkStaticGroup = m_pkGroupManager->CreateGroup(NiDX9GeometryGroupManager::OWN_BUFFERS, 0);
    m_pkDynamicGroup = m_pkGroupManager->CreateGroup(NiDX9GeometryGroupManager::DYNAMIC, 0);
    m_spLightManager = new NiDX9LightManager(m_spRenderState, m_pDevice.get());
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
    m_uiMaxVertexBlendMatrices = softwareVertex ? 4 : m_kCaps.MaxVertexBlendMatrices;
    if (m_uiMaxVertexBlendMatrices >= 4)
        m_uCapabilityFlags |= 512;

    m_uiMaxStreams = m_kCaps.MaxStreams;
    m_bMipmapCubeMaps = (m_kCaps.TextureCaps & D3DPTEXTURECAPS_MIPCUBEMAP) != 0;
    m_uiMaxRenderTargets =
        m_kPresentParams.MultiSampleType != D3DMULTISAMPLE_NONE ? 1 : m_kCaps.NumSimultaneousRTs;
    m_bIndependentBitDepths = (m_kCaps.PrimitiveMiscCaps & D3DPMISCCAPS_MRTINDEPENDENTBITDEPTHS) != 0;
    m_bPostPixelShaderBlending = (m_kCaps.PrimitiveMiscCaps & D3DPMISCCAPS_MRTPOSTPIXELSHADERBLENDING) != 0;
    m_auiPixelVersion[0] = m_kCaps.PixelShaderVersion;
    m_auiPixelVersion[1] = 0xFFFF0000u;
    m_auiPixelVersion[2] = m_kCaps.PixelShaderVersion;
    m_auiVertexVersion[0] = m_kCaps.VertexShaderVersion;
    m_auiVertexVersion[1] = 0xFFFE0000u;
    m_auiVertexVersion[2] = m_kCaps.VertexShaderVersion;
    for (std::uint32_t& version : m_auiUserVersion)
        version = 0xFFFE0000u;

    m_uiMaxTextureBlendStages = m_kCaps.MaxTextureBlendStages;
    m_uiMaxSimultaneousTextures = m_kCaps.MaxSimultaneousTextures;
    m_uiMaxSamplers = (m_kCaps.PixelShaderVersion & 0xFFFFu) < 0x0200u ? m_kCaps.MaxTextureBlendStages : 16;

    Library().projectedTextureFlags = (m_kCaps.TextureCaps & D3DPTEXTURECAPS_PROJECTED)
                                          ? std::uint32_t(D3DTTFF_COUNT3 | D3DTTFF_PROJECTED)
                                          : std::uint32_t(D3DTTFF_COUNT2);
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

// --- sampling tables --------------------------------------------------------------------------

std::uint32_t NiDX9Renderer::GetAddressMode(std::uint32_t clamp, bool v)
{
    // Clamp modes 0-3: (U, V) = (clamp, clamp), (clamp, wrap), (wrap, clamp), (wrap, wrap).
    const bool wrap = v ? (clamp & 1u) != 0 : (clamp & 2u) != 0;
    return wrap ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP;
}

std::uint32_t NiDX9Renderer::GetFilter(std::uint32_t filter, std::uint32_t which)
{
    static constexpr std::uint32_t kFilters[6][3] = {
        {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_NONE},    {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_NONE},
        {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_LINEAR}, {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_POINT},
        {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_LINEAR},  {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_POINT}};
    if (filter >= 6 || which >= 3)
        return D3DTEXF_NONE;
    return kFilters[filter][which];
}

std::uint32_t NiDX9Renderer::GetProjectedTextureFlags()
{
    return Library().projectedTextureFlags;
}

bool NiDX9Renderer::Is16BitDepth()
{
    return Library().depth16;
}

std::uint32_t NiDX9Renderer::BitsPerFormat(D3DFORMAT format)
{
    if (static_cast<std::uint32_t>(format) >= 118)
        return 0;
    return static_cast<std::uint32_t>(std::max(0, ModeBitsPerPixel(format)));
}

// --- device callbacks, loss and reset -------------------------------------------------------------

std::uint32_t NiDX9Renderer::AddLostCallback(LostDeviceNotifyFunc function, void* data)
{
    m_lostCallbacks.emplace_back(function, data);
    return static_cast<std::uint32_t>(m_lostCallbacks.size() - 1);
}

std::uint32_t NiDX9Renderer::AddResetCallback(ResetNotifyFunc function, void* data)
{
    m_resetCallbacks.emplace_back(function, data);
    return static_cast<std::uint32_t>(m_resetCallbacks.size() - 1);
}

const D3DPRESENT_PARAMETERS& NiDX9Renderer::GetPresentParameters() const
{
    return m_pkDefaultTarget ? m_pkDefaultTarget->GetPresentParameters() : m_kPresentParams;
}

bool NiDX9Renderer::TestDevice()
{
    if (!m_pDevice)
        return false;
    const HRESULT level = m_pDevice->TestCooperativeLevel();
    if (level == D3DERR_DEVICENOTRESET)
    {
        const bool reset = ResetDevice();
        m_bDeviceLost = !reset;
        return reset;
    }
    if (level == D3DERR_DEVICELOST)
    {
        // The callbacks hear of a loss once, not at every frame it lasts.
        if (m_bDeviceLost)
            return false;
        m_bDeviceLost = true;
        for (const auto& [function, data] : m_lostCallbacks)
            if (!function(data))
                break;
        return false;
    }
    return true;
}

void NiDX9Renderer::ReleaseDeviceObjectsForReset()
{
    if (m_spLightManager)
        m_spLightManager->ReleaseAll();
    if (m_spIBManager)
        m_spIBManager->ReleaseAll();
    if (m_spVBManager)
        m_spVBManager->ReleaseAll();
    for (std::uint32_t index = 1; index < 4; ++index)
        NiDX9RenderTarget::ClearRenderTargetAt(*m_pDevice, index);
    for (auto& [window, target] : m_kWindowTargets)
        target->OnDeviceLost();
    // (Rendered textures lose their data and registered shaders hear of the loss here.)
    if (m_pkDynamicGroup)
        m_pkDynamicGroup->ReleaseAllBuffers();
}

bool NiDX9Renderer::RestoreDeviceObjectsAfterReset()
{
    ++m_uiResetCounter;
    bool restored = true;
    for (auto& [window, target] : m_kWindowTargets)
        restored = target->OnDeviceReset(m_pDevice.get()) && restored;
    m_pkCurrentTarget = m_pkDefaultTarget;
    const D3DPRESENT_PARAMETERS& parameters = m_pkDefaultTarget->GetPresentParameters();
    m_uWidth = parameters.BackBufferWidth;
    m_uHeight = parameters.BackBufferHeight;
    // (Texture-format tables are rebuilt, rendered textures get their data again and shaders
    // hear of the reset here.)
    if (m_spRenderState)
        m_spRenderState->InitDefaults();
    if (m_spLightManager)
        m_spLightManager->ResetStates();
    return restored;
}

bool NiDX9Renderer::ResetDevice()
{
    if (!m_pDevice || !m_pkDefaultTarget)
        return false;
    ReleaseDeviceObjectsForReset();
    for (const auto& [function, data] : m_resetCallbacks)
        if (!function(true, data))
            return false;
    if (FAILED(m_pDevice->Reset(&m_pkDefaultTarget->GetPresentParameters())))
        return false;
    if (!RestoreDeviceObjectsAfterReset())
        return false;
    for (const auto& [function, data] : m_resetCallbacks)
        if (!function(false, data))
            return false;
    return true;
}

std::uint32_t NiDX9Renderer::Recreate(std::uint32_t width, std::uint32_t height, std::uint32_t flags,
                                      void* deviceWindow, std::uint32_t frameBufferFormat,
                                      std::uint32_t depthStencilFormat, std::uint32_t presentationInterval,
                                      std::uint32_t swapEffect, std::uint32_t frameBufferMode,
                                      std::uint32_t backBufferCount, std::uint32_t refreshRate)
{
    if (!m_pDevice || !m_pkDefaultTarget || !m_pkDeviceDesc)
        return RECREATE_FAILED;
    D3DPRESENT_PARAMETERS& current = m_pkDefaultTarget->GetPresentParameters();
    const D3DPRESENT_PARAMETERS saved = current;
    const CreationArguments savedArguments = m_kArguments;
    m_kArguments.width = width;
    m_kArguments.height = height;
    m_kArguments.flags = flags;
    m_kArguments.deviceWindow = deviceWindow;
    m_kArguments.frameBufferFormat = frameBufferFormat;
    m_kArguments.depthStencilFormat = depthStencilFormat;
    m_kArguments.presentationInterval = presentationInterval;
    m_kArguments.swapEffect = swapEffect;
    m_kArguments.frameBufferMode = frameBufferMode;
    m_kArguments.backBufferCount = backBufferCount;
    m_kArguments.refreshRate = refreshRate;

    D3DPRESENT_PARAMETERS fresh;
    if (!FillPresentParameters(*m_pkDeviceDesc, fresh))
    {
        m_kArguments = savedArguments;
        return RECREATE_FAILED;
    }
    fresh.hDeviceWindow = deviceWindow;
    current = fresh;
    if (ResetDevice())
    {
        m_bDeviceLost = false;
        return RECREATE_OK;
    }
    m_pkDefaultTarget->GetPresentParameters() = saved;
    m_kArguments = savedArguments;
    const bool restored = ResetDevice();
    m_bDeviceLost = !restored;
    return restored ? RECREATE_KEPT_OLD_SETTINGS : RECREATE_FAILED;
}

void NiDX9Renderer::SetD3DDevice(std::unique_ptr<IDirect3DDevice9> device)
{
    m_pDevice.reset(device.release());
}

// --- frames --------------------------------------------------------------------------------------

void NiDX9Renderer::BeginScene()
{
    if (!TestDevice())
        return;
    // (Deferred geometry packing runs here.)
    if (m_spLightManager)
        m_spLightManager->BeginFrame();
    // (The default shader's frame start runs here.)
    if (SUCCEEDED(m_pDevice->BeginScene()))
        m_bInScene = true;
}

void NiDX9Renderer::EndScene()
{
    if (!m_bInScene)
        return;
    m_pDevice->EndScene();
    m_bInScene = false;
}

bool NiDX9Renderer::PresentFrame()
{
    if (!TestDevice())
        return false;
    const bool presented = m_pkCurrentTarget && m_pkCurrentTarget->Present();
    if (m_spVBManager)
        m_spVBManager->AdvanceFrame();
    return presented;
}

bool NiDX9Renderer::ClearTarget(const NiViewRect* rect, std::uint32_t flags)
{
    if (!TestDevice() || !m_pkCurrentTarget)
        return false;
    const std::uint32_t width = m_pkCurrentTarget->GetWidth();
    const std::uint32_t height = m_pkCurrentTarget->GetHeight();
    D3DRECT area;
    if (rect)
    {
        area.x1 = static_cast<std::int32_t>(rect->m_fLeft * static_cast<float>(width));
        area.x2 = static_cast<std::int32_t>(rect->m_fRight * static_cast<float>(width));
        area.y1 = static_cast<std::int32_t>((1.0f - rect->m_fTop) * static_cast<float>(height));
        area.y2 = static_cast<std::int32_t>((1.0f - rect->m_fBottom) * static_cast<float>(height));
    }
    else
    {
        area.x2 = static_cast<std::int32_t>(width);
        area.y2 = static_cast<std::int32_t>(height);
    }
    const bool hasDepth = m_pkCurrentTarget->GetDepthSurface() != nullptr;
    std::uint32_t clear = 0;
    if (flags & CLEAR_BACKBUFFER)
        clear |= D3DCLEAR_TARGET;
    if ((flags & CLEAR_ZBUFFER) && hasDepth)
        clear |= D3DCLEAR_ZBUFFER;
    if ((flags & CLEAR_STENCIL) && (m_uCapabilityFlags & 128) && hasDepth)
        clear |= D3DCLEAR_STENCIL;

    m_kViewport.X = 0;
    m_kViewport.Y = 0;
    m_kViewport.Width = width;
    m_kViewport.Height = height;
    m_kViewport.MinZ = 0.0f;
    m_kViewport.MaxZ = 1.0f;
    m_pDevice->SetViewport(&m_kViewport);
    return SUCCEEDED(m_pDevice->Clear(1, &area, clear, m_uiClearColor, m_fClearDepth, m_uiClearStencil));
}

bool NiDX9Renderer::GetWindingSwap() const
{
    return m_spRenderState ? m_spRenderState->GetWindingSwap() : NiRenderer::GetWindingSwap();
}

bool NiDX9Renderer::SetWindingSwap(bool swap)
{
    if (!m_spRenderState)
        return NiRenderer::SetWindingSwap(swap);
    m_spRenderState->SetWindingSwap(swap);
    return true;
}

bool NiDX9Renderer::SetUseWBuffer(bool use)
{
    if (!m_spRenderState)
        return NiRenderer::SetUseWBuffer(use);
    m_spRenderState->SetUseWBuffer(use);
    return m_spRenderState->GetUseWBuffer() == use;
}

float NiDX9Renderer::GetFarFogAmount() const
{
    return m_spRenderState ? m_spRenderState->GetFarFogAmount() : NiRenderer::GetFarFogAmount();
}

void NiDX9Renderer::SetFarFogAmount(float amount)
{
    if (m_spRenderState)
        m_spRenderState->SetFarFogAmount(amount);
}

void NiDX9Renderer::SetClearDepth(float depth)
{
    m_fClearDepth = depth;
}

void NiDX9Renderer::SetClearColorA(const NiColorA& color)
{
    const auto channel = [](float value) { return static_cast<std::uint32_t>(value * 255.0f) & 0xFFu; };
    m_uiClearColor = channel(color.a) << 24 | channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

void NiDX9Renderer::SetClearColor(const NiColor& color)
{
    SetClearColorA(NiColorA(color.r, color.g, color.b, 1.0f));
}

void NiDX9Renderer::GetClearColor(NiColorA& color) const
{
    const auto channel = [this](int shift) { return static_cast<float>((m_uiClearColor >> shift) & 0xFFu) / 255.0f; };
    color = NiColorA(channel(16), channel(8), channel(0), channel(24));
}

void NiDX9Renderer::SetClearStencil(std::uint32_t stencil)
{
    m_uiClearStencil = stencil;
}

// --- view and transforms ---------------------------------------------------------------------------

void NiDX9Renderer::SetViewCamera(const NiPoint3& location, const NiPoint3& direction, const NiPoint3& up,
                                  const NiPoint3& right, const NiViewFrustum& frustum, const NiViewRect& viewport,
                                  const NiPlaneEq* clipPlane)
{
    if (!TestDevice())
        return;

    D3DMATRIX& view = m_kView;
    view = D3DMATRIX();
    const NiPoint3* axes[3] = {&right, &up, &direction};
    for (int column = 0; column < 3; ++column)
    {
        view.m[0][column] = axes[column]->x;
        view.m[1][column] = axes[column]->y;
        view.m[2][column] = axes[column]->z;
        view.m[3][column] = -axes[column]->Dot(location);
    }
    view.m[3][3] = 1.0f;
    m_pDevice->SetTransform(D3DTS_VIEW, &view);
    const NiPoint3* rows[4] = {&right, &up, &direction, &location};
    for (int row = 0; row < 4; ++row)
    {
        m_kInvView.m[row][0] = rows[row]->x;
        m_kInvView.m[row][1] = rows[row]->y;
        m_kInvView.m[row][2] = rows[row]->z;
        m_kInvView.m[row][3] = row == 3 ? 1.0f : 0.0f;
    }
    m_kCamLocation = location;
    m_kCamDirection = direction;
    m_kCamRight = m_kModelCamRight = right;
    m_kCamUp = m_kModelCamUp = up;

    const float nearPlane = frustum.m_fNear;
    const float farPlane = frustum.m_fFar;
    m_fNearDepth = nearPlane;
    m_fDepthRange = farPlane - nearPlane;

    const float w = frustum.m_fRight - frustum.m_fLeft;
    const float h = frustum.m_fTop - frustum.m_fBottom;
    const float sumW = frustum.m_fRight + frustum.m_fLeft;
    const float sumH = frustum.m_fTop + frustum.m_fBottom;
    const float d = 1.0f / (farPlane - nearPlane);
    const float mirror = GetWindingSwap() ? -1.0f : 1.0f;
    D3DMATRIX& projection = m_kProj;
    projection = D3DMATRIX();
    projection.m[0][0] = mirror * 2.0f / w;
    projection.m[1][1] = 2.0f / h;
    if (frustum.m_bOrtho)
    {
        projection.m[3][0] = -mirror * sumW / w;
        projection.m[3][1] = -sumH / h;
        projection.m[2][2] = d;
        projection.m[3][2] = -nearPlane * d;
        projection.m[3][3] = 1.0f;
    }
    else
    {
        projection.m[2][0] = -mirror * sumW / w;
        projection.m[2][1] = -sumH / h;
        projection.m[2][2] = farPlane * d;
        projection.m[2][3] = 1.0f;
        projection.m[3][2] = -nearPlane * farPlane * d;
    }
    m_kScreenToClip.m[2][2] = farPlane * d;
    m_kScreenToClip.m[3][2] = -nearPlane * farPlane * d;

    if (clipPlane && !frustum.m_bOrtho)
    {
        // Moves the near plane onto the clip plane: the plane in clip space replaces the
        // projection's third column.
        D3DXMATRIX product;
        D3DXMatrixMultiply(&product, &view, &projection);
        D3DXMATRIX inverse = product;
        D3DXMatrixInverse(&inverse, nullptr, &product);
        D3DXMatrixTranspose(&inverse, &inverse);
        const D3DXVECTOR4 plane{clipPlane->m_kNormal.x, clipPlane->m_kNormal.y, clipPlane->m_kNormal.z,
                                clipPlane->m_fConstant};
        D3DXVECTOR4 clip;
        D3DXVec4Transform(&clip, &plane, &inverse);
        if (clip.w != 0.0f)
        {
            const auto normalize = [](D3DXVECTOR4& v)
            {
                const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w);
                if (length > 0.0f)
                {
                    v.x /= length;
                    v.y /= length;
                    v.z /= length;
                    v.w /= length;
                }
            };
            normalize(clip);
            if (clip.w > 0.0f)
            {
                clip = D3DXVECTOR4{-clip.x, -clip.y, -clip.z, -clip.w + 1.0f};
                normalize(clip);
            }
            D3DXMATRIX oblique;
            D3DXMatrixIdentity(&oblique);
            oblique.m[0][2] = clip.x;
            oblique.m[1][2] = clip.y;
            oblique.m[2][2] = clip.z;
            oblique.m[3][2] = clip.w;
            D3DXMatrixMultiply(&projection, &projection, &oblique);
        }
    }
    m_pDevice->SetTransform(D3DTS_PROJECTION, &projection);

    const float targetWidth = static_cast<float>(GetTargetWidth());
    const float targetHeight = static_cast<float>(GetTargetHeight());
    D3DVIEWPORT9 port;
    port.X = static_cast<std::uint32_t>(targetWidth * viewport.m_fLeft);
    port.Y = static_cast<std::uint32_t>((1.0f - viewport.m_fTop) * targetHeight);
    port.Width = static_cast<std::uint32_t>(targetWidth * (viewport.m_fRight - viewport.m_fLeft));
    port.Height = static_cast<std::uint32_t>(targetHeight * (viewport.m_fTop - viewport.m_fBottom));
    port.MinZ = 0.0f;
    port.MaxZ = 1.0f;
    m_pDevice->SetViewport(&port);
    if (targetWidth > 0.0f && targetHeight > 0.0f)
    {
        m_kPixelMapping.m[0][0] = 1.0f / targetWidth;
        m_kPixelMapping.m[1][1] = -1.0f / targetHeight;
        m_kPixelMapping.m[3][0] = -0.5f / targetWidth;
        m_kPixelMapping.m[3][1] = 1.0f + 0.5f / targetHeight;
    }
    if (m_spRenderState)
        m_spRenderState->SetCameraNearAndFar(nearPlane, farPlane);
}

void NiDX9Renderer::SetModelTransform(const NiPlacement& transform, bool apply)
{
    ToWorldMatrix(transform, m_kWorld.m);
    if (apply && m_pDevice)
        m_pDevice->SetTransform(D3DTS_WORLD, &m_kWorld);
    if (m_spRenderState)
        m_spRenderState->ApplyModelScale(transform);
    m_kModelCamRight = transform.m_kRotate.MulTransposed(m_kCamRight) * transform.m_fScale;
    m_kModelCamUp = transform.m_kRotate.MulTransposed(m_kCamUp) * transform.m_fScale;
}

void NiDX9Renderer::SetBoneWorldTransforms(NiSkinInstance* skin, const NiSkinPartition::Partition& partition,
                                           const NiPlacement& transform)
{
    if (m_spRenderState)
        m_spRenderState->ApplyModelScale(transform);
    ToWorldMatrix(transform, m_kWorld.m);
    if (!skin || !m_pDevice)
        return;
    NiSkinInstance::BoneMatrixCache& cache = skin->GetBoneMatrixCache();
    const auto* matrices = static_cast<const float*>(cache.m_pvMatrices);
    if (!matrices || cache.m_uiLayout != 4)
        return;
    // A palette may name fewer than the four blend matrices.
    const std::uint32_t count = std::min<std::uint32_t>(4, partition.m_usBones);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const std::uint32_t bone = partition.m_pusBones ? partition.m_pusBones[i] : cache.m_uiAllocatedBones;
        if (bone >= cache.m_uiAllocatedBones)
        {
            char text[128];
            std::snprintf(text, sizeof text, "Renderer: bone %u is outside the skin's %u bone matrices; not set.\n",
                          bone, cache.m_uiAllocatedBones);
            win32::OutputDebugStringA(text);
            continue;
        }
        D3DMATRIX matrix;
        std::memcpy(matrix.m, matrices + std::size_t(bone) * 16, sizeof matrix.m);
        m_pDevice->SetTransform(D3DTS_WORLDMATRIX(i), &matrix);
    }
}

void NiDX9Renderer::UpdateBoneMatrices(NiSkinInstance* skin, const NiPlacement& geometryWorld, bool worldSpace,
                                       std::uint32_t layout, bool keepSkinToWorld)
{
    NiSkinData* data = skin ? skin->GetSkinData() : nullptr;
    if (!data || !m_spVBManager)
        return;
    const std::uint32_t frame = m_spVBManager->GetFrameCounter();
    if (skin->GetFrameID() == frame)
        return;
    skin->SetFrameID(frame);

    NiSkinInstance::BoneMatrixCache& cache = skin->GetBoneMatrixCache();
    const std::uint32_t bones = data->GetBoneCount();
    const std::size_t floatsPerBone = layout == 4 ? 16 : 12;
    if (cache.m_uiAllocatedBones < bones || cache.m_uiLayout != layout)
    {
        delete[] static_cast<float*>(cache.m_pvMatrices);
        cache.m_pvMatrices = new float[std::size_t(bones) * floatsPerBone]();
        cache.m_uiAllocatedBones = bones;
        cache.m_uiLayout = layout;
    }

    NiPlacement rootInverse;
    if (const NiAVObject* root = skin->GetRootParent())
        root->GetWorldPlacement().Invert(rootInverse);
    const NiPlacement skinSpace = data->GetSkinTransform() * rootInverse;
    const NiPlacement skinToWorld = geometryWorld * skinSpace;
    if (keepSkinToWorld)
        ToWorldMatrix(skinToWorld, cache.m_afSkinToWorld);
    bool renormalise = NeedsRenormalising(skinSpace.m_fScale);

    auto* matrices = static_cast<float*>(cache.m_pvMatrices);
    const NiSkinData::BoneData* boneData = data->GetBoneData();
    for (std::uint32_t i = 0; i < bones; ++i)
    {
        // A bone the file's graphs did not hold stays where the skin put it.
        const NiAVObject* boneObject = i < skin->GetBoneCount() ? skin->GetBones()[i] : nullptr;
        const NiPlacement world = boneObject ? boneObject->GetWorldPlacement() : NiPlacement();
        renormalise = renormalise || NeedsRenormalising(world.m_fScale);
        NiPlacement bone = world * boneData[i].m_kSkinToBone;
        if (!worldSpace)
            bone = skinToWorld * bone;
        float* matrix = matrices + i * floatsPerBone;
        if (layout != 4)
            ToConstantRows(bone, matrix, 3);
        else if (worldSpace)
            ToConstantRows(bone, matrix, 4);
        else
            ToWorldMatrix(bone, *reinterpret_cast<float(*)[4][4]>(matrix));
    }
    if (m_spRenderState)
        m_spRenderState->SetRenormaliseMark(renormalise);
}

// --- targets and pixels ---------------------------------------------------------------------------

std::uint32_t NiDX9Renderer::GetTargetWidth() const
{
    return m_pkCurrentTarget ? m_pkCurrentTarget->GetWidth() : 0;
}

std::uint32_t NiDX9Renderer::GetTargetHeight() const
{
    return m_pkCurrentTarget ? m_pkCurrentTarget->GetHeight() : 0;
}

std::uint32_t NiDX9Renderer::GetTargetBitDepth() const
{
    return m_pkCurrentTarget ? BitsPerFormat(m_pkCurrentTarget->GetFormat()) : 0;
}

NiPixelData* NiDX9Renderer::CaptureFrameBufferPixels(const NiPixelRect* rect)
{
    // Always the frame buffer, whatever target is current.
    IDirect3DSurface9* surface = m_pkDefaultTarget ? m_pkDefaultTarget->GetColorSurface() : nullptr;
    if (!surface)
        return nullptr;
    const auto fullWidth = static_cast<std::int64_t>(m_pkDefaultTarget->GetWidth());
    const auto fullHeight = static_cast<std::int64_t>(m_pkDefaultTarget->GetHeight());
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = fullWidth;
    std::int64_t height = fullHeight;
    if (rect)
    {
        // A rectangle turned inside out or starting outside the buffer has nothing to copy.
        if (rect->m_iLeft < 0 || rect->m_iTop < 0 || rect->m_iRight < rect->m_iLeft ||
            rect->m_iBottom < rect->m_iTop || rect->m_iLeft >= fullWidth || rect->m_iTop >= fullHeight)
            return nullptr;
        left = rect->m_iLeft;
        top = rect->m_iTop;
        width = std::min<std::int64_t>(std::int64_t(rect->m_iRight) - left + 1, fullWidth - left);
        height = std::min<std::int64_t>(std::int64_t(rect->m_iBottom) - top + 1, fullHeight - top);
    }
    D3DSURFACE_DESC desc;
    if (width <= 0 || height <= 0 || FAILED(surface->GetDesc(&desc)))
        return nullptr;
    const d3d9::FormatInfo* format = d3d9::FindFormat(desc.Format);
    if (!format || format->kind != d3d9::FormatKind::Color)
        return nullptr;
    const win32::RECT area{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                           static_cast<std::int32_t>(left + width), static_cast<std::int32_t>(top + height)};
    D3DLOCKED_RECT locked;
    if (FAILED(surface->LockRect(&locked, &area, D3DLOCK_READONLY)))
        return nullptr;
    const NiPixelLayout layout(format->redMask, format->greenMask, format->blueMask, format->alphaMask,
                               format->bits);
    auto* pixels = new NiPixelData(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), layout, 1);
    const std::size_t rowBytes = static_cast<std::size_t>(format->bits / 8) * static_cast<std::size_t>(width);
    const auto* source = static_cast<const std::uint8_t*>(locked.pBits);
    std::uint8_t* target = pixels->GetPixels(0);
    for (std::int64_t row = 0; row < height; ++row)
        std::memcpy(target + row * rowBytes, source + row * locked.Pitch, rowBytes);
    surface->UnlockRect();
    return pixels;
}

// --- slots not yet drawing on the device ------------------------------------------------------------

const NiPixelLayout* NiDX9Renderer::FindTextureFormat(const NiTexture::FormatPrefs&)
{
    return nullptr;
}

bool NiDX9Renderer::SetRenderTargetTexture(NiRenderedTexture*)
{
    return false;
}

void NiDX9Renderer::BlitToTarget(NiBltSource*, const NiPixelRect*, std::uint32_t, std::uint32_t) {}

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

void NiDX9Renderer::DrawShape(NiTriShape*) {}

void NiDX9Renderer::DrawStrips(NiTriStrips*) {}

void NiDX9Renderer::DrawParticles(NiParticles*) {}

void NiDX9Renderer::DrawLines(NiLines*) {}

void NiDX9Renderer::DrawScreenPolygon(NiScreenPolygon*) {}

void NiDX9Renderer::DrawScreenTexture(NiScreenTexture*) {}

void NiDX9Renderer::DropGeometryData(NiGeometryData* data)
{
    // A loading thread may be packing ahead meanwhile. (Queued packing of the data leaves
    // the queue here once packing ahead exists.)
    LockGeometry();
    if (m_pkGroupManager)
        m_pkGroupManager->ReleaseGeometryData(data, nullptr);
    UnlockGeometry();
}

void NiDX9Renderer::DropMaterialData(NiMaterialProperty* material)
{
    if (m_spRenderState)
        m_spRenderState->DropMaterial(material);
}

void NiDX9Renderer::DropEffectData(NiDynamicEffect* effect)
{
    if (m_spLightManager && NiIsOfClass(NiLight::ms_kClassInfo, effect))
        m_spLightManager->RemoveLight(static_cast<NiLight*>(effect));
}

void NiDX9Renderer::DropScreenTextureData(NiScreenTexture* texture)
{
    if (m_pkGroupManager)
        m_pkGroupManager->ReleaseScreenTextureData(texture);
}

void NiDX9Renderer::DropSkinPartitionData(NiSkinPartition* partition)
{
    LockGeometry();
    if (m_pkGroupManager)
        m_pkGroupManager->ReleasePartitionData(partition);
    UnlockGeometry();
}

void NiDX9Renderer::DropSkinInstanceData(NiSkinInstance* skin)
{
    if (!skin)
        return;
    NiSkinInstance::BoneMatrixCache& cache = skin->GetBoneMatrixCache();
    delete[] static_cast<float*>(cache.m_pvMatrices);
    cache = NiSkinInstance::BoneMatrixCache();
}

void NiDX9Renderer::DropScreenPolygonData(NiScreenPolygon* polygon)
{
    if (m_pkGroupManager)
        m_pkGroupManager->ReleaseScreenPolygonData(polygon);
}

bool NiDX9Renderer::PrepareSourceTexture(NiSourceTexture*)
{
    return false;
}

bool NiDX9Renderer::PrepareRenderedTexture(NiRenderedTexture*)
{
    return false;
}

void NiDX9Renderer::PreparePalette(NiPalette*) {}

// --- shaders and programs -----------------------------------------------------------------

void NiDX9Renderer::RegisterShader(NiD3DShaderInterface* shader)
{
    if (shader && !IsShaderRegistered(shader))
        m_kShaders.insert(m_kShaders.begin(), shader);
}

void NiDX9Renderer::UnregisterShader(NiD3DShaderInterface* shader)
{
    const auto found = std::find(m_kShaders.begin(), m_kShaders.end(), shader);
    if (found == m_kShaders.end())
        return;
    m_kShaders.erase(found);
    shader->SetD3DRenderer(nullptr);
}

void NiDX9Renderer::ReleaseShader(NiD3DShaderInterface* shader)
{
    if (!IsShaderRegistered(shader))
        return;
    shader->ReleaseDeviceObjects();
    UnregisterShader(shader);
}

void NiDX9Renderer::ReleaseAllShaders()
{
    while (!m_kShaders.empty())
        ReleaseShader(m_kShaders.front());
}

bool NiDX9Renderer::IsShaderRegistered(const NiD3DShaderInterface* shader) const
{
    return shader && std::find(m_kShaders.begin(), m_kShaders.end(), shader) != m_kShaders.end();
}

void NiDX9Renderer::DropVertexProgram(NiD3DVertexProgram* program)
{
    IDirect3DVertexShader9* shader = program ? program->GetVertexShader() : nullptr;
    if (!shader)
        return;
    if (m_spRenderState)
        m_spRenderState->ClearVertexShader(shader);
    program->SetVertexShader(nullptr);
}

void NiDX9Renderer::DropPixelProgram(NiD3DPixelProgram* program)
{
    IDirect3DPixelShader9* shader = program ? program->GetPixelShader() : nullptr;
    if (!shader)
        return;
    if (m_spRenderState)
        m_spRenderState->ClearPixelShader(shader);
    program->SetPixelShader(nullptr);
}
