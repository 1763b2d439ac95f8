/*
 * Resolves named vertex shader constants to numeric ids and computes and uploads their values for
 * a draw. ResolveDefinedEntry runs first: it turns the entry's key into an id and stores type,
 * register count and id in the entry. SetDefinedValue then works from that id, sending bone
 * matrices, series tables, transform matrices, and material or time vectors down separate paths.
 * Compute does the arithmetic for both uploads and operands, and matrices with ids 1 to 32 can be
 * kept between draws until their inputs change.
 */
#include "engine/shaders/NiD3DVertexConstantMap.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiTexMapTransform.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/shaders/NiD3DMatrix.h"
#include "engine/shaders/NiD3DProgram.h"

namespace
{
// Several names may share an id, as "Proj" and "Projection" do. The numbers are not free to
// change: Compute decodes them by arithmetic, with the inverse one above the plain form and, for
// ids 1 to 24, the transpose twelve above. Id 0 counts as no mapping, so "Invalid" resolves like a
// failure.
constexpr NiD3DShaderConstantMap::DefinedKey kKeys[] = {
    {"Invalid", 0},
    {"Proj", 1},
    {"Projection", 1},
    {"InvProj", 2},
    {"InvProjection", 2},
    {"View", 3},
    {"InvView", 4},
    {"World", 5},
    {"InvWorld", 6},
    {"WorldView", 7},
    {"InvWorldView", 8},
    {"ViewProj", 9},
    {"ViewProjection", 9},
    {"InvViewProj", 10},
    {"InvViewProjection", 10},
    {"WorldViewProj", 11},
    {"WorldViewProjection", 11},
    {"InvWorldViewProj", 12},
    {"InvWorldViewProjection", 12},
    {"ProjTranspose", 13},
    {"ProjectionTranspose", 13},
    {"InvProjTranspose", 14},
    {"InvProjectionTranspose", 14},
    {"ViewTranspose", 15},
    {"InvViewTranspose", 16},
    {"WorldTranspose", 17},
    {"InvWorldTranspose", 18},
    {"WorldViewTranspose", 19},
    {"InvWorldViewTranspose", 20},
    {"ViewProjTranspose", 21},
    {"ViewProjectionTranspose", 21},
    {"InvViewProjTranspose", 22},
    {"InvViewProjectionTranspose", 22},
    {"WorldViewProjTranspose", 23},
    {"WorldViewProjectionTranspose", 23},
    {"InvWorldViewProjTranspose", 24},
    {"InvWorldViewProjectionTranspose", 24},
    {"SkinWorldView", 25},
    {"InvSkinWorldView", 26},
    {"SkinWorldViewTranspose", 27},
    {"InvSkinWorldViewTranspose", 28},
    {"SkinWorldViewProj", 29},
    {"SkinWorldViewProjection", 29},
    {"InvSkinWorldViewProj", 30},
    {"InvSkinWorldViewProjection", 30},
    {"SkinWorldViewProjTranspose", 31},
    {"SkinWorldViewProjectionTranspose", 31},
    {"InvSkinWorldViewProjTranspose", 32},
    {"InvSkinWorldViewProjectionTranspose", 32},
    {"BoneMatrix3", 33},
    {"BoneMatrix4", 34},
    {"SkinBoneMatrix3", 35},
    {"SkinBoneMatrix4", 36},
    {"TexTransformBase", 37},
    {"InvTexTransformBase", 38},
    {"TexTransformBaseTranspose", 39},
    {"InvTexTransformBaseTranspose", 40},
    {"TexTransformDark", 41},
    {"InvTexTransformDark", 42},
    {"TexTransformDarkTranspose", 43},
    {"InvTexTransformDarkTranspose", 44},
    {"TexTransformDetail", 45},
    {"InvTexTransformDetail", 46},
    {"TexTransformDetailTranspose", 47},
    {"InvTexTransformDetailTranspose", 48},
    {"TexTransformGloss", 49},
    {"InvTexTransformGloss", 50},
    {"TexTransformGlossTranspose", 51},
    {"InvTexTransformGlossTranspose", 52},
    {"TexTransformGlow", 53},
    {"InvTexTransformGlow", 54},
    {"TexTransformGlowTranspose", 55},
    {"InvTexTransformGlowTranspose", 56},
    {"TexTransformBump", 57},
    {"InvTexTransformBump", 58},
    {"TexTransformBumpTranspose", 59},
    {"InvTexTransformBumpTranspose", 60},
    {"TexTransformDecal", 61},
    {"InvTexTransformDecal", 62},
    {"TexTransformDecalTranspose", 63},
    {"InvTexTransformDecalTranspose", 64},
    {"TexTransformShader", 65},
    {"InvTexTransformShader", 66},
    {"TexTransformShaderTranspose", 67},
    {"InvTexTransformShaderTranspose", 68},
    {"LightPosWS", 69},
    {"LightDirWS", 70},
    {"LightPosOS", 71},
    {"LightDirOS", 72},
    {"MaterialDiffuse", 73},
    {"Diffuse", 73},
    {"MaterialAmbient", 74},
    {"Ambient", 74},
    {"MaterialSpecular", 75},
    {"Specular", 75},
    {"MaterialEmissive", 76},
    {"MaterialPower", 77},
    {"SpecularPower", 77},
    {"EyePos", 78},
    {"EyeDir", 79},
    {"TaylorSin", 80},
    {"TaylorCos", 81},
    {"time", 82},
    {"sin_time", 83},
    {"cos_time", 84},
    {"tan_time", 85},
    {"time_sin_cos_tan", 86}
};
constexpr std::uint32_t kKeyCount = sizeof kKeys / sizeof kKeys[0];
// Longest key accepted, without its terminator; the local name buffers are one byte larger.
constexpr std::size_t kMaxKeyLength = 259;

// Range limits over the table's ids. A FIRST value opens its own range and also serves as the
// exclusive end of the range before it, so these numbers must move together with the table.
enum : std::uint32_t
{
    FIRST_SKIN = 25,
    BONES3 = 33,
    BONES4 = 34,
    SKIN_BONES3 = 35,
    SKIN_BONES4 = 36,
    FIRST_TEXTURE = 37,
    FIRST_LIGHT = 69,
    FIRST_MATERIAL = 73,
    EYE_POS = 78,
    EYE_DIR = 79,
    TAYLOR_SIN = 80,
    TAYLOR_COS = 81,
    FIRST_TIME = 82,
    LAST_ID = 86,
};

void Copy(float* out, const D3DMATRIX& m)
{
    std::memcpy(out, m.m, 16 * sizeof(float));
}

// Covers ids 33 to 36, which lie side by side in the table.
bool IsBones(std::uint32_t id)
{
    return id >= BONES3 && id <= SKIN_BONES4;
}
} // namespace

// Splits off a suffix of one underscore and one digit as the register count: "WorldView_3" gives
// id 7 and count 3, plain "WorldView" gives id 7 and count 4. Names such as "sin_time" have no
// digit after the underscore and are looked up whole.
std::uint32_t NiD3DVertexConstantMap::ResolveKey(const char* key, std::uint32_t& count)
{
    count = 4;
    if (!key || std::strlen(key) > kMaxKeyLength)
        return 0;
    const char* underscore = std::strchr(key, '_');
    // The third test is reached only when a digit follows the underscore, so it never reads past
    // the terminator.
    if (underscore && std::isdigit(static_cast<unsigned char>(underscore[1])) && underscore[2] == '\0')
    {
        char name[kMaxKeyLength + 1];
        const std::size_t length = static_cast<std::size_t>(underscore - key);
        std::memcpy(name, key, length);
        name[length] = '\0';
        count = static_cast<std::uint32_t>(underscore[1] - '0');
        return FindDefinedKey(kKeys, kKeyCount, name);
    }
    return FindDefinedKey(kKeys, kKeyCount, key);
}

// The count matters only for the plain and texture matrices, where 3 selects the three-row type
// and any other number the four-row one. Skin matrices have four rows whatever the suffix says,
// bone ids carry the row count in the id itself, and id 0 gives TYPE_NONE.
std::uint32_t NiD3DVertexConstantMap::TypeOfMapping(std::uint32_t id, std::uint32_t count)
{
    if ((id >= 1 && id < FIRST_SKIN) || (id >= FIRST_TEXTURE && id < FIRST_LIGHT))
        return count == 3 ? Entry::TYPE_MATRIX3 : Entry::TYPE_MATRIX4;
    if ((id >= FIRST_SKIN && id < BONES3) || id == BONES4 || id == SKIN_BONES4)
        return Entry::TYPE_MATRIX4;
    if (id == BONES3 || id == SKIN_BONES3)
        return Entry::TYPE_MATRIX3;
    if (id >= FIRST_LIGHT && id <= LAST_ID)
        return Entry::TYPE_POINT4;
    return Entry::TYPE_NONE;
}

// Here the number after the underscore is an index for the caller, not a register count, and may
// have several digits: "TexTransformDecal_12" gives mapping 61 and extra 12.
bool NiD3DVertexConstantMap::FindPredefinedMapping(const char* name, std::uint32_t& mapping, std::uint32_t& extra)
{
    mapping = 0;
    extra = 0;
    if (!name || std::strlen(name) > kMaxKeyLength)
        return false;
    // The last underscore is taken, so that earlier ones stay part of the name.
    const char* underscore = std::strrchr(name, '_');
    const char* digit = underscore ? underscore + 1 : nullptr;
    while (digit && std::isdigit(static_cast<unsigned char>(*digit)))
        ++digit;
    // Needs at least one digit and nothing after the digits; "World_" fails this and is looked up
    // whole below.
    if (underscore && digit != underscore + 1 && *digit == '\0')
    {
        char base[kMaxKeyLength + 1];
        const std::size_t length = static_cast<std::size_t>(underscore - name);
        std::memcpy(base, name, length);
        base[length] = '\0';
        mapping = FindDefinedKey(kKeys, kKeyCount, base);
        // An unknown base falls through to the lookup of the full name, with extra still 0.
        if (mapping)
        {
            extra = static_cast<std::uint32_t>(std::strtoul(underscore + 1, nullptr, 10));
            return true;
        }
    }
    mapping = FindDefinedKey(kKeys, kKeyCount, name);
    return mapping != 0;
}

// Expands the 2D transform to a 4x4 matrix for row vectors. A null transform leaves the identity,
// for which inverse and transpose make no difference.
void NiD3DVertexConstantMap::BuildTextureTransformMatrix(float* out, const NiTexMapTransform* transform,
                                                         bool invert, bool transpose)
{
    NiD3DMatrix::Identity(out);
    if (!transform)
        return;
    const float (*m)[3] = transform->GetMatrix();
    float a = m[0][0], b = m[0][1], c = m[0][2];
    float d = m[1][0], e = m[1][1], f = m[1][2];
    if (invert)
    {
        // (u, v) -> (a u + b v + c, d u + e v + f) undone.
        const float det = a * e - b * d;
        const float k = det != 0.0f ? 1.0f / det : 0.0f;
        // With a determinant of 0, or one so small that its reciprocal is not finite, the
        // coefficients stay uninverted.
        if (det != 0.0f && std::isfinite(k))
        {
            // Example: scale 2 and offset 0.5 give det 4 and k 0.25, so the inverse has scale 0.5
            // and offset -0.25. A coordinate of 1 maps to 2.5, and 2.5 * 0.5 - 0.25 is 1 again.
            const float ia = e * k, ib = -b * k, id = -d * k, ie = a * k;
            const float ic = -(ia * c + ib * f), iff = -(id * c + ie * f);
            a = ia, b = ib, c = ic, d = id, e = ie, f = iff;
        }
    }
    // The offsets sit in the fourth row, so (u, v, 0, 1) times this matrix gives (a u + b v + c, d
    // u + e v + f, 0, 0).
    const float t[16] = {a, d, 0, 0, b, e, 0, 0, 0, 0, 0, 0, c, f, 0, 0};
    std::memcpy(out, t, sizeof t);
    if (transpose)
        NiD3DMatrix::Transpose(out);
}

std::uint32_t NiD3DVertexConstantMap::ResolveDefinedEntry(Entry* entry)
{
    std::uint32_t n;
    const std::uint32_t id = ResolveKey(entry->GetKey(), n);
    // An unknown key leaves the entry as it was.
    if (!id)
        return InvalidMapping;
    // The low byte of the flags holds the type; the other bits are kept.
    entry->SetFlags((entry->GetFlags() & ~0xFFu) | TypeOfMapping(id, n));
    // The upper 16 bits of the extra value are the bone count: 0x00140000 means 20 bones, so 60
    // registers with three per bone or 80 with four. Plain and texture matrices take the key's
    // suffix count instead, and ids from 69 up keep the count the entry already has.
    const std::uint32_t bones = entry->GetExtra() >> 16;
    if (id == BONES3 || id == SKIN_BONES3)
        entry->SetRegisterCount(bones * 3);
    else if (id == BONES4 || id == SKIN_BONES4)
        entry->SetRegisterCount(bones * 4);
    else if (id >= FIRST_SKIN && id < BONES3)
        entry->SetRegisterCount(4);
    else if (id < FIRST_LIGHT)
        entry->SetRegisterCount(n);
    // Later draws work from this number and need not search the table by name.
    entry->SetInternal(id);
    // The series coefficients do not change from draw to draw, so the table is attached once here
    // and SetDefinedValue passes no data for it.
    if (id == TAYLOR_SIN || id == TAYLOR_COS)
        entry->SetData(16, 16, GetSeriesTable(id == TAYLOR_COS), false);
    return Ok;
}

// The return value tells which output was filled: MATRIX, VECTOR, or neither. NOTHING covers
// missing inputs as well as ids without a calculation here, such as the light and eye ids.
NiD3DVertexConstantMap::Computed NiD3DVertexConstantMap::Compute(const Entry* entry, const DrawState& draw,
                                                                 float* matrix, float* vector) const
{
    const std::uint32_t id = entry->GetInternal();
    if (id >= 1 && id < FIRST_SKIN)
    {
        if (!m_pkRenderer)
            return NOTHING;
        // Example: id 20, "InvWorldViewTranspose", gives form 7 and product 3, world times view.
        // The form is odd, so it is inverted, and the id is above 12, so it is transposed.
        const std::uint32_t form = (id - 1) % 12; // even: plain, odd: inverse
        const std::uint32_t product = form / 2;   // P, V, W, WV, VP, WVP
        float other[16];
        switch (product)
        {
        case 0: Copy(matrix, m_pkRenderer->GetProjectionMatrix()); break;
        case 1: Copy(matrix, m_pkRenderer->GetViewMatrix()); break;
        case 2: Copy(matrix, m_pkRenderer->GetWorldMatrix()); break;
        case 3:
            Copy(matrix, m_pkRenderer->GetWorldMatrix());
            Copy(other, m_pkRenderer->GetViewMatrix());
            // The output is also the first operand, here and in the calls below, so Multiply has
            // to allow that. World comes first, then view, then projection, as row vectors need.
            NiD3DMatrix::Multiply(matrix, matrix, other);
            break;
        case 4:
            Copy(matrix, m_pkRenderer->GetViewMatrix());
            Copy(other, m_pkRenderer->GetProjectionMatrix());
            NiD3DMatrix::Multiply(matrix, matrix, other);
            break;
        default:
            Copy(matrix, m_pkRenderer->GetWorldMatrix());
            Copy(other, m_pkRenderer->GetViewMatrix());
            NiD3DMatrix::Multiply(matrix, matrix, other);
            Copy(other, m_pkRenderer->GetProjectionMatrix());
            NiD3DMatrix::Multiply(matrix, matrix, other);
            break;
        }
        // The finished product is inverted, not its factors, so one inversion serves every
        // combination.
        if (form % 2)
            NiD3DMatrix::Invert(matrix);
        if (id > 12)
            NiD3DMatrix::Transpose(matrix);
        return MATRIX;
    }
    if (id >= FIRST_SKIN && id < BONES3)
    {
        // The skin-to-world matrix is used only while the cache also holds bone matrices.
        if (!m_pkRenderer || !draw.m_pkSkin || !draw.m_pkSkin->GetBoneMatrixCache().m_pvMatrices)
            return NOTHING;
        std::memcpy(matrix, draw.m_pkSkin->GetBoneMatrixCache().m_afSkinToWorld, 16 * sizeof(float));
        float other[16];
        Copy(other, m_pkRenderer->GetViewMatrix());
        NiD3DMatrix::Multiply(matrix, matrix, other);
        const std::uint32_t form = (id - FIRST_SKIN) % 4; // plain, inverse, transpose, inverse transpose
        // From id 29 on the names include the projection. Id 32 gives form 3 and passes this test,
        // so it is skin, view and projection, inverted and transposed.
        if (id >= 29)
        {
            Copy(other, m_pkRenderer->GetProjectionMatrix());
            NiD3DMatrix::Multiply(matrix, matrix, other);
        }
        if (form == 1 || form == 3)
            NiD3DMatrix::Invert(matrix);
        if (form >= 2)
            NiD3DMatrix::Transpose(matrix);
        return MATRIX;
    }
    if (id >= FIRST_TEXTURE && id < FIRST_LIGHT)
    {
        // Eight texture groups with four forms each. Id 63, "TexTransformDecalTranspose", lies 26
        // above the first, so it is group 6, form 2: a decal map, transposed.
        const std::uint32_t group = (id - FIRST_TEXTURE) / 4;
        const std::uint32_t form = (id - FIRST_TEXTURE) % 4;
        const NiTexturingProperty* texturing = draw.m_pkProperties ? draw.m_pkProperties->GetTexturing() : nullptr;
        const NiTexturingProperty::Map* map = nullptr;
        if (texturing)
        {
            // Groups 0 to 5 are the map's index as it stands. Decal and shader maps exist in
            // numbers, so the entry's extra value picks one, with decals counted from map 6.
            if (group < 6)
                map = texturing->GetMap(group);
            else if (group == 6)
                map = texturing->GetMap(6 + entry->GetExtra());
            else
                map = texturing->GetShaderMap(entry->GetExtra());
        }
        const NiTexMapTransform* transform = map ? map->GetTextureTransform() : nullptr;
        // A missing property, map or transform still yields the identity and MATRIX, so the shader
        // gets usable texture coordinates.
        BuildTextureTransformMatrix(matrix, transform, form == 1 || form == 3, form >= 2);
        return MATRIX;
    }
    if (id >= FIRST_MATERIAL && id < EYE_POS)
        return ComputeMaterial(id - FIRST_MATERIAL, draw.m_pkProperties, vector) ? VECTOR : NOTHING;
    // A failure here has its own result because SetDefinedValue reports it as UnknownEntry, while
    // a missing material passes as Ok.
    if (id >= FIRST_TIME && id <= LAST_ID)
        return ComputeTime(id - FIRST_TIME, draw.m_pkGeometry, vector) ? VECTOR : NO_TIME;
    return NOTHING;
}

// Missing skin, partition or renderer data is not an error: the registers are left alone and the
// answer is Ok. SetFailed means that an upload was refused or a bone index was out of range.
std::uint32_t NiD3DVertexConstantMap::SetDefinedValue(NiD3DProgram* program, Entry* entry, const DrawState& draw)
{
    const std::uint32_t id = entry->GetInternal();
    if (IsBones(id))
    {
        if (!draw.m_pkSkin || !draw.m_pkPartition)
            return Ok;
        const NiSkinInstance::BoneMatrixCache& cache = draw.m_pkSkin->GetBoneMatrixCache();
        const std::uint32_t perBone = cache.m_uiLayout;
        // The zero test also protects the divisions by perBone below.
        if (!cache.m_pvMatrices || !perBone)
            return Ok;
        std::uint32_t bones = draw.m_pkPartition->m_usBones;
        // Limits the bones to what the entry's registers hold: 60 registers at 3 per bone take 20
        // bones, so a partition of 24 sends its first 20.
        if (bones > entry->GetRegisterCount() / perBone)
            bones = entry->GetRegisterCount() / perBone;
        // Indices past the renderer's buffer would read beyond it.
        for (std::uint32_t i = 0; i < bones; ++i)
            if (draw.m_pkPartition->m_pusBones[i] >= cache.m_uiAllocatedBones)
                return SetFailed;
        return program && program->SetVertexShaderBoneMatrices(entry, static_cast<const float*>(cache.m_pvMatrices),
                                                               bones, perBone, draw.m_pkPartition->m_pusBones)
                   ? Ok
                   : SetFailed;
    }
    if (id == TAYLOR_SIN || id == TAYLOR_COS)
        return Upload(program, entry, nullptr, 0) ? Ok : SetFailed;
    if (KeepsDefinedMatrix(entry))
    {
        const float* matrix = DefinedMatrix(entry, draw, CurrentSlot());
        // The condition groups as (no matrix, or upload succeeded), so a matrix that could not be
        // computed counts as Ok.
        return !matrix || UploadBlock(program, entry, matrix, 4, 0) ? Ok : SetFailed;
    }
    // Scratch space shared by all maps, so two threads must not run this part at once. Texture
    // matrices still come through here, as they are not among the kept ones.
    static float s_afMatrix[16];
    static float s_afVector[4];
    switch (Compute(entry, draw, s_afMatrix, s_afVector))
    {
    case MATRIX: return UploadBlock(program, entry, s_afMatrix, 4, 0) ? Ok : SetFailed;
    case VECTOR: return UploadBlock(program, entry, s_afVector, 1, 0) ? Ok : SetFailed;
    case NO_TIME: return UnknownEntry;
    default: return Ok;
    }
}

// Ids 1 to 32, the ones built from the renderer's and the skin's matrices alone.
bool NiD3DVertexConstantMap::KeepsDefinedMatrix(const Entry* entry) const
{
    return entry->GetInternal() >= 1 && entry->GetInternal() < BONES3;
}

// Returns the kept matrix, or null if it could not be computed. Without a slot to keep it in, the
// result lies in a static buffer that the next such call overwrites, so the caller must use it at
// once.
const float* NiD3DVertexConstantMap::DefinedMatrix(const Entry* entry, const DrawState& draw, std::uint32_t slot)
{
    float vector[4];
    NiD3DGeometryConstants::KeptMatrix* kept = FindKeptMatrix(entry, slot);
    if (!kept)
    {
        static float s_afMatrix[16];
        return Compute(entry, draw, s_afMatrix, vector) == MATRIX ? s_afMatrix : nullptr;
    }
    const std::uint32_t inputs = InputGeneration(draw);
    // The id is compared too, since a slot may still hold the matrix of another mapping made from
    // the same inputs.
    if (kept->m_uiInputs != inputs || kept->m_uiId != entry->GetInternal())
    {
        // A failure is remembered like a success: it is not tried again until the input generation
        // or the id changes.
        kept->m_bComputed = Compute(entry, draw, kept->m_afValue, vector) == MATRIX;
        kept->m_uiInputs = inputs;
        kept->m_uiId = entry->GetInternal();
    }
    return kept->m_bComputed ? kept->m_afValue : nullptr;
}

// Computes into locals and copies on success, so an operand whose inputs are missing keeps its
// former contents. The operands are static and shared between maps.
void NiD3DVertexConstantMap::ComputeDefinedOperand(int operand, const Entry* entry, const DrawState& draw)
{
    float matrix[16];
    float vector[4];
    switch (Compute(entry, draw, matrix, vector))
    {
    case MATRIX: std::memcpy(ms_akOperands[operand].m_afMatrix, matrix, sizeof matrix); break;
    case VECTOR: std::memcpy(ms_akOperands[operand].m_afVector, vector, sizeof vector); break;
    default: break;
    }
}

// Works from the key's text, so it can be asked before ResolveDefinedEntry has stored an id. An
// unknown key gives TYPE_NONE.
std::uint32_t NiD3DVertexConstantMap::DefinedOperandType(const Entry* entry) const
{
    std::uint32_t n = 4;
    const std::uint32_t id = ResolveKey(entry->GetKey(), n);
    return TypeOfMapping(id, n);
}

// A null program answers false, which SetDefinedValue reports as SetFailed.
bool NiD3DVertexConstantMap::Upload(NiD3DProgram* program, const Entry* entry, const void* data, std::uint32_t count)
{
    return program && program->SetVertexShaderConstant(entry, data, count);
}

bool NiD3DVertexConstantMap::UploadRegisters(NiD3DProgram* program, std::uint32_t type, std::uint32_t start,
                                             const void* data, std::uint32_t count)
{
    // Unlike Upload this does not test the program, so the caller must pass one that is not null.
    return program->SetVertexShaderRegisters(type, start, data, count);
}
