/*
 * Drives the last-way-cell controller over a painted ground and checks what it leaves in an
 * actor's variables. A test starts the controller from a settings string, places a walker with a
 * prepared list of remembered cells, and calls the update by hand, so one call is one observed
 * step. The list, the last cell and the last direction are then compared with expected values. The
 * depth-limited search for a new way cell is called directly, with its own start cell. A
 * parameterised fixture repeats the update with settings that give a limit of zero.
 */
#include <gtest/gtest.h>

#include "game/actors/LastWayCellListController.h"
#include "tests/game/actors/CellListTestSupport.h"

namespace lastwaycelllisttest
{
class LastWayTest : public celllisttest::CellWorldTest
{
protected:
    // The settings string is read at this call, so a test or derived fixture must change it
    // beforehand.
    LastWayCellListController* Start()
    {
        return StartController<LastWayCellListController>("lastwaycelllist", m_sControllerData);
    }
    // A walker on the cell (x, y), in way mode, heading 0, remembering the cells given.
    GameObjectPtr Walker(uint32 id, int x, int y, STDvector<int32> remembered = {}) const
    {
        const GameObjectPtr actor = PlaceActor(id, At(x, y), "visitor", {});
        actor->AddVariable<bool>("waymode", true);
        actor->AddVariable<bool>("indoor", false);
        // The -1 here and in the direction below are starting marks: a test that still finds them
        // knows the update wrote nothing.
        actor->AddVariable<int32, VAR_INT>("lastwaycell", -1);
        actor->AddVariable<float>("lastwaycelldirection", -1.0f);
        actor->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("lastwaycelllist", remembered);
        return actor;
    }
    // Hands out a reference to the actor's own list, so it shows whatever the last update left
    // there.
    static STDvector<int32>& Remembered(const GameObjectPtr& actor)
    {
        return actor->GetVariable<STDvector<int32>, VAR_INT_VECTOR>(LASTWAYCELLLIST);
    }

    std::string m_sControllerData = "maxlistsize = 3\n";
};

// The painted ground has its way on row 2 from x 2 to 6 and on the column x 8 below it.
TEST_F(LastWayTest, AWalkerOnTheWayRemembersItsCellsOldestFirstWithinTheLimit)
{
    LastWayCellListController* memory = Start();
    ASSERT_EQ(3u, memory->GetMaxListSize());
    const int32 a = Cell(2, 2), b = Cell(3, 2), c = Cell(4, 2), d = Cell(5, 2);
    struct Case
    {
        const char* what;
        int x;
        STDvector<int32> before;
        STDvector<int32> after;
    };
    // In the last row four cells exceed the limit of 3: (6, 2) is cut from the end, leaving a, b,
    // c, then a goes from the front to make room for d.
    const Case cases[] = {
        {"joins", 5, {a, b}, {a, b, d}},
        {"full: the oldest goes", 5, {a, b, c}, {b, c, d}},
        {"known: stays where it is", 3, {a, b, c}, {a, b, c}},
        {"over the limit: the newest are cut first", 5, {a, b, c, Cell(6, 2)}, {b, c, d}},
    };
    uint32 id = 0;
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        const GameObjectPtr actor = Walker(++id, k.x, 2, k.before);
        // Neither the walker's heading of 0 nor the starting -1, so a match below proves the
        // heading was copied during this update.
        actor->GetVariable<NiPoint3>(ROTATION).z = 1.25f;
        memory->OnUpdate(actor);
        EXPECT_EQ(k.after, Remembered(actor));
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // template's comma.
        EXPECT_EQ(Cell(k.x, 2), (actor->GetVariable<int32, VAR_INT>(LASTWAYCELL)));
        EXPECT_FLOAT_EQ(1.25f, actor->GetVariable<float>(LASTWAYCELLDIRECTION));
    }
}

TEST_F(LastWayTest, OffTheWayOrOutOfWayModeNothingChanges)
{
    LastWayCellListController* memory = Start();
    struct Case
    {
        const char* what;
        int x, y;
        bool wayMode, indoor;
    };
    // Each row breaks just one condition: the ground, the mode, or being outdoors.
    const Case cases[] = {
        {"on lawn", 3, 3, true, false},
        {"way mode off", 3, 2, false, false},
        {"indoors", 3, 2, true, true},
    };
    uint32 id = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr actor = Walker(++id, c.x, c.y, {Cell(2, 2)});
        actor->GetVariable<bool>(WAYMODE) = c.wayMode;
        actor->GetVariable<bool>(INDOOR) = c.indoor;
        memory->OnUpdate(actor);
        EXPECT_EQ(STDvector<int32>{Cell(2, 2)}, Remembered(actor));
        EXPECT_EQ(-1, (actor->GetVariable<int32, VAR_INT>(LASTWAYCELL)));
        EXPECT_FLOAT_EQ(-1.0f, actor->GetVariable<float>(LASTWAYCELLDIRECTION));
    }
}

TEST_F(LastWayTest, ANewWayCellIsSearchedDepthFirstInTheNeighboursOrder)
{
    Start();
    // From the lawn at (3, 3) the neighbours come as (4, 3) mud, (3, 2) way, (2, 3), (3, 4);
    // one step further (4, 3) leads first to (5, 3) mud, then to the way at (4, 2).
    struct Case
    {
        const char* what;
        int x, y, depth;
        STDvector<int32> remembered;
        int32 found;
    };
    // With depth 2 the branch through (4, 3) is exhausted before (3, 2) is tested, so (4, 2) wins
    // although (3, 2) is nearer. Once (4, 2) is remembered that branch yields nothing and (3, 2)
    // is returned.
    const Case cases[] = {
        {"depth 0 tests only the cell", 3, 3, 0, {}, -1},
        {"depth 0 on the way", 3, 2, 0, {}, Cell(3, 2)},
        {"depth 0 on a remembered way cell", 3, 2, 0, {Cell(3, 2)}, -1},
        {"depth 1: the second neighbour", 3, 3, 1, {}, Cell(3, 2)},
        {"depth 2: the first neighbour's neighbour first", 3, 3, 2, {}, Cell(4, 2)},
        {"depth 2 with that one remembered", 3, 3, 2, {Cell(4, 2)}, Cell(3, 2)},
        {"no way within reach", 4, 4, 1, {}, -1},
        {"a cell off the grid", -5, 0, 2, {}, -1},
    };
    uint32 id = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The actor stands on (3, 2) in every case, so the differing results come from the start
        // cell, the depth and the remembered list.
        const GameObjectPtr actor = Walker(++id, 3, 2, c.remembered);
        // A negative x is passed on as the cell number itself, here -5.
        const int32 start = c.x < 0 ? c.x : Cell(c.x, c.y);
        const cPosition found = LastWayCellListController::FindNewWayCell(actor, start, c.depth);
        // A found position is the way cell's mesh position; none has cell -1.
        if (c.found == -1)
            EXPECT_EQ(-1, found.cell);
        else
            EXPECT_EQ(COLLISIONSYSTEM()->GetVertexPosition(c.found), found);
        COLLISIONSYSTEM()->RemoveObject(actor->GetId());
    }
}

// A missing or unreadable limit is 0 as well.
class LastWayLimitTest : public LastWayTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        LastWayTest::SetUp();
        // Set after the base set-up but before the test body calls Start, which reads it.
        m_sControllerData = GetParam();
    }
};

TEST_P(LastWayLimitTest, ALimitOfZeroKeepsTheListEmptyButTheLastCellIsStillWritten)
{
    LastWayCellListController* memory = Start();
    EXPECT_EQ(0u, memory->GetMaxListSize());
    const GameObjectPtr actor = Walker(1, 3, 2, {Cell(2, 2), Cell(4, 2)});
    memory->OnUpdate(actor);
    EXPECT_TRUE(Remembered(actor).empty());
    EXPECT_EQ(Cell(3, 2), (actor->GetVariable<int32, VAR_INT>(LASTWAYCELL)));
}

// The -3 must end as 0 and not wrap round to a huge unsigned limit, which would let the list keep
// its cells.
INSTANTIATE_TEST_SUITE_P(Limits, LastWayLimitTest, ::testing::Values("maxlistsize = 0\n", "\n", "maxlistsize = -3\n"));
} // namespace lastwaycelllisttest
