/*
 * Fills caller-owned arrays with the starting values of a device's render, texture stage and
 * sampler states. Each function clears its whole array first and then writes its chosen values,
 * using the Direct3D enum value itself as the index. Nothing is kept between calls, so the
 * functions can run in any order and as often as a reset needs.
 */
#include "platform/d3d9/D3DDefaultStates.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
std::uint32_t DefaultFloatBits(float value)
{
    // Render state slots are 32-bit integers, so a float state holds the float's bit pattern, not
    // its rounded value: 1.0f is stored as 0x3F800000, not as 1.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
} // namespace

namespace d3d9
{
void DefaultRenderStates(std::uint32_t (&states)[kRenderStateSlots], bool autoDepth)
{
    std::fill(std::begin(states), std::end(states), 0u);
    const std::pair<D3DRENDERSTATETYPE, std::uint32_t> defaults[] = {
        {D3DRS_ZENABLE, autoDepth ? 1u : 0u},
        {D3DRS_FILLMODE, D3DFILL_SOLID},
        {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
        {D3DRS_ZWRITEENABLE, 1},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO},
        {D3DRS_CULLMODE, D3DCULL_CCW},
        {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
        {D3DRS_FOGEND, DefaultFloatBits(1.0f)},
        {D3DRS_FOGDENSITY, DefaultFloatBits(1.0f)},
        {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
        {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
        {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
        {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
        {D3DRS_STENCILMASK, 0xFFFFFFFFu},
        {D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu},
        {D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu},
        {D3DRS_LIGHTING, 1},
        {D3DRS_COLORVERTEX, 1},
        {D3DRS_LOCALVIEWER, 1},
        {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
        {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
        {D3DRS_COLORWRITEENABLE, 0xF},
        {D3DRS_BLENDOP, 1},
        {D3DRS_BLENDFACTOR, 0xFFFFFFFFu},
        {D3DRS_POINTSIZE, DefaultFloatBits(1.0f)},
    };
    // Every state in the table must be numbered below kRenderStateSlots, because it indexes the
    // array directly.
    for (const auto& [state, value] : defaults)
        states[state] = value;
}

void DefaultStageStates(std::uint32_t stage, std::uint32_t (&states)[kStageStateSlots])
{
    std::fill(std::begin(states), std::end(states), 0u);
    states[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    states[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    states[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    // Alpha comes from the texture alone in stage 0, since SELECTARG1 ignores the second argument;
    // colour is multiplied instead.
    states[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    states[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    states[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // Each stage reads the coordinate set of its own number, so stage 3 starts with set 3.
    states[D3DTSS_TEXCOORDINDEX] = stage;
    // The zero left by the fill would mean D3DTA_DIFFUSE here, so the third arguments and the
    // result target need an explicit value.
    states[D3DTSS_COLORARG0] = D3DTA_CURRENT;
    states[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
    states[D3DTSS_RESULTARG] = D3DTA_CURRENT;
}

void DefaultSamplerStates(std::uint32_t (&states)[kSamplerStateSlots])
{
    std::fill(std::begin(states), std::end(states), 0u);
    states[D3DSAMP_ADDRESSU] = states[D3DSAMP_ADDRESSV] = states[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    // The mip filter is left at zero, which is D3DTEXF_NONE, so sampling stays on one level.
    states[D3DSAMP_MAGFILTER] = states[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    states[D3DSAMP_MAXANISOTROPY] = 1;
}
} // namespace d3d9
