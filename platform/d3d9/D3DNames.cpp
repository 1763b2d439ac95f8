/*
 * Turns Direct3D numbers into text through constant tables. State names come from arrays indexed
 * by the state, which DirectTable builds at compile time from the same lists that Find searches
 * for the float flags of render and stage states. Result codes are searched in a list of their
 * own, and small enumerations go through NameAt, which checks the range. Most lookups return a
 * pointer to a constant string, or null for a number without a name; TransformName and FormatWord
 * build a string and fall back to the decimal number.
 */
#include "platform/d3d9/D3DNames.h"

#include <array>
#include <iterator>

#include "platform/d3d9/D3DFormatInfo.h"

namespace d3d9
{
namespace
{
struct StateName
{
    std::uint32_t state;
    const char* name;
    // State values travel as 32-bit words; true means that the word holds a float's bits, so 1.0
    // arrives as 0x3F800000 and must not be shown as an integer.
    bool isFloat;
};

// A state must appear once: for a duplicate, DirectTable would keep the last name while Find would
// return the first entry. States must also stay below the 256 slots that RenderStateName asks for.
// The gaps in the numbering are deliberate input to the lookups, since a missing state is answered
// with null.
constexpr StateName kRenderStates[] = {
    {7, "ZENABLE", false},
    {8, "FILLMODE", false},
    {9, "SHADEMODE", false},
    {14, "ZWRITEENABLE", false},
    {15, "ALPHATESTENABLE", false},
    {16, "LASTPIXEL", false},
    {19, "SRCBLEND", false},
    {20, "DESTBLEND", false},
    {22, "CULLMODE", false},
    {23, "ZFUNC", false},
    {24, "ALPHAREF", false},
    {25, "ALPHAFUNC", false},
    {26, "DITHERENABLE", false},
    {27, "ALPHABLENDENABLE", false},
    {28, "FOGENABLE", false},
    {29, "SPECULARENABLE", false},
    {34, "FOGCOLOR", false},
    {35, "FOGTABLEMODE", false},
    {36, "FOGSTART", true},
    {37, "FOGEND", true},
    {38, "FOGDENSITY", true},
    {48, "RANGEFOGENABLE", false},
    {52, "STENCILENABLE", false},
    {53, "STENCILFAIL", false},
    {54, "STENCILZFAIL", false},
    {55, "STENCILPASS", false},
    {56, "STENCILFUNC", false},
    {57, "STENCILREF", false},
    {58, "STENCILMASK", false},
    {59, "STENCILWRITEMASK", false},
    {60, "TEXTUREFACTOR", false},
    {128, "WRAP0", false},
    {129, "WRAP1", false},
    {130, "WRAP2", false},
    {131, "WRAP3", false},
    {132, "WRAP4", false},
    {133, "WRAP5", false},
    {134, "WRAP6", false},
    {135, "WRAP7", false},
    {136, "CLIPPING", false},
    {137, "LIGHTING", false},
    {139, "AMBIENT", false},
    {140, "FOGVERTEXMODE", false},
    {141, "COLORVERTEX", false},
    {142, "LOCALVIEWER", false},
    {143, "NORMALIZENORMALS", false},
    {145, "DIFFUSEMATERIALSOURCE", false},
    {146, "SPECULARMATERIALSOURCE", false},
    {147, "AMBIENTMATERIALSOURCE", false},
    {148, "EMISSIVEMATERIALSOURCE", false},
    {151, "VERTEXBLEND", false},
    {152, "CLIPPLANEENABLE", false},
    {154, "POINTSIZE", true},
    {155, "POINTSIZE_MIN", true},
    {156, "POINTSPRITEENABLE", false},
    {157, "POINTSCALEENABLE", false},
    {158, "POINTSCALE_A", true},
    {159, "POINTSCALE_B", true},
    {160, "POINTSCALE_C", true},
    {161, "MULTISAMPLEANTIALIAS", false},
    {162, "MULTISAMPLEMASK", false},
    {163, "PATCHEDGESTYLE", false},
    {165, "DEBUGMONITORTOKEN", false},
    {166, "POINTSIZE_MAX", true},
    {167, "INDEXEDVERTEXBLENDENABLE", false},
    {168, "COLORWRITEENABLE", false},
    {170, "TWEENFACTOR", true},
    {171, "BLENDOP", false},
    {172, "POSITIONDEGREE", false},
    {173, "NORMALDEGREE", false},
    {174, "SCISSORTESTENABLE", false},
    {175, "SLOPESCALEDEPTHBIAS", true},
    {176, "ANTIALIASEDLINEENABLE", false},
    {178, "MINTESSELLATIONLEVEL", true},
    {179, "MAXTESSELLATIONLEVEL", true},
    {180, "ADAPTIVETESS_X", true},
    {181, "ADAPTIVETESS_Y", true},
    {182, "ADAPTIVETESS_Z", true},
    {183, "ADAPTIVETESS_W", true},
    {184, "ENABLEADAPTIVETESSELLATION", false},
    {185, "TWOSIDEDSTENCILMODE", false},
    {186, "CCW_STENCILFAIL", false},
    {187, "CCW_STENCILZFAIL", false},
    {188, "CCW_STENCILPASS", false},
    {189, "CCW_STENCILFUNC", false},
    {190, "COLORWRITEENABLE1", false},
    {191, "COLORWRITEENABLE2", false},
    {192, "COLORWRITEENABLE3", false},
    {193, "BLENDFACTOR", false},
    {194, "SRGBWRITEENABLE", false},
    {195, "DEPTHBIAS", true},
    {198, "WRAP8", false},
    {199, "WRAP9", false},
    {200, "WRAP10", false},
    {201, "WRAP11", false},
    {202, "WRAP12", false},
    {203, "WRAP13", false},
    {204, "WRAP14", false},
    {205, "WRAP15", false},
    {206, "SEPARATEALPHABLENDENABLE", false},
    {207, "SRCBLENDALPHA", false},
    {208, "DESTBLENDALPHA", false},
    {209, "BLENDOPALPHA", false},
};

// The same rules hold as for kRenderStates, with the limit at the 64 slots of
// TextureStageStateName; the highest state here is 32.
constexpr StateName kStageStates[] = {
    {1, "COLOROP", false},        {2, "COLORARG1", false},
    {3, "COLORARG2", false},      {4, "ALPHAOP", false},
    {5, "ALPHAARG1", false},      {6, "ALPHAARG2", false},
    {7, "BUMPENVMAT00", true},    {8, "BUMPENVMAT01", true},
    {9, "BUMPENVMAT10", true},    {10, "BUMPENVMAT11", true},
    {11, "TEXCOORDINDEX", false}, {22, "BUMPENVLSCALE", true},
    {23, "BUMPENVLOFFSET", true}, {24, "TEXTURETRANSFORMFLAGS", false},
    {26, "COLORARG0", false},     {27, "ALPHAARG0", false},
    {28, "RESULTARG", false},     {32, "CONSTANT", false},
};

// States must stay below the 32 slots of SamplerStateName. Slot 0 has no entry and so answers
// null.
constexpr StateName kSamplerStates[] = {
    {1, "ADDRESSU", false},       {2, "ADDRESSV", false},     {3, "ADDRESSW", false},
    {4, "BORDERCOLOR", false},    {5, "MAGFILTER", false},    {6, "MINFILTER", false},
    {7, "MIPFILTER", false},      {8, "MIPMAPLODBIAS", true}, {9, "MAXMIPLEVEL", false},
    {10, "MAXANISOTROPY", false}, {11, "SRGBTEXTURE", false}, {12, "ELEMENTINDEX", false},
    {13, "DMAPOFFSET", false},
};

struct ResultEntry
{
    HRESULT result;
    const char* name;
};

// Searched from the top, so if two constants shared a value the earlier name would win. D3D_OK is
// left out, which is why ResultName answers null for success.
constexpr ResultEntry kResults[] = {
    {E_FAIL, "E_FAIL"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
    {E_INVALIDARG, "E_INVALIDARG"},
    {E_NOTIMPL, "E_NOTIMPL"},
    {E_NOINTERFACE, "E_NOINTERFACE"},
    {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
    {D3DERR_WASSTILLDRAWING, "D3DERR_WASSTILLDRAWING"},
    {D3DERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT"},
    {D3DERR_UNSUPPORTEDCOLOROPERATION, "D3DERR_UNSUPPORTEDCOLOROPERATION"},
    {D3DERR_UNSUPPORTEDCOLORARG, "D3DERR_UNSUPPORTEDCOLORARG"},
    {D3DERR_UNSUPPORTEDALPHAOPERATION, "D3DERR_UNSUPPORTEDALPHAOPERATION"},
    {D3DERR_UNSUPPORTEDALPHAARG, "D3DERR_UNSUPPORTEDALPHAARG"},
    {D3DERR_TOOMANYOPERATIONS, "D3DERR_TOOMANYOPERATIONS"},
    {D3DERR_CONFLICTINGTEXTUREFILTER, "D3DERR_CONFLICTINGTEXTUREFILTER"},
    {D3DERR_UNSUPPORTEDFACTORVALUE, "D3DERR_UNSUPPORTEDFACTORVALUE"},
    {D3DERR_CONFLICTINGRENDERSTATE, "D3DERR_CONFLICTINGRENDERSTATE"},
    {D3DERR_UNSUPPORTEDTEXTUREFILTER, "D3DERR_UNSUPPORTEDTEXTUREFILTER"},
    {D3DERR_CONFLICTINGTEXTUREPALETTE, "D3DERR_CONFLICTINGTEXTUREPALETTE"},
    {D3DERR_DRIVERINTERNALERROR, "D3DERR_DRIVERINTERNALERROR"},
    {D3DERR_NOTFOUND, "D3DERR_NOTFOUND"},
    {D3DERR_MOREDATA, "D3DERR_MOREDATA"},
    {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
    {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
    {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
    {D3DERR_INVALIDDEVICE, "D3DERR_INVALIDDEVICE"},
    {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
    {D3DXERR_INVALIDDATA, "D3DXERR_INVALIDDATA"},
};

template <std::size_t N> const char* NameAt(const char* const (&names)[N], std::uint32_t index)
{
    // N comes from the array itself, so the range check follows when a name is added. A null
    // inside the array is returned like any other entry and means the same as an index past the
    // end.
    return index < N ? names[index] : nullptr;
}

template <std::size_t N> const StateName* Find(const StateName (&table)[N], std::uint32_t state)
{
    // A linear search, used for the float flags, which the direct tables don't carry.
    for (const StateName& entry : table)
        if (entry.state == state)
            return &entry;
    return nullptr;
}

// The names by state, for the lookups every state set makes.
template <std::size_t Size, std::size_t N>
constexpr std::array<const char*, Size> DirectTable(const StateName (&table)[N])
{
    // The empty braces set every slot to null, so a state that the list skips reads as nameless.
    std::array<const char*, Size> names{};
    for (const StateName& entry : table)
        names[entry.state] = entry.name;
    return names;
}
} // namespace

const char* ResultName(HRESULT result)
{
    for (const ResultEntry& entry : kResults)
        if (entry.result == result)
            return entry.name;
    return nullptr;
}

const char* RenderStateName(std::uint32_t state)
{
    // Built by the compiler, so a lookup costs one comparison and one read. State 7 gives
    // "ZENABLE", state 10 falls in a gap and gives null, and 256 or more fails the range check.
    static constexpr auto table = DirectTable<256>(kRenderStates);
    return state < table.size() ? table[state] : nullptr;
}

bool IsFloatRenderState(std::uint32_t state)
{
    const StateName* entry = Find(kRenderStates, state);
    // A state that isn't in the list counts as not float, so false alone doesn't show that the
    // state exists; RenderStateName tells that.
    return entry && entry->isFloat;
}

const char* TextureStageStateName(std::uint32_t type)
{
    static constexpr auto table = DirectTable<64>(kStageStates);
    return type < table.size() ? table[type] : nullptr;
}

bool IsFloatTextureStageState(std::uint32_t type)
{
    const StateName* entry = Find(kStageStates, type);
    return entry && entry->isFloat;
}

const char* SamplerStateName(std::uint32_t type)
{
    static constexpr auto table = DirectTable<32>(kSamplerStates);
    return type < table.size() ? table[type] : nullptr;
}

bool IsFloatSamplerState(std::uint32_t type)
{
    // Compares directly and doesn't consult isFloat in kSamplerStates, so a change to that column
    // has to be repeated here.
    return type == D3DSAMP_MIPMAPLODBIAS;
}

std::string TransformName(std::uint32_t state)
{
    if (state == D3DTS_VIEW)
        return "VIEW";
    if (state == D3DTS_PROJECTION)
        return "PROJECTION";
    // The eight texture transforms are consecutive, so the distance from the first is the stage
    // number: D3DTS_TEXTURE0 + 2 gives "TEXTURE2".
    if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7)
        return "TEXTURE" + std::to_string(state - D3DTS_TEXTURE0);
    // The first world matrix is named without an index, so this test comes before the numbered
    // ones.
    if (state == D3DTS_WORLD)
        return "WORLD";
    // World matrices start at 256, so state 257 gives "WORLD1" and 511 gives "WORLD255". State 512
    // lies past the last one and comes out as "512".
    if (state > D3DTS_WORLD && state < 512)
        return "WORLD" + std::to_string(state - D3DTS_WORLD);
    return std::to_string(state);
}

const char* PrimitiveTypeName(std::uint32_t type)
{
    // The position in the list is the enumerator's value. These values start at 1, so the null at
    // the front keeps the names aligned and also answers for 0.
    static const char* const names[] = {nullptr,        "POINTLIST",     "LINELIST",   "LINESTRIP",
                                        "TRIANGLELIST", "TRIANGLESTRIP", "TRIANGLEFAN"};
    return NameAt(names, type);
}

const char* PoolName(std::uint32_t pool)
{
    // Pools count from 0, so this list has no null in front.
    static const char* const names[] = {"DEFAULT", "MANAGED", "SYSTEMMEM", "SCRATCH"};
    return NameAt(names, pool);
}

const char* DeviceTypeName(std::uint32_t type)
{
    static const char* const names[] = {nullptr, "HAL", "REF", "SW"};
    return NameAt(names, type);
}

const char* ResourceTypeName(std::uint32_t type)
{
    // The order is that of the enumerator values and must not be sorted: 3 is "TEXTURE" and 5 is
    // "CUBETEXTURE".
    static const char* const names[] = {nullptr,         "SURFACE",     "VOLUME",       "TEXTURE",
                                        "VOLUMETEXTURE", "CUBETEXTURE", "VERTEXBUFFER", "INDEXBUFFER"};
    return NameAt(names, type);
}

std::string FormatWord(D3DFORMAT format)
{
    if (const char* name = FormatName(format))
        return name + 7; // past "D3DFMT_"
    return std::to_string(static_cast<std::uint32_t>(format));
}
} // namespace d3d9
