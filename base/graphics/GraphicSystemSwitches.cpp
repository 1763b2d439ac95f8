// The scene-wide switches kept consistent with the options record and the systems that
// follow them, the underwater colouring of each pass, and the per-location reset.
#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CLensFlareImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/DeepSeaVolumes.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/FrameRateDisplay.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/SceneVisit.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/IndicationSystem.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/PostProcess.h"
#include "base/graphics/ShadowMapping.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/SpriteBatch.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiWireframeProperty.h"

namespace
{
// (60, 160, 200) / 255.
const NiColor kUnderwaterColor(0.2353f, 0.6275f, 0.7843f);
// The shadow map's size when a switch has to make it.
constexpr uint32 kSwitchShadowSize = 2048;

// Changes the bits without asking whether they are allowed, so a caller that turns one on checks
// IsAllowed first. The mask may hold several bits: SetPostProcessFeature clears two in one call.
void SetFeature(uint32 bit, bool on)
{
    GraphicSettings& settings = GetGraphicSettings();
    if (on)
        settings.m_uEnabledFeatures |= bit;
    else
        settings.m_uEnabledFeatures &= ~bit;
}

// Sets an allowed feature to on; false when it is not allowed or already so.
bool SwitchFeature(uint32 bit, bool on)
{
    const GraphicSettings& settings = GetGraphicSettings();
    // A feature that is not allowed cannot be turned off here either. The result tells the caller
    // that the record really changed, so resources are made or released on a transition and not on
    // a repeated call.
    if (!settings.IsAllowed(bit) || settings.IsEnabled(bit) == on)
        return false;
    SetFeature(bit, on);
    return true;
}

// Null for an entry without a graphic object or whose root is not an NiNode; ReattachLights skips
// both kinds.
NiNode* SceneRootOf(const SceneEntry& entry)
{
    return entry.m_pGraphicObject ? NiDynamicCast<NiNode>(entry.m_pGraphicObject->m_spRoot.Get()) : nullptr;
}
} // namespace

void GraphicSystemImpl::SetWireframe(bool on)
{
    // The property holds the state that IsWireframe reports; the ground, the exterior area and the
    // scene objects get copies. Nothing is passed on without the property or when the value stays
    // the same.
    if (!m_spWireframe || m_spWireframe->GetWireframe() == on)
        return;
    m_spWireframe->SetWireframe(on);
    if (GroundViewer::Exists())
        GROUNDVIEWER()->m_bWireFrame = on;
    EXTERIORAREA()->SetWireframe(on);
    ForEachSceneEntry(
        [on](uint32, SceneEntry& entry)
        {
            if (entry.m_pGraphicObject)
                entry.m_pGraphicObject->SetWireframe(on);
        });
}

bool GraphicSystemImpl::IsWireframe() const
{
    return m_spWireframe && m_spWireframe->GetWireframe();
}

bool GraphicSystemImpl::NeedsBackgroundClear() const
{
    // The clear can be left out only when filled sky and ground are drawn: wireframe leaves gaps
    // between its lines, and a hidden ground leaves its part of the picture bare.
    if (IsWireframe() || !IsGroundShown())
        return true;
    return !EXTERIORAREA()->DrawsSkyAndGround();
}

void GraphicSystemImpl::ToggleShadow()
{
    // The option flips even where shadow mapping is not allowed. The wish is then remembered,
    // while the feature bit, the shadow map and the ground stay as they are.
    m_bShadowOption = !m_bShadowOption;
    GraphicSettings& settings = GetGraphicSettings();
    if (!settings.IsAllowed(kFeatureShadowMapping))
        return;
    m_bShadowsActive = m_bShadowOption;
    if (m_bShadowOption)
        settings.m_uEnabledFeatures |= kFeatureShadowMapping;
    else
        settings.m_uEnabledFeatures &= ~kFeatureShadowMapping;
    // The volume light needs the same map. With the option turned off and the volume light on, the
    // value is false || true, so the map stays enabled.
    SHADOWMAPPING()->m_bEnabled = m_bShadowOption || settings.IsEnabled(kFeatureVolumeLight);
    if (GroundViewer::Exists())
        GROUNDVIEWER()->m_bUseShadowMap = m_bShadowOption;
}

void GraphicSystemImpl::ApplyShadowDetail()
{
    if (!m_bShadowOption)
        return;
    ShadowMapping* shadows = SHADOWMAPPING();
    if (GetGraphicSettings().IsAllowed(kFeatureShadowMapping))
    {
        SetFeature(kFeatureShadowMapping, true);
        // The map is made on first need; later calls find it initialized and only enable it.
        if (!shadows->m_bInitialized)
            shadows->Initialize(kSwitchShadowSize);
        shadows->m_bEnabled = true;
        m_bShadowsActive = true;
    }
    else
    {
        // Shadows are wanted but not allowed: they stay inactive, the option is kept, and the map
        // is enabled only as far as the volume light needs it.
        m_bShadowsActive = false;
        shadows->m_bEnabled = GetGraphicSettings().IsEnabled(kFeatureVolumeLight);
    }
}

void GraphicSystemImpl::Toggle3DDrawing()
{
    m_b3DDrawing = !m_b3DDrawing;
    if (NiRenderer* renderer = NiRenderer::GetRenderer())
    {
        // The colour is set ahead of the clear because the clear fills the target with the
        // renderer's current clear colour.
        renderer->SetClearColor(m_b3DDrawing ? NiColor(0.2f, 0.7f, 0.2f) : NiColor(0.2f, 0.2f, 0.2f));
        renderer->ClearTarget(nullptr, NiRenderer::CLEAR_ALL);
    }
    // Only turning off empties the scene; turning drawing on again puts nothing back here.
    if (!m_b3DDrawing)
        RemoveAllObjects();
}

void GraphicSystemImpl::ReattachLights()
{
    // All roots leave every light before any is attached again.
    ForEachSceneEntry(
        [](uint32, SceneEntry& entry)
        {
            if (NiNode* root = SceneRootOf(entry))
                LIGHTSYSTEM()->DetachNodeFromLights(root);
        });
    ForEachSceneEntry(
        [](uint32, SceneEntry& entry)
        {
            if (NiNode* root = SceneRootOf(entry))
            {
                LIGHTSYSTEM()->AttachNodeToLights(root);
                // Comes after the attach, so that the refresh works on the node's new set of
                // lights.
                root->RefreshEffects();
            }
        });
}

void GraphicSystemImpl::ToggleFrameRateView()
{
    // Without the display object the flag does not flip either, so the view never counts as on
    // with nothing to show.
    if (!m_pFrameRate)
        return;
    m_bFrameRateView = !m_bFrameRateView;
    if (!m_bFrameRateView)
    {
        m_pFrameRate->Detach();
        return;
    }
    // The digits' element is made the first time they are wanted.
    if (!m_pFrameRate->IsBuilt())
        m_pFrameRate->Reset(true);
    NiScreenSpaceCamera* screen = GUIGRAPHICSYSTEM()->m_spScreenCamera;
    if (screen)
        m_pFrameRate->AttachTo(screen->GetScreenRoot());
}

void GraphicSystemImpl::SetNormalMapping(bool on)
{
    // The ground viewer is told only when the record changed; a refused or repeated request stops
    // at the first operand.
    if (SwitchFeature(kFeatureNormalMapping, on) && GroundViewer::Exists())
        GROUNDVIEWER()->SetNormalMapMode(on);
}

void GraphicSystemImpl::SetFur(bool on)
{
    SwitchFeature(kFeatureFur, on);
}

void GraphicSystemImpl::SetPostProcessing(bool on)
{
    GraphicSettings& settings = GetGraphicSettings();
    if (!SwitchFeature(kFeaturePostProcessing, on))
        return;
    if (!on)
    {
        // The PostProcess object outlives its resources, so turning the feature on again reuses it
        // and only has to create them anew.
        if (m_pPostProcess)
            m_pPostProcess->ReleaseResources();
        return;
    }
    if (!m_pPostProcess)
        m_pPostProcess = std::make_unique<PostProcess>();
    if (!m_pPostProcess->CreateResources(m_uBlurSize))
    {
        // SwitchFeature has already set the bit. Clearing it keeps the record true to what exists
        // and lets a later request try again instead of being turned away as already on.
        m_pPostProcess.reset();
        SetFeature(kFeaturePostProcessing, false);
        return;
    }
    // The effect flags are copies of the record. They are taken again here because the object may
    // be new and hold none of the earlier choices.
    m_pPostProcess->m_bBlooming = settings.IsEnabled(kFeatureBloom);
    m_pPostProcess->m_bDepthOfField = settings.IsEnabled(kFeatureDepthOfField);
}

void GraphicSystemImpl::SetPostProcessFeature(bool on, int32 effect)
{
    GraphicSettings& settings = GetGraphicSettings();
    if (!m_pPostProcess || !settings.IsEnabled(kFeaturePostProcessing))
        return;
    // The index is the effect argument: 0 bloom, 1 depth of field, 2 volume light.
    static const uint32 kEffectFeatures[] = {kFeatureBloom, kFeatureDepthOfField, kFeatureVolumeLight};
    // An index outside 0 to 2, or an effect that is not allowed, changes no feature, but the two
    // steps below still run and bring the maps in line with the record.
    if (effect >= 0 && effect < 3 && settings.IsAllowed(kEffectFeatures[effect]))
    {
        SetFeature(kEffectFeatures[effect], on);
        if (effect == 0)
            m_pPostProcess->m_bBlooming = on;
        else if (effect == 1)
            m_pPostProcess->m_bDepthOfField = on;
        else
            m_pPostProcess->m_bVolumeLight = m_pPostProcess->m_bVolumeLightShadow = on;
    }

    // 1. The depth map serves depth of field and volume light.
    DepthMap* depth = DEPTHMAP();
    // Either effect keeps the depth map alive: turning depth of field off while the volume light
    // is on does not release it.
    if (settings.IsEnabled(kFeatureDepthOfField) || settings.IsEnabled(kFeatureVolumeLight))
    {
        if (!depth->m_bInitialized)
        {
            auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
            // The map has the renderer's width and height. When it cannot be made, both effects
            // that read it are switched off in the record, so step 2 already sees the volume light
            // as off.
            if (!renderer ||
                !depth->Initialize(static_cast<int32>(renderer->GetWidth()), static_cast<int32>(renderer->GetHeight())))
                SetFeature(kFeatureVolumeLight | kFeatureDepthOfField, false);
        }
        if (depth->m_bInitialized && !depth->m_bNeeded && !m_bSkyDisabled)
            depth->m_bNeeded = true;
    }
    else
        depth->Release();

    // 2. Without shadows the shadow map is drawn for the volume light alone.
    if (settings.IsEnabled(kFeatureShadowMapping))
        return;
    ShadowMapping* shadows = SHADOWMAPPING();
    if (!settings.IsEnabled(kFeatureVolumeLight))
    {
        // Neither shadows nor the volume light want the map any more.
        shadows->m_bEnabled = false;
        return;
    }
    if (!shadows->m_bInitialized)
        shadows->Initialize(kSwitchShadowSize);
    if (shadows->m_bInitialized)
        shadows->m_bEnabled = true;
}

void GraphicSystemImpl::ToggleDebugView()
{
    // The flag reaches beyond the overlays: while it is on, ShowReached puts batched objects into
    // the draw list one by one, and UpdateAttached no longer skips children whose GRAPHIC is off.
    m_bDebugView = !m_bDebugView;
    const bool on = m_bDebugView;
    ForEachSceneEntry(
        [on](uint32, SceneEntry& entry)
        {
            GraphicObject* graphic = entry.m_pGraphicObject;
            if (!graphic)
                return;
            graphic->SetBoundingVolumes(on);
            // Game objects hold no point list yet.
            graphic->SetPolygonMarker(on, nullptr);
            graphic->SetAxes(on);
            graphic->SetPathLine(on);
        });
}

void GraphicSystemImpl::ChangeGlobalDecay(bool up)
{
    // Steps of 0.1 held within 0 to 1: from 0.95, up gives 1.05 and is cut to 1.0.
    m_fGlobalDecay = up ? std::min(m_fGlobalDecay + 0.1f, 1.0f) : std::max(m_fGlobalDecay - 0.1f, 0.0f);
    ForEachSceneEntry(
        [this](uint32, SceneEntry& entry)
        {
            GameObject* object = entry.m_spGameObject.Get();
            // Only objects that already have a DECAY take the value; none is given one. SyncLooks
            // later carries it into the graphic object.
            if (!object || !object->HasVariable<float>(DECAY))
                return;
            object->GetVariable<float>(DECAY) = m_fGlobalDecay;
            object->SetVariableChanged<float>(DECAY);
        });
}

void GraphicSystemImpl::SetSkyDisabled(bool disabled)
{
    // A repeated call leaves the four visibility flags alone, so a value set on one of them
    // elsewhere is not overwritten.
    if (disabled == m_bSkyDisabled)
        return;
    m_bSkyDisabled = disabled;
    CExteriorAreaImpl* exterior = EXTERIORAREA();
    exterior->m_bSkyVisible = !disabled;
    exterior->m_bPanoramaVisible = !disabled;
    exterior->m_bCloudsVisible = !disabled;
    LENSFLARE()->m_bVisible = !disabled;
}

void GraphicSystemImpl::SetRenderMode(uint32 mode)
{
    if (mode == m_uRenderMode)
        return;
    // The exclusive or keeps the bits that differ: old 0101 and new 0110 give 0011. Each system is
    // told only when its own pass begins or ends.
    const uint32 changed = mode ^ m_uRenderMode;
    m_uRenderMode = mode;
    if (changed & kRenderShadowMap)
        FOCUSSYSTEM()->SetShadowMapMode((mode & kRenderShadowMap) != 0);
    if (changed & kRenderDepthMap)
    {
        const bool depth = (mode & kRenderDepthMap) != 0;
        EXTERIORAREA()->m_bDepthMapPassMode = depth;
        if (GroundViewer::Exists())
            GROUNDVIEWER()->m_bDepthMapPassMode = depth;
        // The focus system has one switch for both passes, so the depth pass uses the shadow map
        // mode too.
        FOCUSSYSTEM()->SetShadowMapMode(depth);
        PLANTSYSTEM()->SetDepthMapMode(depth);
    }
}

bool GraphicSystemImpl::ApplyUnderwater(float depth)
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    LightSystemImpl* lights = LIGHTSYSTEM();
    // m_bUnderwater still holds the answer of the last call, which separates entering, staying
    // under and leaving.
    if (depth > 0.0f)
    {
        // Depth 100 gives 0.5, 150 gives 0.75, and 180 or more stays at 0.9.
        const float intensity = m_bUnderwaterFogScaling ? std::clamp(depth * 0.005f, 0.5f, 0.9f) : 1.0f;
        if (!m_bUnderwater)
        {
            lights->m_uiColorSet = 1;
            lights->m_akColorSets[1][0] = kUnderwaterColor;
            lights->m_akColorSets[1][1] = kUnderwaterColor;
            if (m_bUnderwaterFogScaling)
            {
                // Both values are saved before SetWeatherIntensity replaces the intensity; leaving
                // the water puts them back.
                m_fSavedWeatherIntensity = weather->m_fWeatherIntensity;
                m_fSavedCurrentWeather = weather->m_fCurrentWeather;
                weather->SetWeatherIntensity(intensity);
                weather->m_kFogBaseColor[0] = kUnderwaterColor.r;
                weather->m_kFogBaseColor[1] = kUnderwaterColor.g;
                weather->m_kFogBaseColor[2] = kUnderwaterColor.b;
                weather->m_bFogOverride = true;
            }
        }
        else if (m_bUnderwaterFogScaling)
        {
            // The override is lifted for the call and raised again after it, the same order as on
            // entering, where the intensity is set before the override.
            weather->m_bFogOverride = false;
            weather->SetWeatherIntensity(intensity);
            weather->m_bFogOverride = true;
        }
    }
    else if (m_bUnderwater)
    {
        if (m_bUnderwaterFogScaling)
        {
            // The saved weather goes back and the override is lifted before the old intensity is
            // set.
            weather->m_fCurrentWeather = m_fSavedCurrentWeather;
            weather->m_bFogOverride = false;
            weather->SetWeatherIntensity(m_fSavedWeatherIntensity);
        }
        lights->m_uiColorSet = 0;
    }
    // Stored last, because the branches above compare the new depth with the previous state.
    m_bUnderwater = depth > 0.0f;
    return m_bUnderwater;
}

void GraphicSystemImpl::ResetLocationGraphics()
{
    DEEP_SEA_VOLUMES()->ClearVolumes();
    ResetLocationGround();
    if (m_pSpriteBatch)
        m_pSpriteBatch->BeginFrame();
    if (m_pBillboardBatch)
        m_pBillboardBatch->Clear();
    WEATHERSYSTEM()->m_bFogOverride = false;
    m_bMouseGroundPointValid = false;
    m_kMouseGroundPoint = NiPoint3(0.0f, 0.0f, 0.0f);
    // The next ApplyUnderwater with a depth above zero counts as entering, so with fog scaling it
    // saves the new location's weather instead of keeping the old values.
    m_bUnderwater = false;
}
