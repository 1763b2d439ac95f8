#pragma once
// The device that draws nothing: what tests and headless runs use. Its resources are real
// memory (a lock gives the bytes, a render target keeps what was last cleared into it, a
// surface update copies), it checks its calls as a strict driver would and answers
// D3DERR_INVALIDCALL where one would refuse, and it keeps a transcript of every call
// (D3DTranscript.h). Objects are named by kind and number in the order they are made:
// TEX, CUBE, SURF, VB, IB, DECL, VS, PS; a texture's levels are "TEX1.0", "TEX1.1", a cube
// texture's "CUBE1.<face>.<level>", the back buffers "BB0" to "BB2", the automatic
// depth/stencil surface "ZB0". AddRef and Release are not recorded, except the Release
// that destroys an object.
//
// Its cooperative level is what a test sets or what the fault plan's script says; Reset
// works only on a device that reports D3DERR_DEVICENOTRESET (or D3D_OK) and refuses while
// default-pool resources or references to the back buffers and the depth surface are held.
// Queries of states (GetRenderState and the like) answer what was set, or the starting values
// every device begins with, and are not written: they change nothing.
// A device made with D3DCREATE_MULTITHREADED serialises its calls.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DDefaultStates.h"
#include "platform/d3d9/D3DFaultPlan.h"
#include "platform/d3d9/D3DObject.h"
#include "platform/d3d9/D3DTranscript.h"
#include "platform/d3d9/DeviceCallLock.h"

class RecordingDirect3D9;
class RecordingIndexBuffer;
class RecordingSurface;
class RecordingVertexBuffer;
class RecordingVertexDeclaration;

class RecordingDevice : public D3DObject<IDirect3DDevice9>
{
public:
    // The kinds of object, and the first word of their names.
    enum class Kind : std::uint8_t
    {
        Texture,
        CubeTexture,
        Surface,
        VertexBuffer,
        IndexBuffer,
        Declaration,
        VertexShader,
        PixelShader,
        Count,
    };

    // A device of no adapter: no back buffer, empty caps (tests that need only a device).
    RecordingDevice();
    // The adapter (may be null) gets one more reference for the device's life.
    RecordingDevice(RecordingDirect3D9* adapter, std::uint32_t adapterOrdinal, D3DDEVTYPE type,
                    const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters,
                    std::uint32_t behaviorFlags, const D3DFaultPlan& faults);

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const win32::RECT* sourceRect, const win32::RECT* destRect, void* destWindow,
                    const void* dirtyRegion) override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;

    HRESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                          std::uint32_t usage, D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture,
                          void** sharedHandle) override;
    HRESULT CreateCubeTexture(std::uint32_t edgeLength, std::uint32_t levels, std::uint32_t usage,
                              D3DFORMAT format, D3DPOOL pool, IDirect3DCubeTexture9** texture,
                              void** sharedHandle) override;
    HRESULT CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, void** sharedHandle) override;
    // Recorded as CreateVertexBuffer: the transcript shows calls, not whose memory it is.
    HRESULT CreateVertexBufferOver(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                                   std::shared_ptr<void> memory, IDirect3DVertexBuffer9** buffer) override;
    HRESULT CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, void** sharedHandle) override;
    HRESULT CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                      D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality, bool discard,
                                      IDirect3DSurface9** surface, void** sharedHandle) override;
    HRESULT CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DSurface9** surface,
                                        void** sharedHandle) override;
    HRESULT UpdateSurface(IDirect3DSurface9* source, const win32::RECT* sourceRect,
                          IDirect3DSurface9* destination, const win32::POINT* destPoint) override;
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                    IDirect3DVertexDeclaration9** declaration) override;
    HRESULT CreateVertexShader(const std::uint32_t* function, IDirect3DVertexShader9** shader) override;
    HRESULT CreatePixelShader(const std::uint32_t* function, IDirect3DPixelShader9** shader) override;

    HRESULT SetRenderTarget(std::uint32_t index, IDirect3DSurface9* surface) override;
    HRESULT GetRenderTarget(std::uint32_t index, IDirect3DSurface9** surface) override;
    HRESULT GetBackBuffer(std::uint32_t swapChain, std::uint32_t index, D3DBACKBUFFER_TYPE type,
                          IDirect3DSurface9** surface) override;
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination) override;
    HRESULT StretchRect(IDirect3DSurface9* source, const win32::RECT* sourceRect, IDirect3DSurface9* destination,
                        const win32::RECT* destRect, std::uint32_t filter) override;
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) override;

    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR color, float z,
                  std::uint32_t stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
    HRESULT SetScissorRect(const win32::RECT* rect) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT SetLight(std::uint32_t index, const D3DLIGHT9* light) override;
    HRESULT LightEnable(std::uint32_t index, bool enable) override;

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) override;
    HRESULT SetTexture(std::uint32_t sampler, IDirect3DBaseTexture9* texture) override;
    HRESULT SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                 std::uint32_t value) override;
    HRESULT SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value) override;
    HRESULT SetSoftwareVertexProcessing(bool software) override;
    bool GetSoftwareVertexProcessing() override;
    HRESULT SetNPatchMode(float segments) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) override;
    HRESULT GetTexture(std::uint32_t sampler, IDirect3DBaseTexture9** texture) override;
    HRESULT GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                 std::uint32_t* value) override;
    HRESULT GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t* value) override;
    // One lock for all of them.
    void GetStates(const D3DSTATEKEY* keys, std::uint32_t count, std::uint32_t* values, bool* known) override;
    HRESULT GetFVF(std::uint32_t* fvf) override;
    HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) override;
    HRESULT GetVertexShader(IDirect3DVertexShader9** shader) override;
    HRESULT GetPixelShader(IDirect3DPixelShader9** shader) override;

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                          std::uint32_t primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex, std::uint32_t minIndex,
                                 std::uint32_t vertexCount, std::uint32_t startIndex,
                                 std::uint32_t primitiveCount) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                            std::uint32_t stride) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT SetFVF(std::uint32_t fvf) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT SetVertexShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count) override;
    HRESULT SetVertexShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                     std::uint32_t count) override;
    HRESULT SetVertexShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                     std::uint32_t count) override;
    HRESULT SetStreamSource(std::uint32_t stream, IDirect3DVertexBuffer9* buffer, std::uint32_t offset,
                            std::uint32_t stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT SetPixelShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count) override;
    HRESULT SetPixelShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                    std::uint32_t count) override;
    HRESULT SetPixelShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                    std::uint32_t count) override;

    // --- for tests ----------------------------------------------------------------------------
    // Sets the cooperative level directly: D3D_OK, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET
    // or D3DERR_DRIVERINTERNALERROR.
    void SetCooperativeLevel(HRESULT level);
    // Replaces the device's fault plan and starts its counts and script anew.
    void SetFaultPlan(const D3DFaultPlan& faults);
    int GetResetCount() const { return m_resetCount; }
    const D3DPRESENT_PARAMETERS& GetPresentParameters() const { return m_parameters; }
    std::uint32_t GetBehaviorFlags() const { return m_behaviorFlags; }
    // The transcript: its lines, a note, the mode (text or counting) and the call counts.
    const std::vector<std::string>& GetTranscript() const { return m_transcript.GetLines(); }
    D3DTranscript& Transcript() { return m_transcript; }
    void AddNote(std::string_view text);
    // The transcript line of D3DPERF_SetMarker.
    void SetMarker(D3DCOLOR colour, const char16_t* name);
    // The surface bound at a render-target index, or null (no reference is added).
    IDirect3DSurface9* PeekRenderTarget(std::uint32_t index) const;
    // Live objects of the device: those a leak check expects to be gone.
    std::vector<std::string> GetLiveObjects() const;

    // --- for the device's own objects ---------------------------------------------------------
    // Names the next object of a kind ("VB3"). Enter registers an object (standalone: one
    // that holds its own reference to the device); Leave forgets it and every binding to it.
    std::string NextName(Kind kind);
    // Null memory: the buffer's own.
    HRESULT MakeVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                             IDirect3DVertexBuffer9** buffer, void** sharedHandle, std::shared_ptr<void> memory);
    void Enter(IUnknown* object, Kind kind, const std::string* name, bool defaultPool, bool standalone);
    void Leave(IUnknown* object);
    // Holds the device for a call when it is multithreaded.
    DeviceCallGuard Guard() const { return DeviceCallGuard(m_multithreaded ? &m_lock : nullptr); }
    // Counts a lock call; true when the fault plan makes it fail.
    bool NextLockFails();

protected:
    // Destroyed by its last Release (a test device of its own may also be owned directly).
    ~RecordingDevice() override;

private:
    using Line = D3DTranscript::Line;
    struct Entry
    {
        Kind kind;
        const std::string* name;
        bool defaultPool;
        bool standalone;
    };
    struct Stream
    {
        RecordingVertexBuffer* buffer = nullptr;
        std::uint32_t offset = 0;
        std::uint32_t stride = 0;
    };
    static constexpr std::uint32_t kMaxStreams = 16;
    static constexpr std::uint32_t kSamplerSlots = 21; // 16 pixel samplers, displacement map, 4 vertex
    static constexpr std::uint32_t kStageSlots = 8;

    void MakeImplicitSurfaces();
    void ResetBindings();
    // The starting values of every state (RecordingDeviceStates.cpp).
    void ResetStates();
    // The registered object behind an interface pointer of the given kind, or null.
    const Entry* Find(const IUnknown* object, Kind kind) const;
    std::string NameOf(const IUnknown* object) const;
    HRESULT CreationFault();
    // The one path every Create* takes: a missing out pointer (or, when given is false, a
    // missing argument) is refused before the fault plan counts the call; then check answers
    // what the caps and the request allow, make builds the object (named in turn), and the
    // call's line gets describe's arguments and what was made.
    template <class Interface, class Check, class Make, class Describe>
    HRESULT CreateResource(D3DTranscript::Call call, Interface** out, bool given, Check check, Make make,
                           Describe describe);
    HRESULT CheckTextureRequest(std::uint32_t width, std::uint32_t height, std::uint32_t& levels,
                                std::uint32_t usage, D3DFORMAT format, D3DPOOL pool, D3DRESOURCETYPE type,
                                void** sharedHandle) const;
    HRESULT CheckBufferRequest(std::uint32_t length, std::uint32_t usage, D3DPOOL pool,
                               void** sharedHandle) const;
    HRESULT CheckDepthStencilRequest(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                     D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
                                     void** sharedHandle) const;
    HRESULT CheckPlainSurfaceRequest(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                     D3DPOOL pool, void** sharedHandle) const;
    std::uint32_t SamplerSlot(std::uint32_t sampler) const;
    // What a state query answers, without the lock.
    HRESULT ReadState(const D3DSTATEKEY& key, std::uint32_t& value) const;
    std::uint32_t MaxRenderTargets() const;
    std::uint32_t MaxStreamCount() const;
    bool SoftwareProcessingActive() const;
    HRESULT CheckVertexInput(std::uint32_t firstVertex, std::uint64_t vertexCount) const;
    HRESULT SetConstants(D3DTranscript::Call call, std::uint32_t capacity, std::uint32_t start,
                         const float* floats, const std::int32_t* integers, std::uint32_t count,
                         std::uint32_t valuesPerRegister);
    // The code of a shader up to its end token, checked against the device; empty when refused.
    std::vector<std::uint32_t> ShaderCode(const std::uint32_t* function, bool vertex) const;
    template <class Shader, class Interface>
    HRESULT MakeShader(D3DTranscript::Call call, const std::uint32_t* function, Kind kind,
                       Interface** shader);
    std::uint32_t VertexFloatCapacity() const;
    std::uint32_t PixelFloatCapacity() const;

    RecordingDirect3D9* m_adapter = nullptr;
    std::uint32_t m_adapterOrdinal = 0;
    D3DDEVTYPE m_type = D3DDEVTYPE_HAL;
    D3DCAPS9 m_caps;
    D3DPRESENT_PARAMETERS m_parameters;
    std::uint32_t m_behaviorFlags = 0;
    bool m_multithreaded = false;
    mutable DeviceCallLock m_lock;

    D3DFaultPlan m_faults;
    std::size_t m_scriptStep = 0;
    std::uint32_t m_scriptStepUsed = 0;
    std::uint32_t m_resetFailures = 0;
    std::uint32_t m_creationCalls = 0;
    std::uint32_t m_lockCalls = 0;
    std::uint32_t m_capsCalls = 0;
    HRESULT m_cooperativeLevel = D3D_OK;
    int m_resetCount = 0;

    D3DTranscript m_transcript;
    std::array<std::uint32_t, static_cast<std::size_t>(Kind::Count)> m_numbers = {};
    std::unordered_map<const IUnknown*, Entry> m_objects;

    std::vector<std::unique_ptr<RecordingSurface>> m_backBuffers;
    std::unique_ptr<RecordingSurface> m_autoDepthStencil;

    RecordingSurface* m_renderTargets[4] = {};
    RecordingSurface* m_depthStencil = nullptr;
    D3DVIEWPORT9 m_viewport;
    win32::RECT m_scissor;
    bool m_inScene = false;
    bool m_softwareProcessing = false;
    Stream m_streams[kMaxStreams];
    RecordingIndexBuffer* m_indices = nullptr;
    std::uint32_t m_fvf = 0;
    RecordingVertexDeclaration* m_declaration = nullptr;
    IDirect3DVertexShader9* m_vertexShader = nullptr;
    IDirect3DPixelShader9* m_pixelShader = nullptr;
    IDirect3DBaseTexture9* m_textures[kSamplerSlots] = {};
    std::uint32_t m_renderStates[d3d9::kRenderStateSlots] = {};
    std::uint32_t m_stageStates[kStageSlots][d3d9::kStageStateSlots] = {};
    std::uint32_t m_samplerStates[kSamplerSlots][d3d9::kSamplerStateSlots] = {};
    // What Clear clears, kept between calls for its memory (a clear comes every frame).
    std::vector<win32::RECT> m_clearAreas;
};
