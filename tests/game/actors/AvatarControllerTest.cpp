// The avatars' controller: the other players' presence, how an object rates for a need,
// what a computer-controlled avatar does with its item, blocked avatars, the portal click
// and the state change sent to the online peers.
#include <gtest/gtest.h>

#include <cmath>

#include "base/ai/AISystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/utils/MTRand.h"
#include "game/actors/AvatarController.h"
#include "tests/game/actors/ActorTestSupport.h"

namespace
{
using actortest::ActorTest;

// Stands in for the game's side of the controller. It records the calls a test wants to count and
// answers questions from plain fields, which a test may flip between two calls to see that one
// answer alone changes the result.
class AvatarTestHost : public actortest::RecordingActorHost
{
public:
    void SendActorStartAction(AnimCode code, uint32 interactorId) override
    {
        startActions.push_back({code, interactorId});
    }
    bool UsePortal(GameObjectPtr portal, bool testOnly) override
    {
        // A null portal is noted as 0, so a call without an object still shows up and can't be
        // mistaken for no call at all.
        portalsUsed.push_back(portal ? portal->GetId() : 0);
        // A call with testOnly is recorded but gets false even when portalUsable is set; only a
        // real use can succeed.
        return portalUsable && !testOnly;
    }
    bool IsAttractiveFor(GameObjectPtr, GameObjectPtr, int32) override { return attractive; }
    bool CanServe(GameObjectPtr, GameObjectPtr, int32) override { return serving; }
    std::vector<std::pair<int32, uint32>> startActions;
    std::vector<uint32> portalsUsed;
    // By default portals refuse, while the two economy answers admit every visit, so a rating test
    // that doesn't care about them needs no setup.
    bool portalUsable = false;
    bool attractive = true;
    bool serving = true;
};

// Supplies the world the controller asks about: the user's application state and location, the
// user's avatar and the items in hand. All answers come from the fields below, so a test sets the
// scene by assigning them.
class AvatarTestObjects : public actortest::RecordingObjects
{
public:
    String GetCurrentStateName() override { return state; }
    WString GetLocationName() override { return location; }
    // userAvatar is null until a test assigns it, so no avatar counts as the current user's unless
    // the test says so.
    CurrentUser GetCurrentUser() override { return {1, userAvatar}; }
    // The avatar asked about is ignored: every avatar in a test holds the same items. The output
    // list is replaced, not extended, so leftovers of the caller don't survive.
    void GetEquippedItems(GameObjectPtr, STDvector<GameObjectPtr>& out) override
    {
        out.assign(items.begin(), items.end());
    }
    String state = "airport_private";
    WString location = u"airport_private";
    GameObjectPtr userAvatar;
    std::vector<GameObjectPtr> items;
};

// Builds the hashed key for reading a need's variable, where AvatarNeedName builds the text name
// for adding it. Both must lead to the same variable, as the bin cursor test relies on when it
// adds by name and reads by key.
HashKey AvatarNeedKey(NeedCodes::Key key, int32 need)
{
    return NeedCodes::GetKey(key, static_cast<NeedCode>(need));
}

// The variable names of a need: "need", "offer", "list", "listvalue", "listpos".
String AvatarNeedName(const char* prefix, int32 need, const char* suffix = "")
{
    // The need's own name sits between prefix and suffix, so "list" with "value" gives list, then
    // the need's name, then value.
    return prefix + NeedCodes::GetName(static_cast<NeedCode>(need)) + suffix;
}

class AvatarControllerTest : public ActorTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, so that the two hosts installed below are the ones in place
        // when the test body runs.
        ActorTest::SetUp();
        // The names, keys and animations of the needs are looked up throughout the tests, so the
        // tables are filled before any of them runs.
        NeedCodes::InitializeTables();
        ActorHost::Install(&m_avatarHost);
        ObjectsHost::Install(&m_world);
        m_controller.SetName("avatar");
    }
    void TearDown() override
    {
        // The flag belongs to the AI system and not to the fixture, so it would carry over into
        // the next test. The check avoids touching a system that does not exist.
        if (AISystemImpl::Exists())
            AISYSTEM()->m_bNoNPC = false;
        ActorTest::TearDown();
    }

    // An avatar of the player in the state and location given, present or away.
    static GameObjectPtr AddAvatar(int32 player, bool npc, const String& state, const WString& location,
                                   bool active)
    {
        GameObjectPtr avatar = AddActor(u"avatar");
        GameObject& o = *avatar;
        // Player 0 is the own avatar in these tests; any other number is another player. Several
        // rules depend on this number and not on the npc flag.
        o.AddVariable<int32>("playernumber", player);
        o.AddVariable<bool>("npc", npc);
        o.AddVariable<bool>("active", active);
        o.AddVariable<bool>("avatar", true);
        o.AddVariable<String>("appstate", state);
        o.AddVariable<WString>("applocation", location);
        o.AddVariable<String>("applaststate", String());
        o.AddVariable<WString>("applastlocation", WString());
        o.AddVariable<bool>("applocationchange", false);
        // Tests that expect state 2 without setting another one first show that the target was
        // left alone, not that it was written.
        o.AddVariable<int32>("aistatetarget", 2);
        o.AddVariable<float>("turntolerance", 0.0f);
        return avatar;
    }
    // An active object offering the need at the position (mesh units).
    static GameObjectPtr AddOffer(int32 need, float offer, int32 x, int32 y)
    {
        GameObjectPtr object = AddActor(u"offer", false);
        object->AddVariable<bool>("active", true);
        object->AddVariable<float>(AvatarNeedName("offer", need).c_str(), offer);
        object->GetVariable<cPosition>(POSITION) = cPosition(x, y, 0);
        return object;
    }
    // The need is set to 0.5, yet the tests expect an offer of 0.8 to rate 0.8: the strength of
    // the need doesn't scale the rating, but the variable has to exist for the object to rate at
    // all.
    static void GiveNeed(const GameObjectPtr& avatar, int32 need)
    {
        avatar->AddVariable<float>(AvatarNeedName("need", need).c_str(), 0.5f);
    }
    float Rate(const GameObjectPtr& avatar, const GameObjectPtr& object, int32 need, AnimCode* code = nullptr)
    {
        // Starts at -1, which no test expects, so a path that returns without writing the value
        // fails even where 0 is the right answer.
        float value = -1.0f;
        const AnimCode result = m_controller.EvaluateNeedObject(avatar, object, need, value);
        if (code)
            *code = result;
        return value;
    }

    AvatarTestHost m_avatarHost;
    AvatarTestObjects m_world;
    AvatarController m_controller;
};

// --- presence -------------------------------------------------------------------------------

TEST_F(AvatarControllerTest, PresenceFollowsThePlayersPrivateAirport)
{
    struct Case
    {
        const char* what;
        int32 player;
        const char* appState;
        bool noNpc;
        bool active;
        bool activeAfter;
    };
    // The fourth and fifth cases differ in the flag and the starting presence: with NoNPC off an
    // away avatar appears, with it on a present one leaves, both while the user is in the private
    // airport.
    const Case cases[] = {
        {"the own avatar is never deactivated", 0, "airport", false, true, true},
        {"the own avatar is never activated", 0, "airport_private", false, false, false},
        {"in the meeting nobody changes", 1, "meeting", false, true, true},
        {"an away avatar enters the private airport", 1, "airport_private", false, false, true},
        {"NoNPC sends a present one away", 1, "airport_private", true, true, false},
        {"elsewhere a present one goes", 1, "airport", false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_world.state = c.appState;
        AISYSTEM()->m_bNoNPC = c.noNpc;
        // The npc flag is false in all cases, so NoNPC sends away another player's avatar even
        // when it isn't marked as computer-controlled.
        const GameObjectPtr avatar = AddAvatar(c.player, false, "airport_private", u"airport_private", c.active);
        m_controller.OnBasicUpdate(avatar);
        EXPECT_EQ(avatar->GetVariable<bool>(ACTIVE), c.activeAfter);
    }
}

// Coming back from the meeting room is certain and checked after a single update; coming back from
// elsewhere is a matter of chance and is checked by counting over many updates.
TEST_F(AvatarControllerTest, ComputerAvatarsComeBackFromTheMeetingRoomAndOnlyByChanceFromElsewhere)
{
    const GameObjectPtr met = AddAvatar(2, true, "meeting", u"meetingroom", false);
    m_controller.OnBasicUpdate(met);
    EXPECT_EQ(met->GetVariable<String>(APPSTATE), "airport_private");
    EXPECT_EQ(met->GetVariable<WString>(APPLOCATION), u"airport_private");

    // Each update is one draw; about 2 in 100 take the avatar home.
    MTRAND()->Seed(98);
    const GameObjectPtr away = AddAvatar(2, true, "airport", u"hub", false);
    m_world.state = "airport_private";
    int returned = 0;
    constexpr int kTrials = 5000;
    for (int i = 0; i < kTrials; ++i)
    {
        // State and location are put back before every update. Without this the avatar would stay
        // home after its first return and all later trials would count as returns.
        away->GetVariable<String>(APPSTATE) = "airport";
        away->GetVariable<WString>(APPLOCATION) = u"hub";
        m_controller.OnBasicUpdate(away);
        returned += away->GetVariable<String>(APPSTATE) == "airport_private";
    }
    // With 5000 trials at 2 in 100 about 100 returns are expected. The limits are 5000 / 100 = 50
    // and 5000 * 3 / 100 = 150, roughly five standard deviations away on either side, so they tell
    // 2 percent from 1 or 3 without depending on the exact draws.
    EXPECT_GT(returned, kTrials / 100);
    EXPECT_LT(returned, kTrials * 3 / 100);

    // The own avatar is never moved.
    const GameObjectPtr own = AddAvatar(0, true, "meeting", u"meetingroom", false);
    m_controller.OnBasicUpdate(own);
    EXPECT_EQ(own->GetVariable<String>(APPSTATE), "meeting");
}

// --- rating an object for a need --------------------------------------------------------------

TEST_F(AvatarControllerTest, TargetsFartherThan1500InXAndYRateNothingButForWatchingOrIndoors)
{
    struct Case
    {
        int32 dx;
        int32 need;
        bool indoor;
        bool rated;
    };
    const Case cases[] = {
        {1500, 37, false, true}, {1501, 37, false, false}, {-1501, 37, false, false},
        {1501, 37, true, true},  {1501, 40, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dx << " need " << c.need << (c.indoor ? " indoors" : ""));
        const GameObjectPtr avatar = AddAvatar(1, true, "airport_private", u"airport_private", true);
        GiveNeed(avatar, c.need);
        avatar->GetVariable<bool>(INDOOR) = c.indoor;
        // The avatar stands off the origin, so a check that used the target's position instead of
        // the distance would fail: for dx 1500 the target is at x 1600 and must still rate. Both
        // have y 50, so the x distance alone decides.
        avatar->GetVariable<cPosition>(POSITION) = cPosition(100, 50, 0);
        const GameObjectPtr target = AddOffer(c.need, 0.8f, 100 + c.dx, 50);
        EXPECT_FLOAT_EQ(Rate(avatar, target, c.need), c.rated ? 0.8f : 0.0f);
    }
}

// One held item offers both needs, and its decay counts in opposite ways: need 37 gets the share
// that is left, need 51 gets nothing until the item is wholly used up.
TEST_F(AvatarControllerTest, DecayScalesTheValueAndAHeldItemMustBeUsedUpForTheGarbage)
{
    const GameObjectPtr avatar = AddAvatar(1, true, "airport_private", u"airport_private", true);
    GiveNeed(avatar, 51);
    GiveNeed(avatar, 37);
    const GameObjectPtr item = AddOffer(51, 1.0f, 0, 0);
    item->AddVariable<float>("decay", 0.6f);
    item->AddVariable<float>(AvatarNeedName("offer", 37).c_str(), 1.0f);
    // The item is given a hand slot and is also listed as equipped below; together they make it
    // the held item.
    item->AddVariable<STDvector<String>>("parentslotlist", STDvector<String>{"righthand"});
    m_world.items = {item};

    AnimCode code = AnimCode(0);
    EXPECT_FLOAT_EQ(Rate(avatar, item, 51, &code), 0.0f) << "a 0.6 item is no garbage yet";
    // The offer of 1.0 is scaled by what remains: 1.0 * (1 - 0.6) = 0.4.
    EXPECT_FLOAT_EQ(Rate(avatar, item, 37), 0.4f) << "drinking takes what is left";

    item->GetVariable<float>(DECAY) = 1.0f;
    EXPECT_FLOAT_EQ(Rate(avatar, item, 51, &code), 1.0f);
    EXPECT_EQ(code, 407);

    // With an item in hand only the item itself is drunk.
    const GameObjectPtr tap = AddOffer(37, 1.0f, 0, 0);
    EXPECT_FLOAT_EQ(Rate(avatar, tap, 37), 0.0f);
}

// Each case changes one thing about a pair that would otherwise rate 0.8. The first case changes
// nothing and proves that baseline, so a 0 in the others comes from their change.
TEST_F(AvatarControllerTest, ObjectsThatCannotServeRateNothing)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*prepare)(GameObject& avatar, GameObject& object);
        float value;
    };
    const Case cases[] = {
        {"served", [](GameObject&, GameObject&) {}, 0.8f},
        {"closed", [](GameObject&, GameObject& o) { o.AddVariable<bool>("open", false); }, 0.0f},
        {"open", [](GameObject&, GameObject& o) { o.AddVariable<bool>("open", true); }, 0.8f},
        {"inactive", [](GameObject&, GameObject& o) { o.GetVariable<bool>(ACTIVE) = false; }, 0.0f},
        {"a sick avatar", [](GameObject& a, GameObject&) { a.AddVariable<String>("disease", "flu"); }, 0.0f},
        {"an actor indoors",
         [](GameObject&, GameObject& o)
         {
             // The indoor flag is set on the object here. On the avatar the same flag has another
             // effect: it lifts the distance limit.
             o.GetVariable<bool>(ACTOR) = true;
             o.GetVariable<bool>(INDOOR) = true;
         },
         0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr avatar = AddAvatar(1, true, "airport_private", u"airport_private", true);
        GiveNeed(avatar, 36);
        const GameObjectPtr food = AddOffer(36, 0.8f, 0, 0);
        c.prepare(*avatar, *food);
        EXPECT_FLOAT_EQ(Rate(avatar, food, 36), c.value);
    }
    // This avatar has no variable for need 36 at first. Once it is given the need, the null object
    // and need 0 must still rate nothing.
    const GameObjectPtr avatar = AddAvatar(1, true, "airport_private", u"airport_private", true);
    EXPECT_FLOAT_EQ(Rate(avatar, AddOffer(36, 0.8f, 0, 0), 36), 0.0f) << "no need of it";
    GiveNeed(avatar, 36);
    EXPECT_FLOAT_EQ(Rate(avatar, GameObjectPtr(), 36), 0.0f);
    EXPECT_FLOAT_EQ(Rate(avatar, AddOffer(36, 0.8f, 0, 0), 0), 0.0f);
    // The economy must admit the visit.
    const GameObjectPtr food = AddOffer(36, 0.8f, 0, 0);
    // Each host answer is switched off alone, so either refusal is enough for 0. The last check,
    // with both on again, shows that the pair could be rated all along.
    m_avatarHost.attractive = false;
    EXPECT_FLOAT_EQ(Rate(avatar, food, 36), 0.0f);
    m_avatarHost.attractive = true;
    m_avatarHost.serving = false;
    EXPECT_FLOAT_EQ(Rate(avatar, food, 36), 0.0f);
    m_avatarHost.serving = true;
    EXPECT_FLOAT_EQ(Rate(avatar, food, 36), 0.8f);
}

// --- what a computer-controlled avatar does with its item -------------------------------------

TEST_F(AvatarControllerTest, AnItemThatQuenchesAndFeedsIsDrunk)
{
    const GameObjectPtr avatar = AddAvatar(1, true, "airport_private", u"airport_private", true);
    GiveNeed(avatar, 36);
    GiveNeed(avatar, 37);
    const GameObjectPtr item = AddOffer(36, 1.0f, 0, 0);
    item->AddVariable<float>(AvatarNeedName("offer", 37).c_str(), 1.0f);
    item->AddVariable<STDvector<String>>("parentslotlist", STDvector<String>{"righthand"});
    m_world.items = {item};

    // The odd start value makes sure the output is really written; after the refusal for the own
    // avatar below it must read 0.
    int32 need = 99;
    EXPECT_TRUE(m_controller.ChooseNeedTarget(avatar, need, false));
    EXPECT_EQ(avatar->GetVariable<AnimCode>(TARGETANIM), NeedCodes::GetAnimation(NeedCode(37)));
    // The held item itself becomes the interactor, so the avatar acts on what it carries and walks
    // to nothing.
    EXPECT_EQ(avatar->GetVariable<uint32>(INTERACTORID), item->GetId());

    // The player's own avatar is not moved by its needs.
    const GameObjectPtr own = AddAvatar(0, false, "airport_private", u"airport_private", true);
    EXPECT_FALSE(m_controller.ChooseNeedTarget(own, need, false));
    EXPECT_EQ(need, 0);
}

// The avatar's list of bins is three variables that belong together: object ids, their values at
// the same index, and a cursor. No entry leads to a target here, so the call must fail, set the
// cursor back to 0 and leave the interactor empty.
TEST_F(AvatarControllerTest, AUsedUpItemLooksAtTheFirstFourBinsAndResetsTheCursor)
{
    const GameObjectPtr avatar = AddAvatar(1, true, "airport_private", u"airport_private", true);
    GiveNeed(avatar, 51);
    const GameObjectPtr item = AddOffer(52, 0.0f, 0, 0);
    // A decay of 1.0 is what turns the item into garbage; at 0.6 need 51 would still rate 0, as
    // the decay test shows.
    item->AddVariable<float>("decay", 1.0f);
    item->AddVariable<STDvector<String>>("parentslotlist", STDvector<String>{"righthand"});
    m_world.items = {item};
    // Bins that are gone, worthless or far: none is walked to, and the fifth is never looked at.
    const GameObjectPtr far = AddOffer(51, 1.0f, 5000, 0);
    // Taken in order with the values below: id 999 has value 1 but no object, the next entry has
    // value 0, and the two after it have value 1 but lie 5000 away, beyond the limit of 1500.
    avatar->AddVariable<STDvector<uint32>>(AvatarNeedName("list", 51).c_str(),
                                           STDvector<uint32>{999, far->GetId(), far->GetId(), far->GetId(), 5});
    avatar->AddVariable<STDvector<float>>(AvatarNeedName("list", 51, "value").c_str(),
                                          STDvector<float>{1.0f, 0.0f, 1.0f, 1.0f, 1.0f});
    // The cursor starts behind the last of the five entries, so the 0 expected at the end can only
    // come from a reset.
    avatar->AddVariable<uint32>(AvatarNeedName("list", 51, "pos").c_str(), 5u);

    int32 need = 0;
    EXPECT_FALSE(m_controller.ChooseNeedTarget(avatar, need, false));
    EXPECT_EQ(avatar->GetVariable<uint32>(AvatarNeedKey(NeedCodes::kKeyListPosition, 51)), 0u);
    EXPECT_EQ(avatar->GetVariable<uint32>(INTERACTORID), 0u);
}

// --- blocked avatars ------------------------------------------------------------------------

TEST_F(AvatarControllerTest, ABlockedComputerAvatarTurnsWithinItsToleranceElseStopsAndTurnsWhileWalking)
{
    // atan(1) is 45 degrees in radians, so this is 10 degrees, about 0.1745. Directions are in
    // radians but the turn tolerance is in degrees: 10 fits within 15 and not within 5.
    const float ten = 10.0f * std::atan(1.0f) / 45.0f;
    struct Case
    {
        float tolerance;
        bool snapped;
    };
    for (const Case c : {Case{15.0f, true}, Case{5.0f, false}})
    {
        SCOPED_TRACE(c.tolerance);
        const GameObjectPtr avatar = AddAvatar(1, true, "airport_private", u"airport_private", true);
        avatar->GetVariable<float>(TURNTOLERANCE) = c.tolerance;
        avatar->GetVariable<NiPoint3>(ROTATION).z = 1.0f;
        avatar->GetVariable<AnimCode>(TARGETANIM) = AnimCode(114);
        const GameObjectPtr wall = AddActor(u"wall", false);
        // Starts at 0 so that a chosen walk (114) can be told from no choice at all.
        AnimCode next = AnimCode(0);
        m_controller.OnMoveBlocked(avatar, wall, 1.0f + ten, next);
        EXPECT_NEAR(avatar->GetVariable<float>(TARGETDIR), 1.0f + ten, 1e-5f);
        EXPECT_EQ(avatar->GetVariable<AnimCode>(TARGETANIM), 114);
        if (c.snapped)
        {
            EXPECT_NEAR(avatar->GetVariable<NiPoint3>(ROTATION).z, 1.0f + ten, 1e-5f);
            EXPECT_EQ(next, 114);
        }
        else
        {
            EXPECT_FLOAT_EQ(avatar->GetVariable<NiPoint3>(ROTATION).z, 1.0f);
            EXPECT_EQ(next, 0) << "no walk is chosen for the next move";
        }
    }
}

// Covers the three kinds of obstacle for an avatar with the npc flag off: an ordinary object stops
// it with animation 109, a usable portal is used, and a null obstacle changes nothing.
TEST_F(AvatarControllerTest, AnAvatarThatIsNotComputerControlledStopsAtABlockAndUsesPortalsAsTheUsersGuide)
{
    const GameObjectPtr avatar = AddAvatar(0, false, "airport_private", u"airport_private", true);
    const GameObjectPtr wall = AddActor(u"wall", false);
    AnimCode next = AnimCode(0);
    m_controller.OnMoveBlocked(avatar, wall, 0.5f, next);
    EXPECT_EQ(next, 109);

    const GameObjectPtr portal = AddActor(u"portal", false);
    portal->AddVariable<bool>("portal", true);
    m_avatarHost.portalUsable = true;
    // The avatar has to be the current user's for the portal to act on it; until here the world
    // reported no user avatar.
    m_world.userAvatar = avatar;
    // The value still holds 109 from the wall and must be cleared, or the check that the portal
    // leaves it alone would fail.
    next = AnimCode(0);
    m_controller.OnMoveBlocked(avatar, portal, 0.5f, next);
    // The whole list is compared, so this also proves that the wall never reached UsePortal and
    // that the portal was tried exactly once.
    EXPECT_EQ(m_avatarHost.portalsUsed, std::vector<uint32>{portal->GetId()});
    EXPECT_EQ(next, 0) << "the portal acted; nothing else happens";
    m_controller.OnMoveBlocked(avatar, GameObjectPtr(), 0.5f, next);
    EXPECT_EQ(next, 0);
}

// --- actions and the portal click -------------------------------------------------------------

TEST_F(AvatarControllerTest, ClickingAPortalAsksToGoIndoorAnythingElseForNothing)
{
    const GameObjectPtr avatar = AddAvatar(0, false, "airport_private", u"airport_private", true);
    const GameObjectPtr portal = AddActor(u"portal", false);
    portal->AddVariable<bool>("portal", true);
    float urgency = 0.0f;
    EXPECT_EQ(m_controller.GetActionForObject(avatar, portal, urgency), 107);
    EXPECT_FLOAT_EQ(urgency, 1.0f);
    urgency = 0.0f;
    EXPECT_EQ(m_controller.GetActionForObject(avatar, AddActor(u"crate", false), urgency), 0);
    EXPECT_EQ(m_controller.GetActionForObject(avatar, GameObjectPtr(), urgency), 0);
    EXPECT_FLOAT_EQ(urgency, 0.0f);
}

// Three actions are started and only the first may be reported: the second is walking (114), and
// the third repeats the reported code 129 with the host set to client. The count must therefore
// stay at 1.
TEST_F(AvatarControllerTest, StartedActionsAreReportedExceptWalkingAndNotWhileFollowingOthers)
{
    const GameObjectPtr avatar = AddAvatar(0, false, "airport_private", u"airport_private", true);
    const GameObjectPtr bench = AddActor(u"bench", false);
    AnimCode code = AnimCode(129);
    m_controller.OnStartAction(avatar, bench, code);
    // An ASSERT, because the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(m_avatarHost.startActions.size(), 1u);
    EXPECT_EQ(m_avatarHost.startActions[0], std::make_pair(int32(129), bench->GetId()));
    code = AnimCode(114);
    m_controller.OnStartAction(avatar, bench, code);
    m_avatarHost.client = true;
    code = AnimCode(129);
    m_controller.OnStartAction(avatar, bench, code);
    EXPECT_EQ(m_avatarHost.startActions.size(), 1u);
}

// --- states ---------------------------------------------------------------------------------

TEST_F(AvatarControllerTest, IndoorsAndDecayingAreRestingStatesForAvatars)
{
    for (const int32 state : {3, 18})
    {
        SCOPED_TRACE(state);
        const GameObjectPtr avatar = AddAvatar(1, true, "airport_private", u"airport_private", true);
        avatar->AddVariable<float>("decay", 0.5f);
        // The speed is set very high so that even one step of decay would move the value visibly
        // away from 0.5.
        avatar->AddVariable<float>("decayspeed", 100.0f);
        avatar->GetVariable<int32>(AISTATETARGET) = state;
        EXPECT_TRUE(m_controller.HandleState(avatar, 1, nullptr, state));
        EXPECT_EQ(avatar->GetVariable<int32>(AISTATETARGET), state) << "no interactor to leave for";
        EXPECT_FLOAT_EQ(avatar->GetVariable<float>(DECAY), 0.5f);
    }
    // Replays and online clients leave the states to what others decided.
    const GameObjectPtr avatar = AddAvatar(1, true, "airport_private", u"airport_private", true);
    avatar->GetVariable<int32>(AISTATETARGET) = 1;
    // The same call is made twice and only the replay flag differs: during a replay it is refused
    // with false, afterwards state 1 is handled and moves on to state 2.
    m_avatarHost.replaying = true;
    EXPECT_FALSE(m_controller.HandleState(avatar, 1, nullptr, 1));
    m_avatarHost.replaying = false;
    EXPECT_TRUE(m_controller.HandleState(avatar, 1, nullptr, 1));
    EXPECT_EQ(avatar->GetVariable<int32>(AISTATETARGET), 2);
}

// State 2 either leads to a decision or stands the avatar up first. With 114 or 111 as target
// animation it picks the held drink and goes to state 5; with 300 it gets animation 110 and stays
// in 2; without gravity neither value changes. The call returns true in all four cases.
TEST_F(AvatarControllerTest, AnIdleComputerAvatarWalkingOrStandingDecidesAndAnyOtherAnimationStands)
{
    struct Case
    {
        const char* what;
        bool gravity;
        AnimCode target;
        int32 stateAfter;
        AnimCode targetAfter;
    };
    const AnimCode drink = NeedCodes::GetAnimation(NeedCode(37));
    const Case cases[] = {
        {"walking counts as resting", true, AnimCode(114), 5, drink},
        {"turning too", true, AnimCode(111), 5, drink},
        {"another animation stands first", true, AnimCode(300), 2, AnimCode(110)},
        {"without gravity nothing", false, AnimCode(114), 2, AnimCode(114)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr avatar = AddAvatar(1, true, "airport_private", u"airport_private", true);
        avatar->GetVariable<bool>(GRAVITYMODE) = c.gravity;
        avatar->GetVariable<AnimCode>(TARGETANIM) = c.target;
        GiveNeed(avatar, 37);
        const GameObjectPtr item = AddOffer(37, 1.0f, 0, 0);
        item->AddVariable<STDvector<String>>("parentslotlist", STDvector<String>{"righthand"});
        // Replaces the item of the previous case, so each avatar chooses from a single fresh one.
        m_world.items = {item};
        EXPECT_TRUE(m_controller.HandleState(avatar, 1, nullptr, 2));
        EXPECT_EQ(avatar->GetVariable<int32>(AISTATETARGET), c.stateAfter);
        EXPECT_EQ(avatar->GetVariable<AnimCode>(TARGETANIM), c.targetAfter);
    }
}

// --- the state change for the online peers ----------------------------------------------------

TEST_F(AvatarControllerTest, AStateChangeGoesToTheOtherSideOfAnOnlineGameOnly)
{
    const GameObjectPtr avatar = AddAvatar(0, false, "airport_private", u"airport_private", true);
    // Both messages are expected to carry these same entries although one is sent for state 5 and
    // the other for state 2, so the number before a name is not the state passed in.
    const actortest::Entries entries = {"5 aistatetarget", "0 aistatechange"};
    AvatarController::ReplicateStateChange(avatar, 5);
    EXPECT_TRUE(m_world.sent.empty()) << "single play";
    m_avatarHost.locationService = true;
    AvatarController::ReplicateStateChange(avatar, 5);
    // The first role is switched off before the client role is set, so that each message is the
    // result of one role alone.
    m_avatarHost.locationService = false;
    m_avatarHost.client = true;
    AvatarController::ReplicateStateChange(avatar, 2);
    AvatarController::ReplicateStateChange(GameObjectPtr(), 2);
    ASSERT_EQ(m_world.sent.size(), 2u);
    EXPECT_EQ(m_world.sent[0].id, 19);
    EXPECT_EQ(m_world.sent[1].id, 39);
    for (const actortest::SentMessage& message : m_world.sent)
    {
        EXPECT_EQ(message.objectId, avatar->GetId());
        EXPECT_EQ(message.entries, entries);
    }
}
} // namespace
