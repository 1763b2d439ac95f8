// The OpenGL device's states: what each set leaves for the next draw to put to OpenGL (render,
// stage and sampler states, transforms, viewport, material and lights), and the answers to
// state queries, which are what it was told, whatever OpenGL holds in between.
#include <algorithm>

#include "platform/d3d9/D3DDefaultStates.h"
#include "platform/d3d9/gl/GlDevice.h"
#include "platform/d3d9/gl/GlDeviceHelpers.h"
#include "platform/d3d9/gl/GlShader.h"
#include "platform/d3d9/gl/GlSurface.h"
#include "platform/d3d9/gl/GlTexture.h"
#include "platform/d3d9/gl/GlVertexDeclaration.h"

HRESULT GlDevice::GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value)
{
    // The range is checked before state indexes m_renderStates, and a null value pointer gets the
    // same error. On failure *value is left as the caller had it.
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
    // The conditional keeps a sampler past kSamplers from indexing m_textures. Such a sampler
    // hands out null, with the last argument telling HandOut that the slot does not exist.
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

// The answer is 0 while a vertex declaration is in force, because SetVertexDeclaration clears
// m_fvf.
HRESULT GlDevice::GetFVF(std::uint32_t* fvf)
{
    if (Refused("GetFVF") || !fvf)
        return D3DERR_INVALIDCALL;
    *fvf = m_fvf;
    return D3D_OK;
}

// SetFVF clears m_declaration, so after it this hands out a null declaration and not one built
// from the format.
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

// --- transforms, viewport, material and lights -------------------------------------------------

HRESULT GlDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    // Each branch stores the matrix and marks what has to be worked out again before the next
    // draw. A state that fits no branch ends in the refusal at the bottom, with nothing stored.
    if (Refused("SetTransform") || !matrix)
        return D3DERR_INVALIDCALL;
    if (state == D3DTS_VIEW)
    {
        m_view = *matrix;
        // OpenGL turns a light's position and direction into eye space at the moment the light is
        // set, so a new view matrix means the lights have to be set again as well.
        m_dirty |= kDirtyLights | kDirtyModelView;
    }
    else if (state == D3DTS_PROJECTION)
    {
        m_projection = *matrix;
        m_dirty |= kDirtyTransforms;
    }
    else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7)
    {
        // The texture states are consecutive, so the difference is the stage: D3DTS_TEXTURE2 lands
        // in entry 2.
        m_textureMatrices[state - D3DTS_TEXTURE0] = *matrix;
        m_dirty |= kDirtyTextureMatrices;
    }
    else if (state == D3DTS_WORLD)
    {
        m_world = *matrix;
        // The lights stay as they are here, since Direct3D gives them in world space and the world
        // matrix does not move them.
        m_dirty |= kDirtyModelView;
    }
    else if (state > D3DTS_WORLD && state <= D3DTS_WORLDMATRIX(3))
        m_blendWorlds[state - D3DTS_WORLDMATRIX(1)] = *matrix;
    // Indexed blending's further world matrices: this device offers no index.
    else if (!(state > D3DTS_WORLD && state < 512))
        return D3DERR_INVALIDCALL;
    // States 257 to 259 went to m_blendWorlds[0] to [2] without a dirty bit, because BlendVertices
    // reads those matrices each time it runs. States 260 to 511 succeed but are dropped.
    return D3D_OK;
}

HRESULT GlDevice::SetViewport(const D3DVIEWPORT9* viewport)
{
    if (Refused("SetViewport") || !viewport)
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& desc = m_target->Desc();
    // The sums are made in 64 bits so that they cannot wrap: X = 0xFFFFFFFF with Width = 2 would
    // give 1 in 32 bits and pass. The depth tests are written as negated ranges so that a NaN
    // fails them too.
    if (std::uint64_t{viewport->X} + viewport->Width > desc.Width ||
        std::uint64_t{viewport->Y} + viewport->Height > desc.Height ||
        !(viewport->MinZ >= 0.0f && viewport->MinZ <= 1.0f) ||
        !(viewport->MaxZ >= 0.0f && viewport->MaxZ <= 1.0f))
        return D3DERR_INVALIDCALL;
    m_viewport = *viewport;
    m_dirty |= kDirtyViewport | kDirtyTransforms;
    return D3D_OK;
}

HRESULT GlDevice::GetViewport(D3DVIEWPORT9* viewport)
{
    if (Refused("GetViewport") || !viewport)
        return D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return D3D_OK;
}

HRESULT GlDevice::SetScissorRect(const win32::RECT* rect)
{
    // Equal edges are allowed and give an empty rectangle. Reversed ones are refused, which keeps
    // the width and height that ApplyScissor computes from going negative; glScissor rejects
    // negative sizes.
    if (Refused("SetScissorRect") || !rect || rect->left > rect->right || rect->top > rect->bottom)
        return D3DERR_INVALIDCALL;
    m_scissor = *rect;
    // The scissor has no bit of its own and travels with the render states.
    m_dirty |= kDirtyStates;
    return D3D_OK;
}

HRESULT GlDevice::SetMaterial(const D3DMATERIAL9* material)
{
    if (Refused("SetMaterial") || !material)
        return D3DERR_INVALIDCALL;
    m_material = *material;
    m_dirty |= kDirtyMaterial;
    return D3D_OK;
}

HRESULT GlDevice::SetLight(std::uint32_t index, const D3DLIGHT9* light)
{
    if (Refused("SetLight") || !light || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL)
        return D3DERR_INVALIDCALL;
    // Lights are looked up by index in a map, so the number may be any value. Only the count of
    // lights enabled together is limited, in LightEnable.
    m_lights[index] = *light;
    m_dirty |= kDirtyLights;
    return D3D_OK;
}

HRESULT GlDevice::LightEnable(std::uint32_t index, bool enable)
{
    if (Refused("LightEnable"))
        return D3DERR_INVALIDCALL;
    // Enabling a light never set gives it Direct3D's default: a white directional light.
    if (enable && m_lights.find(index) == m_lights.end())
    {
        // The entry stays in m_lights after the light is disabled, so enabling it again finds
        // these settings. A light already given by SetLight skips this block and keeps its own.
        D3DLIGHT9 light;
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
        light.Direction = {0.0f, 0.0f, 1.0f};
        m_lights[index] = light;
    }
    // Looking first keeps each index in the list once: enabling a light twice takes no second
    // slot, and disabling one that is off changes nothing but the dirty bit.
    const auto found = std::find(m_enabledLights.begin(), m_enabledLights.end(), index);
    if (enable && found == m_enabledLights.end())
    {
        // Eight slots: more lights at once than that is refused, as a device with eight does.
        if (m_enabledLights.size() >= kLightSlots)
            return D3DERR_INVALIDCALL;
        // The list keeps the order of enabling, and erasing closes the gap: with 3, 5 and 9
        // enabled, disabling 5 leaves 3 and 9.
        m_enabledLights.push_back(index);
    }
    else if (!enable && found != m_enabledLights.end())
        m_enabledLights.erase(found);
    m_dirty |= kDirtyLights;
    return D3D_OK;
}

// --- states ------------------------------------------------------------------------------------

HRESULT GlDevice::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value)
{
    if (Refused("SetRenderState") || state >= 256)
        return D3DERR_INVALIDCALL;
    // The value is stored before the switch and without being judged, so GetRenderState gives back
    // even a state that changes nothing in OpenGL.
    m_renderStates[state] = value;
    switch (state)
    {
    // The texture factor is a constant of the texture stages, so it is renewed with them and not
    // with the other render states.
    case D3DRS_TEXTUREFACTOR:
        m_dirty |= kDirtyStages;
        break;
    // These states decide how lighting combines material, vertex colours and ambient light, so
    // they share the material's bit.
    case D3DRS_AMBIENT:
    case D3DRS_LOCALVIEWER:
    case D3DRS_COLORVERTEX:
    case D3DRS_SPECULARENABLE:
    case D3DRS_DIFFUSEMATERIALSOURCE:
    case D3DRS_SPECULARMATERIALSOURCE:
    case D3DRS_AMBIENTMATERIALSOURCE:
    case D3DRS_EMISSIVEMATERIALSOURCE:
        m_dirty |= kDirtyMaterial;
        break;
    default:
        m_dirty |= kDirtyStates;
        break;
    }
    return D3D_OK;
}

HRESULT GlDevice::SetTexture(std::uint32_t sampler, IDirect3DBaseTexture9* texture)
{
    if (Refused("SetTexture"))
        return D3DERR_INVALIDCALL;
    // Ours turns the interface into this device's own class. A non-null texture that comes back
    // null from it is refused below, which leaves the old binding in place.
    GlTexture* ours = texture ? gldevice::Ours<GlTexture>(texture, *this) : nullptr;
    // Vertex texture samplers and the displacement map are not offered.
    if (sampler >= kSamplers || (texture && !ours))
        return sampler >= kSamplers && !texture ? D3D_OK : D3DERR_INVALIDCALL;
    // Unlike the stage and render states, a texture change sets no dirty bit; the same goes for
    // SetSamplerState.
    m_textures[sampler] = ours;
    return D3D_OK;
}

HRESULT GlDevice::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                       std::uint32_t value)
{
    if (Refused("SetTextureStageState") || stage >= kStages || type >= 33)
        return D3DERR_INVALIDCALL;
    m_stageStates[stage][type] = value;
    m_dirty |= kDirtyStages;
    return D3D_OK;
}

HRESULT GlDevice::SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value)
{
    if (Refused("SetSamplerState") || type >= 14)
        return D3DERR_INVALIDCALL;
    // A sampler beyond the offered ones is accepted and ignored, as SetTexture does when such a
    // sampler is given null.
    if (sampler < kSamplers)
        m_samplerStates[sampler][type] = value;
    return D3D_OK;
}

// The condition groups as (Refused or software), so asking for software processing fails and
// asking for hardware succeeds without storing anything.
HRESULT GlDevice::SetSoftwareVertexProcessing(bool software)
{
    // Vertices are always processed by OpenGL; only the hardware mode is there.
    return Refused("SetSoftwareVertexProcessing") || software ? D3DERR_INVALIDCALL : D3D_OK;
}

bool GlDevice::GetSoftwareVertexProcessing()
{
    return false;
}

HRESULT GlDevice::SetNPatchMode(float segments)
{
    // The segment count is checked but not kept, so a valid value succeeds without any effect on
    // drawing.
    return Refused("SetNPatchMode") || segments < 0.0f ? D3DERR_INVALIDCALL : D3D_OK;
}
