/*
 * Drives the graphic system's runtime switches and checks what each call leaves behind in the
 * settings, the scene objects and the subsystems. A test usually enters objects through the
 * fixture, writes member state directly to set up a starting point, calls one switch and reads the
 * members back. Many tests repeat a call with an unchanged value, or disturb the result by hand in
 * between, to tell real work from a skipped repeat. The subsystems are reached through global
 * accessors such as WEATHERSYSTEM(), so the order of set-up, switch and teardown matters inside a
 * test.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include <numbers>

#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/FrameRateDisplay.h"
#include "base/graphics/GraphicStatistics.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/PostProcess.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "base/graphics/ShadowMapping.h"
#include "base/graphics/SceneGraphHelpers.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/SpriteBatch.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiLinesData.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiWireframeProperty.h"

namespace renderswitchestest
{
namespace
{
using frametest::FrameTest;
using RenderSwitches = FrameTest;

// The corners span size, 2 * size and 3 * size along x, y and z, so a triangle of size 2 measures
// (2, 4, 6) and a swapped axis shows up at once. The shape comes back as a raw pointer that nobody
// references yet; the caller has to attach it to a parent.
NiTriShape* Triangle(float size)
{
    auto* positions = new NiPoint3[3]{NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(size, 0.0f, 0.0f),
                                      NiPoint3(0.0f, 2.0f * size, 3.0f * size)};
    auto* indices = new uint16[3]{0, 1, 2};
    return new NiTriShape(new NiTriShapeData(3, positions, nullptr, nullptr, nullptr, 0, 0, 1, indices));
}

// Two vertices and no triangles: it raises the mesh and vertex counts of the statistics but must
// leave the triangle count alone. It reaches 1 along x, so it stays inside the bounds of a
// triangle of size 2.
NiLines* Line()
{
    auto* positions = new NiPoint3[2]{NiPoint3(0.0f, 0.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f)};
    return new NiLines(new NiLinesData(2, positions, nullptr, nullptr, 0, 0, nullptr));
}

// A step is 0.1 and the value is held between 0 and 1. Objects that carry the decay variable
// receive the new value; an object without it must not gain one.
TEST_F(RenderSwitches, GlobalDecayStepsStopAtTheEndsAndReachEveryObjectWithDecay)
{
    GameObjectPtr decaying = Make(1);
    decaying->AddVariable<float>("decay", 0.0f);
    GameObjectPtr plain = Make(2);
    Enter(decaying);
    Enter(plain);
    // Starting at 0.95 makes the first step up overshoot: 1.05 is cut to 1.0. The second step up
    // stays there, and the step down then gives 0.9, not 0.95, because the cut part is not
    // remembered.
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
    // The same at the lower end: 0.05 - 0.1 would be negative and becomes 0, and a further step
    // from 0 stays at 0. The exact comparison works because the limit itself is stored, not a
    // rounded difference.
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
    // Clears the flag on the object without telling the system. If the repeated SetWireframe(true)
    // below still walked the objects, the flag would come back.
    object->SetWireframe(false);
    m_system->SetWireframe(true);
    EXPECT_FALSE(object->m_uiFlags & GraphicObject::kFlagWireframe) << "an unchanged switch reaches nobody";
    EXPECT_TRUE(m_system->IsWireframe());
    EXPECT_TRUE(m_system->NeedsBackgroundClear());
    m_system->SetWireframe(false);
    m_system->m_bDrawGround = false;
    EXPECT_TRUE(m_system->NeedsBackgroundClear());
}

// The option records what the user asked for, while the active state also needs the feature to be
// allowed. Toggling without support therefore turns the option on and leaves both the active state
// and the enabled bit off.
TEST_F(RenderSwitches, ShadowToggleFollowsTheOptionOnlyWhereShadowsAreSupported)
{
    for (const bool supported : {false, true})
    {
        GetGraphicSettings().m_uAllowedFeatures = supported ? uint32{kFeatureShadowMapping} : 0u;
        GetGraphicSettings().m_uEnabledFeatures = 0;
        // The toggle flips the option, so it has to start from off in both passes; the first pass
        // leaves it on.
        m_system->m_bShadowOption = false;
        m_system->m_bShadowsActive = false;
        m_system->ToggleShadow();
        EXPECT_TRUE(m_system->m_bShadowOption);
        EXPECT_EQ(m_system->m_bShadowsActive, supported);
        EXPECT_EQ(GetGraphicSettings().IsEnabled(kFeatureShadowMapping), supported);
    }

    // Re-applying the detail follows the same support, and only while the option is on.
    const struct
    {
        bool option;
        uint32 allowed;
        uint32 enabled;
        bool active;
        // Whether the shadow mapping object itself runs, which is wider than active shadows: in
        // the second row shadows are not allowed, yet the enabled volume light keeps the object
        // on.
        bool rendering;
    } details[] = {
        {true, kFeatureShadowMapping, 0, true, true},
        {true, 0, kFeatureVolumeLight, false, true},
        {true, 0, 0, false, false},
        {false, kFeatureShadowMapping, 0, false, false},
    };
    for (const auto& d : details)
    {
        GetGraphicSettings().m_uAllowedFeatures = d.allowed;
        GetGraphicSettings().m_uEnabledFeatures = d.enabled;
        m_system->m_bShadowOption = d.option;
        m_system->m_bShadowsActive = false;
        // Cleared per row, so that a true read after the call was set by ApplyShadowDetail and is
        // not left from the row before.
        SHADOWMAPPING()->m_bEnabled = false;
        m_system->ApplyShadowDetail();
        EXPECT_EQ(m_system->m_bShadowsActive, d.active) << d.option << " " << d.allowed;
        EXPECT_EQ(SHADOWMAPPING()->m_bEnabled, d.rendering) << d.option << " " << d.allowed;
        EXPECT_EQ(GetGraphicSettings().IsEnabled(kFeatureShadowMapping), d.active);
    }
    SHADOWMAPPING()->Destroy();
}

// Follows a dive through changing depths and back up. Going under takes over fog and light
// colours; a depth of 0 or less counts as above water and must bring back the values held before
// the dive.
TEST_F(RenderSwitches, UnderwaterScalesTheFogAndSurfacingRestoresTheWeather)
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    LightSystemImpl* lights = LIGHTSYSTEM();
    weather->m_fWeatherIntensity = 0.3f;
    weather->m_fCurrentWeather = 0.2f;
    // The expected intensities fit depth / 200 held between 0.5 and 0.9: 60 gives 0.3 and is
    // raised to 0.5, 200 gives 1.0 and is cut to 0.9, and 120 gives 0.6 unchanged. The last row
    // surfaces a second time, which must change nothing.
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
        // Moves the current weather away from 0.2 while under water. Saving it on later underwater
        // calls too would keep 0.7, and surfacing would then restore the wrong value.
        if (step.under)
            weather->m_fCurrentWeather = 0.7f;
        EXPECT_FLOAT_EQ(weather->m_fWeatherIntensity, step.intensity) << step.depth;
        EXPECT_EQ(weather->m_bFogOverride, step.under) << step.depth;
        EXPECT_EQ(lights->m_uiColorSet, step.colourSet) << step.depth;
    }
    EXPECT_FLOAT_EQ(weather->m_fCurrentWeather, 0.2f) << "the second value saved when diving";
    // Surfacing selects colour set 0 again but does not wipe the underwater colours, so they can
    // still be read here.
    EXPECT_FLOAT_EQ(lights->m_akColorSets[1][0].g, 0.6275f);
    EXPECT_FLOAT_EQ(weather->m_kFogBaseColor[2], 0.7843f);

    m_system->m_bUnderwaterFogScaling = false;
    EXPECT_TRUE(m_system->ApplyUnderwater(60.0f));
    EXPECT_FLOAT_EQ(weather->m_fWeatherIntensity, 0.3f) << "without fog scaling the weather is left alone";
    m_system->ResetLocationGraphics();
    EXPECT_FALSE(m_system->m_bUnderwater);
}

// Mode 4 turns on the arrow's shadow state alone, mode 8 adds the depth map state of plants,
// exterior area and ground, and mode 1 clears them. Mode 8 comes twice in a row to show that a
// repeat keeps the state.
TEST_F(RenderSwitches, RenderModeTellsTheFocusMarksAndThePlants)
{
    PlantSystemImpl* plants = PLANTSYSTEM();
    // The plant renderer does not exist before Initialize, and the loop dereferences it, hence the
    // asserts.
    ASSERT_TRUE(plants->Initialize());
    ASSERT_NE(plants->m_pRenderer, nullptr);
    const struct
    {
        uint32 mode;
        bool focusShadow;
        bool plantDepth;
    } steps[] = {{4, true, false}, {1, false, false}, {8, true, true}, {8, true, true}, {1, false, false}};
    GROUNDVIEWER();
    // The arrow's shaders follow the pass only while it is shown.
    FOCUSSYSTEM()->m_bShowArrow = true;
    for (const auto& step : steps)
    {
        m_system->SetRenderMode(step.mode);
        EXPECT_EQ(m_system->m_uRenderMode, step.mode);
        EXPECT_EQ(FOCUSSYSTEM()->m_bArrowShadowMode, step.focusShadow) << step.mode;
        EXPECT_EQ(plants->m_pRenderer->m_bDepthMap, step.plantDepth) << step.mode;
        EXPECT_EQ(EXTERIORAREA()->m_bDepthMapPassMode, step.plantDepth) << step.mode;
        EXPECT_EQ(GROUNDVIEWER()->m_bDepthMapPassMode, step.plantDepth) << step.mode;
    }
}

// The alpha and animation choices live in the plant system and are handed to a renderer when one
// is made. Hiding the plants destroys the renderer, so showing them again or changing a kind has
// to build a new one from the kept choices.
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

    // Kept purely to compare identity: an equal address after the repeated calls means that the
    // renderer was not replaced. It dangles once the plants are hidden below.
    const PlantRenderer* made = plants->m_pRenderer.get();
    plants->SetShowPlants(true);
    plants->SetAlphaBlended(true);
    EXPECT_EQ(plants->m_pRenderer.get(), made) << "the same value does not remake the renderer";

    plants->SetShowPlants(false);
    EXPECT_EQ(plants->m_pRenderer, nullptr);
    // With the plants hidden there is no renderer, so drawing, adding an object and reloading
    // shaders must cope with a null one; reloading still reports success.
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
    // Distance from the camera to the nearest caster before the fit.
    float oldNear;
    float oldFar;
    float wantNear;
    // Expected far plane minus near0. The case with equal old planes does not use it and is
    // checked against oldFar + 100.
    float wantFarOverNearest;
    // How far the fit pulls the camera back along -x; 0 where the position must stay.
    float moved;
};

TEST_F(RenderSwitches, ShadowCameraFitsItsPlanesAroundThePassCasters)
{
    GameObjectPtr caster = Make(1, 100.0f);
    GraphicObject* graphic = Enter(caster);
    // Marks the object as drawn in the normal pass, which makes it count for the fit. The end of
    // the test clears the flag again to get a pass without casters.
    graphic->m_uiFlags |= GraphicObject::kFlagDrawnNormal;
    float lo = 0.0f, hi = 0.0f;
    // Measured from the origin along the unit x axis, so lo and hi are world x coordinates and can
    // be used directly to place the camera.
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
    // With near0 at 0.4, the perspective camera stays put and ends with near 1 and far 0.4 + span.
    // The orthographic one moves back 0.6, which puts the nearest caster at distance 1 and the
    // farthest at 0.4 + span + 0.6. In the last case near and far would both be 10, so far becomes
    // 110.
    for (const ShadowFit& c : cases)
    {
        NiRefPtr<NiCamera> light = new NiCamera;
        const float start = lo - c.near0;
        light->SetTranslate(NiPoint3(start, 0.0f, 0.0f));
        light->SetViewFrustum(NiViewFrustum(-1.0f, 1.0f, 1.0f, -1.0f, c.oldNear, c.oldFar, c.ortho));
        // Brings the world transform up to date with the translation before the fit. There is no
        // second update before the world location is read below, so FitShadowCamera has to leave
        // it current itself.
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

// Size and statistics walk the same model but treat culling differently: a culled shape is left
// out of the size, yet it is still counted as a mesh.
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
    EXPECT_FALSE(m_system->HasAnimationSequence(1, 0)) << "not an animated actor";
    // The cast is unchecked and relies on the fixture's model having a node as its root.
    auto* root = static_cast<NiNode*>(graphic->m_spRoot.Get());
    NiRefPtr<NiNode> culledNode = new NiNode;
    culledNode->SetAppCulled(true);
    NiTriShape* culledShape = Triangle(50.0f);
    culledShape->SetAppCulled(true);
    root->AttachChild(culledNode, true);
    root->AttachChild(culledShape, true);
    // Differs from the (-10000, ...) answer for an unknown id. The value fits an empty box whose
    // maximum starts at -10000 and minimum at 10000: -10000 - 10000 = -20000. Callers can thus
    // meet two different negative sizes.
    EXPECT_EQ(m_system->GetObjectSize(1), NiPoint3(-20000.0f, -20000.0f, -20000.0f)) << "all geometry culled";

    culledNode->AttachChild(Triangle(2.0f), true);
    culledNode->AttachChild(Line(), true);
    // The culled triangle of size 50 would have made this (50, 100, 150). The culling flag of the
    // parent node is not passed down, so the triangle of size 2 sets the result.
    EXPECT_EQ(m_system->GetObjectSize(1), NiPoint3(2.0f, 4.0f, 6.0f)) << "below a culled node still counts";

    m_system->GetStatistics(record);
    EXPECT_EQ(record.m_uiNumGraphObjs, 1u);
    EXPECT_EQ(record.m_uiNumGraphic, 1u);
    // The culled triangle, the small triangle and the line: 3 meshes, 1 + 1 + 0 triangles and 3 +
    // 3 + 2 = 8 vertices. The texture entry that survived the empty scene is gone, as a scene with
    // content replaces the record's figures.
    EXPECT_EQ(record.m_uiNumMeshes, 3u) << "culled or not, triangles and lines";
    EXPECT_EQ(record.m_uiNumTris, 2u) << "lines carry no triangles";
    EXPECT_EQ(record.m_uiNumVerts, 8u);
    EXPECT_TRUE(record.m_kTextureUse.empty());
}

// A switch may set its enabled bit only if the same bit is allowed; a refused request leaves the
// bit off without any other sign.
TEST_F(RenderSwitches, FeatureSwitchesTakeOnlyAllowedFeatures)
{
    GraphicSettings& settings = GetGraphicSettings();
    GROUNDVIEWER();
    const struct
    {
        // A pointer to the setter, so one loop body serves both switches; it is called through the
        // raw system pointer with ->*.
        void (GraphicSystemImpl::*set)(bool);
        uint32 bit;
    } switches[] = {{&GraphicSystemImpl::SetNormalMapping, kFeatureNormalMapping},
                    {&GraphicSystemImpl::SetFur, kFeatureFur}};
    for (const auto& s : switches)
    {
        settings.m_uAllowedFeatures = 0;
        settings.m_uEnabledFeatures = 0;
        (m_system.get()->*s.set)(true);
        EXPECT_FALSE(settings.IsEnabled(s.bit)) << "not allowed: " << s.bit;
        settings.m_uAllowedFeatures = s.bit;
        (m_system.get()->*s.set)(true);
        EXPECT_TRUE(settings.IsEnabled(s.bit)) << s.bit;
        (m_system.get()->*s.set)(false);
        EXPECT_FALSE(settings.IsEnabled(s.bit)) << s.bit;
    }

    // The ground's normal maps follow a change, and only a change.
    settings.m_uAllowedFeatures = kFeatureNormalMapping;
    m_system->SetNormalMapping(true);
    EXPECT_TRUE(GROUNDVIEWER()->IsNormalMapMode());
    // Puts the ground out of step with the setting on purpose. The repeated SetNormalMapping(true)
    // sees no change and must not correct it.
    GROUNDVIEWER()->SetNormalMapMode(false);
    m_system->SetNormalMapping(true);
    EXPECT_FALSE(GROUNDVIEWER()->IsNormalMapMode());

    // Post-processing made on: its effects take the enabled bits; off keeps the object.
    // Without a renderer its targets cannot be made: the object goes and the option is off.
    settings.m_uAllowedFeatures = 0;
    m_system->SetPostProcessing(true);
    EXPECT_FALSE(settings.IsEnabled(kFeaturePostProcessing)) << "not allowed";
    settings.m_uAllowedFeatures = kFeaturePostProcessing | kFeatureBloom;
    settings.m_uEnabledFeatures = kFeatureBloom;
    m_system->SetPostProcessing(true);
    EXPECT_EQ(m_system->m_pPostProcess, nullptr);
    EXPECT_FALSE(settings.IsEnabled(kFeaturePostProcessing));
    // The profile has to be in place before Create. With a renderer present the same
    // SetPostProcessing call now succeeds, and the bloom bit set earlier decides which effect
    // starts on.
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
    ASSERT_TRUE(renderer);
    m_system->SetPostProcessing(true);
    ASSERT_NE(m_system->m_pPostProcess, nullptr);
    EXPECT_TRUE(m_system->m_pPostProcess->m_bReady);
    EXPECT_TRUE(m_system->m_pPostProcess->m_bBlooming);
    EXPECT_FALSE(m_system->m_pPostProcess->m_bDepthOfField);
    // Effect 0 is tied to the bloom bit, and the change reaches the live object as well as the
    // settings.
    m_system->SetPostProcessFeature(false, 0);
    EXPECT_FALSE(settings.IsEnabled(kFeatureBloom));
    EXPECT_FALSE(m_system->m_pPostProcess->m_bBlooming);
    m_system->SetPostProcessing(false);
    EXPECT_FALSE(settings.IsEnabled(kFeaturePostProcessing));
    EXPECT_NE(m_system->m_pPostProcess, nullptr);
    m_system->SetPostProcessFeature(true, 0);
    EXPECT_FALSE(settings.IsEnabled(kFeatureBloom)) << "no effect while post-processing is off";
    // The local renderer reference ends with this body, before the fixture's system does, so the
    // post-processing object is released while the renderer is still held.
    m_system->m_pPostProcess.reset();
}

// Three view toggles that must take back what they put up: overlay flags and bounding box on the
// objects, the frame rate element on the GUI screen, and the scene itself.
TEST_F(RenderSwitches, DebugViewFrameRateViewAnd3DDrawingReachWhatTheyShow)
{
    GraphicObject* object = Enter(Make(1));
    m_system->ToggleDebugView();
    EXPECT_TRUE(m_system->m_bDebugView);
    const uint32 overlays = GraphicObject::kFlagBoundingVolumes | GraphicObject::kFlagAxes | GraphicObject::kFlagPathLine;
    EXPECT_EQ(object->m_uiFlags & overlays, overlays);
    EXPECT_NE(object->m_spBoundingBox, nullptr);
    m_system->ToggleDebugView();
    EXPECT_EQ(object->m_uiFlags & overlays, 0u);
    EXPECT_EQ(object->m_spBoundingBox, nullptr);

    // Without the element nothing flips; with it the element hangs on the GUI's screen.
    m_system->ToggleFrameRateView();
    EXPECT_FALSE(m_system->m_bFrameRateView);
    ASSERT_TRUE(GUIGRAPHICSYSTEM()->Initialize());
    NiNode* screen = GUIGRAPHICSYSTEM()->m_spScreenCamera->GetScreenRoot();
    m_system->m_pFrameRate = std::make_unique<FrameRateDisplay>();
    EXPECT_FALSE(m_system->m_pFrameRate->IsBuilt());
    m_system->ToggleFrameRateView();
    ASSERT_TRUE(m_system->m_pFrameRate->IsBuilt()) << "built when first shown";
    EXPECT_EQ(m_system->m_pFrameRate->GetElement()->GetParent(), screen);
    m_system->ToggleFrameRateView();
    EXPECT_EQ(m_system->m_pFrameRate->GetElement()->GetParent(), nullptr);
    EXPECT_EQ(screen->GetChildCount(), 0u);
    // The display goes before the GUI system whose screen it was attached to.
    m_system->m_pFrameRate.reset();
    GUIGRAPHICSYSTEM()->Destroy();

    // Drawing off gives up the scene; on again leaves it empty.
    m_system->Toggle3DDrawing();
    EXPECT_FALSE(m_system->m_b3DDrawing);
    // The entered object leaves the table here, so the raw object pointer from the top is not used
    // from this point on.
    EXPECT_EQ(m_system->GetSceneTable().GetCount(), 0u);
    m_system->Toggle3DDrawing();
    EXPECT_TRUE(m_system->m_b3DDrawing);
}

TEST_F(RenderSwitches, FrameRateFiguresAndMemoryEstimate)
{
    GraphicStatistics record;
    Enter(Make(1));
    m_system->m_pFrameRate = std::make_unique<FrameRateDisplay>();
    m_system->GetStatistics(record);
    EXPECT_EQ(record.m_fAverageFrameRate, 0.0f) << "no frame counted";
    EXPECT_EQ(record.m_fLowestFrameRate, 0.0f);
    EXPECT_EQ(record.m_uiShownFrameRate, 0u) << "no rate shown yet";
    // Frames of 0.1, 0.2 and 0.1 s after the first tick.
    for (const float t : {2.0f, 2.1f, 2.3f, 2.4f})
        m_system->m_pFrameRate->TickAt(t);
    m_system->GetStatistics(record);
    // The first tick just sets the starting time. Three frames in 0.4 s give 3 / 0.4 = 7.5;
    // averaging the single rates 10, 5 and 10 would give 8.33. The lowest rate is 1 / 0.2 = 5 and
    // the highest 1 / 0.1 = 10.
    EXPECT_NEAR(record.m_fAverageFrameRate, 7.5f, 1e-3f);
    EXPECT_NEAR(record.m_fLowestFrameRate, 5.0f, 1e-3f) << "the longest frame";
    EXPECT_NEAR(record.m_fHighestFrameRate, 10.0f, 1e-3f) << "the shortest frame";
    EXPECT_EQ(record.m_uiBytesTextureGUI, 0u) << "no host, no GUI";
    EXPECT_EQ(record.m_uiBytesTextureRT, 0u) << "no maps made";

    // One entry, frame rate, wireframe, billboard batch, the ten icon ids and post-processing;
    // no pickers, no sorter, no sprite repository.
    m_system->m_spWireframe = new NiWireframeProperty;
    m_system->m_pBillboardBatch = std::make_unique<BillboardBatch>(nullptr);
    m_system->ResolveObjectIcons();
    // Adds up to 2064. Making the post-processing object below changes the last term from 52 to
    // 104, for 2116. The terms are fixed figures, so a change to the estimate of one part has to
    // be repeated here in both sums.
    EXPECT_EQ(m_system->GetMemoryUsage(), 1408u + 276u + 164u + 32u + (56u + 56u) + 20u + 52u);
    m_system->m_pPostProcess = std::make_unique<PostProcess>();
    EXPECT_EQ(m_system->GetMemoryUsage(), 1408u + 276u + 164u + 32u + (56u + 56u) + 20u + 104u);
}

TEST_F(RenderSwitches, DebugMarkerIsAnArrowTurnedAboutUpright)
{
    // A null parent must be accepted: there is nothing to attach the marker to, and the call has
    // to return without using it.
    m_system->AddDebugMarker(nullptr, NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, 1.0f, 0.0f, 0.0f);
    NiRefPtr<NiNode> parent = new NiNode;
    m_system->AddDebugMarker(parent, NiPoint3(10.0f, 20.0f, 30.0f), std::numbers::pi_v<float> / 2.0f, 1.0f, 0.5f,
                             0.25f);
    ASSERT_EQ(parent->GetChildCount(), 1u);
    auto* node = NiDynamicCast<NiNode>(parent->GetAt(0));
    ASSERT_NE(node, nullptr);
    auto* lines = NiDynamicCast<NiLines>(node->GetAt(0));
    ASSERT_NE(lines, nullptr);
    const NiGeometryData* data = lines->GetModelData();
    // Asserted before the arrays are indexed, as the checks below read up to vertex and colour 9.
    ASSERT_EQ(data->GetVertexCount(), 10u);
    EXPECT_EQ(data->GetVertices()[1], NiPoint3(150.0f, 0.0f, 4.0f)) << "the shaft's tip";
    EXPECT_EQ(data->GetVertices()[6], NiPoint3(0.0f, 0.0f, -18.5f));
    EXPECT_EQ(data->GetColors()[9].a, 0.0f);
    EXPECT_EQ(data->GetColors()[9].g, 0.5f);
    // World placements are computed by the update; without it the node's position and rotation
    // would not be in the placement read next.
    parent->Update(0.0f);
    // A quarter turn, as the engine turns about z, points the shaft along -y.
    const NiPoint3 tip = node->GetWorldPlacement().Apply(data->GetVertices()[1]);
    // The tip (150, 0, 4) turns to (0, -150, 4), and adding the marker's position (10, 20, 30)
    // gives (10, -130, 34). The height is unaffected because the turn is about z.
    EXPECT_NEAR(tip.x, 10.0f, 1e-3f);
    EXPECT_NEAR(tip.y, -130.0f, 1e-3f);
    EXPECT_NEAR(tip.z, 34.0f, 1e-3f);
}

// Each piece of state is first set to something other than its reset value, so an empty batch, a
// cleared point and a dropped fog override can come only from the reset.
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
