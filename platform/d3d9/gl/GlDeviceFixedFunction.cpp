// The OpenGL device's fixed function: the render states, texture stages and sampling, the
// transforms, lights and material, and the texture coordinates, each put to OpenGL when a
// draw finds it changed.
#include <algorithm>
#include <cstring>

#include "platform/d3d9/gl/GlContext.h"
#include "platform/d3d9/gl/GlDevice.h"
#include "platform/d3d9/gl/GlDeviceHelpers.h"
#include "platform/d3d9/gl/GlFormat.h"
#include "platform/d3d9/gl/GlSurface.h"
#include "platform/d3d9/gl/GlTexture.h"

namespace
{
// Direct3D passes float states as the bits of a 32-bit integer. Copying those bits recovers the
// number, while a cast would convert the integer's value: 0x3F800000 must become 1.0, not about a
// billion.
float AsFloat(std::uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Both APIs list the eight comparisons in the same order, from never to always, so an offset is
// enough: D3DCMP_LESS is one past NEVER and becomes GL_NEVER + 1, which is GL_LESS. A value out of
// range lets everything pass.
GLenum CompareOf(std::uint32_t value)
{
    return value >= D3DCMP_NEVER && value <= D3DCMP_ALWAYS ? GL_NEVER + (value - D3DCMP_NEVER) : GL_ALWAYS;
}

// Factors without a case, D3DBLEND_ONE among them, become GL_ONE. The two blend-factor cases read
// the constant colour that ApplyStates sets with glBlendColor.
GLenum BlendOf(std::uint32_t value)
{
    switch (value)
    {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    case 14: // BLENDFACTOR
        return GL_CONSTANT_COLOR;
    case 15: // INVBLENDFACTOR
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

// The SAT operations stop at the ends of the stencil range and the plain ones wrap round, which
// OpenGL names the other way: GL_INCR stops and GL_INCR_WRAP wraps. KEEP and unknown values leave
// the stencil as it is.
GLenum StencilOpOf(std::uint32_t value)
{
    switch (value)
    {
    case D3DSTENCILOP_ZERO:
        return GL_ZERO;
    case D3DSTENCILOP_REPLACE:
        return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT:
        return GL_INCR;
    case D3DSTENCILOP_DECRSAT:
        return GL_DECR;
    case D3DSTENCILOP_INVERT:
        return GL_INVERT;
    case D3DSTENCILOP_INCR:
        return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR:
        return GL_DECR_WRAP;
    default:
        return GL_KEEP;
    }
}
} // namespace

// Sends the whole group of render states whenever one is marked dirty, with no comparison of
// single values. Clear relies on this: it changes the write masks and the scissor test, then sets
// kDirtyStates so that the next draw puts them back here.
void GlDevice::ApplyStates()
{
    m_dirty &= ~kDirtyStates;
    const std::uint32_t* rs = m_renderStates;
    // Without a depth surface the test stays off, whatever the state says.
    gldevice::Toggle(GL_DEPTH_TEST, rs[D3DRS_ZENABLE] != D3DZB_FALSE && m_depth);
    glDepthFunc(CompareOf(rs[D3DRS_ZFUNC]));
    glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);

    gldevice::Toggle(GL_ALPHA_TEST, rs[D3DRS_ALPHATESTENABLE] != 0);
    // The reference is a byte in Direct3D and a fraction in OpenGL: 128 becomes 128 / 255, about
    // 0.502.
    glAlphaFunc(CompareOf(rs[D3DRS_ALPHAFUNC]), static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);

    gldevice::Toggle(GL_SCISSOR_TEST, rs[D3DRS_SCISSORTESTENABLE] != 0);
    if (rs[D3DRS_SCISSORTESTENABLE])
        ApplyScissor();
    gldevice::Toggle(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != 0);
    glBlendFunc(BlendOf(rs[D3DRS_SRCBLEND]), BlendOf(rs[D3DRS_DESTBLEND]));
    // Indexed by the Direct3D operation, which starts at 1 for ADD. Entry 0 fills the gap, and a
    // value above 5 falls back to ADD.
    static const GLenum kBlendOps[] = {GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT,
                                       GL_MIN,      GL_MAX};
    glBlendEquation(kBlendOps[rs[D3DRS_BLENDOP] <= 5 ? rs[D3DRS_BLENDOP] : 1]);
    float factor[4];
    gldevice::ColourOf(rs[D3DRS_BLENDFACTOR], factor);
    glBlendColor(factor[0], factor[1], factor[2], factor[3]);

    const bool stencil = rs[D3DRS_STENCILENABLE] && m_depth && GlFormat::Of(m_depth->Desc().Format).stencil;
    gldevice::Toggle(GL_STENCIL_TEST, stencil);
    glStencilFunc(CompareOf(rs[D3DRS_STENCILFUNC]), static_cast<GLint>(rs[D3DRS_STENCILREF]),
                  rs[D3DRS_STENCILMASK]);
    glStencilOp(StencilOpOf(rs[D3DRS_STENCILFAIL]), StencilOpOf(rs[D3DRS_STENCILZFAIL]),
                StencilOpOf(rs[D3DRS_STENCILPASS]));
    glStencilMask(rs[D3DRS_STENCILWRITEMASK]);

    // Front faces are clockwise on the screen; drawing a texture target with y negated
    // turns them counter-clockwise in OpenGL's window.
    glFrontFace(TargetFlipped() ? GL_CCW : GL_CW);
    gldevice::Toggle(GL_CULL_FACE, rs[D3DRS_CULLMODE] == D3DCULL_CW || rs[D3DRS_CULLMODE] == D3DCULL_CCW);
    // Clockwise faces are the front ones, so culling CW removes GL_FRONT and culling CCW removes
    // GL_BACK. With culling off this choice has no effect.
    glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK);

    glPolygonMode(GL_FRONT_AND_BACK, rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                                     : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                               : GL_FILL);
    glShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    const std::uint32_t mask = rs[D3DRS_COLORWRITEENABLE];
    // The bits stand for red, green, blue and alpha from the lowest up, so a mask of 7 writes the
    // colour and keeps the target's alpha.
    glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
    gldevice::Toggle(GL_NORMALIZE, rs[D3DRS_NORMALIZENORMALS] != 0);
    gldevice::Toggle(GL_DITHER, rs[D3DRS_DITHERENABLE] != 0);

    const float bias = AsFloat(rs[D3DRS_DEPTHBIAS]);
    // Both biases arrive as float bits. A depth bias of 0.0001 comes to about 1678 units below.
    const float slope = AsFloat(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
    gldevice::Toggle(GL_POLYGON_OFFSET_FILL, bias != 0.0f || slope != 0.0f);
    // Direct3D's bias is in depth-buffer units of a 24-bit buffer's range.
    glPolygonOffset(slope, bias * 16777215.0f);

    float fogColour[4];
    gldevice::ColourOf(rs[D3DRS_FOGCOLOR], fogColour);
    glFogfv(GL_FOG_COLOR, fogColour);
    // With no fog mode set, this still picks GL_LINEAR, which does no harm because PrepareDraw
    // then keeps GL_FOG off.
    const std::uint32_t mode =
        rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE ? rs[D3DRS_FOGTABLEMODE] : rs[D3DRS_FOGVERTEXMODE];
    glFogi(GL_FOG_MODE, mode == D3DFOG_EXP ? GL_EXP : mode == D3DFOG_EXP2 ? GL_EXP2 : GL_LINEAR);
    glFogf(GL_FOG_START, AsFloat(rs[D3DRS_FOGSTART]));
    glFogf(GL_FOG_END, AsFloat(rs[D3DRS_FOGEND]));
    glFogf(GL_FOG_DENSITY, AsFloat(rs[D3DRS_FOGDENSITY]));
    // OpenGL refuses a size of zero or less, so small points are raised to one pixel.
    glPointSize(std::max(AsFloat(rs[D3DRS_POINTSIZE]), 1.0f));
}

namespace
{
constexpr GLenum kModulateAdd = 0x8744; // GL_MODULATE_ADD_ATI

// The low four bits name the source; the complement and alpha-replicate flags above them are
// handled in Combine. CURRENT comes out of the default as GL_PREVIOUS, which on unit 0 is the
// primary colour, just as Direct3D's first stage takes its diffuse colour for CURRENT.
GLenum SourceOf(std::uint32_t argument)
{
    switch (argument & 0xF)
    {
    case D3DTA_DIFFUSE:
    case D3DTA_SPECULAR:
        return GL_PRIMARY_COLOR;
    case D3DTA_TEXTURE:
        return GL_TEXTURE;
    case D3DTA_TFACTOR:
    case D3DTA_CONSTANT:
        return GL_CONSTANT;
    default:
        return GL_PREVIOUS;
    }
}

// One half (colour or alpha) of a stage on texture-env combine.
void Combine(bool alpha, std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2, std::uint32_t arg0,
             bool modulateAdd)
{
    const GLenum function = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum sources[3] = {static_cast<GLenum>(alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB),
                               static_cast<GLenum>(alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB),
                               static_cast<GLenum>(alpha ? GL_SRC2_ALPHA : GL_SRC2_RGB)};
    const GLenum operands[3] = {static_cast<GLenum>(alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB),
                                static_cast<GLenum>(alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB),
                                static_cast<GLenum>(alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB)};
    // Sets one of the combiner's inputs: where it comes from and which part is read. The alpha
    // half has to read alpha, and the colour half does so when the argument replicates alpha or
    // takeAlpha asks for it. A complement turns the operand into one minus the value.
    auto source = [&](int slot, std::uint32_t argument, bool takeAlpha)
    {
        const bool complement = (argument & D3DTA_COMPLEMENT) != 0;
        glTexEnvi(GL_TEXTURE_ENV, sources[slot], static_cast<GLint>(SourceOf(argument)));
        GLenum operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
        if (alpha || takeAlpha || (argument & D3DTA_ALPHAREPLICATE))
            operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
        glTexEnvi(GL_TEXTURE_ENV, operands[slot], static_cast<GLint>(operand));
    };
    GLenum combine = GL_REPLACE;
    float scale = 1.0f;
    switch (op)
    {
    case D3DTOP_SELECTARG1:
        source(0, arg1, false);
        break;
    case D3DTOP_SELECTARG2:
        source(0, arg2, false);
        break;
    case D3DTOP_MODULATE4X:
        // Falls through both cases: 2 here and 2 again below make 4, while MODULATE2X enters with
        // 1 and leaves with 2.
        scale = 2.0f; // and once more below
        [[fallthrough]];
    case D3DTOP_MODULATE2X:
        scale *= 2.0f;
        [[fallthrough]];
    case D3DTOP_MODULATE:
        combine = GL_MODULATE;
        source(0, arg1, false);
        source(1, arg2, false);
        break;
    case D3DTOP_ADD:
    case D3DTOP_ADDSIGNED:
    case 9:  // ADDSIGNED2X
    case 10: // SUBTRACT
        // ADDSIGNED adds the arguments and takes off one half; ADDSIGNED2X then doubles that
        // through the scale. For SUBTRACT the order counts: arg2 is taken from arg1.
        combine = op == D3DTOP_ADD ? GL_ADD : op == 10 ? GL_SUBTRACT : GL_ADD_SIGNED;
        scale = op == 9 ? 2.0f : 1.0f;
        source(0, arg1, false);
        source(1, arg2, false);
        break;
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_BLENDTEXTUREALPHA:
    case 14: // BLENDFACTORALPHA
    case D3DTOP_BLENDCURRENTALPHA:
    case 26: // LERP
        // OpenGL computes source0 × source2 + source1 × (1 - source2), so arg1 is weighted by the
        // factor and arg2 by the rest. A factor of 0.25 gives a quarter of arg1 and three quarters
        // of arg2. The BLEND operations take an alpha as the factor; LERP takes arg0 as it stands.
        combine = GL_INTERPOLATE;
        source(0, arg1, false);
        source(1, arg2, false);
        source(2,
               op == D3DTOP_BLENDDIFFUSEALPHA   ? D3DTA_DIFFUSE
               : op == D3DTOP_BLENDTEXTUREALPHA ? D3DTA_TEXTURE
               : op == 14                       ? D3DTA_TFACTOR
               : op == 26                       ? arg0
                                                : D3DTA_CURRENT,
               op != 26);
        break;
    case D3DTOP_MULTIPLYADD:
        // arg0 + arg1 × arg2; the combiner computes source0 × source2 + source1. Without it
        // the product alone is the nearest.
        combine = modulateAdd ? kModulateAdd : GL_MODULATE;
        source(0, arg1, false);
        source(modulateAdd ? 2 : 1, arg2, false);
        if (modulateAdd)
            source(1, arg0, false);
        break;
    case D3DTOP_DOTPRODUCT3:
        // The alpha half has no dot product of its own here: GL_REPLACE passes arg1's alpha and
        // ignores the second source.
        combine = alpha ? GL_REPLACE : GL_DOT3_RGB;
        source(0, arg1, false);
        source(1, arg2, false);
        break;
    default:
        // Disabled alpha and the operations this profile does not offer pass the colour on.
        source(0, D3DTA_CURRENT, false);
        break;
    }
    // The scale is set for every operation, so a doubling left by an earlier one does not carry
    // over.
    glTexEnvi(GL_TEXTURE_ENV, function, static_cast<GLint>(combine));
    glTexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, scale);
}
} // namespace

// Sets up the combiner of each active unit and switches the others off. PrepareDraw calls it when
// a stage state or the number of active stages has changed, and only without a pixel shader. It
// leaves the last unit it visited active, so later code must choose its own unit.
void GlDevice::ApplyStages(std::uint32_t activeStages)
{
    float factor[4];
    gldevice::ColourOf(m_renderStates[D3DRS_TEXTUREFACTOR], factor);
    const std::uint32_t units = std::min(m_caps.MaxTextureBlendStages, kStages);
    for (std::uint32_t unit = 0; unit < units; ++unit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        const bool active = unit < activeStages;
        // m_unitEnabled mirrors OpenGL's own switch for each unit, so the enable is sent only on a
        // change. Code that toggles GL_TEXTURE_2D elsewhere must keep the two in step.
        if (m_unitEnabled[unit] != active)
        {
            gldevice::Toggle(GL_TEXTURE_2D, active);
            m_unitEnabled[unit] = active;
        }
        if (!active)
            continue;
        const std::uint32_t* s = m_stageStates[unit];
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        const bool modulateAdd = m_context->GetLimits().modulateAdd;
        Combine(false, s[D3DTSS_COLOROP], s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2], s[D3DTSS_COLORARG0],
                modulateAdd);
        Combine(true, s[D3DTSS_ALPHAOP], s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2], s[D3DTSS_ALPHAARG0],
                modulateAdd);
        // This colour is what GL_CONSTANT reads in SourceOf. OpenGL keeps one per unit, so the one
        // texture factor goes to each active unit.
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
    }
}

// Sampling belongs to the sampler in Direct3D but to the texture object here, so the values last
// sent are kept with the texture and compared with those wanted. The texture must already be bound
// on the active unit, as BindTextures sees to, or the parameters would land on another one.
void GlDevice::ApplySampling(GlTexture& texture, std::uint32_t sampler)
{
    std::uint32_t* last = texture.LastSampling().values;
    const std::uint32_t* wanted = m_samplerStates[sampler];
    // Sampler states are numbered from 1, so entry 0 is passed over. Entries 1 to 10 are compared,
    // which takes in all the states read below.
    if (std::equal(wanted + 1, wanted + 11, last + 1))
        return;
    auto wrap = [](std::uint32_t address) -> GLint
    {
        switch (address)
        {
        case D3DTADDRESS_MIRROR:
            return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP:
        case D3DTADDRESS_MIRRORONCE:
            return GL_CLAMP_TO_EDGE;
        case D3DTADDRESS_BORDER:
            return GL_CLAMP_TO_BORDER;
        default:
            return GL_REPEAT;
        }
    };
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(wanted[D3DSAMP_ADDRESSU]));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(wanted[D3DSAMP_ADDRESSV]));
    const bool linearMag = wanted[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR;
    const bool linearMin = wanted[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linearMag ? GL_LINEAR : GL_NEAREST);
    GLint minFilter = linearMin ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter is used only when the texture has more than one level and the mip filter is
    // not NONE; otherwise the minifying filter reads the base level alone.
    if (texture.GetLevelCount() > 1 && wanted[D3DSAMP_MIPFILTER] != D3DTEXF_NONE)
    {
        const bool linearMip = wanted[D3DSAMP_MIPFILTER] >= D3DTEXF_LINEAR;
        minFilter = linearMin ? (linearMip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                              : (linearMip ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    // MAXMIPLEVEL names the largest level that may be used. It is held to the last level present:
    // 9 on a texture of 4 levels becomes 3.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL,
                    static_cast<GLint>(std::min(wanted[D3DSAMP_MAXMIPLEVEL], texture.GetLevelCount() - 1)));
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, AsFloat(wanted[D3DSAMP_MIPMAPLODBIAS]));
    float border[4];
    gldevice::ColourOf(wanted[D3DSAMP_BORDERCOLOR], border);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    std::copy(wanted, wanted + 14, last);
}

void GlDevice::BindTextures(std::uint32_t units, bool fixedFunction)
{
    for (std::uint32_t unit = 0; unit < units; ++unit)
    {
        GlTexture* texture = m_textures[unit];
        // Stages without a texture read a white one, as Direct3D's fixed function does; a
        // program's sampler without one reads (0, 0, 0, 1) as Direct3D's do, from the texture
        // name 0 that has no image, and never the texture an earlier draw left bound.
        const GLuint name = texture ? texture->Name() : fixedFunction ? m_whiteTexture : 0;
        // Only a unit without a texture can stop here. A texture that is already bound must still
        // go on to ApplySampling, as its sampler states may have changed since.
        if (m_boundTextures[unit] == name && !texture)
            continue;
        // Chosen before both the bind and the sampling calls, which act on the active unit.
        glActiveTexture(GL_TEXTURE0 + unit);
        if (m_boundTextures[unit] != name)
        {
            glBindTexture(GL_TEXTURE_2D, name);
            m_boundTextures[unit] = name;
        }
        if (texture)
            ApplySampling(*texture, unit);
    }
}

// --- transforms, lights and material -----------------------------------------------------------

void GlDevice::ApplyProjection(bool pretransformed)
{
    const float flip = TargetFlipped() ? -1.0f : 1.0f;
    glMatrixMode(GL_PROJECTION);
    if (pretransformed)
    {
        // Pixels of the target to clip space, pixel centres shifted by half a pixel as
        // Direct3D places them.
        const float width = static_cast<float>(std::max(m_viewport.Width, 1u));
        const float height = static_cast<float>(std::max(m_viewport.Height, 1u));
        const float x0 = static_cast<float>(m_viewport.X);
        const float y0 = static_cast<float>(m_viewport.Y);
        // Direct3D fills pixels whose centres lie on a top edge, OpenGL (rows upwards) not:
        // on the unflipped back buffer, edges move up by a 256th of a pixel.
        const float bias = flip > 0.0f ? 2.0f / (height * 256.0f) : 0.0f;
        // Given column by column. In a viewport 640 wide starting at 0, x = 0 lands at 1 / 640 -
        // 1, the centre of the first pixel. In y the sign turns over, as Direct3D counts
        // downwards, and z from 0..1 becomes -1..1.
        const float columns[16] = {2.0f / width,
                                   0.0f,
                                   0.0f,
                                   0.0f,
                                   0.0f,
                                   -2.0f * flip / height,
                                   0.0f,
                                   0.0f,
                                   0.0f,
                                   0.0f,
                                   2.0f,
                                   0.0f,
                                   (0.5f - x0) * 2.0f / width - 1.0f,
                                   flip * (1.0f - (0.5f - y0) * 2.0f / height) + bias,
                                   -1.0f,
                                   1.0f};
        glLoadMatrixf(columns);
        glMatrixMode(GL_MODELVIEW);
        return;
    }
    // Direct3D's depth 0..w becomes OpenGL's -w..w; texture targets negate y.
    D3DMATRIX remap = gldevice::Identity();
    remap.m[1][1] = flip;
    // With the -1 below this makes z' = 2z - w: a depth of 0 becomes -w and a depth of w stays w.
    remap.m[2][2] = 2.0f;
    remap.m[3][2] = -1.0f;
    glLoadMatrixf(&remap.m[0][0]);
    // Direct3D's rows for row vectors lie in memory just as OpenGL's columns for column vectors,
    // so the matrix needs no transposing. Multiplied after the remap, it acts on the vertex first.
    glMultMatrixf(&m_projection.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
}

// Expects GL_MODELVIEW to be the current mode. Pretransformed vertices take the identity, since
// the projection alone places them.
void GlDevice::ApplyModelView(bool pretransformed, bool blended)
{
    if (pretransformed)
    {
        glLoadIdentity();
        return;
    }
    // The matrix multiplied last acts first, so vertices go through the world matrix and then the
    // view.
    glLoadMatrixf(&m_view.m[0][0]);
    // Blended vertices are in world space already.
    if (!blended)
        glMultMatrixf(&m_world.m[0][0]);
}

void GlDevice::ApplyLights()
{
    m_dirty &= ~kDirtyLights;
    // Positions and directions are in world space: given under the view alone.
    glMatrixMode(GL_MODELVIEW);
    // OpenGL moves a light's position and spot direction by the modelview in force when they are
    // given, and keeps the result. A new view therefore needs the lights sent again.
    glLoadMatrixf(&m_view.m[0][0]);
    for (std::uint32_t slot = 0; slot < kLightSlots; ++slot)
    {
        const GLenum id = GL_LIGHT0 + slot;
        // Slots are filled in the order of m_enabledLights, and the slots left over are switched
        // off so that lights from earlier draws do not linger. Enabled lights beyond kLightSlots
        // are not sent.
        if (slot >= m_enabledLights.size())
        {
            glDisable(id);
            continue;
        }
        const D3DLIGHT9& light = m_lights[m_enabledLights[slot]];
        glLightfv(id, GL_AMBIENT, &light.Ambient.r);
        glLightfv(id, GL_DIFFUSE, &light.Diffuse.r);
        glLightfv(id, GL_SPECULAR, &light.Specular.r);
        const bool directional = light.Type == D3DLIGHT_DIRECTIONAL;
        // Direct3D gives the way the light travels, OpenGL wants the way towards it, hence the
        // minus signs. A fourth value of 0 marks a direction and 1 a place.
        const float position[4] = {directional ? -light.Direction.x : light.Position.x,
                                   directional ? -light.Direction.y : light.Position.y,
                                   directional ? -light.Direction.z : light.Position.z,
                                   directional ? 0.0f : 1.0f};
        glLightfv(id, GL_POSITION, position);
        const bool spot = light.Type == D3DLIGHT_SPOT;
        glLightfv(id, GL_SPOT_DIRECTION, &light.Direction.x);
        // Phi is the whole cone in radians, the cutoff half of it in degrees: 1.0472 gives 30.
        // OpenGL takes 0 to 90, or 180 for a light that shines all round.
        glLightf(id, GL_SPOT_CUTOFF, spot ? std::min(light.Phi * 0.5f * 57.29578f, 90.0f) : 180.0f);
        glLightf(id, GL_SPOT_EXPONENT, spot ? std::clamp(light.Falloff, 0.0f, 128.0f) : 0.0f);
        // All three factors at zero would make OpenGL divide by zero, so the light then keeps its
        // full strength at any distance.
        const bool noAttenuation = directional || (light.Attenuation0 == 0.0f && light.Attenuation1 == 0.0f &&
                                                   light.Attenuation2 == 0.0f);
        glLightf(id, GL_CONSTANT_ATTENUATION, noAttenuation ? 1.0f : light.Attenuation0);
        glLightf(id, GL_LINEAR_ATTENUATION, noAttenuation ? 0.0f : light.Attenuation1);
        glLightf(id, GL_QUADRATIC_ATTENUATION, noAttenuation ? 0.0f : light.Attenuation2);
        glEnable(id);
    }
    // The view alone is still loaded. This bit makes PrepareDraw call ApplyModelView next, which
    // brings the world matrix back.
    m_dirty |= kDirtyModelView;
}

void GlDevice::ApplyMaterial(bool vertexColour)
{
    m_dirty &= ~kDirtyMaterial;
    const std::uint32_t* rs = m_renderStates;
    // While colour material is on, the tracked colours follow the vertex colour and glMaterialfv
    // cannot change them, so it is turned off before the material is sent.
    glDisable(GL_COLOR_MATERIAL);
    const bool specular = rs[D3DRS_SPECULARENABLE] != 0;
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m_material.Ambient.r);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m_material.Diffuse.r);
    // Without SPECULARENABLE a black specular colour removes the highlights.
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular ? &m_material.Specular.r : black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m_material.Emissive.r);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m_material.Power, 0.0f, 128.0f));
    float ambient[4];
    gldevice::ColourOf(rs[D3DRS_AMBIENT], ambient);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[D3DRS_LOCALVIEWER] ? 1 : 0);
    // With specular on, the highlight is added after texturing, as in Direct3D, instead of being
    // darkened by the texture.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, specular ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    // One material colour can follow the vertex colour in OpenGL; diffuse first.
    if (!vertexColour || !rs[D3DRS_COLORVERTEX])
        return;
    const bool diffuse = rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
    const bool ambientToo = rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
    // Zero means that nothing follows the vertex colour. Emission gets its turn only when neither
    // diffuse nor ambient asks for the first colour.
    GLenum mode = 0;
    if (diffuse && ambientToo)
        mode = GL_AMBIENT_AND_DIFFUSE;
    else if (diffuse)
        mode = GL_DIFFUSE;
    else if (ambientToo)
        mode = GL_AMBIENT;
    else if (rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1)
        mode = GL_EMISSION;
    if (!mode)
        return;
    // The mode is chosen before the enable; the other way round, the previously chosen colours
    // would briefly follow the vertex colour and lose the values just sent.
    glColorMaterial(GL_FRONT_AND_BACK, mode);
    glEnable(GL_COLOR_MATERIAL);
}

// Sets coordinate generation and the texture matrix for each active unit. It runs after
// BindVertices in PrepareDraw, and again when the vertex elements change, because the matrix
// depends on how many coordinates the vertices supply.
void GlDevice::ApplyTexCoords(std::uint32_t activeStages, bool pretransformed)
{
    static const GLenum kCoordinates[4] = {GL_S, GL_T, GL_R, GL_Q};
    static const GLenum kGenerations[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                                           GL_TEXTURE_GEN_Q};
    for (std::uint32_t unit = 0; unit < activeStages; ++unit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        const std::uint32_t index = m_stageStates[unit][D3DTSS_TEXCOORDINDEX];
        // The upper half of TEXCOORDINDEX says how coordinates are generated, the lower half is a
        // set number. Pretransformed vertices have no camera-space position or normal to use, so
        // nothing is generated for them.
        const std::uint32_t generation = pretransformed ? 0 : index & 0xFFFF0000u;
        std::uint32_t generated = 0; // coordinates OpenGL makes: s, t, r, q as bits
        GLint mode = 0;
        switch (generation)
        {
        case D3DTSS_TCI_CAMERASPACEPOSITION:
            mode = GL_EYE_LINEAR;
            // 15 makes s, t, r and q, 7 leaves out q, and 3 makes s and t alone, the two that a
            // sphere map defines.
            generated = 15;
            break;
        case D3DTSS_TCI_CAMERASPACENORMAL:
            mode = GL_NORMAL_MAP;
            generated = 7;
            break;
        case D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR:
            mode = GL_REFLECTION_MAP;
            generated = 7;
            break;
        case D3DTSS_TCI_SPHEREMAP:
            mode = GL_SPHERE_MAP;
            generated = 3;
            break;
        default:
            break;
        }
        if (mode == GL_EYE_LINEAR)
        {
            // Eye planes are taken under the modelview in force: camera space needs identity.
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glLoadIdentity();
            for (int i = 0; i < 4; ++i)
            {
                float plane[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                // Plane i picks out eye coordinate i, so s, t, r and q receive x, y, z and w
                // unchanged.
                plane[i] = 1.0f;
                glTexGenfv(kCoordinates[i], GL_EYE_PLANE, plane);
            }
            glPopMatrix();
        }
        for (int i = 0; i < 4; ++i)
        {
            const bool on = (generated >> i) & 1;
            if (on)
                glTexGeni(kCoordinates[i], GL_TEXTURE_GEN_MODE, mode);
            // Coordinates not generated are switched off here, so a mode left by an earlier draw
            // does not replace the vertices' own values.
            gldevice::Toggle(kGenerations[i], on);
        }

        glMatrixMode(GL_TEXTURE);
        const std::uint32_t flags = m_stageStates[unit][D3DTSS_TEXTURETRANSFORMFLAGS];
        // The low byte is the number of outputs; the projected flag lies above it. Zero or more
        // than four loads the identity.
        const std::uint32_t count = flags & 0xFF;
        if (count == D3DTTFF_DISABLE || count > 4)
        {
            glLoadIdentity();
            continue;
        }
        D3DMATRIX m = m_textureMatrices[unit];
        // Direct3D extends two coordinates with 1 in the third place, OpenGL in the fourth.
        if (!generation && m_texCoordSizes[unit] == 2)
            for (int j = 0; j < 4; ++j)
            {
                // A third row starting with 0.25 shifts u by 0.25 in Direct3D. OpenGL fills a
                // missing third coordinate with 0 and the fourth with 1, so the row has to move to
                // the fourth place to have the same effect.
                m.m[3][j] = m.m[2][j];
                m.m[2][j] = 0.0f;
            }
        // OpenGL always divides by q: by the counted last output when projected, else by 1.
        for (int i = 0; i < 4; ++i)
            m.m[i][3] = (flags & D3DTTFF_PROJECTED) ? m.m[i][count - 1] : (i == 3 ? 1.0f : 0.0f);
        glLoadMatrixf(&m.m[0][0]);
    }
    // Restores the mode that ApplyModelView and the other matrix code expect; the loop leaves
    // GL_TEXTURE current.
    glMatrixMode(GL_MODELVIEW);
}
