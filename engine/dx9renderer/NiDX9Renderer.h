#pragma once
// The Direct3D 9 renderer: creates its device from the description of the adapters,
// deriving the presentation parameters from the creation arguments and stepping down the
// kinds of vertex processing until a device is made; builds its frame-buffer target, buffer
// managers and geometry groups on it; runs frames and the view; notices a lost device at
// its entry points, resets it with its callbacks around the reset, and re-creates it with
// new settings. Drawing slots and texture preparation answer as a renderer without them
// does (nothing, false, null) until they are built on the device.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSkinPartition.h"
#include "platform/d3d9/D3D9.h"

class NiD3DPixelProgram;
class NiD3DShaderInterface;
class NiD3DVertexProgram;
class NiDX9AdapterDesc;
class NiDX9AdapterList;
class NiDX9DeviceDesc;
class NiDX9FrameBufferTarget;
class NiDX9GeometryGroup;
class NiDX9GeometryGroupManager;
class NiDX9IndexBufferManager;
class NiDX9LightManager;
class NiDX9RenderTarget;
class NiDX9StateCache;
class NiDX9VertexBufferManager;
class NiPlacement;
class NiSkinInstance;

class NiDX9Renderer : public NiRenderer
{
    NI_DECLARE_CLASS_INFO

public:
    using LostDeviceNotifyFunc = bool (*)(void* data);
    using ResetNotifyFunc = bool (*)(bool before, void* data);

    // Answers of Recreate.
    enum RecreateStatus : std::uint32_t
    {
        RECREATE_FAILED = 0,
        RECREATE_KEPT_OLD_SETTINGS = 1,
        RECREATE_OK = 2,
    };

    // Creation flags.
    enum : std::uint32_t
    {
        USE_NOZBUFFER = 1,
        USE_FULLSCREEN = 4,
        USE_STENCIL = 8,
        USE_16BITBUFFERS = 16,
        USE_MULTITHREADED = 32,
        USE_FPU_PRESERVE = 64,
    };
    // Device types: HAL with pure, hardware, mixed or software vertex processing, then REF
    // with software, hardware or mixed.
    enum : std::uint32_t
    {
        DEVDESC_PURE = 0,
        DEVDESC_HAL_HWVERTEX = 1,
        DEVDESC_HAL_MIXEDVERTEX = 2,
        DEVDESC_HAL_SWVERTEX = 3,
        DEVDESC_REF = 4,
        DEVDESC_REF_HWVERTEX = 5,
        DEVDESC_REF_MIXEDVERTEX = 6,
    };

    // The fourteen creation arguments, as given.
    struct CreationArguments
    {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t flags = 0;
        void* deviceWindow = nullptr;
        void* focusWindow = nullptr;
        std::uint32_t adapter = 0;
        std::uint32_t deviceType = 0;
        std::uint32_t frameBufferFormat = 0;
        std::uint32_t depthStencilFormat = 0;
        std::uint32_t presentationInterval = 0;
        std::uint32_t swapEffect = 0;
        std::uint32_t frameBufferMode = 0;
        std::uint32_t backBufferCount = 0;
        std::uint32_t refreshRate = 0;
    };

    // Null on failure; GetLastErrorString tells why.
    static NiDX9Renderer* Create(std::uint32_t width, std::uint32_t height, std::uint32_t flags,
                                 void* deviceWindow, void* focusWindow, std::uint32_t adapter,
                                 std::uint32_t deviceType, std::uint32_t frameBufferFormat,
                                 std::uint32_t depthStencilFormat, std::uint32_t presentationInterval,
                                 std::uint32_t swapEffect, std::uint32_t frameBufferMode,
                                 std::uint32_t backBufferCount, std::uint32_t refreshRate);
    ~NiDX9Renderer() override;

    // The description of the machine's adapters, built on first use; null when Direct3D
    // cannot be had.
    static const NiDX9AdapterList* GetAdapterInfo();
    // The process-wide adapter object the renderers are made with, or null.
    static IDirect3D9* GetD3DObject();
    // Display formats the adapter description lists modes of.
    static void AddDisplayFormat(D3DFORMAT format);
    static const std::vector<D3DFORMAT>& GetDisplayFormats();
    // The library's end: drops the adapter object and the description and empties the
    // display-format list.
    static void LibraryShutdown();

    // Engine frame-buffer formats 1 to 11 are Direct3D formats 20 to 30; else 0.
    static D3DFORMAT FrameBufferFormatToD3D(int frameBufferFormat);
    static int D3DToFrameBufferFormat(D3DFORMAT format);
    // Bits per pixel of a display format: 0 for none, -1 for a format not known.
    static std::int32_t ModeBitsPerPixel(D3DFORMAT format);
    // Bits per pixel of a surface format; 0 for a format without whole bits.
    static std::uint32_t BitsPerFormat(D3DFORMAT format);
    // Whether the last renderer made has a depth buffer of 16 bits or fewer.
    static bool Is16BitDepth();

    // Sampling tables the default shader reads: address modes (U, V) by clamp mode 0-3,
    // filters (mag, min, mip) by filter mode 0-5, and the projected-transform flags.
    static std::uint32_t GetAddressMode(std::uint32_t clamp, bool v);
    static std::uint32_t GetFilter(std::uint32_t filter, std::uint32_t which);
    static std::uint32_t GetProjectedTextureFlags();

    static const char* GetLastErrorString();
    // Keeps at most 255 characters; null empties the text.
    static void SetLastErrorText(const char* text);

    // The device made with new settings (same adapter and device type); see RecreateStatus.
    std::uint32_t Recreate(std::uint32_t width, std::uint32_t height, std::uint32_t flags, void* deviceWindow,
                           std::uint32_t frameBufferFormat, std::uint32_t depthStencilFormat,
                           std::uint32_t presentationInterval, std::uint32_t swapEffect,
                           std::uint32_t frameBufferMode, std::uint32_t backBufferCount, std::uint32_t refreshRate);

    // Null until a device exists.
    IDirect3DDevice9* GetD3DDevice() const { return m_pDevice.get(); }
    std::uint32_t GetWidth() const { return m_uWidth; }
    std::uint32_t GetHeight() const { return m_uHeight; }
    // "adapter (type-behaviour)", as GetDeviceDescription.
    const char* GetDriverDescription() const { return m_acDeviceDesc; }
    const char* GetDeviceDescription() override;
    const char* GetBehaviourText() const { return m_acBehaviour; }
    const D3DCAPS9& GetDeviceCaps() const { return m_kCaps; }
    std::uint32_t GetCapabilityFlags() const override { return m_uCapabilityFlags; }
    // Those of the default frame-buffer target.
    const D3DPRESENT_PARAMETERS& GetPresentParameters() const;
    const CreationArguments& GetCreationArguments() const { return m_kArguments; }
    D3DDEVTYPE GetDeviceType() const { return m_eDeviceType; }
    std::uint32_t GetBehaviourFlags() const { return m_uBehaviourFlags; }
    bool UsesSoftwareVertexProcessing() const { return m_bSWVertex && !m_bMixedVertex; }
    bool UsesMixedVertexProcessing() const { return m_bMixedVertex; }
    // Limits read from the caps at creation.
    std::uint32_t GetMaxTextureBlendStages() const { return m_uiMaxTextureBlendStages; }
    std::uint32_t GetMaxSimultaneousTextures() const { return m_uiMaxSimultaneousTextures; }
    std::uint32_t GetMaxSamplers() const { return m_uiMaxSamplers; }
    std::uint32_t GetMaxStreams() const { return m_uiMaxStreams; }
    std::uint32_t GetMaxRenderTargets() const { return m_uiMaxRenderTargets; }
    // Shader versions: maximum, minimum and current, pixel, vertex and user, then the
    // platform flags.
    std::uint32_t GetPixelShaderVersion(std::uint32_t which) const { return m_auiPixelVersion[which % 3]; }
    std::uint32_t GetVertexShaderVersion(std::uint32_t which) const { return m_auiVertexVersion[which % 3]; }
    std::uint32_t GetUserVersion(std::uint32_t which) const { return m_auiUserVersion[which % 3]; }
    std::uint32_t GetPlatformFlags() const { return 2; }

    // Append a callback; the result is its index in its list.
    std::uint32_t AddLostCallback(LostDeviceNotifyFunc function, void* data);
    std::uint32_t AddResetCallback(ResetNotifyFunc function, void* data);
    const std::vector<std::pair<LostDeviceNotifyFunc, void*>>& GetLostCallbacks() const { return m_lostCallbacks; }
    const std::vector<std::pair<ResetNotifyFunc, void*>>& GetResetCallbacks() const { return m_resetCallbacks; }

    // Gives up every device object, resets the device with the default target's parameters
    // and rebuilds them, with the reset callbacks told before and after. False when the
    // device or a callback refused.
    bool ResetDevice();
    bool IsDeviceLost() const { return m_bDeviceLost; }
    std::uint32_t GetResetCounter() const { return m_uiResetCounter; }

    // Tests put their own device in; the renderer takes over its reference.
    void SetD3DDevice(std::unique_ptr<IDirect3DDevice9> device);

    // --- frames and view ----------------------------------------------------------------------
    bool IsInScene() const { return m_bInScene; }
    // Makes the transform the current world transform (on the device when asked).
    void SetModelTransform(const NiPlacement& transform, bool apply = true);
    // The world matrices of one hardware-skinned partition: its first four palette bones
    // from the skin's bone matrices (world-matrix layout).
    void SetBoneWorldTransforms(NiSkinInstance* skin, const NiSkinPartition::Partition& partition,
                                const NiPlacement& transform);
    // The skin's bone matrices, once per frame. Layout 4: a 4 x 4 matrix per bone, as the
    // world matrices take them, or, in world space, as shader constants; any other layout
    // three constant rows per bone. keepSkinToWorld also keeps the skin-to-world matrix.
    void UpdateBoneMatrices(NiSkinInstance* skin, const NiPlacement& geometryWorld, bool worldSpace,
                            std::uint32_t layout, bool keepSkinToWorld);
    D3DCOLOR GetClearColorValue() const { return m_uiClearColor; }
    float GetClearDepth() const { return m_fClearDepth; }
    std::uint32_t GetClearStencil() const { return m_uiClearStencil; }
    const D3DMATRIX& GetWorldMatrix() const { return m_kWorld; }
    const D3DMATRIX& GetViewMatrix() const { return m_kView; }
    const D3DMATRIX& GetInverseViewMatrix() const { return m_kInvView; }
    const D3DMATRIX& GetProjectionMatrix() const { return m_kProj; }
    const D3DMATRIX& GetIdentityMatrix() const { return m_kIdentity; }
    const D3DMATRIX& GetPixelMappingMatrix() const { return m_kPixelMapping; }
    const D3DMATRIX& GetScreenToClipMatrix() const { return m_kScreenToClip; }
    const D3DVIEWPORT9& GetViewport() const { return m_kViewport; }
    const NiPoint3& GetCameraLocation() const { return m_kCamLocation; }
    const NiPoint3& GetModelCameraRight() const { return m_kModelCamRight; }
    const NiPoint3& GetModelCameraUp() const { return m_kModelCamUp; }
    float GetNearDepth() const { return m_fNearDepth; }
    float GetDepthRange() const { return m_fDepthRange; }

    // --- targets and managers -------------------------------------------------------------------
    NiDX9FrameBufferTarget* GetDefaultTarget() const { return m_pkDefaultTarget; }
    NiDX9RenderTarget* GetCurrentTarget() const { return m_pkCurrentTarget; }
    NiDX9StateCache* GetRenderState() const { return m_spRenderState; }
    NiDX9VertexBufferManager* GetVertexBufferManager() const { return m_spVBManager; }
    NiDX9IndexBufferManager* GetIndexBufferManager() const { return m_spIBManager; }
    NiDX9GeometryGroupManager* GetGeometryGroupManager() const { return m_pkGroupManager; }
    NiDX9GeometryGroup* GetStaticGroup() const { return m_pkStaticGroup; }
    NiDX9GeometryGroup* GetDynamicGroup() const { return m_pkDynamicGroup; }
    NiDX9LightManager* GetLightManager() const { return m_spLightManager; }

    // --- shaders and programs -------------------------------------------------------------------
    // The shaders bound to this renderer (not counted), newest first; a shader is listed once.
    void RegisterShader(NiD3DShaderInterface* shader);
    // Unbinds the shader and takes it off the list.
    void UnregisterShader(NiD3DShaderInterface* shader);
    // The same after the shader released its device objects.
    void ReleaseShader(NiD3DShaderInterface* shader);
    void ReleaseAllShaders();
    bool IsShaderRegistered(const NiD3DShaderInterface* shader) const;
    // No program of that kind in the state cache, the program's Direct3D shader released.
    void DropVertexProgram(NiD3DVertexProgram* program);
    void DropPixelProgram(NiD3DPixelProgram* program);

    // --- renderer slots ------------------------------------------------------------------------
    const NiPixelLayout* FindTextureFormat(const NiTexture::FormatPrefs& prefs) override;
    bool SetRenderTargetTexture(NiRenderedTexture* texture) override;
    bool PresentFrame() override;
    bool ClearTarget(const NiViewRect* rect, std::uint32_t flags) override;
    std::uint32_t GetTargetWidth() const override;
    std::uint32_t GetTargetHeight() const override;
    std::uint32_t GetTargetBitDepth() const override;
    NiPixelData* CaptureFrameBufferPixels(const NiPixelRect* rect) override;
    void BlitToTarget(NiBltSource* source, const NiPixelRect* rect, std::uint32_t x, std::uint32_t y) override;
    bool GetWindingSwap() const override;
    bool SetWindingSwap(bool swap) override;
    bool SetUseWBuffer(bool use) override;
    float GetFarFogAmount() const override;
    void SetFarFogAmount(float amount) override;
    void SetClearDepth(float depth) override;
    void SetClearColorA(const NiColorA& color) override;
    void SetClearColor(const NiColor& color) override;
    void GetClearColor(NiColorA& color) const override;
    void SetClearStencil(std::uint32_t stencil) override;
    bool PreloadTexture(NiTexture* texture) override;
    bool ReleaseAllTextureData(std::uint32_t unused) override;
    bool ReleaseTextureData(NiTexture* texture) override;
    bool SetSkippedMipLevels(std::uint32_t count) override;
    std::uint32_t GetSkippedMipLevels() const override;
    void BeginScene() override;
    void EndScene() override;
    void SetViewCamera(const NiPoint3& location, const NiPoint3& direction, const NiPoint3& up, const NiPoint3& right,
                       const NiViewFrustum& frustum, const NiViewRect& viewport, const NiPlaneEq* clipPlane) override;
    void DrawShape(NiTriShape* shape) override;
    void DrawStrips(NiTriStrips* strips) override;
    void DrawParticles(NiParticles* particles) override;
    void DrawLines(NiLines* lines) override;
    void DrawScreenPolygon(NiScreenPolygon* polygon) override;
    void DrawScreenTexture(NiScreenTexture* texture) override;
    void DropGeometryData(NiGeometryData* data) override;
    void DropMaterialData(NiMaterialProperty* material) override;
    void DropEffectData(NiDynamicEffect* effect) override;
    void DropScreenTextureData(NiScreenTexture* texture) override;
    void DropSkinPartitionData(NiSkinPartition* partition) override;
    void DropSkinInstanceData(NiSkinInstance* skin) override;
    void DropScreenPolygonData(NiScreenPolygon* polygon) override;
    bool PrepareSourceTexture(NiSourceTexture* texture) override;
    bool PrepareRenderedTexture(NiRenderedTexture* texture) override;
    void PreparePalette(NiPalette* palette) override;

private:
    NiDX9Renderer();

    bool Initialize(const CreationArguments& arguments);
    // Maps an engine device type to the Direct3D one and its vertex processing.
    bool SelectDeviceType(std::uint32_t deviceType);
    bool FillPresentParameters(const NiDX9DeviceDesc& device, D3DPRESENT_PARAMETERS& parameters);
    bool CheckCaps();
    void UpdateBehaviourText();
    // Builds what lives on the device: targets, caches, managers, groups.
    bool CreateDeviceObjects();
    // Whether the device can be drawn on now; resets it when it asks for that.
    bool TestDevice();
    void ReleaseDeviceObjectsForReset();
    bool RestoreDeviceObjectsAfterReset();

    CreationArguments m_kArguments;
    std::vector<NiD3DShaderInterface*> m_kShaders;
    d3d9::UniquePtr<IDirect3DDevice9> m_pDevice;
    D3DCAPS9 m_kCaps;
    D3DPRESENT_PARAMETERS m_kPresentParams; // those the device was made with
    const NiDX9AdapterDesc* m_pkAdapterDesc = nullptr;
    const NiDX9DeviceDesc* m_pkDeviceDesc = nullptr;
    D3DDEVTYPE m_eDeviceType = D3DDEVTYPE_HAL;
    std::uint32_t m_uBehaviourFlags = 0;
    std::uint32_t m_uCapabilityFlags = 0;
    bool m_bSWVertex = false;
    bool m_bMixedVertex = false;
    std::uint32_t m_uWidth = 0;
    std::uint32_t m_uHeight = 0;
    char m_acDeviceDesc[512] = {};
    char m_acBehaviour[32] = {};

    std::uint32_t m_uiMaxVertexBlendMatrices = 0;
    std::uint32_t m_uiMaxStreams = 0;
    std::uint32_t m_uiMaxTextureBlendStages = 0;
    std::uint32_t m_uiMaxSimultaneousTextures = 0;
    std::uint32_t m_uiMaxSamplers = 0;
    bool m_bMipmapCubeMaps = false;
    std::uint32_t m_uiMaxRenderTargets = 0;
    bool m_bIndependentBitDepths = false;
    bool m_bPostPixelShaderBlending = false;
    std::uint32_t m_auiPixelVersion[3] = {};
    std::uint32_t m_auiVertexVersion[3] = {};
    std::uint32_t m_auiUserVersion[3] = {};

    D3DCOLOR m_uiClearColor = 0xFF808080u;
    float m_fClearDepth = 1.0f;
    std::uint32_t m_uiClearStencil = 0;
    bool m_bInScene = false;
    bool m_bDeviceLost = false;
    std::uint32_t m_uiResetCounter = 0;

    NiPoint3 m_kCamLocation;
    NiPoint3 m_kCamDirection;
    NiPoint3 m_kCamUp{0.0f, 1.0f, 0.0f};
    NiPoint3 m_kCamRight{1.0f, 0.0f, 0.0f};
    NiPoint3 m_kModelCamUp{0.0f, 1.0f, 0.0f};
    NiPoint3 m_kModelCamRight{1.0f, 0.0f, 0.0f};
    float m_fNearDepth = 0.1f;
    float m_fDepthRange = 100.0f;
    D3DMATRIX m_kIdentity;
    D3DMATRIX m_kWorld;
    D3DMATRIX m_kView;
    D3DMATRIX m_kInvView;
    D3DMATRIX m_kProj;
    D3DMATRIX m_kPixelMapping;
    D3DMATRIX m_kScreenToClip;
    D3DVIEWPORT9 m_kViewport;

    std::vector<std::pair<void*, NiDX9FrameBufferTarget*>> m_kWindowTargets;
    NiDX9FrameBufferTarget* m_pkDefaultTarget = nullptr;
    NiDX9RenderTarget* m_pkCurrentTarget = nullptr;

    NiRefPtr<NiDX9StateCache> m_spRenderState;
    NiRefPtr<NiDX9VertexBufferManager> m_spVBManager;
    NiRefPtr<NiDX9IndexBufferManager> m_spIBManager;
    NiDX9GeometryGroupManager* m_pkGroupManager = nullptr;
    NiDX9GeometryGroup* m_pkStaticGroup = nullptr;
    NiDX9GeometryGroup* m_pkDynamicGroup = nullptr;
    NiRefPtr<NiDX9LightManager> m_spLightManager;

    std::vector<std::pair<LostDeviceNotifyFunc, void*>> m_lostCallbacks;
    std::vector<std::pair<ResetNotifyFunc, void*>> m_resetCallbacks;
};
