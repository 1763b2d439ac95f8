#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/graphics/GraphicsTerrainHost.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tools/locgen/LocationGround.h"

namespace
{
// Camp's ground as locgen paints it, over the sample data's ground surfaces.
class CampGround : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        StartSampleData();
        ASSERT_TRUE(GROUNDSURFACEMANAGER()->ReadSettings());
        TerrainHost::Install(&m_terrainHost);
        TerrainImpl& terrain = *TERRAINIMPL();
        terrain.m_bWaterSimulationRequested = false;
        ASSERT_TRUE(terrain.Init(locgen::kCampTiles, locgen::kCampTileVertices, locgen::kCellSize, 1));
        std::string error;
        ASSERT_TRUE(locgen::PaintGround(locgen::kCampGround, terrain, error)) << error;
    }
    void TearDown() override
    {
        TerrainHost::Install(nullptr);
        SingletonRegistry::DestroyAll();
        DataTreeTest::TearDown();
    }

    // The vertex nearest (x, y): its height and the name of its surface.
    static float HeightAt(float x, float y) { return TERRAINIMPL()->GetVertexHeight(Vertex(x, y)); }
    static WString SurfaceAt(float x, float y)
    {
        const uint32 surface = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells()[Vertex(x, y)].m_uShownSurface;
        return GROUNDSURFACEMANAGER()->m_SurfaceNames[surface];
    }
    static int32 Vertex(float x, float y)
    {
        const auto cell = [](float v) { return static_cast<int32>(std::lround(v / locgen::kCellSize)); };
        return cell(x) + cell(y) * TERRAINIMPL()->GetSize();
    }
    // The highest and lowest of the four vertices of the cell that holds (x, y).
    static std::pair<float, float> CellRange(float x, float y)
    {
        const float x0 = std::floor(x / locgen::kCellSize) * locgen::kCellSize;
        const float y0 = std::floor(y / locgen::kCellSize) * locgen::kCellSize;
        std::pair<float, float> range{HeightAt(x0, y0), HeightAt(x0, y0)};
        for (const float cx : {x0, x0 + locgen::kCellSize})
            for (const float cy : {y0, y0 + locgen::kCellSize})
            {
                range.first = std::max(range.first, HeightAt(cx, cy));
                range.second = std::min(range.second, HeightAt(cx, cy));
            }
        return range;
    }

    GraphicsTerrainHost m_terrainHost;
};

// 2 x 2 tiles of 32 cells: 65 vertices a side, the clients' view at the middle. The cells
// under the view, the entrance and every corner of both markers' feet (cubes 30 wide) are flat
// lawn, clear
// of the hill and of the pond and its shore, so that each stands where the clients' pictures
// expect it; the pond's middle lies under the water, the hill's top well above the lawn.
TEST_F(CampGround, TheViewEntranceAndMarkersStandOnFlatLawnBesideTheHillAndPond)
{
    const TerrainImpl& terrain = *TERRAINIMPL();
    EXPECT_EQ(terrain.GetSize(), 65);
    EXPECT_FLOAT_EQ(terrain.GetWorldSize() / 2.0f, locgen::kCampView[0]);
    EXPECT_FLOAT_EQ(locgen::kCampView[0], locgen::kCampView[1]);

    struct Spot
    {
        const char* what;
        float x, y;
    };
    STDvector<Spot> flat = {{"view", locgen::kCampView[0], locgen::kCampView[1]},
                            {"entrance", locgen::kCampEntrance[0], locgen::kCampEntrance[1]}};
    for (const auto& marker : locgen::kCampMarkers)
        for (const float dx : {-15.0f, 15.0f})
            for (const float dy : {-15.0f, 15.0f})
                flat.push_back({"marker corner", marker[0] + dx, marker[1] + dy});
    for (const Spot& spot : flat)
    {
        SCOPED_TRACE(std::string(spot.what) + " at " + std::to_string(spot.x) + ", " + std::to_string(spot.y));
        const auto [highest, lowest] = CellRange(spot.x, spot.y);
        EXPECT_EQ(highest, 0.0f);
        EXPECT_EQ(lowest, 0.0f);
        EXPECT_EQ(ToNarrow(SurfaceAt(spot.x, spot.y)), "gras");
    }

    const float* pond = locgen::kCampPondCentre;
    EXPECT_LT(HeightAt(pond[0], pond[1]), locgen::kWaterLevel - 10.0f);
    EXPECT_EQ(ToNarrow(SurfaceAt(pond[0], pond[1])), "sand");
    const float* hill = locgen::kCampHillCentre;
    EXPECT_GT(HeightAt(hill[0], hill[1]), 0.9f * locgen::kCampHillHeight);
    EXPECT_EQ(ToNarrow(SurfaceAt(hill[0], hill[1])), "meadow");
}
} // namespace
