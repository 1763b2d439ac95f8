#pragma once
// The simulated weather of the current location: the weather value (0 clear .. 1 worst),
// temperature, wind, fog, rain and short thunderstorms. It follows a seasonal wave over the
// game date's year, or a list of weathers with durations from a weather settings entry,
// and pushes its results into the scene weather, the grass and the weather sounds through
// the installed AI host. Its settings travel with each location ("weatheroptions").
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

// Index into the table of range values.
enum WeatherValue : int32
{
    WeatherMaxFog = 0,
    WeatherMaxTemp,
    WeatherMaxWeather,
    WeatherMaxWind,
    WeatherMinFog,
    WeatherMinTemp,
    WeatherMinWeather,
    WeatherMinWind,
    WeatherValueCount
};

// One weather of the list: its value and how many game days it lasts.
struct WeatherEntry
{
    float m_fWeather = 0.0f;
    int32 m_iDuration = 0;
};

class CAIWeatherSystemImpl : public Singleton<CAIWeatherSystemImpl>
{
public:
    // The scene device, the defaults, then weather and temperature jump to new targets.
    bool Initialize();
    void SetDefaults();
    bool Load(XMLFile& file);
    bool Save(XMLFile& file);
    void ImportWeatherFile(bool announce, const WString& path);
    void ChooseNextWeather(uint32 ticks);

    // One AI tick of the day cycle: the temperature and weather updates on their
    // intervals (both on the first tick), the storm on every tick.
    void Step();
    bool UpdateTemperature();
    bool UpdateWeather();
    bool UpdateThunderstorm();
    void UpdateSeasonalTarget();
    void UpdateWind(float seconds);
    void UpdateRainSound();
    void ApplyWeatherNow();
    // The weather held at one value: its range's least and greatest are both it.
    void HoldWeather(float weather)
    {
        m_afValues[WeatherMinWeather] = weather;
        m_afValues[WeatherMaxWeather] = weather;
    }
    // Every range at once, in the order of WeatherValue.
    void SetRanges(const float (&values)[WeatherValueCount]);
    // 0 very seldom .. 4 very often.
    void SetRainFrequency(int32 frequency) { m_iRainFrequency = frequency; }

    // 0 clear .. 7; 4 and 6 are the freezing forms of 3 and 5.
    int32 GetWeatherKind() const;
    // The key a range value is stored under; empty outside the table.
    static WString GetValueName(int32 index);

    float m_afValues[WeatherValueCount] = {};
    int32 m_iRainFrequency = 2;
    float m_fCurrentTemperature = 1.0f;
    float m_fTargetTemperature = 0.0f;
    void SetCurrentWeather(float weather) { m_fCurrentWeather = weather; }
    float m_fCurrentWeather = 0.0f;
    float m_fTargetWeather = 0.0f;
    float m_fWindStrength = 0.4f;
    float m_fWindDirection = 0.0f; // radians, kept in [0, 2 pi)
    float m_fFog = 0.2f;
    float m_fRain = 0.0f;
    int32 m_iTemperatureInterval = 500; // AI ticks
    int32 m_iWeatherInterval = 100;     // AI ticks
    bool m_bEnabled = true;
    bool m_bThunderPlayed = false;
    bool m_bFlashActive = false;
    int32 m_iLightningFrequency = 5; // a storm starts with chance 1 in (this × 100) per tick
    float m_fStormStartTime = 0.0f;  // seconds
    float m_fFlashIntensity = 0.0f;
    int32 m_iTickCounter = 0;
    STDvector<WeatherEntry> m_WeatherList;
    int64 m_iWeatherTimeRemaining = 0; // AI ticks
    uint32 m_uCurrentListIndex = ~0u;  // all bits set without a settings file
    WString m_sWeatherSettingsFile;
    float m_fMaxWeatherChangePerDay = 1.0f;
    float m_fMaxTemperatureChangePerDay = 1.0f;

    // One set for the whole process.
    static inline bool s_bStormRunning = false;
    static inline bool s_bBoltSpawned = false;
    static inline bool s_bNearBolt = false;

private:
    void EndStorm();
    void SpawnBolt();
    float DrawTemperature() const;
};

CAIWeatherSystemImpl* AIWEATHERSYSTEM();
