// Selecting, deselecting, portals, quest holders, the object in front of an actor and the
// ground cell, on the query tests' small terrain and collision world, with an application
// whose state a test sets and a recording host for the windows above.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/application/ApplicationState.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "base/terrain/TerrainImpl.h"
#include "game/hud/GuiHelpMenu.h"
#include "game/hud/GuiObjectInfo.h"
#include "game/build/BuildSystemImpl.h"
#include "game/hud/GuiNotice.h"
#include "game/objectwindows/GuiPieMenu.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/users/UserManager.h"
#include "support/CallRecord.h"
#include "support/ErrorRecordWatch.h"
#include "tests/base/ai/CollisionQueryFixture.h"
#include "tests/game/objectwindows/RecordingObjectWindowsHost.h"
#include "tests/game/objectwindows/SelectionTestApplication.h"

namespace
{
using Calls = std::vector<std::string>;

// Selects what carries "selectable"; an ancestor stands in when it carries "parentselectable".
class FlagState : public ApplicationState
{
public:
    void OnStateEnter(const String&) override {}
    void OnStateLeave(const String&) override {}
    bool IsObjectSelectable(const GameObjectPtr& object) override
    {
        return object && object->HasVariable<bool>("selectable") && object->GetVariable<bool>("selectable");
    }
    bool IsParentSelectable(const GameObjectPtr& object) override
    {
        return object && object->HasVariable<bool>("parentselectable") && object->GetVariable<bool>("parentselectable");
    }
};

class ObjectActionTest : public collisionquerytest::CollisionQueryTest
{
protected:
    void SetUp() override
    {
        CollisionQueryTest::SetUp();
        for (const char* state : {"airport", "loadgame", "training", "ombrix3test", "worldmap", "cabineditor",
                                  "dressingroom", "designeragency", "newgame", "meeting"})
            m_app.AddState(state, &m_state);
        m_app.Enter("airport");
        USERMANAGER();
        CallRecord::Enable(true);
    }
    void TearDown() override
    {
        CallRecord::Enable(false);
        FOCUSSYSTEM()->SetFocusId(0);
        BUILDSYSTEM()->m_iMode = 0;
        BUILDSYSTEM()->m_uiHeldActorId = 0;
        CollisionQueryTest::TearDown();
    }

    GameObjectPtr Thing(uint32 id, std::initializer_list<const char*> flags = {}, const char16_t* name = u"thing")
    {
        GameObjectPtr object(GameObject::New(name, u"props", false));
        object->SetId(id);
        for (const char* flag : flags)
            object->AddVariable<bool>(flag, true);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    GameObjectPtr Avatar(uint32 id, uint32 questLevel)
    {
        GameObjectPtr avatar = Thing(id, {"avatar", "selectable"});
        avatar->AddVariable<int32>("playernumber", 0);
        avatar->AddVariable<uint32>("questlevel", questLevel);
        return avatar;
    }
    static GameObjectPtr Get(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    static uint32 Focus() { return FOCUSSYSTEM()->m_uiFocusId; }

    objectwindowstest::SelectionTestApplication m_app;
    FlagState m_state;
    objectwindowstest::RecordingObjectWindowsHost m_host;
};

// Which objects a click may select, and which ancestor stands in for a child.
TEST_F(ObjectActionTest, ResolveSelectableFollowsTheStateAndWalksParentsOnce)
{
    Avatar(1, 5);
    Thing(2, {"selectable"});
    GameObjectPtr child = Thing(3);
    child->AddVariable<uint32>("parentid", 4);
    Thing(4, {"parentselectable"});
    // A ring of three whose state accepts none of them.
    for (uint32 id : {10u, 11u, 12u})
        Thing(id)->AddVariable<uint32>("parentid", id == 12u ? 10u : id + 1);
    GameObjectPtr orphan = Thing(13);
    orphan->AddVariable<uint32>("parentid", 999);

    struct Case
    {
        const char* state;
        uint32 id;
        bool selectable;
        uint32 substitute;
    };
    const Case cases[] = {
        {"airport", 1, false, 0},    // the player's own avatar
        {"airport", 2, true, 0},     // the state accepts it
        {"loadgame", 2, false, 0},   // no selection while a game loads
        {"training", 2, false, 0},   // nor in the training
        {"ombrix3test", 3, true, 0}, // everything in the test state
        {"airport", 3, true, 4},     // only the parent is accepted: it stands in
        {"airport", 10, false, 0},   // a ring of parents ends, refused
        {"airport", 13, false, 0},   // a missing parent ends the walk
        {"nostate", 3, true, 0},     // a state without a state object selects everything
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.id));
        m_app.Enter(c.state);
        uint32 substitute = 77;
        EXPECT_EQ(ObjectAction::ResolveSelectable(Get(c.id), &substitute),
                  c.selectable);
        EXPECT_EQ(substitute, c.substitute);
    }
    m_app.Enter("airport");
    EXPECT_FALSE(ObjectAction::ResolveSelectable(child, nullptr)) << "no substitute asked for";
    m_host.gameStates = false;
    EXPECT_FALSE(ObjectAction::ResolveSelectable(Get(2), nullptr))
        << "outside the game states";
    m_app.editor = true;
    EXPECT_TRUE(ObjectAction::ResolveSelectable(child, nullptr)) << "the level editor selects everything";
}

// The selection becomes the focus; the windows above follow it in one order: the reselect's
// deselect first, then the attachment and customization, then the airplane part's lists.
TEST_F(ObjectActionTest, SelectingAnAirplanePartRefreshesItsWindowsInOrder)
{
    GameObjectPtr airplane = Thing(20, {"airplane"});
    Thing(21, {"selectable"});
    m_host.airplane = airplane;
    m_host.partIds = {21};
    m_app.Enter("worldmap");
    ASSERT_TRUE(GUIPIEMENU()->LoadGuiLayer(false));
    ASSERT_TRUE(ObjectAction::SelectObject(21, false));
    EXPECT_EQ(Focus(), 21u);
    EXPECT_EQ(GUIPIEMENU()->m_uTargetId, 0u) << "on the world map the airport label stands in for the pie menu";
    EXPECT_FALSE(GUIPIEMENU()->IsOpen() || GUIPIEMENU()->IsOpening());
    EXPECT_EQ(CallRecord::Take(),
              (Calls{"Host::DropBrowserSelection 0", "Host::CloseCustomize reselecting 0", "Host::ResetColorSetting 0",
                     "Host::CloseSkills 0", "Host::RefreshAttachment 21", "Host::RefreshCustomize 0",
                     "Host::SelectAirplanePart 21", "Host::SelectAirplaneInList 20", "Host::RefreshTextureList 0",
                     "Host::RefreshScheduleTab 0", "Host::UpdateFlightPath 20", "Host::RefreshRentedRouteList 0"}));

    // With a part list up the airplane list keeps its row; outside the world map no path.
    m_host.partListsUp = true;
    m_app.Enter("airport");
    ASSERT_TRUE(ObjectAction::SelectObject(21, false));
    const Calls again = CallRecord::Take();
    EXPECT_EQ(Calls(again.begin() + 4, again.end()),
              (Calls{"Host::RefreshAttachment 21", "Host::RefreshCustomize 0", "Host::SelectAirplanePart 21",
                     "Host::RefreshTextureList 0", "Host::RefreshScheduleTab 0"}));
}

// In the cabin editor an object of no airplane is a cabin part (its cabin known) or a
// texture; staff mark their list's row; a missing or refused object changes nothing.
TEST_F(ObjectActionTest, TheCabinEditorAndTheKindListsTakeWhatBelongsToNoAirplane)
{
    GameObjectPtr cabin = Thing(30, {"cabin", "selectable"});
    GameObjectPtr seat = Thing(31, {"selectable"});
    seat->AddVariable<uint32>("parentid", 30);
    Thing(32, {"selectable"});
    Thing(33, {"selectable", "staff"});
    Thing(34);
    struct Case
    {
        const char* state;
        uint32 id;
        Calls tail;
    };
    const Case cases[] = {
        {"cabineditor", 31, {"Host::CreateAirplaneConfigurator 0", "Host::SelectCabinPart 31"}},
        {"cabineditor", 32, {"Host::RefreshTextureList opening 0"}},
        {"airport", 33, {"Host::SelectStaffListEntry 33"}},
        {"airport", 32, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.id));
        m_app.Enter(c.state);
        ASSERT_TRUE(ObjectAction::SelectObject(c.id, false));
        const Calls calls = CallRecord::Take();
        ASSERT_GE(calls.size(), 6u);
        EXPECT_EQ(Calls(calls.begin() + 6, calls.end()), c.tail);
    }
    EXPECT_FALSE(ObjectAction::SelectObject(34, false)) << "the state refuses it";
    EXPECT_FALSE(ObjectAction::SelectObject(999, false)) << "no such object";
    EXPECT_EQ(Focus(), 32u);
    EXPECT_TRUE(CallRecord::Take().empty());
}

// Deselecting: nothing while an influence area is placed (that ends instead) or in the
// dressing room; a plain deselect closes more than the reselect's.
TEST_F(ObjectActionTest, DeselectingKeepsStillWhilePlacingOrDressingAndClosesTheWindows)
{
    Thing(40, {"selectable"});
    ASSERT_TRUE(ObjectAction::SelectObject(40, false));
    CallRecord::Take();

    BUILDSYSTEM()->m_iMode = 2;
    ObjectAction::DeselectObject(false);
    EXPECT_EQ(BUILDSYSTEM()->m_iMode, 0);
    EXPECT_EQ(Focus(), 40u);
    m_app.Enter("dressingroom");
    ObjectAction::DeselectObject(false);
    EXPECT_EQ(Focus(), 40u);
    EXPECT_TRUE(CallRecord::Take().empty());

    m_app.Enter("airport");
    ObjectAction::DeselectObject(false);
    EXPECT_EQ(Focus(), 0u);
    EXPECT_FALSE(GUIPIEMENU()->IsOpen() || GUIPIEMENU()->IsOpening());
    EXPECT_EQ(CallRecord::Take(),
              (Calls{"Host::DropBrowserSelection 0", "Host::CloseCustomize 0", "Host::ResetColorSetting 0",
                     "Host::CloseSkills 0", "Host::ClearConfiguratorObject 0", "Host::ClearDesignAgencyObject 0",
                     "Host::ClearCabinPartSelection 0", "Host::ClearAirplanePartSelection 0",
                     "Host::SelectAirplaneInList 0"}));
}

// The help window follows the selection while it is open: an animal refills it, a rock and
// the end of the selection close it.
TEST_F(ObjectActionTest, TheHelpWindowFollowsTheSelectionWhileOpen)
{
    GuiHelpMenu* help = GUIHELPMENU();
    (new gui::Button(help, gui::Button::TYPE))->SetName(u"exit");
    for (const char16_t* name : {u"general", u"fodder", u"motion", u"socialbehaviour", u"environment",
                                 u"plant_general", u"condition", u"offer"})
        (new gui::Picture(help, gui::Picture::TYPE))->SetName(name);
    help->LoadGuiLayer(false);
    ASSERT_TRUE(help->m_bInitialised);
    const auto up = [help] { return help->IsOpen() || help->IsOpening(); };
    Thing(41, {"selectable", "animal"});
    Thing(42, {"selectable"});
    help->Open();
    help->OnOpened(); // the move-in at its end
    ASSERT_TRUE(help->IsOpen());
    ASSERT_TRUE(ObjectAction::SelectObject(41, false));
    EXPECT_TRUE(up()) << "a reselection does not close it";
    EXPECT_TRUE(help->GetTabPicture(u"fodder")->IsVisible());
    ASSERT_TRUE(ObjectAction::SelectObject(42, false));
    EXPECT_FALSE(up()) << "a rock";

    help->Open();
    ASSERT_TRUE(ObjectAction::SelectObject(41, false));
    ObjectAction::DeselectObject(false);
    EXPECT_FALSE(up());
}

// The open multiple-choice dialog about the selection: a reselect closes it only for a quest
// holder whose dialog may close; a deselect closes it but in the design agency.
TEST_F(ObjectActionTest, TheDialogAboutTheSelectionClosesWithIt)
{
    Thing(50, {"selectable", "questholder"});
    Thing(51, {"selectable"}, u"adicon_european");
    Thing(52, {"selectable"});
    struct Case
    {
        const char* state;
        uint32 selected;
        bool reselecting;
        bool keptOpen;
        bool closes;
    };
    const Case cases[] = {
        {"airport", 50, true, false, true},          {"airport", 50, true, true, false},
        {"airport", 52, true, false, false},         {"airport", 52, false, false, true},
        {"designeragency", 52, false, false, false}, {"designeragency", 51, false, false, true},
        {"meeting", 52, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.selected) + (c.reselecting ? " reselecting" : ""));
        m_app.Enter("airport");
        FOCUSSYSTEM()->SetFocusId(c.selected);
        m_app.Enter(c.state);
        m_host.dialogOpen = true;
        m_host.dialogKeptOpen = c.keptOpen;
        CallRecord::Take();
        ObjectAction::DeselectObject(c.reselecting);
        const Calls calls = CallRecord::Take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Host::CloseDialogs 0"), c.closes ? 1 : 0);
    }
}

// The debug records while a test listens: a quest asked for but missing names itself there.
std::vector<std::string>& DebugLines()
{
    static std::vector<std::string> s_lines;
    return s_lines;
}
void KeepDebugLine(const WString& line)
{
    DebugLines().push_back(ToNarrow(line).c_str());
}
// The quests asked for since the last call.
std::vector<std::string> TakeAskedQuests()
{
    std::vector<std::string> asked;
    for (const std::string& line : DebugLines())
        if (const auto at = line.find("CreateQuestForActiveUser "); at != std::string::npos)
            asked.push_back(line.substr(at + 25, line.find(':', at) - at - 25));
    DebugLines().clear();
    return asked;
}

// A quest holder starts its quest at every selection unless the avatar's level is below the
// holder's MINLEVEL: then the player is told "noaccess" (the notice window is asked) and no
// quest starts; none while the meeting runs.
TEST_F(ObjectActionTest, AQuestHolderAboveTheAvatarsLevelAnswersNoAccess)
{
    ERROR()->SetDebugLog(true);
    ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&KeepDebugLine));
    Avatar(1, 2);
    GameObjectPtr guarded = Thing(60, {"selectable", "questholder"}, u"guarded");
    guarded->AddVariable<uint32>("minlevel", 3);
    Thing(61, {"selectable", "questholder"}, u"open");
    DebugLines().clear();
    ASSERT_FALSE(GuiNotice::Exists());
    ASSERT_TRUE(ObjectAction::SelectObject(60, false));
    EXPECT_TRUE(GuiNotice::Exists()) << "the notice is given";
    EXPECT_EQ(TakeAskedQuests(), std::vector<std::string>{});
    ASSERT_TRUE(ObjectAction::SelectObject(61, false));
    EXPECT_EQ(TakeAskedQuests(), std::vector<std::string>{"props open"}) << "without MINLEVEL the quest starts";
    guarded->GetVariable<uint32>("minlevel") = 2;
    ASSERT_TRUE(ObjectAction::SelectObject(60, false));
    ASSERT_TRUE(ObjectAction::SelectObject(60, false));
    EXPECT_EQ(TakeAskedQuests(), (std::vector<std::string>{"props guarded", "props guarded"}))
        << "a level equal to MINLEVEL suffices, at every selection";
    m_host.meeting = true;
    ASSERT_TRUE(ObjectAction::SelectObject(60, false));
    EXPECT_EQ(TakeAskedQuests(), std::vector<std::string>{}) << "no quest while the meeting runs";
    ERROR()->SetDebugListener(nullptr);
    ERROR()->SetDebugLog(false);
}

// Portals: refused in a meeting, in the new game's set-up, above the avatar's level, without
// a target state; a multi-target portal's lists must pair up, and the first pair is taken.
TEST_F(ObjectActionTest, APortalLeadsToItsTargetOrIsRefused)
{
    Avatar(1, 2);
    GameObjectPtr portal = Thing(70, {"portal"}, u"door");
    portal->AddVariable<String>("targetstate", "airport");
    portal->AddVariable<WString>("targetlocation", u"terminal");
    EXPECT_TRUE(ObjectAction::UsePortal(portal, true));
    EXPECT_EQ(m_host.movedTo, "") << "a test goes nowhere";
    EXPECT_TRUE(ObjectAction::UsePortal(portal, false));
    EXPECT_EQ(m_host.movedTo, "airport terminal");

    m_host.movedTo.clear();
    m_host.meeting = true;
    EXPECT_FALSE(ObjectAction::UsePortal(portal, false));
    m_host.meeting = false;
    m_app.Enter("newgame");
    EXPECT_FALSE(ObjectAction::UsePortal(portal, false));
    m_app.Enter("airport");
    portal->AddVariable<uint32>("minlevel", 3);
    EXPECT_FALSE(ObjectAction::UsePortal(portal, false));
    EXPECT_FALSE(ObjectAction::UsePortal(Thing(71), false)) << "no portal";
    GameObjectPtr stateless = Thing(72, {"portal"});
    EXPECT_FALSE(ObjectAction::UsePortal(stateless, false)) << "no target state";
    EXPECT_EQ(m_host.movedTo, "");

    testsupport::ErrorRecordWatch errors;
    GameObjectPtr multi = Thing(73, {"multitargetportal"}, u"gates");
    multi->AddVariable<STDvector<String>>("targetstatelist", STDvector<String>{"airport", "worldmap", "lounge"});
    multi->AddVariable<WStringList>("targetlocationlist", WStringList{u"terminal", u"worldmap"});
    EXPECT_FALSE(ObjectAction::UsePortal(multi, false));
    const std::vector<std::string> records = testsupport::ErrorRecordWatch::Take();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find("Invalid data at multitargetportal: [gates] 73"), std::string::npos) << records[0];
    multi->GetVariable<STDvector<String>>("targetstatelist").pop_back();
    EXPECT_TRUE(ObjectAction::UsePortal(multi, false));
    EXPECT_EQ(m_host.movedTo, "airport terminal");
    EXPECT_TRUE(testsupport::ErrorRecordWatch::Take().empty());
}

// The search fan: heading, -10, +10, -20, +20 degrees; the fifth direction is found with
// five tries and not with four.
TEST_F(ObjectActionTest, TheFrontObjectIsSearchedInAFanAroundTheHeading)
{
    collisionquerytest::Thing walking;
    walking.actor = true;
    GameObjectPtr walker = Make(80, walking);
    walker->AddVariable<String>("collisiontype", "visitor");
    constexpr float kDistance = 200.0f;
    struct Case
    {
        float degrees; // the crate's direction from the heading
        uint16 tries;
        bool found;
    };
    const Case cases[] = {{0.0f, 1, true}, {-10.0f, 1, false}, {-10.0f, 2, true}, {10.0f, 2, false},
                          {10.0f, 3, true}, {-20.0f, 4, true}, {20.0f, 4, false}, {20.0f, 5, true}};
    uint32 id = 81;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.degrees) + " with " + std::to_string(c.tries));
        const float a = c.degrees * 3.14159265f / 180.0f;
        collisionquerytest::Thing crate;
        crate.obstacle = true;
        crate.at = NiPoint3(400.5f + kDistance * std::cos(-a), 400.5f + kDistance * std::sin(-a), 10.0f);
        GameObjectPtr placed = Make(id++, crate);
        GameObjectPtr front;
        ObjectAction::GetFrontObject(front, "", walker, 10.0f, kDistance, c.tries, true);
        EXPECT_EQ(front, c.found ? placed : GameObjectPtr());
        m_world->RemoveObject(placed->GetId());
    }
    GameObjectPtr front = walker;
    ObjectAction::GetFrontObject(front, "", walker, 10.0f, 0.0f, 5, true);
    EXPECT_FALSE(front) << "no distance";
    ObjectAction::GetFrontObject(front, "", GameObjectPtr(), 10.0f, kDistance, 5, true);
    EXPECT_FALSE(front) << "no actor";
}

// The ground cell under a point: the nearest vertex of the 9 x 9 grid, half a cell past
// either edge still inside, beyond that none.
TEST_F(ObjectActionTest, TheGroundCellIsTheNearestVertexInsideTheGrid)
{
    struct Case
    {
        float x, y;
        int32 cell;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 0}, Case{400.0f, 0.0f, 4}, Case{800.0f, 800.0f, 80},
                          Case{-49.0f, 0.0f, 0}, Case{-60.0f, 0.0f, -1}, Case{849.0f, 100.0f, 17},
                          Case{860.0f, 0.0f, -1}, Case{0.0f, -60.0f, -1}})
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(ObjectAction::TerrainCellAt(c.x, c.y), c.cell);
        GUIOBJECTINFO()->m_uObjectId = 5;
        EXPECT_EQ(ObjectAction::SelectTerrainCell(c.x, c.y), c.cell >= 0);
        // The object information window is given the cell, or forgets its object outside.
        EXPECT_EQ(GUIOBJECTINFO()->m_iTerrainCell, c.cell);
        if (c.cell < 0)
        {
            EXPECT_EQ(GUIOBJECTINFO()->m_uObjectId, 0u);
        }
        const Calls calls = CallRecord::Take();
        const Calls shown{"Host::CloseSkills 0", "Host::ShowCellInBrowser " + std::to_string(c.cell)};
        EXPECT_EQ(calls, c.cell < 0 ? Calls() : shown);
    }
}
} // namespace

namespace
{
// The build system's part of a selection: the focus object, its arrow only in the level
// editor, the ground highlight sized from DIMENSION and never below the tool's least; the
// spot test that keeps a deselection still while a held actor stands where it may not.
TEST_F(ObjectActionTest, TheBuildSystemFocusesTheObjectAndTestsItsSpot)
{
    TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
    struct Case
    {
        float width;
        float least;
        float extent;
    };
    uint32 id = 90;
    for (const Case& c : {Case{50.0f, 100.0f, 100.0f}, Case{90.0f, 100.0f, 105.0f}, Case{50.0f, 20.0f, 75.0f},
                          Case{75.0f, 20.0f, 90.0f}})
    {
        SCOPED_TRACE(std::to_string(c.width) + " least " + std::to_string(c.least));
        GameObjectPtr object = Thing(id++);
        object->AddVariable<NiPoint3>("dimension", NiPoint3(c.width, 2.0f * c.width, 1.0f));
        brush.m_fMinExtent = c.least;
        BUILDSYSTEM()->FocusObject(object, true, true);
        EXPECT_EQ(Focus(), object->GetId());
        EXPECT_FLOAT_EQ(brush.m_fExtentX, c.extent);
        EXPECT_FALSE(FOCUSSYSTEM()->m_bShowArrow) << "the arrow shows in the level editor only";
        EXPECT_TRUE(FOCUSSYSTEM()->m_bTextureVariantQ);
    }
    brush.m_fExtentX = 1.0f;
    m_app.editor = true;
    BUILDSYSTEM()->FocusObject(Get(id - 1), true, false);
    EXPECT_TRUE(FOCUSSYSTEM()->m_bShowArrow);
    EXPECT_FLOAT_EQ(brush.m_fExtentX, 1.0f) << "the focus object again: its highlight stays";
    m_app.editor = false;

    // A held actor on a crate, and one away from it.
    collisionquerytest::Thing crate;
    crate.obstacle = true;
    Make(95, crate);
    collisionquerytest::Thing held;
    held.actor = true;
    GameObjectPtr second = Make(96, held);
    held.at = NiPoint3(150.5f, 150.5f, 10.0f);
    GameObjectPtr apart = Make(97, held);
    for (const GameObjectPtr& actor : {second, apart})
        actor->AddVariable<String>("collisiontype", "visitor");
    EXPECT_FALSE(BUILDSYSTEM()->IsPlaceable(second)) << "on the crate";
    EXPECT_TRUE(BUILDSYSTEM()->IsPlaceable(apart));
    EXPECT_TRUE(BUILDSYSTEM()->IsPlaceable(Thing(98))) << "neither actor nor obstacle";
    EXPECT_FALSE(ObjectAction::IsPlacementValid(999));
    m_app.editor = true;
    EXPECT_TRUE(BUILDSYSTEM()->IsPlaceable(second)) << "the level editor places anywhere";
    m_app.editor = false;

    // A held actor on a spot it may not stay keeps the selection.
    FOCUSSYSTEM()->SetFocusId(97);
    BUILDSYSTEM()->m_uiHeldActorId = second->GetId();
    ObjectAction::DeselectObject(false);
    EXPECT_EQ(Focus(), 97u);
    BUILDSYSTEM()->m_uiHeldActorId = apart->GetId();
    ObjectAction::DeselectObject(false);
    EXPECT_EQ(Focus(), 0u);
}
} // namespace
