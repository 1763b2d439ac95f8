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

#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiSkinPartition.h"
#include "platform/d3d9/D3D9.h"

class NiD3DShaderDeclaration;
class NiD3DShaderInterface;
class NiDynamicEffectState;
class NiFloatPair;
class NiPropertySet;
class NiD3DPixelProgram;
class NiD3DVertexProgram;
class NiDX9AdapterDesc;
class NiDX9GroupData;
class NiDX9Direct3DTexture;
class NiDX9FormatEntry;
class NiDX9TextureManager;
class NiDX9TextureRenderTarget;
class NiPixelData;
class NiSourceTexture;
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
class NiShader;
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
    // Null begins the default frame-buffer target; the target becomes current when bound.
    bool BeginRenderTarget(NiDX9RenderTarget* target);
    // Ends drawing into the current target: the extra targets of a multiple-target pass are
    // unbound; the target stays current until the next BeginRenderTarget.
    void FinishRenderTarget();
    // Index 0 binds and makes current (false for null); other indices bind, or unbind for null.
    bool SetRenderTargetAt(std::uint32_t index, NiDX9RenderTarget* target);
    void ClearRenderTargetAt(std::uint32_t index);
    // Index 0 is SetRenderTargetTexture; false inside a scene or for a texture without data.
    bool SetRenderTargetTextureAt(std::uint32_t index, NiRenderedTexture* texture);
    // The target of one face of a cube texture; its depth surface is shared's when it has
    // one, else a new 16-bit one. Null when the face or the depth surface cannot be had.
    static NiDX9TextureRenderTarget* CreateRenderedTextureRendererData(IDirect3DCubeTexture9* cube,
                                                                       D3DCUBEMAP_FACES face,
                                                                       NiDX9RenderTarget* shared,
                                                                       IDirect3DDevice9* device);
    NiDX9StateCache* GetRenderState() const { return m_spRenderState; }
    NiDX9VertexBufferManager* GetVertexBufferManager() const { return m_spVBManager; }
    NiDX9IndexBufferManager* GetIndexBufferManager() const { return m_spIBManager; }
    NiDX9GeometryGroupManager* GetGeometryGroupManager() const { return m_pkGroupManager; }
    NiDX9GeometryGroup* GetStaticGroup() const { return m_pkStaticGroup; }
    NiDX9GeometryGroup* GetDynamicGroup() const { return m_pkDynamicGroup; }
    NiDX9LightManager* GetLightManager() const { return m_spLightManager; }

    // --- geometry packing ---------------------------------------------------------------------------
    // Packs data (or one skin partition of it) into its group data's streams and index
    // buffer: only what changed, unless forced. Without a declaration one fixed-function
    // stream is written. False when nothing could be packed.
    bool PackGeometryData(NiDX9GroupData* groupData, NiGeometryData* data, NiSkinInstance* skin,
                          NiD3DShaderDeclaration* declaration, std::uint32_t rendererValue, bool force);
    bool PackPartitionData(NiDX9GroupData* groupData, NiGeometryData* data, NiSkinInstance* skin,
                           NiSkinPartition::Partition* partition, NiD3DShaderDeclaration* declaration,
                           std::uint32_t rendererValue, bool force);
    bool PreloadGeometry(NiGeometry* geometry, std::uint32_t wrapMask, NiRendererSpecificProperty* specific,
                         std::uint32_t a, std::uint32_t b) override;
    // The shader geometry draws with: its own, else the default shader.
    NiD3DShaderInterface* ShaderFor(NiGeometry* geometry) const;
    NiD3DShaderInterface* GetDefaultShader() const { return m_spDefaultShader; }
    void BeginBatch(NiPropertySet* properties, NiDynamicEffectState* effects) override;
    void EndBatch() override;
    void BatchShape(NiTriShape* shape) override;
    void BatchStrips(NiTriStrips* strips) override;
    // Centre and radius of the object being drawn.
    const NiBoundSphere& GetCurrentBound() const { return m_kCurrentBound; }
    // Geometry draw calls made on the device so far: a pass compares the figure before and
    // after to learn whether it drew anything.
    std::uint32_t GetGeometryDrawCount() const { return m_uiGeometryDraws; }
    // The world bounds of the geometry drawn while a list is set: a pass that draws into a
    // target learns where its draws can have left pixels. Draws without a bound of their own
    // (particles, lines, screen polygons) mark the list unbounded.
    struct DrawnBounds
    {
        std::vector<NiBoundSphere> spheres;
        bool unbounded = false;
    };
    void SetDrawnBounds(DrawnBounds* bounds) { m_pDrawnBounds = bounds; }
    // Whether geometry's skin is drawn partition by partition on the device.
    bool UseHardwareSkinning(NiGeometry* geometry, NiShader* shader);
    // Entries queued for packing at the next BeginScene.
    std::size_t GetDeferredPackingCount() const;

    // --- texture formats and data ---------------------------------------------------------------
    // The four format tables: plain textures, render-target textures, cube textures and
    // render-target cube textures.
    enum FormatTable : std::uint32_t
    {
        TEX_PLAIN = 0,
        TEX_RENDERTARGET = 1,
        TEX_CUBE = 2,
        TEX_RENDERTARGET_CUBE = 3,
        TEX_TABLE_COUNT = 4,
    };
    // Fourteen slots, null where the device refuses the format.
    const NiDX9FormatEntry* const* GetFormatTable(std::uint32_t table) const;
    // The first present of entries 1, 0, 2, 4, 3, 5, and a white 4 x 4 image in it.
    const NiDX9FormatEntry* GetDefaultFormat(std::uint32_t table) const;
    NiPixelData* GetDefaultImage(std::uint32_t table) const;
    // The last colour render-target entry (14 when none); placeholders are stored in it.
    std::uint32_t GetDefaultRenderTargetIndex() const { return m_uiDefaultRenderTargetIndex; }
    const NiDX9FormatEntry* GetPlaceholderFormat() const;
    // The depth/stencil format that goes with render-target entry index.
    D3DFORMAT GetDefaultDepthFormat(std::uint32_t index) const;
    bool GetMipmapCubeMaps() const { return m_bMipmapCubeMaps; }
    // A 2 x 1 texture: a black texel, then a white one.
    NiSourceTexture* GetClipTexture() const { return m_spClipTexture; }
    NiDX9TextureManager* GetTextureManager() const { return m_spTextureManager; }
    // A rendered texture's data goes: it leaves the list and its target stops being current.
    void ForgetRenderedTexture(const NiTexture* texture, NiDX9RenderTarget* target);
    // An engine texture around a Direct3D texture (its reference is taken over), or null.
    NiRefPtr<NiDX9Direct3DTexture> WrapD3DTexture(IDirect3DBaseTexture9* texture);
    bool RewrapD3DTexture(NiTexture* wrapper, IDirect3DBaseTexture9* texture);
    // Drops the texture's device data at a device loss; a wrapper is re-pointed after the reset.
    void PurgeTexture(NiTexture* texture);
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
    bool PrepareSourceCubeMap(NiSourceCubeMap* cubeMap) override;
    void PreparePalette(NiPalette* palette) override;
    bool PrepareBltSource(NiBltSource* source) override;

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
    // The format tables and what is derived from them; freed again by FreeFormatTables.
    void BuildFormatTables();
    void FreeFormatTables();
    bool RestoreDeviceObjectsAfterReset();
    // Counts and index source of a group data from its geometry data or partition.
    static void SetPackingCounts(NiDX9GroupData& groupData, NiGeometryData& data,
                                 const NiSkinPartition::Partition* partition);
    // The streams and indices of one group data, as the packing steps 6 to 8 do them.
    bool PackStreams(NiDX9GroupData& groupData, NiGeometryData& data, NiSkinInstance* skin,
                     NiSkinPartition::Partition* partition, NiD3DShaderDeclaration* declaration,
                     std::uint32_t rendererValue, std::uint32_t marks, std::uint32_t streams);
    bool PackIndices(NiDX9GroupData& groupData, std::uint32_t marks);
    static std::uint32_t StreamCountOf(NiD3DShaderDeclaration* declaration);
    // Whether the group data was last packed for this declaration's layout.
    static bool PackedFor(const NiDX9GroupData& groupData, NiD3DShaderDeclaration* declaration);
    // Normals bit and texture-set count of the flag word.
    static void SetDataFlags(NiDX9GroupData& groupData, const NiGeometryData& data);
    bool UsesPureHardware() const { return !m_bSWVertex; }
    struct DrawArguments
    {
        NiGeometry* geometry = nullptr;
        NiSkinInstance* skin = nullptr;
        NiDX9GroupData* data = nullptr;
        NiPropertySet* properties = nullptr;
        NiDynamicEffectState* effects = nullptr;
        const NiPlacement* world = nullptr;
        const NiBoundSphere* bound = nullptr;
    };
    // The pass loop of one object; the answer of PreProcessPipeline when it refused.
    std::uint32_t DrawWithShader(NiD3DShaderInterface* shader, const DrawArguments& arguments, bool transforms);
    std::uint32_t DrawPartitions(NiD3DShaderInterface* shader, const DrawArguments& arguments);
    // PreProcessPipeline, ConfigurePipeline, body once a pass after SetupRenderingPass,
    // FinishPipeline; the answer of PreProcessPipeline when it refused.
    using PassBody = void (NiDX9Renderer::*)(NiD3DShaderInterface*, const DrawArguments&, const void*);
    std::uint32_t RunPassLoop(NiD3DShaderInterface* shader, const DrawArguments& arguments, PassBody body,
                              const void* context);
    void DrawSingle(NiD3DShaderInterface* shader, const DrawArguments& arguments, const void* transforms);
    void DrawEachPartition(NiD3DShaderInterface* shader, const DrawArguments& arguments, const void*);
    void DrawBatchEntries(NiD3DShaderInterface* shader, const DrawArguments& arguments, const void* entries);
    // One object (or partition) within a pass: transforms, buffers, programs, the draw.
    void DrawEntry(NiD3DShaderInterface* shader, const DrawArguments& arguments,
                   NiSkinPartition::Partition* partition, bool transforms);
    // The default shader leaves out partitions that need more blend matrices than the device has.
    bool SkipsPartition(NiD3DShaderInterface* shader, const NiSkinPartition::Partition& partition) const;
    void DrawPrimitives(const NiDX9GroupData& groupData);
    void CommitConstants();
    std::uint32_t DrawGeometry(NiGeometry* geometry);
    void BatchGeometry(NiGeometry* geometry);
    // Group data in the static or dynamic group (per partition for hardware skinning).
    NiDX9GroupData* PrepareGroupData(NiGeometry* geometry, NiShader* shader, bool& hardware);
    bool RepackScreenTexture(NiScreenTexture& texture, NiDX9GroupData& groupData);
    // The vertex layout geometry's shader asks for, or null for the fixed-function one.
    NiD3DShaderDeclaration* DeclarationOf(NiGeometry* geometry);
    // Queues one group data's streams for the next BeginScene; false when a stream cannot
    // be had.
    bool QueuePacking(NiDX9GroupData& groupData, NiGeometryData& data, NiSkinInstance* skin,
                      NiSkinPartition::Partition* partition, NiD3DShaderDeclaration* declaration,
                      std::uint32_t rendererValue, std::uint32_t a, std::uint32_t b);
    // First step of BeginScene: every queued buffer locked once, its entries packed.
    void PackDeferredGeometry();
    // Takes the entries of data (or of one partition) off the queue.
    void RemoveDeferredEntries(NiDX9GroupData* groupData);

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
    NiRefPtr<NiDX9TextureManager> m_spTextureManager;

    NiDX9FormatEntry* m_apkFormats[TEX_TABLE_COUNT][14] = {};
    const NiDX9FormatEntry* m_apkDefaultFormats[TEX_TABLE_COUNT] = {};
    NiRefPtr<NiPixelData> m_aspDefaultImages[TEX_TABLE_COUNT];
    D3DFORMAT m_aeDepthFormats[14] = {};
    std::uint32_t m_uiDefaultRenderTargetIndex = 14;
    NiRefPtr<NiSourceTexture> m_spClipTexture;
    std::vector<NiRenderedTexture*> m_kRenderedTextures;

    NiRefPtr<NiD3DShaderInterface> m_spDefaultShader;
    NiBoundSphere m_kCurrentBound;
    std::uint32_t m_uiGeometryDraws = 0;
    DrawnBounds* m_pDrawnBounds = nullptr;
    struct BatchEntry
    {
        NiGeometry* geometry;
        NiSkinPartition::Partition* partition;
        NiDX9GroupData* data;
    };
    std::vector<BatchEntry> m_kBatch;
    NiRefPtr<NiPropertySet> m_spBatchProperties;
    NiRefPtr<NiDynamicEffectState> m_spBatchEffects;
    NiRefPtr<NiD3DShaderInterface> m_spBatchShader;
    NiRefPtr<NiPropertySet> m_spScreenTextureProperties;
    std::vector<float> m_kScreenPositions;
    std::vector<NiColorA> m_kScreenColors;
    std::vector<NiFloatPair> m_kScreenUVs;
    std::vector<std::uint16_t> m_kScreenIndices;

    struct DeferredPack
    {
        NiGeometryData* m_pkData;
        NiSkinInstance* m_pkSkin;
        NiSkinPartition::Partition* m_pkPartition;
        NiD3DShaderDeclaration* m_pkDeclaration;
        std::uint32_t m_uiRendererValue;
        std::uint32_t m_uiA; // stored, never read
        std::uint32_t m_uiB;
        std::uint32_t m_uiStream;
        NiDX9GroupData* m_pkGroupData;
    };
    // Vertex buffer -> the entries writing into it, in queue order.
    std::vector<std::pair<IDirect3DVertexBuffer9*, std::vector<DeferredPack>>> m_kDeferredPacking;
    std::vector<NiRenderedTexture*> m_kRenderedAcrossReset;

    std::vector<std::pair<LostDeviceNotifyFunc, void*>> m_lostCallbacks;
    std::vector<std::pair<ResetNotifyFunc, void*>> m_resetCallbacks;
};
