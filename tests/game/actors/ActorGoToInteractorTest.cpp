// Going to an interactor on the flat collision ground: a door's place and its tolerances, a
// full building, another actor on the place, being put there at once, any direction, a
// watched actor, and the two queries that commit to nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/MathFunctions.h"
#include "tests/game/actors/MotionFixture.h"

namespace actorgotointeractortest
{
using motiontest::Anim;

class GoToInteractorTest : public motiontest::MotionTest
{
protected:
    GameObjectPtr Walker(uint32 id, NiPoint3 at, float heading = 0.0f)
    {
        GameObjectPtr actor = MakeMover(id, at, heading);
        actor->GetVariable<bool>(GRAVITYMODE) = true;
        return actor;
    }
    // A door at (400.5, 400.5) facing +x, wide and high enough for the walkers.
    GameObjectPtr Door(uint32 id, float tolerance, float navigation, NiPoint3 at = NiPoint3(400.5f, 400.5f, 10.0f))
    {
        GameObjectPtr door = Thing(id, at);
        door->AddVariable<bool>("door", true);
        door->AddVariable<float>("interactionpostolerance", tolerance);
        door->AddVariable<float>("navigationpostolerance", navigation);
        return door;
    }
    // Building 4 with door 2 at y first and door 3 at y second, both on x 400.5.
    GameObjectPtr TwoDoorBuilding(float first, float second)
    {
        GameObjectPtr building = Building(4, Door(2, 5.0f, 40.0f, NiPoint3(400.5f, first, 10.0f)), 0, 2);
        ObjectLinkManager::GetInstance()->Link(building, Door(3, 5.0f, 40.0f, NiPoint3(400.5f, second, 10.0f)));
        return building;
    }
    // A ground-fixed crate on the place.
    void Block(uint32 id, const cPosition& place)
    {
        Make(id, {.at = NiPoint3(place.x + 0.5f, place.y + 0.5f, 10.0f), .obstacle = true, .groundFixed = true,
                  .dimension = NiPoint3(20.0f, 20.0f, 5.0f), .radius = 0.0f});
    }
    GameObjectPtr Object(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    // The door's place on its front side.
    cPosition DoorPlace(const GameObjectPtr& actor, const GameObjectPtr& door)
    {
        float heading = -1.0f;
        cPosition place;
        EXPECT_TRUE(ActorController::FindPlaceAtActor(actor, door, true, heading, place));
        return place;
    }
    static void PutAt(const GameObjectPtr& actor, const cPosition& place, int32 dx, int32 dy)
    {
        ActorController::SetPosition(cPosition(place.x + dx, place.y + dy, place.cell), actor);
    }
    static cPosition TargetPos(const GameObjectPtr& actor) { return actor->GetVariable<cPosition>(TARGETPOS); }
    static float TargetDir(const GameObjectPtr& actor) { return actor->GetVariable<float>(TARGETDIR); }
    static bool HasPath(const GameObjectPtr& actor) { return ActorController::HasPath(actor); }
};

// Within the tolerance (a squared whole-unit distance at most its square) the actor goes in
// where it stands; just outside it walks to the place. A full building keeps an actor
// outdoors standing (110) on the same place.
TEST_F(GoToInteractorTest, TheDoorsToleranceDecidesBetweenEnteringHereAndWalking)
{
    struct Case
    {
        const char* name;
        float tolerance;
        int32 count;
        bool viaBuilding;
        int32 expectedCode;
        bool expectedPath;
    };
    for (const Case& c : {Case{"3-4-5 within 5", 5.0f, 0, false, 107, false},
                          Case{"3-4-5 outside 4.9", 4.9f, 0, false, 107, true},
                          Case{"the building has room", 5.0f, 1, true, 107, false},
                          Case{"the building is full", 5.0f, 2, true, 110, false}})
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr actor = Walker(1, NiPoint3(200.5f, 200.5f, 10.0f));
        GameObjectPtr door = Door(2, c.tolerance, 40.0f);
        GameObjectPtr building = Building(3, door, c.count, 2);
        const cPosition place = DoorPlace(actor, door);
        PutAt(actor, place, 3, 4);
        const cPosition here = actor->GetVariable<cPosition>(POSITION);
        ASSERT_TRUE(ActorController::GoToInteractor(actor, c.viaBuilding ? building : door, Anim(107), false));
        EXPECT_EQ(ActorController::GetTargetAnimation(actor), Anim(c.expectedCode));
        EXPECT_EQ(HasPath(actor), c.expectedPath);
        EXPECT_EQ(TargetPos(actor), c.expectedPath ? place : here);
        EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 2u) << "the door, also for the building";
        ClearWorld(3);
    }
}

TEST_F(GoToInteractorTest, AnotherActorOnTheDoorsPlaceSendsTheActorToAFreePlaceToStand)
{
    GameObjectPtr actor = Walker(1, NiPoint3(200.5f, 400.5f, 10.0f));
    GameObjectPtr door = Door(2, 5.0f, 60.0f);
    const cPosition place = DoorPlace(actor, door);
    GameObjectPtr other = Walker(3, NiPoint3(static_cast<float>(place.x) + 0.5f, static_cast<float>(place.y) + 0.5f, 10.0f));
    ASSERT_TRUE(ActorController::GoToInteractor(actor, door, Anim(107), false));
    const cPosition target = TargetPos(actor);
    const int64_t dx = target.x - place.x;
    const int64_t dy = target.y - place.y;
    EXPECT_GT(dx * dx + dy * dy, 25) << "off the taken place";
    EXPECT_FALSE(m_world->TestCollisionAt("visitor", actor, target, true));
    EXPECT_EQ(ActorController::GetTargetAnimation(actor), Anim(110));
    EXPECT_TRUE(HasPath(actor));
    actor->SetPath(nullptr);
}

// Put there at once: the place and the heading change in the same call and no path stays.
// Without a heading (any direction) the actor keeps the one it has instead of turning to
// 2 pi - 1.
TEST_F(GoToInteractorTest, ImmediatelyPlacedActorsKeepTheirHeadingWhenAnyDirectionWillDo)
{
    const AnimCode amused = Anim(209);
    const std::string offsetName = "interactoroffset" + std::string(AnimCodes::GetName(amused).c_str());
    struct Case
    {
        const char* name;
        bool anyDirection;
        bool immediate;
    };
    for (const Case& c : {Case{"facing the bench, walking", false, false}, Case{"facing the bench, at once", false, true},
                          Case{"any direction, walking", true, false}, Case{"any direction, at once", true, true}})
    {
        SCOPED_TRACE(c.name);
        GameObjectPtr actor = Walker(1, NiPoint3(300.5f, 400.5f, 10.0f), 1.0f);
        GameObjectPtr bench = Thing(2, NiPoint3(500.5f, 400.5f, 10.0f));
        bench->AddVariable<NiPoint3>(offsetName.c_str(), NiPoint3(30.0f, 0.0f, 0.0f));
        bench->AddVariable<bool>("interactoranydirection", c.anyDirection);
        cPosition spot;
        float heading = -1.0f;
        ASSERT_TRUE(ActorController::FindInteractionSpot(spot, heading, actor, bench, amused));
        ASSERT_TRUE(ActorController::GoToInteractor(actor, bench, amused, c.immediate));
        EXPECT_EQ(TargetPos(actor), spot);
        EXPECT_EQ(ActorController::GetTargetAnimation(actor), amused);
        EXPECT_FLOAT_EQ(TargetDir(actor), c.anyDirection ? -1.0f : heading);
        EXPECT_EQ(HasPath(actor), !c.immediate);
        if (c.immediate)
        {
            EXPECT_EQ(actor->GetVariable<cPosition>(POSITION), spot);
            EXPECT_FLOAT_EQ(Heading(actor), c.anyDirection ? 1.0f : heading);
        }
        ClearWorld(3);
    }
}

// A watched actor is looked at from its front; the drift it may make is a fifth of the
// distance, none while it decays (state 18).
TEST_F(GoToInteractorTest, AWatchedActorMayDriftAFifthOfTheDistanceUnlessItDecays)
{
    for (const int32 state : {1, 18})
    {
        SCOPED_TRACE(state);
        GameObjectPtr actor = Walker(1, NiPoint3(300.5f, 400.5f, 10.0f));
        GameObjectPtr watched = Walker(2, NiPoint3(400.5f, 400.5f, 10.0f));
        watched->AddVariable<bool>("interactorfront", true);
        watched->AddVariable<int32>("aistatetarget", state);
        ASSERT_TRUE(ActorController::GoToInteractor(actor, watched, Anim(414), false));
        EXPECT_EQ(actor->GetVariable<int32>(INTERACTORDIFF), state == 18 ? 0 : 20);
        EXPECT_EQ(ActorController::GetTargetAnimation(actor), Anim(414));
        const cPosition target = TargetPos(actor);
        EXPECT_GT(target.x, 400) << "in front of the watched actor";
        EXPECT_NEAR(std::cos(TargetDir(actor)), -1.0f, 0.05f) << "looking back at it";
        ClearWorld(3);
    }
}

TEST_F(GoToInteractorTest, RefusalsChangeNothing)
{
    GameObjectPtr actor = Walker(1, NiPoint3(300.5f, 400.5f, 10.0f));
    GameObjectPtr bench = Thing(2, NiPoint3(500.5f, 400.5f, 10.0f));
    const cPosition before = TargetPos(actor);
    EXPECT_FALSE(ActorController::GoToInteractor(actor, GameObjectPtr(), Anim(209), false));
    EXPECT_FALSE(ActorController::GoToInteractor(GameObjectPtr(), bench, Anim(209), false));
    EXPECT_FALSE(ActorController::GoToInteractor(actor, bench, Anim(209), false)) << "no side allowed, no spot";
    m_host.replaying = true;
    bench->AddVariable<bool>("interactoranydirection", true);
    EXPECT_FALSE(ActorController::GoToInteractor(actor, bench, Anim(209), false)) << "replaying";
    EXPECT_EQ(TargetPos(actor), before);
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), 0u);
}

TEST_F(GoToInteractorTest, TheQueriesReachObjectsAndFreeSidesWithoutCommitting)
{
    GameObjectPtr actor = Walker(1, NiPoint3(300.5f, 400.5f, 10.0f));
    float length = 7.0f;
    EXPECT_TRUE(ActorController::CanReachObject(actor, GameObjectPtr(), Anim(209), length, false, true));
    EXPECT_EQ(length, 0.0f) << "no object";
    EXPECT_FALSE(ActorController::CanReachObject(GameObjectPtr(), actor, Anim(209), length, false, true));

    // A watched object whose front lies behind a ground-fixed crate: the watcher's lines are
    // the fence tool's, which the crate does not stop; a player's lines are its own.
    GameObjectPtr watched = Thing(2, NiPoint3(500.5f, 400.5f, 10.0f));
    watched->AddVariable<bool>("interactorfront", true);
    watched->GetVariable<NiPoint3>(ROTATION).z = 3.14159265f;
    Make(3, {.at = NiPoint3(420.5f, 400.5f, 10.0f), .obstacle = true, .groundFixed = true,
             .dimension = NiPoint3(20.0f, 60.0f, 5.0f), .radius = 0.0f});
    EXPECT_TRUE(ActorController::HasFreeInteractionSlot(actor, watched, Anim(414)));
    EXPECT_FALSE(ActorController::HasFreeInteractionSlot(actor, watched, Anim(210)));
    EXPECT_FALSE(ActorController::HasFreeInteractionSlot(GameObjectPtr(), watched, Anim(414)));

    EXPECT_TRUE(ActorController::CanReachObject(actor, watched, Anim(210), length, false, true));
    EXPECT_GT(length, 180.5f) << "round the crate to the front";
    EXPECT_TRUE(ActorController::CanReachObject(actor, watched, Anim(210), length, true, true));
    EXPECT_EQ(length, 0.0f) << "stand only";
    EXPECT_EQ(TargetPos(actor).cell, -1) << "nothing committed";
}

// A building is reached through the first of its doors whose place the actor may take up
// and walk to; with none the sides of the building itself are tried.
TEST_F(GoToInteractorTest, ABuildingIsReachedThroughItsFirstUsableDoor)
{
    GameObjectPtr actor = Walker(1, NiPoint3(200.5f, 400.5f, 10.0f));
    GameObjectPtr building = TwoDoorBuilding(300.5f, 500.5f);
    const cPosition free = DoorPlace(actor, Object(3));
    Block(5, DoorPlace(actor, Object(2)));
    float length = 0.0f;
    float expected = 0.0f;
    ASSERT_TRUE(m_world->GetPathLengthTo("visitor", free, actor, true, expected));
    EXPECT_TRUE(ActorController::CanReachObject(actor, building, Anim(107), length, false, true));
    EXPECT_FLOAT_EQ(length, expected) << "through the second door";
    Block(6, free);
    EXPECT_FALSE(ActorController::CanReachObject(actor, building, Anim(107), length, false, true))
        << "both doors shut, no side of the building allowed";
    EXPECT_EQ(length, 0.0f);
}

// Of a building's doors the one with the shorter walk wins, whichever is linked first; an
// actor already at a door goes in there, whatever the other door's walk.
TEST_F(GoToInteractorTest, ABuildingIsEnteredThroughTheDoorNearestByPath)
{
    for (const bool atFarDoor : {false, true})
    {
        SCOPED_TRACE(atFarDoor ? "standing at the far door" : "walking");
        GameObjectPtr actor = Walker(1, NiPoint3(300.5f, 600.5f, 10.0f));
        GameObjectPtr building = TwoDoorBuilding(200.5f, 600.5f);
        const cPosition farPlace = DoorPlace(actor, Object(2));
        const cPosition nearPlace = DoorPlace(actor, Object(3));
        if (atFarDoor)
            PutAt(actor, farPlace, 0, 0);
        ASSERT_TRUE(ActorController::GoToInteractor(actor, building, Anim(107), false));
        EXPECT_EQ(TargetPos(actor), atFarDoor ? farPlace : nearPlace);
        EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), atFarDoor ? 2u : 3u);
        EXPECT_EQ(ActorController::GetTargetAnimation(actor), Anim(107));
        EXPECT_EQ(HasPath(actor), !atFarDoor);
        for (uint32 id = 1; id <= 4; ++id)
            m_world->RemoveObject(id);
        ClearWorld(3);
    }
}
// Something in the way to the watched actor's front: the watcher takes the first place at a
// side of that thing which it can walk to straight, and looks at the watched actor from there.
TEST_F(GoToInteractorTest, AWatcherBlockedOnItsWayWatchesFromBesideTheObstacle)
{
    GameObjectPtr actor = Walker(1, NiPoint3(300.5f, 400.5f, 10.0f));
    GameObjectPtr watched = Walker(2, NiPoint3(500.5f, 400.5f, 10.0f), 3.14159265f);
    watched->AddVariable<bool>("interactorfront", true);
    cPosition front;
    float heading = -1.0f;
    ASSERT_TRUE(m_world->ComputeInteractionPosition(front, heading, actor, watched, 0, 1, 0));
    GameObjectPtr crate = Make(3, {.at = NiPoint3(400.5f, 400.5f, 10.0f), .obstacle = true, .groundFixed = true,
                                   .dimension = NiPoint3(20.0f, 20.0f, 5.0f), .radius = 0.0f});
    cPosition expected;
    for (int32 side = 0; side < 4; ++side)
    {
        ASSERT_TRUE(m_world->ComputeInteractionPosition(expected, heading, actor, crate, side, 1, 0));
        if (!m_world->TestCollisionTo("visitor", actor, expected, true))
            break;
    }
    ASSERT_TRUE(ActorController::GoToInteractor(actor, watched, Anim(414), false));
    EXPECT_EQ(TargetPos(actor), expected);
    EXPECT_NE(TargetPos(actor), front);
    const NiPoint3 from(static_cast<float>(expected.x), static_cast<float>(expected.y), 0.0f);
    EXPECT_FLOAT_EQ(TargetDir(actor), HeadingBetweenPoints(NiPoint3(500.5f, 400.5f, 10.0f), from));
    actor->SetPath(nullptr);
}
} // namespace actorgotointeractortest
