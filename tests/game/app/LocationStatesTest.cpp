/*
 * Runs the location states against a small world built by hand and checks what they do to it:
 * which looks scenery takes on, what may be selected, what the camera, the direct actor and the
 * ground do, and which messages are posted or dropped. The fixture owns a Game and supplies
 * helpers that build objects from variables and put them in the shared GameObjectManager. A test
 * sets up its objects and singletons, calls a state's OnEntered or OnLeaving or a style function
 * directly, then reads the result back from the same objects. Because that world lives in
 * singletons, the tests depend on TearDown to empty it, and those that loop over rows clear it
 * between rows when leftovers would matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/objectwindows/RecordingObjectWindowsHost.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/ai/AIController.h"
#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/airline/PortController.h"
#include "game/app/Game.h"
#include "game/app/GameEconomyHost.h"
#include "game/app/GameStates.h"
#include "game/app/LocationStyles.h"
#include "game/app/StateAdAgency.h"
#include "game/app/StateAirport.h"
#include "game/app/StateAirportPrivate.h"
#include "game/app/StateDesignAgency.h"
#include "game/app/StateEmpty.h"
#include "game/app/StateGraveyard.h"
#include "game/app/StateLounge.h"
#include "game/app/StateMeeting.h"
#include "game/app/StateRoom.h"
#include "game/app/StateRunway.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/EconomyHost.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/MissionAccess.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/UserManager.h"

namespace locationstatestest
{
using Texts = std::vector<std::string>;
using Looks = STDvector<String>;

// The Game member is built before SetUp runs and destroyed after TearDown, so it outlives the
// objects and singletons that the tests work with.
class LocationStatesFixture : public testing::Test
{
protected:
    // The index keys are registered before a test adds its first object. A new marker variable
    // that a state looks objects up by belongs in this list too.
    void SetUp() override
    {
        for (HashKey key : {AVATAR, AIRPLANE, STAFF, PORT, AVATARINDIVIDUALSTYLE, PLAYERINDIVIDUALSTYLE,
                            CLIMATEINDIVIDUALSTYLE, BANNERINDIVIDUALSTYLE, CONTINENTINDIVIDUALSTYLE,
                            EVENTINDIVIDUALSTYLE, PLAYERRANKINGSTYLE})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        // Players are numbered 0 to 2 here, so 3 serves below as the first number without a
        // player. A test that needs another count overwrites this one.
        USERMANAGER()->m_iPlayerCount = 3;
        // Four ticks a minute make a game hour 240 ticks, the unit in which the event test counts
        // its times.
        CALENDARLOGIC()->SetTicksPerMinute(4);
        AITIME()->SetCount(0);
    }
    void TearDown() override
    {
        // The order matters: the airports, objects and window accessors are cleared while the
        // singletons still exist, and DestroyAll comes last.
        PortController::Clear();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ClearWindowAccessors();
        SingletonRegistry::DestroyAll();
    }

    // Builds an object and registers it. The callback runs before AddObject, so the variables it
    // adds are already there when the manager takes the object in; variables added to the returned
    // pointer come after that. The id has to be drawn from NextId before adding, since other
    // objects refer to this one by it.
    static GameObjectPtr Add(const char16_t* name, const std::function<void(GameObject&)>& setUp)
    {
        GameObjectPtr object(new GameObject(name, u"test", false));
        setUp(*object);
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    // Set after adding: an object whose standard variables already hold a parent keeps that
    // variable's value on AddVariable.
    static void SetParent(GameObject& o, uint32 id)
    {
        o.AddVariable<uint32>("parentid", id);
        o.GetVariable<uint32>(PARENTID) = id;
    }
    // The name matters beyond identification: the style tests expect it as a look, so scenery
    // styled after the avatar "valdane" shows the look "valdane".
    static GameObjectPtr AddAvatar(const char16_t* name, int32 player)
    {
        return Add(name, [&](GameObject& o) {
            o.AddVariable<bool>("avatar", true);
            o.AddVariable<int32>("playernumber", player);
        });
    }
    // An object of one style kind with its looks, showing "plain".
    static GameObjectPtr AddStyled(const char* marker, const Looks& looks)
    {
        return Add(u"styled", [&](GameObject& o) {
            o.AddVariable<bool>(marker, true);
            o.AddVariable<Looks>("graphicarray", looks);
            o.AddVariable<String>("morphstate", "plain");
        });
    }
    // Returns a copy of the look now shown, so a value read before a style call does not change
    // with it.
    static String Morph(const GameObjectPtr& object) { return object->GetVariable<String>(MORPHSTATE); }

    Game game;
};

// --- looks ---------------------------------------------------------------------------------

TEST_F(LocationStatesFixture, AStyleChangesOnlyObjectsThatHaveTheLook)
{
    // The first three fields are the input: the looks the object has, the one it shows and the
    // style asked for. Then come the look expected afterwards and the expected return value of
    // ApplyStyle.
    struct Row
    {
        Looks looks;
        const char* morph;
        const char* style;
        const char* shown;
        bool changed;
    };
    // The return value tells whether a look really changed, not whether the style exists: asking
    // for "gold" on an object that already shows "gold" gives false, although the look is in its
    // list.
    const Row rows[] = {
        {{"plain", "gold"}, "plain", "gold", "gold", true},
        {{"plain", "gold"}, "plain", "silver", "plain", false}, // a look it lacks is kept
        {{"plain", "gold"}, "gold", "gold", "gold", false},
        {{"plain", "gold"}, "", "", "", false},                 // empty style, even on an empty look
        {{"plain", "Gold"}, "plain", "gold", "plain", false},   // looks match case-sensitively
        {{}, "plain", "gold", "plain", false},
    };
    for (const Row& row : rows)
    {
        GameObjectPtr object = AddStyled("avatarindividualstyle", row.looks);
        // Replaces the "plain" that AddStyled put there with the row's starting look, which may be
        // empty.
        object->GetVariable<String>(MORPHSTATE) = row.morph;
        EXPECT_EQ(ApplyStyle(row.style, AVATARINDIVIDUALSTYLE), row.changed) << row.style;
        EXPECT_EQ(Morph(object), row.shown) << row.style;
        // ApplyStyle finds its objects through the manager, so an object left from an earlier row
        // could answer for the next one and spoil its return value.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

TEST_F(LocationStatesFixture, TheAvatarOwnerAndHomeAirportGiveTheirLooks)
{
    GameObjectPtr boss = AddAvatar(u"valdane", 0);
    // Written in capitals on purpose: the airport below is named "fra", so the lookup of the home
    // airport has to ignore case.
    boss->AddVariable<String>("homeportname", "FRA");
    AddAvatar(u"rival", 1);
    Add(u"fra", [](GameObject& o) {
        o.AddVariable<bool>("port", true);
        o.AddVariable<String>("climate", "temperate");
        o.AddVariable<String>("banner", "eagle");
        o.AddVariable<String>("continentname", "Europe");
    });
    // The list holds "europe" while the airport's continent is "Europe". As looks match
    // case-sensitively, the continent name has to be lowered before it is applied, or the
    // continent object would stay "plain".
    const Looks looks = {"plain", "valdane", "rival", "temperate", "tropic", "eagle", "europe"};
    GameObjectPtr avatarStyled = AddStyled("avatarindividualstyle", looks);
    GameObjectPtr owned = AddStyled("playerindividualstyle", looks);
    // The number picks the avatar with that playernumber: 1 leads to "rival", not to the boss
    // whose location is being styled.
    owned->AddVariable<uint32>("playerowned", 1);
    GameObjectPtr unowned = AddStyled("playerindividualstyle", looks);
    unowned->AddVariable<uint32>("playerowned", 3); // no such player
    GameObjectPtr climate = AddStyled("climateindividualstyle", looks);
    GameObjectPtr banner = AddStyled("bannerindividualstyle", looks);
    GameObjectPtr continent = AddStyled("continentindividualstyle", looks);

    // One call styles all the kinds at once. The objects share the same list of looks, so a kind
    // that took its style from the wrong source would show a wrong look instead of staying
    // "plain".
    ApplyLocationStyles(boss);
    EXPECT_EQ(Morph(avatarStyled), "valdane");
    EXPECT_EQ(Morph(owned), "rival");
    EXPECT_EQ(Morph(unowned), "plain");
    EXPECT_EQ(Morph(climate), "temperate");
    EXPECT_EQ(Morph(banner), "eagle");
    EXPECT_EQ(Morph(continent), "europe");

    // An unknown home airport has no climate and changes nothing; no home airport is tropic.
    climate->GetVariable<String>(MORPHSTATE) = "plain";
    boss->GetVariable<String>(HOMEPORTNAME) = "nowhere";
    ApplyLocationStyles(boss);
    EXPECT_EQ(Morph(climate), "plain");
    // The climate still shows "plain" from the step before, so "tropic" can come only from this
    // call without an avatar.
    ApplyLocationStyles(GameObjectPtr());
    EXPECT_EQ(Morph(climate), "tropic");
}

TEST_F(LocationStatesFixture, TheEventLookLastsAGameHourThenTheHomeAirportsLatestEvent)
{
    // 60 minutes of 4 ticks are 240 ticks, which must agree with SetTicksPerMinute in SetUp. Thus
    // 10 * kHour is tick 2400, ten o'clock when counted from tick 0.
    constexpr int64 kHour = 60 * 4; // ticks per game minute are 4 here
    struct Row
    {
        Looks portEvents;
        const char* afterTheHour;
    };
    // The last entry of the airport's list is the latest event: "strike", "fog" gives "fog". An
    // empty list falls back to "default".
    for (const Row& row : {Row{{"strike", "fog"}, "fog"}, Row{{}, "default"}})
    {
        GameObjectPtr boss = AddAvatar(u"valdane", 0);
        boss->AddVariable<String>("homeportname", "fra");
        boss->AddVariable<String>("lasteventname", "default");
        boss->AddVariable<int64>("lasteventtime", 0);
        Add(u"fra", [&](GameObject& o) {
            o.AddVariable<bool>("port", true);
            o.AddVariable<Looks>("porteventlist", row.portEvents);
        });
        // The sign has both "fog" and "default" among its looks, because a style missing from the
        // list would leave "storm" showing and hide which event was chosen.
        GameObjectPtr sign = AddStyled("eventindividualstyle", {"default", "storm", "fog"});

        AITIME()->SetCount(10 * kHour); // 10:00: the airport's event starts
        // Besides changing the sign, this stamps the boss's lasteventtime with the current tick,
        // 2400. The later calls measure the age of the event from that stamp.
        ApplyEventStyle("storm");
        EXPECT_EQ(Morph(sign), "storm");
        EXPECT_EQ(boss->GetVariable<int64>(LASTEVENTTIME), 10 * kHour);

        // Tick 2580 is 180 ticks after the stamp, less than the 240 of an hour, so the styles
        // applied on entering must leave the event alone.
        AITIME()->SetCount(10 * kHour + 45 * 4); // 10:45: entering a room keeps it
        ApplyLocationStyles(boss);
        EXPECT_EQ(Morph(sign), "storm");

        // Tick 2760 is 360 ticks after the stamp, so the hour is over and the airport's own list
        // decides.
        AITIME()->SetCount(11 * kHour + 30 * 4); // 11:30
        ApplyLocationStyles(boss);
        EXPECT_EQ(Morph(sign), row.afterTheHour);
        EXPECT_EQ(boss->GetVariable<String>(LASTEVENTNAME), row.afterTheHour);
        // The replacement is stamped as well, with 2760, so name and time on the boss keep
        // describing the same event.
        EXPECT_EQ(boss->GetVariable<int64>(LASTEVENTTIME), 11 * kHour + 30 * 4);

        // Both are cleared, because the next row adds another avatar for player 0 and another
        // airport named "fra" with a different event list.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        PortController::Clear();
    }
}

TEST_F(LocationStatesFixture, RankingPlacesShowTheirAirlinesBossAndPlacesBeyondThePlayersKeepTheirLook)
{
    // The richest player is the last one, so the ranking cannot pass by following player numbers:
    // 900 puts player 2, "third", on place 0.
    const int64 deposits[] = {100, 50, 900};
    const char16_t* names[] = {u"first", u"second", u"third"};
    for (int32 player = 0; player < 3; ++player)
        AddAvatar(names[player], player)->AddVariable<STDvector<int64>>("deposit", STDvector<int64>(1, deposits[player]));
    // The ranking reads the deposits through the balance.
    EconomyHost::Install(GetGameEconomyHost());
    GameObjectPtr leader = AddStyled("playerrankingstyle", {"plain", "first", "second", "third"});
    leader->AddVariable<uint32>("playerrank", 0);
    // Places count from 0, so rank 3 is the fourth place, one more than the three players can
    // fill.
    GameObjectPtr fourth = AddStyled("playerrankingstyle", {"plain", "first", "second", "third"});
    fourth->AddVariable<uint32>("playerrank", 3);

    // No avatar is passed: the ranking depends on the players' balances and not on whose location
    // is entered.
    ApplyLocationStyles(GameObjectPtr());
    EXPECT_EQ(Morph(leader), "third");
    EXPECT_EQ(Morph(fourth), "plain");
    // The host is uninstalled by hand, since TearDown does not do it. The checks above are
    // EXPECTs, which do not leave the test on failure, so this line is still reached.
    EconomyHost::Install(nullptr);
}

// --- rooms and airports ----------------------------------------------------------------------

TEST_F(LocationStatesFixture, ThePersonnelOfficeReportsMissingCrewOnce)
{
    AddAvatar(u"valdane", 0);
    // The advisor belongs to player 0 and its kind, "advisor_personnel", is the name that the
    // office's message carries as its reporter.
    Add(u"advisor", [](GameObject& o) {
        o.AddVariable<bool>("staff", true);
        o.AddVariable<int32>("playernumber", 0);
        o.AddVariable<String>("kind", "advisor_personnel");
    });
    // The pilot list stays empty, so the minimum number of pilots is also the number missing. The
    // stewards' list is given per airplane to allow a surplus.
    auto addAirplane = [&](int32 player, int32 pilots, int32 stewards, STDvector<uint32> stewardIds) {
        return Add(u"plane", [&](GameObject& o) {
            o.AddVariable<bool>("airplane", true);
            o.AddVariable<int32>("playernumber", player);
            o.AddVariable<int32>("minnumpilot", pilots);
            o.AddVariable<int32>("minnumsteward", stewards);
            o.AddVariable<STDvector<uint32>>("pilotidlist", STDvector<uint32>());
            o.AddVariable<STDvector<uint32>>("stewardidlist", stewardIds);
        });
    };
    GameObjectPtr own = addAirplane(0, 2, 1, {77, 78}); // two pilots missing, one steward too many
    addAirplane(1, 5, 5, {});                            // a rival's airplane does not count
    // A message from someone else, which the office must not remove when it deals with its own. It
    // is one of the two messages counted below.
    MESSAGESYSTEM()->AddMessage(u"manager", u"endofday");
    StateRoom* room = STATEROOM();
    room->SetLocation(u"personneloffice");

    room->OnEntered("airport", true);
    room->OnEntered("airport", true);
    // A reference and not a copy: the later size checks read the message system's current list
    // through it.
    const auto& messages = MESSAGESYSTEM()->GetMessages();
    // An ASSERT, because front() on an empty list would be undefined. Two entering calls leave one
    // report beside the manager's message, and the report stands first although it was posted
    // later.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages.front().m_sLabel, u"advisor_personnel_not_enough_employees");
    EXPECT_EQ(messages.front().m_sReporter, u"advisor_personnel");
    // The parameters are missing pilots, then missing stewards. 2 needed and 0 hired give "2"; 1
    // needed and 2 hired would be -1 but is reported as "0", so a surplus never shows as a
    // negative number.
    EXPECT_EQ(messages.front().m_Parameters, (WStringList{u"2", u"0"}));

    // With the crew complete, the office posts nothing and keeps what is there.
    own->GetVariable<int32>(MINNUMPILOT) = 0;
    room->OnEntered("airport", true);
    EXPECT_EQ(messages.size(), 2u);

    // Another room stays silent.
    own->GetVariable<int32>(MINNUMPILOT) = 4;
    // Takes the report away so that the count can show a new one. Four pilots are missing now, so
    // only the change of room keeps the list at the manager's single message.
    MESSAGESYSTEM()->RemoveMessagesOfReporter(u"advisor_personnel");
    room->SetLocation(u"office");
    room->OnEntered("airport", true);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(LocationStatesFixture, EachStateChoosesWhatMayBeSelected)
{
    // The order ties three things together: a kind is the index into flags and into each row's
    // accepts. A new kind needs an entry in the same place in all of them.
    enum Kind { kQuestHolder, kPassenger, kPortal, kAirplane, kPlain };
    const char* const flags[] = {"questholder", "passenger", "portal", "airplane", nullptr};
    struct Row
    {
        ApplicationState* state;
        bool developer;
        bool accepts[5];
    };
    // The airport appears twice because its answer depends on the developer flag, which makes
    // passengers selectable there. The columns follow Kind: quest holder, passenger, portal,
    // airplane, plain.
    const Row rows[] = {
        {STATEROOM(), false, {true, true, false, true, false}},
        {STATEGRAVEYARD(), false, {true, false, false, true, false}},
        {STATEADAGENCY(), false, {true, false, false, true, false}},
        {STATEEMPTY(), false, {true, true, true, true, true}},
        {STATEAIRPORT(), false, {true, false, false, true, false}},
        {STATEAIRPORT(), true, {true, true, false, true, false}},
        {STATEAIRPORTPRIVATE(), false, {true, true, true, true, false}},
        {STATELOUNGE(), false, {true, true, true, true, false}},
        {STATERUNWAY(), false, {true, false, false, false, false}},
        {STATEMEETING(), false, {true, true, false, true, false}},
    };
    for (const Row& row : rows)
    {
        // Written for each row, so the developer flag of one row does not carry over to the next.
        game.m_uSpecialFlags = row.developer ? static_cast<uint32>(kFlagGameDeveloper) : 0u;
        for (int kind = kQuestHolder; kind <= kPlain; ++kind)
        {
            // The object is never handed to the manager and has no parent; its single flag has to
            // be enough for the answer. The plain kind has no flag at all.
            GameObjectPtr object(new GameObject(u"thing", u"test", false));
            if (flags[kind])
                object->AddVariable<bool>(flags[kind], true);
            EXPECT_EQ(row.state->IsObjectSelectable(object), row.accepts[kind])
                << row.state->GetName() << " " << kind << " developer " << row.developer;
        }
    }
    EXPECT_FALSE(STATEROOM()->IsObjectSelectable(GameObjectPtr()));
}

TEST_F(LocationStatesFixture, ADoorHandleSelectsTheDoorAndAnAirplanePartItsAirplaneInTheAgency)
{
    GameObjectPtr door = Add(u"door", [](GameObject& o) { o.AddVariable<bool>("portal", true); });
    GameObjectPtr handle = Add(u"handle", [&](GameObject& o) { SetParent(o, door->GetId()); });
    // The handle carries no portal flag of its own. The question has to be put to its parent
    // through IsParentSelectable, which judges the object it is given and so refuses the handle
    // but takes the door.
    EXPECT_FALSE(STATEROOM()->IsObjectSelectable(handle));
    EXPECT_FALSE(STATEROOM()->IsParentSelectable(handle));
    EXPECT_TRUE(STATEROOM()->IsParentSelectable(door));
    EXPECT_FALSE(STATEAIRPORT()->IsParentSelectable(door));

    GameObjectPtr airplane = Add(u"plane", [](GameObject& o) { o.AddVariable<bool>("airplane", true); });
    GameObjectPtr wing = Add(u"wing", [&](GameObject& o) { SetParent(o, airplane->GetId()); });
    // The flap is two steps below the airplane, flap to wing to airplane, so looking at the direct
    // parent alone would not find it.
    GameObjectPtr flap = Add(u"flap", [&](GameObject& o) { SetParent(o, wing->GetId()); });
    EXPECT_TRUE(STATEDESIGNAGENCY()->IsObjectSelectable(flap));
    EXPECT_FALSE(STATEROOM()->IsObjectSelectable(flap));

    // Damaged data: a ring of parents ends the walk.
    GameObjectPtr a = Add(u"a", [](GameObject& o) { SetParent(o, 0); });
    GameObjectPtr b = Add(u"b", [&](GameObject& o) { SetParent(o, a->GetId()); });
    // The ring can be closed only now, because b's id did not exist when a was added. The parents
    // now run b, a, b and so on; a walk without an end condition would hang the test here.
    a->GetVariable<uint32>(PARENTID) = b->GetId();
    EXPECT_FALSE(STATEADAGENCY()->IsObjectSelectable(b));
}

TEST_F(LocationStatesFixture, ASecondAgencyAirplanePutsTheFirstBack)
{
    // The airplanes start inactive and with no interactor, so each value checked later must have
    // been set by the agency.
    auto addAirplane = [&](const char16_t* name) {
        return Add(name, [](GameObject& o) {
            o.AddVariable<bool>("airplane", true);
            o.AddVariable<bool>("actor", true);
            o.AddVariable<bool>("active", false);
            o.AddVariable<uint32>("interactorid", 0);
            o.AddVariable<String>("interactornodename", "");
        });
    };
    // Not read again, but it has to stay alive while the airplanes are shown, as showing one also
    // selects it.
    objectwindowstest::RecordingObjectWindowsHost selecting;
    GameObjectPtr first = addAirplane(u"first");
    GameObjectPtr second = addAirplane(u"second");
    // Built without Add, which would give it the template "test". The airplanes are attached to
    // this object, so its id is the one expected as their interactor.
    GameObjectPtr stand(new GameObject(u"designeragency", u"location\\designeragency", false));
    stand->SetId(GameObjectManager::GetInstance()->NextId());
    GameObjectManager::GetInstance()->AddObject(stand);
    StateDesignAgency* agency = STATEDESIGNAGENCY();
    agency->OnEntered("airport", true);

    agency->ShowAgencyAirplane(first->GetId());
    EXPECT_TRUE(first->GetBoolVariable(ACTIVE));
    EXPECT_EQ(first->GetVariable<uint32>(INTERACTORID), stand->GetId());
    EXPECT_EQ(first->GetVariable<String>(INTERACTORNODENAME), "plane");

    // The first lets go of the stand, the second takes it and is selected.
    agency->ShowAgencyAirplane(second->GetId());
    EXPECT_FALSE(first->GetBoolVariable(ACTIVE));
    EXPECT_EQ(first->GetVariable<uint32>(INTERACTORID), 0u);
    EXPECT_TRUE(second->GetBoolVariable(ACTIVE));
    EXPECT_EQ(second->GetVariable<uint32>(INTERACTORID), stand->GetId());
    EXPECT_EQ(second->GetVariable<String>(INTERACTORNODENAME), "plane");
    EXPECT_EQ(agency->m_uAgencyAirplaneId, second->GetId());
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, second->GetId());

    // An unknown id shows nothing; leaving puts the shown airplane away.
    agency->ShowAgencyAirplane(second->GetId() + 100);
    EXPECT_EQ(agency->m_uAgencyAirplaneId, 0u);
    EXPECT_FALSE(second->GetBoolVariable(ACTIVE));
    // Shown again so that leaving has an airplane to put away; the unknown id has just emptied the
    // stand.
    agency->ShowAgencyAirplane(first->GetId());
    agency->OnLeaving("airport");
    EXPECT_EQ(agency->m_uAgencyAirplaneId, 0u);
    EXPECT_FALSE(first->GetBoolVariable(ACTIVE));
}

TEST_F(LocationStatesFixture, TheDirectActorAndTheGroundFollowTheState)
{
    // The test keeps the raw pointer to read the enabled flag after the controller has been
    // registered under "directactor". It does not delete the controller itself.
    AIController* control = new AIController();
    AISYSTEM()->AddController("directactor", control);
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    struct Row
    {
        LocationState* state;
        bool actorInside;
        bool groundInside;
    };
    // The expected values hold between entering and leaving. The runway is the one state that
    // splits them: it draws the ground but holds the direct actor.
    const Row rows[] = {
        {STATEROOM(), false, false},          {STATEADAGENCY(), false, false}, {STATEDESIGNAGENCY(), false, false},
        {STATEEMPTY(), false, false},         {STATEGRAVEYARD(), false, false}, {STATEMEETING(), false, false},
        {STATERUNWAY(), false, true},         {STATEAIRPORT(), true, true},     {STATEAIRPORTPRIVATE(), true, true},
        {STATELOUNGE(), true, true},
    };
    for (const Row& row : rows)
    {
        // Both start switched on, so a false after entering is the state's doing. Leaving must
        // bring both back to true, whichever state it was.
        control->SetEnabled(true);
        graphics->m_bDrawGround = true;
        row.state->OnEntered("worldmap", true);
        EXPECT_EQ(control->IsEnabled(), row.actorInside) << row.state->GetName();
        EXPECT_EQ(graphics->m_bDrawGround, row.groundInside) << row.state->GetName();
        row.state->OnLeaving("worldmap");
        EXPECT_TRUE(control->IsEnabled()) << row.state->GetName();
        EXPECT_TRUE(graphics->m_bDrawGround) << row.state->GetName();
    }
}

// Without a way-guide object the avatar guides itself.
TEST_F(LocationStatesFixture, TheAirportCameraFollowsTheAvatarsWayGuideAndLooksAtTheAvatar)
{
    GameObjectPtr boss = AddAvatar(u"valdane", 0);
    // The ids start at 0 and the look-at node at "head", so that both the linking to the avatar
    // and the clearing of the node show up as changes.
    GameObjectPtr camera = Add(u"master", [](GameObject& o) {
        o.AddVariable<uint32>("interactorid", 0u);
        o.AddVariable<int32>("interactordiff", 0);
        o.AddVariable<uint32>("lookatid", 0u);
        o.AddVariable<String>("lookatnode", String("head"));
    });
    CAMERASYSTEM()->SetMaster(camera->GetId());
    STATEAIRPORT()->OnEntered("worldmap", true);
    EXPECT_EQ(camera->GetVariable<uint32>(INTERACTORID), boss->GetId());
    EXPECT_EQ(camera->GetVariable<uint32>(LOOKATID), boss->GetId());
    EXPECT_EQ(camera->GetVariable<String>(LOOKATNODE), "");
    // The master is given back before TearDown removes the camera object, so the camera system
    // does not keep the id of an object that is gone.
    CAMERASYSTEM()->SetMaster(0);
}

// --- the meeting room ------------------------------------------------------------------------

TEST_F(LocationStatesFixture, TheMeetingDialogGoesOnByItselfEvery525Runs)
{
    // Set by hand, as no dialog layout is loaded in this test.
    GUIMULTIPLECHOICEDIALOG()->m_bInitialised = true;
    StateMeeting* meeting = STATEMEETING();
    meeting->OnEntered("worldmap", true);
    meeting->OnEntered("worldmap", true); // registers the handler once
    EXPECT_TRUE(meeting->m_bHandlerRegistered);
    EventData tick;
    tick.type = evtTimer;
    // Posts and delivers one event at a time, so the count given is exactly the number of timer
    // events that the handler sees.
    auto runTimerEvents = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            EVENTSYSTEM()->PostEvent(tick);
            EVENTSYSTEM()->Update(-1.0f); // the queue only, no timer events of its own
        }
    };
    // 2624 events are one short of the dialog's step and the next one completes it. 2625 is 5 x
    // 525, which fits a handler that runs at every fifth timer event and goes on at its 525th run.
    runTimerEvents(2624);
    EXPECT_EQ(GUIMULTIPLECHOICEDIALOG()->m_uContinueCount, 0u);
    runTimerEvents(1);
    EXPECT_EQ(GUIMULTIPLECHOICEDIALOG()->m_uContinueCount, 1u);
    // A second full stretch gives a second step, so the counting starts again after the first.
    runTimerEvents(2625);
    EXPECT_EQ(GUIMULTIPLECHOICEDIALOG()->m_uContinueCount, 2u);

    meeting->OnLeaving("worldmap");
    EXPECT_FALSE(meeting->m_bHandlerRegistered);
    // As many events as a step takes, now without effect, which shows that the handler is really
    // gone and not just marked so.
    runTimerEvents(2625);
    EXPECT_EQ(GUIMULTIPLECHOICEDIALOG()->m_uContinueCount, 2u);
}

TEST_F(LocationStatesFixture, OnlyAManagersMessageOtherThanInsolvencyIsAReport)
{
    struct Row
    {
        std::vector<std::pair<const char*, const char*>> messages; // reporter, label
        bool report;
    };
    // Reporter and label are compared whole and with case: "Manager" is not the manager, and
    // "insolventnpcs" is not one of the two excluded labels, so it counts as a report. One
    // qualifying message is enough, whatever stands beside it.
    const Row rows[] = {
        {{}, false},
        {{{"manager", "insolvent"}, {"manager", "insolventnpc"}}, false},
        {{{"manager", "insolvent"}, {"manager", "endofday"}}, true},
        {{{"reporter", "endofday"}, {"Manager", "endofday"}, {"manager", "insolventnpcs"}}, true},
        {{{"reporter", "endofday"}, {"Manager", "endofday"}}, false},
    };
    StateMeeting* meeting = STATEMEETING();
    for (const Row& row : rows)
    {
        for (auto [reporter, label] : row.messages)
            MESSAGESYSTEM()->AddMessage(ToWide(reporter), ToWide(label));
        meeting->OnEntered("worldmap", true);
        EXPECT_EQ(meeting->IsReportRunning(), row.report) << row.messages.size();
        meeting->OnLeaving("worldmap");
        EXPECT_FALSE(meeting->IsReportRunning());
        // Removal goes by the exact reporter, so "Manager" needs a call of its own. A message left
        // behind could decide the next row.
        MESSAGESYSTEM()->RemoveMessagesOfReporter(u"manager");
        MESSAGESYSTEM()->RemoveMessagesOfReporter(u"Manager");
        MESSAGESYSTEM()->RemoveMessagesOfReporter(u"reporter");
    }
}

TEST_F(LocationStatesFixture, LeavingTheMeetingSettlesTheMissionAndTakesBankruptBossesOut)
{
    // These are static members that outlive a test, so their starting values are set here instead
    // of being assumed.
    MissionAccess::s_bMissionStarted = false;
    MissionAccess::s_sCurrentBriefing = u"mission1_briefing";
    // Raised from the fixture's 3 so that the pass over the players also meets numbers without an
    // avatar, at the end and, with player 1, in the middle.
    USERMANAGER()->m_iPlayerCount = 4; // player 3 has no avatar
    GameObjectPtr boss = AddAvatar(u"valdane", 0);
    GameObjectPtr rival = AddAvatar(u"rival", 2);
    // The bankrupt mark sets the rival apart from the boss. The variables after it hold values
    // that leaving has to reset.
    rival->AddVariable<bool>("bankrupt", true);
    rival->AddVariable<bool>("npc", true);
    rival->AddVariable<String>("appstate", "airport");
    rival->AddVariable<WString>("applocation", u"airport_public");
    MESSAGESYSTEM()->AddMessage(u"manager", u"endofday");
    MESSAGESYSTEM()->AddMessage(u"reporter", u"sabotage");
    MESSAGESYSTEM()->AddMessage(u"manager", u"unattractive_service");
    // Filled by hand as if the dialog had shown these two messages. Leaving drops messages by
    // these labels, whoever reported them, so "unattractive_service" is the one that stays.
    GUIMULTIPLECHOICEDIALOG()->m_ShownLabels = {"endofday", "sabotage"};

    StateMeeting* meeting = STATEMEETING();
    meeting->OnEntered("worldmap", true);
    meeting->OnLeaving("worldmap");

    EXPECT_TRUE(MissionAccess::s_bMissionStarted);
    EXPECT_EQ(MissionAccess::s_sCurrentBriefing, u"meetingstandard");
    EXPECT_FALSE(rival->GetVariable<bool>(NPC));
    EXPECT_EQ(rival->GetVariable<String>(APPSTATE), "");
    EXPECT_EQ(rival->GetVariable<WString>(APPLOCATION), u"");
    // The boss is not bankrupt and must be left untouched, to the point that the variable is not
    // even added.
    EXPECT_FALSE(boss->HasVariable<String>(APPSTATE));
    ASSERT_EQ(MESSAGESYSTEM()->GetMessages().size(), 1u);
    EXPECT_EQ(MESSAGESYSTEM()->GetMessages().front().m_sLabel, u"unattractive_service");
}
} // namespace locationstatestest
