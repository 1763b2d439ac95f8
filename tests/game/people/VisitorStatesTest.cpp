// The visitor's state machine on the collision ground (what it shares with the passengers' is
// PersonStatesTest's): leaving an unreachable walk, the visitor nobody shows, the decay of a
// dead one; and the ways between levels it takes: onto a ride at its stop, down a passage's
// stairs and across the pieces of a passage.
#include <gtest/gtest.h>

#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "game/objects/AppGameObject.h"
#include "game/people/StaffAIController.h"
#include "tests/game/people/PersonTestSupport.h"

namespace visitorstatestest
{
using motiontest::Anim;
using persontest::kHere;
using persontest::kTicksPerMinute;

// Puts a visitor into a numbered state beside hand-made things, ticks the visitors' controller and
// reads back the state, target animation, interactor and path. The controller finds its way from
// one thing to the next by object links and by parent and child, so the tests build those
// relations first: bridges on a passage, jambs on a piece, seats on a vehicle. The cases of a
// table share one world, and each removes its visitor before the next begins.
class VisitorStatesTest : public persontest::PersonTest
{
protected:
    // A thing linked to the holder with the flag set.
    GameObjectPtr Linked(uint32 id, const GameObjectPtr& holder, const char* flag, const NiPoint3& at)
    {
        const GameObjectPtr thing = Thing(id, at);
        thing->AddVariable<bool>(flag, true);
        // The holder is the first argument; vehicles, further bridges and jambs are all linked
        // from the thing they belong to.
        ObjectLinkManager::GetInstance()->Link(holder, thing);
        return thing;
    }
};

TEST_F(VisitorStatesTest, AWalkCutShortIsTakenUpAgainOrGivenUp)
{
    // A wall east of the visitor; the walk's target lies in it or beside it.
    collisionquerytest::Thing wall;
    // The second case's target is this very point, so no path can end there; the first target lies
    // 80 along the other axis, clear of the wall.
    wall.at = kHere + NiPoint3(60.0f, 0.0f, 0.0f);
    wall.obstacle = true;
    wall.groundFixed = true;
    wall.radius = 0.0f;
    wall.dimension = NiPoint3(10.0f, 60.0f, 5.0f);
    Make(1, wall);
    const struct
    {
        const char* what;
        NiPoint3 target;
        int32 next;
        bool path;
    } cases[] = {
        {"a free target: a new path", NiPoint3(0.0f, 80.0f, 0.0f), 5, true},
        {"a target in the wall: stops", NiPoint3(60.0f, 0.0f, 0.0f), 2, false},
    };
    // Id 1 is the wall, which stays for both cases; the visitors get 2 and 3.
    uint32 id = 1;
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor(++id, 5);
        const NiPoint3 target = kHere + c.target;
        visitor->GetVariable<cPosition>(TARGETPOS) = At(int32(target.x), int32(target.y));
        visitor->GetVariable<AnimCode>(TARGETANIM) = Anim(110);
        // The starting point must be a visitor with a target but no path, or the tick would not
        // reach the choice being tested.
        ASSERT_TRUE(ActorController::NeedsPath(visitor)) << c.what;
        Tick(m_visitors, visitor);
        EXPECT_EQ(State(visitor), c.next) << c.what;
        EXPECT_EQ(ActorController::HasPath(visitor), c.path) << c.what;
        // Giving up also clears the target, which shows as cell -1; a visitor with a new path
        // keeps its target.
        EXPECT_EQ(visitor->GetVariable<cPosition>(TARGETPOS).cell != -1, c.path) << c.what;
        // The path is dropped before the visitor is taken out of the world.
        visitor->SetPath(nullptr);
        m_world->RemoveObject(id);
    }
}

TEST_F(VisitorStatesTest, OutdoorsAVisitorThatLeftEveryLocationGoesAndAStrangePoseStandsUp)
{
    const GameObjectPtr lost = AddVisitor(1, 2);
    AppGameObject::MoveToLocation(lost, String(), WString());
    Tick(m_visitors, lost);
    EXPECT_TRUE(Exists(lost)) << "without gravity nothing happens";
    // The same visitor is ticked again with only this flag changed, so the flag alone decides
    // whether it goes.
    lost->GetVariable<bool>(GRAVITYMODE) = true;
    Tick(m_visitors, lost);
    EXPECT_FALSE(Exists(lost));

    // A level's own visitor was never in a state or location: it stays and goes about its
    // visit, however long.
    const GameObjectPtr own = AddVisitor(3, 2);
    // The variables are emptied directly instead of through MoveToLocation, so this visitor has
    // not left any place. It must stay, unlike the first one.
    own->GetVariable<String>(APPSTATE) = String();
    own->GetVariable<WString>(APPLOCATION) = WString();
    own->GetVariable<bool>(GRAVITYMODE) = true;
    // Sixty minutes' worth of ticks, so that a delayed removal would show as well.
    for (int32 tick = 0; tick < 60 * kTicksPerMinute; ++tick)
        Tick(m_visitors, own);
    EXPECT_TRUE(Exists(own));

    const GameObjectPtr sitting = AddVisitor(2, 2);
    sitting->GetVariable<bool>(GRAVITYMODE) = true;
    // The visitor is given no seat to go with this pose; one tick must replace it by 110 and leave
    // the state at 2.
    sitting->GetVariable<AnimCode>(TARGETANIM) = Anim(202);
    Tick(m_visitors, sitting);
    EXPECT_EQ(TargetAnimation(sitting), Anim(110));
    EXPECT_EQ(State(sitting), 2);
}

TEST_F(VisitorStatesTest, ADeadVisitorDecaysToItsLimitAndGoes)
{
    // Decay grows by a hundredth of the speed in one tick: 0.5 takes 0.4 to 0.405, and 10 takes it
    // to 0.5, which is the limit, so that visitor goes. Speed 0 changes nothing.
    const struct
    {
        float speed;
        bool withLimit;
        bool gone;
        float decay;
    } cases[] = {{0.0f, false, false, 0.4f}, {10.0f, true, true, 0.5f}, {0.5f, false, false, 0.405f}};
    uint32 id = 0;
    for (const auto& c : cases)
    {
        const GameObjectPtr dead = AddVisitor(++id, 18);
        dead->AddVariable<float>("decay", 0.4f);
        dead->AddVariable<float>("decayspeed", c.speed);
        if (c.withLimit)
            dead->AddVariable<float>("maxdecay", 0.5f);
        Tick(m_visitors, dead);
        EXPECT_EQ(Exists(dead), !c.gone) << c.speed;
        // The pointer keeps a removed visitor readable, so its last decay can be checked after it
        // has gone.
        EXPECT_FLOAT_EQ(dead->GetVariable<float>(DECAY), c.decay) << c.speed;
        ClearWorld(id);
    }
}

// A ride building with the waiting seat and linked vehicles, each with a taken and a free
// seat; the last of those at the stop takes the rider.
TEST_F(VisitorStatesTest, ASeatedRiderBoardsTheFreeSeatOfTheVehicleAtTheStop)
{
    const GameObjectPtr rider = AddVisitor(1, 3);
    rider->GetVariable<bool>(INDOOR) = true;
    const GameObjectPtr building = Thing(2, kHere + NiPoint3(40.0f, 0.0f, 0.0f));
    building->AddVariable<bool>("building", true);
    building->AddVariable<float>("offerride", 1.0f);
    // Two users at the start, one of them the rider; boarding must bring the count down to 1.
    building->AddVariable<int32>("interactorcount", 2);
    building->AddVariable<STDvector<uint32>>("childidlist", {});
    const GameObjectPtr waiting = Thing(3, kHere);
    waiting->AddVariable<bool>("mountable", true);
    waiting->AddVariable<int32>("interactorcount", 1);
    waiting->AddVariable<uint32>("animmounted", 129);
    waiting->AddVariable<String>("parentnodename", "seat");
    ASSERT_TRUE(ObjectSubordinator::GetInstance()->Attach(2, 3));
    ActorController::Interact(rider, waiting, Anim(129));
    // The current pose is set to the target pose by hand, so the rider is already seated and not
    // still sitting down.
    rider->GetVariable<AnimCode>(ANIMATION) = Anim(129);

    // Builds a vehicle with two seats: id + 1 is taken and id + 2 is free. The animation tells
    // whether it is at the stop: 198 is, 110 is not.
    const auto vehicle = [&](uint32 vehicleId, int32 animation)
    {
        const GameObjectPtr v = Linked(vehicleId, building, "vehicle", kHere + NiPoint3(0.0f, 40.0f, 0.0f));
        v->AddVariable<AnimCode>("animation", Anim(animation));
        v->AddVariable<STDvector<uint32>>("childidlist", {});
        for (const uint32 seatId : {vehicleId + 1, vehicleId + 2})
        {
            const GameObjectPtr seat = Thing(seatId, kHere + NiPoint3(0.0f, 40.0f, 0.0f));
            seat->AddVariable<bool>("mountable", true);
            seat->AddVariable<int32>("interactorcount", seatId == vehicleId + 1 ? 1 : 0);
            seat->AddVariable<uint32>("animmounted", 411);
            seat->AddVariable<String>("parentnodename", "seat");
            EXPECT_TRUE(ObjectSubordinator::GetInstance()->Attach(vehicleId, seatId));
        }
    };
    vehicle(10, 110);
    EXPECT_FALSE(PassengerAIController::BoardRideVehicle(rider, waiting)) << "no vehicle at the stop";
    vehicle(20, 198);
    vehicle(30, 198);
    // Linked last but not at the stop, so the choice has to fall on vehicle 30 and not simply on
    // the last link.
    vehicle(40, 110);

    Tick(m_visitors, rider);
    EXPECT_EQ(State(rider), 2);
    // 32 is 30 + 2, the free seat of the later of the two vehicles at the stop.
    EXPECT_EQ(rider->GetVariable<uint32>(INTERACTORID), 32u);
    EXPECT_EQ(TargetAnimation(rider), Anim(411));
    EXPECT_FALSE(rider->GetVariable<bool>(INDOOR));
    // The rider moves from one count to the other: the vehicle's seat goes from 0 to 1, the
    // waiting seat from 1 to 0.
    EXPECT_EQ(Object(32)->GetVariable<int32>(INTERACTORCOUNT), 1);
    EXPECT_EQ(waiting->GetVariable<int32>(INTERACTORCOUNT), 0);
    EXPECT_EQ(building->GetVariable<int32>(INTERACTORCOUNT), 1);
}

TEST_F(VisitorStatesTest, AWaitingVisitorTakesTheStairsOfAnEndPieceOnly)
{
    const struct
    {
        const char* what;
        // The number of further bridges linked to the passage. One makes it an end piece, two a
        // middle piece.
        int32 bridges;
        bool stairs;
        int32 next;
    } cases[] = {
        {"an end piece", 1, true, 11},
        {"a middle piece", 2, true, 4},
        {"no stairs", 0, false, 4},
    };
    // Ids run on through the cases, because each case makes a different number of things.
    uint32 id = 0;
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor(++id, 4);
        const GameObjectPtr passage = Thing(++id, kHere + NiPoint3(0.0f, 50.0f, 0.0f));
        passage->AddVariable<bool>("bridge", true);
        passage->AddVariable<float>("stairwidth", 40.0f);
        // Without a stair height the passage has no stairs, even though it has a stair width.
        if (c.stairs)
            passage->AddVariable<float>("stairheight", 5.0f);
        for (int32 n = 0; n < c.bridges; ++n)
            Linked(++id, passage, "bridge", kHere + NiPoint3(60.0f * float(n + 1), 50.0f, 0.0f));
        SetInteractor(visitor, passage);
        Tick(m_visitors, visitor);
        EXPECT_EQ(State(visitor), c.next) << c.what;
        // 166 is the target animation on the way to the stairs; a visitor that goes on waiting
        // keeps 0.
        EXPECT_EQ(TargetAnimation(visitor), Anim(c.next == 11 ? 166 : 0)) << c.what;
        visitor->SetPath(nullptr);
        ClearWorld(id);
    }
}

// At a passage 30 east, its piece 60 east: a bridge is entered, anything else waited at; at
// the entry the walk goes along the piece; out of a passage the visitor is indoors.
TEST_F(VisitorStatesTest, AtAPassageABridgeIsEnteredAndWalkedAlong)
{
    // The states follow on from each other: arriving in 10 at a bridge leads to 12, and 12 leads
    // to 13 along the piece. A tunnel leads from 10 to the waiting state 4 instead.
    const struct
    {
        const char* what;
        int32 state;
        const char* kind;
        int32 next;
    } cases[] = {
        {"a bridge is entered", 10, "bridge", 12},
        {"a tunnel is waited at", 10, "tunnel", 4},
        {"along the piece", 12, "bridge", 13},
        {"out of the passage", 11, "bridge", 3},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor(1, c.state);
        const GameObjectPtr passage = Thing(2, kHere + NiPoint3(30.0f, 0.0f, 0.0f));
        passage->AddVariable<bool>(c.kind, true);
        // The linked piece is of the passage's own kind and lies beyond it, 5 higher.
        Linked(3, passage, c.kind, kHere + NiPoint3(60.0f, 0.0f, 5.0f));
        SetInteractor(visitor, passage);
        Tick(m_visitors, visitor);
        EXPECT_EQ(State(visitor), c.next) << c.what;
        visitor->SetPath(nullptr);
        ClearWorld(3);
    }

    // The passage gone: the visitor stops and chooses again.
    const GameObjectPtr visitor = AddVisitor(1, 10);
    // No object has id 99, so looking up the interactor finds nothing.
    visitor->GetVariable<uint32>(INTERACTORID) = 99;
    Tick(m_visitors, visitor);
    EXPECT_EQ(State(visitor), 2);
}

// A piece 40 east of the visitor facing it, a jamb on each side; the next piece hangs on the
// near jamb.
TEST_F(VisitorStatesTest, APieceCrossedLeadsOnToTheNextFromTheJambOnTheWalkersSide)
{
    // The state and interactor after one tick. With a next piece the walker goes to 12 and aims at
    // that piece; at the last piece it keeps the near jamb, id 3, and a bridge leads to 4 where a
    // tunnel leads to 3. Without jambs the interactor is cleared.
    const struct
    {
        const char* what;
        const char* kind;
        bool next;
        bool jambs;
        int32 state;
        uint32 interactor;
    } cases[] = {
        {"on to the next piece", "tunnel", true, true, 12, 5},
        {"the last bridge piece", "bridge", false, true, 4, 3},
        {"the last tunnel piece", "tunnel", false, true, 3, 3},
        {"no jambs", "catwalk", false, false, 3, 0},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr walker = AddVisitor(1, 13);
        const GameObjectPtr piece = Thing(2, kHere + NiPoint3(40.0f, 0.0f, 0.0f));
        // Half a turn, so that the piece faces back towards the walker.
        piece->GetVariable<NiPoint3>(ROTATION).z = 3.14159265f;
        piece->AddVariable<bool>(c.kind, true);
        if (c.jambs)
        {
            // At 20 this jamb stands between the walker at 0 and the piece at 40; the other one,
            // at 60, is behind the piece.
            const GameObjectPtr near = Linked(3, piece, "jamb", kHere + NiPoint3(20.0f, 0.0f, 0.0f));
            Linked(4, piece, "jamb", kHere + NiPoint3(60.0f, 0.0f, 0.0f));
            if (c.next)
                Linked(5, near, c.kind, kHere + NiPoint3(0.0f, 60.0f, 0.0f));
        }
        SetInteractor(walker, piece);
        Tick(m_visitors, walker);
        EXPECT_EQ(State(walker), c.state) << c.what;
        EXPECT_EQ(walker->GetVariable<uint32>(INTERACTORID), c.interactor) << c.what;
        walker->SetPath(nullptr);
        ClearWorld(5);
    }

    // On the side of neither jamb nothing happens.
    const GameObjectPtr walker = AddVisitor(1, 13);
    const GameObjectPtr piece = Thing(2, kHere + NiPoint3(40.0f, 0.0f, 0.0f));
    piece->AddVariable<bool>("tunnel", true);
    // Both jambs lie beyond the piece as seen from the walker, at 80 and 90, and the piece is not
    // turned round.
    Linked(3, piece, "jamb", kHere + NiPoint3(80.0f, 0.0f, 0.0f));
    Linked(4, piece, "jamb", kHere + NiPoint3(90.0f, 0.0f, 0.0f));
    // Starts as true, so the check below proves that CrossPassage writes the result even when it
    // returns false.
    bool crossed = true;
    EXPECT_FALSE(StaffAIController::CrossPassage(walker, piece, crossed));
    EXPECT_FALSE(crossed);
}
} // namespace visitorstatestest
