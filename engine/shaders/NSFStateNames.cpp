/*
 * Turns the words of render state entries into numbers, ignoring letter case. A state name becomes
 * its position in one long list, and that position then selects the small table of words the state
 * accepts as values. The two lookups are therefore used in order: the number from
 * NSFRenderStateFromName goes into NSFRenderStateValueFromName. Both screen the name first and
 * scan linearly, and all tables are compile-time constants, so no call leaves state behind for the
 * next one.
 */
#include "engine/shaders/NSFStateNames.h"

#include <cstddef>
#include <iterator>
#include <strings.h>

namespace
{
// Names longer than this are no state or value name.
constexpr std::size_t kMaxNameLength = 63;

// The position of a name is its state number, counted from 0: ZFUNC is 0, ALPHAFUNC 1,
// PSINPUTTEXTURE 198. ValuesOf repeats these positions as literals, so inserting, removing or
// moving a name shifts every later state and pairs it with the wrong value table.
constexpr const char* kStateNames[] = {
    "ZFUNC", "ALPHAFUNC", "ALPHABLENDENABLE", "ALPHATESTENABLE", "ALPHAREF", "SRCBLEND", "DESTBLEND",
    "ZWRITEENABLE", "DITHERENABLE", "SHADEMODE", "COLORWRITEENABLE", "STENCILZFAIL", "STENCILPASS",
    "STENCILFUNC", "STENCILREF", "STENCILMASK", "STENCILWRITEMASK", "BLENDOP", "BLENDCOLOR", "SWATHWIDTH",
    "POLYGONOFFSETZSLOPESCALE", "POLYGONOFFSETZOFFSET", "POINTOFFSETENABLE", "WIREFRAMEOFFSETENABLE",
    "SOLIDOFFSETENABLE", "DEPTHCLIPCONTROL", "STIPPLEENABLE", "FOGENABLE", "FOGTABLEMODE", "FOGSTART",
    "FOGEND", "FOGDENSITY", "RANGEFOGENABLE", "WRAP0", "WRAP1", "WRAP2", "WRAP3", "WRAP4", "WRAP5", "WRAP6",
    "WRAP7", "LIGHTING", "SPECULARENABLE", "LOCALVIEWER", "COLORVERTEX", "BACKSPECULARMATERIALSOURCE",
    "BACKDIFFUSEMATERIALSOURCE", "BACKAMBIENTMATERIALSOURCE", "BACKEMISSIVEMATERIALSOURCE",
    "SPECULARMATERIALSOURCE", "DIFFUSEMATERIALSOURCE", "AMBIENTMATERIALSOURCE", "EMISSIVEMATERIALSOURCE",
    "BACKAMBIENT", "AMBIENT", "POINTSIZE", "POINTSIZE_MIN", "POINTSPRITEENABLE", "POINTSCALEENABLE",
    "POINTSCALE_A", "POINTSCALE_B", "POINTSCALE_C", "POINTSIZE_MAX", "PATCHEDGESTYLE", "PATCHSEGMENTS",
    "SWAPFILTER", "PRESENTATIONINTERVAL", "VERTEXBLEND", "FOGCOLOR", "FILLMODE", "BACKFILLMODE",
    "TWOSIDEDLIGHTING", "NORMALIZENORMALS", "ZENABLE", "STENCILENABLE", "STENCILFAIL", "FRONTFACE",
    "CULLMODE", "TEXTUREFACTOR", "ZBIAS", "LOGICOP", "EDGEANTIALIAS", "MULTISAMPLEANTIALIAS",
    "MULTISAMPLEMASK", "MULTISAMPLEMODE", "MULTISAMPLERENDERTARGETMODE", "SHADOWFUNC", "LINEWIDTH",
    "SAMPLEALPHA", "DXT1NOISEENABLE", "YUVENABLE", "OCCLUSIONCULLENABLE", "STENCILCULLENABLE",
    "ROPZCMPALWAYSREAD", "ROPZREAD", "DONOTCULLUNCOMPRESSED", "LINEPATTERN", "LASTPIXEL", "CLIPPING",
    "FOGVERTEXMODE", "CLIPPLANEENABLE", "SOFTWAREVERTEXPROCESSING", "DEBUGMONITORTOKEN",
    "INDEXEDVERTEXBLENDENABLE", "TWEENFACTOR", "POSITIONORDER", "NORMALORDER", "POSITIONDEGREE",
    "NORMALDEGREE", "SCISSORTESTENABLE", "SLOPESCALEDEPTHBIAS", "ANTIALIASEDLINEENABLE",
    "MINTESSELLATIONLEVEL", "MAXTESSELLATIONLEVEL", "ADAPTIVETESS_X", "ADAPTIVETESS_Y", "ADAPTIVETESS_Z",
    "ADAPTIVETESS_W", "ENABLEADAPTIVETESSELATION", "TWOSIDEDSTENCILMODE", "CCW_STENCILFAIL",
    "CCW_STENCILZFAIL", "CCW_STENCILPASS", "CCW_STENCILFUNC", "COLORWRITEENABLE1", "COLORWRITEENABLE2",
    "COLORWRITEENABLE3", "BLENDFACTOR", "SRGBWRITEENABLE", "DEPTHBIAS", "WRAP8", "WRAP9", "WRAP10", "WRAP11",
    "WRAP12", "WRAP13", "WRAP14", "WRAP15", "SEPARATEALPHABLENDENABLE", "SRCBLENDALPHA", "DESTBLENDALPHA",
    "BLENDOPALPHA", "PSTEXTUREMODES", "PSALPHAINPUTS0", "PSALPHAINPUTS1", "PSALPHAINPUTS2", "PSALPHAINPUTS3",
    "PSALPHAINPUTS4", "PSALPHAINPUTS5", "PSALPHAINPUTS6", "PSALPHAINPUTS7", "PSFINALCOMBINERINPUTSABCD",
    "PSFINALCOMBINERINPUTSEFG", "PSCONSTANT0_0", "PSCONSTANT0_1", "PSCONSTANT0_2", "PSCONSTANT0_3",
    "PSCONSTANT0_4", "PSCONSTANT0_5", "PSCONSTANT0_6", "PSCONSTANT0_7", "PSCONSTANT1_0", "PSCONSTANT1_1",
    "PSCONSTANT1_2", "PSCONSTANT1_3", "PSCONSTANT1_4", "PSCONSTANT1_5", "PSCONSTANT1_6", "PSCONSTANT1_7",
    "PSALPHAOUTPUTS0", "PSALPHAOUTPUTS1", "PSALPHAOUTPUTS2", "PSALPHAOUTPUTS3", "PSALPHAOUTPUTS4",
    "PSALPHAOUTPUTS5", "PSALPHAOUTPUTS6", "PSALPHAOUTPUTS7", "PSRGBINPUTS0", "PSRGBINPUTS1", "PSRGBINPUTS2",
    "PSRGBINPUTS3", "PSRGBINPUTS4", "PSRGBINPUTS5", "PSRGBINPUTS6", "PSRGBINPUTS7", "PSCOMPAREMODE",
    "PSFINALCOMBINERCONSTANT0", "PSFINALCOMBINERCONSTANT1", "PSRGBOUTPUTS0", "PSRGBOUTPUTS1", "PSRGBOUTPUTS2",
    "PSRGBOUTPUTS3", "PSRGBOUTPUTS4", "PSRGBOUTPUTS5", "PSRGBOUTPUTS6", "PSRGBOUTPUTS7", "PSCOMBINERCOUNT",
    "PSDOTMAPPING", "PSINPUTTEXTURE",
};
// Catches a name lost or added by accident. A missing comma, for instance, would join two
// neighbouring literals into one and leave 198 entries. Two names that trade places keep the count
// and pass unnoticed.
static_assert(std::size(kStateNames) == 199);

// One accepted word and its number. The number is stored rather than taken from the position
// because some tables have gaps or do not start at 0, as kPositionDegree with 1 and 3.
struct ValueName
{
    const char* m_pcName;
    std::uint32_t m_uiValue;
};

// A view of one of the constant arrays below, which lets tables of different lengths share one
// return type. It owns nothing, and the arrays live as long as the program.
struct ValueTable
{
    const ValueName* m_pkNames;
    // Is 0 when a state has no named values; the pointer is then null and must not be read.
    std::size_t m_uiCount;
};

// Takes the array by reference so that its length is deduced; a table can grow without a count to
// update elsewhere.
template <std::size_t N>
constexpr ValueTable Table(const ValueName (&names)[N])
{
    return {names, N};
}

// The same word can carry different numbers in different tables, so a word has no meaning without
// its state: ZERO is 0 in kBlendNames but 1 in kStencilOp.
constexpr ValueName kCompare[] = {{"NEVER", 0},   {"LESS", 1},     {"EQUAL", 2},        {"LESSEQUAL", 3},
                                  {"GREATER", 4}, {"NOTEQUAL", 5}, {"GREATEREQUAL", 6}, {"ALWAYS", 7}};
constexpr ValueName kBlendNames[] = {
    {"ZERO", 0},          {"ONE", 1},           {"SRCCOLOR", 2},         {"INVSRCCOLOR", 3},
    {"SRCALPHA", 4},      {"INVSRCALPHA", 5},   {"DESTALPHA", 6},        {"INVDESTALPHA", 7},
    {"DESTCOLOR", 8},     {"INVDESTCOLOR", 9},  {"SRCALPHASAT", 10},     {"BOTHSRCALPHA", 11},
    {"BOTHINVSRCALPHA", 12}, {"CONSTANTCOLOR", 13}, {"INVCONSTANTCOLOR", 14}, {"CONSTANTALPHA", 15},
    {"INVCONSTANTALPHA", 16}};
constexpr ValueName kShade[] = {{"FLAT", 0}, {"GOURAUD", 1}, {"PHONG", 2}};
constexpr ValueName kStencilOp[] = {{"KEEP", 0},   {"ZERO", 1},   {"REPLACE", 2}, {"INCRSAT", 3},
                                    {"DECRSAT", 4}, {"INVERT", 5}, {"INCR", 6},    {"DECR", 7}};
constexpr ValueName kBlendOp[] = {{"ADD", 0}, {"SUBTRACT", 1},  {"REVSUBTRACT", 2},      {"MIN", 3},
                                  {"MAX", 4}, {"ADDSIGNED", 5}, {"REVSUBTRACTSIGNED", 6}};
// The numbers are ranks, not widths: SWATH_32 gives 2.
constexpr ValueName kSwath[] = {{"SWATH_8", 0},  {"SWATH_16", 1},  {"SWATH_32", 2},
                                {"SWATH_64", 3}, {"SWATH_128", 4}, {"SWATH_OFF", 5}};
constexpr ValueName kDepthClip[] = {{"CULLPRIMITIVE", 0}, {"CLAMP", 1}, {"IGNORE_W_SIGN", 2}};
constexpr ValueName kFog[] = {{"NONE", 0}, {"EXP", 1}, {"EXP2", 2}, {"LINEAR", 3}};
constexpr ValueName kWrap[] = {{"DISABLED", 0}, {"U", 1},  {"V", 2},  {"W", 3},
                               {"UV", 4},       {"UW", 5}, {"VW", 6}, {"UVW", 7}};
constexpr ValueName kMaterialSource[] = {{"MATERIAL", 0}, {"COLOR1", 1}, {"COLOR2", 2}};
constexpr ValueName kPatchEdge[] = {{"DISCRETE", 0}, {"CONTINUOUS", 1}};
constexpr ValueName kSwapFilter[] = {{"NONE", 0},     {"POINT", 1},         {"LINEAR", 2}, {"ANISOTROPIC", 3},
                                     {"QUINCUNX", 4}, {"GAUSSIANCUBIC", 5}, {"MAX", 6}};
constexpr ValueName kPresent[] = {{"INTERVAL_IMMEDIATE", 0},       {"INTERVAL_ONE", 1},
                                  {"INTERVAL_ONE_OR_IMMEDIATE", 2}, {"INTERVAL_TWO", 3},
                                  {"INTERVAL_TWO_OR_IMMEDIATE", 4}, {"INTERVAL_THREE", 5},
                                  {"INTERVAL_THREE_OR_IMMEDIATE", 6}, {"INTERVAL_FOUR", 7}};
// The numbers do not follow the digit in the word: 0WEIGHTS is 8, while 0 belongs to DISABLE.
constexpr ValueName kVertexBlendNames[] = {{"DISABLE", 0},           {"1WEIGHTS", 1},          {"2WEIGHTS", 2},
                                      {"3WEIGHTS", 3},          {"2WEIGHTS2MATRICES", 4}, {"3WEIGHTS3MATRICES", 5},
                                      {"4WEIGHTS4MATRICES", 6}, {"TWEENING", 7},          {"0WEIGHTS", 8}};
constexpr ValueName kFill[] = {{"POINT", 0}, {"WIREFRAME", 1}, {"SOLID", 2}};
constexpr ValueName kZEnable[] = {{"ZB_FALSE", 0}, {"ZB_TRUE", 1}, {"ZB_USEW", 2}};
constexpr ValueName kFrontFace[] = {{"CW", 0}, {"CCW", 1}};
// CW is 1 here but 0 in kFrontFace, since NONE takes the first number; the two tables cannot be
// merged.
constexpr ValueName kCullNames[] = {{"NONE", 0}, {"CW", 1}, {"CCW", 2}};
constexpr ValueName kLogicOp[] = {
    {"NONE", 0},           {"CLEAR", 1},        {"NIAND", 2}, {"AND", 2},     {"AND_REVERSE", 3},
    {"COPY", 4},           {"AND_INVERTED", 5}, {"NOOP", 6},  {"XOR", 7},     {"OR", 8},
    {"NOR", 9},            {"EQUIV", 10},       {"INVERT", 11}, {"OR_REVERSE", 12}, {"COPY_INVERTED", 13},
    {"OR_INVERTED", 14},   {"NAND", 15},        {"SET", 16}};
// Ranks again, not sample counts: 4X gives 2.
constexpr ValueName kMultisample[] = {{"1X", 0}, {"2X", 1}, {"4X", 2}};
constexpr ValueName kSampleAlpha[] = {{"TOCOVERAGE", 0}, {"TOONE", 1}};
// ENABLE is 0 and DISABLE is 1, the reverse of a boolean.
constexpr ValueName kMonitor[] = {{"ENABLE", 0}, {"DISABLE", 1}};
constexpr ValueName kOrder[] = {{"LINEAR", 0}, {"QUADRATIC", 1}, {"CUBIC", 2}, {"QUINTIC", 3}};
// Here the number is the degree itself, so LINEAR is 1, whereas kOrder above gives LINEAR 0.
constexpr ValueName kPositionDegree[] = {{"LINEAR", 1}, {"CUBIC", 3}};
constexpr ValueName kNormalDegree[] = {{"LINEAR", 1}, {"QUADRATIC", 2}};

// Picks the value table by state number. The literals are positions in kStateNames and have to
// change together with it.
ValueTable ValuesOf(std::uint32_t state)
{
    // WRAP0 to WRAP7 are at 33 to 40, but WRAP8 to WRAP15 come much later in the list, at 130 to
    // 137.
    if ((state >= 33 && state <= 40) || (state >= 130 && state <= 137))
        return Table(kWrap);
    // The eight material source states, from BACKSPECULARMATERIALSOURCE at 45 to
    // EMISSIVEMATERIALSOURCE at 52.
    if (state >= 45 && state <= 52)
        return Table(kMaterialSource);
    switch (state)
    {
    case 0:
    case 1:
    case 13:
    case 86:
    case 123: return Table(kCompare);
    case 5:
    case 6:
    case 139:
    case 140: return Table(kBlendNames);
    case 9: return Table(kShade);
    case 11:
    case 12:
    // STENCILFAIL stands apart from STENCILZFAIL and STENCILPASS at 11 and 12; 120 to 122 are the
    // CCW_ forms of the three.
    case 75:
    case 120:
    case 121:
    case 122: return Table(kStencilOp);
    case 17:
    case 141: return Table(kBlendOp);
    case 19: return Table(kSwath);
    case 25: return Table(kDepthClip);
    case 28:
    case 99: return Table(kFog);
    case 63: return Table(kPatchEdge);
    case 65: return Table(kSwapFilter);
    case 66: return Table(kPresent);
    case 67: return Table(kVertexBlendNames);
    case 69:
    case 70: return Table(kFill);
    case 73: return Table(kZEnable);
    case 76: return Table(kFrontFace);
    case 77: return Table(kCullNames);
    case 80: return Table(kLogicOp);
    case 84:
    case 85: return Table(kMultisample);
    case 88: return Table(kSampleAlpha);
    case 102: return Table(kMonitor);
    case 105:
    case 106: return Table(kOrder);
    case 107: return Table(kPositionDegree);
    case 108: return Table(kNormalDegree);
    // States without named values, such as ALPHAREF at 4, end here, and so does the number
    // returned for an unknown state name.
    default: return {nullptr, 0};
    }
}

// Rejects null, empty and overlong names before any comparison.
bool Usable(const char* name)
{
    if (!name || !*name)
        return false;
    // Reads at most 64 characters, so the search for the terminator is bounded. A name of 63
    // characters has its terminator at index 63 and passes; one of 64 does not.
    for (std::size_t i = 0; i <= kMaxNameLength; ++i)
        if (name[i] == '\0')
            return true;
    return false;
}
} // namespace

// Returns the position of the matching name, so "zfunc" and "ZFUNC" both give 0.
std::uint32_t NSFRenderStateFromName(const char* name)
{
    if (Usable(name))
        for (std::size_t i = 0; i < std::size(kStateNames); ++i)
            if (strcasecmp(name, kStateNames[i]) == 0)
                return static_cast<std::uint32_t>(i);
    // Same number as NSFParseContext::kNoState. Zero could not signal failure, because it is the
    // state ZFUNC.
    return 0x7FFFFFFFu;
}

// Looks the word up only among the values of the given state: "LINEAR" gives 3 for state 28
// (FOGTABLEMODE) and 1 for state 107 (POSITIONDEGREE), but fails for state 0.
bool NSFRenderStateValueFromName(std::uint32_t state, const char* name, std::uint32_t& value)
{
    // Set before any check, so the output is defined on failure too. Since 0 is also a real value,
    // such as NEVER, only the returned bool tells the two apart.
    value = 0;
    if (!Usable(name))
        return false;
    const ValueTable table = ValuesOf(state);
    // With an empty table the loop body does not run, so the null pointer is not touched and the
    // lookup fails.
    for (std::size_t i = 0; i < table.m_uiCount; ++i)
    {
        if (strcasecmp(name, table.m_pkNames[i].m_pcName) == 0)
        {
            value = table.m_pkNames[i].m_uiValue;
            return true;
        }
    }
    return false;
}
