/*
 * Turns scene lights into Direct3D fixed-function lights and render states. SetState decides from
 * the texturing and vertex colour properties whether lighting is on and where material colours
 * come from, then passes the effect list to ApplyLights, which sends new or changed lights and
 * switches the others off. A light that is not ambient gets one record, reachable both through
 * m_kRecords and through the light's renderer data; those switched on also stand in m_kEnabled.
 * Ambient lights are only summed into one render state.
 */
#include "engine/dx9renderer/NiDX9LightManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "engine/dx9renderer/NiD3DStateCache.h"
#include "engine/main/NiDirectionalLight.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiSpotLight.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiVertexColorProperty.h"

namespace
{
// Below this dimmer a light counts as absent.
constexpr float kDarkDimmer = 0.01f;

// D3DLIGHT9 has no field for a dimmer, so it is multiplied into the colours.
D3DCOLORVALUE Dimmed(const NiColor& color, float dimmer)
{
    D3DCOLORVALUE value;
    value.r = color.r * dimmer;
    value.g = color.g * dimmer;
    value.b = color.b * dimmer;
    value.a = 0.0f;
    return value;
}

D3DVECTOR Vector(const NiPoint3& point)
{
    D3DVECTOR value;
    value.x = point.x;
    value.y = point.y;
    value.z = point.z;
    return value;
}

// A summed channel as a colour byte: beyond the range (either side) is full.
std::uint32_t AmbientChannel(float sum)
{
    const float scaled = sum * 255.0f;
    // The negated test also catches NaN, which would otherwise reach the integer conversion. A sum
    // of 0.5 gives 127.5 and is cut to 127; 1.2 gives 306 and becomes 255.
    if (!(scaled >= 0.0f) || scaled > 255.0f)
        return 255;
    return static_cast<std::uint32_t>(scaled);
}
} // namespace

NiDX9LightManager::NiDX9LightManager(NiD3DStateCache* renderState, IDirect3DDevice9* device)
    : m_spRenderState(renderState)
{
    if (device)
        device->AddRef();
    m_pkDevice.reset(device);
    ResetStates();
}

NiDX9LightManager::~NiDX9LightManager()
{
    // The lights may outlive the manager, so their pointers are cleared before the records are
    // deleted.
    for (auto& [light, record] : m_kRecords)
    {
        if (record->m_pkLight)
            record->m_pkLight->SetRendererData(nullptr);
        delete record;
    }
}

// Brings the record's D3DLIGHT9 up to date with its light. True means the device has not seen the
// new values yet and the caller must call SetLight.
bool NiDX9LightManager::Rebuild(Record& record)
{
    NiLight& light = *record.m_pkLight;
    if (record.m_uiRevision == light.GetRevisionID())
        return false;
    record.m_uiRevision = light.GetRevisionID();
    D3DLIGHT9& value = record.m_kD3DLight;
    // Starting from zero keeps fields that this kind of light does not set from carrying old
    // values.
    value = D3DLIGHT9();
    switch (light.GetEffectType())
    {
    case NiDynamicEffect::DIRECTIONAL_LIGHT:
        value.Type = D3DLIGHT_DIRECTIONAL;
        value.Direction = Vector(static_cast<NiDirectionalLight&>(light).GetWorldDirection());
        break;
    case NiDynamicEffect::POINT_LIGHT:
    case NiDynamicEffect::SPOT_LIGHT:
    {
        // A spot light is first filled in as a point light, for its position and attenuation; the
        // block below then changes the type and adds the cone.
        const auto& point = static_cast<NiPointLight&>(light);
        value.Type = D3DLIGHT_POINT;
        value.Position = Vector(point.GetWorldTranslate());
        value.Attenuation0 = point.GetConstantAttenuation();
        value.Attenuation1 = point.GetLinearAttenuation();
        value.Attenuation2 = point.GetQuadraticAttenuation();
        // This is the largest range Direct3D 9 accepts, so in practice the attenuation factors
        // alone decide how far the light reaches.
        value.Range = std::sqrt(FLT_MAX);
        if (light.GetEffectType() == NiDynamicEffect::SPOT_LIGHT)
        {
            const auto& spot = static_cast<NiSpotLight&>(light);
            value.Type = D3DLIGHT_SPOT;
            value.Direction = Vector(spot.GetWorldDirection());
            // A zero inner cone makes the light fall off right from its axis. Phi is the whole
            // outer cone in radians: a stored angle of 45 gives 45 * pi / 90 = pi / 2, a cone of
            // 90 degrees, so the stored angle is measured from the axis.
            value.Theta = 0.0f;
            // The angle is kept in degrees as the files store it.
            value.Phi = spot.GetSpotAngle() * std::numbers::pi_v<float> / 90.0f;
            value.Falloff = spot.GetSpotExponent();
        }
        break;
    }
    default:
        break;
    }
    const float dimmer = light.GetDimmer();
    value.Ambient = Dimmed(light.GetAmbientColor(), dimmer);
    value.Diffuse = Dimmed(light.GetDiffuseColor(), dimmer);
    value.Specular = Dimmed(light.GetSpecularColor(), dimmer);
    return true;
}

void NiDX9LightManager::SetMaterialSources(std::uint32_t emissive, std::uint32_t ambientDiffuse)
{
    m_spRenderState->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, emissive);
    m_spRenderState->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, ambientDiffuse);
    m_spRenderState->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, ambientDiffuse);
}

// Either property may be null. Without a vertex colour property, the material sources and
// m_bLightsInUse stay as the previous call left them.
void NiDX9LightManager::SetState(const NiDynamicEffectState* effects, const NiTexturingProperty* texturing,
                                 const NiVertexColorProperty* vertexColor)
{
    if (!m_spRenderState)
        return;
    if (texturing)
    {
        m_uiApplyMode = texturing->GetApplyMode();
        const NiTexturingProperty::Map* base = texturing->GetBaseMap();
        // A texture that replaces the colour leaves nothing to light.
        if (base && base->GetTexture() && m_uiApplyMode == 0)
        {
            // Leaving here skips ApplyLights and keeps the remembered effects, so the device's
            // lights still match them when a later call turns lighting on again.
            m_spRenderState->SetRenderState(D3DRS_LIGHTING, 0);
            return;
        }
    }
    if (vertexColor)
    {
        const std::uint32_t source = vertexColor->GetSourceMode();
        if (vertexColor->GetLightingMode() == NiVertexColorProperty::LIGHTING_E_A_D)
        {
            // The three material source states are written only when the mode differs from the
            // last one applied.
            if (source != m_uiSourceMode)
            {
                switch (source)
                {
                case NiVertexColorProperty::SOURCE_IGNORE:
                    SetMaterialSources(D3DMCS_MATERIAL, D3DMCS_MATERIAL);
                    break;
                case NiVertexColorProperty::SOURCE_EMISSIVE:
                    SetMaterialSources(D3DMCS_COLOR1, D3DMCS_MATERIAL);
                    break;
                case NiVertexColorProperty::SOURCE_AMB_DIFF:
                    SetMaterialSources(D3DMCS_MATERIAL, D3DMCS_COLOR1);
                    break;
                default:
                    break;
                }
                m_uiSourceMode = source;
            }
            m_bLightsInUse = true;
        }
        else if (vertexColor->GetLightingMode() == NiVertexColorProperty::LIGHTING_E)
        {
            // Emissive vertex colours alone: the device's lighting adds nothing.
            if (source == NiVertexColorProperty::SOURCE_EMISSIVE)
            {
                m_spRenderState->SetRenderState(D3DRS_LIGHTING, 0);
                return;
            }
            // Lighting stays on here, but ApplyLights will switch off all device lights and set
            // the ambient colour to black, which leaves the material's emissive part.
            m_bLightsInUse = false;
            // An earlier call may have left vertex colours as the emissive source. They are put
            // back to the material, and the mode to 0, the same pairing ResetStates uses.
            if (m_uiSourceMode == NiVertexColorProperty::SOURCE_EMISSIVE)
            {
                SetMaterialSources(D3DMCS_MATERIAL, D3DMCS_MATERIAL);
                m_uiSourceMode = 0;
            }
        }
    }
    m_spRenderState->SetRenderState(D3DRS_LIGHTING, 1);
    // This compares the address of the effect state, not its contents. BeginFrame and RemoveLight
    // clear the remembered address so that the next non-null state is applied in full.
    if (effects == m_pkLastEffects && m_bLightsInUse == m_bLastLightsInUse)
        return;
    ApplyLights(effects);
    m_pkLastEffects = effects;
    m_bLastLightsInUse = m_bLightsInUse;
}

void NiDX9LightManager::ApplyLights(const NiDynamicEffectState* effects)
{
    // Each enabled light is marked as a candidate for switching off; the loop below takes the mark
    // from those still wanted, and the last loop switches off the rest. Lights common to two lists
    // thus cause no LightEnable calls.
    for (Record* record : m_kEnabled)
        record->m_bUnmarked = true;

    NiColor ambient(0.0f, 0.0f, 0.0f);
    // When lights are not in use or there is no effect state, nothing is unmarked, so all enabled
    // lights go off and the ambient colour becomes black.
    if (m_bLightsInUse && effects)
        for (const NiDynamicEffectState::Item* item = effects->GetLightList(); item; item = item->m_pkNext)
        {
            auto* light = static_cast<NiLight*>(item->m_pkEffect);
            // A skipped light keeps its mark, so one that was on until now is switched off at the
            // end.
            if (!light || !light->GetSwitch() || light->GetDimmer() < kDarkDimmer)
                continue;
            if (light->GetEffectType() == NiDynamicEffect::AMBIENT_LIGHT)
            {
                const NiColor added = light->GetAmbientColor() * light->GetDimmer();
                ambient = NiColor(ambient.r + added.r, ambient.g + added.g, ambient.b + added.b);
                continue;
            }
            auto* record = static_cast<Record*>(light->GetRendererData());
            if (!record)
            {
                // The light's own index serves as its Direct3D light index, and it stays the same
                // for the life of the record.
                record = new Record{light, D3DLIGHT9(), 0, light->GetIndex(), false, false};
                Rebuild(*record);
                m_kRecords[light] = record;
                light->SetRendererData(record);
                m_pkDevice->SetLight(record->m_uiIndex, &record->m_kD3DLight);
            }
            else if (Rebuild(*record))
                m_pkDevice->SetLight(record->m_uiIndex, &record->m_kD3DLight);
            // The test keeps a record from entering m_kEnabled twice.
            if (!record->m_bEnabled)
            {
                m_pkDevice->LightEnable(record->m_uiIndex, true);
                record->m_bEnabled = true;
                m_kEnabled.insert(m_kEnabled.begin(), record);
            }
            record->m_bUnmarked = false;
        }

    for (auto at = m_kEnabled.begin(); at != m_kEnabled.end();)
        if ((*at)->m_bUnmarked)
        {
            m_pkDevice->LightEnable((*at)->m_uiIndex, false);
            (*at)->m_bEnabled = false;
            at = m_kEnabled.erase(at);
        }
        else
            ++at;

    // The channels are packed as opaque ARGB: sums of 0.5, 0.25 and 0 become 127, 63 and 0, which
    // gives 0xFF7F3F00.
    const std::uint32_t color = 0xFF000000u | AmbientChannel(ambient.r) << 16 | AmbientChannel(ambient.g) << 8 |
                                AmbientChannel(ambient.b);
    m_spRenderState->SetRenderState(D3DRS_AMBIENT, color);
}

// Leaves m_kEnabled alone, because BeginFrame calls this while walking that list; the callers
// remove the entry themselves.
void NiDX9LightManager::Disable(Record& record)
{
    if (record.m_bEnabled && m_pkDevice)
        m_pkDevice->LightEnable(record.m_uiIndex, false);
    record.m_bEnabled = false;
}

// Starts the frame with no light enabled. The records are kept, so an unchanged light only has to
// be enabled again, without another SetLight.
void NiDX9LightManager::BeginFrame()
{
    for (Record* record : m_kEnabled)
        Disable(*record);
    m_kEnabled.clear();
    m_pkLastEffects = nullptr;
}

// Deletes the record after undoing the links to it, except the one in m_kRecords: ReleaseAll calls
// this while walking that map, so removing the entry is left to the caller.
void NiDX9LightManager::Forget(Record* record)
{
    Disable(*record);
    std::erase(m_kEnabled, record);
    if (record->m_pkLight)
        record->m_pkLight->SetRendererData(nullptr);
    delete record;
}

void NiDX9LightManager::RemoveLight(NiLight* light)
{
    if (!light)
        return;
    auto found = m_kRecords.find(light);
    auto* record = static_cast<Record*>(light->GetRendererData());
    if (found != m_kRecords.end())
    {
        record = found->second;
        // The entry goes before Forget deletes the record, so the map never holds a dangling
        // pointer.
        m_kRecords.erase(found);
    }
    if (record)
        Forget(record);
    // A state that listed the light may be freed and its address reused.
    m_pkLastEffects = nullptr;
}

void NiDX9LightManager::ReleaseAll()
{
    for (auto& [light, record] : m_kRecords)
        Forget(record);
    m_kRecords.clear();
    m_kEnabled.clear();
}

// Writes the device states and the remembered values together. SetState skips work by comparing
// with the remembered values, so they must describe what the device really has.
void NiDX9LightManager::ResetStates()
{
    if (m_spRenderState)
    {
        m_spRenderState->SetRenderState(D3DRS_AMBIENT, 0);
        m_spRenderState->SetRenderState(D3DRS_LIGHTING, 0);
        SetMaterialSources(D3DMCS_MATERIAL, D3DMCS_MATERIAL);
    }
    m_uiApplyMode = 0;
    m_bLightsInUse = false;
    m_uiSourceMode = 0;
    m_pkLastEffects = nullptr;
    m_bLastLightsInUse = false;
}

// When the light has no record the answer is false, and index and enabled are left untouched.
bool NiDX9LightManager::GetLightSlot(const NiLight* light, std::uint32_t& index, bool& enabled) const
{
    auto found = m_kRecords.find(light);
    if (found == m_kRecords.end())
        return false;
    index = found->second->m_uiIndex;
    enabled = found->second->m_bEnabled;
    return true;
}
