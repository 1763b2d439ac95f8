// The player's direct steering: clicks and held buttons walk the avatar by path or straight
// to the mouse, the keys move it, portals and quest holders it meets are used. The event
// system is the real one, fed with events; the scene under the mouse stands in.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/ai/AIHost.h"
#include "base/ai/AISystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/utils/Callback.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/AvatarController.h"
#include "game/actors/DirectActorController.h"
#include "tests/game/actors/InputFeed.h"
#include "tests/game/actors/MotionFixture.h"

namespace
{
// Reports the game state the steering asks for. The default name is the one
// SteeringHost::IsGameStateName accepts; setting it to "mainmenu" makes a press walk nowhere.
class SteeringObjects : public ObjectsHost
{
public:
    String GetCurrentStateName() override { return state; }
    String state = "debug";
};

// Stands in for the game around the avatar: it answers from fields the test sets and records what
// the steering requests, so a test can count notices and quests after a run of updates.
class SteeringHost : public motiontest::MotionHost
{
public:
    bool IsGameStateName(const String& name) override { return name == "debug"; }
    // A mere question (testOnly) and a real use go to separate lists, but both get the same answer
    // from portalUsable.
    bool UsePortal(GameObjectPtr portal, bool testOnly) override
    {
        (testOnly ? portalTests : portalUses).push_back(portal->GetId());
        return portalUsable;
    }
    // The search's name, ranges and flags are ignored. The steering gets whatever the test put in
    // front, including a null pointer for nothing ahead.
    void GetFrontObject(GameObjectPtr& out, const String&, GameObjectPtr, float, float, uint16, bool) override
    {
        out = front;
    }
    void AddNotice(const WString& key) override { notices.push_back(key); }
    bool CreateQuestForActiveUser(const WString& folder, const WString& name) override
    {
        // Joined as folder, backslash, name, the same form the quest test builds from the holder
        // it expects.
        quests.push_back(folder + u"\\" + name);
        return true;
    }
    // False by default, so facing a portal ends in the "noaccess" notice until a test allows its
    // use.
    bool portalUsable = false;
    GameObjectPtr front;
    std::vector<uint32> portalTests;
    std::vector<uint32> portalUses;
    std::vector<WString> notices;
    std::vector<WString> quests;
};

// The avatar's controller with the walks the steering asks for recorded, not walked.
class RecordingAvatarController : public AvatarController
{
public:
    // Recording changes none of the avatar's variables. AISTATETARGET therefore stays at 2 after a
    // walk, and a held button can ask for the next step without being taken for a path walk in
    // progress.
    bool WalkToPoint(GameObjectPtr, const NiPoint3& point, AnimCode arrival, float direction) override
    {
        walks.push_back(point);
        // Checked inside the call, so any test that causes a walk also proves it ends in animation
        // 110 with no arrival direction. EXPECT is needed here because gtest's ASSERT macros
        // return void and this method returns bool.
        EXPECT_EQ(arrival, 110);
        EXPECT_EQ(direction, -1.0f);
        return true;
    }
    bool GoToObject(GameObjectPtr, GameObjectPtr target, AnimCode animation) override
    {
        goes.push_back({target->GetId(), animation});
        return true;
    }
    std::vector<NiPoint3> walks;
    std::vector<std::pair<uint32, int32>> goes;
};

// The scene under the mouse as the test sets it.
class SteeringUnderTest : public DirectActorController
{
public:
    // With 0 no object is hit and a click falls through to the ground point; a test sets the id of
    // a mover to put that object under the mouse.
    uint32 picked = 0;
    bool hasGround = true;
    // About 200 units from the avatar at (400.5, 400.5), well outside the radius of about 70.7
    // within which straight walking stands still.
    NiPoint3 ground = NiPoint3(600.0f, 400.0f, 10.0f);
    bool projects = true;
    // The walker's place as a share of the screen. On a 1024 x 768 screen the mouse at (512, 384)
    // is also (0.5, 0.5), so the default distance between them is zero and the gait stays a walk.
    float screenX = 0.5f;
    float screenY = 0.5f;

protected:
    uint32 PickObjectUnderMouse() override { return picked; }
    // The point is written even when the result is false, so the return value alone tells whether
    // there is ground.
    bool GetGroundPointUnderMouse(NiPoint3& point) override
    {
        point = ground;
        return hasGround;
    }
    // The world point is ignored: the walker appears wherever the test puts it, whatever its real
    // position.
    bool ProjectToScreen(const NiPoint3&, float& x, float& y) override
    {
        x = screenX;
        y = screenY;
        return projects;
    }
};

constexpr int32 kShift = 16;
// A mouse button travels as a key code in the ordinary key events, so Press and Release serve the
// mouse and the keyboard alike.
constexpr int32 kMouseLeft = 256;

// Joins the real event system, the recording avatar controller and the controller under test
// around one avatar. Input reaches the controller through Hand, time through OnUpdate, and the
// results are read from the recorder, the host or the avatar's variables.
class DirectActorControllerTest : public motiontest::MotionTest
{
protected:
    // The base fixture comes first; the hosts are installed after it so that these are the ones in
    // place when the controller initializes and the avatar is added.
    void SetUp() override
    {
        MotionTest::SetUp();
        ActorHost::Install(&m_steeringHost);
        ObjectsHost::Install(&m_steeringObjects);
        // The shared state is static and outlives a test. Without this reset a countdown, a
        // selected animation or the new-object flag would leak from one test into the next.
        DirectActorController::Shared() = DirectActorController::SharedState();
        // The name must be set before Initialize, which registers the input handler under it.
        m_steering.SetName("directactor");
        ASSERT_TRUE(m_steering.Initialize());
        m_avatarController = new RecordingAvatarController;
        // The avatar's m_sActorControllerName below holds the same "avatar"; that match leads the
        // steering's walks to the recorder.
        AISYSTEM()->AddController("avatar", m_avatarController);
        m_avatar = MakeMover(7, NiPoint3(400.5f, 400.5f, 10.0f));
        GameObject& o = *m_avatar;
        o.m_sActorControllerName = "avatar";
        // The avatar starts as one the player may steer: not a computer's, not riding, and with
        // state and target state both at 2, the value a stopped walker returns to.
        o.AddVariable<bool>("npc", false);
        o.AddVariable<bool>("avatar", true);
        o.AddVariable<bool>("vehicle", false);
        o.AddVariable<int32>("aistate", 2);
        o.AddVariable<int32>("aistatetarget", 2);
        o.AddVariable<bool>("aistatechange", false);
        // Both turns carry the same 0.1. The key test expects plus or minus 0.25, the turn speed
        // it sets itself, so direction and size there do not come from these vectors.
        for (const char* move : {"moveturnleft", "moveturnright"})
            o.AddVariable<NiPoint3>(move, NiPoint3(0.0f, 0.0f, 0.1f));
        // The 5 along x reappears as the target translation when a held W walks. No "movetrot" is
        // given, which keeps the trot out of reach until a test adds it.
        o.AddVariable<NiPoint3>("movewalk", NiPoint3(5.0f, 0.0f, 0.0f));
        o.AddVariable<NiPoint3>("movesidewalkleft", NiPoint3(0.0f, 2.0f, 0.0f));
        o.AddVariable<NiPoint3>("movesidewalkright", NiPoint3(0.0f, -2.0f, 0.0f));
        // Makes the avatar the controlled actor and marks it as new, which would hold back a held
        // button until the next press; the flag is cleared right after.
        m_steering.OnAddObject(m_avatar);
        // As after the player's first press; the mouse on the walker's screen place.
        DirectActorController::Shared().newObject = false;
        MouseAt(512, 384);
    }
    // The hosts are removed last, so whatever is destroyed before still finds them installed. They
    // are members of the fixture, and a pointer left behind would dangle once the test object is
    // gone.
    void TearDown() override
    {
        EVENTSYSTEM()->Destroy();
        AISYSTEM()->Destroy();
        MotionTest::TearDown();
        ActorHost::Install(nullptr);
        ObjectsHost::Install(nullptr);
    }

    static void Post(int32 type, int32 key, int32 value = 0) { inputfeed::Post(type, key, value); }
    // A key goes down or up and is handed to the controller as the event system would.
    void Hand(int32 type, int32 key)
    {
        // Posting first updates the event system's record of held keys, which OnUpdate and the
        // gait choice read. Calling OnEvent alone would leave the button not held.
        Post(type, key);
        EventData event;
        event.type = type;
        event.key = key;
        m_steering.OnEvent(m_avatar, event);
    }
    void Press(int32 key) { Hand(evtKeyPress, key); }
    void Release(int32 key) { Hand(evtKeyRelease, key); }
    // Handed to the controller without being posted, so the event system does not count the button
    // as held afterwards.
    void DoubleClick()
    {
        EventData event;
        event.type = evtDoubleClick;
        event.key = kMouseLeft;
        m_steering.OnEvent(m_avatar, event);
    }
    // The position is packed with y in the high and x in the low 16 bits: (512, 384) becomes 384 *
    // 65536 + 512 = 25166336. A negative x would overwrite the y half.
    static void MouseAt(int32 x, int32 y) { Post(evtMouseMove, 0, (y << 16) | x); }
    // The gait the next walk uses. In these tests 114 is the walk, 121 the run and 363 the trot.
    uint32 WalkAnimation() const { return m_avatar->GetVariable<uint32>(WALKANIMATION); }

    SteeringHost m_steeringHost;
    SteeringObjects m_steeringObjects;
    SteeringUnderTest m_steering;
    RecordingAvatarController* m_avatarController = nullptr;
    GameObjectPtr m_avatar;
};

// --- clicks and held buttons ------------------------------------------------------------------

TEST_F(DirectActorControllerTest, AClickWalksToTheFreePointUnderTheMouseRunningOnlyWhenAskedTo)
{
    struct Case
    {
        const char* what;
        bool shift;
        bool doubleClick;
        uint32 walk;
    };
    const Case cases[] = {
        {"a single click walks", false, false, 114},
        {"shift runs", true, false, 121},
        {"a double click always runs", false, true, 121},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_avatarController->walks.clear();
        // Each case starts from the walk, so a run left by the case before cannot pass for this
        // one's result.
        m_avatar->GetVariable<uint32>(WALKANIMATION) = 114;
        // With the mouse on the walker's screen place the distance gives no reason to run; what
        // remains is shift or the double click.
        MouseAt(512, 384);
        if (c.shift)
            Post(evtKeyPress, kShift);
        if (c.doubleClick)
            DoubleClick();
        else
            Press(kMouseLeft);
        // Asserted, not just expected, because the next line indexes the first walk.
        ASSERT_EQ(m_avatarController->walks.size(), 1u);
        EXPECT_FLOAT_EQ(m_avatarController->walks[0].x, 600.0f);
        EXPECT_EQ(WalkAnimation(), c.walk);
        // The button must come up before the next case, or its press would find it already held.
        Release(kMouseLeft);
        if (c.shift)
            Post(evtKeyRelease, kShift);
    }
}

TEST_F(DirectActorControllerTest, AClickWithNoFreePointNearMovesNothing)
{
    // Far off the ground: no free stand point within reach.
    m_steering.ground = NiPoint3(-5000.0f, -5000.0f, 10.0f);
    // The ground query succeeds here; it is the search for a free stand point around it that
    // fails.
    Press(kMouseLeft);
    EXPECT_TRUE(m_avatarController->walks.empty());
    m_steering.hasGround = false;
    // Shift is held so that choosing the gait before finding a point would show: the walk
    // animation would then be 121, not 114.
    Post(evtKeyPress, kShift);
    Press(kMouseLeft);
    EXPECT_TRUE(m_avatarController->walks.empty());
    EXPECT_EQ(WalkAnimation(), 114u) << "the walk animation is left alone";
}

TEST_F(DirectActorControllerTest, AClickOnAPortalGoesIndoorThroughTheAvatarsController)
{
    // The ground point under the mouse is still valid, so the empty walk list below proves that
    // the portal takes precedence over walking.
    const GameObjectPtr portal = MakeMover(20, NiPoint3(500.5f, 400.5f, 10.0f), 0.0f, false);
    portal->AddVariable<bool>("portal", true);
    m_steering.picked = portal->GetId();
    Press(kMouseLeft);
    ASSERT_EQ(m_avatarController->goes.size(), 1u);
    // The request carries the portal's id and animation 107. The cast makes the pair's type match
    // the recorder's int32.
    EXPECT_EQ(m_avatarController->goes[0], std::make_pair(portal->GetId(), int32(107)));
    EXPECT_TRUE(m_avatarController->walks.empty());

    // Anything else under the mouse offers no action: the ground point is walked to.
    m_steering.picked = MakeMover(21, NiPoint3(500.5f, 400.5f, 10.0f), 0.0f, false)->GetId();
    Release(kMouseLeft);
    Press(kMouseLeft);
    EXPECT_EQ(m_avatarController->walks.size(), 1u);
}

TEST_F(DirectActorControllerTest, AHeldButtonStepsByThePathRateAndNotAtRateZero)
{
    struct Case
    {
        uint16 rate;
        size_t steps;
    };
    // The expected steps are the six updates divided by the rate: 6 / 1 = 6 and 6 / 3 = 2. Rate 0
    // switches the steps off and must not be divided by.
    for (const Case c : {Case{1, 6}, Case{3, 2}, Case{0, 0}})
    {
        SCOPED_TRACE(c.rate);
        m_steering.m_uPathNavigationRate = c.rate;
        // The countdown is shared and would carry a rest over from the rate before, shifting the
        // first step.
        DirectActorController::Shared().pathStepCountdown = 0;
        Press(kMouseLeft);
        // Drops the walk caused by the click itself, leaving the steps of the held button to be
        // counted.
        m_avatarController->walks.clear();
        for (int i = 0; i < 6; ++i)
            m_steering.OnUpdate(m_avatar);
        EXPECT_EQ(m_avatarController->walks.size(), c.steps);
        // A click still navigates at rate 0.
        Release(kMouseLeft);
        Press(kMouseLeft);
        EXPECT_EQ(m_avatarController->walks.size(), c.steps + 1);
        Release(kMouseLeft);
    }
}

TEST_F(DirectActorControllerTest, AHeldButtonWaitsForAPressAfterANewObjectAndForAQueuedRelease)
{
    // The button stays down across OnAddObject; without the new-object flag the update below would
    // take a step for it.
    Press(kMouseLeft);
    m_steering.OnAddObject(m_avatar);
    m_avatarController->walks.clear();
    m_steering.OnUpdate(m_avatar);
    EXPECT_TRUE(m_avatarController->walks.empty()) << "just added";
    Release(kMouseLeft);
    // A real press clears the new-object flag, so the second half depends on the queued release
    // alone.
    Press(kMouseLeft);
    m_avatarController->walks.clear();
    EventData release;
    release.type = evtKeyRelease;
    release.key = kMouseLeft;
    // PostEvent leaves the release in the queue and nothing delivers it before the update. The
    // steering has to look into the queue to learn that the button is on its way up.
    EVENTSYSTEM()->PostEvent(release);
    m_steering.OnUpdate(m_avatar);
    EXPECT_TRUE(m_avatarController->walks.empty()) << "a release waits";
}

TEST_F(DirectActorControllerTest, AnotherPartsAnimationStopsSteeringUntilTheNextPress)
{
    // 300 is not an animation the steering selected, so it must leave the avatar alone although W
    // is held.
    DirectActorController::Shared().selectedAnimation = AnimCode(300);
    Post(evtKeyPress, 'W');
    const NiPoint3 before = m_avatar->GetVariable<NiPoint3>(TARGETMOVETRANSLATION);
    m_steering.OnUpdate(m_avatar);
    EXPECT_EQ(m_avatar->GetVariable<NiPoint3>(TARGETMOVETRANSLATION), before);

    // A key press re-enables without steering by itself; the next update walks.
    Press('X');
    // The press puts the selection back to the standing animation 110; W, still held, then moves
    // the avatar on the following update.
    EXPECT_EQ(DirectActorController::Shared().selectedAnimation, 110);
    EXPECT_TRUE(m_avatarController->walks.empty());
    m_steering.OnUpdate(m_avatar);
    EXPECT_FLOAT_EQ(m_avatar->GetVariable<NiPoint3>(TARGETMOVETRANSLATION).x, 5.0f);

    // The left button with path navigation steers at once.
    DirectActorController::Shared().selectedAnimation = AnimCode(300);
    // Unlike the X key, this press takes control back and asks for a walk in the same event.
    Press(kMouseLeft);
    EXPECT_EQ(m_avatarController->walks.size(), 1u);
}

// --- straight walking, path navigation off ----------------------------------------------------

TEST_F(DirectActorControllerTest, ReleasingTheButtonStopsTheWalkerUnlessItWalksAPathOrIsAttached)
{
    m_steering.m_bPathNavigation = false;
    struct Case
    {
        const char* what;
        int32 state;
        bool stopped;
    };
    // State 16 is cut short: the animation goes to 110 and the state back to 2. State 5 belongs to
    // a path that goes on by itself, so neither value changes.
    for (const Case c : {Case{"walking straight", 16, true}, Case{"walking a path", 5, false}})
    {
        SCOPED_TRACE(c.what);
        m_avatar->GetVariable<int32>(AISTATETARGET) = c.state;
        m_avatar->GetVariable<AnimCode>(TARGETANIM) = AnimCode(114);
        // Posted without handing it to the controller: the press must not steer, or it would
        // overwrite the state and animation just set.
        Post(evtKeyPress, kMouseLeft);
        Release(kMouseLeft);
        EXPECT_EQ(m_avatar->GetVariable<AnimCode>(TARGETANIM), c.stopped ? 110 : 114);
        EXPECT_EQ(m_avatar->GetVariable<int32>(AISTATETARGET), c.stopped ? 2 : c.state);
    }
}

TEST_F(DirectActorControllerTest, TheMouseNearTheWalkerStandsItAndATurnWithinTheToleranceSnaps)
{
    // The walker stands at (400.5, 400.5) facing +x (heading 0); a quarter turn aims at
    // 1.55, the heading to the mouse cut to twentieths.
    struct Case
    {
        const char* what;
        NiPoint3 mouse;
        float tolerance;
        AnimCode target;
        float heading;
        bool turnsOnTheWay;
    };
    // The radius is about 70.71 units; the first case puts the mouse 0.01 inside it.
    const float side = std::sqrt(5000.0f);
    // The mouse at y = 200.5 lies a quarter turn away, 1.5708. Cut to twentieths that is 31 * 0.05
    // = 1.55. With tolerance 2 the walker takes this heading at once; with 0 it keeps heading 0
    // and gets 1.55 as the direction to turn to while walking.
    const Case cases[] = {
        {"within the square root of 5000", NiPoint3(400.5f + side - 0.01f, 400.5f, 10.0f), 0.0f,
         AnimCode(110), 0.0f, false},
        {"straight ahead, tolerance 0", NiPoint3(600.5f, 400.5f, 10.0f), 0.0f, AnimCode(114), 0.0f, false},
        {"a quarter turn, tolerance 0", NiPoint3(400.5f, 200.5f, 10.0f), 0.0f, AnimCode(114), 0.0f, true},
        {"a quarter turn, tolerance 2", NiPoint3(400.5f, 200.5f, 10.0f), 2.0f, AnimCode(114), 1.55f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_avatar->GetVariable<NiPoint3>(ROTATION).z = 0.0f;
        // A negative direction means no turn is pending, which is what the cases without a turn on
        // the way must leave behind.
        m_avatar->GetVariable<float>(TARGETDIR) = -1.0f;
        m_steering.ground = c.mouse;
        m_steering.m_fTurnTolerance = c.tolerance;
        m_steering.WalkTowardsMouse(m_avatar, false);
        EXPECT_EQ(m_avatar->GetVariable<AnimCode>(TARGETANIM), c.target);
        EXPECT_NEAR(m_avatar->GetVariable<NiPoint3>(ROTATION).z, c.heading, 1e-5f);
        if (c.turnsOnTheWay)
            EXPECT_NEAR(m_avatar->GetVariable<float>(TARGETDIR), 1.55f, 1e-5f);
        else
            EXPECT_LT(m_avatar->GetVariable<float>(TARGETDIR), 0.0f);
    }
}

// --- the keys ---------------------------------------------------------------------------------

TEST_F(DirectActorControllerTest, TheKeysAskForTheirMoves)
{
    m_steering.m_fTurnSpeed = 0.25f;
    struct Case
    {
        const char* what;
        std::vector<int32> keys;
        bool vehicle;
        AnimCode move;
        float turn;
        float sideways;
    };
    // The numbers are virtual key codes: 37, 38 and 39 are the left, up and right arrows, letters
    // their capital's code. Left and right together add up to -0.25 + 0.25 = 0 but still report
    // 112, the right turn. Riding drops the side-steps and leaves the standing animation 110.
    const Case cases[] = {
        {"left", {37}, false, AnimCode(111), -0.25f, 0.0f},
        {"e", {69}, false, AnimCode(112), 0.25f, 0.0f},
        {"both turns cancel and report turnright", {37, 39}, false, AnimCode(112), 0.0f, 0.0f},
        {"a side-steps", {65}, false, AnimCode(127), 0.0f, 2.0f},
        {"riding ignores a", {65}, true, AnimCode(110), 0.0f, 0.0f},
        {"riding ignores d", {68}, true, AnimCode(110), 0.0f, 0.0f},
        {"forward on the flat", {87}, false, AnimCode(114), 0.0f, 0.0f},
        {"forward with shift", {38, kShift}, false, AnimCode(121), 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_avatar->GetVariable<bool>(VEHICLE) = c.vehicle;
        for (const int32 key : c.keys)
            Post(evtKeyPress, key);
        // Filled with 9 so that the expected zeros prove the method writes its outputs instead of
        // leaving them untouched.
        NiPoint3 translation(9.0f, 9.0f, 9.0f);
        NiPoint3 rotation(9.0f, 9.0f, 9.0f);
        EXPECT_EQ(m_steering.ReadKeyboardMove(m_avatar, translation, rotation), c.move);
        EXPECT_FLOAT_EQ(rotation.z, c.turn);
        EXPECT_FLOAT_EQ(translation.y, c.sideways);
        // Keys still held would be added to the next case's keys.
        for (const int32 key : c.keys)
            Post(evtKeyRelease, key);
    }
}

TEST_F(DirectActorControllerTest, ReleasingShiftRestoresTheWalkBeforeTheLastChangeAlsoARun)
{
    // Starting from a run shows that the release restores the remembered gait and does not simply
    // fall back to the walk.
    m_avatar->GetVariable<uint32>(WALKANIMATION) = 121;
    m_steering.ChooseWalkAnimation(m_avatar, false);
    EXPECT_EQ(WalkAnimation(), 114u) << "the mouse at the walker walks";
    Release(kShift);
    EXPECT_EQ(WalkAnimation(), 121u);

    // Far from the walker on the screen it runs; a trot needs the walker's trot move.
    MouseAt(1000, 700);
    // Put back to the walk so that the 121 below can come from the screen distance alone.
    m_avatar->GetVariable<uint32>(WALKANIMATION) = 114;
    m_steering.ChooseWalkAnimation(m_avatar, false);
    EXPECT_EQ(WalkAnimation(), 121u);
    MouseAt(512 + 200, 384);
    // The mouse is 200 / 1024, about 0.2 of the width, beside the walker: too near to run but far
    // enough to trot. Lacking the trot move, the gait falls back to the walk.
    m_steering.ChooseWalkAnimation(m_avatar, false);
    EXPECT_EQ(WalkAnimation(), 114u);
    m_avatar->AddVariable<NiPoint3>("movetrot", NiPoint3(8.0f, 0.0f, 0.0f));
    m_steering.ChooseWalkAnimation(m_avatar, false);
    EXPECT_EQ(WalkAnimation(), 363u);
}

TEST_F(DirectActorControllerTest, TheWalkersScreenPlaceCountsFromTheTopAsTheMouseDoes)
{
    // A camera at the origin looking along x, up along y: a point above the middle lies in
    // the upper half of the view, so nearer the top than the middle.
    NiRefPtr<NiCamera> camera = new NiCamera;
    // Computes the camera's world transform, which the projection reads; a new camera has not been
    // updated yet.
    camera->Update(0.0f);
    float x = 0.0f;
    float y = 0.0f;
    // Half a unit up at depth 2 is 0.25 at depth 1, half way to the view's upper edge at 0.5.
    // Counted from the top that is 0.25; counted from the bottom it would be 0.75.
    ASSERT_TRUE(DirectActorController::ProjectThroughCamera(*camera, NiPoint3(2.0f, 0.5f, 0.0f), x, y));
    EXPECT_FLOAT_EQ(y, 0.25f);
    // A point behind the camera has no place on the screen, so the projection refuses it.
    EXPECT_FALSE(DirectActorController::ProjectThroughCamera(*camera, NiPoint3(-1.0f, 0.0f, 0.0f), x, y));

    // The walker near the top of the screen and the mouse on it: no distance, no run.
    m_steering.screenY = 0.1f;
    // 0.1 of 768 is 76.8, so the mouse is on the walker. If one of the two were counted from the
    // bottom they would be 0.8 of the screen apart and the walker would run.
    MouseAt(512, 77);
    m_steering.ChooseWalkAnimation(m_avatar, false);
    EXPECT_EQ(WalkAnimation(), 114u);
}

// --- portals ahead and objects touched --------------------------------------------------------

TEST_F(DirectActorControllerTest, APortalThatMayNotBeUsedShowsNoAccessOncePerFacing)
{
    const GameObjectPtr portal = MakeMover(30, NiPoint3(450.5f, 400.5f, 10.0f), 0.0f, false);
    portal->AddVariable<bool>("portal", true);
    const GameObjectPtr crate = MakeMover(31, NiPoint3(450.5f, 450.5f, 10.0f), 0.0f, false);
    // Three updates at the same portal give one notice. The crate and then the null pointer each
    // end the facing, so the portal counts as newly met twice more: three notices in all.
    const GameObjectPtr faced[] = {portal, portal, portal, crate, portal, GameObjectPtr(), portal};
    for (const GameObjectPtr& front : faced)
    {
        m_steeringHost.front = front;
        m_steering.OnUpdate(m_avatar);
    }
    EXPECT_EQ(m_steeringHost.notices, std::vector<WString>(3, u"noaccess"));
    // The search ahead must leave the collision system's shared query radius at 0, or later
    // queries would run with its value.
    EXPECT_EQ(COLLISIONSYSTEM()->m_iQueryRadius, 0);

    m_steeringHost.notices.clear();
    m_steeringHost.portalUsable = true;
    // Facing the crate first ends the earlier refusal. Otherwise the remembered portal would keep
    // the notice away and the test would prove nothing about portalUsable.
    m_steeringHost.front = crate;
    m_steering.OnUpdate(m_avatar);
    m_steeringHost.front = portal;
    m_steering.OnUpdate(m_avatar);
    EXPECT_TRUE(m_steeringHost.notices.empty());
}

TEST_F(DirectActorControllerTest, AQuestHolderGivesItsQuestOnFirstContactOnly)
{
    collisionquerytest::Thing thing;
    // The holder stands exactly where the avatar does, so the two touch without any movement.
    thing.at = NiPoint3(400.5f, 400.5f, 10.0f);
    thing.obstacle = true;
    const GameObjectPtr holder = Make(40, thing);
    holder->AddVariable<bool>("questholder", true);
    holder->AddVariable<uint32>("minlevel", 2u);
    m_avatar->AddVariable<uint32>("questlevel", 1u);

    m_steering.OnUpdate(m_avatar);
    EXPECT_TRUE(m_steeringHost.quests.empty()) << "below the holder's level";

    // The avatar has not moved since the refusal. A contact below the level must therefore not
    // count as the first one, or the quest could not be had without walking away.
    m_avatar->GetVariable<uint32>(QUESTLEVEL) = 2;
    // Five updates in unbroken contact must still give a single quest.
    for (int i = 0; i < 5; ++i)
        m_steering.OnUpdate(m_avatar);
    ASSERT_EQ(m_steeringHost.quests.size(), 1u);
    EXPECT_EQ(m_steeringHost.quests[0], holder->GetFolder() + u"\\" + holder->GetName());

    // Away and back: a new contact.
    ActorController::SetTranslation(NiPoint3(700.5f, 700.5f, 10.0f), m_avatar);
    // An update is needed while the avatar is away, since that is when the steering notices that
    // the contact has ended.
    m_steering.OnUpdate(m_avatar);
    ActorController::SetTranslation(NiPoint3(400.5f, 400.5f, 10.0f), m_avatar);
    m_steering.OnUpdate(m_avatar);
    EXPECT_EQ(m_steeringHost.quests.size(), 2u);
}

TEST_F(DirectActorControllerTest, NothingIsSteeredOutsideAGameStateOrForAComputerAvatar)
{
    // Three conditions are tried one after the other with the same press: a state that is no game
    // state, a computer's avatar, and a path walk in progress. The first two are undone before the
    // next, so each is tested alone.
    m_steeringObjects.state = "mainmenu";
    Press(kMouseLeft);
    EXPECT_TRUE(m_avatarController->walks.empty());
    Release(kMouseLeft);
    m_steeringObjects.state = "debug";
    m_avatar->GetVariable<bool>(NPC) = true;
    Press(kMouseLeft);
    EXPECT_TRUE(m_avatarController->walks.empty());
    m_avatar->GetVariable<bool>(NPC) = false;
    m_avatar->GetVariable<int32>(AISTATETARGET) = 5;
    m_avatar->GetVariable<AnimCode>(TARGETANIM) = AnimCode(114);
    Release(kMouseLeft);
    Press(kMouseLeft);
    EXPECT_TRUE(m_avatarController->walks.empty()) << "walking a path";

    EXPECT_EQ(DirectActorController::GetControlledActor(), m_avatar);
    // Removing the steered object also ends its role as the controlled actor; callers then get a
    // null pointer instead of an object that has left.
    m_steering.OnRemoveObject(m_avatar);
    EXPECT_FALSE(DirectActorController::GetControlledActor());
}

// --- the input handler --------------------------------------------------------------------------

class SteeringRegistrations : public AIHost
{
public:
    bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32, int32 modifier, uint16,
                          uint16) override
    {
        EXPECT_EQ(name, "directactor");
        // The host is handed the callback to keep. This one stores no handler, so it frees it here
        // to avoid a leak.
        FreeCallback(callback);
        handlers.push_back({type, modifier});
        return true;
    }
    std::vector<std::pair<int32, int32>> handlers;
};

// Runs without the fixture: registering the handler needs just an AIHost, installed before
// Initialize so that it sees the calls.
TEST(DirectActorControllerInput, TheHandlerTakesPressesReleasesAndDoubleClicksOnce)
{
    SteeringRegistrations registrations;
    AIHost::Install(&registrations);
    DirectActorController steering;
    steering.SetName("directactor");
    steering.m_uRefusedPortal = 9;
    EXPECT_TRUE(steering.Initialize());
    // Compared in order, as pairs of event type and modifier. Releases and double clicks are taken
    // with modifier 0 and 16, presses with 0.
    const std::vector<std::pair<int32, int32>> expected = {
        {evtKeyPress, 0}, {evtKeyRelease, 0}, {evtKeyRelease, 16}, {evtDoubleClick, 0}, {evtDoubleClick, 16}};
    EXPECT_EQ(registrations.handlers, expected);
    // Initialize also forgets the refused portal, so the 9 set above does not silence a notice
    // after a restart.
    EXPECT_EQ(steering.m_uRefusedPortal, 0u);
    // Again: no second handler, so no key reaches the controller twice.
    EXPECT_TRUE(steering.Initialize());
    EXPECT_EQ(registrations.handlers, expected);
    // The recorder is a local object, so its pointer has to be withdrawn before the scope ends.
    AIHost::Install(nullptr);
}
} // namespace
