#pragma once
// The shaders a base shader switches to: level of detail, shadow, shadow-map pass, picking,
// highlight outline, the special (second-colour) and normal-mapped forms, and ground tiles
// under deep water. One table per variant; the render effects' names below answer from the
// same tables. Which variant a render mode asks for is the graphic object's business.
#include "base/graphics/EShader.h"

// kShaderNone where the base shader has no such variant.
EShader DeepSeaVariant(EShader shader);
EShader DeepSeaNormalVariant(EShader shader);
EShader ShadowVariant(EShader shader);
EShader ShadowMapVariant(EShader shader);
EShader PickingVariant(EShader shader);
EShader HighlightVariant(EShader shader);
// The shader itself where it has no such variant.
EShader SpecialVariant(EShader shader);
EShader NBTVariant(EShader shader);
// With lod set the full member of a pair becomes the reduced one, without it the reduced
// one becomes the full one.
EShader LoDVariant(EShader shader, bool lod);

// The reduced members of the level-of-detail pairs.
bool IsLoDVariant(EShader shader);
// Shaders that need per-vertex normal, binormal and tangent data.
bool IsNBTShader(EShader shader);
// Shaders that read the second colour's decay.
bool IsSpecialShader(EShader shader);

// The render effects' names of the same tables.
inline EShader GetShadowMapShader(EShader shader)
{
    return ShadowMapVariant(shader);
}
inline EShader GetLodShader(EShader shader, bool reduced)
{
    return LoDVariant(shader, reduced);
}
inline bool IsLodShader(EShader shader)
{
    return IsLoDVariant(shader);
}
inline EShader GetPickingShader(EShader shader)
{
    return PickingVariant(shader);
}
// The eight fur shaders, full and reduced, skinned or not, natural or not.
inline bool IsFurShader(std::int32_t shader)
{
    return shader >= kShaderFur && shader <= kShaderNaturalFurSkinningLoD;
}
inline bool IsNormalMappedShader(EShader shader)
{
    return IsNBTShader(shader);
}
inline EShader GetNormalMappedShader(EShader shader)
{
    return NBTVariant(shader);
}
inline EShader GetSpecialShader(EShader shader)
{
    return SpecialVariant(shader);
}
