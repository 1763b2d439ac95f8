/*
 * Answers which shader takes over from a base shader for shadows, picking, outlines, detail levels
 * and the like, by a plain array lookup. Row lists, shifted ranges and a pair list are expanded at
 * build time into dense tables indexed by shader number, which the functions at the end read. Some
 * tables answer kShaderNone for a shader without a row, others hand the shader back unchanged, so
 * that a caller can apply them without testing first. Boolean arrays of the same length answer the
 * membership questions. Nothing here changes at run time.
 */
#include "base/graphics/ShaderVariants.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace
{
// One row of a variant table: the shaders that switch to one variant.
struct VariantRow
{
    EShader to;
    std::initializer_list<EShader> from;
};

// A variant table, dense by base shader so that a draw looks it up by index.
struct VariantTable
{
    std::array<EShader, kShaderCount> to{};
    // Read at lookup just for numbers outside the array; for those inside it MakeTable has already
    // written the default into the entry.
    bool keepOthers = false;

    // Shader numbers reach this as cast integers and may lie outside the array; such a number gets
    // the table's default answer instead of a read past the end.
    EShader operator()(EShader shader) const
    {
        if (shader >= 0 && shader < kShaderCount)
            return to[shader];
        return keepOthers ? shader : kShaderNone;
    }
};

using ShaderSet = std::array<bool, kShaderCount>;
using ShaderPair = std::pair<EShader, EShader>;

constexpr VariantTable MakeTable(std::initializer_list<VariantRow> rows, bool keepOthers)
{
    VariantTable table;
    table.keepOthers = keepOthers;
    // Defaults go in before the rows, which overwrite them, so no entry relies on the zero it was
    // initialised with.
    for (int value = 0; value < kShaderCount; ++value)
        table.to[value] = keepOthers ? EShader(value) : kShaderNone;
    // A shader listed in two rows would keep the later one. The tables are constexpr, so a from
    // value outside the array stops the build.
    for (const VariantRow& row : rows)
        for (EShader from : row.from)
            table.to[from] = row.to;
    return table;
}

// first … last become target … in order.
constexpr VariantTable MakeShiftedTable(EShader first, EShader last, EShader target)
{
    VariantTable table = MakeTable({}, false);
    // Only the offset is carried over, so the target block must hold its members in the same order
    // as the source block. With first 10, last 13 and target 40, shader 12 becomes 42; last itself
    // is included.
    for (int value = first; value <= last; ++value)
        table.to[value] = EShader(target + (value - first));
    return table;
}

// (full, reduced) for the level of detail; 103 is the branch's reduced form without a name.
using LoDPairs = std::array<ShaderPair, 8>;
// The array size must match the number of pairs: a pair too few would be filled with zeros and
// mark shader 0 as a reduced one in kLoDShaders.
constexpr LoDPairs kLoDPairs = {{
    {kShaderLitSkinningNBT, kShaderLitSkinningNBTLoD},
    {kShaderStandardNBT, kShaderStandardNBTLoD},
    {kShaderStandardNBTParallax, kShaderStandardNBTParallaxLoD},
    {kShaderBranchNBT, kShaderUnnamed103},
    {kShaderFur, kShaderFurLoD},
    {kShaderFurSkinning, kShaderFurSkinningLoD},
    {kShaderNaturalFur, kShaderNaturalFurLoD},
    {kShaderNaturalFurSkinning, kShaderNaturalFurSkinningLoD},
}};

// Each pair's full member becomes its reduced one (or the other way round).
constexpr VariantTable MakeLoDTable(bool toReduced)
{
    // Starting from the identity makes the conversion repeatable: towards reduced, kShaderFur
    // becomes kShaderFurLoD, and kShaderFurLoD stays as it is.
    VariantTable table = MakeTable({}, true);
    for (const ShaderPair& pair : kLoDPairs)
        table.to[toReduced ? pair.first : pair.second] = toReduced ? pair.second : pair.first;
    return table;
}

constexpr ShaderSet MakeSet(std::initializer_list<EShader> members)
{
    ShaderSet set{};
    for (EShader member : members)
        set[member] = true;
    return set;
}

bool IsIn(const ShaderSet& set, EShader shader)
{
    return shader >= 0 && shader < kShaderCount && set[shader];
}

// Covers one unbroken run of ground tile shaders; a shader outside the run answers kShaderNone.
constexpr VariantTable kDeepSea =
    MakeShiftedTable(kShaderGroundTileSingleSet, kShaderGroundTileDecSet, kShaderGroundTileSingleSetDeepSea);
constexpr VariantTable kDeepSeaNormal =
    MakeShiftedTable(kShaderGroundTileSingleSet, kShaderGroundTileDecSet, kShaderGroundTileSingleSetDeepSeaNormal);

// Several bases share one shadow shader. The reduced skinned normal-mapped form falls in with
// plain skinning, whereas the reduced unskinned one stays with the normal-mapped shadow; the
// shadow-map and picking tables split them the same way.
constexpr VariantTable kShadow = MakeTable(
    {
        {kShaderUnlitSkinning,
         {kShaderLitSkinning, kShaderLitSkinning_4Tex_1Set, kShaderLitSkinningNBTLoD, kShaderLitSkinning_Special,
          kShaderFurSkinning, kShaderFurSkinningLoD, kShaderNaturalFurSkinning, kShaderNaturalFurSkinningLoD}},
        {kShaderUnlitSkinning_4Tex, {kShaderLitSkinning_4Tex_4Sets}},
        {kShaderStandardShadow,
         {kShaderStandard, kShaderStandard_Special, kShaderFur, kShaderFurLoD, kShaderNaturalFur,
          kShaderNaturalFurLoD}},
        {kShaderStandardShadow_NoTex, {kShaderStandard_NoTex}},
        {kShaderUnlitSkinningNBT, {kShaderLitSkinningNBT, kShaderLitSkinningNBT_Special}},
        {kShaderStandardNBTShadow,
         {kShaderStandardNBT, kShaderStandardNBTLoD, kShaderStandardNBTParallax, kShaderStandardNBTParallaxLoD,
          kShaderStandardNBT_Special, kShaderStandardNBTParallax_Special}},
    },
    false);

// Unlike kShadow, this table gives the four-set skinning shader the common skinned variant, and it
// has rows for grass, clouds and panoramas.
constexpr VariantTable kShadowMap = MakeTable(
    {
        {kShaderShadowMapGeneration_Skinning,
         {kShaderLitSkinning, kShaderLitSkinning_4Tex_1Set, kShaderLitSkinning_4Tex_4Sets, kShaderLitSkinningNBTLoD,
          kShaderFurSkinning, kShaderFurSkinningLoD, kShaderNaturalFurSkinning, kShaderNaturalFurSkinningLoD}},
        {kShaderShadowMapGeneration,
         {kShaderStandard, kShaderFur, kShaderFurLoD, kShaderNaturalFur, kShaderNaturalFurLoD}},
        {kShaderShadowMapGeneration_NoTex, {kShaderStandard_NoTex}},
        {kShaderShadowMapGeneration_SkinningNBT, {kShaderLitSkinningNBT}},
        {kShaderShadowMapGenerationNBT,
         {kShaderStandardNBT, kShaderStandardNBTLoD, kShaderStandardNBTParallax, kShaderStandardNBTParallaxLoD}},
        {kShaderShadowMapGeneration_Special, {kShaderStandard_Special}},
        {kShaderShadowMapGeneration_SkinningSpecial, {kShaderLitSkinning_Special}},
        {kShaderShadowMapGenerationNBT_Special, {kShaderStandardNBT_Special, kShaderStandardNBTParallax_Special}},
        {kShaderShadowMapGeneration_SkinningNBTSpecial, {kShaderLitSkinningNBT_Special}},
        {kShaderShadowMapGeneration_Grass, {kShaderGrass}},
        {kShaderShadowMapGeneration_AnimatedGrass, {kShaderAnimatedGrass}},
        {kShaderShadowMapGeneration_Clouds, {kShaderClouds}},
        {kShaderShadowMapGeneration_Panorama, {kShaderPanorama}},
    },
    false);

// kShaderNone is a base of its own here: an object without a shader is still picked, with the
// unskinned shader.
constexpr VariantTable kPicking = MakeTable(
    {
        {kShaderUnskinnedPicking,
         {kShaderNone, kShaderStandard, kShaderFur, kShaderFurLoD, kShaderNaturalFur, kShaderNaturalFurLoD}},
        {kShaderSkinnedPicking,
         {kShaderLitSkinning, kShaderLitSkinning_4Tex_1Set, kShaderLitSkinningNBTLoD, kShaderLitSkinning_Special,
          kShaderFurSkinning, kShaderFurSkinningLoD, kShaderNaturalFurSkinning, kShaderNaturalFurSkinningLoD}},
        {kShaderSkinnedPicking_4Tex, {kShaderLitSkinning_4Tex_4Sets}},
        {kShaderUnskinnedPicking_NoTex, {kShaderStandard_NoTex}},
        {kShaderSkinnedPickingNBT, {kShaderLitSkinningNBT}},
        {kShaderUnskinnedPickingNBT,
         {kShaderStandardNBT, kShaderStandardNBTLoD, kShaderStandardNBTParallax, kShaderStandardNBTParallaxLoD}},
        {kShaderUnskinnedPicking_Special, {kShaderStandard_Special}},
        {kShaderUnskinnedPickingNBT_Special, {kShaderStandardNBT_Special, kShaderStandardNBTParallax_Special}},
        {kShaderSkinnedPickingNBT_Special, {kShaderLitSkinningNBT_Special}},
        // Branches draw their pick with the frond's shader.
        {kShaderFrondPick, {kShaderBranch, kShaderFrond}},
        {kShaderLeafPick, {kShaderLeaf}},
        {kShaderBranchNBTPick, {kShaderBranchNBT, kShaderUnnamed103}},
    },
    false);

// Reduced shaders have no row. kShaderStandardNBTLoD answers kShaderNone, but once LoDVariant has
// turned it back into kShaderStandardNBT it answers kShaderHighlight.
constexpr VariantTable kHighlight = MakeTable(
    {
        {kShaderHighlight_Skinning, {kShaderLitSkinning, kShaderLitSkinningNBT, kShaderLitSkinningNBT_Special}},
        {kShaderHighlight,
         {kShaderStandard, kShaderStandard_NoTex, kShaderStandardNBT, kShaderStandardNBTParallax,
          kShaderStandard_Special, kShaderStandardNBT_Special, kShaderStandardNBTParallax_Special}},
    },
    false);

constexpr VariantTable kSpecial = MakeTable(
    {
        {kShaderLitSkinning_Special, {kShaderLitSkinning}},
        {kShaderStandard_Special, {kShaderStandard}},
        {kShaderLitSkinningNBT_Special, {kShaderLitSkinningNBT}},
        {kShaderStandardNBT_Special, {kShaderStandardNBT}},
        {kShaderStandardNBTParallax_Special, {kShaderStandardNBTParallax}},
    },
    true);

// Order matters when this is combined with kSpecial. Normal mapping first takes kShaderStandard to
// kShaderStandardNBT and then to kShaderStandardNBT_Special; the special form first gives
// kShaderStandard_Special, which has no row here and stays without normal mapping.
constexpr VariantTable kNBT = MakeTable(
    {
        {kShaderLitSkinningNBT, {kShaderLitSkinning}},
        {kShaderUnlitSkinningNBT, {kShaderUnlitSkinning}},
        {kShaderStandardNBT, {kShaderStandard}},
    },
    true);

constexpr VariantTable kToLoD = MakeLoDTable(true);
constexpr VariantTable kFromLoD = MakeLoDTable(false);

// Built from the same pairs as the conversion tables, so IsLoDVariant and LoDVariant cannot
// disagree.
constexpr ShaderSet kLoDShaders = [] {
    ShaderSet set{};
    for (const ShaderPair& pair : kLoDPairs)
        set[pair.second] = true;
    return set;
}();

// Listed by hand and not derived from kNBT, so a new normal-mapped shader has to be added here as
// well as to the variant tables.
constexpr ShaderSet kNBTShaders = MakeSet(
    {kShaderLitSkinningNBT, kShaderLitSkinningNBTLoD, kShaderUnlitSkinningNBT, kShaderSkinnedPickingNBT,
     kShaderUnskinnedPickingNBT, kShaderStandardNBT, kShaderStandardNBTLoD, kShaderStandardNBTShadow,
     kShaderStandardNBTParallax, kShaderStandardNBTParallaxLoD, kShaderStandardNBT_Special,
     kShaderStandardNBTParallax_Special, kShaderLitSkinningNBT_Special, kShaderBranchNBT, kShaderUnnamed103,
     kShaderBranchNBTPick});

// Holds the picking and shadow-map forms too, not just the results of kSpecial.
constexpr ShaderSet kSpecialShaders = MakeSet(
    {kShaderUnskinnedPicking_Special, kShaderSkinnedPickingNBT_Special, kShaderUnskinnedPickingNBT_Special,
     kShaderStandard_Special, kShaderLitSkinning_Special, kShaderStandardNBT_Special,
     kShaderStandardNBTParallax_Special, kShaderLitSkinningNBT_Special, kShaderShadowMapGenerationNBT_Special,
     kShaderShadowMapGeneration_SkinningNBTSpecial, kShaderShadowMapGeneration_Special,
     kShaderShadowMapGeneration_SkinningSpecial});
} // namespace

EShader DeepSeaVariant(EShader shader)
{
    return kDeepSea(shader);
}

EShader DeepSeaNormalVariant(EShader shader)
{
    return kDeepSeaNormal(shader);
}

EShader ShadowVariant(EShader shader)
{
    return kShadow(shader);
}

EShader ShadowMapVariant(EShader shader)
{
    return kShadowMap(shader);
}

EShader PickingVariant(EShader shader)
{
    return kPicking(shader);
}

EShader HighlightVariant(EShader shader)
{
    return kHighlight(shader);
}

EShader SpecialVariant(EShader shader)
{
    return kSpecial(shader);
}

EShader NBTVariant(EShader shader)
{
    return kNBT(shader);
}

EShader LoDVariant(EShader shader, bool lod)
{
    return lod ? kToLoD(shader) : kFromLoD(shader);
}

// False for a full shader as well as for one outside the pairs, so it does not tell whether a
// reduced form exists.
bool IsLoDVariant(EShader shader)
{
    return IsIn(kLoDShaders, shader);
}

bool IsNBTShader(EShader shader)
{
    return IsIn(kNBTShaders, shader);
}

bool IsSpecialShader(EShader shader)
{
    return IsIn(kSpecialShaders, shader);
}
