#pragma once
// The device that draws with OpenGL 2.1: fixed function for the stage states, GLSL 1.20 for
// programs. It draws into framebuffer objects: the back buffer is one (shown on the window
// at Present), every render-target texture another. A frame goes straight into the window's
// own framebuffer instead when the window holds what the back buffer and its depth surface
// hold and the frame before needed neither as objects of their own (a read-back, a copy from
// or to the back buffer, another depth surface with it, its depth surface with another
// target); such a need in the middle of a frame first copies the window's picture and depth
// into them, so that every reader gets the same picture. Texture targets are drawn with y negated
// and the winding swapped, so that their rows lie top-first as Direct3D keeps them; the back
// buffer is drawn unflipped, its viewports mirrored, and its read-back flips rows.
//
// Fixed-function vertex blending (up to four world matrices, weights after the position) is
// done on the processor at each draw: the drawn vertices are moved into world space and
// drawn under the view alone, as Direct3D's own vertex pipeline offers it.
//
// The context belongs to the thread that made the device: a call from another thread fails
// with D3DERR_INVALIDCALL and a log record. The device is never lost; Reset applies new
// parameters and refuses while default-pool resources or back-buffer references live.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/d3d9/D3DDefaultStates.h"
#include "platform/d3d9/D3DObject.h"
#include "platform/d3d9/gl/GlFunctions.h"

class GlContext;
class GlDirect3D9;
class GlSurface;
class GlTexture;
class GlVertexDeclaration;
template <class Interface, class Desc> class GlBuffer;
template <class Interface> class GlShader;

class GlDevice : public D3DObject<IDirect3DDevice9>
{
public:
    GlDevice(GlDirect3D9* adapter, std::shared_ptr<GlContext> context, const D3DCAPS9& caps,
             const D3DPRESENT_PARAMETERS& parameters);
    // Makes the back buffer and the automatic depth surface; false when they cannot be made.
    bool Initialize();

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const win32::RECT* sourceRect, const win32::RECT* destRect, void* destWindow,
                    const void* dirtyRegion) override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;

    HRESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture,
                          void** sharedHandle) override;
    HRESULT CreateCubeTexture(std::uint32_t edgeLength, std::uint32_t levels, std::uint32_t usage,
                              D3DFORMAT format, D3DPOOL pool, IDirect3DCubeTexture9** texture,
                              void** sharedHandle) override;
    HRESULT CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, void** sharedHandle) override;
    HRESULT CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, void** sharedHandle) override;
    HRESULT CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                      D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality, bool discard,
                                      IDirect3DSurface9** surface, void** sharedHandle) override;
    HRESULT CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DSurface9** surface, void** sharedHandle) override;
    HRESULT UpdateSurface(IDirect3DSurface9* source, const win32::RECT* sourceRect, IDirect3DSurface9* destination,
                          const win32::POINT* destPoint) override;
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
    HRESULT SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value) override;
    HRESULT SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value) override;
    HRESULT SetSoftwareVertexProcessing(bool software) override;
    bool GetSoftwareVertexProcessing() override;
    HRESULT SetNPatchMode(float segments) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) override;
    HRESULT GetTexture(std::uint32_t sampler, IDirect3DBaseTexture9** texture) override;
    HRESULT GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                 std::uint32_t* value) override;
    HRESULT GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t* value) override;
    HRESULT GetFVF(std::uint32_t* fvf) override;
    HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) override;
    HRESULT GetVertexShader(IDirect3DVertexShader9** shader) override;
    HRESULT GetPixelShader(IDirect3DPixelShader9** shader) override;

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex, std::uint32_t minIndex,
                                 std::uint32_t vertexCount, std::uint32_t startIndex,
                                 std::uint32_t primitiveCount) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                            std::uint32_t stride) override;
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) override;
    HRESULT SetFVF(std::uint32_t fvf) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT SetVertexShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count) override;
    HRESULT SetVertexShaderConstantI(std::uint32_t start, const std::int32_t* data, std::uint32_t count) override;
    HRESULT SetVertexShaderConstantB(std::uint32_t start, const std::int32_t* data, std::uint32_t count) override;
    HRESULT SetStreamSource(std::uint32_t stream, IDirect3DVertexBuffer9* buffer, std::uint32_t offset,
                            std::uint32_t stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT SetPixelShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count) override;
    HRESULT SetPixelShaderConstantI(std::uint32_t start, const std::int32_t* data, std::uint32_t count) override;
    HRESULT SetPixelShaderConstantB(std::uint32_t start, const std::int32_t* data, std::uint32_t count) override;

    // --- for the device's own objects --------------------------------------------------------
    // True (with a log record) when the call comes from a thread that does not own the context.
    bool Refused(const char* call);
    void Track(IUnknown* object, bool defaultPool);
    void Untrack(IUnknown* object);
    // OpenGL names of objects that are gone; deleted at once on the context's thread, else
    // at the next call there.
    void DeleteBuffer(GLuint name);
    void DeleteTexture(GLuint name);
    void DeleteFramebuffer(GLuint name);
    void DeleteRenderbuffer(GLuint name);
    // Drops every binding to an object that is going away.
    void ForgetSurface(const GlSurface* surface);
    void ForgetTexture(const GlTexture* texture);
    void ForgetShader(const IUnknown* shader, GLuint name);
    // Binds a texture on unit 0 to change it; the next draw binds its own again.
    void BindForUpdate(GLuint texture);
    // Binds the framebuffer of the current target again.
    void RestoreFramebuffer();
    // Before the back buffer's own framebuffer is read or copied: this frame's picture there.
    void UseBackBufferObject(const GlSurface* surface);

protected:
    ~GlDevice() override;

private:
    struct Stream
    {
        GlBuffer<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC>* buffer = nullptr;
        std::uint32_t offset = 0;
        std::uint32_t stride = 0;
    };
    struct RegisterFile
    {
        std::vector<float> floats;
        std::vector<std::int32_t> integers;
        std::uint32_t low = 0xFFFFFFFFu; // changed registers since the last upload
        std::uint32_t high = 0;
    };
    struct Program
    {
        GLuint name = 0;
        // The pixel program made for units without a texture (see FindProgram), or 0.
        GLuint pixelVariant = 0;
        bool failed = false;
        GLint constants[6] = {-1, -1, -1, -1, -1, -1}; // vsC, vsI, vsB, psC, psI, psB
        GLint sizes[6] = {};
        GLint flip = -1;
    };
    enum Dirty : std::uint32_t
    {
        kDirtyStates = 1,
        kDirtyStages = 2,
        kDirtyTransforms = 4, // the projection (and the pixel mapping of pre-transformed vertices)
        kDirtyLights = 8,
        kDirtyMaterial = 16,
        kDirtyViewport = 32,
        kDirtyTarget = 64,
        kDirtyModelView = 128,
        kDirtyTextureMatrices = 256,
        kDirtyAll = 511,
    };
    static constexpr std::uint32_t kStreams = 16;
    static constexpr std::uint32_t kStages = 8;
    static constexpr std::uint32_t kSamplers = 16;
    static constexpr std::uint32_t kLightSlots = 8;

    void SetDefaultStates();
    bool MakeBackBuffer();
    void FlushDeletions();
    HRESULT MakeShaderObject(const std::uint32_t* function, bool vertex, GLuint& shader,
                             std::vector<std::uint32_t>& code);
    template <class Interface>
    HRESULT CreateShader(const char* call, const std::uint32_t* function, bool vertex, Interface** shader);
    Program* FindProgram();
    void UploadConstants(Program& program, bool all);
    // Whether the window's framebuffer has the back buffer's colour and depth bits.
    bool WindowMatches() const;
    // The framebuffer a surface is drawn in now (0: the window's).
    GLuint FramebufferOf(const GlSurface* surface) const;
    // Notes that this frame needs the back buffer's own objects, moving the picture there.
    void NeedBackBufferObject();
    // Shows the back buffer's own framebuffer on the window, stretched to its size.
    void BlitToWindow();
    // After a frame is shown: where the next one is drawn.
    void ChooseFrameTarget();
    void AttachDepth(GlSurface& target);
    std::uint32_t TargetHeight() const;
    bool TargetFlipped() const;
    void ApplyTarget();
    void ApplyViewport();
    // The scissor rectangle in the target's rows (the back buffer's count from the bottom).
    void ApplyScissor();
    // Blits pass the scissor test by.
    void SkipScissor();
    void ApplyStates();
    void ApplyStages(std::uint32_t activeStages);
    void ApplyProjection(bool pretransformed);
    void ApplyModelView(bool pretransformed, bool blended);
    // Moves the vertices from base to base + last by the blend matrices into the blend
    // buffer, which then stands in for their stream; false when their layout cannot be
    // blended (no float position, weights or normals in another stream).
    bool BlendVertices(std::int64_t baseVertex, std::uint32_t lastVertex);
    // Enables exactly the fixed-function arrays of the mask (bits: position, normal, colour,
    // specular, then one per texture unit); arrays that go away leave Direct3D's defaults.
    void SetFixedArrays(std::uint32_t mask);
    void ApplyTexCoords(std::uint32_t activeStages, bool pretransformed);
    void ApplyLights();
    void ApplyMaterial(bool vertexColour);
    void BindTextures(std::uint32_t units, bool fixedFunction);
    void ApplySampling(GlTexture& texture, std::uint32_t sampler);
    // Points the arrays at the vertices from base on; false when the input cannot be drawn.
    bool BindVertices(std::int64_t baseVertex, bool program);
    // Checks the vertices the draw reads (from base to base + last) and applies every state;
    // answers 1 for a draw to skip (a pair of programs that does not link).
    HRESULT PrepareDraw(std::int64_t baseVertex, std::uint32_t lastVertex);

    GlDirect3D9* m_adapter;
    std::shared_ptr<GlContext> m_context;
    D3DCAPS9 m_caps;
    D3DPRESENT_PARAMETERS m_parameters;

    std::mutex m_deletionMutex;
    std::vector<GLuint> m_deadBuffers, m_deadTextures, m_deadFramebuffers, m_deadRenderbuffers;
    std::atomic<bool> m_deletionsPending{false};
    std::unordered_map<const IUnknown*, bool> m_objects; // object -> made in the default pool

    std::unique_ptr<GlSurface> m_backBuffer;
    std::unique_ptr<GlSurface> m_autoDepth;
    GlSurface* m_target = nullptr;
    bool m_windowMatches = false; // the window can stand for the back buffer and its depth
    bool m_onWindow = false;      // this frame's back buffer is the window's framebuffer
    bool m_neededObject = false;  // this frame needed the back buffer's own objects
    GlSurface* m_depth = nullptr;
    GLuint m_whiteTexture = 0;
    bool m_inScene = false;
    std::uint32_t m_dirty = kDirtyAll;

    std::uint32_t m_renderStates[d3d9::kRenderStateSlots] = {};
    std::uint32_t m_stageStates[kStages][d3d9::kStageStateSlots] = {};
    std::uint32_t m_samplerStates[kSamplers][d3d9::kSamplerStateSlots] = {};
    D3DMATRIX m_world, m_view, m_projection, m_textureMatrices[kStages];
    D3DMATRIX m_blendWorlds[3]; // world matrices 1 to 3 (0 is m_world)
    D3DVIEWPORT9 m_viewport;
    win32::RECT m_scissor;
    D3DMATERIAL9 m_material;
    std::map<std::uint32_t, D3DLIGHT9> m_lights;
    std::vector<std::uint32_t> m_enabledLights; // in the order they were enabled
    GlTexture* m_textures[kSamplers] = {};
    GLuint m_boundTextures[kSamplers] = {};
    bool m_unitEnabled[kStages] = {};

    Stream m_streams[kStreams];
    // DrawPrimitiveUP copies the caller's vertices here, each draw's after the last's; it
    // grows and is kept.
    static constexpr std::uint32_t kUpVertexBytes = 64 * 1024;
    IDirect3DVertexBuffer9* m_upVertices = nullptr;
    std::uint32_t m_upOffset = 0; // where the next draw's vertices go
    GlBuffer<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>* m_indices = nullptr;
    std::uint32_t m_fvf = 0;
    GlVertexDeclaration* m_declaration = nullptr;
    std::map<std::uint32_t, std::vector<D3DVERTEXELEMENT9>> m_fvfElements;
    const std::vector<D3DVERTEXELEMENT9>* m_currentFvfElements = nullptr; // of m_fvf, when it is set
    const std::vector<D3DVERTEXELEMENT9>* m_elements = nullptr; // of the current draw
    std::uint32_t m_enabledAttributes = 0;
    std::uint32_t m_fixedArrays = 0;
    std::uint32_t m_texCoordSizes[kStages] = {}; // components each unit's coordinates have
    std::uint32_t m_activeStages = 0;
    const std::vector<D3DVERTEXELEMENT9>* m_lastElements = nullptr;
    bool m_lastVertexColour = false;
    bool m_lastPretransformed = false;
    std::vector<std::uint8_t> m_blended; // the vertices of the last blended draw
    GLuint m_blendBuffer = 0;
    std::int32_t m_blendStream = -1; // the stream the blend buffer stands in for in this draw
    bool m_lastBlended = false;

    GlShader<IDirect3DVertexShader9>* m_vertexShader = nullptr;
    GlShader<IDirect3DPixelShader9>* m_pixelShader = nullptr;
    // By vertex shader, pixel shader and the units the pixel shader samples that have no texture.
    std::map<std::tuple<GLuint, GLuint, std::uint16_t>, Program> m_programs;
    Program* m_lastProgram = nullptr;
    RegisterFile m_files[6];
};
