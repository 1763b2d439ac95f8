#pragma once
// The state manager given to effects: their render, stage, sampler, shader and constant
// changes go through the renderer's state cache so that the cache keeps knowing what the
// device holds. One per process, made for the first renderer that asks.
#include <cstdint>

#include "platform/d3d9/D3DX9Effect.h"

class NiD3DStateCache;
class NiDX9Renderer;

class NiD3DXEffectStateRouter : public ID3DXEffectStateManager
{
public:
    // The process's router (made on first use; null without renderer or state cache). The
    // caller gets no reference of its own: effects take theirs through SetStateManager.
    static NiD3DXEffectStateRouter* GetInstance(NiDX9Renderer* renderer);

    HRESULT QueryInterface(REFIID riid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT SetMaterial(const D3DMATERIAL9* material) override;
    HRESULT SetLight(std::uint32_t index, const D3DLIGHT9* light) override;
    HRESULT LightEnable(std::uint32_t index, bool enable) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) override;
    HRESULT SetTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture) override;
    HRESULT SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value) override;
    HRESULT SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value) override;
    HRESULT SetNPatchMode(float segments) override;
    HRESULT SetFVF(std::uint32_t fvf) override;
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader) override;
    HRESULT SetVertexShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count) override;
    HRESULT SetVertexShaderConstantI(std::uint32_t start, const std::int32_t* data, std::uint32_t count) override;
    HRESULT SetVertexShaderConstantB(std::uint32_t start, const std::int32_t* data, std::uint32_t count) override;
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader) override;
    HRESULT SetPixelShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count) override;
    HRESULT SetPixelShaderConstantI(std::uint32_t start, const std::int32_t* data, std::uint32_t count) override;
    HRESULT SetPixelShaderConstantB(std::uint32_t start, const std::int32_t* data, std::uint32_t count) override;

    // Every fixed-function stage reads its own coordinate set untransformed, as vertex
    // shaders expect.
    static void ResetStageCoordinates(NiD3DStateCache& cache);

    // The highest texture stage the effect bound since the last reset; -1 for none.
    std::int32_t GetHighestStage() const { return m_iHighestStage; }
    void ResetHighestStage() { m_iHighestStage = -1; }

private:
    NiD3DXEffectStateRouter(NiD3DStateCache* cache, IDirect3DDevice9* device);
    ~NiD3DXEffectStateRouter() override;

    NiD3DStateCache* m_pkCache;
    IDirect3DDevice9* m_pkDevice;
    std::uint32_t m_uiRefCount = 0;
    std::int32_t m_iHighestStage = -1;
};
