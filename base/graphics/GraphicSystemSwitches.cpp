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
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/IndicationSystem.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/ShadowMapping.h"
#include "base/graphics/SpriteBatch.h"
#include "engine/main/NiWireframeProperty.h"

namespace
{
// (60, 160, 200) / 255.
const NiColor kUnderwaterColor(0.2353f, 0.6275f, 0.7843f);
} // namespace

void GraphicSystemImpl::ForEachSceneEntry(void (*visit)(SceneEntry& entry, void* context), void* context)
{
    for (NiHashMap::Pos pos = m_SceneTable.GetFirstPos(); pos;)
    {
        uint32 id = 0;
        SceneEntry* entry = nullptr;
        m_SceneTable.GetNext(pos, id, entry);
        if (entry)
            visit(*entry, context);
    }
}

void GraphicSystemImpl::SetWireframe(bool on)
{
    if (!m_spWireframe || m_spWireframe->GetWireframe() == on)
        return;
    m_spWireframe->SetWireframe(on);
    if (GroundViewer::Exists())
        GROUNDVIEWER()->m_bWireFrame = on;
    ForEachSceneEntry(
        [](SceneEntry& entry, void* context) {
            if (entry.m_pGraphicObject)
                entry.m_pGraphicObject->SetWireframe(*static_cast<bool*>(context));
        },
        &on);
}

bool GraphicSystemImpl::IsWireframe() const
{
    return m_spWireframe && m_spWireframe->GetWireframe();
}

bool GraphicSystemImpl::NeedsBackgroundClear() const
{
    if (IsWireframe() || !m_bDrawGround)
        return true;
    return !EXTERIORAREA()->DrawsSkyAndGround();
}

void GraphicSystemImpl::ToggleShadow()
{
    m_bShadowOption = !m_bShadowOption;
    GraphicSettings& settings = GetGraphicSettings();
    if (!settings.IsAllowed(kFeatureShadowMapping))
        return;
    m_bShadowsActive = m_bShadowOption;
    if (m_bShadowOption)
        settings.m_uEnabledFeatures |= kFeatureShadowMapping;
    else
        settings.m_uEnabledFeatures &= ~kFeatureShadowMapping;
    SHADOWMAPPING()->m_bEnabled = m_bShadowOption || settings.IsEnabled(kFeatureVolumeLight);
    if (GroundViewer::Exists())
        GROUNDVIEWER()->m_bUseShadowMap = m_bShadowOption;
}

void GraphicSystemImpl::ChangeGlobalDecay(bool up)
{
    m_fGlobalDecay = up ? std::min(m_fGlobalDecay + 0.1f, 1.0f) : std::max(m_fGlobalDecay - 0.1f, 0.0f);
    ForEachSceneEntry(
        [](SceneEntry& entry, void* context) {
            GameObject* object = entry.m_spGameObject.Get();
            if (!object || !object->HasVariable<float>(DECAY))
                return;
            object->GetVariable<float>(DECAY) = *static_cast<float*>(context);
            object->SetVariableChanged<float>(DECAY);
        },
        &m_fGlobalDecay);
}

void GraphicSystemImpl::SetSkyDisabled(bool disabled)
{
    if (disabled == m_bSkyDisabled)
        return;
    m_bSkyDisabled = disabled;
    LENSFLARE()->m_bDraw = !disabled;
}

void GraphicSystemImpl::SetRenderMode(uint32 mode)
{
    if (mode == m_uRenderMode)
        return;
    const uint32 changed = mode ^ m_uRenderMode;
    m_uRenderMode = mode;
    if (changed & kRenderShadowMap)
        FOCUSSYSTEM()->SetShadowMapMode((mode & kRenderShadowMap) != 0);
    if (changed & kRenderDepthMap)
    {
        const bool depth = (mode & kRenderDepthMap) != 0;
        FOCUSSYSTEM()->SetShadowMapMode(depth);
        if (PLANTSYSTEM()->m_pRenderer)
            PLANTSYSTEM()->m_pRenderer->SetDepthMapMode(depth);
    }
}

bool GraphicSystemImpl::ApplyUnderwater(float depth)
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    LightSystemImpl* lights = LIGHTSYSTEM();
    if (depth > 0.0f)
    {
        const float intensity = m_bUnderwaterFogScaling ? std::clamp(depth * 0.005f, 0.5f, 0.9f) : 1.0f;
        if (!m_bUnderwater)
        {
            lights->m_uiColorSet = 1;
            lights->m_akColorSets[1][0] = kUnderwaterColor;
            lights->m_akColorSets[1][1] = kUnderwaterColor;
            if (m_bUnderwaterFogScaling)
            {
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
            weather->m_bFogOverride = false;
            weather->SetWeatherIntensity(intensity);
            weather->m_bFogOverride = true;
        }
    }
    else if (m_bUnderwater)
    {
        if (m_bUnderwaterFogScaling)
        {
            weather->m_fCurrentWeather = m_fSavedCurrentWeather;
            weather->m_bFogOverride = false;
            weather->SetWeatherIntensity(m_fSavedWeatherIntensity);
        }
        lights->m_uiColorSet = 0;
    }
    m_bUnderwater = depth > 0.0f;
    return m_bUnderwater;
}

void GraphicSystemImpl::ResetLocationGraphics()
{
    DEEP_SEA_VOLUMES()->ClearVolumes();
    ResetLocationGround();
    if (m_pSpriteBatch)
        m_pSpriteBatch->BeginFrame();
    WEATHERSYSTEM()->m_bFogOverride = false;
    m_bMouseGroundPointValid = false;
    m_kMouseGroundPoint = NiPoint3(0.0f, 0.0f, 0.0f);
    m_bUnderwater = false;
}
