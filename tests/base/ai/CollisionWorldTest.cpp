// The collision world: its load and release on the path-finding library, positions, shapes
// and contexts, the timer's walk over the vertices, and the seven terrain cell kinds on the
// fixture ground of CollisionFixture.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/cErrorHandler.h"
#include "base/ai/cPartitionedSquare.h"
#include "base/ai/cPathQueryCallBack.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEngineRoot.h"
#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iMesh.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/base/ai/CellTemplateSupport.h"
#include "tests/base/ai/CollisionFixture.h"
#include "tests/base/ai/PathEngineWrapper.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "support/ObjectHostDouble.h"

namespace collisionworldtest
{
namespace
{
constexpr float kWorldPi = 3.14159265358979323846f;
using Kind = CollisionSystemImpl::CellKind;

// Collects error and console records as "LINE: text" of the record.
class RecordCapture
{
public:
    // The lists are static because the listeners are plain functions without an object, so they
    // are emptied for each new capture. Use one capture at a time: two would share the lists, and
    // the first to go would remove the listeners of both.
    RecordCapture()
    {
        Lines().clear();
        ErrorLines().clear();
        // Error records go through AddError into both lists, console records into Lines alone.
        // Lines therefore holds the full sequence and ErrorLines the grave part of it.
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddError));
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&Add));
    }
    ~RecordCapture()
    {
        ERROR()->SetErrorListener(nullptr);
        ERROR()->SetConsoleListener(nullptr);
    }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    // The records made at error level, which end a running game.
    static std::vector<std::string>& ErrorLines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    bool Has(const std::string& part) const
    {
        for (const std::string& line : Lines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    static void Add(const WString& record) { Lines().push_back(std::string(ToNarrow(record))); }
    static void AddError(const WString& record)
    {
        // Add runs first, so the last line is this very record and both lists hold the same text.
        Add(record);
        ErrorLines().push_back(Lines().back());
    }
};

using celltemplatetest::CollisionSurfaceRoles;
using celltemplatetest::DeclareCellVariables;

// Appended to the terrain's type declarations, so that the two keys used in the cell template
// files have a type when the data is read.
constexpr const char* kCellTypes = "collisioncontextadd = string_vector\nsize = vec3float\n";
} // namespace

// A square cut into n x n smaller ones, here n = 2, gives 2 x 2 x 2 = 8 triangles over 3 x 3 = 9
// vertices.
TEST(CollisionWorldParts, PartitionedSquareSplitsEachSquareIntoTwoTriangles)
{
    const cPartitionedSquare square(0, 0, 10, 2);
    EXPECT_EQ(8, square.FaceCount());
    EXPECT_EQ(9, square.VertexCount());
    // Face, then its three vertices: odd faces b, b + 1, b + n + 2; even b, b + n + 2, b + n + 1.
    const int faces[][4] = {{0, 0, 4, 3}, {1, 0, 1, 4}, {2, 1, 5, 4}, {3, 1, 2, 5},
                            {4, 3, 7, 6}, {5, 3, 4, 7}, {6, 4, 8, 7}, {7, 4, 5, 8}};
    // b is the first vertex of a small square. Face 0 has b = 0 and gives 0, 4, 3. Face 4 has b =
    // 3 and gives 3, 7, 6; b skips 2, the last vertex of its column, where no square starts.
    for (const auto& face : faces)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(face[k + 1], square.FaceVertexIndex(face[0], k)) << face[0] << " " << k;
    // Vertices run in columns: x from the column, y from the place in it.
    EXPECT_EQ(10, square.VertexX(4));
    // Vertex 4 is place 1 of column 1, so (10, 10); vertex 6 is place 0 of column 2, so (20, 0).
    EXPECT_EQ(10, square.VertexY(4));
    EXPECT_EQ(20, square.VertexX(6));
    EXPECT_EQ(0, square.VertexY(6));
    EXPECT_EQ(-1, square.FaceAttribute(3, 0));
}

// A countdown of 15 lets 14 questions pass and abandons at the 15th. After that it is used up and
// acts like 0, which sets no limit, so it has to be set again for each limited search.
TEST(CollisionWorldParts, QueryCountdownAbandonsAtItsLastQuestion)
{
    cPathQueryCallBack callBack;
    callBack.m_iFrequency = 5;
    EXPECT_EQ(5, callBack.QueryFrequency());
    EXPECT_FALSE(callBack.QueryAbort()) << "countdown 0 never abandons";
    callBack.m_iCountdown = 15;
    for (int question = 1; question < 15; ++question)
        EXPECT_FALSE(callBack.QueryAbort()) << question;
    EXPECT_TRUE(callBack.QueryAbort());
    EXPECT_FALSE(callBack.QueryAbort()) << "spent";
}

TEST(CollisionWorldParts, LibraryReportsBecomeRecordsOfTheHeader)
{
    RecordCapture records;
    cErrorHandler handler;
    // Names and values alternate and a null ends the list. The record joins the pairs without a
    // separator, hence "bname" in the expected text.
    const char* const attributes[] = {"a", "b", "c", "d", nullptr};
    EXPECT_EQ(0, handler.handle("NonFatal", "bad", attributes));
    // A report without attributes passes null for the list, which has to be accepted.
    EXPECT_EQ(0, handler.handle("Assertion", "odd", nullptr));
    // Stops before the two lines are indexed if one is missing.
    ASSERT_EQ(2u, RecordCapture::Lines().size());
    EXPECT_EQ("FILE: \"Source\\CollisionSystemImpl.h\", LINE: 83, COMMENT: "
              "\"pathengine error:NonFatal;bad;name=a;value=bname=c;value=d\"",
              RecordCapture::Lines()[0]);
    EXPECT_EQ(
        "FILE: \"Source\\CollisionSystemImpl.h\", LINE: 79, COMMENT: \"pathengine assertion:Assertion;odd;\"",
        RecordCapture::Lines()[1]);
    // What the library survives (damaged data) is a console record; only the rest end the game.
    EXPECT_TRUE(RecordCapture::ErrorLines().empty());
    // The same header line as the non-fatal report, yet this one is made at error level; the kind
    // of the report decides between the two.
    EXPECT_EQ(0, handler.handle("Fatal", "worse", nullptr));
    EXPECT_EQ(RecordCapture::ErrorLines(),
              std::vector<std::string>{"FILE: \"Source\\CollisionSystemImpl.h\", LINE: 83, COMMENT: "
                                       "\"pathengine error:Fatal;worse;\""});
}

// Cell -1 means off the mesh. Two such positions are equal without a look at x and y, one on and
// one off are different, and two on the mesh must agree in place.
TEST(CollisionWorldParts, PositionsOffTheMeshAreEqualWhateverTheirPlace)
{
    struct Case
    {
        cPosition a, b;
        bool equal;
    };
    const Case cases[] = {
        {{5, 7, -1}, {1, 2, -1}, true},
        {{5, 7, 3}, {5, 7, 3}, true},
        {{5, 7, 3}, {5, 8, 3}, false},
        {{5, 7, 3}, {5, 7, -1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.equal, CollisionSystemImpl::PositionsEqual(c.a, c.b)) << c.a.x << "," << c.b.y;
}

// Obstacles of the terrain carry negative user data from -1 to -7. The mapping is not a plain
// change of sign: -5 is kind 1, while -4 to -1 are kinds 5 to 2. Zero, positive data and values
// below -7 belong to no kind and give 0.
TEST(CollisionWorldParts, CellKindsOfAgentUserData)
{
    const int64 data[] = {-7, -6, -5, -4, -3, -2, -1, 0, 12, -8};
    const int32 kinds[] = {7, 6, 1, 5, 4, 3, 2, 0, 0, 0};
    for (std::size_t i = 0; i < std::size(data); ++i)
        EXPECT_EQ(kinds[i], CollisionSystemImpl::CellKindOfUserData(data[i])) << data[i];
}

// The fixture's 9 x 9 ground with cell size 100, its cell templates from data, and the
// start-up's collision settings; each test loads the world it needs.
// The AI host with the path-finding library's entry a case chooses: none, one of the case's
// own, or the default's.
class EntryHost : public aitest::RecordingEventHost
{
public:
    using Entry = PathEngineRoot* (*)(iErrorHandler* handler);
    // Returning false means that the library has no entry, and root is left alone. Otherwise root
    // is what the case's own function returns, or what the base host opens when no function is
    // set.
    bool OpenPathLibrary(iErrorHandler* handler, PathEngineRoot*& root) override
    {
        if (!hasEntry)
            return false;
        if (!entry)
            return AIHost::OpenPathLibrary(handler, root);
        root = entry(handler);
        return true;
    }
    // With these two defaults a test that does not care gets the base host's library.
    bool hasEntry = true;
    Entry entry = nullptr;
};

class CollisionWorldTest : public terraintest::TerrainTest
{
protected:
    // The data files are written before StartData reads them, and the ground is painted before a
    // test loads the world, because the load derives the cell kinds from the painted surfaces.
    void SetUp() override
    {
        TerrainTest::SetUp();
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) + kCellTypes);
        WriteData("environment/cellfrontier.ini",
                  "collisioncontextadd = standard, master\nsize = 100, 100, 0\n");
        WriteData("environment/cellrockside.ini", "collisioncontextadd = standard\n");
        WriteData("environment/cellwaterside.ini", "collisioncontextadd = standard\n");
        // "nosuchtype" has no context; the load has to get past such a name and still put the cell
        // into "visitor".
        WriteData("environment/cellwayside.ini", "collisioncontextadd = visitor, nosuchtype\n");
        // These three name no collision context, so their cells are known to the world without
        // blocking a collision type.
        for (const char* name : {"cellwater", "cellmud", "celllawn"})
            WriteData(std::string("environment/") + name + ".ini", "size = 100, 100, 0\n");
        StartData();
        // The hook gives newly made objects the variables that the cell templates are expected to
        // have.
        ObjectHostDouble::Shared().newObject = &DeclareCellVariables;
        ASSERT_TRUE(m_terrain->Init(1, 9, 100.0f, 1));
        collisionfixture::PaintTerrain(*m_terrain);
        m_collision = COLLISIONSYSTEM();
        collisionfixture::ApplyStartupSettings(*m_collision);
    }
    void TearDown() override
    {
        // Goes first, while the host and the terrain still exist: releasing a loaded world
        // unregisters its timer with the host.
        m_collision->ReleasePathEngine();
        // The collision system is shared by the tests, so a cursor left in mid-walk would shift
        // the start of the next one.
        m_collision->m_iUpdateCursor = 0;
        m_host.FreeAll();
        TerrainTest::TearDown();
    }

    bool Load() { return m_collision->LoadPathEngine(1, 9, collisionfixture::kCellSize); }
    // Rows of nine, so (4, 4) is 4 + 36 = 40 and the last vertex, (8, 8), is 80.
    int32 Vertex(int x, int y) const { return x + 9 * y; }

    CollisionSurfaceRoles m_sampleRoles;
    EntryHost m_host;
    CollisionSystemImpl* m_collision = nullptr;
};

TEST_F(CollisionWorldTest, LoadBuildsMeshShapesContextsAndRegistersTheTimer)
{
    ASSERT_TRUE(Load());
    EXPECT_EQ(9, m_collision->m_iVerticesPerSide);
    EXPECT_EQ(81, m_collision->m_iVertexCount);
    ASSERT_NE(nullptr, m_collision->m_pMesh);
    // The load's last registration is the timer that drives the walk over the vertices.
    EXPECT_EQ("CollisionSystemImpl::Update 2 0 0 1 2", m_host.registrations.back());
    for (const char* type : CollisionSystemImpl::kCollisionTypeNames)
    {
        // Each type has two separate contexts over one obstacle set, so an obstacle added to the
        // set is seen by both, while other objects can be in one and missing from the other.
        PathEngineContext* a = m_collision->GetContext(type, GameObjectPtr(), false);
        PathEngineContext* b = m_collision->GetContext(type, GameObjectPtr(), true);
        ASSERT_TRUE(a && b && a != b) << type;
        // Both see the type's obstacle set.
        EXPECT_EQ(1, a->getNumberOfObstacleSets());
        EXPECT_EQ(m_collision->GetObstacleSet(type), b->getObstacleSet(0));
    }
    EXPECT_EQ(nullptr, m_collision->GetContext("", GameObjectPtr(), true));
    EXPECT_EQ(nullptr, m_collision->GetContext("nosuchtype", GameObjectPtr(), false));

    // Octagons: 25 takes the size-20 shape, 5 the smallest; their corners are k (4, 9).
    float radius = 25.0f;
    // The radius is passed by reference and comes back as the size of the shape chosen. It is
    // rounded down to a size on offer and held between the smallest and the largest: 25 becomes
    // 20, 5 becomes 10 and 1000 becomes 300.
    PathEngineShape* shape = m_collision->GetSymmetricShape(radius);
    EXPECT_FLOAT_EQ(20.0f, radius);
    ASSERT_NE(nullptr, shape);
    int32 x = 0, y = 0;
    // Size 20 has k = 2, which makes the corner (4, 9) into (8, 18).
    ASSERT_TRUE(shape->getVertex(0, x, y));
    EXPECT_EQ(8, x);
    EXPECT_EQ(18, y);
    radius = 5.0f;
    m_collision->GetSymmetricShape(radius);
    EXPECT_FLOAT_EQ(10.0f, radius);
    radius = 1000.0f;
    m_collision->GetSymmetricShape(radius);
    EXPECT_FLOAT_EQ(300.0f, radius);
    EXPECT_TRUE(m_collision->m_pMesh->isPreparedForPathFinding(shape));

    // 400, 12 per position, 4 per list element (8 lists of 81, the 30 sizes and shapes) and
    // per map entry (24), and the two bit lists' 11 bytes each.
    EXPECT_EQ(400 + 12 * 81 + 4 * (9 * 81 + 60 + 24) + 22, m_collision->GetMemoryUsage());
    m_collision->ReleasePathEngine();
    // Back to the fixed 400: nothing sized by the terrain may survive the release.
    EXPECT_EQ(400, m_collision->GetMemoryUsage());
    EXPECT_EQ(nullptr, m_collision->m_pMesh);
    EXPECT_EQ(0, m_collision->m_iVertexCount);
    EXPECT_EQ("unregister CollisionSystemImpl::Update 2", m_host.registrations.back());
}

TEST_F(CollisionWorldTest, ASecondLoadReleasesTheFirstWorld)
{
    ASSERT_TRUE(Load());
    // Equal figures before and after the second load show that its tables replaced the first ones
    // instead of growing them.
    const int32 memory = m_collision->GetMemoryUsage();
    ASSERT_TRUE(Load());
    // Nothing of the first world is kept beside the second.
    EXPECT_EQ(memory, m_collision->GetMemoryUsage());
    EXPECT_EQ(81, m_collision->m_iVertexCount);
    EXPECT_NE(nullptr, m_collision->GetCellAgent(Kind::kFrontier, Vertex(0, 0)));
    const std::vector<std::string> expected = {"CollisionSystemImpl::Update 2 0 0 1 2",
                                               "unregister CollisionSystemImpl::Update 2",
                                               "CollisionSystemImpl::Update 2 0 0 1 2"};
    // Every load starts with a release, so the first one unregisters nothing yet.
    std::vector<std::string> seen = m_host.registrations;
    // Drops the entry of the first load's release, so that the comparison starts with the first
    // registration.
    seen.erase(seen.begin());
    EXPECT_EQ(expected, seen);
}

TEST_F(CollisionWorldTest, FailedLoadsLeaveNoHalfWorld)
{
    // Declared before the wrapper that refers to it, so it is destroyed after it.
    std::unique_ptr<PathEngineRoot> real(CreatePathEngineRoot(nullptr));
    // Static because the case's entry is a plain function pointer: a lambda that converts to one
    // cannot capture a local variable.
    static PathEngineWrapper* s_wrapper = nullptr;
    PathEngineWrapper oldVersion(*real, -2);
    s_wrapper = &oldVersion;
    struct Case
    {
        const char* what;
        bool hasEntry;
        EntryHost::Entry entry; // null: the default's
        int32 levels;
        float smallest;
        std::vector<std::string> records;
    };
    // Two cases fail on the library itself and leave records. The other two fail on the settings,
    // a single octagon or a smallest size of 0.01, and no particular record is asked of them.
    const Case cases[] = {
        {"no entry",
         false,
         nullptr,
         30,
         10.0f,
         {"COMMENT: \"Error: Failed to obtain PathEngine entrypoint in pathEngine\"",
          "COMMENT: \"GetLastError() 0\""}},
        {"old version",
         true,
         [](iErrorHandler*) -> PathEngineRoot* { return s_wrapper; },
         30,
         10.0f,
         {"LINE: 83, COMMENT: \"pathengine error:Fatal;LoadPathEngine: pathengine version is incompatible "
          "with "
          "headers used for compilation.;\""}},
        {"one octagon", true, nullptr, 1, 10.0f, {}},
        {"smallest 0.01", true, nullptr, 30, 0.01f, {}},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, which empties the lists, so a record of an earlier case cannot
        // satisfy a later one.
        RecordCapture records;
        m_host.hasEntry = c.hasEntry;
        m_host.entry = c.entry;
        m_collision->m_iLevelCount = c.levels;
        m_collision->m_fMinLevel = c.smallest;
        EXPECT_FALSE(Load()) << c.what;
        for (const std::string& record : c.records)
            EXPECT_TRUE(records.Has(record)) << c.what << ": " << record;
        // Nothing of the attempt stays for the queries.
        EXPECT_EQ(nullptr, m_collision->m_pMesh) << c.what;
        EXPECT_EQ(0, m_collision->m_iVertexCount) << c.what;
        // Vertex 40 is the middle of the ground, on the mesh after a good load. Here it has to
        // read as off the mesh.
        EXPECT_EQ(-1, m_collision->GetVertexPosition(40).cell) << c.what;
        EXPECT_FALSE(m_collision->HasCellKind(Vertex(0, 0), Kind::kFrontier)) << c.what;
        float radius = 25.0f;
        EXPECT_EQ(nullptr, m_collision->GetSymmetricShape(radius)) << c.what;
    }
    // The cases changed the shared settings, so these are set again before the load that shows a
    // failure leaves nothing that blocks the next try.
    collisionfixture::ApplyStartupSettings(*m_collision);
    m_host.hasEntry = true;
    m_host.entry = nullptr;
    EXPECT_TRUE(Load());
}

// One tick moves the cursor on by a share of the vertices and wraps at the end: 100 vertices move
// it by 2, 250 by 3 and 1000 by 9. From 99 of 100 it goes to 101 and so to 1.
TEST_F(CollisionWorldTest, UpdateWalksOneVertexPer125PlusOne)
{
    struct Case
    {
        int32 count, cursor, after;
    };
    // Without a world the walk still counts; the vertex updates do nothing.
    const Case cases[] = {{100, 0, 2}, {1000, 0, 9}, {100, 99, 1}, {0, 0, 0}, {250, 10, 13}};
    // The count is set by hand with no world behind it, so the vertex updates have to cope with
    // absent tables, and a count of 0 must not be divided by or walked.
    for (const Case& c : cases)
    {
        m_collision->m_iVertexCount = c.count;
        m_collision->m_iUpdateCursor = c.cursor;
        EXPECT_FALSE(m_collision->Update(EventData()));
        EXPECT_EQ(c.after, m_collision->m_iUpdateCursor) << c.count << " from " << c.cursor;
    }
    // Takes back the made-up count, so that nothing afterwards believes in 250 vertices.
    m_collision->m_iVertexCount = 0;
}

TEST_F(CollisionWorldTest, EveryVertexOfAWholeTerrainLiesOnTheMesh)
{
    // 8 tiles of 17 vertices 16 apart: 2048 units, which tenths of a tile rounded down
    // (25 of 80 squares) would leave 48 short of.
    ASSERT_TRUE(m_terrain->Init(8, 17, 16.0f, 1));
    ASSERT_TRUE(m_collision->LoadPathEngine(8, 17, 16));
    // Neighbouring tiles share their border vertices, so a side has 8 x 16 + 1 = 129 of them and
    // not 8 x 17.
    ASSERT_EQ(129 * 129, m_collision->m_iVertexCount);
    // Counted and checked once, as up to 16641 separate failures would say no more.
    int32 offMesh = 0;
    for (int32 vertex = 0; vertex < m_collision->m_iVertexCount; ++vertex)
    {
        const cPosition& position = m_collision->GetVertexPosition(vertex);
        const int32 x = vertex % 129 * 16;
        const int32 y = vertex / 129 * 16;
        // Vertices on the two zero edges are expected one unit inside, at 1 instead of 0, where
        // the mesh has ground; the far edges keep their full 2048.
        if (!m_collision->IsValidPosition(position) || position.x != (x ? x : 1) || position.y != (y ? y : 1))
            ++offMesh;
    }
    EXPECT_EQ(0, offMesh);
    // One past the last index and one before the first give an off-mesh position, not a read
    // outside the table.
    EXPECT_EQ(-1, m_collision->GetVertexPosition(129 * 129).cell);
    EXPECT_EQ(-1, m_collision->GetVertexPosition(-1).cell);
}

TEST_F(CollisionWorldTest, PositionsOnAndOffTheMesh)
{
    EXPECT_EQ(cPosition(40, 50, -1), m_collision->GetPositionAt(40, 50)) << "no mesh yet";
    ASSERT_TRUE(Load());
    const cPosition start = m_collision->GetPositionAt(401, 401);
    ASSERT_TRUE(m_collision->IsValidPosition(start));
    // An off-mesh answer keeps the coordinates asked for; the cell of -1 is what marks it.
    EXPECT_EQ(cPosition(-5, 3, -1), m_collision->GetPositionAt(-5, 3));
    // Neither NaN nor 1e30 fits a whole coordinate, and converting them would be undefined in C++,
    // so they have to be turned away as off the mesh first.
    EXPECT_EQ(-1, m_collision->GetPositionAtPoint(std::nanf(""), 3.0f).cell);
    EXPECT_EQ(-1, m_collision->GetPositionAtPoint(1e30f, 3.0f).cell);
    // Fractions are cut off, not rounded: 401.9 becomes 401.
    EXPECT_EQ(401, m_collision->GetPositionAtPoint(401.9f, 10.5f).x);
    // Unlike the two lookups above, this one answers a point outside the ground with a valid place
    // on it.
    const cPosition near = m_collision->GetNearestMeshPosition(-30.0f, 100.0f);
    EXPECT_TRUE(m_collision->IsValidPosition(near));

    // Heading h walks along (cos h, -sin h).
    struct Case
    {
        float distance, heading;
        int32 x, y;
    };
    // A quarter turn lowers y, from 401 to 301. Half a unit is too short to leave the whole
    // coordinate, and a distance of NaN leaves the start as it was.
    const Case cases[] = {{100.0f, 0.0f, 501, 401},     {100.0f, kWorldPi / 2.0f, 401, 301},
                          {100.0f, kWorldPi, 301, 401}, {100.0f, 3.0f * kWorldPi / 2.0f, 401, 501},
                          {0.5f, 0.0f, 401, 401},       {std::nanf(""), 0.0f, 401, 401}};
    for (const Case& c : cases)
    {
        const cPosition moved = m_collision->GetPositionAtDistance(start, c.distance, c.heading);
        EXPECT_EQ(c.x, moved.x) << c.distance << " " << c.heading;
        EXPECT_EQ(c.y, moved.y) << c.distance << " " << c.heading;
    }
    // A start off the mesh comes back unchanged, with no attempt to walk.
    const cPosition off(5, 5, -1);
    EXPECT_EQ(off, m_collision->GetPositionAtDistance(off, 100.0f, 0.0f));
}

// Bounds limit which obstacles a query can see, so a blocked place reads as free when the bounds
// lie elsewhere. They stay on the context until they are set again.
TEST_F(CollisionWorldTest, QueryBoundsFollowTheRadiusAndCentre)
{
    ASSERT_TRUE(Load());
    PathEngineContext* context = m_collision->GetContext("standard", GameObjectPtr(), false);
    float radius = 10.0f;
    PathEngineShape* shape = m_collision->GetSymmetricShape(radius);
    // A frontier square at (0, 400) blocks (40, 400) unless the bounds leave it out.
    const cPosition blocked = m_collision->GetPositionAt(40, 400);
    EXPECT_TRUE(m_collision->m_pMesh->testPointCollision(shape, context, blocked));
    // A radius of 20 around (400, 400) leaves the obstacle 400 units to the west outside the
    // bounds.
    m_collision->m_iQueryRadius = 20;
    m_collision->m_kQueryCentre = m_collision->GetPositionAt(400, 400);
    m_collision->SetQueryBounds(context, blocked);
    EXPECT_FALSE(m_collision->m_pMesh->testPointCollision(shape, context, blocked)) << "centre far away";
    // A default centre is no valid place, so the bounds go around the position handed in, and the
    // obstacle is seen again.
    m_collision->m_kQueryCentre = cPosition();
    m_collision->SetQueryBounds(context, blocked);
    EXPECT_TRUE(m_collision->m_pMesh->testPointCollision(shape, context, blocked)) << "around the position";
    // Unbounding changes the settings of the collision system; the call after it is what carries
    // them over to the context.
    m_collision->UnboundQueries();
    m_collision->SetQueryBounds(context, cPosition());
    EXPECT_TRUE(m_collision->m_pMesh->testPointCollision(shape, context, blocked));
}

// The seven kinds at the fixture's vertices after a load: whether the vertex has the
// kind, and the heading of an obstacle or the depth of water.
TEST_F(CollisionWorldTest, CellKindsOfTheFixture)
{
    // The kinds are worked out by the load from the painted ground, so the table below describes
    // that ground and changes with it.
    ASSERT_TRUE(Load());
    const float east = 0.0f, north = kWorldPi / 2.0f, west = kWorldPi, south = 3.0f * kWorldPi / 2.0f;
    // value is the depth for water and the heading for the other kinds, 0 where a kind is absent.
    // East is 0 as well, so has is needed to tell an obstacle facing east from none.
    struct Case
    {
        int x, y;
        int32 kind;
        bool has;
        float value;
    };
    const Case cases[] = {
        // Frontier: the border faces out where its inner neighbour is blocked too.
        {0, 4, Kind::kFrontier, true, west},
        {4, 0, Kind::kFrontier, true, north},
        {8, 8, Kind::kFrontier, true, east},
        {0, 0, Kind::kFrontier, true, north},
        {1, 4, Kind::kFrontier, true, east},
        {1, 1, Kind::kFrontier, false, 0.0f},
        {4, 4, Kind::kFrontier, false, 0.0f},
        // Rock side: toward the highest higher neighbour, 0 when none is higher; none 50 under water.
        {2, 4, Kind::kRockSide, true, south},
        {3, 5, Kind::kRockSide, true, west},
        {2, 5, Kind::kRockSide, true, 0.0f},
        {2, 6, Kind::kRockSide, false, 0.0f},
        // Water side: wet with a dry neighbour, also the rock under water.
        {4, 6, Kind::kWaterSide, true, north},
        {6, 6, Kind::kWaterSide, true, east},
        {2, 6, Kind::kWaterSide, true, north},
        {4, 5, Kind::kWaterSide, false, 0.0f},
        // Way side: next to the way row, not on it.
        {2, 3, Kind::kWaySide, true, north},
        {6, 3, Kind::kWaySide, true, north},
        {4, 2, Kind::kWaySide, false, 0.0f},
        // Water, in steps of 40.
        {4, 6, Kind::kWater, true, 40.0f},
        {5, 6, Kind::kWater, true, 40.0f},
        {6, 6, Kind::kWater, true, 80.0f},
        {2, 6, Kind::kWater, true, 40.0f},
        {3, 6, Kind::kWater, false, 0.0f},
        // Mud only where all four neighbours are mud; lawn of weight 0.5.
        {5, 4, Kind::kMud, true, 0.0f},
        {4, 4, Kind::kMud, false, 0.0f},
        {2, 3, Kind::kLawn, true, 0.0f},
        {3, 4, Kind::kLawn, true, 0.0f},
        {4, 3, Kind::kLawn, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        const int32 vertex = Vertex(c.x, c.y);
        EXPECT_EQ(c.has, m_collision->HasCellKind(vertex, c.kind)) << c.x << "," << c.y << " kind " << c.kind;
        // Water keeps a depth in place of a heading, so it is read through its own getter.
        const float value = c.kind == Kind::kWater ? m_collision->GetWaterDepth(vertex)
                                                   : m_collision->GetCellHeading(c.kind, vertex);
        EXPECT_NEAR(c.value, value, 1e-5f) << c.x << "," << c.y << " kind " << c.kind;
    }
    // Kinds run from 1 to 7 and vertices from 0 to 80; one step outside either range answers
    // false.
    EXPECT_FALSE(m_collision->HasCellKind(Vertex(5, 4), 0));
    EXPECT_FALSE(m_collision->HasCellKind(Vertex(5, 4), 8));
    EXPECT_FALSE(m_collision->HasCellKind(81, Kind::kFrontier));
    EXPECT_FALSE(m_collision->HasCellKind(-1, Kind::kFrontier));
}

// The load walks the vertices in one pass over one reading of the terrain; asking each vertex
// again on its own, as a single update does, finds nothing to change.
TEST_F(CollisionWorldTest, TheLoadsOnePassLeavesWhatSingleUpdatesGive)
{
    ASSERT_TRUE(Load());
    // Takes the depth and, for each of the seven kinds, presence, heading and whether an agent
    // stands there: 22 numbers a vertex, 1782 in all, in a fixed order so that two snapshots
    // compare element by element.
    const auto snapshot = [&] {
        std::vector<float> state;
        for (int32 vertex = 0; vertex < 81; ++vertex)
        {
            state.push_back(m_collision->GetWaterDepth(vertex));
            for (int32 kind = 1; kind <= CollisionSystemImpl::kCellKindCount; ++kind)
            {
                state.push_back(m_collision->HasCellKind(vertex, kind) ? 1.0f : 0.0f);
                state.push_back(m_collision->GetCellHeading(kind, vertex));
                state.push_back(m_collision->GetCellAgent(kind, vertex) ? 1.0f : 0.0f);
            }
        }
        return state;
    };
    const std::vector<float> loaded = snapshot();
    // Two snapshots of an empty world would agree as well, so at least one kind or agent has to be
    // there.
    EXPECT_NE(std::count(loaded.begin(), loaded.end(), 1.0f), 0);
    for (int32 vertex = 0; vertex < 81; ++vertex)
        m_collision->UpdateCell(vertex);
    // Compared without tolerance: single updates must arrive at the very same numbers, not merely
    // at close ones.
    EXPECT_EQ(snapshot(), loaded);
}

TEST_F(CollisionWorldTest, CellObstaclesStandInTheSetsTheirTemplatesName)
{
    ASSERT_TRUE(Load());
    float radius = 10.0f;
    PathEngineShape* shape = m_collision->GetSymmetricShape(radius);
    iMesh* mesh = m_collision->m_pMesh;
    // Asks with the smallest octagon whether a place is blocked for a type, in context A or B.
    auto collides = [&](const char* type, int x, int y, bool useB)
    {
        return mesh->testPointCollision(shape, m_collision->GetContext(type, GameObjectPtr(), useB),
                                        m_collision->GetPositionAt(x, y));
    };
    // The frontier at (1, 4) reaches x 150; the way side at (2, 3) is (200, 300).
    EXPECT_TRUE(collides("standard", 140, 400, false));
    EXPECT_TRUE(collides("master", 140, 400, true));
    EXPECT_FALSE(collides("visitor", 140, 400, false));
    // Here it is the other way round: the way side template names visitor and not standard.
    EXPECT_TRUE(collides("visitor", 200, 300, false));
    EXPECT_FALSE(collides("standard", 200, 300, false));
    // A spot in the middle is free for the same type, so the context does not simply block
    // everywhere.
    EXPECT_FALSE(collides("standard", 401, 401, false));
    iAgent* agent = m_collision->GetCellAgent(Kind::kWaySide, Vertex(2, 3));
    ASSERT_NE(nullptr, agent);
    // The agent carries the code of its kind, by which a hit can be traced back to a kind of cell.
    EXPECT_EQ(-3, agent->getUserData());
    EXPECT_TRUE(CollisionSystemImpl::PositionsEqual(m_collision->GetVertexPosition(Vertex(2, 3)),
                                                    agent->getPosition()));
}

TEST_F(CollisionWorldTest, TheOneTemplateMovesToTheCellAskedFor)
{
    ASSERT_TRUE(Load());
    const GameObjectPtr first = m_collision->GetCellObject(Kind::kRockSide, Vertex(2, 4));
    ASSERT_TRUE(first);
    // The id is -1 as an unsigned number, 4294967295, the same for a template whichever cell it
    // shows.
    EXPECT_EQ(static_cast<uint32>(-1), first->GetId());
    EXPECT_TRUE(first->GetVariable<bool>(ACTIVE));
    EXPECT_EQ(Vertex(2, 4), (first->GetVariable<int32, VAR_INT>(CELL)));
    EXPECT_NEAR(3.0f * kWorldPi / 2.0f, first->GetVariable<NiPoint3>(ROTATION).z, 1e-5f);
    EXPECT_EQ(NiPoint3(200.0f, 400.0f, 7.0f), first->GetVariable<NiPoint3>(TRANSLATION));
    // Returns the same object, moved. What first pointed at now describes (3, 5), so a caller must
    // read what it needs before asking for another cell of that kind.
    const GameObjectPtr second = m_collision->GetCellObject(Kind::kRockSide, Vertex(3, 5));
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(Vertex(3, 5), (first->GetVariable<int32, VAR_INT>(CELL)));
    EXPECT_EQ(m_collision->GetVertexPosition(Vertex(3, 5)), first->GetVariable<cPosition>(POSITION));

    const GameObjectPtr water = m_collision->GetCellObject(Kind::kWater, Vertex(6, 6));
    ASSERT_TRUE(water);
    EXPECT_FLOAT_EQ(80.0f, water->GetVariable<float>(WATERDEPTH));
    const GameObjectPtr frontier = m_collision->GetCellObject(Kind::kFrontier, Vertex(0, 4));
    ASSERT_TRUE(frontier);
    // The data says 100 by 100, and the dimension holds half of that.
    EXPECT_EQ(NiPoint3(50.0f, 50.0f, 0.0f), frontier->GetVariable<NiPoint3>(DIMENSION)) << "half its size";

    // Null where the vertex does not have the kind, and null for a kind outside the range.
    EXPECT_FALSE(m_collision->GetCellObject(Kind::kRockSide, Vertex(4, 4))) << "no rock side there";
    EXPECT_FALSE(m_collision->GetCellObject(9, Vertex(2, 4)));
}

// The AI sees a template leave when it resets the template's scan centre, and a water
// cell arrive when it scans around the template: its cell list fills.
TEST_F(CollisionWorldTest, KindChangesAreToldToTheAI)
{
    ASSERT_TRUE(Load());
    // Each kind's template, as the cells show it.
    const GameObjectPtr lawn = m_collision->GetCellObject(Kind::kLawn, Vertex(2, 3));
    // The templates are fetched before the cases alter the ground, as a vertex that has lost the
    // kind gives none.
    const GameObjectPtr waySide = m_collision->GetCellObject(Kind::kWaySide, Vertex(2, 3));
    const GameObjectPtr water = m_collision->GetCellObject(Kind::kWater, Vertex(4, 6));
    ASSERT_TRUE(lawn && waySide && water);
    // What the AI needs to see water as an environment object on a cell.
    water->AddVariable<bool>("cellwater", true);
    water->AddVariable<int32, VAR_INT>("cell", -1);
    water->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("newcelllist", STDvector<int32>());
    // 5 is a marker: a template that leaves has its centre reset to -1, so a 5 that is still there
    // means the AI was not told.
    for (const GameObjectPtr& cellTemplate : {lawn, waySide, water})
        cellTemplate->AddVariable<int32, VAR_INT>("objectscancenter", 5);
    enum Told
    {
        kLeft,
        kArrived,
        kUntold
    };
    // change alters the terrain, (x, y) is the vertex updated afterwards, and told says which
    // trace the template should carry.
    struct Case
    {
        const char* what;
        void (*change)(TerrainImpl&);
        int x, y;
        const GameObjectPtr* cellTemplate;
        Told told;
    };
    // The changes add up over the list and their order matters: the flood brings water back to a
    // vertex that the case before it drained.
    const Case cases[] = {
        {"lawn weighted",
         [](TerrainImpl& t) { t.m_kGroundGrid.Surfaces().GetCells()[2 + 9 * 3].m_fSnow = 0.7f; },
         2,
         3,
         &lawn,
         kLeft},
        {"way removed",
         [](TerrainImpl& t) { t.m_kGroundGrid.Surfaces().GetCells()[2 + 9 * 2].m_uBaseSurface = 6; },
         2,
         3,
         &waySide,
         kLeft},
        // 40 deep to dry: the water template leaves that cell, which the AI ignores.
        {"drained", [](TerrainImpl& t) { t.SetWaterLevel(-200.0f); }, 4, 6, &water, kUntold},
        // Refilled beyond the old depth: it comes back.
        {"flooded", [](TerrainImpl& t) { t.SetWaterLevel(60.0f); }, 4, 6, &water, kArrived},
    };
    for (const Case& c : cases)
    {
        // References into the templates' own variables, so resetting them here and reading them
        // after the update touches what the AI code works on.
        int32& centre = (*c.cellTemplate)->GetVariable<int32, VAR_INT>(OBJECTSCANCENTER);
        STDvector<int32>& scanned = water->GetVariable<STDvector<int32>, VAR_INT_VECTOR>(NEWCELLLIST);
        // Both traces are wiped before the change, so that what is found afterwards comes from
        // this one update.
        centre = 5;
        scanned.clear();
        c.change(*m_terrain);
        m_collision->UpdateCell(Vertex(c.x, c.y));
        // Both signs are checked in every case, so an arrival reported as a leave, or the reverse,
        // fails too.
        EXPECT_EQ(centre, c.told == kLeft ? -1 : 5) << c.what;
        EXPECT_EQ(std::find(scanned.begin(), scanned.end(), Vertex(c.x, c.y)) != scanned.end(), c.told == kArrived)
            << c.what;
    }
}

TEST_F(CollisionWorldTest, AKindWithoutTemplateKeepsItsCellsUntold)
{
    // The data is started again after the file is gone, because SetUp had already read it.
    std::remove((m_root + "/data/environment/cellmud.ini").c_str());
    StartData();
    // Has to exist before the load, which is when the missing template is noted.
    objecttest::LogCapture log;
    ASSERT_TRUE(Load());
    bool recorded = false;
    for (const WString& record : objecttest::LogCapture::Debug())
        recorded =
            recorded || ToNarrow(record).find("Cell template environment\\cellmud missing") != String::npos;
    EXPECT_TRUE(recorded);
    // The kind of the cell comes from the terrain and stays; what is lacking is the object to show
    // for it. The lawn, with its template in place, is unaffected.
    EXPECT_TRUE(m_collision->HasCellKind(Vertex(5, 4), Kind::kMud));
    EXPECT_FALSE(m_collision->GetCellObject(Kind::kMud, Vertex(5, 4)));
    EXPECT_TRUE(m_collision->GetCellObject(Kind::kLawn, Vertex(2, 3)));
}

TEST_F(CollisionWorldTest, ObstacleCellsFollowTerrainChangesOfTypesOneAndFour)
{
    ASSERT_TRUE(Load());
    // Way at (4, 4) makes its lawn neighbour (3, 4) a way side facing east.
    m_terrain->m_kGroundGrid.Surfaces().GetCells()[Vertex(4, 4)].m_uBaseSurface =
        collisionfixture::kWaySurface;
    // -1, 81 and 5000 are outside the 81 vertices and have to be passed over without stopping the
    // valid one from being updated.
    const CellSet changed = {-1, Vertex(3, 4), 81, 5000};
    // The way already lies on the ground, but changes of these types do not make the obstacle
    // cells look at it.
    for (const int32 type : {0, 2, 3, 5})
    {
        m_collision->UpdateObstacleCells(type, changed);
        EXPECT_FALSE(m_collision->HasCellKind(Vertex(3, 4), Kind::kWaySide)) << type;
    }
    m_collision->UpdateObstacleCells(1, changed);
    EXPECT_TRUE(m_collision->HasCellKind(Vertex(3, 4), Kind::kWaySide));
    EXPECT_FLOAT_EQ(0.0f, m_collision->GetCellHeading(Kind::kWaySide, Vertex(3, 4)));
    m_terrain->m_kGroundGrid.Surfaces().GetCells()[Vertex(4, 4)].m_uBaseSurface =
        collisionfixture::kMudSurface;
    // With the way gone, the same call takes the obstacle away again, so updates work in both
    // directions.
    m_collision->UpdateObstacleCells(4, changed);
    EXPECT_FALSE(m_collision->HasCellKind(Vertex(3, 4), Kind::kWaySide));
}

TEST_F(CollisionWorldTest, MudAtTheEdgeNeedsAWrappingGrid)
{
    ASSERT_TRUE(Load());
    // Mud across the left and right edges of rows 3 to 5, unblocked.
    for (int y = 3; y <= 5; ++y)
        for (int x : {7, 8, 0, 1})
        {
            // The columns on both sides of the seam are painted, so a vertex on either edge has
            // mud for neighbours once the grid wraps, and the rows above and below it are mud as
            // well.
            Surface(x, y).m_uBaseSurface = collisionfixture::kMudSurface;
            Surface(x, y).m_uFlags = SurfaceData::kFree;
        }
    m_collision->UpdateMudCell(Vertex(0, 4));
    // Mud needs four muddy neighbours, and without wrapping a vertex on the left edge has none to
    // its west.
    EXPECT_FALSE(m_collision->HasCellKind(Vertex(0, 4), Kind::kMud));
    m_terrain->m_kGrid.m_bWrap = true;
    // The update has to be asked for again, since switching the grid to wrapping does not by
    // itself change the stored kinds.
    m_collision->UpdateMudCell(Vertex(0, 4));
    m_collision->UpdateMudCell(Vertex(8, 4));
    EXPECT_TRUE(m_collision->HasCellKind(Vertex(0, 4), Kind::kMud));
    EXPECT_TRUE(m_collision->HasCellKind(Vertex(8, 4), Kind::kMud));
    // The frontier above the mud at (0, 2) now finds its west neighbour across the edge.
    m_collision->UpdateFrontierCell(Vertex(0, 2));
    EXPECT_TRUE(m_collision->HasCellKind(Vertex(0, 2), Kind::kFrontier));
    EXPECT_FLOAT_EQ(3.0f * kWorldPi / 2.0f, m_collision->GetCellHeading(Kind::kFrontier, Vertex(0, 2)));
}

// The walk of the timer and a fresh load are two ways to the same tables. The ground is changed
// first, then the walk catches up, and a new load over the same ground gives the values to compare
// with.
TEST_F(CollisionWorldTest, TimerTicksAfterAChangeReachTheTablesOfAFreshLoad)
{
    ASSERT_TRUE(Load());
    // Lower water, a new way column, a rock raised and a border vertex opened.
    m_terrain->SetWaterLevel(-50.0f);
    for (int y = 2; y <= 6; ++y)
        Surface(5, y).m_uBaseSurface = collisionfixture::kWaySurface;
    SetHeight(2, 4, 80.0f);
    Surface(0, 4).m_uFlags = SurfaceData::kFree;
    // Even at a single vertex a tick, 81 ticks would visit the whole ground, so 125 leave no
    // vertex with its old state.
    for (int tick = 0; tick < 125; ++tick)
        m_collision->Update(EventData());
    struct Cell
    {
        bool has;
        float value;
    };
    // Copied out before the second load, which releases the tables they come from. The entries lie
    // vertex by vertex, seven kinds to each.
    std::vector<Cell> ticked;
    for (int32 vertex = 0; vertex < 81; ++vertex)
        for (int32 kind = 1; kind <= 7; ++kind)
            ticked.push_back({m_collision->HasCellKind(vertex, kind),
                              kind == Kind::kWater ? m_collision->GetWaterDepth(vertex)
                                                   : m_collision->GetCellHeading(kind, vertex)});
    ASSERT_TRUE(Load());
    for (int32 vertex = 0; vertex < 81; ++vertex)
        for (int32 kind = 1; kind <= 7; ++kind)
        {
            // The index undoes that order: vertex 40 and kind 3 are at 40 x 7 + 2 = 282.
            const Cell& cell = ticked[static_cast<std::size_t>(vertex * 7 + kind - 1)];
            EXPECT_EQ(m_collision->HasCellKind(vertex, kind), cell.has) << vertex << " kind " << kind;
            const float value = kind == Kind::kWater ? m_collision->GetWaterDepth(vertex)
                                                     : m_collision->GetCellHeading(kind, vertex);
            EXPECT_FLOAT_EQ(value, cell.value) << vertex << " kind " << kind;
        }
}

// Degenerate sizes load to the outcome they allow, never beyond the tables.
TEST_F(CollisionWorldTest, DegenerateTerrainsLoadWithoutMeshOrOnTheFallback)
{
    // loads and mesh are separate, as a terrain without tiles counts as loaded and yet has no mesh
    // to ask.
    struct Case
    {
        const char* what;
        int32 tiles, tileVertices, cellSize;
        bool loads, mesh;
    };
    // A cell size of 0 or less still ends with a mesh, while a negative tile count is refused.
    // 1000 tiles of 1000 vertices would need nearly a million vertices a side, far more in total
    // than an int32 can count.
    const Case cases[] = {
        {"no tiles", 0, 9, 100, true, false},         {"one vertex per tile", 1, 1, 100, true, true},
        {"cell size 0", 1, 9, 0, true, true},         {"cell size below 0", 1, 9, -100, true, true},
        {"negative tiles", -1, 9, 100, false, false}, {"too many vertices", 1000, 1000, 100, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.loads, m_collision->LoadPathEngine(c.tiles, c.tileVertices, c.cellSize)) << c.what;
        EXPECT_EQ(c.mesh, m_collision->m_pMesh != nullptr) << c.what;
        // Ticks have to get through a world with few vertices or none without leaving its tables.
        for (int tick = 0; tick < 3; ++tick)
            m_collision->Update(EventData());
        // The results are not looked at; the calls must merely survive kinds 0 and 8 just outside
        // the range, and a vertex one past the last.
        for (int32 kind = 0; kind <= 8; ++kind)
        {
            m_collision->GetCellObject(kind, 0);
            m_collision->GetCellObject(kind, m_collision->m_iVertexCount);
        }
        // Index 80 exists on the usual ground but lies beyond the smaller ones here, and has to be
        // skipped.
        m_collision->UpdateObstacleCells(1, {0, 1, 80});
        EXPECT_EQ(-1, m_collision->GetVertexPosition(m_collision->m_iVertexCount).cell) << c.what;
        // Contexts come and go with the mesh, so a caller has to expect null even after a load
        // that succeeded.
        EXPECT_EQ(c.mesh, m_collision->GetContext("standard", GameObjectPtr(), false) != nullptr) << c.what;
        m_collision->ReleasePathEngine();
    }
    // Without a terrain the world loads, and no vertex has a kind.
    TERRAINIMPL()->Destroy();
    // The mesh is made from the sizes passed in, so it needs no terrain; the kinds do, and stay
    // unset.
    EXPECT_TRUE(Load());
    for (int32 vertex = 0; vertex < 81; ++vertex)
        EXPECT_FALSE(m_collision->HasCellKind(vertex, Kind::kFrontier));
    EXPECT_TRUE(m_collision->IsValidPosition(m_collision->GetVertexPosition(5))) << "on the mesh at (1, 1)";
}

// A game object's agent outlives the world it was placed in: the second load makes it
// stale, and the object frees it when it goes.
TEST_F(CollisionWorldTest, HandlesHeldAcrossASecondLoadAndShutdownAreFreedByTheirHolder)
{
    ASSERT_TRUE(Load());
    // The object is not added to the world. It gets an agent placed by hand, so that nothing but
    // the object holds it.
    GameObjectPtr held(GameObject::New(u"crate", u"props", false));
    float radius = 20.0f;
    held->m_pAgent = m_collision->m_pMesh->placeAgent(m_collision->GetSymmetricShape(radius),
                                                      m_collision->GetPositionAt(401, 401));
    ASSERT_NE(nullptr, held->m_pAgent);
    ASSERT_TRUE(Load());
    // The handle can still be read after its mesh was replaced, and its user data is back at 0.
    EXPECT_EQ(0, held->m_pAgent->getUserData());
    m_collision->ReleasePathEngine();
    // Drops the last reference after the library was released, which is the order to survive:
    // freeing the agent must not reach into the world that is gone.
    held = GameObjectPtr();
}
} // namespace collisionworldtest
