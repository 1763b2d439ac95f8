#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/DoorAnimController.h"
#include "game/actors/DoorController.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/actors/MotionFixture.h"

namespace
{
// Stands in for the game's area query: the candidates are the ids the test names, and the
// extents asked are kept.
class DoorHost : public ActorHost
{
public:
    DoorHost() { ActorHost::Install(this); }
    ~DoorHost() override { ActorHost::Install(nullptr); }
    bool IsClient() override { return client; }
    bool IsLocationService() override { return locationService; }
    bool CollectObjectsAround(const GameObjectPtr&, const NiPoint3& halfExtents, const NiPoint3&,
                              std::set<uint32>& ids, bool actors, bool) override
    {
        asked.push_back(halfExtents);
        EXPECT_TRUE(actors);
        ids.insert(candidates.begin(), candidates.end());
        return !ids.empty();
    }
    bool client = false;
    bool locationService = false;
    std::vector<uint32> candidates;
    std::vector<NiPoint3> asked;
};

GameObjectPtr AddObject(const char16_t* name, uint32 id)
{
    GameObjectPtr object(new GameObject(name, u"test", false));
    object->SetId(id);
    EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
    return object;
}

// A closed door at (100, 100, 0), 20 x 5 across and 20 high, that opens for avatars and
// drives its own one-second animation.
GameObjectPtr AddDoor(uint32 id, bool withMaxTime = true)
{
    GameObjectPtr door = AddObject(u"door", id);
    GameObject& o = *door;
    o.AddVariable<bool>("graphic", true);
    o.AddVariable<bool>("play", false);
    o.AddVariable<float>("time", 0.0f);
    if (withMaxTime)
        o.AddVariable<float>("maxtime", 1.0f);
    for (const char* flag : {"dodooranimforobject", "dodooranimforlinkedobject", "dodooropenanim"})
        o.AddVariable<bool>(flag, false);
    o.AddVariable<STDvector<String>>("openfor", STDvector<String>{"avatar"});
    o.AddVariable<NiPoint3>("translation", NiPoint3(100.0f, 100.0f, 0.0f));
    o.AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
    o.AddVariable<NiPoint3>("dimension", NiPoint3(20.0f, 5.0f, 10.0f));
    return door;
}

// An active avatar standing at the door's centre, 4 high.
GameObjectPtr AddWalker(uint32 id)
{
    GameObjectPtr actor = AddObject(u"walker", id);
    GameObject& o = *actor;
    o.AddVariable<bool>("actor", true);
    o.AddVariable<bool>("active", true);
    o.AddVariable<bool>("avatar", true);
    o.AddVariable<NiPoint3>("translation", NiPoint3(100.0f, 100.0f, 0.0f));
    o.AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 2.0f));
    return actor;
}

NiPoint3& Point(GameObject& o, HashKey key)
{
    return o.GetVariable<NiPoint3>(key);
}

class DoorTest : public objecttest::ObjectTest
{
protected:
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }
    bool Opens(const GameObjectPtr& door) { return door->GetVariable<bool>(DODOOROPENANIM); }

    DoorHost m_host;
    DoorController m_doors;
    DoorAnimController m_anim;
};

// Whether the door opens for a walker inside the rectangle (the door's extents plus 50:
// 70 x 55 around (100, 100), 0 to 20 high), as door, walker and role change it.
TEST_F(DoorTest, TheDoorOpensForItsKindsInsideItsRectangle)
{
    using Setup = std::function<void(GameObject& door, GameObject& walker)>;
    const auto at = [](float x, float y, float z)
    { return [=](GameObject&, GameObject& w) { Point(w, TRANSLATION) = NiPoint3(x, y, z); }; };
    const struct
    {
        const char* name;
        Setup setup;
        bool client;
        bool locationService;
        bool opens;
    } cases[] = {
        {"a marked walker in the rectangle", [](GameObject&, GameObject&) {}, false, false, true},
        {"OPEN false", [](GameObject& d, GameObject&) { d.AddVariable<bool>("open", false); }, false, false, false},
        {"OPEN true", [](GameObject& d, GameObject&) { d.AddVariable<bool>("open", true); }, false, false, true},
        {"an empty OPENFOR", [](GameObject& d, GameObject&) { d.GetVariable<STDvector<String>>(OPENFOR).clear(); },
         false, false, false},
        {"a client with nobody there", at(900.0f, 900.0f, 0.0f), true, false, true},
        {"the location service with nobody there", at(900.0f, 900.0f, 0.0f), false, true, true},
        {"a client and OPEN false", [](GameObject& d, GameObject&) { d.AddVariable<bool>("open", false); }, true,
         false, false},
        {"a walker of another kind", [](GameObject&, GameObject& w) { w.GetVariable<bool>(AVATAR) = false; },
         false, false, false},
        {"a kind naming a float variable",
         [](GameObject& d, GameObject& w)
         {
             d.GetVariable<STDvector<String>>(OPENFOR) = {"dooropener"};
             w.AddVariable<float>("dooropener", 1.0f);
         },
         false, false, false},
        {"the second kind",
         [](GameObject& d, GameObject&) { d.GetVariable<STDvector<String>>(OPENFOR) = {"staff", "avatar"}; },
         false, false, true},
        {"an inactive walker", [](GameObject&, GameObject& w) { w.GetVariable<bool>(ACTIVE) = false; }, false,
         false, false},
        {"the walker's base at the rectangle's top", at(100.0f, 100.0f, 20.0f), false, false, false},
        {"the walker's base just below the top", at(100.0f, 100.0f, 19.9f), false, false, true},
        {"the walker's top at the door's base", at(100.0f, 100.0f, -4.0f), false, false, true},
        {"the walker's top below the door's base", at(100.0f, 100.0f, -4.1f), false, false, false},
        {"on the border", at(170.0f, 155.0f, 0.0f), false, false, true},
        {"just past the border", at(170.01f, 100.0f, 0.0f), false, false, false},
        {"DOORRECTDIMENSION without the margin",
         [](GameObject& d, GameObject& w)
         {
             d.AddVariable<NiPoint3>("doorrectdimension", NiPoint3(30.0f, 30.0f, 10.0f));
             Point(w, TRANSLATION) = NiPoint3(140.0f, 100.0f, 0.0f);
         },
         false, false, false},
        {"DOORRECTDIMENSION inside",
         [](GameObject& d, GameObject& w)
         {
             d.AddVariable<NiPoint3>("doorrectdimension", NiPoint3(30.0f, 30.0f, 10.0f));
             Point(w, TRANSLATION) = NiPoint3(130.0f, 100.0f, 0.0f);
         },
         false, false, true},
        {"a door turned a quarter",
         [](GameObject& d, GameObject& w)
         {
             Point(d, ROTATION).z = 1.5707964f;
             Point(w, TRANSLATION) = NiPoint3(100.0f, 165.0f, 0.0f);
         },
         false, false, true},
        {"a door turned a quarter, walker along its old long side",
         [](GameObject& d, GameObject& w)
         {
             Point(d, ROTATION).z = 1.5707964f;
             Point(w, TRANSLATION) = NiPoint3(165.0f, 100.0f, 0.0f);
         },
         false, false, false},
    };
    uint32 id = 10;
    for (const auto& c : cases)
    {
        const GameObjectPtr door = AddDoor(id++);
        const GameObjectPtr walker = AddWalker(id++);
        c.setup(*door, *walker);
        m_host.client = c.client;
        m_host.locationService = c.locationService;
        // A candidate whose object is gone is skipped.
        m_host.candidates = {walker->GetId(), 9999};
        m_doors.OnUpdate(door);
        EXPECT_EQ(Opens(door), c.opens) << c.name;
        EXPECT_TRUE(door->GetVariable<bool>(DODOORANIMFOROBJECT)) << c.name;
    }
}

// The opening of a linked door object replaces the door's; the area asked around the door
// is three times the rectangle.
TEST_F(DoorTest, ALinkedDoorObjectGivesTheOpening)
{
    const GameObjectPtr door = AddDoor(1);
    const GameObjectPtr opening = AddObject(u"opening", 2);
    opening->AddVariable<bool>("door", true);
    opening->AddVariable<NiPoint3>("translation", NiPoint3(300.0f, 300.0f, 0.0f));
    opening->AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 10.0f, 10.0f));
    ObjectLinkManager::GetInstance()->Link(door, opening);
    const GameObjectPtr walker = AddWalker(3);
    m_host.candidates = {3};

    m_doors.OnUpdate(door);
    EXPECT_FALSE(Opens(door)) << "the door's own place no longer counts";
    ASSERT_EQ(m_host.asked.size(), 1u);
    EXPECT_EQ(m_host.asked[0], NiPoint3(180.0f, 180.0f, 30.0f));

    Point(*walker, TRANSLATION) = NiPoint3(355.0f, 300.0f, 0.0f);
    m_doors.OnUpdate(door);
    EXPECT_TRUE(Opens(door));
}

// Which animations a door drives: its own unless it plays or has no end, its building's
// when that one would; a door driving none, or without a graphic, is left as it was.
TEST_F(DoorTest, TheDrivenAnimationsFollowPlayMaxtimeAndTheBuilding)
{
    enum Building
    {
        None,
        Animated,
        Playing,
        Endless,
    };
    const struct
    {
        const char* name;
        bool graphic;
        bool play;
        bool maxTime;
        Building building;
        bool own;
        bool linked;
    } cases[] = {
        {"its own", true, false, true, None, true, false},
        {"no graphic: untouched", false, false, true, None, true, true},
        {"playing", true, true, true, None, false, false},
        {"no MAXTIME", true, false, false, None, false, false},
        {"playing, with a building", true, true, true, Animated, false, true},
        {"both", true, false, true, Animated, true, true},
        {"the building plays", true, false, true, Playing, true, false},
        {"the building has no MAXTIME", true, false, true, Endless, true, false},
    };
    uint32 id = 10;
    for (const auto& c : cases)
    {
        const GameObjectPtr door = AddDoor(id++, c.maxTime);
        door->GetVariable<bool>(GRAPHIC) = c.graphic;
        door->GetVariable<bool>(PLAY) = c.play;
        if (c.building != None)
        {
            const GameObjectPtr building = AddObject(u"hangar", id++);
            building->AddVariable<bool>("building", true);
            building->AddVariable<bool>("play", c.building == Playing);
            building->AddVariable<float>("time", 0.0f);
            if (c.building != Endless)
                building->AddVariable<float>("maxtime", 2.0f);
            ObjectLinkManager::GetInstance()->Link(door, building);
        }
        // Preset so that what is left alone shows; a driven door is open for the walker.
        for (HashKey flag : {DODOORANIMFOROBJECT, DODOORANIMFORLINKEDOBJECT, DODOOROPENANIM})
            door->GetVariable<bool>(flag) = true;
        m_host.candidates = {AddWalker(id++)->GetId()};
        m_doors.OnUpdate(door);
        EXPECT_EQ(door->GetVariable<bool>(DODOORANIMFOROBJECT), c.own) << c.name;
        EXPECT_EQ(door->GetVariable<bool>(DODOORANIMFORLINKEDOBJECT), c.linked) << c.name;
        EXPECT_TRUE(Opens(door)) << c.name;
    }
}

// TIME moves by interval ticks of 0.02 s per update towards MAXTIME or 0 and never leaves
// [0, MAXTIME].
TEST_F(DoorTest, TheAnimationTimeMovesAtRealSpeedWithinItsRange)
{
    const struct
    {
        float time;
        bool opening;
        int32 interval;
        float after;
    } cases[] = {
        {0.0f, true, 1, 0.02f},  {0.0f, true, 5, 0.1f},   {0.95f, true, 5, 1.0f},  {1.0f, true, 1, 1.0f},
        {0.5f, false, 1, 0.48f}, {0.05f, false, 5, 0.0f}, {0.0f, false, 1, 0.0f},
        // Out of range from the data: brought back.
        {-3.0f, true, 1, 0.0f},  {5.0f, false, 1, 1.0f},  {std::nanf(""), true, 1, 0.0f},
    };
    uint32 id = 10;
    for (const auto& c : cases)
    {
        const GameObjectPtr door = AddDoor(id++);
        door->GetVariable<float>(TIME) = c.time;
        door->GetVariable<bool>(DODOORANIMFOROBJECT) = true;
        door->GetVariable<bool>(DODOOROPENANIM) = c.opening;
        m_anim.m_iInterval = c.interval;
        m_anim.OnUpdate(door);
        EXPECT_NEAR(door->GetVariable<float>(TIME), c.after, 1e-6f) << c.time << " " << c.opening << " " << c.interval;
    }
}

TEST_F(DoorTest, TheAnimationMovesOnlyWhatTheFlagsDrive)
{
    const GameObjectPtr door = AddDoor(1);
    const GameObjectPtr building = AddObject(u"hangar", 2);
    building->AddVariable<bool>("building", true);
    building->AddVariable<float>("time", 0.5f);
    building->AddVariable<float>("maxtime", 2.0f);
    ObjectLinkManager::GetInstance()->Link(door, building);
    door->GetVariable<bool>(DODOOROPENANIM) = true;

    m_anim.OnUpdate(door);
    EXPECT_EQ(door->GetVariable<float>(TIME), 0.0f) << "no flag, nothing moves";
    door->GetVariable<bool>(DODOORANIMFORLINKEDOBJECT) = true;
    m_anim.OnUpdate(door);
    EXPECT_EQ(door->GetVariable<float>(TIME), 0.0f);
    EXPECT_FLOAT_EQ(building->GetVariable<float>(TIME), 0.52f);
    door->GetVariable<bool>(GRAPHIC) = false;
    door->GetVariable<bool>(DODOORANIMFOROBJECT) = true;
    m_anim.OnUpdate(door);
    EXPECT_EQ(door->GetVariable<float>(TIME), 0.0f) << "a door without graphic is left alone";
    EXPECT_FLOAT_EQ(building->GetVariable<float>(TIME), 0.52f);
    // A building that is gone stops the step without harm.
    door->GetVariable<bool>(GRAPHIC) = true;
    door->GetVariable<bool>(DODOORANIMFOROBJECT) = false;
    GameObjectManager::GetInstance()->RemoveObject(2);
    m_anim.OnUpdate(door);
}

// Doors that would open for an actor leave the collision world for its path search and
// come back after it; a door never placed stays out.
class DoorPassages : public motiontest::MotionTest
{
protected:
    GameObjectPtr MakeDoor(uint32 id, bool placed)
    {
        collisionquerytest::Thing thing;
        thing.at = NiPoint3(400.5f, 300.5f, 10.0f);
        thing.obstacle = placed;
        thing.radius = 0.0f;
        GameObjectPtr door = Make(id, thing);
        door->AddVariable<STDvector<String>>("openfor", STDvector<String>{"staff", "avatar"});
        m_doors.AddObject(id);
        return door;
    }
    GameObjectPtr MakeWalker(uint32 id, bool avatar, const NiPoint3& at = NiPoint3(400.5f, 200.5f, 10.0f))
    {
        GameObjectPtr walker = MakeMover(id, at);
        walker->AddVariable<bool>("avatar", avatar);
        return walker;
    }
    bool InWorld(const GameObjectPtr& door) const
    {
        return m_world->IsObjectRegistered(door) && door->GetVariable<int32, VAR_INT>(CELL) != -1;
    }

    DoorController m_doors;
};

TEST_F(DoorPassages, PassagesOpenForTheirKindsAndClose)
{
    const GameObjectPtr door = MakeDoor(1, true);
    const GameObjectPtr avatar = MakeWalker(2, true);
    const GameObjectPtr other = MakeWalker(3, false);
    ASSERT_TRUE(InWorld(door));

    m_doors.OpenPassagesFor(other);
    m_doors.OpenPassagesFor(GameObjectPtr());
    EXPECT_TRUE(InWorld(door)) << "not for that actor";
    m_doors.OpenPassagesFor(avatar);
    EXPECT_FALSE(InWorld(door));
    m_doors.ClosePassagesFor(other);
    EXPECT_FALSE(InWorld(door)) << "only for the kinds it opened for";
    m_doors.ClosePassagesFor(avatar);
    EXPECT_TRUE(InWorld(door));
    m_doors.ClosePassagesFor(avatar);
    EXPECT_TRUE(InWorld(door));
}

TEST_F(DoorPassages, AnUnplacedOrVanishedDoorIsLeftAlone)
{
    const GameObjectPtr unplaced = MakeDoor(1, false);
    MakeDoor(4, true);
    const GameObjectPtr avatar = MakeWalker(2, true);
    ASSERT_FALSE(InWorld(unplaced));
    GameObjectManager::GetInstance()->RemoveObject(4);

    m_doors.OpenPassagesFor(avatar);
    m_doors.ClosePassagesFor(avatar);
    EXPECT_FALSE(InWorld(unplaced)) << "closing puts back only what opening took out";
}

// The current user's avatar, for the rider of a mount.
class AvatarObjects : public ObjectsHost
{
public:
    AvatarObjects() { ObjectsHost::Install(this); }
    ~AvatarObjects() override { ObjectsHost::Install(nullptr); }
    CurrentUser GetCurrentUser() override { return {1, avatar}; }
    GameObjectPtr avatar;
};

// A door 120 wide stands across the way from (400, 200) to (400, 400): the path leads
// straight through it only while it is opened for the walker or the avatar riding it.
TEST_F(DoorPassages, APathThroughDoorsOpensThemForTheSearchOnly)
{
    auto* doors = new DoorController;
    AISYSTEM()->AddController("door", doors);
    collisionquerytest::Thing thing;
    thing.at = NiPoint3(400.5f, 300.5f, 10.0f);
    thing.obstacle = true;
    thing.groundFixed = true;
    thing.radius = 0.0f;
    thing.dimension = NiPoint3(60.0f, 10.0f, 5.0f);
    const GameObjectPtr door = Make(1, thing);
    door->AddVariable<STDvector<String>>("openfor", STDvector<String>{"avatar"});
    doors->AddObject(1);
    AvatarObjects objects;
    objects.avatar = MakeWalker(9, true, NiPoint3(100.5f, 700.5f, 10.0f));
    ActorController controller;

    const struct
    {
        const char* name;
        bool avatar;
        bool ridden;
        bool straight;
    } cases[] = {
        {"an avatar", true, false, true},
        {"another walker", false, false, false},
        {"a mount the avatar rides", false, true, true},
    };
    uint32 id = 10;
    for (const auto& c : cases)
    {
        const GameObjectPtr walker = MakeWalker(id++, c.avatar);
        objects.avatar->GetVariable<uint32>(INTERACTORID) = c.ridden ? walker->GetId() : 0u;
        PathEnginePath* path = controller.FindDoorAt(walker, NiPoint3(400.5f, 400.5f, 10.0f));
        ASSERT_NE(path, nullptr) << c.name;
        EXPECT_EQ(path->size() == 2, c.straight) << c.name << ": " << path->size() << " points";
        path->destroy();
        EXPECT_TRUE(InWorld(door)) << c.name;
        m_world->RemoveObject(walker->GetId());
    }
    // No place on the mesh, no search.
    const GameObjectPtr walker = MakeWalker(id++, true);
    for (const NiPoint3& nowhere : {NiPoint3(std::nanf(""), 400.0f, 0.0f), NiPoint3(-50.0f, -50.0f, 0.0f),
                                    NiPoint3(1.0e30f, 0.0f, 0.0f)})
        EXPECT_EQ(controller.FindDoorAt(walker, nowhere), nullptr);
    EXPECT_TRUE(InWorld(door));
    AISYSTEM()->Destroy();
}
} // namespace
