/*
 * Steers a weather value and a temperature in limited steps toward targets, and derives fog, wind,
 * rain and lightning from them. The ranges in m_afValues come from the defaults, a settings entry,
 * a location's block or SetRanges, and ChooseNextWeather narrows the weather range to one list
 * entry while it lasts. UpdateSeasonalTarget turns range and date into a target, which the
 * periodic updates approach before they push the results to AIHost. The ranges must therefore be
 * filled before a target is worked out, and an AIHost must be in place before Initialize. Load and
 * Save walk the same key tables, so their names and order of ranges agree.
 */
#include "base/ai/CAIWeatherSystemImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/ai/AITime.h"
#include "base/ai/AIHost.h"
#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "base/utils/SimRandom.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"

namespace
{
constexpr float kWeatherTwoPi = 2.0f * std::numbers::pi_v<float>;

// The row number is the WeatherValue, so rows and enum must be changed together. The key is also
// the name in saved locations and settings entries: renaming one makes old data fall back.
struct WeatherValueRow
{
    const char* key;
    float fallback;
};
// In WeatherValue order. "maxwind" stays 0: no executable of ours asks for wind.
constexpr WeatherValueRow kWeatherValueRows[WeatherValueCount] = {
    {"maxfog", 0.01f}, {"maxtemp", 20.0f},  {"maxweather", 0.0f}, {"maxwind", 0.0f},
    {"minfog", 0.01f}, {"mintemp", 20.0f}, {"minweather", 0.0f}, {"minwind", 0.0f},
};

// cycles is the number of waves in a year, and exponent narrows their peaks. Halfway up a wave
// (0.5), exponent 1 leaves 0.5, 1.7 gives about 0.31 and 7 about 0.008, so high exponents mean
// long clear spells with short bad ones.
struct SeasonWave
{
    double cycles;
    double exponent;
};
// By rain frequency; any other frequency takes row 2.
constexpr SeasonWave kSeasonWaves[5] = {{4, 64}, {6, 28}, {12, 7}, {24, 1.7}, {36, 1}};

float WeatherMix(float a, float b, float f)
{
    // f is not clamped: 0 gives a, 1 gives b, and a value outside 0..1 runs past the ends.
    return (1.0f - f) * a + f * b;
}

// Moves current toward target by at most step, landing exactly on the target.
float WeatherApproach(float current, float target, float step)
{
    // With step 0.1, going from 0.5 toward 0.55 gives 0.55 and toward 0.9 gives 0.6. Landing
    // exactly matters because the callers compare current and target with != to see whether there
    // is anything left to do.
    if (target >= current)
        return target <= current + step ? target : current + step;
    return target >= current - step ? target : current - step;
}

// A missing key leaves out untouched, which is how ImportWeatherFile keeps the defaults for
// whatever an entry does not define.
template <class T>
bool ReadWeatherKey(const GameObjectPtr& object, const char* key, T& out)
{
    if (!object->HasVariable<T>(key))
        return false;
    out = object->GetVariable<T>(key);
    return true;
}

// 0xRRGGBB to channels of 0..1 and back, truncating.
void UnpackWeatherColor(int32 packed, float (&rgb)[3])
{
    // The shifts are 16, 8 and 0, so red comes first: 0xBFBFBF gives 191 / 255, about 0.75, in all
    // three channels.
    for (int32 i = 0; i < 3; ++i)
        rgb[i] = static_cast<float>((packed >> (16 - 8 * i)) & 0xFF) / 255.0f;
}

int32 PackWeatherColor(const float (&rgb)[3])
{
    // Channels are expected within 0..1. The mask keeps the low eight bits, so a larger value
    // would wrap instead of saturating, but it could not spill into the neighbouring channel.
    int32 packed = 0;
    for (int32 i = 0; i < 3; ++i)
        packed |= (static_cast<int32>(rgb[i] * 255.0f) & 0xFF) << (16 - 8 * i);
    return packed;
}

// The member pointer ties a key to its scene field, so a fog setting added as a row here is both
// loaded and saved.
struct WeatherFogRow
{
    const char* key;
    float SceneWeatherSettings::*field;
    float fallback;
};
constexpr WeatherFogRow kWeatherFogRows[] = {
    {"fogstartmin", &SceneWeatherSettings::fogStartMin, 0.0f},
    {"fogstartmax", &SceneWeatherSettings::fogStartMax, 20000.0f},
    {"fogendmin", &SceneWeatherSettings::fogEndMin, 4000.0f},
    {"fogendmax", &SceneWeatherSettings::fogEndMax, 40000.0f},
    {"fogdensitymin", &SceneWeatherSettings::fogDensityMin, 0.0f},
    {"fogdensitymax", &SceneWeatherSettings::fogDensityMax, 1.0f},
};

// The member pointer picks the ambient or diffuse table and index its row: 0 for the min colour, 1
// for mid, 2 for max.
struct WeatherColorRow
{
    const char* key;
    float (SceneWeatherSettings::*colors)[3][3];
    int32 index;
    int32 fallback;
};
constexpr WeatherColorRow kWeatherColorRows[] = {
    {"minambientcolor", &SceneWeatherSettings::ambientColors, 0, 0xFFFFFF},
    {"midambientcolor", &SceneWeatherSettings::ambientColors, 1, 0xBFBFBF},
    {"maxambientcolor", &SceneWeatherSettings::ambientColors, 2, 0x7F7F7F},
    {"mindiffusecolor", &SceneWeatherSettings::diffuseColors, 0, 0xFFFFFF},
    {"middiffusecolor", &SceneWeatherSettings::diffuseColors, 1, 0xBFBFBF},
    {"maxdiffusecolor", &SceneWeatherSettings::diffuseColors, 2, 0x7F7F7F},
};

// The fallback is returned explicitly on a failed read, so the result does not depend on what the
// read left in value.
template <class T>
T ReadWeatherOption(XMLFile& file, const char* key, T fallback)
{
    T value = fallback;
    if (!file.Read<T>(key, &value, true))
        return fallback;
    return value;
}

ErrorLog* WeatherLog(int32 line)
{
    return ErrorAt(u"AIWeatherSystem", line);
}
} // namespace

// --- set-up ----------------------------------------------------------------------------------

bool CAIWeatherSystemImpl::Initialize()
{
    AIHost::Get()->InitSceneDevice();
    SetDefaults();
    ApplyWeatherNow();
    return true;
}

// Resets the ranges, the list and the scene, but not the current weather and temperature fields.
// Initialize follows it with ApplyWeatherNow, and Load sets those fields itself further down.
void CAIWeatherSystemImpl::SetDefaults()
{
    for (int32 i = 0; i < WeatherValueCount; ++i)
        m_afValues[i] = kWeatherValueRows[i].fallback;
    AIHost& host = *AIHost::Get();
    host.SetSceneTemperature(20.0f);
    host.SetSceneWeather(0.0f);
    host.SetSceneWind(0.0f, 0.0f);
    host.SetSceneIntensity(0.01f);
    m_sWeatherSettingsFile.clear();
    m_WeatherList.clear();
    // No settings file: no entry of the list, as a load of such a file leaves it.
    m_uCurrentListIndex = ~0u;
    m_iWeatherTimeRemaining = 0;
    ChooseNextWeather(0);
}

// The draw is the mixing factor between the two ends of the range, so equal ends, such as the
// default 20 and 20, hold the temperature steady.
float CAIWeatherSystemImpl::DrawTemperature() const
{
    const float u = static_cast<float>(MTRAND()->Rand());
    return WeatherMix(m_afValues[WeatherMinTemp], m_afValues[WeatherMaxTemp], u);
}

// Jumps to the targets without the per-day limits of the periodic updates. The seasonal target has
// to be renewed first, since the current weather is copied from it.
void CAIWeatherSystemImpl::ApplyWeatherNow()
{
    UpdateSeasonalTarget();
    m_fCurrentWeather = m_fTargetWeather;
    AIHost::Get()->SetSceneWeather(m_fCurrentWeather);
    m_fTargetTemperature = m_fCurrentTemperature = DrawTemperature();
    AIHost::Get()->SetSceneTemperature(m_fCurrentTemperature);
}

// --- the weather list ------------------------------------------------------------------------

void CAIWeatherSystemImpl::ChooseNextWeather(uint32 ticks)
{
    // Called with 0 this takes no time off and merely picks a weather if none is still running.
    m_iWeatherTimeRemaining -= ticks;
    if (m_iWeatherTimeRemaining > 0 || m_WeatherList.empty())
        return;
    // Entries without a positive duration are never chosen. The count also protects the draw
    // below, which would not end if no entry qualified.
    const int32 viable = static_cast<int32>(std::count_if(m_WeatherList.begin(), m_WeatherList.end(),
                                                          [](const WeatherEntry& e) { return e.m_iDuration > 0; }));
    WeatherLog(__LINE__)->ConsoleFormat(u"AIWeatherSystem: Number of viable weather types: #", viable);
    if (viable < 1)
        return;
    const int32 last = static_cast<int32>(m_WeatherList.size()) - 1;
    uint32 index = 0;
    // Draws again until the entry has a duration and differs from the current one. With a single
    // viable entry the repeat test is off, and with two or more another one exists, so a fitting
    // entry can always be found. The index ~0u matches no entry, so a first choice is
    // unrestricted.
    do
        index = static_cast<uint32>(MTRAND()->RandIntRange(0, last));
    while (m_WeatherList[index].m_iDuration < 1 || (index == m_uCurrentListIndex && viable > 1));
    WeatherLog(__LINE__)->ConsoleFormat(u"AIWeatherSystem: Index next weather: #", index);
    const WeatherEntry& entry = m_WeatherList[index];
    m_uCurrentListIndex = index;
    // Widened before the multiplication so that long durations do not overflow 32 bits. The new
    // time replaces the old remainder: if 50 ticks were left and 100 were taken off, the missing
    // 50 are not charged to the new weather.
    m_iWeatherTimeRemaining = static_cast<int64>(entry.m_iDuration) * GLOBALDATE()->GetTicksPerDay();
    // With both ends equal the seasonal wave has nothing to vary, so the target stays at this
    // entry's value until the next choice.
    m_afValues[WeatherMinWeather] = m_afValues[WeatherMaxWeather] = entry.m_fWeather;
}

// Starts from the defaults, so an entry that cannot be found leaves an empty list and an empty
// m_sWeatherSettingsFile, which Load tests afterwards. Load passes announce as false because it
// restores the saved entry and remaining time itself; with true a weather is chosen at once.
void CAIWeatherSystemImpl::ImportWeatherFile(bool announce, const WString& path)
{
    SetDefaults();
    // A path such as Data\Weather\Rainy.xml becomes folder data\weather and name rainy. The
    // extension is looked for after the last slash, so a dot in a folder name cuts nothing off.
    const WString lower = ToLowerAZ(path);
    const std::size_t slash = lower.find_last_of(u"\\/");
    const WString folder = slash == WString::npos ? WString() : lower.substr(0, slash);
    WString name = slash == WString::npos ? lower : lower.substr(slash + 1);
    const std::size_t dot = name.find_last_of(u'.');
    if (dot != WString::npos)
        name.resize(dot);
    GameObjectPtr object;
    if (!DATA()->GetEntryParameters(object, DataEntryName(name), DataFolderName(folder)) || !object)
        return;

    // Kept as given rather than in lower case, and only once the entry was found: Save writes it
    // and Load imports from it again.
    m_sWeatherSettingsFile = path;
    // The weather range is left out because the chosen list entry sets both of its ends.
    for (int32 i = 0; i < WeatherValueCount; ++i)
        if (i != WeatherMaxWeather && i != WeatherMinWeather)
            ReadWeatherKey(object, kWeatherValueRows[i].key, m_afValues[i]);
    STDvector<float> values;
    STDvector<int32> durations;
    ReadWeatherKey(object, "weathervaluelist", values);
    ReadWeatherKey(object, "weatherdurationlist", durations);
    ReadWeatherKey(object, "maxweatherchangeperday", m_fMaxWeatherChangePerDay);
    ReadWeatherKey(object, "maxtemperaturechangeperday", m_fMaxTemperatureChangePerDay);
    // Values and durations are paired by position and the surplus of the longer list is dropped: 5
    // values with 3 durations give 3 entries.
    const std::size_t count = std::min(values.size(), durations.size());
    for (std::size_t i = 0; i < count; ++i)
        m_WeatherList.push_back(WeatherEntry{values[i], durations[i]});

    if (announce)
    {
        m_iWeatherTimeRemaining = 0;
        WeatherLog(__LINE__)->ConsoleFormat(u"AIWeatherSystem: Import new weatherfile: #", path);
        ChooseNextWeather(0);
    }
}

// --- periodic steps --------------------------------------------------------------------------

void CAIWeatherSystemImpl::Step()
{
    // An interval below 1 counts as 1 rather than dividing by it.
    if (m_iTickCounter % std::max(m_iTemperatureInterval, 1) == 0)
        UpdateTemperature();
    // Runs after the temperature update because fog and rain sound depend on the temperature. With
    // the default intervals of 500 and 100, tick 500 does both, in this order.
    if (m_iTickCounter % std::max(m_iWeatherInterval, 1) == 0)
        UpdateWeather();
    UpdateThunderstorm();
    ++m_iTickCounter;
}

void CAIWeatherSystemImpl::UpdateSeasonalTarget()
{
    const SeasonWave& wave =
        m_iRainFrequency >= 0 && m_iRainFrequency < 5 ? kSeasonWaves[m_iRainFrequency] : kSeasonWaves[2];
    const double f = GLOBALDATE()->m_fYearFraction;
    // The quarter turn back makes the wave start the year at 0, and the rescaling keeps it within
    // 0..1, as the power needs. At frequency 2 (12 cycles), a year fraction of 1/24 gives a sine
    // of 1 and so the full maximum, while 1/48 gives 0.5, which the exponent 7 lowers to about
    // 0.008.
    const double s = (std::sin(wave.cycles * 2.0 * std::numbers::pi * f - std::numbers::pi / 2.0) + 1.0) / 2.0;
    m_fTargetWeather = WeatherMix(m_afValues[WeatherMinWeather], m_afValues[WeatherMaxWeather],
                                  static_cast<float>(std::pow(s, wave.exponent)));
}

// The result is false on every path, so it tells a caller nothing about whether the temperature
// changed.
bool CAIWeatherSystemImpl::UpdateTemperature()
{
    if (!m_bEnabled)
        return false;
    // A new target is drawn at each update, so the temperature wanders within its range instead of
    // settling on one value.
    m_fTargetTemperature = DrawTemperature();
    if (m_fCurrentTemperature != m_fTargetTemperature)
    {
        // The share of a day that one interval covers, times the daily limit; the casts keep the
        // division from being done in integers. If a day had 24000 ticks, an interval of 500 and a
        // limit of 1 would allow about 0.02 per update.
        const float step = static_cast<float>(m_iTemperatureInterval) /
                           static_cast<float>(GLOBALDATE()->GetTicksPerDay()) * m_fMaxTemperatureChangePerDay;
        m_fCurrentTemperature = WeatherApproach(m_fCurrentTemperature, m_fTargetTemperature, step);
    }
    AIHost::Get()->SetSceneTemperature(m_fCurrentTemperature);
    return false;
}

bool CAIWeatherSystemImpl::UpdateWeather()
{
    if (!m_bEnabled)
        return false;
    AIHost& host = *AIHost::Get();
    const float seconds = static_cast<float>(AITIME()->GetCount()) * AISecondsPerTick();
    // The list comes first, since it may replace the weather range from which the seasonal target
    // is then mixed.
    ChooseNextWeather(static_cast<uint32>(m_iWeatherInterval));
    UpdateSeasonalTarget();
    if (m_fCurrentWeather != m_fTargetWeather)
    {
        // Scaled like the temperature step: if a day had 24000 ticks, an interval of 100 and a
        // limit of 1 would need 240 updates, one full day, to go from 0 to 1.
        const float step = static_cast<float>(m_iWeatherInterval) /
                           static_cast<float>(GLOBALDATE()->GetTicksPerDay()) * m_fMaxWeatherChangePerDay;
        m_fCurrentWeather = WeatherApproach(m_fCurrentWeather, m_fTargetWeather, step);
    }
    const float w = m_fCurrentWeather;
    // Half the weather value is used, so even the worst weather reaches just the middle between
    // least and greatest fog.
    m_fFog = WeatherMix(m_afValues[WeatherMinFog], m_afValues[WeatherMaxFog], w * 0.5f);
    // In frost, fog thickens above weather 0.75: the factor is 1 at 0.75, 1.5 at 0.875 and 2 at 1,
    // with the result capped at 1.
    if (m_fCurrentTemperature < 0.0f)
        m_fFog = std::min(1.0f, m_fFog * (1.0f + std::max(0.0f, (w - 0.75f) * 4.0f)));
    UpdateWind(seconds);
    // Rain is either 0 or above 0.75, never between. It must be set before UpdateRainSound, which
    // reads it.
    m_fRain = w > 0.75f ? w : 0.0f;
    host.SetScenePrecipitation(w > 0.75f);
    UpdateRainSound();
    host.SetSceneWeather(w);
    host.SetSceneWind(m_fWindStrength, m_fWindDirection);
    host.SetSceneIntensity(m_fFog);
    return false;
}

void CAIWeatherSystemImpl::UpdateWind(float seconds)
{
    const float w = m_fCurrentWeather;
    m_fWindStrength = WeatherMix(m_afValues[WeatherMinWind], m_afValues[WeatherMaxWind], w);
    const float t = seconds * 0.5f;
    // The turn per update is a swing that grows with wind strength and weather, plus a small
    // steady drift. At strength 0 just the drift is left: about 0.003 radians in clear weather and
    // 0.005 in the worst.
    const float delta = std::sin((m_fWindStrength + 1.0f) * 5.0f * t) * (m_fWindStrength * 0.4f * w) +
                        (w + 2.0f) * (std::numbers::pi_v<float> / 2.0f) * 0.001f;
    if (std::cos(t + w) > 0.0f)
        m_fWindDirection += delta;
    else
        m_fWindDirection -= delta;
    // A single full turn is taken off or added, which is enough as long as one update turns the
    // wind by less than that.
    if (m_fWindDirection > kWeatherTwoPi)
        m_fWindDirection -= kWeatherTwoPi;
    if (m_fWindDirection < 0.0f)
        m_fWindDirection += kWeatherTwoPi;
}

void CAIWeatherSystemImpl::UpdateRainSound()
{
    AIHost& host = *AIHost::Get();
    const bool playing = host.IsWeatherSoundPlaying(0);
    // Acts on changes alone: a sound already playing is not started again. Frost stops it even
    // while the weather value still means precipitation.
    if (m_fRain > 0.75f && m_fCurrentTemperature >= 0.0f)
    {
        if (!playing)
            host.PlayWeatherSound(0, true, false, 0.35f);
    }
    else if (playing)
    {
        host.ReleaseWeatherSound(0);
    }
}

// --- storms ----------------------------------------------------------------------------------

void CAIWeatherSystemImpl::EndStorm()
{
    // The start time is left as it is, because UpdateThunderstorm goes on measuring from it while
    // no storm runs.
    s_bStormRunning = false;
    m_bThunderPlayed = false;
    m_bFlashActive = false;
    s_bBoltSpawned = false;
    s_bNearBolt = false;
}

void CAIWeatherSystemImpl::SpawnBolt()
{
    const float d = AIHost::Get()->GetTerrainExtent();
    const int32 side = SimRandom::Next() % 4;
    // Outside one edge of the terrain, 400 to 800 units off; sides 0 and 2 run along x.
    const bool alongX = side % 2 == 0;
    // Both numbers are drawn before use, so the random sequence advances equally for all four
    // sides. For side 0, a terrain of 10000 and draws of 0.5 and 0.25, the bolt starts at x 5000
    // and y -500.
    const float first = SimRandom::Unit();
    const float second = SimRandom::Unit();
    const float along = (alongX ? first : second) * d;
    const float off = 400.0f + 400.0f * (alongX ? second : first);
    const float across = side < 2 ? -off : d + off;
    const float x = alongX ? along : across;
    const float y = alongX ? across : along;
    const float s1 = SimRandom::Signed();
    const float s2 = SimRandom::Signed();
    // The second point is spread widely along the terrain's edge, with a factor of 1000, and
    // little across it, with 200.
    const float x2 = x - (alongX ? 1000.0f : 200.0f) * s1;
    const float y2 = y - (alongX ? 200.0f : 1000.0f) * s2;
    // About one bolt in 32 counts as near, which brings its thunder sooner and with another sound.
    s_bNearBolt = SimRandom::OneIn(32);
    AIHost::Get()->AddSceneBolt(x, y, x2, y2, 500.0f * SimRandom::Unit());
    // Holds back further bolts until EndStorm clears it.
    s_bBoltSpawned = true;
}

bool CAIWeatherSystemImpl::UpdateThunderstorm()
{
    AIHost& host = *AIHost::Get();
    const float now = static_cast<float>(AITIME()->GetIntegrationTicks()) * AISecondsPerTick();
    // The flash is switched off first, so that the early returns below leave none standing in the
    // scene.
    host.SetSceneFlash(false, 0.0f);
    if (m_fCurrentWeather <= 0.85f || m_fCurrentTemperature <= 0.0f)
    {
        m_bFlashActive = false;
        return false;
    }
    // A storm that does not start still runs on against the last start time.
    if (!s_bStormRunning && SimRandom::OneIn(m_iLightningFrequency * 100))
    {
        s_bStormRunning = true;
        m_fStormStartTime = now;
        return false;
    }
    const float elapsed = now - m_fStormStartTime;
    // A storm lasts two seconds at most. Between storms the time since the last start soon exceeds
    // that, so ticks that start nothing usually end here.
    if (elapsed >= 2.0f)
    {
        EndStorm();
        return false;
    }
    if (!m_bFlashActive)
    {
        // While no flash is lit, one tick in 11 on average lights it at full intensity.
        if (SimRandom::OneIn(11))
        {
            m_bFlashActive = true;
            m_fFlashIntensity = 1.0f;
        }
    }
    else if (m_fFlashIntensity > 0.0f)
    {
        // From 1.0 the intensity falls to about -0.04 in eight ticks, and the ninth then ends the
        // storm.
        m_fFlashIntensity -= 0.13f;
    }
    else
    {
        EndStorm();
    }
    host.SetSceneFlash(m_bFlashActive, m_fFlashIntensity);
    // A bolt needs a lit flash and the first second of the storm, then a one in two chance per
    // tick. The random test stands last, so no number is drawn when the other conditions fail.
    if (m_bFlashActive && !s_bBoltSpawned && elapsed < 1.0f && SimRandom::OneIn(2))
        SpawnBolt();
    if (!m_bThunderPlayed)
    {
        const bool near = s_bNearBolt;
        // Near thunder follows after 0.1 seconds with sound 3, distant thunder after 1.5 seconds
        // with sound 2.
        if (near ? elapsed > 0.1f : elapsed > 1.5f)
        {
            host.PlayWeatherSound(near ? 3 : 2, false, false, 0.5f);
            m_bThunderPlayed = true;
        }
    }
    return false;
}

// --- reads -----------------------------------------------------------------------------------

int32 CAIWeatherSystemImpl::GetWeatherKind() const
{
    // The same weather can give two kinds: 0.8 is 3 at 5 degrees and 4 at -5. Below 0.75 and from
    // 0.9 upwards the temperature makes no difference.
    const float w = m_fCurrentWeather;
    const bool freezing = m_fCurrentTemperature < 0.0f;
    if (w < 0.25f)
        return 0;
    if (w < 0.5f)
        return 1;
    if (w < 0.75f)
        return 2;
    if (w < 0.85f)
        return freezing ? 4 : 3;
    if (w < 0.9f)
        return freezing ? 6 : 5;
    return 7;
}

WString CAIWeatherSystemImpl::GetValueName(int32 index)
{
    if (index < 0 || index >= WeatherValueCount)
        return WString();
    return ToWide(String(kWeatherValueRows[index].key));
}

// --- the location's block --------------------------------------------------------------------

bool CAIWeatherSystemImpl::Load(XMLFile& file)
{
    const bool inside = file.EnterTag("weatheroptions", true);
    if (inside)
    {
        // The present value is the fallback, so a range missing from the block stays as it was. An
        // import further down replaces these ranges with those of the defaults and the settings
        // entry.
        for (int32 i = 0; i < WeatherValueCount; ++i)
            m_afValues[i] = ReadWeatherOption<float>(file, kWeatherValueRows[i].key, m_afValues[i]);
        m_iRainFrequency = ReadWeatherOption<int32>(file, "rainfreq", 2);

        SceneWeatherSettings scene;
        for (const WeatherFogRow& row : kWeatherFogRows)
            scene.*row.field = ReadWeatherOption<float>(file, row.key, row.fallback);
        scene.fogMode = ReadWeatherOption<bool>(file, "fogmode", false);
        UnpackWeatherColor(ReadWeatherOption<int32>(file, "fogbasecol", 0xFFFFFF), scene.fogBaseColor);
        for (const WeatherColorRow& row : kWeatherColorRows)
            UnpackWeatherColor(ReadWeatherOption<int32>(file, row.key, row.fallback), (scene.*row.colors)[row.index]);
        AIHost::Get()->SetSceneSettings(scene);

        const WString settingsFile = ReadWeatherOption<WString>(file, "weathersettingsfile", WString());
        // A named file that holds no weather data leaves the state of no file, so that what is
        // saved reads back the same.
        if (!settingsFile.empty())
            ImportWeatherFile(false, settingsFile);
        if (settingsFile.empty() || m_sWeatherSettingsFile.empty())
        {
            m_uCurrentListIndex = ~0u;
            m_iWeatherTimeRemaining = 0;
        }
        else
        {
            // After an import the fallback is ~0u, so a missing or outdated index fails the range
            // check and becomes 0.
            m_uCurrentListIndex = ReadWeatherOption<uint32>(file, "currentsetweather", m_uCurrentListIndex);
            if (m_uCurrentListIndex >= m_WeatherList.size())
                m_uCurrentListIndex = 0;
            m_iWeatherTimeRemaining = ReadWeatherOption<int64>(file, "weathertimeremaining", m_iWeatherTimeRemaining);
        }
    }
    // The import did not choose an entry, so the weather range is pinned to the restored one here.
    // The check also covers an empty list and the index ~0u.
    if (m_uCurrentListIndex < m_WeatherList.size())
        m_afValues[WeatherMinWeather] = m_afValues[WeatherMaxWeather] = m_WeatherList[m_uCurrentListIndex].m_fWeather;
    m_fCurrentWeather = m_afValues[WeatherMaxWeather];
    if (inside)
        m_fCurrentWeather = ReadWeatherOption<float>(file, "currentweather", m_fCurrentWeather);
    // Starts at rest on the loaded value; the next UpdateWeather works out a new target.
    m_fTargetWeather = m_fCurrentWeather;
    m_fTargetTemperature = m_fCurrentTemperature = DrawTemperature();
    if (inside)
    {
        // Replaces the current temperature alone: the target keeps the value just drawn.
        m_fCurrentTemperature = ReadWeatherOption<float>(file, "currentsettemp", m_fTargetTemperature);
        file.LeaveTag();
    }
    AIHost& host = *AIHost::Get();
    host.SetSceneTemperature(m_fCurrentTemperature);
    host.SetSceneWeather(m_fCurrentWeather);
    // Does nothing while the restored weather has time left; with none left, a list that has a
    // viable entry supplies a new one.
    ChooseNextWeather(0);
    return true;
}

bool CAIWeatherSystemImpl::Save(XMLFile& file)
{
    if (!file.EnterTag("weatheroptions"))
        return true;
    for (int32 i = 0; i < WeatherValueCount; ++i)
        XML::Write<float>(kWeatherValueRows[i].key, file, m_afValues[i]);
    XML::Write<int32>("rainfreq", file, m_iRainFrequency);
    // Fog and colours are not kept in this class, so they are fetched from the scene, where Load
    // put them.
    SceneWeatherSettings scene;
    AIHost::Get()->GetSceneSettings(scene);
    for (const WeatherFogRow& row : kWeatherFogRows)
        XML::Write<float>(row.key, file, scene.*row.field);
    XML::Write<bool>("fogmode", file, scene.fogMode);
    XML::Write<int32>("fogbasecol", file, PackWeatherColor(scene.fogBaseColor));
    XML::Write<WString>("weathersettingsfile", file, m_sWeatherSettingsFile);
    XML::Write<float>("currentweather", file, m_fCurrentWeather);
    // Without a settings file this is ~0u, which Load does not read back, as it tests the file
    // name first.
    XML::Write<uint32>("currentsetweather", file, m_uCurrentListIndex);
    XML::Write<float>("currentsettemp", file, m_fCurrentTemperature);
    XML::Write<int64>("weathertimeremaining", file, m_iWeatherTimeRemaining);
    for (const WeatherColorRow& row : kWeatherColorRows)
        XML::Write<int32>(row.key, file, PackWeatherColor((scene.*row.colors)[row.index]));
    file.LeaveTag();
    return true;
}

void CAIWeatherSystemImpl::SetRanges(const float (&values)[WeatherValueCount])
{
    // Nothing is pushed to the scene here: the values take effect with the next updates, and a
    // later list choice overwrites the two weather ends.
    std::copy(std::begin(values), std::end(values), m_afValues);
}

CAIWeatherSystemImpl* AIWEATHERSYSTEM()
{
    return CAIWeatherSystemImpl::Instance();
}
