// The staff's state machine and work area on the collision tests' flat ground: the states'
// ticks, the reactions to the staff's actions, the home's square, the passages, and a cleaner
// that walks its square, works while it walks and goes home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/MTRand.h"
#include "game/people/NeedController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/StaffAIController.h"
#include "tests/game/actors/MotionFixture.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace staffstatestest
{
using motiontest::Anim;
// The members' usual starting place. Positions built from it read as x and y 400 in whole units,
// which is why the expected places below use round numbers.
const NiPoint3 kHere(400.5f, 400.5f, 10.0f);

// Drives the staff controller by hand on top of the motion fixture: a test builds a member with
// its state and animation, links a home to it where one is needed, sends a tick or calls a hook,
// and reads back the state, the state target and the target animation. The need tables, the people
// host and the random generator are shared by the whole program, so they are set before every
// test; the host and the tables are taken down again after it.
class StaffStatesTest : public motiontest::MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        // The need tables must exist before a test asks for a need's variable key, as the work
        // reading below does.
        NeedCodes::InitializeTables();
        PeopleHost::Install(&m_people);
        // A fixed seed makes the drawn walks and choices the same in every run.
        MTRand::Instance()->Seed(7);
    }
    void TearDown() override
    {
        // The host is a member of this fixture, so the installed pointer is withdrawn before the
        // fixture goes; otherwise it would point to a destroyed object.
        PeopleHost::Install(nullptr);
        NeedCodes::Release();
        MotionTest::TearDown();
    }

    // A member standing in the state with gravity on, walking 5 units a step; no home.
    GameObjectPtr Member(uint32 id, const NiPoint3& at, int32 state)
    {
        GameObjectPtr staff = MakeMover(id, at);
        staff->AddVariable<bool>("staff", true);
        staff->AddVariable<int32>("aistate", state);
        // State and state target start equal and the change flag is false, so no transition is
        // pending and whatever differs after a tick was caused by that tick.
        staff->AddVariable<int32>("aistatetarget", state);
        staff->AddVariable<bool>("aistatechange", false);
        staff->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>());
        staff->AddVariable<uint16>("smoothmode", 0);
        staff->GetVariable<AnimCode>(TARGETANIM) = Anim(110);
        staff->GetVariable<bool>(GRAVITYMODE) = true;
        staff->AddVariable<NiPoint3>("movewalk", NiPoint3(5.0f, 0.0f, 0.0f));
        // The turns are steps about the z axis with opposite signs, left negative and right
        // positive.
        staff->AddVariable<NiPoint3>("moveturnleft", NiPoint3(0.0f, 0.0f, -0.08f));
        staff->AddVariable<NiPoint3>("moveturnright", NiPoint3(0.0f, 0.0f, 0.08f));
        staff->AddVariable<float>("distancewalk2stand", 3.0f);
        staff->AddVariable<float>("timescale", 1.0f);
        return staff;
    }
    // The member's home: its first linked object, with the work area's radius.
    GameObjectPtr Home(uint32 id, const GameObjectPtr& staff, const NiPoint3& at, float radius)
    {
        GameObjectPtr home = Thing(id, at);
        home->AddVariable<float>("influenceradius", radius);
        home->AddVariable<float>("maxinfluenceradius", 2.0f * radius);
        // Inserted at the front, because the first linked object is taken as the home; appending
        // would fail for a member that already has links.
        staff->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).insert(
            staff->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).begin(), id);
        return home;
    }
    static float Work(const GameObjectPtr& staff)
    {
        // The variable is found through the need's key, not by its name, so this reads the same
        // value that the need controller raises for need 53.
        return staff->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeySatisfaction, NeedCode(53)));
    }
    // A tick goes in as a message, so it takes the controller's own dispatch by state instead of
    // calling one state's handler directly.
    void Tick(const GameObjectPtr& staff) { m_staff.HandleMessage(staff, PeopleFrame::kEventTick, nullptr); }
    static int32 Target(const GameObjectPtr& actor) { return actor->GetVariable<int32>(AISTATETARGET); }
    static int32 State(const GameObjectPtr& actor) { return actor->GetVariable<int32>(AISTATE); }

    peopletest::ReplayingHost m_people;
    StaffAIController m_staff;
};

TEST_F(StaffStatesTest, EachStateTicksAsItsRowSays)
{
    const struct
    {
        const char* what;
        int32 state;
        bool indoor;
        bool gravity;
        int32 targetAnim;
        int32 next;       // the state after the tick
        // Rows differ in as little as possible. In state 2 with animation 201, gravity off leaves
        // the animation alone, while gravity on replaces it with 110 and keeps the state: the
        // member stands up in this tick and can decide on something new only in a later one.
        int32 targetNext; // TARGETANIM after it
    } cases[] = {
        {"hanging keeps the start", 1, false, true, 161, 1, 161},
        {"the start goes outdoors", 1, false, true, 110, 2, 110},
        {"or indoors", 1, true, true, 110, 3, 110},
        {"gravity off: nothing outdoors", 2, false, false, 201, 2, 201},
        {"a busy member outdoors stands first", 2, false, true, 201, 2, 110},
        {"nothing to do and no home: it stays", 2, false, true, 110, 2, 110},
        {"indoors without an interactor", 3, true, true, 110, 2, 110},
        {"a pause lasts one tick", 7, false, true, 110, 2, 110},
        {"animating without an interactor", 16, false, true, 110, 2, 110},
        {"waiting has no branch", 4, false, true, 110, 4, 110},
        {"parked", 22, false, true, 110, 22, 110},
    };
    uint32 id = 1;
    for (const auto& c : cases)
    {
        // Every row gets a new id, since the members of earlier rows stay in the world.
        const GameObjectPtr staff = Member(id++, kHere, c.state);
        staff->GetVariable<bool>(INDOOR) = c.indoor;
        staff->GetVariable<bool>(GRAVITYMODE) = c.gravity;
        staff->GetVariable<AnimCode>(TARGETANIM) = Anim(c.targetAnim);
        Tick(staff);
        EXPECT_EQ(State(staff), c.next) << c.what;
        EXPECT_EQ(staff->GetVariable<AnimCode>(TARGETANIM), Anim(c.targetNext)) << c.what;
        if (c.state == 1 && c.next != 1)
        {
            // Leaving state 1 also sets the smooth mode to 2; the hanging member, which stays in
            // state 1, is left out of this check.
            EXPECT_EQ(staff->GetVariable<uint16>(SMOOTHMODE), 2u) << c.what;
        }
    }
}

TEST_F(StaffStatesTest, OnANetworkClientOrInAReplayNothingMoves)
{
    peopletest::RolesApplication roles;
    for (const bool client : {true, false})
    {
        roles.Set(client, false);
        m_people.replaying = !client;
        // State 7 is used because a normal tick would leave it at once for state 2, so a target
        // still at 7 shows that the tick did nothing.
        const GameObjectPtr staff = Member(client ? 1 : 2, kHere, 7);
        // The event still counts as handled, although no state changes.
        EXPECT_TRUE(m_staff.HandleState(staff, PeopleFrame::kEventEnter, nullptr, 7));
        Tick(staff);
        EXPECT_EQ(Target(staff), 7);
    }
    m_people.replaying = false;
    // Both blocks are lifted first, since the destruction below is expected of a machine that runs
    // the staff itself.
    roles.Set(false, false);
    const GameObjectPtr doomed = Member(3, kHere, 18);
    Tick(doomed);
    EXPECT_EQ(GameObjectManager::GetInstance()->PeekObject(3), nullptr) << "decaying staff are destroyed at once";
}

// A member with nothing but its state, at home in a home without a position or radius, and
// with an interactor without variables: every state's tick and the action hooks take their
// remaining way.
TEST_F(StaffStatesTest, AMemberWithoutItsVariablesTakesTheRemainingWays)
{
    for (const int32 state : {0, 1, 2, 3, 4, 5, 7, 12, 13, 16, 22, 18})
    {
        // Built by hand instead of with the fixture's helpers, which would add the position,
        // animation and movement variables that have to be absent here.
        GameObjectPtr bare(new GameObject(u"cleaner", u"staff", false));
        bare->SetId(100);
        bare->AddVariable<bool>("actor", true);
        bare->AddVariable<int32>("aistate", state);
        bare->AddVariable<int32>("aistatetarget", state);
        bare->AddVariable<bool>("aistatechange", false);
        GameObjectPtr thing(new GameObject(u"thing", u"staff", false));
        thing->SetId(101);
        ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(bare));
        ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(thing));
        bare->AddVariable<STDvector<uint32>>("linkedobjects", {101u});
        // The same bare object serves as home and as interactor, so both lookups succeed and the
        // code goes on to the missing variables.
        bare->AddVariable<uint32>("interactorid", 101u);
        // The first tick may change the state, so further ticks also run the state it moved to,
        // still without the variables.
        for (int i = 0; i < 3; ++i)
            Tick(bare);
        AnimCode action = Anim(302);
        m_staff.OnStartAction(bare, thing, action);
        m_staff.OnInteractionTick(bare, thing, action);
        bool crossed = false;
        StaffAIController::CrossPassage(bare, thing, crossed);
        // The home is found but has neither a position nor a radius, so no place counts as inside
        // the work area.
        EXPECT_FALSE(m_staff.IsPositionInInfluence(bare, At(400, 400))) << state;
        // The ids 100 and 101 are used again for the next state, so both objects have to leave the
        // manager first.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

TEST_F(StaffStatesTest, AnIdlingMemberLooksForWorkInsteadOfStandingUp)
{
    const AnimCode scrape = Anim(216);
    const struct
    {
        const char* what;
        STDvector<String> idle;
        int32 next;
        AnimCode targetNext;
    } cases[] = {
        // The rest it may take on the spot is the work it finds.
        {"idling", {"scrape"}, 5, Anim(202)},
        {"busy", {}, 2, Anim(110)},
    };
    uint32 id = 1;
    for (const auto& c : cases)
    {
        const GameObjectPtr staff = Member(id++, kHere, 2);
        staff->GetVariable<AnimCode>(TARGETANIM) = scrape;
        // Current and target animation are both set, so the member is really playing it and no
        // change of animation is pending.
        staff->GetVariable<AnimCode>(ANIMATION) = scrape;
        staff->AddVariable<STDvector<String>>("idleanimlist", c.idle);
        staff->AddVariable<STDvector<NeedCode>>("needlist", {NeedCode(10)});
        // The rest need is given a value while its satisfaction is 0, so there is something for
        // the member to find.
        staff->AddVariable<float>("needrest", 0.1f);
        staff->AddVariable<float>("satrest", 0.0f);
        Tick(staff);
        EXPECT_EQ(Target(staff), c.next) << c.what;
        EXPECT_EQ(staff->GetVariable<AnimCode>(TARGETANIM), c.targetNext) << c.what;
    }
}

TEST_F(StaffStatesTest, MilkHealsAndStrokesMakeTheOtherReact)
{
    const struct
    {
        const char* what;
        int32 action;
        bool actor;        // the other is an ACTOR
        int32 theirs;      // its TARGETANIM
        bool servedByUs;   // its INTERACTORID is the member
        int32 staffNext;   // the member's state target after the start
        int32 theirsNext;  // the other's TARGETANIM after it
        int32 theirTarget; // the other's state target after it
    } cases[] = {
        {"milk for a resting animal", 424, true, 202, false, 16, 169, 5},
        {"milk for a waiting animal", 424, true, 113, false, 16, 169, 5},
        {"the animal drinks our milk already", 424, true, 169, true, 16, 169, 2},
        {"it drinks someone else's", 424, true, 169, false, 2, 169, 2},
        {"heal an actor", 302, true, 110, false, 16, 202, 5},
        {"heal a thing", 302, false, 110, false, 16, 110, 2},
        {"stroke an actor", 412, true, 110, false, 16, 209, 5},
        {"an animation that serves a need", 201, true, 110, false, 16, 110, 2},
        {"a jump plays as it is", 404, true, 110, false, 5, 110, 2},
    };
    const uint32 id = 1;
    for (const auto& c : cases)
    {
        // The ids 1 and 2 are used by every row, so the objects of the row before have to be gone.
        ClearWorld(2);
        // Starting in state 5 means that the jump row, which expects 5, shows an unchanged target,
        // while 16 and 2 are real transitions.
        const GameObjectPtr staff = Member(id, kHere, 5);
        const GameObjectPtr other = MakeMover(id + 1, kHere + NiPoint3(40.0f, 0.0f, 0.0f));
        other->GetVariable<bool>(ACTOR) = c.actor;
        other->GetVariable<bool>(GRAVITYMODE) = true;
        other->GetVariable<AnimCode>(TARGETANIM) = Anim(c.theirs);
        other->AddVariable<int32>("aistate", 2);
        other->AddVariable<int32>("aistatetarget", 2);
        other->AddVariable<bool>("aistatechange", false);
        other->GetVariable<uint32>(INTERACTORID) = c.servedByUs ? id : 0u;
        AnimCode action = Anim(c.action);
        m_staff.OnStartAction(staff, other, action);
        // The action is passed by reference and could be exchanged by the hook; in all these rows
        // it comes back as it went in.
        EXPECT_EQ(action, Anim(c.action)) << c.what;
        EXPECT_EQ(Target(staff), c.staffNext) << c.what;
        EXPECT_EQ(other->GetVariable<AnimCode>(TARGETANIM), Anim(c.theirsNext)) << c.what;
        EXPECT_EQ(Target(other), c.theirTarget) << c.what;
        if (c.theirTarget == 5)
        {
            // The other must point back at the member when it is made to react, since that link is
            // how a later start tells our milk from someone else's.
            EXPECT_EQ(other->GetVariable<uint32>(INTERACTORID), id) << c.what;
        }
    }
}

TEST_F(StaffStatesTest, TheWorkAreaIsTheSquareRoundTheHome)
{
    const GameObjectPtr homeless = Member(1, kHere, 2);
    EXPECT_FALSE(m_staff.HasInfluenceRadius(homeless));
    // A cell of -1 marks a position that does not exist, and the test for being inside has to
    // refuse it.
    EXPECT_EQ(m_staff.GetPosition(homeless).cell, -1);
    EXPECT_FALSE(m_staff.IsPositionInInfluence(homeless, homeless->GetVariable<cPosition>(POSITION)));
    EXPECT_FALSE(StaffAIController::ReturnToHome(homeless));

    // The home at (300, 400) works the square of 150 round (400, 400), a cell east of it.
    const GameObjectPtr staff = Member(2, kHere, 2);
    const GameObjectPtr home = Home(3, staff, NiPoint3(300.5f, 400.5f, 10.0f), 150.0f);
    home->AddVariable<NiPoint3>("influenceoffset", NiPoint3(90.0f, 0.0f, 0.0f));
    // A second link, to the homeless member, must not be taken for the home: only the first linked
    // object counts here.
    staff->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).push_back(1);
    EXPECT_TRUE(m_staff.HasInfluenceRadius(staff));
    const cPosition centre = m_staff.GetPosition(staff);
    EXPECT_EQ(centre.x, 400);
    EXPECT_EQ(centre.y, 400);
    const struct
    {
        int32 x, y;
        // The edge belongs to the square: 400 + 150 = 550 is inside and 551 is not. The corner
        // (250, 550) is about 212 from the centre and still inside, so the two axes are compared
        // separately and not as a distance.
        bool inside;
    } places[] = {{550, 400, true}, {551, 400, false}, {400, 250, true}, {250, 550, true}, {249, 400, false}};
    for (const auto& p : places)
        EXPECT_EQ(m_staff.IsPositionInInfluence(staff, At(p.x, p.y)), p.inside) << p.x << " " << p.y;
    m_staff.SetInfluenceRadius(staff, 100.0f);
    EXPECT_FLOAT_EQ(home->GetVariable<float>(INFLUENCERADIUS), 100.0f);
    // Changing the radius leaves the maximum at the 2 * 150 = 300 the home was given.
    EXPECT_FLOAT_EQ(m_staff.GetMaxInfluenceRadius(staff), 300.0f);
    EXPECT_FALSE(m_staff.IsPositionInInfluence(staff, At(550, 400)));

    // An offset that is no number, or beyond the terrain, gives no centre.
    for (const float x : {std::numeric_limits<float>::quiet_NaN(), 5000.0f})
    {
        // Neither value can be turned into a place on the ground, so the centre must come back as
        // missing instead of as a position calculated from it.
        home->GetVariable<NiPoint3>(INFLUENCEOFFSET) = NiPoint3(x, 0.0f, 0.0f);
        EXPECT_EQ(m_staff.GetPosition(staff).cell, -1);
        EXPECT_FALSE(m_staff.IsPositionInInfluence(staff, At(400, 400)));
    }
}

// The wander draws a place about the member, whose square lies about its home: near the
// square's edge most draws fall outside it, and the path search keeps no goal inside the
// bounds, so only the draws inside the square make walks.
TEST_F(StaffStatesTest, AWalkDrawnNearTheEdgeOfTheSquareStaysInside)
{
    // The square reaches from x 150 to 450, so at 440 the member has 10 units to the east edge and
    // many draws to that side must be turned down.
    const GameObjectPtr staff = Member(1, NiPoint3(440.5f, 400.5f, 10.0f), 2);
    Home(2, staff, NiPoint3(300.5f, 400.5f, 10.0f), 150.0f);
    int walks = 0;
    for (int draw = 0; draw < 40; ++draw)
    {
        // A refused draw, or one without a path, is no error; only draws that give a walk are
        // checked.
        if (!m_staff.ChooseWalkTarget(staff) || !ActorController::HasPath(staff))
            continue;
        ++walks;
        const cPosition goal = staff->GetVariable<cPosition>(TARGETPOS);
        EXPECT_LE(std::max(std::abs(goal.x - 300), std::abs(goal.y - 400)), 150) << "draw " << draw;
    }
    // Without this the test would pass even if all 40 draws were refused.
    EXPECT_GT(walks, 0);
}

TEST_F(StaffStatesTest, AtAPassageSegmentTheMemberWalksOnOrLeaves)
{
    // The member stands west of segment 2, which faces east: the member is behind it, and so
    // are jambs west of it. Segment 3 lies north; a jamb may link it as well.
    const struct
    {
        const char* what;
        const char* kind;
        // The offset 0 stands for no jamb, so a jamb cannot be placed exactly at the segment's x.
        // With the segment at 420 and the member at 400, -15 puts a jamb at 405 on the member's
        // side and 15 puts it at 435 beyond the segment.
        float jambs[2];   // x offsets of the jambs from the segment; 0 for none
        bool jambToOther; // the jambs link segment 3
        bool result;
        bool crossed;
        uint32 interactor; // INTERACTORID afterwards
        int32 next;        // the state after ticks of state 13 at the segment
    } cases[] = {
        {"the end of a bridge", "bridge", {0.0f, 0.0f}, false, true, false, 0, 4},
        {"the end of a tunnel", "tunnel", {0.0f, 0.0f}, false, true, false, 0, 3},
        {"on over the bridge", "bridge", {-15.0f, 0.0f}, true, true, true, 3, 12},
        {"the second jamb is on our side", "tunnel", {15.0f, -15.0f}, true, true, true, 3, 12},
        {"a jamb linked back to this segment only", "catwalk", {-15.0f, 0.0f}, false, true, false, 4, 3},
        {"both jambs on the other side", "tunnel", {15.0f, 15.0f}, true, false, false, 2, 13},
    };
    const auto build = [this](const auto& c)
    {
        ClearWorld(10);
        ObjectLinkManager* links = ObjectLinkManager::GetInstance();
        const GameObjectPtr staff = Member(1, kHere, 13);
        // Tells the crossing code that the member is behind the segment, which decides the side on
        // which a jamb is accepted.
        staff->GetVariable<int32>(INTERACTORDIFF) = -1;
        staff->GetVariable<uint32>(INTERACTORID) = 2;
        const GameObjectPtr segment = Thing(2, kHere + NiPoint3(20.0f, 0.0f, 5.0f), NiPoint3(10.0f, 20.0f, 5.0f));
        segment->AddVariable<bool>(c.kind, true);
        segment->AddVariable<float>("entranceheight", 2.0f);
        const GameObjectPtr next = Thing(3, kHere + NiPoint3(20.0f, 60.0f, 5.0f), NiPoint3(10.0f, 20.0f, 5.0f));
        next->AddVariable<bool>(c.kind, true);
        for (uint32 j = 0; j < 2; ++j)
            if (c.jambs[j] != 0.0f)
            {
                const GameObjectPtr jamb = Thing(4 + j, kHere + NiPoint3(20.0f + c.jambs[j], 10.0f * j, 5.0f));
                jamb->AddVariable<bool>("jamb", true);
                links->Link(segment, jamb);
                // The link between jamb and next segment is what makes a way onward; the position
                // of segment 3 alone would not be enough.
                if (c.jambToOther)
                    links->Link(jamb, next);
            }
        return std::make_pair(staff, segment);
    };
    for (const auto& c : cases)
    {
        const auto [staff, segment] = build(c);
        // Starts as true so that the rows expecting false prove it was written, including the row
        // where the call itself returns false.
        bool crossed = true;
        EXPECT_EQ(StaffAIController::CrossPassage(staff, segment, crossed), c.result) << c.what;
        EXPECT_EQ(crossed, c.crossed) << c.what;
        EXPECT_EQ(staff->GetVariable<uint32>(INTERACTORID), c.interactor) << c.what;
        if (c.crossed && std::string(c.kind) == "bridge")
        {
            // The segment lies at 10 + 5 = 15 and its entrance height is 2, so the member ends up
            // at 17.
            EXPECT_FLOAT_EQ(Place(staff).z, 17.0f) << "lifted onto the bridge: " << c.what;
        }

        // The world is built again because the direct call has already changed the member's
        // interactor and place; the tick has to begin from the same situation.
        const GameObjectPtr walker = build(c).first;
        Tick(walker);
        EXPECT_EQ(State(walker), c.next) << c.what;
        if (c.next == 4)
        {
            for (int i = 0; i < 5; ++i)
                Tick(walker);
            EXPECT_EQ(State(walker), 4) << "nothing takes the member on from the bridge's end";
        }
    }
}

// The sample's cleaner: a work need that rises while the member walks, a home with a square
// of 150, and a walk of 5 units a step. Only the staff, need and navigation updates drive it.
TEST_F(StaffStatesTest, ACleanerWalksItsSquareWorksAsItWalksAndGoesHome)
{
    const GameObjectPtr cleaner = Member(1, kHere, 1);
    const GameObjectPtr home = Home(2, cleaner, NiPoint3(300.5f, 300.5f, 10.0f), 150.0f);
    const cPosition homeAt = home->GetVariable<cPosition>(POSITION);
    cleaner->AddVariable<STDvector<NeedCode>>("needlist", {NeedCode(53)});
    // The work need grows slowly while its satisfaction starts at 0, so the loop has to run for
    // many updates before the whole cycle of working and going home has repeated.
    cleaner->AddVariable<float>("needwork", 0.001f);
    cleaner->AddVariable<float>("speedwork", 0.01f);
    cleaner->AddVariable<float>("satwork", 0.0f);
    NeedController need;
    ASSERT_TRUE(need.Initialize());
    NavigationController navigation;
    ASSERT_TRUE(navigation.Initialize());

    // Taken once before the loop, as the home does not move; all later positions are measured
    // against it.
    const cPosition centre = m_staff.GetPosition(cleaner);
    int walks = 0;
    int homecomings = 0;
    bool away = false;
    float work = 0.0f;
    bool workRoseWhileWalking = false;
    for (int update = 0; update < 3000; ++update)
    {
        // The staff update decides, the navigation update then moves the member, and the need
        // update comes last so that it sees the state of this same step.
        m_staff.OnUpdate(cleaner);
        navigation.OnUpdate(cleaner);
        // Read between navigation and need, so a rise can come only from the need update and not
        // from the staff's own handling.
        const float before = Work(cleaner);
        need.OnUpdate(cleaner);
        work = Work(cleaner);
        if (Target(cleaner) == 5 && work > before)
            workRoseWhileWalking = true;
        if (State(cleaner) == 5 && ActorController::HasPath(cleaner))
            ++walks;
        const cPosition at = cleaner->GetVariable<cPosition>(POSITION);
        // The limit applies to every position on the way, not just to the goals, and the first
        // step outside ends the test.
        ASSERT_LE(std::max(std::abs(at.x - centre.x), std::abs(at.y - centre.y)), 150) << "update " << update;
        const bool atHome = at.x == homeAt.x && at.y == homeAt.y;
        // Counted only on the change from away to home, so standing at home for many updates
        // counts once. Two homecomings therefore prove that the member left again in between.
        if (atHome && away)
            ++homecomings;
        away = !atHome;
    }
    EXPECT_GT(walks, 0);
    EXPECT_TRUE(workRoseWhileWalking);
    EXPECT_GT(work, 0.0f);
    EXPECT_GE(homecomings, 2) << "it goes home whenever it has nothing to do";
}
// The player's send commands: each trade finds, of its free members whose square holds the
// target, the nearest; a busy member, another trade, a target that does not need the job or
// lies outside the square gets none.
TEST_F(StaffStatesTest, TheJobSearchFindsTheNearestFreeWorkerOfTheTrade)
{
    StaffAIController garbage(StaffAIController::Trade::kGarbageMan);
    StaffAIController keepers(StaffAIController::Trade::kKeeper);
    // Two garbage men of one home, 40 and 100 from the dung; a keeper beside it.
    const NiPoint3 dungAt = kHere + NiPoint3(50.0f, 0.0f, 0.0f);
    const GameObjectPtr near = Member(1, dungAt + NiPoint3(0.0f, 40.0f, 0.0f), 2);
    const GameObjectPtr far = Member(2, dungAt - NiPoint3(100.0f, 0.0f, 0.0f), 2);
    // Only 10 from the dung and so nearer than both garbage men, which makes the wrong choice
    // visible if the trade were ignored.
    const GameObjectPtr keeper = Member(3, dungAt + NiPoint3(0.0f, -10.0f, 0.0f), 2);
    Home(4, near, kHere, 150.0f);
    // Set directly instead of through the helper, which would create a second home; all three
    // members share the square round home 4.
    far->GetVariable<STDvector<uint32>>(LINKEDOBJECTS) = {4u};
    keeper->GetVariable<STDvector<uint32>>(LINKEDOBJECTS) = {4u};
    // A controller searches among the members added to it, so the keeper stays invisible to the
    // garbage men's search.
    garbage.AddObject(1);
    garbage.AddObject(2);
    keepers.AddObject(3);
    const GameObjectPtr dung = Thing(5, dungAt);
    dung->AddVariable<bool>("shit", true);
    const GameObjectPtr bin = Thing(6, dungAt + NiPoint3(0.0f, 20.0f, 0.0f));
    bin->AddVariable<bool>("wastecontainer", true);
    bin->AddVariable<float>("decay", 0.6f);
    // 200 from the home and therefore outside its 150, although both workers are free.
    const GameObjectPtr faraway = Thing(7, kHere + NiPoint3(200.0f, 0.0f, 0.0f));
    faraway->AddVariable<bool>("shit", true);
    const GameObjectPtr walkTarget = Thing(8, kHere);

    const auto found = [](StaffAIController& trade, const GameObjectPtr& target, int32 job)
    {
        // No worker is turned into 0, which cannot be mistaken for a member because the ids here
        // start at 1.
        const GameObjectPtr worker = trade.FindWorkerForJob(target, job);
        return worker ? static_cast<int32>(worker->GetId()) : 0;
    };
    EXPECT_EQ(found(garbage, dung, 301), 1) << "the nearer of two";
    EXPECT_EQ(found(garbage, bin, 308), 1) << "a bin with a can in it";
    EXPECT_EQ(found(garbage, dung, 308), 1) << "dung is garbage too: the menu shows its clean with the garbage command";
    EXPECT_EQ(found(keepers, dung, 301), 0) << "no garbage man among the keepers";
    EXPECT_EQ(found(garbage, faraway, 301), 0) << "outside the home's square";
    // A waste container's decay runs towards empty: at 0.6 there is something to collect, and at 1
    // there is nothing.
    bin->GetVariable<float>(DECAY) = 1.0f;
    EXPECT_EQ(found(garbage, bin, 308), 0) << "an empty bin";

    const struct
    {
        const char* what;
        int32 state;
        uint32 interactor;
        // The far worker stays free throughout, so 2 means the near one was passed over as busy.
        // In state 5 the interactor decides: 0 is a stroll and leaves it free, another object
        // makes it busy, and the dung itself stops the search, so the free far worker is not sent
        // either.
        int32 worker;
    } busy[] = {
        {"animating", 16, 0, 2},
        {"indoors", 3, 0, 2},
        {"walking to work", 5, 8, 2},
        {"walking to this dung: nobody more is sent", 5, 5, 0},
        {"walking about", 5, 0, 1},
        {"pausing", 7, 0, 1},
    };
    for (const auto& c : busy)
    {
        // The search goes by the state target, so a member that has only been told to change state
        // already counts as busy.
        near->GetVariable<int32>(AISTATETARGET) = c.state;
        near->GetVariable<uint32>(INTERACTORID) = c.interactor;
        EXPECT_EQ(found(garbage, dung, 301), c.worker) << c.what;
    }
    near->GetVariable<int32>(AISTATETARGET) = 16;
    near->GetVariable<uint32>(INTERACTORID) = 0;
    far->GetVariable<int32>(AISTATETARGET) = 16;
    EXPECT_EQ(found(garbage, dung, 301), 0) << "all busy";
    float urgency = 0.0f;
    StaffAIController employees;
    employees.AddObject(3);
    EXPECT_EQ(employees.FindWorkerForJob(dung, 301), nullptr) << "the employees' controller sends nobody";
    // The controller without a trade also gives no action for the object, even though the keeper
    // has been added to it.
    EXPECT_EQ(employees.GetActionForObject(keeper, dung, urgency), Anim(0));
}

// A sent job: the member takes it only when it would be found for it, walks there with the job
// as its action, and on arrival does it: the dung goes, the bin is emptied, the feeder filled,
// the sick sheep healed, the plant watered; a target that no longer needs it is left alone.
TEST_F(StaffStatesTest, ASentJobIsTakenWalkedToAndDone)
{
    const struct
    {
        const char* what;
        StaffAIController::Trade trade;
        int32 job;
        // One function gives the plain target the variables that make it need the job, and the
        // other tells from the target alone whether the job was done.
        void (*make)(GameObject& target);
        bool (*done)(const GameObjectPtr& target);
    } cases[] = {
        {"dung cleared", StaffAIController::Trade::kGarbageMan, 301,
         [](GameObject& o) { o.AddVariable<bool>("shit", true); },
         [](const GameObjectPtr&) { return GameObjectManager::GetInstance()->PeekObject(3) == nullptr; }},
        {"a bin emptied", StaffAIController::Trade::kGarbageMan, 308,
         [](GameObject& o)
         {
             o.AddVariable<bool>("wastecontainer", true);
             o.AddVariable<float>("decay", 0.2f);
         },
         [](const GameObjectPtr& t) { return t->GetVariable<float>(DECAY) == 1.0f; }},
        {"a feeder filled", StaffAIController::Trade::kKeeper, 300,
         [](GameObject& o)
         {
             o.AddVariable<bool>("feeder", true);
             o.AddVariable<float>("decay", 0.7f);
         },
         [](const GameObjectPtr& t) { return t->GetVariable<float>(DECAY) == 0.0f; }},
        {"a sick sheep healed", StaffAIController::Trade::kVeterinary, 302,
         [](GameObject& o)
         {
             o.AddVariable<bool>("animal", true);
             o.GetVariable<bool>(GRAVITYMODE) = true;
             o.AddVariable<String>("disease", String("flu"));
         },
         [](const GameObjectPtr& t) { return t->GetVariable<String>(DISEASE).empty(); }},
        {"a plant watered", StaffAIController::Trade::kGardener, 305,
         [](GameObject& o)
         {
             o.AddVariable<bool>("plant", true);
             o.AddVariable<float>("satwater", 0.3f);
         },
         [](const GameObjectPtr& t) { return t->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeySatisfaction, NeedCode(16))) == 1.0f; }},
    };
    for (const auto& c : cases)
    {
        ClearWorld(3);
        StaffAIController trade(c.trade);
        const GameObjectPtr worker = Member(1, kHere, 2);
        Home(2, worker, kHere, 150.0f);
        trade.AddObject(1);
        worker->GetVariable<int32>(AISTATETARGET) = 2;
        // Reached from any side.
        const GameObjectPtr target = MakeMover(3, kHere + NiPoint3(40.0f, 0.0f, 0.0f), 0.0f, false);
        target->GetVariable<cPosition>(POSITION) = At(440, 400);
        // Without this the direction of approach could decide whether the job is accepted, which
        // is not what these rows are about.
        target->AddVariable<bool>("interactoranydirection", true);
        c.make(*target);

        // The wrong job must differ from the row's own, so it is 300 except for the feeder, where
        // it is 305. As it is refused first, the acceptance that follows also shows that a refusal
        // leaves the worker free.
        EXPECT_FALSE(trade.GoToObject(worker, target, AnimCode(c.job == 300 ? 305 : 300))) << "another job: " << c.what;
        ASSERT_TRUE(trade.GoToObject(worker, target, AnimCode(c.job))) << c.what;
        EXPECT_EQ(Target(worker), 5) << c.what;
        EXPECT_EQ(worker->GetVariable<uint32>(INTERACTORID), 3u) << c.what;
        EXPECT_EQ(worker->GetVariable<AnimCode>(TARGETANIM), Anim(c.job)) << c.what;
        // While it is under way with a target it no longer counts as free, so another search will
        // not take it off this job.
        EXPECT_FALSE(StaffAIController::IsFree(worker)) << "on its way: " << c.what;

        AnimCode action = Anim(c.job);
        // The walk itself is skipped: the hook is called as it would be on arrival, and the job
        // takes effect at its start, not at the end of the animation.
        trade.OnStartAction(worker, target, action);
        EXPECT_TRUE(c.done(target)) << c.what;
        EXPECT_EQ(Target(worker), 16) << c.what;
    }

    // Dung that rotted away before the worker came is no job any more: it is left alone.
    ClearWorld(3);
    StaffAIController garbage(StaffAIController::Trade::kGarbageMan);
    const GameObjectPtr worker = Member(1, kHere, 2);
    const GameObjectPtr dung = Thing(3, kHere + NiPoint3(40.0f, 0.0f, 0.0f));
    // The variable is there but false, so it is its value and not its presence that makes the
    // object a job.
    dung->AddVariable<bool>("shit", false);
    AnimCode action = Anim(301);
    garbage.OnStartAction(worker, dung, action);
    // The object must survive, since doing the job would have removed it from the manager.
    EXPECT_NE(GameObjectManager::GetInstance()->PeekObject(3), nullptr);
}
} // namespace staffstatestest
