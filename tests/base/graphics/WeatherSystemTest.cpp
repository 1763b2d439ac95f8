/*
 * Checks the weather system's fog, light colours, emission rates, choice of particle slots,
 * settings and shutdown, mostly by setting its members directly and reading back what one call
 * changes. WEATHERSYSTEM() creates the single instance on first use and shares it across the
 * process, so the tests destroy it at the end and the next one starts from fresh values. Tests of
 * the device create a renderer first, because InitDevice needs one, and read the results from its
 * state cache. The settings tests write data files, start the data tree and then load, in that
 * order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/ai/AIHost.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CLensFlareImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/LightningSystem.h"
#include "base/graphics/WeatherParticleSlot.h"
#include "base/graphics/WindModifier.h"
#include "base/utils/SingletonRegistry.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiColor.h"
#include "engine/particles/NiParticleSystem.h"
#include "support/GoldenFile.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"

TEST(WeatherSystemTest, OneInstanceWithItsStartValues)
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    // Counted after the first call, which may register the instance; the second call must add
    // nothing.
    const uint32_t registered = SingletonRegistry::GetCount();
    EXPECT_EQ(weather, WEATHERSYSTEM());
    EXPECT_EQ(registered, SingletonRegistry::GetCount());
    EXPECT_TRUE(SingletonRegistry::IsRegistered(weather));

    EXPECT_EQ(nullptr, weather->m_pDevice);
    EXPECT_EQ(nullptr, weather->m_pLightning.get());
    EXPECT_EQ(0.0f, weather->m_fWeatherIntensity);
    EXPECT_EQ(0.0f, weather->m_fCurrentWeather);
    EXPECT_EQ(20.0f, weather->m_fTemperature);
    EXPECT_EQ(0.0f, weather->m_fWindStrength);
    EXPECT_EQ(0.0f, weather->m_fWindDirection);
    EXPECT_EQ(3000.0f, weather->m_fFlashHeight);
    EXPECT_EQ(0.0f, weather->m_fLightningBrightness);
    EXPECT_EQ(1, weather->m_ucFlashProbability);
    // The fog test below moves between these limits: intensity 0 gives start 20000 and end 40000,
    // intensity 1 gives start 0 and end 4000.
    const float fogLimits[] = {weather->m_fFogStartMin, weather->m_fFogStartMax,   weather->m_fFogEndMin,
                               weather->m_fFogEndMax,   weather->m_fFogDensityMin, weather->m_fFogDensityMax};
    const float expectedLimits[] = {0.0f, 20000.0f, 4000.0f, 40000.0f, 0.0f, 1.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expectedLimits[i], fogLimits[i]) << i;
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(1.0f, weather->m_kFogBaseColor[c]);
        for (int level = 0; level < 3; ++level)
        {
            EXPECT_EQ(1.0f, weather->m_akAmbientColors[level][c]);
            EXPECT_EQ(1.0f, weather->m_akDiffuseColors[level][c]);
        }
    }
    EXPECT_TRUE(weather->m_bUseFog);
    EXPECT_TRUE(weather->m_bWeatherLighting);
    EXPECT_TRUE(weather->m_bShowParticles);
    for (bool off :
         {weather->m_bPrecipitation, weather->m_bFogMode, weather->m_bFogEnabled, weather->m_bFogOverride,
          weather->m_bInitialized, weather->m_bLightning, weather->m_bIntensityHeld})
        EXPECT_FALSE(off);

    // Destroyed without ever being initialised: nothing to release, and it leaves the registry;
    // the next call makes a new one.
    weather->Destroy();
    EXPECT_FALSE(SingletonRegistry::IsRegistered(weather));
    EXPECT_FALSE(CWeatherSystemImpl::Exists());
}

TEST(WeatherSystemTest, ShutdownFreesTheLightningOnceAndKeepsTheDevice)
{
    // The profile is chosen before the renderer is created, so that the renderer is built on it.
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    ASSERT_TRUE(weather->InitDevice());
    // No settings are loaded here, so the lightning is put in by hand to give Shutdown something
    // to free.
    weather->m_pLightning = std::make_unique<LightningSystem>();
    weather->Shutdown();
    EXPECT_EQ(nullptr, weather->m_pLightning.get());
    // Shutdown drops the lightning but leaves the device link standing, so these two must not be
    // read as a sign that the lightning still exists.
    EXPECT_TRUE(weather->m_bInitialized);
    EXPECT_NE(nullptr, weather->m_pDevice);
    // The destructor shuts down again; nothing is released twice.
    weather->Destroy();
}

TEST(WeatherSystemTest, FogSwitchReachesTheDeviceOnlyOnChange)
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    // Without a device nothing changes.
    weather->SetFogEnabled(true);
    // The flag has to stay off along with the device; if it turned on here, the first real switch
    // would look like no change and would not be written.
    EXPECT_FALSE(weather->m_bFogEnabled);

    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
    ASSERT_TRUE(weather->InitDevice());
    NiD3DStateCache* state = renderer->GetRenderState();
    // Each value is repeated, so both directions are tried once as a change and once as a call
    // that must leave the 7 in place.
    const struct
    {
        bool on;
        uint32_t expected;
    } steps[] = {{true, 1}, {true, 1}, {false, 0}, {false, 0}, {true, 1}};
    for (const auto& step : steps)
    {
        // A value set behind the switch's back shows whether the switch wrote again.
        state->SetRenderState(D3DRS_FOGENABLE, 7);
        // Read before the call, which updates the flag. Taking it from the flag also means the
        // table need not know which state InitDevice left.
        const bool changes = step.on != weather->m_bFogEnabled;
        weather->SetFogEnabled(step.on);
        EXPECT_EQ(step.on, weather->m_bFogEnabled);
        EXPECT_EQ(changes ? step.expected : 7u, state->GetRenderState(D3DRS_FOGENABLE));
    }
    weather->Destroy();
}

namespace
{
// A slot without graphic: its flags, factors and an emitter to switch.
std::unique_ptr<WeatherParticleSlot> FakeSlot(bool precipitation, float windMin = 1.0f, float windMax = 1.0f,
                                              float weatherFactor = 1.0f)
{
    auto slot = std::make_unique<WeatherParticleSlot>();
    slot->m_bPrecipitation = precipitation;
    slot->m_fFracMultiplyWindMin = windMin;
    slot->m_fFracMultiplyWindMax = windMax;
    slot->m_fFracMultiplyWeather = weatherFactor;
    // The rate and activation tests need only the emitter, so the slot does without a graphic.
    slot->m_spEmitter = new WeatherSysEmitter(WeatherEffectSettings{});
    // Starts switched off, so an emitter found active later was turned on by the weather system.
    slot->m_spEmitter->SetActive(false);
    return slot;
}
} // namespace

TEST(WeatherSystemTest, RatesFollowWeatherAndWindWithTheFloor)
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    // The rate crosses zero at weather 0.75 and both scales reach 1 at their end: (1 - 0.75) x 4
    // for precipitation and 0.75 x 4/3 for clear weather. The wind strength blends between the two
    // wind factors: at 0.5 between 0 and 1 the factor is 0.5, and 0.6 x 0.5 = 0.3. The last row
    // gives (0.75 - 0.9) x 4/3 = -0.2 and is raised to 0.25.
    const struct
    {
        bool precipitation;
        float weather, wind, windMin, windMax, weatherFactor, expected;
    } cases[] = {
        {false, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f},  // clear: (0.75 - 0) x 4/3
        {false, 0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 2.0f},  // times the weather factor
        {true, 0.9f, 0.0f, 1.0f, 1.0f, 1.0f, 0.6f},   // (0.9 - 0.75) x 4
        {true, 0.9f, 0.5f, 0.0f, 1.0f, 1.0f, 0.3f},   // wind half way between 0 and 1
        {true, 0.9f, 1.0f, 0.0f, 2.0f, 1.0f, 1.2f},   // full wind, maximum 2
        {true, 0.775f, 0.0f, 1.0f, 1.0f, 1.0f, 0.25f}, // 0.1 is raised to the floor
        {true, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.25f},   // below zero too
        {false, 0.9f, 0.0f, 1.0f, 1.0f, 1.0f, 0.25f},
    };
    for (const auto& c : cases)
    {
        weather->m_fCurrentWeather = c.weather;
        weather->m_fWindStrength = c.wind;
        const auto slot = FakeSlot(c.precipitation, c.windMin, c.windMax, c.weatherFactor);
        EXPECT_NEAR(c.expected, weather->ComputeRate(*slot), 1e-6f)
            << c.precipitation << " at " << c.weather << ", wind " << c.wind;
    }
    weather->Destroy();
}

TEST(WeatherSystemTest, PrecipitationFollowsTheTemperatureSignBetweenRainAndSnowSlots)
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    // Slots 0 and 5 act as rain, 1 as snow and 2 as an effect that is no precipitation. The others
    // stay empty, so the update must also cope with gaps.
    for (int32 i : {0, 1, 2, 5})
        weather->m_apSlots[static_cast<std::size_t>(i)] = FakeSlot(i != 2);
    // Lists the numbers of the slots whose emitter is on, in rising order; empty slots are passed
    // over.
    auto active = [&] {
        std::string on;
        for (int32 i = 0; i < CWeatherSystemImpl::kSlotCount; ++i)
        {
            const auto& slot = weather->m_apSlots[static_cast<std::size_t>(i)];
            if (slot && slot->m_spEmitter->GetActive())
                on += std::to_string(i);
        }
        return on;
    };
    // Set by hand because this test has no device to initialise with.
    weather->m_bInitialized = true;
    weather->SetTemperature(3.0f);
    weather->m_bPrecipitation = true;
    weather->UpdateEmitterActivation();
    EXPECT_EQ("025", active());
    // Crossing zero has to switch the emitters by itself: no call to UpdateEmitterActivation
    // follows before the check.
    weather->SetTemperature(-2.0f);
    EXPECT_EQ("12", active());
    // Without precipitation only the other effects show; under water none of these.
    weather->m_bPrecipitation = false;
    weather->UpdateEmitterActivation();
    EXPECT_EQ("2", active());
    weather->m_bFogOverride = true;
    weather->UpdateEmitterActivation();
    // The override silences the other effects as well, not just the precipitation.
    EXPECT_EQ("", active());
    // Without a snow slot ("nil" in its place) nothing falls below zero.
    weather->m_bFogOverride = false;
    weather->m_bPrecipitation = true;
    // The temperature is still -2 here, so the rain slots 0 and 5 must not step in for the missing
    // snow.
    weather->m_apSlots[1].reset();
    weather->UpdateEmitterActivation();
    EXPECT_EQ("2", active());
    weather->SetTemperature(3.0f);
    weather->Destroy();
}

namespace
{
// The fog render states as the state cache holds them for the next draw.
std::string FogStates(NiD3DStateCache* state)
{
    char line[200];
    // Direct3D keeps float states as raw bits in an integer, hence the bit casts. The density gets
    // nine decimals because the smallest value tested, 0.000001, would print as zero with three.
    std::snprintf(line, sizeof(line), "enable %u mode %u start %.3f end %.3f density %.9f color %08X",
                  state->GetRenderState(D3DRS_FOGENABLE), state->GetRenderState(D3DRS_FOGTABLEMODE),
                  std::bit_cast<float>(state->GetRenderState(D3DRS_FOGSTART)),
                  std::bit_cast<float>(state->GetRenderState(D3DRS_FOGEND)),
                  std::bit_cast<float>(state->GetRenderState(D3DRS_FOGDENSITY)),
                  state->GetRenderState(D3DRS_FOGCOLOR));
    return line;
}

float StateFloat(NiD3DStateCache* state, D3DRENDERSTATETYPE which)
{
    // A numeric cast would turn the stored pattern into a huge number: 4000.0 is held as
    // 0x457A0000 and would read as 1165623296.
    return std::bit_cast<float>(state->GetRenderState(which));
}
} // namespace

TEST(WeatherSystemTest, FogStatesOfTheDeviceAndTheIntensity)
{
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
    NiD3DStateCache* state = renderer->GetRenderState();
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    // Set before InitDevice, so its first record shows that it sends the values already held.
    weather->m_fWeatherIntensity = 0.5f;
    weather->m_fCurrentWeather = 0.4f;
    // Only red differs, which shows the channel order in the packed colour. At weather 0.4 the
    // factor is 1 - 0.4 / 2 = 0.8, so red is 0.5 x 0.8 x 255 = 102 (0x66) and the others 0.8 x 255
    // = 204 (0xCC).
    weather->m_kFogBaseColor[0] = 0.5f;
    std::vector<std::string> lines{"# before", FogStates(state)};
    auto take = [&](const std::string& title) {
        lines.push_back(title);
        lines.push_back(FogStates(state));
    };
    ASSERT_TRUE(weather->InitDevice());
    take("# InitDevice at intensity 0.5, weather 0.4");
    // Start is 20000 x (1 - intensity), end is 40000 - 36000 x intensity and density is intensity
    // x 0.001. At 0.001 this gives 19980, 39964 and 0.000001. Fog is off only in the row with
    // intensity 0; even the tiny value above it keeps it on.
    const struct
    {
        float intensity, start, end, density;
        bool fog;
    } cases[] = {
        {1.0f, 0.0f, 4000.0f, 0.001f, true},
        {0.001f, 19980.0f, 39964.0f, 0.000001f, true},
        {0.0f, 20000.0f, 40000.0f, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        weather->SetWeatherIntensity(c.intensity);
        take("# SetWeatherIntensity " + std::to_string(c.intensity));
        EXPECT_NEAR(c.start, StateFloat(state, D3DRS_FOGSTART), 0.01f) << c.intensity;
        EXPECT_NEAR(c.end, StateFloat(state, D3DRS_FOGEND), 0.01f) << c.intensity;
        EXPECT_NEAR(c.density, StateFloat(state, D3DRS_FOGDENSITY), 1e-9f) << c.intensity;
        EXPECT_EQ(c.fog ? 1u : 0u, state->GetRenderState(D3DRS_FOGENABLE)) << c.intensity;
    }
    // A held intensity stays; under water nothing reaches the device.
    weather->m_bIntensityHeld = true;
    weather->SetWeatherIntensity(1.0f);
    // Still the 0 of the last case: a held intensity is refused outright, not stored for later.
    EXPECT_EQ(0.0f, weather->m_fWeatherIntensity);
    weather->m_bIntensityHeld = false;
    weather->m_bFogOverride = true;
    weather->SetWeatherIntensity(1.0f);
    take("# under water");
    // Unlike a held intensity, this one is stored even though the device is left alone; the record
    // taken just before shows the old states.
    EXPECT_EQ(1.0f, weather->m_fWeatherIntensity);
    // Fog colour: base x (1 - weather / 2), each channel truncated.
    EXPECT_EQ(0xFF66CCCCu, state->GetRenderState(D3DRS_FOGCOLOR));
    EXPECT_EQ(uint32_t(D3DFOG_EXP), state->GetRenderState(D3DRS_FOGTABLEMODE));
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "weather_fog_states.txt", lines));
    weather->Destroy();
}

// A location's fog mode reaches the ground's own fog as it reaches the device.
TEST(WeatherSystemTest, ALoadedFogModeReachesTheGround)
{
    GroundViewer* ground = GROUNDVIEWER();
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    SceneWeatherSettings settings;
    // Starts from the current settings, so the fog mode is the one field that differs between the
    // two rounds.
    weather->GetSceneSettings(settings);
    for (bool linear : {true, false})
    {
        settings.fogMode = linear;
        weather->ApplySceneSettings(settings);
        // These are the numbers Direct3D uses for D3DFOG_LINEAR and D3DFOG_EXP. No renderer is
        // created, so the mode has to reach the ground without a device.
        EXPECT_EQ(ground->m_iFogMode, linear ? 3 : 1) << linear;
    }
    ground->Destroy();
    weather->Destroy();
}

namespace
{
class WeatherLightingTest : public objecttest::DataTreeTest
{
};
} // namespace

TEST_F(WeatherLightingTest, LightColoursBlendByWeatherAndAFlashPeakLightsClear)
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    // A stand-alone light with the four variables the lighting writes. Black colours and a dimmer
    // of 0.3 differ from all expected results, so an update that writes nothing is noticed.
    GameObjectPtr light(GameObject::New(u"sun", u"light", false));
    light->AddVariable<NiColor>("ambient", NiColor(0.0f, 0.0f, 0.0f));
    light->AddVariable<NiColor>("diffuse", NiColor(0.0f, 0.0f, 0.0f));
    light->AddVariable<NiColor>("specular", NiColor(0.0f, 0.0f, 0.0f));
    light->AddVariable<float>("dimmer", 0.3f);
    LIGHTSYSTEM()->m_spMasterObject = light;
    const float skyWeather = EXTERIORAREA()->m_fWeather;
    // Before the weather's colours are given the light keeps its own.
    weather->m_fCurrentWeather = 1.0f;
    weather->UpdateLighting();
    EXPECT_EQ(0.0f, light->GetVariable<NiColor>(AMBIENT).r);
    EXPECT_EQ(0.3f, light->GetVariable<float>(DIMMER));
    // From here on the update may overwrite the light; the check above ran with full weather and
    // still changed nothing.
    weather->m_bLightColorsGiven = true;
    // The ambient levels become 0.1, 0.2 and 0.3 and the diffuse ones twice that, evenly spaced so
    // that blends are easy to follow.
    for (int level = 0; level < 3; ++level)
        for (int c = 0; c < 3; ++c)
        {
            weather->m_akAmbientColors[level][c] = 0.1f * static_cast<float>(level + 1);
            weather->m_akDiffuseColors[level][c] = 0.2f * static_cast<float>(level + 1);
        }
    // The three levels sit at weather 0, 0.5 and 1. At 0.25 the ambient is half way from 0.1 to
    // 0.2, so 0.15, and the specular is (1 - 0.25 / 2)² = 0.875². A flash at phase 1 gives the
    // colours of weather 0, while phase 0.5 is back at 0.8: 0.2 + 0.6 x 0.1 = 0.26. The flare
    // follows the weather and stays hidden even when a flash lights the scene clear.
    const struct
    {
        float weather;
        bool flash;
        float phase;
        float ambient, diffuse, specular;
        bool flare;
    } cases[] = {
        {0.0f, false, 0.0f, 0.1f, 0.2f, 1.0f, true},
        {0.25f, false, 0.0f, 0.15f, 0.3f, 0.875f * 0.875f, false},
        {1.0f, false, 0.0f, 0.3f, 0.6f, 0.25f, false},
        {0.75f, false, 0.0f, 0.25f, 0.5f, 0.625f * 0.625f, false},
        // The flash at its start (phase 1) lights the scene clear, at half way the weather's.
        {0.8f, true, 1.0f, 0.1f, 0.2f, 1.0f, false},
        {0.8f, true, 0.5f, 0.26f, 0.52f, 0.6f * 0.6f, false},
        {0.1f, false, 0.0f, 0.12f, 0.24f, 0.95f * 0.95f, true},
    };
    for (const auto& c : cases)
    {
        weather->m_fCurrentWeather = c.weather;
        weather->m_bLightning = c.flash;
        weather->m_fLightningBrightness = c.phase;
        weather->UpdateLighting();
        EXPECT_NEAR(c.ambient, light->GetVariable<NiColor>(AMBIENT).r, 1e-5f) << c.weather << " " << c.phase;
        EXPECT_NEAR(c.diffuse, light->GetVariable<NiColor>(DIFFUSE).g, 1e-5f) << c.weather << " " << c.phase;
        EXPECT_NEAR(c.specular, light->GetVariable<NiColor>(SPECULAR).b, 1e-5f) << c.weather << " " << c.phase;
        // The update also raises the dimmer from 0.3 to 1, so the blended colours count in full.
        EXPECT_EQ(1.0f, light->GetVariable<float>(DIMMER));
        EXPECT_EQ(c.flare, LENSFLARE()->m_bVisible) << c.weather;
    }
    // Not ready: the exterior area keeps its weather.
    EXPECT_EQ(skyWeather, EXTERIORAREA()->m_fWeather);
    // The light system outlives this test, so it must let go of the light before the fixture takes
    // the data tree down.
    LIGHTSYSTEM()->m_spMasterObject.Release();
    weather->Destroy();
}

namespace
{
// Declares the type of each key the settings use; the effect list is read as a vector of strings,
// which is why names are parted by commas.
constexpr const char* kWeatherTypes =
    "flashprobability = uchar\nflashparticlesystem = bool\nflashheight = float\nflashtesselation = ushort\n"
    "weather = string_vector\nnumpps = float\n";

class WeatherSettingsTest : public objecttest::DataTreeTest
{
protected:
    // Writes the settings (none when empty) and the effect entries, then loads.
    bool Load(const std::string& settings, const std::vector<std::string>& effects)
    {
        // All files are written before StartData, so the data tree finds them when it starts.
        WriteData("datatypes.ini", kWeatherTypes);
        if (!settings.empty())
            WriteData("weather.ini", settings);
        // The effect files hold a speed but no numpps, which WasRead relies on: the key can appear
        // only once the weather system has asked for it.
        for (const std::string& effect : effects)
            WriteData("particle/" + effect + ".ini", "speed = 10\n");
        StartData();
        return WEATHERSYSTEM()->LoadSettings();
    }
    // Whether the weather system read the effect's keys (reading adds the missing ones).
    static bool WasRead(const char16_t* effect)
    {
        GameObject* entry = DATA()->GetEntryPrototype(DataEntryName(WString(effect)), DataFolderName(WString(u"particle")));
        // An effect without an entry counts as not read, so the null check also covers names that
        // have no file.
        return entry && entry->HasVariable<float>("numpps");
    }
    void TearDown() override
    {
        // Asking for the instance would create one, so a test that left none behind must not reach
        // Destroy. The weather goes before the data tree it was loaded from.
        if (CWeatherSystemImpl::Exists())
            WEATHERSYSTEM()->Destroy();
        DataTreeTest::TearDown();
    }
};
} // namespace

TEST_F(WeatherSettingsTest, MissingEntryOrListFails)
{
    // The first load has no weather entry at all; the second has one, but without the list of
    // effects.
    EXPECT_FALSE(Load("", {}));
    EXPECT_FALSE(Load("flashheight = 10\n", {}));
    EXPECT_EQ(nullptr, WEATHERSYSTEM()->m_pLightning.get());
}

TEST_F(WeatherSettingsTest, SevenNamesAreReadNilAndUnknownNamesStayEmpty)
{
    // Neither nil nor unknown has a file. The entry e4 has one but is missing from the list below.
    const std::vector<std::string> effects{"e0", "e2", "e3", "e4", "e5", "e6", "e7", "e8"};
    // The seven names that count are e0, nil, e2, e3, unknown, e5 and e6. Nil and unknown use up
    // places too, which leaves e7 and e8 outside although their files exist.
    ASSERT_TRUE(Load("flashprobability = 250\nflashparticlesystem = false\nflashheight = 2500\n"
                     "weather = e0, nil, e2, e3, unknown, e5, e6, e7, e8\n",
                     effects));
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    // The 250 from the file is limited to 100.
    EXPECT_EQ(100, weather->m_ucFlashProbability);
    // Its presence builds the lightning, whatever its value.
    ASSERT_NE(nullptr, weather->m_pLightning.get());
    EXPECT_EQ(2500.0f, weather->m_fFlashHeight);
    for (const char16_t* read : {u"e0", u"e2", u"e3", u"e5", u"e6"})
        EXPECT_TRUE(WasRead(read)) << ToNarrow(read);
    // Past the seventh name nothing is read.
    EXPECT_FALSE(WasRead(u"e7"));
    EXPECT_FALSE(WasRead(u"e8"));
    // No graphics for the effects: every slot stays empty, and the modifiers exist.
    for (const auto& slot : weather->m_apSlots)
        EXPECT_EQ(nullptr, slot.get());
    EXPECT_NE(nullptr, weather->m_spAlphaModifier.Get());
    EXPECT_NE(nullptr, weather->m_spWindModifier.Get());
    weather->Shutdown();
    EXPECT_EQ(nullptr, weather->m_spWindModifier.Get());
    EXPECT_EQ(nullptr, weather->m_pLightning.get());
}

TEST_F(WeatherSettingsTest, InitializeRegistersTheTimerHandlerOnlyWithSettingsAndShutdownRemovesIt)
{
    graphicdatatest::RecordingHost host;
    GraphicsHost::Install(&host);
    EXPECT_FALSE(Load("", {}));
    EXPECT_FALSE(WEATHERSYSTEM()->Initialize());
    // Without settings, Initialize stops before it registers anything, so no handler runs on an
    // unloaded system.
    EXPECT_TRUE(host.registered.empty());

    // A list with nothing but nil is enough for loading to succeed; it is the missing list that
    // fails.
    ASSERT_TRUE(Load("weather = nil\n", {}));
    // Without a renderer the device step fails, after the handler is in.
    EXPECT_FALSE(WEATHERSYSTEM()->Initialize());
    EXPECT_EQ(std::vector<std::string>{"CWeatherSystemImpl::Update/1"}, host.registered);
    // Shutdown must remove the handler even though Initialize reported failure, because the
    // registration came before the failing step.
    WEATHERSYSTEM()->Shutdown();
    EXPECT_EQ(std::vector<std::string>{"CWeatherSystemImpl::Update"}, host.unregistered);
    WEATHERSYSTEM()->Shutdown();
    // Still one removal: the second Shutdown finds no handler left. The fixture's later Destroy
    // relies on this too, as the host is gone by then.
    EXPECT_EQ(1u, host.unregistered.size());
    // The host is a local of this test, so its pointer has to be withdrawn before the test
    // returns.
    GraphicsHost::Install(nullptr);
}
