#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/terrain/GroundGrid.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorImpl.h"
#include "engine/main/NiPoint3.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace
{
using FloatGrid = Grid<float, IAPGrid2D<int>>;

struct Point
{
    float x, y;
};

class LogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("grid-logs");
        ERROR(); // made first: making it moves the logs to the user's folder
        const std::u16string folder = win32::FromFileSystemPath(m_folder) + u"\\";
        SetLogFolder(WString(folder.data(), folder.size()));
        ERROR()->m_bConsoleLog = true;
        ERROR()->m_bDebugLog = true;
    }
    void TearDown() override { ERROR()->m_bDebugLog = false; }
    std::string Log(const char* name) { return testsupport::ReadFile(m_folder + "/" + name); }

    std::string m_folder;
};

std::string CellRecord(int index)
{
    return "FILE: \"Grid\", LINE: 103, COMMENT: \"Access to invalid cell[" + std::to_string(index) +
           "] was tried!\"\n";
}

const std::string kVertexRecord = "FILE: \"Terrain\", LINE: 329, COMMENT: \"Invalid cell index given\"\n";
} // namespace

TEST(IAPGrid2DTest, NeighbourByDirection)
{
    FloatGrid grid;
    grid.Resize({4, 3}, 0.0f);
    IAPGrid2D<int>& index = grid.GetGrid();
    struct Case
    {
        int direction, x, y;
        bool wrap;
        int expected;
    } cases[] = {
        {0, 3, 1, false, -1}, {0, 3, 1, true, 4},  // off the far x edge wraps to x = 0
        {2, 0, 1, false, -1}, {2, 0, 1, true, -1}, // off the near edge never wraps
        {1, 2, 2, true, 2},   {4, 3, 2, true, 0},  // far y edge and the far corner
        {6, 0, 0, true, -1},  {7, 1, 1, false, 2},
        {9, 1, 1, false, 5},  {-1, 3, 2, false, 11}, // unknown directions stay put
    };
    for (const Case& c : cases)
    {
        index.m_bWrap = c.wrap;
        EXPECT_EQ(index.GetNeighbour(c.direction, c.x, c.y), c.expected)
            << "direction " << c.direction << " at (" << c.x << ", " << c.y << ") wrap " << c.wrap;
    }
}

TEST(IAPGrid2DTest, NeighbourListInDirectionOrder)
{
    FloatGrid grid;
    grid.Resize({4, 3}, 0.0f);
    STDvector<int> list = {99, 98};
    EXPECT_EQ(grid.GetGrid().GetNeighbours(0, list), 3);
    EXPECT_EQ(list, (STDvector<int>{1, 4, 5}));
    EXPECT_EQ(grid.GetGrid().GetNeighbours(5, list), 8);
    EXPECT_EQ(list, (STDvector<int>{6, 9, 4, 1, 10, 8, 0, 2}));

    // An empty grid has no neighbours, with or without wrap.
    grid.Resize({0, 0}, 0.0f);
    grid.GetGrid().m_bWrap = true;
    EXPECT_EQ(grid.GetGrid().GetNeighbours(0, list), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(grid.GetGrid().GetNeighbour(0, 0, 0), -1);
}

TEST(IAPGrid2DTest, PositionToNearestVertex)
{
    IAPGrid2D<int> grid;
    grid.InitSquare(5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        Point point;
        int expected;
    } cases[] = {
        {{1.0f, 1.0f}, 24},  {{0.5f, 0.5f}, 12},  {{1.2f, 0.0f}, -1},
        {{0.0f, 0.0f}, 0},   {{0.125f, 0.0f}, 0}, {{0.375f, 0.0f}, 1}, // midway goes to the lower vertex
        {{-0.2f, 0.5f}, -1}, {{0.0f, 1.2f}, -1},  {{nan, 0.0f}, -1},
    };
    for (bool wrap : {false, true})
    {
        grid.m_bWrap = wrap;
        for (const Case& c : cases)
            EXPECT_EQ(grid.PositionToIndex(c.point), c.expected) << c.point.x << ", " << c.point.y;
    }
}

TEST(IAPGrid2DTest, GeometryOfSizes)
{
    FloatGrid grid(7.0f);
    EXPECT_EQ(grid.GetCells(), (STDvector<float>{7.0f}));
    EXPECT_EQ(grid.GetGrid().m_iCount, 1);
    EXPECT_TRUE(std::isinf(grid.GetGrid().m_fStepX));

    grid.GetGrid().m_bWrap = true;
    EXPECT_TRUE(grid.Resize({4, 3}, 2.5f));
    const IAPGrid2D<int>& g = grid.GetGrid();
    EXPECT_EQ(g.m_iWidth, 4);
    EXPECT_EQ(g.m_iHeight, 3);
    EXPECT_EQ(g.m_fMaxX, 3.0f);
    EXPECT_EQ(g.m_fMaxY, 2.0f);
    EXPECT_EQ(g.m_fStepX, 1.0f / 3.0f);
    EXPECT_EQ(g.m_fStepY, 0.5f);
    EXPECT_EQ(g.m_fHalfCellX, 0.125f);
    EXPECT_EQ(g.m_fHalfCellY, 1.0f / 6.0f);
    EXPECT_EQ(g.m_iCount, 12);
    EXPECT_FALSE(g.m_bWrap);
    EXPECT_EQ(grid.GetCells(), STDvector<float>(12, 2.5f));

    // A copy owns its cells.
    FloatGrid copy(grid);
    copy.GetCell(3) = 9.0f;
    EXPECT_EQ(grid.GetCell(3), 2.5f);
    EXPECT_EQ(copy.GetGrid().m_iWidth, 4);

    EXPECT_THROW(grid.Resize({-1, 4}, 0.0f), std::bad_alloc);
    EXPECT_THROW(grid.Resize({100000, 100000}, 0.0f), std::bad_alloc);
}

TEST_F(LogTest, InvalidCellGivesTheDefaultCell)
{
    FloatGrid grid;
    grid.Resize({3, 3}, 1.0f);
    grid.GetCell(8) = 4.0f;
    EXPECT_EQ(grid.GetCell(8), 4.0f);
    EXPECT_EQ(Log("debug.log"), "");

    float& low = grid.GetCell(-1);
    EXPECT_EQ(low, 0.0f);
    low = 5.0f; // a caller writing into it changes no later answer
    EXPECT_EQ(grid.GetCell(9), 0.0f);
    EXPECT_EQ(Log("debug.log"), CellRecord(-1) + CellRecord(9));

    Grid<SurfaceData, IAPGrid2D<int>> surfaces;
    surfaces.GetCell(1).m_iFlags = 0;
    const SurfaceData& d = surfaces.GetCell(1);
    EXPECT_EQ(d, SurfaceData());
    EXPECT_EQ(d.m_iSurface, 3);
    EXPECT_EQ(d.m_iFlags, 1);
}

TEST(GroundGridTest, StartsAsOneVertexOfDefaults)
{
    GroundGrid ground;
    EXPECT_EQ(ground.Heights().GetCells(), (STDvector<float>{0.0f}));
    EXPECT_EQ(ground.Normals().GetCells(), (STDvector<NiPoint3>{NiPoint3()}));
    ASSERT_EQ(ground.Surfaces().GetCells().size(), 1U);
    const SurfaceData& s = ground.Surfaces().GetCells()[0];
    EXPECT_EQ(s.m_iSurface, 3);
    EXPECT_EQ(s.m_iSecondSurface, 3);
    EXPECT_EQ(s.m_iFlags, 1);
    EXPECT_EQ(s.m_auData[3], 0U);
    EXPECT_EQ(s.m_fSecondWeight, 0.0f);
    EXPECT_EQ(ground.m_kGrid.m_iCount, 1);
    EXPECT_FALSE(ground.m_kGrid.m_bWrap);
}

namespace
{
class TerrainTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        m_terrain = TERRAIN();
        m_terrain->m_kGroundGrid.Heights().Resize({1, 1}, 0.0f);
        m_terrain->m_fHeightScale = 1.0f;
        m_terrain->m_fDefaultHeight = 0.0f;
        m_terrain->SetExtent(1.0f);
    }
    // A 2 x 2 terrain over 100 units: heights 0, 1 along y = 0 and 2, 3 along y = 100.
    void MakeSlope()
    {
        FloatGrid& heights = m_terrain->m_kGroundGrid.Heights();
        heights.Resize({2, 2}, 0.0f);
        heights.GetCells() = {0.0f, 1.0f, 2.0f, 3.0f};
        m_terrain->SetExtent(100.0f);
    }

    TerrainImpl* m_terrain = nullptr;
};
} // namespace

TEST_F(TerrainTest, VertexHeights)
{
    EXPECT_EQ(m_terrain->m_kGrid.m_iWidth, 2);
    MakeSlope();
    m_terrain->m_fHeightScale = 2.0f;
    EXPECT_EQ(m_terrain->GetVertexHeight(3), 6.0f);
    EXPECT_EQ(Log("console.log"), "");

    EXPECT_EQ(m_terrain->GetVertexHeight(-5), 0.0f);
    EXPECT_EQ(Log("console.log"), kVertexRecord);
    EXPECT_EQ(m_terrain->GetVertexHeight(4), 0.0f);
    EXPECT_EQ(Log("console.log"), kVertexRecord + kVertexRecord);
}

TEST_F(TerrainTest, HeightAtWorldPoints)
{
    // Inside the terrain without vertices to interpolate: no height.
    float height = 42.0f;
    EXPECT_FALSE(m_terrain->GetHeight(0.5f, 0.5f, false, height, nullptr));
    EXPECT_EQ(height, 42.0f);
    EXPECT_EQ(m_terrain->GetHeight(0.5f, 0.5f, true), 0.0f);

    // Outside: the default height and the up vector.
    m_terrain->m_fDefaultHeight = 5.0f;
    NiPoint3 normal;
    EXPECT_TRUE(m_terrain->GetHeight(-1.0f, 0.5f, false, height, &normal));
    EXPECT_EQ(height, 5.0f);
    EXPECT_EQ(normal, NiPoint3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_terrain->GetHeight(0.5f, 2.0f, false), 5.0f);

    MakeSlope();
    struct Case
    {
        float x, y, expected;
    } cases[] = {{0, 0, 0},      {100, 0, 1},    {0, 100, 2}, {100, 100, 3},
                 {50, 50, 1.5f}, {25, 0, 0.25f}, {101, 0, 5}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(m_terrain->GetHeight(c.x, c.y, false), c.expected) << c.x << ", " << c.y;

    // The slope rises 1 per 100 units along x and 2 along y.
    ASSERT_TRUE(m_terrain->GetHeight(30.0f, 60.0f, false, height, &normal));
    const float length = std::sqrt(1.0f + 0.0001f + 0.0004f);
    EXPECT_NEAR(normal.x, -0.01f / length, 1e-6f);
    EXPECT_NEAR(normal.y, -0.02f / length, 1e-6f);
    EXPECT_NEAR(normal.z, 1.0f / length, 1e-6f);
}
