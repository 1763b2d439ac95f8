/*
 * Pins which vertices a terrain brush selects, with what distances and in what order, and which
 * settings a tool name gives the brush. Most tests write the area into the terrain's own m_kBrush,
 * or pass it to a call such as SelectCircle, and compare the result with a box of indices, a
 * plainly written rule or a second query. Distances are fractions of the world size, so 32 units
 * on this 256 unit terrain are 0.125. Selections append to the container they are given, which is
 * why it is cleared or new before each reuse. The last tests need no selection: they cover tools
 * by name and the stack of saved brushes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "base/terrain/TerrainBrush.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiMath.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace terrainbrushtest
{
using terraintest::TerrainTest;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// 9 x 9 vertices 32 units apart over 256 units.
class BrushTest : public TerrainTest
{
protected:
    void SetUp() override
    {
        // m_terrain comes from the base fixture, so its setup has to run before Init.
        TerrainTest::SetUp();
        ASSERT_TRUE(m_terrain->Init(2, 5, 32.0f, 1));
    }
    // Both corners are included: Box(1, 3, 7, 5) holds 7 * 3 = 21 vertices.
    CellSet Box(int x0, int y0, int x1, int y1) const
    {
        CellSet cells;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                cells.insert(Index(x, y));
        return cells;
    }
    // Sets the area alone. Tool, strengths and least extent keep what an earlier step gave them.
    // Extents reach from the centre to each side, and the angle is in radians.
    void Brush(bool rectangle, float x, float y, float ex, float ey, float angle = 0.0f)
    {
        TerrainBrush& brush = m_terrain->m_kBrush;
        brush.m_bRectangle = rectangle;
        brush.m_fCentreX = x;
        brush.m_fCentreY = y;
        brush.m_fExtentX = ex;
        brush.m_fExtentY = ey;
        brush.m_fAngle = angle;
    }
};

// Floats are compared exactly, because a selection that borrows the brush must put back the same
// values and not nearly the same. A NaN in a compared field makes the answer false even for a
// brush against itself.
bool SameBrush(const TerrainBrush& a, const TerrainBrush& b)
{
    return a.m_uSurface == b.m_uSurface && a.m_iKind == b.m_iKind && a.m_fStrength == b.m_fStrength &&
           a.m_fRelaxStrength == b.m_fRelaxStrength && a.m_fCentreX == b.m_fCentreX &&
           a.m_fCentreY == b.m_fCentreY && a.m_fExtentX == b.m_fExtentX && a.m_fExtentY == b.m_fExtentY &&
           a.m_fMaxRadiusX == b.m_fMaxRadiusX && a.m_fAngle == b.m_fAngle && a.m_fMinExtent == b.m_fMinExtent &&
           a.m_sDataName == b.m_sDataName && a.m_sToolName == b.m_sToolName && a.m_iPrice == b.m_iPrice &&
           a.m_bRectangle == b.m_bRectangle;
}
} // namespace

TEST_F(BrushTest, CircleTakesVerticesUpToTheRadius)
{
    // Centred on vertex (4, 4), two cells of radius: the vertex at exactly that distance
    // is in.
    Brush(false, 128.0f, 128.0f, 64.0f, 0.0f);
    STDvector<CellDistance> pairs = {{99, 9.0f}};
    ASSERT_TRUE(m_terrain->SelectCells(pairs, 0, true, false));
    // The 13 vertices are the centre, 4 at one cell, 4 diagonal ones and 4 at two cells; the entry
    // already in the list makes 14. SelectCells takes the radius of 64 as it is and does not raise
    // it to the least extent, as SelectCircle does below.
    ASSERT_EQ(pairs.size(), 14u); // appended to what the list held
    CellSet cells;
    // Starts at 1 to pass over the entry that was there before the call.
    for (std::size_t i = 1; i < pairs.size(); ++i)
    {
        cells.insert(pairs[i].first);
        if (pairs[i].first == Index(4, 4))
        {
            EXPECT_EQ(pairs[i].second, 0.0f);
        }
        if (pairs[i].first == Index(6, 4))
        {
            EXPECT_EQ(pairs[i].second, 0.25f);
        }
    }
    EXPECT_TRUE(cells.count(Index(6, 4)) && cells.count(Index(4, 2)) && cells.count(Index(5, 5)));
    // (6, 5) is the root of 5, about 2.24 cells, from the centre, just past the radius of 2.
    EXPECT_FALSE(cells.count(Index(6, 5)));

    // A radius below the minimum extent selects with the minimum.
    CellSet small, minimum;
    // Ten units would reach the centre vertex alone; the least extent of 100 units is 100 / 32 =
    // 3.125 cells.
    ASSERT_TRUE(m_terrain->SelectCircle(small, 128.0f, 128.0f, 10.0f));
    ASSERT_TRUE(m_terrain->SelectCircle(minimum, 128.0f, 128.0f, 100.0f));
    EXPECT_EQ(small, minimum);
    // By squared distance in cells: 1 at 0, then 4, 4, 4, 8, 4 and 4 at 1, 2, 4, 5, 8 and 9. The
    // next vertices lie at 10, beyond 3.125 squared, about 9.77.
    EXPECT_EQ(small.size(), 29u); // vertices within 3.125 cells
}

// The circle selection against its rule written plainly (every vertex of the lattice, the root
// taken for each), over centres between vertices and radii that land on vertices or just miss
// them, so that the pairs, their order and their distances are the rule's to the bit.
TEST_F(BrushTest, CircleSelectionFollowsItsRuleToTheBit)
{
    const int32 n = m_terrain->GetSize();
    const float size = m_terrain->GetWorldSize();
    for (const float centre : {128.0f, 100.0f, 3.5f, 250.0f})
        for (const float radius : {0.0f, 32.0f, 45.254834f, 64.0f, 64.00001f, 63.99999f, 90.5f, 400.0f})
        {
            Brush(false, centre, 256.0f - centre, radius, 0.0f);
            STDvector<CellDistance> pairs;
            m_terrain->SelectCells(pairs, 0, true, false);
            STDvector<CellDistance> expected;
            // The list is compared in order, so columns must stay the outer loop.
            for (int32 column = 0; column < n; ++column)
                for (int32 row = 0; row < n; ++row)
                {
                    // Keep this form: dividing each term before subtracting fixes how it rounds.
                    // Working in world units and scaling afterwards can change the last bit and,
                    // at the radius, whether a vertex is in.
                    const float ox = static_cast<float>(column) / static_cast<float>(n - 1) - centre / size;
                    const float oy = static_cast<float>(row) / static_cast<float>(n - 1) - (256.0f - centre) / size;
                    const float distance = std::sqrt(ox * ox + oy * oy);
                    if (distance <= radius / size)
                        expected.emplace_back(column + row * n, distance);
                }
            EXPECT_EQ(pairs, expected) << centre << " " << radius;
        }
}

// A selection right after another with one thing changed (the area, the lattice or a vertex's
// flags) is the one that thing gives when selected afresh, and not the one before it.
TEST_F(BrushTest, ASelectionAfterAChangeFollowsIt)
{
    const auto select = [this] {
        STDvector<CellDistance> pairs;
        m_terrain->SelectCells(pairs, 0, true, true);
        return pairs;
    };
    // Selects a small area elsewhere in between, then restores the brush, so that the result
    // cannot be one kept from the selection just before it.
    const auto afresh = [&] {
        TerrainBrush& brush = m_terrain->m_kBrush;
        const TerrainBrush kept = brush;
        Brush(false, 10.0f, 10.0f, 1.0f, 1.0f);
        select();
        brush = kept;
        return select();
    };
    // Each entry changes a single thing. At a spacing of 40, for instance, the same radius of 64
    // reaches only 1.6 cells instead of 2.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"centre x", [&] { m_terrain->m_kBrush.m_fCentreX += 32.0f; }},
        {"centre y", [&] { m_terrain->m_kBrush.m_fCentreY += 32.0f; }},
        {"radius", [&] { m_terrain->m_kBrush.m_fExtentX += 32.0f; }},
        {"rectangle", [&] { m_terrain->m_kBrush.m_bRectangle = true; }},
        {"lattice's spacing", [&] { ASSERT_TRUE(m_terrain->Init(2, 5, 40.0f, 1)); }},
        {"lattice's size", [&] { ASSERT_TRUE(m_terrain->Init(2, 9, 16.0f, 1)); }},
        {"flags", [&] { Surface(4, 4).m_uFlags |= SurfaceData::kBlocked; }},
    };
    for (const auto& [what, change] : changes)
    {
        // Undoes what the previous entry did to the spacing, the size or the flags, so that
        // changes do not add up.
        ASSERT_TRUE(m_terrain->Init(2, 5, 32.0f, 1));
        // The circle does not use the second extent of 40. It is there for the rectangle entry,
        // which then covers 5 x 3 vertices instead of the circle's 13.
        Brush(false, 128.0f, 128.0f, 64.0f, 40.0f);
        const STDvector<CellDistance> before = select();
        change();
        const STDvector<CellDistance> after = select();
        EXPECT_NE(after, before) << what;
        EXPECT_EQ(after, afresh()) << what;
    }
    // The rectangle's own extent and turn.
    for (float TerrainBrush::*field : {&TerrainBrush::m_fExtentY, &TerrainBrush::m_fAngle})
    {
        Brush(true, 128.0f, 128.0f, 64.0f, 40.0f, 0.0f);
        const STDvector<CellDistance> before = select();
        // The extent grows from 40 to 72 units, taking in one more row on each side. As an angle,
        // 32 radians are five full turns and about 0.58 more, so the rectangle does end up turned.
        m_terrain->m_kBrush.*field += 32.0f;
        const STDvector<CellDistance> after = select();
        EXPECT_NE(after, before);
        EXPECT_EQ(after, afresh());
    }
}

TEST_F(BrushTest, RectangleCoversItsCellsTurnedOrNot)
{
    Brush(true, 128.0f, 128.0f, 96.0f, 32.0f);
    STDvector<CellDistance> pairs;
    ASSERT_TRUE(m_terrain->SelectCells(pairs, 0, true, false));
    CellSet cells;
    for (const CellDistance& pair : pairs)
        cells.insert(pair.first);
    EXPECT_EQ(cells, Box(1, 3, 7, 5)); // 7 columns x 3 rows
    EXPECT_EQ(pairs.size(), 21u);
    // The distance stored for this corner is 3 / 8 = 0.375, its offset along x, and not the
    // straight line of about 0.395.
    EXPECT_EQ(pairs.front(), CellDistance(Index(1, 3), 0.375f)); // columns outer, rows inner
    EXPECT_EQ(pairs[1].first, Index(1, 4));

    // A quarter turn stands it upright.
    CellSet turned;
    // Lowered first, since 40 is below the least extent of 100 and would be widened to it. Turned,
    // 100 units reach 3 cells along y and 40 units reach 1 cell along x.
    m_terrain->m_kBrush.m_fMinExtent = 1.0f;
    ASSERT_TRUE(m_terrain->SelectRotatedRect(turned, 128.0f, 128.0f, 100.0f, 40.0f, kNiHalfPi));
    EXPECT_EQ(turned, Box(3, 1, 5, 7));
}

TEST_F(BrushTest, SelectionsSkipBorderAndBlockedCellsAndKeepTheBrush)
{
    m_terrain->MarkBorder();
    Surface(4, 4).m_uFlags |= SurfaceData::kBlocked;
    m_terrain->m_kBrush.m_fMinExtent = 1.0f;
    // Fills names, price and strengths, so the comparison below has more than default values to
    // check.
    ASSERT_TRUE(m_terrain->m_kBrush.SetTool(u"raise"));
    // None of these values matches the arguments of the selections that follow, so a brush left
    // changed would show.
    Brush(true, 40.0f, 50.0f, 7.0f, 8.0f, 0.3f);
    const TerrainBrush before = m_terrain->m_kBrush;

    CellSet cells;
    ASSERT_TRUE(m_terrain->SelectRotatedRect(cells, 128.0f, 128.0f, 1000.0f, 1000.0f, 0.0f));
    // The border takes the two outermost rings, leaving columns and rows 2 to 6. The area of 1000
    // units covers everything, so the flags alone decide.
    CellSet inner = Box(2, 2, 6, 6);
    inner.erase(Index(4, 4));
    EXPECT_EQ(cells, inner);
    EXPECT_TRUE(SameBrush(m_terrain->m_kBrush, before));

    // The override lets blocked cells through, never the border.
    m_terrain->SetBlockOverride(true);
    cells.clear();
    ASSERT_TRUE(m_terrain->SelectCircle(cells, 128.0f, 128.0f, 1000.0f));
    EXPECT_EQ(cells, Box(2, 2, 6, 6));
    EXPECT_TRUE(SameBrush(m_terrain->m_kBrush, before));

    // The mask, unless all is asked for.
    Brush(false, 128.0f, 128.0f, 1000.0f, 0.0f);
    STDvector<CellDistance> pairs;
    Surface(3, 3).m_uFlags |= SurfaceData::kTerraformMark;
    ASSERT_TRUE(m_terrain->SelectCells(pairs, SurfaceData::kTerraformMark, false, true));
    // The distance is taken from the result itself; what is pinned is that the marked vertex is
    // the only one.
    EXPECT_EQ(pairs, (STDvector<CellDistance>{{Index(3, 3), pairs[0].second}}));

    // Nothing from a brush that is not a number, or an uninitialised terrain.
    pairs.clear();
    Brush(false, kNaN, 128.0f, 100.0f, 0.0f);
    EXPECT_FALSE(m_terrain->SelectCells(pairs, 0, true, false));
    Brush(false, 128.0f, 128.0f, kNaN, 0.0f);
    EXPECT_FALSE(m_terrain->SelectCells(pairs, 0, true, false));
    EXPECT_TRUE(pairs.empty());
}

// The one-vertex test answers for every vertex what the whole selection says of it, over
// seeded rectangles: turned and not, narrower than the least extent, reaching past the lattice,
// on border and blocked vertices, with and without the override, and not a number.
TEST_F(BrushTest, OneVertexTestAgreesWithTheSelection)
{
    m_terrain->MarkBorder();
    Surface(4, 4).m_uFlags |= SurfaceData::kBlocked;
    Surface(3, 5).m_uFlags |= SurfaceData::kBlocked;
    // Extents are drawn from 0 to 120, so some fall below 20 and get widened.
    m_terrain->m_kBrush.m_fMinExtent = 20.0f;
    // The fixed seed repeats the same cases on every run. Adding, removing or reordering a draw
    // changes all the cases after it.
    std::mt19937 random(7);
    // Centres fall up to 40 units or more outside 0 to 256, and turns go past half a turn, about
    // 3.14, both ways.
    std::uniform_real_distribution<float> where(-40.0f, 300.0f), extent(0.0f, 120.0f), turn(-4.0f, 4.0f);
    int selected = 0;
    for (int k = 0; k < 400; ++k)
    {
        const float x = k == 0 ? kNaN : where(random), y = where(random);
        const float ex = extent(random), ey = extent(random), angle = k % 5 == 0 ? 0.0f : turn(random);
        // Set in every round, on or off, so nothing carries over from the one before.
        m_terrain->SetBlockOverride(k % 3 == 0);
        STDvector<CellDistance> pairs;
        m_terrain->SelectRotatedRectCells(pairs, x, y, ex, ey, angle);
        CellSet cells;
        for (const CellDistance& pair : pairs)
            cells.insert(pair.first);
        selected += static_cast<int>(cells.size());
        // Valid vertices are 0 to 80. The -1 and 81 at the ends must be answered with false.
        for (int32 vertex = -1; vertex <= 81; ++vertex)
            ASSERT_EQ(m_terrain->RotatedRectSelects(vertex, x, y, ex, ey, angle), cells.count(vertex) > 0)
                << "case " << k << " vertex " << vertex;
    }
    // Both answers occur often.
    EXPECT_GT(selected, 1000);
}

TEST_F(BrushTest, CellsInRectangleRowByRow)
{
    STDvector<int32> cells = {99};
    // 40 / 32 = 1.25 reaches one column each way; 10 / 32 stays within row 4.
    ASSERT_TRUE(m_terrain->GetCellsInRect(40.0f, 10.0f, 128.0f, 128.0f, cells));
    EXPECT_EQ(cells, (STDvector<int32>{99, Index(3, 4), Index(4, 4), Index(5, 4)}));

    // Cut to the lattice: no vertex from a neighbouring row.
    CellSet set;
    // The centre is vertex (0, 8). Uncut, column -1 of row 8 would be index 71, which is really
    // (8, 7) at the far end of the row before.
    ASSERT_TRUE(m_terrain->GetCellsInRectToSet(40.0f, 40.0f, 0.0f, 256.0f, set));
    EXPECT_EQ(set, Box(0, 7, 1, 8));
    set.clear();
    // Extents this large do not fit an int once divided by the spacing, so they must be cut to the
    // lattice before they become indices.
    ASSERT_TRUE(m_terrain->GetCellsInRectToSet(1e30f, 1e30f, 0.0f, 0.0f, set));
    EXPECT_EQ(set.size(), 81u);

    cells.clear();
    EXPECT_FALSE(m_terrain->GetCellsInRect(kNaN, 20.0f, 128.0f, 128.0f, cells));
    // A centre off the terrain is refused, with nothing added to the list.
    EXPECT_FALSE(m_terrain->GetCellsInRect(10.0f, 10.0f, 500.0f, 128.0f, cells));
    EXPECT_TRUE(cells.empty());
}

TEST_F(TerrainTest, ToolsByName)
{
    // A surface's number is its position here: the four rocks are 0 to 3, snow is 4 and grass is
    // 7. The similar name gras at 5 shows that a name must match in full.
    m_roles.m_names = {"rocksoutheast", "rockeast", "rocknortheast", "rocknorth", "snow", "gras",
                       "dirt",          "grass",    "sand",          "mud",       "gravel", "wetmud"};
    struct Case
    {
        const char16_t* name;
        // False does not mean that nothing was set: lower and relax still get their kind and
        // strengths. A name that is no tool, a rock, or one in the wrong case becomes the surface
        // tool with surface 4.
        bool result;
        int32 kind;
        const char16_t* dataName;
        float strength, relax;
        uint32 surface;
        int32 price;
        float maxRadius;
    } cases[] = {
        {u"raise", true, TerrainBrush::kRaise, u"raise", 500.0f, 3.0f, 0, 120, 300.0f},
        {u"lower", false, TerrainBrush::kLower, u"lower", 500.0f, 3.0f, 0, 0, 1000.0f},
        {u"relax", false, TerrainBrush::kRelax, u"relax", 10.0f, 100.0f, 0, 0, 1000.0f},
        {u"random", false, TerrainBrush::kRandom, u"random", 400.0f, 3.0f, 0, 0, 1000.0f},
        {u"watertool", false, TerrainBrush::kWaterTool, u"watertool", 10.0f, 3.0f, 0, 0, 1000.0f},
        {u"bulldozer", true, TerrainBrush::kBulldozer, u"bulldozer", 10.0f, 3.0f, 0, 0, 1000.0f},
        {u"grass", true, TerrainBrush::kSurface, u"raise", 10.0f, 3.0f, 7, 5, 50.0f},
        {u"rockeast", false, TerrainBrush::kSurface, u"raise", 10.0f, 3.0f, 4, 0, 1000.0f},
        {u"Raise", false, TerrainBrush::kSurface, u"raise", 10.0f, 3.0f, 4, 0, 1000.0f},
        {u"..\\terrain", false, TerrainBrush::kSurface, u"raise", 10.0f, 3.0f, 4, 0, 1000.0f},
    };
    for (const Case& c : cases)
    {
        // A new brush for each case, so no setting is left from the last name.
        TerrainBrush brush;
        brush.m_fMinExtent = 30.0f;
        EXPECT_EQ(brush.SetTool(c.name), c.result) << ToNarrow(c.name);
        EXPECT_EQ(brush.m_iKind, c.kind) << ToNarrow(c.name);
        EXPECT_EQ(brush.m_sDataName, c.dataName) << ToNarrow(c.name);
        // The name is kept as asked for, even where the data name is raise.
        EXPECT_EQ(brush.m_sToolName, c.name);
        EXPECT_EQ(brush.m_fStrength, c.strength) << ToNarrow(c.name);
        EXPECT_EQ(brush.m_fRelaxStrength, c.relax) << ToNarrow(c.name);
        EXPECT_EQ(brush.m_uSurface, c.surface) << ToNarrow(c.name);
        EXPECT_EQ(brush.m_iPrice, c.price) << ToNarrow(c.name);
        EXPECT_EQ(brush.m_fMaxRadiusX, c.maxRadius) << ToNarrow(c.name);
        EXPECT_EQ(brush.m_fMaxRadiusY, c.maxRadius) << ToNarrow(c.name);
        // Both extents start at twice the least extent, 2 * 30.
        EXPECT_EQ(brush.m_fExtentX, 60.0f);
        EXPECT_EQ(brush.m_fExtentY, 60.0f);
    }

    TerrainBrush brush;
    brush.SetSurfaceTool(99);
    // Numbers are held between 4, the first surface after the rocks, and 11, the last of the
    // twelve names.
    EXPECT_EQ(brush.m_uSurface, 11u);
    brush.SetSurfaceTool(-3);
    EXPECT_EQ(brush.m_uSurface, 4u);
}

// The stack belongs to the class and not to one brush, so each Push needs its Pop or the saved
// brush stays for the next caller.
TEST(TerrainBrushStackTest, PopReturnsTheLastPushedAndNothingWhenEmpty)
{
    TerrainBrush brush;
    brush.m_fStrength = 1.0f;
    brush.m_sToolName = u"first";
    TerrainBrush::Push(brush);
    brush.m_fStrength = 2.0f;
    brush.m_sToolName = u"second";
    TerrainBrush::Push(brush);
    // Changed after the last Push, so the first Pop has to overwrite it to give 2.
    brush.m_fStrength = 3.0f;

    TerrainBrush::Pop(brush);
    EXPECT_EQ(brush.m_fStrength, 2.0f);
    TerrainBrush::Pop(brush);
    EXPECT_EQ(brush.m_fStrength, 1.0f);
    EXPECT_EQ(brush.m_sToolName, u"first");
    // The stack is empty by now: the brush keeps the values of the Pop before.
    TerrainBrush::Pop(brush);
    EXPECT_EQ(brush.m_fStrength, 1.0f);
    EXPECT_EQ(brush.m_sToolName, u"first");
}
} // namespace terrainbrushtest
