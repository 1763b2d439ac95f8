/*
 * Checks the game's application states and the state machine that switches them: registration, the
 * hooks before and after a change, and what entering and leaving a state does. Many tests drive
 * Game through SetStateAndLocation or SetNextState followed by an Update; others call
 * OnStateEnter, OnStateLeave, AllowStateChange or OnStateChanged directly, so one hook runs
 * without the rest. Results are read from singletons, from recording windows and from captured log
 * texts, whose order stands for the order of the steps. No location file, replay file or user
 * profile is provided, so several expected sequences contain "Could not" records and must still
 * run to their end. Singletons, static members and file globals outlive a single statement or row,
 * which is why tests reset them by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../base/application/TestApplication.h"

#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AIController.h"
#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "game/airline/AppAI.h"
#include "game/app/Game.h"
#include "game/app/GameObjectWindowsHost.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/objectwindows/ObjectWindowsHost.h"
#include "game/app/GameStateNames.h"
#include "game/app/GameObjectsHost.h"
#include "game/app/GameStates.h"
#include "game/app/GameUsersHost.h"
#include "game/users/UsersHost.h"
#include "game/app/StateAirport.h"
#include "game/app/StateAirportPrivate.h"
#include "game/app/StateCabinViewer.h"
#include "game/app/StateLoadGame.h"
#include "game/app/StateLounge.h"
#include "game/app/StateMainMenu.h"
#include "game/app/StateMeeting.h"
#include "game/app/StateReplay.h"
#include "game/app/StateRunway.h"
#include "game/app/StateStressTest.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/frontend/MissionAccess.h"
#include "game/hud/GuiFrontMenuInventory.h"
#include "game/hud/GuiNotice.h"
#include "../hud/HudWindowsForTests.h"
#include "game/objectives/ActorChangeLocation.h"
#include "game/objects/ObjectsHost.h"
#include "game/users/RecordSystem.h"
#include "game/users/UserManager.h"
#include "support/QuestEventRecorder.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "base/graphics/CameraSystemImpl.h"

namespace statetest
{
using apptest::RecordCapture;
using Texts = std::vector<std::string>;

namespace
{
// The records of the state sequences, without the rest of the log.
Texts SequenceRecords()
{
    // Matching is case sensitive: "USERMANAGER" and "UserManager::" are separate entries because
    // both spellings occur in the records. A new log text containing one of these parts will show
    // up in the exact sequences compared below.
    static const char* const kParts[] = {"LOCATIONSTATE", "USERMANAGER", "UserManager::", "Could not", "GRAPHICSYSTEM",
                                         "Opening Mainmenu", "Opend all"};
    Texts out;
    for (const std::string& text : RecordCapture::Texts())
        for (const char* part : kParts)
            if (text.find(part) != std::string::npos)
            {
                out.push_back(text);
                // One match is enough; without the break a record containing two of the parts
                // would be listed twice and the sequence comparisons would fail.
                break;
            }
    return out;
}

// Gives each test its own Game with the states registered and a GUI that has a load bar. The
// singletons the states work on are destroyed after each test, so changes made to them do not
// reach the next one.
class StateFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        GUIMANAGER()->Initialize(nullptr, 800, 600, u"Verdana");
        // Called for its effect, the result is dropped: location states look for the load bar
        // while entering, and without one the program is told to quit, as the test that clears the
        // GUI manager shows.
        GUIMANAGER()->GetLoadBar();
        game.AddApplicationStates();
        // A static member, so SingletonRegistry::DestroyAll does not reset it; a briefing set by
        // an earlier test would otherwise still be there.
        MissionAccess::s_sCurrentBriefing = u"meetingstandard";
    }
    // Runs after the test body's locals are gone but before the members game and layout are
    // destroyed, so their destructors run when the singletons have already been destroyed.
    void TearDown() override
    {
        // Drops the accessor functions that tests registered under names such as "GuiInventory",
        // so no later lookup reaches a window of a finished test.
        ClearWindowAccessors();
        SingletonRegistry::DestroyAll();
    }

    Game game;
    apptest::LoadScreenLayout layout;
};

// A window that only records its opening and closing.
class RecordingWindow final : public GuiAppContainer
{
public:
    // Built on a null GUI container: the window has no controls, and the overrides below touch
    // nothing but the counters.
    RecordingWindow() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"recording") {}
    bool BuildControls() override { return true; }
    // Counts instead of setting a flag, so a test can reset the number between rows and tell one
    // opening from several.
    void Open() override { ++m_iOpened; }
    void Close() override { ++m_iClosed; }
    int m_iOpened = 0;
    int m_iClosed = 0;
};
// Accessors are plain functions without arguments, so the window has to reach them through a
// global. The test owns the window on its stack and sets the pointer back to null before it ends.
RecordingWindow* g_pGallery = nullptr;
GuiAppContainer* GalleryAccessor()
{
    return g_pGallery;
}
RecordingWindow* g_pInventory = nullptr;
GuiAppContainer* InventoryAccessor()
{
    return g_pInventory;
}
RecordingWindow* g_pRadarMap = nullptr;
GuiAppContainer* RadarMapAccessor()
{
    return g_pRadarMap;
}

Texts g_places;
// Callback for the quest event recorder. The cast is unchecked, so it may be registered for
// kObjActorChangeLocation alone.
void RecordPlaces(const Objective& event)
{
    const auto& change = static_cast<const ActorChangeLocation&>(event);
    // Target first, then source: going from "client" to "lounge" gives {"lounge", "client"}.
    g_places = {ToNarrow(change.m_sTargetLocation).c_str(), ToNarrow(change.m_sSourceLocation).c_str()};
}
} // namespace

// Walks the registered states and the table side by side, so both the names and their order are
// fixed. A new state needs its row at the same position.
TEST_F(StateFixture, TheTwentyEightStatesRegisterInOrderWithTheirLocations)
{
    struct Row
    {
        const char* name;
        // Null and empty differ: an empty string is a location state that starts without a
        // location name, as with "room", while null demands that the cast to LocationState fails.
        const char16_t* location; // null: not a location state
    };
    const Row rows[] = {
        {"newgame", u"avatar"},
        {"loadgame", u"avatar"},
        {"mainmenu", u"mainmenu"},
        {"replay", nullptr},
        {"login", u"mainmenu"},
        {"outdoor", u""},
        {"locationservice", nullptr},
        {"client", nullptr},
        {"debug", nullptr},
        {"dseditor", nullptr},
        {"perftest", nullptr},
        {"ombrix3test", u""},
        {"stresstest", u"mainmenu"},
        {"airport", u"airport_public"},
        {"airport_private", u"airport_private"},
        {"room", u""},
        {"worldmap", u"worldmap"},
        {"airplaneeditor", u"airplaneconfigurator"},
        {"cabineditor", u"cabineditor"},
        {"cabinviewer", u"cabineditor"},
        {"lounge", u"lounge"},
        {"empty", u"empty"},
        {"runway", u"runway"},
        {"meeting", u""},
        {"adagency", u"adagency"},
        {"graveyard", u"graveyard"},
        {"designeragency", u"designeragency"},
        {"airplanevisualisation", u"airplanevisualisation"},
    };
    const STDvector<ApplicationState*> states = GetGameStates();
    // Must stop the test on a mismatch, because the loop uses the index of one list to read the
    // other.
    ASSERT_EQ(states.size(), std::size(rows));
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        const Row& row = rows[i];
        ASSERT_NE(states[i], nullptr) << row.name;
        EXPECT_EQ(states[i]->GetName(), row.name) << i;
        EXPECT_EQ(game.GetState(row.name), states[i]) << row.name;
        const auto* location = dynamic_cast<const LocationState*>(states[i]);
        EXPECT_EQ(location != nullptr, row.location != nullptr) << row.name;
        if (location && row.location)
        {
            EXPECT_EQ(location->GetLocationName(), WString(row.location)) << row.name;
        }
    }
    // One object each for the run, whoever asks.
    EXPECT_EQ(GetGameStates(), states);
    // Index 2 is the "mainmenu" row of the table; inserting a state before it shifts this number
    // too.
    EXPECT_EQ(static_cast<ApplicationState*>(STATEMAINMENU()), states[2]);
    // The derived states are their bases' kinds.
    EXPECT_NE(dynamic_cast<StateMainMenu*>(game.GetState("stresstest")), nullptr);
    EXPECT_NE(dynamic_cast<StateAirport*>(game.GetState("airport_private")), nullptr);
    EXPECT_NE(dynamic_cast<StateAirport*>(game.GetState("lounge")), nullptr);
    EXPECT_NE(dynamic_cast<StateCabinEditor*>(game.GetState("cabinviewer")), nullptr);
    EXPECT_NE(dynamic_cast<StateRoom*>(game.GetState("meeting")), nullptr);
    // The counterpart to the casts above: an airport is not a room, although both names belong to
    // the airport name set.
    EXPECT_EQ(dynamic_cast<StateRoom*>(game.GetState("airport")), nullptr);
}

// Needs no fixture, since the three functions take just a name and no game has to exist.
TEST(GameStateNames, TheThreeNameSets)
{
    struct Row
    {
        const char* name;
        bool game, worldMap, airport;
    };
    // The sets overlap: "room" is in all three, "runway" in the game set alone. "stabling" counts
    // as a game state name though it is not among the registered states, and "Room" shows that
    // case matters.
    for (const Row& row : {Row{"worldmap", true, true, false}, Row{"room", true, true, true},
                           Row{"airport", true, false, true}, Row{"empty", true, false, true},
                           Row{"airplanevisualisation", true, false, true}, Row{"graveyard", true, true, false},
                           Row{"runway", true, false, false}, Row{"stabling", true, false, false},
                           Row{"mainmenu", false, false, false}, Row{"newgame", false, false, false},
                           Row{"dseditor", false, false, false}, Row{"Room", false, false, false},
                           Row{"", false, false, false}})
    {
        EXPECT_EQ(IsGameStateName(row.name), row.game) << row.name;
        EXPECT_EQ(IsWorldMapStateName(row.name), row.worldMap) << row.name;
        EXPECT_EQ(IsAirportStateName(row.name), row.airport) << row.name;
    }
}

// A portal the player may use takes the game to its target state and location through the
// game's own answer to the selection's host.
TEST_F(StateFixture, APortalTakesTheGameToItsTarget)
{
    // Portal use goes through the installed host, so the game's own host must be in place before
    // UsePortal can change the requested state.
    ObjectWindowsHost::Install(GetGameObjectWindowsHost());
    GameObjectPtr portal(GameObject::New(u"door", u"special", false));
    portal->SetId(GameObjectManager::GetInstance()->NextId());
    portal->AddVariable<bool>("portal", true);
    portal->AddVariable<String>("targetstate", "airport");
    portal->AddVariable<WString>("targetlocation", u"terminal2");
    GameObjectManager::GetInstance()->AddObject(portal);
    // With true as second argument the call only answers whether the portal can be used; the same
    // call with false makes the request.
    EXPECT_TRUE(ObjectAction::UsePortal(portal, true));
    EXPECT_NE(game.GetRequestedState(), "airport") << "a test goes nowhere";
    EXPECT_TRUE(ObjectAction::UsePortal(portal, false));
    EXPECT_EQ(game.GetRequestedState(), "airport");
    EXPECT_EQ(STATEAIRPORT()->GetLocationName(), u"terminal2");
    // The host is taken out again so that later tests do not send their portals to this game.
    ObjectWindowsHost::Install(nullptr);
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
}

// Follows one Game through a chain of requests without ever updating it, so what is checked is the
// request itself. Each step builds on the location left by the one before.
TEST_F(StateFixture, SetStateAndLocationForcesANewEntryOnlyForAnotherLocation)
{
    RecordCapture records;
    game.SetStateAndLocation("airport", u"airport_public");
    EXPECT_EQ(game.GetRequestedState(), "airport");
    EXPECT_FALSE(game.IsSameLocation()) << "the state's own location: it only keeps ticking";

    game.SetStateAndLocation("airport", u"terminal2", u"welcome");
    // The flag means that the state is to be entered again although its name may be unchanged.
    // "airport" was already requested, but "terminal2" differs from its "airport_public", so a new
    // entry is forced.
    EXPECT_TRUE(game.IsSameLocation());
    EXPECT_EQ(STATEAIRPORT()->GetLocationName(), u"terminal2");
    EXPECT_EQ(STATEAIRPORT()->GetEntryName(), u"welcome");
    // The quest system learns the new location at the request, before the state is entered.
    EXPECT_EQ(QUESTSYSTEM()->GetCurrentLocation(), "terminal2");

    // A state without a location: a plain request after the record.
    game.SetStateAndLocation("client", u"hub");
    // "client" is no location state, so "hub" has nowhere to go: the attempt is recorded, the
    // state is requested all the same, and the forced entry from the previous step is withdrawn.
    EXPECT_EQ(game.GetRequestedState(), "client");
    EXPECT_FALSE(game.IsSameLocation());
    EXPECT_TRUE(RecordCapture::Has("Tried to set invalid location state! (hub,client)"));
    game.SetStateAndLocation("nosuchstate", u"hub");
    EXPECT_TRUE(RecordCapture::Has("Tried to set invalid location state! (hub,nosuchstate)"));

    // The in-game menu's way back marks the main menu, with or without a location.
    game.SetStateAndLocation("mainmenu", u"mainmenu", u"", true);
    EXPECT_TRUE(STATEMAINMENU()->m_bFromMenu);
    // Cleared by hand, otherwise the next check would see the mark left by the previous call.
    STATEMAINMENU()->m_bFromMenu = false;
    // The same last argument with "airport" as target leaves the main menu unmarked.
    game.SetStateAndLocation("airport", u"", u"", true);
    EXPECT_FALSE(STATEMAINMENU()->m_bFromMenu);
}

// Checks the return value as well as the output argument: where there is no location the call
// returns false and must leave the caller's string as it was.
TEST_F(StateFixture, TheLocationNameIsTheCurrentLocationStates)
{
    WString name = u"untouched";
    EXPECT_FALSE(game.GetLocationName(name)) << "init";
    game.SetNextState("client", false);
    // The qualified call picks the state machine's own Update, which carries out the requested
    // change without running a whole game frame.
    game.StringStateMachine::Update();
    EXPECT_FALSE(game.GetLocationName(name));
    EXPECT_EQ(name, u"untouched");
    EXPECT_EQ(GetGameObjectsHost()->GetLocationName(), u"");
    game.SetNextState("lounge", false);
    game.StringStateMachine::Update();
    EXPECT_TRUE(game.GetLocationName(name));
    EXPECT_EQ(name, u"lounge");
    // The objects' host tells the same: an object placed in a location is in it only there.
    EXPECT_EQ(GetGameObjectsHost()->GetLocationName(), u"lounge");
    // An unknown name: the change goes through the hooks and the state only logs its ticks.
    RecordCapture records;
    // "lobby" has no state object, so there is no location to store "hall" in, and the name lookup
    // fails after the change.
    game.SetStateAndLocation("lobby", u"hall");
    game.StringStateMachine::Update();
    EXPECT_EQ(game.GetCurrentState(), "lobby");
    EXPECT_FALSE(game.GetLocationName(name));
    EXPECT_TRUE(RecordCapture::Has("Unknown State lobby ticked"));
}

// Level shots are named after the level file of the level-test state, and of no other.
TEST_F(StateFixture, OnlyTheLevelTestStateNamesItsLevelFile)
{
    const struct
    {
        const char* state;
        const char16_t* location;
        const char16_t* level; // null: no name
    } cases[] = {
        {"lounge", u"lounge", nullptr},
        {"ombrix3test", u"", u"ombrix3test.loc"}, // entering without a location takes its own name
        {"ombrix3test", u"levels\\hangar", u"levels\\hangar.loc"},
        {"ombrix3test", u"levels\\apron.LOC", u"levels\\apron.LOC"},
    };
    // "lounge" has a location and still gets no level name. For the level-test state ".loc" is
    // appended when missing, and the check ignores case: "levels\\apron.LOC" stays as it is.
    // SetLocation treats the same extension differently, see its own test.
    for (const auto& c : cases)
    {
        game.SetStateAndLocation(c.state, c.location);
        game.StringStateMachine::Update();
        ASSERT_EQ(game.GetCurrentState(), c.state);
        // Filled beforehand so that a name left over from the previous row cannot pass for a
        // result.
        WString level = u"untouched";
        EXPECT_EQ(game.GetTestLevelName(level), c.level != nullptr) << c.state;
        if (c.level)
        {
            EXPECT_EQ(level, WString(c.level));
        }
    }
}

// Quitting saves (and its question offers to) in a game state other than the new game, and
// never while the night is fast-forwarded.
TEST_F(StateFixture, QuittingSavesOnlyInAGameStateOutsideTheNight)
{
    // The two "lounge" rows differ in the night flag alone, which shows that the night by itself
    // prevents the saving.
    const struct
    {
        const char* state;
        bool night;
        bool saves;
    } cases[] = {
        {"lounge", false, true}, {"lounge", true, false}, {"mainmenu", false, false}, {"newgame", false, false}};
    for (const auto& c : cases)
    {
        game.SetNextState(c.state, false);
        game.StringStateMachine::Update();
        ASSERT_EQ(game.GetCurrentState(), c.state);
        AppAI::SetNightRunning(c.night);
        EXPECT_EQ(game.HasGameToSave(), c.saves) << c.state << " " << c.night;
        // Asking and saving must agree; otherwise the quit question would offer a save that does
        // not happen, or the reverse.
        EXPECT_EQ(game.SaveGameOnQuit(), c.saves) << c.state << " " << c.night;
    }
    // Static state that neither the fixture nor its Game resets, so it is put back for the tests
    // that follow.
    AppAI::SetNightRunning(false);
}

// The avatar has no mount in any row. It is refused from "airport" and "worldmap" into "stabling"
// and "training"; coming from "loadgame" or "mainmenu", going to "lounge", or having no avatar at
// all lets the change through.
TEST_F(StateFixture, RidingNeedsAMountedAnimal)
{
    GameObjectManager::GetInstance()->AddIndexKey(AVATAR);
    struct Row
    {
        bool avatar;
        const char* current;
        const char* next;
        bool allowed;
    };
    for (const Row& row : {Row{true, "airport", "stabling", false}, Row{true, "worldmap", "training", false},
                           Row{true, "loadgame", "stabling", true}, Row{true, "airport", "lounge", true},
                           Row{true, "mainmenu", "stabling", true}, Row{false, "airport", "stabling", true}})
    {
        // Leaves each row with its own avatar or none; an avatar from the row before would turn
        // the last row into a refusal.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        if (row.avatar)
        {
            GameObjectPtr avatar(new GameObject(u"player", u"avatar", false));
            avatar->AddVariable<bool>("avatar", true);
            ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(avatar));
        }
        // Empties the window first, so the keys read below come from this row's call.
        hudtest::UsableNoticeWindow({"mounted"})->ClearNotices();
        // The next state is the first argument and the current one the second, the reverse of the
        // table's columns.
        EXPECT_EQ(game.AllowStateChange(row.next, row.current), row.allowed) << row.current << " " << row.next;
        // The refusal leaves its notice; any allowed change empties the window.
        EXPECT_EQ(hudtest::NoticeKeys(), row.allowed ? std::vector<std::string>{} : std::vector<std::string>{"mounted"})
            << row.current << " " << row.next;
    }
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
}

// An allowed change takes the queued removals out of the scene before the old state leaves;
// the queued additions wait for the next frame.
TEST_F(StateFixture, AnAllowedChangeAppliesTheQueuedSceneRemovalsOnly)
{
    GameObjectPtr joining(new GameObject(u"crate", u"props", false));
    joining->AddVariable<bool>("graphic", true);
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(joining));
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    graphics->AddObject(joining);
    // No object with this id was added; the call is there to put an entry into the removal queue.
    graphics->RemoveObject(4711);
    // Without a pending addition the later comparison would prove nothing about additions being
    // held back.
    ASSERT_EQ(graphics->GetAddQueue().size(), 1u);

    EXPECT_TRUE(game.AllowStateChange("lounge", "airport"));
    EXPECT_TRUE(graphics->GetRemoveQueue().empty());
    // The id is still queued, so the change did not work through both queues.
    EXPECT_EQ(graphics->GetAddQueue(), STDvector<uint32>{joining->GetId()});
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
}

// The inventory stands for the avatar's windows, the radar map for the others. The last row leaves
// "mainmenu", which is no game state, and therefore closes neither, even though "newgame" is a
// target that closes everything in the row before.
TEST_F(StateFixture, LeavingAGameStateClosesTheAvatarsWindowsAndForTheMenuAllWindows)
{
    RecordingWindow inventory, radarMap;
    g_pInventory = &inventory;
    g_pRadarMap = &radarMap;
    RegisterWindowAccessor("GuiInventory", &InventoryAccessor);
    RegisterWindowAccessor("GuiRadarMap", &RadarMapAccessor);
    struct Row
    {
        const char* current;
        const char* next;
        bool inventoryClosed, radarMapClosed;
    };
    for (const Row& row : {Row{"airport", "lounge", true, false}, Row{"airport", "mainmenu", true, true},
                           Row{"worldmap", "newgame", true, true}, Row{"mainmenu", "newgame", false, false}})
    {
        inventory.m_iClosed = radarMap.m_iClosed = 0;
        EXPECT_TRUE(game.AllowStateChange(row.next, row.current));
        // Compared as closed or not, because a change to the menu may close the inventory both as
        // an avatar window and with all the others.
        EXPECT_EQ(inventory.m_iClosed > 0, row.inventoryClosed) << row.current << " " << row.next;
        EXPECT_EQ(radarMap.m_iClosed > 0, row.radarMapClosed) << row.current << " " << row.next;
    }
    // The windows die at the end of this function while their accessors stay registered until
    // TearDown; null keeps those from returning dangling pointers in between.
    g_pInventory = g_pRadarMap = nullptr;
}

// Covers two effects of OnStateChanged: the event with the new and the old place, and the enabled
// flags of the front menu's inventory entries.
TEST_F(StateFixture, AfterAChangeTheQuestsHearBothPlacesAndTheInventoryFollows)
{
    testsupport::QuestEventRecorder recorder({kObjActorChangeLocation}, &RecordPlaces);
    using Entry = GuiFrontMenuInventory::Entry;
    auto entry = [](STDvector<String> states, bool enabled) {
        Entry e;
        e.states = std::move(states);
        e.enabled = enabled;
        return e;
    };
    // The starting flags are the opposite of what the first row expects, so each entry has to be
    // changed. An entry with an empty state list ends up disabled in every row.
    GUIFRONTMENUINVENTORY()->m_entries = {entry({"airport", "lounge"}, false), entry({"worldmap"}, true),
                                          entry({}, true)};
    struct Row
    {
        const char* current;
        const char* previous;
        Texts places;
        std::vector<bool> buttons;
    };
    // A location state reports its location, so leaving "airport" gives "airport_public"; "client"
    // and "debug" have none and the unknown "nosuchstate" has no object, so there the state name
    // is reported. The rows share the entries: the second must turn off the button the first
    // turned on.
    for (const Row& row : {Row{"lounge", "client", {"lounge", "client"}, {true, false, false}},
                           Row{"worldmap", "airport", {"worldmap", "airport_public"}, {false, true, false}},
                           Row{"debug", "nosuchstate", {"debug", "nosuchstate"}, {false, false, false}}})
    {
        // If no event arrives, the comparison then fails instead of matching the previous row's
        // places.
        g_places.clear();
        EXPECT_TRUE(game.OnStateChanged(row.current, row.previous));
        EXPECT_EQ(g_places, row.places) << row.current;
        std::vector<bool> buttons;
        for (const GuiFrontMenuInventory::Entry& entry : GUIFRONTMENUINVENTORY()->m_entries)
            buttons.push_back(entry.enabled);
        EXPECT_EQ(buttons, row.buttons) << row.current;
    }
}

TEST(LocationState, SetLocationSplitsNameAndFile)
{
    struct Row
    {
        const char16_t* given;
        const char16_t* name;
        const char16_t* path;
    };
    // A given ".loc" marks a file: the path is kept as it stands, and the name loses folder and
    // extension and becomes lower case, so "levels\\Hangar.loc" gives "hangar". The test for it is
    // case sensitive: "Hangar.LOC" is taken as a name and gets another ".loc". An empty location
    // leaves the name empty and the path at the state's default.
    for (const Row& row : {Row{u"hangar", u"hangar", u"hangar.loc"},
                           Row{u"levels\\Hangar.loc", u"hangar", u"levels\\Hangar.loc"},
                           Row{u"Hangar.LOC", u"Hangar.LOC", u"Hangar.LOC.loc"},
                           Row{u"", u"", u"airport_public.loc"}})
    {
        // A new state for each row, so the default path in the empty case cannot come from an
        // earlier SetLocation.
        StateAirport state;
        state.SetLocation(row.given);
        EXPECT_EQ(state.GetLocationName(), WString(row.name)) << ToNarrow(row.given);
        EXPECT_EQ(state.GetLocationFilePath(), WString(row.path)) << ToNarrow(row.given);
    }
}

// Compares complete record sequences, because the order matters: user objects are restored before
// the graphics queues are applied, and the entry's quest is created before the location's own.
TEST_F(StateFixture, EnteringLoadsTheLocationOnlyWhenItChanged)
{
    {
        RecordCapture records;
        STATEAIRPORT()->SetEntryName(u"welcome");
        STATEAIRPORT()->OnStateEnter("lounge");
        // The load fails, but entering goes on to the end. The entry name "welcome" adds one quest
        // ahead of the one built from "location" and the location name.
        EXPECT_EQ(SequenceRecords(),
                  (Texts{"LOCATIONSTATE::OnStateEnter", "Could not load location airport_public.loc",
                         "USERMANAGER().SetDefaultUser()", "Could not restore user objects",
                         "GRAPHICSYSTEM().PerformAddRemove()", "GRAPHICSYSTEM().PerformAddRemove() succeed",
                         "USERMANAGER::CreateQuestForActiveUser welcome",
                         "UserManager::CreateQuestForActiveUser  welcome: quest not loaded", "LOCATIONSTATE::OnEntered",
                         "USERMANAGER::CreateQuestForActiveUser location\\airport_public",
                         "UserManager::CreateQuestForActiveUser location airport_public: quest not loaded",
                         "LOCATIONSTATE::OnStateEnter succeed"}));
        EXPECT_TRUE(STATEAIRPORT()->GetEntryName().empty()) << "consumed";
    }
    // Another state at the same location: the user's objects are saved, nothing is loaded.
    STATEAIRPORT()->SetLocation(u"lounge");
    RecordCapture records;
    STATEAIRPORT()->OnStateEnter("lounge");
    // Coming from "lounge" to an airport state set to the location "lounge" is no change of place,
    // so the load, default user and graphics records are missing. There is no entry quest either,
    // as the entry name was used up by the first entry.
    EXPECT_EQ(SequenceRecords(),
              (Texts{"LOCATIONSTATE::OnStateEnter", "Could not store User Objects", "LOCATIONSTATE::OnEntered",
                     "USERMANAGER::CreateQuestForActiveUser location\\lounge",
                     "UserManager::CreateQuestForActiveUser location lounge: quest not loaded",
                     "LOCATIONSTATE::OnStateEnter succeed"}));
    // The same state entered again (forced) counts as a change.
    EXPECT_TRUE(LocationState::LocationChanged("airport", "airport"));
    // "client" has no location to compare with, and that counts as a change.
    EXPECT_TRUE(LocationState::LocationChanged("airport", "client"));
    // Holds because the airport state was set to "lounge" above; with its default "airport_public"
    // the two would differ.
    EXPECT_FALSE(LocationState::LocationChanged("lounge", "airport"));
}

TEST_F(StateFixture, TheMeetingStartsTheBriefingOrTheStandardMeeting)
{
    // The empty string stands for no chosen briefing, for which the standard meeting is started.
    for (const char16_t* briefing : {u"", u"meetingbankrupt"})
    {
        MissionAccess::s_sCurrentBriefing = briefing;
        RecordCapture records;
        STATEMEETING()->OnStateEnter("airport");
        // The first character of an empty string is the terminating zero, so the condition selects
        // "meetingstandard" there.
        const std::string expected =
            std::string("UserManager::CreateQuestForActiveUser dialog ") + (*briefing ? "meetingbankrupt" : "meetingstandard");
        EXPECT_TRUE(RecordCapture::Has(expected)) << expected;
        // In the empty case this means that entering has itself stored a briefing name.
        EXPECT_FALSE(MissionAccess::s_sCurrentBriefing.empty()) << "kept for the meeting";
    }
}

// Calls OnStateLeave alone and detects an autosave by its failure record, "Could not store user
// objects", as no user has a profile. Location objects are destroyed in every row, whether or not
// a save was tried.
TEST_F(StateFixture, LeavingAutosavesOnlyWhenDueAndReleasesTheUserForTheMainMenu)
{
    struct Row
    {
        uint32 interval;
        const char16_t* location;
        const char* next;
        Texts records;
    };
    // An interval of 0 turns the autosave off. With 1 it is due, but in the third row the airport
    // state sits at "lounge" and goes to the state "lounge", so the place stays the same and the
    // save is skipped.
    const Row rows[] = {
        {0, u"airport_public", "worldmap", {"UserManager::DestroyLocationObjects: no profile data yet"}},
        // Due, but no user has a profile to save.
        {1, u"airport_public", "worldmap",
         {"Could not store user objects", "UserManager::DestroyLocationObjects: no profile data yet"}},
        // Another state at the same location: no autosave however long ago the last one was.
        {1, u"lounge", "lounge", {"UserManager::DestroyLocationObjects: no profile data yet"}},
        {0, u"airport_public", "mainmenu",
         {"UserManager::DestroyLocationObjects: no profile data yet"}},
    };
    for (const Row& row : rows)
    {
        STATEAIRPORT()->SetLocation(row.location);
        USERMANAGER()->m_uAutosaveInterval = row.interval;
        // Reset for each row, because a save attempt may move the time and make the next row's
        // autosave not due.
        USERMANAGER()->m_iLastSaveTime = 0;
        RecordCapture records;
        STATEAIRPORT()->OnStateLeave(row.next);
        EXPECT_EQ(SequenceRecords(), row.records) << row.interval << " " << row.next;
    }
}

TEST_F(StateFixture, WithoutALoadBarTheProgramQuitsAndTheEnterCompletes)
{
    // Removes the load bar that SetUp had created.
    GUIMANAGER()->Clear();
    // Nothing has started the game here, so the flag is set by hand; the false expected below must
    // come from entering the state.
    game.m_bRunning = true;
    RecordCapture records;
    // A missing load bar does not break off the entry: the sequence reaches its last record, and
    // leaving afterwards still cleans up the location objects.
    STATERUNWAY()->OnStateEnter("airport");
    STATERUNWAY()->OnStateLeave("airport");
    EXPECT_FALSE(game.m_bRunning);
    EXPECT_TRUE(RecordCapture::Has("Could not get Loadbar, App will quit"));
    EXPECT_TRUE(RecordCapture::Has("LOCATIONSTATE::OnStateEnter succeed"));
    EXPECT_TRUE(RecordCapture::Has("UserManager::DestroyLocationObjects"));
}

TEST_F(StateFixture, TheMainMenuOpensOverItsBackdropAndTheGalleryAfterAReplay)
{
    RecordingWindow gallery;
    g_pGallery = &gallery;
    RegisterWindowAccessor("GuiGallery", &GalleryAccessor);
    // Starts at 0 so that the speed of 1 checked below has to be set by entering the menu.
    AITIME()->SetTimeSpeed(0);
    EXPECT_TRUE(STATEMAINMENU()->m_musicList.empty()) << "no data object \"audio\"";
    for (const char* previous : {"airport", "replay"})
    {
        gallery.m_iOpened = 0;
        RecordCapture records;
        STATEMAINMENU()->OnStateEnter(previous);
        // "LivingMenu" is off: the location is not loaded, the backdrop shows.
        EXPECT_FALSE(RecordCapture::Has("Could not load location")) << previous;
        EXPECT_TRUE(GUIMAINMENU()->m_bBackscreenVisible);
        EXPECT_EQ(AITIME()->GetTimeSpeed(), 1);
        // Exactly one opening after "replay" and none after "airport": the previous state's name
        // decides.
        EXPECT_EQ(gallery.m_iOpened, std::string(previous) == "replay" ? 1 : 0) << previous;
        EXPECT_TRUE(RecordCapture::Has("Opend all Mainmenu GUI"));
        EXPECT_EQ(USERMANAGER()->m_uCurrentUserId, 1u) << "the default user is current";
    }
    g_pGallery = nullptr;
}

TEST_F(StateFixture, TheLoadGameStateRestoresControlAndQuestsWhenLeft)
{
    // Registered under "directactor", the name by which the load-game state finds the control it
    // has to disable; the test never deletes it.
    AIController* control = new AIController();
    AISYSTEM()->AddController("directactor", control);
    RecordCapture records;
    STATELOADGAME()->OnStateEnter("mainmenu");
    EXPECT_TRUE(RecordCapture::Has("Could not load location avatar.loc"));
    // Control and quests are switched off even though the location could not be loaded, so leaving
    // has something to undo in either case.
    EXPECT_FALSE(control->IsEnabled());
    EXPECT_FALSE(QUESTSYSTEM()->m_bEnabled);
    STATELOADGAME()->OnStateLeave("airport");
    EXPECT_TRUE(control->IsEnabled());
    EXPECT_TRUE(QUESTSYSTEM()->m_bEnabled);
    EXPECT_EQ(STATELOADGAME()->GetEnterSteps(), 1);
}
// A camera object of the folder "camera" by name.
GameObjectPtr AddCamera(uint32 id, const char16_t* name, bool chase)
{
    GameObjectPtr camera(new GameObject(u"cam", u"camera", false));
    camera->SetId(id);
    // Set after declaring: a new-object hook of the running game may have declared them.
    camera->AddVariable<bool>("camera", true);
    camera->AddVariable<WString>("objectname", WString());
    camera->AddVariable<WString>("objectmarker", WString());
    camera->AddVariable<bool>("chasemode", false);
    // The 0 here and in the next variable are the values a camera keeps as long as it has not been
    // made to follow anybody.
    camera->AddVariable<uint32>("interactorid", 0u);
    camera->AddVariable<int32>("interactordiff", 0);
    // GetVariable returns a reference, so these assignments write into the object and replace
    // whatever a hook may have put there.
    camera->GetVariable<bool>(CAMERA) = true;
    camera->GetVariable<WString>(OBJECTNAME) = name;
    camera->GetVariable<WString>(OBJECTMARKER).clear();
    camera->GetVariable<bool>(CHASEMODE) = chase;
    EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(camera));
    return camera;
}

// The static index names the list entry to read next. A press wraps it if it is past the end,
// skips the camera that is already the master, selects the next one and leaves the index behind
// it.
TEST_F(StateFixture, TheReplayCyclesItsCamerasSkippingTheOneShownAndKeepsItsPlace)
{
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    GameObjectManager::GetInstance()->AddIndexKey(AVATAR);
    GameObjectPtr avatar(new GameObject(u"player", u"avatar", false));
    // A fixed id that can be recognised later as the one the chasing camera follows.
    avatar->SetId(40);
    avatar->AddVariable<bool>("avatar", true);
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(avatar));
    const GameObjectPtr cameras[] = {AddCamera(1, u"A", false), AddCamera(2, u"B", true), AddCamera(3, u"C", false)};
    StateReplay* replay = STATEREPLAY();
    const EventData space;

    struct Row
    {
        STDvector<WString> cameras;
        uint32 shown;
        STDvector<uint32> selected; // the master after each press
    };
    // First row: index 0 is "A" with id 1, which is being shown, so the first press takes "B", id
    // 2; then come 3, the wrap to 1, and 2 again. With "B" alone there is no other camera, so it
    // is selected again and the press still succeeds.
    const Row rows[] = {
        {{u"A", u"B", u"C"}, 1, {2, 3, 1, 2}},
        {{u"B"}, 2, {2, 2, 2}}, // the index wraps before the list is read
    };
    for (const Row& row : rows)
    {
        replay->m_cameras.assign(row.cameras.begin(), row.cameras.end());
        // The index is static and would otherwise carry over from the row before.
        StateReplay::s_uCameraIndex = 0;
        CAMERASYSTEM()->SetMaster(row.shown);
        STDvector<uint32> selected;
        for (std::size_t press = 0; press < row.selected.size(); ++press)
        {
            EXPECT_TRUE(replay->SwitchCamera(space));
            selected.push_back(CAMERASYSTEM()->m_uiMasterId);
        }
        EXPECT_EQ(selected, row.selected);
    }
    // Only the chasing camera B was made to follow the avatar.
    std::vector<uint32> followed;
    for (const GameObjectPtr& camera : cameras)
        followed.push_back(camera->GetVariable<uint32>(INTERACTORID));
    EXPECT_EQ(followed, (std::vector<uint32>{0u, 40u, 0u}));
    EXPECT_EQ(cameras[1]->GetVariable<int32>(INTERACTORDIFF), -1);
    replay->m_cameras = {u"A", u"C"};
    // Index 1 points at "C", which is not being shown, so nothing is skipped: id 3 becomes the
    // master and the index moves to 2, one past the end of this list.
    StateReplay::s_uCameraIndex = 1;
    CAMERASYSTEM()->SetMaster(1);
    EXPECT_TRUE(replay->SwitchCamera(space));
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 3u);
    EXPECT_EQ(cameras[2]->GetVariable<uint32>(INTERACTORID), 0u);

    // Leaving and entering again keeps the index.
    replay->OnStateEnter("mainmenu");
    replay->OnStateLeave("mainmenu");
    EXPECT_EQ(StateReplay::s_uCameraIndex, 2u);
    // Index 2 is outside a list of two, so it wraps to 0 and "A" with id 1 is selected.
    EXPECT_TRUE(replay->SwitchCamera(space));
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, 1u);

    replay->m_cameras.clear();
    RecordCapture records;
    // An empty list is refused with a record before any entry is read.
    EXPECT_FALSE(replay->SwitchCamera(space));
    EXPECT_TRUE(RecordCapture::Has("Could not cycle cams, list is empty!"));
    CAMERASYSTEM()->SetMaster(0);
}

// Escape, the record's end and a failed load all lead back to the main menu, where the
// gallery opens; Escape outside the replay changes nothing.
TEST_F(StateFixture, TheReplayReturnsToTheMainMenu)
{
    const EventData escape;
    // The return value tells whether the key was used, so outside the replay it has to be false
    // and no state may be requested.
    EXPECT_FALSE(STATEREPLAY()->ExitReplay(escape)) << "not in the replay";
    EXPECT_NE(game.GetRequestedState(), "mainmenu");

    RecordCapture records;
    hudtest::UsableNoticeWindow({"replayinfo"});
    game.SetNextState("replay", false);
    // One Update both enters the replay and sees its load fail. The failure just requests the main
    // menu, so the current state is still "replay" until the next Update.
    game.StringStateMachine::Update();
    ASSERT_EQ(game.GetCurrentState(), "replay");
    EXPECT_TRUE(RecordCapture::Has("Could not load replay"));
    EXPECT_EQ(game.GetRequestedState(), "mainmenu") << "no \"replayfile\": the load fails";
    EXPECT_EQ(hudtest::NoticeKeys(), std::vector<std::string>{"replayinfo"});

    // Overwrites the pending "mainmenu" request, so the next check cannot pass on the result of
    // the previous way out.
    game.SetNextState("replay", false);
    GetGameUsersHost()->OnReplayFinished();
    EXPECT_EQ(game.GetRequestedState(), "mainmenu") << "the record has run out";

    game.SetNextState("replay", false);
    EXPECT_TRUE(STATEREPLAY()->ExitReplay(escape));
    EXPECT_EQ(game.GetRequestedState(), "mainmenu");
    // Carries out the requested change, which takes the game out of the replay and ends the record
    // system's replay mode.
    game.StringStateMachine::Update();
    EXPECT_EQ(game.GetCurrentState(), "mainmenu");
    EXPECT_FALSE(RECORDSYSTEM()->m_bReplay);
}
} // namespace statetest
