/*
 * Drives the terraform tool over the fixture's small flat terrain and reads the results from the
 * vertex heights, the surface cells and the tool's m_ChangedCells. A test picks a brush kind with
 * Mode, then either calls one tool method directly or sets m_bMouseHeld and lets Integrate run the
 * steps up to a given clock. Stored heights are scaled: writes multiply by GetInvWorldSize, and
 * World converts back. m_ChangedCells gathers across calls, so tests clear it before checking what
 * one call added. The neighbour tests at the end use no terrain and hold the bulk look-ups against
 * simple reference results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "base/utils/BaseApplication.h"
#include "base/utils/EventData.h"
#include "game/build/BuildShared.h"
#include "tests/game/build/TerraformTestSupport.h"

namespace
{
using terraformtest::kCentre;
using terraformtest::kSide;
using terraformtest::TerraformTest;

// Strength 500 over 0.05 gives 25 at the centre, and the change fades linearly to the radius of
// 400. kCentre + 2 lies 200 away and gets 12.5; kCentre + 4 lies on the rim and gets 0.
TEST_F(TerraformTest, RaiseAndLowerFollowTheFalloffWithinTheLimits)
{
    const float step = 500.0f * 0.05f;
    const struct
    {
        int32 mode;
        float sign;
    } cases[] = {{TerrainBrush::kRaise, 1.0f}, {TerrainBrush::kLower, -1.0f}};
    for (const auto& c : cases)
    {
        // Each direction starts from 10 again, otherwise lowering would begin on the raised
        // ground, at 35 in the centre.
        for (float& h : Heights())
            h = 10.0f * m_terrain->GetInvWorldSize();
        Mode(c.mode);
        ASSERT_TRUE(m_tool->RaiseLower(0.05f));
        EXPECT_NEAR(World(kCentre), 10.0f + c.sign * step, 1e-3f);
        EXPECT_NEAR(World(kCentre + 2), 10.0f + c.sign * step * 0.5f, 1e-3f) << "halfway out";
        EXPECT_FLOAT_EQ(World(kCentre + 4), 10.0f) << "the brush edge stays";
        // The rim vertex keeps its height but still belongs to the set, because kCentre + 3 beside
        // it has moved.
        EXPECT_TRUE(m_tool->m_ChangedCells.count(kCentre + 4)) << "neighbours are refreshed";
        m_tool->m_ChangedCells.clear();
    }
    for (float& h : Heights())
        h = 10.0f * m_terrain->GetInvWorldSize();
    // A full step would reach 35, so a limit of 20 has to cut it. The limit is set before
    // ReadData, the same order as in SetUp.
    m_terrain->m_fMaxHeight = 20.0f;
    m_tool->ReadData();
    Mode(TerrainBrush::kRaise);
    m_tool->RaiseLower(0.05f);
    EXPECT_NEAR(World(kCentre), 20.0f, 1e-3f) << "clamped to the highest ground";
}

// The changed set is every raised vertex with its neighbours, also at the grid's corner and
// again after a step elsewhere (the step keeps its look-up lists between calls).
TEST_F(TerraformTest, ARaiseStepMarksTheRaisedVerticesAndTheirNeighbours)
{
    Mode(TerrainBrush::kRaise);
    TerrainBrush& brush = m_terrain->m_kBrush;
    // The third step returns to the first centre after one at the grid's corner, so lists left
    // over from the corner would show up as wrong cells.
    for (const float centre : {1600.0f, 0.0f, 1600.0f})
    {
        brush.m_fCentreX = brush.m_fCentreY = centre;
        const STDvector<float> before = Heights();
        m_tool->m_ChangedCells.clear();
        ASSERT_TRUE(m_tool->RaiseLower(0.05f)) << centre;
        // The expected set comes from the heights themselves: a vertex counts as raised when its
        // stored value differs at all from the copy taken before the step.
        CellSet expected;
        for (int32 vertex = 0; vertex < kSide * kSide; ++vertex)
            if (Heights()[static_cast<std::size_t>(vertex)] != before[static_cast<std::size_t>(vertex)])
                AddCellAndNeighbours(vertex, kSide, expected);
        // Without this check a step that moved nothing would pass, with two empty sets compared.
        EXPECT_FALSE(expected.empty()) << centre;
        EXPECT_EQ(m_tool->m_ChangedCells, expected) << centre;
    }
    m_tool->m_ChangedCells.clear();
}

// A held brush keeps its selection and falloff from step to step. Whatever changes between two
// steps (a vertex's flags, its lock, the block override, the falloff's radius) the second step
// gives the heights it gives from cold, after a step elsewhere, bit for bit.
TEST_F(TerraformTest, AHeldRaiseFollowsWhatChangesBetweenItsSteps)
{
    TerrainBrush& brush = m_terrain->m_kBrush;
    // One step at full weight raises 25. With the radius doubled to 800, a vertex 200 away has the
    // weight 1 - 200/800 = 0.75 and rises 18.75 instead of 12.5, while the centre still rises 25.
    const float amount = 500.0f * 0.05f;
    const struct
    {
        const char* what;
        // before runs ahead of the first step and change between the two. Both capture by
        // reference and are called inside the loop, so they act on the terrain as the loop has
        // just reset it.
        std::function<void()> before, change;
        // The world rise of the centre in the first step; of the centre and of a vertex halfway
        // out in the second.
        float first, centre, halfway;
    } cases[] = {
        {"a flag written", [] {}, [&] { Cell(kCentre).m_uFlags |= SurfaceData::kBlocked; }, amount, 0.0f,
         amount * 0.5f},
        {"a vertex locked", [] {}, [&] { m_terrain->m_kLockCounter.Lock(kCentre); }, amount, 0.0f, amount * 0.5f},
        {"the block override", [&] { Cell(kCentre).m_uFlags |= SurfaceData::kBlocked; },
         [&] { m_terrain->SetBlockOverride(true); }, 0.0f, amount, amount * 0.5f},
        {"the falloff's radius", [] {}, [&] { brush.m_fExtentY = 800.0f; }, amount, amount, amount * 0.75f},
    };
    Mode(TerrainBrush::kRaise);
    const auto step = [&] {
        m_tool->m_ChangedCells.clear();
        m_tool->RaiseLower(0.05f);
    };
    for (const auto& c : cases)
    {
        // Everything a case can alter is put back here: heights, flags, locks, override and
        // radius. Leave one out and the next case inherits it, such as a centre that is still
        // blocked.
        for (float& h : Heights())
            h = 10.0f * m_terrain->GetInvWorldSize();
        for (int32 vertex = 0; vertex < kSide * kSide; ++vertex)
            Cell(vertex).m_uFlags = SurfaceData::kFree;
        m_terrain->m_kLockCounter.Init(kSide * kSide);
        m_terrain->SetBlockOverride(false);
        brush.m_fExtentY = 400.0f;
        c.before();
        // The saved grid holds stored heights, so they are scaled by GetWorldSize before they are
        // compared with World, which is in world units already.
        const auto rise = [&](const STDvector<float>& from, int32 vertex) {
            return World(vertex) - from[static_cast<std::size_t>(vertex)] * m_terrain->GetWorldSize();
        };
        const STDvector<float> start = Heights();
        step();
        EXPECT_NEAR(rise(start, kCentre), c.first, 1e-3f) << c.what;
        c.change();
        // This copy serves twice: as the base of the second rise, and as the ground from which the
        // cold step starts below.
        const STDvector<float> before = Heights();
        step();
        const STDvector<float> held = Heights();
        EXPECT_NEAR(rise(before, kCentre), c.centre, 1e-3f) << c.what;
        EXPECT_NEAR(rise(before, kCentre + 2), c.halfway, 1e-3f) << c.what;

        // The step at x = 800 is the one elsewhere, after which the brush comes back cold. It
        // changes heights too, and with a radius of 800 the two brushes overlap, so the whole grid
        // is restored before the step is repeated.
        brush.m_fCentreX = 800.0f;
        step();
        brush.m_fCentreX = 1600.0f;
        Heights() = before;
        step();
        EXPECT_EQ(held, Heights()) << c.what;
    }
    m_tool->m_ChangedCells.clear();
    m_terrain->SetBlockOverride(false);
}

// A tool shrunk to a radius of 0 would divide 0 by 0 at the centre.
TEST_F(TerraformTest, ARadiusOfZeroChangesNoHeight)
{
    m_terrain->m_kBrush.m_fExtentX = 1.0f;
    m_terrain->m_kBrush.m_fExtentY = 0.0f;
    for (const int32 mode : {TerrainBrush::kRaise, TerrainBrush::kRandom, TerrainBrush::kRelax})
    {
        Mode(mode);
        // Raise and random run with a radius of 0 beside an m_fExtentX of 1; relax gets 0 for both
        // extents.
        m_terrain->m_kBrush.m_fExtentX = mode == TerrainBrush::kRelax ? 0.0f : 1.0f;
        m_tool->m_bMouseHeld = true;
        // Going 0.06 past the last step leaves room for one step of 0.05. Integrate picks the
        // method from the brush kind, so the three kinds share this one call.
        m_tool->Integrate(m_tool->m_fLastStep + 0.06f);
        m_tool->m_bMouseHeld = false;
        EXPECT_FLOAT_EQ(World(kCentre), 10.0f) << mode;
        // 0 divided by 0 gives NaN, which could reach vertices other than the centre, so the whole
        // grid is scanned.
        for (const float h : Heights())
            ASSERT_TRUE(std::isfinite(h)) << mode;
    }
}

// A step up adds 200 and ignores the falloff: the vertex halfway out reaches 210 like the centre.
// The tool steps a vertex only once until EndStroke, so five calls give 10 + 200, and only the
// call after EndStroke gives 410.
TEST_F(TerraformTest, PlateauStepUpRaisesOncePerStroke)
{
    Mode(TerrainBrush::kPlateauStepUp);
    for (int i = 0; i < 5; ++i)
        m_tool->Plateau();
    EXPECT_NEAR(World(kCentre), 210.0f, 1e-3f);
    EXPECT_NEAR(World(kCentre + 2), 210.0f, 1e-3f);
    m_tool->EndStroke();
    m_tool->Plateau();
    EXPECT_NEAR(World(kCentre), 410.0f, 1e-3f) << "a new stroke steps again";
}

TEST_F(TerraformTest, RelaxMovesTowardTheMeanByTheRelaxStep)
{
    // The selection holds one vertex at 1000, one at 28 and the rest at 10. If 49 vertices are
    // selected, those within four cells of the centre, the mean is 10 + (990 + 18) / 49, about
    // 30.6. The centre is far above it and moves by 100 * 0.05 = 5. Its neighbour is about 2.6
    // below it, less than a step, and so lands on the mean instead of passing it.
    Heights()[kCentre] = 1000.0f * m_terrain->GetInvWorldSize();
    Heights()[kCentre + 1] = 28.0f * m_terrain->GetInvWorldSize();
    Mode(TerrainBrush::kRelax);
    ASSERT_TRUE(m_tool->Relax(0.05f));
    EXPECT_NEAR(World(kCentre), 1000.0f - 100.0f * 0.05f, 1e-2f) << "far from the mean: one step";
    STDvector<CellDistance> vertices;
    // The divisor is taken from the terrain's own selection, so the test does not depend on
    // whether vertices on the rim count. The expected mean uses the heights from before the step.
    m_terrain->SelectCells(vertices, ~0u, true, true);
    EXPECT_NEAR(World(kCentre + 1), 10.0f + (990.0f + 18.0f) / static_cast<float>(vertices.size()), 1e-2f)
        << "near the mean: on it";
}

TEST_F(TerraformTest, WaterToolSetsTheGround200BelowTheWater)
{
    // Plateau serves this kind too: one call takes the ground from 10 to 500 - 200 = 300, with no
    // time step involved.
    m_terrain->SetWaterLevel(500.0f);
    Mode(TerrainBrush::kWaterTool);
    ASSERT_TRUE(m_tool->Plateau());
    EXPECT_NEAR(World(kCentre), 300.0f, 1e-3f);
}

TEST_F(TerraformTest, SetExtAreaTwiceChangesNothingTheSecondTime)
{
    // SetArea reports whether it changed a cell. The first call blocks the ground and sets its
    // overlay to 1, the second finds that done and returns false, and kSetIntArea then has
    // something to take back, so it returns true again.
    Mode(TerrainBrush::kSetExtArea);
    ASSERT_TRUE(m_tool->SetArea());
    EXPECT_TRUE(Cell(kCentre).m_uFlags & SurfaceData::kBlocked);
    EXPECT_EQ(Cell(kCentre).m_fOverlayValue, 1.0f);
    m_tool->m_ChangedCells.clear();
    EXPECT_FALSE(m_tool->SetArea());
    Mode(TerrainBrush::kSetIntArea);
    ASSERT_TRUE(m_tool->SetArea());
    EXPECT_FALSE(Cell(kCentre).m_uFlags & SurfaceData::kBlocked);
}

// The relief is a fixed pattern: row, column and ring of each vertex decide its factor.
TEST_F(TerraformTest, RoughenGivesTheSamePatternEveryTime)
{
    Mode(TerrainBrush::kRandom);
    ASSERT_TRUE(m_tool->Roughen(0.05f));
    // The factors apply to 500 * 0.05 = 25: the centre goes to 10 - 0.275 * 25 = 3.125, and the
    // vertex on the rim to 10 + 0.385 * 25 = 19.625. The rim moves here, unlike in a raise,
    // because the weight only selects the ring and does not scale the relief.
    const float scale = 500.0f * 0.05f;
    const struct
    {
        // The rings listed below fit ten times the weight, rounded down. Column 17, row 16 lies
        // 100 from the centre, has the weight 0.75 and falls in ring 7; column 19, row 18 lies
        // about 361 away, has the weight 0.099 and falls in ring 0.
        int32 column, row;
        float factor;
    } golden[] = {
        {16, 16, -0.275f}, // weight 1: ring 10
        {17, 16, -0.11f},  // ring 7
        {17, 17, -0.275f}, // odd row and column, ring 6
        {18, 16, -0.275f}, // ring 5
        {16, 20, 0.385f},  // the edge, ring 0
        {19, 18, -0.385f}, // odd column, even row: ring 0
    };
    for (const auto& g : golden)
        EXPECT_NEAR(World(g.column + g.row * kSide), 10.0f + g.factor * scale, 1e-3f) << g.column << "," << g.row;
}

TEST_F(TerraformTest, TheLeftButtonIsDownFromPressAndRepeatUntilRelease)
{
    // The order matters: the repeat comes after a release with no new press, and must still set
    // the button down. The callback returns false for each of these events.
    const struct
    {
        int32 type;
        bool down;
    } cases[] = {{evtKeyPress, true}, {evtKeyRelease, false}, {evtKeyRepeat, true}, {evtKeyRelease, false}};
    for (const auto& c : cases)
    {
        EventData event;
        event.type = c.type;
        event.key = kInputMouseLeft;
        EXPECT_FALSE(m_tool->MouseIsDownCallback(event));
        EXPECT_EQ(m_tool->m_bMouseHeld, c.down) << c.type;
    }
}

TEST_F(TerraformTest, UndoOfAStrokeRestoresTheHeightsBitForBit)
{
    // A height with many significant digits: the comparison at the end is exact, so an undo that
    // rounded it on the way would fail.
    Heights()[kCentre] = 0.1234567f;
    const STDvector<float> before = Heights();
    Mode(TerrainBrush::kRaise);
    m_tool->m_bMouseHeld = true;
    m_tool->Integrate(0.51f);
    // The brush moves on mid-stroke: the record gains cells before and after those it holds,
    // and keeps the first height of the cells it holds already.
    TerrainBrush& brush = m_terrain->m_kBrush;
    // The brush goes from 1600 to 1900 and then to 1300 on both axes. With a radius of 400 each
    // place overlaps the first, so cells already in the record are changed again.
    const float x = brush.m_fCentreX;
    for (const float offset : {300.0f, -300.0f})
    {
        brush.m_fCentreX = brush.m_fCentreY = x + offset;
        m_tool->Integrate(m_tool->m_fLastStep + 0.21f);
    }
    m_tool->m_bMouseHeld = false;
    // Shows that the stroke did something; otherwise the undo would have nothing to prove.
    EXPECT_NE(Heights(), before);
    // The step closed here is the one SetUp opened, and the tool has recorded its heights in it
    // during Integrate.
    ASSERT_TRUE(UNDOSYSTEM()->EndStep());
    ASSERT_TRUE(UNDOSYSTEM()->Undo());
    EXPECT_EQ(Heights(), before);
}

// After a reset the clock is far ahead of the last step: the tool replays a second at most.
TEST_F(TerraformTest, AClockFarAheadRunsASecondOfStepsNotTheWholeGap)
{
    Mode(TerrainBrush::kRaise);
    m_tool->m_bMouseHeld = true;
    // In steps of 0.05 the whole gap would be about 200000 steps, enough to drive the centre to
    // the height limit of 10000. With a second at most, it stays at or below 10 + 21 * 25 = 535.
    m_tool->Integrate(10000.0f);
    m_tool->m_bMouseHeld = false;
    EXPECT_GT(World(kCentre), 10.0f);
    EXPECT_LE(World(kCentre), 10.0f + 21.0f * 500.0f * 0.05f) << "a second's steps at most";
}

TEST_F(TerraformTest, PaintingChangesTheSurfacesAndUndoTakesThemBack)
{
    const uint32 before = Cell(kCentre).m_uBaseSurface;
    m_terrain->m_kBrush.m_uSurface = 6;
    m_terrain->m_kBrush.m_iPrice = 3;
    Mode(TerrainBrush::kSurface);
    ASSERT_TRUE(m_tool->PaintSurface());
    EXPECT_EQ(Cell(kCentre).m_uBaseSurface, 6u);
    // The cell becomes a way between two strokes of the same brush, so the second call meets it
    // inside the selection and has to pass it over.
    Cell(kCentre + 1).m_uBaseSurface = kWaySurface;
    m_tool->PaintSurface();
    EXPECT_EQ(Cell(kCentre + 1).m_uBaseSurface, kWaySurface) << "ways are not painted over";
    ASSERT_TRUE(UNDOSYSTEM()->EndStep());
    ASSERT_TRUE(UNDOSYSTEM()->Undo());
    EXPECT_EQ(Cell(kCentre).m_uBaseSurface, before);
}

TEST_F(TerraformTest, PaintingUndoneWhileConstructionIsBlockedRestoresNoSurface)
{
    m_terrain->m_kBrush.m_uSurface = 6;
    Mode(TerrainBrush::kSurface);
    ASSERT_TRUE(m_tool->PaintSurface());
    // The step is closed while construction is still allowed; only the undo itself meets the
    // block. The surface stays at 6, the painted one.
    ASSERT_TRUE(UNDOSYSTEM()->EndStep());
    ASSERT_TRUE(BlockConstruction());
    UNDOSYSTEM()->Undo();
    EXPECT_EQ(Cell(kCentre).m_uBaseSurface, 6u);
    EndBlocking();
}

// The footprint reaches the object's half size plus 155, or plus 220 for fences and posts.
TEST_F(TerraformTest, TerraformersLevelTheirFootprint)
{
    // With a half size of 100 the plain object reaches 255, so the vertex at 200 is levelled and
    // the one at 300 is not. The fence reaches 320, which takes in 300 but not 400. Levelled
    // ground takes the object's own z, 80.
    const struct
    {
        bool fence;
        int32 reached, kept;
    } cases[] = {{false, 2, 3}, {true, 3, 4}};
    for (const auto& c : cases)
    {
        for (float& h : Heights())
            h = 50.0f * m_terrain->GetInvWorldSize();
        Kinds()[u"shed"] = [c](GameObject& o) {
            o.AddVariable<bool>("terraformer", true);
            o.AddVariable<bool>("fence", c.fence);
        };
        const GameObjectPtr shed = Object(u"shed", NiPoint3(1600.0f, 1600.0f, 80.0f), NiPoint3(100.0f, 100.0f, 10.0f));
        m_tool->OnObjectAdded(shed);
        EXPECT_NEAR(World(kCentre + c.reached), 80.0f, 1e-3f) << c.fence;
        EXPECT_NEAR(World(kCentre + c.kept), 50.0f, 1e-3f) << c.fence;
    }
    // The three overrides do nothing; the type exists only to have an application whose network
    // mode can be set to client.
    struct ClientApplication : BaseApplication
    {
        bool Initialize() override { return true; }
        void Shutdown() override {}
        void Tick() override {}
    } client;
    client.m_uNetworkMode = BaseApplication::kClient;
    BaseApplication* const before = GetBaseApplication();
    SetBaseApplication(&client);
    // The last case left the footprint at 80, so the ground goes back to 50; a client that did
    // level it would show as 80.
    for (float& h : Heights())
        h = 50.0f * m_terrain->GetInvWorldSize();
    Kinds()[u"stone"] = [](GameObject& o) {
        o.AddVariable<bool>("terraformer", true);
        o.AddVariable<bool>("groundlocker", true);
    };
    const GameObjectPtr stone = Object(u"stone", NiPoint3(1600.0f, 1600.0f, 80.0f), NiPoint3(100.0f, 100.0f, 10.0f));
    m_tool->OnObjectAdded(stone);
    m_tool->LockGroundUnder(stone);
    // The client application is a local variable, so the previous one is put back before the
    // function ends, and ahead of the checks.
    SetBaseApplication(before);
    EXPECT_NEAR(World(kCentre), 50.0f, 1e-3f) << "a client levels nothing";
    EXPECT_TRUE(Cell(kCentre).m_uFlags & SurfaceData::kFree) << "nor locks";
}

TEST_F(TerraformTest, GroundUnderTwoLockersStaysLockedUntilBothGo)
{
    // Locks are counted per vertex: two lockers on the same spot bring the count to 2, and the
    // first unlock leaves 1, so kFree stays off and a raise moves nothing. The flag returns only
    // when the count reaches 0.
    Kinds()[u"stone"] = [](GameObject& o) { o.AddVariable<bool>("groundlocker", true); };
    const GameObjectPtr a = Object(u"stone", NiPoint3(1600.0f, 1600.0f, 10.0f), NiPoint3(50.0f, 50.0f, 10.0f));
    const GameObjectPtr b = Object(u"stone", NiPoint3(1600.0f, 1600.0f, 10.0f), NiPoint3(50.0f, 50.0f, 10.0f));
    m_tool->LockGroundUnder(a);
    m_tool->LockGroundUnder(b);
    m_tool->UnlockGroundUnder(a);
    EXPECT_FALSE(Cell(kCentre).m_uFlags & SurfaceData::kFree);
    Mode(TerrainBrush::kRaise);
    m_tool->RaiseLower(0.05f);
    EXPECT_FLOAT_EQ(World(kCentre), 10.0f) << "locked ground stays";
    m_tool->UnlockGroundUnder(b);
    // A second unlock by the same object finds the count at 0 and must leave it there, or a later
    // lock would only bring it back to 0.
    m_tool->UnlockGroundUnder(b);
    EXPECT_TRUE(Cell(kCentre).m_uFlags & SurfaceData::kFree);
    EXPECT_EQ(m_terrain->m_kLockCounter.GetCount(kCentre), 0) << "never below 0";
}

TEST_F(TerraformTest, CheckToolFootprintJudgesUnevenAndLockedGround)
{
    // A rectangle with extents of 100 covers the 3 x 3 vertices around the centre, which include
    // both vertices the cases lock.
    m_terrain->m_kBrush.m_bRectangle = true;
    m_terrain->m_kBrush.m_fExtentX = m_terrain->m_kBrush.m_fExtentY = 100.0f;
    const float inverse = m_terrain->GetInvWorldSize();
    const struct
    {
        float other;  // the height of one vertex beside the centre
        bool locked;  // the centre and that vertex locked
        bool strict;
        bool result;
        float height;
    } cases[] = {
        {10.0f, false, false, false, 10.0f}, {40.0f, false, false, true, 10.0f},
        {40.0f, false, true, true, 10.0f},   {30.0f, true, false, false, 10.0f},
        {31.0f, true, true, false, 10.0f},   {30.0f, true, true, true, 10.0f},
    };
    for (const auto& c : cases)
    {
        for (float& h : Heights())
            h = 10.0f * inverse;
        Heights()[kCentre + 1] = c.other * inverse;
        m_terrain->m_kLockCounter.Init(kSide * kSide);
        for (SurfaceData& s : m_terrain->m_kGroundGrid.Surfaces().GetCells())
            s.m_uFlags |= SurfaceData::kFree;
        // The locked vertices are the one a row and a column before the centre, at 10, and the one
        // beside it, at c.other.
        if (c.locked)
            for (const int32 v : {kCentre - kSide - 1, kCentre + 1})
                m_terrain->m_kLockCounter.Lock(v);
        // A value no case expects, so the check below proves that the height is written also when
        // the result is false.
        float height = -1.0f;
        EXPECT_EQ(m_tool->CheckToolFootprint(10.0f, c.strict, height), c.result) << c.other << c.locked << c.strict;
        EXPECT_NEAR(height, c.height, 1e-3f);
    }
}

TEST_F(TerraformTest, WayCellsConvertOnceRevertAndBulldozeToPlainGround)
{
    // The tool remembers the surface under each converted cell until the ways are reverted or
    // committed. Revert puts that surface back; commit keeps the way and forgets the old surface,
    // which is why bulldozing afterwards gives kPlainSurface and not the first one.
    const uint32 first = Cell(kCentre).m_uBaseSurface;
    ASSERT_TRUE(m_tool->ConvertToWay(kCentre));
    EXPECT_FALSE(m_tool->ConvertToWay(kCentre)) << "already way ground";
    EXPECT_EQ(m_tool->GetWayCells().at(kCentre).type, static_cast<int32>(first));
    // Border cells and indices outside the grid are refused without an entry in the way list.
    Cell(kCentre + 1).m_uFlags |= SurfaceData::kBorder;
    EXPECT_FALSE(m_tool->ConvertToWay(kCentre + 1));
    EXPECT_FALSE(m_tool->ConvertToWay(-1));
    m_tool->RevertWays();
    EXPECT_EQ(Cell(kCentre).m_uBaseSurface, first);
    EXPECT_TRUE(m_tool->GetWayCells().empty());

    ASSERT_TRUE(m_tool->ConvertToWay(kCentre));
    m_tool->CommitWays();
    EXPECT_EQ(Cell(kCentre).m_uBaseSurface, kWaySurface);
    EXPECT_TRUE(m_tool->GetWayCells().empty());
    ASSERT_TRUE(m_tool->BulldozeWays());
    EXPECT_EQ(Cell(kCentre).m_uBaseSurface, kPlainSurface);
    m_tool->m_ChangedCells.clear();
    EXPECT_FALSE(m_tool->BulldozeWays()) << "no way left";
}

TEST_F(TerraformTest, MarkingACellTwiceChangesNothing)
{
    m_tool->MarkCell(1, kCentre);
    EXPECT_EQ(Cell(kCentre).m_fSpare, 1.0f);
    // Cleared between the calls, so that an empty set speaks for the second call alone.
    m_tool->m_ChangedCells.clear();
    m_tool->MarkCell(1, kCentre);
    EXPECT_TRUE(m_tool->m_ChangedCells.empty());
    m_tool->MarkCell(255, kCentre);
    m_tool->ClearMarks(1);
    EXPECT_EQ(Cell(kCentre).m_fSpare, 0.0f);
    EXPECT_TRUE(m_tool->GetMarkedCells(1).empty());
}

// Before any terrain is loaded a stroke changes nothing.
TEST(TerraformWithoutTerrain, AStrokeChangesNothing)
{
    // This is the same tool that the fixture uses, taken without starting a terrain. The enabled
    // and held flags are therefore put back at the end, or they would still be set for the next
    // test.
    TerraformSystem* tool = TERRAFORMSYSTEM();
    tool->m_iToolMode = TerrainBrush::kRaise;
    tool->m_bEnabled = tool->m_bMouseHeld = true;
    tool->Integrate(tool->m_fTime + 1.0f);
    EXPECT_FALSE(tool->HasChangedInLastStep());
    EXPECT_FALSE(tool->BulldozeWays());
    EXPECT_FALSE(tool->LevelGround(NiPoint3(0.0f, 0.0f, 0.0f)));
    tool->m_bEnabled = tool->m_bMouseHeld = false;
}
} // namespace

// The many-cell neighbourhood gives what the one-cell one gives, for cells close together
// (read off their bounding box), far apart (sorted), listed column by column as a brush's are
// (one run of rows a column), at the grid's edges, repeated and outside the grid.
TEST(NeighbourTest, ManyCellsGiveTheUnionOfEachCellsNeighbourhood)
{
    constexpr int32 n = 20;
    // A cell is column + row * 20. The list {19, 39, 60} ends one row at the right edge and starts
    // another at the left, where neighbours must not wrap round. The one with a waist has columns
    // 1 and 5 over rows 0 to 8, joined by row 4 alone.
    const std::vector<STDvector<int32>> cases = {
        {},
        {0},
        {n * n - 1, 0},
        {45, 44, 46, 65, 25, 45},
        {n - 1, 2 * n - 1, 3 * n},
        {0, n * n - 1, 7 * n + 13},
        {210, 211, 212, 213, 190, 230, 5 * n + 2},
        // Column runs: a round brush's, one with a waist, at the corners, one row high, and runs
        // that do not meet, skip a column or go back.
        {42, 62, 23, 43, 63, 83, 44, 64},
        {1, 21, 41, 61, 81, 101, 121, 141, 161, 82, 83, 84, 5, 25, 45, 65, 85, 105, 125, 145, 165},
        {0, n, 1, n + 1, 2 * n + 1},
        {n - 2, 2 * n - 2, n - 1},
        {n * n - 2, n * n - 1},
        {1, 15 * n + 2},
        {1, 3},
        {2, 1},
        {5, 5 + n, 5 + 3 * n},
        {-1, 3},
        {n * n, 0},
    };
    // One scratch serves all cases in turn, so flags left set by one case would spoil the next.
    NeighbourScratch scratch;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        // Both sets start with cell 3, which shows that the call adds to a set and does not
        // replace it.
        CellSet expected{3};
        for (const int32 cell : cases[i])
            AddCellAndNeighbours(cell, n, expected);
        CellSet cells{3};
        AddCellsAndNeighbours(cases[i], n, scratch, cells);
        EXPECT_EQ(cells, expected) << i;
        EXPECT_EQ(std::count(scratch.seen.begin(), scratch.seen.end(), 1), 0) << i << ": the flags are cleared";
    }
}

// The same cells asked again give their neighbourhood again, into a set that holds others; a
// grid of another side, other cells or cells outside the grid in between are not mistaken for
// the ones before.
TEST(NeighbourTest, CellsAskedAgainGiveTheSameNeighbourhood)
{
    const STDvector<int32> brush = {22, 42, 23, 43, 63, 24, 44}; // three column runs
    // The brush without its last cell: comparing only the start of the two lists would take them
    // for the same.
    const STDvector<int32> other = {22, 42, 23, 43, 63, 24};
    // On a side of 10 the same numbers mean other places: 42 is column 2, row 2 on a side of 20,
    // but column 2, row 4 on a side of 10. The list with a cell outside the grid is asked twice
    // running as well, to cover a repeat of that path.
    const std::vector<std::pair<STDvector<int32>, int32>> calls = {
        {brush, 20}, {brush, 20}, {brush, 10}, {brush, 20}, {other, 20},
        {brush, 20}, {{-1, 22}, 20}, {brush, 20}, {{-1, 22}, 20}, {{-1, 22}, 20},
    };
    NeighbourScratch scratch;
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        const auto& [cells, n] = calls[i];
        CellSet expected{3, 399};
        for (const int32 cell : cells)
            AddCellAndNeighbours(cell, n, expected);
        CellSet got{3, 399};
        AddCellsAndNeighbours(cells, n, scratch, got);
        EXPECT_EQ(got, expected) << i;
    }
}

// The pairs' cells ascending and each once, from a brush's column order, a scattered list,
// repeats and cells outside the grid alike.
TEST(NeighbourTest, PairsGiveTheirCellsAscending)
{
    constexpr int32 n = 20;
    const std::vector<STDvector<int32>> cases = {
        {}, {5}, {42, 62, 23, 43, 63, 83, 44}, {n * n - 1, 0, 7}, {45, 44, 45, 44}, {3, -1, n * n, 2},
    };
    NeighbourScratch scratch;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        STDvector<std::pair<int32, float>> pairs;
        for (const int32 cell : cases[i])
            pairs.emplace_back(cell, 0.5f);
        // Cells outside the grid stay in the result, unlike in the neighbourhood: {3, -1, 400, 2}
        // gives {-1, 2, 3, 400}.
        STDvector<int32> expected = cases[i];
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        // The 99 must be gone afterwards: this call replaces the list, where the neighbourhood
        // call adds to its set.
        STDvector<int32> cells = {99};
        AscendingCells(pairs, n, scratch, cells);
        EXPECT_EQ(cells, expected) << i;
        EXPECT_EQ(std::count(scratch.seen.begin(), scratch.seen.end(), 1), 0) << i;
    }
}
