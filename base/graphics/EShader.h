/*
 * One macro list is the single source for both the numbers and the names. A row's number is simply
 * its position, so kShaderBlurX is 46 because 46 rows stand before it. The enumeration below is
 * one expansion of the list; code that needs the names can expand it again with a macro that keeps
 * the second argument, and entry n of such a table then belongs to value n. Inserting, removing or
 * moving a row renumbers the rows after it, and callers that use plain numbers would silently get
 * a different shader.
 */
#pragma once
// The numbers of the scene shaders that the game applies by hand, with the names the
// shader factory knows them by. Callers use the numbers directly; the order is fixed and
// not grouped everywhere. Values 0 and 103 have no name.
#include <cstdint>

// X(enumerator, name), in value order from 0.
#define SKYROUTE_SHADER_LIST(X) \
    X(kShaderNone, "") /* 0 */ \
    X(kShaderLitSkinning, "LitSkinning") /* 1 */ \
    X(kShaderLitSkinning_4Tex_1Set, "LitSkinning_4Tex_1Set") /* 2 */ \
    X(kShaderLitSkinning_4Tex_4Sets, "LitSkinning_4Tex_4Sets") /* 3 */ \
    X(kShaderUnlitSkinning, "UnlitSkinning") /* 4 */ \
    X(kShaderUnlitSkinning_4Tex, "UnlitSkinning_4Tex") /* 5 */ \
    X(kShaderSkinnedPicking, "SkinnedPicking") /* 6 */ \
    X(kShaderSkinnedPicking_4Tex, "SkinnedPicking_4Tex") /* 7 */ \
    X(kShaderUnskinnedPicking, "UnskinnedPicking") /* 8 */ \
    X(kShaderUnskinnedPicking_NoTex, "UnskinnedPicking_NoTex") /* 9 */ \
    X(kShaderUnskinnedPicking_Special, "UnskinnedPicking_Special") /* 10 */ \
    X(kShaderStandard, "Standard") /* 11 */ \
    X(kShaderStandard_NoTex, "Standard_NoTex") /* 12 */ \
    X(kShaderStandardShadow, "StandardShadow") /* 13 */ \
    X(kShaderStandardShadow_NoTex, "StandardShadow_NoTex") /* 14 */ \
    X(kShaderLitSkinningNBT, "LitSkinningNBT") /* 15 */ \
    X(kShaderLitSkinningNBTLoD, "LitSkinningNBTLoD") /* 16 */ \
    X(kShaderUnlitSkinningNBT, "UnlitSkinningNBT") /* 17 */ \
    X(kShaderSkinnedPickingNBT, "SkinnedPickingNBT") /* 18 */ \
    X(kShaderSkinnedPickingNBT_Special, "SkinnedPickingNBT_Special") /* 19 */ \
    X(kShaderUnskinnedPickingNBT, "UnskinnedPickingNBT") /* 20 */ \
    X(kShaderUnskinnedPickingNBT_Special, "UnskinnedPickingNBT_Special") /* 21 */ \
    X(kShaderStandardNBT, "StandardNBT") /* 22 */ \
    X(kShaderStandardNBTLoD, "StandardNBTLoD") /* 23 */ \
    X(kShaderStandardNBTShadow, "StandardNBTShadow") /* 24 */ \
    X(kShaderStandardNBTParallax, "StandardNBTParallax") /* 25 */ \
    X(kShaderStandardNBTParallaxLoD, "StandardNBTParallaxLoD") /* 26 */ \
    X(kShaderStandard_Special, "Standard_Special") /* 27 */ \
    X(kShaderLitSkinning_Special, "LitSkinning_Special") /* 28 */ \
    X(kShaderStandardNBT_Special, "StandardNBT_Special") /* 29 */ \
    X(kShaderStandardNBTParallax_Special, "StandardNBTParallax_Special") /* 30 */ \
    X(kShaderLitSkinningNBT_Special, "LitSkinningNBT_Special") /* 31 */ \
    X(kShaderShadow, "Shadow") /* 32 */ \
    X(kShaderShadowPlant, "ShadowPlant") /* 33 */ \
    X(kShaderLitSkinningCaustics, "LitSkinningCaustics") /* 34 */ \
    X(kShaderBillboard, "Billboard") /* 35 */ \
    X(kShaderBillboardUnlit, "BillboardUnlit") /* 36 */ \
    X(kShaderBillboardPick, "BillboardPick") /* 37 */ \
    X(kShaderGrass, "Grass") /* 38 */ \
    X(kShaderAnimatedGrass, "AnimatedGrass") /* 39 */ \
    X(kShaderExtArea, "ExtArea") /* 40 */ \
    X(kShaderClouds, "Clouds") /* 41 */ \
    X(kShaderSkydome, "Skydome") /* 42 */ \
    X(kShaderSkydome2, "Skydome2") /* 43 */ \
    X(kShaderPanorama, "Panorama") /* 44 */ \
    X(kShaderBrightPassFilter, "BrightPassFilter") /* 45 */ \
    X(kShaderBlurX, "BlurX") /* 46 */ \
    X(kShaderBlurXAdd, "BlurXAdd") /* 47 */ \
    X(kShaderBlurY, "BlurY") /* 48 */ \
    X(kShaderBlurYAdd, "BlurYAdd") /* 49 */ \
    X(kShaderBloom, "Bloom") /* 50 */ \
    X(kShaderVolumeLight_Calculate, "VolumeLight_Calculate") /* 51 */ \
    X(kShaderVolumeLight_Scene, "VolumeLight_Scene") /* 52 */ \
    X(kShaderDepthOfField, "DepthOfField") /* 53 */ \
    X(kShaderSimple, "Simple") /* 54 */ \
    X(kShaderComputeDepthDiscontinuities, "ComputeDepthDiscontinuities") /* 55 */ \
    X(kShaderGodRays_Mask, "GodRays_Mask") /* 56 */ \
    X(kShaderGodRays_Streaks, "GodRays_Streaks") /* 57 */ \
    X(kShaderGroundTileSingleSet, "GroundTileSingleSet") /* 58 */ \
    X(kShaderGroundTileDoubleSet, "GroundTileDoubleSet") /* 59 */ \
    X(kShaderGroundTileTrippleSet, "GroundTileTrippleSet") /* 60 */ \
    X(kShaderGroundTileQuadSet, "GroundTileQuadSet") /* 61 */ \
    X(kShaderGroundTileQuintSet, "GroundTileQuintSet") /* 62 */ \
    X(kShaderGroundTileSextSet, "GroundTileSextSet") /* 63 */ \
    X(kShaderGroundTileSeptSet, "GroundTileSeptSet") /* 64 */ \
    X(kShaderGroundTileOctSet, "GroundTileOctSet") /* 65 */ \
    X(kShaderGroundTileNonSet, "GroundTileNonSet") /* 66 */ \
    X(kShaderGroundTileDecSet, "GroundTileDecSet") /* 67 */ \
    X(kShaderGroundTileSingleSetDeepSea, "GroundTileSingleSetDeepSea") /* 68 */ \
    X(kShaderGroundTileDoubleSetDeepSea, "GroundTileDoubleSetDeepSea") /* 69 */ \
    X(kShaderGroundTileTrippleSetDeepSea, "GroundTileTrippleSetDeepSea") /* 70 */ \
    X(kShaderGroundTileQuadSetDeepSea, "GroundTileQuadSetDeepSea") /* 71 */ \
    X(kShaderGroundTileQuintSetDeepSea, "GroundTileQuintSetDeepSea") /* 72 */ \
    X(kShaderGroundTileSextSetDeepSea, "GroundTileSextSetDeepSea") /* 73 */ \
    X(kShaderGroundTileSeptSetDeepSea, "GroundTileSeptSetDeepSea") /* 74 */ \
    X(kShaderGroundTileOctSetDeepSea, "GroundTileOctSetDeepSea") /* 75 */ \
    X(kShaderGroundTileNonSetDeepSea, "GroundTileNonSetDeepSea") /* 76 */ \
    X(kShaderGroundTileDecSetDeepSea, "GroundTileDecSetDeepSea") /* 77 */ \
    X(kShaderGroundTileSingleSetDeepSeaNormal, "GroundTileSingleSetDeepSeaNormal") /* 78 */ \
    X(kShaderGroundTileDoubleSetDeepSeaNormal, "GroundTileDoubleSetDeepSeaNormal") /* 79 */ \
    X(kShaderGroundTileTrippleSetDeepSeaNormal, "GroundTileTrippleSetDeepSeaNormal") /* 80 */ \
    X(kShaderGroundTileQuadSetDeepSeaNormal, "GroundTileQuadSetDeepSeaNormal") /* 81 */ \
    X(kShaderGroundTileQuintSetDeepSeaNormal, "GroundTileQuintSetDeepSeaNormal") /* 82 */ \
    X(kShaderGroundTileSextSetDeepSeaNormal, "GroundTileSextSetDeepSeaNormal") /* 83 */ \
    X(kShaderGroundTileSeptSetDeepSeaNormal, "GroundTileSeptSetDeepSeaNormal") /* 84 */ \
    X(kShaderGroundTileOctSetDeepSeaNormal, "GroundTileOctSetDeepSeaNormal") /* 85 */ \
    X(kShaderGroundTileNonSetDeepSeaNormal, "GroundTileNonSetDeepSeaNormal") /* 86 */ \
    X(kShaderGroundTileDecSetDeepSeaNormal, "GroundTileDecSetDeepSeaNormal") /* 87 */ \
    X(kShaderEW_SHADER_PRIMARY_BILLOWS, "EW_SHADER_PRIMARY_BILLOWS") /* 88 */ \
    X(kShaderEW_SHADER_PRIMARY, "EW_SHADER_PRIMARY") /* 89 */ \
    X(kShaderEW_SHADER_PRIMARY_NO_BUMP, "EW_SHADER_PRIMARY_NO_BUMP") /* 90 */ \
    X(kShaderEW_SHADER_FALL_BACK, "EW_SHADER_FALL_BACK") /* 91 */ \
    X(kShaderEW_SHADER_PRIMARY_BILLOWS_ADVANCED, "EW_SHADER_PRIMARY_BILLOWS_ADVANCED") /* 92 */ \
    X(kShaderEW_SHADER_PRIMARY_ADVANCED, "EW_SHADER_PRIMARY_ADVANCED") /* 93 */ \
    X(kShaderPickGroundTile, "PickGroundTile") /* 94 */ \
    X(kShaderPickGroundTileDeepSea, "PickGroundTileDeepSea") /* 95 */ \
    X(kShaderBranch, "Branch") /* 96 */ \
    X(kShaderFrond, "Frond") /* 97 */ \
    X(kShaderLeaf, "Leaf") /* 98 */ \
    X(kShaderBranchPick, "BranchPick") /* 99 */ \
    X(kShaderFrondPick, "FrondPick") /* 100 */ \
    X(kShaderLeafPick, "LeafPick") /* 101 */ \
    X(kShaderBranchNBT, "BranchNBT") /* 102 */ \
    X(kShaderUnnamed103, "") /* 103 */ \
    X(kShaderBranchNBTPick, "BranchNBTPick") /* 104 */ \
    X(kShaderFur, "Fur") /* 105 */ \
    X(kShaderFurLoD, "FurLoD") /* 106 */ \
    X(kShaderFurSkinning, "FurSkinning") /* 107 */ \
    X(kShaderFurSkinningLoD, "FurSkinningLoD") /* 108 */ \
    X(kShaderNaturalFur, "NaturalFur") /* 109 */ \
    X(kShaderNaturalFurLoD, "NaturalFurLoD") /* 110 */ \
    X(kShaderNaturalFurSkinning, "NaturalFurSkinning") /* 111 */ \
    X(kShaderNaturalFurSkinningLoD, "NaturalFurSkinningLoD") /* 112 */ \
    X(kShaderReflection, "Reflection") /* 113 */ \
    X(kShaderWaterReflection, "WaterReflection") /* 114 */ \
    X(kShaderShadowMapGeneration, "ShadowMapGeneration") /* 115 */ \
    X(kShaderShadowMapGeneration_Skinning, "ShadowMapGeneration_Skinning") /* 116 */ \
    X(kShaderShadowMapGenerationNBT, "ShadowMapGenerationNBT") /* 117 */ \
    X(kShaderShadowMapGenerationNBT_Special, "ShadowMapGenerationNBT_Special") /* 118 */ \
    X(kShaderShadowMapGeneration_NoTex, "ShadowMapGeneration_NoTex") /* 119 */ \
    X(kShaderShadowMapGeneration_SkinningNBT, "ShadowMapGeneration_SkinningNBT") /* 120 */ \
    X(kShaderShadowMapGeneration_SkinningNBTSpecial, "ShadowMapGeneration_SkinningNBTSpecial") /* 121 */ \
    X(kShaderShadowMapGeneration_ExtAreaGround, "ShadowMapGeneration_ExtAreaGround") /* 122 */ \
    X(kShaderShadowMapGeneration_GroundTile, "ShadowMapGeneration_GroundTile") /* 123 */ \
    X(kShaderShadowMapGeneration_Grass, "ShadowMapGeneration_Grass") /* 124 */ \
    X(kShaderShadowMapGeneration_AnimatedGrass, "ShadowMapGeneration_AnimatedGrass") /* 125 */ \
    X(kShaderShadowMapGeneration_Panorama, "ShadowMapGeneration_Panorama") /* 126 */ \
    X(kShaderShadowMapGeneration_Clouds, "ShadowMapGeneration_Clouds") /* 127 */ \
    X(kShaderShadowMapGeneration_Special, "ShadowMapGeneration_Special") /* 128 */ \
    X(kShaderShadowMapGeneration_SkinningSpecial, "ShadowMapGeneration_SkinningSpecial") /* 129 */ \
    X(kShaderShadowMapGeneration_FilterH, "ShadowMapGeneration_FilterH") /* 130 */ \
    X(kShaderShadowMapGeneration_FilterV, "ShadowMapGeneration_FilterV") /* 131 */ \
    X(kShaderHighlight, "Highlight") /* 132 */ \
    X(kShaderHighlight_Skinning, "Highlight_Skinning") /* 133 */ \
    X(kShaderHighlight_PostFX, "Highlight_PostFX") /* 134 */

// Unscoped, so the enumerators convert to integers by themselves and DifferencePass can compare
// its shader number with kShaderBlurX without a cast. The other direction, from number to EShader,
// does need a cast. With the underlying type fixed, a variable of this type can hold every 32-bit
// value, also -1 or 200, so a number that comes from elsewhere has to be checked against 0 and
// kShaderCount before it indexes a table. The enumerators land in the surrounding scope, where the
// common prefix keeps plain names such as Shadow or Leaf free for other uses.
enum EShader : std::int32_t
{
// Takes both arguments because each row passes two, but uses only the enumerator and drops the
// name. The comma belongs to the expansion: the rows themselves have none between them, and the
// comma after the last row is what lets kShaderCount follow. The macro is removed again right
// after its use, so it does not leak into the files that include this header. X is only the list's
// parameter, so no macro called X is ever defined and none can clash with one elsewhere.
#define SKYROUTE_SHADER_ENUMERATOR(id, name) id,
    // Expands to kShaderNone, kShaderLitSkinning, and so on; without initialisers the compiler
    // counts them 0, 1, 2. The numbers in the rows' comments are for the reader alone and nothing
    // compares them with the real values. Those comments have to stay in the block form: the
    // backslashes join all rows into one line before comments are removed, so a line comment would
    // swallow every row after it. The row kShaderUnnamed103 holds a place: without it
    // kShaderBranchNBTPick would become 103 instead of 104, and each later shader would move down
    // too.
    SKYROUTE_SHADER_LIST(SKYROUTE_SHADER_ENUMERATOR)
#undef SKYROUTE_SHADER_ENUMERATOR
    kShaderCount
};
// kShaderCount stands after the last row, whose value is 134, so it equals the number of rows;
// valid values run from 0 to 134. The check stops the build when a row is added or lost by
// accident. It cannot see a change that keeps the total: exchanging BlurX and BlurY would swap 46
// and 48 and still give 135. A new shader goes at the end, where it gets 135 and disturbs no
// other; the row before it then needs a trailing backslash, and the number here becomes 136.
static_assert(kShaderCount == 135);
