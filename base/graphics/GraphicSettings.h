#pragma once
// The one process-wide record of graphics options: the configuration reader and the options
// fill it; the shader cache and the whole graphics system read it. It lives from before
// main to process exit.
#include "base/utils/Types.h"

// Bits of the allowed and enabled feature words (same numbering in both).
enum GraphicFeature : uint32
{
    kFeatureIcons = 1u << 0,
    kFeaturePlants = 1u << 1,
    kFeaturePlantAnimation = 1u << 2,
    kFeatureAlphaGrass = 1u << 3,
    kFeatureBillboards = 1u << 4,
    kFeatureNormalMapping = 1u << 5,
    kFeaturePostProcessing = 1u << 6,
    kFeatureFur = 1u << 7,
    kFeatureShaderWater = 1u << 8,
    kFeatureBit9 = 1u << 9,
    kFeatureShadowMapping = 1u << 10,
    kFeatureBloom = 1u << 11,
    kFeatureDepthOfField = 1u << 12,
    kFeatureVolumeLight = 1u << 13,
};

struct GraphicSettings
{
    GraphicSettings();

    bool IsAllowed(uint32 bits) const { return (m_uAllowedFeatures & bits) == bits; }
    bool IsEnabled(uint32 bits) const { return (m_uEnabledFeatures & bits) == bits; }
    // Clears the bits in both words.
    void Disallow(uint32 bits);

    // What the device and the configuration allow, and what is switched on (never more
    // than is allowed).
    uint32 m_uAllowedFeatures = 0;
    uint32 m_uEnabledFeatures = 0;
    WStringList initFolders;
    WStringList castFolders;
    // Where the shader sources are.
    WStringList shaderFolders;
    // Where compiled shaders are: empty or one folder.
    WStringList binaryShaderFolders;
    WString windUsageName = u"sw";
    float vertexShaderVersion = 0.0f;
    float pixelShaderVersion = 0.0f;
    float mirrorHideDistFactor = 0.3f;
    float mirrorObjMinSize = 75.0f;
    // 0 none, 1 bilinear, 2 trilinear.
    int32 textureFilter = 1;
    // Kept with the record, read by nobody.
    float unusedFactors[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    uint32 unusedCount = 1;
    // Written by the texture filter set-up (device filter types).
    uint32 minFilter = 2;
    uint32 magFilter = 2;
    uint32 mipFilter = 1;
    // 1 to 16.
    uint32 anisotropy = 1;
    // 0 low, 1 medium, 2 high.
    int8 shadowDetail = 0;
    uint16 terrainResolution = 1;
    // The option "Deepseaeffect": the ground's deep-sea tint and caustics.
    bool deepSeaEffect = true;
    bool mirrorDrawEnvironmentAnimals = false;
    bool binaryShaders = false;
    bool cullShadowBySize = false;
    bool batchRendering = false;
    uint16 shadowTextureSize = 2048;
    uint16 mirrorTextureSize = 256;
    // Fur shells: 1, 5 or 10.
    int8 furQuality = 10;
    // 0 high, 1 medium, 2 low.
    int32 textureQuality = 0;
};

GraphicSettings& GetGraphicSettings();
