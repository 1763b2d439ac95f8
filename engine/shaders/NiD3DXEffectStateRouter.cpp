/*
 * Forwards the state changes an effect makes while it is applied: transforms, materials, lights
 * and N-patch mode go straight to the device, the rest to the state cache or its constant register
 * cache. The single instance counts its own references from 0, so the effects that hold it as
 * their state manager decide how long it lives. When the last one lets go it deletes itself and
 * clears the shared pointer, and the next GetInstance call can make a fresh one.
 */
#include "engine/shaders/NiD3DXEffectStateRouter.h"

#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"

namespace
{
NiD3DXEffectStateRouter* s_pkInstance = nullptr;

// Turns the yes or no of the constant register cache into an HRESULT, so a refused write reaches
// the effect as a failed call.
HRESULT Result(bool taken)
{
    return taken ? D3D_OK : D3DERR_INVALIDCALL;
}
} // namespace

NiD3DXEffectStateRouter* NiD3DXEffectStateRouter::GetInstance(NiDX9Renderer* renderer)
{
    // While an instance exists the argument is not looked at: a later call with another renderer,
    // or with null, still gets the first one's router. Requiring the render state here is what
    // lets the forwarding methods use m_pkCache without a null test.
    if (!s_pkInstance && renderer && renderer->GetRenderState())
        s_pkInstance = new NiD3DXEffectStateRouter(renderer->GetRenderState(), renderer->GetD3DDevice());
    return s_pkInstance;
}

NiD3DXEffectStateRouter::NiD3DXEffectStateRouter(NiD3DStateCache* cache, IDirect3DDevice9* device)
    : m_pkCache(cache), m_pkDevice(device)
{
    // The device is held for the router's lifetime; the cache is only a plain pointer and has to
    // outlive the router.
    if (m_pkDevice)
        m_pkDevice->AddRef();
}

NiD3DXEffectStateRouter::~NiD3DXEffectStateRouter()
{
    if (m_pkDevice)
        m_pkDevice->Release();
    // Without this, GetInstance would hand out the deleted object after the last Release.
    if (s_pkInstance == this)
        s_pkInstance = nullptr;
}

HRESULT NiD3DXEffectStateRouter::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return D3DERR_INVALIDCALL;
    if (riid == IID_IUnknown || riid == IID_ID3DXEffectStateManager)
    {
        *object = this;
        // By the COM rule a pointer handed out here carries a reference, which the caller must
        // release.
        AddRef();
        return D3D_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

std::uint32_t NiD3DXEffectStateRouter::AddRef()
{
    return ++m_uiRefCount;
}

std::uint32_t NiD3DXEffectStateRouter::Release()
{
    // The test keeps a count of 0 from wrapping to 0xFFFFFFFF. The result sits in a local because
    // members may not be read once the object is deleted.
    const std::uint32_t left = m_uiRefCount ? --m_uiRefCount : 0;
    if (!left)
        delete this;
    return left;
}

HRESULT NiD3DXEffectStateRouter::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    return m_pkDevice ? m_pkDevice->SetTransform(state, matrix) : D3DERR_INVALIDCALL;
}

HRESULT NiD3DXEffectStateRouter::SetMaterial(const D3DMATERIAL9* material)
{
    return m_pkDevice ? m_pkDevice->SetMaterial(material) : D3DERR_INVALIDCALL;
}

HRESULT NiD3DXEffectStateRouter::SetLight(std::uint32_t index, const D3DLIGHT9* light)
{
    return m_pkDevice ? m_pkDevice->SetLight(index, light) : D3DERR_INVALIDCALL;
}

HRESULT NiD3DXEffectStateRouter::LightEnable(std::uint32_t index, bool enable)
{
    return m_pkDevice ? m_pkDevice->LightEnable(index, enable) : D3DERR_INVALIDCALL;
}

HRESULT NiD3DXEffectStateRouter::SetNPatchMode(float segments)
{
    return m_pkDevice ? m_pkDevice->SetNPatchMode(segments) : D3DERR_INVALIDCALL;
}

HRESULT NiD3DXEffectStateRouter::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value)
{
    m_pkCache->SetRenderState(state, value);
    return D3D_OK;
}

HRESULT NiD3DXEffectStateRouter::SetTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture)
{
    // The comparison is signed because the mark starts at -1; unsigned, -1 would be 0xFFFFFFFF and
    // no stage could exceed it. Binding stages 0, 3 and 1 leaves 3. A null texture counts as well.
    if (static_cast<std::int32_t>(stage) > m_iHighestStage)
        m_iHighestStage = static_cast<std::int32_t>(stage);
    m_pkCache->SetTexture(stage, texture);
    return D3D_OK;
}

HRESULT NiD3DXEffectStateRouter::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                                      std::uint32_t value)
{
    m_pkCache->SetTextureStageState(stage, type, value);
    return D3D_OK;
}

HRESULT NiD3DXEffectStateRouter::SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                                 std::uint32_t value)
{
    // The cache numbers sampler states from 0 where the device starts at 1.
    const std::uint32_t number = static_cast<std::uint32_t>(type) - 1u;
    // Valid types are 1 to 13, giving 0 to 12: type 5 becomes 4. Type 0 would wrap to 0xFFFFFFFF.
    if (type == 0 || number > 12u)
        return D3DERR_INVALIDCALL;
    if (m_pkCache->GetSamplerState(sampler, number) != value)
        m_pkCache->SetSamplerState(sampler, number, value);
    return D3D_OK;
}

HRESULT NiD3DXEffectStateRouter::SetFVF(std::uint32_t fvf)
{
    m_pkCache->SetFVF(fvf);
    return D3D_OK;
}

HRESULT NiD3DXEffectStateRouter::SetVertexShader(IDirect3DVertexShader9* shader)
{
    m_pkCache->SetVertexShader(shader);
    // A vertex shader reads every coordinate set itself; the fixed stages must not remap them.
    if (shader)
        ResetStageCoordinates(*m_pkCache);
    return D3D_OK;
}

void NiD3DXEffectStateRouter::ResetStageCoordinates(NiD3DStateCache& cache)
{
    // Stage n is pointed at coordinate set n, so stage 2 reads set 2, and transform flags of 0
    // switch its texture matrix off.
    for (std::uint32_t stage = 0; stage < cache.GetStageCount(); ++stage)
    {
        cache.SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, stage);
        cache.SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, 0);
    }
}

HRESULT NiD3DXEffectStateRouter::SetPixelShader(IDirect3DPixelShader9* shader)
{
    m_pkCache->SetPixelShader(shader);
    return D3D_OK;
}

HRESULT NiD3DXEffectStateRouter::SetVertexShaderConstantF(std::uint32_t start, const float* data,
                                                          std::uint32_t count)
{
    // As in Direct3D, a float register has four components: start 10 with count 2 reads 8 floats
    // for c10 and c11.
    return Result(m_pkCache->GetConstantRegisterCache()->SetVertexFloats(start, data, count));
}

HRESULT NiD3DXEffectStateRouter::SetVertexShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                                          std::uint32_t count)
{
    return Result(m_pkCache->GetConstantRegisterCache()->SetVertexInts(start, data, count));
}

HRESULT NiD3DXEffectStateRouter::SetVertexShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                                          std::uint32_t count)
{
    // A boolean register holds one value, so count is also the number of integers read.
    return Result(m_pkCache->GetConstantRegisterCache()->SetVertexBools(start, data, count));
}

HRESULT NiD3DXEffectStateRouter::SetPixelShaderConstantF(std::uint32_t start, const float* data,
                                                         std::uint32_t count)
{
    return Result(m_pkCache->GetConstantRegisterCache()->SetPixelFloats(start, data, count));
}

HRESULT NiD3DXEffectStateRouter::SetPixelShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                                         std::uint32_t count)
{
    return Result(m_pkCache->GetConstantRegisterCache()->SetPixelInts(start, data, count));
}

HRESULT NiD3DXEffectStateRouter::SetPixelShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                                         std::uint32_t count)
{
    return Result(m_pkCache->GetConstantRegisterCache()->SetPixelBools(start, data, count));
}
