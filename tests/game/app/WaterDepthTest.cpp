#include <gtest/gtest.h>

#include <limits>

#include "base/graphics/WeatherSysEmitter.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiRefPtr.h"
#include "engine/particles/NiParticleState.h"
#include "game/app/Game.h"
#include "game/people/WaterDepth.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace waterdepthtest
{
namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A flat terrain of 1024 units a side at the default ground height 10.
class WaterDepthTest : public terraintest::TerrainTest
{
protected:
    TerrainImpl& FlatTerrain()
    {
        EXPECT_TRUE(m_terrain->Init(2, 33, 16.0f, 1));
        return *m_terrain;
    }
};
} // namespace

TEST_F(WaterDepthTest, IsTheWaterOverTheGroundInsideAWetTerrain)
{
    m_terrain->m_bHasWater = true;
    m_terrain->m_fWaterLevel = 13.0f;
    EXPECT_EQ(GetWaterDepthAt(0.0f, 0.0f), 0.0f) << "a terrain not sized yet has no inside";
    TerrainImpl& terrain = FlatTerrain();
    struct Case
    {
        bool water;
        float level, x, y, depth;
    } cases[] = {
        {true, 13.0f, 500.0f, 500.0f, 3.0f},  // under water
        {true, 13.0f, 0.0f, 0.0f, 3.0f},      // the terrain's first corner is inside
        {true, 10.0f, 500.0f, 500.0f, 0.0f},  // water level with the ground
        {true, 7.0f, 500.0f, 500.0f, 0.0f},   // ground above the water: never negative
        {false, 13.0f, 500.0f, 500.0f, 0.0f}, // a terrain without water
        {true, 13.0f, -1.0f, 500.0f, 0.0f},   // outside, each side
        {true, 13.0f, 500.0f, 1024.0f, 0.0f}, {true, 13.0f, 2000.0f, 2000.0f, 0.0f},
        {true, 13.0f, kNaN, 500.0f, 0.0f},    {true, 13.0f, 500.0f, kNaN, 0.0f},
    };
    for (const Case& c : cases)
    {
        terrain.m_bHasWater = c.water;
        terrain.m_fWaterLevel = c.level;
        EXPECT_FLOAT_EQ(GetWaterDepthAt(c.x, c.y), c.depth)
            << c.water << " " << c.level << " at " << c.x << ", " << c.y;
    }
}

// The game installs the lookup at start-up: the weather's ground emission starts on the
// water surface, one particle radius above it.
TEST_F(WaterDepthTest, TheGameHandsTheLookupToTheWeatherEmitter)
{
    TerrainImpl& terrain = FlatTerrain();
    terrain.m_bHasWater = true;
    terrain.m_fWaterLevel = 15.0f;
    WeatherSysEmitter::SetWaterDepthLookup(nullptr);
    {
        Game game;
        game.SetupGameCallbacks();
    }
    WeatherEffectSettings settings;
    settings.emitOnGround = true;
    settings.initialRadius = 1.0f;
    settings.emitterRadius = 400.0f;
    NiRefPtr<WeatherSysEmitter> emitter = new WeatherSysEmitter(settings);
    NiRefPtr<NiCamera> camera = new NiCamera;
    camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.4f, -0.4f, 10.0f, 5000.0f, false));
    camera->SetTranslate(NiPoint3(300.0f, 500.0f, 50.0f));
    camera->Update(0.0f);
    emitter->m_pCamera = camera;
    NiPoint3 position;
    NiParticleState state;
    emitter->ComputeInitPosAndVel(position, state);
    EXPECT_FLOAT_EQ(position.z, 16.0f) << position.x << ", " << position.y;
    WeatherSysEmitter::SetWaterDepthLookup(nullptr);
}
} // namespace waterdepthtest
