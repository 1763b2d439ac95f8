/*
 * Checks how the collision world takes objects in, moves, turns and links them and lets them go,
 * and what it records when it refuses one. The fixture builds a small terrain, the cell partition
 * and the path engine mesh before each test and takes them down afterwards, while Make turns a
 * Spec into an object that a test then passes to AddObject. Results are read from the object's own
 * handles and variables, from the type contexts and shared obstacle sets, and from the cell lists.
 * Console and error output runs through ObjectsTestAdd into one shared list that SetUp empties.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEngineObstacleSet.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/iAgent.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace collisionobjectstest
{
namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Worked out at run time, because std::atan is not constexpr in the standard library: atan(1) is a
// quarter of pi.
const float kPi = 4.0f * std::atan(1.0f);

// What Make needs to build an object. Tests fill it with designated initializers, which must
// follow the order of declaration, so moving a field breaks the cases that name it. Left as it is,
// it describes an object that is neither actor nor obstacle and gets no agent.
struct Spec
{
    bool actor = false;
    bool obstacle = false;
    bool groundFixed = false;
    // The fractions are exact in binary and differ between the axes, so a test can tell the whole
    // part (400, 300) from the rest (0.5, 0.25) and x from y.
    NiPoint3 at = NiPoint3(400.5f, 300.25f, 0.0f);
    NiPoint3 dimension = NiPoint3(30.0f, 10.0f, 5.0f);
    float radius = -1.0f; // below -1: no COLLISIONRADIUS at all
    std::vector<String> contexts = {"visitor"};
};

// Console and error records while the test runs.
std::vector<std::string>& ObjectsTestRecords()
{
    // A function-local static, so that the free callback ObjectsTestAdd reaches the same list as
    // the tests. It outlives a single test, which is why SetUp clears it.
    static std::vector<std::string> s_records;
    return s_records;
}

// Free function because the listeners are built from a plain function pointer. Console and error
// listener both end here, so the records of the two stand in one list in order of arrival.
void ObjectsTestAdd(const WString& record)
{
    ObjectsTestRecords().push_back(std::string(ToNarrow(record)));
}

bool AnyRecordHas(const std::string& text)
{
    for (const std::string& record : ObjectsTestRecords())
        if (record.find(text) != std::string::npos)
            return true;
    return false;
}

// Largest |x| and |y| over a shape's corners.
std::pair<int, int> Extent(PathEngineShape* shape)
{
    // Starting from 0 gives {0, 0} for a shape without corners. For the default box with DIMENSION
    // (30, 10, 5) the result is {30, 10}, so DIMENSION holds half the side lengths.
    int ex = 0;
    int ey = 0;
    for (int32_t i = 0; i < shape->getNumberOfVertices(); ++i)
    {
        int32_t x = 0;
        int32_t y = 0;
        shape->getVertex(i, x, y);
        ex = std::max(ex, std::abs(x));
        ey = std::max(ey, std::abs(y));
    }
    return {ex, ey};
}

// An empty path that counts its own destruction, to prove that the world or the object gives a
// path back exactly once. destroy() ends in delete this, so an instance must come from new and
// must not be touched after SetPath has handed it over.
struct CountedPath : PathEnginePath
{
    explicit CountedPath(int& destroyed) : m_destroyed(destroyed) {}
    void destroy() override
    {
        ++m_destroyed;
        delete this;
    }
    std::int32_t size() override { return 0; }
    cPosition position(std::int32_t) override { return cPosition(); }
    std::uint32_t length() override { return 0; }
    // Refers to a counter in the test body, so the path has to be destroyed before that test
    // returns.
    int& m_destroyed;
};
} // namespace

// A 9 x 9-vertex terrain 800 units a side with its collision world.
class CollisionObjectsTest : public terraintest::TerrainTest
{
protected:
    // A failed ASSERT in here skips the test body, but TearDown still runs. The listeners go in
    // before the terrain and the mesh are made, so whatever those steps report is recorded too.
    void SetUp() override
    {
        TerrainTest::SetUp();
        ObjectsTestRecords().clear();
        ERROR()->SetConsoleLog(true);
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&ObjectsTestAdd));
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&ObjectsTestAdd));
        // Nine vertices span eight cells of 100, which gives the 800 units. LoadPathEngine below
        // is told the same tile count, vertex count and cell size, so that mesh and terrain cover
        // the same ground.
        ASSERT_TRUE(m_terrain->Init(1, 9, 100.0f, 1));
        ASSERT_TRUE(CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT}));
        m_world = COLLISIONSYSTEM();
        m_world->m_iLevelCount = 30;
        m_world->m_fMinLevel = 10.0f;
        m_world->m_fMaxLevel = 300.0f;
        m_world->m_iSettingA = 5;
        m_world->SetQueryLimit(15);
        ASSERT_TRUE(m_world->LoadPathEngine(1, 9, 100));
    }
    void TearDown() override
    {
        // Asks for the singleton instead of using m_world, which is still null when SetUp stopped
        // early. The world goes before the objects, so these have to survive the loss of their
        // agents and contexts.
        COLLISIONSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        CELLPARTITIONSYSTEM()->Destroy();
        ERROR()->SetConsoleListener(nullptr);
        ERROR()->SetErrorListener(nullptr);
        // Looked at after the world, the objects and the partition are gone, so a complaint made
        // during their release fails the test as well. The search is case-sensitive.
        for (const std::string& record : ObjectsTestRecords())
            EXPECT_EQ(record.find("pathengine"), std::string::npos) << record;
        TerrainTest::TearDown();
    }

    // Builds the object with its variables but does not enter it into the world; the test calls
    // AddObject itself, often after filling the collider list. The id must be free in the object
    // manager.
    static GameObjectPtr Make(uint32 id, const Spec& spec)
    {
        GameObjectPtr object = aitest::MakeObject(id);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", spec.at);
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0, 0, 0));
        object->AddVariable<NiPoint3>("dimension", spec.dimension);
        object->AddVariable<cPosition>("position", cPosition());
        object->AddVariable<float>("fineposx", 0.0f);
        object->AddVariable<float>("fineposy", 0.0f);
        object->AddVariable<bool>("actor", spec.actor);
        object->AddVariable<bool>("obstacle", spec.obstacle);
        object->AddVariable<bool>("groundfixed", spec.groundFixed);
        // The default of -1 still adds the variable, which lets a test tell a negative radius from
        // a missing one; -2 leaves it out.
        if (spec.radius >= -1.0f)
            object->AddVariable<float>("collisionradius", spec.radius);
        object->AddVariable<STDvector<String>>("collisioncontextadd",
                                               STDvector<String>(spec.contexts.begin(), spec.contexts.end()));
        object->AddVariable<STDvector<uint32>>("colliderlist", STDvector<uint32>());
        return object;
    }
    // Returns a reference, so a test can assign to the list. That alone links nothing: AddObject
    // reads the list and builds the links from it.
    static STDvector<uint32>& Colliders(const GameObjectPtr& object)
    {
        return object->GetVariable<STDvector<uint32>>(COLLIDERLIST);
    }
    // Passing true selects the type's B context, where movable obstacles and actors stand as
    // agents; false selects A. The type must be one the world knows, since the result is used at
    // once.
    bool InContextB(const GameObjectPtr& object, const char* type = "visitor")
    {
        return m_world->GetContext(type, GameObjectPtr(), true)->includes(object->m_pAgent);
    }
    // The shared set of a type holds the ground-fixed obstacles. An agent is expected in the set
    // or in context B, not in both.
    bool InSharedSet(const GameObjectPtr& object, const char* type = "visitor")
    {
        return m_world->GetObstacleSet(type)->includes(object->m_pAgent);
    }

    // Null until SetUp has fetched the singleton; not owned.
    CollisionSystemImpl* m_world = nullptr;
};

TEST_F(CollisionObjectsTest, EachKindOfObjectGetsItsShapeAndItsPlace)
{
    struct Case
    {
        const char* name;
        Spec spec;
        // Also tells the two kinds of shape apart: 8 corners for an octagon, 4 for the object's
        // own rectangle.
        int vertices; // 0: no agent
        std::pair<int, int> extent;
        bool contextB;
        bool sharedSet;
    };
    // A radius of 25 takes the size-20 octagon (k = 2); without COLLISIONRADIUS an actor uses
    // DIMENSION y. A negative radius is no radius: the obstacle gets its rectangle.
    const Case cases[] = {
        {"actor, radius 25", {.actor = true, .radius = 25.0f}, 8, {18, 18}, true, false},
        {"actor, DIMENSION y", {.actor = true, .radius = -2.0f}, 8, {9, 9}, true, false},
        {"movable obstacle", {.obstacle = true, .radius = 0.0f}, 4, {30, 10}, true, false},
        {"ground-fixed obstacle", {.obstacle = true, .groundFixed = true, .radius = 0.0f}, 4, {30, 10}, false, true},
        {"negative radius", {.obstacle = true, .radius = -1.0f}, 4, {30, 10}, true, false},
        {"huge radius", {.obstacle = true, .radius = 1e30f}, 8, {270, 270}, true, false},
        {"neither", {}, 0, {0, 0}, false, false},
    };
    // Raised before use, so the first case gets id 101, which the lookup after the loop relies on.
    uint32 id = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const GameObjectPtr object = Make(++id, c.spec);
        EXPECT_TRUE(m_world->AddObject(object));
        EXPECT_TRUE(m_world->IsObjectRegistered(object));
        // AddObject splits the translation: 400.5 and 300.25 become the whole position (400, 300),
        // with 0.5 and 0.25 kept in the fine parts. This holds for the object that is neither
        // actor nor obstacle too, so it is checked before the agentless case leaves the loop.
        const cPosition position = object->GetVariable<cPosition>(POSITION);
        EXPECT_EQ(position.x, 400);
        EXPECT_EQ(position.y, 300);
        EXPECT_FLOAT_EQ(object->GetVariable<float>(FINEPOSY), 0.25f);
        if (c.vertices == 0)
        {
            EXPECT_EQ(object->m_pAgent, nullptr);
            continue;
        }
        ASSERT_NE(object->m_pAgent, nullptr);
        // The user data is the way back from an agent to its object.
        EXPECT_EQ(object->m_pAgent->getUserData(), id);
        EXPECT_EQ(object->m_pAgent->getPosition(), position);
        EXPECT_EQ(object->m_pAgent->getShape()->getNumberOfVertices(), c.vertices);
        EXPECT_EQ(Extent(object->m_pAgent->getShape()), c.extent);
        EXPECT_EQ(InContextB(object), c.contextB);
        EXPECT_EQ(InSharedSet(object), c.sharedSet);
        EXPECT_FALSE(m_world->GetContext("visitor", GameObjectPtr(), false)->includes(object->m_pAgent)) << "A sees the set only";
        // A private context belongs to actors alone; obstacles have none to query in.
        EXPECT_EQ(object->m_pCollisionContext != nullptr, c.spec.actor);
        // Rectangles are built for one object and owned by it. An octagon leaves m_pOwnShape null,
        // so nothing may expect to find an actor's shape there.
        EXPECT_EQ(object->m_pOwnShape != nullptr, c.vertices == 4);

        // A second AddObject must refuse without replacing the agent, so the pointer is kept for
        // comparison.
        iAgent* agent = object->m_pAgent;
        EXPECT_FALSE(m_world->AddObject(object)) << "already registered";
        EXPECT_EQ(object->m_pAgent, agent);
    }
    GameObjectPtr actor;
    GameObjectManager::GetInstance()->GetObject(101, &actor);
    EXPECT_NEAR(actor->m_fOuterRadius, 28.56f, 0.01f);
}

// One object of each storage kind, a fixed one in the shared set and an actor in context B, so
// that both ways out are covered.
TEST_F(CollisionObjectsTest, RemovingGivesEverythingBack)
{
    const GameObjectPtr fixed = Make(7, {.obstacle = true, .groundFixed = true, .radius = 0.0f});
    const GameObjectPtr actor = Make(8, {.actor = true, .radius = 25.0f});
    ASSERT_TRUE(m_world->AddObject(fixed));
    ASSERT_TRUE(m_world->AddObject(actor));
    int paths = 0;
    // The actor takes the path over, and leaving the world has to destroy it; the counter must
    // read 1 afterwards, neither 0 nor 2.
    actor->SetPath(new CountedPath(paths));
    PathEngineObstacleSet* set = m_world->GetObstacleSet("visitor");
    EXPECT_TRUE(set->includes(fixed->m_pAgent));

    EXPECT_TRUE(m_world->RemoveObject(7));
    EXPECT_TRUE(m_world->RemoveObject(8));
    for (const GameObjectPtr& object : {fixed, actor})
    {
        EXPECT_FALSE(m_world->IsObjectRegistered(object));
        EXPECT_EQ(object->m_pAgent, nullptr);
        EXPECT_EQ(object->m_pOwnShape, nullptr);
        EXPECT_EQ(object->m_pCollisionContext, nullptr);
    }
    EXPECT_EQ(paths, 1);
    EXPECT_EQ(m_world->GetContext("visitor", GameObjectPtr(), true)->getNumberOfAgents(), 0);
    // The object still exists in the manager here, so the refusal comes from the missing
    // registration; the next line covers an id that has no object at all.
    EXPECT_FALSE(m_world->RemoveObject(8)) << "no longer registered";
    EXPECT_FALSE(m_world->RemoveObject(999)) << "no such object";
}

TEST_F(CollisionObjectsTest, AnObjectGoneFromTheManagerLeavesTheWorldAndItsIdCanBeTakenAgain)
{
    // Held elsewhere, its agent would otherwise stay an obstacle; destroyed, only the
    // partition still names it.
    for (const bool heldElsewhere : {true, false})
    {
        SCOPED_TRACE(heldElsewhere ? "held elsewhere" : "destroyed");
        GameObjectManager* manager = GameObjectManager::GetInstance();
        // Not const, because the second pass drops these two pointers to let the objects die.
        GameObjectPtr obstacle = Make(5, {.obstacle = true, .radius = 0.0f});
        GameObjectPtr actor = Make(6, {.actor = true, .at = NiPoint3(200, 200, 0), .radius = 25.0f});
        const GameObjectPtr other = Make(7, {.actor = true, .at = NiPoint3(600, 600, 0), .radius = 25.0f});
        // The actor lists 7, and the loop below adds the other actor first, so that its private
        // context exists when the link is made.
        Colliders(actor) = {7};
        for (const GameObjectPtr& object : {other, obstacle, actor})
            ASSERT_TRUE(m_world->AddObject(object));
        ASSERT_TRUE(m_world->IsColliderOf(other, actor));
        ASSERT_FALSE(CELLPARTITIONSYSTEM()->GetFootprint(5).empty());
        const iAgent* obstacleAgent = obstacle->m_pAgent;

        // Taken out of the manager only. The world is not told and still holds agents, links and
        // cell entries for both ids.
        for (const uint32 id : {5u, 6u})
            manager->RemoveObject(id);
        if (!heldElsewhere)
        {
            obstacle = nullptr;
            actor = nullptr;
        }
        // False because the manager no longer knows the id, yet the call still has to clear what
        // the world kept under it; the checks that follow look for leftovers.
        EXPECT_FALSE(m_world->RemoveObject(5));
        EXPECT_FALSE(m_world->RemoveObject(6));
        EXPECT_TRUE(CELLPARTITIONSYSTEM()->GetFootprint(5).empty());
        // Goes through all cells and not just the old footprint, since an entry left in any cell
        // would later be taken for the new owner of the id.
        for (int32 cell = 0; cell < CELLPARTITIONSYSTEM()->GetCellCount(); ++cell)
            for (const uint32 id : {5u, 6u})
            {
                EXPECT_FALSE(CCellPartitionSystemImpl::Holds(CELLPARTITIONSYSTEM()->GetCellObjects(cell), id)) << cell;
                EXPECT_FALSE(CCellPartitionSystemImpl::Holds(CELLPARTITIONSYSTEM()->GetCellObstacles(cell), id)) << cell;
            }
        PathEngineContext* contextB = m_world->GetContext("visitor", GameObjectPtr(), true);
        EXPECT_EQ(contextB->getNumberOfAgents(), 1) << "only the other actor's agent";
        // The dead actor must vanish from both sides of the link: its agent from the other's
        // private context and its id from the other's list.
        EXPECT_EQ(other->m_pCollisionContext->getNumberOfAgents(), 0);
        EXPECT_TRUE(Colliders(other).empty());
        if (heldElsewhere)
        {
            EXPECT_FALSE(contextB->includes(obstacle->m_pAgent));
            EXPECT_EQ(obstacle->m_pAgent, obstacleAgent) << "the object still owns its handles";
        }

        // New objects under the same ids enter where they stand.
        const GameObjectPtr reused = Make(5, {.obstacle = true, .at = NiPoint3(300.5f, 500.5f, 0), .radius = 0.0f});
        const GameObjectPtr reusedActor = Make(6, {.actor = true, .radius = 25.0f});
        EXPECT_TRUE(m_world->AddObject(reused));
        EXPECT_TRUE(m_world->AddObject(reusedActor));
        EXPECT_TRUE(m_world->IsObjectRegistered(reused));
        EXPECT_TRUE(m_world->IsObjectRegistered(reusedActor));
        const int32 cell = CELLPARTITIONSYSTEM()->GetCellIndex(300.5f, 500.5f);
        EXPECT_TRUE(CCellPartitionSystemImpl::Holds(CELLPARTITIONSYSTEM()->GetCellObstacles(cell), 5));
        EXPECT_TRUE(contextB->includes(reused->m_pAgent));

        // Clears the ids in world and manager, in that order because RemoveObject needs the
        // manager to find the object. The second pass then makes 5, 6 and 7 again.
        for (const uint32 id : {5u, 6u, 7u})
        {
            m_world->RemoveObject(id);
            manager->RemoveObject(id);
        }
        EXPECT_EQ(contextB->getNumberOfAgents(), 0);
    }
}

TEST_F(CollisionObjectsTest, GroundFixingMovesTheAgentBetweenTheContextsAndTheSharedSets)
{
    // The unknown type "nosuch" is passed over and does not stop the two known ones from being
    // served.
    const GameObjectPtr crate = Make(7, {.obstacle = true, .radius = 0.0f, .contexts = {"visitor", "animal", "nosuch"}});
    ASSERT_TRUE(m_world->AddObject(crate));
    EXPECT_TRUE(InContextB(crate, "animal"));
    m_world->SetGroundFixed(crate);
    EXPECT_TRUE(crate->GetVariable<bool>(GROUNDFIXED));
    for (const char* type : {"visitor", "animal"})
    {
        EXPECT_FALSE(InContextB(crate, type)) << type;
        EXPECT_TRUE(InSharedSet(crate, type)) << type;
    }
    // The world has a "staff" type, but the crate does not list it, so fixing the crate must leave
    // that set alone.
    EXPECT_FALSE(InSharedSet(crate, "staff")) << "only the named types";
    m_world->ClearGroundFixed(crate);
    EXPECT_FALSE(crate->GetVariable<bool>(GROUNDFIXED));
    EXPECT_TRUE(InContextB(crate, "animal"));
    EXPECT_FALSE(InSharedSet(crate, "animal"));
}

TEST_F(CollisionObjectsTest, TurningAnObstacleRebuildsItsShapeAndFootprint)
{
    for (const bool groundFixed : {false, true})
    {
        SCOPED_TRACE(groundFixed);
        // A different id for each pass, because the first crate leaves the world at the end of its
        // pass but not the manager.
        const uint32 id = groundFixed ? 8 : 7;
        const GameObjectPtr crate =
            Make(id, {.obstacle = true, .groundFixed = groundFixed, .dimension = NiPoint3(300, 20, 5), .radius = 0.0f});
        ASSERT_TRUE(m_world->AddObject(crate));
        // Good for comparison only until the heading changes; the turn replaces the shape.
        PathEngineShape* before = crate->m_pOwnShape;
        m_world->SetObjectRotation(crate, 0.0f);
        EXPECT_EQ(crate->m_pOwnShape, before) << "the same heading changes nothing";

        // The heading passed is -3/2 pi, about -4.71, and the stored one must be the same
        // direction brought back to pi/2, about 1.57.
        m_world->SetObjectRotation(crate, kPi / 2.0f - 2.0f * kPi);
        EXPECT_NEAR(crate->GetVariable<NiPoint3>(ROTATION).z, kPi / 2.0f, 1e-5f);
        ASSERT_NE(crate->m_pAgent, nullptr);
        EXPECT_EQ(crate->m_pAgent->getShape(), crate->m_pOwnShape);
        // A quarter turn swaps the half lengths, 300 by 20 becoming 20 by 300.
        EXPECT_EQ(Extent(crate->m_pOwnShape), (std::pair<int, int>(20, 300)));
        // Turning replaces the agent's shape, so the crate has to come back to the place it had:
        // the shared set if fixed, context B if not.
        EXPECT_EQ(crate->GetVariable<bool>(GROUNDFIXED), groundFixed);
        EXPECT_EQ(InSharedSet(crate), groundFixed);
        EXPECT_EQ(InContextB(crate), !groundFixed);

        // The footprint now runs along y: no cell three columns off the centre holds it.
        const STDvector<int32>& footprint = CELLPARTITIONSYSTEM()->GetFootprint(id);
        for (int32 cell = 0; cell < CELLPARTITIONSYSTEM()->GetCellCount(); ++cell)
        {
            // The cell lists and the footprint must agree both ways: a cell outside the footprint
            // that still lists the crate fails just like a footprint cell that does not.
            const bool filed = CCellPartitionSystemImpl::Holds(CELLPARTITIONSYSTEM()->GetCellObstacles(cell), id);
            EXPECT_EQ(filed, std::find(footprint.begin(), footprint.end(), cell) != footprint.end()) << cell;
            // cell % 9 is the column, and the centre at x = 400.5 lies in column 4, so columns 0,
            // 1, 7 and 8 must be free. Before the turn the crate reached from about x = 100 to
            // 700, so leftovers would show up in these columns.
            if (std::abs(cell % 9 - 4) >= 3)
            {
                EXPECT_FALSE(filed) << cell;
            }
        }
        m_world->RemoveObject(id);
    }
}

TEST_F(CollisionObjectsTest, MovingSplitsThePointAndCarriesAgentAndCell)
{
    const GameObjectPtr actor = Make(7, {.actor = true, .radius = 25.0f});
    ASSERT_TRUE(m_world->AddObject(actor));
    EXPECT_TRUE(m_world->MoveObjectTo(actor, NiPoint3(110.25f, 620.75f, 3.0f)));
    const cPosition position = actor->GetVariable<cPosition>(POSITION);
    EXPECT_EQ(position.x, 110);
    EXPECT_EQ(position.y, 620);
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(FINEPOSX), 0.25f);
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(FINEPOSY), 0.75f);
    EXPECT_EQ(actor->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(110.25f, 620.75f, 3.0f));
    EXPECT_EQ(actor->m_pAgent->getPosition(), position);
    EXPECT_EQ((actor->GetVariable<int32, VAR_INT>(CELL)), CELLPARTITIONSYSTEM()->GetCellIndex(110.25f, 620.75f));

    // The stored values again: true, the path goes, the agent stays where it was put.
    int paths = 0;
    actor->SetPath(new CountedPath(paths));
    // The agent is moved behind the world's back. If setting the stored position again moved the
    // agent as well, it would jump away from here and the check below would notice.
    const cPosition elsewhere = m_world->GetPositionAt(50, 50);
    actor->m_pAgent->moveTo(elsewhere);
    EXPECT_TRUE(m_world->SetObjectPosition(actor, position, 0.25f, 0.75f));
    // An unchanged position still ends the current path.
    EXPECT_EQ(paths, 1);
    EXPECT_EQ(actor->m_pAgent->getPosition(), elsewhere);

    // Points with no mesh position change nothing.
    for (const float bad : {kNaN, kInf, 3e9f})
    {
        EXPECT_FALSE(m_world->MoveObjectTo(actor, NiPoint3(bad, 10.0f, 0.0f)));
        EXPECT_EQ(actor->GetVariable<cPosition>(POSITION), position);
    }
    // Off the mesh the object keeps its agent where it was.
    EXPECT_TRUE(m_world->MoveObjectTo(actor, NiPoint3(-50.5f, 10.0f, 0.0f)));
    EXPECT_EQ(actor->GetVariable<cPosition>(POSITION).cell, -1);
    EXPECT_EQ(actor->m_pAgent->getPosition(), elsewhere);
}

TEST_F(CollisionObjectsTest, PrivateContextsHoldTheListedActorsBothWays)
{
    const GameObjectPtr a = Make(1, {.actor = true, .radius = 25.0f});
    const GameObjectPtr b = Make(2, {.actor = true, .at = NiPoint3(200, 200, 0), .radius = 25.0f});
    const GameObjectPtr post = Make(3, {.obstacle = true, .radius = 0.0f});
    // b goes in first, so its private context is there when a links to it.
    ASSERT_TRUE(m_world->AddObject(b));
    ASSERT_TRUE(m_world->AddObject(post));
    // Itself, a dead id, an obstacle and a repeat drop out; b is linked once.
    Colliders(a) = {2, 1, 999, 3, 2};
    ASSERT_TRUE(m_world->AddObject(a));
    EXPECT_EQ(Colliders(a), (STDvector<uint32>{2}));
    // The link is mutual: b listed nobody, and a's entry writes 1 into b's list.
    EXPECT_EQ(Colliders(b), (STDvector<uint32>{1}));
    EXPECT_TRUE(m_world->IsColliderOf(a, b));
    EXPECT_TRUE(m_world->IsColliderOf(b, a));
    EXPECT_FALSE(m_world->IsColliderOf(a, post));

    // Out and in again while b still lists a: each list names the other once.
    m_world->RemoveObject(1);
    // Leaving clears the other side, both the id in b's list and the agent in b's context.
    EXPECT_TRUE(Colliders(b).empty());
    EXPECT_EQ(b->m_pCollisionContext->getNumberOfAgents(), 0);
    // Both lists are filled by hand, which makes each side name the other before the link is
    // built. Adding without a look for duplicates would leave {1, 1} in b's list.
    Colliders(a) = {2};
    Colliders(b) = {1};
    ASSERT_TRUE(m_world->AddObject(a));
    EXPECT_EQ(Colliders(a), (STDvector<uint32>{2}));
    EXPECT_EQ(Colliders(b), (STDvector<uint32>{1}));
    EXPECT_TRUE(m_world->IsColliderOf(a, b));
    EXPECT_TRUE(m_world->IsColliderOf(b, a));

    // One call undoes both directions.
    m_world->UnlinkColliders(a, b);
    EXPECT_FALSE(m_world->IsColliderOf(a, b));
    EXPECT_FALSE(m_world->IsColliderOf(b, a));
}

TEST_F(CollisionObjectsTest, QueriesRunInTheTypesContextOrTheActorsOwnWithThatTypesObstacles)
{
    const GameObjectPtr a = Make(1, {.actor = true, .radius = 25.0f});
    const GameObjectPtr b = Make(2, {.actor = true, .at = NiPoint3(200, 200, 0), .radius = 25.0f});
    const GameObjectPtr post = Make(3, {.obstacle = true, .radius = 0.0f});
    ASSERT_TRUE(m_world->AddObject(b));
    ASSERT_TRUE(m_world->AddObject(post));
    Colliders(a) = {2};
    ASSERT_TRUE(m_world->AddObject(a));
    PathEngineContext* own = a->m_pCollisionContext;
    ASSERT_NE(own, nullptr);

    EXPECT_EQ(m_world->GetQueryContext("staff", a, false), m_world->GetContext("staff", a, false));
    // The type's own context does not depend on the actor passed in: with a or with no object it
    // is the same one.
    EXPECT_EQ(m_world->GetQueryContext("staff", GameObjectPtr(), false), m_world->GetContext("staff", a, false));
    // The queried type's set replaces the last one and is not added twice; the colliders stay.
    for (const char* type : {"visitor", "visitor", "staff"})
    {
        ASSERT_EQ(m_world->GetQueryContext(type, a, true), own) << type;
        ASSERT_EQ(own->getNumberOfObstacleSets(), 1) << type;
        EXPECT_EQ(own->getObstacleSet(0), m_world->GetObstacleSet(type)) << type;
        EXPECT_TRUE(own->includes(b->m_pAgent)) << type;
    }

    struct Case
    {
        const char* name;
        GameObjectPtr object;
        bool own;
    };
    // Null in all of these: an empty or unknown type, with or without the private context, an
    // obstacle, which has no private context, and no object at all.
    for (const Case& c : {Case{"", a, true}, Case{"", a, false}, Case{"nosuchtype", a, true},
                          Case{"nosuchtype", a, false}, Case{"visitor", post, true},
                          Case{"visitor", GameObjectPtr(), true}})
        EXPECT_EQ(m_world->GetQueryContext(c.name, c.object, c.own), nullptr) << c.name << ' ' << c.own;
    // The failed queries must not have touched the private context, which still carries the set of
    // the last good one.
    EXPECT_EQ(own->getObstacleSet(0), m_world->GetObstacleSet("staff"));

    // Leaving and a second load with the set still in the private context.
    EXPECT_TRUE(m_world->RemoveObject(1));
    ASSERT_TRUE(m_world->AddObject(a));
    ASSERT_NE(m_world->GetQueryContext("visitor", a, true), nullptr);
    ASSERT_TRUE(m_world->LoadPathEngine(1, 9, 100));
    // The second load takes the private context away, and a query for it then gives null instead
    // of falling back to the type's context.
    EXPECT_EQ(a->m_pCollisionContext, nullptr);
    EXPECT_EQ(m_world->GetQueryContext("visitor", a, true), nullptr);
}

TEST_F(CollisionObjectsTest, RefusalsAreRecordedAndLeaveNoAgent)
{
    struct Case
    {
        const char* name;
        Spec spec;
        // What AddObject returns and whether the object is registered afterwards are separate
        // answers. A zero DIMENSION returns false but leaves the object registered, while a place
        // far off the mesh returns true and leaves it out.
        bool result;
        bool registered;
        // Null also means that the case ends with an agent; a case with a record must end without
        // one.
        const char* record; // null: none expected
    };
    const Case cases[] = {
        {"zero dimension", {.actor = true, .dimension = NiPoint3(0, 10, 1)}, false, true,
         "dimension ob bounding box is zero for gameobject (props/thing)"},
        {"dimension no number", {.obstacle = true, .dimension = NiPoint3(kNaN, 10, 1)}, false, false,
         "dimension ob bounding box is zero"},
        {"thinner than a unit", {.obstacle = true, .dimension = NiPoint3(0.5f, 10, 1), .radius = 0.0f}, false, true,
         "gameobject (props/thing) got no bounding volume"},
        {"translation no number", {.actor = true, .at = NiPoint3(kNaN, 10, 0)}, true, false,
         "gameobject (props/thing) has no position on the mesh"},
        {"translation infinite", {.obstacle = true, .at = NiPoint3(kInf, kInf, 0)}, true, false,
         "has no position on the mesh"},
        {"far off the mesh", {.obstacle = true, .at = NiPoint3(-1e6f, 400, 0)}, true, false,
         "has no position on the mesh"},
        {"off the mesh but near", {.actor = true, .at = NiPoint3(-20, 400, 0), .radius = 25.0f}, true, true, nullptr},
        {"unknown context type", {.actor = true, .radius = 25.0f, .contexts = {"nosuch", ""}}, true, true, nullptr},
    };
    uint32 id = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a record of an earlier case cannot satisfy the search.
        ObjectsTestRecords().clear();
        const GameObjectPtr object = Make(++id, c.spec);
        EXPECT_EQ(m_world->AddObject(object), c.result);
        EXPECT_EQ(m_world->IsObjectRegistered(object), c.registered);
        EXPECT_EQ(object->m_pAgent != nullptr, c.record == nullptr);
        if (c.record)
            EXPECT_TRUE(AnyRecordHas(c.record)) << (ObjectsTestRecords().empty() ? "" : ObjectsTestRecords().back());
        else
            EXPECT_TRUE(ObjectsTestRecords().empty());
    }

    // A missing DIMENSION is refused without a record.
    const GameObjectPtr bare = aitest::MakeObject(300);
    bare->AddVariable<int32, VAR_INT>("cell", -1);
    bare->AddVariable<NiPoint3>("translation", NiPoint3(100, 100, 0));
    bare->AddVariable<bool>("obstacle", true);
    ObjectsTestRecords().clear();
    EXPECT_FALSE(m_world->AddObject(bare));
    EXPECT_TRUE(ObjectsTestRecords().empty());

    // No octagon to give.
    m_world->m_iLevelCount = 1;
    EXPECT_FALSE(m_world->AddObject(Make(301, {.actor = true, .radius = 25.0f})));
    EXPECT_TRUE(AnyRecordHas("no symmetric shape found for gameobject (props/thing)"));
    EXPECT_TRUE(AnyRecordHas("LINE: 2748"));
    m_world->m_iLevelCount = 30;
}

TEST_F(CollisionObjectsTest, WithoutAMeshAnEntryIsToldOnce)
{
    // A location whose ground is not made yet takes every obstacle off the world; one record
    // of each entry says so, not one of each object.
    m_world->ReleasePathEngine();
    ObjectsTestRecords().clear();
    // Five objects of the same entry, so one record for each object would give five.
    for (uint32 id = 400; id < 405; ++id)
    {
        const GameObjectPtr object = Make(id, {.obstacle = true});
        // Returns true although nothing was entered: without a mesh an obstacle is left out and
        // not treated as a failure.
        EXPECT_TRUE(m_world->AddObject(object));
        EXPECT_FALSE(m_world->IsObjectRegistered(object));
    }
    // Fatal on purpose, because the next check indexes the list.
    ASSERT_EQ(ObjectsTestRecords().size(), 1u);
    EXPECT_NE(ObjectsTestRecords()[0].find("gameobject (props/thing) has no position, there is no mesh"),
              std::string::npos)
        << ObjectsTestRecords()[0];
}

// Entries taking turns (a room's crates and lamps): each is still told once, the first time.
TEST_F(CollisionObjectsTest, WithoutAMeshEntriesTakingTurnsAreEachToldOnce)
{
    m_world->ReleasePathEngine();
    ObjectsTestRecords().clear();
    // The entries alternate, so remembering just the entry told last would produce five records
    // instead of two.
    const char16_t* const names[] = {u"turncrate", u"turnlamp", u"turncrate", u"turnlamp", u"turncrate"};
    uint32 id = 420;
    for (const char16_t* name : names)
    {
        // Made by hand, because Make gives no choice of entry name. The second argument comes
        // first in the record, as in (turns/turncrate).
        GameObjectPtr object(GameObject::New(name, u"turns", false));
        object->SetId(id++);
        GameObjectManager::GetInstance()->AddObject(object);
        // No DIMENSION here: the missing mesh ends the entry before the size is asked for.
        object->AddVariable<NiPoint3>("translation", NiPoint3(100, 100, 0));
        object->AddVariable<cPosition>("position", cPosition());
        object->AddVariable<bool>("obstacle", true);
        EXPECT_TRUE(m_world->AddObject(object));
    }
    ASSERT_EQ(ObjectsTestRecords().size(), 2u);
    EXPECT_NE(ObjectsTestRecords()[0].find("(turns/turncrate) has no position"), std::string::npos)
        << ObjectsTestRecords()[0];
    EXPECT_NE(ObjectsTestRecords()[1].find("(turns/turnlamp) has no position"), std::string::npos)
        << ObjectsTestRecords()[1];
}

TEST_F(CollisionObjectsTest, ObjectsOutliveTheirWorld)
{
    const GameObjectPtr a = Make(1, {.actor = true, .radius = 25.0f});
    const GameObjectPtr b = Make(2, {.actor = true, .at = NiPoint3(200, 200, 0), .radius = 25.0f});
    const GameObjectPtr fixed = Make(3, {.obstacle = true, .groundFixed = true, .radius = 0.0f});
    Colliders(a) = {2};
    // b comes before a, so the listed collider is already in the world when a enters.
    for (const GameObjectPtr& object : {b, a, fixed})
        ASSERT_TRUE(m_world->AddObject(object));
    int paths = 0;
    a->SetPath(new CountedPath(paths));

    // A second load gives every handle back and lets the objects in again.
    ASSERT_TRUE(m_world->LoadPathEngine(1, 9, 100));
    EXPECT_EQ(paths, 1);
    for (const GameObjectPtr& object : {a, b, fixed})
    {
        EXPECT_EQ(object->m_pAgent, nullptr);
        EXPECT_FALSE(m_world->IsObjectRegistered(object));
        // False, since the load has already dropped the registration even though the manager still
        // knows the id.
        EXPECT_FALSE(m_world->RemoveObject(object->GetId()));
        EXPECT_TRUE(m_world->AddObject(object));
        EXPECT_NE(object->m_pAgent, nullptr);
    }
    EXPECT_TRUE(InSharedSet(fixed));
    // In the loop above a went in ahead of b. It is taken out, given its list afresh and added
    // with b present, to show that links work in the new world.
    m_world->RemoveObject(1);
    Colliders(a) = {2};
    ASSERT_TRUE(m_world->AddObject(a));
    EXPECT_TRUE(m_world->IsColliderOf(b, a));

    // Shutdown with the objects still in the world; they die afterwards (TearDown).
    m_world->ReleasePathEngine();
    EXPECT_EQ(a->m_pAgent, nullptr);
    EXPECT_EQ(fixed->m_pOwnShape, nullptr);
    // The actor gets false here, while the obstacles in WithoutAMeshAnEntryIsToldOnce get true.
    EXPECT_FALSE(m_world->AddObject(a)) << "no mesh";
    EXPECT_EQ(a->m_pAgent, nullptr);
}
} // namespace collisionobjectstest
