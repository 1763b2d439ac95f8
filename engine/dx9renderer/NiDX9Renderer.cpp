#include "engine/dx9renderer/NiDX9Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/dx9renderer/NiDX9AdapterList.h"
#include "engine/dx9renderer/NiDX9BltSourceData.h"
#include "engine/dx9renderer/NiDX9DeviceDesc.h"
#include "engine/dx9renderer/NiDX9Direct3DTexture.h"
#include "engine/dx9renderer/NiDX9Direct3DTextureData.h"
#include "engine/dx9renderer/NiDX9FormatEntry.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/dx9renderer/NiDX9GeometryGroupManager.h"
#include "engine/dx9renderer/NiDX9IndexBufferManager.h"
#include "engine/dx9renderer/NiDX9LightManager.h"
#include "engine/dx9renderer/NiDX9RenderedTextureData.h"
#include "engine/dx9renderer/NiDX9SourceCubeMapData.h"
#include "engine/dx9renderer/NiDX9SourceTextureData.h"
#include "engine/dx9renderer/NiDX9TextureManager.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiLinesData.h"
#include "engine/main/NiParticles.h"
#include "engine/main/NiParticlesData.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"
#include "engine/shaders/NiD3DRendererHooks.h"
#include "engine/shaders/NiD3DDefaultShader.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "engine/shaders/NiD3DShaderInterface.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DVertexProgram.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiBltSource.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiSourceCubeMap.h"
#include "engine/main/NiSourceTexture.h"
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
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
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

// What the shaders reach of the renderer: its packing and its texture manager.
bool PackGeometryHook(NiDX9Renderer* renderer, NiDX9GroupData* groupData, NiGeometryData* data, NiSkinInstance* skin,
                      NiD3DShaderDeclaration* declaration, std::uint32_t rendererValue, bool force)
{
    // Particles, lines and screen elements were written by their draw.
    if (groupData && groupData->m_bPackedByDraw)
        return true;
    return renderer && renderer->PackGeometryData(groupData, data, skin, declaration, rendererValue, force);
}

bool PackPartitionHook(NiDX9Renderer* renderer, NiDX9GroupData* groupData, NiGeometryData* data, NiSkinInstance* skin,
                       NiSkinPartition::Partition* partition, NiD3DShaderDeclaration* declaration,
                       std::uint32_t rendererValue, bool force)
{
    return renderer &&
           renderer->PackPartitionData(groupData, data, skin, partition, declaration, rendererValue, force);
}

IDirect3DBaseTexture9* PrepareTextureHook(NiDX9Renderer* renderer, NiTexture* texture, bool& created, bool& mipmapped)
{
    created = mipmapped = false;
    NiDX9TextureManager* manager = renderer ? renderer->GetTextureManager() : nullptr;
    return manager ? manager->PrepareTextureForRendering(texture, created, mipmapped) : nullptr;
}

std::uint32_t FormatIndexHook(NiDX9Renderer* renderer, NiTexture* texture)
{
    NiDX9TextureManager* manager = renderer ? renderer->GetTextureManager() : nullptr;
    return manager ? manager->GetFormatIndex(texture) : NiDX9FormatEntry::kTableSize;
}

NiTexture* ClipTextureHook(NiDX9Renderer* renderer)
{
    return renderer ? renderer->GetClipTexture() : nullptr;
}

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
    NiD3DRendererHooks::Install(NiD3DRendererHooks::Table());
    m_kBatch.clear();
    m_kDeferredPacking.clear();
    m_spBatchShader = nullptr;
    m_spDefaultShader = nullptr;
    FreeFormatTables();
    m_kRenderedTextures.clear();
    ReleaseAllTextureData(0);
    NiDX9BltSourceData::ReleaseAll();
    m_spTextureManager = nullptr;
    for (auto& [window, target] : m_kWindowTargets)
        delete target;
    m_kWindowTargets.clear();
    m_pkDefaultTarget = nullptr;
    m_pkCurrentTarget = nullptr;
    // The next renderer's device brings its own limits and bindings.
    NiDX9RenderTarget::ForgetTargetLimits();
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
    BuildFormatTables();

    // The render-state cache prefers a w-buffer on a 16-bit depth buffer, so the flag is
    // this device's before the cache is made, not the previous renderer's.
    D3DSURFACE_DESC depth;
    IDirect3DSurface9* depthSurface = m_pkDefaultTarget->GetDepthSurface();
    Library().depth16 = depthSurface && SUCCEEDED(depthSurface->GetDesc(&depth)) &&
                        (depth.Format == D3DFMT_D16_LOCKABLE || depth.Format == D3DFMT_D15S1 ||
                         depth.Format == D3DFMT_D16);
    m_spRenderState = new NiDX9StateCache(this, m_kCaps, true, true, Library().depth16,
                                          (m_uCapabilityFlags & 128) != 0);
    // The shader libraries draw with this renderer from now on; the binding also brings the
    // cache to its defaults.
    NiD3DShaderFactory::BindRenderer(this);
    auto* defaultShader = new NiD3DDefaultShader;
    m_spDefaultShader = defaultShader;
    defaultShader->Initialize(this);
    m_spVBManager = new NiDX9VertexBufferManager(m_pDevice.get());
    m_spVBManager->SetMaxTextureSets(m_uiMaxSimultaneousTextures);
    m_spIBManager = new NiDX9IndexBufferManager(m_pDevice.get());
    m_spTextureManager = new NiDX9TextureManager(this);
    NiD3DRendererHooks::Table hooks;
    hooks.m_pfnPackGeometry = &PackGeometryHook;
    hooks.m_pfnPackPartition = &PackPartitionHook;
    hooks.m_pfnPrepareTexture = &PrepareTextureHook;
    hooks.m_pfnFormatIndex = &FormatIndexHook;
    hooks.m_pfnClipTexture = &ClipTextureHook;
    NiD3DRendererHooks::Install(hooks);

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
        ClearRenderTargetAt(index);
    for (auto& [window, target] : m_kWindowTargets)
        target->OnDeviceLost();
    for (NiD3DShaderInterface* shader : m_kShaders)
        shader->OnDeviceLost();
    // Rendered textures live in the default pool: their data goes and comes back after
    // the reset.
    m_kRenderedAcrossReset = m_kRenderedTextures;
    for (NiRenderedTexture* texture : m_kRenderedAcrossReset)
        texture->SetRendererData(nullptr);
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
    BuildFormatTables();
    for (NiRenderedTexture* texture : m_kRenderedAcrossReset)
        PrepareRenderedTexture(texture);
    m_kRenderedAcrossReset.clear();
    for (NiD3DShaderInterface* shader : m_kShaders)
        shader->OnDeviceReset();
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
    PackDeferredGeometry();
    // Whatever drew between the scenes outside the renderer may have left states behind.
    if (m_spRenderState)
        m_spRenderState->ReadDeviceStates();
    if (m_spLightManager)
        m_spLightManager->BeginFrame();
    if (m_spDefaultShader)
        static_cast<NiD3DDefaultShader*>(m_spDefaultShader.Get())->BeginFrame();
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
        // The near plane moves onto the clip plane, which keeps its positive side: the plane
        // (normal . X = constant) in clip space becomes the projection's depth column, scaled
        // so that the far plane passes through the far corner of the frustum on the kept
        // side. Only a camera on the negative side can have its near plane moved there.
        const D3DXVECTOR4 plane{clipPlane->m_kNormal.x, clipPlane->m_kNormal.y, clipPlane->m_kNormal.z,
                                -clipPlane->m_fConstant};
        const float eyeSide = plane.x * location.x + plane.y * location.y + plane.z * location.z + plane.w;
        D3DXMATRIX product;
        D3DXMatrixMultiply(&product, &view, &projection);
        D3DXMATRIX inverse;
        if (eyeSide < 0.0f && D3DXMatrixInverse(&inverse, nullptr, &product))
        {
            D3DXMatrixTranspose(&inverse, &inverse);
            D3DXVECTOR4 clip;
            D3DXVec4Transform(&clip, &plane, &inverse);
            const float corner = std::copysign(1.0f, clip.x) * clip.x + std::copysign(1.0f, clip.y) * clip.y +
                                 clip.z + clip.w;
            if (corner > 0.0f && std::isfinite(corner))
            {
                D3DXMATRIX oblique;
                D3DXMatrixIdentity(&oblique);
                oblique.m[0][2] = clip.x / corner;
                oblique.m[1][2] = clip.y / corner;
                oblique.m[2][2] = clip.z / corner;
                oblique.m[3][2] = clip.w / corner;
                D3DXMatrixMultiply(&projection, &projection, &oblique);
            }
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

void NiDX9Renderer::BlitToTarget(NiBltSource* source, const NiPixelRect* rect, std::uint32_t x, std::uint32_t y)
{
    if (!source || !m_pDevice || !m_pkCurrentTarget || !m_pkDefaultTarget)
        return;
    if (!source->GetRendererData())
        PrepareBltSource(source);
    auto* data = static_cast<NiDX9BltSourceData*>(source->GetRendererData());
    IDirect3DSurface9* surface = data ? data->GetSurface() : nullptr;
    IDirect3DSurface9* target = m_pkCurrentTarget->GetColorSurface();
    if (!surface || !target)
        return;
    const auto width = static_cast<std::int64_t>(data->GetWidth());
    const auto height = static_cast<std::int64_t>(data->GetHeight());
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = width;
    std::int64_t bottom = height;
    if (rect)
    {
        // The rectangle's right and bottom are inclusive.
        left = std::clamp<std::int64_t>(rect->m_iLeft, 0, width);
        top = std::clamp<std::int64_t>(rect->m_iTop, 0, height);
        right = std::clamp<std::int64_t>(std::int64_t(rect->m_iRight) + 1, 0, width);
        bottom = std::clamp<std::int64_t>(std::int64_t(rect->m_iBottom) + 1, 0, height);
    }
    // Cut at the frame buffer's edge, whatever target is current.
    const std::int64_t overX = std::int64_t(x) + (right - left) - m_pkDefaultTarget->GetWidth();
    if (overX > 0)
        right -= overX;
    const std::int64_t overY = std::int64_t(y) + (bottom - top) - m_pkDefaultTarget->GetHeight();
    if (overY > 0)
        bottom -= overY;
    if (right <= left || bottom <= top)
        return;
    const win32::RECT area{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                           static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    const win32::POINT point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    m_pDevice->UpdateSurface(surface, &area, target, &point);
}

// --- geometry packing ------------------------------------------------------------------------------

void NiDX9Renderer::SetPackingCounts(NiDX9GroupData& groupData, NiGeometryData& data,
                                     const NiSkinPartition::Partition* partition)
{
    groupData.m_pusStripLengths = nullptr;
    groupData.m_pusIndexSource = nullptr;
    groupData.m_uiStripCount = 1;
    groupData.m_uiIndexCount = 0;
    groupData.m_uiIndexCapacity = 0;
    if (partition)
    {
        groupData.m_uiActiveVertexCount = groupData.m_uiVertexCount = partition->m_usVertices;
        const bool strips = partition->m_usStrips > 0;
        groupData.m_pusIndexSource = partition->m_pusTriList;
        groupData.m_pusStripLengths = strips ? partition->m_pusStripLengths : nullptr;
        groupData.m_uiStripCount = strips ? partition->m_usStrips : 1;
        groupData.m_uiActivePrimitiveCount = groupData.m_uiPrimitiveCount = partition->m_usTriangles;
        groupData.m_uiIndexCount = groupData.m_uiIndexCapacity =
            strips ? partition->m_usTriangles + 2u * partition->m_usStrips : partition->m_usTriangles * 3u;
        groupData.m_ePrimitiveType = strips ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST;
        return;
    }
    groupData.m_uiActiveVertexCount = data.GetActiveVertexCount();
    groupData.m_uiVertexCount = data.GetVertexCount();
    if (NiIsOfClass(NiTriShapeData::ms_kClassInfo, &data))
    {
        auto& shape = static_cast<NiTriShapeData&>(data);
        groupData.m_pusIndexSource = shape.GetTriList();
        groupData.m_uiActivePrimitiveCount = shape.GetActiveTriangleCount();
        groupData.m_uiPrimitiveCount = shape.GetTriangleCount();
        groupData.m_uiIndexCount = groupData.m_uiActivePrimitiveCount * 3u;
        groupData.m_uiIndexCapacity = groupData.m_uiPrimitiveCount * 3u;
        groupData.m_ePrimitiveType = D3DPT_TRIANGLELIST;
    }
    else if (NiIsOfClass(NiTriStripsData::ms_kClassInfo, &data))
    {
        auto& strips = static_cast<NiTriStripsData&>(data);
        groupData.m_pusIndexSource = strips.GetStripLists();
        groupData.m_pusStripLengths = strips.GetStripLengths();
        groupData.m_uiStripCount = strips.GetStripCount();
        groupData.m_uiActivePrimitiveCount = strips.GetActiveTriangleCount();
        groupData.m_uiPrimitiveCount = strips.GetTriangleCount();
        groupData.m_uiIndexCount = groupData.m_uiActivePrimitiveCount + 2u * strips.GetStripCount();
        groupData.m_uiIndexCapacity = groupData.m_uiPrimitiveCount + 2u * strips.GetStripCount();
        groupData.m_ePrimitiveType = D3DPT_TRIANGLESTRIP;
    }
}

bool NiDX9Renderer::PackIndices(NiDX9GroupData& groupData, std::uint32_t marks)
{
    if (!groupData.m_pusIndexSource || !(marks & (NiGeometryData::TRIANGLE_INDEX_MASK |
                                                   NiGeometryData::TRIANGLE_COUNT_MASK)))
        return true;
    std::uint32_t capacity = groupData.m_uiIndexCapacity;
    IDirect3DIndexBuffer9* packed = m_spIBManager->PackBuffer(
        groupData.m_pusIndexSource, groupData.m_uiIndexCapacity, groupData.m_pkIndexBuffer.release(), capacity,
        groupData.m_bSoftwareVP ? std::uint32_t(D3DUSAGE_SOFTWAREPROCESSING) : 0u, D3DPOOL_MANAGED);
    groupData.m_pkIndexBuffer.reset(packed);
    return packed != nullptr;
}

bool NiDX9Renderer::PackStreams(NiDX9GroupData& groupData, NiGeometryData& data, NiSkinInstance* skin,
                                NiSkinPartition::Partition* partition, NiD3DShaderDeclaration* declaration,
                                std::uint32_t, std::uint32_t marks, std::uint32_t streams)
{
    if (!groupData.HasAllStreams())
    {
        for (std::uint32_t i = 0; i < std::min(groupData.GetStreamCount(), streams); ++i)
            if (groupData.GetStream(i))
                groupData.GetGroup()->FreeStream(groupData, i);
        groupData.SetStreamCount(streams);
        groupData.m_uiBaseVertexIndex = 0;
        marks = NiGeometryData::DIRTY_MASK;
    }
    else if (groupData.GetStreamCount() != streams)
    {
        groupData.SetStreamCount(streams);
        marks = NiGeometryData::DIRTY_MASK;
    }
    if (marks & ~std::uint32_t(NiGeometryData::TRIANGLE_INDEX_MASK))
    {
        for (std::uint32_t i = 0; i < streams; ++i)
        {
            NiDX9GroupData::Stream* stream =
                declaration ? declaration->PackVertexData(&data, skin, partition, nullptr, marks,
                                                          groupData.GetStream(i), i, nullptr)
                            : nullptr;
            // Without a declaration, or when it declines, one fixed-function stream.
            if (!stream && streams == 1)
                stream = partition ? m_spVBManager->PackSkinPartition(data, *partition, marks, groupData, nullptr)
                                   : m_spVBManager->PackGeometry(data, skin, marks, groupData, nullptr);
            if (!stream)
                return false;
        }
    }
    return PackIndices(groupData, marks);
}

void NiDX9Renderer::SetDataFlags(NiDX9GroupData& groupData, const NiGeometryData& data)
{
    groupData.m_uiFlags = (groupData.m_uiFlags & NiDX9GroupData::CHANGE_MASK) |
                          (data.GetNormals() ? NiDX9GroupData::HAS_NORMALS : 0u) |
                          (std::uint32_t(data.GetTextureSets()) << NiDX9GroupData::TEXTURE_SET_SHIFT &
                           NiDX9GroupData::TEXTURE_SET_MASK);
}

std::uint32_t NiDX9Renderer::StreamCountOf(NiD3DShaderDeclaration* declaration)
{
    return declaration && declaration->GetStreamCount() ? declaration->GetStreamCount() : 1;
}

// Static data is packed once, but only for one layout: a shader with another declaration (the
// shadow pass's position-only one, then the object's own again) needs the data packed anew.
bool NiDX9Renderer::PackedFor(const NiDX9GroupData& groupData, NiD3DShaderDeclaration* declaration)
{
    return !declaration || groupData.m_pkVertexDeclaration == declaration->GetD3DDeclaration();
}

bool NiDX9Renderer::PackGeometryData(NiDX9GroupData* groupData, NiGeometryData* data, NiSkinInstance* skin,
                                     NiD3DShaderDeclaration* declaration, std::uint32_t rendererValue, bool force)
{
    if (!groupData || !data || !m_spVBManager)
        return false;
    force = force || !PackedFor(*groupData, declaration);
    if (!force && groupData->HasAllStreams() && data->GetConsistency() == NiGeometryData::STATIC)
        return true;
    SetDataFlags(*groupData, *data);
    SetPackingCounts(*groupData, *data, nullptr);
    std::uint32_t marks = data->GetDirtyFlags() & NiGeometryData::DIRTY_MASK;
    // Software skinning moves positions and normals once a frame.
    if (skin && skin->GetFrameID() != m_spVBManager->GetFrameCounter())
    {
        skin->SetFrameID(m_spVBManager->GetFrameCounter());
        marks |= NiGeometryData::VERTEX_MASK | NiGeometryData::NORMAL_MASK;
    }
    if (force || data->GetConsistency() == NiGeometryData::VOLATILE)
        marks = NiGeometryData::DIRTY_MASK;
    // Packed vertices go up as they stand in the fixed-function layout and in a shader's
    // layout of the same members; another layout or a skin reads the arrays, so these catch
    // up first.
    auto* packed = NiDynamicCast<NiTriShapeDynamicData>(data);
    if (packed && packed->GetPackedVertices() && (skin || (declaration && !declaration->TakesPackedVertices())))
    {
        packed->UnpackChanged();
        marks |= data->GetDirtyFlags() & NiGeometryData::DIRTY_MASK;
    }
    if (!PackStreams(*groupData, *data, skin, nullptr, declaration, rendererValue, marks, StreamCountOf(declaration)))
        return false;
    data->ClearChangeMarks();
    if (packed)
        packed->ClearPackedChanges();
    return true;
}

bool NiDX9Renderer::PackPartitionData(NiDX9GroupData* groupData, NiGeometryData* data, NiSkinInstance* skin,
                                      NiSkinPartition::Partition* partition, NiD3DShaderDeclaration* declaration,
                                      std::uint32_t rendererValue, bool force)
{
    if (!groupData || !data || !partition || !m_spVBManager)
        return false;
    force = force || !PackedFor(*groupData, declaration);
    if (!force && groupData->HasAllStreams() && data->GetConsistency() == NiGeometryData::STATIC)
        return true;
    SetDataFlags(*groupData, *data);
    SetPackingCounts(*groupData, *data, partition);
    std::uint32_t marks = data->GetDirtyFlags() & NiGeometryData::DIRTY_MASK;
    if (force || data->GetConsistency() == NiGeometryData::VOLATILE)
        marks = NiGeometryData::DIRTY_MASK;
    // The marks stay for the other partitions; the partition draw clears them.
    return PackStreams(*groupData, *data, skin, partition, declaration, rendererValue, marks,
                       StreamCountOf(declaration));
}

bool NiDX9Renderer::QueuePacking(NiDX9GroupData& groupData, NiGeometryData& data, NiSkinInstance* skin,
                                 NiSkinPartition::Partition* partition, NiD3DShaderDeclaration* declaration,
                                 std::uint32_t rendererValue, std::uint32_t a, std::uint32_t b)
{
    if (groupData.HasAllStreams())
        return true;
    SetPackingCounts(groupData, data, partition);
    IDirect3DVertexDeclaration9* d3dDeclaration = nullptr;
    std::uint32_t streams = 0;
    if (declaration && declaration->QueryD3DDeclaration(d3dDeclaration, streams) && streams > 0)
    {
        groupData.SetStreamCount(streams);
        groupData.m_uiFVF = 0;
        groupData.m_pkVertexDeclaration = d3dDeclaration;
        groupData.m_kStrides.resize(streams);
        for (std::uint32_t i = 0; i < streams; ++i)
            groupData.m_kStrides[i] = declaration->GetStreamStride(i);
        if (!UsesPureHardware())
            groupData.m_bSoftwareVP = declaration->GetDeclarationFlag() != 0;
    }
    else
    {
        // Without a declaration a partition beyond the fixed-function blend has no layout.
        if (partition && partition->m_usBonesPerVertex > 4)
            return false;
        const NiDX9VertexBufferManager::VertexFormat format = m_spVBManager->GetVertexFormat(data, partition);
        groupData.SetStreamCount(1);
        groupData.m_uiFVF = format.m_uiFVF;
        groupData.m_kStrides.assign(1, format.m_uiStride);
        declaration = nullptr;
    }
    SetDataFlags(groupData, data);
    for (std::uint32_t i = 0; i < groupData.GetStreamCount(); ++i)
    {
        if (m_spVBManager->AllocateStream(groupData, i))
            continue;
        for (std::uint32_t k = 0; k < i; ++k)
            groupData.GetGroup()->FreeStream(groupData, k);
        return false;
    }
    for (std::uint32_t i = 0; i < groupData.GetStreamCount(); ++i)
    {
        IDirect3DVertexBuffer9* buffer = groupData.GetStream(i)->m_pkBuffer;
        auto chain = std::find_if(m_kDeferredPacking.begin(), m_kDeferredPacking.end(),
                                  [buffer](const auto& entry) { return entry.first == buffer; });
        if (chain == m_kDeferredPacking.end())
            chain = m_kDeferredPacking.insert(m_kDeferredPacking.end(), {buffer, {}});
        chain->second.push_back({&data, skin, partition, declaration, rendererValue, a, b, i, &groupData});
    }
    return true;
}

bool NiDX9Renderer::PreloadGeometry(NiGeometry* geometry, std::uint32_t, NiRendererSpecificProperty* specific,
                                    std::uint32_t a, std::uint32_t b)
{
    if (!geometry || !NiIsOfClass(NiTriBasedGeom::ms_kClassInfo, geometry) || !m_pkStaticGroup)
        return false;
    NiGeometryData* data = geometry->GetModelData();
    if (!data)
        return false;
    NiSkinInstance* skin = geometry->GetSkinInstance();
    const bool hardware = UseHardwareSkinning(geometry, nullptr);
    if (skin && !hardware)
        data->SetConsistency(NiGeometryData::VOLATILE);
    if (data->GetConsistency() == NiGeometryData::VOLATILE)
        return true;

    NiCriticalSection::Scoped hold(GetGeometryLock());
    NiD3DShaderDeclaration* declaration = DeclarationOf(geometry);
    // No renderer-specific object of this system carries a packing value.
    const std::uint32_t rendererValue = 0;
    (void)specific;
    if (hardware)
    {
        NiSkinPartition* partitions = skin->GetSkinPartition();
        bool queued = true;
        for (std::uint32_t i = 0; i < partitions->GetPartitionCount(); ++i)
        {
            NiSkinPartition::Partition& partition = partitions->GetPartitions()[i];
            auto* groupData = static_cast<NiDX9GroupData*>(partition.m_pvRendererData);
            if (!groupData)
                groupData = m_pkStaticGroup->CreateGeometryData(data, nullptr, &partition, 0);
            queued = groupData && QueuePacking(*groupData, *data, skin, &partition, declaration, rendererValue, a,
                                               b) && queued;
        }
        return queued;
    }
    if (!NiIsOfClass(NiTriShape::ms_kClassInfo, geometry) && !NiIsOfClass(NiTriStrips::ms_kClassInfo, geometry))
        return false;
    auto* groupData = static_cast<NiDX9GroupData*>(data->GetRendererData());
    if (!groupData)
        groupData = m_pkStaticGroup->CreateGeometryData(data, nullptr, nullptr, 0);
    return groupData && QueuePacking(*groupData, *data, nullptr, nullptr, declaration, rendererValue, a, b);
}

std::size_t NiDX9Renderer::GetDeferredPackingCount() const
{
    std::size_t count = 0;
    for (const auto& chain : m_kDeferredPacking)
        count += chain.second.size();
    return count;
}

void NiDX9Renderer::PackDeferredGeometry()
{
    NiCriticalSection::Scoped hold(GetGeometryLock());
    if (m_kDeferredPacking.empty() || !m_spVBManager)
        return;
    std::vector<DeferredPack> packed;
    for (auto& [buffer, entries] : m_kDeferredPacking)
    {
        if (entries.empty())
            continue;
        if (!buffer)
        {
            for (DeferredPack& entry : entries)
            {
                if (entry.m_uiStream != 0)
                    continue;
                const bool done =
                    entry.m_pkPartition
                        ? PackPartitionData(entry.m_pkGroupData, entry.m_pkData, entry.m_pkSkin, entry.m_pkPartition,
                                            entry.m_pkDeclaration, entry.m_uiRendererValue, true)
                        : PackGeometryData(entry.m_pkGroupData, entry.m_pkData, entry.m_pkSkin,
                                           entry.m_pkDeclaration, entry.m_uiRendererValue, true);
                if (done)
                    packed.push_back(entry);
            }
            continue;
        }
        std::uint32_t start = 0xFFFFFFFFu;
        std::uint32_t end = 0;
        std::uint32_t lockFlags = 0;
        for (const DeferredPack& entry : entries)
        {
            const NiDX9GroupData::Stream& stream = *entry.m_pkGroupData->GetStream(entry.m_uiStream);
            start = std::min(start, stream.m_uiOffset);
            end = std::max(end, stream.m_uiOffset + stream.m_uiSize);
            lockFlags = stream.m_uiLockFlags;
        }
        // A buffer that will not lock is skipped; its entries stay unpacked.
        auto* span = static_cast<std::uint8_t*>(m_spVBManager->LockVertexBuffer(buffer, start, end - start, lockFlags));
        if (!span)
            continue;
        for (DeferredPack& entry : entries)
        {
            NiDX9GroupData& groupData = *entry.m_pkGroupData;
            std::uint8_t* at = span + (groupData.GetStream(entry.m_uiStream)->m_uiOffset - start);
            NiDX9GroupData::Stream* stream = groupData.GetStream(entry.m_uiStream);
            const bool declared = entry.m_pkDeclaration &&
                                  entry.m_pkDeclaration->PackVertexData(entry.m_pkData, entry.m_pkSkin,
                                                                        entry.m_pkPartition, nullptr, 0x0FFF, stream,
                                                                        entry.m_uiStream, at);
            if (!declared && entry.m_pkPartition)
                m_spVBManager->PackSkinPartition(*entry.m_pkData, *entry.m_pkPartition, 0x0FF, groupData, at);
            else if (!declared)
                m_spVBManager->PackGeometry(*entry.m_pkData, nullptr, 0x0FF, groupData, at);
            if (entry.m_uiStream == 0 && groupData.m_pusIndexSource)
            {
                // The draw's index count and the capacity the indices fill.
                PackIndices(groupData, NiGeometryData::TRIANGLE_INDEX_MASK);
            }
            packed.push_back(entry);
        }
        m_spVBManager->UnlockVertexBuffer(buffer);
    }
    m_kDeferredPacking.clear();

    for (const DeferredPack& entry : packed)
    {
        NiGeometryData* data = entry.m_pkData;
        if (entry.m_uiStream != 0 || data->GetConsistency() != NiGeometryData::STATIC)
            continue;
        data->ClearChangeMarks();
        const std::uint8_t keep = data->GetKeepFlags();
        data->Replace(data->GetVertexCount(), (keep & NiGeometryData::KEEP_XYZ) ? data->GetVertices() : nullptr,
                      (keep & NiGeometryData::KEEP_NORM) ? data->GetNormals() : nullptr,
                      (keep & NiGeometryData::KEEP_COLOR) ? data->GetColors() : nullptr,
                      (keep & NiGeometryData::KEEP_UV) ? data->GetTextures() : nullptr, data->GetTextureSets(),
                      data->GetNormalBinormalTangentMethod());
        if (entry.m_pkPartition)
        {
            if (!(keep & NiGeometryData::KEEP_BONEDATA) && entry.m_pkSkin && entry.m_pkSkin->GetSkinData())
                entry.m_pkSkin->GetSkinData()->FreeVertexWeights();
        }
        else if (!(keep & NiGeometryData::KEEP_INDICES))
        {
            if (NiIsOfClass(NiTriShapeData::ms_kClassInfo, data))
                static_cast<NiTriShapeData*>(data)->Replace(static_cast<NiTriShapeData*>(data)->GetTriangleCount(), nullptr);
            else if (NiIsOfClass(NiTriStripsData::ms_kClassInfo, data))
                static_cast<NiTriStripsData*>(data)->Replace(static_cast<NiTriStripsData*>(data)->GetStripCount(), nullptr, nullptr);
        }
    }
}

void NiDX9Renderer::RemoveDeferredEntries(NiDX9GroupData* groupData)
{
    if (!groupData)
        return;
    for (auto chain = m_kDeferredPacking.begin(); chain != m_kDeferredPacking.end();)
    {
        auto& entries = chain->second;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [groupData](const DeferredPack& e) { return e.m_pkGroupData == groupData; }),
                      entries.end());
        chain = entries.empty() ? m_kDeferredPacking.erase(chain) : chain + 1;
    }
}

// --- drawing ---------------------------------------------------------------------------------------

namespace
{
bool IsShaderInterface(const NiShader* shader)
{
    for (const NiClassInfo* record = shader ? shader->GetTypeRecord() : nullptr; record; record = record->GetBase())
        if (record == &NiD3DShaderInterface::ms_kClassInfo)
            return true;
    return false;
}

std::uint32_t PackedColor(const NiColorA& color)
{
    const auto channel = [](float value) { return static_cast<std::uint32_t>(std::lround(value * 255.0f)) & 0xFFu; };
    return channel(color.a) << 24 | channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}
} // namespace

NiD3DShaderInterface* NiDX9Renderer::ShaderFor(NiGeometry* geometry) const
{
    NiShader* own = geometry ? geometry->GetShader() : nullptr;
    return IsShaderInterface(own) ? static_cast<NiD3DShaderInterface*>(own) : m_spDefaultShader.Get();
}

NiD3DShaderDeclaration* NiDX9Renderer::DeclarationOf(NiGeometry* geometry)
{
    NiD3DShaderInterface* shader = ShaderFor(geometry);
    return shader ? shader->GetShaderDeclaration() : nullptr;
}

bool NiDX9Renderer::UseHardwareSkinning(NiGeometry* geometry, NiShader* shader)
{
    NiGeometryData* data = geometry ? geometry->GetModelData() : nullptr;
    NiSkinInstance* skin = geometry ? geometry->GetSkinInstance() : nullptr;
    NiSkinPartition* partitions = skin ? skin->GetSkinPartition() : nullptr;
    // Data with its own group data was packed for software skinning.
    if (!data || data->GetRendererData() || !partitions || partitions->GetPartitionCount() == 0)
        return false;
    if (partitions->GetPartitions()[0].m_pvRendererData || (m_uCapabilityFlags & 512) != 0)
        return true;
    NiD3DShaderInterface* d3dShader =
        IsShaderInterface(shader) ? static_cast<NiD3DShaderInterface*>(shader) : ShaderFor(geometry);
    if (!d3dShader)
        return false;
    if ((m_auiVertexVersion[0] & 0xFFFFu) > 0 && d3dShader->AllPassesHaveVertexPrograms())
        return true;
    NiD3DShaderDeclaration* declaration = d3dShader->GetShaderDeclaration();
    return m_bMixedVertex && declaration && declaration->GetDeclarationFlag() != 0;
}

void NiDX9Renderer::DrawPrimitives(const NiDX9GroupData& groupData)
{
    if (!groupData.m_pkIndexBuffer)
    {
        m_pDevice->DrawPrimitive(groupData.m_ePrimitiveType, groupData.m_uiBaseVertexIndex,
                                 groupData.m_uiActivePrimitiveCount);
        return;
    }
    std::uint32_t start = 0;
    const std::uint32_t strips = std::max(groupData.m_uiStripCount, 1u);
    for (std::uint32_t k = 0; k < strips; ++k)
    {
        const std::uint32_t length = groupData.m_pusStripLengths ? groupData.m_pusStripLengths[k] : 0;
        // A strip of fewer than three indices draws nothing.
        if (groupData.m_pusStripLengths && length < 3)
        {
            start += length;
            continue;
        }
        const std::uint32_t primitives = groupData.m_pusStripLengths ? length - 2 : groupData.m_uiActivePrimitiveCount;
        m_pDevice->DrawIndexedPrimitive(groupData.m_ePrimitiveType, static_cast<std::int32_t>(groupData.m_uiBaseVertexIndex),
                                        0, groupData.m_uiVertexCount, start, primitives);
        start += primitives + 2;
    }
}

void NiDX9Renderer::CommitConstants()
{
    if (NiD3DConstantRegisterCache* constants = m_spRenderState ? m_spRenderState->GetConstantRegisterCache() : nullptr)
        constants->Commit();
}

void NiDX9Renderer::DrawEntry(NiD3DShaderInterface* shader, const DrawArguments& a,
                              NiSkinPartition::Partition* partition, bool transforms)
{
    NiDX9GroupData* data = partition ? static_cast<NiDX9GroupData*>(partition->m_pvRendererData) : a.data;
    if (transforms)
        shader->SetupTransformations(a.geometry, a.skin, partition, data, a.properties, a.effects, *a.world, *a.bound);
    NiDX9GroupData* drawn = shader->PrepareGeometryBuffers(a.geometry, partition, data, a.properties);
    shader->SetupShaderPrograms(a.geometry, a.skin, partition, drawn, a.properties, a.effects, *a.world, *a.bound);
    CommitConstants();
    if (drawn)
        DrawPrimitives(*drawn);
    shader->PostRender(a.geometry, a.skin, partition, drawn, a.properties, a.effects, *a.world, *a.bound);
}

std::uint32_t NiDX9Renderer::RunPassLoop(NiD3DShaderInterface* shader, const DrawArguments& a, PassBody body,
                                         const void* context)
{
    if (const std::uint32_t answer =
            shader->PreProcessPipeline(a.geometry, a.skin, a.data, a.properties, a.effects, *a.world, *a.bound))
        return answer;
    shader->ConfigurePipeline(a.geometry, a.skin, a.data, a.properties, a.effects, *a.world, *a.bound);
    if (shader->FirstPass())
    {
        do
        {
            shader->SetupRenderingPass(a.geometry, a.skin, a.data, a.properties, a.effects, *a.world, *a.bound);
            (this->*body)(shader, a, context);
        } while (shader->AdvancePass());
    }
    shader->FinishPipeline(a.geometry, a.skin, a.data, a.properties, a.effects, *a.world, *a.bound);
    if (m_spRenderState)
        m_spRenderState->SetRenormaliseMark(false);
    return 0;
}

void NiDX9Renderer::DrawSingle(NiD3DShaderInterface* shader, const DrawArguments& a, const void* transforms)
{
    DrawEntry(shader, a, nullptr, *static_cast<const bool*>(transforms));
}

void NiDX9Renderer::DrawEachPartition(NiD3DShaderInterface* shader, const DrawArguments& a, const void*)
{
    NiSkinPartition* partitions = a.skin->GetSkinPartition();
    for (std::uint32_t i = 0; i < partitions->GetPartitionCount(); ++i)
        if (!SkipsPartition(shader, partitions->GetPartitions()[i]))
            DrawEntry(shader, a, &partitions->GetPartitions()[i], true);
}

void NiDX9Renderer::DrawBatchEntries(NiD3DShaderInterface* shader, const DrawArguments& a, const void* entries)
{
    for (const BatchEntry& entry : *static_cast<const std::vector<BatchEntry>*>(entries))
    {
        if (entry.partition && SkipsPartition(shader, *entry.partition))
            continue;
        DrawArguments e = a;
        e.geometry = entry.geometry;
        e.skin = entry.geometry->GetSkinInstance();
        e.data = entry.data;
        e.world = &entry.geometry->GetWorldPlacement();
        e.bound = &entry.geometry->GetWorldBound();
        m_kCurrentBound = *e.bound;
        DrawEntry(shader, e, entry.partition, true);
    }
}

std::uint32_t NiDX9Renderer::DrawWithShader(NiD3DShaderInterface* shader, const DrawArguments& a, bool transforms)
{
    return shader ? RunPassLoop(shader, a, &NiDX9Renderer::DrawSingle, &transforms) : 0;
}

bool NiDX9Renderer::SkipsPartition(NiD3DShaderInterface* shader, const NiSkinPartition::Partition& partition) const
{
    return shader == m_spDefaultShader.Get() && partition.m_usBonesPerVertex > m_uiMaxVertexBlendMatrices;
}

std::uint32_t NiDX9Renderer::DrawPartitions(NiD3DShaderInterface* shader, const DrawArguments& a)
{
    const std::uint32_t answer = RunPassLoop(shader, a, &NiDX9Renderer::DrawEachPartition, nullptr);
    if (answer == 0)
        a.geometry->GetModelData()->ClearChangeMarks();
    return answer;
}

NiDX9GroupData* NiDX9Renderer::PrepareGroupData(NiGeometry* geometry, NiShader* shader, bool& hardware)
{
    NiGeometryData* data = geometry->GetModelData();
    NiSkinInstance* skin = geometry->GetSkinInstance();
    hardware = UseHardwareSkinning(geometry, shader);
    const bool dynamic = data->GetConsistency() == NiGeometryData::VOLATILE || (skin && !hardware);
    NiDX9GeometryGroup* group = dynamic ? m_pkDynamicGroup : m_pkStaticGroup;
    if (!group)
        return nullptr;
    if (!hardware)
        return group->CreateGeometryData(data, nullptr, nullptr, 0);
    NiSkinPartition* partitions = skin->GetSkinPartition();
    for (std::uint32_t i = 0; i < partitions->GetPartitionCount(); ++i)
        group->CreateGeometryData(data, nullptr, &partitions->GetPartitions()[i], 0);
    return static_cast<NiDX9GroupData*>(partitions->GetPartitions()[0].m_pvRendererData);
}

std::uint32_t NiDX9Renderer::DrawGeometry(NiGeometry* geometry)
{
    NiGeometryData* data = geometry ? geometry->GetModelData() : nullptr;
    if (!m_bInScene || !data || data->GetVertexCount() == 0)
        return 0;
    NiD3DShaderInterface* shader = ShaderFor(geometry);
    bool hardware = false;
    DrawArguments a;
    a.geometry = geometry;
    a.skin = geometry->GetSkinInstance();
    a.data = PrepareGroupData(geometry, shader, hardware);
    a.properties = geometry->GetPropertyState();
    a.effects = geometry->GetEffectState();
    a.world = &geometry->GetWorldPlacement();
    a.bound = &geometry->GetWorldBound();
    m_kCurrentBound = *a.bound;
    if (!shader || !a.data)
        return 0;
    return hardware ? DrawPartitions(shader, a) : DrawWithShader(shader, a, true);
}

void NiDX9Renderer::DrawShape(NiTriShape* shape)
{
    DrawGeometry(shape);
}

void NiDX9Renderer::DrawStrips(NiTriStrips* strips)
{
    DrawGeometry(strips);
}

// --- batches -----------------------------------------------------------------------------------------

void NiDX9Renderer::BeginBatch(NiPropertySet* properties, NiDynamicEffectState* effects)
{
    NiRenderer::BeginBatch(properties, effects);
    m_spBatchProperties = properties;
    m_spBatchEffects = effects;
}

void NiDX9Renderer::BatchGeometry(NiGeometry* geometry)
{
    NiGeometryData* data = geometry ? geometry->GetModelData() : nullptr;
    if (!m_bInScene || !data || data->GetVertexCount() == 0)
        return;
    if (m_kBatch.empty())
        m_spBatchShader = ShaderFor(geometry);
    bool hardware = false;
    NiDX9GroupData* groupData = PrepareGroupData(geometry, m_spBatchShader, hardware);
    if (!groupData)
        return;
    if (!hardware)
    {
        m_kBatch.push_back({geometry, nullptr, groupData});
        return;
    }
    NiSkinPartition* partitions = geometry->GetSkinInstance()->GetSkinPartition();
    for (std::uint32_t i = 0; i < partitions->GetPartitionCount(); ++i)
    {
        NiSkinPartition::Partition& partition = partitions->GetPartitions()[i];
        m_kBatch.push_back({geometry, &partition, static_cast<NiDX9GroupData*>(partition.m_pvRendererData)});
    }
}

void NiDX9Renderer::BatchShape(NiTriShape* shape)
{
    BatchGeometry(shape);
}

void NiDX9Renderer::BatchStrips(NiTriStrips* strips)
{
    BatchGeometry(strips);
}

void NiDX9Renderer::EndBatch()
{
    NiRenderer::EndBatch();
    NiRefPtr<NiD3DShaderInterface> shader = m_spBatchShader;
    m_spBatchShader = nullptr;
    // The entries hold no reference to their geometry: they never outlive this call,
    // whatever the shader answers.
    std::vector<BatchEntry> entries;
    entries.swap(m_kBatch);
    NiRefPtr<NiPropertySet> properties = m_spBatchProperties;
    NiRefPtr<NiDynamicEffectState> effects = m_spBatchEffects;
    m_spBatchProperties = nullptr;
    m_spBatchEffects = nullptr;
    if (entries.empty() || !shader)
        return;

    NiGeometry* first = entries.front().geometry;
    DrawArguments a;
    a.geometry = first;
    a.skin = first->GetSkinInstance();
    a.data = entries.front().data;
    a.properties = properties;
    a.effects = effects;
    a.world = &first->GetWorldPlacement();
    a.bound = &first->GetWorldBound();
    if (RunPassLoop(shader, a, &NiDX9Renderer::DrawBatchEntries, &entries) == 0)
        for (BatchEntry& entry : entries)
            entry.geometry->GetModelData()->ClearChangeMarks();
    else if (m_spRenderState)
        m_spRenderState->SetRenormaliseMark(false);
}

// --- particles, lines and screen elements -------------------------------------------------------------

void NiDX9Renderer::DrawParticles(NiParticles* particles)
{
    NiGeometryData* data = particles ? particles->GetModelData() : nullptr;
    if (!m_bInScene || !data || !NiIsOfClass(NiParticlesData::ms_kClassInfo, data) || !m_pkDynamicGroup ||
        !m_spDefaultShader)
        return;
    auto* particleData = static_cast<NiParticlesData*>(data);
    const std::uint32_t active = particleData->GetActiveVertexCount();
    if (active == 0 || active > 0x3FFFu) // four vertices each must stay 16-bit indexable
        return;
    NiDX9GroupData* groupData = m_pkDynamicGroup->CreateGeometryData(data, nullptr, nullptr, 0);
    if (!groupData)
        return;
    groupData->m_bPackedByDraw = true;
    groupData->m_uiFlags = (groupData->m_uiFlags & NiDX9GroupData::CHANGE_MASK) | NiDX9GroupData::HAS_NORMALS |
                           1u << NiDX9GroupData::TEXTURE_SET_SHIFT;
    groupData->SetStreamCount(1);
    groupData->m_uiFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    groupData->m_kStrides.assign(1, 36);
    groupData->m_uiVertexCount = groupData->m_uiActiveVertexCount = 4 * active;
    groupData->m_uiPrimitiveCount = groupData->m_uiActivePrimitiveCount = 2 * active;
    groupData->m_ePrimitiveType = D3DPT_TRIANGLELIST;
    groupData->m_uiStripCount = 1;
    groupData->m_pusStripLengths = nullptr;
    groupData->m_uiIndexCount = groupData->m_uiIndexCapacity = 6 * active;
    IDirect3DIndexBuffer9* quads = m_spIBManager->GetQuadIndexBuffer(active, false, 0, D3DPOOL_MANAGED);
    if (!quads || !m_spVBManager->AllocateStream(*groupData, 0))
        return;
    quads->AddRef();
    groupData->m_pkIndexBuffer.reset(quads);
    m_kCurrentBound = particles->GetWorldBound();

    const NiPlacement& world = particles->GetWorldPlacement();
    if (m_spRenderState)
        m_spRenderState->SetVertexBlend(0);
    SetModelTransform(world, true);
    const float h = world.m_fScale != 0.0f ? 1.0f / world.m_fScale : 1.0f;
    const NiPoint3 right = m_kModelCamRight;
    const NiPoint3 up = m_kModelCamUp;
    const NiPoint3 a = (up + right) * h;
    const NiPoint3 b = (up - right) * h;
    const NiPoint3 normal = right.Cross(up);

    NiDX9GroupData::Stream& stream = *groupData->GetStream(0);
    auto* out = static_cast<std::uint8_t*>(
        m_spVBManager->LockVertexBuffer(stream.m_pkBuffer, stream.m_uiOffset, stream.m_uiSize, stream.m_uiLockFlags));
    if (!out)
        return;
    const NiPoint3* positions = data->GetVertices();
    const NiColorA* colors = data->GetColors();
    const float* radii = particleData->GetRadii();
    const float* sizes = particleData->GetSizes();
    static constexpr float kCorners[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (std::uint32_t i = 0; i < active; ++i)
    {
        const NiPoint3 p = positions ? positions[i] : NiPoint3();
        const float s = (radii ? radii[i] : 1.0f) * (sizes ? sizes[i] : 1.0f);
        const NiPoint3 corners[4] = {p - a * s, p - b * s, p + a * s, p + b * s};
        const std::uint32_t color = colors ? PackedColor(colors[i]) : 0xFFFFFFFFu;
        for (int k = 0; k < 4; ++k)
        {
            float vertex[9] = {corners[k].x, corners[k].y, corners[k].z, normal.x, normal.y, normal.z, 0.0f,
                               kCorners[k][0], kCorners[k][1]};
            std::memcpy(&vertex[6], &color, 4);
            std::memcpy(out + (std::size_t(i) * 4 + k) * 36, vertex, 36);
        }
    }
    m_spVBManager->UnlockVertexBuffer(stream.m_pkBuffer);

    DrawArguments args;
    args.geometry = particles;
    args.data = groupData;
    args.properties = particles->GetPropertyState();
    args.effects = particles->GetEffectState();
    args.world = &world;
    args.bound = &m_kCurrentBound;
    DrawWithShader(m_spDefaultShader, args, false);
}

void NiDX9Renderer::DrawLines(NiLines* lines)
{
    NiGeometryData* data = lines ? lines->GetModelData() : nullptr;
    if (!m_bInScene || !data || data->GetVertexCount() == 0 || !NiIsOfClass(NiLinesData::ms_kClassInfo, data) ||
        !m_pkDynamicGroup || !m_spDefaultShader)
        return;
    NiDX9GroupData* groupData = m_pkDynamicGroup->CreateGeometryData(data, nullptr, nullptr, 0);
    if (!groupData)
        return;
    m_kCurrentBound = lines->GetWorldBound();
    const std::uint32_t vertices = data->GetVertexCount();
    std::uint32_t indexCount = 0;
    IDirect3DIndexBuffer9* indices = m_spIBManager->GetLineIndexBuffer(
        vertices, static_cast<NiLinesData*>(data)->GetFlags(), indexCount, 0, D3DPOOL_MANAGED);
    if (!indices || indexCount == 0)
        return;
    const NiColorA* colors = data->GetColors();
    const NiFloatPair* uvs = data->GetTextureSets() ? data->GetTextures() : nullptr;
    std::uint32_t fvf = D3DFVF_XYZ;
    std::uint32_t stride = 12;
    if (colors)
    {
        fvf |= D3DFVF_DIFFUSE;
        stride += 4;
    }
    if (uvs)
    {
        fvf |= D3DFVF_TEX1;
        stride += 8;
    }
    groupData->m_bPackedByDraw = true;
    groupData->m_uiFlags = (groupData->m_uiFlags & NiDX9GroupData::CHANGE_MASK) |
                           (uvs ? 1u << NiDX9GroupData::TEXTURE_SET_SHIFT : 0u);
    groupData->SetStreamCount(1);
    groupData->m_uiFVF = fvf;
    groupData->m_kStrides.assign(1, stride);
    groupData->m_uiVertexCount = groupData->m_uiActiveVertexCount = vertices;
    groupData->m_ePrimitiveType = D3DPT_LINELIST;
    groupData->m_uiStripCount = 1;
    groupData->m_pusStripLengths = nullptr;
    groupData->m_uiIndexCount = indexCount;
    groupData->m_uiPrimitiveCount = groupData->m_uiActivePrimitiveCount = indexCount / 2;
    if (!m_spVBManager->AllocateStream(*groupData, 0))
        return;
    indices->AddRef();
    groupData->m_pkIndexBuffer.reset(indices);
    NiDX9GroupData::Stream& stream = *groupData->GetStream(0);
    auto* out = static_cast<std::uint8_t*>(
        m_spVBManager->LockVertexBuffer(stream.m_pkBuffer, stream.m_uiOffset, stream.m_uiSize, stream.m_uiLockFlags));
    if (!out)
        return;
    const NiPoint3* positions = data->GetVertices();
    for (std::uint32_t i = 0; i < vertices; ++i)
    {
        std::uint8_t* vertex = out + std::size_t(i) * stride;
        const NiPoint3 p = positions ? positions[i] : NiPoint3();
        std::memcpy(vertex, &p.x, 12);
        std::size_t at = 12;
        if (colors)
        {
            const std::uint32_t color = PackedColor(colors[i]);
            std::memcpy(vertex + at, &color, 4);
            at += 4;
        }
        if (uvs)
            std::memcpy(vertex + at, &uvs[i], 8);
    }
    m_spVBManager->UnlockVertexBuffer(stream.m_pkBuffer);

    DrawArguments args;
    args.geometry = lines;
    args.data = groupData;
    args.properties = lines->GetPropertyState();
    args.effects = lines->GetEffectState();
    args.world = &lines->GetWorldPlacement();
    args.bound = &m_kCurrentBound;
    DrawWithShader(m_spDefaultShader, args, true);
}

void NiDX9Renderer::DrawScreenPolygon(NiScreenPolygon* polygon)
{
    if (!m_bInScene || !polygon || polygon->GetVertexCount() < 3 || !m_pkGroupManager || !m_spDefaultShader)
        return;
    NiDX9GroupData* groupData = m_pkGroupManager->CreateScreenPolygonData(m_pkStaticGroup, polygon, 0);
    if (!groupData)
        return;
    groupData->m_bPackedByDraw = true;
    groupData->m_uiFlags = (groupData->m_uiFlags & NiDX9GroupData::CHANGE_MASK) |
                           (polygon->GetTextureCoords() ? 1u << NiDX9GroupData::TEXTURE_SET_SHIFT : 0u);
    const std::uint32_t vertices = polygon->GetVertexCount();
    const bool fresh = !groupData->HasAllStreams() || groupData->m_uiVertexCount != vertices;
    groupData->m_uiVertexCount = groupData->m_uiActiveVertexCount = vertices;
    groupData->m_uiIndexCount = vertices;
    groupData->m_uiPrimitiveCount = groupData->m_uiActivePrimitiveCount = vertices - 2;
    groupData->m_uiStripCount = 1;
    const std::uint32_t marks = fresh ? 0xFFFFFFFFu : polygon->GetChangeMarks();
    if (marks && !m_spVBManager->PackScreenPolygon(*polygon, m_fNearDepth, m_fDepthRange, marks, *groupData, nullptr))
        return;
    polygon->SetChangeMarks(0);

    m_pDevice->SetTransform(D3DTS_VIEW, &m_kIdentity);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &m_kScreenToClip);
    static const NiPlacement kIdentity;
    static const NiBoundSphere kNoBound;
    DrawArguments args;
    args.data = groupData;
    args.properties = polygon->GetPropertyState();
    args.world = &kIdentity;
    args.bound = &kNoBound;
    DrawWithShader(m_spDefaultShader, args, true);
    m_pDevice->SetTransform(D3DTS_VIEW, &m_kView);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &m_kProj);
}

bool NiDX9Renderer::RepackScreenTexture(NiScreenTexture& texture, NiDX9GroupData& groupData)
{
    const std::uint32_t rects = texture.GetScreenRectCount();
    const std::uint32_t vertices = rects * 4;
    groupData.m_bPackedByDraw = true;
    groupData.m_uiFlags = (groupData.m_uiFlags & NiDX9GroupData::CHANGE_MASK) | NiDX9GroupData::SCREEN_TEXTURE |
                          1u << NiDX9GroupData::TEXTURE_SET_SHIFT;
    const bool fresh = !groupData.HasAllStreams() || groupData.m_uiVertexCount < vertices;
    groupData.m_uiVertexCount = groupData.m_uiActiveVertexCount = vertices;
    groupData.m_uiPrimitiveCount = groupData.m_uiActivePrimitiveCount = rects * 2;
    groupData.m_ePrimitiveType = D3DPT_TRIANGLELIST;
    groupData.m_uiStripCount = 1;
    groupData.m_pusStripLengths = nullptr;
    if (!fresh && texture.GetChangeMarks() == 0)
        return true;

    m_kScreenPositions.resize(std::size_t(vertices) * 2);
    m_kScreenColors.resize(vertices);
    m_kScreenUVs.resize(vertices);
    NiTexturingProperty* property = texture.GetTexturingProperty();
    NiTexturingProperty::Map* base = property ? property->GetBaseMap() : nullptr;
    NiTexture* image = base ? base->GetTexture() : nullptr;
    const float textureWidth = image && image->GetWidth() ? float(image->GetWidth()) : 1.0f;
    const float textureHeight = image && image->GetHeight() ? float(image->GetHeight()) : 1.0f;
    const auto targetWidth = static_cast<std::int32_t>(GetTargetWidth());
    const auto targetHeight = static_cast<std::int32_t>(GetTargetHeight());
    const auto wrap = [](std::int32_t value, std::int32_t size)
    {
        if (size <= 0)
            return value;
        while (value < 0)
            value += size;
        while (value >= size)
            value -= size;
        return value;
    };
    for (std::uint32_t r = 0; r < rects; ++r)
    {
        const NiScreenTexture::ScreenRect& rect = texture.GetScreenRect(r);
        const float left = float(wrap(rect.m_sPixLeft, targetWidth)) - 0.5f;
        const float top = float(wrap(rect.m_sPixTop, targetHeight)) - 0.5f;
        const float u = rect.m_usTexLeft / textureWidth;
        const float v = rect.m_usTexTop / textureHeight;
        const float du = rect.m_usPixWidth / textureWidth;
        const float dv = rect.m_usPixHeight / textureHeight;
        for (std::uint32_t k = 0; k < 4; ++k)
        {
            const bool second = k >= 2; // third and fourth corners: right side
            const bool lower = k == 1 || k == 3;
            const std::size_t n = std::size_t(r) * 4 + k;
            m_kScreenPositions[n * 2] = left + (second ? rect.m_usPixWidth : 0);
            m_kScreenPositions[n * 2 + 1] = top + (lower ? rect.m_usPixHeight : 0);
            m_kScreenColors[n] = rect.m_kColor;
            m_kScreenUVs[n] = NiFloatPair(u + (second ? du : 0.0f), v + (lower ? dv : 0.0f));
        }
    }
    if (!m_spVBManager->PackScreenTexture(vertices, m_kScreenPositions.data(), m_kScreenColors.data(),
                                          m_kScreenUVs.data(), 0xFFFFFFFFu, groupData, nullptr))
        return false;
    if (m_kScreenIndices.size() < std::size_t(rects) * 6)
    {
        m_kScreenIndices.resize(std::size_t(rects) * 6);
        for (std::uint32_t r = 0; r < rects; ++r)
        {
            const auto n = static_cast<std::uint16_t>(r * 4);
            const std::uint16_t quad[6] = {n, std::uint16_t(n + 1), std::uint16_t(n + 2),
                                           std::uint16_t(n + 2), std::uint16_t(n + 1), std::uint16_t(n + 3)};
            std::copy(quad, quad + 6, m_kScreenIndices.begin() + std::ptrdiff_t(r) * 6);
        }
    }
    std::uint32_t capacity = rects * 6;
    IDirect3DIndexBuffer9* packed = m_spIBManager->PackBuffer(
        m_kScreenIndices.data(), rects * 6, groupData.m_pkIndexBuffer.release(), capacity,
        groupData.m_bSoftwareVP ? std::uint32_t(D3DUSAGE_SOFTWAREPROCESSING) : 0u, D3DPOOL_MANAGED);
    groupData.m_pkIndexBuffer.reset(packed);
    groupData.m_uiIndexCount = rects * 6;
    texture.SetChangeMarks(0);
    return packed != nullptr;
}

void NiDX9Renderer::DrawScreenTexture(NiScreenTexture* texture)
{
    const std::uint32_t rects = texture ? texture->GetScreenRectCount() : 0;
    // Four 16-bit indices a rectangle.
    if (!m_bInScene || rects == 0 || rects > 0x3FFFu || !m_pkGroupManager || !m_spDefaultShader)
        return;
    if (!m_spScreenTextureProperties)
    {
        m_spScreenTextureProperties = new NiPropertySet;
        auto* vertexColors = new NiVertexColorProperty;
        vertexColors->SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE);
        vertexColors->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
        auto* alpha = new NiAlphaProperty;
        alpha->SetAlphaBlending(true);
        alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
        alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
        auto* depth = new NiZBufferProperty;
        depth->SetZBufferTest(false);
        depth->SetZBufferWrite(false);
        m_spScreenTextureProperties->SetProperty(vertexColors);
        m_spScreenTextureProperties->SetProperty(alpha);
        m_spScreenTextureProperties->SetProperty(depth);
    }
    NiDX9GroupData* groupData = m_pkGroupManager->CreateScreenTextureData(m_pkStaticGroup, texture, 0);
    if (!groupData || !RepackScreenTexture(*texture, *groupData))
        return;
    if (NiTexturingProperty* property = texture->GetTexturingProperty())
        m_spScreenTextureProperties->SetProperty(property);
    NiPropertySet* previousProperties = GetCurrentPropertyState();
    NiDynamicEffectState* previousEffects = GetCurrentEffectState();
    SetCurrentPropertyState(m_spScreenTextureProperties);
    SetCurrentEffectState(nullptr);

    static const NiPlacement kIdentity;
    static const NiBoundSphere kNoBound;
    DrawArguments args;
    args.data = groupData;
    args.properties = m_spScreenTextureProperties;
    args.world = &kIdentity;
    args.bound = &kNoBound;
    DrawWithShader(m_spDefaultShader, args, true);

    m_spScreenTextureProperties->SetProperty(NiPropertySet::GetDefaultProperty(NiProperty::TEXTURING));
    SetCurrentPropertyState(previousProperties);
    SetCurrentEffectState(previousEffects);
}

// --- texture formats ------------------------------------------------------------------------------

void NiDX9Renderer::BuildFormatTables()
{
    FreeFormatTables();
    static constexpr D3DFORMAT kFormats[14] = {
        D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_X8R8G8B8, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
        D3DFMT_A8R8G8B8, D3DFMT_UNKNOWN, D3DFMT_UNKNOWN, D3DFMT_DXT1, D3DFMT_DXT3,
        D3DFMT_DXT5, D3DFMT_V8U8, D3DFMT_L6V5U5, D3DFMT_X8L8V8U8,
    };
    IDirect3D9* d3d = GetD3DObject();
    const D3DFORMAT backBuffer = m_pkDefaultTarget ? m_pkDefaultTarget->GetPresentParameters().BackBufferFormat
                                                   : m_kPresentParams.BackBufferFormat;
    for (std::uint32_t table = 0; table < TEX_TABLE_COUNT; ++table)
    {
        const bool renderTarget = table == TEX_RENDERTARGET || table == TEX_RENDERTARGET_CUBE;
        const bool cube = table == TEX_CUBE || table == TEX_RENDERTARGET_CUBE;
        for (std::uint32_t index = 0; index < 14; ++index)
        {
            // The palettized slots are never offered.
            if (kFormats[index] == D3DFMT_UNKNOWN || !d3d ||
                FAILED(d3d->CheckDeviceFormat(m_kArguments.adapter, m_eDeviceType, backBuffer,
                                              renderTarget ? std::uint32_t(D3DUSAGE_RENDERTARGET) : 0u,
                                              cube ? D3DRTYPE_CUBETEXTURE : D3DRTYPE_TEXTURE, kFormats[index])))
                continue;
            auto* entry = new NiDX9FormatEntry(kFormats[index]);
            entry->m_uiTableIndex = index;
            m_apkFormats[table][index] = entry;
        }
        for (std::uint32_t index : {1u, 0u, 2u, 4u, 3u, 5u})
        {
            if (!m_apkFormats[table][index])
                continue;
            m_apkDefaultFormats[table] = m_apkFormats[table][index];
            NiRefPtr<NiPixelData> white = new NiPixelData(4, 4, m_apkFormats[table][index]->m_kLayout, 1);
            std::memset(white->GetPixels(0), 0xFF, white->GetTotalSize());
            m_aspDefaultImages[table] = white;
            break;
        }
    }

    const NiDX9DeviceDesc* device = m_pkDeviceDesc;
    for (std::uint32_t index = 0; index < 14; ++index)
    {
        const NiDX9FormatEntry* entry = m_apkFormats[TEX_RENDERTARGET][index];
        if (!entry)
            continue;
        m_aeDepthFormats[index] =
            device ? device->ChooseDepthStencilFormat(DisplayFormatOf(backBuffer), entry->m_eD3DFormat, 32, 8)
                   : D3DFMT_UNKNOWN;
        const NiPixelLayout::Kind kind = entry->m_kLayout.GetKind();
        if (kind == NiPixelLayout::Kind::Rgb || kind == NiPixelLayout::Kind::Rgba)
            m_uiDefaultRenderTargetIndex = index;
    }
    if (const NiDX9FormatEntry* placeholder = GetPlaceholderFormat())
        NiPlaceholderTextures::SetLayout(placeholder->m_kLayout);

    // The clip texture: black, then white.
    if (const NiDX9FormatEntry* entry = m_apkDefaultFormats[TEX_PLAIN])
    {
        NiRefPtr<NiPixelData> pixels = new NiPixelData(2, 1, entry->m_kLayout, 1);
        const std::uint32_t bytes = pixels->GetBytesPerPixel();
        std::memset(pixels->GetPixels(0), 0, bytes);
        std::memset(pixels->GetPixels(0) + bytes, 0xFF, bytes);
        m_spClipTexture = NiSourceTexture::Create(pixels, NiTexture::FormatPrefs(6, 0, 0));
    }
}

void NiDX9Renderer::FreeFormatTables()
{
    m_spClipTexture = nullptr;
    for (std::uint32_t table = 0; table < TEX_TABLE_COUNT; ++table)
    {
        for (NiDX9FormatEntry*& entry : m_apkFormats[table])
        {
            delete entry;
            entry = nullptr;
        }
        m_apkDefaultFormats[table] = nullptr;
        m_aspDefaultImages[table] = nullptr;
    }
    for (D3DFORMAT& format : m_aeDepthFormats)
        format = D3DFMT_UNKNOWN;
    m_uiDefaultRenderTargetIndex = 14;
}

const NiDX9FormatEntry* const* NiDX9Renderer::GetFormatTable(std::uint32_t table) const
{
    return table < TEX_TABLE_COUNT ? m_apkFormats[table] : nullptr;
}

const NiDX9FormatEntry* NiDX9Renderer::GetDefaultFormat(std::uint32_t table) const
{
    return table < TEX_TABLE_COUNT ? m_apkDefaultFormats[table] : nullptr;
}

NiPixelData* NiDX9Renderer::GetDefaultImage(std::uint32_t table) const
{
    return table < TEX_TABLE_COUNT ? m_aspDefaultImages[table].Get() : nullptr;
}

const NiDX9FormatEntry* NiDX9Renderer::GetPlaceholderFormat() const
{
    return m_uiDefaultRenderTargetIndex < 14 ? m_apkFormats[TEX_PLAIN][m_uiDefaultRenderTargetIndex] : nullptr;
}

D3DFORMAT NiDX9Renderer::GetDefaultDepthFormat(std::uint32_t index) const
{
    return index < 14 ? m_aeDepthFormats[index] : D3DFMT_UNKNOWN;
}

const NiPixelLayout* NiDX9Renderer::FindTextureFormat(const NiTexture::FormatPrefs& prefs)
{
    const NiDX9FormatEntry* entry = NiDX9SourceTextureData::FindTextureFormat(prefs, m_apkFormats[TEX_PLAIN]);
    return entry ? &entry->m_kLayout : nullptr;
}

bool NiDX9Renderer::SetSkippedMipLevels(std::uint32_t count)
{
    NiDX9SourceTextureData::SetSkippedMipLevels(count);
    return true;
}

std::uint32_t NiDX9Renderer::GetSkippedMipLevels() const
{
    return NiDX9SourceTextureData::GetSkippedMipLevels();
}

// --- texture data ----------------------------------------------------------------------------------

namespace
{
// Makes the object's renderer data under the texture lock when it has none.
template <class Data, class Object> bool PrepareUnderLock(NiDX9Renderer& renderer, Object* object)
{
    if (!object)
        return false;
    NiCriticalSection::Scoped hold(renderer.GetTextureLock());
    if (!object->GetRendererData())
        Data::Create(object, &renderer);
    return object->GetRendererData() != nullptr;
}
} // namespace

bool NiDX9Renderer::PrepareSourceTexture(NiSourceTexture* texture)
{
    return PrepareUnderLock<NiDX9SourceTextureData>(*this, texture);
}

bool NiDX9Renderer::PrepareSourceCubeMap(NiSourceCubeMap* cubeMap)
{
    return PrepareUnderLock<NiDX9SourceCubeMapData>(*this, cubeMap);
}

bool NiDX9Renderer::PrepareBltSource(NiBltSource* source)
{
    return PrepareUnderLock<NiDX9BltSourceData>(*this, source);
}

bool NiDX9Renderer::PrepareRenderedTexture(NiRenderedTexture* texture)
{
    if (!texture)
        return false;
    if (texture->GetRendererData())
        return true;
    if (!NiDX9RenderedTextureData::Create(texture, this))
        return false;
    m_kRenderedTextures.push_back(texture);
    return true;
}

void NiDX9Renderer::ForgetRenderedTexture(const NiTexture* texture, NiDX9RenderTarget* target)
{
    m_kRenderedTextures.erase(std::remove_if(m_kRenderedTextures.begin(), m_kRenderedTextures.end(),
                                             [texture](const NiTexture* listed) { return listed == texture; }),
                              m_kRenderedTextures.end());
    if (target && m_pkCurrentTarget == target)
    {
        m_pkCurrentTarget = m_pkDefaultTarget;
        if (m_pDevice && m_pkDefaultTarget)
            NiDX9RenderTarget::Activate(m_pkDefaultTarget, *m_pDevice, 0);
    }
}

void NiDX9Renderer::PreparePalette(NiPalette*) {}

bool NiDX9Renderer::PreloadTexture(NiTexture* texture)
{
    return m_spTextureManager && m_spTextureManager->PrecacheTexture(texture);
}

bool NiDX9Renderer::ReleaseTextureData(NiTexture* texture)
{
    if (texture)
        texture->SetRendererData(nullptr);
    return true;
}

void NiDX9Renderer::PurgeTexture(NiTexture* texture)
{
    if (texture)
        texture->SetRendererData(nullptr);
}

bool NiDX9Renderer::ReleaseAllTextureData(std::uint32_t)
{
    NiCriticalSection::Scoped hold(NiTexture::GetListLock());
    for (NiTexture* texture = NiTexture::GetListHead(); texture; texture = texture->GetListNext())
        texture->SetRendererData(nullptr);
    return true;
}

NiRefPtr<NiDX9Direct3DTexture> NiDX9Renderer::WrapD3DTexture(IDirect3DBaseTexture9* texture)
{
    if (!texture)
        return nullptr;
    NiRefPtr<NiDX9Direct3DTexture> wrapper = NiDX9Direct3DTexture::Create(this);
    if (!wrapper || !NiDX9Direct3DTextureData::Create(wrapper, this, texture))
        return nullptr;
    return wrapper;
}

bool NiDX9Renderer::RewrapD3DTexture(NiTexture* wrapper, IDirect3DBaseTexture9* texture)
{
    if (!wrapper || !texture || !NiIsOfClass(NiDX9Direct3DTexture::ms_kClassInfo, wrapper))
        return false;
    return NiDX9Direct3DTextureData::Create(static_cast<NiDX9Direct3DTexture*>(wrapper), this, texture) != nullptr;
}

namespace
{
// The render target of a rendered texture's data, the frame buffer's when it has none.
bool RenderTargetOf(NiRenderedTexture* texture, NiDX9RenderTarget*& target)
{
    auto* data = static_cast<NiDX9TextureData*>(texture->GetRendererData());
    if (!data)
        return false;
    NiDX9RenderedTextureData* rendered = data->GetAsRenderedTexture();
    if (rendered && rendered->GetRenderTarget())
        target = rendered->GetRenderTarget();
    return true;
}
} // namespace

bool NiDX9Renderer::SetRenderTargetTexture(NiRenderedTexture* texture)
{
    if (m_bInScene || !m_pDevice)
        return false;
    for (std::uint32_t index = 1; index < 4; ++index)
        ClearRenderTargetAt(index);
    NiDX9RenderTarget* target = m_pkDefaultTarget;
    if (texture && !RenderTargetOf(texture, target))
        return false;
    return BeginRenderTarget(target);
}

bool NiDX9Renderer::SetRenderTargetTextureAt(std::uint32_t index, NiRenderedTexture* texture)
{
    if (m_bInScene || !m_pDevice)
        return false;
    if (index == 0)
        return SetRenderTargetTexture(texture);
    NiDX9RenderTarget* target = nullptr;
    if (texture && !RenderTargetOf(texture, target))
        return false;
    return SetRenderTargetAt(index, target);
}

bool NiDX9Renderer::BeginRenderTarget(NiDX9RenderTarget* target)
{
    if (!m_pDevice)
        return false;
    if (!target)
        target = m_pkDefaultTarget;
    if (!NiDX9RenderTarget::Activate(target, *m_pDevice, 0))
        return false;
    m_pkCurrentTarget = target;
    return true;
}

void NiDX9Renderer::FinishRenderTarget()
{
    for (std::uint32_t index = 1; index < 4; ++index)
        ClearRenderTargetAt(index);
}

bool NiDX9Renderer::SetRenderTargetAt(std::uint32_t index, NiDX9RenderTarget* target)
{
    if (!m_pDevice)
        return false;
    if (index == 0)
        return target && BeginRenderTarget(target);
    if (!target)
    {
        ClearRenderTargetAt(index);
        return true;
    }
    return NiDX9RenderTarget::Activate(target, *m_pDevice, index);
}

void NiDX9Renderer::ClearRenderTargetAt(std::uint32_t index)
{
    if (m_pDevice)
        NiDX9RenderTarget::ClearRenderTargetAt(*m_pDevice, index);
}

NiDX9TextureRenderTarget* NiDX9Renderer::CreateRenderedTextureRendererData(IDirect3DCubeTexture9* cube,
                                                                           D3DCUBEMAP_FACES face,
                                                                           NiDX9RenderTarget* shared,
                                                                           IDirect3DDevice9* device)
{
    return NiDX9TextureRenderTarget::CreateForCubeFace(cube, face, shared, device);
}

void NiDX9Renderer::DropGeometryData(NiGeometryData* data)
{
    // A loading thread may be packing ahead meanwhile.
    LockGeometry();
    if (data)
        RemoveDeferredEntries(static_cast<NiDX9GroupData*>(data->GetRendererData()));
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
    for (std::uint32_t i = 0; partition && i < partition->GetPartitionCount(); ++i)
        RemoveDeferredEntries(static_cast<NiDX9GroupData*>(partition->GetPartitions()[i].m_pvRendererData));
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
