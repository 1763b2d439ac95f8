#pragma once
// The AI's host in the running application: the event system's tick, action lines and
// handlers; the simulated weather carried into the scene weather, the grass and the
// weather sounds; and the game's answer whether an actor walks a path.
#include "base/ai/AIHost.h"

class Application;

class ApplicationAIHost final : public AIHost
{
public:
    // Without an application, paths are the stored ones.
    explicit ApplicationAIHost(const Application* application = nullptr) : m_pApplication(application) {}

    float GetSecondsPerTick() const override;
    void LogAction(const String& text) override;
    bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                          uint16 interval, uint16 level) override;
    bool UnregisterCallback(int32 type, const String& name) override;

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

    bool HasPath(const GameObjectPtr& object) const override;

private:
    const Application* m_pApplication;
};
