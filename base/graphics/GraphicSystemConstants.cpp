// The global shader constants the scene shaders read: scene-wide values once per pass,
// per-object values right before each object is drawn, and the sampler filter constants.
#include <algorithm>
#include <iterator>

#include "base/ai/AITime.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/DeviceCaps.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/ShaderVariants.h"
#include "base/graphics/ShadowMapping.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiWireframeProperty.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DShaderInterface.h"

namespace
{
GraphicSystemImpl::ConstantTrace s_pfnConstantTrace = nullptr;

constexpr float kNoWaterHeight = -10000.0f;
constexpr int32 kGroundWireframe = 2;
constexpr int32 kGroundSolid = 3;
constexpr uint32 kFeatureShadowBit = 0x400;
// m_akColors by position.
constexpr std::size_t kColorBase = 0;
constexpr std::size_t kColorLayer0 = 1;
constexpr std::size_t kColorFur = 4;

void ConstantFloat(const char* name, float value)
{
    GraphicSystemImpl::SetGlobalConstant(name, 4, &value);
}

void ConstantInt(const char* name, int32 value)
{
    GraphicSystemImpl::SetGlobalConstant(name, 4, &value);
}

void ConstantFour(const char* name, float x, float y, float z, float w)
{
    const float value[4] = {x, y, z, w};
    GraphicSystemImpl::SetGlobalConstant(name, sizeof value, value);
}

void ConstantColor(const char* name, const NiColorA& colour)
{
    ConstantFour(name, colour.r, colour.g, colour.b, colour.a);
}

bool IsReducedFurShader(int32 shader)
{
    return IsFurShader(shader) && (shader - kShaderFur) % 2 == 1;
}

bool IsShadowMapPassShader(int32 shader)
{
    return (shader >= 115 && shader <= 118) || (shader >= 120 && shader <= 129);
}

// Shaders that blend a second colour by decay and dehydration.
bool ReadsSecondColor(int32 shader)
{
    switch (shader)
    {
    case 10: case 19: case 21: case 118: case 121: case 128: case 129:
        return true;
    default:
        return shader >= 27 && shader <= 31;
    }
}

// Shaders that fade their normal-mapped detail out.
bool ReadsNBTFade(int32 shader)
{
    return (shader >= 15 && shader <= 18) || shader == 20 || (shader >= 22 && shader <= 26) ||
           (shader >= 29 && shader <= 31) || (shader >= 102 && shader <= 104);
}

bool InShadowOrDepthPass(const GraphicSystemImpl& system)
{
    return (system.m_uRenderMode & (GraphicSystemImpl::kRenderShadowMap | GraphicSystemImpl::kRenderDepthMap)) != 0;
}

void SetFrameConstants(NiCamera* camera, GraphicSystemImpl& system)
{
    // The master light, ambient and diffuse from the colour set in use.
    LightSystemImpl& lights = *LIGHTSYSTEM();
    const float dimmer = lights.m_fDimmer;
    const NiColor* own = lights.m_akColorSets[0];
    const NiColor* used = lights.m_akColorSets[lights.m_uiColorSet == 0 ? 0 : 1];
    const NiColor& ambient = used[LightSystemImpl::COLOR_AMBIENT];
    const NiColor& diffuse = used[LightSystemImpl::COLOR_DIFFUSE];
    const NiPoint3& direction = lights.m_kMasterDirection;
    ConstantFour("LightDir", direction.x, direction.y, direction.z, 1.0f);
    ConstantFour("LightAmbient", ambient.r * dimmer, ambient.g * dimmer, ambient.b * dimmer, 1.0f);
    ConstantFour("LightDiffuse", diffuse.r * dimmer, diffuse.g * dimmer, diffuse.b * dimmer, 1.0f);
    const float clear = 1.0f - WEATHERSYSTEM()->m_fWeatherIntensity;
    const NiColor& specular = own[LightSystemImpl::COLOR_SPECULAR];
    ConstantFour("LightSpecular", specular.r * dimmer * dimmer * clear, specular.g * dimmer * dimmer * clear,
                 specular.b * dimmer * dimmer * clear, 1.0f);
    ConstantFloat("ShadowFactor", lights.m_fShadowFactor);

    const bool wireframe = system.m_spWireframe && system.m_spWireframe->GetWireframe();
    ConstantInt("GROUND_FILL_MODE", wireframe ? kGroundWireframe : kGroundSolid);
    // No mirroring water is built yet.
    ConstantFloat("WaterHeight", kNoWaterHeight);
    ConstantFloat("gameTime", static_cast<float>(static_cast<double>(AITIME()->GetCount()) * GraphicSecondsPerTick()));
    // No deep-sea ground yet.
    ConstantFloat("DeepSeaFactor", 0.0f);
    ConstantInt("GRID_TYPE",
                system.m_uGridType >= 1 && system.m_uGridType <= 3 ? static_cast<int32>(system.m_uGridType) : 0);

    const bool shadowPass = InShadowOrDepthPass(system);
    if (camera)
    {
        const NiPoint3& position = camera->GetWorldTranslate();
        ConstantFour("CamPos", position.x, position.y, position.z, 1.0f);
        if (shadowPass)
        {
            const NiViewFrustum& frustum = camera->GetViewFrustum();
            ConstantFloat("g_fNearToFarDistance", frustum.m_fFar - frustum.m_fNear);
        }
    }
    if (!shadowPass && system.m_bShadowsActive)
    {
        ShadowMapping& shadows = *SHADOWMAPPING();
        GraphicSystemImpl::SetGlobalConstant("matLightViewProj", sizeof shadows.m_afLightViewProj,
                                             shadows.m_afLightViewProj);
        ConstantFloat("g_fMaxLightDistance", shadows.m_bHasLightCamera ? shadows.m_fLightNear : 0.0f);
    }
}

// The detail decision: true for the reduced variant.
bool WantsReducedDetail(const GraphicSystemImpl& system, const GraphicObject& object, int32 shader)
{
    const bool fur = IsFurShader(shader);
    if (!system.m_bFur && fur)
        return true;
    if ((system.m_bLodShaders || fur) &&
        ((system.m_uRenderMode & GraphicSystemImpl::kRenderMirror) != 0 ||
         object.m_fViewDistance > object.m_afDistances[GraphicObject::kDistanceDetail]))
        return true;
    return IsReducedFurShader(shader);
}

void SetFurConstants(const GraphicObject& object, bool reduced, float fade)
{
    if (!reduced)
    {
        auto* shader = dynamic_cast<NiD3DShaderInterface*>(SHADERSYSTEM()->GetShader(object.m_iAppliedShader));
        if (shader && shader->GetPassCount() > 1)
        {
            const uint32 quality = static_cast<uint32>(std::max<int32>(GetGraphicSettings().furQuality, 0));
            const uint32 shells =
                GraphicSystemImpl::FurPassCount(object.m_fViewDistance, object.m_fFurMinDistance,
                                                object.m_fFurMaxDistance, shader->GetPassCount(), quality);
            shader->SetPassLimit(shells);
            ConstantFloat("g_fLimitPass", static_cast<float>(shells));
        }
    }
    ConstantColor("ColorFur", object.m_akColors[kColorFur]);
    ConstantFloat("g_fFurAlpha", fade);
    ConstantFloat("g_fShellDist", object.m_fFurLength);
    ConstantFloat("g_fBrightness", object.m_fFurBrightness);
}

void SetObjectConstants(GraphicSystemImpl& system, GraphicObject& object)
{
    if (object.m_iKind == GraphicObject::kKindActor)
    {
        ConstantFloat("AnimalDepth", 0.0f);
        ConstantFloat("LayerLerpFac", object.m_fTextureWeight);
    }
    ConstantInt("numLayer", object.m_usNumLayer);
    if (object.m_usNumLayer > 0)
    {
        ConstantColor("ColorLayer0", object.m_akColors[kColorLayer0]);
        ConstantColor("ColorLayer1", object.m_akColors[kColorLayer0 + 1]);
        ConstantColor("ColorLayer2", object.m_akColors[kColorLayer0 + 2]);
    }
    if (ReadsSecondColor(object.m_iAppliedShader))
    {
        ConstantFloat("g_fSecondColorDecay", object.m_fDecay);
        ConstantFloat("g_fSecondColorBlend", object.m_fDehydration);
    }
    const bool noSnow = (object.m_uiFlags & GraphicObject::kFlagParticle) != 0;
    ConstantFloat("g_fSnowCoverage", noSnow ? 0.0f : object.m_fSnowCoverage * 0.75f);
    ConstantFloat("g_fSnowConstFactor", object.m_fSnowConst - 0.75f);
    ConstantFloat("g_fGlossiness", object.m_fGlossiness);
    ConstantColor("ColorBase", object.m_akColors[kColorBase]);

    // Full or reduced variant; the shadow-map pass shaders are left alone.
    const bool reduced = WantsReducedDetail(system, object, object.m_iAppliedShader);
    const int32 mapped = GetLodShader(static_cast<EShader>(object.m_iAppliedShader), reduced);
    if (mapped != object.m_iAppliedShader && !IsShadowMapPassShader(mapped))
        object.SwitchShaderDetail(reduced);

    const float fade =
        GraphicSystemImpl::DetailFade(object.m_afDistances[GraphicObject::kDistanceDetail], object.m_fViewDistance);
    if (IsFurShader(object.m_iAppliedShader))
        SetFurConstants(object, reduced, fade);
    if (ReadsNBTFade(object.m_iAppliedShader))
        ConstantFloat("g_fNBTValue", fade);

    if (InShadowOrDepthPass(system))
        return;
    const bool shadows = system.m_bShadowsActive && GetGraphicSettings().IsEnabled(kFeatureShadowBit);
    object.SetShadowTexture(shadows ? SHADOWMAPPING()->GetShadowTexture() : GRAPHICDATA()->GetTexture(0).Get());
}
} // namespace

void GraphicSystemImpl::SetConstantTrace(ConstantTrace trace)
{
    s_pfnConstantTrace = trace;
}

void GraphicSystemImpl::SetGlobalConstant(const char* name, uint32 size, const void* data)
{
    if (s_pfnConstantTrace)
        s_pfnConstantTrace(name, size, data);
    NiD3DShaderFactory::SetGlobalShaderConstant(name, size, data);
}

void GraphicSystemImpl::SetShaderConstants(NiCamera* camera, GraphicSystemImpl* system, GraphicObject* object)
{
    if (!system)
        return;
    if (object)
        SetObjectConstants(*system, *object);
    else
        SetFrameConstants(camera, *system);
}

uint32 GraphicSystemImpl::FurPassCount(float distance, float nearDistance, float farDistance, uint32 passes,
                                       uint32 quality)
{
    if (!(distance > nearDistance))
        return passes;
    if (distance > farDistance)
        return 1;
    const uint32 most = std::min(passes, quality);
    if (most <= 1)
        return most;
    // Truncated toward zero; a NaN or a zero span gives the floor of one shell.
    const float share = static_cast<float>(most) * (1.0f - (distance - nearDistance) / (farDistance - nearDistance));
    if (!(share >= 1.0f))
        return 1;
    return std::min(most, static_cast<uint32>(share));
}

float GraphicSystemImpl::DetailFade(float detailDistance, float viewDistance)
{
    const float band = 0.2f * detailDistance;
    if (!(viewDistance > detailDistance - band))
        return 1.0f;
    return std::max(0.0f, (detailDistance - viewDistance) / band);
}

void GraphicSystemImpl::ApplyTextureFilter(uint32 anisotropy, uint32 mode)
{
    // Requested minification and mip filters per mode; magnification follows minification.
    static constexpr uint32 kModeFilters[6][2] = {
        {DeviceCaps::kFilterPoint, DeviceCaps::kFilterNone},   {DeviceCaps::kFilterLinear, DeviceCaps::kFilterNone},
        {DeviceCaps::kFilterLinear, DeviceCaps::kFilterLinear}, {DeviceCaps::kFilterPoint, DeviceCaps::kFilterPoint},
        {DeviceCaps::kFilterPoint, DeviceCaps::kFilterLinear},  {DeviceCaps::kFilterLinear, DeviceCaps::kFilterPoint},
    };
    uint32 minFilter = DeviceCaps::kFilterNone;
    uint32 mipFilter = DeviceCaps::kFilterNone;
    if (anisotropy > 1)
    {
        minFilter = DeviceCaps::kFilterAnisotropic;
        mipFilter = DeviceCaps::kFilterLinear;
    }
    else
    {
        anisotropy = 1;
        if (mode < std::size(kModeFilters))
        {
            minFilter = kModeFilters[mode][0];
            mipFilter = kModeFilters[mode][1];
        }
    }

    GraphicSettings& settings = GetGraphicSettings();
    settings.minFilter = DeviceCaps::GetSupportedFilter(minFilter, DeviceCaps::kStageMin);
    settings.magFilter = DeviceCaps::GetSupportedFilter(minFilter, DeviceCaps::kStageMag);
    settings.mipFilter = DeviceCaps::GetSupportedFilter(mipFilter, DeviceCaps::kStageMip);
    // A device that reports no anisotropy still samples once.
    settings.anisotropy =
        DeviceCaps::IsValid() ? std::max(1u, std::min(anisotropy, DeviceCaps::GetCaps().MaxAnisotropy)) : 1;

    const int32 values[4] = {static_cast<int32>(settings.minFilter), static_cast<int32>(settings.magFilter),
                             static_cast<int32>(settings.mipFilter), static_cast<int32>(settings.anisotropy)};
    static constexpr const char* kNames[4] = {"MIN_FILTERTYPE", "MAG_FILTERTYPE", "MIP_FILTERTYPE", "MAX_ANISOTROPY"};
    for (std::size_t i = 0; i < 4; ++i)
        SetGlobalConstant(kNames[i], 4, &values[i]);
}
