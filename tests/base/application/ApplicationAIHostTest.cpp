// The AI's host in the application carries its values into the scene weather, the wind modifier, the
// grass and the lightning; wind only while the scene weather is active.
#include <gtest/gtest.h>

#include <memory>

#include "base/application/ApplicationAIHost.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/LightningSystem.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/WindModifier.h"

namespace
{
TEST(ApplicationAIHostTest, WindReachesSceneModifierAndGrassOnlyWhileActive)
{
    ApplicationAIHost outlets;
    CWeatherSystemImpl* scene = WEATHERSYSTEM();
    // A marker value that must survive the first call, which is made while the scene weather is
    // not yet initialized.
    PLANTSYSTEM()->SetWindStrength(0.25f);
    outlets.SetSceneWind(0.5f, 1.0f);
    EXPECT_EQ(scene->m_fWindStrength, 0.0f);
    EXPECT_EQ(PLANTSYSTEM()->m_fWindStrength, 0.25f);

    // Setting the flag by hand opens the way for the values without a graphics device.
    scene->m_bInitialized = true;
    scene->m_spWindModifier = new WindModifier;
    outlets.SetSceneWind(0.5f, 1.0f);
    EXPECT_EQ(scene->m_fWindStrength, 0.5f);
    EXPECT_EQ(scene->m_fWindDirection, 1.0f);
    // The modifier gets the strength converted, 0.5 giving a speed of 80, but the direction
    // unchanged as its angle.
    EXPECT_EQ(scene->m_spWindModifier->m_fSpeed, 80.0f);
    EXPECT_EQ(scene->m_spWindModifier->m_fAngle, 1.0f);
    EXPECT_EQ(PLANTSYSTEM()->m_fWindStrength, 0.5f);
}

TEST(ApplicationAIHostTest, TemperatureWaitsForTheDeviceAndFlashesAndBoltsReachTheScene)
{
    ApplicationAIHost outlets;
    CWeatherSystemImpl* scene = WEATHERSYSTEM();
    outlets.SetSceneTemperature(-4.0f);
    // The scene keeps its initial 20 degrees, as the call came before initialization.
    EXPECT_EQ(scene->m_fTemperature, 20.0f);
    scene->m_bInitialized = true;
    outlets.SetSceneTemperature(-4.0f);
    EXPECT_EQ(scene->m_fTemperature, -4.0f);

    outlets.SetSceneFlash(true, 0.74f);
    EXPECT_TRUE(scene->m_bLightning);
    EXPECT_EQ(scene->m_fLightningBrightness, 0.74f);

    // Without lightning the bolt goes nowhere; with it, it starts at the flash height.
    outlets.AddSceneBolt(1, 2, 3, 4, 5);
    scene->m_pLightning = std::make_unique<LightningSystem>();
    ASSERT_TRUE(scene->m_pLightning->Configure(10, 4.0f, 1.0f, 0.5f, "bolt", 1.0f, 0.3f, 0.5f, 0.0f, 0, 3, 1.0f));
    scene->m_fFlashHeight = 2500.0f;
    outlets.AddSceneBolt(1, 2, 3, 4, 5);
    // Two bolts were sent but only one exists: the first came while there was no lightning system
    // and was dropped.
    ASSERT_EQ(scene->m_pLightning->m_Bolts.size(), 1u);
    // The start takes x and y from the first two arguments and its height from the flash height,
    // 2500. The end takes all three of its coordinates from the remaining arguments.
    EXPECT_EQ(scene->m_pLightning->m_Bolts[0]->m_Points[0].m_kStart, NiPoint3(1, 2, 2500));
    EXPECT_EQ(scene->m_pLightning->m_Bolts[0]->m_Points[9].m_kEnd, NiPoint3(3, 4, 5));

    // A held intensity ignores values from outside, so it stays at 0 until the hold is lifted and
    // the value is sent again.
    scene->m_bIntensityHeld = true;
    outlets.SetSceneIntensity(0.7f);
    EXPECT_EQ(scene->m_fWeatherIntensity, 0.0f);
    scene->m_bIntensityHeld = false;
    outlets.SetSceneIntensity(0.7f);
    EXPECT_EQ(scene->m_fWeatherIntensity, 0.7f);
}

TEST(ApplicationAIHostTest, SceneSettingsGoAndComeBackWhole)
{
    ApplicationAIHost outlets;
    SceneWeatherSettings settings;
    // The array entries are set at differing indices, so a mixed-up colour or time slot would show
    // on the way back.
    settings.fogStartMin = 5.0f;
    settings.fogDensityMax = 0.25f;
    settings.fogMode = true;
    settings.fogBaseColor[1] = 0.5f;
    settings.ambientColors[2][0] = 0.2f;
    settings.diffuseColors[1][2] = 0.3f;
    EXPECT_FALSE(WEATHERSYSTEM()->m_bLightColorsGiven);
    outlets.SetSceneSettings(settings);
    EXPECT_TRUE(WEATHERSYSTEM()->m_bFogMode);
    // From now on the weather drives the light's colours.
    EXPECT_TRUE(WEATHERSYSTEM()->m_bLightColorsGiven);
    // Starts from a fresh structure, so the changed values can only come from the weather system.
    SceneWeatherSettings back;
    outlets.GetSceneSettings(back);
    EXPECT_EQ(back.fogStartMin, 5.0f);
    EXPECT_EQ(back.fogDensityMax, 0.25f);
    EXPECT_TRUE(back.fogMode);
    EXPECT_EQ(back.fogBaseColor[1], 0.5f);
    EXPECT_EQ(back.ambientColors[2][0], 0.2f);
    EXPECT_EQ(back.diffuseColors[1][2], 0.3f);
    // This field was not set above and shows that a default comes through unchanged.
    EXPECT_EQ(back.fogEndMax, 40000.0f);
}
} // namespace
