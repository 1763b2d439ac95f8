/*
 * Drives the application states that show an airplane or a cabin by calling their entry, selection
 * and leaving methods directly, with no game loop running. The scene is built by hand from objects
 * that carry just the variables a case needs, and results are read back from those variables, from
 * the states' fields and from the recorded controller calls. States, windows and managers are
 * singletons shared through the whole process, so the fixture sets up and tears down global state
 * around a test, and the table-driven tests also reset what one row leaves behind for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneConfigurator.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "game/airplanewindows/GuiTextureList.h"
#include "game/app/AirplaneLookup.h"
#include "game/app/Game.h"
#include "game/app/GameAirplaneWindowsHost.h"
#include "game/app/GamePeopleHost.h"
#include "game/app/GameStates.h"
#include "game/app/StateAirplaneEditor.h"
#include "game/app/StateAirplaneVisualisation.h"
#include "game/app/StateCabinEditor.h"
#include "game/app/StateCabinViewer.h"
#include "game/frontend/GuiGlobals.h"
#include "game/management/GuiFlightInfo.h"
#include "game/management/GuiMaintenanceInfo.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleHost.h"
#include "game/users/UserManager.h"
#include "support/CallRecord.h"
#include "support/ObjectHostDouble.h"
#include "tests/game/objects/RecordingObjectHost.h"

namespace airplanecabinstatestest
{
using Texts = std::vector<std::string>;
using Ids = STDvector<uint32>;

// Base of the tests here: it installs the hosts and the call record, offers builders for airplanes
// and parts, and clears the global state afterwards. The builders are static because the objects
// live in the GameObjectManager singleton, not in the fixture.
class AirplaneCabinStatesFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // The keys have to be known before the first object is added, because an object's flags
        // enter the index at that moment.
        for (HashKey key : {AVATAR, AIRPLANE, CABIN, PASSENGER})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        ObjectsHost::Install(&m_objectHost);
        // The cabins these tests make stand for the data's.
        ObjectHostDouble::Shared().dataEntry = [](const WString&, const WString&) { return true; };
        // These are the game's own hosts, not doubles, so a call on AirplaneWindowsHost reaches
        // the state singletons and the test can check its effect there.
        AirplaneWindowsHost::Install(GetGameAirplaneWindowsHost());
        PeopleHost::Install(GetGamePeopleHost());
        CallRecord::Enable(true);
        // The result is dropped on purpose: taking the record here makes a test start with an
        // empty one.
        CallRecord::Take();
    }
    // The order matters. The hosts are detached first, so that removing the objects no longer
    // calls into them and no pointer to the member m_objectHost outlives the fixture. The
    // singletons go last, because the steps before still use the object manager.
    void TearDown() override
    {
        AirplaneWindowsHost::Install(nullptr);
        PeopleHost::Install(nullptr);
        CallRecord::Enable(false);
        CallRecord::Take();
        ObjectsHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ClearWindowAccessors();
        SingletonRegistry::DestroyAll();
    }

    // Builds an object with a fresh id, lets the callback fill it and hands it to the manager. A
    // refused object fails the test through EXPECT_TRUE but is still returned, so the caller goes
    // on with a pointer that is not empty.
    static GameObjectPtr Add(const char16_t* name, const std::function<void(GameObject&)>& setUp,
                             const char16_t* folder = u"test")
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->SetId(GameObjectManager::GetInstance()->NextId());
        setUp(*object); // before adding, so that the flag index sees the flags
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    // Declares the variable, or overwrites a value the object already holds.
    template <class T> static void Set(GameObject& o, const char* name, const T& value)
    {
        // Two steps, because declaring a variable is not relied on to replace a value that is
        // already there; the assignment through the returned reference does that. For a new
        // variable it merely repeats the value.
        o.AddVariable<T>(name, value);
        o.GetVariable<T>(name) = value;
    }
    static void Parent(GameObject& o, uint32 id) { Set<uint32>(o, "parentid", id); }
    static void Flag(GameObject& o, const char* flag) { Set<bool>(o, flag, true); }
    // An airplane as the states look for it: found by its object marker, not yet active,
    // interacting with nothing (interactor 0, empty node name) and with an empty child list that
    // AddPart fills.
    static GameObjectPtr AddAirplane(const char16_t* name, const WString& marker)
    {
        return Add(name,
                   [&](GameObject& o)
                   {
                       Flag(o, "airplane");
                       // Airplanes are actors: the interactions of the states reach them.
                       Flag(o, "actor");
                       Set<bool>(o, "active", false);
                       Set<uint32>(o, "interactorid", 0);
                       Set<String>(o, "interactornodename", "");
                       Set<WString>(o, "objectmarker", marker);
                       Set<Ids>(o, "childidlist", {});
                   });
    }
    // A part hanging at a node of the parent through the subordinator.
    static GameObjectPtr AddPart(const GameObjectPtr& parent, const char* slot)
    {
        // Attach works with ids, so parent and part must both be in the manager before it is
        // called. The part starts with parent 0, and its slot list names the one slot it fits.
        GameObjectPtr part = Add(u"part",
                                 [&](GameObject& o)
                                 {
                                     Set<String>(o, "parentnodename", "node");
                                     Set<STDvector<String>>(o, "parentslotlist", {slot});
                                     Parent(o, 0);
                                 });
        EXPECT_TRUE(ObjectSubordinator::GetInstance()->Attach(parent->GetId(), part->GetId()));
        return part;
    }
    // Gives 0 for an empty pointer, so that the tables can compare "no object" like an ordinary
    // id.
    static uint32 IdOf(const GameObjectPtr& o) { return o ? o->GetId() : 0; }
    static Ids Children(const GameObjectPtr& o) { return o->GetVariable<Ids>(CHILDIDLIST); }
    // Returns the recorded calls made for one object, without the id at their end. It takes the
    // whole record, so lines of other objects are lost as well and a second call sees just what
    // was recorded since. An empty prefix matches any call.
    static Texts CallsOf(uint32 id, const std::string& prefix)
    {
        Texts found;
        // The leading blank belongs to the match: with id 2 the tail is " 2", which a line ending
        // in " 12" does not have. For id 12, "ActorController::SetTranslation 12" comes back as
        // "ActorController::SetTranslation".
        const std::string tail = " " + std::to_string(id);
        for (const std::string& line : CallRecord::Take())
            if (line.starts_with(prefix) && line.ends_with(tail))
                found.push_back(line.substr(0, line.size() - tail.size()));
        return found;
    }

    Game game;
    // The object layer's calls up (an object placed through a portal), recorded.
    objecthosttest::RecordingObjectHost m_objectHost;
    ObjectHostScope m_objectModelHost;
};

// --- the airplane lookups ----------------------------------------------------------------------

TEST_F(AirplaneCabinStatesFixture, TheLookupsFollowTheParentChainAndStopWhereItComesRound)
{
    GameObjectPtr airplane = Add(u"plane",
                                 [](GameObject& o)
                                 {
                                     Flag(o, "airplane");
                                     Flag(o, "inventory");
                                 });
    GameObjectPtr rack = Add(u"rack", [](GameObject& o) { Parent(o, 0); });
    GameObjectPtr cabin = Add(u"cabin", [](GameObject& o) { Flag(o, "cabin"); });
    GameObjectPtr secondCabin = Add(u"cabin2", [](GameObject& o) { Flag(o, "cabin"); });
    // A missing id and a plain item come before the first cabin of the inventory.
    airplane->AddVariable<Ids>("inventorylist",
                               {999999, rack->GetId(), cabin->GetId(), secondCabin->GetId()});
    GameObjectPtr cabinPart = Add(u"row", [&](GameObject& o) { Parent(o, airplane->GetId()); });
    GameObjectPtr seat = Add(u"seat", [&](GameObject& o) { Parent(o, cabinPart->GetId()); });
    GameObjectPtr cushion = Add(u"cushion", [&](GameObject& o) { Parent(o, cabin->GetId()); });
    // Has no parent variable at all, unlike the orphan below, whose parent id is set but leads to
    // no object.
    GameObjectPtr plain = Add(u"plain", [](GameObject&) {});
    GameObjectPtr orphan = Add(u"orphan", [](GameObject& o) { Parent(o, 999999); });
    GameObjectPtr ringA = Add(u"a", [](GameObject& o) { Parent(o, 0); });
    GameObjectPtr ringB = Add(u"b", [&](GameObject& o) { Parent(o, ringA->GetId()); });
    // The ring can be closed only now, since b's id did not exist when a was made. A lookup that
    // follows parents without noticing the repeat would never return.
    ringA->GetVariable<uint32>(PARENTID) = ringB->GetId();
    // An airplane without an inventory: the airplane lookup finds it, the cabin lookup has nothing
    // to search and fails.
    GameObjectPtr bare = Add(u"bare", [](GameObject& o) { Flag(o, "airplane"); });
    GameObjectPtr bareSeat = Add(u"bareseat", [&](GameObject& o) { Parent(o, bare->GetId()); });

    struct Row
    {
        GameObjectPtr object;
        GameObjectPtr airplane; // empty: none
        GameObjectPtr cabin;    // empty: none
    };
    // The seat climbs from seat to row to airplane, and its cabin is the first one in that
    // airplane's inventory: 999999 and the rack are passed over, and the second cabin is not
    // reached. The cushion hangs below the cabin itself, so it has a cabin but no airplane.
    const Row rows[] = {
        {airplane, airplane, cabin},
        {seat, airplane, cabin},
        {cushion, GameObjectPtr(), cabin},
        {cabin, GameObjectPtr(), cabin},
        {plain, {}, {}},
        {orphan, {}, {}},
        {ringB, {}, {}},
        {bare, bare, {}},
        {bareSeat, bare, {}},
        {GameObjectPtr(), {}, {}},
    };
    for (const Row& row : rows)
    {
        const uint32 name = IdOf(row.object);
        // The answer is true for parts too, not just for the airplane itself: the seat's row
        // expects it, as there is an airplane further up its parent chain.
        EXPECT_EQ(IsAirplaneObject(row.object), static_cast<bool>(row.airplane)) << name;
        // The output starts as an object that no row expects from a successful lookup, so a
        // failing lookup that writes to it is noticed.
        GameObjectPtr out = plain;
        EXPECT_EQ(GetAirplaneOfObject(row.object, out), static_cast<bool>(row.airplane)) << name;
        EXPECT_EQ(IdOf(out), IdOf(row.airplane ? row.airplane : plain)) << name; // unchanged on failure
        out = plain;
        EXPECT_EQ(GetAirplaneOfCabinObject(row.object, out), static_cast<bool>(row.cabin)) << name;
        EXPECT_EQ(IdOf(out), IdOf(row.cabin ? row.cabin : plain)) << name;
    }
}

// --- the visualisation ------------------------------------------------------------------------

TEST_F(AirplaneCabinStatesFixture, TheVisualisationShowsTheFirstMarkedAirplaneAtTheFirstAnchorFound)
{
    struct Row
    {
        std::vector<std::pair<const char16_t*, const char16_t*>> anchors; // folder, name
        const char* anchorName;                                           // empty: through the portal
        bool inTheAir;
        std::size_t anchor; // the one chosen
    };
    // The rows pin the preference: sky before runway, runway before configurator, with the
    // preferred anchor added second so that mere order of adding cannot explain the choice. In the
    // last row folder and name do not belong together, so neither object counts as an anchor and
    // the portal is used; its anchor index is not compared.
    const Row rows[] = {
        {{{u"location\\runway", u"runway"}, {u"location\\sky", u"sky"}},
         "sky",
         true,
         1},
        {{{u"location\\airplaneconfigurator", u"airplaneconfigurator"}, {u"location\\runway", u"runway"}},
         "runway",
         false,
         1},
        {{{u"location\\airplaneconfigurator", u"airplaneconfigurator"}},
         "configurator hall",
         false,
         0},
        {{{u"location\\sky", u"runway"}, {u"location\\hall", u"airplaneconfigurator"}}, "", false, 0},
    };
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    StateAirplaneVisualisation* state = STATEAIRPLANEVISUALISATION();
    for (const Row& row : rows)
    {
        // Anchors and airplanes are made anew for a row and removed at its end, otherwise a sky
        // left from the first row would win in the later ones.
        std::vector<GameObjectPtr> anchors;
        for (auto [folder, name] : row.anchors)
            anchors.push_back(Add(
                name, [](GameObject&) {}, folder));
        const GameObjectPtr& anchor = anchors[row.anchor];
        GameObjectPtr shown = AddAirplane(u"shown", u"viz_airplane");
        GameObjectPtr gear = AddPart(shown, "undercarriage_main");
        GameObjectPtr wing = AddPart(shown, "wing");
        // The gear was attached first, so the children start as gear, wing, while the inventory
        // lists wing, gear. A state that rebuilt the children from the inventory would fail the
        // rows on the ground.
        shown->AddVariable<Ids>("inventorylist", {wing->GetId(), gear->GetId()});
        // Carries the same marker but was added later, so it must stay hidden and keep its marker
        // after the state is left.
        GameObjectPtr other = AddAirplane(u"other", u"viz_airplane");
        graphics->m_bDrawGround = true;
        // Drops the calls that building the scene recorded, so the ones read below come from
        // entering the state.
        CallRecord::Take();

        state->OnEntered("airplaneeditor", true);
        const std::string label = row.anchorName;
        EXPECT_TRUE(shown->GetBoolVariable(ACTIVE)) << label;
        EXPECT_FALSE(other->GetBoolVariable(ACTIVE)) << label;
        EXPECT_EQ(graphics->m_bDrawGround, !row.inTheAir) << label;
        // In the air the undercarriage is taken off and the wing alone remains; on the ground both
        // parts stay in the order they were attached.
        EXPECT_EQ(Children(shown), (row.inTheAir ? Ids{wing->GetId()} : Ids{gear->GetId(), wing->GetId()}))
            << label;
        // Read before leaving, as the calls made on leaving would otherwise mix with those of
        // entering.
        const Texts calls = CallsOf(shown->GetId(), "");
        if (row.anchorName[0])
        {
            EXPECT_EQ(shown->GetVariable<uint32>(INTERACTORID), anchor->GetId()) << label;
            EXPECT_EQ(shown->GetVariable<String>(INTERACTORNODENAME), "plane") << label;
        }
        else
        {
            // Through the "airplane" portal: placed there, interacting with no anchor.
            EXPECT_NE(std::find(calls.begin(), calls.end(), "ActorController::SetTranslation"), calls.end());
            EXPECT_EQ(shown->GetVariable<uint32>(INTERACTORID), 0u) << label;
            EXPECT_EQ(shown->GetVariable<String>(INTERACTORNODENAME), "");
        }

        state->OnLeaving("airplaneeditor");
        EXPECT_TRUE(graphics->m_bDrawGround) << label;
        EXPECT_EQ(shown->GetVariable<WString>(OBJECTMARKER), u"") << label;
        EXPECT_EQ(other->GetVariable<WString>(OBJECTMARKER), u"viz_airplane") << label;
        EXPECT_FALSE(shown->GetBoolVariable(ACTIVE)) << label;
        EXPECT_EQ(shown->GetVariable<uint32>(INTERACTORID), 0u) << label;
        // The gear hangs again (last when it was taken off).
        EXPECT_EQ(Children(shown),
                  (row.inTheAir ? Ids{wing->GetId(), gear->GetId()} : Ids{gear->GetId(), wing->GetId()}))
            << label;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }

    // Nothing marked: an empty scene, and leaving still gives the ground back.
    graphics->m_bDrawGround = false;
    // The ground was switched off just above, so the value checked after leaving has to come from
    // the state and cannot be a leftover.
    state->OnEntered("airplaneeditor", true);
    state->OnLeaving("airplaneeditor");
    EXPECT_TRUE(graphics->m_bDrawGround);
    // Id 0 stands for no object: with no airplane marked, no AirplaneController call may have been
    // recorded for it.
    EXPECT_TRUE(CallsOf(0, "AirplaneController").empty());
}

// --- selection and the editor's windows -------------------------------------------------------

TEST_F(AirplaneCabinStatesFixture, TheEditorsChooseWhatMayBeSelected)
{
    GameObjectPtr airplane = Add(u"plane", [](GameObject& o) { Flag(o, "airplane"); });
    GameObjectPtr flap = Add(u"flap", [&](GameObject& o) { Parent(o, airplane->GetId()); });
    GameObjectPtr holder = Add(u"holder", [](GameObject& o) { Flag(o, "questholder"); });
    GameObjectPtr door = Add(u"door", [](GameObject& o) { Flag(o, "portal"); });
    GameObjectPtr plain = Add(u"plain", [](GameObject&) {});
    GameObjectPtr ringA = Add(u"a", [](GameObject& o) { Parent(o, 0); });
    GameObjectPtr ringB = Add(u"b", [&](GameObject& o) { Parent(o, ringA->GetId()); });
    ringA->GetVariable<uint32>(PARENTID) = ringB->GetId();

    // The windows whose state changes what the cabin editor accepts. A window still opening counts
    // like an open one.
    enum Window
    {
        kNone,
        kCabinPartsOpen,
        kTexturesOpening
    };
    struct Row
    {
        ApplicationState* state;
        Window window;
        bool accepts[6]; // airplane, flap, holder, door, plain, ring
        bool parentDoor;
    };
    // The airplane editor takes the airplane, what hangs below it and quest holders. The cabin
    // editor takes quest holders alone until the part list or the texture list is open, and then
    // accepts whatever object it is given. The viewer's row opens the part list to show that the
    // window has no effect there.
    const Row rows[] = {
        {STATEAIRPLANEEDITOR(), kNone, {true, true, true, false, false, false}, true},
        {STATECABINEDITOR(), kNone, {false, false, true, false, false, false}, true},
        {STATECABINEDITOR(), kCabinPartsOpen, {true, true, true, true, true, true}, true},
        {STATECABINEDITOR(), kTexturesOpening, {true, true, true, true, true, true}, true},
        {STATECABINVIEWER(), kCabinPartsOpen, {false, false, false, false, false, false}, true},
        {STATEAIRPLANEVISUALISATION(), kNone, {false, false, false, false, false, false}, false},
    };
    // Must keep the order of the accepts array, which is matched by index.
    const GameObjectPtr objects[] = {airplane, flap, holder, door, plain, ringB};
    for (const Row& row : rows)
    {
        // Both windows are set for each row, because they are singletons and keep the previous
        // row's state. The qualified call runs the container's own Open or Close and bypasses any
        // override in the window's class.
        if (row.window == kCabinPartsOpen)
            GUICABINPARTLIST()->gui::Container::Open();
        else
            GUICABINPARTLIST()->gui::Container::Close();
        if (row.window == kTexturesOpening)
            GUITEXTURELIST()->gui::Container::Open();
        else
            GUITEXTURELIST()->gui::Container::Close();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(row.state->IsObjectSelectable(objects[i]), row.accepts[i])
                << row.state->GetName() << " window " << row.window << " object " << i;
        EXPECT_EQ(row.state->IsParentSelectable(door), row.parentDoor) << row.state->GetName();
        // An empty pointer is refused even in the rows where the cabin editor accepts all six
        // objects.
        EXPECT_FALSE(row.state->IsObjectSelectable(GameObjectPtr())) << row.state->GetName();
    }
}

TEST_F(AirplaneCabinStatesFixture, LeavingTheAirplaneEditorPutsItsWindowsAway)
{
    GuiAirplaneConfigurator* configurator = GUIAIRPLANECONFIGURATOR();
    configurator->gui::Container::Open();
    // Makes sure the window really was up, since the final check would pass without any work by
    // the state if it had never opened. Opening may still be under way, hence the two conditions.
    ASSERT_TRUE(configurator->IsOpen() || configurator->IsOpening());
    STATEAIRPLANEEDITOR()->OnEntered("airport", true);
    STATEAIRPLANEEDITOR()->OnLeaving("airport");
    EXPECT_FALSE(configurator->IsOpen() || configurator->IsOpening());
}

// --- the cabin editor -------------------------------------------------------------------------

// The airplane list chooses the cabin through the game's host (its own tests show when).
TEST_F(AirplaneCabinStatesFixture, TheGamesHostShowsTheAirplanesCabinAtTheMarker)
{
    // State and location are filled in with real values so that the test can see them emptied when
    // the cabin is put away.
    auto addCabin = [](const char16_t* name)
    {
        return Add(name,
                   [](GameObject& o)
                   {
                       Flag(o, "cabin");
                       Set<bool>(o, "active", false);
                       Set<NiPoint3>(o, "translation", NiPoint3(0.0f, 0.0f, 0.0f));
                       Set<NiPoint3>(o, "rotation", NiPoint3(0.0f, 0.0f, 0.0f));
                       Set<String>(o, "appstate", "cabineditor");
                       Set<WString>(o, "applocation", u"cabineditor");
                   });
    };
    GameObjectPtr first = addCabin(u"first");
    GameObjectPtr second = addCabin(u"second");
    GameObjectPtr airplane = Add(u"plane",
                                 [&](GameObject& o)
                                 {
                                     Flag(o, "airplane");
                                     Flag(o, "inventory");
                                     Set<Ids>(o, "inventorylist", {first->GetId()});
                                 });
    // The place where the cabin is to appear: the editor copies position and rotation from the
    // object with the marker "cabin". The negative angle is there to test how the rotation is
    // brought into range.
    Add(u"marker",
        [](GameObject& o)
        {
            Set<WString>(o, "objectmarker", u"cabin");
            Set<NiPoint3>(o, "translation", NiPoint3(4.0f, 5.0f, 6.0f));
            Set<NiPoint3>(o, "rotation", NiPoint3(0.0f, 0.0f, -std::numbers::pi_v<float> / 2.0f));
        });
    StateCabinEditor* editor = STATECABINEDITOR();
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();

    GameObjectPtr cabin;
    ASSERT_TRUE(host->GetAirplaneOfCabinObject(airplane, cabin));
    EXPECT_EQ(cabin, first);
    host->SetCabinObject(cabin->GetId(), true);
    EXPECT_EQ(host->GetCabinObjectId(), first->GetId());
    // The host keeps no id of its own that could differ: the cabin chosen through it is the one
    // held by the editor state.
    EXPECT_EQ(editor->m_uCabinObjectId, first->GetId());
    EXPECT_TRUE(first->GetBoolVariable(ACTIVE));
    EXPECT_EQ(first->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(4.0f, 5.0f, 6.0f));
    // The marker's angle of minus a quarter turn arrives as three quarters: -0.5 pi + 2 pi = 1.5
    // pi.
    EXPECT_FLOAT_EQ(first->GetVariable<NiPoint3>(ROTATION).z, 1.5f * std::numbers::pi_v<float>);

    // Another cabin puts the first away; the same one again with keep changes nothing.
    editor->SetCabinObject(second->GetId(), true);
    EXPECT_FALSE(first->GetBoolVariable(ACTIVE));
    EXPECT_EQ(first->GetVariable<String>(APPSTATE), "");
    EXPECT_EQ(first->GetVariable<WString>(APPLOCATION), u"");
    EXPECT_TRUE(second->GetBoolVariable(ACTIVE));
    editor->SetCabinObject(second->GetId(), true);
    EXPECT_TRUE(second->GetBoolVariable(ACTIVE));
    editor->SetCabinObject(second->GetId(), false); // put away and shown again
    EXPECT_TRUE(second->GetBoolVariable(ACTIVE));

    host->ReleaseCabinObject();
    EXPECT_EQ(editor->m_uCabinObjectId, 0u);
    EXPECT_FALSE(second->GetBoolVariable(ACTIVE));

    // A stale id is released without harm.
    editor->m_uCabinObjectId = 999999;
    editor->ReleaseCabinObject();
    EXPECT_EQ(editor->m_uCabinObjectId, 0u);
}

// Without a running game the current state and location are empty: a cabin with empty ones
// stands in the current location, one of the airport does not.
TEST_F(AirplaneCabinStatesFixture, WithoutAListedAirplaneTheCabinEditorKeepsTheLocationsCabinOrMakesOne)
{
    StateCabinEditor* editor = STATECABINEDITOR();
    GameObjectPtr cabin = Add(u"cabin",
                              [](GameObject& o)
                              {
                                  Flag(o, "cabin");
                                  Set<bool>(o, "active", true);
                                  Set<String>(o, "appstate", "");
                                  Set<WString>(o, "applocation", u"");
                              });
    // The list has no layout here: it lists nothing.
    editor->OnEntered("airport", true);
    // The cabin already standing in the location is left as it is and not taken over, so the id
    // stays 0 and leaving has nothing to put away.
    EXPECT_EQ(editor->m_uCabinObjectId, 0u);
    EXPECT_TRUE(GUIAIRPLANELIST()->GetEntries().empty());
    editor->OnLeaving("airport");
    EXPECT_TRUE(cabin->GetBoolVariable(ACTIVE)); // not the editor's to put away

    // Elsewhere a new cabin is made for this stay in the location and put away on leaving.
    cabin->GetVariable<String>(APPSTATE) = "airport";
    // With the cabin's state now "airport" and the current one still empty, no cabin stands in the
    // current location, so entering has to make one.
    editor->OnEntered("airport", true);
    const uint32 made = editor->m_uCabinObjectId;
    GameObjectPtr created;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(made, &created));
    EXPECT_NE(made, cabin->GetId());
    EXPECT_EQ(created->GetName(), u"cabin");
    EXPECT_EQ(created->GetFolder(), u"cabin");
    // Holds exactly the new cabin; the one that was there before is not registered as temporary.
    EXPECT_EQ(USERMANAGER()->m_TemporaryObjects, std::set<uint32>{made});
    // Not an actor: it comes in through the "cabin" portal.
    EXPECT_FALSE(CallsOf(made, "ActorController::SetTranslation").empty());
    editor->OnLeaving("airport");
    EXPECT_EQ(editor->m_uCabinObjectId, 0u);
}

// --- the cabin viewer -------------------------------------------------------------------------

class CabinViewerFixture : public AirplaneCabinStatesFixture
{
protected:
    // Builds one flight whose data hang together by ids: the airplane's owner id leads to the
    // owner, the owner's user 7 to the avatar with the same user, that avatar to player 1, and
    // player 1 with carrier number 12 to the flight entry. The base set-up runs first, because the
    // index keys must exist before these objects are added.
    void SetUp() override
    {
        AirplaneCabinStatesFixture::SetUp();
        owner = Add(u"inservice",
                    [](GameObject& o)
                    {
                        Set<uint32>(o, "userid", 7);
                        Set<int32>(o, "carriernumber", 12);
                        Set<int32>(o, "maxnumbookedseat", 100);
                    });
        Add(u"boss",
            [](GameObject& o)
            {
                Flag(o, "avatar");
                Set<uint32>(o, "userid", 7);
                Set<int32>(o, "playernumber", 1);
            });
        airplane = AddAirplane(u"shown", u"viz_airplane");
        Set<uint32>(*airplane, "ownerid", owner->GetId());
        for (int i = 0; i < 40; ++i)
        {
            GameObjectPtr seat = AddPart(airplane, "seat");
            // May be set after the part was added, because "mountable" is not among the keys
            // indexed in the base set-up.
            Flag(*seat, "mountable");
            Set<int32>(*seat, "animmounted", 200);
            // A seat that entering failed to clear would still count as taken and spoil the sum in
            // TakenSeats.
            Set<int32>(*seat, "interactorcount", 1); // entering clears it
            seats.push_back(seat);
        }
        FlightEntry_t entry;
        entry.m_uFlightNumber = 12;
        entry.m_iBookedSeats = 50;
        // The player comes first here, whereas GetFlightEntry takes the flight number first and
        // the player second.
        FLIGHTPLANMANAGER()->StoreFlightEntry(1, entry);
    }
    // A passenger not yet seated: interactor 0 and AI state target 1, which becomes 16 on seating.
    // To get a seat it needs schedule state 6 and the player and carrier number of the viewed
    // airplane's flight.
    GameObjectPtr AddPassenger(int32 schedule, int32 player, int32 carrier, bool active)
    {
        return Add(u"passenger",
                   [&](GameObject& o)
                   {
                       Flag(o, "passenger");
                       Flag(o, "actor");
                       Flag(o, "usersave");
                       Set<int32>(o, "schedulestate", schedule);
                       Set<int32>(o, "playernumber", player);
                       Set<int32>(o, "carriernumber", carrier);
                       Set<bool>(o, "active", active);
                       Set<uint32>(o, "interactorid", 0);
                       Set<int32>(o, "aistatetarget", 1);
                   });
    }
    // Adds up the occupants over the seats, so a passenger counted twice on one seat shows up just
    // as one placed on a second seat would.
    int32 TakenSeats() const
    {
        int32 taken = 0;
        for (const GameObjectPtr& seat : seats)
            taken += seat->GetVariable<int32>(INTERACTORCOUNT);
        return taken;
    }

    GameObjectPtr owner;
    GameObjectPtr airplane;
    std::vector<GameObjectPtr> seats;
};

// The number of passengers shown follows the bookings: 50 of at most 100 are booked, and half of
// the 40 seats is 20. The flight has 21 matching passengers, one more than that, so the limit
// itself is tested.
TEST_F(CabinViewerFixture, HalfTheBookingsOnFortySeatsFillTheFirstTwenty)
{
    std::vector<GameObjectPtr> flight;
    for (int i = 0; i < 21; ++i)
        flight.push_back(AddPassenger(6, 1, 12, false));
    // Starts active, so that its being inactive afterwards proves the viewer hid it.
    GameObjectPtr otherFlight = AddPassenger(6, 1, 13, true);
    GameObjectPtr waiting = AddPassenger(3, 1, 12, false);
    StateCabinViewer* viewer = STATECABINVIEWER();

    viewer->OnEntered("airport", true);
    EXPECT_EQ(airplane->GetVariable<WString>(OBJECTMARKER), u"cabin");
    EXPECT_TRUE(airplane->GetBoolVariable(ACTIVE));
    EXPECT_EQ(viewer->m_iPlayerNumber, 1);
    EXPECT_EQ(viewer->m_iCarrierNumber, 12);
    EXPECT_EQ(viewer->m_iMaxBookedSeats, 100);
    ASSERT_EQ(viewer->m_Seats.size(), 40u);
    // Passengers and seats are paired in order, the i-th passenger with the i-th entry of the
    // viewer's own seat list.
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_TRUE(flight[i]->GetBoolVariable(ACTIVE)) << i;
        EXPECT_EQ(flight[i]->GetVariable<uint32>(INTERACTORID), viewer->m_Seats[i]->GetId()) << i;
        EXPECT_EQ(flight[i]->GetVariable<int32>(AISTATETARGET), 16) << i;
    }
    EXPECT_FALSE(flight[20]->GetBoolVariable(ACTIVE));
    EXPECT_EQ(TakenSeats(), 20);
    for (std::size_t i = 20; i < 40; ++i)
        EXPECT_EQ(viewer->m_Seats[i]->GetVariable<int32>(INTERACTORCOUNT), 0) << i;
    EXPECT_FALSE(otherFlight->GetBoolVariable(ACTIVE)); // another flight's passenger leaves
    EXPECT_FALSE(waiting->GetBoolVariable(ACTIVE));

    // A seated passenger is not seated again.
    viewer->SeatPassenger(flight[0]);
    // Twenty seats are still free, but the share for the bookings is used up, so the last
    // passenger is turned down here as on entering.
    viewer->SeatPassenger(flight[20]);
    EXPECT_EQ(TakenSeats(), 20);
    EXPECT_EQ(flight[0]->GetVariable<uint32>(INTERACTORID), viewer->m_Seats[0]->GetId());
    EXPECT_FALSE(flight[20]->GetBoolVariable(ACTIVE));

    viewer->OnLeaving("airport");
    EXPECT_TRUE(viewer->m_Seats.empty());
}

// Seating an already seated passenger again is how a reaction shows: the teleprompter's animation
// code decides whether it can happen, while the seat and the number of taken seats must stay the
// same.
TEST_F(CabinViewerFixture, TheTeleprompterMovesSomeSeatedPassengersButNeverWithTheStandingCode)
{
    GameObjectPtr teleprompter = Add(
        u"teleprompter", [](GameObject& o) { Set<int32>(o, "animation", 300); }, u"special");
    GameObjectPtr passenger = AddPassenger(6, 1, 12, false);
    StateCabinViewer* viewer = STATECABINVIEWER();
    viewer->OnEntered("airport", true);
    const uint32 seat = passenger->GetVariable<uint32>(INTERACTORID);
    ASSERT_NE(seat, 0u);
    // A reaction seats the passenger afresh: its AI state target is set back to seated.
    const auto reactions = [&]
    {
        int count = 0;
        for (int i = 0; i < 100; ++i)
        {
            // Resetting the target first makes a reaction visible, as it would otherwise still
            // read 16 from the time before.
            passenger->GetVariable<int32>(AISTATETARGET) = 0;
            viewer->SeatPassenger(passenger);
            count += passenger->GetVariable<int32>(AISTATETARGET) == 16;
        }
        return count;
    };
    const int reacted = reactions();
    // How many of the 100 tries lead to a reaction is not fixed, so the test asks for a range: at
    // least one, but fewer than half.
    EXPECT_GT(reacted, 0);
    EXPECT_LT(reacted, 50);
    EXPECT_EQ(passenger->GetVariable<uint32>(INTERACTORID), seat); // it stays in its seat
    EXPECT_EQ(TakenSeats(), 1);

    // The lambda calls the viewer afresh, so the new code takes effect without entering the state
    // again; with 110 not one of 100 tries may react.
    teleprompter->GetVariable<int32>(ANIMATION) = 110;
    EXPECT_EQ(reactions(), 0);
    viewer->OnLeaving("airport");
}

TEST_F(CabinViewerFixture, ThePassengersControllerSeatsThroughTheViewerOnlyWhileItIsShown)
{
    PassengerAIController passengers;
    // The viewed airplane flies flight 12.
    FLIGHTPLANMANAGER()->GetFlightEntry(12, 1)->m_uPlaneInstanceId = airplane->GetId();
    // This passenger would qualify for a seat, so the checks that follow can fail only because of
    // the viewer's absence.
    std::vector<GameObjectPtr> flight = {AddPassenger(6, 1, 12, false)};
    passengers.OnBasicUpdate(flight[0]);
    EXPECT_FALSE(flight[0]->GetBoolVariable(ACTIVE)) << "no viewer shown, no seat";
    EXPECT_EQ(flight[0]->GetVariable<uint32>(INTERACTORID), 0u);

    StateCabinViewer* viewer = STATECABINVIEWER();
    viewer->OnEntered("airport", true);
    // Off the airplane already, leaving the airport.
    const GameObjectPtr other = AddPassenger(8, 1, 12, true);
    Set<int32>(*other, "schedulestatecountdown", 100000);
    passengers.OnBasicUpdate(other);
    EXPECT_FALSE(other->GetBoolVariable(ACTIVE)) << "in the cabin, who is not on the flight goes";
    // These come after the viewer was entered, so they can get a seat only through the controller.
    // The first passenger was seated on entering; of these 20, 19 fill the share of 20 and the
    // last one stays out.
    for (int i = 0; i < 20; ++i)
        flight.push_back(AddPassenger(6, 1, 12, false));
    for (const GameObjectPtr& passenger : flight)
        passengers.OnBasicUpdate(passenger);
    EXPECT_EQ(TakenSeats(), 20);
    EXPECT_FALSE(flight[20]->GetBoolVariable(ACTIVE));

    viewer->OnLeaving("airport");
    // Qualifies like the others, but the viewer has been left, so the controller gives it no seat.
    const GameObjectPtr late = AddPassenger(6, 1, 12, false);
    passengers.OnBasicUpdate(late);
    EXPECT_FALSE(late->GetBoolVariable(ACTIVE));
    EXPECT_EQ(late->GetVariable<uint32>(INTERACTORID), 0u);
}

// Breaks one link of the flight's data per row, enters the viewer, and then repairs the link.
// Without owner or avatar the player number becomes -1; without an entry or a maximum the player
// is still found, but nobody is seated.
TEST_F(CabinViewerFixture, MissingOwnersAvatarsEntriesOrBookingsSeatNobody)
{
    struct Row
    {
        const char* label;
        std::function<void(bool damaged)> damage;
        int32 player;
        bool seated;
    };
    // A reference to the stored entry, so that the overbooked row changes the bookings the viewer
    // will read.
    FlightEntry_t& entry = *FLIGHTPLANMANAGER()->GetFlightEntry(12, 1);
    // A maximum of 0 must not be used to work out a share. With 500 bookings for 100 the share
    // would come to 200 of 40 seats, and the passenger still gets one.
    const Row rows[] = {
        {"no owner", [&](bool d) { airplane->GetVariable<uint32>(OWNERID) = d ? 999999 : owner->GetId(); },
         -1, false},
        {"no avatar", [&](bool d) { owner->GetVariable<uint32>(USERID) = d ? 8 : 7; }, -1, false},
        {"no entry", [&](bool d) { owner->GetVariable<int32>(CARRIERNUMBER) = d ? 5 : 12; }, 1, false},
        {"no maximum", [&](bool d) { owner->GetVariable<int32>(MAXNUMBOOKEDSEAT) = d ? 0 : 100; }, 1, false},
        {"overbooked", [&](bool d) { entry.m_iBookedSeats = d ? 500 : 50; }, 1, true},
    };
    StateCabinViewer* viewer = STATECABINVIEWER();
    for (const Row& row : rows)
    {
        // The passenger flies with the owner's carrier number of the moment.
        row.damage(true);
        // Takes over the changed number, 5 in the "no entry" row, so that the passenger matches
        // the owner and the missing flight entry is what keeps it out.
        GameObjectPtr passenger = AddPassenger(6, 1, owner->GetVariable<int32>(CARRIERNUMBER), false);
        viewer->OnEntered("airport", true);
        EXPECT_EQ(viewer->m_iPlayerNumber, row.player) << row.label;
        EXPECT_EQ(passenger->GetBoolVariable(ACTIVE), row.seated) << row.label;
        viewer->OnLeaving("airport");
        row.damage(false);
        GameObjectManager::GetInstance()->RemoveObject(passenger->GetId());
        // Entering replaced the marker with "cabin"; without this the next row's viewer would not
        // find the airplane.
        Set<WString>(*airplane, "objectmarker", u"viz_airplane");
    }
}

TEST_F(AirplaneCabinStatesFixture, TheHostHandsTheScheduleTabsFlightToTheInfoWindows)
{
    // Neither window is loaded: opening does nothing, the flight is kept for the first opening.
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
    host->ShowFlightInfo(12);
    EXPECT_FALSE(host->IsFlightInfoShown());
    EXPECT_EQ(GUIFLIGHTINFO()->GetFlight(), 12);
    // Setting the flight works on a closed window too, and neither refreshing nor hiding it
    // changes the number kept.
    host->SetFlightInfoFlight(0);
    host->RefreshFlightInfo();
    host->HideFlightInfo();
    EXPECT_EQ(GUIFLIGHTINFO()->GetFlight(), 0);
    host->ShowMaintenanceInfo(7);
    EXPECT_FALSE(host->IsMaintenanceInfoShown());
    EXPECT_EQ(GUIMAINTENANCEINFO()->GetFlight(), 7u);
    // Replaces the 7 kept from the attempt to open; the 8 must survive hiding a window that was
    // never shown.
    host->SetMaintenanceInfoFlight(8);
    host->HideMaintenanceInfo();
    EXPECT_EQ(GUIMAINTENANCEINFO()->GetFlight(), 8u);
}
} // namespace airplanecabinstatestest
