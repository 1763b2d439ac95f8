#pragma once
// The process-wide record of graphics capabilities and switches: the configuration read and
// the options fill it; the shader cache and the graphics system read it.
#include "base/utils/Types.h"

// Bits of the supported and enabled feature sets (same numbering in both).
enum GraphicFeature : uint32
{
    kFeatureIcons = 1u << 0,
    kFeatureAlphaGrass = 1u << 3,
    kFeatureBackBufferTextures = 1u << 4,
    kFeatureNormalMapping = 1u << 5,
    kFeaturePostProcessing = 1u << 6,
    kFeatureFur = 1u << 7,
    kFeatureBit8 = 1u << 8,
    kFeatureShadowMapping = 1u << 10,
    kFeatureBloom = 1u << 11,
    kFeatureDepthOfField = 1u << 12,
    kFeatureVolumeLight = 1u << 13,
};

struct GraphicSettings
{
    // What the device allows, and what is switched on (never more than is allowed).
    uint32 supportedFeatures = 0;
    uint32 enabledFeatures = 0;
    WStringList initFolders;
    WStringList castFolders;
    // Where the shader sources are.
    WStringList shaderFolders;
    // Where compiled shaders are: empty or one folder.
    WStringList binaryShaderFolders;
    WString windUsageName;
    float vertexShaderVersion = 0.0f;
    float pixelShaderVersion = 0.0f;
    float mirrorHideDistFactor = 0.0f;
    float mirrorObjMinSize = 0.0f;
    // 0 none, 1 bilinear, 2 trilinear.
    int32 textureFilter = 0;
    // 1 to 16.
    uint32 anisotropy = 1;
    // 0 low, 1 medium, 2 high.
    int8 shadowDetail = 0;
    uint16 terrainResolution = 0;
    bool mirrorDrawEnvironmentAnimals = false;
    bool binaryShaders = false;
    bool cullShadowBySize = false;
    bool batchRendering = false;
    uint16 shadowTextureSize = 0;
    uint16 mirrorTextureSize = 0;
    // 1, 5 or 10.
    int8 furQuality = 0;
    // 0 high, 1 medium, 2 low.
    int32 textureQuality = 0;
};

GraphicSettings& GetGraphicSettings();
