#pragma once
// The Direct3D 9 renderer: creates its device from the description of the adapters,
// deriving the presentation parameters from the creation arguments and stepping down the
// kinds of vertex processing until a device is made. It keeps the lost-device and reset
// listeners and runs a device reset. The renderer slots that draw, clear, present and
// prepare textures answer as a renderer without a device does (false, null, nothing)
// until drawing is built on the device.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/main/NiRenderer.h"
#include "platform/d3d9/D3D9.h"

class NiDX9AdapterDesc;
class NiDX9AdapterList;
class NiDX9DeviceDesc;

class NiDX9Renderer : public NiRenderer
{
    NI_DECLARE_CLASS_INFO

public:
    using LostDeviceNotifyFunc = bool (*)(void* data);
    using ResetNotifyFunc = bool (*)(bool before, void* data);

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

    static const char* GetLastErrorString();
    // Keeps at most 255 characters; null empties the text.
    static void SetLastErrorText(const char* text);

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
    const D3DPRESENT_PARAMETERS& GetPresentParameters() const { return m_kPresentParams; }
    const CreationArguments& GetCreationArguments() const { return m_kArguments; }
    D3DDEVTYPE GetDeviceType() const { return m_eDeviceType; }
    std::uint32_t GetBehaviourFlags() const { return m_uBehaviourFlags; }

    // Append a listener; the result is its index in its list.
    std::uint32_t AddLostDeviceHandler(LostDeviceNotifyFunc function, void* data);
    std::uint32_t AddResetHandler(ResetNotifyFunc function, void* data);
    const std::vector<std::pair<LostDeviceNotifyFunc, void*>>& GetLostDeviceHandlers() const
    {
        return m_lostDeviceHandlers;
    }
    const std::vector<std::pair<ResetNotifyFunc, void*>>& GetResetHandlers() const { return m_resetHandlers; }

    // Tells the reset listeners before, resets the device and, when that worked, tells
    // them after. False when there is no device or the device refused.
    bool ResetDevice();

    // Tests put their own device in; the renderer takes over its reference.
    void SetD3DDevice(std::unique_ptr<IDirect3DDevice9> device);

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
    void SetClearColorA(const NiColorA& color) override;
    void SetClearColor(const NiColor& color) override;
    void GetClearColor(NiColorA& color) const override;
    bool PreloadTexture(NiTexture* texture) override;
    bool ReleaseAllTextureData(std::uint32_t unused) override;
    bool ReleaseTextureData(NiTexture* texture) override;
    bool SetSkippedMipLevels(std::uint32_t count) override;
    std::uint32_t GetSkippedMipLevels() const override;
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

    CreationArguments m_kArguments;
    d3d9::UniquePtr<IDirect3DDevice9> m_pDevice;
    D3DCAPS9 m_kCaps;
    D3DPRESENT_PARAMETERS m_kPresentParams;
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
    std::vector<std::pair<LostDeviceNotifyFunc, void*>> m_lostDeviceHandlers;
    std::vector<std::pair<ResetNotifyFunc, void*>> m_resetHandlers;
};
