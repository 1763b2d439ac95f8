// The recording device's states (render, stage and sampler states, transforms, viewport,
// material and lights): what each set leaves, written to the transcript, and the queries
// that read it back. Queries change nothing and are not written: a caller that saves states
// shows in the transcript by what it puts back.
#include <cstring>

#include "platform/d3d9/D3DDefaultStates.h"
#include "platform/d3d9/D3DNames.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingSurface.h"
#include "platform/d3d9/RecordingVertexDeclaration.h"

namespace
{
// Writes a state's 32 bits in the form a reader expects. D3D9 passes float states through the same
// integer parameter as the others, so the caller says which kind it has: 0x3F800000 comes out as
// 1.0 when isFloat is set and as the integer 1065353216 when it is not.
void StateValue(D3DTranscript::Line& line, std::uint32_t value, bool isFloat)
{
    if (!isFloat)
    {
        line.Number(value);
        return;
    }
    float number = 0.0f;
    // The bits are copied, not converted: a cast would turn 0x3F800000 into about a billion, and
    // reading through a float pointer would break the aliasing rules.
    std::memcpy(&number, &value, sizeof number);
    line.Float(number);
}

void ColorWords(D3DTranscript::Line& line, const D3DCOLORVALUE& color)
{
    line.Float(color.r).Float(color.g).Float(color.b).Float(color.a);
}

// The states a query may name (those with a name), looked up once: a scene's start reads a
// thousand of them.
struct QueryableStates
{
    // Indexed by the state's own number, so a caller must check the number against the slot count
    // before it looks here, as ReadState does.
    bool render[d3d9::kRenderStateSlots] = {};
    bool stage[d3d9::kStageStateSlots] = {};
    bool sampler[d3d9::kSamplerStateSlots] = {};

    QueryableStates()
    {
        for (std::uint32_t i = 0; i < d3d9::kRenderStateSlots; ++i)
            render[i] = d3d9::RenderStateName(i) != nullptr;
        for (std::uint32_t i = 0; i < d3d9::kStageStateSlots; ++i)
            stage[i] = d3d9::TextureStageStateName(i) != nullptr;
        for (std::uint32_t i = 0; i < d3d9::kSamplerStateSlots; ++i)
            sampler[i] = d3d9::SamplerStateName(i) != nullptr;
    }
};

const QueryableStates& Queryable()
{
    // Built at the first call and shared by every device after it. The language makes the first
    // build of a local static thread-safe, which matters because two devices may query under
    // separate guards.
    static const QueryableStates states;
    return states;
}
} // namespace

// Puts render, stage and sampler states back to the D3D9 defaults. Textures, shaders, viewport and
// targets are not touched here. It takes no guard itself.
void RecordingDevice::ResetStates()
{
    // The D3D9 default of D3DRS_ZENABLE depends on whether the device was made with an automatic
    // depth buffer, so the flag goes along.
    d3d9::DefaultRenderStates(m_renderStates, m_parameters.EnableAutoDepthStencil);
    // The defaults differ by stage: in D3D9 stage 0 starts out modulating and the later stages
    // start disabled, so the stage number is passed with its row.
    for (std::uint32_t stage = 0; stage < kStageSlots; ++stage)
        d3d9::DefaultStageStates(stage, m_stageStates[stage]);
    for (auto& sampler : m_samplerStates)
        d3d9::DefaultSamplerStates(sampler);
}

// The pattern for the setters below: take the guard, judge the arguments, store on success alone,
// then write the line with its result. A refused call leaves the old value in place but still
// shows in the transcript.
HRESULT RecordingDevice::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value)
{
    auto lock = Guard();
    const char* name = d3d9::RenderStateName(state);
    const HRESULT result = name ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_renderStates[state] = value;
    m_transcript.Write(D3DTranscript::Call::SetRenderState,
                       [&](Line& line)
                       {
                           // A state without a name is written as its number, so the refused line
                           // still tells which state was asked for.
                           line.Word(name ? name : std::to_string(state));
                           StateValue(line, value, d3d9::IsFloatRenderState(state));
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetTexture(std::uint32_t sampler, IDirect3DBaseTexture9* texture)
{
    auto lock = Guard();
    // SamplerSlot turns the caller's sampler number into an index of m_textures; a result of
    // kSamplerSlots or more means there is no such sampler. The transcript gets the caller's
    // number, not the slot.
    const std::uint32_t slot = SamplerSlot(sampler);
    // Null is a valid argument and empties the sampler. Any other pointer must be one that Find
    // knows as a texture or cube texture, so a surface or a foreign pointer is refused.
    const bool known = !texture || Find(texture, Kind::Texture) || Find(texture, Kind::CubeTexture);
    const HRESULT result = slot < kSamplerSlots && known ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_textures[slot] = texture;
    m_transcript.Write(D3DTranscript::Call::SetTexture,
                       [&](Line& line) { line.Number(sampler).Word(NameOf(texture)).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                              std::uint32_t value)
{
    auto lock = Guard();
    const char* name = d3d9::TextureStageStateName(type);
    // Both indexes are checked before the store, because m_stageStates is indexed by stage and
    // then by type. A type inside the range but without a name is refused too.
    const HRESULT result =
        stage < kStageSlots && type < d3d9::kStageStateSlots && name ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_stageStates[stage][type] = value;
    m_transcript.Write(D3DTranscript::Call::SetTextureStageState,
                       [&](Line& line)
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
    // The slot, not the raw sampler number, indexes m_samplerStates, and ReadState maps the number
    // in the same way, so what is set here is what GetSamplerState finds.
    const std::uint32_t slot = SamplerSlot(sampler);
    const HRESULT result =
        slot < kSamplerSlots && type < d3d9::kSamplerStateSlots && name ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_samplerStates[slot][type] = value;
    m_transcript.Write(D3DTranscript::Call::SetSamplerState,
                       [&](Line& line)
                       {
                           line.Number(sampler).Word(name ? name : std::to_string(type));
                           StateValue(line, value, d3d9::IsFloatSamplerState(type));
                           line.Result(result);
                       });
    return result;
}

// The shared reading path of GetRenderState, GetTextureStageState, GetSamplerState and GetStates.
// It takes no guard, so the caller must hold it. On failure value is left as it was.
HRESULT RecordingDevice::ReadState(const D3DSTATEKEY& key, std::uint32_t& value) const
{
    const QueryableStates& queryable = Queryable();
    switch (key.kind)
    {
    case D3DSTATEKEY::Render:
        // The range test comes first because the queryable table is indexed by the same number;
        // swapping the two would read past its end.
        if (key.type >= d3d9::kRenderStateSlots || !queryable.render[key.type])
            return D3DERR_INVALIDCALL;
        value = m_renderStates[key.type];
        return D3D_OK;
    case D3DSTATEKEY::Stage:
        if (key.slot >= kStageSlots || key.type >= d3d9::kStageStateSlots || !queryable.stage[key.type])
            return D3DERR_INVALIDCALL;
        value = m_stageStates[key.slot][key.type];
        return D3D_OK;
    case D3DSTATEKEY::Sampler:
    {
        const std::uint32_t slot = SamplerSlot(key.slot);
        if (slot >= kSamplerSlots || key.type >= d3d9::kSamplerStateSlots || !queryable.sampler[key.type])
            return D3DERR_INVALIDCALL;
        value = m_samplerStates[slot][key.type];
        return D3D_OK;
    }
    }
    // Reached when kind is none of the three enumerators; every case above returns by itself.
    return D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value)
{
    auto lock = Guard();
    // The null test must come before the call, since ReadState takes a reference and the pointer
    // is dereferenced to make it. The slot has no meaning for a render state and is passed as 0.
    return value ? ReadState({D3DSTATEKEY::Render, 0, state}, *value) : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::GetTexture(std::uint32_t sampler, IDirect3DBaseTexture9** texture)
{
    auto lock = Guard();
    const std::uint32_t slot = SamplerSlot(sampler);
    // A sampler out of range gives HandOut a null texture and a false last argument, which sets it
    // apart from a valid sampler that has no texture bound.
    return d3d9::HandOut(slot < kSamplerSlots ? m_textures[slot] : nullptr, texture, slot < kSamplerSlots);
}

HRESULT RecordingDevice::GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                              std::uint32_t* value)
{
    auto lock = Guard();
    return value ? ReadState({D3DSTATEKEY::Stage, stage, type}, *value) : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                         std::uint32_t* value)
{
    auto lock = Guard();
    return value ? ReadState({D3DSTATEKEY::Sampler, sampler, type}, *value) : D3DERR_INVALIDCALL;
}

// Reads many states under one guard, so no setter can slip in between two of them. Entry i of all
// three arrays belongs together. Where known[i] comes back false, values[i] has not been written,
// so a caller must look at known first. A count of 0 touches none of the arrays.
void RecordingDevice::GetStates(const D3DSTATEKEY* keys, std::uint32_t count, std::uint32_t* values, bool* known)
{
    auto lock = Guard();
    for (std::uint32_t i = 0; i < count; ++i)
        known[i] = ReadState(keys[i], values[i]) == D3D_OK;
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

// --- transforms, viewport, material and lights -------------------------------------------------

HRESULT RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    auto lock = Guard();
    // The accepted states are view, projection, the eight texture matrices and the world matrices.
    // D3DTS_WORLD is 256, so 256 to 511 are the 256 world matrices and 512 is refused.
    const bool known = state == D3DTS_VIEW || state == D3DTS_PROJECTION ||
                       (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7) ||
                       (state >= D3DTS_WORLD && state < 512);
    const HRESULT result = known && matrix ? D3D_OK : D3DERR_INVALIDCALL;
    m_transcript.Write(D3DTranscript::Call::SetTransform,
                       [&](Line& line)
                       {
                           // The matrix is written but not kept by this method: the transcript
                           // line is its whole effect. A refused state with a matrix still has its
                           // sixteen numbers written.
                           line.Word(d3d9::TransformName(state));
                           if (matrix)
                               line.Floats(&matrix->m[0][0], 16);
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetViewport(const D3DVIEWPORT9* viewport)
{
    auto lock = Guard();
    HRESULT result = viewport ? D3D_OK : D3DERR_INVALIDCALL;
    if (viewport)
    {
        // With no first target there is nothing to measure against, and just the depth range is
        // checked.
        const RecordingSurface* target = m_renderTargets[0];
        // The sums are made in 64 bits so that they cannot wrap: X = 4294967295 with Width = 2
        // would come to 1 in 32 bits and pass. On a target 640 wide, X = 600 with Width = 40
        // reaches 640 and is accepted, and Width = 41 is refused. The depth tests are written as
        // negated ranges so that a NaN, which fails every comparison, is refused as well.
        if ((target && (std::uint64_t{viewport->X} + viewport->Width > target->Desc().Width ||
                        std::uint64_t{viewport->Y} + viewport->Height > target->Desc().Height)) ||
            !(viewport->MinZ >= 0.0f && viewport->MinZ <= 1.0f) ||
            !(viewport->MaxZ >= 0.0f && viewport->MaxZ <= 1.0f))
            result = D3DERR_INVALIDCALL;
        else
            m_viewport = *viewport;
    }
    m_transcript.Write(
        D3DTranscript::Call::SetViewport,
        [&](Line& line)
        {
            if (viewport)
                line.Number(viewport->X).Number(viewport->Y).Number(viewport->Width).Number(viewport->Height);
            if (viewport)
                line.Float(viewport->MinZ).Float(viewport->MaxZ);
            line.Result(result);
        });
    return result;
}

HRESULT RecordingDevice::GetViewport(D3DVIEWPORT9* viewport)
{
    auto lock = Guard();
    const HRESULT result = viewport ? D3D_OK : D3DERR_INVALIDCALL;
    if (viewport)
        *viewport = m_viewport;
    // This query does leave a line in the transcript, with the result but without the viewport's
    // values.
    m_transcript.Write(D3DTranscript::Call::GetViewport, [&](Line& line) { line.Result(result); });
    return result;
}

HRESULT RecordingDevice::SetScissorRect(const win32::RECT* rect)
{
    auto lock = Guard();
    // An empty rectangle, with left equal to right or top equal to bottom, is accepted; a reversed
    // one is not. The rectangle is not compared with the target's size.
    const HRESULT result =
        rect && rect->left <= rect->right && rect->top <= rect->bottom ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_scissor = *rect;
    m_transcript.Write(D3DTranscript::Call::SetScissorRect,
                       [&](Line& line) { line.Rect(rect).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetMaterial(const D3DMATERIAL9* material)
{
    auto lock = Guard();
    // Any material that is not null is accepted, with no check on its numbers. It goes into the
    // transcript and is not kept for later reading.
    const HRESULT result = material ? D3D_OK : D3DERR_INVALIDCALL;
    m_transcript.Write(D3DTranscript::Call::SetMaterial,
                       [&](Line& line)
                       {
                           if (material)
                           {
                               ColorWords(line, material->Diffuse);
                               ColorWords(line, material->Ambient);
                               ColorWords(line, material->Specular);
                               ColorWords(line, material->Emissive);
                               line.Float(material->Power);
                           }
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetLight(std::uint32_t index, const D3DLIGHT9* light)
{
    auto lock = Guard();
    // The three light types are point, spot and directional, numbered in a row, so two comparisons
    // cover them. A light of another type is refused but still written in full.
    const HRESULT result = light && light->Type >= D3DLIGHT_POINT && light->Type <= D3DLIGHT_DIRECTIONAL
                               ? D3D_OK
                               : D3DERR_INVALIDCALL;
    m_transcript.Write(
        D3DTranscript::Call::SetLight,
        [&](Line& line)
        {
            line.Number(index);
            if (light)
            {
                line.Number(light->Type);
                ColorWords(line, light->Diffuse);
                ColorWords(line, light->Specular);
                ColorWords(line, light->Ambient);
                line.Float(light->Position.x).Float(light->Position.y).Float(light->Position.z);
                line.Float(light->Direction.x).Float(light->Direction.y).Float(light->Direction.z);
                line.Float(light->Range).Float(light->Falloff);
                line.Float(light->Attenuation0).Float(light->Attenuation1).Float(light->Attenuation2);
                line.Float(light->Theta).Float(light->Phi);
            }
            line.Result(result);
        });
    return result;
}

HRESULT RecordingDevice::LightEnable(std::uint32_t index, bool enable)
{
    auto lock = Guard();
    // Succeeds for every index, whether or not a light was set there, and its line carries no
    // result.
    m_transcript.Write(D3DTranscript::Call::LightEnable,
                       [&](Line& line) { line.Number(index).Bool(enable); });
    return D3D_OK;
}

HRESULT RecordingDevice::SetSoftwareVertexProcessing(bool software)
{
    auto lock = Guard();
    // Only a mixed device switches; the others keep what they were made with.
    const bool fixed = (m_behaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0;
    const bool mixed = (m_behaviorFlags & D3DCREATE_MIXED_VERTEXPROCESSING) != 0;
    // A device made with software processing accepts true and refuses false; a hardware one does
    // the reverse. A mixed device accepts both. A request for the mode the device already has
    // therefore succeeds on all of them.
    const HRESULT result = mixed || software == fixed ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_softwareProcessing = software;
    m_transcript.Write(D3DTranscript::Call::SetSoftwareVertexProcessing,
                       [&](Line& line) { line.Bool(software).Result(result); });
    return result;
}

bool RecordingDevice::GetSoftwareVertexProcessing()
{
    auto lock = Guard();
    m_transcript.Write(D3DTranscript::Call::GetSoftwareVertexProcessing, [](Line&) {});
    return m_softwareProcessing;
}

HRESULT RecordingDevice::SetNPatchMode(float segments)
{
    auto lock = Guard();
    // Zero passes, which is how D3D9 turns N-patches off. A negative number or a NaN fails the
    // comparison and is refused.
    const HRESULT result = segments >= 0.0f ? D3D_OK : D3DERR_INVALIDCALL;
    m_transcript.Write(D3DTranscript::Call::SetNPatchMode,
                       [&](Line& line) { line.Float(segments).Result(result); });
    return result;
}
