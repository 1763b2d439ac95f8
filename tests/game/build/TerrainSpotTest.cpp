/*
 * Checks how the build system places, moves, turns and cancels objects on a 9 x 9 terrain, how the
 * undo history keeps ground heights, and how a ground update travels through a message stream.
 * Most tests work around cell 40, the middle vertex at (400, 400), and change its flags to make
 * the spot valid or blocked. Object kinds are described by functions in Kinds(), which add the
 * variables the systems look at. The build, focus, date and partition systems are reached through
 * global accessors, so tests that change their state put it back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/UpdateLocationGround.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/StringConversion.h"
#include "base/terrain/GroundGrid.h"
#include "base/terrain/TerrainImpl.h"
#include "game/build/BuildShared.h"
#include "game/build/TerraformSystem.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/utils/DataImpl.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tests/game/build/BuildTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
// A 9 x 9 vertex terrain of 100-unit cells, flat at height 10 (terrain units times the side).
class BuildTerrainTest : public buildtest::BuildTest
{
protected:
    // Build items: their entries exist, their values come from the kinds.
    void WriteData() override
    {
        // StartBuild looks items up by folder and name, so each one needs an entry under "test",
        // even one without values.
        for (const char* item : {"lamp", "snaplamp", "well", "marker", "goat"})
            Write(std::string("test/") + item + ".ini", "// a build item\n");
    }
    void SetUp() override
    {
        BuildTest::SetUp();
        // The terrain reads its settings from data.
        m_terrain = StartFlatTerrain(9);
        ASSERT_TRUE(m_terrain);
        CellSet all;
        for (int32 cell = 0; cell < 81; ++cell)
            all.insert(cell);
        m_terrain->InvalidateHeightCache(all);
        Kinds()[u"dog"] = [](GameObject& o) {
            o.AddVariable<bool>("actor", true);
            o.AddVariable<bool>("animal", true);
            o.AddVariable<int32, VAR_INT>("cell", 40);
            // Full extents: 10 high.
            o.GetVariable<NiPoint3>("size") = NiPoint3(10.0f, 10.0f, 20.0f);
            // Half extents, matching the full size above: 5, 5 and 10 against 10, 10 and 20.
            o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(5.0f, 5.0f, 10.0f);
        };
    }
    void TearDown() override
    {
        // Only one test turns the water on, but turning it off here covers that test also when it
        // stops early.
        m_terrain->SetWater(false, false);
        TERRAINIMPL()->Destroy();
        DATA()->Destroy();
        BuildTest::TearDown();
    }
    SurfaceData& Cell(int32 index) { return m_terrain->m_kGroundGrid.Surfaces().GetCells()[std::size_t(index)]; }

    TerrainImpl* m_terrain = nullptr;
};

TEST_F(BuildTerrainTest, SpotTestKnowsBlockedCellsAndWhereAnimalsMayStand)
{
    const GameObjectPtr dog = Make(u"dog");
    dog->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(400.0f, 400.0f, 10.0f);
    // The animal stands on this cell, the middle of the grid: column 4, row 4.
    Cell(40).m_uShownSurface = 17;
    struct Case
    {
        float waterLevel;
        uint32 flags;
        bool placeable;
        const char* what;
    };
    // The ground is at 10, so the water is 4 deep in the second case and 30 deep in the third. The
    // last case keeps the deep water and changes only the flag, so the refusal can come from
    // nothing but the blocked cell.
    const Case cases[] = {
        {-100.0f, SurfaceData::kFree, false, "dry land of word 17"},
        {14.0f, SurfaceData::kFree, false, "shallow for a 10 high animal"},
        {40.0f, SurfaceData::kFree, true, "deep enough: it swims"},
        {40.0f, SurfaceData::kBorder, false, "a blocked cell"},
    };
    m_terrain->SetWater(true, false);
    for (const Case& c : cases)
    {
        m_terrain->SetWaterLevel(c.waterLevel);
        Cell(40).m_uFlags = c.flags;
        EXPECT_EQ(BUILDSYSTEM()->IsPlaceable(dog), c.placeable) << c.what;
    }
    // The grid has 81 cells, so an index of 1000 must be refused before it is used to look one up.
    dog->GetVariable<int32, VAR_INT>(CELL) = 1000;
    EXPECT_FALSE(BUILDSYSTEM()->IsPlaceable(dog)) << "a cell outside the grid";
}

TEST_F(BuildTerrainTest, EditorKeysShiftByTheHeadingAndTurnBackFromABlockedSpot)
{
    const GameObjectPtr crate = Make(u"crate");
    crate->GetVariable<int32, VAR_INT>(CELL) = 40;
    crate->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(400.0f, 400.0f, 10.0f);
    crate->GetVariable<NiPoint3>(ROTATION).z = kBuildHalfPi;
    BuildSystemImpl* build = BUILDSYSTEM();
    // Heading pi/2: x' = cos a dx - sin a dy, y' = -sin a dx - cos a dy.
    ASSERT_TRUE(build->NudgeObject(crate->GetId(), 10.0f, 4.0f, 1.0f, true));
    // With a = pi/2 the shift (10, 4) becomes x' = -4 and y' = -10, which takes (400, 400) to
    // (396, 390). The height is not turned and simply rises by 1.
    const NiPoint3& at = crate->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_NEAR(at.x, 396.0f, 1e-3f);
    EXPECT_NEAR(at.y, 390.0f, 1e-3f);
    EXPECT_NEAR(at.z, 11.0f, 1e-3f);
    // An id that belongs to no object moves nothing and returns false.
    EXPECT_FALSE(build->NudgeObject(99999u, 1.0f, 0.0f, 0.0f, true));

    FOCUSSYSTEM()->SetFocusId(crate->GetId());
    ASSERT_TRUE(build->RotateFocusedObject(0.25f));
    EXPECT_NEAR(crate->GetVariable<NiPoint3>(ROTATION).z, kBuildHalfPi + 0.25f, 1e-5f);
    Cell(40).m_uFlags = SurfaceData::kBorder;
    // The call still returns true on the blocked cell: it reports that there was an object to
    // turn, not that the turn was kept. Only the heading shows that it went back.
    ASSERT_TRUE(build->RotateFocusedObject(0.25f));
    EXPECT_NEAR(crate->GetVariable<NiPoint3>(ROTATION).z, kBuildHalfPi + 0.25f, 1e-5f) << "turned back";
    FOCUSSYSTEM()->SetFocusId(0);
}

TEST_F(BuildTerrainTest, CellPickMarksTheNearestCellOnce)
{
    BuildSystemImpl* build = BUILDSYSTEM();
    // Coordinates go to the nearest vertex: (2.4, 1.6) cells rounds to column 2, row 2, which is
    // cell 20. Further down, (3.2, 0.9) rounds to column 3, row 1, cell 12.
    build->SelectCell(240.0f, 160.0f);
    EXPECT_EQ(TERRAFORMSYSTEM()->GetMarkedCells(), (std::set<int32>{2 * 9 + 2}));
    EXPECT_EQ(Cell(20).m_fSelectionMark, 1.0f);
    build->SelectCell(320.0f, 90.0f);
    EXPECT_EQ(Cell(20).m_fSelectionMark, 0.0f) << "the last pick's mark is cleared";
    EXPECT_EQ(TERRAFORMSYSTEM()->GetMarkedCells(), (std::set<int32>{1 * 9 + 3}));
    // A pick outside the grid still clears the mark of the pick before it.
    build->SelectCell(-500.0f, 90.0f);
    EXPECT_TRUE(TERRAFORMSYSTEM()->GetMarkedCells().empty()) << "outside the grid nothing is marked";
    build->ResetCellSelection();
}

TEST_F(BuildTerrainTest, AHeightChangedTwiceInAStepComesBackToItsFirstValue)
{
    STDvector<float>& heights = m_terrain->m_kGroundGrid.Heights().GetCells();
    const float first = heights[30];
    CUndoSystemImpl* undo = UNDOSYSTEM();
    undo->BeginStep();
    // Heights are recorded before they are written, since the record takes the value it finds. The
    // second call names cell 30 again after it was doubled; its first value must stay, while cell
    // 31 is new and is added.
    undo->RecordGroundHeights({30});
    heights[30] = first * 2.0f;
    undo->RecordGroundHeights({30, 31});
    heights[30] = first * 3.0f;
    heights[31] = first * 4.0f;
    ASSERT_TRUE(undo->EndStep());
    ASSERT_TRUE(undo->Undo());
    EXPECT_EQ(heights[30], first);
    EXPECT_EQ(heights[31], first);
    ASSERT_TRUE(undo->Redo());
    // Redo gives the last values of the step, 3 and 4 times the first, and not the doubled one in
    // between.
    EXPECT_EQ(heights[30], first * 3.0f);
    EXPECT_EQ(heights[31], first * 4.0f);
}

// Each step keeps its own first heights: a closed step forgets which cells it held, also when
// the next one opens after a Clear; a brush's vertices come in any order, repeated or outside.
TEST_F(BuildTerrainTest, EachStepRestoresItsOwnFirstHeights)
{
    STDvector<float>& heights = m_terrain->m_kGroundGrid.Heights().GetCells();
    heights[30] = 0.25f;
    heights[31] = 0.5f;
    const STDvector<float> start = heights;
    CUndoSystemImpl* undo = UNDOSYSTEM();
    undo->BeginStep();
    // This step is dropped by Clear while still open. If its note that cell 31 is held survived,
    // the next step would skip that cell and could not restore it.
    undo->RecordGroundHeights({31});
    undo->Clear();
    std::vector<STDvector<float>> after;
    for (const float factor : {2.0f, 3.0f})
    {
        undo->BeginStep();
        // Cells -4 and 81 lie just outside the 81 cells and are passed over; 31 comes twice and is
        // recorded once. Cell 30 goes from 0.25 to 0.5 and then 1.5, so each undo has a value of
        // its own to return to.
        undo->RecordVertexHeights({{31, 0.0f}, {30, 0.1f}, {-4, 0.0f}, {31, 0.2f}, {81, 0.0f}});
        heights[30] *= factor;
        heights[31] *= factor;
        ASSERT_TRUE(undo->EndStep());
        after.push_back(heights);
    }
    ASSERT_TRUE(undo->Undo());
    EXPECT_EQ(heights, after[0]);
    ASSERT_TRUE(undo->Undo());
    EXPECT_EQ(heights, start);
}

// A step opened after the oldest fell out of the history takes back its own change alone: none
// of the dropped step's heights, surfaces or placements come back with it.
TEST_F(BuildTerrainTest, AStepOpenedAfterTheOldestWasDroppedHoldsOnlyItsOwnChanges)
{
    STDvector<float>& heights = m_terrain->m_kGroundGrid.Heights().GetCells();
    CUndoSystemImpl* undo = UNDOSYSTEM();
    const GameObjectPtr crate = Make(u"crate");
    // The loop runs kMaxSteps + 1 times, so closing the last step pushes step 0 out of the
    // history. Step 0 alone also holds a surface and a placement, which makes anything left of it
    // easy to tell from the other steps.
    for (int32 step = 0; step <= CUndoSystemImpl::kMaxSteps; ++step)
    {
        undo->BeginStep();
        undo->RecordGroundHeights({30});
        heights[30] += 1.0f;
        if (step == 0)
        {
            undo->RecordGroundSurfaces({{20, CUndoSystemImpl::SurfaceEntry{2, 0.5f, 0, true}}});
            undo->RecordPlaced(crate, false);
        }
        ASSERT_TRUE(undo->EndStep());
    }
    ASSERT_EQ(undo->GetHistorySize(), CUndoSystemImpl::kMaxSteps);
    // Written directly, outside any step: should the dropped record of cell 20 come back with the
    // undo, it would overwrite this 6.
    Cell(20).m_uBaseSurface = 6;
    const STDvector<float> before = heights;
    undo->BeginStep();
    undo->RecordGroundHeights({40});
    heights[40] = 7.0f;
    ASSERT_TRUE(undo->EndStep());
    ASSERT_TRUE(undo->Undo());
    EXPECT_EQ(heights, before);
    EXPECT_EQ(Cell(20).m_uBaseSurface, 6u);
    EXPECT_TRUE(Exists(crate->GetId()));
}

TEST_F(BuildTerrainTest, GridSnapPutsTheBuildObjectOnTheGroundOfTheGridPoint)
{
    const GameObjectPtr crate = Make(u"crate");
    crate->GetVariable<int32, VAR_INT>(CELL) = 40;
    BuildSystemImpl* build = BUILDSYSTEM();
    build->m_bGridBased = true;
    // The crate is 2 wide, narrower than a step: its centre snaps plainly.
    EXPECT_TRUE(build->MoveBuildObjectTo(crate, NiPoint3(424.0f, 376.0f, 70.0f)));
    // A reference to the object's own variable, so the checks after the later moves read the new
    // position through it.
    const NiPoint3& at = crate->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_FLOAT_EQ(at.x, 400.0f);
    EXPECT_FLOAT_EQ(at.y, 400.0f);
    EXPECT_NEAR(at.z, 10.0f, 1e-3f) << "the snap takes the terrain's height";
    build->m_bGridBased = false;
    EXPECT_TRUE(build->MoveBuildObjectTo(crate, NiPoint3(424.0f, 376.0f, 70.0f)));
    EXPECT_FLOAT_EQ(at.x, 424.0f) << "without the grid the point stays";
    EXPECT_FLOAT_EQ(at.z, 70.0f);
    Cell(40).m_uFlags = SurfaceData::kBorder;
    // On a blocked cell the move returns false, and the object loses the green of its colour.
    EXPECT_FALSE(build->MoveBuildObjectTo(crate, NiPoint3(424.0f, 376.0f, 70.0f)));
    EXPECT_EQ(crate->GetVariable<NiColorA>(COLORFORTEXSET0).g, 0.0f) << "marked red";
}
TEST_F(BuildTerrainTest, AnObstacleBuiltOverDungRemovesItAndDungDoesNot)
{
    // Dung must be filed in the partition to be found under a new building, so the system is
    // started here and cleared at the end.
    ASSERT_TRUE(CELLPARTITIONSYSTEM()->Initialize({}));
    // Filed in its cell (an obstacle would need the collision world's footprint).
    Kinds()[u"dung"] = [](GameObject& o) {
        o.AddVariable<bool>("shit", true);
        o.AddVariable<int32, VAR_INT>("cell", -1);
    };
    Kinds()[u"dungheap"] = [](GameObject& o) {
        o.AddVariable<bool>("obstacle", true);
        o.AddVariable<bool>("shit", true);
        o.GetVariable<NiPoint3>("size") = NiPoint3(300.0f, 300.0f, 2.0f);
    };
    Kinds()[u"shed"] = [](GameObject& o) {
        o.AddVariable<bool>("obstacle", true);
        o.GetVariable<NiPoint3>("size") = NiPoint3(300.0f, 300.0f, 20.0f);
    };
    // The position is set before AddObject, which files the object by where it stands.
    const auto drop = [](const char16_t* name) {
        const GameObjectPtr object = Make(name);
        object->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(400.0f, 400.0f, 10.0f);
        CELLPARTITIONSYSTEM()->AddObject(object);
        return object;
    };
    BuildSystemImpl* build = BUILDSYSTEM();
    const uint32 first = drop(u"dung")->GetId();
    // Dung on dung leaves the old.
    build->m_uiBuildObjectId = Make(u"dungheap")->GetId();
    Find(build->m_uiBuildObjectId)->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(400.0f, 400.0f, 10.0f);
    ASSERT_TRUE(build->Place());
    build->EndStroke();
    EXPECT_TRUE(Exists(first));
    build->m_uiBuildObjectId = Make(u"shed")->GetId();
    // The shed is 300 wide around (420, 380), so it covers 270 to 570 by 230 to 530, with the dung
    // at (400, 400) inside although the centres differ.
    Find(build->m_uiBuildObjectId)->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(420.0f, 380.0f, 10.0f);
    ASSERT_TRUE(build->Place());
    build->EndStroke();
    EXPECT_FALSE(Exists(first)) << "the shed's footprint covers the dung";
    build->m_uiBuildObjectId = 0;
    CELLPARTITIONSYSTEM()->Clear();
}
// The mouse over the ground at (x, y).
void PointAt(float x, float y)
{
    // Sets the ground point directly, so StartBuild finds a valid one without a camera or a real
    // mouse.
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    graphics->m_bMouseGroundPointValid = true;
    graphics->m_kMouseGroundPoint = NiPoint3(x, y, 10.0f);
}

TEST_F(BuildTerrainTest, StartBuildMakesTheBuildObjectByTheItemsData)
{
    for (const char16_t* name : {u"lamp", u"snaplamp", u"well", u"marker", u"goat"})
        Kinds()[name] = [](GameObject& o) { o.AddVariable<int32, VAR_INT>("cell", -1); };
    // A copy of the plain kind. The lambdas below capture it by value and call it first, so each
    // kind is the lamp plus its own variables.
    const auto base = Kinds()[u"lamp"];
    Kinds()[u"snaplamp"] = [base](GameObject& o) {
        base(o);
        o.AddVariable<bool>("gridsnap", false);
    };
    Kinds()[u"well"] = [base](GameObject& o) {
        base(o);
        o.AddVariable<bool>("watersource", true);
    };
    Kinds()[u"marker"] = [base](GameObject& o) {
        base(o);
        o.AddVariable<bool>("waypoint", true);
        o.AddVariable<uint32>("wayparentid", 0u);
    };
    Kinds()[u"goat"] = [base](GameObject& o) {
        base(o);
        o.AddVariable<bool>("animal", true);
        o.AddVariable<int64>("lifecount", int64(0));
        o.AddVariable<int32>("defaultage", 2);
    };
    BuildSystemImpl* build = BUILDSYSTEM();
    build->SetBuildFolder(u"test");
    EXPECT_FALSE(build->StartBuild(u"nothing", 0)) << "no such item";
    GRAPHICSYSTEM()->m_bMouseGroundPointValid = false;
    EXPECT_FALSE(build->StartBuild(u"lamp", 0)) << "no ground under the mouse";

    struct Case
    {
        const char16_t* item;
        float x, y;
    };
    // "gridsnap" counts by presence; the well snaps as a water source.
    for (const Case& c : {Case{u"lamp", 424.0f, 376.0f}, Case{u"snaplamp", 400.0f, 400.0f}, Case{u"well", 400.0f, 400.0f}})
    {
        PointAt(424.0f, 376.0f);
        ASSERT_TRUE(build->StartBuild(c.item, 0)) << ToNarrow(c.item);
        // Checked before it is used: the object is found by id and is gone once the folder
        // changes.
        const GameObjectPtr object = Find(build->m_uiBuildObjectId);
        ASSERT_TRUE(object);
        EXPECT_FLOAT_EQ(object->GetVariable<NiPoint3>(TRANSLATION).x, c.x) << ToNarrow(c.item);
        EXPECT_FLOAT_EQ(object->GetVariable<NiPoint3>(TRANSLATION).y, c.y) << ToNarrow(c.item);
        const float heading = object->GetVariable<NiPoint3>(ROTATION).z;
        // The remainder accepts any multiple of a quarter turn, not just 0.
        EXPECT_NEAR(std::remainder(heading, kBuildHalfPi), 0.0f, 1e-5f) << "no camera: heading 0";
        build->SetBuildFolder(u"test");
        EXPECT_FALSE(Exists(object->GetId())) << "a new folder removes the build object";
    }

    PointAt(400.0f, 400.0f);
    // The call succeeds but makes no object when the way's id is 0. With an id, here 77, the
    // object is made and keeps it as its parent.
    EXPECT_TRUE(build->StartBuild(u"marker", 0));
    EXPECT_EQ(build->m_uiBuildObjectId, 0u) << "a waypoint needs its way";
    ASSERT_TRUE(build->StartBuild(u"marker", 77));
    EXPECT_EQ(Find(build->m_uiBuildObjectId)->GetVariable<uint32>(WAYPARENTID), 77u);
    build->SetBuildFolder(u"test");

    // The age is counted in ticks: a default age of 2 with 360 days to the year and 10 ticks a day
    // gives 7200. The ticks go back to 1 afterwards, because the date is shared.
    GLOBALDATE()->SetTicksPerDay(10);
    ASSERT_TRUE(build->StartBuild(u"goat", 0));
    EXPECT_EQ(Find(build->m_uiBuildObjectId)->GetVariable<int64>(LIFECOUNT), 2 * 360 * 10);
    GLOBALDATE()->SetTicksPerDay(1);
    // Cancel also empties the build folder, so a folder has to be set again before the next item
    // can be built.
    EXPECT_TRUE(build->Cancel());
    EXPECT_EQ(build->m_uiBuildObjectId, 0u);
    EXPECT_TRUE(build->GetBuildFolder().empty());
}

TEST_F(BuildTerrainTest, CancelPutsTheHeldActorDownOnlyOnAValidSpot)
{
    const GameObjectPtr dog = Make(u"dog");
    dog->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(400.0f, 400.0f, 10.0f);
    BuildSystemImpl* build = BUILDSYSTEM();
    // Cancel has to put the held actor down, and it can't do so on a blocked cell: it returns
    // false and keeps the actor's id. Once the cell is free, the same call succeeds and sets the
    // id to 0.
    build->HoldActor(dog->GetId());
    Cell(40).m_uFlags = SurfaceData::kBorder;
    EXPECT_FALSE(build->Cancel());
    EXPECT_EQ(build->m_uiHeldActorId, dog->GetId()) << "still held";
    Cell(40).m_uFlags = SurfaceData::kFree;
    EXPECT_TRUE(build->Cancel());
    EXPECT_EQ(build->m_uiHeldActorId, 0u);
}
} // namespace

// A ground update's values land in the cells of the grid; a listed cell past the grid is
// passed over on both sides, a list longer than the grid is refused, and a cut one fails.
TEST_F(BuildTerrainTest, AGroundUpdatePassesOverCellsPastTheGridAndRefusesOversizeAndCutLists)
{
    STDvector<float>& heights = m_terrain->m_kGroundGrid.Heights().GetCells();
    ASSERT_EQ(heights.size(), 81u);
    heights[3] = 0.25f;
    heights[5] = 0.5f;
    Cell(5).m_uBaseSurface = 2;
    ClientUpdateLocationGround sent;
    sent.m_kGround.locationId = 3;
    // Cell 200 lies past the 81 cells. The writer sends no values for it, so the reader has to
    // skip it as well; reading some would shift the values of cell 5 that follow.
    sent.m_kGround.cells = {3, 200, 5};
    NetMessageStream stream;
    sent.Write(stream);
    // Writer and reader use the same terrain here. Zeroing the values in between proves that those
    // found afterwards came out of the stream.
    heights[3] = heights[5] = 0.0f;
    Cell(5).m_uBaseSurface = 0;
    ClientUpdateLocationGround read;
    ASSERT_TRUE(read.Read(stream));
    EXPECT_EQ(read.m_kGround.cells, (STDvector<uint32>{3, 200, 5}));
    EXPECT_EQ(heights[3], 0.25f);
    EXPECT_EQ(heights[5], 0.5f) << "the values after the cell past the grid are its neighbour's";
    EXPECT_EQ(Cell(5).m_uBaseSurface, 2u);

    ClientUpdateLocationGround oversize;
    // 82 entries, one more than the grid has cells. Each names the valid cell 4, so only the
    // length can be the reason for the refusal.
    oversize.m_kGround.cells.assign(82, 4u);
    NetMessageStream large;
    oversize.Write(large);
    EXPECT_FALSE(ClientUpdateLocationGround().Read(large));

    NetMessageStream cut;
    // The stream ends after the message id and two numbers, before any cell follows, so reading
    // has to fail instead of going on with values that never arrived.
    cut.WriteByte(ClientUpdateLocationGround::kMessageId);
    cut.WriteUInt32(3);
    cut.WriteUInt32(3);
    EXPECT_FALSE(ClientUpdateLocationGround().Read(cut));
}
