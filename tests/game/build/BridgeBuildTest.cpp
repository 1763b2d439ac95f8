/*
 * Drives the bridge and catwalk path controllers through their cycle of Begin, BuildPathPoints,
 * CommitObject and End, and checks the points they give and what they change in the world. The
 * first group of tests calls the controllers directly, with a tool whose path and position are
 * written by hand. The second group goes through the build tools on a path-finding mesh, so that
 * the walk itself decides where the bridge ends. Both groups work on shared systems (snap system,
 * graphics system, object host, terrain), so what a fixture sets there is reset around each test.
 * A start pillar has to be named in the snap system before Begin for the bridge to lift it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "game/build/BuildHost.h"
#include "game/build/CBridgeBuildController.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CCatWalkBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/PathControllerSet.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/game/build/PathToolWorld.h"
#include "tests/game/build/TerraformTestSupport.h"

namespace
{
using terraformtest::kCentre;
using terraformtest::kSide;

// A path through the given positions.
struct BridgePath : PathEnginePath
{
    explicit BridgePath(std::vector<cPosition> at) : positions(std::move(at)) {}
    // Deletes itself, so a BridgePath has to come from new, as it does in Tool and wherever a test
    // replaces the path.
    void destroy() override { delete this; }
    std::int32_t size() override { return static_cast<std::int32_t>(positions.size()); }
    // The index is not checked: it has to lie in 0 to size() - 1.
    cPosition position(std::int32_t i) override { return positions[static_cast<std::size_t>(i)]; }
    // A constant that does not follow the positions; it is the length of Straight(), 1500 - 1000.
    std::uint32_t length() override { return 500; }
    std::vector<cPosition> positions;
};

// A footbridge (pillars 10 wide, a deck sunk 5) and a catwalk of the same pieces, on the
// terraform tests' ground.
class BridgeBuildTest : public terraformtest::TerraformTest
{
protected:
    void SetUp() override
    {
        TerraformTest::SetUp();
        // Looks into Kinds() at the time of the call, so kinds that a derived fixture or a test
        // registers later have a data entry too.
        ObjectHostDouble::Shared().dataEntry = [](const WString& name, const WString&) {
            return Kinds().count(name) > 0;
        };
        for (const char16_t* tool : {u"footbridge", u"catwalk"})
            Kinds()[tool] = [](GameObject& o) {
                o.AddVariable<String>("buildtool", "bridgetool");
                // The pillar's top is kept this far under the deck line: with the ground at 10, a
                // lifted start pillar comes to 10 - 5 = 5.
                o.AddVariable<float>("deepness", 5.0f);
                // DIMENSION holds half extents: this tool reaches 50 to each side along x and is
                // 100 long.
                o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(50.0f, 20.0f, 5.0f);
            };
        const auto pillar = [](GameObject& o) {
            o.AddVariable<bool>("jamb", true);
            o.AddVariable<int32, VAR_INT>("cell", -1);
            o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(10.0f, 10.0f, 50.0f);
        };
        Kinds()[u"footbridge_j"] = pillar;
        Kinds()[u"catwalk_j"] = pillar;
        SNAPSYSTEM()->Reset();
        COLLISIONSYSTEM();
        GRAPHICSYSTEM()->m_kMouseGroundPoint = NiPoint3(1000.0f, 1000.0f, 10.0f);
        GRAPHICSYSTEM()->m_bMouseGroundPointValid = true;
    }
    void TearDown() override
    {
        // The mouse point and the host's lookup belong to shared objects that outlive the fixture,
        // so they are put back here, before the base fixture is torn down.
        GRAPHICSYSTEM()->m_bMouseGroundPointValid = false;
        SNAPSYSTEM()->Reset();
        ObjectHostDouble::Shared().dataEntry = nullptr;
        TerraformTest::TearDown();
    }
    static GameObjectPtr Tool(const char16_t* name, std::vector<cPosition> path)
    {
        const GameObjectPtr tool = Make(name);
        tool->SetPath(new BridgePath(std::move(path)));
        // The place the tool has walked to, 100 short of the end of Straight(). The direct tests
        // set it by hand because no actor walks in them.
        tool->GetVariable<cPosition>(POSITION) = cPosition(1400, 1000, 0);
        return tool;
    }
    static std::vector<cPosition> Straight() { return {cPosition(1000, 1000, 0), cPosition(1500, 1000, 0)}; }
};

TEST_F(BridgeBuildTest, ACatwalkStaysAtTheHeightItStartedAtAndOnlyOnAStraightFreePath)
{
    const GameObjectPtr tool = Tool(u"catwalk", Straight());
    // Begin has to take this height. It differs from the ground's 10 and from the 300 set after
    // Begin, so the 120 expected in both points can come from nowhere else.
    tool->GetVariable<NiPoint3>(TRANSLATION).z = 120.0f;
    CCatWalkBuildController catwalk;
    ASSERT_TRUE(catwalk.Begin(tool));
    EXPECT_EQ(catwalk.m_iCollisionTypeSource, 0) << "the search uses the empty collision type";
    tool->GetVariable<NiPoint3>(TRANSLATION).z = 300.0f;
    STDvector<NiPoint3> points;
    ASSERT_TRUE(catwalk.BuildPathPoints(tool, points, nullptr));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], NiPoint3(1000.0f, 1000.0f, 120.0f));
    EXPECT_EQ(points[1], NiPoint3(1500.0f, 1000.0f, 120.0f));

    points.clear();
    // Same ends as the straight path with one corner between them, so the refusal is due to the
    // corner and not to the ends.
    tool->SetPath(new BridgePath({cPosition(1000, 1000, 0), cPosition(1200, 1100, 0), cPosition(1500, 1000, 0)}));
    EXPECT_FALSE(catwalk.BuildPathPoints(tool, points, nullptr)) << "a detour";
    // The straight path has to be back before the cell is blocked, or the detour would still be
    // the cause of the refusal.
    tool->SetPath(new BridgePath(Straight()));
    const int32 cell = CCellPartitionSystemImpl::GetCellGrid().Index(1500.0f, 1000.0f);
    Cell(cell).m_uFlags = SurfaceData::kBlocked;
    EXPECT_FALSE(catwalk.BuildPathPoints(tool, points, nullptr)) << "an end on a blocked cell";
    // Holds for both refusals, as the list was last cleared before the first of them.
    EXPECT_TRUE(points.empty());
    catwalk.End();
    tool->SetPath(nullptr);
}

TEST_F(BridgeBuildTest, ABridgeLiftsItsStartPillarToTheDeckUntilEndUnlessCommitted)
{
    const GameObjectPtr tool = Tool(u"footbridge", Straight());
    const GameObjectPtr start = Make(u"footbridge_j");
    start->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1000.0f, 1000.0f, 0.0f);
    // Tells the bridge which pillar it starts from. It is set again before the second Begin below,
    // so that run does not depend on what End leaves in the snap system.
    SNAPSYSTEM()->m_uiStartObjectId = start->GetId();
    CBridgeBuildController bridge;
    ASSERT_TRUE(bridge.Begin(tool));
    // Begin alone lifts nothing; the pillar moves when the first points are built.
    EXPECT_FALSE(bridge.m_bStartRaised);
    STDvector<NiPoint3> points;
    ASSERT_TRUE(bridge.BuildPathPoints(tool, points, nullptr));
    ASSERT_EQ(points.size(), 2u);
    // Level at the ground where the walk ended, the pillar lifted to it less the deck's deepness.
    EXPECT_FLOAT_EQ(points[0].z, points[1].z);
    EXPECT_NEAR(points[1].z, 10.0f, 1e-3f);
    EXPECT_NEAR(start->GetVariable<NiPoint3>(TRANSLATION).z, 5.0f, 1e-3f);
    points.clear();
    // A second build, as on a further mouse move, must not add another lift or take the raised
    // pillar as the height to return to; End below still has to find 0.
    ASSERT_TRUE(bridge.BuildPathPoints(tool, points, nullptr));
    EXPECT_NEAR(start->GetVariable<NiPoint3>(TRANSLATION).z, 5.0f, 1e-3f) << "the first height is kept";
    bridge.End();
    EXPECT_EQ(start->GetVariable<NiPoint3>(TRANSLATION).z, 0.0f) << "back where it stood";

    // A committed piece keeps the lift.
    SNAPSYSTEM()->m_uiStartObjectId = start->GetId();
    ASSERT_TRUE(bridge.Begin(tool));
    points.clear();
    ASSERT_TRUE(bridge.BuildPathPoints(tool, points, nullptr));
    // The crate is no bridge piece: committing an object is enough to make End leave the pillar at
    // 5 instead of taking it back to 0.
    bridge.CommitObject(Make(u"crate"));
    bridge.End();
    EXPECT_NEAR(start->GetVariable<NiPoint3>(TRANSLATION).z, 5.0f, 1e-3f);
    tool->SetPath(nullptr);
}

TEST_F(BridgeBuildTest, ABridgeToolWhoseStepCannotAdvanceGivesNoPoints)
{
    // The step along the path comes from this half length, and a step of zero or less would never
    // reach the end. NaN is a case of its own because each ordered comparison with it is false, so
    // a plain test for "zero or less" lets it through.
    for (const float half : {0.0f, -10.0f, std::nanf("")})
    {
        SCOPED_TRACE(half);
        const GameObjectPtr tool = Tool(u"footbridge", Straight());
        tool->GetVariable<NiPoint3>(DIMENSION).x = half;
        CBridgeBuildController bridge;
        STDvector<NiPoint3> points;
        EXPECT_FALSE(bridge.BuildPathPoints(tool, points, nullptr));
        EXPECT_TRUE(points.empty());
        tool->SetPath(nullptr);
    }
    const GameObjectPtr single = Tool(u"footbridge", {cPosition(1000, 1000, 0)});
    CBridgeBuildController bridge;
    STDvector<NiPoint3> points;
    EXPECT_FALSE(bridge.BuildPathPoints(single, points, nullptr)) << "a path of one point";
    single->SetPath(nullptr);
}

TEST_F(BridgeBuildTest, ACommittedPillarLevelsTheGroundAroundItsFoot)
{
    struct Case
    {
        float minExtent;
        bool secondRingLevelled;
    };
    // The pillar is 10 wide: 110 around it reach the vertices 100 away, not those 200 away,
    // unless the tool's minimum extent is larger.
    for (const Case& c : {Case{100.0f, false}, Case{250.0f, true}})
    {
        SCOPED_TRACE(c.minExtent);
        // Heights are stored as fractions of the world size, hence the factor. All the ground is
        // at 60 but for the centre vertex at 40, where the pillar's foot stands.
        for (float& h : Heights())
            h = 60.0f * m_terrain->GetInvWorldSize();
        Heights()[kCentre] = 40.0f * m_terrain->GetInvWorldSize();
        // 100 is below the 110 that the pillar asks for and changes nothing; 250 is above it and
        // takes in the vertices 200 away.
        m_terrain->m_kBrush.m_fMinExtent = c.minExtent;
        const GameObjectPtr pillar = Make(u"footbridge_j");
        pillar->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1600.0f, 1600.0f, 40.0f);
        CBridgeBuildController bridge;
        bridge.CommitObject(pillar);
        EXPECT_NEAR(World(kCentre + 1), 40.0f, 1e-3f);
        // One row is kSide vertices, so this is the neighbour across y, while kCentre + 1 is the
        // one along x.
        EXPECT_NEAR(World(kCentre - kSide), 40.0f, 1e-3f);
        EXPECT_NEAR(World(kCentre + 2), c.secondRingLevelled ? 40.0f : 60.0f, 1e-3f);
        // The brush belongs to the terrain and is shared with its other users, so a commit may
        // widen it only for its own levelling.
        EXPECT_EQ(m_terrain->m_kBrush.m_fMinExtent, c.minExtent) << "the brush is given back";
    }
}

// The footbridge as the build tools drive it, on a path-finding mesh over the ground: the tool
// walks its path as an actor of the walkers' collision type, which sees what stands fixed on
// the ground in that type (a tree), as the game's world has it. The ground rises to 60 from
// x 1500 on, so that the deck's height tells where the walk ended.
class BridgeWalkTest : public BridgeBuildTest
{
protected:
    void SetUp() override
    {
        BridgeBuildTest::SetUp();
        // A copy, captured by value below. Looking up the footbridge kind inside the new function
        // would find that function itself and recurse without end.
        const lifecycletest::Kind footbridge = Kinds()[u"footbridge"];
        Kinds()[u"footbridge"] = [footbridge](GameObject& o) {
            footbridge(o);
            // Made by the build tools, its DIMENSION comes from its size.
            o.GetVariable<NiPoint3>("size") = NiPoint3(100.0f, 40.0f, 10.0f);
            o.AddVariable<bool>("actor", true);
            o.AddVariable<String>("collisiontype", "standard");
        };
        Kinds()[u"footbridge_f"] = [](GameObject& o) {
            o.AddVariable<bool>("bridge", true);
            o.AddVariable<int32, VAR_INT>("cell", -1);
            o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(50.0f, 20.0f, 2.0f);
        };
        Kinds()[u"tree"] = [](GameObject& o) {
            o.AddVariable<bool>("obstacle", true);
            // Left false here; Stand fixes the object to the ground through the collision system
            // once it has been added.
            o.AddVariable<bool>("groundfixed", false);
            o.AddVariable<STDvector<String>>("collisioncontextadd", STDvector<String>{"standard"});
            o.AddVariable<int32, VAR_INT>("cell", -1);
            o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(20.0f, 20.0f, 100.0f);
        };
        // A fence part that the walk does not see: an obstacle of no collision type.
        Kinds()[u"rail_f"] = [](GameObject& o) {
            o.AddVariable<bool>("fence", true);
            o.AddVariable<bool>("obstacle", true);
            o.AddVariable<int32, VAR_INT>("cell", -1);
            o.GetVariable<NiPoint3>(DIMENSION) = NiPoint3(50.0f, 4.0f, 20.0f);
        };
        // v % kSide is the vertex's column and columns lie 100 apart, so column 15 is x 1500.
        for (int32 v = 0; v < kSide * kSide; ++v)
            if (v % kSide >= 15)
                Heights()[static_cast<std::size_t>(v)] = 60.0f * m_terrain->GetInvWorldSize();
        // Fills m_tools, which is null until then. The kinds and heights are set before, so the
        // world starts on the finished ground.
        ASSERT_TRUE(buildtest::StartPathToolWorld(m_tools));
        m_tools->m_sFolder = u"test";
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp: the path tool world goes while the base fixture's
        // terrain and systems still stand.
        buildtest::EndPathToolWorld(m_tools);
        BridgeBuildTest::TearDown();
    }
    // An object of the kind standing in the collision world at (x, y) on the ground.
    GameObjectPtr Stand(const char16_t* kind, float x, float y, bool groundFixed)
    {
        const GameObjectPtr object = Make(kind);
        object->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(x, y, m_terrain->GetHeight(x, y, false));
        EXPECT_TRUE(COLLISIONSYSTEM()->AddObject(object));
        if (groundFixed)
            COLLISIONSYSTEM()->SetGroundFixed(object);
        return object;
    }
    static void Mouse(float x, float y)
    {
        GRAPHICSYSTEM()->m_kMouseGroundPoint = NiPoint3(x, y, TERRAINIMPL()->GetHeight(x, y, false));
        GRAPHICSYSTEM()->m_bMouseGroundPointValid = true;
    }
    // The tool started with a click at (x, y).
    CBridgeBuildController* Start(float x, float y)
    {
        // The order is that of a user's click: the mouse point first, then the tool, then the move
        // that brings it there, and placing it last, which makes the path controller active.
        Mouse(x, y);
        m_tool = m_tools->StartTool(u"footbridge", u"bridgetool", u"test");
        EXPECT_NE(m_tool, 0u);
        m_tools->MovePlacingObject(m_tool, GRAPHICSYSTEM()->m_kMouseGroundPoint);
        EXPECT_TRUE(m_tools->PlaceObject(m_tool));
        // Null if another kind of controller is active. The expectation below does not stop the
        // test, so callers check the pointer before using it.
        auto* bridge = dynamic_cast<CBridgeBuildController*>(m_tools->m_pPathControllers->GetActive());
        EXPECT_TRUE(bridge && bridge->m_bActive);
        return bridge;
    }
    // The preview's far pillar with the mouse at (x, y).
    NiPoint3 FarEnd(CBridgeBuildController& bridge, float x, float y)
    {
        Mouse(x, y);
        m_tools->MovePlacingObject(m_tool, GRAPHICSYSTEM()->m_kMouseGroundPoint);
        const GameObjectPtr last = bridge.m_PostIds.empty() ? GameObjectPtr() : Find(bridge.m_PostIds.back());
        // Without a far pillar the result is (0, 0, -1), which no test here accepts as an end, so
        // a missing preview fails the checks instead of crashing.
        return last ? last->GetVariable<NiPoint3>(TRANSLATION) : NiPoint3(0.0f, 0.0f, -1.0f);
    }

    CBuildToolsImpl* m_tools = nullptr;
    // The id of the tool in hand, 0 until Start has run; FarEnd moves this tool and so needs Start
    // first.
    uint32 m_tool = 0;
};

TEST_F(BridgeWalkTest, ABridgeStopsAtATreeInItsWayLevelWithTheGroundThere)
{
    // The tree's near side is at 1280: the walk ends where it meets the tree.
    Stand(u"tree", 1300.0f, 1000.0f, true);
    CBridgeBuildController* bridge = Start(1000.0f, 1000.0f);
    ASSERT_NE(bridge, nullptr);
    // The mouse is on the high ground at 60 and the tree on the low ground at 10, so the height of
    // the end tells which of the two places it was taken from.
    const NiPoint3 end = FarEnd(*bridge, 1600.0f, 1000.0f);
    EXPECT_GT(end.x, 1250.0f) << "on to the tree";
    EXPECT_LE(end.x, 1280.0f) << "short of the tree's near side";
    EXPECT_NEAR(end.y, 1000.0f, 1.0f);
    EXPECT_NEAR(end.z, 10.0f, 1e-3f) << "the ground at the tree, not at the mouse";
}

TEST_F(BridgeWalkTest, ABridgeReachingItsEndMarkEndsShortOfAFenceStandingThere)
{
    // The pillar in hand stands fixed on the ground in the walk's collision type, so that the
    // walk meets it at the end of the path.
    const lifecycletest::Kind pillar = Kinds()[u"footbridge_j"];
    Kinds()[u"footbridge_j"] = [pillar](GameObject& o) {
        pillar(o);
        o.AddVariable<bool>("obstacle", true);
        o.AddVariable<bool>("groundfixed", true);
        o.AddVariable<STDvector<String>>("collisioncontextadd", STDvector<String>{"standard"});
    };
    struct Case
    {
        const char* under;
        bool fence;
        float endX;
    };
    // Twice the tool's half length (50) short of a fence part; at the mark without one.
    for (const Case& c : {Case{"nothing", false, 1600.0f}, Case{"a fence part", true, 1500.0f}})
    {
        SCOPED_TRACE(c.under);
        // Not fixed to the ground and without a collision type, the fence does not stop the walk:
        // the tool still reaches the mark at 1600, and the end is then drawn back to 1600 - 2 * 50
        // = 1500.
        const GameObjectPtr fence = c.fence ? Stand(u"rail_f", 1600.0f, 1000.0f, false) : GameObjectPtr();
        CBridgeBuildController* bridge = Start(1000.0f, 1000.0f);
        ASSERT_NE(bridge, nullptr);
        const NiPoint3 end = FarEnd(*bridge, 1600.0f, 1000.0f);
        EXPECT_NEAR(end.x, c.endX, 1.0f);
        EXPECT_NEAR(end.z, 60.0f, 1e-3f) << "the ground at the mark";
        // Ends the tool in each pass, so that the next Start begins with a fresh one.
        m_tools->EndTool();
        if (fence)
        {
            // Taken out of the collision world first, while the object still exists, and then out
            // of the object manager; the cases thus do not depend on their order.
            COLLISIONSYSTEM()->RemoveObject(fence->GetId());
            GameObjectManager::GetInstance()->RemoveObject(fence->GetId());
        }
    }
}

TEST_F(BridgeBuildTest, TheSetHoldsABridgeAndACatwalk)
{
    PathControllerSet set;
    // The numbers are fixed places in the set. The cast gives null for an empty place as well as
    // for a controller of another type, so one check covers both.
    EXPECT_NE(dynamic_cast<CBridgeBuildController*>(set.GetController(1)), nullptr);
    EXPECT_NE(dynamic_cast<CCatWalkBuildController*>(set.GetController(2)), nullptr);
}
} // namespace
