// The stand test on the flat collision ground: each rule in the order the test applies
// them, one fresh world per case, and the path length built on it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "base/gameobject/GameObject.h"
#include "tests/game/actors/JumperCast.h"
#include "tests/game/actors/MotionFixture.h"

namespace actorstandingtest
{
using motiontest::Anim;

// The fixture behind the table, the plain tests and the jump tests. Its builders are public
// because the table's lambdas are no members and reach them through a StandWorld reference.
class StandWorld : public motiontest::MotionTest
{
public:
    using MotionTest::At;

    // The tested actor, at (300.5, 400.5) on the mesh position (300, 400).
    GameObjectPtr Walker(uint32 id = 1, NiPoint3 at = NiPoint3(300.5f, 400.5f, 10.0f))
    {
        GameObjectPtr actor = MakeMover(id, at);
        // A Walker also serves as the interactor by way of Partner, and an actor out of gravity
        // mode is refused as one. Switching the mode on here lets that row switch it off as its
        // single difference.
        actor->GetVariable<bool>(GRAVITYMODE) = true;
        return actor;
    }
    GameObjectPtr Crate(uint32 id, NiPoint3 at)
    {
        // The dimension is the full extent, centred on the position: a crate at x 335.5 covers
        // 325.5 to 345.5.
        return Make(id, {.at = at, .obstacle = true, .dimension = NiPoint3(20.0f, 20.0f, 5.0f), .radius = 0.0f});
    }
    // An object that is no obstacle and no actor.
    GameObjectPtr Thing(uint32 id, NiPoint3 at = NiPoint3(600.5f, 600.5f, 10.0f))
    {
        GameObjectPtr object = Make(id, {.at = at});
        object->AddVariable<uint32>("interactorid", 0u);
        return object;
    }
    GameObjectPtr Door(uint32 id, NiPoint3 dimension)
    {
        // The rows vary y as the width and z as the height. Against the walker, (10, 9, 50) is too
        // narrow, (10, 10, 4) too low, and (10, 10, 5) just passes, so an equal size is enough.
        GameObjectPtr door = Thing(id);
        door->AddVariable<bool>("door", true);
        door->GetVariable<NiPoint3>(DIMENSION) = dimension;
        return door;
    }
    // Directions are in radians: 0 looks along +x and 3.14159265 along -x. The rows pass -1 for no
    // direction, which leaves the way ahead and a jump's landing untested.
    bool Stand(const GameObjectPtr& actor, cPosition target, float direction, const GameObjectPtr& interactor,
               int32 code, bool restricted = true)
    {
        return ActorController::CanStandAt(actor, target, direction, interactor, Anim(code), restricted);
    }
    cPosition Here() const { return At(300, 400); }
    motiontest::MotionHost& Host() { return m_host; }
};

// One row of the table. The lambda builds its scene in the fixture it is handed and returns the
// verdict, so a row needs no capture and shares no objects with another row.
struct StandCase
{
    const char* name;
    std::function<bool(StandWorld&)> run;
    bool expected;
};

class StandRules : public StandWorld, public ::testing::WithParamInterface<StandCase>
{
};

TEST_P(StandRules, DecideInOrder)
{
    EXPECT_EQ(GetParam().run(*this), GetParam().expected);
}

// Helpers for the rows: an actor interactor in gravity mode, interacting with partner.
GameObjectPtr Partner(StandWorld& w, uint32 id, uint32 partner)
{
    // Placed 40 along x from the walker, far enough not to take its place. The verdict of such a
    // row then rests on the interactor rules and not on an overlap.
    GameObjectPtr other = w.Walker(id, NiPoint3(340.5f, 400.5f, 10.0f));
    // Zero means busy with nobody. The rows also use 9 for a third object, 1 for the tested actor
    // and -3 as an unsigned id for a terrain cell; of these, only 9 makes a fight impossible.
    other->GetVariable<uint32>(INTERACTORID) = partner;
    return other;
}

// A walker 30 long; a crate's near edge lies 25 ahead of it along +x, past its own reach.
GameObjectPtr LongWalkerBeforeCrate(StandWorld& w)
{
    GameObjectPtr actor = w.Walker();
    // The reach to either side of the centre becomes 15, so the crate 25 ahead does not touch the
    // actor where it stands. A whole length of 30 does run into it, which is what the direction
    // rows rely on.
    actor->GetVariable<NiPoint3>(DIMENSION).x = 30.0f;
    w.Crate(3, NiPoint3(335.5f, 400.5f, 10.0f));
    return actor;
}

// A mount in gravity mode beside the walker, with a rider when ridden.
GameObjectPtr Mount(StandWorld& w, bool ridden)
{
    // The mount's own interactor id stays 0 even when it is ridden. The rider is what points at
    // the mount, so being ridden has to be found from the rider's side.
    GameObjectPtr mount = Partner(w, 2, 0);
    mount->AddVariable<bool>("mountable", true);
    if (ridden)
        w.Walker(3, NiPoint3(340.5f, 400.5f, 10.0f))->GetVariable<uint32>(INTERACTORID) = 2;
    return mount;
}

const StandCase kStandCases[] = {
    {"not an actor",
     [](StandWorld& w)
     {
         // The same place and animation are accepted in the later rows about the actor's own
         // place, so the cleared flag alone causes the refusal.
         GameObjectPtr actor = w.Walker();
         actor->GetVariable<bool>(ACTOR) = false;
         return w.Stand(actor, w.Here(), -1.0f, GameObjectPtr(), 110);
     },
     false},
    {"during a replay",
     [](StandWorld& w)
     {
         w.Host().replaying = true;
         return w.Stand(w.Walker(), w.Here(), -1.0f, GameObjectPtr(), 110);
     },
     false},
    {"seated, to another attached animation on a crate",
     [](StandWorld& w)
     {
         GameObjectPtr actor = w.Walker();
         // The sole difference from the next row. Without a seated animation already running, the
         // crate at the target refuses the same request.
         actor->GetVariable<AnimCode>(ANIMATION) = Anim(129);
         w.Crate(2, NiPoint3(500.5f, 400.5f, 10.0f));
         return w.Stand(actor, w.At(500, 400), 0.0f, GameObjectPtr(), 231);
     },
     true},
    {"standing, to an attached animation on a crate",
     [](StandWorld& w)
     {
         w.Crate(2, NiPoint3(500.5f, 400.5f, 10.0f));
         return w.Stand(w.Walker(), w.At(500, 400), 0.0f, GameObjectPtr(), 231);
     },
     false},
    {"a water animation on dry ground",
     [](StandWorld& w) { return w.Stand(w.Walker(), w.Here(), -1.0f, GameObjectPtr(), 130); }, false},
    {"indoors the crate and the terrain do not count",
     [](StandWorld& w)
     {
         // Outdoors this request would fail twice, for the crate at the target and for a water
         // animation on dry ground. Being accepted shows that both tests are skipped indoors.
         GameObjectPtr actor = w.Walker();
         actor->GetVariable<bool>(INDOOR) = true;
         w.Crate(2, NiPoint3(500.5f, 400.5f, 10.0f));
         return w.Stand(actor, w.At(500, 400), -1.0f, GameObjectPtr(), 130);
     },
     true},
    {"indoors the interactor still counts",
     [](StandWorld& w)
     {
         GameObjectPtr actor = w.Walker();
         // Going indoors lifts the ground rules but not the rules about the interactor, so the
         // same flag that helps in the row above does not help here.
         actor->GetVariable<bool>(INDOOR) = true;
         GameObjectPtr other = Partner(w, 2, 0);
         other->GetVariable<bool>(INDOOR) = true;
         return w.Stand(actor, w.Here(), -1.0f, other, 117);
     },
     false},
    {"a place another actor takes",
     [](StandWorld& w)
     {
         w.Walker(2, NiPoint3(500.5f, 400.5f, 10.0f));
         return w.Stand(w.Walker(), w.At(500, 400), -1.0f, GameObjectPtr(), 110);
     },
     false},
    {"own place, an overlapping actor farther off",
     [](StandWorld& w)
     {
         // Six units away the bodies still overlap. Measured from the place (300, 400), the tested
         // actor is about 0.7 off and the other about 6.5, so the tested one keeps the place.
         w.Walker(2, NiPoint3(306.5f, 400.5f, 10.0f));
         return w.Stand(w.Walker(), w.Here(), -1.0f, GameObjectPtr(), 110);
     },
     true},
    {"own place, an overlapping actor nearer",
     [](StandWorld& w)
     {
         GameObjectPtr actor = w.Walker(1);
         // Exactly on the place, at distance 0 against the tested actor's 0.7, so the tested actor
         // has to give way.
         w.Walker(2, NiPoint3(300.0f, 400.0f, 10.0f));
         return w.Stand(actor, w.Here(), -1.0f, GameObjectPtr(), 110);
     },
     false},
    {"own place, as near as an actor of higher id",
     [](StandWorld& w)
     {
         // Both actors stand on the same point, so distance cannot decide and the lower id wins.
         // Together with the next row this makes sure that exactly one of two such actors keeps
         // the place, instead of both leaving or both staying.
         GameObjectPtr actor = w.Walker(1);
         w.Walker(2, NiPoint3(300.5f, 400.5f, 10.0f));
         return w.Stand(actor, w.Here(), -1.0f, GameObjectPtr(), 110);
     },
     true},
    {"own place, as near as an actor of lower id",
     [](StandWorld& w)
     {
         w.Walker(1, NiPoint3(300.5f, 400.5f, 10.0f));
         return w.Stand(w.Walker(2), w.Here(), -1.0f, GameObjectPtr(), 110);
     },
     false},
    {"a door narrower than the actor",
     [](StandWorld& w)
     { return w.Stand(w.Walker(), w.Here(), -1.0f, w.Door(2, NiPoint3(10.0f, 9.0f, 50.0f)), 107); },
     false},
    {"a door lower than the actor",
     [](StandWorld& w)
     { return w.Stand(w.Walker(), w.Here(), -1.0f, w.Door(2, NiPoint3(10.0f, 10.0f, 4.0f)), 107); },
     false},
    {"a door as wide and high as the actor",
     [](StandWorld& w)
     { return w.Stand(w.Walker(), w.Here(), -1.0f, w.Door(2, NiPoint3(10.0f, 10.0f, 5.0f)), 107); },
     true},
    {"a narrow door indoors",
     [](StandWorld& w)
     {
         GameObjectPtr actor = w.Walker();
         // The door is both too narrow and too low for the walker, and either would refuse it
         // outdoors.
         actor->GetVariable<bool>(INDOOR) = true;
         return w.Stand(actor, w.Here(), -1.0f, w.Door(2, NiPoint3(10.0f, 9.0f, 4.0f)), 107);
     },
     true},
    {"watching an actor busy with another", [](StandWorld& w)
     { return w.Stand(w.Walker(), w.Here(), -1.0f, Partner(w, 2, 9), 414); }, true},
    {"fighting an actor busy with another", [](StandWorld& w)
     { return w.Stand(w.Walker(), w.Here(), -1.0f, Partner(w, 2, 9), 117); }, false},
    {"fighting an actor busy with the tested one", [](StandWorld& w)
     { return w.Stand(w.Walker(), w.Here(), -1.0f, Partner(w, 2, 1), 117); }, true},
    {"fighting an actor busy with a terrain cell",
     [](StandWorld& w)
     { return w.Stand(w.Walker(), w.Here(), -1.0f, Partner(w, 2, static_cast<uint32>(-3)), 117); },
     true},
    {"fighting an actor out of gravity mode",
     [](StandWorld& w)
     {
         GameObjectPtr other = Partner(w, 2, 0);
         // The partner is busy with nobody, so the refusal comes from the mode and not from its
         // interactor id.
         other->GetVariable<bool>(GRAVITYMODE) = false;
         return w.Stand(w.Walker(), w.Here(), -1.0f, other, 117);
     },
     false},
    {"fighting an actor in a jump",
     [](StandWorld& w)
     {
         GameObjectPtr other = Partner(w, 2, 0);
         other->GetVariable<AnimCode>(ANIMATION) = Anim(404);
         return w.Stand(w.Walker(), w.Here(), -1.0f, other, 117);
     },
     false},
    {"fighting a seated actor",
     [](StandWorld& w)
     {
         GameObjectPtr other = Partner(w, 2, 0);
         other->GetVariable<AnimCode>(ANIMATION) = Anim(129);
         return w.Stand(w.Walker(), w.Here(), -1.0f, other, 117);
     },
     false},
    {"a crate one body length ahead",
     [](StandWorld& w)
     {
         // The interactor is a Thing far off at (600.5, 600.5), so it neither blocks the way nor
         // excuses the crate that does.
         GameObjectPtr actor = LongWalkerBeforeCrate(w);
         return w.Stand(actor, w.Here(), 0.0f, w.Thing(2), 200);
     },
     false},
    {"the crate behind the actor",
     [](StandWorld& w)
     {
         GameObjectPtr actor = LongWalkerBeforeCrate(w);
         // Half a turn points the tested length along -x, away from the crate. The scene is
         // otherwise that of the row above.
         return w.Stand(actor, w.Here(), 3.14159265f, w.Thing(2), 200);
     },
     true},
    {"no direction: the way ahead is not tested",
     [](StandWorld& w)
     {
         GameObjectPtr actor = LongWalkerBeforeCrate(w);
         return w.Stand(actor, w.Here(), -1.0f, w.Thing(2), 200);
     },
     true},
    {"the interactor itself ahead",
     [](StandWorld& w)
     {
         GameObjectPtr actor = w.Walker();
         // The same length and crate position as in LongWalkerBeforeCrate, but here the crate is
         // the interactor. An actor must be able to step up to the thing it wants to use, so that
         // one obstacle is left out.
         actor->GetVariable<NiPoint3>(DIMENSION).x = 30.0f;
         return w.Stand(actor, w.Here(), 0.0f, w.Crate(3, NiPoint3(335.5f, 400.5f, 10.0f)), 200);
     },
     true},
    {"a jump without direction past a crate",
     [](StandWorld& w)
     {
         GameObjectPtr actor = LongWalkerBeforeCrate(w);
         // Without a direction there is no landing point to test, so the crate does not matter to
         // a jump either.
         return w.Stand(actor, w.Here(), -1.0f, w.Thing(2), 404);
     },
     true},
    {"a ridden mount, restricted",
     [](StandWorld& w)
     {
         GameObjectPtr mount = Mount(w, true);
         return w.Stand(w.Walker(), w.Here(), -1.0f, mount, 200, true);
     },
     false},
    {"a ridden mount, unrestricted",
     [](StandWorld& w)
     {
         // Being ridden counts only for a restricted test. The scene matches the row above, and
         // the last argument alone turns the answer.
         GameObjectPtr mount = Mount(w, true);
         return w.Stand(w.Walker(), w.Here(), -1.0f, mount, 200, false);
     },
     true},
    {"a ridden mount for several riders",
     [](StandWorld& w)
     {
         GameObjectPtr mount = Mount(w, false);
         // One rider out of four leaves room. The scene is that of the refused ridden mount plus
         // this count, so the count is what admits the walker.
         mount->AddVariable<int32>("maxinteractorcount", 4);
         w.Walker(3, NiPoint3(340.5f, 400.5f, 10.0f))->GetVariable<uint32>(INTERACTORID) = 2;
         return w.Stand(w.Walker(), w.Here(), -1.0f, mount, 200, true);
     },
     true},
    {"a free mount",
     [](StandWorld& w)
     {
         GameObjectPtr mount = Mount(w, false);
         return w.Stand(w.Walker(), w.Here(), -1.0f, mount, 200, true);
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Table, StandRules, ::testing::ValuesIn(kStandCases),
                         [](const ::testing::TestParamInfo<StandCase>& info)
                         {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name and demands unique ones. Two rows whose names differ
                             // just in spaces or punctuation would therefore collide.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

using StandTest = StandWorld;

TEST_F(StandTest, TheCommandsCollisionTypeFollowsIndoorsWaterAndVisitors)
{
    GameObjectPtr actor = Walker();
    struct Case
    {
        const char* name;
        bool indoor;
        bool water;
        const char* type;
        std::string expectedType;
        bool expectedRestricted;
    };
    // The first case sets both indoors and water to show that indoors wins: no type at all and no
    // restriction. Water then replaces the actor's own setting, and otherwise the setting passes
    // through unchanged.
    for (const Case& c : {Case{"indoors", true, true, "standard", "", false},
                          Case{"in water", false, true, "standard", "wanimal", true},
                          Case{"standard", false, false, "standard", "standard", true},
                          Case{"visitor takes the setting", false, false, "visitor", "visitor", true}})
    {
        SCOPED_TRACE(c.name);
        actor->GetVariable<bool>(INDOOR) = c.indoor;
        // One actor serves all the cases, so from the second pass on the variable already exists.
        // The assignment after it gives the variable this pass's value.
        actor->AddVariable<bool>("watermode", c.water);
        actor->GetVariable<bool>(WATERMODE) = c.water;
        actor->GetVariable<String>(COLLISIONTYPE) = String(c.type);
        // Starts as the opposite of what is expected, so a call that leaves the output untouched
        // fails.
        bool restricted = !c.expectedRestricted;
        EXPECT_EQ(std::string(ActorController::GetCommandCollisionType(actor, restricted).c_str()), c.expectedType);
        EXPECT_EQ(restricted, c.expectedRestricted);
    }
}

TEST_F(StandTest, ThePathLengthNeedsAStandingPlaceAndAPathToIt)
{
    GameObjectPtr actor = Walker();
    // Covers 490.5 to 510.5 on both axes, clear of the straight walk along y 400. The way to (600,
    // 400) thus stays 300 long.
    Crate(2, NiPoint3(500.5f, 500.5f, 10.0f));
    float length = -1.0f;
    EXPECT_TRUE(ActorController::GetPathLengthTo(actor, At(600, 400), -1.0f, Anim(110), true, true, length));
    EXPECT_EQ(length, 0.0f) << "stand only";
    EXPECT_TRUE(ActorController::GetPathLengthTo(actor, At(600, 400), -1.0f, Anim(110), false, true, length));
    EXPECT_NEAR(length, 300.0f, 1.0f);
    // The length still holds about 300 from the call before, so the 0 checked next proves that a
    // failure writes the output too.
    EXPECT_FALSE(ActorController::GetPathLengthTo(actor, At(500, 500), -1.0f, Anim(110), false, true, length));
    EXPECT_EQ(length, 0.0f) << "on the crate";
}
// A jump lands 40 ahead along its direction: the landing must be free and must see the
// interactor, which may itself stand in the way.
class StandJumpTest : public jumpercast::WithJumper<StandWorld>
{
protected:
    // From the walker at x 300.5 the landing is at 340.5 for direction 0 and at 260.5 for the
    // opposite one.
    StandJumpTest() { m_jumpEnd = NiPoint3(40.0f, 0.0f, 0.0f); }
};

TEST_F(StandJumpTest, AJumpLandsFreeAndInSightOfItsInteractor)
{
    GameObjectPtr jumper = Walker();
    jumper->AddVariable<String>("cast", String("actors\\jumper"));
    // The line of sight runs from the landing at 340.5 to 420.5. The bench lies beyond the
    // landing, which leaves room for a crate between them.
    GameObjectPtr bench = Thing(2, NiPoint3(420.5f, 400.5f, 10.0f));
    EXPECT_TRUE(Stand(jumper, Here(), 0.0f, bench, 404)) << "open ground";
    // Covers 370.5 to 390.5: it misses the landing at 340.5 but cuts the sight to the bench.
    GameObjectPtr wall = Crate(3, NiPoint3(380.5f, 400.5f, 10.0f));
    EXPECT_FALSE(Stand(jumper, Here(), 0.0f, bench, 404)) << "a crate between landing and bench";
    EXPECT_TRUE(Stand(jumper, Here(), 0.0f, wall, 404)) << "the crate is the interactor";
    EXPECT_TRUE(Stand(jumper, Here(), 3.14159265f, wall, 404)) << "jumping the other way";
    // Added only now, because it sits right on the backward landing at 260.5 that the check above
    // needs free.
    Crate(4, NiPoint3(260.5f, 400.5f, 10.0f));
    EXPECT_FALSE(Stand(jumper, Here(), 3.14159265f, wall, 404)) << "landing on a crate";
    // Both crates still stand, one in the line of sight and one on the backward landing, yet
    // neither counts without a direction.
    EXPECT_TRUE(Stand(jumper, Here(), -1.0f, bench, 404)) << "no direction, no landing";
}
} // namespace actorstandingtest
