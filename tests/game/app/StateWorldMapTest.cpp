// The world map's lines: the queue and its four requests a tick, the line objects and their
// splines, the split at the map's edge, the arc heights, the plan display and the selection,
// on airports, markers and line objects made from a table of kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/SplinePathManager.h"
#include "base/utils/StringConversion.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/airline/WorldMapController.h"
#include "game/app/StateWorldMap.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace worldmaptest
{
using objecttest::LogCapture;
using Request = StateWorldMap::PathRequest;
// Serves two purposes: passed as markerX it tells AddPort to make no marker, and elsewhere it is
// the broken number fed to positions, distances and bends. NaN compares unequal to itself, so test
// for it with std::isnan and not with ==.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The line objects as the data makes them: a colour and their ends.
bool FillLine(GameObject* object)
{
    object->AddVariable<bool>("active", false);
    for (const char* list : {"childidlist", "limbidlist", "layeridlist"})
        object->AddVariable<STDvector<uint32>>(list, STDvector<uint32>());
    if (object->GetName() == u"flightpath" || object->GetName() == u"routepath")
    {
        object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
        object->AddVariable<NiColorA>("colorfortexset0", NiColorA(0.5f, 0.5f, 0.5f, 1.0f));
        // When AddVariable returns false the value is written through GetVariable instead, so a
        // line object starts with a dimension of (0, 2, 3) either way. The x of 0 matters: the
        // half length found there later must have been set by the code under test.
        if (!object->AddVariable<NiPoint3>("dimension", NiPoint3(0.0f, 2.0f, 3.0f)))
            object->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(0.0f, 2.0f, 3.0f);
    }
    return true;
}

// The list of airplanes: open or opening as the test sets it.
class AirplaneList final : public GuiAppContainer
{
public:
    AirplaneList() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"airplanelist") {}
    bool BuildControls() override { return true; }
    // Writes the base class's open and opening flags directly, so a test can put the window into
    // either state without building or animating it.
    void Set(bool open, bool opening)
    {
        m_bOpen = open;
        m_bOpening = opening;
    }
};
// The accessor is a plain function pointer and cannot capture a test's local list, so the list is
// handed over through this global. The test that sets it points it at a stack object and must
// reset it before that object goes out of scope.
AirplaneList* g_pAirplaneList = nullptr;
GuiAppContainer* AirplaneListAccessor()
{
    return g_pAirplaneList;
}

// Shared fixture for the map state, the map controller and the object manager. The tests write
// members such as m_uFlags and m_kRequests directly, which lets them start in the middle of the
// state's life without entering a location.
class WorldMapTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // The hooks go in before any object is made, because the fill is what gives a line object
        // its colour and dimension variables.
        ObjectHostDouble::Shared().dataFill = &FillLine;
        ObjectHostDouble::Shared().newObject = nullptr;
        GameObjectManager* manager = GameObjectManager::GetInstance();
        manager->RemoveAllObjects(false);
        // The index keys are registered while the manager is empty, so objects a test adds later
        // arrive with the keys already known.
        for (HashKey key : {AIRPLANE, PORT, AVATAR})
            manager->AddIndexKey(key);
        // The hook of the surrounding test support is saved before it is replaced; TearDown puts
        // it back, so the replacement does not leak into other fixtures.
        m_previousRemoval = ObjectHostDouble::Shared().removal;
        ObjectHostDouble::Shared().removal = &AppGameObject::OnObjectRemoved;
        ObjectsHost::Install(nullptr);
        // Two players, because the tests use number 0 for the current player and number 1 for the
        // rival.
        USERMANAGER()->m_iPlayerCount = 2;
    }
    void TearDown() override
    {
        GameObjectManager* manager = GameObjectManager::GetInstance();
        // The objects go first, while AppGameObject::OnObjectRemoved is still the removal hook.
        // Restoring the old hook before this line would make these removals bypass the game's
        // handler.
        manager->RemoveAllObjects(false);
        ObjectHostDouble::Shared().removal = m_previousRemoval;
        // Both controllers are cleared through static calls, so what they remember does not depend
        // on a fixture member and would otherwise carry over into the next test.
        PortController::Clear();
        WorldMapController::Clear();
        // BuildNetwork is what sets up the data here and most tests skip it, hence the check
        // before DATA() is touched.
        if (DataImpl::Exists())
            DATA()->Destroy();
        ClearWindowAccessors();
        ObjectTest::TearDown();
        testsupport::TearDownSingletons();
    }

    // Order matters: translation exists before setUp runs, because the marker callback fetches it
    // with GetVariable, and AddObject comes last, so flags such as port or airplane are already on
    // the object when the manager takes it in.
    static GameObjectPtr Add(const char16_t* name, const char16_t* folder, const std::function<void(GameObject&)>& setUp)
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
        setUp(*object);
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    // An airport at a globe position, with its map marker at x (none for NaN marker).
    static GameObjectPtr AddPort(const char16_t* code, float longitude, float latitude, float markerX,
                                 const STDvector<String>& targets = {}, const STDvector<float>& bends = {})
    {
        GameObjectPtr port = Add(code, u"port", [&](GameObject& o) {
            o.AddVariable<bool>("port", true);
            o.AddVariable<String>("cityname", ToNarrow(WString(code)));
            // Latitude goes into x and longitude into y, the reverse of the parameter order.
            o.AddVariable<NiPoint3>("globeposition", NiPoint3(latitude, longitude, 0.0f));
            o.AddVariable<STDvector<String>>("targetportnamelist", targets);
            o.AddVariable<STDvector<float>>("targetportcurveamplitudelist", bends);
        });
        // The marker's y is ten times the latitude, so fra at 50.03 sits at y 500.3. The line
        // tests compute their expected ends from this.
        if (!std::isnan(markerX))
            Add(code, u"location\\worldmap\\airport",
                [&](GameObject& o) { o.GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(markerX, latitude * 10.0f, 0.0f); });
        return port;
    }
    // The route network of the airports as the data would list them.
    void BuildNetwork(const std::vector<std::pair<std::string, std::string>>& ports)
    {
        const std::string folder = testsupport::MakeTempFolder("worldmapnetwork");
        std::filesystem::create_directories(folder + "/data/port");
        testsupport::WriteFile(folder + "/data/datatypes.ini", "port = bool\nglobeposition = vec3float\n"
                                                               "targetportnamelist = string_vector\n");
        for (const auto& [name, text] : ports)
            testsupport::WriteFile(folder + "/data/port/" + name + ".ini", "port = 1\n" + text);
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(ToWString16(win32::FromFileSystemPath(folder)));
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        ASSERT_TRUE(data->Init());
        // The airports' descriptions from the data itself, not the line objects' fill.
        const auto fill = ObjectHostDouble::Shared().dataFill;
        // With FillLine still installed, the port descriptions would be filled by it and would
        // lack the target lists read from the ini files. The hook is put back afterwards, since
        // the line objects built later need it.
        ObjectHostDouble::Shared().dataFill = nullptr;
        ROUTEMANAGER()->InitRouteNetwork();
        ObjectHostDouble::Shared().dataFill = fill;
    }
    // Goes from name to id through the PortController and from id to object through the manager.
    // The pointer starts empty, and an empty result is how a test sees that the name leads to no
    // object.
    static GameObjectPtr PortObject(const String& name)
    {
        GameObjectPtr port;
        GameObjectManager::GetInstance()->GetObject(PortController::GetPortId(name), &port);
        return port;
    }
    // The map: centre 0, 3600 wide.
    void AddMap()
    {
        GameObjectPtr map = Add(u"map", u"location\\worldmap",
                                [](GameObject& o) { o.AddVariable<NiPoint3>("dimension", NiPoint3(1800.0f, 900.0f, 0.5f)); });
        m_map.OnAddObject(map);
    }
    // An airplane of the player (no owner below 0) in a flight phase, from fra to bkk.
    static GameObjectPtr AddAirplane(int32 player, int32 phase)
    {
        return Add(u"a320", u"airplane", [&](GameObject& o) {
            o.AddVariable<bool>("airplane", true);
            o.AddVariable<bool>("active", true);
            if (player >= 0)
                o.AddVariable<int32>("playernumber", player);
            o.AddVariable<int32>("schedulestate", phase);
            o.AddVariable<int32>("carriernumber", 0);
            o.AddVariable<String>("lastportname", "fra");
            o.AddVariable<String>("targetportname", "bkk");
            o.AddVariable<STDvector<uint32>>("flightentrylist", STDvector<uint32>());
        });
    }
    // Searches the manager by folder and not through the state's own maps, so a line object that
    // the state has forgotten but not removed still shows up in the count.
    static std::vector<GameObjectPtr> Lines()
    {
        std::vector<GameObjectPtr> out;
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object->GetFolder() == u"special")
                out.push_back(object);
        return out;
    }
    static NiPoint3 Point(const GameObjectPtr& o, HashKey key) { return o->GetVariable<NiPoint3>(key); }
    // The bound of 100 ticks turns a queue that never drains into a failed expectation instead of
    // a test that hangs. At four requests a tick it suffices for 400.
    static void TickAll(StateWorldMap& state)
    {
        for (int i = 0; i < 100 && !state.m_kRequests.empty(); ++i)
            state.Tick();
    }

    // gtest constructs the fixture before SetUp and destroys it after TearDown, so these two
    // members exist before the hooks are installed and outlive the manager's objects.
    StateWorldMap m_state;
    WorldMapController m_map;

private:
    decltype(ObjectHostDouble::removal) m_previousRemoval = nullptr;
};

// The tolerance of 0.001 absorbs float rounding in positions of several hundred units; what names
// the table row or point in a failure message.
void ExpectPoint(const NiPoint3& actual, float x, float y, float z, const std::string& what)
{
    EXPECT_NEAR(actual.x, x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, z, 1e-3f) << what;
}

// --- entering and the queue --------------------------------------------------------------

TEST_F(WorldMapTest, TheLocationChoosesTheFlagsAndTheRoutePlanningShowsPlayerZerosRentedDirections)
{
    AddPort(u"fra", 8.57f, 50.03f, 85.7f, {"bkk", "jfk"}, {-0.05f, 0.05f});
    AddPort(u"bkk", 100.75f, 13.69f, 1007.5f, {"fra"}, {0.05f});
    AddPort(u"jfk", -73.78f, 40.64f, -737.8f, {"fra"}, {-0.05f});
    BuildNetwork({{"fra", "targetportnamelist = bkk, jfk\n"}, {"bkk", "targetportnamelist = fra\n"},
                  {"jfk", "targetportnamelist = fra\n"}});
    // The boss has a colour and the rival has none; the routes that end up in the player's colour
    // are compared with the value set here.
    const GameObjectPtr boss = Add(u"boss", u"user", [](GameObject& o) {
        o.AddVariable<bool>("avatar", true);
        o.AddVariable<int32>("playernumber", 0);
        o.AddVariable<NiColorA>("color", NiColorA(0.8f, 0.2f, 0.1f, 1.0f));
    });
    const GameObjectPtr rival = Add(u"rival", u"user", [](GameObject& o) {
        o.AddVariable<bool>("avatar", true);
        o.AddVariable<int32>("playernumber", 1);
    });
    ROUTEMANAGER()->Reset();
    ROUTEMANAGER()->RentRoute(boss, "fra", "bkk"); // only against the network's direction
    ROUTEMANAGER()->RentRoute(boss, "fra", "jfk");
    ROUTEMANAGER()->RentRoute(boss, "jfk", "fra");
    // A rival's rental in the pair the boss also uses. It must add no request: three are expected
    // below, not four.
    ROUTEMANAGER()->RentRoute(rival, "bkk", "fra");
    // Three airports but two pairs, because neither bkk nor jfk lists the other. The keys below
    // depend on this count and on the pairs' order.
    ASSERT_EQ(ROUTEMANAGER()->GetNetwork().size(), 2u);

    m_state.SetLocation(u"worldmap");
    TerrainImpl* terrain = TERRAINIMPL();
    m_state.OnEntered("airport", true);
    EXPECT_EQ(m_state.m_uFlags, 0x3800u);
    EXPECT_TRUE(m_state.m_kRequests.empty());
    EXPECT_TRUE(terrain->m_bHidden) << "the desk covers the ground";
    // Reset by hand so that the second OnEntered has to hide the ground itself; otherwise the
    // check below would pass on the value left by the first.
    terrain->m_bHidden = false;

    m_state.SetLocation(u"worldmap_routeplanning");
    m_state.OnEntered("worldmap", true);
    EXPECT_EQ(m_state.m_uFlags, 0x0411u);
    EXPECT_TRUE(terrain->m_bHidden);
    // The network: bkk-fra (key 0, 1), fra-jfk (key 2, 3); bkk-fra rented only backwards.
    ASSERT_EQ(m_state.m_kRequests.size(), 3u);
    const NiColorA own(0.8f, 0.2f, 0.1f, 1.0f);
    const struct
    {
        int32 key;
        const char* start;
        const char* target;
        // The key is twice the pair's index, plus one for the reverse direction: jfk to fra is
        // pair 1 backwards, so 2 * 1 + 1 = 3. The boss rents one direction of bkk-fra and its line
        // is white, while both directions of fra-jfk are his and carry his colour.
        NiColorA colour;
    } expected[] = {{1, "fra", "bkk", NiColorA(1, 1, 1, 1)}, {2, "fra", "jfk", own}, {3, "jfk", "fra", own}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const Request& r = m_state.m_kRequests[i];
        EXPECT_EQ(r.kind, StateWorldMap::kRoutePath);
        EXPECT_EQ(r.key, expected[i].key);
        EXPECT_EQ(r.startPort, expected[i].start);
        EXPECT_EQ(r.targetPort, expected[i].target);
        EXPECT_EQ(r.colour, expected[i].colour) << r.key;
    }
    // Leaving drops what was never built, and the lines that were.
    m_state.Tick();
    // Three requests are below the four a tick handles, so one tick builds all of them.
    EXPECT_EQ(Lines().size(), 3u);
    m_state.OnLeaving("airport");
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(m_state.m_kRoutePaths.empty());
    EXPECT_EQ(SPLINEPATHMANAGER()->GetPath(1), nullptr);
}

TEST_F(WorldMapTest, NineRequestsTakeThreeTicksOfFourFourAndOne)
{
    AddPort(u"fra", 8.57f, 50.03f, 85.7f);
    AddPort(u"bkk", 100.75f, 13.69f, 1007.5f);
    // The same pair nine times with different keys gives nine lines, so lines are told apart by
    // key and not by their airports. In QueuePathRequest the target comes first and the start
    // fourth.
    for (int32 key = 0; key < 9; ++key)
        m_state.QueuePathRequest("bkk", StateWorldMap::kRoutePath, key, "fra", NiColorA(1, 1, 1, 1), 50.0f, false);
    // The queue shrinks 9, 5, 1, 0 while the lines grow 4, 8, 9. The fourth tick meets an empty
    // queue and must neither fail nor build anything.
    const std::size_t left[] = {5, 1, 0, 0};
    const std::size_t built[] = {4, 8, 9, 9};
    for (int tick = 0; tick < 4; ++tick)
    {
        m_state.Tick();
        EXPECT_EQ(m_state.m_kRequests.size(), left[tick]) << tick;
        EXPECT_EQ(Lines().size(), built[tick]) << tick;
    }
    // The rest keeps its order.
    for (int32 key = 0; key < 6; ++key)
        m_state.QueuePathRequest("bkk", StateWorldMap::kPlanPath, key, "fra", NiColorA(1, 1, 1, 1), 50.0f, false);
    // Takes keys 0 to 3 from the front. That 4 and 5 are left, in this order, shows the queue is
    // first in, first out.
    m_state.Tick();
    ASSERT_EQ(m_state.m_kRequests.size(), 2u);
    EXPECT_EQ(m_state.m_kRequests[0].key, 4);
    EXPECT_EQ(m_state.m_kRequests[1].key, 5);
}

// --- line objects ------------------------------------------------------------------------

TEST_F(WorldMapTest, ALineCarriesItsEndsHalfItsLengthItsColourAndItsSpline)
{
    AddPort(u"fra", 8.57f, 50.03f, 100.0f, {"bkk"}, {0.05f});
    AddPort(u"bkk", 100.75f, 13.69f, 700.0f, {"fra"}, {-0.05f});
    AddMap();
    const NiColorA colour(0.1f, 0.7f, 0.3f, 1.0f);
    m_state.QueuePathRequest("bkk", StateWorldMap::kRoutePath, 0, "fra", colour, 80.0f, false);
    m_state.Tick();
    const std::vector<GameObjectPtr> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    const GameObjectPtr& line = lines[0];
    EXPECT_EQ(line->GetName(), u"routepath");
    EXPECT_TRUE(m_state.m_kRoutePaths[0].route);
    // The ends come from the markers: 50.03 * 10 = 500.3 and 13.69 * 10 = 136.9. The middle is
    // therefore ((100 + 700) / 2, (500.3 + 136.9) / 2) = (400, 318.6).
    const NiPoint3 start(100.0f, 500.3f, 0.0f), end(700.0f, 136.9f, 0.0f);
    ExpectPoint(Point(line, FRONTTRANSLATION), start.x, start.y, 0.0f, "front");
    ExpectPoint(Point(line, BACKTRANSLATION), end.x, end.y, 0.0f, "back");
    ExpectPoint(Point(line, TRANSLATION), 400.0f, 318.6f, 0.0f, "middle");
    const float length = std::hypot(end.x - start.x, end.y - start.y);
    // As with the map, dimension.x is a half extent: the ends are about 701.5 apart, so about
    // 350.7 is expected.
    EXPECT_NEAR(Point(line, DIMENSION).x, 0.5f * length, 1e-2f);
    EXPECT_EQ(line->GetVariable<NiColorA>(COLORFORTEXSET0), colour);
    SplinePath* spline = SPLINEPATHMANAGER()->GetPath(line->GetId());
    ASSERT_NE(spline, nullptr);
    // The bend of 0.05 is what fra lists for bkk, and 80 is the height given with the request. The
    // spline is filed under the line object's id.
    const SplinePath::ControlPoints expected = StateWorldMap::PathControlPoints(start, end, 0.05f, 80.0f);
    ASSERT_EQ(spline->GetControlPoints().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_FLOAT_EQ(spline->GetControlPoints()[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(spline->GetControlPoints()[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(spline->GetControlPoints()[i].z, expected[i].z) << i;
    }

    // Both directions bend to the same side: the reverse pair's amplitude is the opposite.
    const SplinePath::ControlPoints back = StateWorldMap::PathControlPoints(end, start, -0.05f, 80.0f);
    // Index 2 is the middle point, where the bend is greatest. Swapping the ends turns the
    // sideways direction round and negating the amplitude turns it back, so the middle points
    // coincide.
    EXPECT_NEAR(back[2].x, expected[2].x, 1e-3f);
    EXPECT_NEAR(back[2].y, expected[2].y, 1e-3f);
}

TEST_F(WorldMapTest, TheFiveControlPoints)
{
    struct Row
    {
        const char* what;
        NiPoint3 start, end;
        float bend, height;
        float points[5][3];
    };
    // The middle point takes the full bend and height, the quarter points sin 45° of them. In the
    // first row the sideways offset is 0.1 * 100 = 10, and 7.07 at the quarters; the height is 50,
    // and 35.35 there. In the second, -0.5 * 40 moves the middle 20 to the left, from x 10 to -10,
    // and a height of 0 leaves z at 5.
    const Row rows[] = {
        {"east, bent right", NiPoint3(0, 0, 0), NiPoint3(100, 0, 0), 0.1f, 50.0f,
         {{0, 0, 0}, {25, -7.07f, 35.35f}, {50, -10, 50}, {75, -7.07f, 35.35f}, {100, 0, 0}}},
        {"north, bent left", NiPoint3(10, 0, 5), NiPoint3(10, 40, 5), -0.5f, 0.0f,
         {{10, 0, 5}, {-4.14f, 10, 5}, {-10, 20, 5}, {-4.14f, 30, 5}, {10, 40, 5}}},
        // Airports at one place: no sideways bend, the middle points straight above.
        {"one place", NiPoint3(3, 4, 1), NiPoint3(3, 4, 1), 0.05f, 100.0f,
         {{3, 4, 1}, {3, 4, 71.7f}, {3, 4, 101}, {3, 4, 71.7f}, {3, 4, 1}}},
    };
    for (const Row& row : rows)
    {
        const SplinePath::ControlPoints points = StateWorldMap::PathControlPoints(row.start, row.end, row.bend, row.height);
        ASSERT_EQ(points.size(), 5u) << row.what;
        for (std::size_t i = 0; i < 5; ++i)
        {
            ExpectPoint(NiPoint3(points[i].x, points[i].y, points[i].z), row.points[i][0], row.points[i][1],
                        row.points[i][2], std::string(row.what) + " " + std::to_string(i));
            EXPECT_EQ(points[i].t, -1.0f) << row.what;
        }
    }
}

// The way over the edge is 3600 - 3000 = 600. One object runs from 1500 to 1500 + 600 = 2100, the
// other from 1500 - 3600 = -2100 to -1500, so the two are the same stretch shifted by one map
// width.
TEST_F(WorldMapTest, ALineOverTheMapsEdgeIsTwoObjectsTheSecondStartingOutside)
{
    // 3000 apart on a map 3600 wide: shorter the other way round.
    AddPort(u"jfk", -73.78f, 40.64f, -1500.0f);
    AddPort(u"bkk", 100.75f, 13.69f, 1500.0f);
    AddMap();
    m_state.QueuePathRequest("jfk", StateWorldMap::kAirplanePath, 77, "bkk", NiColorA(1, 1, 1, 1), 80.0f, true);
    m_state.Tick();
    // A copy and not a reference: the entry for key 77 is rewritten further down and is then
    // compared with these old ids. An id of 0 stands for no object.
    const StateWorldMap::PathObjects entry = m_state.m_kAirplanePaths[77];
    ASSERT_NE(entry.first, 0u);
    ASSERT_NE(entry.second, 0u);
    EXPECT_EQ(m_state.GetAirplanePathObject(77), entry.first);
    GameObjectPtr first, second;
    GameObjectManager::GetInstance()->GetObject(entry.first, &first);
    GameObjectManager::GetInstance()->GetObject(entry.second, &second);
    EXPECT_EQ(first->GetName(), u"flightpath");
    EXPECT_EQ(Point(first, FRONTTRANSLATION).x, 1500.0f);
    EXPECT_EQ(Point(first, BACKTRANSLATION).x, 2100.0f);  // leaves the map eastwards
    EXPECT_EQ(Point(second, FRONTTRANSLATION).x, -2100.0f); // comes in from the west
    EXPECT_LT(Point(second, FRONTTRANSLATION).x, -1800.0f);
    EXPECT_EQ(Point(second, BACKTRANSLATION).x, -1500.0f);
    // The hidden flag of the request has to reach both halves, or one part of a hidden line would
    // stay on the map.
    EXPECT_TRUE(first->GetBoolVariable(INVISIBLE));
    EXPECT_TRUE(second->GetBoolVariable(INVISIBLE));

    // The same key no longer crossing keeps no stale half.
    WorldMapController::Clear();
    const LogCapture log;
    m_state.QueuePathRequest("jfk", StateWorldMap::kAirplanePath, 77, "bkk", NiColorA(1, 1, 1, 1), 80.0f, false);
    m_state.Tick();
    // The first object keeps its id and is updated in place, so the pointer fetched earlier still
    // shows the new visibility; the second is removed.
    EXPECT_EQ(m_state.m_kAirplanePaths[77].first, entry.first);
    EXPECT_EQ(m_state.m_kAirplanePaths[77].second, 0u);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_FALSE(first->GetBoolVariable(INVISIBLE));
    bool reported = false;
    for (const WString& record : LogCapture::Debug())
        reported |= LogCapture::Narrow(record).find("DoesPathCrossWorldBoundary: undefined worldmap object!") !=
                    std::string::npos;
    EXPECT_TRUE(reported);
}

// Linear between the limits and clamped outside them. For 12500 the share is (12500 - 5000) /
// 15000 = 0.5, which gives 100 + 0.5 * 900 = 550. NaN yields the lower height.
TEST_F(WorldMapTest, TheArcHeightFollowsTheDistanceAndARangeOfZeroStaysSafe)
{
    struct Row
    {
        float minHeight, maxHeight, minDistance, maxDistance, distance, height;
    };
    // In the last row the maxima are below the minima. The height range then counts as 0, so even
    // a distance of 9000 gives 500 and not 200.
    const Row rows[] = {
        {100, 1000, 5000, 20000, 5000, 100},   {100, 1000, 5000, 20000, 12500, 550},
        {100, 1000, 5000, 20000, 20000, 1000}, {100, 1000, 5000, 20000, 90000, 1000},
        {100, 1000, 5000, 20000, 0, 100},      {100, 1000, 5000, 20000, kNaN, 100},
        {100, 1000, 5000, 5000, 6000, 1000},   // range 0: farther than the minimum, the top
        {100, 1000, 5000, 5000, 5000, 100},    // 0 / 0
        {100, 1000, 5000, 5000, 10, 100},
        {500, 200, 5000, 1000, 9000, 500},     // maxima below the minima: ranges of 0
    };
    for (const Row& row : rows)
    {
        m_state.SetArcLimits(row.minHeight, row.maxHeight, row.minDistance, row.maxDistance);
        EXPECT_FLOAT_EQ(m_state.ArcHeight(row.distance), row.height) << row.distance << " " << row.maxDistance;
    }
}

// --- airplanes ---------------------------------------------------------------------------

TEST_F(WorldMapTest, AnAirplaneRemovedWhileItsRequestWaitsGetsNoLine)
{
    AddPort(u"fra", 8.57f, 50.03f, 85.7f);
    AddPort(u"bkk", 100.75f, 13.69f, 1007.5f);
    m_state.m_uFlags = StateWorldMap::kShowAirplanes;
    GameObjectPtr flying = AddAirplane(1, 4);
    GameObjectPtr other = AddAirplane(1, 4);
    m_state.ShowAirplanePath(flying);
    m_state.ShowAirplanePath(other);
    ASSERT_EQ(m_state.m_kRequests.size(), 2u);
    EXPECT_FALSE(m_state.m_kRequests[0].hidden);
    // Called while both requests still wait, so the queue itself must lose the entry. Otherwise
    // the next tick would build a line for an airplane that is gone.
    m_state.UpdateWorldMapAirplane(flying, false, false);
    ASSERT_EQ(m_state.m_kRequests.size(), 1u);
    EXPECT_EQ(m_state.m_kRequests[0].key, static_cast<int32>(other->GetId()));
    TickAll(m_state);
    EXPECT_EQ(m_state.GetAirplanePathObject(flying->GetId()), 0u);
    EXPECT_NE(m_state.GetAirplanePathObject(other->GetId()), 0u);
    EXPECT_EQ(Lines().size(), 1u);

    // On the ground it has no line: its built one goes.
    other->GetVariable<int32>(SCHEDULESTATE) = 7;
    m_state.ShowAirplanePath(other);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(m_state.m_kAirplanePaths.empty());
}

// The lines of the map as it opens are console records; a line for a flight that starts while
// the map is open, of any airline, is a developer's trace in the debug log.
TEST_F(WorldMapTest, AFlightsLineWhileTheMapIsOpenIsATraceNotAConsoleRecord)
{
    const LogCapture log;
    AddPort(u"fra", 8.57f, 50.03f, 85.7f);
    AddPort(u"bkk", 100.75f, 13.69f, 1007.5f);
    m_state.m_uFlags = StateWorldMap::kShowAirplanes;
    GameObjectPtr airplane = AddAirplane(1, 4);
    // The exact text both logs are searched for. It contains the airplane's id, so records about
    // other lines do not count.
    const std::string line = "World map line " + std::to_string(airplane->GetId()) + " of kind 0 from fra to bkk";
    const auto count = [&line](const std::string& text) {
        std::size_t found = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++found;
        return found;
    };
    // The two calls request the same line by different ways: this one ends in the console, the
    // update below in debug.log. Expecting one hit in each also shows that neither record appears
    // twice.
    m_state.ShowAirplanePath(airplane);
    TickAll(m_state);
    m_state.UpdateWorldMapAirplane(airplane, true, false); // its next flight
    TickAll(m_state);
    std::string console;
    for (const WString& record : LogCapture::Console())
        console += LogCapture::Narrow(record) + "\n";
    EXPECT_EQ(count(console), 1u) << console;
    EXPECT_EQ(count(testsupport::ReadFile(m_folder + "/debug.log")), 1u);
    // The second request has the same key as the first, so it renews the existing line instead of
    // adding another.
    EXPECT_EQ(Lines().size(), 1u);
}

// The colour is fixed when the request is queued, so no tick is needed. An owner's line takes the
// avatar's colour, an ownerless one is black, and the focused airplane's is white.
TEST_F(WorldMapTest, TheColourOfAnAirplanesLine)
{
    AddPort(u"fra", 8.57f, 50.03f, 85.7f);
    AddPort(u"bkk", 100.75f, 13.69f, 1007.5f);
    Add(u"rival", u"user", [](GameObject& o) {
        o.AddVariable<bool>("avatar", true);
        o.AddVariable<int32>("playernumber", 1);
        o.AddVariable<NiColorA>("color", NiColorA(0.1f, 0.2f, 0.9f, 1.0f));
    });
    GameObjectPtr owned = AddAirplane(1, 2);
    GameObjectPtr ownerless = AddAirplane(-1, 6);
    // The part leads to its airplane through parentid, which is what lets a focus on the wing
    // count as a focus on the airplane.
    GameObjectPtr part = Add(u"wing", u"airplane", [&](GameObject& o) { o.AddVariable<uint32>("parentid", owned->GetId()); });
    m_state.m_uFlags = StateWorldMap::kShowAirplanes | StateWorldMap::kShowPlan;
    m_state.ShowAirplanePath(owned);
    m_state.ShowAirplanePath(ownerless);
    ASSERT_EQ(m_state.m_kRequests.size(), 2u);
    EXPECT_EQ(m_state.m_kRequests[0].colour, NiColorA(0.1f, 0.2f, 0.9f, 1.0f));
    EXPECT_EQ(m_state.m_kRequests[1].colour, NiColorA(0.0f, 0.0f, 0.0f, 1.0f));
    // Focused through a part of it: white, and hidden while its plan is shown.
    FOCUSSYSTEM()->m_uiFocusId = part->GetId();
    m_state.ShowAirplanePath(owned);
    // Index 2, because a repeated request for the same airplane is appended while the earlier one
    // still waits.
    EXPECT_EQ(m_state.m_kRequests[2].colour, NiColorA(1, 1, 1, 1));
    EXPECT_TRUE(m_state.m_kRequests[2].hidden);
    // The arc height follows the great-circle distance between the airports and not the distance
    // between their markers.
    EXPECT_NEAR(m_state.m_kRequests[2].height, m_state.ArcHeight(PortController::GetDistance("fra", "bkk")), 1e-3f);
}

// The key of a plan line is the flight's index in the airplane's list. The window is five entries
// long and counts skipped ones as well, so fewer than five lines may result.
TEST_F(WorldMapTest, ThePlanShowsFiveFlightsFromTheCurrentOneOrAfterALanding)
{
    AddPort(u"fra", 8.57f, 50.03f, 85.7f);
    AddPort(u"bkk", 100.75f, 13.69f, 1007.5f);
    AddPort(u"jfk", -73.78f, 40.64f, -737.8f);
    GameObjectPtr airplane = AddAirplane(1, 4);
    const struct
    {
        const char* start;
        const char* target;
        int32 type;
    } plan[] = {{"fra", "bkk", 1}, {"bkk", "jfk", 1}, {"jfk", "fra", 2}, {"fra", "fra", 4}, {"fra", "jfk", 3},
                {"jfk", "jfk", 1}, {"jfk", "bkk", 1}, {"bkk", "fra", 1}};
    FLIGHTPLANMANAGER()->Clear();
    for (uint32 i = 0; i < 8; ++i)
    {
        FlightEntry_t entry;
        entry.m_uFlightNumber = 100 + i;
        entry.m_sStartPort = plan[i].start;
        entry.m_sTargetPort = plan[i].target;
        entry.m_iType = plan[i].type;
        FLIGHTPLANMANAGER()->StoreFlightEntry(1, entry);
        airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).push_back(entry.m_uFlightNumber);
    }
    // Flight 101 is index 1. In phases 4 and 2 the window starts there and covers 1 to 5; in
    // phases 0, 6 and 7 the flight is over or not under way, so it starts at 2 and covers 2 to 6.
    airplane->GetVariable<int32>(CARRIERNUMBER) = 101;
    FOCUSSYSTEM()->m_uiFocusId = airplane->GetId();
    m_state.m_uFlags = StateWorldMap::kShowPlan;

    struct Row
    {
        int32 phase;
        std::vector<int32> keys; // maintenance (3) and same-airport (5) flights are skipped
    };
    const Row rows[] = {{4, {1, 2, 4}}, {2, {1, 2, 4}}, {0, {2, 4, 6}}, {6, {2, 4, 6}}, {7, {2, 4, 6}}};
    for (const Row& row : rows)
    {
        m_state.m_kRequests.clear();
        airplane->GetVariable<int32>(SCHEDULESTATE) = row.phase;
        m_state.ShowPlanPaths();
        ASSERT_EQ(m_state.m_kRequests.size(), row.keys.size()) << row.phase;
        for (std::size_t i = 0; i < row.keys.size(); ++i)
        {
            const Request& r = m_state.m_kRequests[i];
            EXPECT_EQ(r.kind, StateWorldMap::kPlanPath);
            EXPECT_EQ(r.key, row.keys[i]) << row.phase;
            // The first line shown is white and the later ones light grey, whichever index the
            // window starts at.
            EXPECT_EQ(r.colour, i == 0 ? NiColorA(1, 1, 1, 1) : NiColorA(0.8f, 0.8f, 0.8f, 1.0f)) << row.phase;
        }
    }
    // Five at most: with every flight a real one, keys 2 to 6.
    FLIGHTPLANMANAGER()->GetFlightEntry(103, 1)->m_sTargetPort = "bkk";
    FLIGHTPLANMANAGER()->GetFlightEntry(103, 1)->m_iType = 1;
    FLIGHTPLANMANAGER()->GetFlightEntry(105, 1)->m_sTargetPort = "fra";
    m_state.m_kRequests.clear();
    m_state.ShowPlanPaths();
    ASSERT_EQ(m_state.m_kRequests.size(), 5u);
    EXPECT_EQ(m_state.m_kRequests.back().key, 6);

    // Built lines of flights no longer shown go; another airplane's plan starts afresh.
    TickAll(m_state);
    EXPECT_EQ(m_state.m_kPlanPaths.size(), 5u);
    airplane->GetVariable<int32>(CARRIERNUMBER) = 105; // current 6: lines 2 to 5 go, 6 stays
    m_state.ShowPlanPaths();
    EXPECT_EQ(m_state.m_kPlanPaths.size(), 1u);
    EXPECT_EQ(m_state.m_kPlanPaths.count(6), 1u);
    EXPECT_EQ(Lines().size(), 1u);
    // With nothing focused there is no plan to show, and the update clears the built lines along
    // with the entries.
    FOCUSSYSTEM()->m_uiFocusId = 0;
    m_state.UpdateWorldMapAirplane(airplane, false, false);
    EXPECT_TRUE(m_state.m_kPlanPaths.empty());
    EXPECT_TRUE(Lines().empty());
}

// Ownership and window state are both needed for an airplane: the rival's stays unselectable in
// all three rows, and a list that is still opening counts as open.
TEST_F(WorldMapTest, AirplanesAreSelectableOnlyWithTheListOpenAndOnlyTheCurrentPlayers)
{
    Add(u"boss", u"user", [](GameObject& o) {
        o.AddVariable<bool>("avatar", true);
        o.AddVariable<int32>("playernumber", 0);
    });
    AirplaneList list;
    g_pAirplaneList = &list;
    RegisterWindowAccessor("GuiAirplaneList", &AirplaneListAccessor);
    GameObjectPtr own = AddAirplane(0, 0);
    GameObjectPtr rivals = AddAirplane(1, 0);
    struct Row
    {
        bool open, opening;
        bool own, rivals;
    };
    for (const Row& row : {Row{false, false, false, false}, Row{true, false, true, false},
                           Row{false, true, true, false}})
    {
        list.Set(row.open, row.opening);
        EXPECT_EQ(m_state.IsObjectSelectable(own), row.own) << row.open << row.opening;
        EXPECT_EQ(m_state.IsObjectSelectable(rivals), row.rivals) << row.open << row.opening;
    }
    // Objects that are not airplanes are decided by their own flag. A port cannot be selected
    // itself, but an object flagged portgraphic can.
    const struct
    {
        const char* flag;
        bool selectable;
    } others[] = {{"questholder", true}, {"portgraphic", true}, {"port", false}};
    for (const auto& other : others)
    {
        GameObjectPtr object = Add(u"thing", u"test", [&](GameObject& o) { o.AddVariable<bool>(other.flag, true); });
        EXPECT_EQ(m_state.IsObjectSelectable(object), other.selectable) << other.flag;
    }
    EXPECT_FALSE(m_state.IsObjectSelectable(GameObjectPtr()));
    // The list is a local of this test, so the global must let go of it before the function
    // returns. The checks above are EXPECTs, which do not leave early and skip this line.
    g_pAirplaneList = nullptr;
}

// --- bad input ---------------------------------------------------------------------------

TEST_F(WorldMapTest, UnknownAirportsMissingMarkersAndBrokenPositionsDrawNothingOrFallBack)
{
    AddPort(u"fra", 8.57f, 50.03f, 85.7f);
    AddPort(u"lhr", -0.45f, 51.47f, kNaN); // no marker: its own place
    GameObjectPtr lost = AddPort(u"nan", 0.0f, 0.0f, kNaN);
    lost->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(kNaN, 0.0f, 0.0f);
    const LogCapture log;
    struct Row
    {
        const char* start;
        const char* target;
        bool drawn;
    };
    const Row rows[] = {{"fra", "xyz", false}, {"", "fra", false}, {"fra", "nan", false}, {"fra", "lhr", true}};
    for (const Row& row : rows)
    {
        // The rows share key 0, so the previous row's line must go first or it would be counted
        // for this one. The last row is the drawn one, and its line is examined after the loop.
        m_state.ClearAllPaths();
        m_state.QueuePathRequest(row.target, StateWorldMap::kRoutePath, 0, row.start, NiColorA(1, 1, 1, 1), 10.0f, false);
        m_state.Tick();
        EXPECT_EQ(Lines().size(), row.drawn ? 1u : 0u) << row.start << "-" << row.target;
    }
    ExpectPoint(Point(Lines()[0], BACKTRANSLATION), 0.0f, 0.0f, 0.0f, "lhr at its own place");
    std::string records;
    for (const WString& record : LogCapture::Debug())
        records += LogCapture::Narrow(record) + "\n";
    EXPECT_NE(records.find("Airport lhr has no marker on the world map"), std::string::npos) << records;
    EXPECT_NE(records.find("Airport nan has no usable place on the world map"), std::string::npos) << records;

    // Distances and bends of unknown or broken airports are 0.
    EXPECT_EQ(PortController::GetDistance("fra", "xyz"), 0.0f);
    // Breaks the latitude, since x of globeposition is the latitude. The distance must come out as
    // 0 and not as NaN, which would spread into the arc height.
    lost->GetVariable<NiPoint3>(GLOBEPOSITION) = NiPoint3(kNaN, 1.0f, 0.0f);
    EXPECT_EQ(PortController::GetDistance("fra", "nan"), 0.0f);
    EXPECT_EQ(PortController::GetCurve("xyz", "fra").amplitude, 0.0f);
    EXPECT_NEAR(PortController::GetDistance("fra", "lhr"), 655.0f, 10.0f);
}

// The expected distances are in kilometres with a tolerance for the earth radius and the rounded
// coordinates. They are the same both ways, and an airport's name is found regardless of case.
TEST_F(WorldMapTest, DistancesAreGreatCircleAndBendsComeFromTheTargetList)
{
    AddPort(u"fra", 8.57f, 50.03f, 0.0f, {"bkk", "jfk"}, {-0.05f, 0.05f});
    // One bend too many for bkk: the surplus 9.0 belongs to no target and must not be used.
    AddPort(u"bkk", 100.75f, 13.69f, 0.0f, {"fra"}, {0.05f, 9.0f});
    // One bend too few for jfk: fra gets the NaN, which counts as 0, and bkk has no entry and
    // falls back to the computed bend.
    AddPort(u"jfk", -73.78f, 40.64f, 0.0f, {"fra", "bkk"}, {kNaN});
    EXPECT_NEAR(PortController::GetDistance("fra", "bkk"), 8950.0f, 60.0f);
    EXPECT_NEAR(PortController::GetDistance("FRA", "jfk"), 6200.0f, 60.0f);
    EXPECT_FLOAT_EQ(PortController::GetDistance("bkk", "fra"), PortController::GetDistance("fra", "bkk"));
    EXPECT_FLOAT_EQ(PortController::GetDistance("fra", "fra"), 0.0f);
    EXPECT_FLOAT_EQ(PortController::GetCurve("fra", "bkk").amplitude, -0.05f);
    EXPECT_FLOAT_EQ(PortController::GetCurve("bkk", "fra").amplitude, 0.05f);
    EXPECT_FLOAT_EQ(PortController::GetCurve("jfk", "fra").amplitude, 0.0f); // not a number
    // Not listed, or past a short list: the computed pair's bend, opposite ways.
    EXPECT_FLOAT_EQ(PortController::GetCurve("jfk", "bkk").amplitude, 0.05f);
    EXPECT_FLOAT_EQ(PortController::GetCurve("bkk", "jfk").amplitude, -0.05f);
}

// Guards the way from name to id against reuse: once an airport is gone, its old id may belong to
// another one, and the old name must not lead there.
TEST_F(WorldMapTest, AnAirportsIdGivenToAnotherAirportNamesThatOneOnly)
{
    const GameObjectPtr fra = AddPort(u"fra", 8.57f, 50.03f, kNaN);
    // This lookup has to come before the removal, so that an id remembered for fra would be out of
    // date afterwards.
    ASSERT_EQ(PortObject("fra"), fra);
    const uint32 id = fra->GetId();
    GameObjectManager::GetInstance()->RemoveObject(id);
    // Built by hand, because Add takes the next free id and this test needs jfk to have exactly
    // fra's old one.
    GameObjectPtr jfk(new GameObject(u"jfk", u"port", false));
    jfk->AddVariable<bool>("port", true);
    jfk->SetId(id);
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(jfk));
    EXPECT_EQ(PortObject("jfk"), jfk);
    EXPECT_EQ(PortObject("fra"), GameObjectPtr());
    // A new fra with a new id must be found again, so the failed lookup just before must not stick
    // to the name.
    const GameObjectPtr again = AddPort(u"fra", 8.57f, 50.03f, kNaN);
    EXPECT_EQ(PortObject("fra"), again);
}
} // namespace worldmaptest

