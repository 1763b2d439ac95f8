// The user's objects placed on entering a location: avatars by the state entered, rival
// bosses in the meeting room, passengers spread over the terminal and kept apart in the
// collision world, the players' colours.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UserTestSupport.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/ObjectsHost.h"
#include "game/users/UsersHost.h"

namespace
{
using usertest::UserTest;

// Sets the variable, declaring it when the object's data did not.
template <class T> void Put(const GameObjectPtr& object, const char* name, const T& value)
{
    // The check is made for T, so callers spell out uint32{0}, int32{0} or WString() to pick the
    // type under which the variable is declared and later read back.
    const HashKey key{String(name)};
    if (object->HasVariable<T>(key))
        object->GetVariable<T>(key) = value;
    else
        object->AddVariable(name, value);
}

// The state and location the test sets, and the location's entrances, one per entry name at
// a place of its own: an actor moved to one of those places entered through it
// ("UserManager::Enter meetingroom 12").
class HereHost : public ObjectsHost
{
public:
    String GetCurrentStateName() override { return state; }
    WString GetLocationName() override { return location; }
    void SetTranslation(GameObjectPtr actor, const NiPoint3& position) override
    {
        // Exact equality is enough because AddEntrances stores one and the same point in the door
        // object and in this list. A move to any other place, such as the free place at 7, 7, adds
        // no entry to the record.
        for (const auto& [name, at] : entrances)
            if (at == position)
                CallRecord::Add("UserManager::Enter " + name, actor->GetId());
        ObjectsHost::SetTranslation(actor, position);
    }
    // The same state and location that Passenger writes by default, so a passenger made without
    // arguments counts as being here.
    String state = "airport";
    WString location = u"airport_public";
    // Filled by AddEntrances alone; in a test that does not call it, moves leave no entry records.
    std::vector<std::pair<std::string, NiPoint3>> entrances;
};

// Answers the placement's questions as the test sets them.
class FakeWorld : public usertest::UsersDouble
{
public:
    // Puts the point on the x axis at the asked distance from the origin, so a test can read the
    // distance the placement drew from the x of the translation.
    bool FindPointAtDistance(GameObjectPtr, float, float distance, NiPoint3& out) override
    {
        out = NiPoint3(distance, 0.0f, 0.0f);
        return pointFound;
    }
    // Code 110 is the one accepted; a placement asking with another code is refused even while
    // pointAccepted is true.
    bool CanInteractAt(GameObjectPtr, const NiPoint3&, int32 code) override { return code == 110 && pointAccepted; }
    // Offers one fixed place whose x of 7 the tests recognise. The point is written even when the
    // answer is false, so the caller has to go by the answer.
    bool FindFreePlace(GameObjectPtr, float, NiPoint3& out) override
    {
        out = NiPoint3(7.0f, 7.0f, 0.0f);
        return freePlace;
    }
    bool IsAIHalted() override { return halted; }
    bool pointFound = true;
    bool pointAccepted = true;
    bool freePlace = true;
    bool halted = false;
};

// Gives USERMANAGER() a world the test controls: it asks m_here through ObjectsHost and m_world
// through UsersHost. Changing a field of either between two placements changes what the next one
// is told, which is how the table tests run many cases in one world.
class Placement : public UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        // Registered before the first seat is made; AddEntrances does the same for
        // LOCATIONENTRANCE before it adds its doors.
        GameObjectManager::GetInstance()->AddIndexKey(MOUNTABLE);
        ObjectsHost::Install(&m_here);
        UsersHost::Install(&m_world);
        // A fixed seed makes the random draws, such as the distance of a waiting passenger's
        // point, repeat from run to run.
        MTRand::Instance()->Seed(5);
        m_user = Avatar(MakeAvatar(u"anne", USERMANAGER()->m_uCurrentUserId));
        // Entries reads this record, so without it the entry checks would find nothing.
        CallRecord::Enable(true);
    }
    void TearDown() override
    {
        // Both hosts are members of the fixture and were installed by address, so they are taken
        // out before the fixture dies; a pointer left behind would dangle in the next test.
        UsersHost::Install(nullptr);
        ObjectsHost::Install(nullptr);
        UserTest::TearDown();
    }
    // Declares the variables the tests set and read back on avatars and rivals: unseated,
    // inactive, and in no state or location until a test or the placement writes one.
    static GameObjectPtr Avatar(GameObjectPtr avatar)
    {
        Put(avatar, "interactorid", uint32{0});
        Put(avatar, "active", false);
        Put(avatar, "appstate", String());
        Put(avatar, "applocation", WString());
        return avatar;
    }
    // The name given here is what a seat's owner is matched with: a rival "brenwick" takes the
    // seat made by Seat(u"brenwick"). PLAYERNUMBER is assigned without Put, so the object's data
    // has to declare it already.
    GameObjectPtr Rival(const char16_t* name, int32 player, bool npc)
    {
        GameObjectPtr rival = Avatar(Make(u"airline", u"rival"));
        rival->GetVariable<int32>(PLAYERNUMBER) = player;
        Put(rival, "objectname", WString(name));
        Put(rival, "npc", npc);
        return rival;
    }
    // An empty owner makes a seat for waiting passengers, while a name reserves it. An
    // interactorcount of 0 means nobody sits there, and a test sets it to 1 to make the seat
    // taken.
    static GameObjectPtr Seat(const char16_t* owner, bool userSave = false)
    {
        GameObjectPtr seat = Make(u"chair", u"mount");
        Put(seat, "objectmarker", WString(owner));
        Put(seat, "usersave", userSave);
        Put(seat, "active", true);
        Put(seat, "animmounted", int32{0});
        Put(seat, "interactorcount", int32{0});
        return seat;
    }
    // The defaults describe a passenger waiting in the terminal, with a target state of 2. The
    // influence radius of 10 goes with the distances from 1 to 9 that the spreading test expects.
    GameObjectPtr Passenger(int32 schedule, const char* state = "airport")
    {
        GameObjectPtr passenger = Make(u"tourist", u"passenger");
        Put(passenger, "schedulestate", schedule);
        Put(passenger, "appstate", String(state));
        Put(passenger, "applocation", WString(u"airport_public"));
        Put(passenger, "aistatetarget", int32{2});
        Put(passenger, "maxinfluenceradius", 10.0f);
        Put(passenger, "interactorid", uint32{0});
        Put(passenger, "active", false);
        return passenger;
    }
    // Gives 0 for an actor without a seat, otherwise the id of the seat object.
    static uint32 SeatOf(const GameObjectPtr& actor) { return actor->GetVariable<uint32>(INTERACTORID); }
    static bool IsActive(const GameObjectPtr& object) { return object->GetVariable<bool>(ACTIVE); }
    // Takes the whole record, so what it returns happened since the last Take, and drops the calls
    // that are not entries. Searching with rfind from position 0 tests for the prefix only.
    static std::vector<std::string> Entries()
    {
        std::vector<std::string> entries;
        for (const std::string& call : CallRecord::Take())
            if (call.rfind("UserManager::Enter", 0) == 0)
                entries.push_back(call);
        return entries;
    }
    // Builds the text HereHost records, for instance "UserManager::Enter default 12" for object
    // 12.
    static std::string Entry(const char* entry, const GameObjectPtr& object)
    {
        return std::string("UserManager::Enter ") + entry + " " + std::to_string(object->GetId());
    }
    // An active entrance for each entry name; the unnamed one ("default") serves the avatar,
    // the rivals and the passengers.
    void AddEntrances()
    {
        GameObjectManager* manager = GameObjectManager::GetInstance();
        manager->AddIndexKey(LOCATIONENTRANCE);
        // The doors stand 100 apart in the order of the names, from "default" at 1000 to
        // "locationentrance" at 1400. With y at -500 they cannot be mistaken for the places
        // FakeWorld hands out.
        float x = 1000.0f;
        for (const char* name : {"default", "meetingroom", "avatar", "arrival", "locationentrance"})
        {
            GameObjectPtr entrance(new GameObject(u"door", u"entrance", false));
            entrance->SetId(manager->NextId());
            const bool unnamed = std::string(name) == "default";
            Put(entrance, "locationentrance", true);
            Put(entrance, "active", true);
            Put(entrance, "objectname", unnamed ? WString() : ToWide(name));
            // The unnamed door lists whom it serves. Rival makes its objects as "airline" and
            // Passenger as "tourist", so both find themselves in the list.
            if (unnamed)
                Put(entrance, "locationentrancefor", STDvector<WString>{u"default", u"airline", u"tourist"});
            const NiPoint3 at(x, -500.0f, 0.0f);
            x += 100.0f;
            Put(entrance, "translation", at);
            Put(entrance, "rotation", NiPoint3(0.0f, 0.0f, 0.0f));
            // A failed ASSERT leaves this helper only, and the calling test runs on with the doors
            // added so far.
            ASSERT_TRUE(manager->AddObject(entrance));
            m_here.entrances.emplace_back(name, at);
        }
    }

    HereHost m_here;
    FakeWorld m_world;
    GameObjectPtr m_user;
    objecttest::LogCapture m_capture;
};

TEST_F(Placement, TheUserAvatarEntersAsTheStateAsks)
{
    AddEntrances();
    struct Case
    {
        const char* state;
        const char* entry; // null: not entered
        bool seated;
    };
    // The states differ in two ways, the door used and whether the avatar is seated. "airport" and
    // "lounge" use the same door as "room" and "graveyard" but leave the avatar standing.
    const Case cases[] = {
        {"meeting", "meetingroom", true}, {"airport", "default", false},    {"lounge", "default", false},
        {"room", "default", true},        {"graveyard", "default", true},   {"airplaneeditor", "avatar", false},
        {"worldmap", nullptr, false},
    };
    // One seat marked for the avatar exists in every case, so an avatar left standing was refused
    // by the state and not for want of a seat.
    const GameObjectPtr seat = Seat(u"anne");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        m_here.state = c.state;
        // Starts as the opposite of the expected result: active for "worldmap", inactive for the
        // others. A placement that left the flag alone would fail in each case.
        m_user->GetVariable<bool>(ACTIVE) = c.entry == nullptr;
        // Drops the seat of the case before; otherwise the one taken in "meeting" would still show
        // in "airport".
        m_user->GetVariable<uint32>(INTERACTORID) = 0;
        CallRecord::Take();
        USERMANAGER()->PlaceUserObject(m_user);
        const std::vector<std::string> expected =
            c.entry ? std::vector<std::string>{Entry(c.entry, m_user)} : std::vector<std::string>{};
        // Comparing the whole list also catches a second entry or one through another door.
        EXPECT_EQ(Entries(), expected);
        EXPECT_EQ(SeatOf(m_user), c.seated ? seat->GetId() : 0u);
        // A screen without a scene keeps the avatar there, switched off.
        EXPECT_EQ(IsActive(m_user), c.entry != nullptr);
        // The state is written for "worldmap" too, where the avatar does not enter.
        EXPECT_EQ(m_user->GetVariable<String>(APPSTATE), c.state);
    }
}

TEST_F(Placement, TheMeetingRoomSeatsEveryBossThatHasASeat)
{
    AddEntrances();
    m_here.state = "meeting";
    // Both bosses are alike except for the seat: one is marked for "brenwick" and none for
    // "valdane", who is still expected to enter, but unseated.
    const GameObjectPtr seated = Rival(u"brenwick", 1, true);
    const GameObjectPtr standing = Rival(u"valdane", 2, true);
    const GameObjectPtr userSeat = Seat(u"anne");
    const GameObjectPtr bossSeat = Seat(u"brenwick");
    // Nobody is placed by hand here; the one call has to find the avatar and both rivals, and the
    // record shows them in the order user, player 1, player 2.
    USERMANAGER()->OnLocationChanged();
    EXPECT_EQ(SeatOf(m_user), userSeat->GetId());
    EXPECT_EQ(SeatOf(seated), bossSeat->GetId());
    EXPECT_EQ(SeatOf(standing), 0u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{Entry("meetingroom", m_user), Entry("meetingroom", seated),
                                                   Entry("meetingroom", standing)}));
    EXPECT_TRUE(Logged("USERMANAGER::OnLocationChanged succeed"));
}

TEST_F(Placement, RivalsEnterOnlyWhereTheirRulesLetThem)
{
    AddEntrances();
    struct Case
    {
        const char* state;
        bool npc;
        bool halted;
        bool here;
        bool enters;
    };
    // An NPC enters "airport_private" but not "airport", unless the AI is halted. A rival that is
    // no NPC enters "airport" as well, and one whose own state and location lie elsewhere does not
    // enter at all.
    const Case cases[] = {
        {"airport_private", true, false, true, true},  {"airport", true, false, true, false},
        {"airport", true, true, true, true},           {"airport", false, false, true, true},
        {"airport", false, false, false, false},       {"airport_private", true, false, false, false},
    };
    const GameObjectPtr rival = Rival(u"tarrabo", 1, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.state << " npc " << c.npc << " halted " << c.halted << " here " << c.here);
        m_here.state = c.state;
        m_world.halted = c.halted;
        rival->GetVariable<bool>(NPC) = c.npc;
        // Being here means that the rival's own state and location agree with the host's;
        // otherwise both are set to the world map.
        rival->GetVariable<String>(APPSTATE) = c.here ? c.state : "worldmap";
        rival->GetVariable<WString>(APPLOCATION) = c.here ? u"airport_public" : u"worldmap";
        // Starts active, so a refused rival must be switched off by the placement. For one that
        // enters the flag proves nothing, which is why the entries are counted too.
        rival->GetVariable<bool>(ACTIVE) = true;
        CallRecord::Take();
        USERMANAGER()->PlaceUserObject(rival);
        EXPECT_EQ(Entries().size(), c.enters ? 1u : 0u);
        EXPECT_EQ(IsActive(rival), c.enters);
    }
}

TEST_F(Placement, PassengersEnterByScheduleAndActiveOnesStay)
{
    AddEntrances();
    struct Case
    {
        int32 schedule;
        bool active;
        bool here;
        const char* entry; // null: not entered
        bool activeAfter;
    };
    // Schedule 8 enters by "arrival", 0 and 3 by "locationentrance". A passenger already active
    // here is left alone, and an active one whose state is "lounge" is switched off without being
    // moved.
    const Case cases[] = {
        {8, false, true, "arrival", true},
        {0, false, true, "locationentrance", true},
        {3, false, true, "locationentrance", true},
        {0, true, true, nullptr, true},
        {8, true, false, nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "schedule " << c.schedule << " active " << c.active << " here " << c.here);
        const GameObjectPtr passenger = Passenger(c.schedule, c.here ? "airport" : "lounge");
        passenger->GetVariable<bool>(ACTIVE) = c.active;
        const NiPoint3 before = passenger->GetVariable<NiPoint3>(TRANSLATION);
        CallRecord::Take();
        USERMANAGER()->PlaceUserObject(passenger);
        // The record is compared and not the final place, because a waiting passenger may be moved
        // on from the door: with FakeWorld's defaults it goes to a point nearby.
        const std::vector<std::string> expected =
            c.entry ? std::vector<std::string>{Entry(c.entry, passenger)} : std::vector<std::string>{};
        EXPECT_EQ(Entries(), expected);
        EXPECT_EQ(IsActive(passenger), c.activeAfter);
        if (!c.entry)
        {
            // A passenger that did not enter must stand exactly where it stood, whether it stayed
            // active or was switched off.
            EXPECT_EQ(passenger->GetVariable<NiPoint3>(TRANSLATION), before);
        }
    }
}

TEST_F(Placement, AWaitingPassengerTriesAPointThenASeatThenAFreePlace)
{
    // The seats: one stored with the user, one taken, then the free one.
    Seat(u"", true);
    // The taken seat and the one stored with the user stay active throughout, so they are there to
    // be chosen wrongly in the cases that refuse the point.
    Seat(u"")->GetVariable<int32>(INTERACTORCOUNT) = 1;
    const GameObjectPtr free = Seat(u"");
    struct Case
    {
        bool pointAccepted;
        bool freePlace;
        bool seats;
        float x; // where it ends, when not seated
    };
    // Each row takes away one more choice: first the point, then the seat, then the free place.
    const Case cases[] = {
        {true, true, true, -1.0f},  // a point between 1 and 9 from it
        {false, true, true, 0.0f},  // the free seat
        {false, true, false, 7.0f}, // the free place
        {false, false, false, 0.0f}, // stays at its entry
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "accepted " << c.pointAccepted << " seats " << c.seats);
        m_world.pointAccepted = c.pointAccepted;
        m_world.freePlace = c.freePlace;
        // Switching the seat off takes it out of the choice without removing the object.
        free->GetVariable<bool>(ACTIVE) = c.seats;
        const GameObjectPtr passenger = Passenger(0);
        USERMANAGER()->PlaceUserObject(passenger);
        const NiPoint3 at = passenger->GetVariable<NiPoint3>(TRANSLATION);
        // A negative x marks the case whose place is drawn at random, so a range is checked
        // instead of a value.
        if (c.x < 0.0f)
        {
            EXPECT_GE(at.x, 1.0f);
            EXPECT_LE(at.x, 9.0f);
        }
        else if (!c.pointAccepted && c.seats)
        {
            EXPECT_EQ(SeatOf(passenger), free->GetId());
            // Sitting down also changes the target state, from the 2 that Passenger sets to 16.
            EXPECT_EQ(passenger->GetVariable<int32>(AISTATETARGET), 16);
        }
        else if (c.freePlace)
        {
            EXPECT_EQ(at.x, c.x);
        }
        // Holds for each case: the passenger has a seat exactly when the point was refused and the
        // free seat was active.
        EXPECT_EQ(SeatOf(passenger) != 0, !c.pointAccepted && c.seats);
    }
}

TEST_F(Placement, OnlyWaitingPassengersOfTheTerminalAreSpread)
{
    // With the point refused, no seat made and a free place on offer, a passenger that was spread
    // would end at x 7; any other x shows it was not.
    m_world.pointAccepted = false;
    m_world.freePlace = true;
    const GameObjectPtr boarding = Passenger(0);
    // A target state other than the 2 of a waiting passenger is all that keeps this one from being
    // spread.
    boarding->GetVariable<int32>(AISTATETARGET) = 5;
    m_here.state = "room";
    const GameObjectPtr elsewhere = Passenger(0, "room");
    m_here.state = "airport";
    USERMANAGER()->PlaceUserObject(boarding);
    EXPECT_NE(boarding->GetVariable<NiPoint3>(TRANSLATION).x, 7.0f);
    m_here.state = "room";
    USERMANAGER()->PlaceUserObject(elsewhere);
    // This one does wait, with target state 2, so it is the state "room" that rules the spread
    // out; it is activated all the same.
    EXPECT_NE(elsewhere->GetVariable<NiPoint3>(TRANSLATION).x, 7.0f);
    EXPECT_TRUE(IsActive(elsewhere));
}

// The collision system's own answers on a flat mesh 800 units a side, with the location's
// entrance in its middle.
class PlacementInTheWorld : public Placement
{
protected:
    void SetUp() override
    {
        Placement::SetUp();
        // Takes FakeWorld out again, so the questions go to the host's own answers. HereHost stays
        // in place and still supplies the state and location.
        UsersHost::Install(nullptr);
        CollisionSystemImpl* world = COLLISIONSYSTEM();
        // The levels are set before LoadPathEngine builds the world.
        world->m_iLevelCount = 30;
        world->m_fMinLevel = 10.0f;
        world->m_fMaxLevel = 300.0f;
        // A failed ASSERT in SetUp skips the test's body, but TearDown still runs.
        ASSERT_TRUE(world->LoadPathEngine(1, 9, 100));
        GameObjectManager* manager = GameObjectManager::GetInstance();
        manager->AddIndexKey(LOCATIONENTRANCE);
        GameObjectPtr entrance(new GameObject(u"start", u"entrance", false));
        Put(entrance, "locationentrance", true);
        Put(entrance, "active", true);
        Put(entrance, "translation", kEntrance);
        entrance->SetId(manager->NextId());
        ASSERT_TRUE(manager->AddObject(entrance));
    }
    void TearDown() override
    {
        COLLISIONSYSTEM()->Destroy();
        Placement::TearDown();
    }
    // A passenger that walks among visitors, in a room, where passengers are not spread
    // over the terminal: it stays where it enters.
    GameObjectPtr Walker()
    {
        // Changes the host's state as well as the passenger's, and the change outlasts this call,
        // so the PlaceUserObject that follows also runs in "room".
        m_here.state = "room";
        const GameObjectPtr passenger = Passenger(0, "room");
        // Full extents; the activation halves them into DIMENSION.
        Put(passenger, "size", NiPoint3(20.0f, 20.0f, 10.0f));
        Put(passenger, "collisionradius", 10.0f);
        // The type and the added context are both "visitor", so two walkers are obstacles to each
        // other, and Collides asks in that same context.
        Put(passenger, "collisiontype", String("visitor"));
        Put(passenger, "collisioncontextadd", STDvector<String>{"visitor"});
        return passenger;
    }
    static bool Collides(const GameObjectPtr& passenger)
    {
        return COLLISIONSYSTEM()->TestCollisionAtCurrentPosition("visitor", passenger, true);
    }

    const NiPoint3 kEntrance{400.5f, 400.5f, 10.0f};
};

TEST_F(PlacementInTheWorld, TwoPassengersPlacedAtOnePointEndApart)
{
    const GameObjectPtr first = Walker();
    const GameObjectPtr second = Walker();
    // The order matters: the first finds the entrance free and stays on it, the second finds it
    // occupied and has to give way.
    for (const GameObjectPtr& passenger : {first, second})
    {
        USERMANAGER()->PlaceUserObject(passenger);
        ASSERT_TRUE(IsActive(passenger));
        ASSERT_TRUE(passenger->m_pAgent);
    }
    EXPECT_EQ(first->GetVariable<NiPoint3>(TRANSLATION), kEntrance) << "the entrance was free";
    const NiPoint3 moved = second->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_NE(moved, kEntrance);
    // The second passenger is moved aside on the ground, at an unchanged height.
    EXPECT_EQ(moved.z, kEntrance.z);
    EXPECT_LE((moved - kEntrance).Length(), 500.0f);
    EXPECT_FALSE(COLLISIONSYSTEM()->TestObjectsOverlap(first, second));
    EXPECT_FALSE(Collides(first));
    EXPECT_FALSE(Collides(second));

    // The spread's last resort, for a passenger put on top of the other: no place free
    // where it stands, the nearest free one within the radius.
    ObjectsHost::Get()->SetTranslation(second, kEntrance);
    // Without a real overlap here the searches below would have nothing to solve and would prove
    // nothing.
    ASSERT_TRUE(Collides(second));
    NiPoint3 place;
    // A radius of 0 allows only the spot where it stands, which the first passenger occupies.
    EXPECT_FALSE(UsersHost::Get()->FindFreePlace(second, 0.0f, place));
    ASSERT_TRUE(UsersHost::Get()->FindFreePlace(second, 100.0f, place));
    ObjectsHost::Get()->SetTranslation(second, place);
    EXPECT_FALSE(Collides(second));
    // The search radius of 100 with 1 unit of tolerance, measured from the entrance, where the
    // passenger stood when it asked.
    EXPECT_LE((place - kEntrance).Length(), 101.0f);
}

TEST_F(Placement, PlayerColoursAreTheAvatarsWithFullAlphaElseWhite)
{
    // Alpha 0.5 differs from the expected 1, so the test sees it replaced while red, green and
    // blue pass through unchanged.
    Put(m_user, "color", NiColorA(0.8f, 0.2f, 0.1f, 0.5f));
    const NiColorA user = USERMANAGER()->GetPlayerColor(0);
    EXPECT_EQ(std::vector<float>({user.r, user.g, user.b, user.a}), std::vector<float>({0.8f, 0.2f, 0.1f, 1.0f}));
    // No avatar has player number 3 here, so the answer is white: four components of 1.
    const NiColorA nobody = USERMANAGER()->GetPlayerColor(3);
    EXPECT_EQ(std::vector<float>({nobody.r, nobody.g, nobody.b, nobody.a}), std::vector<float>(4, 1.0f));
}
} // namespace
