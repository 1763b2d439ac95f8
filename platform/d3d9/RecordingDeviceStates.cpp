// The recording device's states: what each set leaves, written to the transcript, and the
// queries that read it back. Queries change nothing and are not written: a caller that
// saves states shows in the transcript by what it puts back.
#include <cstring>

#include "platform/d3d9/D3DDefaultStates.h"
#include "platform/d3d9/D3DNames.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingVertexDeclaration.h"

namespace
{
using StateLine = D3DTranscript::Line;

void StateValue(StateLine& line, std::uint32_t value, bool isFloat)
{
    if (!isFloat)
    {
        line.Number(value);
        return;
    }
    float number = 0.0f;
    std::memcpy(&number, &value, sizeof number);
    line.Float(number);
}
} // namespace

void RecordingDevice::ResetStates()
{
    d3d9::DefaultRenderStates(m_renderStates, m_parameters.EnableAutoDepthStencil);
    for (std::uint32_t stage = 0; stage < kStageSlots; ++stage)
        d3d9::DefaultStageStates(stage, m_stageStates[stage]);
    for (auto& sampler : m_samplerStates)
        d3d9::DefaultSamplerStates(sampler);
}

HRESULT RecordingDevice::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value)
{
    auto lock = Guard();
    const char* name = d3d9::RenderStateName(state);
    const HRESULT result = name ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_renderStates[state] = value;
    m_transcript.Write(D3DTranscript::Call::SetRenderState,
                       [&](StateLine& line)
                       {
                           line.Word(name ? name : std::to_string(state));
                           StateValue(line, value, d3d9::IsFloatRenderState(state));
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetTexture(std::uint32_t sampler, IDirect3DBaseTexture9* texture)
{
    auto lock = Guard();
    const std::uint32_t slot = SamplerSlot(sampler);
    const bool known = !texture || Find(texture, Kind::Texture) || Find(texture, Kind::CubeTexture);
    const HRESULT result = slot < kSamplerSlots && known ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_textures[slot] = texture;
    m_transcript.Write(D3DTranscript::Call::SetTexture,
                       [&](StateLine& line) { line.Number(sampler).Word(NameOf(texture)).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                              std::uint32_t value)
{
    auto lock = Guard();
    const char* name = d3d9::TextureStageStateName(type);
    const HRESULT result =
        stage < kStageSlots && type < d3d9::kStageStateSlots && name ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_stageStates[stage][type] = value;
    m_transcript.Write(D3DTranscript::Call::SetTextureStageState,
                       [&](StateLine& line)
                       {
                           line.Number(stage).Word(name ? name : std::to_string(type));
                           StateValue(line, value, d3d9::IsFloatTextureStageState(type));
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value)
{
    auto lock = Guard();
    const char* name = d3d9::SamplerStateName(type);
    const std::uint32_t slot = SamplerSlot(sampler);
    const HRESULT result =
        slot < kSamplerSlots && type < d3d9::kSamplerStateSlots && name ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_samplerStates[slot][type] = value;
    m_transcript.Write(D3DTranscript::Call::SetSamplerState,
                       [&](StateLine& line)
                       {
                           line.Number(sampler).Word(name ? name : std::to_string(type));
                           StateValue(line, value, d3d9::IsFloatSamplerState(type));
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value)
{
    auto lock = Guard();
    if (!value || !d3d9::RenderStateName(state))
        return D3DERR_INVALIDCALL;
    *value = m_renderStates[state];
    return D3D_OK;
}

HRESULT RecordingDevice::GetTexture(std::uint32_t sampler, IDirect3DBaseTexture9** texture)
{
    auto lock = Guard();
    const std::uint32_t slot = SamplerSlot(sampler);
    return d3d9::HandOut(slot < kSamplerSlots ? m_textures[slot] : nullptr, texture, slot < kSamplerSlots);
}

HRESULT RecordingDevice::GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                              std::uint32_t* value)
{
    auto lock = Guard();
    if (!value || stage >= kStageSlots || type >= d3d9::kStageStateSlots ||
        !d3d9::TextureStageStateName(type))
        return D3DERR_INVALIDCALL;
    *value = m_stageStates[stage][type];
    return D3D_OK;
}

HRESULT RecordingDevice::GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                         std::uint32_t* value)
{
    auto lock = Guard();
    const std::uint32_t slot = SamplerSlot(sampler);
    if (!value || slot >= kSamplerSlots || type >= d3d9::kSamplerStateSlots || !d3d9::SamplerStateName(type))
        return D3DERR_INVALIDCALL;
    *value = m_samplerStates[slot][type];
    return D3D_OK;
}

HRESULT RecordingDevice::GetFVF(std::uint32_t* fvf)
{
    auto lock = Guard();
    if (!fvf)
        return D3DERR_INVALIDCALL;
    *fvf = m_fvf;
    return D3D_OK;
}

HRESULT RecordingDevice::GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration)
{
    auto lock = Guard();
    return d3d9::HandOut<IDirect3DVertexDeclaration9>(m_declaration, declaration);
}

HRESULT RecordingDevice::GetVertexShader(IDirect3DVertexShader9** shader)
{
    auto lock = Guard();
    return d3d9::HandOut(m_vertexShader, shader);
}

HRESULT RecordingDevice::GetPixelShader(IDirect3DPixelShader9** shader)
{
    auto lock = Guard();
    return d3d9::HandOut(m_pixelShader, shader);
}
