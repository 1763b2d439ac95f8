/*
 * Translates neutral state numbers and values into those of Direct3D 9, for render, texture-stage
 * and sampler states. State numbers and values have separate functions, and the value functions
 * expect the neutral state number, not the translated one. Where both numberings run in step a
 * range check with an offset is enough; where they differ or have gaps a table is used. False
 * means there is no translation, and the output then keeps its former content.
 */
#include "engine/shaders/NSBStateConversion.h"

#include <iterator>

#include "platform/d3d9/D3D9Types.h"

namespace
{
// Direct3D render state by neutral number; 0: no Direct3D 9 counterpart.
constexpr std::uint32_t kRenderStates[] = {
    D3DRS_ZFUNC, D3DRS_ALPHAFUNC, D3DRS_ALPHABLENDENABLE, D3DRS_ALPHATESTENABLE, D3DRS_ALPHAREF,
    D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_ZWRITEENABLE, D3DRS_DITHERENABLE, D3DRS_SHADEMODE,
    D3DRS_COLORWRITEENABLE, D3DRS_STENCILZFAIL, D3DRS_STENCILPASS, D3DRS_STENCILFUNC, D3DRS_STENCILREF,
    D3DRS_STENCILMASK, D3DRS_STENCILWRITEMASK, D3DRS_BLENDOP,
    0, 0, 0, 0, 0, 0, 0, 0, 0, // 18-26
    D3DRS_FOGENABLE, D3DRS_FOGTABLEMODE, D3DRS_FOGSTART, D3DRS_FOGEND, D3DRS_FOGDENSITY, D3DRS_RANGEFOGENABLE,
    D3DRS_WRAP0, D3DRS_WRAP1, D3DRS_WRAP2, D3DRS_WRAP3, D3DRS_WRAP4, D3DRS_WRAP5, D3DRS_WRAP6, D3DRS_WRAP7,
    D3DRS_LIGHTING, D3DRS_SPECULARENABLE, D3DRS_LOCALVIEWER, D3DRS_COLORVERTEX,
    0, 0, 0, 0, // 45-48: back material sources
    D3DRS_SPECULARMATERIALSOURCE, D3DRS_DIFFUSEMATERIALSOURCE, D3DRS_AMBIENTMATERIALSOURCE,
    D3DRS_EMISSIVEMATERIALSOURCE,
    0, // 53: back ambient
    D3DRS_AMBIENT, D3DRS_POINTSIZE, D3DRS_POINTSIZE_MIN, D3DRS_POINTSPRITEENABLE, D3DRS_POINTSCALEENABLE,
    D3DRS_POINTSCALE_A, D3DRS_POINTSCALE_B, D3DRS_POINTSCALE_C, D3DRS_POINTSIZE_MAX, D3DRS_PATCHEDGESTYLE,
    0, 0, 0, // 64-66
    D3DRS_VERTEXBLEND, D3DRS_FOGCOLOR, D3DRS_FILLMODE,
    0, 0, // 70-71
    D3DRS_NORMALIZENORMALS, D3DRS_ZENABLE, D3DRS_STENCILENABLE, D3DRS_STENCILFAIL,
    0, // 76: front face
    D3DRS_CULLMODE, D3DRS_TEXTUREFACTOR,
    0, 0, 0, // 79-81
    D3DRS_MULTISAMPLEANTIALIAS, D3DRS_MULTISAMPLEMASK,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 84-96
    D3DRS_LASTPIXEL, D3DRS_CLIPPING, D3DRS_FOGVERTEXMODE, D3DRS_CLIPPLANEENABLE,
    0, // 101: software vertex processing
    D3DRS_DEBUGMONITORTOKEN, D3DRS_INDEXEDVERTEXBLENDENABLE, D3DRS_TWEENFACTOR,
    0, 0, // 105-106: patch orders
    D3DRS_POSITIONDEGREE, D3DRS_NORMALDEGREE, D3DRS_SCISSORTESTENABLE, D3DRS_SLOPESCALEDEPTHBIAS,
    D3DRS_ANTIALIASEDLINEENABLE, D3DRS_MINTESSELLATIONLEVEL, D3DRS_MAXTESSELLATIONLEVEL, D3DRS_ADAPTIVETESS_X,
    D3DRS_ADAPTIVETESS_Y, D3DRS_ADAPTIVETESS_Z, D3DRS_ADAPTIVETESS_W,
    0, // 118: adaptive tessellation switch
    D3DRS_TWOSIDEDSTENCILMODE, D3DRS_CCW_STENCILFAIL, D3DRS_CCW_STENCILZFAIL, D3DRS_CCW_STENCILPASS,
    D3DRS_CCW_STENCILFUNC, D3DRS_COLORWRITEENABLE1, D3DRS_COLORWRITEENABLE2, D3DRS_COLORWRITEENABLE3,
    D3DRS_BLENDFACTOR, D3DRS_SRGBWRITEENABLE, D3DRS_DEPTHBIAS, D3DRS_WRAP8, D3DRS_WRAP9, D3DRS_WRAP10,
    D3DRS_WRAP11, D3DRS_WRAP12, D3DRS_WRAP13, D3DRS_WRAP14, D3DRS_WRAP15, D3DRS_SEPARATEALPHABLENDENABLE,
    D3DRS_SRCBLENDALPHA, D3DRS_DESTBLENDALPHA, D3DRS_BLENDOPALPHA};
// An entry too few or too many would shift all the states after it to wrong neutral numbers. The
// count catches that at compile time, but not two entries that changed places.
static_assert(std::size(kRenderStates) == 142);

// Neutral render-state numbers with value tables.
enum : std::uint32_t
{
    // These numbers are positions in kRenderStates and must agree with it: RS_ZENABLE is 73
    // because D3DRS_ZENABLE stands at index 73, although Direct3D's own number for it is 7.
    RS_ZFUNC = 0,
    RS_ALPHAFUNC = 1,
    RS_SRCBLEND = 5,
    RS_DESTBLEND = 6,
    RS_SHADEMODE = 9,
    RS_STENCILZFAIL = 11,
    RS_STENCILPASS = 12,
    RS_STENCILFUNC = 13,
    RS_BLENDOP = 17,
    RS_SWATHWIDTH = 19,
    RS_DEPTHCLIPCONTROL = 25,
    RS_FOGTABLEMODE = 28,
    RS_WRAP0 = 33,
    RS_WRAP7 = 40,
    // The range takes in the back material sources at 45 to 48, which have no Direct3D state, and
    // the front ones at 49 to 52; one value rule serves both.
    RS_MATERIALSOURCE_FIRST = 45,
    RS_MATERIALSOURCE_LAST = 52,
    RS_PATCHEDGESTYLE = 63,
    RS_SWAPFILTER = 65,
    RS_PRESENTATIONINTERVAL = 66,
    RS_VERTEXBLEND = 67,
    RS_FILLMODE = 69,
    RS_BACKFILLMODE = 70,
    RS_ZENABLE = 73,
    RS_STENCILFAIL = 75,
    RS_FRONTFACE = 76,
    RS_CULLMODE = 77,
    RS_LOGICOP = 80,
    RS_MULTISAMPLEMODE = 84,
    RS_MULTISAMPLERENDERTARGETMODE = 85,
    RS_SHADOWFUNC = 86,
    RS_SAMPLEALPHA = 88,
    RS_FOGVERTEXMODE = 99,
    RS_DEBUGMONITORTOKEN = 102,
    RS_POSITIONORDER = 105,
    RS_NORMALORDER = 106,
    RS_POSITIONDEGREE = 107,
    RS_NORMALDEGREE = 108,
    RS_CCW_STENCILFAIL = 120,
    RS_CCW_STENCILZFAIL = 121,
    RS_CCW_STENCILPASS = 122,
    RS_CCW_STENCILFUNC = 123,
    RS_WRAP8 = 130,
    RS_WRAP15 = 137,
    RS_SRCBLENDALPHA = 139,
    RS_DESTBLENDALPHA = 140,
    RS_BLENDOPALPHA = 141,
};

// v below limit becomes v + add.
bool Offset(std::uint32_t value, std::uint32_t limit, std::uint32_t add, std::uint32_t& out)
{
    // With limit 8 and add 1, value 7 gives 8 and value 8 is refused.
    if (value >= limit)
        return false;
    out = value + add;
    return true;
}

bool Lookup(std::uint32_t value, const std::uint32_t* table, std::size_t size, std::uint32_t& out)
{
    // The size is tested first, so the table is not read past its end. 0xFFFFFFFF marks a gap and
    // therefore cannot be a real entry of a table used here.
    if (value >= size || table[value] == 0xFFFFFFFFu)
        return false;
    out = table[value];
    return true;
}

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// The wrap words: U, V and W are bits 1, 2 and 4 of Direct3D's masks.
constexpr std::uint32_t kWrapValues[] = {0, 1, 2, 4, 3, 5, 6, 7};
// The neutral value is the index: 3 gives 2 and 7 gives 8, while 2, 4 and 6 are refused.
constexpr std::uint32_t kPresentIntervals[] = {0x80000000u, 1, kNone, 2, kNone, 4, kNone, 8};
// Neutral 7 and 8 become Direct3D's tweening flag, 255, and its zero-weights flag, 256; 4 to 6 are
// gaps.
constexpr std::uint32_t kVertexBlends[] = {0, 1, 2, 3, kNone, kNone, kNone, 255, 256};
// Direct3D's degrees are 1, 2, 3 and 5, which leaves indices 0 and 4 as gaps.
constexpr std::uint32_t kPatchDegrees[] = {kNone, 1, 2, 3, kNone, 5};

// Neutral texture-stage numbers.
enum : std::uint32_t
{
    NEUTRAL_TSS_COLOROP = 0,
    NEUTRAL_TSS_ALPHAOP = 4,
    NEUTRAL_TSS_CONSTANT = 9,
    NEUTRAL_TSS_BUMPENVMAT00 = 10,
    NEUTRAL_TSS_BUMPENVLOFFSET = 15,
    NEUTRAL_TSS_TEXCOORDINDEX = 16,
    NEUTRAL_TSS_TEXTURETRANSFORMFLAGS = 17,
};
// The position is the neutral number, as in kRenderStates. The gap at 9 is NEUTRAL_TSS_CONSTANT,
// which the value function refuses as well.
constexpr std::uint32_t kStageStates[] = {
    D3DTSS_COLOROP,       D3DTSS_COLORARG0,     D3DTSS_COLORARG1,     D3DTSS_COLORARG2,
    D3DTSS_ALPHAOP,       D3DTSS_ALPHAARG0,     D3DTSS_ALPHAARG1,     D3DTSS_ALPHAARG2,
    D3DTSS_RESULTARG,     kNone,                D3DTSS_BUMPENVMAT00,  D3DTSS_BUMPENVMAT01,
    D3DTSS_BUMPENVMAT10,  D3DTSS_BUMPENVMAT11,  D3DTSS_BUMPENVLSCALE, D3DTSS_BUMPENVLOFFSET,
    D3DTSS_TEXCOORDINDEX, D3DTSS_TEXTURETRANSFORMFLAGS};
// Argument sources: current, diffuse, select mask, specular, temp, texture, factor.
constexpr std::uint32_t kArguments[] = {D3DTA_CURRENT, D3DTA_DIFFUSE, 15, D3DTA_SPECULAR,
                                        D3DTA_TEMP,    D3DTA_TEXTURE, D3DTA_TFACTOR};
// Both modifiers lie above the low 28 bits, from which the source number is read, so they can be
// combined with any source.
constexpr std::uint32_t kArgumentComplement = 0x80000000u;
constexpr std::uint32_t kArgumentAlphaReplicate = 0x40000000u;

// Neutral sampler-state numbers.
enum : std::uint32_t
{
    SAMP_ADDRESSW = 2,
    SAMP_BORDERCOLOR = 3,
    SAMP_MAGFILTER = 4,
    SAMP_MIPFILTER = 6,
    SAMP_MIPMAPLODBIAS = 7,
    SAMP_DMAPOFFSET = 12,
};
// None, point, linear, anisotropic, pyramidal quad, gaussian quad.
constexpr std::uint32_t kFilters[] = {0, 1, 2, 3, 6, 7};
} // namespace

bool NSBRenderStateToD3D(std::uint32_t state, std::uint32_t& d3dState)
{
    // 0 can mark a gap in this table because Direct3D 9 has no render state with that number.
    if (state >= std::size(kRenderStates) || kRenderStates[state] == 0)
        return false;
    d3dState = kRenderStates[state];
    return true;
}

bool NSBRenderStateValueToD3D(std::uint32_t state, std::uint32_t value, std::uint32_t& d3dValue)
{
    // The cases are grouped by the number of valid values and by whether Direct3D starts counting
    // at 1. A new state belongs in the group that matches on both points.
    switch (state)
    {
    case RS_ZFUNC:
    case RS_ALPHAFUNC:
    case RS_STENCILZFAIL:
    case RS_STENCILPASS:
    case RS_STENCILFUNC:
    case RS_STENCILFAIL:
    case RS_SHADOWFUNC:
    // The counter-clockwise and alpha states share their counterparts' value names, so
    // they need the same shift into Direct3D's numbering.
    case RS_CCW_STENCILFAIL:
    case RS_CCW_STENCILZFAIL:
    case RS_CCW_STENCILPASS:
    // Comparisons and stencil operations have eight values each, numbered from 1 in Direct3D: 0
    // becomes 1 and 7 becomes 8.
    case RS_CCW_STENCILFUNC: return Offset(value, 8, 1, d3dValue);
    case RS_SRCBLEND:
    case RS_DESTBLEND:
    case RS_SRCBLENDALPHA:
    case RS_DESTBLENDALPHA: return Offset(value, 13, 1, d3dValue);
    case RS_SHADEMODE:
    case RS_FILLMODE:
    case RS_BACKFILLMODE:
    case RS_CULLMODE: return Offset(value, 3, 1, d3dValue);
    case RS_BLENDOP:
    case RS_BLENDOPALPHA: return Offset(value, 5, 1, d3dValue);
    // Direct3D numbers these from 0 too, so the offset is 0 and the call only checks the range.
    case RS_FOGTABLEMODE:
    case RS_SWAPFILTER:
    case RS_FOGVERTEXMODE: return Offset(value, 4, 0, d3dValue);
    case RS_ZENABLE: return Offset(value, 3, 0, d3dValue);
    case RS_PATCHEDGESTYLE:
    case RS_DEBUGMONITORTOKEN: return Offset(value, 2, 0, d3dValue);
    case RS_PRESENTATIONINTERVAL: return Lookup(value, kPresentIntervals, std::size(kPresentIntervals), d3dValue);
    case RS_VERTEXBLEND: return Lookup(value, kVertexBlends, std::size(kVertexBlends), d3dValue);
    case RS_POSITIONDEGREE:
    case RS_NORMALDEGREE: return Lookup(value, kPatchDegrees, std::size(kPatchDegrees), d3dValue);
    // Each of these has 0 in kRenderStates, so every value is refused.
    case RS_SWATHWIDTH:
    case RS_DEPTHCLIPCONTROL:
    case RS_FRONTFACE:
    case RS_LOGICOP:
    case RS_MULTISAMPLEMODE:
    case RS_MULTISAMPLERENDERTARGETMODE:
    case RS_SAMPLEALPHA:
    case RS_POSITIONORDER:
    case RS_NORMALORDER: return false;
    default: break;
    }
    // Wraps and material sources are runs of consecutive numbers, so they are tested as ranges
    // after the switch. The wraps need two, because 8 to 15 were numbered apart from 0 to 7.
    if ((state >= RS_WRAP0 && state <= RS_WRAP7) || (state >= RS_WRAP8 && state <= RS_WRAP15))
        return Lookup(value, kWrapValues, std::size(kWrapValues), d3dValue);
    if (state >= RS_MATERIALSOURCE_FIRST && state <= RS_MATERIALSOURCE_LAST)
        return Offset(value, 3, 0, d3dValue);
    // Booleans, numbers, floats as their bits and colours pass as they are.
    d3dValue = value;
    // A state number past the end of kRenderStates also arrives here, so true does not prove that
    // the state exists; NSBRenderStateToD3D answers that.
    return true;
}

bool NSBStageStateToD3D(std::uint32_t state, std::uint32_t& d3dState)
{
    return Lookup(state, kStageStates, std::size(kStageStates), d3dState);
}

bool NSBStageStateValueToD3D(std::uint32_t state, std::uint32_t value, std::uint32_t& d3dValue)
{
    // The 26 texture operations differ only by the shift: 0 becomes 1, D3DTOP_DISABLE, and 25
    // becomes 26, D3DTOP_LERP.
    if (state == NEUTRAL_TSS_COLOROP || state == NEUTRAL_TSS_ALPHAOP)
        return Offset(value, 26, 1, d3dValue);
    if (state >= NEUTRAL_TSS_BUMPENVMAT00 && state <= NEUTRAL_TSS_BUMPENVLOFFSET)
    {
        // Bump values are floats carried as their bits, so an integer range check would make no
        // sense.
        d3dValue = value;
        return true;
    }
    if (state == NEUTRAL_TSS_TEXCOORDINDEX)
    {
        // The top four bits choose how coordinates are generated, which Direct3D expects from bit
        // 16 up: 0x20000001 becomes 0x00020001. Outside 1 to 4 the choice is dropped and the low
        // 28 bits pass alone.
        const std::uint32_t generation = value >> 28;
        d3dValue = value & 0x0FFFFFFFu;
        if (generation >= 1 && generation <= 4)
            d3dValue |= generation << 16;
        return true;
    }
    if (state == NEUTRAL_TSS_TEXTURETRANSFORMFLAGS)
    {
        // The projected flag, 256, may accompany any count, so it is masked off before the
        // comparison: 0x103 leaves 3 and passes, while 5 is refused.
        if ((value & ~std::uint32_t{D3DTTFF_PROJECTED}) > D3DTTFF_COUNT4)
            return false;
        d3dValue = value;
        return true;
    }
    // Operations, bump values, coordinate index and transform flags have returned by now, so only
    // states 1 to 3 and 5 to 8 get past this line.
    if (state > NEUTRAL_TSS_TEXTURETRANSFORMFLAGS || state == NEUTRAL_TSS_CONSTANT || value == 0x7FFFFFFFu)
        return false;
    // The seven argument states: a source and two modifier bits.
    if (!Lookup(value & 0x0FFFFFFFu, kArguments, std::size(kArguments), d3dValue))
        return false;
    // For 0x80000005 the source is 5, texture, which Direct3D numbers 2; the complement bit adds
    // 0x10 and the result is 0x12. Bits 28 and 29 were masked off before the lookup and have no
    // effect.
    if (value & kArgumentAlphaReplicate)
        d3dValue |= D3DTA_ALPHAREPLICATE;
    if (value & kArgumentComplement)
        d3dValue |= D3DTA_COMPLEMENT;
    return true;
}

bool NSBSamplerStateValueToD3D(std::uint32_t state, std::uint32_t value, std::uint32_t& d3dValue)
{
    // States 0 to 2 are the address modes of the three directions, whose values 0 to 4 become 1 to
    // 5.
    if (state <= SAMP_ADDRESSW)
        return Offset(value, 5, 1, d3dValue);
    if (state == SAMP_BORDERCOLOR || (state >= SAMP_MIPMAPLODBIAS && state <= SAMP_DMAPOFFSET))
    {
        // The mipmap bias is a float carried as its bits and must not be altered.
        d3dValue = value;
        return true;
    }
    // Filters 0 to 3 keep their numbers, but 4 and 5 become 6 and 7, where Direct3D 9 has its
    // pyramidal and gaussian quad filters.
    if (state >= SAMP_MAGFILTER && state <= SAMP_MIPFILTER)
        return Lookup(value, kFilters, std::size(kFilters), d3dValue);
    // Only state numbers above 12 come this far.
    return false;
}
