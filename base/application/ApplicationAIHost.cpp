#include "base/application/ApplicationAIHost.h"

#include <algorithm>

#include "base/application/Application.h"
#include "base/application/input/EventSystem.h"
#include "base/application/audio/AudioSystem.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/LightningSystem.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/WindModifier.h"
#include "base/terrain/TerrainImpl.h"

namespace
{
// The wind modifier pushes particles at this many units per unit of wind strength.
constexpr float kWindModifierSpeedFactor = 160.0f;

void CopyWeatherColor(const float (&from)[3], float (&to)[3])
{
    std::copy(from, from + 3, to);
}
} // namespace

float ApplicationAIHost::GetSecondsPerTick() const
{
    return EVENTSYSTEM()->GetTickInterval();
}

void ApplicationAIHost::LogAction(const String& text)
{
    if (EventSystem::Exists())
        EVENTSYSTEM()->LogAction(text);
}

bool ApplicationAIHost::RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key,
                                         int32 modifier, uint16 interval, uint16 level)
{
    return EVENTSYSTEM()->RegisterCallback(name, callback, type, key, modifier, interval, level);
}

bool ApplicationAIHost::UnregisterCallback(int32 type, const String& name)
{
    // The shutdown releases the collision world after the event system may be gone.
    return EventSystem::Exists() && EVENTSYSTEM()->UnregisterCallback(type, name);
}

bool ApplicationAIHost::HasPath(const GameObjectPtr& object) const
{
    return m_pApplication ? m_pApplication->HasObjectPath(object) : HasStoredPath(object);
}

float ApplicationAIHost::GetTerrainExtent() const
{
    return TERRAINIMPL()->GetWorldSize();
}

void ApplicationAIHost::InitSceneDevice()
{
    WEATHERSYSTEM()->InitDevice();
}

void ApplicationAIHost::SetSceneTemperature(float degrees)
{
    WEATHERSYSTEM()->SetTemperature(degrees);
}

void ApplicationAIHost::SetSceneWeather(float weather)
{
    WEATHERSYSTEM()->m_fCurrentWeather = weather;
}

void ApplicationAIHost::SetSceneWind(float strength, float direction)
{
    CWeatherSystemImpl* scene = WEATHERSYSTEM();
    if (!scene->m_bInitialized)
        return;
    scene->m_fWindStrength = strength;
    scene->m_fWindDirection = direction;
    if (WindModifier* wind = scene->m_spWindModifier.Get())
    {
        wind->m_fSpeed = strength * kWindModifierSpeedFactor;
        wind->m_fAngle = direction;
    }
    PLANTSYSTEM()->m_fWindStrength = strength;
}

void ApplicationAIHost::SetSceneIntensity(float intensity)
{
    WEATHERSYSTEM()->SetWeatherIntensity(intensity);
}

void ApplicationAIHost::SetScenePrecipitation(bool on)
{
    CWeatherSystemImpl* scene = WEATHERSYSTEM();
    if (scene->m_bPrecipitation == on)
        return;
    scene->m_bPrecipitation = on;
    scene->UpdateEmitterActivation();
}

void ApplicationAIHost::SetSceneFlash(bool on, float intensity)
{
    CWeatherSystemImpl* scene = WEATHERSYSTEM();
    scene->m_bLightning = on;
    scene->m_fLightningBrightness = intensity;
}

void ApplicationAIHost::AddSceneBolt(float x, float y, float x2, float y2, float z2)
{
    CWeatherSystemImpl* scene = WEATHERSYSTEM();
    if (scene->m_pLightning)
        scene->m_pLightning->AddBolt(NiPoint3(x, y, scene->m_fFlashHeight), NiPoint3(x2, y2, z2));
}

void ApplicationAIHost::GetSceneSettings(SceneWeatherSettings& out) const
{
    const CWeatherSystemImpl* scene = WEATHERSYSTEM();
    out.fogStartMin = scene->m_fFogStartMin;
    out.fogStartMax = scene->m_fFogStartMax;
    out.fogEndMin = scene->m_fFogEndMin;
    out.fogEndMax = scene->m_fFogEndMax;
    out.fogDensityMin = scene->m_fFogDensityMin;
    out.fogDensityMax = scene->m_fFogDensityMax;
    out.fogMode = scene->m_bFogMode;
    CopyWeatherColor(scene->m_kFogBaseColor, out.fogBaseColor);
    for (int32 i = 0; i < 3; ++i)
    {
        CopyWeatherColor(scene->m_akAmbientColors[i], out.ambientColors[i]);
        CopyWeatherColor(scene->m_akDiffuseColors[i], out.diffuseColors[i]);
    }
}

void ApplicationAIHost::SetSceneSettings(const SceneWeatherSettings& settings)
{
    CWeatherSystemImpl* scene = WEATHERSYSTEM();
    scene->m_fFogStartMin = settings.fogStartMin;
    scene->m_fFogStartMax = settings.fogStartMax;
    scene->m_fFogEndMin = settings.fogEndMin;
    scene->m_fFogEndMax = settings.fogEndMax;
    scene->m_fFogDensityMin = settings.fogDensityMin;
    scene->m_fFogDensityMax = settings.fogDensityMax;
    scene->m_bFogMode = settings.fogMode;
    CopyWeatherColor(settings.fogBaseColor, scene->m_kFogBaseColor);
    for (int32 i = 0; i < 3; ++i)
    {
        CopyWeatherColor(settings.ambientColors[i], scene->m_akAmbientColors[i]);
        CopyWeatherColor(settings.diffuseColors[i], scene->m_akDiffuseColors[i]);
    }
    scene->m_bLightColorsGiven = true;
    scene->ApplyFogMode();
}

bool ApplicationAIHost::IsWeatherSoundPlaying(int32 slot) const
{
    AudioSystem* audio = AUDIOSYSTEM();
    return audio->IsSoundPlaying(audio->GetNamedSoundHandle(slot));
}

void ApplicationAIHost::PlayWeatherSound(int32 slot, bool loop, bool keepDuringPause, float volume)
{
    AUDIOSYSTEM()->PlayNamedSound(slot, loop, keepDuringPause, volume);
}

void ApplicationAIHost::ReleaseWeatherSound(int32 slot)
{
    AudioSystem* audio = AUDIOSYSTEM();
    audio->ReleaseSound(audio->GetNamedSoundHandle(slot));
}
