// The visitors' choices on the collision tests' ground: flight from a threat, rest, riots at
// fences, leaving through the exit, the answer to a blocked walk, wandering, and the headings
// a wanderer takes along the painted way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "base/utils/MathFunctions.h"
#include "game/actors/LastWayCellListController.h"
#include "game/people/VisitorAIController.h"
#include "tests/game/actors/CellListTestSupport.h"
#include "tests/game/actors/MotionFixture.h"

namespace visitorchoicestest
{
using motiontest::Anim;

// Default place of a visitor. Threats, walls, fences and the exit are given as offsets from it, so
// a distance in a test table is simply an offset along x or y.
const NiPoint3 kHere(400.5f, 400.5f, 10.0f);

// The next draw of the random source does not snap a wanderer's heading.
void SeedWithoutSnap()
{
    for (uint32 seed = 1;; ++seed)
    {
        MTRAND()->Seed(seed);
        if (MTRAND()->RandIntMax(7) != 0)
        {
            // The trial consumed the draw. Seeding again puts the generator back in front of it,
            // so the code under test meets the same nonzero value first.
            MTRAND()->Seed(seed);
            return;
        }
    }
}

class VisitorChoicesTest : public motiontest::MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        NeedCodes::InitializeTables();
        // Ten ticks a minute make an hour 600 ticks, which is where the 599 and 600 of the exit
        // test come from.
        CALENDARLOGIC()->SetTicksPerMinute(10);
        // Wandering depends on the time count, so each test starts from 0 and sets its own count
        // where it matters.
        AITIME()->SetCount(0);
    }
    void TearDown() override
    {
        // Paths are dropped while the visitors and the base fixture's world still exist; the base
        // is torn down last.
        for (const GameObjectPtr& visitor : m_visitors)
            visitor->SetPath(nullptr);
        m_visitors.clear();
        // The calendar is shared by the whole process, so the rate changed in SetUp has to be put
        // back for other tests.
        CALENDARLOGIC()->SetTicksPerMinute(1);
        NeedCodes::Release();
        MotionTest::TearDown();
    }

    // An outdoor visitor in gravity mode, idle, who flees within 50 and sees 300 around.
    GameObjectPtr AddVisitor(const NiPoint3& at = kHere)
    {
        // One counter numbers visitors, beasts, walls, fences and exits alike, so ids stay
        // distinct within a test.
        GameObjectPtr visitor = MakeMover(++m_id, at);
        GameObject& o = *visitor;
        // MakeMover has already added this variable, so it is assigned through the reference. The
        // ones below are new and are added.
        o.GetVariable<bool>(GRAVITYMODE) = true;
        o.AddVariable<uint16>("smoothmode", 0);
        o.AddVariable<bool>("waymode", false);
        o.AddVariable<float>("influenceradius", 300.0f);
        o.AddVariable<float>("escapedistance", 50.0f);
        o.AddVariable<float>("strength", 1.0f);
        // The ids and their weights are parallel lists: index i of one belongs to index i of the
        // other, and the position below is the cursor into both.
        o.AddVariable<STDvector<uint32>>("listescape", {});
        o.AddVariable<STDvector<float>>("listescapevalue", {});
        o.AddVariable<uint32>("listescapepos", 0);
        // State and target both start at 2, idle. A test that still finds 2 in the target
        // afterwards knows that no new state was asked for.
        o.AddVariable<int32>("aistate", 2);
        o.AddVariable<int32>("aistatetarget", 2);
        o.AddVariable<bool>("aistatechange", false);
        m_visitors.push_back(visitor);
        return visitor;
    }
    // A hatched meat eater stronger than the visitors, off the world's agents.
    GameObjectPtr AddBeast(const NiPoint3& at)
    {
        GameObjectPtr beast = Thing(++m_id, at);
        beast->AddVariable<bool>("animal", true);
        // Five against the visitor's own strength of 1, so the comparison of strengths is never
        // what stops a flight here.
        beast->AddVariable<float>("strength", 5.0f);
        beast->AddVariable<float>("needflesh", 1.0f);
        return beast;
    }
    // Enters a threat by hand in place of a scan of the surroundings. Both lists must grow
    // together, or the weights would belong to the wrong ids.
    static void Sees(const GameObjectPtr& visitor, const GameObjectPtr& other, float weight)
    {
        visitor->GetVariable<STDvector<uint32>>(LISTESCAPE).push_back(other->GetId());
        visitor->GetVariable<STDvector<float>>(LISTESCAPEVALUE).push_back(weight);
    }
    static uint32 Interactor(const GameObjectPtr& actor) { return actor->GetVariable<uint32>(INTERACTORID); }

    VisitorAIController m_controller;
    std::vector<GameObjectPtr> m_visitors;
    uint32 m_id = 0;
};

// The distance is inclusive: with an escape distance of 50, a beast at 50 is fled and one at 51 is
// not. The last three rows put the beast at 10, well within reach, so only the weight or the
// current animation can hold the visitor back.
TEST_F(VisitorChoicesTest, AVisitorFleesAThreatWithinItsEscapeDistanceUnlessAlreadyRunningOrHurt)
{
    const struct
    {
        const char* what;
        float east;
        float weight;
        int32 animation;
        bool flees;
    } cases[] = {
        {"at exactly the distance", 50.0f, 1.0f, 110, true},
        {"one unit farther", 51.0f, 1.0f, 110, false},
        {"a weight of 0", 10.0f, 0.0f, 110, false},
        {"running", 10.0f, 1.0f, 121, false},
        {"hurt", 10.0f, 1.0f, 118, false},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor();
        visitor->GetVariable<AnimCode>(ANIMATION) = Anim(c.animation);
        Sees(visitor, AddBeast(kHere + NiPoint3(c.east, 0.0f, 0.0f)), c.weight);
        EXPECT_EQ(VisitorAIController::TryEscape(m_controller, visitor), c.flees) << c.what;
        EXPECT_EQ(ActorController::HasPath(visitor), c.flees) << c.what;
        // The next case puts its visitor on the same spot, so this one has to leave the world.
        // Each visitor has lists of its own and sees only the beast entered for it.
        visitor->SetPath(nullptr);
        m_world->RemoveObject(visitor->GetId());
    }
}

// Flight and tiredness both lead to state 5, under way, and differ in the walk: 121 for the run,
// 114 for the ordinary walk. The last row offers both a threat and a rest of 0.1, so state 4 is
// shown to suppress the two checks together.
TEST_F(VisitorChoicesTest, TheCatchAllChecksSendAFleeingVisitorOffInAHurryAndATiredOneToRest)
{
    const struct
    {
        const char* what;
        int32 state;
        bool threat;
        float rest;
        int32 target;
        uint32 walk;
    } cases[] = {
        {"a threat: run", 2, true, 1.0f, 5, 121},
        {"tired: walk to rest", 2, false, 0.1f, 5, 114},
        {"tired while interacting: stays", 16, false, 0.1f, 2, 114},
        {"waiting: nothing", 4, true, 0.1f, 2, 114},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor();
        // Only the current state is set. The target keeps its 2 from AddVisitor, so an expected 2
        // means that CheckUrges left it alone.
        visitor->GetVariable<int32>(AISTATE) = c.state;
        visitor->AddVariable<float>("satrest", c.rest);
        if (c.threat)
            Sees(visitor, AddBeast(kHere + NiPoint3(10.0f, 0.0f, 0.0f)), 1.0f);
        m_controller.CheckUrges(visitor);
        EXPECT_EQ(visitor->GetVariable<int32>(AISTATETARGET), c.target) << c.what;
        EXPECT_EQ(visitor->GetVariable<uint32>(WALKANIMATION), c.walk) << c.what;
        visitor->SetPath(nullptr);
        m_world->RemoveObject(visitor->GetId());
    }
}

// TryEscape must give up after one failed search instead of trying the second beast too. The
// number of random draws it used serves as the evidence.
TEST_F(VisitorChoicesTest, TheFlightScanEndsAfterTheFirstThreatThatSearchedAWay)
{
    // Boxed in by four walls close round it: no way away and no free heading to run in.
    const GameObjectPtr visitor = AddVisitor();
    // Each wall stands 16 off and is 40 long across its side, so the ends reach past the
    // neighbouring walls and leave no gap at the corners.
    for (const NiPoint3& side : {NiPoint3(16.0f, 0.0f, 0.0f), NiPoint3(-16.0f, 0.0f, 0.0f),
                                 NiPoint3(0.0f, 16.0f, 0.0f), NiPoint3(0.0f, -16.0f, 0.0f)})
    {
        collisionquerytest::Thing wall;
        wall.at = kHere + side;
        wall.obstacle = true;
        wall.groundFixed = true;
        wall.radius = 0.0f;
        wall.dimension = side.x != 0.0f ? NiPoint3(4.0f, 40.0f, 5.0f) : NiPoint3(40.0f, 4.0f, 5.0f);
        Make(++m_id, wall);
    }
    Sees(visitor, AddBeast(kHere + NiPoint3(20.0f, 0.0f, 0.0f)), 1.0f);
    Sees(visitor, AddBeast(kHere + NiPoint3(-20.0f, 0.0f, 0.0f)), 1.0f);
    // The list has two entries, so 5 lies past its end. The scan has to bring the cursor back to 0
    // and still look at a threat.
    visitor->GetVariable<uint32>(LISTESCAPEPOS) = 5;

    MTRAND()->Seed(3);
    MTRAND()->RandInt();
    // The second value of seed 3 is noted before the same seed is set again. If TryEscape draws
    // once, the next value is this one; a heading drawn for the second beast as well would move
    // the sequence further on.
    const uint32 second = MTRAND()->RandInt();
    MTRAND()->Seed(3);
    EXPECT_FALSE(VisitorAIController::TryEscape(m_controller, visitor));
    EXPECT_EQ(MTRAND()->RandInt(), second) << "only the first threat drew a heading";
    EXPECT_EQ(visitor->GetVariable<uint32>(LISTESCAPEPOS), 0u) << "the cursor past the list starts again";
}

// The limit of 0.2 is inclusive, so 0.2 rests and 0.21 does not. The last visitor has no rest left
// at all but is already in animation 202, and is not sent into it again.
TEST_F(VisitorChoicesTest, ATiredVisitorRestsWhereItStands)
{
    const struct
    {
        float rest;
        int32 animation;
        bool rests;
    } cases[] = {{0.2f, 110, true}, {0.21f, 110, false}, {0.0f, 202, false}};
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor();
        visitor->AddVariable<float>("satrest", c.rest);
        visitor->GetVariable<AnimCode>(ANIMATION) = Anim(c.animation);
        EXPECT_EQ(m_controller.TryRest(visitor), c.rests) << c.rest;
        // This reads the animation asked for, not the one playing. The visitor already in 202 must
        // therefore not have 202 as its target.
        EXPECT_EQ(TargetAnimation(visitor) == 202, c.rests) << c.rest;
        m_world->RemoveObject(visitor->GetId());
    }
}

// The fence's height of 1, doubled and scaled by the decay of 0.5, gives 1.0: a jump of 1.0 clears
// it and 0.99 does not. Breaking comes second and needs more than 0.5 strength, so 0.6 is enough
// and 0.5 is not. Satisfaction has to be below one half.
TEST_F(VisitorChoicesTest, AnUnhappyRioterJumpsALowFenceOrBreaksAWeakOne)
{
    const struct
    {
        const char* what;
        bool rioter;
        float satisfaction;
        float jump;
        float strength;
        // The expected animation, 146 for the jump and 117 for breaking. Here 0 stands for no
        // riot, in which case TryRiot has to return false.
        int32 action;
    } cases[] = {
        {"height 1 x 2 x (1 - 0.5) is in jumping reach", true, 0.4f, 1.0f, 0.0f, 146},
        {"too low a jump, strong enough for a fence half worn", true, 0.4f, 0.99f, 0.6f, 117},
        {"neither", true, 0.4f, 0.99f, 0.5f, 0},
        {"satisfied at one half", true, 0.5f, 1.0f, 1.0f, 0},
        {"no rioter", false, 0.0f, 1.0f, 1.0f, 0},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor();
        visitor->AddVariable<bool>("rioter", c.rioter);
        visitor->AddVariable<float>("satisfaction", c.satisfaction);
        visitor->AddVariable<float>("maxjumpheight", c.jump);
        visitor->GetVariable<float>(STRENGTH) = c.strength;
        const GameObjectPtr fence =
            Thing(++m_id, kHere + NiPoint3(60.0f, 0.0f, 0.0f), NiPoint3(10.0f, 40.0f, 1.0f));
        // The same wear of one half enters both the jump height and the strength needed, which is
        // why both limits can be read from one fence.
        fence->AddVariable<float>("decay", 0.5f);
        fence->AddVariable<bool>("interactorfront", true);
        // Fences are seen through id, weight and cursor variables just as threats are. Each
        // visitor lists only the fence of its own case.
        visitor->AddVariable<STDvector<uint32>>("listfence", {fence->GetId()});
        visitor->AddVariable<STDvector<float>>("listfencevalue", {1.0f});
        visitor->AddVariable<uint32>("listfencepos", 0);
        EXPECT_EQ(m_controller.TryRiot(visitor), c.action != 0) << c.what;
        if (c.action != 0)
        {
            EXPECT_EQ(TargetAnimation(visitor), c.action) << c.what;
            EXPECT_EQ(Interactor(visitor), fence->GetId()) << c.what;
        }
        visitor->SetPath(nullptr);
        m_world->RemoveObject(visitor->GetId());
    }
}

TEST_F(VisitorChoicesTest, AVisitorWhoseVisitIsOverWalksIntoTheExit)
{
    const GameObjectPtr visitor = AddVisitor();
    // One hour is 600 ticks at the fixture's rate, so 599 is one tick short and the change to 600
    // below ends the visit.
    visitor->AddVariable<int32>("durationvisit", 1);
    visitor->AddVariable<int64>("visittime", 599);
    GameObjectPtr exit(GameObject::New(u"locationexit_exit", u"door", false));
    exit->SetId(++m_id);
    exit->AddVariable<NiPoint3>("translation", kHere + NiPoint3(100.0f, 0.0f, 0.0f));
    exit->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
    exit->AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 20.0f, 20.0f));
    exit->AddVariable<cPosition>("position", At(500, 400));
    exit->AddVariable<bool>("portal", true);
    exit->AddVariable<bool>("interactorfront", true);
    // Everything after this depends on finding the exit, so the test stops here if it could not be
    // added.
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(exit));
    EXPECT_FALSE(m_controller.TryLeave(visitor)) << "the visit goes on";
    visitor->GetVariable<int64>(VISITTIME) = 600;
    ASSERT_TRUE(m_controller.TryLeave(visitor));
    EXPECT_EQ(TargetAnimation(visitor), ActorController::kAnimGoIndoor);
    EXPECT_EQ(Interactor(visitor), exit->GetId());

    // The outdoors choice sends it on its way there, off the way network.
    const GameObjectPtr leaver = AddVisitor(kHere + NiPoint3(0.0f, 100.0f, 0.0f));
    leaver->AddVariable<int32>("durationvisit", 1);
    leaver->AddVariable<int64>("visittime", 600);
    // Set to true so that the false expected at the end proves that ChooseOutdoors took the
    // visitor off the way network.
    leaver->GetVariable<bool>(WAYMODE) = true;
    m_controller.ChooseOutdoors(leaver);
    EXPECT_EQ(Interactor(leaver), exit->GetId());
    EXPECT_EQ(leaver->GetVariable<int32>(AISTATETARGET), 5);
    EXPECT_FALSE(leaver->GetVariable<bool>(WAYMODE));
}

// Only a visitor that is outdoors and idle picks its own answer. Without a usable heading it backs
// off, a small turn is made on the spot, and a larger one keeps animation 110. The last two rows
// fall through to the base controller, which stops the walk with 109.
TEST_F(VisitorChoicesTest, ABlockedIdleVisitorTurnsSideStepsOrBacksOff)
{
    const float quarter = 0.5f * PI;
    const struct
    {
        const char* what;
        int32 state;
        bool indoor;
        float heading; // relative to the visitor's; NAN: none
        // The tolerance of 10 is in degrees while headings are in radians: 0.1 is about 5.7
        // degrees and lies inside it, a quarter turn is 90 and lies outside.
        bool tolerance;
        int32 next;
        int32 target;
        float facing; // relative; NAN: unchanged
    } cases[] = {
        {"no heading: backs off", 2, false, NAN, true, 110, 5, NAN},
        {"straight ahead: backs off", 2, false, 0.0f, true, 110, 5, NAN},
        {"within the tolerance: turns there", 2, false, 0.1f, true, 114, 2, 0.1f},
        {"beyond it: walks on that way", 2, false, quarter, true, 110, 2, NAN},
        {"without a tolerance: walks on", 2, false, 0.1f, false, 110, 2, NAN},
        {"under way: the base's stop", 5, false, 0.1f, true, 109, 2, NAN},
        {"indoors: the base's stop", 2, true, 0.1f, true, 109, 2, NAN},
    };
    // Its id lies far above those of the counter, so one blocker can serve all the cases.
    const GameObjectPtr blocker = Thing(900, kHere + NiPoint3(30.0f, 0.0f, 0.0f));
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor();
        visitor->GetVariable<int32>(AISTATETARGET) = c.state;
        visitor->GetVariable<bool>(INDOOR) = c.indoor;
        if (c.tolerance)
            visitor->AddVariable<float>("turntolerance", 10.0f);
        // Read before the call, because the turning case changes the heading and the expected one
        // is relative to the old.
        const float own = ActorController::GetHeading(visitor);
        AnimCode next = Anim(110);
        // NAN in the table becomes -1, the value for no heading. The animation goes in as 110 and
        // is changed in place, so an expected 110 means that it was kept.
        m_controller.OnMoveBlocked(visitor, blocker, std::isnan(c.heading) ? -1.0f : own + c.heading, next);
        EXPECT_EQ(next, c.next) << c.what;
        EXPECT_EQ(visitor->GetVariable<int32>(AISTATETARGET), c.target) << c.what;
        if (!std::isnan(c.facing))
        {
            EXPECT_NEAR(Heading(visitor), own + c.facing, 1e-5f) << c.what;
        }
        visitor->SetPath(nullptr);
        m_world->RemoveObject(visitor->GetId());
    }
}

TEST_F(VisitorChoicesTest, AWandererOffTheWayWalksAHeadingOfTimeAndPlace)
{
    const GameObjectPtr visitor = AddVisitor();
    visitor->AddVariable<float>("preferreddirection", -1.0f);
    // A count of 0 would make the whole product 0 and hide the influence of the place.
    AITIME()->SetCount(7);
    // A draw of 0 would snap the heading, and the formula below would no longer give the result.
    SeedWithoutSnap();
    EXPECT_TRUE(m_controller.Wander(visitor));
    EXPECT_EQ(visitor->GetVariable<float>(PREFERREDDIRECTION), -1.0f) << "no way cell in any heading";
    float expected = -0.75f * PI + static_cast<float>(std::fmod(7.0 * 400.5 * 400.5 * 0.01, 1.5 * PI));
    WrapAngle(expected);
    EXPECT_NEAR(visitor->GetVariable<float>(TARGETDIR), expected, 1e-4f);
    EXPECT_EQ(TargetAnimation(visitor), ActorController::kAnimWalk);

    const GameObjectPtr turning = AddVisitor(kHere + NiPoint3(0.0f, 100.0f, 0.0f));
    turning->GetVariable<AnimCode>(ANIMATION) = Anim(111);
    // Wander still answers true, so the caller counts the visitor as taken care of although no new
    // animation was set.
    EXPECT_TRUE(m_controller.Wander(turning));
    EXPECT_EQ(TargetAnimation(turning), 0) << "a turn is left to end";
}

// The painted ground has its way on row 2 from x 2 to 6.
class WanderWayTest : public celllisttest::CellWorldTest
{
protected:
    void SetUp() override
    {
        CellWorldTest::SetUp();
        // Three places are enough for the longest memory used below, which is two cells.
        StartController<LastWayCellListController>("lastwaycelllist", "maxlistsize = 3\n");
        SeedWithoutSnap();
    }
    // A visitor on the cell (x, y) facing east, remembering the cells given.
    GameObjectPtr Wanderer(uint32 id, int x, int y, STDvector<int32> remembered) const
    {
        const GameObjectPtr actor = PlaceActor(id, At(x, y), "visitor", {});
        motiontest::AddMovementVariables(*actor);
        // The preferred heading starts at 0, east, so the cell ahead is looked at first and the
        // one behind only afterwards.
        actor->AddVariable<float>("preferreddirection", 0.0f);
        actor->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("lastwaycelllist", remembered);
        return actor;
    }
};

// From (4, 2) the cell ahead is (5, 2) at heading 0 and the one behind is (3, 2) at PI.
// Remembering the first turns the visitor round. With both remembered the answer is false, yet the
// heading stays at 0 so that it can walk on. At (4, 5) no way cell is near and the heading becomes
// -1.
TEST_F(WanderWayTest, TheFirstHeadingToAWayCellNotWalkedLatelyIsTaken)
{
    const struct
    {
        const char* what;
        int x, y;
        STDvector<int32> remembered;
        bool chosen;
        float heading;
    } cases[] = {
        {"ahead", 4, 2, {}, true, 0.0f},
        {"ahead walked lately: back", 4, 2, {Cell(5, 2)}, true, PI},
        {"both walked: the first walkable is kept", 4, 2, {Cell(5, 2), Cell(3, 2)}, false, 0.0f},
        {"off the way: none", 4, 5, {}, false, -1.0f},
    };
    uint32 id = 0;
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = Wanderer(++id, c.x, c.y, c.remembered);
        EXPECT_EQ(VisitorAIController::ChooseWanderDirection(visitor), c.chosen) << c.what;
        // The heading is needed beside the answer, as it alone tells the two false cases apart.
        EXPECT_NEAR(visitor->GetVariable<float>(PREFERREDDIRECTION), c.heading, 1e-5f) << c.what;
        // The first three cases use the same cell, so each visitor is taken out of the collision
        // world before the next is placed.
        COLLISIONSYSTEM()->RemoveObject(visitor->GetId());
    }
}
} // namespace visitorchoicestest
