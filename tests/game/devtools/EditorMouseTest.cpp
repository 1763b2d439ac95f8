// The level editor's mouse and key commands over the build system: the drag that turns a
// build object, the numeric pad, the multi-selection, the right release and the hover walk.
#include <gtest/gtest.h>
#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "../../base/application/TestApplication.h"
#include "base/ai/AISystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/MultiSelection.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/Manager.h"
#include "game/actors/ActorController.h"
#include "game/build/BuildSystemImpl.h"
#include "game/devtools/DevToolsHost.h"
#include "game/devtools/TestImpl.h"
#include "game/objectwindows/ObjectAction.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace
{
// An application whose level editor is open or closed as a test says.
class EditorApplication : public apptest::TestApplication
{
public:
    bool IsDialogActive() override { return editor; }
    bool editor = true;
};

// Records the orders an actor's own controller gets; a target offers `offer`.
class RecordingBehaviour : public ActorController
{
public:
    bool WalkToPoint(GameObjectPtr, const NiPoint3& point, AnimCode arrival, float direction) override
    {
        walks.push_back({point, static_cast<int32>(arrival), direction});
        return true;
    }
    AnimCode GetActionForObject(GameObjectPtr, GameObjectPtr, float&) override { return AnimCode(offer); }
    bool GoToObject(GameObjectPtr, GameObjectPtr, AnimCode animation) override
    {
        started.push_back(static_cast<int32>(animation));
        return true;
    }
    struct Walk
    {
        NiPoint3 point;
        int32 arrival;
        float direction;
    };
    std::vector<Walk> walks;
    std::vector<int32> started;
    int32 offer = 0;
};

// Accepts only the objects it is told.
class PickyState : public apptest::RecordingState
{
public:
    using RecordingState::RecordingState;
    bool CanInteract(const GameObjectPtr& object) override { return object && object->GetId() == accepted; }
    uint32 accepted = 0;
};

class EditorMouse : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        WriteData("datatypes.ini", "gate = bool\nbuildtool = string\nparentid = ulong\nportal = bool\nactor = bool\n"
                                  "indoor = bool\ntranslation = vec3float\n"
                                  "rotation = vec3float\n");
        WriteData("fences/fence.ini", "buildtool = fencetool\n");
        WriteData("fences/track.ini", "buildtool = railtool\n");
        WriteData("props/crate.ini", "portal = 1\ntranslation = 10, 20, 0\nrotation = 0, 0, 0\n");
        StartData();
        m_state = std::make_unique<PickyState>("airport", m_log);
        m_app.AddState("airport", m_state.get());
        m_app.SetNextState("airport", false);
        m_app.StringStateMachine::Update();
        DevToolsHost::Install(&m_host);
        EVENTSYSTEM()->SetTickInterval(0.02f, 0.5f);
    }
    void TearDown() override
    {
        DevToolsHost::Install(nullptr);
        MultiSelection::Clear();
        BUILDSYSTEM()->SetBuildFolder(WString());
        BUILDSYSTEM()->ResetMode();
        if (CFocusSystemImpl::Exists())
            FOCUSSYSTEM()->SetFocusId(0);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        TestImpl::Instance()->Destroy();
        if (EventSystem::Exists())
            EVENTSYSTEM()->Destroy();
        DataTreeTest::TearDown();
    }
    static void Key(int32 type, int32 key)
    {
        EventData event;
        event.type = type;
        event.key = key;
        EVENTSYSTEM()->PostEvent(event);
        EVENTSYSTEM()->Update(0.0f);
    }
    // One tick of the move timer with the mouse at (x, y) and the clock at time.
    static void MoveTick(int32 x, int32 y, float time)
    {
        MouseTo(x, y, time);
        TestImpl::Instance()->OnMouseMove(EventData());
    }
    static void MouseTo(int32 x, int32 y, float time)
    {
        EventData event;
        event.type = evtMouseMove;
        event.value = static_cast<int32>((static_cast<uint32>(y) << 16) | static_cast<uint32>(x & 0xFFFF));
        EVENTSYSTEM()->PostEvent(event);
        EVENTSYSTEM()->Update(time);
    }
    static GameObjectPtr Add(const char16_t* name, const char16_t* folder)
    {
        GameObjectPtr object = Make(name, folder);
        return object;
    }

    struct Ready : DevToolsHost
    {
        bool IsGameState(const String& state) override { return state != "mainmenu"; }
        bool IsGameReady() override { return true; }
    } m_host;
    std::vector<std::string> m_log;
    std::unique_ptr<PickyState> m_state;
    EditorApplication m_app;
};

// A press held on a fence build object: a plain fence never turns; a gate turns once the
// mouse went the threshold and the hold outlasted the delay, not before either.
TEST_F(EditorMouse, OnlyAGateTurnsAndOnlyAfterThresholdAndDelay)
{
    GRAPHICSYSTEM();
    BuildSystemImpl* build = BUILDSYSTEM();
    build->m_uiMouseMoveThreshold = 20;
    build->m_uiMouseMoveSpecialDelay = 3; // three ticks of 0.02 s
    struct Case
    {
        bool gate;
        float step;   // seconds between the ticks
        int32 turnsAt; // the tick (0-based) at which mode 1 starts; -1 never
    };
    // 15 px a tick: the threshold falls at the second tick. With 0.01 s a tick the hold only
    // outlasts 0.06 s at the eighth.
    for (const Case& c : {Case{false, 0.03f, -1}, Case{true, 0.03f, 3}, Case{true, 0.01f, 7}})
    {
        SCOPED_TRACE(testing::Message() << c.gate << " " << c.step);
        build->SetBuildFolder(u"fences");
        build->StartBuild(u"fence", 0);
        ASSERT_EQ(build->GetToolName(), u"fencetool");
        const GameObjectPtr piece = Add(u"fence", u"fences");
        piece->AddVariable<bool>("gate", c.gate);
        build->m_uiBuildObjectId = piece->GetId();
        build->m_iMode = 0;
        Key(evtKeyPress, kInputMouseLeft);
        int32 turned = -1;
        for (int32 tick = 0; tick < 10 && turned < 0; ++tick)
        {
            MoveTick(100 + 15 * tick, 100, 1.0f + c.step * static_cast<float>(tick));
            if (build->m_iMode == 1)
                turned = tick;
        }
        EXPECT_EQ(turned, c.turnsAt);
        Key(evtKeyRelease, kInputMouseLeft);
        TestImpl::Instance()->OnMouseLRelease(EventData());
        EXPECT_EQ(build->m_iMode, 0) << "the release ends the drag";
        GameObjectManager::GetInstance()->RemoveObject(piece->GetId());
        build->m_uiBuildObjectId = 0;
    }
}

// The same press and drag on a rail tool never turns the object: it lifts the rail's end, and
// only while the rail tool has a path to lift.
TEST_F(EditorMouse, ARailDragLiftsOnlyAPathThatIsReady)
{
    GRAPHICSYSTEM();
    BuildSystemImpl* build = BUILDSYSTEM();
    build->m_uiMouseMoveThreshold = 20;
    build->m_uiMouseMoveSpecialDelay = 0;
    build->SetBuildFolder(u"fences");
    build->StartBuild(u"track", 0);
    ASSERT_EQ(build->GetToolName(), u"railtool");
    const GameObjectPtr piece = Add(u"track", u"fences");
    build->m_uiBuildObjectId = piece->GetId();
    Key(evtKeyPress, kInputMouseLeft);
    for (int32 tick = 0; tick < 6; ++tick)
        MoveTick(100, 100 - 20 * tick, 1.0f + 0.03f * static_cast<float>(tick));
    EXPECT_EQ(build->m_iMode, 0) << "no rail is being drawn";
    // Mode 3 hands every move to the path tool and the release ends it.
    build->m_iMode = 3;
    MoveTick(100, 0, 2.0f);
    EXPECT_EQ(build->m_iMode, 3);
    Key(evtKeyRelease, kInputMouseLeft);
    TestImpl::Instance()->OnMouseLRelease(EventData());
    EXPECT_EQ(build->m_iMode, 0);
    GameObjectManager::GetInstance()->RemoveObject(piece->GetId());
    build->m_uiBuildObjectId = 0;
}

// Releases with no press before them and the pointer jumping across the whole range of the
// event's coordinates: nothing is placed or dragged, a turn stays a number.
TEST_F(EditorMouse, ReleasesWithoutAPressAndHugeMovesChangeNothingUnsafely)
{
    GRAPHICSYSTEM();
    BuildSystemImpl* build = BUILDSYSTEM();
    const std::size_t objects = GameObjectManager::GetInstance()->m_Objects.size();
    TestImpl::Instance()->OnMouseLRelease(EventData());
    TestImpl::Instance()->OnMouseRRelease(EventData());
    EXPECT_EQ(build->m_iMode, 0);
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects);
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 0u);

    // A gate in hand and no button down: the jumps start no drag however far they go.
    build->m_uiMouseMoveThreshold = 20;
    build->m_uiMouseMoveSpecialDelay = 0;
    build->SetBuildFolder(u"fences");
    build->StartBuild(u"fence", 0);
    const GameObjectPtr gate = Add(u"fence", u"fences");
    gate->AddVariable<bool>("gate", true);
    build->m_uiBuildObjectId = gate->GetId();
    const int32 far[][2] = {{0, 0}, {32767, 32767}, {0, 32767}, {32767, 0}, {0, 0}};
    float time = 1.0f;
    for (const auto& at : far)
        MoveTick(at[0], at[1], time += 0.1f);
    EXPECT_EQ(build->m_iMode, 0);

    // Turning: the same jumps up and down give a finite heading.
    build->m_iMode = 1;
    for (const auto& at : far)
    {
        MouseTo(at[0], at[1], time += 0.1f);
        TestImpl::Instance()->RotateBuildObject(EventData());
    }
    EXPECT_TRUE(std::isfinite(gate->GetVariable<NiPoint3>(ROTATION).z));
    build->m_uiBuildObjectId = 0;
    build->ResetMode();
}

TEST_F(EditorMouse, InTurningModeOnlyVerticalMovesTurn)
{
    BuildSystemImpl* build = BUILDSYSTEM();
    const GameObjectPtr crate = Add(u"crate", u"props");
    build->m_uiBuildObjectId = crate->GetId();
    build->m_iMode = 1;
    const auto turnAfter = [&](int32 x, int32 y) {
        MouseTo(x, y, 0.0f);
        TestImpl::Instance()->RotateBuildObject(EventData());
        return crate->GetVariable<NiPoint3>(ROTATION).z;
    };
    const float start = turnAfter(100, 100); // the first event only remembers y
    EXPECT_FLOAT_EQ(turnAfter(160, 100), start) << "sideways";
    EXPECT_NE(turnAfter(160, 110), start) << "down";
    build->m_uiBuildObjectId = 0;
}

// Numpad 5 and 6 held in one tick move the selection by (1, 0, 0) and then (0, 1, 0), as
// the same two nudges do on a twin.
TEST_F(EditorMouse, TheNumericPadMovesTheSelectionKeyByKey)
{
    const GameObjectPtr crate = Add(u"crate", u"props");
    const GameObjectPtr twin = Add(u"crate", u"props");
    FOCUSSYSTEM()->SetFocusId(crate->GetId());
    Key(evtKeyPress, 101);
    Key(evtKeyPress, 102);
    TestImpl::Instance()->OnUpdate(EventData());
    BUILDSYSTEM()->NudgeObject(twin->GetId(), 1.0f, 0.0f, 0.0f, false);
    BUILDSYSTEM()->NudgeObject(twin->GetId(), 0.0f, 1.0f, 0.0f, false);
    const NiPoint3 moved = crate->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_EQ(moved, twin->GetVariable<NiPoint3>(TRANSLATION));
    EXPECT_NE(moved, NiPoint3::ZERO);

    // Outside the level editor the pad does nothing.
    m_app.editor = false;
    TestImpl::Instance()->OnUpdate(EventData());
    EXPECT_EQ(crate->GetVariable<NiPoint3>(TRANSLATION), moved);
}

TEST_F(EditorMouse, MultiSelectionOnEmptyGroundAndItsClearing)
{
    GRAPHICSYSTEM();
    const GameObjectPtr crate = Add(u"crate", u"props");
    ASSERT_TRUE(MultiSelection::Add(crate->GetId()));
    // Nothing under the mouse: consumed, the selection as it was.
    EXPECT_TRUE(TestImpl::Instance()->MultiSelect(EventData()));
    EXPECT_TRUE(MultiSelection::Contains(crate->GetId()));
    m_app.editor = false;
    EXPECT_FALSE(TestImpl::Instance()->MultiSelect(EventData()));
    EXPECT_FALSE(TestImpl::Instance()->MultiDeSelect(EventData()));
    EXPECT_TRUE(MultiSelection::Contains(crate->GetId()));
    m_app.editor = true;
    EXPECT_TRUE(TestImpl::Instance()->MultiDeSelect(EventData()));
    EXPECT_TRUE(MultiSelection::GetIds().empty());
}

TEST_F(EditorMouse, ARightReleaseKeepsTheSelectionWhileABrowserIsOpen)
{
    const GameObjectPtr crate = Add(u"crate", u"props");
    ASSERT_TRUE(GUIBROWSEROBJECT()->Initialize());
    for (const bool browser : {true, false})
    {
        SCOPED_TRACE(browser);
        FOCUSSYSTEM()->SetFocusId(crate->GetId());
        browser ? GUIBROWSEROBJECT()->Open() : GUIBROWSEROBJECT()->Close();
        TestImpl::Instance()->OnMouseRRelease(EventData());
        EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, browser ? crate->GetId() : 0u);
    }
    GUIBROWSEROBJECT()->Destroy();
}

TEST_F(EditorMouse, APressWithTheGuiHiddenOnlyShowsIt)
{
    GRAPHICSYSTEM();
    BUILDSYSTEM()->m_iMode = 2;
    GUIMANAGER()->SetInputEnabled(false);
    TestImpl::Instance()->OnMouseLPress(EventData());
    EXPECT_TRUE(GUIMANAGER()->IsInputEnabled());
    EXPECT_EQ(BUILDSYSTEM()->m_iMode, 2) << "the press did nothing else";
    TestImpl::Instance()->OnMouseLPress(EventData());
    EXPECT_EQ(BUILDSYSTEM()->m_iMode, 0);
    GUIMANAGER()->Destroy();
}

// The hover object is the first of the picked object and its parents that the state
// accepts; a ring of parents ends the walk.
TEST_F(EditorMouse, TheHoverWalkClimbsParentsAndStopsAtARing)
{
    const GameObjectPtr handle = Add(u"crate", u"props");
    const GameObjectPtr door = Add(u"crate", u"props");
    const GameObjectPtr house = Add(u"crate", u"props");
    handle->AddVariable<uint32>("parentid", door->GetId());
    door->AddVariable<uint32>("parentid", house->GetId());
    house->AddVariable<uint32>("parentid", handle->GetId());
    const struct
    {
        uint32 accepted;
        uint32 hover;
    } cases[] = {{handle->GetId(), handle->GetId()}, {house->GetId(), house->GetId()}, {12345, 0}};
    for (const auto& c : cases)
    {
        m_state->accepted = c.accepted;
        EXPECT_EQ(TestImpl::FindHoverObject(handle->GetId()), c.hover);
    }
    EXPECT_EQ(TestImpl::FindHoverObject(0), 0u);
    EXPECT_EQ(TestImpl::FindHoverObject(99999), 0u) << "a pick id that vanished";
}
} // namespace

namespace
{
// Control and a press on bare ground in the level editor walks the selected actor there,
// through its own controller; a closed editor, an indoor actor or a non-actor gets nothing.
TEST_F(EditorMouse, TheActorOrderWalksTheSelectedActorThroughItsController)
{
    GRAPHICSYSTEM()->m_bMouseGroundPointValid = true;
    GRAPHICSYSTEM()->m_kMouseGroundPoint = NiPoint3(40.0f, 50.0f, 0.0f);
    auto* behaviour = new RecordingBehaviour;
    AISYSTEM()->AddController("recording", behaviour);
    const GameObjectPtr actor = Add(u"crate", u"props");
    actor->m_sActorControllerName = "recording";
    actor->AddVariable<bool>("actor", true);
    actor->AddVariable<bool>("indoor", false);
    FOCUSSYSTEM()->SetFocusId(actor->GetId());
    EventData press;
    press.modifier = kInputControl;
    const struct
    {
        bool editor;
        bool actorFlag;
        bool indoor;
        std::size_t walks;
    } cases[] = {{false, true, false, 0}, {true, true, true, 0}, {true, false, false, 0}, {true, true, false, 1}};
    for (const auto& c : cases)
    {
        m_app.editor = c.editor;
        actor->GetVariable<bool>(ACTOR) = c.actorFlag;
        actor->GetVariable<bool>(INDOOR) = c.indoor;
        behaviour->walks.clear();
        EXPECT_FALSE(TestImpl::Instance()->OnMouseLPress(press));
        ASSERT_EQ(behaviour->walks.size(), c.walks);
    }
    EXPECT_EQ(behaviour->walks[0].point, NiPoint3(40.0f, 50.0f, 0.0f));
    EXPECT_EQ(behaviour->walks[0].arrival, 110);
    EXPECT_EQ(behaviour->walks[0].direction, -1.0f);

    // What a target offers starts only when it offers something.
    const GameObjectPtr bench = Add(u"crate", u"props");
    float urgency = 0.0f;
    EXPECT_EQ(ObjectAction::GetActorOperation(actor, bench, urgency), 0);
    behaviour->offer = 129;
    EXPECT_EQ(ObjectAction::GetActorOperation(actor, bench, urgency), 129);
    EXPECT_TRUE(ObjectAction::StartActorOperation(actor, bench, 129));
    EXPECT_EQ(behaviour->started, std::vector<int32>{129});
    actor->m_sActorControllerName = "nobody";
    EXPECT_FALSE(ObjectAction::MoveActorTo(actor, NiPoint3::ZERO, 110, -1.0f)) << "no controller";
    AISYSTEM()->Destroy();
}
} // namespace
