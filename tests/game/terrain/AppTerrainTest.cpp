// The game terrain: traversal order and slices, surface table and stages, wetness, snow
// and wear, the announcement of changed cells and the making of a new terrain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "AppTerrainTestSupport.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "engine/main/NiPoint3.h"

namespace appterraintest
{
namespace
{
// Drives one cell through the simulation step by step.
STDvector<int32> One(int32 cell)
{
    return STDvector<int32>{cell};
}
} // namespace

TEST_F(AppTerrainTest, TraversalOfNineCellsStepsByThirtyFiveAndScramblesBySeed)
{
    // r = 4, primes 5 and 7: 0, 8, 7, ..., 1; seed 0 swaps each entry with the first.
    AppTerrain* game = Make(1, 3);
    ASSERT_EQ(m_terrain->GetSize(), 3);
    EXPECT_EQ(game->m_TraversalOrder, (STDvector<int32>{1, 0, 8, 7, 6, 5, 4, 3, 2}));
}

TEST_F(AppTerrainTest, EveryCellIsVisitedOncePerTraversalWhateverTheSeed)
{
    struct Case
    {
        int32 tiles;
        int32 vertices;
        int64 seed;
    };
    for (const Case& c : {Case{8, 17, 0}, Case{8, 17, 123456789}, Case{3, 5, 7}, Case{2, 33, -5}})
    {
        AITIME()->SetCount(c.seed);
        AppTerrain* game = Make(c.tiles, c.vertices);
        const int32 m = m_terrain->GetSize() * m_terrain->GetSize();
        std::set<int32> seen(game->m_TraversalOrder.begin(), game->m_TraversalOrder.end());
        EXPECT_EQ(static_cast<int32>(seen.size()), m) << c.tiles << " " << c.seed;
        EXPECT_EQ(static_cast<int32>(game->m_TraversalOrder.size()), m);

        // Slices wrap: m entries drawn slice by slice are the order once, then it again.
        STDvector<int32> slice;
        STDvector<int32> drawn;
        while (static_cast<int32>(drawn.size()) < 2 * m)
        {
            game->NextSlice(slice);
            drawn.insert(drawn.end(), slice.begin(), slice.end());
        }
        EXPECT_TRUE(std::equal(drawn.begin(), drawn.begin() + m, game->m_TraversalOrder.begin()));
        EXPECT_TRUE(std::equal(drawn.begin() + m, drawn.begin() + 2 * m, game->m_TraversalOrder.begin()));
        TERRAIN()->Destroy();
    }
}

TEST_F(AppTerrainTest, SliceCoversTheMapOnceInTheTraversalTime)
{
    // T = 10 s, N = 129, tick 0.02 s: trunc(0.02 x 16641 / 10) + 1.
    AppTerrain* game = Make(8, 17);
    ASSERT_EQ(m_terrain->GetSize(), 129);
    EXPECT_EQ(game->m_uSliceSize, 34u);
}

TEST_F(AppTerrainTest, SurfaceTableAndFreshWetnessComeFromTheGroundObjects)
{
    AppTerrain* game = Make(1, 5, 9);
    ASSERT_EQ(game->m_SurfaceTable.size(), SurfaceNames().size());
    const AppTerrain::SurfaceRecord& mud = game->m_SurfaceTable[9];
    EXPECT_TRUE(mud.object);
    EXPECT_FLOAT_EQ(mud.hardness, 0.15f);
    EXPECT_FLOAT_EQ(mud.leakage, 0.1f);
    EXPECT_TRUE(mud.soluble);
    EXPECT_FLOAT_EQ(mud.defaultIrrigation, 0.7f);
    // A surface without a data object keeps the defaults and no object.
    EXPECT_FALSE(game->m_SurfaceTable[7].object);
    EXPECT_FLOAT_EQ(game->m_SurfaceTable[7].hardness, 0.5f);
    for (const SurfaceData& cell : m_terrain->m_kGroundGrid.Surfaces().GetCells())
        EXPECT_FLOAT_EQ(cell.m_fWetness, 0.7f);
    EXPECT_EQ(game->m_CellObjects[3].Get(), mud.object.Get());

    // The cell index is a standard variable of the game's objects.
    mud.object->AddVariable<int32, VAR_INT>("cell", -1);
    GameObjectPtr object;
    game->GetCellObject(24, object);
    ASSERT_TRUE(object);
    EXPECT_EQ((object->GetVariable<int32, VAR_INT>(CELL)), 24);
    EXPECT_FLOAT_EQ(object->GetVariable<NiPoint3>(TRANSLATION).z, m_terrain->GetVertexHeight(24));
    game->GetCellObject(25, object);
    EXPECT_FALSE(object);
    game->GetCellObject(-1, object);
    EXPECT_FALSE(object);
}

TEST_F(AppTerrainTest, WornVariantsFormAGroupThatDecayPicksFrom)
{
    AppTerrain* game = Make(1, 3);
    const uint32 grass01 = 12, grass02 = 13, grass = 14;
    ASSERT_EQ(game->m_StageGroups.size(), 1u);
    EXPECT_EQ(game->m_StageGroups[0], (STDvector<uint32>{grass01, grass02, grass}));
    struct Case
    {
        float value;
        uint32 from;
        uint32 picked;
    };
    for (const Case& c : {Case{0.5f, grass, grass02}, Case{0.1f, grass, grass01}, Case{1.0f, grass01, grass},
                          Case{0.6667f, grass01, grass}, Case{0.0f, grass02, grass01}})
    {
        uint32 surface = c.from;
        EXPECT_TRUE(game->PickStage(c.value, surface));
        EXPECT_EQ(surface, c.picked) << c.value;
    }
    uint32 mud = 9;
    EXPECT_FALSE(game->PickStage(0.5f, mud));
    EXPECT_EQ(mud, 9u);
}

TEST_F(AppTerrainTest, WetAndDryRangesMeetTheirStagesFromTheirOwnSide)
{
    AppTerrain* game = Make(1, 3);
    struct Case
    {
        bool wet;
        float value;
        uint32 stage;
    };
    const uint32 none = AppTerrain::RangeList::kNoStage;
    for (const Case& c : {Case{true, 0.6f, none}, Case{true, 0.6667f, 9}, Case{true, 0.8f, 9},
                          Case{true, 0.8333f, 11}, Case{true, 1.0f, 11}, Case{false, 0.9f, none},
                          Case{false, 0.8333f, 9}, Case{false, 0.7f, 9}, Case{false, 0.6667f, 5},
                          Case{false, 0.5f, none}, Case{false, 0.0f, none}})
        EXPECT_EQ((c.wet ? game->m_kWetRanges : game->m_kDryRanges).Find(c.value), c.stage)
            << c.wet << " " << c.value;
}

TEST_F(AppTerrainTest, SolubleGroundUnderWaterTurnsWetAndDriesBackInStages)
{
    AppTerrain* game = Make(1, 5, 9);
    const int32 cell = 12;
    SurfaceData& data = m_terrain->m_kGroundGrid.Surfaces().GetCells()[cell];
    data.m_uBaseSurface = 6; // dirt is not soluble: it stays
    data.m_fWetness = 0.6f;
    m_terrain->SetWaterLevel(1000.0f);
    game->Irrigate(One(cell), 0.05f);
    EXPECT_EQ(data.m_uBaseSurface, 6u);
    EXPECT_FLOAT_EQ(data.m_fWetness, 0.65f);

    // Mud rising from 0.6 by 0.05 a step: 0.65 mud, 0.7 the wet stage, 0.85 the wetter one.
    data.m_uBaseSurface = 9;
    data.m_fWetness = 0.6f;
    std::vector<uint32> rising;
    for (int step = 0; step < 9; ++step)
    {
        game->Irrigate(One(cell), 0.05f);
        rising.push_back(data.m_uBaseSurface);
    }
    EXPECT_EQ(rising, (std::vector<uint32>{9, 9, 9, 9, 11, 11, 11, 11, 11}));
    EXPECT_TRUE(data.m_uFlags & SurfaceData::kWetStage);
    EXPECT_FLOAT_EQ(data.m_fWetness, 1.0f);
    EXPECT_EQ(game->m_CellObjects[cell].Get(), game->m_SurfaceTable[11].object.Get());

    // Out of the water, warm: each surface leaks at its own rate. Falling, the wet stage
    // comes at 0.8333 and gras at 0.6667; at 0 the wet-stage flag goes.
    m_terrain->SetWaterLevel(-10000.0f);
    uint32 atWetStage = 0, atGras = 0;
    for (int step = 0; step < 200 && data.m_fWetness > 0.0f; ++step)
    {
        const float before = data.m_fWetness;
        game->Irrigate(One(cell), 0.1f);
        if (before > 0.8333f && data.m_fWetness <= 0.8333f)
            atWetStage = data.m_uBaseSurface;
        if (before > 0.6667f && data.m_fWetness <= 0.6667f)
            atGras = data.m_uBaseSurface;
    }
    EXPECT_EQ(atWetStage, 9u);
    EXPECT_EQ(atGras, 5u);
    EXPECT_EQ(data.m_uBaseSurface, 5u);
    EXPECT_FLOAT_EQ(data.m_fWetness, 0.0f);
    EXPECT_FALSE(data.m_uFlags & SurfaceData::kWetStage);
}

TEST_F(AppTerrainTest, SnowCoverStopsAtHalfOnSandAndNeverReachesRock)
{
    AppTerrain* game = Make(1, 5, 5);
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    weather->m_bInitialized = true;
    weather->m_fTemperature = -5.0f;
    weather->m_bPrecipitation = true;
    STDvector<SurfaceData>& cells = m_terrain->m_kGroundGrid.Surfaces().GetCells();
    cells[6].m_uBaseSurface = cells[6].m_uShownSurface = 8; // sand
    cells[7].m_uShownSurface = 2;                            // shown as rock
    const STDvector<int32> slice{6, 7, 8};
    for (int step = 0; step < 40; ++step)
        game->UpdateSnow(slice, 1.0f);
    EXPECT_FLOAT_EQ(cells[6].m_fSnow, 0.5f);
    EXPECT_FLOAT_EQ(cells[7].m_fSnow, 0.0f);
    EXPECT_FLOAT_EQ(cells[8].m_fSnow, 1.0f);

    // A heated cell melts in the cold; a cooled one keeps its snow in the warm.
    game->m_HeatedCells = {8};
    game->UpdateSnow(slice, 1.0f);
    EXPECT_NEAR(cells[8].m_fSnow, 1.0f - 0.33f * 0.04f, 1e-6f);
    game->m_HeatedCells.clear();
    game->m_CooledCells = {8};
    weather->m_fTemperature = 10.0f;
    game->UpdateSnow(slice, 1.0f);
    EXPECT_NEAR(cells[8].m_fSnow, 1.0f - 0.33f * 0.04f, 1e-6f);
    EXPECT_NEAR(cells[6].m_fSnow, 0.46f, 1e-6f);

    // Under water no snow lies; the ground ring blends by the first cell's snow all the same.
    m_terrain->SetWaterLevel(1000.0f);
    cells[0].m_fSnow = 0.25f;
    EXTERIORAREA()->SetBlendFactor(0.0f);
    game->UpdateSnow(slice, 1.0f);
    EXPECT_FLOAT_EQ(cells[6].m_fSnow, 0.0f);
    EXPECT_FLOAT_EQ(cells[8].m_fSnow, 0.0f);
    EXPECT_FLOAT_EQ(EXTERIORAREA()->m_fBlendFactor, 0.25f);
    weather->m_bInitialized = false;
}

TEST_F(AppTerrainTest, DryGroundWearsIntoItsVariantsAndWetGroundRecovers)
{
    AppTerrain* game = Make(1, 5, 14);
    STDvector<SurfaceData>& cells = m_terrain->m_kGroundGrid.Surfaces().GetCells();
    SurfaceData& data = cells[12];
    data.m_fWetness = 0.0f;
    data.m_fDecay = 0.0f;
    game->m_fDecaySpeed = 0.2f;
    std::vector<uint32> worn;
    for (int step = 0; step < 5; ++step)
    {
        game->UpdateDecay(One(12), 1.0f);
        worn.push_back(data.m_uBaseSurface);
    }
    // 0.2 grass01, 0.4 and 0.6 grass02, 0.8 and 1.0 grass.
    EXPECT_EQ(worn, (std::vector<uint32>{12, 13, 13, 14, 14}));
    EXPECT_FLOAT_EQ(data.m_fDecay, 1.0f);

    data.m_fWetness = 1.0f;
    game->m_fRegenerationSpeed = 0.5f;
    game->UpdateDecay(One(12), 1.0f);
    EXPECT_FLOAT_EQ(data.m_fDecay, 0.5f);
    EXPECT_EQ(data.m_uBaseSurface, 13u);
    EXPECT_EQ(game->m_CellObjects[12].Get(), game->m_SurfaceTable[13].object.Get());
}

// An animal's grazing wears one cell: it takes the ground of its wear at once.
TEST_F(AppTerrainTest, AGrazedCellTakesTheGroundOfItsWear)
{
    AppTerrain* game = Make(1, 5, 14);
    STDvector<SurfaceData>& cells = m_terrain->m_kGroundGrid.Surfaces().GetCells();
    cells[12].m_fDecay = 0.5f;
    game->RestageCell(12);
    EXPECT_EQ(cells[12].m_uBaseSurface, 13u);
    EXPECT_EQ(game->m_CellObjects[12].Get(), game->m_SurfaceTable[13].object.Get());
    EXPECT_EQ(cells[11].m_uBaseSurface, 14u) << "only that cell";
    game->RestageCell(-1);
    game->RestageCell(static_cast<int32>(cells.size()));
}

// snowfadegras 0: the fade is infinite, set without dividing; no snow then adds no wear
// (not NaN), any snow the most.
class InfiniteSnowFadeTest : public AppTerrainTest
{
protected:
    std::string DecalsText() const override { return "snowfadegras = 0\n"; }
};

TEST_F(InfiniteSnowFadeTest, NoSnowWearsNothingAndAnySnowWearsFully)
{
    AppTerrain* game = Make(1, 5, 12);
    EXPECT_TRUE(std::isinf(game->m_fSnowFade));
    STDvector<SurfaceData>& cells = m_terrain->m_kGroundGrid.Surfaces().GetCells();
    cells[12].m_fWetness = 1.0f;
    cells[12].m_fDecay = 0.0f;
    cells[12].m_fSnow = 0.0f;
    cells[13].m_fWetness = 1.0f;
    cells[13].m_fSnow = 0.01f;
    game->UpdateDecay(STDvector<int32>{12, 13}, 1.0f);
    EXPECT_FALSE(std::isnan(cells[12].m_fDecay));
    EXPECT_EQ(cells[12].m_uBaseSurface, 12u);
    EXPECT_EQ(cells[13].m_uBaseSurface, 14u);
}

TEST_F(AppTerrainTest, SnowFadeIsTheInverseOfTheDecalsValue)
{
    EXPECT_FLOAT_EQ(Make(1, 3)->m_fSnowFade, 1.0f / 0.75f);
}

TEST_F(AppTerrainTest, TraversalRunsOnlyWhileGameTimeRuns)
{
    AppTerrain* game = Make(1, 5, 14);
    game->m_fDecaySpeed = 1.0f;
    GLOBALDATE()->SetTicksPerDay(100);
    AITIME()->SetTimeSpeed(0);
    EventData event{};
    game->MapTraversal(event);
    for (const SurfaceData& cell : m_terrain->m_kGroundGrid.Surfaces().GetCells())
        EXPECT_FLOAT_EQ(cell.m_fDecay, 0.0f);
    AITIME()->SetTimeSpeed(1);
    // 25 cells at 0.02 s x 25 / 10 + 1 = 1 a tick: 25 ticks wear each non-border cell once.
    for (int tick = 0; tick < 25; ++tick)
        EXPECT_FALSE(game->MapTraversal(event));
    for (const SurfaceData& cell : m_terrain->m_kGroundGrid.Surfaces().GetCells())
        EXPECT_FLOAT_EQ(cell.m_fDecay, (cell.m_uFlags & SurfaceData::kBorder) ? 0.0f : 0.1f);
}

TEST_F(AppTerrainTest, ChangedSurfacesReachTheGridPlantsAndCellObjects)
{
    AppTerrain* game = Make(1, 5, 5);
    STDvector<SurfaceData>& cells = m_terrain->m_kGroundGrid.Surfaces().GetCells();
    cells[7].m_uBaseSurface = 9;
    RecordingGrassLayer& grass = WatchPlants();
    EXPECT_TRUE(game->UpdateCells(0, CellSet{7}));
    EXPECT_EQ(cells[7].m_uShownSurface, 9u);
    EXPECT_EQ(game->m_CellObjects[7].Get(), game->m_SurfaceTable[9].object.Get());
    EXPECT_EQ(grass.changes, std::vector<int32>{GroundGrid::kSurfacesChanged});

    // The border ring gets the surface, and its cells their objects.
    game->SetBorderSurface(8);
    EXPECT_EQ(cells[0].m_uBaseSurface, 8u);
    EXPECT_EQ(cells[1 + 1 * 5].m_uBaseSurface, 8u);
    EXPECT_EQ(cells[2 + 2 * 5].m_uBaseSurface, 5u);
    EXPECT_EQ(game->m_CellObjects[0].Get(), game->m_SurfaceTable[8].object.Get());
}

TEST_F(AppTerrainTest, NewTerrainRebuildsTheWorldInItsOrder)
{
    AppTerrain* game = TERRAIN();
    // What the old world left: a camera of its own and cells marked by an influence.
    GameObjectPtr oldCamera;
    GameObjectManager::GetInstance()->CreateObject(&oldCamera, u"master", u"camera", 0);
    game->m_HighlightedCells = {3};
    game->m_HeatedCells = {4};
    game->m_CooledCells = {5};
    EXPECT_TRUE(game->NewTerrain(1, 5, 100.0f));

    EXPECT_TRUE(game->m_HighlightedCells.empty());
    EXPECT_TRUE(game->m_HeatedCells.empty());
    EXPECT_TRUE(game->m_CooledCells.empty());
    EXPECT_TRUE(COLLISIONSYSTEM()->m_bReady);
    EXPECT_TRUE(game->m_bInitialized);
    EXPECT_EQ(m_terrain->GetSize(), 5);
    const STDvector<SurfaceData>& cells = m_terrain->m_kGroundGrid.Surfaces().GetCells();
    EXPECT_TRUE(cells[0].m_uFlags & SurfaceData::kBorder);
    EXPECT_FALSE(cells[12].m_uFlags & SurfaceData::kBorder);
    // One camera object per entry of the camera folder, over the middle.
    STDvector<uint32> masters;
    GameObjectManager::GetInstance()->FindObjectIds(masters, u"camera", u"master");
    // The old world's camera went before the new ones were made.
    ASSERT_EQ(masters.size(), 1u);
    EXPECT_NE(masters[0], oldCamera->GetId());
    GameObjectPtr master;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(masters[0], &master));
    STDvector<uint32> seconds;
    GameObjectManager::GetInstance()->FindObjectIds(seconds, u"camera", u"second");
    EXPECT_EQ(seconds.size(), 1u);
}

TEST_F(AppTerrainTest, TheSharedLocationsViewStandsOnTheGroundAtItsPointWithAnEyeOverIt)
{
    CAMERASYSTEM();
    AppTerrain* game = TERRAIN();
    ASSERT_TRUE(game->NewTerrain(1, 5, 100.0f));
    // The ground under the middle (200, 200) raised to 30 after the cameras were made there.
    STDvector<float>& heights = m_terrain->m_kGroundGrid.Heights().GetCells();
    heights[2 + 2 * 5] = 30.0f / m_terrain->GetWorldSize();
    STDvector<uint32> ids;
    GameObjectManager::GetInstance()->FindObjectIds(ids, u"camera", u"master");
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_EQ(CAMERASYSTEM()->m_uiMasterId, ids[0]);
    GameObjectPtr master;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(ids[0], &master));
    GameObjectManager::GetInstance()->FindObjectIds(ids, u"camera", u"second");
    GameObjectPtr second;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(ids.back(), &second));
    // A camera's place and view, as the game's camera objects carry them.
    for (const GameObjectPtr& camera : {master, second})
    {
        for (const char* name : {"translation", "rotation", "offset", "heading"})
            camera->AddVariable(name, NiPoint3::ZERO);
        camera->AddVariable("pitch", 0.0f);
        camera->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(200.0f, 200.0f, 0.0f);
    }

    AppTerrain::StandViewOnGround();
    const NiPoint3 at = master->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_FLOAT_EQ(at.x, 200.0f);
    EXPECT_FLOAT_EQ(at.y, 200.0f);
    EXPECT_FLOAT_EQ(at.z, 30.0f);
    NiPoint3 eye;
    CameraSystemImpl::GetCameraPosition(master, eye);
    EXPECT_FLOAT_EQ(eye.z, 30.0f + AppTerrain::kViewEyeHeight);
    NiPoint3 view;
    CameraSystemImpl::GetViewDirection(view, master);
    EXPECT_NEAR(std::asin(view.z) * 180.0f / 3.14159265f, AppTerrain::kViewPitchDegrees, 0.01f);
    // Only the master's view moves.
    EXPECT_FLOAT_EQ(second->GetVariable<NiPoint3>(TRANSLATION).z, 0.0f);
    EXPECT_FLOAT_EQ(second->GetVariable<NiPoint3>(OFFSET).z, 0.0f);

    // Without a master camera nothing moves.
    CAMERASYSTEM()->SetMaster(0);
    heights[2 + 2 * 5] = 50.0f / m_terrain->GetWorldSize();
    AppTerrain::StandViewOnGround();
    EXPECT_FLOAT_EQ(master->GetVariable<NiPoint3>(TRANSLATION).z, 30.0f);
}
} // namespace appterraintest
