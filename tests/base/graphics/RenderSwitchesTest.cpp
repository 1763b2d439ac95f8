#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GraphicStatistics.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/SceneGraphHelpers.h"
#include "base/graphics/SpriteBatch.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiLinesData.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiWireframeProperty.h"

namespace renderswitchestest
{
namespace
{
using frametest::FrameTest;
using RenderSwitches = FrameTest;

NiTriShape* Triangle(float size)
{
    auto* positions = new NiPoint3[3]{NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(size, 0.0f, 0.0f),
                                      NiPoint3(0.0f, 2.0f * size, 3.0f * size)};
    auto* indices = new uint16[3]{0, 1, 2};
    return new NiTriShape(new NiTriShapeData(3, positions, nullptr, nullptr, nullptr, 0, 0, 1, indices));
}

NiLines* Line()
{
    auto* positions = new NiPoint3[2]{NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f)};
    return new NiLines(new NiLinesData(2, positions, nullptr, nullptr, 0, 0, nullptr));
}

TEST_F(RenderSwitches, GlobalDecayStepsStopAtTheEndsAndReachEveryObjectWithDecay)
{
    GameObjectPtr decaying = Make(1);
    decaying->AddVariable<float>("decay", 0.0f);
    GameObjectPtr plain = Make(2);
    Enter(decaying);
    Enter(plain);
    m_system->m_fGlobalDecay = 0.95f;
    const struct
    {
        bool up;
        float decay;
    } steps[] = {{true, 1.0f}, {true, 1.0f}, {false, 0.9f}};
    for (const auto& step : steps)
    {
        m_system->ChangeGlobalDecay(step.up);
        EXPECT_FLOAT_EQ(m_system->m_fGlobalDecay, step.decay);
        EXPECT_FLOAT_EQ(decaying->GetVariable<float>(DECAY), step.decay);
    }
    m_system->m_fGlobalDecay = 0.05f;
    m_system->ChangeGlobalDecay(false);
    m_system->ChangeGlobalDecay(false);
    EXPECT_EQ(m_system->m_fGlobalDecay, 0.0f);
    EXPECT_FALSE(plain->HasVariable<float>(DECAY));
}

TEST_F(RenderSwitches, WireframeTwiceDoesTheWorkOnceAndDecidesTheBackgroundClear)
{
    GraphicObject* object = Enter(Make(1));
    m_system->m_spWireframe = new NiWireframeProperty;
    EXPECT_TRUE(m_system->NeedsBackgroundClear()) << "the exterior area draws no sky yet";
    m_system->SetWireframe(true);
    EXPECT_TRUE(object->m_uiFlags & GraphicObject::kFlagWireframe);
    object->SetWireframe(false);
    m_system->SetWireframe(true);
    EXPECT_FALSE(object->m_uiFlags & GraphicObject::kFlagWireframe) << "an unchanged switch reaches nobody";
    EXPECT_TRUE(m_system->IsWireframe());
    EXPECT_TRUE(m_system->NeedsBackgroundClear());
    m_system->SetWireframe(false);
    m_system->m_bDrawGround = false;
    EXPECT_TRUE(m_system->NeedsBackgroundClear());
}

TEST_F(RenderSwitches, ShadowToggleFollowsTheOptionOnlyWhereShadowsAreSupported)
{
    for (const bool supported : {false, true})
    {
        GetGraphicSettings().m_uAllowedFeatures = supported ? uint32{kFeatureShadowMapping} : 0u;
        GetGraphicSettings().m_uEnabledFeatures = 0;
        m_system->m_bShadowOption = false;
        m_system->m_bShadowsActive = false;
        m_system->ToggleShadow();
        EXPECT_TRUE(m_system->m_bShadowOption);
        EXPECT_EQ(m_system->m_bShadowsActive, supported);
        EXPECT_EQ(GetGraphicSettings().IsEnabled(kFeatureShadowMapping), supported);
    }
}

TEST_F(RenderSwitches, UnderwaterScalesTheFogAndSurfacingRestoresTheWeather)
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    LightSystemImpl* lights = LIGHTSYSTEM();
    weather->m_fWeatherIntensity = 0.3f;
    weather->m_fCurrentWeather = 0.2f;
    const struct
    {
        float depth;
        bool under;
        float intensity;
        uint32 colourSet;
    } steps[] = {
        {60.0f, true, 0.5f, 1}, {200.0f, true, 0.9f, 1}, {120.0f, true, 0.6f, 1}, {-5.0f, false, 0.3f, 0},
        {0.0f, false, 0.3f, 0},
    };
    for (const auto& step : steps)
    {
        EXPECT_EQ(m_system->ApplyUnderwater(step.depth), step.under) << step.depth;
        if (step.under)
            weather->m_fCurrentWeather = 0.7f;
        EXPECT_FLOAT_EQ(weather->m_fWeatherIntensity, step.intensity) << step.depth;
        EXPECT_EQ(weather->m_bFogOverride, step.under) << step.depth;
        EXPECT_EQ(lights->m_uiColorSet, step.colourSet) << step.depth;
    }
    EXPECT_FLOAT_EQ(weather->m_fCurrentWeather, 0.2f) << "the second value saved when diving";
    EXPECT_FLOAT_EQ(lights->m_akColorSets[1][0].g, 0.6275f);
    EXPECT_FLOAT_EQ(weather->m_kFogBaseColor[2], 0.7843f);

    m_system->m_bUnderwaterFogScaling = false;
    EXPECT_TRUE(m_system->ApplyUnderwater(60.0f));
    EXPECT_FLOAT_EQ(weather->m_fWeatherIntensity, 0.3f) << "without fog scaling the weather is left alone";
    m_system->ResetLocationGraphics();
    EXPECT_FALSE(m_system->m_bUnderwater);
}

TEST_F(RenderSwitches, RenderModeTellsTheFocusMarksAndThePlants)
{
    PlantSystemImpl* plants = PLANTSYSTEM();
    ASSERT_TRUE(plants->Initialize());
    ASSERT_NE(plants->m_pRenderer, nullptr);
    const struct
    {
        uint32 mode;
        bool focusShadow;
        bool plantDepth;
    } steps[] = {{4, true, false}, {1, false, false}, {8, true, true}, {8, true, true}, {1, false, false}};
    for (const auto& step : steps)
    {
        m_system->SetRenderMode(step.mode);
        EXPECT_EQ(m_system->m_uRenderMode, step.mode);
        EXPECT_EQ(FOCUSSYSTEM()->m_bShadowMapMode, step.focusShadow) << step.mode;
        EXPECT_EQ(plants->m_pRenderer->m_bDepthMap, step.plantDepth) << step.mode;
    }
}

TEST_F(RenderSwitches, PlantRendererKindsFollowTheSwitches)
{
    PlantSystemImpl* plants = PLANTSYSTEM();
    // Before initialisation the choices are only kept.
    plants->SetAlphaBlended(true);
    plants->SetShowPlants(false);
    EXPECT_EQ(plants->m_pRenderer, nullptr);
    plants->SetShowPlants(true);
    plants->m_bAnimated = true;
    ASSERT_TRUE(plants->Initialize());
    ASSERT_NE(plants->m_pRenderer, nullptr);
    EXPECT_TRUE(plants->m_pRenderer->m_bAlphaBlended);
    EXPECT_TRUE(plants->m_pRenderer->m_bAnimated);

    const PlantRenderer* made = plants->m_pRenderer.get();
    plants->SetShowPlants(true);
    plants->SetAlphaBlended(true);
    EXPECT_EQ(plants->m_pRenderer.get(), made) << "the same value does not remake the renderer";

    plants->SetShowPlants(false);
    EXPECT_EQ(plants->m_pRenderer, nullptr);
    plants->DrawPlants(nullptr, false);
    plants->AddObject(7);
    EXPECT_TRUE(plants->ReloadShaders());

    // A kind changed while hidden shows the plants again.
    plants->SetAlphaBlended(false);
    EXPECT_TRUE(plants->m_bShowPlants);
    ASSERT_NE(plants->m_pRenderer, nullptr);
    EXPECT_FALSE(plants->m_pRenderer->m_bAlphaBlended);
    plants->Shutdown();
    EXPECT_EQ(plants->m_pRenderer, nullptr);
    EXPECT_FALSE(plants->m_bInitialized);
}

// The shadow camera looks along +x from where the nearest caster's extent begins at near0.
struct ShadowFit
{
    bool ortho;
    float near0;
    float oldNear;
    float oldFar;
    float wantNear;
    float wantFarOverNearest;
    float moved;
};

TEST_F(RenderSwitches, ShadowCameraFitsItsPlanesAroundThePassCasters)
{
    GameObjectPtr caster = Make(1, 100.0f);
    GraphicObject* graphic = Enter(caster);
    graphic->m_uiFlags |= GraphicObject::kFlagDrawnNormal;
    float lo = 0.0f, hi = 0.0f;
    GetObjectDepthExtent(caster, NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 0.0f), lo, hi);
    const float span = hi - lo;
    ASSERT_GT(span, 0.0f);

    const ShadowFit cases[] = {
        // nearest 0.4: perspective near 1, far at the farthest extent.
        {false, 0.4f, 0.1f, 5000.0f, 1.0f, span, 0.0f},
        // nearest 0.4: orthographic moves back 0.6, far + 0.6.
        {true, 0.4f, 0.1f, 5000.0f, 1.0f, span + 0.6f, 0.6f},
        // an old far nearer than the objects: kept, and pushed 100 beyond equal planes.
        {false, 10.0f, 10.0f, 10.0f, 10.0f, 100.0f, 0.0f},
    };
    for (const ShadowFit& c : cases)
    {
        NiRefPtr<NiCamera> light = new NiCamera;
        const float start = lo - c.near0;
        light->SetTranslate(NiPoint3(start, 0.0f, 0.0f));
        light->SetViewFrustum(NiViewFrustum(-1.0f, 1.0f, 1.0f, -1.0f, c.oldNear, c.oldFar, c.ortho));
        light->Update(0.0f);
        m_system->FitShadowCamera(light);
        const NiViewFrustum& fitted = light->GetViewFrustum();
        EXPECT_NEAR(fitted.m_fNear, c.wantNear, 1e-3f) << c.ortho << " " << c.near0;
        if (c.oldFar == c.oldNear)
            EXPECT_NEAR(fitted.m_fFar, c.oldFar + 100.0f, 1e-3f);
        else
            EXPECT_NEAR(fitted.m_fFar, c.near0 + c.wantFarOverNearest, 1e-3f) << c.ortho;
        EXPECT_NEAR(light->GetWorldLocation().x, start - c.moved, 1e-3f);
    }

    // Nothing drawn in the pass: the camera is left as it was, not turned inside out.
    graphic->m_uiFlags &= ~GraphicObject::kFlagDrawnNormal;
    NiRefPtr<NiCamera> light = new NiCamera;
    light->SetViewFrustum(NiViewFrustum(-1.0f, 1.0f, 1.0f, -1.0f, 2.0f, 300.0f, false));
    light->Update(0.0f);
    m_system->FitShadowCamera(light);
    EXPECT_EQ(light->GetViewFrustum().m_fNear, 2.0f);
    EXPECT_EQ(light->GetViewFrustum().m_fFar, 300.0f);
}

TEST_F(RenderSwitches, ObjectSizeAndStatisticsCountTheModel)
{
    GraphicStatistics record;
    record.m_uiNumTris = 77;
    record.m_kTextureUse[u"kept"] = TextureUseRecord{};
    m_system->GetStatistics(record);
    EXPECT_EQ(record.m_uiNumTris, 77u) << "an empty scene leaves the record as it was";
    EXPECT_EQ(record.m_kTextureUse.size(), 1u);

    const NiPoint3 none(-10000.0f, -10000.0f, -10000.0f);
    EXPECT_EQ(m_system->GetObjectSize(5), none);

    GraphicObject* graphic = Enter(Make(1));
    auto* root = static_cast<NiNode*>(graphic->m_spRoot.Get());
    NiRefPtr<NiNode> culledNode = new NiNode;
    culledNode->SetAppCulled(true);
    NiTriShape* culledShape = Triangle(50.0f);
    culledShape->SetAppCulled(true);
    root->AttachChild(culledNode, true);
    root->AttachChild(culledShape, true);
    EXPECT_EQ(m_system->GetObjectSize(1), NiPoint3(-20000.0f, -20000.0f, -20000.0f)) << "all geometry culled";

    culledNode->AttachChild(Triangle(2.0f), true);
    culledNode->AttachChild(Line(), true);
    EXPECT_EQ(m_system->GetObjectSize(1), NiPoint3(2.0f, 4.0f, 6.0f)) << "below a culled node still counts";

    m_system->GetStatistics(record);
    EXPECT_EQ(record.m_uiNumGraphObjs, 1u);
    EXPECT_EQ(record.m_uiNumGraphic, 1u);
    EXPECT_EQ(record.m_uiNumMeshes, 3u) << "culled or not, triangles and lines";
    EXPECT_EQ(record.m_uiNumTris, 2u) << "lines carry no triangles";
    EXPECT_EQ(record.m_uiNumVerts, 8u);
    EXPECT_TRUE(record.m_kTextureUse.empty());
}

TEST_F(RenderSwitches, LocationResetEmptiesTheBatchAndForgetsTheGroundPoint)
{
    m_system->m_pSpriteBatch = std::make_unique<SpriteBatch>();
    m_system->m_pSpriteBatch->AddSprite(BatchSprite{});
    m_system->m_bMouseGroundPointValid = true;
    m_system->m_kMouseGroundPoint = NiPoint3(1.0f, 2.0f, 3.0f);
    WEATHERSYSTEM()->m_bFogOverride = true;
    m_system->ResetLocationGraphics();
    EXPECT_TRUE(m_system->m_pSpriteBatch->m_kSprites.empty());
    EXPECT_FALSE(m_system->m_bMouseGroundPointValid);
    EXPECT_EQ(m_system->m_kMouseGroundPoint, NiPoint3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(WEATHERSYSTEM()->m_bFogOverride);
}
} // namespace
} // namespace renderswitchestest
