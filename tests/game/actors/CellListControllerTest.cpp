/*
 * Drives CellListController's filing, rating and refreshing of cell lists on a small painted
 * world, one actor at a time. A list is three parallel variables on the actor: the cells, a value
 * for the cell at the same index, and a cursor that splits the rated front from the entries still
 * to be rated. Tests write those variables by hand, call a single step or a whole OnUpdate, and
 * read the same variables back. What a cell offers comes from the fixture's rating double, so
 * expected numbers depend only on positions, ranges and the offer that was set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "base/ai/AITime.h"
#include "game/actors/CellListController.h"
#include "game/objects/AppGameObject.h"
#include "tests/game/actors/CellListTestSupport.h"

namespace celllistcontrollertest
{
using List = CellListController::CellList;

// The tests pair 17 with the lawn list, 53 with the work cell list and 14 with the mud list.
NeedCode Need(int32 code)
{
    return static_cast<NeedCode>(code);
}

class CellListTest : public celllisttest::CellWorldTest
{
protected:
    // Writes m_sControllerData out and loads the world, so a test that wants another maxrange
    // assigns the string before this call and places its actors after it.
    CellListController* Start() { return StartController<CellListController>("celllist", m_sControllerData); }
    // Finds the variable name for a list by its address, because a List holds lookup keys while
    // AddVariable takes a name. A copy of one of the constants would not match, and a further list
    // needs its own row here.
    static std::string StemOf(const List& list)
    {
        const std::pair<const List*, const char*> stems[] = {
            {&CellListController::kRockSide, "listrockside"}, {&CellListController::kWaterSide, "listwaterside"},
            {&CellListController::kWaySide, "listwayside"},   {&CellListController::kSwimWater, "listswimwater"},
            {&CellListController::kMud, "listmud"},           {&CellListController::kLawn, "listlawn"},
            {&CellListController::kWorkCell, "listworkcell"},
        };
        for (const auto& [known, stem] : stems)
            if (known == &list)
                return stem;
        return std::string();
    }
    // Declares the three variables under stem, stem + "value" and stem + "pos". Sizes and cursor
    // are not checked against one another, so that a test can also set up a list whose values are
    // too short or whose cursor lies past the end.
    static void GiveList(const GameObjectPtr& o, const List& list, STDvector<int32> cells = {},
                         STDvector<float> values = {}, uint32 cursor = 0)
    {
        const std::string stem = StemOf(list);
        o->AddVariable<STDvector<int32>, CellListController::kCellsKind>(stem.c_str(), cells);
        o->AddVariable<STDvector<float>>((stem + "value").c_str(), values);
        o->AddVariable<uint32>((stem + "pos").c_str(), cursor);
    }
    // A need takes both parts: its own float variable and an entry in NEEDLIST. The list must
    // already be on the object, as PlaceLister leaves it.
    static void GiveNeed(const GameObjectPtr& o, int32 need)
    {
        o->AddVariable<float>(NeedCodes::NeedKeyName(Need(need)).c_str(), 0.01f);
        o->GetVariable<STDvector<NeedCode>>(NEEDLIST).push_back(Need(need));
    }
    static STDvector<int32>& CellsOf(const GameObjectPtr& o, const List& list)
    {
        return o->GetVariable<STDvector<int32>, CellListController::kCellsKind>(list.cells);
    }
    static STDvector<float>& ValuesOf(const GameObjectPtr& o, const List& list)
    {
        return o->GetVariable<STDvector<float>>(list.values);
    }
    // Takes the actor out of the collision world and the object manager, so that the actor of the
    // next table row does not share the ground with it.
    static void Drop(const GameObjectPtr& actor)
    {
        COLLISIONSYSTEM()->RemoveObject(actor->GetId());
        GameObjectManager::GetInstance()->RemoveObject(actor->GetId());
    }
    static uint32& CursorOf(const GameObjectPtr& o, const List& list) { return o->GetVariable<uint32>(list.cursor); }
    // Moves the object's POSITION to the cell's plus the offset, without the collision world.
    void PutNear(const GameObjectPtr& o, int x, int y, int dx, int dy) const
    {
        o->GetVariable<cPosition>(POSITION) = cPosition(x * m_iCellSize + dx, y * m_iCellSize + dy, Cell(x, y));
    }

    std::string m_sControllerData = "interval = 1\nmaxrange = 100000\n";
};

// On the painted ground: lawn at (2, 3), (3, 3), (3, 4); mud at (4..6, 3..5); way on row 2.
TEST_F(CellListTest, NewCellsAreFiledUnderEachListTheirKindAndTheNeedsAsk)
{
    CellListController* lists = Start();
    const GameObjectPtr actor = PlaceLister(1, 3, 2);
    // The mud and way side lists are present although nothing asks for them. That they stay empty
    // is therefore a decision of the filing and not the lack of a list to file into.
    for (const List* list : {&CellListController::kLawn, &CellListController::kWorkCell, &CellListController::kMud,
                             &CellListController::kWaySide})
        GiveList(actor, *list);
    GiveNeed(actor, 17);
    GiveNeed(actor, 53);
    actor->AddVariable<bool>("colliding", false);

    // The lawn cell serves both lawn needs; the mud cell no mud need (the actor has none).
    Cells(actor) = {Cell(3, 3), Cell(5, 4)};
    lists->IntegrateNewCells(actor);
    EXPECT_TRUE(Cells(actor).empty());
    EXPECT_EQ(STDvector<int32>{Cell(3, 3)}, CellsOf(actor, CellListController::kLawn));
    EXPECT_EQ(STDvector<int32>{Cell(3, 3)}, CellsOf(actor, CellListController::kWorkCell));
    EXPECT_TRUE(CellsOf(actor, CellListController::kMud).empty());
    EXPECT_TRUE(CellsOf(actor, CellListController::kWaySide).empty()) << "not a visitor";

    // Filed again after a rating: neither a second entry nor a moved or reset one.
    ValuesOf(actor, CellListController::kLawn)[0] = 0.7f;
    // The known cell is queued behind the new one. Had it been dropped and added again the list
    // would read (2, 3), (3, 3); instead (3, 3) keeps index 0 with its 0.7 and (2, 3) is appended
    // at index 1.
    Cells(actor) = {Cell(2, 3), Cell(3, 3)};
    lists->IntegrateNewCells(actor);
    EXPECT_EQ((STDvector<int32>{Cell(3, 3), Cell(2, 3)}), CellsOf(actor, CellListController::kLawn));
    EXPECT_FLOAT_EQ(0.7f, ValuesOf(actor, CellListController::kLawn)[0]);

    // A way cell joins a visitor's way sides unrated; a need nobody can rate files nothing.
    actor->AddVariable<bool>("visitor", true);
    // The offer stays at 0.5 and only the returned code becomes 0, so it is the code that keeps
    // the lawn cell (3, 4) out of the lawn list, which stays at two entries.
    m_rating->use = static_cast<AnimCode>(0);
    Cells(actor) = {Cell(6, 3), Cell(3, 4)};
    lists->IntegrateNewCells(actor);
    EXPECT_EQ(STDvector<int32>{Cell(6, 3)}, CellsOf(actor, CellListController::kWaySide));
    EXPECT_EQ(2u, CellsOf(actor, CellListController::kLawn).size());
}

// The lists as the object model declares them for an animal's needs, not as a test writes them.
TEST_F(CellListTest, TheListsTheObjectModelDeclaresAreTheOnesFiled)
{
    CellListController* lists = Start();
    const GameObjectPtr actor = PlaceLister(1, 3, 2);
    actor->AddVariable<bool>("animal", true);
    // Only the need variables are written here. The lists and what NEEDLIST holds have to follow
    // from them in AddStandardVariables, which is why the needs are set before that call.
    actor->AddVariable<float>(NeedCodes::NeedKeyName(Need(17)).c_str(), 0.01f);
    actor->AddVariable<float>(NeedCodes::NeedKeyName(Need(14)).c_str(), 0.01f);
    AppGameObject::AddStandardVariables(actor.Get());
    actor->GetVariable<bool>(COLLIDING) = false;

    Cells(actor) = {Cell(3, 3), Cell(5, 4)};
    lists->IntegrateNewCells(actor);
    const STDvector<int32>* lawn = CellListController::FindCells(*actor, LISTLAWN);
    const STDvector<int32>* mud = CellListController::FindCells(*actor, LISTMUD);
    // Both pointers are dereferenced below, so a list that was not declared has to end the test
    // here.
    ASSERT_TRUE(lawn && mud);
    EXPECT_EQ(STDvector<int32>{Cell(3, 3)}, *lawn);
    EXPECT_EQ(STDvector<int32>{Cell(5, 4)}, *mud);
    EXPECT_EQ(1u, actor->GetVariable<STDvector<float>>(LISTLAWNVALUE).size());
}

// AddCell appends the new cell at index 3 in all five rows; what differs is whether the cursor
// stops at it or passes it.
TEST_F(CellListTest, ANewEntryIsRatedNextOnlyWhenItOffersSomethingWithinTheInfluence)
{
    Start();
    constexpr float kInfluence = 1500.0f;
    uint32 id = 0;
    const List& lawn = CellListController::kLawn;
    struct Case
    {
        const char* what;
        uint32 cursor;
        int x, y;
        float value;
        uint32 cursorAfter;
    };
    // With cursor 3 the three old entries are all rated. An offer from (3, 3), about 1000 from the
    // actor and inside 1500, leaves the cursor at 3, so the new entry is rated next. Without an
    // offer, or from (3, 12), some 10000 away, it moves to 4 and skips the entry. A cursor of 1
    // still has unrated entries ahead of the new one and stays, and a cursor of 9 comes back to
    // the new size, 4.
    const Case cases[] = {
        {"offer within the influence", 3, 3, 3, 0.5f, 3},
        {"no offer", 3, 3, 3, 0.0f, 4},
        {"offer beyond the influence", 3, 3, 4 + 8, 0.5f, 4},
        {"cursor in the middle, no offer", 1, 3, 3, 0.0f, 1},
        {"cursor past the end", 9, 3, 3, 0.0f, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr actor = PlaceLister(++id, 3, 2, kInfluence);
        // The painted ground repeats after 8 cells, so (10, 3) and (11, 3) are lawn too, yet
        // different entries from the cell being added.
        GiveList(actor, lawn, {Cell(2, 3), Cell(2 + 8, 3), Cell(3 + 8, 3)}, {0.9f, 0.8f, 0.7f}, c.cursor);
        const GameObjectPtr env = COLLISIONSYSTEM()->GetCellObject(CollisionSystemImpl::kLawn, Cell(c.x, c.y));
        ASSERT_TRUE(env);
        CellListController::AddCell(actor, env, lawn, Cell(c.x, c.y), c.value);
        EXPECT_EQ(4u, CellsOf(actor, lawn).size());
        EXPECT_FLOAT_EQ(0.0f, ValuesOf(actor, lawn)[3]) << "the offer is not stored";
        EXPECT_EQ(c.cursorAfter, CursorOf(actor, lawn));
        Drop(actor);
    }
}

// The squares are the risk here: 50000 squared is 2.5e9 and 40000 squared twice is 3.2e9, both
// above the 2147483647 a signed 32-bit integer holds. A wrapped, negative sum would look like a
// very near cell and rate above 1.
TEST_F(CellListTest, DistanceRatingsSortInAndSquareIn64Bits)
{
    m_sControllerData = "interval = 1\nmaxrange = 100000\n";
    CellListController* lists = Start();
    EXPECT_FLOAT_EQ(100000.0f, lists->GetRange().m_fMaxRange);
    constexpr float kInfluence = 1000.0f;
    uint32 id = 0;
    const List& lawn = CellListController::kLawn;
    struct Case
    {
        const char* what;
        int dx, dy;
        float range;
        STDvector<float> before;
        uint32 cursor;
        float value;
        std::size_t place;
    };
    // The expected value is 1 - d² / range², and 0 from the range outwards. For (3, 4) and range
    // 10 that is 1 - 25 / 100 = 0.75; for (6, 2) it is 1 - 40 / 100 = 0.6; for (6, 8) it is 1 -
    // 100 / 100 = 0. The rated part is kept in descending order, and 0.6 against {0.9, 0.6} lands
    // at index 1, ahead of its equal.
    const Case cases[] = {
        {"(6, 8) lies on the range", 6, 8, 10.0f, {}, 0, 0.0f, 0},
        {"(3, 4)", 3, 4, 10.0f, {}, 0, 0.75f, 0},
        {"0.6 beats 0.5 and 0.4", 6, 2, 10.0f, {0.5f, 0.4f}, 2, 0.6f, 0},
        {"a tie moves forward", 6, 2, 10.0f, {0.9f, 0.6f}, 2, 0.6f, 1},
        {"far but in range: no wrap", 50000, 0, 60000.0f, {}, 0, 1.0f - 2.5e9f / 3.6e9f, 0},
        {"diagonal beyond the range", 40000, 40000, 50000.0f, {}, 0, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr actor = PlaceLister(++id, 3, 3, kInfluence);
        // Other lawn cells stand in for the rated entries before the cursor.
        STDvector<int32> cells;
        for (std::size_t i = 0; i < c.before.size(); ++i)
            cells.push_back(Cell(2 + 8 * static_cast<int>(i + 1), 3));
        cells.push_back(Cell(3, 3));
        STDvector<float> values = c.before;
        values.push_back(0.0f);
        // The cursor equals the number of rated entries before it, so it points at (3, 3), the
        // entry under test.
        GiveList(actor, lawn, cells, values, c.cursor);
        // The actor's POSITION is what is measured; the cell's is (3000, 3000).
        PutNear(actor, 3, 3, -c.dx, -c.dy);
        lists->EvaluateNextCellByDistance(actor, lawn, c.range);
        ASSERT_EQ(cells.size(), CellsOf(actor, lawn).size());
        EXPECT_EQ(Cell(3, 3), CellsOf(actor, lawn)[c.place]);
        EXPECT_NEAR(c.value, ValuesOf(actor, lawn)[c.place], 1e-6f);
        // Sorting the entry forward does not change the count of rated entries, which grows by
        // exactly one.
        EXPECT_EQ(c.cursor + 1, CursorOf(actor, lawn));
        Drop(actor);
    }
}

TEST_F(CellListTest, NeedRatingsShrinkWithThePathAndNeverReachZero)
{
    CellListController* lists = Start();
    const List& work = CellListController::kWorkCell;
    // The value is bracketed because the exact path length is left open: any length from 400 to
    // 1500 is accepted, which for an offer of 0.6 gives 0.3 to 0.52.
    struct Case
    {
        const char* what;
        int x, y;
        float influence;
        float offer;
        float low, high;
    };
    // The actor stands on the way at (3, 2); lawn lies at (3, 3) and, a copy on, (11, 3).
    const Case cases[] = {
        {"next cell", 3, 3, 20000.0f, 0.6f, 0.6f * (1.0f - 1500.0f / 3000.0f), 0.6f * (1.0f - 400.0f / 3000.0f)},
        {"3000 or farther: 0.01", 11, 3, 20000.0f, 0.6f, 0.01f, 0.01f},
        {"beyond the influence: 0", 11, 3, 2000.0f, 0.6f, 0.0f, 0.0f},
    };
    uint32 id = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr actor = PlaceLister(++id, 3, 2, c.influence);
        m_rating->offer = c.offer;
        GiveList(actor, work, {Cell(c.x, c.y)}, {0.0f}, 0);
        const int32 limit = COLLISIONSYSTEM()->m_iSettingB;
        lists->EvaluateNextCell(actor, work, Need(53), -1);
        EXPECT_EQ(limit, COLLISIONSYSTEM()->m_iSettingB) << "the limit is put back";
        ASSERT_EQ(1u, CellsOf(actor, work).size());
        EXPECT_GE(ValuesOf(actor, work)[0], c.low);
        EXPECT_LE(ValuesOf(actor, work)[0], c.high);
        // The cursor moves on even when the entry is rated 0; otherwise one distant cell would
        // hold up the rest of the list.
        EXPECT_EQ(1u, CursorOf(actor, work));
        Drop(actor);
    }
}

// The budget is the path query limit in force while the rating step runs: the limit its path
// queries count down from.
TEST_F(CellListTest, TheRatingStepBoundsItsPathQueriesByTheBudget)
{
    CellListController* lists = Start();
    const List& work = CellListController::kWorkCell;
    struct Case
    {
        const char* what;
        const char* flag;
        bool value;
        int32 budget;
    };
    // A missing "gravitymode" and one set to false are different cases: the first gives 5, the
    // second 10. A null flag therefore means that no variable is added at all.
    const Case cases[] = {
        {"no gravity mode named", nullptr, false, 5},
        {"gravity mode", "gravitymode", true, 5},
        {"staff", "staff", true, 10},
        {"without gravity mode", "gravitymode", false, 10},
    };
    uint32 id = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr actor = PlaceLister(++id, 3, 2);
        if (c.flag)
            actor->AddVariable<bool>(c.flag, c.value);
        GiveNeed(actor, 53);
        GiveList(actor, work, {Cell(3, 3)}, {0.0f}, 0);
        const int32 limit = COLLISIONSYSTEM()->m_iSettingB;
        // Forgets the ratings of the row before, so that front() below is the first rating of this
        // update.
        m_rating->limits.clear();
        lists->OnUpdate(actor);
        // front() on an empty vector is undefined, so a row without any rating must stop here.
        ASSERT_FALSE(m_rating->limits.empty());
        EXPECT_EQ(c.budget, m_rating->limits.front());
        EXPECT_EQ(limit, COLLISIONSYSTEM()->m_iSettingB) << "the limit is put back";
        Drop(actor);
    }
}

// Within one update each step re-checks only what the steps before it left unchecked; the
// next update re-checks the whole rated part again.
TEST_F(CellListTest, EachUpdateReChecksTheWholeRatedPart)
{
    CellListController* lists = Start();
    const List& work = CellListController::kWorkCell;
    const GameObjectPtr actor = PlaceLister(1, 3, 2);
    GiveNeed(actor, 53);
    GiveList(actor, work, {Cell(3, 3), Cell(2, 3), Cell(3, 4)}, {0.0f, 0.0f, 0.0f}, 0);
    lists->OnUpdate(actor);
    ASSERT_EQ(1u, CursorOf(actor, work)) << "the first path query ends the update";
    // The value has to be above 0 now, or the 0 expected after the second update would not show
    // that the entry was rated again.
    ASSERT_GT(ValuesOf(actor, work)[0], 0.0f);

    // Nothing offered any more: the second update searches no path and rates the rest at 0.
    m_rating->offer = 0.0f;
    lists->OnUpdate(actor);
    EXPECT_EQ(3u, CursorOf(actor, work));
    EXPECT_EQ(STDvector<float>(3, 0.0f), ValuesOf(actor, work)) << "the cell rated in the first update as well";
}

TEST_F(CellListTest, ARefreshDropsLostAndFarCellsAndKeepsTheCursorOnItsEntry)
{
    // From (3, 3) the cells (2, 3) and (3, 4) are 1000 away and stay inside 5000, so they can only
    // be kept.
    m_sControllerData = "interval = 1\nmaxrange = 5000\n";
    CellListController* lists = Start();
    const GameObjectPtr actor = PlaceLister(1, 3, 2);
    const List& lawn = CellListController::kLawn;
    // Two adjacent entries that are no lawn (mud and way), then one 48,000 units off in x
    // (beyond maxrange 100 only when squared in 64 bits), with the cursor after all of them.
    GiveList(actor, lawn, {Cell(3, 3), Cell(4, 4), Cell(5, 2), Cell(3 + 48, 3), Cell(2, 3), Cell(3, 4)},
             {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f}, 5);
    PutNear(actor, 3, 3, 0, 0);
    // Erasing index 1 moves the way cell from index 2 into its place, so a loop that stepped on
    // after an erase would miss it. The distance of 48000 squares to 2.304e9, which would turn
    // negative in 32 bits and pass as near.
    lists->RefreshCellList(actor, lawn);
    EXPECT_EQ((STDvector<int32>{Cell(3, 3), Cell(2, 3), Cell(3, 4)}), CellsOf(actor, lawn));
    EXPECT_EQ((STDvector<float>{0.9f, 0.5f, 0.4f}), ValuesOf(actor, lawn));
    // Three entries before the cursor are gone, so 5 becomes 2, which is still the entry (3, 4).
    EXPECT_EQ(2u, CursorOf(actor, lawn));
}

TEST_F(CellListTest, ACollidingObjectKeepsItsListsAndNewCells)
{
    CellListController* lists = Start();
    const GameObjectPtr actor = PlaceLister(1, 3, 2);
    // The cell (4, 4) is mud in a lawn list, an entry that a refresh removes.
    GiveList(actor, CellListController::kLawn, {Cell(4, 4)}, {0.3f}, 0);
    GiveNeed(actor, 17);
    actor->GetVariable<bool>(COLLIDING) = true;
    Cells(actor) = {Cell(3, 3)};
    lists->OnUpdate(actor);
    EXPECT_EQ(STDvector<int32>{Cell(3, 3)}, Cells(actor));
    EXPECT_EQ(STDvector<int32>{Cell(4, 4)}, CellsOf(actor, CellListController::kLawn));
    EXPECT_EQ(0u, CursorOf(actor, CellListController::kLawn));

    // Not colliding: filed, refreshed (the mud entry goes on the update that falls on id 1)
    // and rated, with the query square put back.
    actor->GetVariable<bool>(COLLIDING) = false;
    // The refresh falls on one count in ten, chosen by the actor's id. At most nine steps bring
    // the count to the one for id 1; without them the mud entry could still be in the list below.
    while (AITIME()->GetCount32() % 10 != 1)
        AITIME()->IncCount();
    lists->OnUpdate(actor);
    EXPECT_TRUE(Cells(actor).empty());
    EXPECT_EQ(STDvector<int32>{Cell(3, 3)}, CellsOf(actor, CellListController::kLawn));
    // The list is down to one entry after the refresh, and a cursor of 1 says that this entry,
    // filed in the same update, has been rated as well.
    EXPECT_EQ(1u, CursorOf(actor, CellListController::kLawn));
    EXPECT_EQ(0, COLLISIONSYSTEM()->m_iQueryRadius);
}

TEST_F(CellListTest, BadListsAndRangesNeitherCrashNorIndexPastTheEnd)
{
    m_sControllerData = "interval = 1\nmaxrange = -5\n";
    CellListController* lists = Start();
    EXPECT_FLOAT_EQ(100.0f, lists->GetRange().m_fMaxRange) << "a negative range is no range";
    const GameObjectPtr actor = PlaceLister(1, 3, 2, 20000.0f);
    const List& lawn = CellListController::kLawn;
    const List& work = CellListController::kWorkCell;
    // Values shorter than the cells, cursors past the end.
    GiveList(actor, lawn, {Cell(3, 3), Cell(2, 3)}, {0.4f}, 7);
    GiveList(actor, work, {Cell(3, 3)}, {}, 3);
    PutNear(actor, 3, 3, 0, 0);
    lists->EvaluateNextCellByDistance(actor, lawn, 10.0f);
    lists->EvaluateNextCell(actor, work, Need(53), 5);
    lists->EvaluateNextWaySideCell(actor, work, 1);
    // A cursor past the end gives the rating steps nothing to rate, and they leave it where it is.
    EXPECT_EQ(7u, CursorOf(actor, lawn));
    // The missing value has been filled in as 0, so values and cells are the same length again.
    EXPECT_EQ((STDvector<float>{0.4f, 0.0f}), ValuesOf(actor, lawn));
    CellListController::RemoveCellAt(actor, lawn, 5);
    // (2, 3) lies 1000 off: beyond the default range of 100.
    lists->RefreshCellList(actor, lawn);
    EXPECT_EQ(STDvector<int32>{Cell(3, 3)}, CellsOf(actor, lawn));
    // This is 7 less the one cell the refresh dropped. RemoveCellAt at index 5 of a list of two
    // removed nothing and so must not have lowered the cursor.
    EXPECT_EQ(6u, CursorOf(actor, lawn));
    CellListController::RestartCursor(actor, lawn.cells, lawn.cursor);
    EXPECT_EQ(0u, CursorOf(actor, lawn));
    // No list at all: nothing is made.
    lists->EvaluateNextCell(actor, CellListController::kMud, Need(14), 5);
    EXPECT_FALSE(actor->HasVariable<uint32>(LISTMUDPOS));
}
} // namespace celllistcontrollertest
