#pragma once
// Our own Direct3D-9-shaped interfaces: the adapter object that describes what the machine
// offers and creates devices, the device, and the reference-counted resources it makes.
// Every object carries a reference count: whoever is handed a pointer owns one reference and
// gives it back with Release (d3d9::UniquePtr does that). Resources hold a reference to their
// device, so a device lives until its last resource is gone. Window handles are opaque here.
#include <memory>

#include "platform/d3d9/D3D9Types.h"

class IDirect3DDevice9;
namespace win32
{
struct DeviceContext;
struct GdiObject;
}

// {00000000-0000-0000-C000-000000000046}
inline constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IUnknown
{
public:
    virtual ~IUnknown() = default;
    // Answers E_NOINTERFACE for an interface the object does not have.
    virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    // Deletes the object when the count reaches 0; answers the count left.
    virtual std::uint32_t Release() = 0;
};

class IDirect3DResource9 : public IUnknown
{
public:
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    virtual D3DRESOURCETYPE GetType() = 0;
};

class IDirect3DSurface9 : public IDirect3DResource9
{
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    // rect null locks the whole surface.
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const win32::RECT* rect, std::uint32_t flags) = 0;
    virtual HRESULT UnlockRect() = 0;
    // A text device context (platform/fonts) drawing into the surface's pixels; 32-bit colour
    // formats only, one at a time, the surface locked until ReleaseDC writes them back.
    virtual HRESULT GetDC(win32::DeviceContext** dc) = 0;
    virtual HRESULT ReleaseDC(win32::DeviceContext* dc) = 0;
};

class IDirect3DBaseTexture9 : public IDirect3DResource9
{
public:
    virtual std::uint32_t GetLevelCount() = 0;
};

class IDirect3DTexture9 : public IDirect3DBaseTexture9
{
public:
    virtual HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) = 0;
    // The surface shares the texture's reference count.
    virtual HRESULT GetSurfaceLevel(std::uint32_t level, IDirect3DSurface9** surface) = 0;
    virtual HRESULT LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const win32::RECT* rect,
                             std::uint32_t flags) = 0;
    virtual HRESULT UnlockRect(std::uint32_t level) = 0;
};

class IDirect3DCubeTexture9 : public IDirect3DBaseTexture9
{
public:
    virtual HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, std::uint32_t level,
                                      IDirect3DSurface9** surface) = 0;
    virtual HRESULT LockRect(D3DCUBEMAP_FACES face, std::uint32_t level, D3DLOCKED_RECT* locked,
                             const win32::RECT* rect, std::uint32_t flags) = 0;
    virtual HRESULT UnlockRect(D3DCUBEMAP_FACES face, std::uint32_t level) = 0;
};

// Made only by the utility library's image loading.
class IDirect3DVolumeTexture9 : public IDirect3DBaseTexture9
{
public:
    virtual HRESULT GetLevelDesc(std::uint32_t level, D3DVOLUME_DESC* desc) = 0;
};

class IDirect3DVertexBuffer9 : public IDirect3DResource9
{
public:
    // size 0 locks from offset to the end.
    virtual HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
};

class IDirect3DIndexBuffer9 : public IDirect3DResource9
{
public:
    virtual HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) = 0;
};

class IDirect3DVertexDeclaration9 : public IUnknown
{
public:
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    // elements null asks only for the count (the end marker included).
    virtual HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, std::uint32_t* count) = 0;
};

class IDirect3DVertexShader9 : public IUnknown
{
public:
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    // data null asks only for the size in bytes.
    virtual HRESULT GetFunction(void* data, std::uint32_t* size) = 0;
};

class IDirect3DPixelShader9 : public IUnknown
{
public:
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    virtual HRESULT GetFunction(void* data, std::uint32_t* size) = 0;
};

class IDirect3DDevice9 : public IUnknown
{
public:
    // Whether the device can be drawn on now: D3D_OK, lost, lost but resettable, or broken.
    virtual HRESULT TestCooperativeLevel() = 0;
    // Brings the device back with new parameters (the back-buffer count may be adjusted).
    // Fails while resources of the default pool exist.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    virtual HRESULT Present(const win32::RECT* sourceRect, const win32::RECT* destRect, void* destWindow,
                            const void* dirtyRegion) = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;

    // Resources. sharedHandle must be null.
    virtual HRESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                  std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture9** texture, void** sharedHandle) = 0;
    virtual HRESULT CreateCubeTexture(std::uint32_t edgeLength, std::uint32_t levels, std::uint32_t usage,
                                      D3DFORMAT format, D3DPOOL pool, IDirect3DCubeTexture9** texture,
                                      void** sharedHandle) = 0;
    virtual HRESULT CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                       D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                                       void** sharedHandle) = 0;
    // A vertex buffer whose contents are the caller's memory (at least length bytes, kept alive
    // by the buffer): a lock hands out that memory, so a writer that filled it already has
    // nothing to copy. A device whose buffers live elsewhere makes an ordinary buffer, and its
    // locks hand out other memory.
    virtual HRESULT CreateVertexBufferOver(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                           D3DPOOL pool, std::shared_ptr<void> memory,
                                           IDirect3DVertexBuffer9** buffer)
    {
        (void)memory;
        return CreateVertexBuffer(length, usage, fvf, pool, buffer, nullptr);
    }
    virtual HRESULT CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format,
                                      D3DPOOL pool, IDirect3DIndexBuffer9** buffer, void** sharedHandle) = 0;
    virtual HRESULT CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                              D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
                                              bool discard, IDirect3DSurface9** surface,
                                              void** sharedHandle) = 0;
    virtual HRESULT CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                                D3DPOOL pool, IDirect3DSurface9** surface,
                                                void** sharedHandle) = 0;
    // Copies a system-memory surface into a default-pool one of the same format; null
    // rectangle and point mean the whole source to (0, 0).
    virtual HRESULT UpdateSurface(IDirect3DSurface9* source, const win32::RECT* sourceRect,
                                  IDirect3DSurface9* destination, const win32::POINT* destPoint) = 0;
    virtual HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                            IDirect3DVertexDeclaration9** declaration) = 0;
    virtual HRESULT CreateVertexShader(const std::uint32_t* function, IDirect3DVertexShader9** shader) = 0;
    virtual HRESULT CreatePixelShader(const std::uint32_t* function, IDirect3DPixelShader9** shader) = 0;

    // Targets.
    virtual HRESULT SetRenderTarget(std::uint32_t index, IDirect3DSurface9* surface) = 0;
    virtual HRESULT GetRenderTarget(std::uint32_t index, IDirect3DSurface9** surface) = 0;
    // Back buffer index of swap chain 0 (the only one), mono.
    virtual HRESULT GetBackBuffer(std::uint32_t swapChain, std::uint32_t index, D3DBACKBUFFER_TYPE type,
                                  IDirect3DSurface9** surface) = 0;
    // Copies a render target into a system-memory surface of the same size and format.
    virtual HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination) = 0;
    // Copies a rectangle of a default-pool surface (the back buffer, a render target, a
    // render-target texture's level or an offscreen surface) into a rectangle of a render
    // target of the same format, scaled with the filter (point or linear); null rectangles
    // mean whole surfaces.
    virtual HRESULT StretchRect(IDirect3DSurface9* source, const win32::RECT* sourceRect,
                                IDirect3DSurface9* destination, const win32::RECT* destRect,
                                std::uint32_t filter) = 0;
    virtual HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface) = 0;
    virtual HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface) = 0;

    // Frames.
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // count 0 with rects null clears the whole viewport.
    virtual HRESULT Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR color,
                          float z, std::uint32_t stencil) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
    // The rectangle the scissor test (render state 174) keeps, also for Clear; in target
    // pixels, rows from the top. Setting render target 0 makes it the whole target.
    virtual HRESULT SetScissorRect(const win32::RECT* rect) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
    virtual HRESULT SetLight(std::uint32_t index, const D3DLIGHT9* light) = 0;
    virtual HRESULT LightEnable(std::uint32_t index, bool enable) = 0;

    // States.
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) = 0;
    virtual HRESULT SetTexture(std::uint32_t sampler, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                         std::uint32_t value) = 0;
    virtual HRESULT SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value) = 0;
    virtual HRESULT SetSoftwareVertexProcessing(bool software) = 0;
    virtual bool GetSoftwareVertexProcessing() = 0;
    virtual HRESULT SetNPatchMode(float segments) = 0;
    // What a state holds now: the last value set, or the device's starting value. Whoever
    // draws outside the engine's renderer reads here what to put back; the bound objects come
    // with a reference (null when none is bound).
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) = 0;
    virtual HRESULT GetTexture(std::uint32_t sampler, IDirect3DBaseTexture9** texture) = 0;
    virtual HRESULT GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                         std::uint32_t* value) = 0;
    virtual HRESULT GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                    std::uint32_t* value) = 0;
    // Several states in one call, each answered as its own query would be: values[i] and
    // known[i] (false where that query fails). Those who read many states at once (a saved
    // set, a cache brought up to date) pay for one call rather than one a state.
    virtual void GetStates(const D3DSTATEKEY* keys, std::uint32_t count, std::uint32_t* values, bool* known)
    {
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const D3DSTATEKEY& key = keys[i];
            HRESULT result = D3DERR_INVALIDCALL;
            if (key.kind == D3DSTATEKEY::Render)
                result = GetRenderState(static_cast<D3DRENDERSTATETYPE>(key.type), &values[i]);
            else if (key.kind == D3DSTATEKEY::Stage)
                result = GetTextureStageState(key.slot, static_cast<D3DTEXTURESTAGESTATETYPE>(key.type), &values[i]);
            else if (key.kind == D3DSTATEKEY::Sampler)
                result = GetSamplerState(key.slot, static_cast<D3DSAMPLERSTATETYPE>(key.type), &values[i]);
            known[i] = SUCCEEDED(result);
        }
    }
    // 0 while a vertex declaration is bound; the declaration is null while a format is.
    virtual HRESULT GetFVF(std::uint32_t* fvf) = 0;
    virtual HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) = 0;
    virtual HRESULT GetVertexShader(IDirect3DVertexShader9** shader) = 0;
    virtual HRESULT GetPixelShader(IDirect3DPixelShader9** shader) = 0;

    // Drawing.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                                  std::uint32_t primitiveCount) = 0;
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex,
                                         std::uint32_t minIndex, std::uint32_t vertexCount,
                                         std::uint32_t startIndex, std::uint32_t primitiveCount) = 0;
    // Draws vertices from the caller's memory (stride bytes apart, read before the call
    // returns); stream 0 is unset afterwards.
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                    std::uint32_t stride) = 0;
    virtual HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) = 0;
    virtual HRESULT SetFVF(std::uint32_t fvf) = 0;
    virtual HRESULT SetVertexShader(IDirect3DVertexShader9* shader) = 0;
    virtual HRESULT SetVertexShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count) = 0;
    virtual HRESULT SetVertexShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                             std::uint32_t count) = 0;
    virtual HRESULT SetVertexShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                             std::uint32_t count) = 0;
    virtual HRESULT SetStreamSource(std::uint32_t stream, IDirect3DVertexBuffer9* buffer,
                                    std::uint32_t offset, std::uint32_t stride) = 0;
    virtual HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) = 0;
    virtual HRESULT SetPixelShader(IDirect3DPixelShader9* shader) = 0;
    virtual HRESULT SetPixelShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                            std::uint32_t count) = 0;
    virtual HRESULT SetPixelShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                            std::uint32_t count) = 0;
};

// What the machine offers, adapter by adapter, and the factory of devices. Queries of an
// adapter ordinal at or beyond the adapter count answer D3DERR_INVALIDCALL.
class IDirect3D9 : public IUnknown
{
public:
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

// The adapter object, or null for any interface version but 32. It answers from the
// capability profile and the fault plan in force when it was made (CapabilityProfile.h,
// D3DFaultPlan.h); its transcript starts in the default mode (D3DTranscript.h).
IDirect3D9* Direct3DCreate9(std::uint32_t sdkVersion);

// A named point in the frame for GPU tools: a line in the transcript of the newest
// recording device; nothing on the OpenGL device. Returns 0.
int D3DPERF_SetMarker(D3DCOLOR colour, const char16_t* name);

namespace d3d9
{
// Gives back one reference when a std::unique_ptr lets go of an interface pointer.
struct Releaser
{
    void operator()(IUnknown* object) const
    {
        if (object)
            object->Release();
    }
};
template <class T> using UniquePtr = std::unique_ptr<T, Releaser>;
} // namespace d3d9
