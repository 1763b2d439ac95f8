// The way manager on ways and waypoints made from the data of "special" on the collision
// tests' ground: names and copies, the lists and their indices, actors on ways, placing,
// planning and the display; the game's shutdown of the manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/application/input/KeyNames.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/EventData.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/NavigationController.h"
#include "game/actors/WayManager.h"
#include "game/actors/WaypointNavigationController.h"
#include "game/objects/AppGameObject.h"
#include "support/ObjectHostDouble.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/base/ai/ScanTestSupport.h"

namespace
{
// The counts are all that tells which registrations outlived the shutdown. They are set back to 0
// just before the events are posted, so calls made by an earlier update do not count.
int s_iWayCalls = 0;
int s_iOtherCalls = 0;

bool WayHandler(const EventData&)
{
    ++s_iWayCalls;
    return false;
}

bool OtherHandler(const EventData&)
{
    ++s_iOtherCalls;
    return false;
}

// Makes a new callback object for each registration, so no two entries in the event system share
// one. The test keeps no pointer to it.
EventCallback* Handler(bool (*function)(const EventData&))
{
    return NewCallback<FunctionCallback1Param<bool, const EventData&>>(function);
}
} // namespace

// The shutdown takes the way handler out of the three key lists and nothing else: a
// handler of another name on the same keys, and one of the way's name on the mouse, stay.
TEST(WayManager, ShutdownDropsOnlyTheWayKeyHandlers)
{
    // The event system is shared by the whole process, so handlers left from elsewhere are cleared
    // first; they could take part in the counts or clash with the names used here.
    EVENTSYSTEM()->Clear();
    for (int32 type : {evtKeyPress, evtKeyRepeat, evtKeyRelease})
    {
        ASSERT_TRUE(EVENTSYSTEM()->RegisterCallback(WayManager::kHandlerName, Handler(&WayHandler), type, 0, 0, 1, 0));
        ASSERT_TRUE(EVENTSYSTEM()->RegisterCallback("Other", Handler(&OtherHandler), type, 0, 0, 1, 0));
    }
    // Same name, other event type: this entry tells a removal by name within the key lists from
    // one that drops the name everywhere.
    ASSERT_TRUE(EVENTSYSTEM()->RegisterCallback(WayManager::kHandlerName, Handler(&WayHandler), evtMouseMove, 0, 0, 1, 0));
    WAYMANAGER()->Shutdown();
    EVENTSYSTEM()->Update(0.0f);

    s_iWayCalls = s_iOtherCalls = 0;
    for (int32 type : {evtKeyPress, evtKeyRelease, evtMouseMove})
    {
        EventData event;
        event.type = type;
        // The mouse move packs 10 into the low sixteen bits and 20 into the high ones: 20 x 65536
        // + 10 = 1310730. That differs from a pointer at 0, 0, so it counts as a move.
        event.key = type == evtMouseMove ? 0 : 'A';
        // A move to where the pointer already is reaches no handler.
        event.value = type == evtMouseMove ? (10 | 20 << 16) : 0;
        EVENTSYSTEM()->PostEvent(event);
    }
    EVENTSYSTEM()->Update(0.0f);
    // The single call is the mouse move. Had the key handlers stayed, the press and the release
    // would have brought the count to 3.
    EXPECT_EQ(s_iWayCalls, 1) << "only the mouse handler of the way's name is left";
    EXPECT_GE(s_iOtherCalls, 1) << "the other name's key handlers stay";
    EVENTSYSTEM()->Destroy();
    WAYMANAGER()->Destroy();
}

// Shutdown has to ask whether an event system exists before it reaches for one. The check
// afterwards fails if the shutdown itself brought one into being.
TEST(WayManager, ShutdownWithoutAnEventSystemDoesNothing)
{
    if (EventSystem::Exists())
        EVENTSYSTEM()->Destroy();
    WAYMANAGER()->Shutdown();
    EXPECT_FALSE(EventSystem::Exists());
    WAYMANAGER()->Destroy();
}

namespace waymanagertest
{
using Ids = STDvector<uint32>;
// Stands for "no waypoint": the index lookup gives it for a waypoint that its way does not list,
// and WAYLASTWAYPOINT holds it when no waypoint lies behind the actor.
constexpr uint16 kNone = WayManager::kNoIndex;

// The refreshes of the way dialog and the mouse gesture window, as the game would pass them on.
class WayHost : public ActorHost
{
public:
    void RefreshWayDialog() override { ++refreshes; }
    void ShowMouseGesture(const NiPoint3& gesture) override
    {
        shown = true;
        this->gesture = gesture;
    }
    // Only the flag is cleared. The last gesture stays readable, so a test has to look at shown to
    // know whether the window is up.
    void HideMouseGesture() override { shown = false; }
    bool IsReplaying() override { return replaying; }
    bool IsClient() override { return client; }
    int refreshes = 0;
    // Either of these two flags alone makes the navigation controller leave events and reports
    // alone. Both start false, so the other tests run as on a server playing live.
    bool replaying = false;
    bool client = false;
    bool shown = false;
    NiPoint3 gesture = NiPoint3(0.0f, 0.0f, 0.0f);
};

// The listener is a plain function without an object to write to, so the records live in a static.
// They outlast a test, which is why SetUp empties them.
std::vector<WString>& DebugRecords()
{
    static std::vector<WString> records;
    return records;
}
void AddDebugRecord(const WString& text)
{
    DebugRecords().push_back(text);
}
// Looks for a part of a record, not the whole, so a test does not depend on what else the log puts
// into the line.
bool Contains(const std::vector<WString>& records, const WString& part)
{
    for (const WString& record : records)
        if (record.find(part) != WString::npos)
            return true;
    return false;
}

// Ways and waypoints from the data folder "special" with the game's standard variables, on
// the painted 65 x 65 ground of the scan tests (cells of 100 units).
class WayTest : public scantest::ScanWorldTest
{
protected:
    void SetUp() override
    {
        ScanWorldTest::SetUp();
        // The type list and the object files have to be on disk before StartData is called. The
        // types cover the variables the files below use; a new variable in one of them needs its
        // type here as well.
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) +
                                       "way = bool\nwaypoint = bool\nactor = bool\ninvisible = bool\ncollisiontype = string\n"
                                       "size = vec3float\nstandspace = vec3float\n");
        WriteData("special/way.ini", "way = 1\ninvisible = 1\n");
        WriteData("special/waypoint.ini", "waypoint = 1\nactor = 1\ninvisible = 1\ncollisiontype = standard\n"
                                           "size = 2, 2, 10\nstandspace = 1, 1, 0\n");
        WriteData("people/walker.ini",
                  "actor = 1\ncollisiontype = standard\nsize = 2, 2, 10\nstandspace = 1, 1, 0\n");
        StartData();
        // The game indexes its ways, as the start-up does.
        GameObjectManager::GetInstance()->AddIndexKey(WAY);
        m_objectHost = std::make_unique<ObjectHostScope>();
        // Has the object host double give new objects the game's standard variables. The tests
        // read and write variables such as WAYPARENTID and WAYPOINTLIST directly and rely on their
        // being there.
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
        AnimCodes::InitializeTables();
        ActorHost::Install(&m_host);
        Load(100, true);
        // The log flag belongs to a process-wide object, so its old value is kept here and put
        // back in TearDown.
        m_bDebugLog = ERROR()->m_bDebugLog;
        ERROR()->SetDebugLog(true);
        ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddDebugRecord));
        // Cleared as the last step, so anything logged while the world was being set up does not
        // count in a test that expects an exact number of records.
        DebugRecords().clear();
    }
    void TearDown() override
    {
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetDebugLog(m_bDebugLog);
        // Planned legs leave their path on the waypoint, and walkers take paths over. All objects
        // let go of theirs here, before the base class tears down the world the paths were planned
        // in.
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object)
                object->SetPath(nullptr);
        WAYMANAGER()->Destroy();
        // The host is a member of the fixture and ends with it, so the global pointer to it must
        // be gone before that.
        ActorHost::Install(nullptr);
        ScanWorldTest::TearDown();
        // Released after the base class, so the object host is still in place while the world and
        // its objects go.
        m_objectHost.reset();
    }

    // The return value of GetObject is dropped and the pointer starts empty, so callers tell a
    // miss by the pointer alone.
    static GameObjectPtr Find(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    // A way of waypoints at the given cells (x, y), each heading 0.
    static uint32 MakeWay(const WString& name, const std::vector<std::pair<int, int>>& cells, bool loop = false)
    {
        // Type 0 is the default type, and the waypoints carry no target animation, so an actor
        // passes through them without stopping to play one. Appending plans the leg before, so a
        // test that counts legs later has to call ForgetLegs first.
        const uint32 way = WAYMANAGER()->CreateWay(name, loop, 0);
        for (const auto& [x, y] : cells)
            WAYMANAGER()->AppendNewWaypoint(way, Cell(x, y), 0.0f, AnimCode(0), 0.0f, 0, 0, WString());
        return way;
    }
    // The middle of a cell of 100 units: cell (3, 4) gives (350, 450, 0). Tests that compare plain
    // coordinates, such as 750 for x = 7, rest on this.
    static NiPoint3 Cell(int x, int y)
    {
        return NiPoint3(static_cast<float>(x * 100 + 50), static_cast<float>(y * 100 + 50), 0.0f);
    }
    static GameObjectPtr Waypoint(uint32 way, uint16 index) { return WAYMANAGER()->GetWaypointAt(way, index); }
    // Gives 0 where the way has no such waypoint, the same value the manager uses for "no object",
    // so a wrong index shows up as a failed comparison and not as a null access.
    static uint32 WaypointId(uint32 way, uint16 index)
    {
        const GameObjectPtr waypoint = Waypoint(way, index);
        return waypoint ? waypoint->GetId() : 0;
    }
    static uint32 Parent(const GameObjectPtr& waypoint) { return waypoint->GetVariable<uint32>(WAYPARENTID); }
    // A planned leg walks its waypoint in smooth mode 2: ForgetLegs clears the mode, Walked
    // gives the ids of the waypoints walked since, in id order.
    static void ForgetLegs()
    {
        // Not each object carries the variable, ways and walkers included in the sweep, so its
        // presence is asked first. Paths and targets stay as they are; only the mark that a leg
        // was planned is wiped.
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object && object->HasVariable<uint16>(SMOOTHMODE))
                object->GetVariable<uint16>(SMOOTHMODE) = 0;
    }
    static Ids Walked()
    {
        Ids ids;
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object && object->HasVariable<uint16>(SMOOTHMODE) && object->GetVariable<uint16>(SMOOTHMODE) == 2)
                ids.push_back(id);
        // Lists are compared element by element, so the ids are put in a fixed order and do not
        // depend on how the manager stores its objects. An expected list must be in rising order
        // too.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    WayHost m_host;
    std::unique_ptr<ObjectHostScope> m_objectHost;
    bool m_bDebugLog = false;
};

// Follows a way's name from creation to lookup and refusal. A refusal gives id 0, writes one debug
// record and leaves the refresh count at 1, so the dialog is refreshed only for a way that was
// really made.
TEST_F(WayTest, NamesAreUniqueAndTypesConvertBothWays)
{
    const uint32 way = WAYMANAGER()->CreateWay(u"round", true, 2);
    ASSERT_NE(way, 0u);
    EXPECT_EQ(WAYMANAGER()->FindWayByName(u"round"), way);
    EXPECT_EQ(WAYMANAGER()->FindWayByName(u"Round"), 0u) << "names compare exactly";
    EXPECT_TRUE(WAYMANAGER()->IsWayOfType(Find(way), 2));
    EXPECT_FALSE(WAYMANAGER()->IsWayOfType(Find(way), 0));
    EXPECT_TRUE(Find(way)->GetVariable<bool>(WAYLOOP));
    EXPECT_TRUE(Find(way)->GetBoolVariable(OBJECTNAMEUSERDEFINED)) << "a load keeps the name it is found by";
    EXPECT_EQ(m_host.refreshes, 1);

    EXPECT_EQ(WAYMANAGER()->CreateWay(u"round", false, 0), 0u);
    EXPECT_EQ(DebugRecords().size(), 1u);
    EXPECT_TRUE(Contains(DebugRecords(), u"Could not create Way, Name already exists!"));
    EXPECT_EQ(m_host.refreshes, 1) << "a refused way changes no list";

    // Numbers outside the known range, 3 and -1 here, fall back to the default name, so a bad type
    // in the data still has a name to show.
    const struct
    {
        int32 type;
        const char16_t* name;
    } types[] = {{0, u"default"}, {1, u"voltige"}, {2, u"handwork"}, {3, u"default"}, {-1, u"default"}};
    for (const auto& row : types)
        EXPECT_EQ(WayManager::WayTypeName(row.type), WString(row.name)) << row.type;
    // The way back compares exactly: "Voltige" with a capital is unknown and gives 0, as the empty
    // name does. A conversion of an unknown type therefore does not come back as the number it
    // started from.
    const struct
    {
        const char16_t* name;
        int32 type;
    } names[] = {{u"voltige", 1}, {u"handwork", 2}, {u"Voltige", 0}, {u"default", 0}, {u"", 0}};
    for (const auto& row : names)
        EXPECT_EQ(WayManager::WayTypeFromName(row.name), row.type);
}

// The copy's name is the source's with "_copy" added. That makes a second copy of the same way
// clash with the first, and the name rule refuses it.
TEST_F(WayTest, ACopyTakesNewWaypointsWithTheSourcesSettingsAndIsMadeOnce)
{
    const uint32 way = MakeWay(u"tour", {{3, 3}, {6, 3}});
    GameObjectPtr first = Waypoint(way, 0);
    // Each value differs from what MakeWay gives a waypoint, so a setting that the copy forgets
    // shows as a mismatch and cannot pass as a default.
    first->GetVariable<AnimCode>(WAYPOINTTARGETANIMATION) = AnimCode(440);
    first->GetVariable<float>(WAYPOINTTARGETDURATION) = 2.0f;
    first->GetVariable<int32>(WAYPOINTTARGETKEY) = 'K';
    first->GetVariable<NiPoint3>(WAYPOINTTARGETMOUSEGESTURE) = NiPoint3(1.0f, 2.0f, 3.0f);
    first->GetVariable<bool>(WAYPOINTPLAYERAUTOACTION) = true;
    first->GetVariable<uint32>(WALKANIMATION) = 115;

    const uint32 copy = WAYMANAGER()->CopyWay(way);
    ASSERT_NE(copy, 0u);
    EXPECT_EQ(WAYMANAGER()->FindWayByName(u"tour_copy"), copy);
    const Ids ids = WAYMANAGER()->GetWaypointIds(copy);
    ASSERT_EQ(ids.size(), 2u);
    const GameObjectPtr copied = Find(ids[0]);
    EXPECT_NE(copied, first);
    EXPECT_EQ(Parent(copied), copy);
    EXPECT_EQ(Parent(first), way) << "the source keeps its waypoints";
    EXPECT_EQ(copied->GetVariable<AnimCode>(WAYPOINTTARGETANIMATION), AnimCode(440));
    EXPECT_FLOAT_EQ(copied->GetVariable<float>(WAYPOINTTARGETDURATION), 2.0f);
    EXPECT_EQ(copied->GetVariable<int32>(WAYPOINTTARGETKEY), 'K');
    EXPECT_EQ(copied->GetVariable<NiPoint3>(WAYPOINTTARGETMOUSEGESTURE), NiPoint3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(copied->GetVariable<bool>(WAYPOINTPLAYERAUTOACTION));
    EXPECT_EQ(copied->GetVariable<uint32>(WALKANIMATION), 115u);
    EXPECT_EQ(copied->GetVariable<NiPoint3>(TRANSLATION).x, first->GetVariable<NiPoint3>(TRANSLATION).x);

    // Counted before the refused copy. If the manager made waypoints first and found the name
    // taken afterwards, the leftovers would raise this number.
    const size_t objects = GameObjectManager::GetInstance()->m_Objects.size();
    EXPECT_EQ(WAYMANAGER()->CopyWay(way), 0u) << "\"tour_copy\" is taken";
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects) << "and nothing was copied";
    EXPECT_EQ(WAYMANAGER()->CopyWay(ids[0]), 0u) << "a waypoint is no way";
    EXPECT_EQ(WAYMANAGER()->CopyWay(0), 0u);
}

// A leg belongs to the waypoint it starts from, so it can be planned only once the next waypoint
// is there. That is why appending plans the leg of the waypoint before and leaves the new one
// alone.
TEST_F(WayTest, AppendingPlansTheLegBeforeAndInsertingPastTheEndAppends)
{
    const uint32 way = MakeWay(u"w", {{3, 3}});
    EXPECT_TRUE(Walked().empty()) << "the first waypoint has no leg before it";
    const uint32 second =
        WAYMANAGER()->AppendNewWaypoint(way, Cell(6, 3), 0.0f, AnimCode(0), 0.0f, 0, 0, WString());
    ASSERT_NE(second, 0u);
    EXPECT_EQ(Walked(), Ids{WaypointId(way, 0)}) << "the second plans the first's leg";
    const GameObjectPtr first = Waypoint(way, 0);
    EXPECT_TRUE(ActorController::HasPath(first)) << "the leg's path stays on the waypoint";
    // The leg is stored on the waypoint as if it were an actor walking: the next waypoint's
    // position as target, 106 as the code on arrival and -1 as the direction. An actor on the way
    // later takes this leg over.
    EXPECT_EQ(first->GetVariable<cPosition>(TARGETPOS), Find(second)->GetVariable<cPosition>(POSITION));
    EXPECT_EQ(first->GetVariable<AnimCode>(TARGETANIM), AnimCode(106));
    EXPECT_FLOAT_EQ(first->GetVariable<float>(TARGETDIR), -1.0f);
    WAYMANAGER()->AppendNewWaypoint(way, Cell(6, 6), 0.0f, AnimCode(0), 0.0f, 0, 0, WString());

    // Inserting at 5 into a way of 3 appends; at 1 it goes between.
    const GameObjectPtr late = WAYMANAGER()->CreateWaypoint(Cell(9, 9), 0.0f, AnimCode(0), 0.0f, 0, 0, WString());
    // Created on its own, a waypoint is in no way and has parent 0 until it is inserted. Inserting
    // late makes the list four long, so late gets index 3; inserting early at 1 then moves second
    // from 1 to 2.
    const GameObjectPtr early = WAYMANAGER()->CreateWaypoint(Cell(4, 4), 0.0f, AnimCode(0), 0.0f, 0, 0, WString());
    EXPECT_TRUE(WAYMANAGER()->InsertWaypoint(late->GetId(), way, 5));
    EXPECT_EQ(WAYMANAGER()->GetWaypointIndex(late->GetId()), 3);
    EXPECT_TRUE(WAYMANAGER()->IsLastWaypoint(late));
    // The appends and the first insertion have marked legs already. Wiped here, the count below
    // shows the second insertion alone: five waypoints in a way that does not loop make four legs.
    ForgetLegs();
    EXPECT_TRUE(WAYMANAGER()->InsertWaypoint(early->GetId(), way, 1));
    EXPECT_EQ(WAYMANAGER()->GetWaypointIndex(early->GetId()), 1);
    EXPECT_EQ(WAYMANAGER()->GetWaypointIndex(second), 2);
    EXPECT_EQ(Parent(early), way);
    EXPECT_EQ(Walked().size(), 4u) << "the whole way is planned again; the last leg only stops";
    EXPECT_EQ(WAYMANAGER()->GetPreviousWaypoint(early), Waypoint(way, 0));
    EXPECT_FALSE(WAYMANAGER()->GetPreviousWaypoint(Waypoint(way, 0)));
}

// Removing and planning are separate steps: with false as the second argument the list changes but
// the neighbour still leads to the removed waypoint. A caller that removes several can so plan
// once, with the last.
TEST_F(WayTest, RemovingLeavesTheOldLegUntilReplannedAndClearsTheParent)
{
    const uint32 way = MakeWay(u"w", {{3, 3}, {6, 3}, {6, 6}, {3, 6}});
    const GameObjectPtr first = Waypoint(way, 0);
    const GameObjectPtr middle = Waypoint(way, 1);
    const GameObjectPtr third = Waypoint(way, 2);
    ForgetLegs();
    EXPECT_TRUE(WAYMANAGER()->RemoveWaypoint(middle->GetId(), false));
    EXPECT_TRUE(Walked().empty()) << "without replan no leg is planned";
    EXPECT_TRUE(ActorController::HasPath(first)) << "the first keeps its old leg";
    // The target is still the middle one's position, although that waypoint is out of the list. An
    // actor sent along this leg before a new plan would walk to the old place.
    EXPECT_EQ(first->GetVariable<cPosition>(TARGETPOS), middle->GetVariable<cPosition>(POSITION));
    EXPECT_EQ(Parent(middle), 0u);
    EXPECT_EQ(WAYMANAGER()->GetWaypointIndex(middle->GetId()), kNone);
    EXPECT_FALSE(WAYMANAGER()->IsLastWaypoint(middle));
    // The index 2 now names the former fourth waypoint, since the entries behind the removed one
    // moved up by one.
    EXPECT_EQ(WAYMANAGER()->GetWaypointIds(way), (Ids{first->GetId(), third->GetId(), WaypointId(way, 2)}));
    EXPECT_FALSE(WAYMANAGER()->RemoveWaypoint(middle->GetId(), false)) << "it is in no way any more";

    // Removes the former fourth, which leaves the first and the third. The only leg runs between
    // them, so a single waypoint is walked.
    EXPECT_TRUE(WAYMANAGER()->RemoveWaypoint(WaypointId(way, 2), true));
    EXPECT_EQ(Walked(), Ids{first->GetId()}) << "replan: the first walks to the third, which only stops";
    EXPECT_EQ(first->GetVariable<cPosition>(TARGETPOS), third->GetVariable<cPosition>(POSITION));
}

// Lookups and changes on lists that name nothing, the way itself or other objects, and on
// indices past the end: refusals and "none", never an entry past the list.
TEST_F(WayTest, BadListsAndIndicesAreRefused)
{
    const uint32 way = MakeWay(u"w", {{3, 3}, {6, 3}});
    const uint32 other = WAYMANAGER()->CreateWay(u"other", false, 0);
    // A reference into the way's own variable: pushing here goes past the manager, which would
    // refuse both entries. The list becomes waypoint, waypoint, the way itself, and an id that no
    // object has.
    Ids& list = Find(way)->GetVariable<Ids>(WAYPOINTLIST);
    list.push_back(way);
    list.push_back(987654);
    // The lookup gives whatever object the entry names, without asking whether it is a waypoint.
    // Index 3 is inside the list but names no object, 4 is past the end; both give an empty
    // pointer.
    EXPECT_EQ(WAYMANAGER()->GetWaypointAt(way, 2), Find(way));
    EXPECT_FALSE(WAYMANAGER()->GetWaypointAt(way, 3));
    EXPECT_FALSE(WAYMANAGER()->GetWaypointAt(way, 4));
    EXPECT_FALSE(WAYMANAGER()->GetWaypointAt(way, kNone));
    EXPECT_FALSE(WAYMANAGER()->GetWaypointAt(987654, 0));
    STDvector<GameObjectPtr> objects;
    EXPECT_TRUE(WAYMANAGER()->GetWaypoints(way, objects));
    // The entry without an object is kept as an empty pointer, so positions in the result match
    // those in the list. Callers have to check each pointer before use.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_FALSE(objects[3]);
    EXPECT_FALSE(WAYMANAGER()->GetWaypoints(WaypointId(way, 0), objects)) << "a waypoint is no way";
    // The objects from the call before are gone: a refusal empties the caller's list and leaves no
    // stale entries in it.
    EXPECT_TRUE(objects.empty());
    EXPECT_FALSE(WAYMANAGER()->PlanWay(Find(way))) << "the leg into the way itself fails";
    EXPECT_FALSE(WAYMANAGER()->PlanLeg(Find(way)));

    // Refusals give 0 here and false further down. A way can be neither its own waypoint nor
    // another way's, and a waypoint cannot go into a way that does not exist.
    EXPECT_EQ(WAYMANAGER()->AddWaypoint(way, way), 0u) << "a way is not its own waypoint";
    EXPECT_EQ(WAYMANAGER()->AddWaypoint(other, way), 0u);
    EXPECT_EQ(WAYMANAGER()->AddWaypoint(WaypointId(way, 0), 987654), 0u);
    EXPECT_FALSE(WAYMANAGER()->InsertWaypoint(way, other, 0));
    EXPECT_FALSE(WAYMANAGER()->RemoveWaypoint(987654, true));
    EXPECT_FALSE(WAYMANAGER()->RemoveWaypoint(way, true));
    // For an empty list, size minus 1 in an unsigned type wraps to the highest value. Neither 0
    // nor the "none" index may pass for the last one, which a plain comparison could let happen.
    EXPECT_FALSE(WAYMANAGER()->IsLastIndex(other, 0)) << "an empty way has no last index";
    EXPECT_FALSE(WAYMANAGER()->IsLastIndex(other, kNone));
    EXPECT_EQ(WAYMANAGER()->GetWaypointIndex(987654), kNone);

    // A waypoint whose parent does not list it.
    const GameObjectPtr stray = WAYMANAGER()->CreateWaypoint(Cell(2, 2), 0.0f, AnimCode(0), 0.0f, 0, 0, WString());
    // Membership is held twice, in the way's list and in the waypoint's parent id. Only the parent
    // is set here, and the list decides: the waypoint has no index, no leg and cannot be removed.
    stray->GetVariable<uint32>(WAYPARENTID) = way;
    EXPECT_EQ(WAYMANAGER()->GetWaypointIndex(stray->GetId()), kNone);
    EXPECT_FALSE(WAYMANAGER()->PlanLeg(stray));
    EXPECT_FALSE(WAYMANAGER()->RemoveWaypoint(stray->GetId(), false));
}

// The waypoint behind an actor follows from the start: start 3 gives 2 and start 1 gives 0, while
// start 0 has nothing behind it and gives the "none" index.
TEST_F(WayTest, ActorsAreAssignedAtAStartAndReleased)
{
    const uint32 way = MakeWay(u"w", {{3, 3}, {6, 3}, {6, 6}, {3, 6}});
    // An unattached waypoint serves as the actor. That works because waypoints are actors in the
    // data and carry the same way variables.
    const GameObjectPtr actor = WAYMANAGER()->CreateWaypoint(Cell(1, 1), 0.0f, AnimCode(0), 0.0f, 0, 0, WString());
    const struct
    {
        uint16 start;
        uint16 last;
    } rows[] = {{0, kNone}, {3, 2}, {1, 0}};
    for (const auto& row : rows)
    {
        WAYMANAGER()->AssignWay(way, actor, row.start);
        EXPECT_EQ(actor->GetVariable<uint32>(WAYID), way);
        EXPECT_EQ(actor->GetVariable<uint16>(WAYCURRENTWAYPOINT), row.start);
        EXPECT_EQ(actor->GetVariable<uint16>(WAYLASTWAYPOINT), row.last) << row.start;
        EXPECT_EQ(WAYMANAGER()->GetCurrentWaypoint(actor), Waypoint(way, row.start));
    }
    EXPECT_EQ(WAYMANAGER()->GetAssignedWay(actor), Find(way));
    // The way has indices 0 to 3. Assigning does not refuse 4; it is the lookup of the current
    // waypoint that answers with none, so callers must allow for an empty pointer after an
    // assignment.
    WAYMANAGER()->AssignWay(way, actor, 4);
    EXPECT_FALSE(WAYMANAGER()->GetCurrentWaypoint(actor)) << "an index past the end names none";
    // After the release the current index is 0, which is also a real index. Only the way id of 0
    // says that the actor is on no way.
    WAYMANAGER()->ReleaseWay(actor);
    EXPECT_EQ(actor->GetVariable<uint32>(WAYID), 0u);
    EXPECT_EQ(actor->GetVariable<uint16>(WAYCURRENTWAYPOINT), 0);
    EXPECT_EQ(actor->GetVariable<uint16>(WAYLASTWAYPOINT), kNone);
    EXPECT_FALSE(WAYMANAGER()->GetAssignedWay(actor));
}

TEST_F(WayTest, TheCirclePlacesAndMovingKeepsANegativeHeading)
{
    const uint32 way = MakeWay(u"w", {{3, 3}, {6, 3}});
    const GameObjectPtr waypoint = Waypoint(way, 1);
    ActorController::SetRotation(waypoint, 0.5f);
    // With radius 10, angle 90 and centre (100, 100) the waypoint lands at (100, 90). Its heading
    // becomes 90 + 90 = 180 degrees, which is 3.14159 in radians, replacing the 0.5 set before.
    waypoint->GetVariable<float>(WAYPOINTCIRCLERADIUS) = 10.0f;
    waypoint->GetVariable<int32, VAR_INT>(WAYPOINTCIRCLEANGLE) = 90;
    waypoint->GetVariable<NiPoint3>(WAYPOINTCIRCLECENTER) = NiPoint3(100.0f, 100.0f, 0.0f);
    WAYMANAGER()->PlaceOnCircle(waypoint);
    const NiPoint3 at = waypoint->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_NEAR(at.x, 100.0f, 1e-3f);
    EXPECT_NEAR(at.y, 90.0f, 1e-3f);
    EXPECT_NEAR(ActorController::GetHeading(waypoint), 3.14159265f, 1e-5f) << "90 degrees and a quarter turn";

    // One value in each row means "not set", and the waypoint must then stay where it is. Placing
    // it all the same would give a y other than 90: about -10 for the first row, 100 for radius 0
    // and near 100 for angle -1.
    const struct
    {
        const char* what;
        float radius;
        int32 angle;
        NiPoint3 centre;
    } unset[] = {{"centre x -1", 10.0f, 90, NiPoint3(-1.0f, 0.0f, 0.0f)},
                 {"radius 0", 0.0f, 90, NiPoint3(100.0f, 100.0f, 0.0f)},
                 {"angle -1", 10.0f, -1, NiPoint3(100.0f, 100.0f, 0.0f)},
                 {"NaN radius", std::nanf(""), 90, NiPoint3(100.0f, 100.0f, 0.0f)}};
    for (const auto& row : unset)
    {
        waypoint->GetVariable<float>(WAYPOINTCIRCLERADIUS) = row.radius;
        waypoint->GetVariable<int32, VAR_INT>(WAYPOINTCIRCLEANGLE) = row.angle;
        waypoint->GetVariable<NiPoint3>(WAYPOINTCIRCLECENTER) = row.centre;
        WAYMANAGER()->PlaceOnCircle(waypoint);
        EXPECT_NEAR(waypoint->GetVariable<NiPoint3>(TRANSLATION).y, 90.0f, 1e-3f) << row.what;
    }

    // A waypoint of no way: it is not last, and it has no leg to plan.
    const GameObjectPtr alone = WAYMANAGER()->CreateWaypoint(Cell(1, 1), 0.5f, AnimCode(0), 0.0f, 0, 0, WString());
    // Cell (1, 1) has its middle at y = 150 and the refused target at 450, so the old position and
    // the old heading both have to be put back after the failure.
    EXPECT_FALSE(WAYMANAGER()->MoveWaypoint(alone, Cell(4, 4), 1.0f));
    EXPECT_NEAR(alone->GetVariable<NiPoint3>(TRANSLATION).y, 150.0f, 1e-3f) << "a failed move goes back";
    EXPECT_FLOAT_EQ(ActorController::GetHeading(alone), 0.5f);

    const GameObjectPtr last = waypoint;
    ActorController::SetRotation(last, 1.25f);
    // The way's last waypoint can be moved although no leg starts from it. The heading is set to
    // 1.25 first, so that keeping it can be told from falling back to 0 or taking -1 as an angle.
    EXPECT_TRUE(WAYMANAGER()->MoveWaypoint(last, Cell(7, 4), -1.0f));
    EXPECT_NEAR(last->GetVariable<NiPoint3>(TRANSLATION).x, 750.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ActorController::GetHeading(last), 1.25f) << "heading -1 keeps the heading";
    EXPECT_TRUE(WAYMANAGER()->MoveWaypoint(last, Cell(7, 5), 2.0f));
    EXPECT_FLOAT_EQ(ActorController::GetHeading(last), 2.0f);
}

// The leg is curved with the waypoint's turn ratio and section length only when both are set;
// otherwise with the defaults, which hold again after every leg.
TEST_F(WayTest, PlanningALegUsesTheWaypointsCurveOnlyWhenBothAreSet)
{
    const uint32 way = MakeWay(u"w", {{3, 3}, {6, 5}});
    const GameObjectPtr first = Waypoint(way, 0);
    // Plans the same leg with the given curve and returns its points. Position and heading are set
    // again on each call, because the curve depends on where the waypoint faces; otherwise two
    // results could not be compared.
    const auto legWith = [&](float ratio, int32 length)
    {
        first->GetVariable<float>(WAYPOINTCIRCLEPATHTURNRATIO) = ratio;
        first->GetVariable<int32, VAR_INT>(WAYPOINTCIRCLEPATHSECTIONLENGTH) = length;
        // Facing away from the next waypoint, so that the leg has to bend.
        ActorController::SetTranslation(Cell(3, 3), first);
        ActorController::SetRotation(first, 3.0f);
        EXPECT_TRUE(WAYMANAGER()->PlanLeg(first));
        // Turn ratio and section length are shared by everything that plans a path. A waypoint's
        // own values must be put back after its leg, or they would bend the next actor's path too.
        EXPECT_FLOAT_EQ(ActorController::GetPathTurnRatio(), ActorController::kPathTurnRatio);
        EXPECT_EQ(ActorController::GetPathSectionLength(), ActorController::kPathSectionLength);
        std::vector<cPosition> points;
        // A waypoint without a path gives no points, so a leg that was not planned shows as an
        // empty list in the comparisons.
        PathEnginePath* path = first->GetPath();
        for (int32 i = 0; path && i < path->size(); ++i)
            points.push_back(path->position(i));
        return points;
    };
    // The reference curve. It must have more than two points: a straight leg would look the same
    // with any settings, and the comparisons below would prove nothing.
    const std::vector<cPosition> defaults = legWith(0.15f, 20);
    ASSERT_GT(defaults.size(), 2u) << "a curved leg";
    const struct
    {
        float ratio;
        int32 length;
    } unset[] = {{0.3f, 0}, {0.0f, 30}, {-1.0f, -1}, {std::nanf(""), 30}};
    // The first two rows set only one value, the third has both negative, the fourth a ratio that
    // is no number. A half-set pair is ignored as a whole, so 0.3 with length 0 does not bend the
    // leg by 0.3.
    for (const auto& row : unset)
        EXPECT_EQ(legWith(row.ratio, row.length), defaults) << row.ratio << ", " << row.length;
    EXPECT_NE(legWith(0.4f, 60), defaults) << "both set: the waypoint's own curve";

    // The last waypoint only stops; a next waypoint off the mesh fails the leg.
    ForgetLegs();
    EXPECT_TRUE(WAYMANAGER()->PlanLeg(Waypoint(way, 1)));
    EXPECT_TRUE(Walked().empty());
    // The ground covers 65 cells of 100 units, so -500 lies outside it. NaN and 1e30 have no cell
    // at all, and neither may be turned into an integer position unchecked, as that conversion is
    // undefined in C++.
    for (const NiPoint3& off : {NiPoint3(-500.0f, 50.0f, 0.0f), NiPoint3(std::nanf(""), 50.0f, 0.0f),
                                NiPoint3(1.0e30f, 50.0f, 0.0f)})
    {
        Waypoint(way, 1)->GetVariable<NiPoint3>(TRANSLATION) = off;
        EXPECT_FALSE(WAYMANAGER()->PlanLeg(first)) << off.x;
    }
    // ForgetLegs ran before the failures, so an empty list shows that a failed leg does not leave
    // its waypoint marked as walking.
    EXPECT_TRUE(Walked().empty());
    EXPECT_FALSE(WAYMANAGER()->PlanLeg(GameObjectPtr()));
}

TEST_F(WayTest, TogglingTwiceShowsThenHidesTheMarkersAndKeys)
{
    const uint32 way = MakeWay(u"w", {{3, 3}, {6, 3}});
    // One waypoint gets a key and the other a mouse gesture, so that both kinds of hint are seen
    // in a single toggle. The marker is shown on both.
    Waypoint(way, 0)->GetVariable<int32>(WAYPOINTTARGETKEY) = 'K';
    Waypoint(way, 1)->GetVariable<NiPoint3>(WAYPOINTTARGETMOUSEGESTURE) = NiPoint3(1.0f, 0.0f, 0.0f);
    const WString key = GetKeyName('K');
    ASSERT_FALSE(key.empty());

    WAYMANAGER()->ToggleWaypointDisplay();
    EXPECT_TRUE(WAYMANAGER()->m_bDisplay);
    for (uint16 i = 0; i < 2; ++i)
        EXPECT_EQ(Waypoint(way, i)->GetVariable<WString>(INDICATIONLAYERGEOMVISUALISATION), WString(u"nextwaypoint"));
    EXPECT_EQ(Waypoint(way, 0)->GetVariable<WString>(INDICATIONKEYVISUALISATION), key);
    EXPECT_TRUE(m_host.shown);
    EXPECT_EQ(m_host.gesture, NiPoint3(1.0f, 0.0f, 0.0f));

    // Hiding clears the texts to empty and takes the gesture window down. Clearing only the flag
    // would leave the markers standing on the waypoints.
    WAYMANAGER()->ToggleWaypointDisplay();
    EXPECT_FALSE(WAYMANAGER()->m_bDisplay);
    for (uint16 i = 0; i < 2; ++i)
    {
        EXPECT_EQ(Waypoint(way, i)->GetVariable<WString>(INDICATIONLAYERGEOMVISUALISATION), WString());
        EXPECT_EQ(Waypoint(way, i)->GetVariable<WString>(INDICATIONKEYVISUALISATION), WString());
    }
    EXPECT_FALSE(m_host.shown);

    // When both flags are set, succeeded wins over failed. With neither, the text is emptied, so
    // the last row also proves that an earlier result is taken away.
    const struct
    {
        bool succeeded;
        bool failed;
        const char16_t* shown;
    } results[] = {{true, true, u"waypoint_succeeded"}, {false, true, u"waypoint_failed"}, {false, false, u""}};
    for (const auto& row : results)
    {
        WAYMANAGER()->SetWaypointDisplay(Waypoint(way, 0), false, false, row.succeeded, row.failed);
        EXPECT_EQ(Waypoint(way, 0)->GetVariable<WString>(INDICATIONOBJECTVISUALISATION), WString(row.shown));
    }
    // Only waypoints show anything.
    WAYMANAGER()->SetWaypointDisplay(Find(way), true, true, true, false);
    EXPECT_EQ(Find(way)->GetVariable<WString>(INDICATIONOBJECTVISUALISATION), WString());
}

// --- the waypoint navigation ---------------------------------------------------------------

constexpr int32 kTick = 1;
// The message event is the one that carries an ActorMessage; the others are sent with a null
// pointer. A message event with null must be refused too, as the table of states below checks.
constexpr int32 kMessage = 2;
constexpr int32 kEnter = 3;
constexpr int32 kLeave = 4;

// Calls the controller's state handler and its action reports directly, so each step can be looked
// at by itself. The states used are 1 for starting on a way, 2 for idling, 5 for walking between
// waypoints and 16 for playing a waypoint's target animation. Handlers ask for a state through
// AISTATETARGET; AISTATE follows only when the state machine runs.
class WaypointNavigationTest : public WayTest
{
protected:
    GameObjectPtr MakeWalker()
    {
        GameObjectPtr actor;
        // Made at cell (1, 1), where the ways used with walkers have no waypoint. An actor that
        // has been put on its way can therefore be told from one that has not moved.
        AppGameObject::CreateObject(actor, u"walker", u"people", Cell(1, 1), 0.25f, true, 0, 0, 0);
        EXPECT_TRUE(actor);
        return actor;
    }
    // A walker on the way at its first waypoint's report (what the start state does).
    GameObjectPtr Start(uint32 way)
    {
        GameObjectPtr actor = MakeWalker();
        WAYMANAGER()->AssignWay(way, actor, 0);
        // Goes straight to the report at the first waypoint. If that one has no target animation,
        // the actor has already been handed on and its current index is 1 when this returns.
        m_controller.StartWay(actor);
        return actor;
    }
    static int32 Target(const GameObjectPtr& actor) { return actor->GetVariable<int32>(AISTATETARGET); }
    static uint16 Current(const GameObjectPtr& actor) { return actor->GetVariable<uint16>(WAYCURRENTWAYPOINT); }
    static uint16 Last(const GameObjectPtr& actor) { return actor->GetVariable<uint16>(WAYLASTWAYPOINT); }
    static AnimCode TargetAnim(const GameObjectPtr& actor) { return actor->GetVariable<AnimCode>(TARGETANIM); }
    // The controller receives the code by reference and may replace it with the animation to play
    // instead. The returned value is that answer; an unchanged code means the report was not taken
    // up.
    AnimCode Report(const GameObjectPtr& actor, const GameObjectPtr& interactor, int32 code)
    {
        AnimCode value = AnimCode(code);
        m_controller.OnStartAction(actor, interactor, value);
        return value;
    }
    // Has to be called before Start for the animation to be seen, since Start already handles the
    // first waypoint.
    static void SetTargetAnimation(const GameObjectPtr& waypoint, int32 code, float duration)
    {
        waypoint->GetVariable<AnimCode>(WAYPOINTTARGETANIMATION) = AnimCode(code);
        waypoint->GetVariable<float>(WAYPOINTTARGETDURATION) = duration;
    }

    WaypointNavigationController m_controller;
};

// The result says whether a state takes an event, not whether it changed anything. State 0 takes a
// message of kind 3 but neither kind 4 nor a missing message, and state 22 takes entering, ticks
// and leaving but no message.
TEST_F(WaypointNavigationTest, StatesAnswerTheirEventsAndNoOthers)
{
    const GameObjectPtr actor = MakeWalker();
    ActorMessage code3;
    code3.kind = 3;
    ActorMessage code4;
    code4.kind = 4;
    const struct
    {
        int32 state;
        int32 event;
        ActorMessage* message;
        bool handled;
    } rows[] = {{0, kTick, nullptr, true},     {0, kMessage, &code3, true},  {0, kMessage, &code4, false},
                {0, kMessage, nullptr, false}, {0, kEnter, nullptr, false},  {2, kTick, nullptr, true},
                {2, kEnter, nullptr, false},   {5, kEnter, nullptr, true},   {5, kLeave, nullptr, false},
                {16, kEnter, nullptr, false},  {22, kEnter, nullptr, true},  {22, kTick, nullptr, true},
                {22, kLeave, nullptr, true},   {22, kMessage, &code3, false}, {1, kEnter, nullptr, false},
                {7, kTick, nullptr, false}};
    for (const auto& row : rows)
        EXPECT_EQ(m_controller.HandleState(actor, row.event, row.message, row.state), row.handled)
            << "state " << row.state << " event " << row.event;
    EXPECT_TRUE(m_controller.OnInteractionTick(actor, GameObjectPtr(), AnimCode(113)));

    // Replaying or on a client the controller does nothing.
    for (bool client : {false, true})
    {
        // The two flags take turns, replaying in the first round and client in the second, so each
        // is shown to be enough by itself.
        m_host.replaying = !client;
        m_host.client = client;
        EXPECT_FALSE(m_controller.HandleState(actor, kTick, nullptr, 0));
        EXPECT_EQ(Report(actor, GameObjectPtr(), 106), AnimCode(106));
    }
}

TEST_F(WaypointNavigationTest, ALoopingWayPutsTheActorBackOnTheFirstWaypoint)
{
    // Three waypoints A, B and C, at indices 0 to 2. C is the last although the way loops: the
    // actor stops there and is put back on A, and no leg leads from C to A.
    const uint32 way = MakeWay(u"loop", {{3, 3}, {6, 3}, {6, 6}}, true);
    const GameObjectPtr actor = Start(way);
    EXPECT_EQ(Current(actor), 1) << "A without a target animation hands over to B at once";
    EXPECT_EQ(Last(actor), 0);
    EXPECT_EQ(Target(actor), 5);
    EXPECT_EQ(actor->GetVariable<cPosition>(TARGETPOS), Waypoint(way, 1)->GetVariable<cPosition>(POSITION))
        << "the actor takes over A's leg";
    EXPECT_TRUE(ActorController::HasPath(actor));

    // Arriving at B, the actor gets its walk animation in place of 106, so it goes on without a
    // stop.
    EXPECT_EQ(Report(actor, Waypoint(way, 1), 106), AnimCode(actor->GetVariable<uint32>(WALKANIMATION)));
    EXPECT_EQ(Current(actor), 2);
    // Moves the actor away from A's place, so that the jump back below can be seen in its
    // position.
    ActorController::SetTranslation(Cell(6, 5), actor);
    EXPECT_EQ(Report(actor, Waypoint(way, 2), 106), AnimCode(110)) << "the last waypoint stops the actor";
    // At the end of a looping way the actor goes to the start state and keeps its way id; that id
    // is what the start state uses to begin the next round.
    EXPECT_EQ(Target(actor), 1);
    EXPECT_EQ(actor->GetVariable<uint32>(WAYID), way) << "a looping way is kept";

    // One tick in the start state does all of it: the actor is set on A, A's report is handled,
    // and the index is 1 with state 5 asked for again.
    EXPECT_TRUE(m_controller.HandleState(actor, kTick, nullptr, 1));
    EXPECT_EQ(actor->GetVariable<NiPoint3>(TRANSLATION).x, Cell(3, 3).x);
    EXPECT_EQ(actor->GetVariable<NiPoint3>(TRANSLATION).y, Cell(3, 3).y);
    EXPECT_EQ(Current(actor), 1);
    EXPECT_EQ(Target(actor), 5);
}

// The target animation of a waypoint: played in state 16 until its time has passed, then
// 105, after which the walk on begins with that animation; a way of type 1 skips it.
TEST_F(WaypointNavigationTest, ATargetAnimationIsPlayedUnlessTheWayIsOfType1)
{
    // With types 0 and 2 the actor stays at index 0 in state 16. Type 1 passes over the animation,
    // so the actor is already bound for index 1 in state 5.
    const struct
    {
        int32 type;
        int32 state;
        uint16 current;
    } rows[] = {{0, 16, 0}, {2, 16, 0}, {1, 5, 1}};
    for (const auto& row : rows)
    {
        // The type goes into the name, giving w0, w2 and w1, because a second way of the same name
        // would be refused.
        const uint32 way = WAYMANAGER()->CreateWay(u"w" + ToWString(row.type), false, row.type);
        for (int x : {3, 6, 9})
            WAYMANAGER()->AppendNewWaypoint(way, Cell(x, 3), 0.0f, AnimCode(0), 0.0f, 0, 0, WString());
        SetTargetAnimation(Waypoint(way, 0), 440, 2.0f);
        const GameObjectPtr actor = Start(way);
        EXPECT_EQ(Target(actor), row.state) << row.type;
        EXPECT_EQ(Current(actor), row.current) << row.type;
        if (row.state == 16)
        {
            EXPECT_EQ(TargetAnim(actor), AnimCode(440));
        }
    }
}

TEST_F(WaypointNavigationTest, AfterTheWaitAnd105TheWalkOnStartsWithTheTargetAnimation)
{
    const uint32 way = MakeWay(u"w", {{3, 3}, {6, 3}});
    SetTargetAnimation(Waypoint(way, 0), 440, 2.0f);
    Waypoint(way, 0)->GetVariable<uint32>(WALKANIMATION) = 115;
    const GameObjectPtr actor = Start(way);
    ASSERT_EQ(Target(actor), 16);

    // The time has to be greater than the duration: at exactly 2.0 the animation goes on, at 2.1
    // it ends.
    actor->GetVariable<float>(MOVETIME) = 2.0f;
    EXPECT_TRUE(m_controller.HandleState(actor, kTick, nullptr, 16));
    EXPECT_EQ(TargetAnim(actor), AnimCode(440)) << "not before the time has passed";
    actor->GetVariable<float>(MOVETIME) = 2.1f;
    EXPECT_TRUE(m_controller.HandleState(actor, kTick, nullptr, 16));
    EXPECT_EQ(TargetAnim(actor), AnimCode(105));

    // A duration that is no number ends the wait at once.
    const GameObjectPtr other = Start(way);
    Waypoint(way, 0)->GetVariable<float>(WAYPOINTTARGETDURATION) = std::nanf("");
    // 0.5 is well below the 2.0 seconds set at first, so only the NaN duration can have ended this
    // wait. It is written after Start, when the actor is already in state 16.
    other->GetVariable<float>(MOVETIME) = 0.5f;
    EXPECT_TRUE(m_controller.HandleState(other, kTick, nullptr, 16));
    EXPECT_EQ(TargetAnim(other), AnimCode(105));

    // 105 marks the end of the target animation. The answer is 440, so the walk begins out of that
    // pose, while the waypoint's walk animation 115 is stored on the actor for the leg itself.
    EXPECT_EQ(Report(actor, Waypoint(way, 0), 105), AnimCode(440)) << "h, not the walk animation";
    EXPECT_EQ(TargetAnim(actor), AnimCode(106)) << "the leg's arrival comes with A's movement";
    EXPECT_EQ(actor->GetVariable<uint32>(WALKANIMATION), 115u);
    EXPECT_EQ(Current(actor), 1);
    EXPECT_EQ(Target(actor), 5);
}

TEST_F(WaypointNavigationTest, UnderWayTheActorWalksToItsCurrentWaypointWithThePreviousWalk)
{
    const uint32 way = MakeWay(u"w", {{3, 3}, {6, 3}});
    // The waypoint a leg starts from decides the walk on it. The actor heading for index 1
    // therefore walks with 116 from index 0.
    Waypoint(way, 0)->GetVariable<uint32>(WALKANIMATION) = 116;
    const GameObjectPtr actor = Start(way);
    ActorController::SetRotation(actor, 0.75f);
    // With the leg it took over it walks on; without one it sets out for the waypoint itself.
    actor->GetVariable<cPosition>(TARGETPOS) = cPosition(0, 0, -1);
    // The target was overwritten with a mark, (0, 0, -1). It is still there after the tick, so an
    // actor that has a path is not sent off again.
    EXPECT_TRUE(m_controller.HandleState(actor, kTick, nullptr, 5));
    EXPECT_EQ(actor->GetVariable<cPosition>(TARGETPOS), cPosition(0, 0, -1));
    // Stopping takes the path away. The next tick finds none and plans a new one from where the
    // actor stands, which replaces the mark by the waypoint's position.
    ActorController::Stop(actor);
    EXPECT_TRUE(m_controller.HandleState(actor, kTick, nullptr, 5));
    EXPECT_EQ(actor->GetVariable<cPosition>(TARGETPOS), Waypoint(way, 1)->GetVariable<cPosition>(POSITION));
    EXPECT_FLOAT_EQ(actor->GetVariable<float>(TARGETDIR), 0.75f) << "the heading is kept";
    EXPECT_EQ(actor->GetVariable<AnimCode>(TARGETANIM), AnimCode(106));
    EXPECT_EQ(actor->GetVariable<uint32>(WALKANIMATION), 116u);

    // Without a way, or with the index past its end, the actor idles.
    ActorController::Stop(actor);
    // Index 2 is the first one past a way of two waypoints. Walking and playing a target animation
    // both need a current waypoint, so either state asks for idling, 2, when there is none.
    for (const uint16 index : {uint16(2), kNone})
    {
        actor->GetVariable<uint16>(WAYCURRENTWAYPOINT) = index;
        for (int32 state : {5, 16})
        {
            actor->GetVariable<int32>(AISTATETARGET) = state;
            EXPECT_TRUE(m_controller.HandleState(actor, kTick, nullptr, state));
            EXPECT_EQ(Target(actor), 2) << state << " at " << index;
        }
    }
}

TEST_F(WaypointNavigationTest, AWayGuideHearsOnlyItsWaypointAndShowsTheNext)
{
    const uint32 way = MakeWay(u"w", {{3, 3}, {6, 3}, {9, 3}});
    const GameObjectPtr actor = MakeWalker();
    // The mere variable turns the walker into a guide. A guide ignores 104, 105 and 114 unless
    // they come from its current waypoint, so reports from elsewhere do not push it on.
    actor->AddVariable<bool>("wayguide", true);
    WAYMANAGER()->AssignWay(way, actor, 1);
    const GameObjectPtr b = Waypoint(way, 1);
    const GameObjectPtr c = Waypoint(way, 2);
    b->GetVariable<WString>(INDICATIONLAYERGEOMVISUALISATION) = u"nextwaypoint";

    const struct
    {
        int32 code;
        bool fromWaypoint;
        bool heard;
    } rows[] = {{105, false, false}, {104, false, false}, {114, false, false}, {105, true, true}};
    for (const auto& row : rows)
    {
        // Assigned anew for each row, because a report that is heard moves the index on to 2 and
        // would spoil the row after it.
        WAYMANAGER()->AssignWay(way, actor, 1);
        const AnimCode code = Report(actor, row.fromWaypoint ? b : GameObjectPtr(), row.code);
        EXPECT_EQ(Current(actor), row.heard ? 2 : 1) << row.code;
        if (!row.heard)
        {
            EXPECT_EQ(code, AnimCode(row.code));
        }
    }
    // The marker set on b by hand has moved to c: a guide shows the waypoint it is bound for and
    // clears the one it has finished.
    EXPECT_EQ(b->GetVariable<WString>(INDICATIONLAYERGEOMVISUALISATION), WString()) << "the finished one clears";
    EXPECT_EQ(c->GetVariable<WString>(INDICATIONLAYERGEOMVISUALISATION), WString(u"nextwaypoint"));

    // 106 is heard from anyone.
    WAYMANAGER()->AssignWay(way, actor, 1);
    Report(actor, GameObjectPtr(), 106);
    EXPECT_EQ(Current(actor), 2);
}

TEST_F(WaypointNavigationTest, ASingleWaypointStopsAtOnceAndALoopRestartsEveryTime)
{
    // A single waypoint is first and last at once, so there is no leg to walk. Without a loop the
    // actor idles and its way is released; with one it asks for the start state again and keeps
    // the way.
    for (bool loop : {false, true})
    {
        const uint32 way = WAYMANAGER()->CreateWay(loop ? u"loop" : u"once", loop, 0);
        WAYMANAGER()->AppendNewWaypoint(way, Cell(4, 4), 0.0f, AnimCode(0), 0.0f, 0, 0, WString());
        const GameObjectPtr actor = Start(way);
        EXPECT_EQ(Target(actor), loop ? 1 : 2);
        EXPECT_EQ(actor->GetVariable<uint32>(WAYID), loop ? way : 0u);
        EXPECT_EQ(Last(actor), kNone);
        if (!loop)
            continue;
        // Done twice, because the state after a restart must be the same as before it. Each time
        // the actor is first carried off to cell (8, 8), so being put back shows.
        for (int i = 0; i < 2; ++i)
        {
            ActorController::SetTranslation(Cell(8, 8), actor);
            EXPECT_TRUE(m_controller.HandleState(actor, kTick, nullptr, 1));
            EXPECT_EQ(actor->GetVariable<NiPoint3>(TRANSLATION).x, Cell(4, 4).x) << "put back on it, start " << i;
            EXPECT_EQ(Target(actor), 1);
        }
    }
}

// Ways that cannot be walked: the start waits, the reports of waypoint codes become 110 and
// other codes pass untouched.
TEST_F(WaypointNavigationTest, BrokenWaysLeaveTheActorStandingOrWaiting)
{
    const uint32 empty = WAYMANAGER()->CreateWay(u"empty", false, 0);
    const uint32 self = WAYMANAGER()->CreateWay(u"self", false, 0);
    const uint32 lost = WAYMANAGER()->CreateWay(u"lost", false, 0);
    // Written straight into the variables, since the manager refuses to add a way to itself or an
    // unknown id. Broken data could still hold such lists.
    Find(self)->GetVariable<Ids>(WAYPOINTLIST) = {self, self};
    Find(lost)->GetVariable<Ids>(WAYPOINTLIST) = {987654};
    // In turn: no way, a way without waypoints, one that lists itself, one that lists a missing
    // object, and an id that names nothing. All must come out the same.
    for (const uint32 way : {0u, empty, self, lost, 987654u})
    {
        const GameObjectPtr actor = MakeWalker();
        WAYMANAGER()->AssignWay(way, actor, 0);
        // The start state is asked for beforehand, so that finding it unchanged after the tick
        // means the actor goes on waiting and was not sent to idle or to walk. It must not have
        // moved either.
        actor->GetVariable<int32>(AISTATETARGET) = 1;
        EXPECT_TRUE(m_controller.HandleState(actor, kTick, nullptr, 1));
        EXPECT_EQ(Target(actor), 1) << "the start waits: " << way;
        EXPECT_EQ(actor->GetVariable<NiPoint3>(TRANSLATION).x, Cell(1, 1).x);
        const struct
        {
            int32 code;
            int32 after;
        } codes[] = {{104, 110}, {105, 110}, {106, 110}, {114, 114}, {404, 404}, {450, 450}, {489, 489}};
        // With no waypoint to go on to, the codes 104, 105 and 106 turn into 110, which stops the
        // actor. The others are handed back as they came.
        for (const auto& row : codes)
            EXPECT_EQ(Report(actor, GameObjectPtr(), row.code), AnimCode(row.after)) << row.code << " on " << way;
    }

    // The transitions are never touched, also on a good way.
    const uint32 way = MakeWay(u"good", {{3, 3}, {6, 3}});
    const GameObjectPtr actor = MakeWalker();
    WAYMANAGER()->AssignWay(way, actor, 0);
    for (int32 code : {404, 450, 489})
    {
        // Even with the right waypoint as sender these codes leave both the animation and the
        // index alone.
        EXPECT_EQ(Report(actor, Waypoint(way, 0), code), AnimCode(code));
        EXPECT_EQ(Current(actor), 0);
    }
}
// Through the actor state machine: a walker joining in the start state is put on its way,
// is under way at the next dispatch, and at the end of a way that does not loop idles.
TEST_F(WaypointNavigationTest, TheStateMachineCarriesTheWalkerFromStartToIdle)
{
    const uint32 way = MakeWay(u"w", {{3, 3}, {6, 3}});
    const GameObjectPtr actor = MakeWalker();
    WAYMANAGER()->AssignWay(way, actor, 0);
    // A new walker is in state 1 without being told, so joining the controller is enough to start
    // it on the way assigned before.
    ASSERT_EQ(actor->GetVariable<int32>(AISTATE), 1);
    m_controller.OnAddObject(actor);
    // Limited to three updates, so that a machine that does not reach the state fails the check
    // below and does not hang the test.
    for (int i = 0; i < 3 && actor->GetVariable<int32>(AISTATE) != 5; ++i)
        m_controller.OnUpdate(actor);
    EXPECT_EQ(actor->GetVariable<int32>(AISTATE), 5);
    EXPECT_EQ(Current(actor), 1);
    EXPECT_EQ(actor->GetVariable<NiPoint3>(TRANSLATION).x, Cell(3, 3).x);

    // Arrival at B, the last waypoint, as the movement step reports it.
    EXPECT_EQ(Report(actor, Waypoint(way, 1), 106), AnimCode(110));
    for (int i = 0; i < 3 && actor->GetVariable<int32>(AISTATE) != 2; ++i)
        m_controller.OnUpdate(actor);
    // The report only asked for idling; the updates carry it over into AISTATE. The way was
    // released along with it, so the way id is 0 and no waypoint lies behind the actor.
    EXPECT_EQ(actor->GetVariable<int32>(AISTATE), 2);
    EXPECT_EQ(actor->GetVariable<uint32>(WAYID), 0u);
    EXPECT_EQ(Last(actor), kNone);
}
// The AI set-up registers the waypoint navigation before the navigation: the controller looks
// the navigation up again when it handles a state.
TEST_F(WaypointNavigationTest, TheNavigationIsFoundWhenItIsRegisteredLater)
{
    // Plain pointers are kept only for looking at the controllers while they are registered.
    // Nothing here uses them after the AI system is destroyed.
    auto* ways = new WaypointNavigationController;
    AISYSTEM()->AddController("waypointnavigation", ways);
    EXPECT_EQ(ways->GetNavigation(), nullptr);
    AISYSTEM()->AddController("navigation", new NavigationController);
    // A tick in state 2 is handled for any walker, even one without a way, so it serves to make
    // the controller look the navigation up again.
    EXPECT_TRUE(ways->HandleState(MakeWalker(), kTick, nullptr, 2));
    EXPECT_EQ(ways->GetNavigation(), AISYSTEM()->FindController("navigation"));
    AISYSTEM()->Destroy();
    // The navigation's settings are static and outlive the controller, so they are reset here for
    // the tests that follow.
    NavigationController::ResetSettings();
}
} // namespace waymanagertest
