/*
 * Supplies the vocabulary that the adapter, device and resource interfaces share: 32-bit result
 * codes, enumerations, bit flags and plain aggregates, with a few constexpr helpers that pack or
 * unpack them. Most settings travel as a bare 32-bit value beside a state number, so the same
 * small number means different things under different states and the compiler cannot catch a
 * mix-up. A caller fills a structure, passes it by pointer and judges the returned code by its
 * sign. Nearly all structures start zeroed, which often means not filled in rather than a usable
 * setting.
 */
#pragma once
// The values of our Direct3D-9-shaped layer: result codes, enumerations, flag groups and
// plain structures. Every number here is the platform's published one, because the renderer,
// its shader files and the stored settings compare against them. Only what the system uses
// is declared.
#include <cstdint>

#include "platform/win32/Window32.h"

using HRESULT = std::int32_t;
using D3DCOLOR = std::uint32_t;

// --- results -----------------------------------------------------------------------------

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT S_OK = 0;
// A success code that is not zero: SUCCEEDED accepts it, while a comparison with D3D_OK does not.
constexpr HRESULT S_FALSE = 1;
// Failure codes have the top bit set and do not fit a signed 32-bit literal, so each is written
// unsigned and cast; the cast keeps the bits and makes the number negative. 0x80004001 becomes
// -2147467263.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
// From here the upper half is 0x8876, Direct3D's own failure group, and the lower half is the
// error number: 0x8876086C is error 2156.
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT D3DERR_WASSTILLDRAWING = static_cast<HRESULT>(0x8876021Cu);
constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = static_cast<HRESULT>(0x88760818u);
constexpr HRESULT D3DERR_UNSUPPORTEDCOLOROPERATION = static_cast<HRESULT>(0x88760819u);
constexpr HRESULT D3DERR_UNSUPPORTEDCOLORARG = static_cast<HRESULT>(0x8876081Au);
constexpr HRESULT D3DERR_UNSUPPORTEDALPHAOPERATION = static_cast<HRESULT>(0x8876081Bu);
constexpr HRESULT D3DERR_UNSUPPORTEDALPHAARG = static_cast<HRESULT>(0x8876081Cu);
constexpr HRESULT D3DERR_TOOMANYOPERATIONS = static_cast<HRESULT>(0x8876081Du);
constexpr HRESULT D3DERR_CONFLICTINGTEXTUREFILTER = static_cast<HRESULT>(0x8876081Eu);
constexpr HRESULT D3DERR_UNSUPPORTEDFACTORVALUE = static_cast<HRESULT>(0x8876081Fu);
constexpr HRESULT D3DERR_CONFLICTINGRENDERSTATE = static_cast<HRESULT>(0x88760821u);
constexpr HRESULT D3DERR_UNSUPPORTEDTEXTUREFILTER = static_cast<HRESULT>(0x88760823u);
constexpr HRESULT D3DERR_CONFLICTINGTEXTUREPALETTE = static_cast<HRESULT>(0x88760826u);
constexpr HRESULT D3DERR_DRIVERINTERNALERROR = static_cast<HRESULT>(0x88760827u);
constexpr HRESULT D3DERR_NOTFOUND = static_cast<HRESULT>(0x88760866u);
constexpr HRESULT D3DERR_MOREDATA = static_cast<HRESULT>(0x88760867u);
// This and the next code are separate answers to a lost device: with this one the device cannot be
// reset yet, with D3DERR_DEVICENOTRESET it is ready for Reset.
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDDEVICE = static_cast<HRESULT>(0x8876086Bu);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

// Tests the sign only, so S_FALSE (1) counts as success just as 0 does.
inline bool SUCCEEDED(HRESULT result)
{
    return result >= 0;
}
// The exact complement of SUCCEEDED: D3DERR_INVALIDCALL is -2005530516 as a signed number and so
// fails.
inline bool FAILED(HRESULT result)
{
    return result < 0;
}

// The only interface version the adapter object is made for.
constexpr std::uint32_t D3D_SDK_VERSION = 32;

// --- interface identifiers -----------------------------------------------------------------

struct GUID
{
    // Three integers and eight single bytes fill 16 bytes without padding. The integers follow the
    // machine's byte order; the last eight bytes stay in the order written.
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};

    // Compares member by member, including each byte of Data4, so two identifiers differing in one
    // byte are different interfaces.
    friend bool operator==(const GUID&, const GUID&) = default;
};
using REFIID = const GUID&;

// --- formats and kinds ----------------------------------------------------------------------

constexpr std::uint32_t MAKEFOURCC(char a, char b, char c, char d)
{
    // The first character lands in the lowest byte, so on a little-endian machine the code reads
    // in order in memory: 'D', 'X', 'T', '1' gives 0x31545844. Each character passes through an
    // unsigned byte first; where char is signed, one of 0x80 or above would otherwise be
    // sign-extended and set all the bits of the characters after it.
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24;
}

// Names list the channels from the highest bit down, so a little-endian A8R8G8B8 pixel lies in
// memory as blue, green, red, alpha. The fixed 32-bit underlying type lets the enumeration hold
// four-character codes and values without an enumerator. The numbers have gaps and must not be
// used as dense table indices.
enum D3DFORMAT : std::uint32_t
{
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_R3G3B2 = 27,
    D3DFMT_A8 = 28,
    D3DFMT_A8R3G3B2 = 29,
    D3DFMT_X4R4G4B4 = 30,
    D3DFMT_A2B10G10R10 = 31,
    D3DFMT_A8B8G8R8 = 32,
    D3DFMT_X8B8G8R8 = 33,
    D3DFMT_G16R16 = 34,
    D3DFMT_A2R10G10B10 = 35,
    D3DFMT_A16B16G16R16 = 36,
    D3DFMT_A8P8 = 40,
    D3DFMT_P8 = 41,
    D3DFMT_L8 = 50,
    D3DFMT_A8L8 = 51,
    D3DFMT_A4L4 = 52,
    D3DFMT_V8U8 = 60,
    D3DFMT_L6V5U5 = 61,
    D3DFMT_X8L8V8U8 = 62,
    D3DFMT_Q8W8V8U8 = 63,
    D3DFMT_V16U16 = 64,
    D3DFMT_A2W10V10U10 = 67,
    // Has the same depth layout as D3DFMT_D16, but is the variant whose surface may be locked by
    // the caller.
    D3DFMT_D16_LOCKABLE = 70,
    D3DFMT_D32 = 71,
    D3DFMT_D15S1 = 73,
    D3DFMT_D24S8 = 75,
    D3DFMT_D24X8 = 77,
    D3DFMT_D24X4S4 = 79,
    D3DFMT_D16 = 80,
    D3DFMT_L16 = 81,
    D3DFMT_D32F_LOCKABLE = 82,
    D3DFMT_D24FS8 = 83,
    D3DFMT_VERTEXDATA = 100,
    // The index format sets the bytes per index: a 600-byte buffer holds 300 indices of 16 bits or
    // 150 of 32 bits.
    D3DFMT_INDEX16 = 101,
    D3DFMT_INDEX32 = 102,
    D3DFMT_Q16W16V16U16 = 110,
    D3DFMT_R16F = 111,
    D3DFMT_G16R16F = 112,
    D3DFMT_A16B16G16R16F = 113,
    D3DFMT_R32F = 114,
    D3DFMT_G32R32F = 115,
    D3DFMT_A32B32G32R32F = 116,
    D3DFMT_CxV8U8 = 117,
    // The letters in the code differ from the enumerator's name, so the name cannot be derived
    // from the value.
    D3DFMT_MULTI2_ARGB8 = MAKEFOURCC('M', 'E', 'T', '1'),
    // DXT formats store blocks of 4 by 4 pixels, 8 bytes a block for DXT1 and 16 for the others. A
    // 256 by 256 level has 64 by 64 blocks: 32768 bytes as DXT1, 65536 as DXT5. Size and row
    // arithmetic must count blocks, rounding up, rather than pixels.
    D3DFMT_DXT1 = MAKEFOURCC('D', 'X', 'T', '1'),
    D3DFMT_DXT2 = MAKEFOURCC('D', 'X', 'T', '2'),
    D3DFMT_DXT3 = MAKEFOURCC('D', 'X', 'T', '3'),
    D3DFMT_DXT4 = MAKEFOURCC('D', 'X', 'T', '4'),
    D3DFMT_DXT5 = MAKEFOURCC('D', 'X', 'T', '5'),
    // This and the three formats below pack two neighbouring pixels into four bytes that share
    // some components, so a single pixel cannot be addressed alone.
    D3DFMT_YUY2 = MAKEFOURCC('Y', 'U', 'Y', '2'),
    D3DFMT_UYVY = MAKEFOURCC('U', 'Y', 'V', 'Y'),
    D3DFMT_G8R8_G8B8 = MAKEFOURCC('G', 'R', 'G', 'B'),
    D3DFMT_R8G8_B8G8 = MAKEFOURCC('R', 'G', 'B', 'G'),
};

// Numbering starts at 1, which leaves 0 free to mean that no type was filled in; D3DCAPS9 starts
// that way.
enum D3DDEVTYPE : std::uint32_t
{
    D3DDEVTYPE_HAL = 1,
    D3DDEVTYPE_REF = 2,
    D3DDEVTYPE_SW = 3,
};

// 0 none, 1 non-maskable, 2 to 16 that many samples.
enum D3DMULTISAMPLE_TYPE : std::uint32_t
{
    D3DMULTISAMPLE_NONE = 0,
    D3DMULTISAMPLE_NONMASKABLE = 1,
    // Only the common counts have names. Another count, such as 6, is reached with a cast, which
    // the fixed underlying type makes well defined.
    D3DMULTISAMPLE_2_SAMPLES = 2,
    D3DMULTISAMPLE_4_SAMPLES = 4,
    D3DMULTISAMPLE_8_SAMPLES = 8,
    D3DMULTISAMPLE_16_SAMPLES = 16,
};

enum D3DSWAPEFFECT : std::uint32_t
{
    D3DSWAPEFFECT_DISCARD = 1,
    D3DSWAPEFFECT_FLIP = 2,
    D3DSWAPEFFECT_COPY = 3,
};

enum D3DRESOURCETYPE : std::uint32_t
{
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_VOLUME = 2,
    D3DRTYPE_TEXTURE = 3,
    D3DRTYPE_VOLUMETEXTURE = 4,
    D3DRTYPE_CUBETEXTURE = 5,
    D3DRTYPE_VERTEXBUFFER = 6,
    D3DRTYPE_INDEXBUFFER = 7,
};

enum D3DBACKBUFFER_TYPE : std::uint32_t
{
    D3DBACKBUFFER_TYPE_MONO = 0,
    D3DBACKBUFFER_TYPE_LEFT = 1,
    D3DBACKBUFFER_TYPE_RIGHT = 2,
};

// The pool decides what happens around a reset: default-pool resources have to be released before
// Reset, while managed ones survive it.
enum D3DPOOL : std::uint32_t
{
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
    D3DPOOL_SCRATCH = 3,
};

// Draw calls count primitives, not vertices, and the kind decides how many vertices are read. Ten
// triangles take 30 vertices as a list but 12 as a strip or fan; ten lines take 20 as a list and
// 11 as a strip.
enum D3DPRIMITIVETYPE : std::uint32_t
{
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// The faces come in pairs by axis, positive before negative: face / 2 gives the axis and an odd
// number the negative side. Face 3 is axis 1 (Y), negative.
enum D3DCUBEMAP_FACES : std::uint32_t
{
    D3DCUBEMAP_FACE_POSITIVE_X = 0,
    D3DCUBEMAP_FACE_NEGATIVE_X = 1,
    D3DCUBEMAP_FACE_POSITIVE_Y = 2,
    D3DCUBEMAP_FACE_NEGATIVE_Y = 3,
    D3DCUBEMAP_FACE_POSITIVE_Z = 4,
    D3DCUBEMAP_FACE_NEGATIVE_Z = 5,
};

enum D3DTRANSFORMSTATETYPE : std::uint32_t
{
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_TEXTURE1 = 17,
    D3DTS_TEXTURE2 = 18,
    D3DTS_TEXTURE3 = 19,
    D3DTS_TEXTURE4 = 20,
    D3DTS_TEXTURE5 = 21,
    D3DTS_TEXTURE6 = 22,
    D3DTS_TEXTURE7 = 23,
    D3DTS_WORLD = 256,
    D3DTS_WORLD1 = 257,
    D3DTS_WORLD2 = 258,
    D3DTS_WORLD3 = 259,
};
// Index 0 is D3DTS_WORLD and index 3 gives 259, D3DTS_WORLD3. Larger indices have no enumerator
// but are still valid values of the type; the index is not range-checked here.
constexpr D3DTRANSFORMSTATETYPE D3DTS_WORLDMATRIX(std::uint32_t index)
{
    return static_cast<D3DTRANSFORMSTATETYPE>(index + 256);
}

// Every state takes one 32-bit value. The numbers are sparse and end at 209, so a table indexed
// directly by state needs 210 entries, with holes.
enum D3DRENDERSTATETYPE : std::uint32_t
{
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_LASTPIXEL = 16,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    // Fog distances and density are floats handed over as their bit pattern, not converted: 1.0f
    // is passed as 0x3F800000. Passing the integer 1 would mean a tiny fraction close to zero.
    D3DRS_FOGSTART = 36,
    D3DRS_FOGEND = 37,
    D3DRS_FOGDENSITY = 38,
    D3DRS_RANGEFOGENABLE = 48,
    D3DRS_STENCILENABLE = 52,
    D3DRS_STENCILFAIL = 53,
    D3DRS_STENCILZFAIL = 54,
    D3DRS_STENCILPASS = 55,
    D3DRS_STENCILFUNC = 56,
    D3DRS_STENCILREF = 57,
    D3DRS_STENCILMASK = 58,
    D3DRS_STENCILWRITEMASK = 59,
    D3DRS_TEXTUREFACTOR = 60,
    // Wrap states 0 to 7 are consecutive, but the run stops there: 128 + 8 is 136, which is
    // D3DRS_CLIPPING. Sets 8 to 15 continue at D3DRS_WRAP8.
    D3DRS_WRAP0 = 128,
    D3DRS_WRAP1 = 129,
    D3DRS_WRAP2 = 130,
    D3DRS_WRAP3 = 131,
    D3DRS_WRAP4 = 132,
    D3DRS_WRAP5 = 133,
    D3DRS_WRAP6 = 134,
    D3DRS_WRAP7 = 135,
    D3DRS_CLIPPING = 136,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_FOGVERTEXMODE = 140,
    D3DRS_COLORVERTEX = 141,
    D3DRS_LOCALVIEWER = 142,
    D3DRS_NORMALIZENORMALS = 143,
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
    D3DRS_SPECULARMATERIALSOURCE = 146,
    D3DRS_AMBIENTMATERIALSOURCE = 147,
    D3DRS_EMISSIVEMATERIALSOURCE = 148,
    D3DRS_VERTEXBLEND = 151,
    D3DRS_CLIPPLANEENABLE = 152,
    D3DRS_POINTSIZE = 154,
    D3DRS_POINTSIZE_MIN = 155,
    D3DRS_POINTSPRITEENABLE = 156,
    D3DRS_POINTSCALEENABLE = 157,
    D3DRS_POINTSCALE_A = 158,
    D3DRS_POINTSCALE_B = 159,
    D3DRS_POINTSCALE_C = 160,
    D3DRS_MULTISAMPLEANTIALIAS = 161,
    D3DRS_MULTISAMPLEMASK = 162,
    D3DRS_PATCHEDGESTYLE = 163,
    D3DRS_DEBUGMONITORTOKEN = 165,
    D3DRS_POINTSIZE_MAX = 166,
    D3DRS_INDEXEDVERTEXBLENDENABLE = 167,
    D3DRS_COLORWRITEENABLE = 168,
    D3DRS_TWEENFACTOR = 170,
    D3DRS_BLENDOP = 171,
    D3DRS_POSITIONDEGREE = 172,
    D3DRS_NORMALDEGREE = 173,
    D3DRS_SCISSORTESTENABLE = 174,
    D3DRS_SLOPESCALEDEPTHBIAS = 175,
    D3DRS_ANTIALIASEDLINEENABLE = 176,
    D3DRS_MINTESSELLATIONLEVEL = 178,
    D3DRS_MAXTESSELLATIONLEVEL = 179,
    D3DRS_ADAPTIVETESS_X = 180,
    D3DRS_ADAPTIVETESS_Y = 181,
    D3DRS_ADAPTIVETESS_Z = 182,
    D3DRS_ADAPTIVETESS_W = 183,
    D3DRS_ENABLEADAPTIVETESSELLATION = 184,
    D3DRS_TWOSIDEDSTENCILMODE = 185,
    // The counter-clockwise stencil states count only while D3DRS_TWOSIDEDSTENCILMODE is on;
    // otherwise the ordinary stencil states serve both facings.
    D3DRS_CCW_STENCILFAIL = 186,
    D3DRS_CCW_STENCILZFAIL = 187,
    D3DRS_CCW_STENCILPASS = 188,
    D3DRS_CCW_STENCILFUNC = 189,
    // Render target 0 has its write mask at 168, far from the others. Targets 1 to 3 are at 189
    // plus the index, so a loop over targets must treat 0 separately.
    D3DRS_COLORWRITEENABLE1 = 190,
    D3DRS_COLORWRITEENABLE2 = 191,
    D3DRS_COLORWRITEENABLE3 = 192,
    D3DRS_BLENDFACTOR = 193,
    D3DRS_SRGBWRITEENABLE = 194,
    // Like the slope-scaled bias, a float passed as its bits.
    D3DRS_DEPTHBIAS = 195,
    // Continues the wrap states: set n from 8 up is 198 + (n - 8), so set 15 is 205.
    D3DRS_WRAP8 = 198,
    D3DRS_WRAP9 = 199,
    D3DRS_WRAP10 = 200,
    D3DRS_WRAP11 = 201,
    D3DRS_WRAP12 = 202,
    D3DRS_WRAP13 = 203,
    D3DRS_WRAP14 = 204,
    D3DRS_WRAP15 = 205,
    // While this is off, alpha is blended with the colour factors and operation, and the three
    // states below have no effect.
    D3DRS_SEPARATEALPHABLENDENABLE = 206,
    D3DRS_SRCBLENDALPHA = 207,
    D3DRS_DESTBLENDALPHA = 208,
    D3DRS_BLENDOPALPHA = 209,
};

enum D3DTEXTURESTAGESTATETYPE : std::uint32_t
{
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_BUMPENVMAT00 = 7,
    D3DTSS_BUMPENVMAT01 = 8,
    D3DTSS_BUMPENVMAT10 = 9,
    D3DTSS_BUMPENVMAT11 = 10,
    // Carries two things in one value: the coordinate set in the low 16 bits and a D3DTSS_TCI
    // source in the high ones. 0x20001 is the camera-space position with set 1.
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_BUMPENVLSCALE = 22,
    D3DTSS_BUMPENVLOFFSET = 23,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
    // The third operand, used by operations such as D3DTOP_MULTIPLYADD. Its number lies apart from
    // those of arguments 1 and 2, so arguments cannot be reached by counting on from
    // D3DTSS_COLORARG1.
    D3DTSS_COLORARG0 = 26,
    D3DTSS_ALPHAARG0 = 27,
    D3DTSS_RESULTARG = 28,
    D3DTSS_CONSTANT = 32,
};

enum D3DSAMPLERSTATETYPE : std::uint32_t
{
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_ADDRESSW = 3,
    D3DSAMP_BORDERCOLOR = 4,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
    // A float passed as its bit pattern, unlike the neighbouring filter and level states.
    D3DSAMP_MIPMAPLODBIAS = 8,
    // Names the most detailed level that may be used, counted from the largest: 0 allows all
    // levels, 2 skips the two biggest.
    D3DSAMP_MAXMIPLEVEL = 9,
    D3DSAMP_MAXANISOTROPY = 10,
    D3DSAMP_SRGBTEXTURE = 11,
    D3DSAMP_ELEMENTINDEX = 12,
    D3DSAMP_DMAPOFFSET = 13,
};

// Samplers beyond the 16 pixel samplers.
constexpr std::uint32_t D3DDMAPSAMPLER = 256;
// Vertex samplers run from 257 to 260, so vertex sampler 2 is 259. Tables sized for the 16 pixel
// samplers need a mapping before they can hold these.
constexpr std::uint32_t D3DVERTEXTEXTURESAMPLER0 = 257;
constexpr std::uint32_t D3DVERTEXTEXTURESAMPLER3 = 260;

// Render-state values.
enum : std::uint32_t
{
    // The groups below reuse the same small numbers, so 1 is D3DZB_TRUE, D3DFILL_POINT and
    // D3DCULL_NONE alike. Only the state being set gives a value its meaning.
    D3DZB_FALSE = 0,
    D3DZB_TRUE = 1,
    D3DZB_USEW = 2,

    D3DFILL_POINT = 1,
    D3DFILL_WIREFRAME = 2,
    D3DFILL_SOLID = 3,

    D3DSHADE_FLAT = 1,
    D3DSHADE_GOURAUD = 2,

    D3DCULL_NONE = 1,
    D3DCULL_CW = 2,
    D3DCULL_CCW = 3,

    D3DFOG_NONE = 0,
    D3DFOG_EXP = 1,
    D3DFOG_EXP2 = 2,
    D3DFOG_LINEAR = 3,

    // Less one, each value is a set of accepted outcomes: 1 for less, 2 for equal, 4 for greater.
    // D3DCMP_NOTEQUAL is 6, so 5, which is less or greater; D3DCMP_ALWAYS is 8, so 7, all three.
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,

    D3DSTENCILOP_KEEP = 1,
    D3DSTENCILOP_ZERO = 2,
    D3DSTENCILOP_REPLACE = 3,
    // The SAT forms stop at the ends of the stencil range; D3DSTENCILOP_INCR and D3DSTENCILOP_DECR
    // wrap. With 8 bits, 255 stays 255 here but becomes 0 with D3DSTENCILOP_INCR.
    D3DSTENCILOP_INCRSAT = 4,
    D3DSTENCILOP_DECRSAT = 5,
    D3DSTENCILOP_INVERT = 6,
    D3DSTENCILOP_INCR = 7,
    D3DSTENCILOP_DECR = 8,

    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
    D3DBLEND_SRCALPHASAT = 11,

    D3DMCS_MATERIAL = 0,
    D3DMCS_COLOR1 = 1,
    D3DMCS_COLOR2 = 2,

    // The number counts stored weights, and one more matrix than weights is blended because the
    // last weight is 1 minus the others. Three weights use four matrices. D3DVBF_0WEIGHTS, a
    // single matrix with weight 1, cannot be 0 since that switches blending off.
    D3DVBF_DISABLE = 0,
    D3DVBF_1WEIGHTS = 1,
    D3DVBF_2WEIGHTS = 2,
    D3DVBF_3WEIGHTS = 3,
    D3DVBF_TWEENING = 255,
    D3DVBF_0WEIGHTS = 256,
};

// Texture-stage values.
enum : std::uint32_t
{
    // Ends the cascade: this stage and the ones after it are not applied.
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
    D3DTOP_ADDSIGNED = 8,
    D3DTOP_BLENDDIFFUSEALPHA = 12,
    D3DTOP_BLENDTEXTUREALPHA = 13,
    D3DTOP_BLENDCURRENTALPHA = 16,
    D3DTOP_BUMPENVMAP = 22,
    D3DTOP_BUMPENVMAPLUMINANCE = 23,
    D3DTOP_DOTPRODUCT3 = 24,
    D3DTOP_MULTIPLYADD = 25,

    D3DTA_DIFFUSE = 0,
    D3DTA_CURRENT = 1,
    D3DTA_TEXTURE = 2,
    D3DTA_TFACTOR = 3,
    D3DTA_SPECULAR = 4,
    D3DTA_TEMP = 5,
    D3DTA_CONSTANT = 6,
    // Modifiers are combined with one of the sources above: D3DTA_TEXTURE with this bit is 0x12
    // and reads one minus the texture value. Code that looks for the source must mask the
    // modifiers off first.
    D3DTA_COMPLEMENT = 0x10,
    D3DTA_ALPHAREPLICATE = 0x20,

    D3DTTFF_DISABLE = 0,
    D3DTTFF_COUNT1 = 1,
    D3DTTFF_COUNT2 = 2,
    D3DTTFF_COUNT3 = 3,
    D3DTTFF_COUNT4 = 4,
    // A flag added to a count, which makes the last counted coordinate the divisor: with
    // D3DTTFF_COUNT3 the value is 259 and the first two are divided by the third.
    D3DTTFF_PROJECTED = 256,

    D3DTSS_TCI_PASSTHRU = 0x00000,
    D3DTSS_TCI_CAMERASPACENORMAL = 0x10000,
    D3DTSS_TCI_CAMERASPACEPOSITION = 0x20000,
    D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR = 0x30000,
    D3DTSS_TCI_SPHEREMAP = 0x40000,
};

// Sampler values.
enum : std::uint32_t
{
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
    D3DTEXF_ANISOTROPIC = 3,

    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_MIRROR = 2,
    D3DTADDRESS_CLAMP = 3,
    D3DTADDRESS_BORDER = 4,
    D3DTADDRESS_MIRRORONCE = 5,
};

enum D3DLIGHTTYPE : std::uint32_t
{
    D3DLIGHT_POINT = 1,
    D3DLIGHT_SPOT = 2,
    D3DLIGHT_DIRECTIONAL = 3,
};

// The type fixes both the size in the vertex and the conversion. The forms ending in N are scaled
// to a unit range, so byte 255 arrives as 1.0 with D3DDECLTYPE_UBYTE4N but as 255.0 with
// D3DDECLTYPE_UBYTE4. One byte wide, to match the element's field.
enum D3DDECLTYPE : std::uint8_t
{
    D3DDECLTYPE_FLOAT1 = 0,
    D3DDECLTYPE_FLOAT2 = 1,
    D3DDECLTYPE_FLOAT3 = 2,
    D3DDECLTYPE_FLOAT4 = 3,
    D3DDECLTYPE_D3DCOLOR = 4,
    D3DDECLTYPE_UBYTE4 = 5,
    D3DDECLTYPE_SHORT2 = 6,
    D3DDECLTYPE_SHORT4 = 7,
    D3DDECLTYPE_UBYTE4N = 8,
    D3DDECLTYPE_SHORT2N = 9,
    D3DDECLTYPE_SHORT4N = 10,
    D3DDECLTYPE_USHORT2N = 11,
    D3DDECLTYPE_USHORT4N = 12,
    D3DDECLTYPE_UDEC3 = 13,
    D3DDECLTYPE_DEC3N = 14,
    D3DDECLTYPE_FLOAT16_2 = 15,
    D3DDECLTYPE_FLOAT16_4 = 16,
    D3DDECLTYPE_UNUSED = 17,
};

enum D3DDECLMETHOD : std::uint8_t
{
    D3DDECLMETHOD_DEFAULT = 0,
    D3DDECLMETHOD_PARTIALU = 1,
    D3DDECLMETHOD_PARTIALV = 2,
    D3DDECLMETHOD_CROSSUV = 3,
    D3DDECLMETHOD_UV = 4,
    D3DDECLMETHOD_LOOKUP = 5,
    D3DDECLMETHOD_LOOKUPPRESAMPLED = 6,
};

enum D3DDECLUSAGE : std::uint8_t
{
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_BLENDWEIGHT = 1,
    D3DDECLUSAGE_BLENDINDICES = 2,
    D3DDECLUSAGE_NORMAL = 3,
    D3DDECLUSAGE_PSIZE = 4,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_TANGENT = 6,
    D3DDECLUSAGE_BINORMAL = 7,
    D3DDECLUSAGE_TESSFACTOR = 8,
    // Marks positions that are already transformed to the screen, so vertex processing is skipped
    // for them.
    D3DDECLUSAGE_POSITIONT = 9,
    D3DDECLUSAGE_COLOR = 10,
    D3DDECLUSAGE_FOG = 11,
    D3DDECLUSAGE_DEPTH = 12,
    D3DDECLUSAGE_SAMPLE = 13,
};

// --- flag groups ---------------------------------------------------------------------------

enum : std::uint32_t
{
    // Intervals are single bits, not counts: three refreshes is 4 and four is 8. The caps can
    // therefore hold a set of them. The default is 0 and cannot be tested with a bit mask.
    D3DPRESENT_INTERVAL_DEFAULT = 0x00000000u,
    D3DPRESENT_INTERVAL_ONE = 0x00000001u,
    D3DPRESENT_INTERVAL_TWO = 0x00000002u,
    D3DPRESENT_INTERVAL_THREE = 0x00000004u,
    D3DPRESENT_INTERVAL_FOUR = 0x00000008u,
    D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u,

    D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 0x00000001u,

    D3DCREATE_FPU_PRESERVE = 0x00000002u,
    D3DCREATE_MULTITHREADED = 0x00000004u,
    D3DCREATE_PUREDEVICE = 0x00000010u,
    // Exactly one of the three vertex-processing bits goes into a device's creation flags; the
    // pure-device bit goes only with the hardware one.
    D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x00000020u,
    D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x00000040u,
    D3DCREATE_MIXED_VERTEXPROCESSING = 0x00000080u,

    D3DUSAGE_RENDERTARGET = 0x00000001u,
    D3DUSAGE_DEPTHSTENCIL = 0x00000002u,
    D3DUSAGE_WRITEONLY = 0x00000008u,
    D3DUSAGE_SOFTWAREPROCESSING = 0x00000010u,
    D3DUSAGE_DONOTCLIP = 0x00000020u,
    D3DUSAGE_POINTS = 0x00000040u,
    D3DUSAGE_DYNAMIC = 0x00000200u,
    D3DUSAGE_AUTOGENMIPMAP = 0x00000400u,

    D3DLOCK_READONLY = 0x00000010u,
    D3DLOCK_NOSYSLOCK = 0x00000800u,
    // A promise not to touch data that earlier draws may still be reading, whereas D3DLOCK_DISCARD
    // gives up the old contents altogether. Breaking the promise can corrupt geometry already
    // submitted.
    D3DLOCK_NOOVERWRITE = 0x00001000u,
    D3DLOCK_DISCARD = 0x00002000u,
    D3DLOCK_DONOTWAIT = 0x00004000u,
    D3DLOCK_NO_DIRTY_UPDATE = 0x00008000u,

    D3DCLEAR_TARGET = 0x00000001u,
    D3DCLEAR_ZBUFFER = 0x00000002u,
    D3DCLEAR_STENCIL = 0x00000004u,

    // The position kinds are codes within a bit field, not separate flags. D3DFVF_XYZB1 (6)
    // contains the bits of both D3DFVF_XYZ and D3DFVF_XYZRHW, so mask with D3DFVF_POSITION_MASK
    // and compare for equality; a plain bit test gives wrong matches.
    D3DFVF_XYZ = 0x002u,
    D3DFVF_XYZRHW = 0x004u,
    D3DFVF_XYZB1 = 0x006u,
    D3DFVF_XYZB2 = 0x008u,
    D3DFVF_XYZB3 = 0x00Au,
    D3DFVF_XYZB4 = 0x00Cu,
    D3DFVF_XYZB5 = 0x00Eu,
    D3DFVF_XYZW = 0x4002u,
    D3DFVF_POSITION_MASK = 0x400Eu,
    D3DFVF_NORMAL = 0x010u,
    D3DFVF_PSIZE = 0x020u,
    D3DFVF_DIFFUSE = 0x040u,
    D3DFVF_SPECULAR = 0x080u,
    // The number of coordinate sets is a count in bits 8 to 11. Position, normal and two sets make
    // 0x212; masked that is 0x200, and shifted by 8 it is 2.
    D3DFVF_TEXCOUNT_MASK = 0xF00u,
    D3DFVF_TEXCOUNT_SHIFT = 8u,
    D3DFVF_TEX0 = 0x000u,
    D3DFVF_TEX1 = 0x100u,
    D3DFVF_TEX2 = 0x200u,
    D3DFVF_TEX3 = 0x300u,
    D3DFVF_TEX4 = 0x400u,
    D3DFVF_TEX5 = 0x500u,
    D3DFVF_TEX6 = 0x600u,
    D3DFVF_TEX7 = 0x700u,
    D3DFVF_TEX8 = 0x800u,
    D3DFVF_LASTBETA_UBYTE4 = 0x1000u,
    D3DFVF_LASTBETA_D3DCOLOR = 0x8000u,

    // Caps bits.
    D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x00010000u,
    D3DDEVCAPS_PUREDEVICE = 0x00100000u,
    D3DPMISCCAPS_MRTINDEPENDENTBITDEPTHS = 0x00040000u,
    D3DPMISCCAPS_MRTPOSTPIXELSHADERBLENDING = 0x00080000u,
    D3DPRASTERCAPS_FOGVERTEX = 0x00000080u,
    D3DPRASTERCAPS_FOGTABLE = 0x00000100u,
    D3DPRASTERCAPS_SCISSORTEST = 0x00001000u,
    D3DPRASTERCAPS_FOGRANGE = 0x00010000u,
    D3DPRASTERCAPS_ANISOTROPY = 0x00020000u,
    D3DPRASTERCAPS_WBUFFER = 0x00040000u,
    D3DPRASTERCAPS_WFOG = 0x00100000u,
    D3DPTEXTURECAPS_POW2 = 0x00000002u,
    D3DPTEXTURECAPS_ALPHA = 0x00000004u,
    D3DPTEXTURECAPS_SQUAREONLY = 0x00000020u,
    D3DPTEXTURECAPS_PROJECTED = 0x00000400u,
    D3DPTEXTURECAPS_CUBEMAP = 0x00000800u,
    D3DPTEXTURECAPS_MIPMAP = 0x00004000u,
    D3DPTEXTURECAPS_MIPCUBEMAP = 0x00010000u,
    // Each addressing bit is 1 shifted left by the D3DTADDRESS value less one: D3DTADDRESS_BORDER
    // is 4, so its bit is 8.
    D3DPTADDRESSCAPS_WRAP = 0x00000001u,
    D3DPTADDRESSCAPS_MIRROR = 0x00000002u,
    D3DPTADDRESSCAPS_CLAMP = 0x00000004u,
    D3DPTADDRESSCAPS_BORDER = 0x00000008u,
    // Operation bits follow the same rule from D3DTOP: D3DTOP_MODULATE is 4 and gives 0x8,
    // D3DTOP_DOTPRODUCT3 is 24 and gives 0x00800000.
    D3DTEXOPCAPS_DISABLE = 0x00000001u,
    D3DTEXOPCAPS_SELECTARG1 = 0x00000002u,
    D3DTEXOPCAPS_SELECTARG2 = 0x00000004u,
    D3DTEXOPCAPS_MODULATE = 0x00000008u,
    D3DTEXOPCAPS_MODULATE2X = 0x00000010u,
    D3DTEXOPCAPS_ADD = 0x00000040u,
    D3DTEXOPCAPS_BLENDTEXTUREALPHA = 0x00001000u,
    D3DTEXOPCAPS_BUMPENVMAP = 0x00200000u,
    D3DTEXOPCAPS_BUMPENVMAPLUMINANCE = 0x00400000u,
    D3DTEXOPCAPS_DOTPRODUCT3 = 0x00800000u,
};

// Shader versions as the caps and the code's first token hold them.
constexpr std::uint32_t D3DVS_VERSION(std::uint32_t major, std::uint32_t minor)
{
    // Version 3.0 gives 0xFFFE0300. Within one shader kind a higher version is a larger number, so
    // versions compare directly. The minor part is not masked and must stay below 256 or it spills
    // into the major.
    return 0xFFFE0000u | (major << 8) | minor;
}
constexpr std::uint32_t D3DPS_VERSION(std::uint32_t major, std::uint32_t minor)
{
    // Pixel versions differ from vertex ones in bit 16, so 2.0 here is 0xFFFF0200. Comparing
    // across the two kinds says nothing about the shader model.
    return 0xFFFF0000u | (major << 8) | minor;
}
constexpr std::uint32_t D3DSHADER_VERSION_MAJOR(std::uint32_t version)
{
    // Ignores the upper half, so it serves both kinds: 0xFFFE0300 and 0xFFFF0300 both give 3. A
    // version of 0 gives 0.
    return (version >> 8) & 0xFFu;
}
constexpr std::uint32_t D3DSHADER_VERSION_MINOR(std::uint32_t version)
{
    return version & 0xFFu;
}
// Float constant registers of a pixel shader major version: 8, 32 or 224; 0 for none.
constexpr std::uint32_t D3DPixelShaderFloatConstants(std::uint32_t major)
{
    return major == 1 ? 8 : major == 2 ? 32 : major == 3 ? 224 : 0;
}
// The token that ends shader code.
constexpr std::uint32_t D3DSIO_END = 0x0000FFFFu;

constexpr D3DCOLOR D3DCOLOR_ARGB(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    // Each channel keeps its low 8 bits and is not clamped: 256 becomes 0, not 255. (255, 128, 0,
    // 64) gives 0xFF800040.
    return ((a & 0xFFu) << 24) | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}

// --- structures ----------------------------------------------------------------------------

struct D3DADAPTER_IDENTIFIER9
{
    char Driver[512] = {};
    char Description[512] = {};
    char DeviceName[32] = {};
    // Four 16-bit parts packed into one number, the most significant part highest, so a newer
    // driver of the same line compares greater.
    std::int64_t DriverVersion = 0;
    std::uint32_t VendorId = 0;
    std::uint32_t DeviceId = 0;
    std::uint32_t SubSysId = 0;
    std::uint32_t Revision = 0;
    std::uint32_t WHQLLevel = 0;
};

struct D3DDISPLAYMODE
{
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint32_t RefreshRate = 0;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
};

struct D3DVSHADERCAPS2_0
{
    std::uint32_t Caps = 0;
    std::int32_t DynamicFlowControlDepth = 0;
    std::int32_t NumTemps = 0;
    std::int32_t StaticFlowControlDepth = 0;
};

struct D3DPSHADERCAPS2_0
{
    std::uint32_t Caps = 0;
    std::int32_t DynamicFlowControlDepth = 0;
    std::int32_t NumTemps = 0;
    std::int32_t StaticFlowControlDepth = 0;
    std::int32_t NumInstructionSlots = 0;
};

// The capability fields the system reads, in the platform's meaning.
struct D3DCAPS9
{
    // Zero is no device type, so an unfilled structure can be told from a filled one.
    D3DDEVTYPE DeviceType = static_cast<D3DDEVTYPE>(0);
    std::uint32_t AdapterOrdinal = 0;
    std::uint32_t Caps = 0;
    std::uint32_t Caps2 = 0;
    std::uint32_t PresentationIntervals = 0;
    std::uint32_t DevCaps = 0;
    std::uint32_t PrimitiveMiscCaps = 0;
    std::uint32_t RasterCaps = 0;
    std::uint32_t TextureCaps = 0;
    std::uint32_t TextureFilterCaps = 0;
    std::uint32_t TextureAddressCaps = 0;
    std::uint32_t MaxTextureWidth = 0;
    std::uint32_t MaxTextureHeight = 0;
    std::uint32_t MaxAnisotropy = 0;
    std::uint32_t TextureOpCaps = 0;
    std::uint32_t MaxTextureBlendStages = 0;
    std::uint32_t MaxSimultaneousTextures = 0;
    std::uint32_t MaxActiveLights = 0;
    std::uint32_t MaxVertexBlendMatrices = 0;
    std::uint32_t MaxPrimitiveCount = 0;
    std::uint32_t MaxVertexIndex = 0;
    std::uint32_t MaxStreams = 0;
    // Holds a full version token, to be compared with D3DVS_VERSION(2, 0) and the like rather than
    // with a bare 2. Zero compares below every such token.
    std::uint32_t VertexShaderVersion = 0;
    std::uint32_t MaxVertexShaderConst = 0;
    std::uint32_t PixelShaderVersion = 0;
    std::uint32_t NumSimultaneousRTs = 0;
    D3DVSHADERCAPS2_0 VS20Caps;
    D3DPSHADERCAPS2_0 PS20Caps;
};

// The defaults are not a complete request: the swap effect starts at 0, which is none of the named
// effects, and has to be chosen. Creating or resetting a device may write to the structure, so
// read it again afterwards.
struct D3DPRESENT_PARAMETERS
{
    std::uint32_t BackBufferWidth = 0;
    std::uint32_t BackBufferHeight = 0;
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
    std::uint32_t BackBufferCount = 0;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
    std::uint32_t MultiSampleQuality = 0;
    D3DSWAPEFFECT SwapEffect = static_cast<D3DSWAPEFFECT>(0);
    void* hDeviceWindow = nullptr;
    bool Windowed = false;
    bool EnableAutoDepthStencil = false;
    // Matters only while EnableAutoDepthStencil is true.
    D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    std::uint32_t Flags = 0;
    std::uint32_t FullScreen_RefreshRateInHz = 0;
    std::uint32_t PresentationInterval = 0;
};

struct D3DVIEWPORT9
{
    std::uint32_t X = 0;
    std::uint32_t Y = 0;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    float MinZ = 0.0f;
    // Starts at 1 so that a viewport with only its rectangle filled in still covers the whole
    // depth range; 0 would flatten all depth to the near end.
    float MaxZ = 1.0f;
};

// Row vectors: a point is transformed as p · m, translation in the fourth row.
struct D3DMATRIX
{
    // Starts as all zeros, not as the identity, so a default matrix collapses every point and must
    // be filled before use.
    float m[4][4] = {};
};

struct D3DVECTOR
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct D3DCOLORVALUE
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// A rectangle of Clear: x1, y1 inclusive, x2, y2 exclusive.
struct D3DRECT
{
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

struct D3DLOCKED_RECT
{
    // Bytes from one row to the next, which may exceed the row's own pixels. Row y begins y *
    // Pitch bytes after pBits; with a pitch of 1024, row 3 is at byte 3072. For block-compressed
    // formats a row is a row of blocks.
    std::int32_t Pitch = 0;
    void* pBits = nullptr;
};

struct D3DSURFACE_DESC
{
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    D3DRESOURCETYPE Type = D3DRTYPE_SURFACE;
    std::uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
    std::uint32_t MultiSampleQuality = 0;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
};

struct D3DVOLUME_DESC
{
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    D3DRESOURCETYPE Type = D3DRTYPE_VOLUME;
    std::uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint32_t Depth = 0;
};

struct D3DVERTEXBUFFER_DESC
{
    D3DFORMAT Format = D3DFMT_VERTEXDATA;
    D3DRESOURCETYPE Type = D3DRTYPE_VERTEXBUFFER;
    std::uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    // In bytes, not vertices: divide by the stride to get a count.
    std::uint32_t Size = 0;
    std::uint32_t FVF = 0;
};

struct D3DINDEXBUFFER_DESC
{
    D3DFORMAT Format = D3DFMT_INDEX16;
    D3DRESOURCETYPE Type = D3DRTYPE_INDEXBUFFER;
    std::uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    std::uint32_t Size = 0;
};

// One element of a vertex declaration; the list ends with D3DDECL_END().
struct D3DVERTEXELEMENT9
{
    std::uint16_t Stream = 0;
    // Bytes from the start of the vertex within its own stream. A normal after a three-float
    // position is at 12.
    std::uint16_t Offset = 0;
    std::uint8_t Type = D3DDECLTYPE_FLOAT3;
    std::uint8_t Method = D3DDECLMETHOD_DEFAULT;
    std::uint8_t Usage = D3DDECLUSAGE_POSITION;
    std::uint8_t UsageIndex = 0;
};
constexpr D3DVERTEXELEMENT9 D3DDECL_END()
{
    // The list is recognised by stream 0xFF, which no real element may use. Without this entry a
    // reader given only a pointer would run past the end.
    return {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0};
}
// At most this many elements, the end marker included.
constexpr std::uint32_t MAXD3DDECLLENGTH = 64;

// A state named for GetStates: a render state (slot 0), a stage's texture stage state or a
// sampler's state (the slot is the stage or the sampler).
struct D3DSTATEKEY
{
    enum Kind : std::uint8_t
    {
        Render,
        Stage,
        Sampler,
    };
    // Has no default, like the two fields below, so a key declared without initialisers holds
    // indeterminate values; set all three. GetStates picks the query by this field.
    Kind kind;
    std::uint32_t slot;
    // The number from the enumeration that kind selects, cast back when queried: 7 is
    // D3DRS_ZENABLE for Render but D3DSAMP_MIPFILTER for Sampler.
    std::uint32_t type;
};

struct D3DMATERIAL9
{
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Ambient;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Emissive;
    float Power = 0.0f;
};

struct D3DLIGHT9
{
    D3DLIGHTTYPE Type = static_cast<D3DLIGHTTYPE>(0);
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Ambient;
    D3DVECTOR Position;
    D3DVECTOR Direction;
    float Range = 0.0f;
    float Falloff = 0.0f;
    // The three factors form a divisor over distance d: Attenuation0 + Attenuation1 * d +
    // Attenuation2 * d * d. With 1, 0 and 0.25, a point at distance 2 gets half the light. All
    // zeros make the divisor zero, so a point or spot light needs at least one set.
    float Attenuation0 = 0.0f;
    float Attenuation1 = 0.0f;
    float Attenuation2 = 0.0f;
    // The inner cone angle of a spot light in radians, Phi being the outer one; Theta must not
    // exceed it. Other light types do not use them.
    float Theta = 0.0f;
    float Phi = 0.0f;
};
