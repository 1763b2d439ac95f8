/*
 * Mirrors the state of a Direct3D 9 device so that a set with an unchanged value costs no device
 * call. Scene properties are translated through lookup tables into render states, and these go
 * through SetRenderState, which compares, records and forwards. Render, stage and sampler states
 * hold a current and a saved value, and the restore methods feed the saved one back through the
 * ordinary setters. SetDefaultStates brings cache and device to a common starting point, on which
 * the later comparisons rest. ReadDeviceStates brings the cache back in line when states were
 * changed on the device directly.
 */
#include "engine/dx9renderer/NiD3DStateCache.h"

#include <array>
#include <iterator>
#include <cstdio>

#include "engine/dx9renderer/NiD3DMaterialState.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiDitherProperty.h"
#include "engine/main/NiFogProperty.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiShadeProperty.h"
#include "engine/main/NiSpecularProperty.h"
#include "engine/main/NiStencilProperty.h"
#include "engine/main/NiWireframeProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"
#include "engine/shaders/NiD3DUtility.h"
#include "platform/win32/Win32.h"

namespace
{
// A row of a default table. The state number also serves, unchecked, as the index into the cache's
// arrays, so a row must name a state below their size.
struct StatePair
{
    std::uint32_t state;
    std::uint32_t value;
};

// Every render state with the device's own default, in state order.
constexpr StatePair kDefaultRenderStates[] = {
    {D3DRS_ZENABLE, D3DZB_FALSE},
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, 1},
    {D3DRS_ALPHATESTENABLE, 0},
    {D3DRS_LASTPIXEL, 1},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAREF, 0},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_DITHERENABLE, 0},
    {D3DRS_ALPHABLENDENABLE, 0},
    {D3DRS_FOGENABLE, 0},
    {D3DRS_SPECULARENABLE, 0},
    {D3DRS_FOGCOLOR, 0},
    {D3DRS_FOGTABLEMODE, D3DFOG_NONE},
    {D3DRS_FOGSTART, FloatBits(0.0f)},
    {D3DRS_FOGEND, FloatBits(1.0f)},
    {D3DRS_FOGDENSITY, FloatBits(1.0f)},
    {D3DRS_RANGEFOGENABLE, 0},
    {D3DRS_STENCILENABLE, 0},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILREF, 0},
    {D3DRS_STENCILMASK, 0xFFFFFFFFu},
    {D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu},
    {D3DRS_WRAP0, 0},
    {D3DRS_WRAP1, 0},
    {D3DRS_WRAP2, 0},
    {D3DRS_WRAP3, 0},
    {D3DRS_WRAP4, 0},
    {D3DRS_WRAP5, 0},
    {D3DRS_WRAP6, 0},
    {D3DRS_WRAP7, 0},
    {D3DRS_CLIPPING, 1},
    {D3DRS_LIGHTING, 1},
    {D3DRS_AMBIENT, 0},
    {D3DRS_FOGVERTEXMODE, D3DFOG_NONE},
    {D3DRS_COLORVERTEX, 1},
    {D3DRS_LOCALVIEWER, 1},
    {D3DRS_NORMALIZENORMALS, 0},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
    {D3DRS_CLIPPLANEENABLE, 0},
    {D3DRS_POINTSIZE, FloatBits(1.0f)},
    {D3DRS_POINTSIZE_MIN, FloatBits(1.0f)},
    {D3DRS_POINTSPRITEENABLE, 0},
    {D3DRS_POINTSCALEENABLE, 0},
    {D3DRS_POINTSCALE_A, FloatBits(1.0f)},
    {D3DRS_POINTSCALE_B, FloatBits(0.0f)},
    {D3DRS_POINTSCALE_C, FloatBits(0.0f)},
    {D3DRS_MULTISAMPLEANTIALIAS, 1},
    {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFFu},
    {D3DRS_PATCHEDGESTYLE, 0},     // discrete
    {D3DRS_DEBUGMONITORTOKEN, 0},  // enabled
    {D3DRS_POINTSIZE_MAX, FloatBits(64.0f)},
    {D3DRS_INDEXEDVERTEXBLENDENABLE, 0},
    {D3DRS_COLORWRITEENABLE, 0x0000000Fu},
    {D3DRS_TWEENFACTOR, FloatBits(0.0f)},
    {D3DRS_BLENDOP, 1}, // add
    {D3DRS_POSITIONDEGREE, 3}, // cubic
    {D3DRS_NORMALDEGREE, 1},   // linear
    {D3DRS_SCISSORTESTENABLE, 0},
    {D3DRS_SLOPESCALEDEPTHBIAS, 0},
    {D3DRS_ANTIALIASEDLINEENABLE, 0},
    {D3DRS_MINTESSELLATIONLEVEL, FloatBits(1.0f)},
    {D3DRS_MAXTESSELLATIONLEVEL, FloatBits(1.0f)},
    {D3DRS_ADAPTIVETESS_X, FloatBits(0.0f)},
    {D3DRS_ADAPTIVETESS_Y, FloatBits(0.0f)},
    {D3DRS_ADAPTIVETESS_Z, FloatBits(1.0f)},
    {D3DRS_ADAPTIVETESS_W, FloatBits(0.0f)},
    {D3DRS_ENABLEADAPTIVETESSELLATION, 0},
    {D3DRS_TWOSIDEDSTENCILMODE, 0},
    {D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_COLORWRITEENABLE1, 0x0000000Fu},
    {D3DRS_COLORWRITEENABLE2, 0x0000000Fu},
    {D3DRS_COLORWRITEENABLE3, 0x0000000Fu},
    {D3DRS_BLENDFACTOR, 0xFFFFFFFFu},
    {D3DRS_SRGBWRITEENABLE, 0},
    {D3DRS_DEPTHBIAS, 0},
    {D3DRS_WRAP8, 0},
    {D3DRS_WRAP9, 0},
    {D3DRS_WRAP10, 0},
    {D3DRS_WRAP11, 0},
    {D3DRS_WRAP12, 0},
    {D3DRS_WRAP13, 0},
    {D3DRS_WRAP14, 0},
    {D3DRS_WRAP15, 0},
    {D3DRS_SEPARATEALPHABLENDENABLE, 0},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO},
    {D3DRS_BLENDOPALPHA, 1}, // add
};
// Catches a row lost or added by mistake: InitRenderStates resets just the states listed here, so
// a missing one would keep its old value across a reset.
static_assert(std::size(kDefaultRenderStates) == 103);

// Stage 0; the other stages disable their operations and read their own coordinates.
constexpr StatePair kDefaultStageStates[] = {
    {D3DTSS_COLOROP, D3DTOP_MODULATE},
    {D3DTSS_COLORARG1, D3DTA_TEXTURE},
    {D3DTSS_COLORARG2, D3DTA_CURRENT},
    {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
    {D3DTSS_ALPHAARG1, D3DTA_TEXTURE},
    {D3DTSS_ALPHAARG2, D3DTA_CURRENT},
    {D3DTSS_BUMPENVMAT00, 0},
    {D3DTSS_BUMPENVMAT01, 0},
    {D3DTSS_BUMPENVMAT10, 0},
    {D3DTSS_BUMPENVMAT11, 0},
    {D3DTSS_TEXCOORDINDEX, 0},
    {D3DTSS_BUMPENVLSCALE, 0},
    {D3DTSS_BUMPENVLOFFSET, 0},
    {D3DTSS_TEXTURETRANSFORMFLAGS, 0},
    {D3DTSS_COLORARG0, D3DTA_CURRENT},
    {D3DTSS_ALPHAARG0, D3DTA_CURRENT},
    {D3DTSS_RESULTARG, D3DTA_CURRENT},
};

// Engine sampler numbers 0-12.
constexpr std::uint32_t kDefaultSamplerStates[] = {
    D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, 0, D3DTEXF_POINT, D3DTEXF_POINT, D3DTEXF_NONE,
    0,                0,                1,                0, 0,             256,
};
// The position in the table is the engine's number, which is Direct3D's sampler state type less
// one: entry 0 is D3DSAMP_ADDRESSU (1), and entry 12, the 256, is D3DSAMP_DMAPOFFSET (13). A
// missing entry would shift the values after it to the wrong states.
static_assert(std::size(kDefaultSamplerStates) == NiD3DStateCache::kDeviceSamplerStateCount);

// Indexed by bones per vertex, 0 to 4. Direct3D derives the last weight as one minus the others,
// so two bones need one stored weight and four bones need three. One bone shares the entry of two.
constexpr std::uint32_t kVertexBlend[] = {D3DVBF_DISABLE, D3DVBF_1WEIGHTS, D3DVBF_1WEIGHTS, D3DVBF_2WEIGHTS,
                                          D3DVBF_3WEIGHTS};
// Indexed by the alpha property's blend mode, whose numbering is not Direct3D's: mode 6 gives
// D3DBLEND_SRCALPHA and mode 7 D3DBLEND_INVSRCALPHA. The order must follow the property's numbers.
constexpr std::uint32_t kBlend[] = {
    D3DBLEND_ONE,      D3DBLEND_ZERO,        D3DBLEND_SRCCOLOR,  D3DBLEND_INVSRCCOLOR,
    D3DBLEND_DESTCOLOR, D3DBLEND_INVDESTCOLOR, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA,
    D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA, D3DBLEND_SRCALPHASAT,
};
// Alpha test and depth test.
constexpr std::uint32_t kTest[] = {D3DCMP_ALWAYS,  D3DCMP_LESS,     D3DCMP_EQUAL,        D3DCMP_LESSEQUAL,
                                   D3DCMP_GREATER, D3DCMP_NOTEQUAL, D3DCMP_GREATEREQUAL, D3DCMP_NEVER};
// Not interchangeable with kTest: the two ends are swapped. Function 0 means never here but always
// there, and function 7 the reverse; the six between are alike.
constexpr std::uint32_t kStencilTest[] = {D3DCMP_NEVER,   D3DCMP_LESS,     D3DCMP_EQUAL,        D3DCMP_LESSEQUAL,
                                          D3DCMP_GREATER, D3DCMP_NOTEQUAL, D3DCMP_GREATEREQUAL, D3DCMP_ALWAYS};
// Indexed by the stencil property's action, 0 to 5. The increment and decrement are the saturating
// kinds, which stop at the limits of the stencil range instead of wrapping round.
constexpr std::uint32_t kStencilAction[] = {D3DSTENCILOP_KEEP,    D3DSTENCILOP_ZERO,    D3DSTENCILOP_REPLACE,
                                            D3DSTENCILOP_INCRSAT, D3DSTENCILOP_DECRSAT, D3DSTENCILOP_INVERT};
// Indexed by draw mode × 2 + winding swap.
constexpr std::uint32_t kCull[] = {D3DCULL_CW,  D3DCULL_CCW, D3DCULL_CW,   D3DCULL_CCW,
                                   D3DCULL_CCW, D3DCULL_CW,  D3DCULL_NONE, D3DCULL_NONE};

// Reports a refused index to the debugger output and changes no state. kUnknown as second means
// that there is only one index to print; snprintf cuts a text too long for the buffer.
void Refuse(const char* what, std::uint32_t index, std::uint32_t second = NiD3DStateCache::kUnknown)
{
    char text[128];
    if (second == NiD3DStateCache::kUnknown)
        std::snprintf(text, sizeof text, "Render-state cache: %s %u is outside its table; not set.\n", what, index);
    else
        std::snprintf(text, sizeof text, "Render-state cache: %s %u, %u is outside its table; not set.\n", what,
                      index, second);
    win32::OutputDebugStringA(text);
}

// A table entry, or false with one log record when index is outside the table.
template <std::size_t N>
bool TableValue(const std::uint32_t (&table)[N], std::uint32_t index, const char* what, std::uint32_t& value)
{
    // On a refusal value is left alone, so callers set the state only on true and the device keeps
    // its former setting.
    if (index < N)
    {
        value = table[index];
        return true;
    }
    Refuse(what, index);
    return false;
}
} // namespace

// Prepares the cache's own objects and limits but sets no state on the device; that is left to
// InitDefaults and SetDefaultStates.
NiD3DStateCache::NiD3DStateCache(NiDX9Renderer* renderer, const D3DCAPS9& caps)
    : m_spDefaultAlpha(new NiAlphaProperty), m_spMaterialState(new NiD3DMaterialState), m_pkRenderer(renderer),
      m_kCaps(caps)
{
    m_spDefaultAlpha->SetAlphaBlending(false);
    m_spDefaultAlpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    m_spDefaultAlpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    m_spDefaultAlpha->SetTestRef(0);
    // The same formula as in SetFarFogAmount; the two must stay alike, as ApplyFogProperty reads
    // only the derived factor.
    m_fFogEndFactor = 1.0f / m_fFarFogAmount - 1.0f;
    if (IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr)
    {
        // Counts a reference for the pointer m_spDevice is about to hold. With no renderer, or a
        // renderer without a device, m_spDevice is not set here.
        device->AddRef();
        m_spDevice.reset(device);
    }
    // The smaller of the device's limit and the table size, so that loops up to m_uiStageCount
    // neither index past the stage tables nor address a blend stage the device lacks.
    m_uiStageCount = caps.MaxTextureBlendStages < kStageCount ? caps.MaxTextureBlendStages : kStageCount;
}

NiD3DStateCache::~NiD3DStateCache()
{
    // The default material outlives every cache; its record must not.
    if (NiProperty* material = NiPropertySet::PeekDefaultProperty(NiProperty::MATERIAL))
        m_spMaterialState->Drop(static_cast<NiMaterialProperty*>(material));
}

void NiD3DStateCache::SetFloatState(D3DRENDERSTATETYPE state, float value)
{
    // Direct3D takes float states as the raw bits of the float in an integer, not as a converted
    // number: 1.0f travels as 0x3F800000.
    SetRenderState(state, FloatBits(value));
}

// --- properties ------------------------------------------------------------------------------

void NiD3DStateCache::UpdateFromPropertySet(const NiPropertySet& properties)
{
    // A null property makes its Apply method return without a change, so that group of states
    // keeps what the previous set of properties gave it.
    ApplyWireframeProperty(properties.GetWireframe());
    ApplyShadeProperty(properties.GetShade());
    ApplyAlphaProperty(properties.GetAlpha());
    ApplyZBufferProperty(properties.GetZBuffer());
    ApplyDitherProperty(properties.GetDither());
    ApplySpecularProperty(properties.GetSpecular());
    ApplyStencilProperty(properties.GetStencil());
    ApplyMaterialProperty(properties.GetMaterial());
    ApplyFogProperty(properties.GetFog());
}

void NiD3DStateCache::ApplyAlphaProperty(const NiAlphaProperty* property)
{
    if (!property)
        return;
    std::uint32_t value = 0;
    if (property->GetAlphaBlending())
    {
        SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        if (TableValue(kBlend, property->GetSrcBlendMode(), "source blend factor", value))
            SetRenderState(D3DRS_SRCBLEND, value);
        if (TableValue(kBlend, property->GetDestBlendMode(), "destination blend factor", value))
            SetRenderState(D3DRS_DESTBLEND, value);
    }
    else
    {
        // The blend factors are not touched: the device does not use them while blending is off,
        // and leaving them saves calls. The alpha test below treats its function and reference the
        // same way.
        SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    }
    if (property->GetAlphaTesting())
    {
        SetRenderState(D3DRS_ALPHATESTENABLE, 1);
        if (TableValue(kTest, property->GetTestMode(), "alpha test", value))
            SetRenderState(D3DRS_ALPHAFUNC, value);
        SetRenderState(D3DRS_ALPHAREF, property->GetTestRef());
    }
    else
    {
        SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    }
}

void NiD3DStateCache::ApplyDitherProperty(const NiDitherProperty* property)
{
    if (property)
        SetRenderState(D3DRS_DITHERENABLE, property->GetDithering() ? 1 : 0);
}

void NiD3DStateCache::ApplyFogProperty(const NiFogProperty* property)
{
    if (!property)
        return;
    const int function = property->GetFogFunction();
    // Vertex-alpha fog (and the unused fourth function) draws without fog here.
    if (!property->GetFog() || function >= NiFogProperty::FOG_VERTEX_ALPHA)
    {
        SetRenderState(D3DRS_FOGENABLE, 0);
        return;
    }
    SetRenderState(D3DRS_FOGENABLE, 1);
    // d is the depth of the fog band in front of the far plane. With near 1, far 101 and depth
    // 0.5, d is 50 and fog starts at 51. A far-fog amount of 0.5 makes the end factor 1, so fog
    // ends at 151, and at the far plane it has reached (101 - 51) / (151 - 51) = 0.5, the amount
    // asked for.
    const float d = m_fRange * property->GetDepth();
    SetFloatState(D3DRS_FOGDENSITY, 1.0f / d);
    SetFloatState(D3DRS_FOGSTART, m_fFar - d);
    SetFloatState(D3DRS_FOGEND, m_fFar + d * m_fFogEndFactor);
    // Without the flag neither fog mode is written below, so the modes stay as SetDefaultStates or
    // a direct set left them; only the range switch then tells the two functions apart.
    const bool tableFog = (m_uiFlags & TABLE_FOG) != 0;
    if (function == NiFogProperty::FOG_Z_LINEAR)
    {
        if (tableFog)
        {
            SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
            SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
        }
        SetRenderState(D3DRS_RANGEFOGENABLE, 0);
    }
    else
    {
        if (tableFog)
        {
            // Direct3D applies range fog, which goes by distance from the eye instead of depth, to
            // vertex fog only. Table fog therefore has to be switched off and vertex fog on.
            SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
            SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
        }
        SetRenderState(D3DRS_RANGEFOGENABLE, 1);
    }
    const NiColor& color = property->GetFogColor();
    // The packed colour is rebuilt only when a component differs from the last one converted.
    // Components are expected from 0 to 1 and are truncated, not rounded: 0.5 becomes 127.
    if (color.r != m_afFogColor[0] || color.g != m_afFogColor[1] || color.b != m_afFogColor[2])
    {
        m_afFogColor[0] = color.r;
        m_afFogColor[1] = color.g;
        m_afFogColor[2] = color.b;
        m_uiFogColor = D3DCOLOR_ARGB(255, static_cast<std::uint32_t>(color.r * 255.0f),
                                     static_cast<std::uint32_t>(color.g * 255.0f),
                                     static_cast<std::uint32_t>(color.b * 255.0f));
    }
    // Set even if the colour did not change, because FOGCOLOR may have been set by other means
    // since; SetRenderState drops the call when the value is already current.
    SetRenderState(D3DRS_FOGCOLOR, m_uiFogColor);
}

void NiD3DStateCache::ApplyMaterialProperty(NiMaterialProperty* property)
{
    if (!property)
        return;
    // The material is not a render state, so it bypasses SetRenderState and has its own change
    // test. Refresh must come first: it picks the record that Apply sends.
    m_spMaterialState->Refresh(property);
    m_spMaterialState->Apply(m_spDevice.get());
}

void NiD3DStateCache::ApplyShadeProperty(const NiShadeProperty* property)
{
    if (property)
        SetRenderState(D3DRS_SHADEMODE, property->GetSmooth() ? D3DSHADE_GOURAUD : D3DSHADE_FLAT);
}

void NiD3DStateCache::ApplySpecularProperty(const NiSpecularProperty* property)
{
    if (property)
        SetRenderState(D3DRS_SPECULARENABLE, property->GetSpecular() ? 1 : 0);
}

void NiD3DStateCache::ApplyStencilProperty(const NiStencilProperty* property)
{
    if (!property)
        return;
    std::uint32_t value = 0;
    if (property->GetStencilOn())
    {
        SetRenderState(D3DRS_STENCILENABLE, 1);
        if (TableValue(kStencilTest, property->GetStencilFunction(), "stencil test", value))
            SetRenderState(D3DRS_STENCILFUNC, value);
        SetRenderState(D3DRS_STENCILREF, property->GetStencilReference());
        SetRenderState(D3DRS_STENCILMASK, property->GetStencilMask());
        if (TableValue(kStencilAction, property->GetStencilFailAction(), "stencil action", value))
            SetRenderState(D3DRS_STENCILFAIL, value);
        if (TableValue(kStencilAction, property->GetStencilPassZFailAction(), "stencil action", value))
            SetRenderState(D3DRS_STENCILZFAIL, value);
        if (TableValue(kStencilAction, property->GetStencilPassAction(), "stencil action", value))
            SetRenderState(D3DRS_STENCILPASS, value);
    }
    else
    {
        SetRenderState(D3DRS_STENCILENABLE, 0);
    }
    // Culling comes from the same property but does not depend on the stencil test, so it is set
    // whether the stencil is on or off.
    const std::uint32_t mode = property->GetDrawMode();
    // kCull holds two entries per draw mode, so half its size is the number of modes, 4. Mode 1
    // reads entry 2 (clockwise) without a winding swap and entry 3 (counter-clockwise) with one;
    // mode 3 culls nothing either way.
    if (mode >= std::size(kCull) / 2)
        Refuse("stencil draw mode", mode);
    else
        SetRenderState(D3DRS_CULLMODE, kCull[mode * 2 + (m_bWindingSwap ? 1 : 0)]);
}

void NiD3DStateCache::ApplyWireframeProperty(const NiWireframeProperty* property)
{
    if (property)
        SetRenderState(D3DRS_FILLMODE, property->GetWireframe() ? D3DFILL_WIREFRAME : D3DFILL_SOLID);
}

void NiD3DStateCache::ApplyZBufferProperty(const NiZBufferProperty* property)
{
    if (!property)
        return;
    if (property->GetZBufferTest())
    {
        // m_bUseWBuffer can be true only if the W_BUFFER flag was set when SetUseWBuffer was
        // called, so the w-buffer is not chosen here without that check.
        SetRenderState(D3DRS_ZENABLE, m_bUseWBuffer ? D3DZB_USEW : D3DZB_TRUE);
        std::uint32_t value = 0;
        if (TableValue(kTest, property->GetTestFunction(), "depth test", value))
            SetRenderState(D3DRS_ZFUNC, value);
    }
    else
    {
        SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    }
    // Recorded apart from the test, though Direct3D writes no depth while ZENABLE is false; a
    // surface that must write depth without being rejected needs the test on with an
    // always-passing function.
    SetRenderState(D3DRS_ZWRITEENABLE, property->GetZBufferWrite() ? 1 : 0);
}

void NiD3DStateCache::ApplyDefaultAlpha()
{
    // Blending is off in this property, so the call switches blending off and leaves the current
    // blend factors as they are; the property's own factors are not sent.
    ApplyAlphaProperty(m_spDefaultAlpha);
}

void NiD3DStateCache::SetVertexBlend(std::uint32_t bonesPerVertex)
{
    std::uint32_t value = 0;
    if (TableValue(kVertexBlend, bonesPerVertex, "bones per vertex", value))
        SetRenderState(D3DRS_VERTEXBLEND, value);
}

void NiD3DStateCache::ApplyModelScale(const NiPlacement& transform)
{
    // A scale within one percent of 1, ends included, leaves normals near enough to unit length
    // for lighting: 1.005 needs no renormalising, 2.0 does. Either of the two flags turns it on
    // whatever the scale.
    const bool unit = transform.m_fScale >= 0.99f && transform.m_fScale <= 1.01f;
    SetRenderState(D3DRS_NORMALIZENORMALS, unit && !m_bForceNormalize && !m_bRenormaliseMark ? 0 : 1);
}

float NiD3DStateCache::GetDepthBias() const
{
    return 0.0f;
}

void NiD3DStateCache::SetDepthBias(float)
{
}

void NiD3DStateCache::Reserved()
{
}

void NiD3DStateCache::SetUseWBuffer(bool use)
{
    // Only recorded: the choice reaches the device with the next ApplyZBufferProperty whose
    // property has the depth test on.
    m_bUseWBuffer = use && (m_uiFlags & W_BUFFER) != 0;
}

float NiD3DStateCache::GetFarFogAmount() const
{
    return m_fFarFogAmount;
}

void NiD3DStateCache::SetFarFogAmount(float amount)
{
    // Zero or less is raised to a tiny amount, as the factor below divides by it. An amount of 1
    // gives factor 0, full fog exactly at the far plane; 0.25 gives 3, so fog ends three band
    // depths beyond it.
    m_fFarFogAmount = amount <= 0.0f ? 0.00001f : amount;
    m_fFogEndFactor = 1.0f / m_fFarFogAmount - 1.0f;
}

void NiD3DStateCache::SetCameraNearAndFar(float nearPlane, float farPlane)
{
    // No fog state is sent here. ApplyFogProperty works from these values, so the camera has to be
    // set before it, and the fog property applied again after a change of planes.
    m_fNear = nearPlane;
    m_fFar = farPlane;
    m_fRange = farPlane - nearPlane;
}

bool NiD3DStateCache::GetWindingSwap() const
{
    return m_bWindingSwap;
}

void NiD3DStateCache::SetWindingSwap(bool swap)
{
    // Takes effect when a stencil property is next applied, since that is where the cull mode is
    // looked up; the current D3DRS_CULLMODE is not changed here.
    m_bWindingSwap = swap;
}

void NiD3DStateCache::DropMaterial(NiMaterialProperty* material)
{
    m_spMaterialState->Drop(material);
}

// --- render states ---------------------------------------------------------------------------

void NiD3DStateCache::InitRenderStates()
{
    // Writes table and device without the comparison in SetRenderState: before this the cached
    // values need not match the device, and a filtered set could leave a state wrong. Saved values
    // are overwritten too, so an earlier save is lost.
    for (const StatePair& pair : kDefaultRenderStates)
    {
        // The depth mode is the one default not taken from the table; m_uiDefaultZEnable stands in
        // for its row.
        const std::uint32_t value = pair.state == D3DRS_ZENABLE ? m_uiDefaultZEnable : pair.value;
        m_akRenderStates[pair.state] = {value, value};
        if (m_spDevice)
            m_spDevice->SetRenderState(static_cast<D3DRENDERSTATETYPE>(pair.state), value);
    }
}

void NiD3DStateCache::SaveRenderStates()
{
    // There is one saved value per state, not a stack: a second save, here or through the save
    // argument of SetRenderState, replaces the first.
    for (Pair& pair : m_akRenderStates)
        pair.m_uiSaved = pair.m_uiCurrent;
}

void NiD3DStateCache::RestoreRenderState(D3DRENDERSTATETYPE state)
{
    if (state >= kRenderStateCount)
    {
        Refuse("render state", state);
        return;
    }
    SetRenderState(state, m_akRenderStates[state].m_uiSaved);
}

void NiD3DStateCache::RestoreAllRenderStates()
{
    // Walks every slot, including numbers that name no Direct3D state. A slot whose saved and
    // current values agree costs no device call, since SetRenderState filters it.
    for (std::uint32_t state = 0; state < kRenderStateCount; ++state)
        RestoreRenderState(static_cast<D3DRENDERSTATETYPE>(state));
}

void NiD3DStateCache::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value, bool save)
{
    if (state >= kRenderStateCount)
    {
        Refuse("render state", state);
        return;
    }
    // The save comes before the comparison so that it happens even when nothing else does. With
    // current 1 and saved 0, setting 1 with save makes the saved value 1 and returns without
    // calling the device.
    Pair& pair = m_akRenderStates[state];
    if (save)
        pair.m_uiSaved = pair.m_uiCurrent;
    if (pair.m_uiCurrent == value)
        return;
    pair.m_uiCurrent = value;
    m_spDevice->SetRenderState(state, value);
}

std::uint32_t NiD3DStateCache::GetRenderState(D3DRENDERSTATETYPE state) const
{
    // Answered from the cache without asking the device, so a change made on the device directly
    // is not seen until ReadDeviceStates. kUnknown stands for a number outside the table.
    return state < kRenderStateCount ? m_akRenderStates[state].m_uiCurrent : kUnknown;
}

// --- shaders and vertex formats --------------------------------------------------------------

void NiD3DStateCache::ResetShaderState()
{
    // Changes only the cache, not the device. An FVF of 0 is a value SetFVF refuses, so the first
    // code it accepts afterwards always differs and reaches the device.
    m_bDeclarationActive = false;
    m_uiFVF = 0;
    m_uiSavedFVF = 1;
    // A restore before any save keeps the device as it is rather than handing it a
    // placeholder handle.
    m_kDeclaration = {};
    m_kVertexShader = {};
    m_kPixelShader = {};
}

void NiD3DStateCache::SaveVertexFormat()
{
    // Covers the two shader handles only; the FVF and the vertex declaration have their own saved
    // values, set through the save argument of their setters.
    m_kVertexShader.m_pkSaved = m_kVertexShader.m_pkCurrent;
    m_kPixelShader.m_pkSaved = m_kPixelShader.m_pkCurrent;
}

void NiD3DStateCache::RestoreVertexFormat()
{
    RestorePixelShader();
    RestoreVertexShader();
}

namespace
{
// A shader handle pair: set (filtered, saving the old one on request) and clear.
template <class T>
void SetHandle(NiD3DStateCache::Handle<T>& handle, T* shader, bool save, IDirect3DDevice9& device,
               HRESULT (IDirect3DDevice9::*set)(T*))
{
    // As with render states, the save precedes the comparison, so it also takes place when the
    // shader is already current.
    if (save)
        handle.m_pkSaved = handle.m_pkCurrent;
    if (handle.m_pkCurrent == shader)
        return;
    // Only the bare pointer is kept, with no reference counted here. Shaders are told apart by
    // address alone, which is why a shader about to be freed has to pass through ClearHandle.
    handle.m_pkCurrent = shader;
    (device.*set)(shader);
}

template <class T>
void ClearHandle(NiD3DStateCache::Handle<T>& handle, T* shader, IDirect3DDevice9& device,
                 HRESULT (IDirect3DDevice9::*set)(T*))
{
    // Both slots are checked. A stale current pointer would make a new shader at the same address
    // look already set, and a stale saved one would be handed to the device by the next restore.
    if (handle.m_pkCurrent == shader)
    {
        handle.m_pkCurrent = nullptr;
        (device.*set)(nullptr);
    }
    if (handle.m_pkSaved == shader)
        handle.m_pkSaved = nullptr;
}
} // namespace

void NiD3DStateCache::SetPixelShader(IDirect3DPixelShader9* shader, bool save)
{
    SetHandle(m_kPixelShader, shader, save, *m_spDevice, &IDirect3DDevice9::SetPixelShader);
}

IDirect3DPixelShader9* NiD3DStateCache::GetPixelShader() const
{
    return m_kPixelShader.m_pkCurrent;
}

void NiD3DStateCache::RestorePixelShader()
{
    SetPixelShader(m_kPixelShader.m_pkSaved);
}

void NiD3DStateCache::ClearPixelShader(IDirect3DPixelShader9* shader)
{
    ClearHandle(m_kPixelShader, shader, *m_spDevice, &IDirect3DDevice9::SetPixelShader);
}

void NiD3DStateCache::SetVertexShader(IDirect3DVertexShader9* shader, bool save)
{
    SetHandle(m_kVertexShader, shader, save, *m_spDevice, &IDirect3DDevice9::SetVertexShader);
}

IDirect3DVertexShader9* NiD3DStateCache::GetVertexShader() const
{
    return m_kVertexShader.m_pkCurrent;
}

void NiD3DStateCache::RestoreVertexShader()
{
    SetVertexShader(m_kVertexShader.m_pkSaved);
}

void NiD3DStateCache::ClearVertexShader(IDirect3DVertexShader9* shader)
{
    ClearHandle(m_kVertexShader, shader, *m_spDevice, &IDirect3DDevice9::SetVertexShader);
}

void NiD3DStateCache::SetFVF(std::uint32_t fvf, bool save)
{
    // On the device an FVF and a vertex declaration replace each other, and m_bDeclarationActive
    // tells which was set last. An equal FVF is therefore skipped only if no declaration came in
    // between; 0 stands for no FVF and is ignored.
    if (fvf == 0 || (!m_bDeclarationActive && fvf == m_uiFVF))
        return;
    m_bDeclarationActive = false;
    if (save)
        m_uiSavedFVF = m_uiFVF;
    m_uiFVF = fvf;
    m_spDevice->SetFVF(fvf);
}

std::uint32_t NiD3DStateCache::GetFVF() const
{
    // While a declaration is active m_uiFVF still holds the last code set, which is no longer in
    // force, so 0 is reported instead.
    return m_bDeclarationActive ? 0 : m_uiFVF;
}

void NiD3DStateCache::RestoreFVF()
{
    SetFVF(m_uiSavedFVF);
}

void NiD3DStateCache::ClearFVF(std::uint32_t fvf)
{
    // D3DFVF_XYZ takes the place of the cleared code, because the cache never sends 0 to the
    // device. Clearing D3DFVF_XYZ itself would change nothing and is skipped.
    if (!m_bDeclarationActive && m_uiFVF == fvf && fvf != D3DFVF_XYZ)
    {
        m_uiFVF = D3DFVF_XYZ;
        m_spDevice->SetFVF(D3DFVF_XYZ);
    }
    if (m_uiSavedFVF == fvf)
        m_uiSavedFVF = D3DFVF_XYZ;
}

void NiD3DStateCache::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration, bool save)
{
    // The counterpart of SetFVF: the same declaration is sent again if an FVF replaced it
    // meanwhile. Null is ignored, so restoring when nothing was saved leaves the device as it is.
    if (!declaration || (m_bDeclarationActive && declaration == m_kDeclaration.m_pkCurrent))
        return;
    m_bDeclarationActive = true;
    if (save)
        m_kDeclaration.m_pkSaved = m_kDeclaration.m_pkCurrent;
    m_kDeclaration.m_pkCurrent = declaration;
    m_spDevice->SetVertexDeclaration(declaration);
}

IDirect3DVertexDeclaration9* NiD3DStateCache::GetVertexDeclaration() const
{
    return m_bDeclarationActive ? m_kDeclaration.m_pkCurrent : nullptr;
}

void NiD3DStateCache::RestoreVertexDeclaration()
{
    SetVertexDeclaration(m_kDeclaration.m_pkSaved);
}

void NiD3DStateCache::ClearVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    if (declaration && m_kDeclaration.m_pkCurrent == declaration)
    {
        m_kDeclaration.m_pkCurrent = nullptr;
        // A declaration can be remembered as current although an FVF has since replaced it. In
        // that case the pointer is only forgotten; setting null on the device would disturb the
        // FVF in force.
        if (m_bDeclarationActive)
        {
            m_bDeclarationActive = false;
            m_spDevice->SetVertexDeclaration(nullptr);
        }
    }
    if (m_kDeclaration.m_pkSaved == declaration)
        m_kDeclaration.m_pkSaved = nullptr;
}

// --- states set outside the cache ------------------------------------------------------------

namespace
{
// Sampler states count only up to the device's own 13. Higher engine numbers exist in the cache
// alone, so there is nothing to ask the device about them.
constexpr std::uint32_t kCachedStateCount =
    NiD3DStateCache::kRenderStateCount +
    NiD3DStateCache::kStageCount * (NiD3DStateCache::kStageStateCount + NiD3DStateCache::kDeviceSamplerStateCount);

// Every state the cache keeps, in the order ReadDeviceStates walks its tables: render states,
// then per stage its stage states and its sampler states.
std::array<D3DSTATEKEY, kCachedStateCount> MakeCachedStateKeys()
{
    // The keys carry no link to a cache slot; the position alone ties an answer to its slot. A
    // change of loop order or limits here must be matched in ReadDeviceStates, or values land in
    // the wrong states.
    std::array<D3DSTATEKEY, kCachedStateCount> keys{};
    std::size_t at = 0;
    for (std::uint32_t state = 0; state < NiD3DStateCache::kRenderStateCount; ++state)
        keys[at++] = {D3DSTATEKEY::Render, 0, state};
    for (std::uint32_t stage = 0; stage < NiD3DStateCache::kStageCount; ++stage)
    {
        for (std::uint32_t type = 0; type < NiD3DStateCache::kStageStateCount; ++type)
            keys[at++] = {D3DSTATEKEY::Stage, stage, type};
        // Engine sampler numbers start at 0 and Direct3D's types at 1, hence the shift;
        // SetSamplerState applies the same one.
        for (std::uint32_t number = 0; number < NiD3DStateCache::kDeviceSamplerStateCount; ++number)
            keys[at++] = {D3DSTATEKEY::Sampler, stage, number + 1};
    }
    return keys;
}
} // namespace

void NiD3DStateCache::ReadDeviceStates()
{
    // One query for them all: this runs at every scene's start.
    static const std::array<D3DSTATEKEY, kCachedStateCount> keys = MakeCachedStateKeys();
    std::array<std::uint32_t, kCachedStateCount> values;
    bool known[kCachedStateCount];
    m_spDevice->GetStates(keys.data(), kCachedStateCount, values.data(), known);
    std::size_t at = 0;
    const auto take = [&](Pair& pair)
    {
        // A slot still at kUnknown stays so, which keeps the next real value different and lets it
        // reach the device. A state the query could not report keeps its cached value. Saved
        // values are not touched.
        if (pair.m_uiCurrent != kUnknown && known[at])
            pair.m_uiCurrent = values[at];
        // Advances for skipped slots too; otherwise each later slot would take its neighbour's
        // value.
        ++at;
    };
    for (Pair& pair : m_akRenderStates)
        take(pair);
    // Runs over all kStageCount stages, not just the m_uiStageCount the device supports, because
    // the key list does.
    for (std::uint32_t stage = 0; stage < kStageCount; ++stage)
    {
        for (std::uint32_t type = 0; type < kStageStateCount; ++type)
            take(m_akStageStates[stage][type]);
        for (std::uint32_t number = 0; number < kDeviceSamplerStateCount; ++number)
            take(m_akSamplerStates[stage][number]);
    }
}

// --- stages, samplers, textures --------------------------------------------------------------

void NiD3DStateCache::InitStageStates()
{
    for (std::uint32_t stage = 0; stage < m_uiStageCount; ++stage)
    {
        for (const StatePair& pair : kDefaultStageStates)
        {
            std::uint32_t value = pair.value;
            // Stage 0 modulates, and later stages are disabled until something sets them up. For
            // stage 2 this gives D3DTOP_DISABLE for both operations and texture coordinate set 2;
            // the other states are the same in all stages.
            if (stage > 0 && (pair.state == D3DTSS_COLOROP || pair.state == D3DTSS_ALPHAOP))
                value = D3DTOP_DISABLE;
            else if (pair.state == D3DTSS_TEXCOORDINDEX)
                value = stage;
            // Written past the filter, as in InitRenderStates, with the saved value made equal to
            // the current one.
            m_akStageStates[stage][pair.state] = {value, value};
            m_spDevice->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(pair.state), value);
        }
        for (std::uint32_t number = 0; number < kDeviceSamplerStateCount; ++number)
        {
            // One off, so that the set reaches the device.
            m_akSamplerStates[stage][number].m_uiCurrent = kDefaultSamplerStates[number] + 1;
            SetSamplerState(stage, number, kDefaultSamplerStates[number]);
        }
    }
}

void NiD3DStateCache::SaveStageStates()
{
    // Stages beyond the device's limit are skipped. Within a stage the engine's own sampler
    // numbers are saved along with the device's, and RestoreAllStageStates brings both back.
    for (std::uint32_t stage = 0; stage < m_uiStageCount; ++stage)
    {
        for (Pair& pair : m_akStageStates[stage])
            pair.m_uiSaved = pair.m_uiCurrent;
        for (Pair& pair : m_akSamplerStates[stage])
            pair.m_uiSaved = pair.m_uiCurrent;
    }
}

void NiD3DStateCache::RestoreTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type)
{
    if (stage >= kStageCount || type >= kStageStateCount)
    {
        Refuse("texture stage, state", stage, type);
        return;
    }
    SetTextureStageState(stage, type, m_akStageStates[stage][type].m_uiSaved);
}

void NiD3DStateCache::RestoreAllStageStates()
{
    for (std::uint32_t stage = 0; stage < m_uiStageCount; ++stage)
    {
        for (std::uint32_t type = 0; type < kStageStateCount; ++type)
            RestoreTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(type));
        // Goes up to kSamplerStateCount, past the device's states, so that values held only in the
        // cache are restored as well; SetSamplerState keeps those from the device.
        for (std::uint32_t number = 0; number < kSamplerStateCount; ++number)
            RestoreSamplerState(stage, number);
    }
}

void NiD3DStateCache::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value,
                                           bool save)
{
    // Checked against the size of the table, not against m_uiStageCount: a stage the table has but
    // the device may lack is still recorded and forwarded.
    if (stage >= kStageCount || type >= kStageStateCount)
    {
        Refuse("texture stage, state", stage, type);
        return;
    }
    Pair& pair = m_akStageStates[stage][type];
    if (save)
        pair.m_uiSaved = pair.m_uiCurrent;
    if (pair.m_uiCurrent == value)
        return;
    pair.m_uiCurrent = value;
    m_spDevice->SetTextureStageState(stage, type, value);
}

std::uint32_t NiD3DStateCache::GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type) const
{
    return stage < kStageCount && type < kStageStateCount ? m_akStageStates[stage][type].m_uiCurrent : kUnknown;
}

void NiD3DStateCache::SetSamplerState(std::uint32_t sampler, std::uint32_t number, std::uint32_t value, bool save)
{
    if (sampler >= kStageCount || number >= kSamplerStateCount)
    {
        Refuse("sampler, state", sampler, number);
        return;
    }
    // Same order as in SetRenderState: save, compare, record, then forward.
    Pair& pair = m_akSamplerStates[sampler][number];
    if (save)
        pair.m_uiSaved = pair.m_uiCurrent;
    if (pair.m_uiCurrent == value)
        return;
    pair.m_uiCurrent = value;
    // Number 4 goes out as type 5, D3DSAMP_MAGFILTER. Numbers from 13 up have no Direct3D type;
    // they stop in the cache, where GetSamplerState can read them.
    if (number < kDeviceSamplerStateCount)
        m_spDevice->SetSamplerState(sampler, static_cast<D3DSAMPLERSTATETYPE>(number + 1), value);
}

std::uint32_t NiD3DStateCache::GetSamplerState(std::uint32_t sampler, std::uint32_t number) const
{
    return sampler < kStageCount && number < kSamplerStateCount ? m_akSamplerStates[sampler][number].m_uiCurrent
                                                                 : kUnknown;
}

void NiD3DStateCache::RestoreSamplerState(std::uint32_t sampler, std::uint32_t number)
{
    if (sampler >= kStageCount || number >= kSamplerStateCount)
    {
        Refuse("sampler, state", sampler, number);
        return;
    }
    SetSamplerState(sampler, number, m_akSamplerStates[sampler][number].m_uiSaved);
}

void NiD3DStateCache::ClearTextures()
{
    // Empties the cache's record only; no SetTexture call goes to the device.
    for (IDirect3DBaseTexture9*& texture : m_apkTextures)
        texture = nullptr;
}

void NiD3DStateCache::SetTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture)
{
    if (stage >= kStageCount)
    {
        Refuse("texture stage", stage);
        return;
    }
    // Compared by address alone, so a texture has to go through RemoveTexture before it is freed;
    // a new one at the same address would otherwise be taken as already set.
    if (m_apkTextures[stage] == texture)
        return;
    m_apkTextures[stage] = texture;
    m_spDevice->SetTexture(stage, texture);
}

IDirect3DBaseTexture9* NiD3DStateCache::GetTexture(std::uint32_t stage) const
{
    return stage < kStageCount ? m_apkTextures[stage] : nullptr;
}

void NiD3DStateCache::RemoveTexture(IDirect3DBaseTexture9* texture)
{
    if (!texture)
        return;
    // One texture may be set at several stages, so the search does not stop at the first match.
    // Going through SetTexture clears the device's stage together with the cached pointer.
    for (std::uint32_t stage = 0; stage < kStageCount; ++stage)
        if (m_apkTextures[stage] == texture)
            SetTexture(stage, nullptr);
}

// --- processing and defaults -----------------------------------------------------------------

void NiD3DStateCache::SetSoftwareVertexProcessing(bool)
{
}

bool NiD3DStateCache::GetSoftwareVertexProcessing() const
{
    return false;
}

void NiD3DStateCache::SetForceNormalize(bool force)
{
    // Read by ApplyModelScale, so a change shows only when the next model transform is applied;
    // the same holds for the renormalise mark.
    m_bForceNormalize = force;
}

bool NiD3DStateCache::GetForceNormalize() const
{
    return m_bForceNormalize;
}

void NiD3DStateCache::SetRenormaliseMark(bool mark)
{
    m_bRenormaliseMark = mark;
}

bool NiD3DStateCache::GetRenormaliseMark() const
{
    return m_bRenormaliseMark;
}

void NiD3DStateCache::InitDefaults()
{
    SetDefaultStates(false);
    // Has to follow SetDefaultStates, whose table turns multisampling on and would undo this.
    SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, 0);
}

void NiD3DStateCache::SetDefaultStates(bool vertexFog)
{
    // The unconditional initialisers come first: they make cache and device agree, so the filtered
    // sets below can rely on the comparison. Those sets then replace Direct3D's defaults where the
    // engine wants others, for example D3DCULL_CCW by D3DCULL_CW.
    InitRenderStates();
    ResetShaderState();
    InitStageStates();
    ClearTextures();
    // Makes the default material current and marks a change, but sends nothing; a material reaches
    // the device through the next ApplyMaterialProperty with a property.
    m_spMaterialState->Reset();
    SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    SetRenderState(D3DRS_ALPHAREF, 0);
    // With the test always passing and depth writes off, drawing neither depends on the depth
    // buffer nor alters it until a depth property is applied, even though ZENABLE is turned on
    // below.
    SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    SetRenderState(D3DRS_ZWRITEENABLE, 0);
    SetRenderState(D3DRS_DITHERENABLE, 0);
    SetRenderState(D3DRS_SPECULARENABLE, 0);
    SetRenderState(D3DRS_FOGENABLE, 0);
    // Fog itself is off at this point; the mode only prepares for a later ApplyFogProperty, which
    // leaves both modes alone when the TABLE_FOG flag is missing. Vertex fog therefore has to be
    // chosen here through vertexFog.
    SetRenderState(D3DRS_FOGTABLEMODE, (m_uiFlags & TABLE_FOG) ? D3DFOG_LINEAR : D3DFOG_NONE);
    if (vertexFog)
        SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    SetRenderState(D3DRS_RANGEFOGENABLE, 0);
    SetRenderState(D3DRS_FOGCOLOR, 0);
    SetRenderState(D3DRS_NORMALIZENORMALS, 1);
    // The w-buffer is chosen only for a 16-bit depth buffer on a device flagged for it.
    // m_bUseWBuffer is not consulted; it counts from the next ApplyZBufferProperty on.
    SetRenderState(D3DRS_ZENABLE, m_bSixteenBitDepth && (m_uiFlags & W_BUFFER) ? D3DZB_USEW : D3DZB_TRUE);
    SetRenderState(D3DRS_COLORVERTEX, 1);
    // The components and the packed colour must describe the same colour, here black with alpha
    // 255. ApplyFogProperty repacks only on a difference, so a black fog would otherwise go out
    // with an outdated packed value.
    m_afFogColor[0] = m_afFogColor[1] = m_afFogColor[2] = 0.0f;
    m_uiFogColor = 0xFF000000u;
}

void NiD3DStateCache::InitFromCaps()
{
}
