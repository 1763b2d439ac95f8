#pragma once
// What the weather AI needs of the rooms above it: the event system's tick length, the
// terrain's extent, the scene weather (its fog, light colours, wind, rain, flashes and
// bolts), the grass wind and the weather sounds. The application installs its host at
// start-up and removes it at shutdown; tests install recording doubles.
//
// Without a host a tick is 0.02 s, the terrain has no extent, nothing reaches the scene,
// the grass or the audio, no weather sound plays, and the scene settings read as their
// defaults.
#include "base/utils/Types.h"

// The scene weather's fog and light settings that locations store with the weather.
struct SceneWeatherSettings
{
    float fogStartMin = 0.0f;
    float fogStartMax = 20000.0f;
    float fogEndMin = 4000.0f;
    float fogEndMax = 40000.0f;
    float fogDensityMin = 0.0f;
    float fogDensityMax = 1.0f;
    bool fogMode = false; // linear when set, exponential when not
    float fogBaseColor[3] = {1.0f, 1.0f, 1.0f};
    float ambientColors[3][3] = {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    float diffuseColors[3][3] = {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
};

class AIWeatherHost
{
public:
    virtual ~AIWeatherHost() = default;

    virtual float GetTerrainExtent() const = 0;

    // The scene weather's device part, as after a device reset.
    virtual void InitSceneDevice() = 0;
    virtual void SetSceneTemperature(float degrees) = 0;
    virtual void SetSceneWeather(float weather) = 0;
    // While the scene weather is active: its wind, its wind modifier (strength × 160) and
    // the grass wind.
    virtual void SetSceneWind(float strength, float direction) = 0;
    virtual void SetSceneIntensity(float intensity) = 0;
    // Stores the precipitation flag and switches the emitters when it changes.
    virtual void SetScenePrecipitation(bool on) = 0;
    virtual void SetSceneFlash(bool on, float intensity) = 0;
    // Adds a bolt from (x, y, the scene's bolt height) to (x2, y2, z2) when the scene has
    // lightning.
    virtual void AddSceneBolt(float x, float y, float x2, float y2, float z2) = 0;
    virtual void GetSceneSettings(SceneWeatherSettings& out) const = 0;
    // Also sets the device's fog table mode from fogMode.
    virtual void SetSceneSettings(const SceneWeatherSettings& settings) = 0;

    // Weather sound slots are the audio system's named sounds (0 rain, 2 thunder, 3 near thunder).
    virtual bool IsWeatherSoundPlaying(int32 slot) const = 0;
    virtual void PlayWeatherSound(int32 slot, bool loop, bool keepDuringPause, float volume) = 0;
    virtual void ReleaseWeatherSound(int32 slot) = 0;
};

// A host without a scene: nothing is shown or played, the extent is 0 and the scene
// settings are the defaults. Tools derive from it for the one answer they need.
class NoWeatherHost : public AIWeatherHost
{
public:
    float GetTerrainExtent() const override { return 0.0f; }
    void InitSceneDevice() override {}
    void SetSceneTemperature(float) override {}
    void SetSceneWeather(float) override {}
    void SetSceneWind(float, float) override {}
    void SetSceneIntensity(float) override {}
    void SetScenePrecipitation(bool) override {}
    void SetSceneFlash(bool, float) override {}
    void AddSceneBolt(float, float, float, float, float) override {}
    void GetSceneSettings(SceneWeatherSettings& out) const override { out = SceneWeatherSettings(); }
    void SetSceneSettings(const SceneWeatherSettings&) override {}
    bool IsWeatherSoundPlaying(int32) const override { return false; }
    void PlayWeatherSound(int32, bool, bool, float) override {}
    void ReleaseWeatherSound(int32) override {}
};

void SetAIWeatherHost(AIWeatherHost* host);
// The installed host, or one that answers as written above.
AIWeatherHost& GetAIWeatherHost();
