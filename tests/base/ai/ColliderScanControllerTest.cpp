/*
 * Places actors on a small collision world and checks which pairs the scan controller links and
 * unlinks. A link is kept twice, in the collider lists of both objects and in the collision
 * contexts, and Linked compares the two records in both directions. Most tests load the world,
 * register the controller with the AI system, place or move actors and then call OnUpdate by hand.
 * One update first prunes the object's list and then scans for new partners, so what a test
 * expects depends on where the object was last scanned.
 */
#include <gtest/gtest.h>

#include "base/ai/AISystemImpl.h"
#include "base/ai/ColliderScanController.h"
#include "tests/base/ai/ScanTestSupport.h"

namespace colliderscantest
{
class ColliderScanTest : public scantest::ScanWorldTest
{
protected:
    void TearDown() override
    {
        // The AI system, which holds the registered controller, goes first, while the world that
        // the base class takes down still stands.
        AISYSTEM()->Destroy();
        ScanWorldTest::TearDown();
    }
    bool Linked(const GameObjectPtr& a, const GameObjectPtr& b) const
    {
        // Exactly one entry on either side is required, so a pair listed twice counts as not
        // linked.
        const bool listed = std::count(Colliders(a).begin(), Colliders(a).end(), b->GetId()) == 1 &&
            std::count(Colliders(b).begin(), Colliders(b).end(), a->GetId()) == 1;
        const bool contexts = COLLISIONSYSTEM()->IsColliderOf(a, b) && COLLISIONSYSTEM()->IsColliderOf(b, a);
        EXPECT_EQ(listed, contexts) << "lists and contexts agree";
        return listed && contexts;
    }
    // Registered as the game registers it, reading controller\colliderscan.
    ColliderScanController* Register()
    {
        AISYSTEM()->AddController("colliderscan", new ColliderScanController);
        return static_cast<ColliderScanController*>(AISYSTEM()->FindController("colliderscan"));
    }
};

TEST_F(ColliderScanTest, PairsLinkOnlyWhenEachWantsTheOther)
{
    Load();
    ColliderScanController* scan = Register();
    struct Case
    {
        const char* what;
        String typeA;
        STDvector<String> wantsA;
        String typeB;
        STDvector<String> wantsB;
        bool linked;
    };
    const Case cases[] = {
        {"both ways", "animal", {"staff", "visitor"}, "visitor", {"animal"}, true},
        {"only the animal wants", "animal", {"visitor"}, "visitor", {"staff"}, false},
        {"only the visitor wants", "animal", {}, "visitor", {"animal"}, false},
        {"case matters", "animal", {"Visitor"}, "visitor", {"animal"}, false},
        {"same type", "visitor", {"visitor"}, "visitor", {"visitor"}, true},
    };
    uint32 id = 0;
    int row = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each pair on its own stretch of ground, far from the others.
        const int x = 8 + 10 * (row % 5);
        // This has to come after x, because row moves on here. Pairs stand ten cells apart, beyond
        // the scan's three, and earlier actors stay in place, which is why the ids keep rising
        // across the rows.
        const int y = 8 + 20 * (row++ / 5);
        const GameObjectPtr a = PlaceActor(++id, At(x, y), c.typeA, c.wantsA);
        const GameObjectPtr b = PlaceActor(++id, At(x + 1, y), c.typeB, c.wantsB);
        scan->OnUpdate(a);
        EXPECT_EQ(c.linked, Linked(a, b));
        EXPECT_EQ(c.linked ? 1u : 0u, Colliders(a).size());
    }
}

TEST_F(ColliderScanTest, TheScanReachesThreeCells)
{
    Load();
    ColliderScanController* scan = Register();
    const GameObjectPtr a = PlaceActor(1, At(20, 20), "visitor", {"visitor"});
    const GameObjectPtr three = PlaceActor(2, At(23, 20), "visitor", {"visitor"});
    // Three cells off on both axes: the scan covers a square, not a circle.
    const GameObjectPtr corner = PlaceActor(3, At(17, 17), "visitor", {"visitor"});
    const GameObjectPtr four = PlaceActor(4, At(24, 20), "visitor", {"visitor"});
    scan->OnUpdate(a);
    EXPECT_TRUE(Linked(a, three));
    EXPECT_TRUE(Linked(a, corner));
    EXPECT_FALSE(Linked(a, four));
    EXPECT_EQ(Cell(20, 20), (a->GetVariable<int32, VAR_INT>(COLLIDERSCANCENTER)));

    // A one-cell move brings the fourth into the square; the incremental scan finds it,
    // after the pruning has dropped the others, more than maxrange 100 away.
    COLLISIONSYSTEM()->MoveObjectTo(a, At(21, 20));
    scan->OnUpdate(a);
    // The object at (23, 20) is now two cells away and still wanted, yet it is not linked again:
    // after a one-cell move the scan looks at the newly covered cells alone. Number 4 is beyond
    // maxrange as well, but it was linked after this update's pruning.
    EXPECT_EQ(STDvector<uint32>{4}, Colliders(a));
    EXPECT_TRUE(Linked(a, four));
}

TEST_F(ColliderScanTest, PruningUnlinksPairsBeyondMaxrangeOrOffTheMesh)
{
    Load();
    ColliderScanController* scan = Register();
    EXPECT_FLOAT_EQ(100.0f, scan->GetMaxRange()) << "no maxrange in the data";
    EXPECT_FLOAT_EQ(10000.0f, scan->GetMaxRangeSquared());
    struct Case
    {
        const char* what;
        float dx, dy;
        bool offMesh;
        bool kept;
    };
    // The range holds for each axis by itself and includes its limit: (100, 100) is about 141
    // apart in a straight line and is kept, while 101 on one axis unlinks. The negative offset
    // shows that the sign does not matter.
    const Case cases[] = {
        {"(100, 100) apart", 100.0f, 100.0f, false, true},
        {"(101, 0) apart", 101.0f, 0.0f, false, false},
        {"(0, -101) apart", 0.0f, -101.0f, false, false},
        {"off the mesh", 0.0f, 0.0f, true, false},
    };
    uint32 id = 0;
    int row = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const NiPoint3 at = At(10 + 12 * row++, 30);
        const GameObjectPtr a = PlaceActor(++id, at, "visitor", {"visitor"});
        const GameObjectPtr b = PlaceActor(++id, at, "visitor", {"visitor"});
        ColliderScanController::LinkPair(a, b);
        ASSERT_TRUE(Linked(a, b));
        // Both scanned where they stand, so that no fresh scan links them again.
        scan->OnUpdate(a);
        scan->OnUpdate(b);
        COLLISIONSYSTEM()->MoveObjectTo(b, NiPoint3(at.x + c.dx, at.y + c.dy, 0.0f));
        // A default position lies on no cell, so the pair has to part although both still stand at
        // the same point.
        if (c.offMesh)
            b->GetVariable<cPosition>(POSITION) = cPosition();
        // Either side's update unlinks both.
        scan->OnUpdate(c.kept ? a : b);
        EXPECT_EQ(c.kept, Linked(a, b));
        if (!c.kept)
        {
            EXPECT_TRUE(Colliders(a).empty());
            EXPECT_TRUE(Colliders(b).empty());
            EXPECT_FALSE(COLLISIONSYSTEM()->IsColliderOf(a, b));
        }
    }
}

TEST_F(ColliderScanTest, FarPairsAreUnlinkedWhereA32BitSquareWouldWrap)
{
    // 50,000 units apart: the square, 2.5e9, does not fit 32 bits.
    Load(1000);
    ColliderScanController* scan = Register();
    const GameObjectPtr a = PlaceActor(1, At(5, 5), "visitor", {"visitor"});
    const GameObjectPtr b = PlaceActor(2, At(5, 5), "visitor", {"visitor"});
    ColliderScanController::LinkPair(a, b);
    COLLISIONSYSTEM()->MoveObjectTo(b, At(55, 5));
    // Off the mesh the pair would be unlinked for that reason and the test would prove nothing
    // about the distance. In signed 32 bits, 2,500,000,000 would wrap to -1,794,967,296, which is
    // below the limit of 10,000 and would keep the pair.
    ASSERT_NE(-1, b->GetVariable<cPosition>(POSITION).cell);
    scan->OnUpdate(a);
    EXPECT_FALSE(Linked(a, b));
}

TEST_F(ColliderScanTest, ADestroyedPartnerIsDroppedAndLinkingTwiceKeepsOneEntry)
{
    Load();
    ColliderScanController* scan = Register();
    const GameObjectPtr a = PlaceActor(1, At(20, 20), "visitor", {"visitor"});
    const GameObjectPtr b = PlaceActor(2, At(21, 20), "visitor", {"visitor"});
    ColliderScanController::LinkPair(a, b);
    ColliderScanController::LinkPair(a, b);
    ColliderScanController::LinkPair(b, a);
    EXPECT_TRUE(Linked(a, b));

    // Without agents there is no context to ask: the lists alone must not grow.
    GameObjectPtr c = aitest::MakeObject(3);
    GameObjectPtr d = aitest::MakeObject(4);
    for (const GameObjectPtr& o : {c, d})
    {
        o->AddVariable<bool>("actor", true);
        o->AddVariable<STDvector<String>>("collisioncontextadd", STDvector<String>{"visitor"});
        o->AddVariable<STDvector<uint32>>("colliderlist", STDvector<uint32>());
    }
    ColliderScanController::LinkPair(c, d);
    ColliderScanController::LinkPair(c, d);
    EXPECT_EQ(STDvector<uint32>{4}, Colliders(c));
    EXPECT_EQ(STDvector<uint32>{3}, Colliders(d));

    COLLISIONSYSTEM()->RemoveObject(2);
    GameObjectManager::GetInstance()->RemoveObject(2);
    Colliders(a).push_back(999); // never existed
    Colliders(a).push_back(1);   // itself
    // One update has to clear three kinds of dead entry: a removed object, an id without an object
    // and the object's own id.
    scan->OnUpdate(a);
    EXPECT_TRUE(Colliders(a).empty());
}

TEST_F(ColliderScanTest, MaxrangeComesFromTheControllersEntry)
{
    // The entry's type is declared beside the terrain types, and both files must be written before
    // StartData reads them. Registering then replaces the default of 100, and the square follows:
    // 250 * 250 = 62,500.
    WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) + "maxrange = float\n");
    WriteData("controller/colliderscan.ini", "maxrange = 250\n");
    StartData();
    ColliderScanController* scan = Register();
    EXPECT_FLOAT_EQ(250.0f, scan->GetMaxRange());
    EXPECT_FLOAT_EQ(62500.0f, scan->GetMaxRangeSquared());
}
} // namespace colliderscantest
