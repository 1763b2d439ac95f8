// The renderer's library (the Direct3D object, the adapters, the last error), its creation and
// device set-up, and its sampling tables. Resets, frames, targets, packing, drawing, textures
// and dropped data live in the NiDX9Renderer*.cpp files beside this one.
#include "engine/dx9renderer/NiDX9Renderer.h"

#include <cstdio>
#include <cstring>

#include "engine/dx9renderer/NiDX9AdapterList.h"
#include "engine/dx9renderer/NiDX9BltSourceData.h"
#include "engine/dx9renderer/NiDX9DeviceDesc.h"
#include "platform/d3d9/D3DFormatInfo.h"
#include "engine/dx9renderer/NiDX9FormatEntry.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9GeometryGroupManager.h"
#include "engine/dx9renderer/NiDX9IndexBufferManager.h"
#include "engine/dx9renderer/NiDX9LightManager.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/NiDX9TextureManager.h"
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/main/NiViewRect.h"
#include "engine/shaders/NiD3DDefaultShader.h"
#include "engine/shaders/NiD3DRendererHooks.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "platform/d3d9/D3DX9Math.h"

namespace
{
// The bits SelectDeviceType clears before it sets new ones. Direct3D takes exactly one kind of
// vertex processing, so a bit left from an earlier attempt would make the next device creation
// fail.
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
    // A null group is not treated as packed: it goes on to the renderer like any other request.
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
    // Both results are cleared before anything can return, so a caller that gets null does not
    // read old values.
    created = mipmapped = false;
    NiDX9TextureManager* manager = renderer ? renderer->GetTextureManager() : nullptr;
    return manager ? manager->PrepareTextureForRendering(texture, created, mipmapped) : nullptr;
}

std::uint32_t FormatIndexHook(NiDX9Renderer* renderer, NiTexture* texture)
{
    NiDX9TextureManager* manager = renderer ? renderer->GetTextureManager() : nullptr;
    // Without a manager the answer is the table size, which is not an index into a table of that
    // size.
    return manager ? manager->GetFormatIndex(texture) : NiDX9FormatEntry::kTableSize;
}

NiTexture* ClipTextureHook(NiDX9Renderer* renderer)
{
    return renderer ? renderer->GetClipTexture() : nullptr;
}

// State shared by every renderer in the process, which outlives each of them. The depth and
// projection flags describe the renderer made last, so they must be written again whenever a
// device is set up.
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
    // The object is made once and kept. A failed attempt leaves the pointer null, so the next call
    // tries again.
    if (!library.d3d)
        library.d3d.reset(Direct3DCreate9(D3D_SDK_VERSION));
    return library.d3d != nullptr;
}

// Splits the frame-buffer mode into a multisample type and a quality. With the top bit set the
// other 31 bits are the quality, so 0x80000004 gives the nonmaskable type at quality 4, while a
// plain 4 gives four samples at quality 0. Modes 0 and 1 and values above 16 give no
// multisampling.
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
    // A number without a Direct3D constant falls back to the default interval instead of failing
    // creation.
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
    // For a row vector (x, y, 1) these entries give 2x - 1 and 2y - 1, with 1 for both z and w, so
    // the range 0 to 1 becomes -1 to 1: an x of 0.25 becomes -0.5.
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
    // Shaders go first, while the device, the state cache and the managers still exist. This
    // destructor also runs after a failed Initialize, so any of the members below may still be
    // null.
    ReleaseAllShaders();
    // The factory is unbound only if it still points at this renderer; a binding made since by
    // another one stays.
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
    // An empty table replaces the packing and texture hooks before the managers they lead to are
    // released.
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
    // The window list owns its targets, the default one included. The default and current pointers
    // are only aliases, so they are cleared and not deleted.
    for (auto& [window, target] : m_kWindowTargets)
        delete target;
    m_kWindowTargets.clear();
    m_pkDefaultTarget = nullptr;
    m_pkCurrentTarget = nullptr;
    // The next renderer's device brings its own limits and bindings.
    NiDX9RenderTarget::ForgetTargetLimits();
    // Everything made from the device is let go before the device reference at the end. The light
    // manager has its own reference to the state cache, so clearing the renderer's reference first
    // does not take the cache away from it.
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
    // The description is made once from the display formats listed at this moment, and later calls
    // return the same list.
    library.adapters = std::make_unique<NiDX9AdapterList>(*d3d, library.displayFormats);
    return library.adapters.get();
}

IDirect3D9* NiDX9Renderer::GetD3DObject()
{
    return Library().d3d.get();
}

void NiDX9Renderer::AddDisplayFormat(D3DFORMAT format)
{
    // A format has to be added before the first GetAdapterInfo, since the formats are handed over
    // only when the adapter list is made.
    Library().displayFormats.push_back(format);
}

const std::vector<D3DFORMAT>& NiDX9Renderer::GetDisplayFormats()
{
    return Library().displayFormats;
}

void NiDX9Renderer::LibraryShutdown()
{
    // After this GetD3DObject returns null until Create loads Direct3D again, and pointers got
    // from GetAdapterInfo are no longer valid.
    LibraryState& library = Library();
    library.d3d.reset();
    library.adapters.reset();
    library.displayFormats.clear();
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
    // strncpy writes no terminator when the text fills the count, so the last of the 256 bytes is
    // set by hand. A text of 300 characters keeps its first 255.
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
    // This has to come before Initialize, which uses GetD3DObject, and that only returns the
    // shared object without making one.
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
        // The destructor clears up whatever Initialize had reached, from nothing at all to a
        // device with half of its objects.
        delete renderer;
        return nullptr;
    }
    return renderer;
}

// Translates one of the engine's device kinds into a Direct3D device type and its
// vertex-processing bits. Only those bits are replaced, so the FPU and multithreading flags
// survive each step of the creation loop. An unknown kind returns false with the processing bits
// already cleared.
bool NiDX9Renderer::SelectDeviceType(std::uint32_t deviceType)
{
    m_uBehaviourFlags &= ~kVertexProcessingFlags;
    switch (deviceType)
    {
    case DEVDESC_PURE:
        m_eDeviceType = D3DDEVTYPE_HAL;
        // Direct3D allows a pure device only together with hardware vertex processing, so both
        // bits are set.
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
    // The arguments are stored before anything else because FillPresentParameters and
    // GetDeviceDescription read them from the member.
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
    // These flags are added after the device kind is chosen and stay for every attempt, since
    // SelectDeviceType leaves them alone.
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
    // Tries the requested kind of device, then the kinds after it, until one is created. Each
    // round selects new behaviour flags and fills the presentation parameters afresh, because a
    // failed CreateDevice may have changed them.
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
            // CreateDevice lowers the back-buffer count in the parameters when too many were asked
            // for, and fails. A changed count is therefore the sign that a second call with the
            // corrected values is worth making.
            const std::uint32_t backBuffers = parameters.BackBufferCount;
            HRESULT result = d3d->CreateDevice(arguments.adapter, m_eDeviceType, arguments.focusWindow,
                                               m_uBehaviourFlags, &parameters, &device);
            if (FAILED(result) && parameters.BackBufferCount != backBuffers)
                result = d3d->CreateDevice(arguments.adapter, m_eDeviceType, arguments.focusWindow,
                                           m_uBehaviourFlags, &parameters, &device);
            if (SUCCEEDED(result) && device)
            {
                m_pDevice.reset(device);
                // The parameters are kept as they stand after the call, since Direct3D may have
                // filled in sizes that were passed as zero.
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
        // The next kind is reached by a plain increment, so the loop depends on the order of the
        // DEVDESC values. Reaching the reference device this way ends the attempts: it is used
        // only when asked for.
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
    // The limits read here feed the object creation below, so the order of the two calls matters.
    if (!CheckCaps())
        return false;
    // Mixed processing sets both flags, because this one only says that the hardware bit is
    // absent. CheckCaps uses a narrower test, where mixed does not count as software.
    m_bSWVertex = !(m_uBehaviourFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING);
    m_bMixedVertex = (m_uBehaviourFlags & D3DCREATE_MIXED_VERTEXPROCESSING) != 0;
    // The size comes from the parameters of the created device, not from the arguments, which may
    // have been zero for a window.
    m_uWidth = m_kPresentParams.BackBufferWidth;
    m_uHeight = m_kPresentParams.BackBufferHeight;
    // The behaviour text has to be ready first, as the device description includes it.
    UpdateBehaviourText();
    GetDeviceDescription();
    if (!CreateDeviceObjects())
        return false;

    // A starting camera at the origin, set once the device objects exist, so the transforms hold
    // usable values before the application sets its own.
    const NiViewFrustum frustum(-1.0f, 1.0f, 1.0f, -1.0f, 0.1f, 1.0f, false);
    const NiViewRect viewport(0.0f, 1.0f, 1.0f, 0.0f);
    SetViewCamera(NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f),
                  NiPoint3(0.0f, 0.0f, 1.0f), frustum, viewport, nullptr);
    return true;
}

bool NiDX9Renderer::CreateDeviceObjects()
{
    // The limits go in before any target is activated, since Activate refuses every index while
    // the maximum is zero.
    NiDX9RenderTarget::SetTargetLimits(m_uiMaxRenderTargets, m_bIndependentBitDepths);
    m_pkDefaultTarget = NiDX9FrameBufferTarget::Create(m_pDevice.get(), m_kPresentParams);
    if (!m_pkDefaultTarget)
        return false;
    // The list takes ownership of the target here. If a later step fails, the destructor deletes
    // it through this list.
    m_kWindowTargets.emplace_back(m_kArguments.deviceWindow, m_pkDefaultTarget);
    m_pkCurrentTarget = m_pkDefaultTarget;
    BuildFormatTables();

    // The render-state cache prefers a w-buffer on a 16-bit depth buffer, so the flag is
    // this device's before the cache is made, not the previous renderer's.
    D3DSURFACE_DESC depth;
    // Without an automatic depth buffer there may be no surface, and the flag is then false.
    IDirect3DSurface9* depthSurface = m_pkDefaultTarget->GetDepthSurface();
    Library().depth16 = depthSurface && SUCCEEDED(depthSurface->GetDesc(&depth)) &&
                        (depth.Format == D3DFMT_D16_LOCKABLE || depth.Format == D3DFMT_D15S1 ||
                         depth.Format == D3DFMT_D16);
    // The last argument passes on the stencil bit that CheckCaps derived from the depth format.
    m_spRenderState = new NiDX9StateCache(this, m_kCaps, true, true, Library().depth16,
                                          (m_uCapabilityFlags & 128) != 0);
    // The shader libraries draw with this renderer from now on; the binding also brings the
    // cache to its defaults.
    NiD3DShaderFactory::BindRenderer(this);
    auto* defaultShader = new NiD3DDefaultShader;
    m_spDefaultShader = defaultShader;
    defaultShader->Initialize(this);
    // The vertex-buffer manager comes before the geometry groups, because the group manager is
    // constructed with it.
    m_spVBManager = new NiDX9VertexBufferManager(m_pDevice.get());
    m_spVBManager->SetMaxTextureSets(m_uiMaxSimultaneousTextures);
    m_spIBManager = new NiDX9IndexBufferManager(m_pDevice.get());
    m_spTextureManager = new NiDX9TextureManager(this);
    // The shaders reach packing and textures through these functions. They are installed after the
    // texture manager is made, so a texture request finds one.
    NiD3DRendererHooks::Table hooks;
    hooks.m_pfnPackGeometry = &PackGeometryHook;
    hooks.m_pfnPackPartition = &PackPartitionHook;
    hooks.m_pfnPrepareTexture = &PrepareTextureHook;
    hooks.m_pfnFormatIndex = &FormatIndexHook;
    hooks.m_pfnClipTexture = &ClipTextureHook;
    NiD3DRendererHooks::Install(hooks);

    m_pkGroupManager = new NiDX9GeometryGroupManager(m_pDevice.get(), m_spVBManager);
    // The bit is set when at least four blend matrices are available.
    m_pkGroupManager->SetHardwareSkinning((m_uCapabilityFlags & 512) != 0);
    m_pkStaticGroup = m_pkGroupManager->CreateGroup(NiDX9GeometryGroupManager::OWN_BUFFERS, 0);
    m_pkDynamicGroup = m_pkGroupManager->CreateGroup(NiDX9GeometryGroupManager::DYNAMIC, 0);
    // The light manager takes its own reference to the state cache, so the cache has to exist by
    // now.
    m_spLightManager = new NiDX9LightManager(m_spRenderState, m_pDevice.get());
    return true;
}

// Turns the stored creation arguments into Direct3D parameters, choosing formats where the caller
// gave zero and fitting the values to what the device offers. It returns false, with an error
// text, when no format or no fullscreen mode matches.
bool NiDX9Renderer::FillPresentParameters(const NiDX9DeviceDesc& device, D3DPRESENT_PARAMETERS& parameters)
{
    const CreationArguments& a = m_kArguments;
    // Everything starts at zero, so fields not assigned below have a defined value.
    parameters = D3DPRESENT_PARAMETERS();
    const bool windowed = !(a.flags & USE_FULLSCREEN);
    const std::uint32_t colorBits = (a.flags & USE_16BITBUFFERS) ? 16 : 32;

    D3DFORMAT frameBuffer = FrameBufferFormatToD3D(static_cast<int>(a.frameBufferFormat));
    // Zero leaves the choice to the device description, guided by the 16 or 32 bits asked for. Any
    // other value is translated as given and fails below if it has no Direct3D counterpart.
    if (a.frameBufferFormat == 0)
        frameBuffer = FrameBufferFormatToD3D(device.ChooseFrameBufferFormat(windowed, colorBits));
    if (frameBuffer == D3DFMT_UNKNOWN)
    {
        SetLastErrorText("Creation failed: Could not find desired framebuffer format");
        return false;
    }
    auto depthStencil = static_cast<D3DFORMAT>(a.depthStencilFormat);
    // The depth format is chosen for the display and frame-buffer formats together, so the frame
    // buffer has to be settled first.
    if (a.depthStencilFormat == 0)
        depthStencil = device.ChooseDepthStencilFormat(d3d9::DisplayFormatOf(frameBuffer), frameBuffer, colorBits,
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
    // Direct3D allows multisampling only with the discard effect, so any mode other than 0 or 1
    // overrides the swap effect asked for. It stays discard even if multisampling is dropped
    // further down.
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

    // An unsupported sample type falls back to none instead of failing. Valid qualities run from 0
    // to one less than the levels reported, so a quality of 5 with 3 levels becomes 2.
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
    // The count is kept between 1 and 3, the most Direct3D 9 accepts here: 0 becomes 1 and 7
    // becomes 3.
    if (parameters.BackBufferCount == 0)
        parameters.BackBufferCount = 1;
    else if (parameters.BackBufferCount > 3)
        parameters.BackBufferCount = 3;

    // In a window the refresh rate has to be zero, and the interval asked for is replaced by
    // immediate presentation. The display-mode search below concerns fullscreen only.
    if (windowed)
    {
        parameters.FullScreen_RefreshRateInHz = 0;
        parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        return true;
    }
    // The rate passes through a local variable, and its value after the search is the one used.
    std::uint32_t rate = parameters.FullScreen_RefreshRateInHz;
    if (!m_pkAdapterDesc->FindMode(d3d9::DisplayFormatOf(frameBuffer), a.width, a.height, rate))
    {
        SetLastErrorText("Creation failed: Could not match desired fullscreen mode");
        return false;
    }
    parameters.FullScreen_RefreshRateInHz = rate;
    // Apart from the default, an interval is kept only if the device reports its bit; otherwise
    // one refresh per present is used. Asking for three on a device that offers only one and two
    // gives one.
    const std::uint32_t interval = parameters.PresentationInterval;
    if (interval != D3DPRESENT_INTERVAL_DEFAULT &&
        (device.GetCaps().PresentationIntervals & interval) != interval)
        parameters.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    return true;
}

// Reads the capabilities of the created device and derives the limits the rest of the renderer
// works with. It needs the final presentation parameters, because multisampling and the depth
// format affect the results.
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
    // The starting value has the bits 2, 128, 256 and 512 clear, so each of them is set only by
    // its own test below.
    m_uCapabilityFlags = 109;
    const D3DFORMAT depth = m_kPresentParams.AutoDepthStencilFormat;
    // These are the formats that carry stencil bits. The automatic depth buffer has to be enabled
    // too, since otherwise the format describes no surface.
    if (m_kPresentParams.EnableAutoDepthStencil &&
        (depth == D3DFMT_D15S1 || depth == D3DFMT_D24S8 || depth == D3DFMT_D24X4S4))
        m_uCapabilityFlags |= 128;
    if (m_kCaps.RasterCaps & D3DPRASTERCAPS_WBUFFER)
        m_uCapabilityFlags |= 256;
    if (m_kCaps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY)
        m_uCapabilityFlags |= 2;
    const bool softwareVertex =
        !(m_uBehaviourFlags & (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING));
    // With software vertex processing the count is fixed at four and the reported value is
    // ignored; mixed processing goes by the device. Four or more turns on the bit that later
    // enables hardware skinning in the geometry groups.
    m_uiMaxVertexBlendMatrices = softwareVertex ? 4 : m_kCaps.MaxVertexBlendMatrices;
    if (m_uiMaxVertexBlendMatrices >= 4)
        m_uCapabilityFlags |= 512;

    m_uiMaxStreams = m_kCaps.MaxStreams;
    m_bMipmapCubeMaps = (m_kCaps.TextureCaps & D3DPTEXTURECAPS_MIPCUBEMAP) != 0;
    // Direct3D 9 does not combine multisampling with several render targets, so a multisampled
    // device is limited to one and Activate then refuses index 1 and above.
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
    // The low 16 bits hold the pixel shader version, major number in the high byte. Version 1.4 is
    // 0x0104, below 0x0200, and takes the number of blend stages; 2.0 and above take 16 samplers.
    m_uiMaxSamplers = (m_kCaps.PixelShaderVersion & 0xFFFFu) < 0x0200u ? m_kCaps.MaxTextureBlendStages : 16;

    // With projection support three coordinates are passed and divided by the last. Without it
    // only two are passed, and no division takes place.
    Library().projectedTextureFlags = (m_kCaps.TextureCaps & D3DPTEXTURECAPS_PROJECTED)
                                          ? std::uint32_t(D3DTTFF_COUNT3 | D3DTTFF_PROJECTED)
                                          : std::uint32_t(D3DTTFF_COUNT2);
    return true;
}

void NiDX9Renderer::UpdateBehaviourText()
{
    // The text is built by appending, so it has to be emptied first or a second call would repeat
    // the parts.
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
    // The parts appear in table order and all but the first bring their own leading space: a pure
    // multithreaded device reads "PURE MT HWVP". The count given to strncat is the room left
    // without the terminator, so a full buffer cuts the text and does not overflow.
    for (const auto& part : parts)
        if (m_uBehaviourFlags & part.flag)
            std::strncat(m_acBehaviour, part.text, sizeof(m_acBehaviour) - std::strlen(m_acBehaviour) - 1);
}

const char* NiDX9Renderer::GetDeviceDescription()
{
    m_acDeviceDesc[0] = '\0';
    IDirect3D9* d3d = GetD3DObject();
    D3DADAPTER_IDENTIFIER9 identifier;
    // On failure the description is the empty string set above, not null.
    if (!d3d || FAILED(d3d->GetAdapterIdentifier(m_kArguments.adapter, 0, &identifier)))
        return m_acDeviceDesc;
    const char* type = m_eDeviceType == D3DDEVTYPE_HAL   ? "HAL"
                       : m_eDeviceType == D3DDEVTYPE_REF ? "REF"
                       : m_eDeviceType == D3DDEVTYPE_SW  ? "SW"
                                                         : "???";
    // The precision limits keep a long adapter name from crowding out the device type and
    // behaviour, as in "Name (HAL-PURE HWVP)".
    std::snprintf(m_acDeviceDesc, sizeof(m_acDeviceDesc), "%.400s (%s-%.31s)", identifier.Description, type,
                  m_acBehaviour);
    return m_acDeviceDesc;
}

// --- sampling tables --------------------------------------------------------------------------

std::uint32_t NiDX9Renderer::GetAddressMode(std::uint32_t clamp, bool v)
{
    // Clamp modes 0-3: (U, V) = (clamp, clamp), (clamp, wrap), (wrap, clamp), (wrap, wrap).
    const bool wrap = v ? (clamp & 1u) != 0 : (clamp & 2u) != 0;
    // A clamp mode of 1 has only the low bit set, so U clamps and V wraps; a mode of 2 does the
    // reverse.
    return wrap ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP;
}

std::uint32_t NiDX9Renderer::GetFilter(std::uint32_t filter, std::uint32_t which)
{
    // Each row is a filter mode. The first two columns agree in every row; the third is the mipmap
    // filter, where NONE means that only the top level is sampled.
    static constexpr std::uint32_t kFilters[6][3] = {
        {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_NONE},    {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_NONE},
        {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_LINEAR}, {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_POINT},
        {D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_LINEAR},  {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTEXF_POINT}};
    // Both indices are checked before the table is read, and a value out of range gives no
    // filtering.
    if (filter >= 6 || which >= 3)
        return D3DTEXF_NONE;
    return kFilters[filter][which];
}

std::uint32_t NiDX9Renderer::GetProjectedTextureFlags()
{
    // The value belongs to the device whose capabilities were read last, and is the two-coordinate
    // setting before any device exists.
    return Library().projectedTextureFlags;
}

bool NiDX9Renderer::Is16BitDepth()
{
    // False until a renderer has created its default target, and from then on the answer for the
    // latest one.
    return Library().depth16;
}
