// Placed objects on the game terrain: the influence display, the heated and cooled cells,
// the rating of the ground around an object, and objects set back onto changed ground.
#include <gtest/gtest.h>

#include "AppTerrainTestSupport.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"

namespace influencetest
{
// Fixture for objects on a small game terrain. The border is marked before the partition is
// initialised, so both rings are blocked by the time a test places its first object. Columns and
// rows 2 to 6 stay free, which gives 25 usable cells.
class InfluenceTest : public appterraintest::AppTerrainTest
{
protected:
    void SetUp() override
    {
        AppTerrainTest::SetUp();
        // 9 x 9 vertices 100 apart; the two outer rings are border and blocked.
        m_game = Make(1, 9);
        m_terrain->MarkBorder();
        ASSERT_TRUE(CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT}));
    }
    void TearDown() override
    {
        // The partition is emptied while the terrain of the base fixture still exists; the base
        // teardown comes last.
        CELLPARTITIONSYSTEM()->Destroy();
        AppTerrainTest::TearDown();
    }

    // An object at vertex (x, y), filed in the partition; an influence object (a heater or
    // a cooler) is an obstacle with an influence radius.
    GameObjectPtr Place(const WString& name, float x, float y, float radius, HashKey kind, bool open)
    {
        // The variables given here are set before the object is filed. Tests that add more
        // afterwards, such as plant or decay, rely on those being read later, when the tested call
        // runs.
        GameObjectPtr object(new GameObject(name, u"test", false));
        object->SetId(++m_uNextId);
        object->AddVariable<NiPoint3>("translation", NiPoint3(x * 100.0f, y * 100.0f, 0.0f));
        cPosition position;
        // The integer position is cut, not rounded, from the same world coordinates as the
        // translation. Half steps are allowed: x = 3.5 gives 350, between the vertices 3 and 4.
        position.x = static_cast<int32>(x * 100.0f);
        position.y = static_cast<int32>(y * 100.0f);
        object->AddVariable<cPosition>("position", position);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<float>("influenceradius", radius);
        object->AddVariable<bool>("open", open);
        // Objects without a kind get neither the obstacle flag nor a dimension. A test that needs
        // them on such an object adds them itself.
        if (kind != CCellPartitionSystemImpl::kUnclassified)
        {
            object->AddVariable<bool>(kind == HEATRADIATOR ? "heatradiator" : "coolingunit", true);
            object->AddVariable<bool>("obstacle", true);
            object->AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 1.0f));
            object->AddVariable<float>("maxinfluenceradius", radius);
        }
        GameObjectManager::GetInstance()->AddObject(object);
        EXPECT_TRUE(CELLPARTITIONSYSTEM()->AddObject(object));
        return object;
    }

    float Overlay(int32 x, int32 y) const
    {
        return m_terrain->m_kGroundGrid.Surfaces().GetCells()[static_cast<std::size_t>(x + y * 9)].m_fOverlayValue;
    }
    // Cells are numbered row by row, 9 to a row: (3, 2) is 3 + 2 * 9 = 21. Overlay indexes the
    // surface cells in the same way.
    static int32 Cell(int32 x, int32 y) { return x + y * 9; }

    AppTerrain* m_game = nullptr;
    uint32 m_uNextId = 40000;
};

TEST_F(InfluenceTest, OverlayShowsForInfluenceObjectsOnlyAndNeverOnBorderOrBlockedCells)
{
    GameObjectPtr heater = Place(u"heater", 4, 4, 100.0f, HEATRADIATOR, true);
    GameObjectPtr bench = Place(u"bench", 3, 3, 0.0f, CCellPartitionSystemImpl::kUnclassified, true);
    struct Case
    {
        GameObjectPtr object;
        float value;
    };
    appterraintest::RecordingGrassLayer& grass = WatchPlants();
    // The order matters. The empty pointer clears the heater's display, so the bench meets a
    // display that is already clear, and the second heater shows that it can come back.
    for (const Case& c : {Case{heater, 0.66f}, Case{GameObjectPtr(), 0.0f}, Case{bench, 0.0f}, Case{heater, 0.66f}})
    {
        grass.changes.clear();
        m_game->ShowInfluenceOverlay(c.object);
        EXPECT_FLOAT_EQ(Overlay(4, 4), c.value);
        // Cell (2, 6) lies two cells from the heater, beyond its radius of 100, so the display has
        // to cover the free ground and not just the heater's own square.
        EXPECT_FLOAT_EQ(Overlay(2, 6), c.value);
        // Border and blocked cells keep theirs.
        EXPECT_FLOAT_EQ(Overlay(0, 0), 1.0f);
        EXPECT_FLOAT_EQ(Overlay(7, 3), 1.0f);
        // Only the bench step expects an empty change list: its value is 0 and the object is the
        // bench. The empty pointer also has the value 0 but takes the heater's display away, so
        // one change is expected there.
        const bool changed = c.value != 0.0f || c.object.Get() != bench.Get();
        EXPECT_EQ(grass.changes, changed ? std::vector<int32>{GroundGrid::kOverlayChanged} : std::vector<int32>{});
    }
}

TEST_F(InfluenceTest, PlacingAHeaterShowsTheOpenHeatersAndFillsTheHeatedCells)
{
    // Showing the overlay first gives the free cells 0.66, the value the later checks expect
    // wherever no heater's square is drawn.
    m_game->ShowInfluenceOverlay(Place(u"heater", 2, 2, 100.0f, HEATRADIATOR, true));
    Place(u"radiator", 5, 5, 0.0f, HEATRADIATOR, true);
    Place(u"heater", 5, 3, 100.0f, HEATRADIATOR, false); // closed: no heat, not shown
    GameObjectPtr placed = Place(u"heater", 6, 6, 0.0f, HEATRADIATOR, true);

    m_game->UpdateInfluence(placed, false);
    // The open heaters of the placed name show their squares, and they and the other open
    // radiator heat their cells; the square reaches into the blocked ring, which keeps 1.
    EXPECT_FLOAT_EQ(Overlay(2, 2), 0.33f);
    // Radius 100 reaches one cell each way, so the square around (2, 2) runs from 1 to 3 on both
    // axes. Cell (4, 4) is the first one outside it on the diagonal and keeps 0.66.
    EXPECT_FLOAT_EQ(Overlay(3, 3), 0.33f);
    EXPECT_FLOAT_EQ(Overlay(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(Overlay(4, 4), 0.66f);
    // The closed heater stands here with radius 100. Had it been shown, this cell would read 0.33.
    EXPECT_FLOAT_EQ(Overlay(5, 3), 0.66f);
    // Of the nine cells around (2, 2) only four are free, since row 1 and column 1 are blocked.
    // The two objects with radius 0 add just the cell they stand on.
    EXPECT_EQ(m_game->m_HeatedCells, (CellSet{Cell(2, 2), Cell(3, 2), Cell(2, 3), Cell(3, 3), Cell(5, 5), Cell(6, 6)}));
    // The placed object's own square is cleared.
    EXPECT_FLOAT_EQ(Overlay(6, 6), 0.0f);

    // The next placement first takes the last display back to the influence colour.
    placed->GetVariable<bool>(OPEN) = false;
    GameObjectPtr cooler = Place(u"cooler", 2, 6, 0.0f, COOLINGUNIT, true);
    m_game->UpdateInfluence(cooler, false);
    EXPECT_FLOAT_EQ(Overlay(3, 3), 0.66f);
    EXPECT_FLOAT_EQ(Overlay(6, 6), 0.66f);
    EXPECT_FLOAT_EQ(Overlay(2, 6), 0.0f);
    // The first heater is still open, so placing a cooler must not drop its cells from the heated
    // set.
    EXPECT_EQ(m_game->m_HeatedCells.count(Cell(3, 3)), 1u);
    EXPECT_EQ(m_game->m_CooledCells, (CellSet{Cell(2, 6)}));
}

TEST_F(InfluenceTest, ClimateUpdatesRebuildTheSetsWithoutTouchingTheOverlay)
{
    GameObjectPtr first = Place(u"heater", 3, 3, 100.0f, HEATRADIATOR, true);
    GameObjectPtr second = Place(u"heater", 5, 5, 0.0f, HEATRADIATOR, true);
    // The first heater covers columns and rows 2 to 4, nine free cells, and the second one, with
    // radius 0, adds a single cell apart from them.
    m_game->UpdateClimateInfluence(second, false);
    EXPECT_EQ(m_game->m_HeatedCells.size(), 9u + 1u);
    // With true the given object is left out of the rebuilt set although it is still open and
    // filed, so only the other heater's cell remains.
    m_game->UpdateClimateInfluence(first, true);
    EXPECT_EQ(m_game->m_HeatedCells, (CellSet{Cell(5, 5)}));
    for (int32 y = 2; y < 7; ++y)
        for (int32 x = 2; x < 7; ++x)
            EXPECT_FLOAT_EQ(Overlay(x, y), 0.0f);
}

TEST_F(InfluenceTest, AreaRatingSumsWhatStandsAroundOncePerCell)
{
    GameObjectPtr animal = Place(u"deer", 4, 4, 0.0f, CCellPartitionSystemImpl::kUnclassified, true);
    GameObjectPtr plant = Place(u"hedge", 4, 4, 0.0f, CCellPartitionSystemImpl::kUnclassified, true);
    plant->AddVariable<bool>("plant", true);
    plant->AddVariable<float>("attractiveness", 2.0f);
    // A wide planted obstacle over two cells counts in each.
    GameObjectPtr bed = Place(u"bed", 3.5f, 4, 0.0f, HEATRADIATOR, true);
    bed->AddVariable<bool>("plant", true);
    bed->AddVariable<float>("attractiveness", 0.5f);
    GameObjectPtr dung = Place(u"dung", 5, 4, 0.0f, CCellPartitionSystemImpl::kUnclassified, true);
    dung->AddVariable<bool>("shit", true);
    dung->AddVariable<float>("decay", 0.25f);
    dung->AddVariable<float>("offerdung", 4.0f);
    // A closed plant adds nothing to the plant value, which its 100 would make obvious, yet its
    // cell (5, 5) still counts as occupied.
    GameObjectPtr closed = Place(u"hedge", 5, 5, 0.0f, CCellPartitionSystemImpl::kUnclassified, false);
    closed->AddVariable<bool>("plant", true);
    closed->AddVariable<float>("attractiveness", 100.0f);
    // The area is the 3 x 3 cells around (4, 4); what holds something there.
    CellSet held = {Cell(4, 4), Cell(5, 4), Cell(5, 5)};
    int32 bedCells = 0;
    // Only the part of the footprint inside the rated square counts: the remainder by 9 is the
    // column, the quotient the row. As held is a set, a cell shared with the hedge is taken once
    // for the free ratio, while bedCells still counts it for the plant value.
    for (const int32 cell : CELLPARTITIONSYSTEM()->GetFootprint(bed->GetId()))
        if (cell % 9 >= 3 && cell % 9 <= 5 && cell / 9 >= 3 && cell / 9 <= 5)
        {
            ++bedCells;
            held.insert(cell);
        }
    // With fewer than two cells the test could not tell counting per cell from counting per
    // object.
    ASSERT_GE(bedCells, 2);

    AppTerrain::AreaEvaluation record;
    record.plants = record.dirt = record.free = record.roughness = true;
    EXPECT_TRUE(m_game->EvaluateArea(animal, 100.0f, record));
    // With two bed cells this is 2.0 + 2 * 0.5 = 3.0.
    EXPECT_FLOAT_EQ(record.plantValue, 2.0f + static_cast<float>(bedCells) * 0.5f);
    // The dung counts by what is left after decay: (1 - 0.25) * 4 = 3.
    EXPECT_FLOAT_EQ(record.dirtValue, 0.75f * 4.0f);
    EXPECT_FLOAT_EQ(record.freeRatio, static_cast<float>(9 - static_cast<int32>(held.size())) / 9.0f);
    EXPECT_FLOAT_EQ(record.roughnessValue, 0.0f);

    // A bump next to the area: roughness, and nothing is counted with it alone.
    m_terrain->m_kGroundGrid.Heights().GetCells()[static_cast<std::size_t>(Cell(4, 2))] += 400.0f / 800.0f;
    AppTerrain::AreaEvaluation rough;
    rough.roughness = true;
    EXPECT_TRUE(m_game->EvaluateArea(animal, 100.0f, rough));
    EXPECT_GT(rough.roughnessValue, 0.0f);
    EXPECT_LE(rough.roughnessValue, 1.0f);
    // The hedge and the bed still stand there; the value stays 0 because the record did not ask
    // for plants.
    EXPECT_FLOAT_EQ(rough.plantValue, 0.0f);
}

TEST_F(InfluenceTest, InfluenceOffsetStaysWithinItsLimitsAndRadius)
{
    GameObjectPtr heater = Place(u"heater", 4, 4, 150.0f, HEATRADIATOR, true);
    heater->AddVariable<NiPoint3>("maxinfluenceoffset", NiPoint3(30.0f, 40.0f, 0.0f));
    heater->AddVariable<NiPoint3>("influenceoffset", NiPoint3(100.0f, -100.0f, 7.0f));
    m_game->ClampInfluenceOffset(heater, false);
    // Clamped per axis to (30, -40); longer than |max| = 50 it is not.
    const NiPoint3 offset = heater->GetVariable<NiPoint3>(INFLUENCEOFFSET);
    EXPECT_FLOAT_EQ(offset.x, 30.0f);
    EXPECT_FLOAT_EQ(offset.y, -40.0f);
    EXPECT_FLOAT_EQ(offset.z, 0.0f);
    EXPECT_FLOAT_EQ(heater->GetVariable<float>(INFLUENCERADIUS), 150.0f);

    // A radius shorter than the offset shortens it.
    heater->GetVariable<float>(INFLUENCERADIUS) = 25.0f;
    m_game->ClampInfluenceOffset(heater, false);
    // The offset (30, -40) is 50 long and the radius 25, so both axes are halved to (15, -20),
    // which keeps the direction.
    EXPECT_NEAR(heater->GetVariable<NiPoint3>(INFLUENCEOFFSET).x, 15.0f, 1e-4f);
    EXPECT_NEAR(heater->GetVariable<NiPoint3>(INFLUENCEOFFSET).y, -20.0f, 1e-4f);
    // With true the offset is put back to zero instead of being limited.
    m_game->ClampInfluenceOffset(heater, true);
    EXPECT_FLOAT_EQ(heater->GetVariable<NiPoint3>(INFLUENCEOFFSET).x, 0.0f);
}
TEST_F(InfluenceTest, ChangedHeightsSetStandingObstaclesBackOntoTheGround)
{
    // The three objects share one cell and differ in their flags, so the checks below show which
    // of them follow the ground.
    GameObjectPtr kiosk = Place(u"kiosk", 4, 4, 0.0f, CCellPartitionSystemImpl::kUnclassified, true);
    kiosk->AddVariable<bool>("obstacle", true);
    kiosk->AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 1.0f));
    kiosk->AddVariable<float>("entranceheight", 5.0f);
    GameObjectPtr fence = Place(u"fence", 4, 4, 0.0f, CCellPartitionSystemImpl::kUnclassified, true);
    fence->AddVariable<bool>("obstacle", true);
    fence->AddVariable<bool>("fence", true);
    GameObjectPtr walker = Place(u"walker", 4, 4, 0.0f, CCellPartitionSystemImpl::kUnclassified, true);

    // The ground around (4, 4) rises by 80.
    STDvector<float>& heights = m_terrain->m_kGroundGrid.Heights().GetCells();
    CellSet raised;
    for (int32 y = 3; y <= 5; ++y)
        for (int32 x = 3; x <= 5; ++x)
        {
            // The rise is divided by the world size because the grid holds fractions of it: 80 /
            // 800 = 0.1.
            heights[static_cast<std::size_t>(Cell(x, y))] += 80.0f / m_terrain->GetWorldSize();
            raised.insert(Cell(x, y));
        }
    EXPECT_TRUE(m_game->UpdateCells(1, raised));
    // Of the expected 95, 80 is the rise and 5 the entrance height, which is added on top of the
    // ground.
    EXPECT_NEAR(kiosk->GetVariable<NiPoint3>(TRANSLATION).z, 10.0f + 80.0f + 5.0f, 1e-3f);
    // The fence is an obstacle too but keeps its height, as does the walker, which is none.
    EXPECT_FLOAT_EQ(fence->GetVariable<NiPoint3>(TRANSLATION).z, 0.0f);
    EXPECT_FLOAT_EQ(walker->GetVariable<NiPoint3>(TRANSLATION).z, 0.0f);
}
} // namespace influencetest
