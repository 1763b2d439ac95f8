#pragma once
// Our own Direct3D-9-shaped interfaces: the adapter object that describes what the
// machine offers and creates devices, and the device. Formats, result codes, caps bits
// and flags carry the platform's numbers, since the renderer and stored settings compare
// against them. Window handles are opaque pointers here.
#include <cstdint>

using HRESULT = std::int32_t;

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT D3DERR_DRIVERINTERNALERROR = static_cast<HRESULT>(0x88760827u);
constexpr HRESULT D3DERR_NOTFOUND = static_cast<HRESULT>(0x88760866u);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDDEVICE = static_cast<HRESULT>(0x8876086Bu);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);

inline bool SUCCEEDED(HRESULT result)
{
    return result >= 0;
}
inline bool FAILED(HRESULT result)
{
    return result < 0;
}

// The only interface version the adapter object is made for.
constexpr std::uint32_t D3D_SDK_VERSION = 32;

enum D3DFORMAT : std::uint32_t
{
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_R3G3B2 = 27,
    D3DFMT_A8 = 28,
    D3DFMT_A8R3G3B2 = 29,
    D3DFMT_X4R4G4B4 = 30,
    D3DFMT_A2B10G10R10 = 31,
    D3DFMT_A8B8G8R8 = 32,
    D3DFMT_X8B8G8R8 = 33,
    D3DFMT_G16R16 = 34,
    D3DFMT_A2R10G10B10 = 35,
    D3DFMT_A16B16G16R16 = 36,
    D3DFMT_D16_LOCKABLE = 70,
    D3DFMT_D32 = 71,
    D3DFMT_D15S1 = 73,
    D3DFMT_D24S8 = 75,
    D3DFMT_D24X8 = 77,
    D3DFMT_D24X4S4 = 79,
    D3DFMT_D16 = 80,
    D3DFMT_D32F_LOCKABLE = 82,
    D3DFMT_D24FS8 = 83,
};

enum D3DDEVTYPE : std::uint32_t
{
    D3DDEVTYPE_HAL = 1,
    D3DDEVTYPE_REF = 2,
    D3DDEVTYPE_SW = 3,
};

// 0 none, 1 non-maskable, 2 to 16 that many samples.
enum D3DMULTISAMPLE_TYPE : std::uint32_t
{
    D3DMULTISAMPLE_NONE = 0,
    D3DMULTISAMPLE_NONMASKABLE = 1,
    D3DMULTISAMPLE_2_SAMPLES = 2,
    D3DMULTISAMPLE_4_SAMPLES = 4,
    D3DMULTISAMPLE_8_SAMPLES = 8,
    D3DMULTISAMPLE_16_SAMPLES = 16,
};

enum D3DSWAPEFFECT : std::uint32_t
{
    D3DSWAPEFFECT_DISCARD = 1,
    D3DSWAPEFFECT_FLIP = 2,
    D3DSWAPEFFECT_COPY = 3,
};

enum D3DRESOURCETYPE : std::uint32_t
{
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_TEXTURE = 3,
};

enum : std::uint32_t
{
    D3DPRESENT_INTERVAL_DEFAULT = 0x00000000u,
    D3DPRESENT_INTERVAL_ONE = 0x00000001u,
    D3DPRESENT_INTERVAL_TWO = 0x00000002u,
    D3DPRESENT_INTERVAL_THREE = 0x00000004u,
    D3DPRESENT_INTERVAL_FOUR = 0x00000008u,
    D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u,

    D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 0x00000001u,

    D3DCREATE_FPU_PRESERVE = 0x00000002u,
    D3DCREATE_MULTITHREADED = 0x00000004u,
    D3DCREATE_PUREDEVICE = 0x00000010u,
    D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x00000020u,
    D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x00000040u,
    D3DCREATE_MIXED_VERTEXPROCESSING = 0x00000080u,

    D3DUSAGE_RENDERTARGET = 0x00000001u,
    D3DUSAGE_DEPTHSTENCIL = 0x00000002u,

    // Caps bits.
    D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x00010000u,
    D3DDEVCAPS_PUREDEVICE = 0x00100000u,
    D3DPMISCCAPS_MRTINDEPENDENTBITDEPTHS = 0x00040000u,
    D3DPMISCCAPS_MRTPOSTPIXELSHADERBLENDING = 0x00080000u,
    D3DPRASTERCAPS_WBUFFER = 0x00040000u,
    D3DPRASTERCAPS_ANISOTROPY = 0x00020000u,
    D3DPTEXTURECAPS_SQUAREONLY = 0x00000020u,
    D3DPTEXTURECAPS_PROJECTED = 0x00000400u,
    D3DPTEXTURECAPS_CUBEMAP = 0x00000800u,
    D3DPTEXTURECAPS_MIPMAP = 0x00004000u,
    D3DPTEXTURECAPS_MIPCUBEMAP = 0x00010000u,
};

// Shader versions as the caps hold them.
constexpr std::uint32_t D3DVS_VERSION(std::uint32_t major, std::uint32_t minor)
{
    return 0xFFFE0000u | (major << 8) | minor;
}
constexpr std::uint32_t D3DPS_VERSION(std::uint32_t major, std::uint32_t minor)
{
    return 0xFFFF0000u | (major << 8) | minor;
}
constexpr std::uint32_t D3DSHADER_VERSION_MAJOR(std::uint32_t version)
{
    return (version >> 8) & 0xFFu;
}
constexpr std::uint32_t D3DSHADER_VERSION_MINOR(std::uint32_t version)
{
    return version & 0xFFu;
}

struct D3DADAPTER_IDENTIFIER9
{
    char Driver[512] = {};
    char Description[512] = {};
    char DeviceName[32] = {};
    std::int64_t DriverVersion = 0;
    std::uint32_t VendorId = 0;
    std::uint32_t DeviceId = 0;
    std::uint32_t SubSysId = 0;
    std::uint32_t Revision = 0;
    std::uint32_t WHQLLevel = 0;
};

struct D3DDISPLAYMODE
{
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint32_t RefreshRate = 0;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
};

// The capability fields the system reads, in the platform's meaning.
struct D3DCAPS9
{
    D3DDEVTYPE DeviceType = static_cast<D3DDEVTYPE>(0);
    std::uint32_t AdapterOrdinal = 0;
    std::uint32_t Caps = 0;
    std::uint32_t Caps2 = 0;
    std::uint32_t PresentationIntervals = 0;
    std::uint32_t DevCaps = 0;
    std::uint32_t PrimitiveMiscCaps = 0;
    std::uint32_t RasterCaps = 0;
    std::uint32_t TextureCaps = 0;
    std::uint32_t MaxTextureWidth = 0;
    std::uint32_t MaxTextureHeight = 0;
    std::uint32_t MaxAnisotropy = 0;
    std::uint32_t MaxTextureBlendStages = 0;
    std::uint32_t MaxSimultaneousTextures = 0;
    std::uint32_t MaxVertexBlendMatrices = 0;
    std::uint32_t MaxStreams = 0;
    std::uint32_t VertexShaderVersion = 0;
    std::uint32_t PixelShaderVersion = 0;
    std::uint32_t NumSimultaneousRTs = 0;
};

struct D3DPRESENT_PARAMETERS
{
    std::uint32_t BackBufferWidth = 0;
    std::uint32_t BackBufferHeight = 0;
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
    std::uint32_t BackBufferCount = 0;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
    std::uint32_t MultiSampleQuality = 0;
    D3DSWAPEFFECT SwapEffect = static_cast<D3DSWAPEFFECT>(0);
    void* hDeviceWindow = nullptr;
    bool Windowed = false;
    bool EnableAutoDepthStencil = false;
    D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    std::uint32_t Flags = 0;
    std::uint32_t FullScreen_RefreshRateInHz = 0;
    std::uint32_t PresentationInterval = 0;
};

struct D3DVIEWPORT9
{
    std::uint32_t X = 0;
    std::uint32_t Y = 0;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    float MinZ = 0.0f;
    float MaxZ = 1.0f;
};

class IDirect3DDevice9
{
public:
    virtual ~IDirect3DDevice9() = default;
    // Whether the device can be drawn on now: D3D_OK, lost, lost but resettable, or broken.
    virtual HRESULT TestCooperativeLevel() = 0;
    // Brings a resettable device back.
    virtual HRESULT Reset() = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
};

// What the machine offers, adapter by adapter, and the factory of devices. Queries of an
// adapter ordinal at or beyond the adapter count answer D3DERR_INVALIDCALL.
class IDirect3D9
{
public:
    virtual ~IDirect3D9() = default;
    virtual std::uint32_t GetAdapterCount() = 0;
    virtual HRESULT GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t flags,
                                         D3DADAPTER_IDENTIFIER9* identifier) = 0;
    // Modes of one display format.
    virtual std::uint32_t GetAdapterModeCount(std::uint32_t adapter, D3DFORMAT format) = 0;
    virtual HRESULT EnumAdapterModes(std::uint32_t adapter, D3DFORMAT format, std::uint32_t mode,
                                     D3DDISPLAYMODE* out) = 0;
    // The desktop's current mode.
    virtual HRESULT GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* out) = 0;
    virtual HRESULT CheckDeviceType(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                    D3DFORMAT backBufferFormat, bool windowed) = 0;
    virtual HRESULT CheckDeviceFormat(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                      std::uint32_t usage, D3DRESOURCETYPE resourceType,
                                      D3DFORMAT checkFormat) = 0;
    // qualityLevels (may be null) receives the number of quality levels of the type.
    virtual HRESULT CheckDeviceMultiSampleType(std::uint32_t adapter, D3DDEVTYPE type,
                                               D3DFORMAT surfaceFormat, bool windowed,
                                               D3DMULTISAMPLE_TYPE multiSampleType,
                                               std::uint32_t* qualityLevels) = 0;
    virtual HRESULT CheckDepthStencilMatch(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                           D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) = 0;
    virtual HRESULT GetDeviceCaps(std::uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) = 0;
    // The caller owns the new device. The parameters may be adjusted (a back-buffer count
    // of 0 becomes 1).
    virtual HRESULT CreateDevice(std::uint32_t adapter, D3DDEVTYPE type, void* focusWindow,
                                 std::uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* parameters,
                                 IDirect3DDevice9** device) = 0;
};

// The adapter object, owned by the caller; null for any interface version but 32. It
// answers from the capability profile chosen when it was made (CapabilityProfile.h).
IDirect3D9* Direct3DCreate9(std::uint32_t sdkVersion);
