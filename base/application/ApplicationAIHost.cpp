/*
 * Passes the AI's requests straight on to the global event, terrain, weather, plant and audio
 * systems, keeping nothing itself but the application pointer. Logging and unregistering check
 * that the event system exists; the other calls to a system make no such check, so that system
 * must be up before the AI uses them.
 */
#include "base/application/ApplicationAIHost.h"

#include "base/application/Application.h"
#include "base/application/input/EventSystem.h"
#include "base/application/audio/AudioSystem.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/LightningSystem.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/terrain/TerrainImpl.h"

float ApplicationAIHost::GetSecondsPerTick() const
{
    return EVENTSYSTEM()->GetTickInterval();
}

void ApplicationAIHost::LogAction(const String& text)
{
    // Without an event system the line is dropped, so the AI can log at any point of start-up or
    // shutdown.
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
    // The application's answer is virtual, so a game can replace the stored-path test; a host made
    // without one asks that test directly.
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
    WEATHERSYSTEM()->SetCurrentWeather(weather);
}

void ApplicationAIHost::SetSceneWind(float strength, float direction)
{
    // The plants take the new strength only when the weather system's SetWind returns true;
    // otherwise they keep what they had. The direction goes to the weather alone.
    if (WEATHERSYSTEM()->SetWind(strength, direction))
        PLANTSYSTEM()->SetWindStrength(strength);
}

void ApplicationAIHost::SetSceneIntensity(float intensity)
{
    WEATHERSYSTEM()->SetWeatherIntensity(intensity);
}

void ApplicationAIHost::SetScenePrecipitation(bool on)
{
    WEATHERSYSTEM()->SetPrecipitation(on);
}

void ApplicationAIHost::SetSceneFlash(bool on, float intensity)
{
    WEATHERSYSTEM()->SetLightning(on, intensity);
}

void ApplicationAIHost::AddSceneBolt(float x, float y, float x2, float y2, float z2)
{
    CWeatherSystemImpl* scene = WEATHERSYSTEM();
    // Without a lightning object the bolt is dropped. The caller gives no start height: with a
    // flash height of 900, (10, 20, 30, 40, 5) runs from (10, 20, 900) to (30, 40, 5).
    if (scene->m_pLightning)
        scene->m_pLightning->AddBolt(NiPoint3(x, y, scene->m_fFlashHeight), NiPoint3(x2, y2, z2));
}

void ApplicationAIHost::GetSceneSettings(SceneWeatherSettings& out) const
{
    WEATHERSYSTEM()->GetSceneSettings(out);
}

void ApplicationAIHost::SetSceneSettings(const SceneWeatherSettings& settings)
{
    WEATHERSYSTEM()->ApplySceneSettings(settings);
}

bool ApplicationAIHost::IsWeatherSoundPlaying(int32 slot) const
{
    AudioSystem* audio = AUDIOSYSTEM();
    // Playing and releasing work on handles, so the slot is looked up anew at each call and no
    // handle is kept here.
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
