/*
 * Checks which object ids and special ground cells a scanner collects within 15 cells of itself,
 * against expectations worked out cell by cell. A test loads a terrain and places objects, then
 * either runs OnUpdate on a scanner or lets AISYSTEM announce an arrival or departure. The outcome
 * is read from the object's own variables: Found for ids, Cells for cells and Centre for the cell
 * of the last scan. The lists grow from call to call, so tests empty them before the step they
 * measure. The last tests compare held announcements with single ones, and rings with a plain
 * walk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>

#include "base/ai/AISystemImpl.h"
#include "base/ai/ObjectScanController.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "tests/base/ai/ScanTestSupport.h"

namespace objectscantest
{
namespace
{
constexpr uint32 kFiller = 10000;

// Both edges belong to the square: around x 32 it runs from 17 to 47, 31 cells a side. Positions
// off the terrain pass too, so callers clip by the cells they loop over.
bool InSquare(int x, int y, int cx, int cy)
{
    return std::abs(x - cx) <= 15 && std::abs(y - cy) <= 15;
}
} // namespace

class ObjectScanTest : public scantest::ScanWorldTest
{
protected:
    // One plain object on every cell, id kFiller + cell.
    void Fill() const
    {
        for (int y = 0; y < scantest::kSide; ++y)
            for (int x = 0; x < scantest::kSide; ++x)
                Place(kFiller + static_cast<uint32>(Cell(x, y)), x, y);
    }
    // Asks the rule about every cell of the terrain instead of walking outwards from a centre.
    // Cells off the terrain are never asked about, which is what clips a square at the border.
    template <class Keep> static std::vector<uint32> FillersWhere(Keep keep)
    {
        std::vector<uint32> ids;
        for (int y = 0; y < scantest::kSide; ++y)
            for (int x = 0; x < scantest::kSide; ++x)
                if (keep(x, y))
                    ids.push_back(kFiller + static_cast<uint32>(Cell(x, y)));
        // The tests compare with Sorted(Found(...)), so the order in which a scan meets the cells
        // does not matter, but an id found twice still makes the lists differ.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static int32 Centre(const GameObjectPtr& object)
    {
        return object->GetVariable<int32, VAR_INT>(OBJECTSCANCENTER);
    }

    ObjectScanController m_scan;
};

// At (3, 60) columns 0 to 18 remain of the square, at (0, 0) a corner of 16 by 16 cells. The
// centres are more than 15 cells apart, so no scanner turns up in another's list and the fillers
// alone are expected.
TEST_F(ObjectScanTest, FirstScanFindsEveryObjectOfTheSquareOnTheTerrain)
{
    Load();
    Fill();
    const struct
    {
        int x, y;
    } centres[] = {{32, 32}, {3, 60}, {0, 0}};
    uint32 id = 1;
    for (const auto& c : centres)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const GameObjectPtr scanner = Place(id++, c.x, c.y, true);
        m_scan.OnUpdate(scanner);
        EXPECT_EQ(Cell(c.x, c.y), Centre(scanner));
        const auto expected = FillersWhere([&](int x, int y) { return InSquare(x, y, c.x, c.y); });
        EXPECT_EQ(expected, Sorted(Found(scanner))) << "each once, clipped to the terrain";
        if (c.x == 32)
        {
            EXPECT_EQ(31u * 31u, Found(scanner).size());
        }
        Found(scanner).clear();
        m_scan.OnUpdate(scanner);
        EXPECT_TRUE(Found(scanner).empty()) << "no move, no scan";
    }
}

// The counts follow from the overlap of the two squares. One step along an axis brings in an edge
// of 31 cells; a diagonal step brings in two edges that share a corner, 31 + 31 - 1 = 61. From x
// 22 to 42 the old square ends at column 37, so columns 38 to 57 are new, the centre's own among
// them.
TEST_F(ObjectScanTest, MovingScansOnlyTheCellsThatEnteredTheSquare)
{
    Load();
    Fill();
    const struct
    {
        int fromX, fromY, toX, toY;
        std::size_t count; // 0: not checked
    } moves[] = {
        {32, 32, 33, 32, 31}, // the far edge only
        {32, 32, 32, 31, 31},
        {32, 32, 33, 33, 61},
        {22, 32, 42, 32, 0}, // every ring has new cells
        {32, 20, 20, 45, 0},
        {2, 2, 1, 2, 0}, // the new edge is off the terrain
    };
    uint32 id = 1;
    for (const auto& m : moves)
    {
        SCOPED_TRACE(testing::Message() << m.fromX << "," << m.fromY << " -> " << m.toX << "," << m.toY);
        // Scanners of earlier rows stay on the terrain, but none of them stands in a cell that a
        // later row's move brings in, so the expected lists need only fillers.
        const GameObjectPtr scanner = Place(id++, m.fromX, m.fromY, true);
        m_scan.OnUpdate(scanner);
        Found(scanner).clear();
        MoveTo(scanner, m.toX, m.toY);
        m_scan.OnUpdate(scanner);
        EXPECT_EQ(Cell(m.toX, m.toY), Centre(scanner));
        const auto expected = FillersWhere(
            [&](int x, int y) { return InSquare(x, y, m.toX, m.toY) && !InSquare(x, y, m.fromX, m.fromY); });
        EXPECT_EQ(expected, Sorted(Found(scanner)));
        if (m.count)
        {
            EXPECT_EQ(m.count, Found(scanner).size());
        }
    }
}

// The scanners stand 15 columns apart, the furthest at which they still meet. One scan fills both
// lists, a's by finding b and b's by announcing a, so b's own scan then meets an id it already
// has.
TEST_F(ObjectScanTest, ScannersMeetEachOtherAndSkipWhatIsGone)
{
    Load();
    const GameObjectPtr a = Place(1, 10, 10, true);
    const GameObjectPtr b = Place(2, 25, 10, true);
    const GameObjectPtr gone = Place(3, 12, 12);
    // Removed from the object manager alone: the partition still files id 3 at (12, 12), inside
    // a's square, so the scan meets an id that no longer leads to an object.
    GameObjectManager::GetInstance()->RemoveObject(3);
    m_scan.OnUpdate(a);
    EXPECT_EQ(std::vector<uint32>{2}, Sorted(Found(a))) << "the partition's stale id is skipped";
    EXPECT_EQ(std::vector<uint32>{1}, Sorted(Found(b))) << "the scan announces the scanner to those it meets";
    m_scan.OnUpdate(b);
    EXPECT_EQ(std::vector<uint32>{1}, Sorted(Found(b))) << "no duplicate";
    // Without OBJECTSCANCENTER an object is not scanned; without a cell there is nothing to scan.
    const GameObjectPtr plain = Place(4, 10, 11);
    plain->AddVariable<STDvector<uint32>>("newinteractorlist", STDvector<uint32>());
    m_scan.OnUpdate(plain);
    EXPECT_TRUE(Found(plain).empty());
    const GameObjectPtr off = aitest::MakeObject(5);
    MakeScanner(off);
    m_scan.OnUpdate(off);
    EXPECT_TRUE(Found(off).empty());
}

// The places test the limit of the reach. From (20, 20), edge is 15 cells off on both axes, the
// building 15 off on y, and far 16 off on x. The staff member at (60, 60) is out of reach itself
// and hears of an arrival only through its link to the building.
TEST_F(ObjectScanTest, ArrivingInteractorsAnnounceThemselvesToScannersAndStaffAround)
{
    Load();
    const GameObjectPtr near = Place(1, 20, 20, true);
    const GameObjectPtr edge = Place(2, 35, 5, true);
    const GameObjectPtr far = Place(3, 36, 20, true);
    const GameObjectPtr building = Place(4, 20, 35);
    building->AddVariable<bool>("building", true);
    const GameObjectPtr staff = Place(5, 60, 60, true);
    staff->AddVariable<bool>("staff", true);
    ObjectLinkManager::GetInstance()->Link(building, staff);

    struct Case
    {
        const char* what;
        const char* flag; // null: none
        bool scanner;
        bool announced;
    };
    const Case cases[] = {
        {"front interactor", "interactorfront", false, true},
        {"right interactor", "interactorright", false, true},
        {"plain object", nullptr, false, false},
        {"interactor that scans itself", "interactorback", true, false},
    };
    uint32 id = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const GameObjectPtr& list : {near, edge, far, staff})
            Found(list).clear();
        GameObjectPtr object = aitest::MakeObject(++id);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", At(20, 20));
        if (c.flag)
            object->AddVariable<bool>(c.flag, true);
        if (c.scanner)
            MakeScanner(object);
        // No OnUpdate runs in this test, so the ids in the lists come from the arrival itself. The
        // object starts with cell -1 and is therefore filed before AISYSTEM is told of it.
        CELLPARTITIONSYSTEM()->AddObject(object);
        AISYSTEM()->AddGameObject(object);
        const std::vector<uint32> expected = c.announced ? std::vector<uint32>{id} : std::vector<uint32>{};
        EXPECT_EQ(expected, Sorted(Found(near)));
        EXPECT_EQ(expected, Sorted(Found(edge)));
        EXPECT_EQ(expected, Sorted(Found(staff))) << "through the building";
        EXPECT_TRUE(Found(far).empty());
    }
}

// near stands 5 rows from the mud, far 16, one past the reach. Both arrival calls append the cell,
// so it is listed twice, whereas an id already in a list is not added again.
TEST_F(ObjectScanTest, EnvironmentObjectsAppendTheirCellEveryTime)
{
    Load();
    const GameObjectPtr near = Place(1, 20, 25, true);
    const GameObjectPtr far = Place(2, 20, 36, true);
    const GameObjectPtr mud = Place(3, 20, 20);
    mud->AddVariable<bool>("cellmud", true);
    AISYSTEM()->AddCellGameObject(mud);
    AISYSTEM()->AddGameObject(mud);
    EXPECT_EQ((STDvector<int32>{Cell(20, 20), Cell(20, 20)}), Cells(near)) << "no duplicate check";
    EXPECT_EQ(std::vector<uint32>{}, Sorted(Found(near))) << "ids are not announced";
    EXPECT_TRUE(Cells(far).empty());

    // On a cell under an obstacle it is no environment object.
    ASSERT_TRUE(CELLPARTITIONSYSTEM()->AddObject(PlaceObstacle(4, 20, 20, 20.0f)));
    Cells(near).clear();
    EXPECT_FALSE(ObjectScanController::IsEnvironmentObject(*mud));
    AISYSTEM()->AddCellGameObject(mud);
    EXPECT_TRUE(Cells(near).empty());
}

TEST_F(ObjectScanTest, EnvironmentCellsAreTheFreeSpecialGroundCells)
{
    Load(100, true);
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    // An obstacle over the middle of the second mud patch.
    ASSERT_TRUE(CELLPARTITIONSYSTEM()->AddObject(PlaceObstacle(9, 13, 12, 20.0f)));
    // From the fixture's pattern at (2, 2) and its repeats.
    const struct
    {
        const char* what;
        int x, y;
        bool environment;
    } cases[] = {
        {"mud middle", 5, 4, true},
        {"water", 4, 6, true},
        {"water 5 deep", 3, 6, true},
        {"mud middle under an obstacle", 13, 12, false},
        {"border", 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.environment, ObjectScanController::IsEnvironmentCell(Cell(c.x, c.y))) << c.what;
    // The indexes just before the first cell and just past the last one are no cells and must
    // answer false.
    EXPECT_FALSE(ObjectScanController::IsEnvironmentCell(-1));
    EXPECT_FALSE(ObjectScanController::IsEnvironmentCell(world->m_iVertexCount));

    // The scanner's cell list: every environment cell of its square, once.
    const GameObjectPtr scanner = Place(1, 30, 30, true);
    m_scan.OnUpdate(scanner);
    // The scanner's square around (30, 30) covers 15 to 45 on both axes. A set hides repeats, so
    // the sizes are compared as well: a cell listed twice would make the scanner's vector longer
    // than the set.
    std::set<int32> expected;
    for (int y = 15; y <= 45; ++y)
        for (int x = 15; x <= 45; ++x)
            if (ObjectScanController::IsEnvironmentCell(Cell(x, y)))
                expected.insert(Cell(x, y));
    EXPECT_GT(expected.size(), 20u);
    EXPECT_EQ(expected.size(), Cells(scanner).size());
    EXPECT_EQ(expected, std::set<int32>(Cells(scanner).begin(), Cells(scanner).end()));
}

// The scanners scan before the departure, so a centre of -1 afterwards comes from the departure
// alone and asks for a fresh scan. edge, 15 cells off on both axes, is reset; far, 16 rows off,
// keeps its centre.
TEST_F(ObjectScanTest, LeavingMakesTheScannersAroundScanAfresh)
{
    Load();
    const GameObjectPtr near = Place(1, 20, 20, true);
    const GameObjectPtr edge = Place(2, 5, 35, true);
    const GameObjectPtr far = Place(3, 20, 36, true);
    for (const GameObjectPtr& scanner : {near, edge, far})
        m_scan.OnUpdate(scanner);
    const GameObjectPtr leaving = Place(4, 20, 20, true);
    m_scan.OnUpdate(leaving);
    leaving->AddVariable<int32, VAR_INT>("colliderscancenter", 7);
    ASSERT_FALSE(Found(leaving).empty());

    AISYSTEM()->RemoveGameObject(leaving);
    EXPECT_EQ(-1, Centre(near));
    EXPECT_EQ(-1, Centre(edge));
    EXPECT_EQ(Cell(20, 36), Centre(far));
    EXPECT_EQ(-1, Centre(leaving));
    EXPECT_TRUE(Found(leaving).empty());
    EXPECT_EQ(0u, Found(leaving).capacity()) << "the storage goes";
    EXPECT_EQ(-1, (leaving->GetVariable<int32, VAR_INT>(COLLIDERSCANCENTER)));
}

// The scan centre is set to the actor's own cell, where an ordinary update scans nothing. Object
// 50 can therefore reach the list only through the fresh scan that goes with clearing the flag,
// and not while the wall still overlaps the actor.
TEST_F(ObjectScanTest, ACollidingObjectStandingFreeIsClearedAndScannedInOneUpdate)
{
    Load();
    const GameObjectPtr other = Place(50, 21, 20);
    const GameObjectPtr actor = PlaceActor(1, At(20, 20), "visitor", {"visitor"});
    MakeScanner(actor);
    actor->GetVariable<int32, VAR_INT>(OBJECTSCANCENTER) = Cell(20, 20);
    actor->GetVariable<bool>(COLLIDING) = true;

    // A ground-fixed obstacle of the visitors' set where the actor stands.
    GameObjectPtr wall = PlaceObstacle(2, 20, 20, 40.0f);
    wall->AddVariable<cPosition>("position", cPosition());
    wall->AddVariable<float>("fineposx", 0.0f);
    wall->AddVariable<float>("fineposy", 0.0f);
    wall->AddVariable<bool>("groundfixed", true);
    wall->AddVariable<STDvector<String>>("collisioncontextadd", STDvector<String>{"visitor"});
    ASSERT_TRUE(COLLISIONSYSTEM()->AddObject(wall));

    m_scan.OnUpdate(actor);
    EXPECT_TRUE(actor->GetVariable<bool>(COLLIDING)) << "still overlapping";
    EXPECT_TRUE(Found(actor).empty());

    COLLISIONSYSTEM()->RemoveObject(2);
    m_scan.OnUpdate(actor);
    EXPECT_FALSE(actor->GetVariable<bool>(COLLIDING));
    EXPECT_EQ(Cell(20, 20), Centre(actor));
    EXPECT_EQ((std::vector<uint32>{50}), Sorted(Found(actor))) << "scanned fully at once";
}

// A ring's points are those of its walk that a point lookup puts on the grid, in walk order:
// the middle, the corners and the borders of the terrain, on cell sizes whose scale is and is
// not a round number, with and without the square of an earlier scan.
// The collision world holds the announcements of its cell objects while it places them and
// makes them in one pass from the filed cells: every list must end as one by one, in order.
class HeldAnnouncementTest : public ObjectScanTest
{
protected:
    using Lists = std::vector<std::pair<std::vector<int32>, std::vector<uint32>>>;

    // The announcements one by one, then held; the lists of the first run. The collision
    // world's vertices may stand apart from the terrain's: then the points of a square fall
    // on some vertices twice and on others never.
    Lists ExpectHeldAsOneByOne(int terrainCell, int worldCell)
    {
        m_iCellSize = terrainCell;
        EXPECT_TRUE(m_terrain->Init(4, 17, static_cast<float>(terrainCell), 1));
        EXPECT_TRUE(CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT}));
        collisionfixture::ApplyStartupSettings(*COLLISIONSYSTEM());
        EXPECT_TRUE(COLLISIONSYSTEM()->LoadPathEngine(4, 17, worldCell));
        uint32 id = 1;
        // The scanner at index i has id i + 1. Indexes 3 and 4 share a cell, and index 1 at (64,
        // 64) becomes the staff member linked to the building at (30, 30).
        for (const auto& [x, y] : {std::pair{0, 0}, {64, 64}, {5, 60}, {20, 20}, {20, 20}, {30, 33}, {50, 18}})
            m_scanners.push_back(Place(id++, x, y, true));
        const GameObjectPtr building = Place(id++, 30, 30);
        building->AddVariable<bool>("building", true);
        m_scanners[1]->AddVariable<bool>("staff", true);
        ObjectLinkManager::GetInstance()->Link(building, m_scanners[1]);
        Place(id, 21, 21);
        GameObjectManager::GetInstance()->RemoveObject(id++);
        EXPECT_TRUE(CELLPARTITIONSYSTEM()->AddObject(PlaceObstacle(id++, 40, 40, 20.0f)));
        // Like the world's cell templates: one object moved from cell to cell, filed nowhere;
        // under the obstacle it is an interactor only.
        m_mover = aitest::MakeObject(900);
        m_mover->AddVariable<int32, VAR_INT>("cell", -1);
        m_mover->AddVariable<bool>("cellmud", true);
        m_mover->AddVariable<bool>("interactorfront", true);
        // With a cell list of its own it scans when it arrives, after what came before.
        m_reader = aitest::MakeObject(901);
        m_reader->AddVariable<int32, VAR_INT>("cell", Cell(25, 25));
        m_reader->AddVariable<bool>("interactorfront", true);
        m_reader->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("newcelllist", STDvector<int32>());

        // The first run is the yardstick. TakeLists must empty the lists before the second, or its
        // ids would count as duplicates and its cells would pile up on the earlier ones.
        Announce();
        const Lists oneByOne = TakeLists();
        // The lists may be read only after the release, as announcements can be outstanding until
        // then.
        ObjectScanController::HoldAnnouncements();
        Announce();
        ObjectScanController::ReleaseAnnouncements();
        EXPECT_EQ(oneByOne, TakeLists());
        return oneByOne;
    }

private:
    // Setting the cell is all it takes to move the mover, since it is filed nowhere. The reader
    // arrives in the third of the seven turns, so there are announcements both before and after it
    // whose order has to hold.
    void Announce() const
    {
        for (const auto& [x, y] : {std::pair{20, 20}, {0, 0}, {64, 64}, {40, 40}, {35, 5}, {64, 0}, {21, 21}})
        {
            m_mover->GetVariable<int32, VAR_INT>(CELL) = Cell(x, y);
            AISYSTEM()->AddCellGameObject(m_mover);
            AISYSTEM()->AddGameObject(m_mover);
            if (x == 64 && y == 64)
                AISYSTEM()->AddGameObject(m_reader);
        }
    }
    // Each scanner's cell and id lists, then the reader's cells; all emptied.
    Lists TakeLists() const
    {
        Lists out;
        for (const GameObjectPtr& scanner : m_scanners)
        {
            out.emplace_back(std::vector<int32>(Cells(scanner).begin(), Cells(scanner).end()),
                             std::vector<uint32>(Found(scanner).begin(), Found(scanner).end()));
            Cells(scanner).clear();
            Found(scanner).clear();
        }
        out.emplace_back(std::vector<int32>(Cells(m_reader).begin(), Cells(m_reader).end()), std::vector<uint32>());
        Cells(m_reader).clear();
        return out;
    }

    std::vector<GameObjectPtr> m_scanners;
    GameObjectPtr m_mover;
    GameObjectPtr m_reader;
};

TEST_F(HeldAnnouncementTest, EndAsOneByOne)
{
    // The scanner at index 3 stands at (20, 20). Its own cell, (21, 21) and (35, 5), which is 15
    // off on both axes, are in reach; (0, 0) and (40, 40) are 20 off. Each cell comes twice
    // because both arrival calls append it.
    const Lists oneByOne = ExpectHeldAsOneByOne(100, 100);
    EXPECT_EQ((std::vector<int32>{Cell(20, 20), Cell(20, 20), Cell(35, 5), Cell(35, 5), Cell(21, 21), Cell(21, 21)}),
              oneByOne[3].first)
        << "mud around the scanner, twice each";
    // The scanner at (30, 33) is in reach of (20, 20) too, but there the mover counts as ground
    // and gives its cell, not its id. It gives 900 only under the obstacle at (40, 40), one turn
    // after the reader arrived at (25, 25).
    EXPECT_EQ((std::vector<uint32>{901, 900}), oneByOne[5].second) << "the reader, then the mover under the obstacle";
    EXPECT_EQ((std::vector<uint32>{901, 900}), oneByOne[1].second) << "through the building";
}

// Closer than the terrain's, some vertices are met twice; farther, some never.
TEST_F(HeldAnnouncementTest, EndAsOneByOneWhereTheWorldsVerticesStandCloser)
{
    ExpectHeldAsOneByOne(100, 60);
}

TEST_F(HeldAnnouncementTest, EndAsOneByOneWhereTheWorldsVerticesStandFarther)
{
    ExpectHeldAsOneByOne(100, 170);
}

TEST_F(ObjectScanTest, RingsAreTheirWalksPointsOnTheGrid)
{
    using Point = ObjectScanController::RingPoint;
    // Walks from the corner of lowest x and y along four sides of 2 * radius steps. Each side
    // stops short of its last corner, with which the next one begins, so no corner comes twice and
    // radius 15 gives 4 * 30 = 120 points. Points off the grid or within outside are dropped, but
    // the walk goes on past them.
    const auto walk = [](int32 cell, int32 radius, const ObjectScanController::Square* outside) {
        const cPosition& centre = COLLISIONSYSTEM()->GetVertexPosition(cell);
        const int32 step = COLLISIONSYSTEM()->m_iCellSize;
        std::vector<std::tuple<int32, int32, int32>> points;
        int32 x = centre.x - radius * step;
        int32 y = centre.y - radius * step;
        for (const auto& d : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}})
            for (int32 i = 0; i < 2 * radius; ++i, x += d.first * step, y += d.second * step)
            {
                const int32 index = CELLPARTITIONSYSTEM()->GetCellIndex(static_cast<float>(x), static_cast<float>(y));
                if (index >= 0 && (!outside || !outside->Contains(x, y)))
                    points.emplace_back(x, y, index);
            }
        return points;
    };
    const struct
    {
        int x, y;
        std::size_t full; // points of the ring of radius 15, or 0: not counted
    } centres[] = {{32, 32, 120}, {0, 0, 31}, {64, 64, 31}, {3, 60, 0}, {64, 10, 0}};
    for (const int cellSize : {100, 37})
    {
        Load(cellSize);
        for (const auto& c : centres)
            for (const int32 radius : {1, 7, 15})
                for (const bool after : {false, true})
                {
                    SCOPED_TRACE(testing::Message() << cellSize << " " << c.x << "," << c.y << " r" << radius << " "
                                                    << after);
                    // The earlier square lies two cells to the left, or on the same centre at
                    // column 0. For (32, 32) it ends at column 45, so only points in columns 46
                    // and 47 of the ring of radius 15 remain, and the smaller rings fall wholly
                    // inside it.
                    const ObjectScanController::Square seen =
                        ObjectScanController::Square::Around(Cell(std::max(c.x - 2, 0), c.y), 15);
                    const ObjectScanController::Square* outside = after ? &seen : nullptr;
                    STDvector<Point> ring;
                    ObjectScanController::CollectRing(Cell(c.x, c.y), radius, ring, outside);
                    std::vector<std::tuple<int32, int32, int32>> got;
                    for (const Point& p : ring)
                        got.emplace_back(p.x, p.y, p.cell);
                    EXPECT_EQ(walk(Cell(c.x, c.y), radius, outside), got);
                    if (radius == 15 && !after && c.full)
                    {
                        EXPECT_EQ(c.full, got.size());
                    }
                }
    }
}
} // namespace objectscantest
