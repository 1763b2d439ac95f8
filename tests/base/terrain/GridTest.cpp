/*
 * Checks the flat cell store behind the terrain: how a vertex (x, y) maps to one index, how
 * positions in the unit square snap to vertices, and how the grid answers bad indices. The index
 * tests work on IAPGrid2D directly or through GetGrid(), with expected values written out by hand.
 * LogTest sends the log to a temporary folder first, so that the records of invalid accesses can
 * be compared word for word. The last tests cover the write count and the state of a new
 * GroundGrid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "base/terrain/GroundGrid.h"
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
        // The folder is handed over with its trailing separator already on it.
        const std::u16string folder = win32::FromFileSystemPath(m_folder) + u"\\";
        SetLogFolder(WString(folder.data(), folder.size()));
        ERROR()->SetConsoleLog(true);
        ERROR()->SetDebugLog(true);
    }
    // The log object outlives a single test, so the debug log is switched off again here.
    void TearDown() override { ERROR()->SetDebugLog(false); }
    std::string Log(const char* name) { return testsupport::ReadFile(m_folder + "/" + name); }

    std::string m_folder;
};

// The comparison is on the whole text, LINE field included, so moving or rewording the logging
// statement means changing this string too.
std::string CellRecord(int index)
{
    return "FILE: \"Grid\", LINE: 103, COMMENT: \"Access to invalid cell[" + std::to_string(index) +
           "] was tried!\"\n";
}

} // namespace

TEST(IAPGrid2DTest, NeighbourByDirection)
{
    FloatGrid grid;
    grid.Init({4, 3}, 0.0f);
    IAPGrid2D<int>& index = grid.GetGrid();
    // Indices are x + y * 4 here, and -1 stands for no neighbour. Direction 4 from (3, 2) steps to
    // (4, 3), which wraps to (0, 0), index 0.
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
    grid.Init({4, 3}, 0.0f);
    STDvector<int> list = {99, 98};
    EXPECT_EQ(grid.GetGrid().GetNeighbours(0, list), 3);
    EXPECT_EQ(list, (STDvector<int>{1, 4, 5}));
    // Vertex 5 is (1, 1). The order is +x, +y, -x, -y, then the diagonals (+, +), (-, +), (-, -),
    // (+, -). The list is replaced, not appended to: 99 and 98 are gone after the first call.
    EXPECT_EQ(grid.GetGrid().GetNeighbours(5, list), 8);
    EXPECT_EQ(list, (STDvector<int>{6, 9, 4, 1, 10, 8, 0, 2}));

    // An empty grid has no neighbours, with or without wrap.
    grid.Init({0, 0}, 0.0f);
    grid.GetGrid().m_bWrap = true;
    EXPECT_EQ(grid.GetGrid().GetNeighbours(0, list), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(grid.GetGrid().GetNeighbour(0, 0, 0), -1);
}

TEST(IAPGrid2DTest, PositionToNearestVertex)
{
    IAPGrid2D<int> grid;
    grid.SetSize(5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With 5 vertices a side the spacing is 0.25. The x of 0.375 lies at 1.5 spacings and gives 1,
    // so rounding halves up or to even would both fail. Points slightly outside, such as 1.1,
    // still snap to the edge vertex, while 1.2 gives -1.
    struct Case
    {
        Point point;
        int expected;
    } cases[] = {
        {{1.0f, 1.0f}, 24},  {{0.5f, 0.5f}, 12},  {{1.2f, 0.0f}, -1},
        {{0.0f, 0.0f}, 0},   {{0.125f, 0.0f}, 0}, {{0.375f, 0.0f}, 1}, // midway goes to the lower vertex
        {{-0.2f, 0.5f}, -1}, {{0.0f, 1.2f}, -1},  {{nan, 0.0f}, -1},
        {{1.1f, 0.0f}, 4},   {{-0.1f, 0.0f}, 0},  {{0.0f, -0.2f}, -1},
    };
    // Wrapping concerns neighbours only; a position must give the same vertex with it on or off.
    for (bool wrap : {false, true})
    {
        grid.m_bWrap = wrap;
        for (const Case& c : cases)
            EXPECT_EQ(grid.PositionToIndex(c.point), c.expected) << c.point.x << ", " << c.point.y;
    }
}

TEST(IAPGrid2DTest, IndexAndCoordinatesBothWays)
{
    IAPGrid2D<int> grid;
    grid.Init(4, 3);
    struct Case
    {
        int x, y, index;
    } cases[] = {{0, 0, 0}, {3, 0, 3}, {0, 1, 4}, {3, 2, 11}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(grid.XYToIndex(c.x, c.y), c.index);
        // Starting at 9, a value no case expects, shows that both outputs are really written.
        int x = 9, y = 9;
        grid.IndexToXY(c.index, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    // Outside: -1 one way, (-1, -1) and one step below the origin the other.
    for (auto [x, y] : {std::pair{4, 0}, {-1, 0}, {0, 3}, {0, -1}})
        EXPECT_EQ(grid.XYToIndex(x, y), -1) << x << ", " << y;
    for (int index : {-1, 12, 1000})
    {
        int x = 9, y = 9;
        grid.IndexToXY(index, x, y);
        EXPECT_EQ(x, -1);
        EXPECT_EQ(y, -1);
        // Only x and y are overwritten, so the 7 in z must survive. The steps are 1/3 and 1/2,
        // which puts (-1, -1) at (-1/3, -0.5).
        NiPoint3 point(5.0f, 5.0f, 7.0f);
        grid.IndexToPosition(index, point);
        EXPECT_EQ(point, NiPoint3(-1.0f / 3.0f, -0.5f, 7.0f)) << index;
    }
    NiPoint3 point;
    // Index 7 is (3, 1): 3 * 1/3 = 1 and 1 * 0.5 = 0.5.
    grid.IndexToPosition(7, point);
    EXPECT_EQ(point, NiPoint3(1.0f, 0.5f, 0.0f));
}

TEST(IAPGrid2DTest, GeometryOfSizes)
{
    FloatGrid grid(7.0f);
    EXPECT_EQ(grid.GetCells(), (STDvector<float>{7.0f}));
    EXPECT_EQ(grid.GetGrid().m_iCount, 1);
    EXPECT_TRUE(std::isinf(grid.GetGrid().m_fStepX));

    // Set before Init so that the later check proves Init clears it.
    grid.GetGrid().m_bWrap = true;
    EXPECT_TRUE(grid.Init({4, 3}, 2.5f));
    const IAPGrid2D<int>& g = grid.GetGrid();
    EXPECT_EQ(g.m_iWidth, 4);
    EXPECT_EQ(g.m_iHeight, 3);
    EXPECT_EQ(g.m_fMaxX, 3.0f);
    EXPECT_EQ(g.m_fMaxY, 2.0f);
    // A step divides by the gaps between vertices, 4 - 1 = 3, but the half cell divides by the
    // vertices themselves: 0.5 / 4 = 0.125. With one vertex there are no gaps, hence the infinite
    // step.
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

    // One cell: infinite steps, no failure.
    EXPECT_TRUE(copy.Init({1, 1}, 3.0f));
    EXPECT_EQ(copy.GetCells(), (STDvector<float>{3.0f}));
    EXPECT_TRUE(std::isinf(copy.GetGrid().m_fStepY));

    // A negative side, and a cell count of 10^10 that does not fit a 32-bit int, must both throw
    // instead of giving a small or wrapped allocation.
    EXPECT_THROW(grid.Init({-1, 4}, 0.0f), std::bad_alloc);
    EXPECT_THROW(grid.Init({100000, 100000}, 0.0f), std::bad_alloc);
}

TEST_F(LogTest, InvalidCellGivesTheDefaultCell)
{
    FloatGrid grid;
    grid.Init({3, 3}, 1.0f);
    grid.GetCell(8) = 4.0f;
    EXPECT_EQ(grid.GetCell(8), 4.0f);
    EXPECT_EQ(Log("debug.log"), "");

    // The answer is a writable reference even for a bad index, so the default has to be restored
    // on each invalid access.
    float& low = grid.GetCell(-1);
    EXPECT_EQ(low, 0.0f);
    low = 5.0f; // a caller writing into it changes no later answer
    EXPECT_EQ(grid.GetCell(9), 0.0f);
    EXPECT_EQ(Log("debug.log"), CellRecord(-1) + CellRecord(9));
    EXPECT_EQ(grid.GetCell(8), 4.0f); // the real cell again, without a record
    EXPECT_EQ(Log("debug.log"), CellRecord(-1) + CellRecord(9));

    Grid<SurfaceData, IAPGrid2D<int>> surfaces;
    // The same rule for a struct whose defaults are not all zero: the cleared flag must be back at
    // 1 on the next access.
    surfaces.GetCell(1).m_uFlags = 0;
    const SurfaceData& d = surfaces.GetCell(1);
    EXPECT_EQ(d, SurfaceData());
    EXPECT_EQ(d.m_uBaseSurface, 3u);
    EXPECT_EQ(d.m_uFlags, 1u);
    // Stops the build as soon as the size of the struct changes.
    static_assert(sizeof(SurfaceData) == 9 * 4);
}

// Every access that could write a cell moves the count on, a look does not; an assignment
// moves it on even from a grid at the same count, whose cells a keeper has not seen.
TEST(GridTest, WritableAccessesMoveTheWriteCountOn)
{
    FloatGrid grid, other;
    const FloatGrid& look = grid;
    const std::pair<const char*, std::function<void()>> accesses[] = {
        {"GetCell", [&] { grid.GetCell(0); }},
        {"GetCells", [&] { grid.GetCells(); }},
        {"Init", [&] { grid.Init({2, 2}, 1.0f); }},
        {"assignment", [&] {
             // GetCells on a non-const grid counts as a write, which lets the loop raise the other
             // grid's count until both are equal. An assignment that merely copied the count would
             // then go unnoticed by anyone comparing counts.
             while (other.GetWriteCount() < grid.GetWriteCount())
                 other.GetCells();
             ASSERT_EQ(other.GetWriteCount(), grid.GetWriteCount());
             grid = other;
         }},
    };
    for (const auto& [what, access] : accesses)
    {
        const uint64 before = grid.GetWriteCount();
        look.GetCells();
        look.GetGrid();
        EXPECT_EQ(grid.GetWriteCount(), before) << what;
        access();
        EXPECT_NE(grid.GetWriteCount(), before) << what;
    }
}

TEST(GroundGridTest, StartsAsOneVertexOfDefaults)
{
    GroundGrid ground;
    EXPECT_EQ(ground.Heights().GetCells(), (STDvector<float>{0.0f}));
    EXPECT_EQ(ground.Normals().GetCells(), (STDvector<NiPoint3>{NiPoint3()}));
    // Fatal on failure, because the next line takes element 0.
    ASSERT_EQ(ground.Surfaces().GetCells().size(), 1U);
    const SurfaceData& s = ground.Surfaces().GetCells()[0];
    EXPECT_EQ(s.m_uBaseSurface, 3u);
    EXPECT_EQ(s.m_uShownSurface, 3u);
    EXPECT_EQ(s.m_uFlags, 1u);
    EXPECT_EQ(s.m_fOverlayValue, 0.0f);
    EXPECT_EQ(s.m_fDecay, 0.0f);
    EXPECT_EQ(ground.m_kGrid.m_iCount, 1);
    EXPECT_FALSE(ground.m_kGrid.m_bWrap);
}

