// The weather AI against a recording host and seeded generators: the season wave, weather
// changes per day, the weather list, imports, kinds, rain sound, storms with their flashes,
// bolts and thunder, and the location block's round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/AIHost.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/utils/DataImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/SimRandom.h"
#include "base/utils/XMLFile.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
// The record's comment is the text.
bool Records(const WString& record, const std::string& text)
{
    // The closing quote is part of the search, so a record whose comment merely starts with the
    // text does not match.
    return objecttest::LogCapture::Narrow(record).find("COMMENT: \"" + text + "\"") != std::string::npos;
}

struct RecordedBolt
{
    float x, y, x2, y2, z2;
};

// Keeps what reaches the scene, the grass and the audio.
class RecordingWeatherHost final : public AIHost
{
public:
    float GetTerrainExtent() const override { return extent; }
    void InitSceneDevice() override { ++deviceInits; }
    void SetSceneTemperature(float degrees) override { temperature = degrees; }
    void SetSceneWeather(float value) override { weather = value; }
    void SetSceneWind(float strength, float direction) override
    {
        windStrength = strength;
        windDirection = direction;
    }
    void SetSceneIntensity(float value) override { intensity = value; }
    void SetScenePrecipitation(bool on) override { precipitation = on; }
    // The intensity is stored even when the flash is off, so a test must look at flash before it
    // uses flashIntensity.
    void SetSceneFlash(bool on, float value) override
    {
        flash = on;
        flashIntensity = value;
    }
    void AddSceneBolt(float x, float y, float x2, float y2, float z2) override
    {
        bolts.push_back(RecordedBolt{x, y, x2, y2, z2});
    }
    void GetSceneSettings(SceneWeatherSettings& out) const override { out = settings; }
    void SetSceneSettings(const SceneWeatherSettings& value) override { settings = value; }
    bool IsWeatherSoundPlaying(int32 slot) const override { return playing[slot]; }
    // A slot counts as playing until it is released, also for a sound that does not loop. Slots
    // must be 0 to 3, the size of the array. The volume is cut to four characters, so 0.35 is
    // written as "0.35" and not "0.350000".
    void PlayWeatherSound(int32 slot, bool loop, bool keep, float volume) override
    {
        playing[slot] = true;
        sounds.push_back("play " + std::to_string(slot) + (loop ? " loop" : "") + (keep ? " keep" : "") + " " +
                         std::to_string(volume).substr(0, 4));
    }
    void ReleaseWeatherSound(int32 slot) override
    {
        playing[slot] = false;
        sounds.push_back("release " + std::to_string(slot));
    }

    float extent = 1000.0f;
    int32 deviceInits = 0;
    // The start values are ones the defaults do not produce, so a test can tell a written 0 from
    // no write at all.
    float temperature = -99.0f;
    float weather = -1.0f;
    float windStrength = -1.0f;
    float windDirection = -1.0f;
    float intensity = -1.0f;
    bool precipitation = false;
    bool flash = false;
    float flashIntensity = 0.0f;
    std::vector<RecordedBolt> bolts;
    SceneWeatherSettings settings;
    bool playing[4] = {};
    std::vector<std::string> sounds;
};

class WeatherTest : public objecttest::ObjectTest
{
protected:
    // The host goes in before the defaults are set, since setting them already writes to the
    // scene. Both generators get a fixed seed to make the random choices repeatable. The storm
    // flags are static and outlive the weather object, so they are reset by hand. A day of 100
    // ticks keeps the durations easy to follow.
    void SetUp() override
    {
        ObjectTest::SetUp();
        AIHost::Install(&m_host);
        MTRAND()->Seed(38);
        SimRandom::Seed(38);
        AITIME()->Destroy();
        GLOBALDATE()->SetTicksPerDay(100);
        GLOBALDATE()->SetDate(2011, 1, 1);
        CAIWeatherSystemImpl::s_bStormRunning = false;
        CAIWeatherSystemImpl::s_bBoltSpawned = false;
        CAIWeatherSystemImpl::s_bNearBolt = false;
        m_weather = AIWEATHERSYSTEM();
        m_weather->SetDefaults();
    }
    // The host is a member of the fixture, so it is uninstalled before it goes away. The data
    // instance is destroyed only if there is one, as many tests do without it.
    void TearDown() override
    {
        AIHost::Install(nullptr);
        AITIME()->Destroy();
        if (DataImpl::Exists())
            DATA()->Destroy();
        ObjectTest::TearDown();
    }

    // A data folder with weather entries.
    void UseData(const std::string& entry, const std::string& text)
    {
        // The keys need a declared type before the entry is read, for example float_vector for the
        // list of weather values.
        Write("data/datatypes.ini", "maxtemp = float\nmintemp = float\nmaxfog = float\nmaxweather = float\n"
                                    "weathervaluelist = float_vector\nweatherdurationlist = long_vector\n"
                                    "maxweatherchangeperday = float\n");
        Write("data/weather/" + entry + ".ini", text);
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        // The root and both paths must be set before Init, which works from them.
        data->SetRootFolder(Sys(m_folder));
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        // A failed assertion here returns from this helper alone; the calling test goes on, though
        // it is marked as failed.
        ASSERT_TRUE(data->Init());
    }
    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path path = std::filesystem::path(m_folder) / relative;
        std::filesystem::create_directories(path.parent_path());
        testsupport::WriteFile(path.string(), text);
    }

    // A storm at weather 0.9 and 5 degrees that starts on the first chance.
    void Stormy()
    {
        m_weather->m_fCurrentWeather = 0.9f;
        m_weather->m_fCurrentTemperature = 5.0f;
        m_weather->m_iLightningFrequency = 0;
    }
    // Brings the AI clock's integration ticks to tick; the clock only counts up.
    void Tick(int64 tick)
    {
        // Asking for an earlier tick throws the clock away and counts up again from zero, which
        // lets a second case start at tick 0. Asking for the current tick adds no step but still
        // updates the storm.
        if (AITIME()->GetIntegrationTicks() > tick)
            AITIME()->Destroy();
        // Steps one by one because SetCount changes the count and leaves the integration ticks
        // where they are.
        while (AITIME()->GetIntegrationTicks() < tick)
            AITIME()->IncCount();
        m_weather->UpdateThunderstorm();
    }

    RecordingWeatherHost m_host;
    CAIWeatherSystemImpl* m_weather = nullptr;
};

TEST_F(WeatherTest, DefaultsReachTheScene)
{
    // Nothing has been called in the test yet: these values were written by SetDefaults in SetUp.
    EXPECT_EQ(m_host.temperature, 20.0f);
    EXPECT_EQ(m_host.weather, 0.0f);
    EXPECT_EQ(m_host.windStrength, 0.0f);
    EXPECT_FLOAT_EQ(m_host.intensity, 0.01f);
    EXPECT_EQ(m_weather->m_afValues[WeatherMaxFog], 0.01f);
    EXPECT_EQ(m_weather->m_afValues[WeatherMaxWind], 0.0f);
    EXPECT_EQ(CAIWeatherSystemImpl::GetValueName(WeatherMinWind), u"minwind");
    // The count lies one past the last value, so it has no name and gives an empty string.
    EXPECT_TRUE(CAIWeatherSystemImpl::GetValueName(WeatherValueCount).empty());
    // Initialize prepares the scene device once and leaves the default temperature in place.
    EXPECT_TRUE(m_weather->Initialize());
    EXPECT_EQ(m_host.deviceInits, 1);
    EXPECT_EQ(m_host.temperature, 20.0f);
}

TEST_F(WeatherTest, SeasonWaveRunsFromMinToMaxAndBack)
{
    m_weather->m_afValues[WeatherMinWeather] = 0.0f;
    m_weather->m_afValues[WeatherMaxWeather] = 1.0f;
    struct Case
    {
        int32 rainFrequency;
        float yearFraction;
        float target;
    };
    // At frequency 2 the target climbs from the minimum to the maximum in 1/24 of a year and is
    // back at 1/12, so twelve waves fit a year. Frequency 0 peaks as late as 1/8, frequency 4
    // already at 1/72. The value 9 gives the same peak as 2.
    const Case cases[] = {
        {2, 0.0f, 0.0f},         {2, 1.0f / 24.0f, 1.0f}, {2, 1.0f / 12.0f, 0.0f},
        {9, 1.0f / 24.0f, 1.0f}, {0, 1.0f / 8.0f, 1.0f},  {4, 1.0f / 72.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        m_weather->m_iRainFrequency = c.rainFrequency;
        // The fraction is written directly and must be set before the call that turns it into a
        // target.
        GLOBALDATE()->m_fYearFraction = c.yearFraction;
        m_weather->UpdateSeasonalTarget();
        EXPECT_NEAR(m_weather->m_fTargetWeather, c.target, 1e-5) << c.rainFrequency << " " << c.yearFraction;
    }
}

TEST_F(WeatherTest, WeatherMovesByItsChangePerDayAndLandsOnTheTarget)
{
    // Equal limits make the wave flat, so the target is 1 whatever the date. A change of 1 per day
    // covers the whole way in one update.
    m_weather->m_afValues[WeatherMinWeather] = m_weather->m_afValues[WeatherMaxWeather] = 1.0f;
    m_weather->m_fMaxWeatherChangePerDay = 1.0f;
    m_weather->UpdateWeather();
    EXPECT_EQ(m_weather->m_fCurrentWeather, 1.0f);

    m_weather->m_fCurrentWeather = 0.0f;
    m_weather->m_fMaxWeatherChangePerDay = 0.1f;
    // Nine steps of 0.1 give about 0.9, still short of the target.
    for (int32 i = 0; i < 9; ++i)
        m_weather->UpdateWeather();
    EXPECT_LT(m_weather->m_fCurrentWeather, 1.0f);
    EXPECT_GT(m_weather->m_fCurrentWeather, 0.85f);
    m_weather->UpdateWeather();
    // The comparison is exact because the last step lands on the target itself; ten float
    // additions of 0.1 would not give precisely 1.
    EXPECT_EQ(m_weather->m_fCurrentWeather, 1.0f);
    EXPECT_EQ(m_host.weather, 1.0f);
    EXPECT_TRUE(m_host.precipitation);
    EXPECT_EQ(m_weather->m_fRain, 1.0f);

    // Disabled, nothing moves.
    m_weather->m_bEnabled = false;
    // With both limits at 0 an enabled system would start to fall, so an unchanged 1 shows that
    // the update did nothing.
    m_weather->m_afValues[WeatherMinWeather] = m_weather->m_afValues[WeatherMaxWeather] = 0.0f;
    m_weather->UpdateWeather();
    EXPECT_EQ(m_weather->m_fCurrentWeather, 1.0f);
}

TEST_F(WeatherTest, OnlyViableEntryOfTheListHoldsItsWeatherFor300Ticks)
{
    objecttest::LogCapture log;
    // The first entry lasts 0 days and is no candidate. The second lasts 3 days of 100 ticks,
    // which gives the 300 ticks below.
    m_weather->m_WeatherList = {WeatherEntry{0.2f, 0}, WeatherEntry{0.6f, 3}};
    m_weather->ChooseNextWeather(0);
    EXPECT_EQ(m_weather->m_uCurrentListIndex, 1u);
    EXPECT_EQ(m_weather->m_iWeatherTimeRemaining, 300);
    // 600 ticks cover the 300 twice, so the choice is made again on the way and must come back to
    // the same entry.
    for (int32 tick = 0; tick < 600; ++tick)
    {
        m_weather->Step();
        ASSERT_EQ(m_weather->m_uCurrentListIndex, 1u) << tick;
        ASSERT_EQ(m_weather->m_afValues[WeatherMaxWeather], 0.6f) << tick;
        ASSERT_EQ(m_weather->m_afValues[WeatherMinWeather], 0.6f) << tick;
    }
    EXPECT_FLOAT_EQ(m_weather->m_fCurrentWeather, 0.6f);
    EXPECT_TRUE(Records(log.Console().front(), "AIWeatherSystem: Number of viable weather types: 1"));
    EXPECT_TRUE(Records(log.Console().back(), "AIWeatherSystem: Index next weather: 1"));

    // No entry lasts a day: the weather never changes.
    m_weather->m_WeatherList = {WeatherEntry{0.9f, 0}, WeatherEntry{0.9f, -4}};
    // Clearing the time left forces a new choice. A duration of -4 is as little a candidate as 0,
    // so the limits of the earlier choice stay.
    m_weather->m_iWeatherTimeRemaining = 0;
    m_weather->ChooseNextWeather(0);
    EXPECT_EQ(m_weather->m_afValues[WeatherMaxWeather], 0.6f);
}

TEST_F(WeatherTest, ImportReadsTheEntryAndAnnouncingPicksAtOnce)
{
    UseData("stormy", "maxtemp = 30\nmintemp = 10\nmaxweather = 0.9\nmaxweatherchangeperday = 0.5\n"
                      "weathervaluelist = 0.1, 0.8, 0.5\nweatherdurationlist = 2, 4\n");
    objecttest::LogCapture log;
    // The entry is found although the name differs in case and carries an extension, and the name
    // is kept just as it was given.
    m_weather->ImportWeatherFile(false, u"Weather\\Stormy.ini");
    EXPECT_EQ(m_weather->m_sWeatherSettingsFile, u"Weather\\Stormy.ini");
    EXPECT_EQ(m_weather->m_afValues[WeatherMaxTemp], 30.0f);
    EXPECT_EQ(m_weather->m_afValues[WeatherMinTemp], 10.0f);
    EXPECT_EQ(m_weather->m_afValues[WeatherMaxWeather], 0.0f); // not read from the entry
    EXPECT_EQ(m_weather->m_fMaxWeatherChangePerDay, 0.5f);
    // Three values meet two durations, so the value 0.5 has no partner and is dropped.
    ASSERT_EQ(m_weather->m_WeatherList.size(), 2u); // the shorter list counts
    EXPECT_EQ(m_weather->m_WeatherList[1].m_iDuration, 4);
    // Without announcing, the list is filled but no entry is chosen: no time is running and no
    // line is logged.
    EXPECT_EQ(m_weather->m_iWeatherTimeRemaining, 0);
    EXPECT_TRUE(log.Console().empty());

    m_weather->ImportWeatherFile(true, u"weather\\stormy");
    EXPECT_TRUE(Records(log.Console().front(), "AIWeatherSystem: Import new weatherfile: weather\\stormy"));
    // The choice is random, so the test follows the chosen index: the time is 200 ticks for the
    // first entry or 400 for the second. The reference must not be used after the next import,
    // which replaces the list.
    const WeatherEntry& chosen = m_weather->m_WeatherList[m_weather->m_uCurrentListIndex];
    EXPECT_EQ(m_weather->m_iWeatherTimeRemaining, chosen.m_iDuration * 100);
    EXPECT_EQ(m_weather->m_afValues[WeatherMaxWeather], chosen.m_fWeather);

    // No such entry: the defaults and an empty list.
    m_weather->ImportWeatherFile(true, u"weather\\none");
    // A name that leads to no entry also clears the stored file name, so nothing of the previous
    // import remains.
    EXPECT_TRUE(m_weather->m_sWeatherSettingsFile.empty());
    EXPECT_TRUE(m_weather->m_WeatherList.empty());
    EXPECT_EQ(m_weather->m_afValues[WeatherMaxTemp], 20.0f);
}

TEST_F(WeatherTest, KindsFollowWeatherAndFrost)
{
    struct Case
    {
        float weather, temperature;
        int32 kind;
    };
    // At 0.8 and 0.87 the temperature picks between two kinds: -1 gives 4 and 6, while 0 and 5
    // degrees give 3 and 5. Exactly 0 degrees does not count as frost.
    const Case cases[] = {{0.1f, 5, 0},  {0.25f, 5, 1}, {0.6f, -5, 2}, {0.8f, -1, 4},
                          {0.8f, 0, 3},  {0.87f, -1, 6}, {0.87f, 5, 5}, {0.9f, -5, 7}};
    for (const Case& c : cases)
    {
        m_weather->m_fCurrentWeather = c.weather;
        m_weather->m_fCurrentTemperature = c.temperature;
        EXPECT_EQ(m_weather->GetWeatherKind(), c.kind) << c.weather << " " << c.temperature;
    }
}

TEST_F(WeatherTest, RainSoundPlaysAboveFreezingOnly)
{
    m_weather->m_fRain = 0.9f;
    // At exactly 0 degrees the sound still plays. The second update finds slot 0 playing and does
    // not start it again; below zero it is released once, and the fourth update has nothing left
    // to release.
    m_weather->m_fCurrentTemperature = 0.0f;
    m_weather->UpdateRainSound();
    m_weather->UpdateRainSound();
    m_weather->m_fCurrentTemperature = -0.5f;
    m_weather->UpdateRainSound();
    m_weather->UpdateRainSound();
    EXPECT_EQ(m_host.sounds, (std::vector<std::string>{"play 0 loop 0.35", "release 0"}));
}

TEST_F(WeatherTest, NoStormAtZeroDegreesOrAtWeather085)
{
    struct Case
    {
        float weather, temperature;
    };
    // Both limits are exclusive: weather must be above 0.85 and the temperature above 0. Each case
    // meets one condition and sits right on the limit of the other. Frequency 0 would otherwise
    // start a storm at the first chance.
    for (const Case& c : {Case{0.85f, 5.0f}, Case{0.95f, 0.0f}})
    {
        m_weather->m_iLightningFrequency = 0;
        m_weather->m_fCurrentWeather = c.weather;
        m_weather->m_fCurrentTemperature = c.temperature;
        for (int64 tick = 0; tick < 200; ++tick)
            Tick(tick);
        EXPECT_FALSE(CAIWeatherSystemImpl::s_bStormRunning) << c.weather;
        EXPECT_TRUE(m_host.bolts.empty());
        EXPECT_TRUE(m_host.sounds.empty());
    }
}

TEST_F(WeatherTest, AFlashFadesBy013PerTickAndEndsTheStorm)
{
    Stormy();
    Tick(0);
    // The loop below ends as soon as no storm runs, so the storm must have begun at tick 0 for it
    // to record anything.
    ASSERT_TRUE(CAIWeatherSystemImpl::s_bStormRunning);
    std::vector<float> flashes;
    for (int64 tick = 1; tick < 100 && CAIWeatherSystemImpl::s_bStormRunning; ++tick)
    {
        Tick(tick);
        if (m_host.flash)
            flashes.push_back(m_host.flashIntensity);
    }
    EXPECT_FALSE(CAIWeatherSystemImpl::s_bStormRunning);
    // From 1.0 in steps of 0.13 the values run 1, 0.87, 0.74, 0.61, 0.48, 0.35, 0.22, 0.09: eight
    // flashes. The next step would fall below zero, which ends the storm.
    ASSERT_GE(flashes.size(), 8u);
    EXPECT_EQ(flashes.front(), 1.0f);
    for (std::size_t i = 1; i < flashes.size(); ++i)
        EXPECT_NEAR(flashes[i], flashes[i - 1] - 0.13f, 1e-5) << i;
    EXPECT_LE(flashes.back() - 0.13f, 0.0f);
}

TEST_F(WeatherTest, BoltsStrike400To800UnitsOutsideAnEdge)
{
    Stormy();
    // A storm ends with its flash, so many ticks are needed to gather enough bolts to see every
    // side.
    for (int64 tick = 0; tick < 20000; ++tick)
        Tick(tick);
    ASSERT_GE(m_host.bolts.size(), 20u);
    bool sides[4] = {};
    for (const RecordedBolt& b : m_host.bolts)
    {
        const float d = m_host.extent;
        const bool inX = b.x >= 0 && b.x <= d;
        const bool inY = b.y >= 0 && b.y <= d;
        // Just one coordinate may lie within the terrain, so no bolt starts inside it or
        // diagonally off a corner.
        ASSERT_TRUE(inX != inY) << b.x << " " << b.y;
        // The distance to the edge that was crossed: with an extent of 1000, y = -600 gives 600
        // and y = 1500 gives 500.
        const float off = inX ? (b.y < 0 ? -b.y : b.y - d) : (b.x < 0 ? -b.x : b.x - d);
        EXPECT_GE(off, 400.0f);
        EXPECT_LE(off, 800.0f);
        // Side 0 is below y = 0, side 1 below x = 0, side 2 beyond the extent in y and side 3
        // beyond it in x.
        sides[inX ? (b.y < 0 ? 0 : 2) : (b.x < 0 ? 1 : 3)] = true;
        EXPECT_LE(std::fabs(b.x2 - b.x), 1000.0f);
        EXPECT_GE(b.z2, 0.0f);
        EXPECT_LE(b.z2, 500.0f);
    }
    EXPECT_TRUE(sides[0] && sides[1] && sides[2] && sides[3]);
}

TEST_F(WeatherTest, ThunderFollowsANearBoltAfterATenthAndAFarOneAfterOneAndAHalfSeconds)
{
    struct Case
    {
        bool near;
        int64 silentUntil; // last tick without thunder
        const char* sound;
    };
    // At 0.02 seconds a tick, 5 ticks are 0.1 seconds and 75 are 1.5. At those ticks it is still
    // silent; the thunder comes on the next one, from slot 3 for a near bolt and slot 2 for a far
    // one.
    for (const Case& c : {Case{true, 5, "play 3 0.50"}, Case{false, 75, "play 2 0.50"}})
    {
        m_host.sounds.clear();
        Stormy();
        // The state is set as if a bolt had just struck at time 0. That fits because the first
        // Tick(0) of the second case brings the clock back to zero.
        CAIWeatherSystemImpl::s_bStormRunning = true;
        CAIWeatherSystemImpl::s_bBoltSpawned = true;
        CAIWeatherSystemImpl::s_bNearBolt = c.near;
        m_weather->m_bThunderPlayed = false;
        m_weather->m_fStormStartTime = 0.0f;
        // A flash bright enough to outlast the check.
        m_weather->m_bFlashActive = true;
        // Fading by 0.13 per tick, 100 lasts for more than 700 ticks, well past the 77 of the
        // longer case. The storm would otherwise end with the flash before the thunder.
        m_weather->m_fFlashIntensity = 100.0f;
        for (int64 tick = 0; tick <= c.silentUntil; ++tick)
            Tick(tick);
        EXPECT_TRUE(m_host.sounds.empty()) << c.near;
        Tick(c.silentUntil + 1);
        // One tick more checks that the thunder is not repeated for the same bolt.
        Tick(c.silentUntil + 2);
        EXPECT_EQ(m_host.sounds, std::vector<std::string>{c.sound}) << c.near;
    }
}

TEST_F(WeatherTest, LocationBlockSurvivesSaveLoadSave)
{
    SceneWeatherSettings scene;
    scene.fogStartMin = 10.0f;
    scene.fogEndMax = 30000.0f;
    scene.fogDensityMax = 0.5f;
    scene.fogMode = true;
    const float colors[3] = {0.5f, 0.25f, 0.8f};
    // Each colour goes to a different array position, so a mixed-up index would show after
    // loading.
    std::copy(colors, colors + 3, scene.fogBaseColor);
    std::copy(colors, colors + 3, scene.ambientColors[1]);
    std::copy(colors, colors + 3, scene.diffuseColors[2]);
    m_host.settings = scene;
    for (int32 i = 0; i < WeatherValueCount; ++i)
        m_weather->m_afValues[i] = 0.1f * static_cast<float>(i + 1);
    m_weather->m_iRainFrequency = 3;
    m_weather->m_fCurrentWeather = 0.45f;
    m_weather->m_fCurrentTemperature = -3.5f;
    // The list is empty here, and the largest unsigned value is saved as a position that points to
    // no entry.
    m_weather->m_uCurrentListIndex = ~0u;

    const std::string first = m_folder + "/first.xml";
    const std::string second = m_folder + "/second.xml";
    // The lambda returns nothing, as ASSERT_TRUE requires; a failure in it leaves the lambda and
    // not the test.
    auto save = [this](const std::string& path) {
        XMLFile file;
        ASSERT_TRUE(file.Open(Sys(path), XMLFile::MODE_WRITE));
        EXPECT_TRUE(m_weather->Save(file));
        ASSERT_TRUE(file.Close());
    };
    save(first);

    // Destroying the system makes the old pointer invalid, so it is fetched again. The host's
    // settings are emptied too, so what is checked later has to come from the file.
    m_weather->Destroy();
    m_host.settings = SceneWeatherSettings();
    m_weather = AIWEATHERSYSTEM();
    XMLFile file;
    ASSERT_TRUE(file.Open(Sys(first), XMLFile::MODE_READ));
    EXPECT_TRUE(m_weather->Load(file));
    file.Close();
    save(second);

    for (int32 i = 0; i < WeatherValueCount; ++i)
        EXPECT_EQ(m_weather->m_afValues[i], 0.1f * static_cast<float>(i + 1)) << i;
    EXPECT_EQ(m_weather->m_iRainFrequency, 3);
    // The values are compared exactly, so the file has to hold enough digits to give back the same
    // float.
    EXPECT_EQ(m_weather->m_fCurrentWeather, 0.45f);
    EXPECT_EQ(m_weather->m_fCurrentTemperature, -3.5f);
    // Loading also hands the restored temperature and weather to the scene, not just to the
    // fields.
    EXPECT_EQ(m_host.temperature, -3.5f);
    EXPECT_EQ(m_host.weather, 0.45f);
    const SceneWeatherSettings& loaded = m_host.settings;
    EXPECT_EQ(loaded.fogStartMin, 10.0f);
    EXPECT_EQ(loaded.fogEndMax, 30000.0f);
    EXPECT_EQ(loaded.fogDensityMax, 0.5f);
    EXPECT_TRUE(loaded.fogMode);
    for (int32 c = 0; c < 3; ++c)
    {
        // The tolerance is one step of an 8-bit channel: 0.5 x 255 = 127.5 is no whole number, so
        // such a colour cannot come back exactly from a byte.
        EXPECT_NEAR(loaded.fogBaseColor[c], colors[c], 1.0f / 255.0f);
        EXPECT_NEAR(loaded.ambientColors[1][c], colors[c], 1.0f / 255.0f);
        EXPECT_NEAR(loaded.diffuseColors[2][c], colors[c], 1.0f / 255.0f);
        // This group was left at its default before saving and must come back as 1.
        EXPECT_EQ(loaded.ambientColors[0][c], 1.0f);
    }
    const std::string a = testsupport::ReadFile(first);
    const std::string b = testsupport::ReadFile(second);
    EXPECT_EQ(a.size(), b.size());
}

TEST_F(WeatherTest, LoadedListPositionBeyondTheListBecomesZeroAndKeepsItsTimeLeft)
{
    UseData("pair", "weathervaluelist = 0.3, 0.7\nweatherdurationlist = 1, 2\n");
    const std::string path = m_folder + "/location.xml";
    {
        // The writer has its own scope and is closed at its end, so the file is complete before it
        // is opened for reading.
        XMLFile file;
        ASSERT_TRUE(file.Open(Sys(path), XMLFile::MODE_WRITE));
        ASSERT_TRUE(file.EnterTag("weatheroptions"));
        XML::Write<WString>("weathersettingsfile", file, WString(u"weather\\pair"));
        // Two entries allow positions 0 and 1, so 2 is the first one out of range.
        XML::Write<uint32>("currentsetweather", file, 2u);
        XML::Write<int64>("weathertimeremaining", file, 123);
        file.LeaveTag();
        ASSERT_TRUE(file.Close());
    }
    XMLFile file;
    ASSERT_TRUE(file.Open(Sys(path), XMLFile::MODE_READ));
    EXPECT_TRUE(m_weather->Load(file));
    EXPECT_EQ(m_weather->m_uCurrentListIndex, 0u);
    // The saved 123 ticks are kept although entry 0 lasts one day, or 100 ticks; the time is not
    // worked out again when the position is reset.
    EXPECT_EQ(m_weather->m_iWeatherTimeRemaining, 123);
    EXPECT_EQ(m_weather->m_afValues[WeatherMaxWeather], 0.3f);
    // The current weather is not in the file and takes the value of entry 0.
    EXPECT_EQ(m_weather->m_fCurrentWeather, 0.3f);
    // The file holds no rain frequency either, and the result is 2.
    EXPECT_EQ(m_weather->m_iRainFrequency, 2);
}
} // namespace
