#include "base/ai/AIWeatherHost.h"

namespace
{
class NoWeatherHost final : public AIWeatherHost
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

NoWeatherHost g_noWeatherHost;
AIWeatherHost* g_pWeatherHost = nullptr;
} // namespace

void SetAIWeatherHost(AIWeatherHost* host)
{
    g_pWeatherHost = host;
}

AIWeatherHost& GetAIWeatherHost()
{
    return g_pWeatherHost ? *g_pWeatherHost : g_noWeatherHost;
}
