#include <gtest/gtest.h>

#include <memory>

#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/LightningSystem.h"
#include "base/utils/SingletonRegistry.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/RendererTestSupport.h"

TEST(WeatherSystemTest, OneInstanceWithItsStartValues)
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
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
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    ASSERT_TRUE(weather->InitDevice());
    weather->m_pLightning = std::make_unique<LightningSystem>();
    weather->Shutdown();
    EXPECT_EQ(nullptr, weather->m_pLightning.get());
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
    EXPECT_FALSE(weather->m_bFogEnabled);

    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
    ASSERT_TRUE(weather->InitDevice());
    NiD3DStateCache* state = renderer->GetRenderState();
    const struct
    {
        bool on;
        uint32_t expected;
    } steps[] = {{true, 1}, {true, 1}, {false, 0}, {false, 0}, {true, 1}};
    for (const auto& step : steps)
    {
        // A value set behind the switch's back shows whether the switch wrote again.
        state->SetRenderState(D3DRS_FOGENABLE, 7);
        const bool changes = step.on != weather->m_bFogEnabled;
        weather->SetFogEnabled(step.on);
        EXPECT_EQ(step.on, weather->m_bFogEnabled);
        EXPECT_EQ(changes ? step.expected : 7u, state->GetRenderState(D3DRS_FOGENABLE));
    }
    weather->Destroy();
}
