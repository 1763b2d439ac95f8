#pragma once
// The weather AI's host: it carries the simulated weather into the scene weather, the
// grass and the weather sounds, and answers the tick length and the terrain's extent.
// Installed by the application at start-up.
#include "base/ai/AIWeatherHost.h"

class AIWeatherOutlets final : public AIWeatherHost
{
public:
    float GetTerrainExtent() const override;
    void InitSceneDevice() override;
    void SetSceneTemperature(float degrees) override;
    void SetSceneWeather(float weather) override;
    void SetSceneWind(float strength, float direction) override;
    void SetSceneIntensity(float intensity) override;
    void SetScenePrecipitation(bool on) override;
    void SetSceneFlash(bool on, float intensity) override;
    void AddSceneBolt(float x, float y, float x2, float y2, float z2) override;
    void GetSceneSettings(SceneWeatherSettings& out) const override;
    void SetSceneSettings(const SceneWeatherSettings& settings) override;
    bool IsWeatherSoundPlaying(int32 slot) const override;
    void PlayWeatherSound(int32 slot, bool loop, bool keepDuringPause, float volume) override;
    void ReleaseWeatherSound(int32 slot) override;
};
