// The test ways, the circle-path search, the particle switch, the tribune spectators, the
// staff crowd of the load test and the debug cell grid on the way tools' location.
#include <gtest/gtest.h>

#include <set>

#include "base/ai/AITime.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiNode.h"
#include "game/actors/WayManagerVariables.h"
#include "game/build/TerraformSystem.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "game/devtools/TestImpl.h"
#include "tests/game/editor/WaysFixture.h"
#include "tests/support/TestSupport.h"

namespace
{
// Presses the developer commands of TestImpl the way a key would and reads the result back from
// the object manager, the way manager, the scene nodes and the console lines. Each test first sets
// what a command depends on, the ground point under the mouse or the focused object, then calls
// the command through Press. Console output arrives through a listener installed for the length of
// a test and is kept in one static list. Tribune and StaffCrowd build on this fixture, so their
// tests get the same reset of switches and the same teardown order.
class TestWays : public waysfixture::WaysTest
{
protected:
    void SetUp() override
    {
        // The base world has to stand before the switches, the listener and the console are set up
        // on top of it.
        WaysTest::SetUp();
        // The waypoint settings alternate from press to press in static state. Without this reset
        // the first press of a test would depend on how many presses earlier tests made.
        TestImpl::ResetWaySwitches();
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddConsole));
        // The list is static and outlives the fixture, so lines of the previous test would
        // otherwise be counted here.
        Console().clear();
    }
    void TearDown() override
    {
        // The listener goes first, so nothing logged during the teardown below reaches the list.
        ERROR()->SetConsoleListener(nullptr);
        // Not every test touches the focus or graphic system, and each is destroyed only if it
        // exists. Both go before the base world they were used with.
        if (CFocusSystemImpl::Exists())
            FOCUSSYSTEM()->Destroy();
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        // The fixture's own references are dropped only after the graphic system, where these
        // graphics were registered, is gone.
        m_graphics.clear();
        WaysTest::TearDown();
    }
    // A static function, because AddConsole is passed to the listener as a plain function and has
    // no fixture to reach. The local static gives both the same list.
    static std::vector<WString>& Console()
    {
        static std::vector<WString> lines;
        return lines;
    }
    static void AddConsole(const WString& line) { Console().push_back(line); }
    // Counts lines, not occurrences: a line that holds the part twice adds one. The match is a
    // substring, so "Checking angle: " takes in every angle while "Checking angle: 165" picks out
    // one.
    static int ConsoleCount(const WString& part)
    {
        int count = 0;
        for (const WString& line : Console())
            count += line.find(part) != WString::npos;
        return count;
    }
    // Writes the ground point straight into the graphic system, so no camera or cursor is needed.
    // With valid false the point is still stored, but commands are to treat the mouse as off the
    // ground.
    void Mouse(bool valid, const NiPoint3& at = NiPoint3(0.0f, 0.0f, 0.0f))
    {
        GRAPHICSYSTEM()->m_kMouseGroundPoint = at;
        GRAPHICSYSTEM()->m_bMouseGroundPointValid = valid;
    }
    // Calls the command through a member pointer with an empty event. The result tells whether the
    // key was taken: true ends its handling, false lets it go on to others.
    static bool Press(bool (TestImpl::*command)(const EventData&)) { return (TestImpl::Instance()->*command)(EventData{}); }

    std::vector<NiRefPtr<GraphicObject>> m_graphics;
};

TEST_F(TestWays, PlaceWaypointAlternatesItsTwoSettings)
{
    // The press off the ground makes the way but no waypoint. It also must not use up a setting,
    // since the first press on the ground below still expects walk animation 114.
    Mouse(false);
    EXPECT_TRUE(Press(&TestImpl::PlaceWaypoint)) << "off the ground the key is still taken";
    const uint32 way = WAYMANAGER()->FindWayByName(u"testway");
    ASSERT_NE(way, 0u) << "the test way is made first";
    EXPECT_TRUE(List(way).empty());

    // The expected values by press: the first setting, the second, then the first again. A third
    // press is needed to tell alternating from merely changing once.
    const float durations[] = {-1.0f, 3.0f, -1.0f};
    const uint32 walks[] = {114, 366, 114};
    for (int press = 0; press < 3; ++press)
    {
        // Cells (40, 40), (45, 40) and (50, 40), so the three waypoints never share a place.
        Mouse(true, Cell(40 + press * 5, 40));
        EXPECT_TRUE(Press(&TestImpl::PlaceWaypoint));
    }
    // An assertion, not an expectation, because the loop below indexes the list up to 2.
    ASSERT_EQ(List(way).size(), 3u);
    for (uint16 index = 0; index < 3; ++index)
    {
        const GameObjectPtr waypoint = Find(List(way)[index]);
        EXPECT_EQ(waypoint->GetVariable<uint32>(WALKANIMATION), walks[index]) << index;
        EXPECT_FLOAT_EQ(waypoint->GetVariable<float>(WAYPOINTTARGETDURATION), durations[index]) << index;
        // Only the second setting brings a target animation; the first leaves the code at 0. The
        // target key 49 is common to both.
        EXPECT_EQ(waypoint->GetVariable<AnimCode>(WAYPOINTTARGETANIMATION), index == 1 ? AnimCode(261) : AnimCode(0));
        EXPECT_EQ(waypoint->GetVariable<int32>(WAYPOINTTARGETKEY), 49);
    }
}

TEST_F(TestWays, TheGuideNeedsTheTestWay)
{
    // The command returns true with or without a test way, so the object count is what shows that
    // nothing was created.
    const std::size_t objects = GameObjectManager::GetInstance()->m_Objects.size();
    EXPECT_TRUE(Press(&TestImpl::PlaceWayGuide));
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects) << "nothing before a test way";
    Mouse(true, Cell(40, 40));
    // On valid ground this makes the test way together with its first waypoint, which is all the
    // guide needs.
    Press(&TestImpl::PlaceWaypoint);
    EXPECT_TRUE(Press(&TestImpl::PlaceWayGuide));
    GameObjectPtr guide;
    // The command hands back no id, so the guide is found by its name among all objects. Empty
    // entries in the map are skipped.
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetName() == u"wayguide")
            guide = object;
    ASSERT_TRUE(guide);
    // The fallback 0 also stands for "no such way" in the lookup, so a guide without a way id
    // fails against the real id.
    EXPECT_EQ(waydata::Read<uint32>(guide, WAYID, 0), WAYMANAGER()->FindWayByName(u"testway"));
}

TEST_F(TestWays, MoveWaypointAndToggleParticleNeedASelection)
{
    Mouse(true, Cell(50, 50));
    EXPECT_FALSE(Press(&TestImpl::MoveWaypoint)) << "nothing selected";
    EXPECT_FALSE(Press(&TestImpl::ToggleParticle));
    // The focus is written directly into the system, which selects the bench without going through
    // the selection rules.
    FOCUSSYSTEM()->m_uiFocusId = m_bench->GetId();
    EXPECT_TRUE(Press(&TestImpl::MoveWaypoint));
    // The bench stays on Cell(5, 5) although the mouse is at Cell(50, 50): the key counts as taken
    // once something is selected, while only waypoints move.
    EXPECT_EQ(m_bench->GetVariable<NiPoint3>(TRANSLATION), Cell(5, 5)) << "not a waypoint: nothing moves";
    EXPECT_TRUE(Press(&TestImpl::ToggleParticle)) << "without PLAY left alone, the key taken";

    // The first waypoint of the fixture's second way, so the move is tried on a way the test tools
    // did not make.
    const GameObjectPtr waypoint = Find(WaypointId(m_ways[1], 0));
    FOCUSSYSTEM()->m_uiFocusId = waypoint->GetId();
    // Even a selected waypoint gives false off the ground, and the key goes on. The same selection
    // then moves once the point is valid.
    Mouse(false);
    EXPECT_FALSE(Press(&TestImpl::MoveWaypoint));
    Mouse(true, Cell(12, 32));
    EXPECT_TRUE(Press(&TestImpl::MoveWaypoint));
    EXPECT_EQ(waypoint->GetVariable<NiPoint3>(TRANSLATION), Cell(12, 32));

    // The lamp plays: two presses leave its effect as it was.
    FOCUSSYSTEM()->m_uiFocusId = m_lamp->GetId();
    // The state is compared with what it was before, so the test does not depend on whether the
    // lamp starts lit.
    const bool before = GRAPHICSYSTEM()->AreParticlesActive(m_lamp);
    EXPECT_TRUE(Press(&TestImpl::ToggleParticle));
    EXPECT_TRUE(Press(&TestImpl::ToggleParticle));
    EXPECT_EQ(GRAPHICSYSTEM()->AreParticlesActive(m_lamp), before);
}

TEST_F(TestWays, TheCircleSearchReportsEachStepAndLeavesItsWay)
{
    // The start values stay at their defaults, radius 300, angle 15 and section 15, and only the
    // ends are cut. The radius and angle ends are excluded, but the last section is included: 350
    // gives two radii, while 16 gives sections 15 and 16.
    TestImpl::CircleSearchRange range;
    range.radiusEnd = 350.0f; // 300 and 325
    range.angleEnd = 45;      // 15 and 30
    range.lastSection = 16;   // 15 and 16
    ASSERT_TRUE(TestImpl::Instance()->SearchCirclePaths(range));
    // The loops nest, so the counts multiply: 2 radii, 2 x 2 = 4 angles, 4 x 2 = 8 step sizes.
    EXPECT_EQ(ConsoleCount(u"Checking radius: "), 2);
    EXPECT_EQ(ConsoleCount(u"Checking angle: "), 4);
    EXPECT_EQ(ConsoleCount(u"Checking stepsize: "), 8);
    // The search leaves its way behind, and the values on its second waypoint are those of the
    // last combination tried. That shows the innermost loop ran to its end.
    const uint32 way = WAYMANAGER()->FindWayByName(u"pathway");
    ASSERT_NE(way, 0u);
    ASSERT_EQ(List(way).size(), 2u);
    const GameObjectPtr second = Find(List(way)[1]);
    EXPECT_FLOAT_EQ(second->GetVariable<float>(WAYPOINTCIRCLEPATHTURNRATIO), 0.19999994f) << "the last of 39 ratios";
    EXPECT_EQ(waydata::ReadInt(second, WAYPOINTCIRCLEANGLE, 0), 30);

    // The lines of the first search must go before the count of zero can speak for the second run
    // alone. The way "pathway" still exists, and that is what stops it.
    Console().clear();
    EXPECT_FALSE(Press(&TestImpl::FindSmoothPathConstants)) << "the name is taken: nothing runs";
    EXPECT_EQ(ConsoleCount(u"Checking"), 0);
}

// The whole search once (about 15 s); the sanitizer build walks its first four radii.
TEST_F(TestWays, TheFullSearchCountsEveryStep)
{
    TestImpl::CircleSearchRange range;
#if defined(__SANITIZE_ADDRESS__)
    // Radii 300, 325, 350 and 375 lie below 400, which makes the four.
    range.radiusEnd = 400.0f;
    const int radii = 4;
#else
    const int radii = 48;
#endif
    // The error system is shared by all tests, so its debug setting is saved and put back after
    // the search. The console listener gets its lines with the debug log off as well, as the
    // counts below need.
    const bool debug = ERROR()->m_bDebugLog;
    ERROR()->SetDebugLog(false);
    ASSERT_TRUE(TestImpl::Instance()->SearchCirclePaths(range));
    ERROR()->SetDebugLog(debug);
    EXPECT_EQ(ConsoleCount(u"Checking radius: "), radii);
    // Eleven angles per radius, 15 to 165 in steps of 15, and 21 step sizes per angle, 15 to 35.
    // With 48 radii that is 528 angle lines and 11088 step size lines.
    EXPECT_EQ(ConsoleCount(u"Checking angle: "), radii * 11);
    EXPECT_EQ(ConsoleCount(u"Checking stepsize: "), radii * 11 * 21);
    // The totals alone would not show where the loops end. One line with 165 per radius and one
    // with 35 per angle pin the last value of each.
    EXPECT_EQ(ConsoleCount(u"Checking angle: 165"), radii);
    EXPECT_EQ(ConsoleCount(u"Checking stepsize: 35"), radii * 11);
}

// A graphic that is only its node tree.
class SeatGraphic : public GraphicObject
{
public:
    SeatGraphic() : GraphicObject(u"stage\\equipment", u"tribuneseat") {}
    // Reports success without reading anything, so no model file is needed. MakeTribune hangs the
    // nodes in by hand.
    bool Build(GraphicDataEntry*, const WString&) override { return true; }
};

// A tribune whose graphic has the nodes seat1 .. seat5, two rows apart.
class Tribune : public TestWays
{
protected:
    // Creates the object and gives it a hand-built scene graph in place of a loaded model. Returns
    // an empty pointer if the object cannot be created, so callers assert on the result before
    // using it.
    GameObjectPtr MakeTribune()
    {
        GameObjectPtr tribune;
        AppGameObject::CreateObject(tribune, u"tribuneseat", u"stage\\equipment", Cell(20, 20), 0.0f, true, 0, 0, 0);
        if (!tribune)
            return tribune;
        NiRefPtr<GraphicObject> graphic = new SeatGraphic();
        NiNode* root = new NiNode();
        // The root stands where the object stands, so a seat's world position is the tribune's
        // plus its own offset.
        root->SetTranslate(Cell(20, 20));
        graphic->m_spRoot = root;
        for (int seat = 1; seat <= 5; ++seat)
        {
            NiNode* node = new NiNode();
            node->SetName(("seat" + std::to_string(seat)).c_str());
            // The seats lie 100 to 500 along x from the root. The tests later recover a figure's
            // seat from this distance.
            node->SetTranslate(NiPoint3(static_cast<float>(seat * 100), 0.0f, 0.0f));
            // The parent holds the reference to the child, and the graphic's root pointer holds
            // the whole tree; nothing here is deleted by hand.
            root->AttachChild(node);
        }
        graphic->m_ulObjectId = tribune->GetId();
        // Works out the world transforms from the local ones. Until then the seat nodes' world
        // positions would not include the root's.
        graphic->m_spRoot->Update(0.0f);
        GRAPHICSYSTEM()->RegisterSceneObject(graphic, tribune);
        // Keeps a reference in the fixture, so the graphic lives until the teardown drops it.
        m_graphics.push_back(graphic);
        return tribune;
    }
    // Reads the folder index, not the whole object map. A folder that was never made and one that
    // has been emptied both give an empty list, which suits the checks before creation and after
    // deletion.
    static std::vector<GameObjectPtr> Spectators()
    {
        std::vector<GameObjectPtr> found;
        GameObjectManager* manager = GameObjectManager::GetInstance();
        const auto folder = manager->m_FolderIndex.find(u"spectator");
        if (folder != manager->m_FolderIndex.end())
            for (const auto& [id, object] : folder->second)
                found.push_back(object);
        return found;
    }
};

TEST_F(Tribune, SeatsAFigureOnEachSeatNode)
{
    EXPECT_FALSE(Press(&TestImpl::CreateStageVisitors));
    EXPECT_TRUE(Spectators().empty()) << "no tribune, nobody";
    EXPECT_EQ(ConsoleCount(u"created visitor"), 0);

    const GameObjectPtr tribune = MakeTribune();
    ASSERT_TRUE(tribune);
    // The figures get both settings from variables on the tribune, so these are added before the
    // press. The first tints row 2 with 0.5, the second allows nobody on seat 1.
    tribune->AddVariable<float>("speccolrow2", 0.5f);
    tribune->AddVariable<STDvector<String>>("speclistseat1", STDvector<String>{"none"});
    EXPECT_FALSE(Press(&TestImpl::CreateStageVisitors));
    const std::vector<GameObjectPtr> seated = Spectators();
    ASSERT_EQ(seated.size(), 4u) << "seats 2 to 5; seat 1 stays empty";
    EXPECT_EQ(ConsoleCount(u"created visitor on tribune"), 4);
    // The count of four could also come from the wrong seat being empty, so the console is asked
    // for seat 1 and seat 5 by name.
    EXPECT_EQ(ConsoleCount(u"at node seat1"), 0);
    EXPECT_EQ(ConsoleCount(u"at node seat5"), 1);
    std::set<float> tints;
    for (const GameObjectPtr& figure : seated)
    {
        EXPECT_EQ(figure->GetName(), u"woman");
        const NiColorA tint = figure->GetVariable<NiColorA>(COLORFORTEXSET0);
        tints.insert(tint.r);
        // Offset from the tribune: seats 2 and 3 give 200 and 300, seats 4 and 5 give 400 and 500.
        // The limit 350 falls between the two rows and leaves room for a figure that is not
        // exactly on its node.
        const float x = figure->GetVariable<NiPoint3>(TRANSLATION).x - Cell(20, 20).x;
        EXPECT_FLOAT_EQ(tint.r, x >= 350.0f ? 0.5f : 1.0f) << "seats 4 and 5 are row 2";
        const uint32 count = static_cast<uint32>(figure->GetVariable<STDvector<String>>(TEXTURELIST).size());
        ASSERT_EQ(count, 3u);
        // The id picks one of four values, -1 to 2, for three textures: id 6 gives 2 - 1 = 1, id 8
        // gives 0 - 1 = -1. The cast comes before the subtraction, because an unsigned 0 - 1 would
        // wrap.
        EXPECT_EQ(figure->GetVariable<int32>(TEXTUREINDEX), static_cast<int32>(figure->GetId() % 4) - 1);
    }
    // Both tints must have turned up, so the row check above really met figures of both rows.
    EXPECT_EQ(tints, (std::set<float>{0.5f, 1.0f}));

    EXPECT_FALSE(Press(&TestImpl::DeleteStageVisitors));
    EXPECT_TRUE(Spectators().empty());
    EXPECT_FALSE(Press(&TestImpl::DeleteStageVisitors)) << "nobody left: nothing happens";
}

TEST_F(Tribune, TheSameClockCountDrawsTheSameFigures)
{
    const GameObjectPtr tribune = MakeTribune();
    ASSERT_TRUE(tribune);
    // A list with several entries leaves seat 1 to the draw, and "none" may leave it empty. The
    // other four seats have no list and are always filled, so at least four figures are expected.
    tribune->AddVariable<STDvector<String>>("speclistseat1", STDvector<String>{"woman", "none", "ghost", "woman"});
    std::vector<std::size_t> counts;
    for (int run = 0; run < 2; ++run)
    {
        // The clock count is the starting point of the draw and is set again before each run,
        // since it may have moved on in between.
        AITIME()->SetCount(123456);
        Press(&TestImpl::CreateStageVisitors);
        counts.push_back(Spectators().size());
        // Without clearing the seats the second count would take in the figures of the first run.
        Press(&TestImpl::DeleteStageVisitors);
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_GE(counts[0], 4u);
}
// The sample's cleaner's home on the location, with a cleaner who walks like the walker.
class StaffCrowd : public TestWays
{
protected:
    void SetUp() override
    {
        TestWays::SetUp();
        // The fixture's own data types are read back and extended, because writing the file
        // replaces it and the base world still needs them.
        const std::string types = testsupport::ReadFile(m_root + "/data/datatypes.ini");
        WriteData("datatypes.ini", types + "staff = bool\ngraphic = bool\ngroundfixed = bool\n"
                                           "emittertarget = string_vector\nemitterfolder = string_vector\n"
                                           "maxinfluenceradius = float\ndefaultinfluenceradius = float\n");
        // The home is the definition shipped in the source tree, while the cleaner below is a
        // minimal one written for this test.
        WriteData("staff/garbageman2.ini",
                  testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/staff/garbageman2.ini"));
        WriteData("worker/cleaner.ini", "actor = 1\ncollisiontype = standard\nsize = 2, 2, 10\nstandspace = 1, 1, 0\n");
        // The data files have to be written before the data is started.
        StartData();
        // A fixed seed makes the random places the same on every run, so the spread checked at the
        // end of the test cannot vary by chance.
        MTRAND()->Seed(4711);
    }
    static std::vector<GameObjectPtr> InFolder(const char16_t* folder)
    {
        std::vector<GameObjectPtr> found;
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object && object->GetFolder() == folder)
                found.push_back(object);
        return found;
    }
};

// Off the ground nothing comes; on it a hundred homes in the square of 300 about the point,
// each on the ground with its cleaner beside it.
TEST_F(StaffCrowd, AHundredHomesWithTheirCleanersAboutTheMouse)
{
    Mouse(false);
    EXPECT_FALSE(Press(&TestImpl::StressTest));
    EXPECT_TRUE(InFolder(u"staff").empty());

    const NiPoint3 point = Cell(32, 32);
    Mouse(true, point);
    EXPECT_FALSE(Press(&TestImpl::StressTest)) << "the key goes on";
    const std::vector<GameObjectPtr> homes = InFolder(u"staff");
    // The assertion matters for the loop below, which would pass without a single check if no home
    // had come.
    ASSERT_EQ(homes.size(), 100u);
    EXPECT_EQ(InFolder(u"worker").size(), 100u);
    // The bounds start at the mouse point and only grow outward, so they end as the box around the
    // point and all homes.
    float west = point.x, east = point.x, south = point.y, north = point.y;
    for (const GameObjectPtr& home : homes)
    {
        SCOPED_TRACE(home->GetId());
        EXPECT_EQ(home->GetName(), u"garbageman2");
        const NiPoint3 at = home->GetVariable<NiPoint3>(TRANSLATION);
        // Half of the square's side of 300: homes may lie up to 150 to either side of the point on
        // each axis.
        EXPECT_LE(std::abs(at.x - point.x), 150.0f);
        EXPECT_LE(std::abs(at.y - point.y), 150.0f);
        EXPECT_FLOAT_EQ(at.z, TERRAINIMPL()->GetHeight(at.x, at.y, false)) << "on the ground";
        west = std::min(west, at.x), east = std::max(east, at.x);
        south = std::min(south, at.y), north = std::max(north, at.y);
        // The cleaner is reached through link 0 of its home, not by nearness, so the test also
        // shows that the pair is linked.
        const GameObjectPtr cleaner = Find(ObjectLinkManager::GetInstance()->GetLinkedId(home, 0));
        ASSERT_TRUE(cleaner);
        EXPECT_EQ(cleaner->GetName(), u"cleaner");
        const NiPoint3 stands = cleaner->GetVariable<NiPoint3>(TRANSLATION);
        // The distance is the sum of both axes, at most two cells, which still counts a cleaner
        // diagonally next to the home.
        EXPECT_LE(std::abs(stands.x - at.x) + std::abs(stands.y - at.y), 2.0f * collisionfixture::kCellSize);
    }
    EXPECT_GT(east - west, 200.0f) << "spread over the square, not at one point";
    EXPECT_GT(north - south, 200.0f);
}

// F5's grid: a marker on every cell that holds a cell object, the same cells in the ground's
// debug mark layer and the ground in its debug colours; off again, nothing of them is left.
TEST_F(TestWays, TheDebugGridMarksTheCellObjectsCells)
{
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    // The markers need a root to hang on. It is made here, and the graphic system's pointer keeps
    // it alive for the whole test.
    graphics->m_spDebugMarkerRoot = new NiNode;
    GroundViewer* ground = GROUNDVIEWER();
    TerraformSystem* terraform = TERRAFORMSYSTEM();
    graphics->m_bDebugView = true;
    // The flag alone changes nothing; the update compares it with what is shown and builds or
    // clears the grid.
    TestImpl::Instance()->UpdateDebugGrid();

    NiNode& grid = *graphics->m_spDebugMarkerRoot;
    // A copy of the marked cells. It is needed again after the grid is switched off, when the
    // layer itself is empty.
    const std::set<int32> marked = terraform->GetMarkedCells(1);
    // Without at least one marker the comparison of the two sizes would also hold for an empty
    // grid.
    ASSERT_GT(grid.GetChildCount(), 0u);
    EXPECT_EQ(marked.size(), grid.GetChildCount());
    EXPECT_EQ(ground->m_iOverlayMode, 1);
    CollisionSystemImpl* collision = COLLISIONSYSTEM();
    const STDvector<SurfaceData>& surfaces = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    // The border ring holds the frontier (magenta), the rock range's foot rock sides (red).
    const int32 corner = scantest::ScanWorldTest::Cell(0, 0);
    EXPECT_TRUE(marked.count(corner));
    std::set<std::tuple<float, float, float>> colours;
    for (uint32 i = 0; i < grid.GetChildCount(); ++i)
    {
        // Each marker is a node whose first child is the line shape. The casts are unchecked, so
        // this loop has to follow any change in how the markers are built.
        const auto* marker = static_cast<NiNode*>(grid.GetAt(i));
        const auto* lines = static_cast<NiLines*>(marker->GetAt(0));
        // The first vertex colour stands for the whole marker.
        const NiColorA colour = lines->GetModelData()->GetColors()[0];
        colours.insert({colour.r, colour.g, colour.b});
    }
    for (const int32 cell : marked)
    {
        // The surface value 1 is what puts the ground itself in its debug colour; it goes back to
        // 0 when the grid is off.
        EXPECT_FLOAT_EQ(surfaces[static_cast<std::size_t>(cell)].m_fSpare, 1.0f) << cell;
        EXPECT_TRUE(collision->HasCellKind(cell, 1) || collision->HasCellKind(cell, 2) ||
                    collision->HasCellKind(cell, 3) || collision->HasCellKind(cell, 4))
            << cell;
    }
    EXPECT_TRUE(colours.count({1.0f, 0.0f, 1.0f})) << "the frontier";
    EXPECT_TRUE(colours.count({1.0f, 0.0f, 0.0f})) << "rock or way sides";

    // The same update with the flag off must undo all four traces: the markers, the marked layer,
    // the overlay mode and the surface values. The root itself stays, so the reference to it is
    // still good.
    graphics->m_bDebugView = false;
    TestImpl::Instance()->UpdateDebugGrid();
    EXPECT_EQ(grid.GetChildCount(), 0u);
    EXPECT_TRUE(terraform->GetMarkedCells(1).empty());
    EXPECT_EQ(ground->m_iOverlayMode, GroundViewer::kNoOverlay);
    for (const int32 cell : marked)
        EXPECT_FLOAT_EQ(surfaces[static_cast<std::size_t>(cell)].m_fSpare, 0.0f) << cell;
    // The fixture's teardown does not destroy these two, so the test that brought them up does it.
    terraform->Destroy();
    ground->Destroy();
}
} // namespace
