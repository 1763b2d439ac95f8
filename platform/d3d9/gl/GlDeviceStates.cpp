// The OpenGL device's answers to state queries: the Direct3D values it keeps for its next
// draw, which are what it was told, whatever OpenGL holds in between.
#include "platform/d3d9/D3DDefaultStates.h"
#include "platform/d3d9/gl/GlDevice.h"
#include "platform/d3d9/gl/GlShader.h"
#include "platform/d3d9/gl/GlTexture.h"
#include "platform/d3d9/gl/GlVertexDeclaration.h"

HRESULT GlDevice::GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value)
{
    if (Refused("GetRenderState") || !value || state >= d3d9::kRenderStateSlots)
        return D3DERR_INVALIDCALL;
    *value = m_renderStates[state];
    return D3D_OK;
}

HRESULT GlDevice::GetTexture(std::uint32_t sampler, IDirect3DBaseTexture9** texture)
{
    if (Refused("GetTexture"))
        return D3DERR_INVALIDCALL;
    const bool offered = sampler < kSamplers;
    return d3d9::HandOut<IDirect3DBaseTexture9>(offered ? m_textures[sampler] : nullptr, texture, offered);
}

HRESULT GlDevice::GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                       std::uint32_t* value)
{
    if (Refused("GetTextureStageState") || !value || stage >= kStages || type >= d3d9::kStageStateSlots)
        return D3DERR_INVALIDCALL;
    *value = m_stageStates[stage][type];
    return D3D_OK;
}

HRESULT GlDevice::GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t* value)
{
    if (Refused("GetSamplerState") || !value || sampler >= kSamplers || type >= d3d9::kSamplerStateSlots)
        return D3DERR_INVALIDCALL;
    *value = m_samplerStates[sampler][type];
    return D3D_OK;
}

HRESULT GlDevice::GetFVF(std::uint32_t* fvf)
{
    if (Refused("GetFVF") || !fvf)
        return D3DERR_INVALIDCALL;
    *fvf = m_fvf;
    return D3D_OK;
}

HRESULT GlDevice::GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration)
{
    if (Refused("GetVertexDeclaration"))
        return D3DERR_INVALIDCALL;
    return d3d9::HandOut<IDirect3DVertexDeclaration9>(m_declaration, declaration);
}

HRESULT GlDevice::GetVertexShader(IDirect3DVertexShader9** shader)
{
    if (Refused("GetVertexShader"))
        return D3DERR_INVALIDCALL;
    return d3d9::HandOut<IDirect3DVertexShader9>(m_vertexShader, shader);
}

HRESULT GlDevice::GetPixelShader(IDirect3DPixelShader9** shader)
{
    if (Refused("GetPixelShader"))
        return D3DERR_INVALIDCALL;
    return d3d9::HandOut<IDirect3DPixelShader9>(m_pixelShader, shader);
}
