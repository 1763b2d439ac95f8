#include <gtest/gtest.h>

#include <limits>

#include "base/terrain/TerrainImpl.h"
#include "base/terrain/WaterDepth.h"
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
    m_terrain->SetWaterLevel(13.0f);
    EXPECT_EQ(GetWaterDepthAt(0.0f, 0.0f), 0.0f) << "a terrain not sized yet has no inside";
    EXPECT_EQ(GetWaterDepthAt(nullptr, 500.0f, 500.0f, false), 0.0f) << "no terrain";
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
        {true, 13.0f, 1024.0f, 1024.0f, 3.0f}, // the far corner is inside too
        {true, 13.0f, -1.0f, 500.0f, 0.0f},   // outside, each side
        {true, 13.0f, 500.0f, 1024.5f, 0.0f}, {true, 13.0f, 2000.0f, 2000.0f, 0.0f},
        {true, 13.0f, kNaN, 500.0f, 0.0f},    {true, 13.0f, 500.0f, kNaN, 0.0f},
    };
    for (const Case& c : cases)
    {
        terrain.m_bHasWater = c.water;
        terrain.SetWaterLevel(c.level);
        // The current terrain's form and the explicit one on both grounds answer alike on
        // this flat terrain.
        for (const float depth : {GetWaterDepthAt(c.x, c.y), GetWaterDepthAt(&terrain, c.x, c.y, false),
                                  GetWaterDepthAt(&terrain, c.x, c.y, true)})
            EXPECT_FLOAT_EQ(depth, c.depth) << c.water << " " << c.level << " at " << c.x << ", " << c.y;
    }
}
} // namespace waterdepthtest
