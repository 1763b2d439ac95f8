/*
 * Binds one effect parameter to the source of its value: a predefined engine mapping, a global
 * shader constant, extra data on the geometry, a map of the texturing property, or a texture
 * loaded from a file. Initialize reads the description, annotations and default and picks the
 * kind; Bind then publishes the default and settles where a texture comes from. At draw time
 * SetValue follows that choice and writes through the stored handle. A handle belongs to one
 * effect, so RefreshHandle has to run after the effect is made again. The bindings share one
 * scratch buffer for bone palettes.
 */
#include "engine/shaders/NiD3DXEffectParamBinding.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiBooleanExtraData.h"
#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiFloatsExtraData.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSystem.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/shaders/NSBAttributeList.h"
#include "engine/shaders/NiD3DMatrix.h"
#include "engine/shaders/NiD3DXEffectAnnotation.h"
#include "engine/shaders/NiD3DRendererHooks.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DVertexConstantMap.h"
#include "platform/d3d9/D3DX9.h"

namespace
{
using Annotation = NiD3DXEffectAnnotation;

// The global shader constant types of the bound kinds.
enum : std::uint32_t
{
    GLOBAL_BOOL = 1,
    GLOBAL_UINT = 3,
    GLOBAL_FLOAT = 4,
    // Vectors of two, three and four components take types 5, 6 and 7: Bind adds the column count
    // less two to this value.
    GLOBAL_POINT2 = 5,
    GLOBAL_MATRIX3 = 8,
    GLOBAL_MATRIX4 = 9,
    GLOBAL_COLOR = 10,
    GLOBAL_TEXTURE = 11,
};

// Engine map words of the six named maps, base first.
constexpr struct
{
    const char* m_pcName;
    // Bits 20 and up hold the index of the texturing map plus two: 0x500000 >> 20 is 5, and 5 - 2
    // gives map 3.
    std::uint32_t m_uiWord;
} kEngineMaps[] = {{"base", 0x200000}, {"dark", 0x300000}, {"detail", 0x400000},
                   {"gloss", 0x500000}, {"glow", 0x600000}, {"bump", 0x700000}};

// Grows to the largest palette needed so far and is kept between draws until FreeBoneScratch. Its
// contents are good only until the next SetBoneMatrices call of any binding.
std::vector<D3DXMATRIX> s_kBoneScratch;

bool EndsWith(const std::string& text, const char* suffix)
{
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

void Identity(D3DXMATRIX& m)
{
    NiD3DMatrix::Identity(&m.m[0][0]);
}

// The default goes to the factory's table; without a factory the binding still stands.
bool AddGlobal(const char* name, std::uint32_t type, std::uint32_t size, const void* data)
{
    NiD3DShaderFactory::AddGlobalShaderConstant(name, type, size, data);
    return true;
}

bool Ok(HRESULT result)
{
    return SUCCEEDED(result);
}

// (x, y, 0, 1), (x, y, z, 1) or the first four; false for fewer than two values.
bool ToVector(const float* values, std::uint32_t count, D3DXVECTOR4& out)
{
    if (count < 2)
        return false;
    out.x = values[0];
    out.y = values[1];
    out.z = count > 2 ? values[2] : 0.0f;
    out.w = count > 3 ? values[3] : 1.0f;
    return true;
}
} // namespace

// What the parameter's description and annotations say.
struct NiD3DXEffectParamBinding::Description
{
    D3DXPARAMETER_DESC m_kDesc;
    std::string m_kDescription;
    bool m_bHidden = false;
    bool m_bColor = false;
    // The default as floats for every kind: a bool is 1 or 0, an integer is converted, a vector
    // fills the first four and a matrix all sixteen.
    float m_afValue[16] = {};
    // Both bounds stay zero without annotations, and Bind reads equal bounds as no range.
    float m_afMin[4] = {};
    float m_afMax[4] = {};
    // Kept apart from the text so that an empty annotation differs from a missing one. Present but
    // empty, it leaves the map name empty in Bind, and the texture is then not an engine map.
    bool m_bHasNtm = false;
    std::string m_kNtm;
    bool m_bHasNtmIndex = false;
    std::int32_t m_iNtmIndex = 0;
    std::string m_kFile;
    std::string m_kFunction;
    std::string m_kTarget;
    // Width, height and depth, in that order.
    std::int32_t m_aiSize[3] = {};
    TextureType m_eTextureType = TEXTURE_2D;
};

NiD3DXEffectParamBinding::~NiD3DXEffectParamBinding()
{
    ReleaseTexture();
}

// Looks the semantic up as written first, whatever the storage order. Without a match it splits
// the lower-cased text into a base name, an inverse and a transpose, and looks up the rebuilt
// name. "WorldViewIT" on a row-major parameter becomes "InvworldviewTranspose", on a column-major
// one "Invworldview". Returns 0 for a null or empty semantic and when neither lookup matches.
std::uint32_t NiD3DXEffectParamBinding::MatchPredefinedSemantic(const char* semantic, bool columnMajor)
{
    if (!semantic || !*semantic)
        return 0;
    std::uint32_t mapping = 0;
    std::uint32_t extra = 0;
    if (NiD3DVertexConstantMap::FindPredefinedMapping(semantic, mapping, extra))
        return mapping;

    std::string rest(semantic);
    for (char& c : rest)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    bool inverse = false;
    bool transposed = false;
    if (EndsWith(rest, "it"))
    {
        rest.resize(rest.size() - 2);
        inverse = transposed = true;
    }
    else if (EndsWith(rest, "transpose") || EndsWith(rest, "trans"))
    {
        rest.resize(rest.size() - (EndsWith(rest, "transpose") ? 9 : 5));
        transposed = true;
    }
    // An "it" ending has already given the inverse, so a leading "inv" then stays part of the
    // name.
    if (!inverse)
    {
        // One inverse mark is taken off, the prefix before the endings: "invview", "viewinverse"
        // and "viewi" all become "view". The length test keeps a bare "inv" from turning into an
        // empty name.
        if (rest.size() >= 4 && rest.compare(0, 3, "inv") == 0)
        {
            rest.erase(0, 3);
            inverse = true;
        }
        else if (EndsWith(rest, "inverse") || EndsWith(rest, "i"))
        {
            rest.resize(rest.size() - (EndsWith(rest, "inverse") ? 7 : 1));
            inverse = true;
        }
    }
    // Column-major storage transposes by itself: a transposing suffix then cancels it.
    const std::string name = (inverse ? "Inv" : "") + rest + (columnMajor != transposed ? "Transpose" : "");
    return NiD3DVertexConstantMap::FindPredefinedMapping(name.c_str(), mapping, extra) ? mapping : 0;
}

// Walks the annotations and lets each one that can be read fill its part of the description. The
// tests form one chain, so an annotation is used by the first branch that accepts both its name
// and its value type. When two annotations set the same field the later one wins: a false "color"
// after a "uiwidget" of "color" clears the flag again. Annotations that match no branch are
// ignored.
void NiD3DXEffectParamBinding::Describe(ID3DXBaseEffect* effect, Description& d) const
{
    NiD3DXEffectAnnotation a;
    for (std::uint32_t i = 0; i < d.m_kDesc.Annotations; ++i)
    {
        if (!a.Read(effect, m_hHandle, i))
            continue;
        const char* text = a.m_pcText;
        if ((a.Is("desc") || a.Is("description") || a.Is("uihelp")) && text)
            d.m_kDescription = text;
        else if (a.Is("hidden") && a.m_bIsBool)
            d.m_bHidden = a.m_bFlag;
        else if (a.Is("uiwidget") && Annotation::Equals(text, "none"))
            d.m_bHidden = true;
        else if ((a.Is("uiwidget") || a.Is("uitype")) &&
                 (Annotation::Equals(text, "color") || Annotation::Equals(text, "colorswatch")))
            d.m_bColor = true;
        else if (a.Is("color") && a.m_bIsBool)
            d.m_bColor = a.m_bFlag;
        else if ((a.Is("min") || a.Is("uimin")) && a.m_bIsNumber)
            std::memcpy(d.m_afMin, &a.m_kNumbers.x, sizeof d.m_afMin);
        else if ((a.Is("max") || a.Is("uimax")) && a.m_bIsNumber)
            std::memcpy(d.m_afMax, &a.m_kNumbers.x, sizeof d.m_afMax);
        else if (a.Is("name") && text)
        {
            // Only a file that can be read is kept.
            if (NiFileExists(text, 0))
                d.m_kFile = text;
        }
        else if (a.Is("function") && text)
            d.m_kFunction = text;
        else if (a.Is("target") && text)
            d.m_kTarget = text;
        else if (a.Is("width") && a.m_bIsInt)
            d.m_aiSize[0] = a.m_iNumber;
        else if (a.Is("height") && a.m_bIsInt)
            d.m_aiSize[1] = a.m_iNumber;
        else if (a.Is("depth") && a.m_bIsInt)
            d.m_aiSize[2] = a.m_iNumber;
        else if (a.Is("type") && text)
            d.m_eTextureType = Annotation::Equals(text, "volume") ? TEXTURE_VOLUME
                               : Annotation::Equals(text, "cube") ? TEXTURE_CUBE
                                                                  : TEXTURE_2D;
        else if (a.Is("NTM") && text)
        {
            d.m_bHasNtm = true;
            d.m_kNtm = text;
        }
        else if (a.Is("NTMIndex") && a.m_bIsInt)
        {
            d.m_bHasNtmIndex = true;
            d.m_iNtmIndex = a.m_iNumber;
        }
    }
}

// Fills the binding from the effect and picks the kind in a fixed order: predefined semantic,
// vector, matrix, then single value by type, or texture. False means the parameter is not bound,
// which happens on null input, a failed or nameless description, the StandardsGlobal semantic, an
// unsupported type, or a vector or matrix that is not made of floats. A predefined match returns
// early, so it publishes no attribute.
bool NiD3DXEffectParamBinding::Initialize(ID3DXBaseEffect* effect, D3DXHANDLE parameter,
                                          NSBAttributeList& attributes, std::uint32_t& shaderMapCounter)
{
    Description d;
    if (!effect || !parameter || FAILED(effect->GetParameterDesc(parameter, &d.m_kDesc)) || !d.m_kDesc.Name)
        return false;
    const D3DXPARAMETER_DESC& desc = d.m_kDesc;
    m_hHandle = parameter;
    m_kName = desc.Name;
    m_eClass = desc.Class;
    // Reads the annotations through m_hHandle, so the handle has to be stored before this call.
    Describe(effect, d);

    if (desc.Type == D3DXPT_BOOL || desc.Type == D3DXPT_INT || desc.Type == D3DXPT_FLOAT)
    {
        if (Annotation::Equals(desc.Semantic, "StandardsGlobal"))
            return false;
        // GLOBAL and ATTRIBUTE are matched with exact case. Another semantic is tried as a
        // predefined mapping, and if none fits, the parameter goes on as an attribute.
        m_bGlobal = desc.Semantic && std::strcmp(desc.Semantic, "GLOBAL") == 0;
        if (desc.Semantic && !m_bGlobal && std::strcmp(desc.Semantic, "ATTRIBUTE") != 0)
        {
            m_uiPredefined = MatchPredefinedSemantic(desc.Semantic, IsColumnMajor());
            if (m_uiPredefined)
            {
                m_eKind = KIND_PREDEFINED;
                // Tells which decal or shader map a texture transform mapping means;
                // SetPredefinedValue reads it for its groups 6 and 7.
                m_uiMapIndex = d.m_bHasNtmIndex ? static_cast<std::uint32_t>(d.m_iNtmIndex) : 0;
                // No palette holds more bones than a 16-bit count; a larger array is damage.
                m_uiArrayCount = IsBoneMapping() ? std::clamp<std::uint32_t>(desc.Elements, 1, 0xFFFF) : 1;
                return true;
            }
        }
        // A vector of one column is left to the single value branches below, so a float1 is bound
        // as a plain float.
        if (desc.Class == D3DXPC_VECTOR && desc.Columns > 1)
        {
            if (desc.Type != D3DXPT_FLOAT)
                return false;
            m_eKind = KIND_VECTOR;
            m_uiColumns = std::min<std::uint32_t>(desc.Columns, 4);
            D3DXVECTOR4 value;
            // When the read fails, the zeros already in the description stand as the default.
            if (Ok(effect->GetVector(parameter, &value)))
                std::memcpy(d.m_afValue, &value.x, 4 * sizeof(float));
        }
        else if ((desc.Class == D3DXPC_MATRIX_ROWS || desc.Class == D3DXPC_MATRIX_COLUMNS) && desc.Elements != 1)
        {
            if (desc.Type != D3DXPT_FLOAT)
                return false;
            // Elements is 0 for a parameter that is not an array, so plain matrices pass the test
            // above.
            m_eKind = KIND_MATRIX;
            m_uiRows = desc.Rows;
            m_uiColumns = desc.Columns;
            m_uiElementCount = desc.Rows * desc.Columns;
            D3DXMATRIX value;
            const HRESULT got =
                IsColumnMajor() ? effect->GetMatrix(parameter, &value) : effect->GetMatrixTranspose(parameter, &value);
            // A matrix that cannot be read defaults to identity, not to the zeros of a fresh
            // description.
            if (FAILED(got))
                Identity(value);
            // All sixteen floats are kept whatever the parameter's shape; Bind picks a 3 x 3 out
            // of them at 0 to 2, 4 to 6 and 8 to 10.
            std::memcpy(d.m_afValue, value.m, sizeof d.m_afValue);
        }
        else if (desc.Type == D3DXPT_FLOAT)
        {
            m_eKind = KIND_FLOAT;
            if (FAILED(effect->GetFloat(parameter, &d.m_afValue[0])))
                d.m_afValue[0] = 0.0f;
        }
        else if (desc.Type == D3DXPT_BOOL)
        {
            m_eKind = KIND_BOOL;
            bool value = false;
            d.m_afValue[0] = Ok(effect->GetBool(parameter, &value)) && value ? 1.0f : 0.0f;
        }
        else
        {
            m_eKind = KIND_INTEGER;
            std::int32_t value = 0;
            d.m_afValue[0] = Ok(effect->GetInt(parameter, &value)) ? static_cast<float>(value) : 0.0f;
        }
    }
    else if (desc.Type == D3DXPT_TEXTURE || desc.Type == D3DXPT_TEXTURE2D || desc.Type == D3DXPT_TEXTURE3D ||
             desc.Type == D3DXPT_TEXTURECUBE)
    {
        m_eKind = KIND_TEXTURE;
        m_bGlobal = desc.Semantic && std::strcmp(desc.Semantic, "GLOBAL") == 0;
    }
    else
    {
        return false;
    }
    return Bind(d, attributes, shaderMapCounter);
}

// Publishes the default under the parameter's name. A global value goes to the factory's constant
// table and returns at once, without an attribute; a global texture is the exception and carries
// on. Other values become an attribute of the type that fits their kind. An attribute the list
// does not add is no failure here: the result stays true and just the description is skipped.
bool NiD3DXEffectParamBinding::Bind(const Description& d, NSBAttributeList& attributes,
                                    std::uint32_t& shaderMapCounter)
{
    const char* name = m_kName.c_str();
    const bool hidden = d.m_bHidden;
    const float* value = d.m_afValue;
    bool added = true;
    switch (m_eKind)
    {
    case KIND_MATRIX:
        if (m_uiRows == 3 && m_uiColumns == 3)
        {
            // Three rows of four, as registers hold them; the attribute takes the 3 x 3.
            if (m_bGlobal)
                return AddGlobal(name, GLOBAL_MATRIX3, 48, value);
            const float rows[9] = {value[0], value[1], value[2], value[4], value[5], value[6], value[8], value[9],
                                   value[10]};
            added = attributes.AddAttribDesc_Matrix3(name, hidden, rows);
        }
        else
        {
            // Each shape other than 3 x 3, such as 4 x 3, is published as a full matrix of 64
            // bytes.
            if (m_bGlobal)
                return AddGlobal(name, GLOBAL_MATRIX4, 64, value);
            added = attributes.AddAttribDesc_Matrix4(name, hidden, value);
        }
        break;
    case KIND_VECTOR:
    {
        const float* low = d.m_afMin;
        const float* high = d.m_afMax;
        // A range only where every minimum is at most its maximum and they differ somewhere.
        bool ordered = true;
        bool differ = false;
        // Only the parameter's own components are compared. Bounds (0, 0, 0) and (1, 1, 0) make a
        // range, since the last pair may be equal; (0, 2, 0) and (1, 1, 0) do not, because 2 is
        // above 1.
        for (std::uint32_t i = 0; i < m_uiColumns; ++i)
        {
            ordered = ordered && low[i] <= high[i];
            differ = differ || low[i] != high[i];
        }
        const bool ranged = ordered && differ;
        static const float kNone[4] = {};
        if (d.m_bColor)
        {
            if (m_bGlobal)
                return AddGlobal(name, GLOBAL_COLOR, 4 * m_uiColumns, value);
            // A colour without a range passes null bounds, whereas the points below pass zeros for
            // both.
            added = m_uiColumns == 3 ? attributes.AddAttribDesc_Color(name, hidden, value, ranged ? low : nullptr,
                                                                      ranged ? high : nullptr)
                                     : attributes.AddAttribDesc_ColorA(name, hidden, value, ranged ? low : nullptr,
                                                                       ranged ? high : nullptr);
            break;
        }
        if (m_bGlobal)
            return AddGlobal(name, GLOBAL_POINT2 + (m_uiColumns - 2), 4 * m_uiColumns, value);
        if (!ranged)
            low = high = kNone;
        added = m_uiColumns == 2   ? attributes.AddAttribDesc_Point2(name, hidden, value, low, high)
                : m_uiColumns == 3 ? attributes.AddAttribDesc_Point3(name, hidden, value, low, high)
                                   : attributes.AddAttribDesc_Point4(name, hidden, value, low, high);
        break;
    }
    case KIND_FLOAT:
    {
        if (m_bGlobal)
            return AddGlobal(name, GLOBAL_FLOAT, 4, value);
        // Equal bounds, or a maximum of zero, give no range.
        const bool ranged = d.m_afMin[0] != d.m_afMax[0] && d.m_afMax[0] != 0.0f;
        added = attributes.AddAttribDesc_Float(name, hidden, value[0], ranged ? d.m_afMin[0] : 0.0f,
                                               ranged ? d.m_afMax[0] : 0.0f);
        break;
    }
    case KIND_BOOL:
    {
        if (m_bGlobal)
        {
            // Stored as one byte: SetGlobalValue takes a size of 1 as a single bool.
            const std::uint8_t flag = value[0] != 0.0f ? 1 : 0;
            return AddGlobal(name, GLOBAL_BOOL, 1, &flag);
        }
        added = attributes.AddAttribDesc_Bool(name, hidden, value[0] != 0.0f);
        break;
    }
    case KIND_INTEGER:
    {
        // Goes through a signed integer because converting a negative float straight to unsigned
        // is undefined; -1.0f becomes 0xFFFFFFFF this way.
        const std::uint32_t number = static_cast<std::uint32_t>(static_cast<std::int32_t>(value[0]));
        if (m_bGlobal)
            return AddGlobal(name, GLOBAL_UINT, 4, &number);
        const std::int32_t low = static_cast<std::int32_t>(d.m_afMin[0]);
        const std::int32_t high = static_cast<std::int32_t>(d.m_afMax[0]);
        // The bounds are compared after truncation, so 0.2 and 0.8 both become 0 and give no
        // range.
        const bool ranged = low != high && high != 0;
        added = attributes.AddAttribDesc_UnsignedInt(name, hidden, number, ranged ? static_cast<std::uint32_t>(low) : 0,
                                                     ranged ? static_cast<std::uint32_t>(high) : 0);
        break;
    }
    case KIND_TEXTURE:
    {
        if (m_bGlobal)
        {
            const std::uint32_t none = 0;
            // The table gets a zero under this name, and the work goes on because the source of
            // the texture still has to be settled.
            AddGlobal(name, GLOBAL_TEXTURE, 4, &none);
        }
        m_eTextureType = d.m_eTextureType;
        // For a texture the column and row fields hold its width and height. Missing or negative
        // sizes become 0.
        m_uiColumns = static_cast<std::uint32_t>(std::max(d.m_aiSize[0], 0));
        m_uiRows = static_cast<std::uint32_t>(std::max(d.m_aiSize[1], 0));
        m_uiDepth = static_cast<std::uint32_t>(std::max(d.m_aiSize[2], 0));
        // Three cases: an NTM annotation names the map; without it, a file or a function leaves
        // the name empty; with none of the three the texture is a shader map.
        std::string map = d.m_kNtm;
        if (!d.m_bHasNtm && d.m_kFile.empty() && d.m_kFunction.empty())
            map = "shader";
        if (map.empty())
        {
            // The shader makes this texture itself from the file or the function.
            m_kTextureFile = d.m_kFile.empty() ? d.m_kFunction : d.m_kFile;
            // Without a file, m_kTextureFile holds the function's name, and a non-empty target
            // marks it as such. SetFileTexture checks the target so that it does not try to open a
            // function name as a file.
            if (d.m_kFile.empty())
                m_kFunctionTarget = d.m_kTarget.empty() ? "tx_1_0" : d.m_kTarget;
            return true;
        }
        // The counter is the caller's and moves on only for shader maps without an NTMIndex: two
        // of those in a row get 0 and 1. Other maps without an index use 0.
        m_uiMapIndex = d.m_bHasNtmIndex ? static_cast<std::uint32_t>(d.m_iNtmIndex)
                       : Annotation::Equals(map.c_str(), "shader") ? shaderMapCounter++
                                                   : 0;
        for (const auto& engineMap : kEngineMaps)
            if (Annotation::Equals(map.c_str(), engineMap.m_pcName))
                m_uiEngineMap = engineMap.m_uiWord;
        // The named maps and the decals are read from the texturing property at draw time, so they
        // publish no attribute.
        if (m_uiEngineMap)
            return true;
        if (Annotation::Equals(map.c_str(), "decal"))
        {
            m_uiEngineMap = kDecalMapWord + m_uiMapIndex;
            return true;
        }
        // A map name that matched nothing above also lands here, not just "shader". The map word
        // sends SetValue to SetEngineMap, which does not load m_kTextureFile; the file name is
        // offered as the attribute's default.
        m_uiEngineMap = kShaderMapWord + m_uiMapIndex;
        m_kTextureFile = d.m_kFile;
        added = attributes.AddAttribDesc_Texture(name, hidden, m_uiMapIndex, d.m_kFile.empty() ? nullptr
                                                                                              : d.m_kFile.c_str());
        break;
    }
    default:
        return false;
    }
    // A name published by an earlier parameter keeps its first description.
    if (added && !d.m_kDescription.empty())
        if (NSBAttributeDesc* attribute = attributes.FindAttribute(name))
            attribute->SetDescription(d.m_kDescription.c_str());
    return true;
}

void NiD3DXEffectParamBinding::RefreshHandle(ID3DXBaseEffect* effect)
{
    // Looked up by name because the old handle means nothing to a new effect. A null effect clears
    // the handle, and SetValue then returns false until the next refresh.
    m_hHandle = effect ? effect->GetParameterByName(nullptr, m_kName.c_str()) : nullptr;
}

// Gives up the binding's reference and clears the pointer, so a second call does nothing and
// SetFileTexture can load the file again at its next use.
void NiD3DXEffectParamBinding::ReleaseTexture()
{
    if (m_pkTexture)
        m_pkTexture->Release();
    m_pkTexture = nullptr;
}

std::uint32_t NiD3DXEffectParamBinding::GetBoneScratchSize()
{
    return static_cast<std::uint32_t>(s_kBoneScratch.size());
}

void NiD3DXEffectParamBinding::FreeBoneScratch()
{
    // Clearing the vector would keep its capacity; swapping it with an empty one gives the memory
    // back.
    std::vector<D3DXMATRIX>().swap(s_kBoneScratch);
}

// The order of the tests matters: an engine map also has the texture kind, so its map word is
// checked before the file route. What remains is a plain value, from the global table or from the
// geometry. False means that there is no effect or handle, that the source has no fitting value,
// or that the effect refused it.
bool NiD3DXEffectParamBinding::SetValue(ID3DXEffect* effect, const NiD3DShaderConstantMap::DrawState& draw,
                                        NiDX9Renderer* renderer)
{
    if (!effect || !m_hHandle)
        return false;
    if (m_eKind == KIND_PREDEFINED)
        return SetPredefinedValue(effect, draw, renderer);
    if (m_uiEngineMap)
        return SetEngineMap(effect, draw, renderer);
    if (m_eKind == KIND_TEXTURE)
        return SetFileTexture(effect, renderer);
    return m_bGlobal ? SetGlobalValue(effect) : SetAttributeValue(effect, draw);
}

// Transposes for column-major storage. Predefined matrices do not come through here: their mapping
// id already says whether to transpose, and doing it by storage again would undo that.
bool NiD3DXEffectParamBinding::SetMatrixValue(ID3DXEffect* effect, const D3DXMATRIX& matrix)
{
    return Ok(IsColumnMajor() ? effect->SetMatrixTranspose(m_hHandle, &matrix) : effect->SetMatrix(m_hHandle, &matrix));
}

// Copies tightly packed rows over an identity matrix, so cells the source does not cover stay 0,
// or 1 on the diagonal. With nine floats and perRow 3, value 5 lands in row 1, column 2, and the
// fourth row stays (0, 0, 0, 1). The caller must have checked that the source holds rows * perRow
// floats.
bool NiD3DXEffectParamBinding::SetWidenedMatrix(ID3DXEffect* effect, const float* values, std::uint32_t rows,
                                                std::uint32_t perRow)
{
    D3DXMATRIX matrix;
    Identity(matrix);
    // A three-column parameter skips the fourth float of a row, but the stride stays perRow: with
    // rows of four, row 1 still starts at value 4.
    const std::uint32_t columns = std::min<std::uint32_t>(perRow, m_uiColumns == 3 ? 3 : 4);
    for (std::uint32_t r = 0; r < rows && r < 4; ++r)
        for (std::uint32_t c = 0; c < columns; ++c)
            matrix.m[r][c] = values[r * perRow + c];
    return SetMatrixValue(effect, matrix);
}

// Splits the mapping id into ranges: 1 to 24 camera and world matrices, 25 to 32 skin, 33 to 36
// bones, 37 to 68 texture transforms, 73 to 77 material, 80 and 81 series tables, 82 to 86 time.
// The first two ranges build a matrix and share the inversion and transposition at the end; the
// others return from their own branch. A missing skin or material value counts as success and
// leaves the parameter as it was.
bool NiD3DXEffectParamBinding::SetPredefinedValue(ID3DXEffect* effect, const NiD3DShaderConstantMap::DrawState& draw,
                                                  NiDX9Renderer* renderer)
{
    const std::uint32_t id = m_uiPredefined;
    D3DXMATRIX matrix;
    float* m = &matrix.m[0][0];
    bool inverse = false;
    bool transpose = false;
    if (id >= 1 && id <= 24)
    {
        if (!renderer)
            return false;
        // Groups of four: plain, inverse, transposed, inverse transposed.
        const std::uint32_t form = (id - 1) % 12;
        // Ids run in pairs of plain and inverse over six products, 1 to 12 as they are and 13 to
        // 24 transposed. Id 20 gives form 19 % 12 = 7: odd, so inverse; 7 / 2 = 3, so world times
        // view; and above 12, so transposed.
        inverse = form % 2 != 0;
        transpose = id > 12;
        const D3DMATRIX* factors[3] = {};
        switch (form / 2)
        {
        case 0: factors[0] = &renderer->GetProjectionMatrix(); break;
        case 1: factors[0] = &renderer->GetViewMatrix(); break;
        case 2: factors[0] = &renderer->GetWorldMatrix(); break;
        case 3: factors[0] = &renderer->GetWorldMatrix(), factors[1] = &renderer->GetViewMatrix(); break;
        case 4: factors[0] = &renderer->GetViewMatrix(), factors[1] = &renderer->GetProjectionMatrix(); break;
        default:
            factors[0] = &renderer->GetWorldMatrix(), factors[1] = &renderer->GetViewMatrix();
            factors[2] = &renderer->GetProjectionMatrix();
            break;
        }
        matrix = *factors[0];
        // Factors are multiplied left to right, world before view before projection, and the first
        // null one ends the product. The target is also the left operand, so Multiply must cope
        // with that overlap.
        for (int i = 1; i < 3 && factors[i]; ++i)
            NiD3DMatrix::Multiply(m, m, &factors[i]->m[0][0]);
    }
    else if (id >= 25 && id <= 32)
    {
        if (!renderer || !draw.m_pkSkin || !draw.m_pkSkin->GetBoneMatrixCache().m_pvMatrices)
            return true;
        // In this range the forms do run in fours: plain, inverse, transposed, both. Id 31 gives
        // form 2 and is at least 29, so skin-to-world times view times projection is sent
        // transposed.
        const std::uint32_t form = (id - 25) % 4;
        inverse = form == 1 || form == 3;
        transpose = form >= 2;
        std::memcpy(m, draw.m_pkSkin->GetBoneMatrixCache().m_afSkinToWorld, sizeof matrix.m);
        NiD3DMatrix::Multiply(m, m, &renderer->GetViewMatrix().m[0][0]);
        if (id >= 29)
            NiD3DMatrix::Multiply(m, m, &renderer->GetProjectionMatrix().m[0][0]);
    }
    else if (id >= 33 && id <= 36)
    {
        return SetBoneMatrices(effect, draw);
    }
    else if (id >= 37 && id <= 68)
    {
        // Eight groups of four ids. Groups 0 to 5 are the texturing maps of the same index, 6 is a
        // decal and 7 a shader map, the last two chosen by m_uiMapIndex. Id 63 is 26 past the
        // start: group 6, form 2, so with index 1 it reads map 7 and transposes.
        const std::uint32_t group = (id - 37) / 4;
        const std::uint32_t form = (id - 37) % 4;
        transpose = form >= 2;
        const NiTexturingProperty* texturing = draw.m_pkProperties ? draw.m_pkProperties->GetTexturing() : nullptr;
        const NiTexturingProperty::Map* map = nullptr;
        if (texturing)
            map = group < 6    ? texturing->GetMap(group)
                  : group == 6 ? texturing->GetMap(6 + m_uiMapIndex)
                               : texturing->GetShaderMap(m_uiMapIndex);
        // The builder is told about the odd forms itself, so this branch returns without reaching
        // the inversion below. Without a map it gets a null transform.
        NiD3DVertexConstantMap::BuildTextureTransformMatrix(m, map ? map->GetTextureTransform() : nullptr,
                                                            form == 1 || form == 3, false);
        return Ok(transpose ? effect->SetMatrixTranspose(m_hHandle, &matrix) : effect->SetMatrix(m_hHandle, &matrix));
    }
    else if (id >= 73 && id <= 77)
    {
        D3DXVECTOR4 vector;
        if (!NiD3DShaderConstantMap::ComputeMaterial(id - 73, draw.m_pkProperties, &vector.x))
            return true;
        // Id 77 is a single number, of which only x is sent; 73 to 76 are whole vectors.
        return Ok(id == 77 ? effect->SetFloat(m_hHandle, vector.x) : effect->SetVector(m_hHandle, &vector));
    }
    else if (id == 80 || id == 81)
    {
        D3DXVECTOR4 vector;
        std::memcpy(&vector.x, NiD3DShaderConstantMap::GetSeriesTable(id == 81), 4 * sizeof(float));
        return Ok(effect->SetVector(m_hHandle, &vector));
    }
    else if (id >= 82 && id <= 86)
    {
        D3DXVECTOR4 vector;
        if (!NiD3DShaderConstantMap::ComputeTime(id - 82, draw.m_pkGeometry, &vector.x))
            return false;
        // The reverse of the material ids: 82 to 85 send one float and the last, 86, the whole
        // vector.
        return Ok(id == 86 ? effect->SetVector(m_hHandle, &vector) : effect->SetFloat(m_hHandle, vector.x));
    }
    else
    {
        // Lights and the eye are not set.
        return true;
    }
    if (inverse)
        NiD3DMatrix::Invert(m);
    return Ok(transpose ? effect->SetMatrixTranspose(m_hHandle, &matrix) : effect->SetMatrix(m_hHandle, &matrix));
}

// Gathers the partition's bones from the skin's cache into the scratch buffer, in the partition's
// order, and sends them in one call. Each bone is widened over an identity matrix, so a source of
// three rows gets (0, 0, 0, 1) as its fourth. No skin, partition or matrices is a success that
// sets nothing.
bool NiD3DXEffectParamBinding::SetBoneMatrices(ID3DXEffect* effect, const NiD3DShaderConstantMap::DrawState& draw)
{
    if (!draw.m_pkSkin || !draw.m_pkPartition)
        return true;
    const NiSkinInstance::BoneMatrixCache& cache = draw.m_pkSkin->GetBoneMatrixCache();
    const auto* source = static_cast<const float*>(cache.m_pvMatrices);
    const std::uint32_t rows = cache.m_uiLayout == 4 ? 4 : 3;
    if (!source)
        return true;
    const std::uint32_t bones = draw.m_pkPartition->m_usBones;
    // The palette is filled whole; at most the parameter's array is handed over.
    const std::size_t needed = std::max<std::uint32_t>(bones, m_uiArrayCount);
    // With 20 bones and an array of 30 the buffer holds 30 and 20 are sent; with 40 bones all 40
    // are copied and 30 are sent.
    if (s_kBoneScratch.size() < needed)
        s_kBoneScratch.resize(needed);
    for (std::uint32_t i = 0; i < bones; ++i)
    {
        const std::uint32_t index = draw.m_pkPartition->m_pusBones[i];
        // The partition stores indices into the cache; one past the allocated bones would read
        // outside it, so the call gives up before anything is sent.
        if (index >= cache.m_uiAllocatedBones)
            return false;
        D3DXMATRIX& out = s_kBoneScratch[i];
        Identity(out);
        // Rows hold four floats each: with three rows, bone 5 starts at float 5 * 3 * 4 = 60 and
        // 48 bytes are copied. The cast makes the multiplication run in std::size_t.
        std::memcpy(out.m, source + std::size_t(index) * rows * 4, rows * 4 * sizeof(float));
    }
    const std::uint32_t count = std::min<std::uint32_t>(bones, m_uiArrayCount);
    return Ok(effect->SetMatrixTransposeArray(m_hHandle, s_kBoneScratch.data(), count));
}

bool NiD3DXEffectParamBinding::SetEngineMap(ID3DXEffect* effect, const NiD3DShaderConstantMap::DrawState& draw,
                                            NiDX9Renderer* renderer)
{
    const NiTexturingProperty* texturing = draw.m_pkProperties ? draw.m_pkProperties->GetTexturing() : nullptr;
    if (!texturing || !renderer)
        return false;
    const NiTexturingProperty::Map* map = nullptr;
    // The word is told apart by thresholds, shader maps first, then decals. Decals follow the six
    // named maps, so decal 2 is map 8. Lower words are those of kEngineMaps, whose high bits less
    // two give the index.
    if (m_uiEngineMap >= kShaderMapWord)
        map = texturing->GetShaderMap(m_uiEngineMap - kShaderMapWord);
    else if (m_uiEngineMap >= kDecalMapWord)
        map = texturing->GetMap(6 + (m_uiEngineMap - kDecalMapWord));
    else
        map = texturing->GetMap((m_uiEngineMap >> 20) - 2);
    NiTexture* texture = map ? map->GetTexture() : nullptr;
    if (!texture)
        return false;
    bool mipmapped = false;
    IDirect3DBaseTexture9* d3dTexture = NiD3DRendererHooks::PrepareTexture(renderer, texture, mipmapped);
    return d3dTexture && Ok(effect->SetTexture(m_hHandle, d3dTexture));
}

// Loads the file at first use and keeps the texture for later calls until ReleaseTexture. A failed
// load leaves the pointer null, so the next call tries again. A function name is not loaded here,
// and without a texture the result is false.
bool NiD3DXEffectParamBinding::SetFileTexture(ID3DXEffect* effect, NiDX9Renderer* renderer)
{
    if (!m_pkTexture && !m_kTextureFile.empty() && m_kFunctionTarget.empty() && renderer &&
        renderer->GetD3DDevice())
    {
        // The managed pool keeps a copy in system memory, so these textures outlast a device reset
        // without another load.
        IDirect3DDevice9* device = renderer->GetD3DDevice();
        const char* file = m_kTextureFile.c_str();
        if (m_eTextureType == TEXTURE_CUBE)
        {
            IDirect3DCubeTexture9* cube = nullptr;
            if (Ok(D3DXCreateCubeTextureFromFileEx(device, file, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                                   D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr,
                                                   &cube)))
                m_pkTexture = cube;
        }
        else if (m_eTextureType == TEXTURE_VOLUME)
        {
            // The 1 in the call is the mip level count: a volume gets its top level alone, while
            // the other two branches ask for a full chain with D3DX_DEFAULT.
            IDirect3DVolumeTexture9* volume = nullptr;
            if (Ok(D3DXCreateVolumeTextureFromFileEx(device, file, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
                                                     D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                     nullptr, nullptr, &volume)))
                m_pkTexture = volume;
        }
        else
        {
            IDirect3DTexture9* plain = nullptr;
            if (Ok(D3DXCreateTextureFromFileEx(device, file, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                               D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                               nullptr, nullptr, &plain)))
                m_pkTexture = plain;
        }
    }
    return m_pkTexture && Ok(effect->SetTexture(m_hHandle, m_pkTexture));
}

// Looks the constant up by the parameter's name at each call, so a changed value is picked up at
// the next pass. The stored byte size decides which effect call is made and whether the data
// counts as one value or an array. A size that fits no case returns false and leaves the parameter
// alone.
bool NiD3DXEffectParamBinding::SetGlobalValue(ID3DXEffect* effect)
{
    std::uint32_t size = 0;
    const void* data = nullptr;
    if (!NiD3DShaderFactory::QueryGlobalShaderConstant(m_kName.c_str(), size, data) || !data)
        return false;
    const auto* floats = static_cast<const float*>(data);
    switch (m_eKind)
    {
    case KIND_MATRIX:
        if (size > 127 && m_uiRows == 4 && m_uiColumns == 4)
        {
            // Straight from the constant's storage: no copy at every pass.
            const auto* matrices = static_cast<const D3DXMATRIX*>(data);
            // From 128 bytes up there are at least two matrices; 192 bytes send 192 / 64 = 3.
            const std::uint32_t count = size / 64;
            return Ok(IsColumnMajor() ? effect->SetMatrixTransposeArray(m_hHandle, matrices, count)
                                      : effect->SetMatrixArray(m_hHandle, matrices, count));
        }
        if (size == 64)
            return SetWidenedMatrix(effect, floats, 4, 4);
        // Three rows of three only when the constant holds just that; registers hold rows of four.
        if (m_uiColumns == 3 && size >= 36 && size < 48)
            return SetWidenedMatrix(effect, floats, 3, 3);
        if (size < 48)
            return false;
        // 48 bytes give 48 / 16 = 3 rows, and larger constants stop at four.
        return SetWidenedMatrix(effect, floats, std::min<std::uint32_t>(size / 16, 4), 4);
    case KIND_VECTOR:
    {
        // Two vectors or more go over as an array; bytes beyond the last whole 16 are left out.
        if (size > 31)
            return Ok(effect->SetVectorArray(m_hHandle, static_cast<const D3DXVECTOR4*>(data), size / 16));
        // Sizes of 8, 12 and 16 to 31 bytes make one vector. Twelve bytes become (x, y, z, 1), and
        // 24 bytes use just the first four floats.
        if (size != 8 && size != 12 && size < 16)
            return false;
        D3DXVECTOR4 vector;
        ToVector(floats, std::min<std::uint32_t>(size / 4, 4), vector);
        return Ok(effect->SetVector(m_hHandle, &vector));
    }
    case KIND_FLOAT:
        if (size > 7)
            return Ok(effect->SetFloatArray(m_hHandle, floats, size / 4));
        return size == 4 && Ok(effect->SetFloat(m_hHandle, floats[0]));
    case KIND_BOOL:
        // Arrays hold 32-bit values but a single bool is one byte, so sizes 2 to 7 fit neither
        // form.
        if (size > 7)
            return Ok(effect->SetBoolArray(m_hHandle, static_cast<const std::int32_t*>(data), size / 4));
        return size == 1 && Ok(effect->SetBool(m_hHandle, *static_cast<const std::uint8_t*>(data) != 0));
    case KIND_INTEGER:
        return size == 4 && Ok(effect->SetInt(m_hHandle, *static_cast<const std::int32_t*>(data)));
    default:
        return false;
    }
}

// Finds the extra data of the parameter's name on the geometry and accepts it only when its class
// suits the kind. The class test has to come before each static_cast, which checks nothing by
// itself. Without geometry, data or a fitting class the result is false and the effect keeps its
// present value.
bool NiD3DXEffectParamBinding::SetAttributeValue(ID3DXEffect* effect, const NiD3DShaderConstantMap::DrawState& draw)
{
    const NiExtraData* extra = draw.m_pkGeometry ? draw.m_pkGeometry->FindExtraData(m_kName.c_str()) : nullptr;
    if (!extra)
        return false;
    const auto* floats = NiIsOfClass(NiFloatsExtraData::ms_kClassInfo, extra)
                             ? static_cast<const NiFloatsExtraData*>(extra)
                             : nullptr;
    switch (m_eKind)
    {
    case KIND_MATRIX:
    {
        if (!floats)
            return false;
        const std::uint32_t count = floats->GetSize();
        // Sixteen floats are read as four rows of four whatever the parameter's shape. Otherwise
        // three rows are taken, so a 3 x 3 needs nine floats and other shapes twelve; surplus
        // floats are ignored.
        if (count == 16)
            return SetWidenedMatrix(effect, floats->GetArray(), 4, 4);
        const std::uint32_t perRow = m_uiRows == 3 && m_uiColumns == 3 ? 3 : 4;
        if (count < 3 * perRow)
            return false;
        return SetWidenedMatrix(effect, floats->GetArray(), 3, perRow);
    }
    case KIND_VECTOR:
    {
        D3DXVECTOR4 vector;
        if (floats)
        {
            if (!ToVector(floats->GetArray(), std::min<std::uint32_t>(floats->GetSize(), 4), vector))
                return false;
        }
        else if (NiIsOfClass(NiColorExtraData::ms_kClassInfo, extra))
        {
            const NiColorA& color = static_cast<const NiColorExtraData*>(extra)->GetValue();
            // A three-column colour takes 1 as its fourth component, not the stored alpha.
            vector = {color.r, color.g, color.b, m_uiColumns == 3 ? 1.0f : color.a};
        }
        else
        {
            return false;
        }
        return Ok(effect->SetVector(m_hHandle, &vector));
    }
    case KIND_FLOAT:
        return NiIsOfClass(NiFloatExtraData::ms_kClassInfo, extra) &&
               Ok(effect->SetFloat(m_hHandle, static_cast<const NiFloatExtraData*>(extra)->GetValue()));
    case KIND_BOOL:
        return NiIsOfClass(NiBooleanExtraData::ms_kClassInfo, extra) &&
               Ok(effect->SetBool(m_hHandle, static_cast<const NiBooleanExtraData*>(extra)->GetValue()));
    case KIND_INTEGER:
        return NiIsOfClass(NiIntegerExtraData::ms_kClassInfo, extra) &&
               Ok(effect->SetInt(m_hHandle, static_cast<const NiIntegerExtraData*>(extra)->GetValue()));
    default:
        return false;
    }
}
