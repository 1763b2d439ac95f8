#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace ccellpartitionsystemimpltest
{
namespace
{
constexpr float kCell = 100.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Kind
{
    bool obstacle = false;
    bool influence = false;
    bool heat = false;
    bool cool = false;
    bool actor = false;
};
} // namespace

// A 9 x 9-vertex terrain with vertices 100 apart (800 a side), and a partition that knows
// the start-up's influence classes.
class CellPartitionTest : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        ASSERT_TRUE(m_terrain->Init(1, 9, kCell, 1));
        m_cells = CELLPARTITIONSYSTEM();
        ASSERT_TRUE(m_cells->Initialize({HEATRADIATOR, COOLINGUNIT}));
        ASSERT_EQ(81, m_cells->GetCellCount());
    }
    void TearDown() override
    {
        CELLPARTITIONSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        TerrainTest::TearDown();
    }

    static GameObjectPtr Make(uint32 id, float x, float y, const Kind& kind = {},
                              NiPoint3 dimension = NiPoint3(0, 0, 0), float heading = 0.0f)
    {
        GameObjectPtr object = aitest::MakeObject(id);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", NiPoint3(x, y, 0));
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0, 0, heading));
        object->AddVariable<bool>("obstacle", kind.obstacle);
        object->AddVariable<bool>("actor", kind.actor);
        if (kind.obstacle)
            object->AddVariable<NiPoint3>("dimension", dimension);
        if (kind.influence)
            object->AddVariable<float>("maxinfluenceradius", 30.0f);
        object->AddVariable<bool>("heatradiator", kind.heat);
        object->AddVariable<bool>("coolingunit", kind.cool);
        return object;
    }
    static int32 Cell(const GameObjectPtr& object) { return object->GetVariable<int32, VAR_INT>(CELL); }
    // What the terrain covers for an obstacle's footprint: its half extents grown by half a cell.
    std::set<int32> Covered(const GameObjectPtr& object)
    {
        const NiPoint3 t = object->GetVariable<NiPoint3>(TRANSLATION);
        const NiPoint3 d = object->GetVariable<NiPoint3>(DIMENSION);
        CellSet cells;
        if (!m_terrain->SelectRotatedRect(cells, t.x, t.y, d.x + kCell / 2, d.y + kCell / 2,
                                          object->GetVariable<NiPoint3>(ROTATION).z))
            cells = {Cell(object)};
        return std::set<int32>(cells.begin(), cells.end());
    }
    // Every cell that files id as an obstacle or as an object.
    std::set<int32> CellsHolding(uint32 id, bool obstacles) const
    {
        std::set<int32> found;
        for (int32 cell = 0; cell < m_cells->GetCellCount(); ++cell)
            if (CCellPartitionSystemImpl::Holds(obstacles ? m_cells->GetCellObstacles(cell) : m_cells->GetCellObjects(cell), id))
                found.insert(cell);
        return found;
    }
    // CollectObjects over the cells, out first holding before.
    CellPartitionIdList Collect(const std::set<int32>& cells, bool actors, bool obstacles,
                                CellPartitionIdList before = {}) const
    {
        STDvector<std::pair<int32, float>> pairs;
        for (const int32 cell : cells)
            pairs.emplace_back(cell, 0.0f);
        m_cells->CollectObjects(before, pairs, actors, obstacles);
        return before;
    }
    int ClassesHolding(uint32 id) const
    {
        int count = 0;
        for (const HashKey key : {HEATRADIATOR, COOLINGUNIT, CCellPartitionSystemImpl::kUnclassified})
            count += m_cells->GetInfluenceObjects(key).contains(id) ? 1 : 0;
        return count;
    }

    CCellPartitionSystemImpl* m_cells = nullptr;
};

// A cell's list inside its record and grown out of it: ascending, each id once, whatever
// the order of filing and unfiling.
TEST(CellPartitionIdBufferTest, FilesAscendingOnceInsideAndBeyondTheRecord)
{
    struct Case
    {
        std::vector<uint32> filed;
        std::vector<uint32> unfiled;
        std::vector<uint32> left;
    };
    const Case cases[] = {
        {{5, 3, 9, 3}, {}, {3, 5, 9}},
        {{6, 5, 4, 3, 2, 1}, {7}, {1, 2, 3, 4, 5, 6}},
        // The seventh id moves the list out, at its front, middle and end.
        {{10, 20, 30, 40, 50, 60, 5}, {}, {5, 10, 20, 30, 40, 50, 60}},
        {{10, 20, 30, 40, 50, 60, 35}, {}, {10, 20, 30, 35, 40, 50, 60}},
        {{10, 20, 30, 40, 50, 60, 70, 15, 15, 65, 1, 99, 2}, {1, 99, 40, 41}, {2, 10, 15, 20, 30, 50, 60, 65, 70}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}, {}},
    };
    for (const Case& c : cases)
    {
        CellPartitionIdBuffer ids;
        for (const uint32 id : c.filed)
            ids.Insert(id);
        for (const uint32 id : c.unfiled)
            ids.Erase(id);
        const CellPartitionIds view = ids;
        EXPECT_EQ(c.left, std::vector<uint32>(view.begin(), view.end()));
        // Moved, as a table of cells moves when it grows: the ids go along.
        const CellPartitionIdBuffer moved(std::move(ids));
        EXPECT_EQ(c.left, std::vector<uint32>(moved.begin(), moved.end()));
        EXPECT_TRUE(ids.empty());
        for (const uint32 id : c.left)
            EXPECT_TRUE(CCellPartitionSystemImpl::Holds(moved, id)) << id;
    }
}

TEST_F(CellPartitionTest, CellIndexOfWorldPoints)
{
    const struct
    {
        float x, y;
        int32 cell;
    } cases[] = {
        {0, 0, 0},
        {350, 0, 3},            // half-way between vertices 3 and 4 goes to the lower one
        {351, 0, 4},
        {800 + kCell / 3, 0, 8}, // a third of a cell beyond the last vertex
        {0, 800, 72},
        {-51, 0, -1},            // below 0 by more than half a cell
        {-49, 0, 0},
        {0, 851, -1},
        {kNaN, 0, -1},
        {0, kInf, -1},
        {-kInf, 0, -1},
        {3e38f, 3e38f, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cell, m_cells->GetCellIndex(c.x, c.y)) << c.x << "," << c.y;
}

TEST_F(CellPartitionTest, ObjectsAndObstaclesAreFiledAndRemovedExactly)
{
    GameObjectPtr walker = Make(11, 210, 390, {.actor = true});
    GameObjectPtr shed = Make(12, 400, 400, {.obstacle = true}, NiPoint3(120, 40, 0), 0.7f);
    ASSERT_TRUE(m_cells->AddObject(walker));
    ASSERT_TRUE(m_cells->AddObject(shed));
    EXPECT_FALSE(m_cells->AddObject(walker)) << "twice";

    EXPECT_EQ(2 + 4 * 9, Cell(walker));
    EXPECT_EQ(std::set<int32>{Cell(walker)}, CellsHolding(11, false));
    EXPECT_TRUE(CellsHolding(11, true).empty()) << "not an obstacle";
    const std::set<int32> footprint = Covered(shed);
    EXPECT_GT(footprint.size(), 4u);
    EXPECT_EQ(footprint, CellsHolding(12, true));
    EXPECT_TRUE(m_cells->ContainsObject(shed));

    EXPECT_TRUE(Collect({Cell(walker), Cell(shed)}, false, false).empty());
    EXPECT_EQ((CellPartitionIdList{11, 12}), Collect({Cell(walker), Cell(shed)}, true, true));
    std::set<int32> around = footprint;
    around.insert(Cell(walker));
    EXPECT_EQ((CellPartitionIdList{11, 12}), Collect(around, true, true)) << "once, however many cells file it";
    EXPECT_EQ((CellPartitionIdList{12}), Collect(around, false, true));

    // Turned after it was filed: it still leaves exactly the cells it was filed under.
    shed->GetVariable<NiPoint3>(ROTATION).z = 2.0f;
    shed->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(10, 10, 0);
    ASSERT_TRUE(m_cells->RemoveObject(12));
    EXPECT_TRUE(CellsHolding(12, true).empty());
    EXPECT_TRUE(CellsHolding(12, false).empty());
    EXPECT_EQ(-1, Cell(shed));
    EXPECT_FALSE(m_cells->RemoveObject(12)) << "twice";
    EXPECT_FALSE(m_cells->RemoveObject(999)) << "no such object";
}

TEST_F(CellPartitionTest, RefusedObjectsKeepTheirVariables)
{
    GameObjectPtr outside = Make(21, -200, 100);
    GameObjectPtr nowhere = Make(22, kNaN, 100);
    GameObjectPtr far = Make(23, kInf, kInf);
    GameObjectPtr sizeless = aitest::MakeObject(24);
    sizeless->AddVariable<int32, VAR_INT>("cell", -1);
    sizeless->AddVariable<NiPoint3>("translation", NiPoint3(100, 100, 0));
    sizeless->AddVariable<bool>("obstacle", true);
    GameObjectPtr badSize = Make(25, 100, 100, {.obstacle = true}, NiPoint3(kNaN, 5, 0));
    GameObjectPtr cellless = aitest::MakeObject(26);
    cellless->AddVariable<NiPoint3>("translation", NiPoint3(100, 100, 0));
    for (const GameObjectPtr& object : {outside, nowhere, far, sizeless, badSize})
    {
        EXPECT_FALSE(m_cells->AddObject(object)) << object->GetId();
        EXPECT_EQ(-1, Cell(object)) << object->GetId();
        EXPECT_FALSE(m_cells->ContainsObject(object)) << object->GetId();
    }
    EXPECT_FALSE(m_cells->AddObject(cellless));
    EXPECT_FALSE(m_cells->AddObject(GameObjectPtr()));
    EXPECT_FALSE(m_cells->ContainsObject(GameObjectPtr()));
    EXPECT_FALSE(m_cells->IsObjectCellBlocked(GameObjectPtr()));
    for (int32 cell = 0; cell < m_cells->GetCellCount(); ++cell)
        EXPECT_TRUE(m_cells->GetCellObjects(cell).empty() && m_cells->GetCellObstacles(cell).empty()) << cell;
    EXPECT_TRUE(m_cells->GetCellObjects(-1).empty());
    EXPECT_TRUE(m_cells->GetCellObstacles(81).empty());
    EXPECT_TRUE(m_cells->GetInfluenceObjects(HashKey(12345u)).empty());
}

TEST_F(CellPartitionTest, FootprintFallsBackToTheObjectsOwnCell)
{
    // A blocked vertex under a small obstacle: the terrain selects nothing.
    m_terrain->m_kBrush.m_fMinExtent = 0.0f;
    for (int y = 3; y <= 5; ++y)
        for (int x = 3; x <= 5; ++x)
            Surface(x, y).m_uFlags |= SurfaceData::kBlocked;
    GameObjectPtr post = Make(31, 400, 400, {.obstacle = true}, NiPoint3(0, 0, 0));
    ASSERT_TRUE(m_cells->AddObject(post));
    EXPECT_EQ(std::set<int32>{40}, CellsHolding(31, true));
    EXPECT_TRUE(m_cells->IsObjectCellBlocked(post));

    // A zero size still covers the vertex it stands on.
    GameObjectPtr peg = Make(32, 100, 100, {.obstacle = true}, NiPoint3(0, 0, 0));
    ASSERT_TRUE(m_cells->AddObject(peg));
    EXPECT_TRUE(CellsHolding(32, true).contains(10));
    EXPECT_FALSE(m_cells->IsObjectCellBlocked(peg));

    // Sizes beyond the terrain are cut to it; a negative one still covers its own cell.
    GameObjectPtr huge = Make(33, 100, 700, {.obstacle = true}, NiPoint3(1e30f, 1e30f, 0));
    GameObjectPtr inverted = Make(34, 100, 700, {.obstacle = true}, NiPoint3(-900, -900, 0));
    ASSERT_TRUE(m_cells->AddObject(huge));
    ASSERT_TRUE(m_cells->AddObject(inverted));
    EXPECT_EQ(81u - 9u, CellsHolding(33, true).size()) << "all but the blocked ones";
    EXPECT_EQ(std::set<int32>{64}, CellsHolding(34, true));
}

TEST_F(CellPartitionTest, InfluenceObstaclesJoinOneClass)
{
    const struct
    {
        Kind kind;
        HashKey key; // HashKey() for none
    } cases[] = {
        {{.obstacle = true, .influence = true, .heat = true, .cool = true}, HEATRADIATOR},
        {{.obstacle = true, .influence = true, .cool = true}, COOLINGUNIT},
        {{.obstacle = true, .influence = true}, CCellPartitionSystemImpl::kUnclassified},
        {{.obstacle = false, .influence = true, .heat = true}, HashKey()},
        {{.obstacle = true, .heat = true}, HashKey()},
    };
    uint32 id = 40;
    for (const auto& c : cases)
    {
        GameObjectPtr object = Make(++id, 300, 300, c.kind, NiPoint3(10, 10, 0));
        ASSERT_TRUE(m_cells->AddObject(object)) << id;
        EXPECT_EQ(c.key == HashKey() ? 0 : 1, ClassesHolding(id)) << id;
        if (c.key != HashKey())
        {
            EXPECT_TRUE(m_cells->GetInfluenceObjects(c.key).contains(id)) << id;
        }
        // The class it was filed in, even when its flags change before it leaves.
        object->GetVariable<bool>(HEATRADIATOR) = !object->GetVariable<bool>(HEATRADIATOR);
        ASSERT_TRUE(m_cells->RemoveObject(id));
        EXPECT_EQ(0, ClassesHolding(id)) << id;
    }

    // Rebuild and Clear empty the classes; Clear also drops the keys.
    GameObjectPtr heater = Make(50, 300, 300, {.obstacle = true, .influence = true, .heat = true}, NiPoint3(1, 1, 0));
    ASSERT_TRUE(m_cells->AddObject(heater));
    m_cells->Rebuild();
    EXPECT_EQ(0, ClassesHolding(50));
    EXPECT_TRUE(m_cells->ContainsObject(heater));
    ASSERT_TRUE(m_cells->RemoveObject(50));
    m_cells->Clear();
    ASSERT_TRUE(m_cells->AddObject(heater));
    EXPECT_TRUE(m_cells->GetInfluenceObjects(CCellPartitionSystemImpl::kUnclassified).contains(50));
}

TEST_F(CellPartitionTest, MovesRefileOnlyWhatTheyMust)
{
    GameObjectPtr walker = Make(61, 400, 400, {.actor = true});
    GameObjectPtr stone = Make(62, 400, 400, {.obstacle = true}, NiPoint3(60, 20, 0));
    GameObjectPtr loose = Make(63, 400, 400);
    ASSERT_TRUE(m_cells->AddObject(walker));
    ASSERT_TRUE(m_cells->AddObject(stone));

    // Within the cell a walker only changes its translation.
    m_cells->SetObjectTranslation(walker, NiPoint3(420, 380, 5));
    EXPECT_EQ(40, Cell(walker));
    EXPECT_FLOAT_EQ(5.0f, walker->GetVariable<NiPoint3>(TRANSLATION).z);
    m_cells->SetObjectTranslation(walker, NiPoint3(460, 400, 5));
    EXPECT_EQ(41, Cell(walker));
    EXPECT_EQ(std::set<int32>{41}, CellsHolding(61, false));

    // An obstacle follows every move, also within its cell.
    const std::set<int32> before = CellsHolding(62, true);
    m_cells->SetObjectTranslation(stone, NiPoint3(440, 400, 0));
    EXPECT_EQ(40, Cell(stone));
    EXPECT_EQ(Covered(stone), CellsHolding(62, true));
    EXPECT_NE(before, CellsHolding(62, true));

    // Turned, then moved: the old footprint goes, the new one comes.
    stone->GetVariable<NiPoint3>(ROTATION).z = 1.2f;
    m_cells->SetObjectTranslation(stone, NiPoint3(441, 400, 0));
    EXPECT_EQ(Covered(stone), CellsHolding(62, true));

    // Off the terrain it drops out; an object outside the partition only moves.
    m_cells->SetObjectTranslation(walker, NiPoint3(kNaN, 0, 0));
    EXPECT_EQ(-1, Cell(walker));
    EXPECT_TRUE(CellsHolding(61, false).empty());
    m_cells->SetObjectTranslation(loose, NiPoint3(100, 100, 0));
    EXPECT_EQ(-1, Cell(loose));
    EXPECT_FLOAT_EQ(100.0f, loose->GetVariable<NiPoint3>(TRANSLATION).x);
}

// Moves that shift an unturned obstacle's rectangle of cells keep no list of them; whatever
// comes next (listing, turning, a terrain of the same size, removal) must still find exactly
// the cells the id is filed in.
TEST_F(CellPartitionTest, ShiftedObstaclesLeaveExactlyTheirCells)
{
    enum Ending
    {
        kList,
        kTurn,
        kRebuild,
        kRemove
    };
    for (const Ending ending : {kList, kTurn, kRebuild, kRemove})
    {
        SCOPED_TRACE(static_cast<int>(ending));
        const uint32 id = 64 + static_cast<uint32>(ending);
        GameObjectPtr stone = Make(id, 250, 250, {.obstacle = true}, NiPoint3(20, 20, 0));
        ASSERT_TRUE(m_cells->AddObject(stone));
        const std::set<int32> first = CellsHolding(id, true);
        // Across columns, across rows, both, and back towards the border.
        for (const NiPoint3 at : {NiPoint3(350, 250, 0), NiPoint3(360, 350, 0), NiPoint3(520, 480, 0),
                                  NiPoint3(150, 480, 0)})
        {
            m_cells->SetObjectTranslation(stone, at);
            ASSERT_EQ(Covered(stone), CellsHolding(id, true)) << at.x << " " << at.y;
        }
        ASSERT_NE(first, CellsHolding(id, true));

        if (ending == kList)
        {
            const STDvector<int32>& listed = m_cells->GetFootprint(id);
            EXPECT_EQ(CellsHolding(id, true), std::set<int32>(listed.begin(), listed.end()));
            EXPECT_EQ(CellsHolding(id, true).size(), listed.size());
        }
        if (ending == kTurn)
        {
            stone->GetVariable<NiPoint3>(ROTATION).z = 0.7f;
            m_cells->SetObjectTranslation(stone, NiPoint3(151, 480, 0));
            EXPECT_EQ(Covered(stone), CellsHolding(id, true));
        }
        if (ending == kRebuild)
        {
            ASSERT_TRUE(m_terrain->Init(1, 9, kCell, 1));
            ASSERT_TRUE(m_cells->Rebuild());
            EXPECT_EQ(Covered(stone), CellsHolding(id, true));
            m_cells->SetObjectTranslation(stone, NiPoint3(450, 450, 0));
            EXPECT_EQ(Covered(stone), CellsHolding(id, true));
        }
        EXPECT_TRUE(m_cells->RemoveObject(id));
        EXPECT_TRUE(CellsHolding(id, true).empty());
        EXPECT_TRUE(m_cells->GetFootprint(id).empty());
    }
}

TEST_F(CellPartitionTest, ObstaclesWalkingInSmallStepsKeepTheirFootprintWhateverElseChanges)
{
    // What changes halfway through each walk, besides the centre.
    enum Change
    {
        kNothing,
        kSize,
        kLeastExtent,
        kBlockOverride,
        kTurnAndBack,
    };
    m_terrain->MarkBorder();
    Surface(4, 3).m_uFlags |= SurfaceData::kBlocked;
    for (const Change change : {kNothing, kSize, kLeastExtent, kBlockOverride, kTurnAndBack})
    {
        SCOPED_TRACE(static_cast<int>(change));
        const uint32 id = 90 + static_cast<uint32>(change);
        GameObjectPtr stone = Make(id, 230, 250, {.obstacle = true}, NiPoint3(20, 10, 0));
        ASSERT_TRUE(m_cells->AddObject(stone));
        // Out and back, in steps far below a cell, so that most keep the rectangle.
        NiPoint3 at(230, 250, 0);
        for (int step = 0; step < 120; ++step)
        {
            const float sign = step < 60 ? 1.0f : -1.0f;
            at = NiPoint3(at.x + sign * 7.3f, at.y + sign * 3.1f, 0);
            if (step == 30 || step == 90)
                switch (change)
                {
                case kSize:
                    stone->GetVariable<NiPoint3>(DIMENSION).x += 40.0f;
                    break;
                case kLeastExtent:
                    m_terrain->m_kBrush.m_fMinExtent = step == 30 ? 260.0f : 0.0f;
                    break;
                case kBlockOverride:
                    m_terrain->SetBlockOverride(step == 30);
                    break;
                case kTurnAndBack:
                    stone->GetVariable<NiPoint3>(ROTATION).z = step == 30 ? 0.5f : 0.0f;
                    break;
                default:
                    break;
                }
            m_cells->SetObjectTranslation(stone, at);
            ASSERT_EQ(Covered(stone), CellsHolding(id, true)) << "step " << step;
        }
        EXPECT_TRUE(m_cells->RemoveObject(id));
        EXPECT_TRUE(CellsHolding(id, true).empty());
        m_terrain->m_kBrush.m_fMinExtent = 0.0f;
        m_terrain->SetBlockOverride(false);
    }
}

TEST_F(CellPartitionTest, GoneObjectsAndRemovedVariablesLeaveNoRecordBehind)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // Ids far apart, so that many meet in the index; objects and obstacles mixed.
    std::vector<GameObjectPtr> objects;
    for (uint32 k = 0; k < 48; ++k)
    {
        const uint32 id = 1 + k * 4096;
        objects.push_back(Make(id, 100.0f + 13.0f * static_cast<float>(k), 120.0f + 11.0f * static_cast<float>(k),
                               {.obstacle = k % 2 == 0}, NiPoint3(15, 25, 0)));
        ASSERT_TRUE(m_cells->AddObject(objects.back()));
    }
    // Every third object destroyed behind the partition's back, then named by id.
    for (uint32 k = 0; k < 48; k += 3)
    {
        const uint32 id = objects[k]->GetId();
        manager->RemoveObject(id);
        objects[k] = nullptr;
        EXPECT_FALSE(m_cells->RemoveObject(id));
        EXPECT_TRUE(CellsHolding(id, true).empty()) << id;
        EXPECT_TRUE(CellsHolding(id, false).empty()) << id;
        EXPECT_TRUE(m_cells->GetFootprint(id).empty()) << id;
    }
    // An obstacle that loses its size cannot say what it covers: the move takes it out.
    GameObjectPtr& sizeless = objects[4];
    sizeless->GetTable<VariableTypeOf<NiPoint3>()>().erase(DIMENSION);
    m_cells->SetObjectTranslation(sizeless, NiPoint3(420, 430, 0));
    EXPECT_EQ(-1, Cell(sizeless));
    EXPECT_TRUE(CellsHolding(sizeless->GetId(), true).empty());
    EXPECT_TRUE(CellsHolding(sizeless->GetId(), false).empty());
    EXPECT_TRUE(m_cells->GetFootprint(sizeless->GetId()).empty());

    // The others move and stay exact; new objects take the freed ids where they stand.
    for (uint32 k = 0; k < 48; ++k)
    {
        if (k % 3 == 0)
        {
            objects[k] = Make(1 + k * 4096, 600, 610, {.obstacle = true}, NiPoint3(30, 30, 0));
            ASSERT_TRUE(m_cells->AddObject(objects[k]));
        }
        else if (k != 4)
            m_cells->SetObjectTranslation(objects[k], NiPoint3(700.0f - 9.0f * static_cast<float>(k), 300, 0));
    }
    for (uint32 k = 0; k < 48; ++k)
    {
        if (k == 4)
            continue;
        const GameObjectPtr& object = objects[k];
        const uint32 id = object->GetId();
        const NiPoint3 t = object->GetVariable<NiPoint3>(TRANSLATION);
        EXPECT_EQ(m_cells->GetCellIndex(t.x, t.y), Cell(object)) << id;
        EXPECT_EQ(std::set<int32>{Cell(object)}, CellsHolding(id, false)) << id;
        const std::set<int32> covered = object->GetBoolVariable(OBSTACLE) ? Covered(object) : std::set<int32>();
        EXPECT_EQ(covered, CellsHolding(id, true)) << id;
        const STDvector<int32>& listed = m_cells->GetFootprint(id);
        EXPECT_EQ(covered, std::set<int32>(listed.begin(), listed.end())) << id;
    }
}

// Moves keep pointers to the variables they read: a replaced variable or a destroyed object
// must send the next move to the live variables, never to freed ones.
TEST_F(CellPartitionTest, KeptVariablesFollowReplacedVariablesAndNewObjectsOfAnId)
{
    GameObjectPtr box = Make(90, 400, 400, {.obstacle = true}, NiPoint3(10, 10, 3));
    box->UpdateBound();
    ASSERT_TRUE(m_cells->AddObject(box));
    m_cells->SetObjectTranslation(box, NiPoint3(410, 400, 0));
    const CellPartitionMoveVariables* kept = m_cells->MoveVariablesOf(*box);
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(&box->GetVariable<NiPoint3>(DIMENSION), kept->dimension);

    // Erased straight from its table and added again: the wider size decides the footprint.
    box->GetTable<VariableTypeOf<NiPoint3>()>().erase(DIMENSION);
    box->AddVariable<NiPoint3>("dimension", NiPoint3(160, 10, 7));
    m_cells->SetObjectTranslation(box, NiPoint3(420, 400, 0));
    EXPECT_EQ(&box->GetVariable<NiPoint3>(DIMENSION), m_cells->MoveVariablesOf(*box)->dimension);
    EXPECT_EQ(Covered(box), CellsHolding(90, true));
    EXPECT_FLOAT_EQ(7.0f, box->GetBound()->m_kCenter.z);

    // Destroyed behind the partition's back; a new object of the id (often at the same
    // address) moves under the old filing with its own variables.
    GameObjectManager::GetInstance()->RemoveObject(90);
    box = nullptr;
    GameObjectPtr next = Make(90, 300, 300);
    m_cells->SetObjectTranslation(next, NiPoint3(310, 300, 0));
    kept = m_cells->MoveVariablesOf(*next);
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(&next->GetVariable<NiPoint3>(TRANSLATION), kept->translation);
    EXPECT_EQ((&next->GetVariable<int32, VAR_INT>(CELL)), kept->cell);
    EXPECT_EQ(nullptr, kept->dimension);
    EXPECT_EQ(std::set<int32>{Cell(next)}, CellsHolding(90, false));
    EXPECT_TRUE(CellsHolding(90, true).empty());
}

TEST_F(CellPartitionTest, SameTranslationSkipsTheBoundUpdate)
{
    GameObjectPtr box = Make(71, 400, 400, {.obstacle = true}, NiPoint3(10, 10, 3));
    box->UpdateBound();
    ASSERT_NE(nullptr, box->GetBound());
    ASSERT_TRUE(m_cells->AddObject(box));
    // Raised by hand: only a real move puts the centre back on the translation.
    box->GetVariable<NiPoint3>(DIMENSION).z = 50;
    m_cells->SetObjectTranslation(box, NiPoint3(400, 400, 0));
    EXPECT_FLOAT_EQ(3.0f, box->GetBound()->m_kCenter.z);
    m_cells->SetObjectTranslation(box, NiPoint3(400, 400, 1));
    EXPECT_FLOAT_EQ(51.0f, box->GetBound()->m_kCenter.z);
    // A caller that renews the whole bound next moves it without the centre.
    m_cells->SetObjectTranslation(*box, box->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(400, 400, 2), false);
    EXPECT_EQ(2.0f, box->GetVariable<NiPoint3>(TRANSLATION).z);
    EXPECT_FLOAT_EQ(51.0f, box->GetBound()->m_kCenter.z);
}

TEST_F(CellPartitionTest, CollectObjectsSkipsGoneAndNonActors)
{
    GameObjectPtr a = Make(81, 100, 100, {.actor = true});
    GameObjectPtr b = Make(82, 100, 100);
    GameObjectPtr c = Make(83, 200, 100, {.actor = true});
    for (const GameObjectPtr& object : {a, b, c})
        ASSERT_TRUE(m_cells->AddObject(object));
    GameObjectManager::GetInstance()->RemoveObject(83);
    EXPECT_EQ((CellPartitionIdList{90, 81}), Collect({10, 11, -3, 500}, true, false, {90}))
        << "appended after what out held";

    // A gone object's id leaves its cells when it is removed, though the removal is refused.
    EXPECT_FALSE(m_cells->RemoveObject(83));
    EXPECT_TRUE(m_cells->GetCellObjects(11).empty());
}

TEST_F(CellPartitionTest, RebuildKeepsCellsOnlyForTheSameSize)
{
    GameObjectPtr walker = Make(91, 300, 300);
    GameObjectPtr shed = Make(92, 500, 500, {.obstacle = true}, NiPoint3(50, 50, 0));
    ASSERT_TRUE(m_cells->AddObject(walker));
    ASSERT_TRUE(m_cells->AddObject(shed));

    // Same size again: everything stays filed.
    ASSERT_TRUE(m_terrain->Init(1, 9, kCell, 1));
    ASSERT_TRUE(m_cells->Rebuild());
    EXPECT_EQ(std::set<int32>{30}, CellsHolding(91, false));
    EXPECT_EQ(Covered(shed), CellsHolding(92, true));

    // Another size: the cells start empty and the objects learn they are out.
    ASSERT_TRUE(m_terrain->Init(2, 9, kCell, 1));
    ASSERT_TRUE(m_cells->Rebuild());
    ASSERT_EQ(17 * 17, m_cells->GetCellCount());
    EXPECT_TRUE(CellsHolding(91, false).empty());
    EXPECT_TRUE(CellsHolding(92, true).empty());
    EXPECT_EQ(-1, Cell(walker));
    EXPECT_EQ(-1, Cell(shed));
    ASSERT_TRUE(m_cells->AddObject(shed));
    EXPECT_EQ(5 + 5 * 17, Cell(shed));
    EXPECT_EQ(Covered(shed), CellsHolding(92, true));
}

TEST_F(CellPartitionTest, DegenerateTerrainsRefuseEveryObject)
{
    const struct
    {
        int32 tiles, tileVertices;
        float cellSize;
    } terrains[] = {{0, 9, kCell}, {4, 1, kCell}, {1, 9, 0.0f}, {1, 9, -100.0f}};
    GameObjectPtr object = Make(101, 0, 0, {.obstacle = true}, NiPoint3(10, 10, 0));
    for (const auto& t : terrains)
    {
        m_terrain->Init(t.tiles, t.tileVertices, t.cellSize, 1);
        ASSERT_TRUE(m_cells->Rebuild());
        EXPECT_EQ(0, m_cells->GetCellCount()) << t.tiles << " " << t.tileVertices << " " << t.cellSize;
        EXPECT_EQ(-1, m_cells->GetCellIndex(0, 0));
        EXPECT_EQ(-1, m_cells->GetCellIndex(-100, -100));
        EXPECT_FALSE(m_cells->AddObject(object));
        EXPECT_EQ(-1, Cell(object));
    }

    // No terrain at all.
    m_terrain->Destroy();
    ASSERT_TRUE(m_cells->Rebuild());
    EXPECT_FALSE(TerrainImpl::Exists());
    EXPECT_FALSE(m_cells->AddObject(object));
    EXPECT_TRUE(m_cells->IsObjectCellBlocked(object));
    EXPECT_FALSE(TerrainImpl::Exists());
    m_terrain = TERRAINIMPL();
}

// Random adds, moves, turns and removals of walkers, actors, obstacles and influence
// obstacles, checked after every step against a model kept from what the terrain covered
// when each object was last filed.
TEST_F(CellPartitionTest, RandomSequencesKeepEveryFilingExact)
{
    struct Model
    {
        GameObjectPtr object;
        bool filed = false;
        int32 cell = -1;
        std::set<int32> footprint;
        HashKey key;
        bool influence = false;
    };
    std::mt19937 random(20261215u);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };

    m_terrain->MarkBorder();
    // Blocked inside too, so that freeing blocked cells changes a selection.
    for (const auto& [x, y] : {std::pair{4, 4}, {5, 4}, {3, 6}})
        Surface(x, y).m_uFlags |= SurfaceData::kBlocked;
    std::vector<Model> models;
    for (uint32 id = 1; id <= 24; ++id)
    {
        Kind kind;
        kind.obstacle = id % 3 != 0;
        kind.influence = id % 2 == 0;
        kind.heat = chance(40);
        kind.cool = chance(40);
        kind.actor = id % 3 == 0 && chance(50);
        const NiPoint3 dimension(uniform(0, 150), uniform(0, 150), uniform(0, 10));
        Model model;
        // Odd ids stay unturned: their footprints move by rectangles of cells.
        const float heading = id % 2 == 1 ? 0.0f : uniform(0, 6.28f);
        model.object = Make(1000 + id, uniform(-60, 860), uniform(-60, 860), kind, dimension, heading);
        models.push_back(model);
    }

    auto file = [&](Model& m) {
        m.filed = true;
        const NiPoint3 t = m.object->GetVariable<NiPoint3>(TRANSLATION);
        m.cell = m_cells->GetCellIndex(t.x, t.y);
        m.footprint = m.object->GetBoolVariable(OBSTACLE) ? Covered(m.object) : std::set<int32>();
        m.influence = m.object->GetBoolVariable(OBSTACLE) && m.object->HasVariable<float>(MAXINFLUENCERADIUS);
        m.key = m.object->GetBoolVariable(HEATRADIATOR)  ? HEATRADIATOR
                : m.object->GetBoolVariable(COOLINGUNIT) ? COOLINGUNIT
                                                         : CCellPartitionSystemImpl::kUnclassified;
    };
    auto check = [&](int step) {
        std::map<int32, CellPartitionIdSet> objects;
        std::map<int32, CellPartitionIdSet> obstacles;
        for (const Model& m : models)
        {
            const uint32 id = m.object->GetId();
            ASSERT_EQ(m.filed ? m.cell : -1, Cell(m.object)) << "step " << step << " id " << id;
            if (!m.filed)
            {
                ASSERT_EQ(0, ClassesHolding(id)) << "step " << step << " id " << id;
                continue;
            }
            objects[m.cell].insert(id);
            for (const int32 cell : m.footprint)
                obstacles[cell].insert(id);
            // The kept list is what the object leaves by: each covered cell once.
            const STDvector<int32>& kept = m_cells->GetFootprint(id);
            ASSERT_EQ(m.footprint.size(), kept.size()) << "step " << step << " id " << id;
            ASSERT_EQ(m.footprint, std::set<int32>(kept.begin(), kept.end())) << "step " << step << " id " << id;
            ASSERT_EQ(m.influence ? 1 : 0, ClassesHolding(id)) << "step " << step << " id " << id;
            if (m.influence)
            {
                ASSERT_TRUE(m_cells->GetInfluenceObjects(m.key).contains(id)) << "step " << step << " id " << id;
            }
        }
        // Compared as arrays: each cell's ids ascending and each once.
        const auto listed = [](const auto& ids) { return CellPartitionIdList(ids.begin(), ids.end()); };
        for (int32 cell = 0; cell < m_cells->GetCellCount(); ++cell)
        {
            ASSERT_EQ(listed(objects[cell]), listed(m_cells->GetCellObjects(cell))) << "step " << step << " cell " << cell;
            ASSERT_EQ(listed(obstacles[cell]), listed(m_cells->GetCellObstacles(cell)))
                << "step " << step << " cell " << cell;
        }
    };

    for (int step = 0; step < 3000; ++step)
    {
        Model& m = models[random() % models.size()];
        const uint32 id = m.object->GetId();
        switch (random() % 6)
        {
        case 0: {
            const bool expected = !m.filed && m_cells->GetCellIndex(m.object->GetVariable<NiPoint3>(TRANSLATION).x,
                                                                    m.object->GetVariable<NiPoint3>(TRANSLATION).y) >= 0;
            ASSERT_EQ(expected, m_cells->AddObject(m.object)) << "step " << step;
            if (expected)
                file(m);
            break;
        }
        case 1:
            ASSERT_EQ(m.filed, m_cells->RemoveObject(id)) << "step " << step;
            m.filed = false;
            break;
        case 2:
        case 3: {
            // Mostly small steps, many too small to change a cell, sometimes a jump that may
            // leave the terrain.
            NiPoint3 t = m.object->GetVariable<NiPoint3>(TRANSLATION);
            const float step = chance(40) ? 2.0f : 40.0f;
            if (!std::isfinite(t.x) || chance(15))
                t = NiPoint3(uniform(-100, 900), uniform(-100, 900), 0);
            else
                t = NiPoint3(t.x + uniform(-step, step), t.y + uniform(-step, step), t.z);
            if (chance(2))
                t.x = kNaN;
            const bool wasFiled = m.filed;
            m_cells->SetObjectTranslation(m.object, t);
            m.filed = wasFiled && m_cells->GetCellIndex(t.x, t.y) >= 0;
            if (m.filed)
                file(m);
            break;
        }
        case 5:
            // The classes empty and fill again with each obstacle's next move. Rarely: a
            // rebuild also has every footprint selected afresh on its next move.
            if (!chance(3))
                break;
            if (chance(50))
                m_cells->Rebuild();
            else
            {
                m_cells->Clear();
                m_cells->Initialize({HEATRADIATOR, COOLINGUNIT});
            }
            for (Model& other : models)
                other.influence = false;
            break;
        case 4:
            // Turns, resizes and flag changes reach the partition only with the next move.
            if (id % 2 == 0)
                m.object->GetVariable<NiPoint3>(ROTATION).z = uniform(0, 6.28f);
            // Freeing blocked cells changes what the next selection may cover.
            if (chance(10))
                m_terrain->SetBlockOverride(!m_terrain->m_bBlockOverride);
            if (m.object->HasVariable<NiPoint3>(DIMENSION) && chance(30))
                m.object->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(uniform(0, 150), uniform(0, 150), 0);
            if (chance(30))
                m.object->GetVariable<bool>(HEATRADIATOR) = !m.object->GetVariable<bool>(HEATRADIATOR);
            break;
        }
        check(step);
        if (HasFatalFailure())
            return;
    }
}
} // namespace ccellpartitionsystemimpltest
