// Build mode's mouse and key commands: when which of the build system's operations runs.
#include <cstdlib>
#include <set>
#include <string>

#include "base/ai/ObjectScanController.h"
#include "base/application/Application.h"
#include "base/application/ApplicationState.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/MultiSelection.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/gui/Manager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/FolderRegistry.h"
#include "game/actors/ActorController.h"
#include "game/build/BuildShared.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/TerraformSystem.h"
#include "game/devtools/DevToolsHost.h"
#include "game/devtools/TestImpl.h"
#include "game/devtools/TestImplShared.h"
#include "game/editor/CObjectSetEditorDialog.h"
#include "game/editor/DialogSystem.h"
#include "game/frontend/GuiAppObjectBrowser.h"
#include "game/hud/GuiIngameOptions.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/terrain/AppTerrain.h"

namespace
{
constexpr int32 kBuildCursorDrag = 12;
constexpr int32 kBuildCursorInHand = 19;
constexpr int32 kBuildCursorLift = 16;
// Radians of turn per pixel of mouse movement while dragging.
constexpr float kBuildTurnPerPixel = 0.04f;

// The press's drag tracking; cleared by both releases and by a recognised drag.
struct DragTracking
{
    // Sums the larger axis step of each move in pixels, so a move of 3 across and 5 down adds 5.
    // It is the length of the path, not the distance from the press: going back and forth adds up
    // too.
    uint32 distance = 0;
    uint16 samples = 0;
    float lastSample = 0.0f;
    // Time between the counted samples, in the unit of EventSystem::GetTime().
    float held = 0.0f;
    // Negative means that no mouse position has been seen yet; the first move then counts as no
    // movement.
    int32 lastX = -1;
    int32 lastY = -1;
};
DragTracking s_drag;
// The rotate pair: a first turning event was seen, at this mouse y.
bool s_bTurning = false;
int32 s_iTurnY = 0;

// The last position survives the clearing, so the next move is measured from where the pointer was
// instead of counting as zero.
void ClearDrag()
{
    const int32 x = s_drag.lastX, y = s_drag.lastY;
    s_drag = DragTracking();
    s_drag.lastX = x;
    s_drag.lastY = y;
}

// Forgets the reference height. Without this the first turning event of the next drag would turn
// the object by the distance between the two drags.
void ClearTurning()
{
    s_bTurning = false;
    s_iTurnY = 0;
}

void BuildCursor(int32 cursor)
{
    if (CursorSystemImpl::Exists())
        CURSORSYSTEM()->SetCursor(cursor, false);
}

// Id 0 stands for no object and gives a null pointer without a lookup, so callers test the result
// rather than the id.
GameObjectPtr FindObject(uint32 id)
{
    GameObjectPtr object;
    if (id)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// A null object counts as false. CheckDrag relies on that: a fence tool with no build object is
// treated as a plain fence.
bool TestBoolOf(const GameObjectPtr& object, HashKey key)
{
    return object && object->GetBoolVariable(key);
}

// The selected object's influence area to the point; its staff scans afresh around it.
void MoveInfluenceArea(const NiPoint3& point)
{
    if (!AppTerrain::Exists() || !CFocusSystemImpl::Exists())
        return;
    TERRAIN()->SetInfluenceOffsetAt(point);
    // The staff member is found through the selected object's STAFF link, so the selection must
    // still be the object whose area is being moved.
    const uint32 staff = ObjectLinkManager::GetInstance()->FindLinkedObject(FOCUSSYSTEM()->m_uiFocusId, STAFF);
    ObjectScanController::ResetScanCenter(FindObject(staff));
}

// The drag check: a press held far and long enough on the build object becomes a turn.
void CheckDrag(BuildSystemImpl& build, int32 x, int32 y)
{
    // The position is stored before the early returns below, so a step spans just two successive
    // checks and movement made with the button up never arrives later as one big leap.
    const int32 dx = s_drag.lastX < 0 ? 0 : x - s_drag.lastX;
    const int32 dy = s_drag.lastY < 0 ? 0 : y - s_drag.lastY;
    s_drag.lastX = x;
    s_drag.lastY = y;
    // With nothing being built or the button up, the distance and time start over, so they belong
    // to a single press.
    if (build.GetBuildFolder().empty() || !EVENTSYSTEM()->IsKeyDown(kInputMouseLeft, false))
    {
        ClearDrag();
        return;
    }
    const WString& tool = build.GetToolName();
    // Only a gate among the fences turns; a plain fence is drawn along the drag instead.
    const bool plainFence =
        tool == u"fencetool" && !TestBoolOf(FindObject(build.m_uiBuildObjectId), GATE);
    // For these tools a press never becomes a drag here. The mode stays as it is, and a release in
    // mode 0 goes on to Place().
    if (tool == u"bridgetool" || tool == u"waytool" || tool == u"catwalktool" || tool == u"terraformtool" ||
        tool == u"groundtool" || plainFence)
        return;
    s_drag.distance += static_cast<uint32>(std::max(std::abs(dx), std::abs(dy)));
    const float now = EVENTSYSTEM()->GetTime();
    // Several moves can carry the same time and count once. The first sample only sets the
    // reference: times 10.0, 10.0, 10.2 and 10.5 give three samples and 0.5 held.
    if (now > s_drag.lastSample)
    {
        if (s_drag.samples > 0)
            s_drag.held += now - s_drag.lastSample;
        ++s_drag.samples;
        s_drag.lastSample = now;
    }
    // Both limits must be met, or the press stays a click that places the object. With a delay of
    // 5 and a tick interval of 0.03, for example, the held time must exceed 0.15; a fast flick or
    // a long press without movement is not enough.
    if (s_drag.distance < build.m_uiMouseMoveThreshold ||
        s_drag.held <= static_cast<float>(build.m_uiMouseMoveSpecialDelay) * EVENTSYSTEM()->GetTickInterval())
        return;
    // Cleared even if no mode change follows, so another attempt needs the full distance and time
    // again.
    ClearDrag();
    if (tool == u"railtool" || tool == u"bridgewaytool")
    {
        // Holding the button and moving lifts the end of the rail being drawn.
        CBuildToolsImpl* tools = BUILDTOOLS();
        // BeginPath() stands last because it acts: it runs only when a path tool is active and not
        // already lifting. Mode 3 is entered only if it succeeds, and from then on OnMouseMove
        // hands the moves to DragPathTool().
        if ((tools->IsPathToolActive(u"railtool") || tools->IsPathToolActive(u"bridgewaytool")) &&
            build.m_iMode != 3 && tools->BeginPath())
        {
            build.m_iMode = 3;
            BuildCursor(kBuildCursorLift);
        }
    }
    else if (build.m_iMode == 0)
    {
        // Mode 1 is what RotateBuildObject waits for. OnMouseMove no longer calls FollowMouse in
        // it, so the object stays in place while it turns.
        build.m_iMode = 1;
        BuildCursor(kBuildCursorDrag);
    }
}
} // namespace

// Climbs from the picked object through PARENTID to the first object the current state can
// interact with. If 30 has parent 20, 20 has parent 10 and only 20 is accepted, the result is 20;
// if none is, 0. Without a state just the picked object itself is considered.
uint32 TestImpl::FindHoverObject(uint32 picked)
{
    const Application* application = CurrentApplication();
    ApplicationState* state = application ? application->GetState(application->GetCurrentState()) : nullptr;
    GameObjectPtr object = FindObject(picked);
    if (!state)
        return ApplicationState::ReactsToClick(object) ? picked : 0;
    // Remembers the visited ids, so a chain of parents that leads back to itself ends the loop
    // instead of running forever.
    std::set<uint32> seen;
    while (object && seen.insert(object->GetId()).second)
    {
        if (state->CanInteract(object))
            return object->GetId();
        // A missing PARENTID is read as 0, which FindObject turns into null, and that ends the
        // climb.
        object = FindObject(object->HasVariable<uint32>(PARENTID) ? object->GetVariable<uint32>(PARENTID) : 0);
    }
    return 0;
}

namespace
{
// True means that the event was spent on bringing the GUI back, and the callers then leave out
// their own select or deselect. Without a GUI manager it is false and they go ahead.
bool ShowGuiIfHidden(TestImpl& test, const EventData& event)
{
    if (!gui::Manager::Exists() || GUIMANAGER()->IsInputEnabled())
        return false;
    test.EnableGui(event);
    return true;
}

bool IsWalkableActor(const GameObjectPtr& actor)
{
    return actor && actor->GetBoolVariable(ACTOR) && !actor->GetBoolVariable(INDOOR);
}

// Control and a left press in the level editor: the selected actor goes to the picked
// object's interaction, else walks to the ground under the mouse.
bool OrderSelectedActor()
{
    if (!TestEditorActive())
        return false;
    const BuildSystemImpl* build = BUILDSYSTEM();
    // No order is given while the influence area is being moved, an actor is in hand or something
    // is being built.
    if (build->m_iMode == 2 || build->m_uiHeldActorId != 0 || !build->GetBuildFolder().empty())
        return false;
    int32 x = 0, y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    const GameObjectPtr target = FindObject(graphics->PickObject(x, y));
    const GameObjectPtr actor = FindObject(CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0);
    // An actor in an interaction animation cannot be sent to another object, but can still be sent
    // to the ground: that test applies only when something was picked.
    if (!IsWalkableActor(actor) || (target && ActorController::IsInInteractionAnimation(actor)))
        return false;
    if (target)
    {
        // Operation 0 means that the target offers this actor nothing, and the press falls through
        // to the walk below. Once an operation is found, its result is final and no walk follows.
        float urgency = 0.0f;
        if (const int32 operation = ObjectAction::GetActorOperation(actor, target, urgency))
            return ObjectAction::StartActorOperation(actor, target, operation);
    }
    if (graphics->m_bMouseGroundPointValid)
        ObjectAction::MoveActorTo(actor, graphics->m_kMouseGroundPoint, 110, -1.0f);
    return false;
}

// The numeric pad in the level editor, in this order; several keys may act in one tick.
struct PadKey
{
    int32 key;
    // In radians. A value other than zero makes this a turning row, and ApplyPadKeys then ignores
    // the move.
    float turn;
    NiPoint3 move;
};
// Opposite keys cancel each other when held together, as 101 and 98 do with +1 and -1 along x.
const PadKey kPadKeys[] = {
    {97, -0.01f, NiPoint3(0.0f, 0.0f, 0.0f)}, {99, 0.01f, NiPoint3(0.0f, 0.0f, 0.0f)},
    {101, 0.0f, NiPoint3(1.0f, 0.0f, 0.0f)},  {98, 0.0f, NiPoint3(-1.0f, 0.0f, 0.0f)},
    {100, 0.0f, NiPoint3(0.0f, -1.0f, 0.0f)}, {102, 0.0f, NiPoint3(0.0f, 1.0f, 0.0f)},
    {104, 0.0f, NiPoint3(0.0f, 0.0f, 1.0f)},  {96, 0.0f, NiPoint3(0.0f, 0.0f, -1.0f)},
};
// Shift's step: ten units, two hundredths of a radian.
constexpr float kPadLargeMove = 10.0f;
// A factor, not an angle: 0.01 times 2 gives the 0.02 radians.
constexpr float kPadLargeTurn = 2.0f;

// Asks for keys that are down rather than for presses, so a held key acts again on each update.
void ApplyPadKeys(BuildSystemImpl& build)
{
    const EventSystem* events = EVENTSYSTEM();
    const bool large = events->IsKeyDown(kInputShift, true);
    for (const PadKey& pad : kPadKeys)
    {
        if (!events->IsKeyDown(pad.key, false))
            continue;
        if (pad.turn != 0.0f)
        {
            build.RotateFocusedObject(large ? pad.turn * kPadLargeTurn : pad.turn);
            continue;
        }
        const NiPoint3 step = large ? pad.move * kPadLargeMove : pad.move;
        const uint32 selected = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
        // One step goes to the selected object and to the multiple selection alike.
        build.NudgeObject(selected, step.x, step.y, step.z, false);
        build.NudgeSelection(step.x, step.y, step.z);
        // The object being built takes only the vertical part, as an offset to its height;
        // sideways it goes with the pointer.
        if (build.m_uiBuildObjectId != 0)
            build.m_fHeightOffset += step.z;
    }
}

void RefreshObjectSetEditor()
{
    if (!DialogSystem::Exists())
        return;
    // The cast gives null for an empty slot as well as for a dialog of another type, so both are
    // skipped.
    if (auto* editor = dynamic_cast<CObjectSetEditorDialog*>(DIALOGSYSTEM()->m_apDialogs[DialogSystem::kObjectSet]))
        editor->FillSelectionList();
}
} // namespace

bool TestImpl::OnUpdate(const EventData&)
{
    // Runs on every update, whatever the state; only the pad keys depend on the level editor.
    DevToolsHost::Get()->TickScreenshot();
    if (TestEditorActive() && EventSystem::Exists())
        ApplyPadKeys(*BUILDSYSTEM());
    return false;
}

// The order of the tests decides who gets the press: the hidden GUI, an actor order, the influence
// area, a path being lifted, the actor in hand, the object being built and last the selection. The
// first that applies ends the handling.
bool TestImpl::OnMouseLPress(const EventData& event)
{
    if (!DevToolsHost::Get()->IsGameReady() || !GraphicSystemImpl::Exists() || !EventSystem::Exists())
        return false;
    if (ShowGuiIfHidden(*this, event))
        return false;
    // An exact comparison: a modifier value other than kInputControl itself is handled as a plain
    // press.
    if (event.modifier == kInputControl)
        return OrderSelectedActor();
    BuildSystemImpl* build = BUILDSYSTEM();
    // In mode 2 the area has been following the mouse, and this press ends that. It must not
    // select anything as well.
    if (build->m_iMode == 2)
    {
        build->ResetMode();
        return false;
    }
    if (!build->GetBuildFolder().empty() && build->m_iMode == 3)
        return false;
    // A press with an actor in hand puts it down where the spot allows.
    if (build->m_uiHeldActorId != 0)
    {
        build->DropHeldActor(false);
        return false;
    }
    build->ResetCellSelection();
    // While something is being built the release places it; the press selects nothing,
    // but starts a stroke of the terrain tools at the height under the mouse.
    if (!build->GetBuildFolder().empty())
    {
        const WString& folder = build->GetBuildFolder();
        if (folder == FolderRegistry::GetFolderNarrow("terraform") || folder == FolderRegistry::GetFolderNarrow("ground"))
        {
            // The reference height is set before the stroke begins. World height is scaled by the
            // inverse world size, so z 50 with an inverse of 0.01 becomes 0.5. Without a valid
            // ground point the stroke starts with the height already set.
            if (GRAPHICSYSTEM()->m_bMouseGroundPointValid && TerrainImpl::Exists())
                TERRAFORMSYSTEM()->SetReferenceHeight(GRAPHICSYSTEM()->m_kMouseGroundPoint.z *
                                                      TERRAINIMPL()->GetInvWorldSize());
            build->BeginTerrainStroke();
        }
        return false;
    }
    int32 x = 0, y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    const uint32 picked = graphics->PickObject(x, y);
    const std::string line = "OnMouseLPress: pickid=" + std::to_string(picked) + ",mousepos=(" + std::to_string(x) +
                             "," + std::to_string(y) + ")";
    EVENTSYSTEM()->LogAction(String(line.begin(), line.end()));
    // A selected object ends the press. Picking nothing, or an object that refuses selection,
    // falls through to the terrain cell.
    if (picked != 0 && ObjectAction::SelectObject(picked, false))
        return false;
    if ((TestEditorActive() || TestCurrentState() == "ombrix3test") && graphics->m_bMouseGroundPointValid)
    {
        // A copy, so that both cell calls below get the same point whatever deselecting changes.
        const NiPoint3 ground = graphics->m_kMouseGroundPoint;
        ObjectAction::DeselectObject(false);
        build->SelectCell(ground.x, ground.y);
        ObjectAction::SelectTerrainCell(ground.x, ground.y);
    }
    return false;
}

bool TestImpl::OnMouseRRelease(const EventData& event)
{
    // Cleared ahead of the tests, so that a release that does nothing else still ends the drag.
    ClearDrag();
    ClearTurning();
    DevToolsHost* host = DevToolsHost::Get();
    const String state = TestCurrentState();
    if (!host->IsGameReady() || !host->IsGameState(state) || state == "newgame" || state == "loadgame")
        return false;
    if (TestBrowserShown())
        return false;
    if (GuiIngameOptions::Exists() && (GUIINGAMEOPTIONS()->IsOpen() || GUIINGAMEOPTIONS()->IsOpening()))
        return false;
    const BuildSystemImpl* build = BUILDSYSTEM();
    const bool selected = CFocusSystemImpl::Exists() && FOCUSSYSTEM()->m_uiFocusId != 0;
    // There must be something to let go of: a selection, an object being built or an actor in
    // hand.
    if (!(selected || build->m_uiBuildObjectId != 0 || build->m_uiHeldActorId != 0) || TestPointerOverGui())
        return false;
    if (!ShowGuiIfHidden(*this, event))
        ObjectAction::DeselectObject(false);
    return false;
}

// Toggles the picked object: picking 7, 9 and 7 again leaves only 9 added. A click on nothing
// keeps the selection; clearing it is left to MultiDeSelect.
bool TestImpl::MultiSelect(const EventData&)
{
    if (!TestEditorActive() || !GraphicSystemImpl::Exists() || !EventSystem::Exists())
        return false;
    int32 x = 0, y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    const uint32 picked = GRAPHICSYSTEM()->PickObject(x, y);
    if (picked == 0)
        return true;
    if (MultiSelection::Contains(picked))
        MultiSelection::Remove(picked);
    else
        MultiSelection::Add(picked);
    RefreshObjectSetEditor();
    return true;
}

bool TestImpl::MultiDeSelect(const EventData&)
{
    if (!TestEditorActive())
        return false;
    MultiSelection::Clear();
    RefreshObjectSetEditor();
    return true;
}

bool TestImpl::OnMouseLRelease(const EventData&)
{
    ClearDrag();
    ClearTurning();
    if (!DevToolsHost::Get()->IsGameReady())
        return false;
    BuildSystemImpl* build = BUILDSYSTEM();
    // An actor can still be in hand here when the press did not put it down; this second attempt
    // passes true instead of false.
    if (build->m_uiHeldActorId != 0)
    {
        build->DropHeldActor(true);
        return false;
    }
    if (!build->GetBuildFolder().empty())
    {
        // A drag places nothing.
        if (build->m_iMode == 3 || build->m_iMode == 1)
        {
            // The drag that CheckDrag recognised ends here with the mode reset; Place() and
            // EndStroke() are both skipped.
            build->ResetMode();
            return false;
        }
        build->Place();
    }
    build->ResetMode();
    // Counterpart of BeginTerrainStroke() in OnMouseLPress. It also runs when nothing is being
    // built.
    build->EndStroke();
    return false;
}

bool TestImpl::OnMouseMove(const EventData&)
{
    if (!DevToolsHost::Get()->IsGameReady() || !GraphicSystemImpl::Exists() || !EventSystem::Exists())
        return false;
    BuildSystemImpl* build = BUILDSYSTEM();
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    const WString& tool = build->GetToolName();
    const bool building = !build->GetBuildFolder().empty();
    NiPoint3 point = graphics->m_kMouseGroundPoint;
    bool valid = graphics->m_bMouseGroundPointValid;
    if (build->m_iMode == 0 && building && tool != u"railtool" && tool != u"bridgewaytool")
    {
        // The object in hand hangs from the pointer, or stands under it below a low camera.
        const float grip = BuildGripOffset(FindObject(build->m_uiBuildObjectId));
        // If no ground is found at the grip offset, the plain ground point is tried. With a grip
        // of 0 that would repeat the same query, so it is left out.
        valid = graphics->GetGroundPointUnderMouse(point, grip) ||
                (grip != 0.0f && graphics->GetGroundPointUnderMouse(point, 0.0f));
    }
    if (build->m_iMode == 3)
    {
        build->DragPathTool();
        return false;
    }
    if (build->m_iMode == 2)
    {
        // Off the ground the area stays where the last valid point put it.
        if (valid)
            MoveInfluenceArea(point);
        return false;
    }
    if (build->m_iMode != 0 && build->m_iMode != 1)
        return false;
    int32 x = 0, y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    if (build->m_iMode == 0)
    {
        if (tool == u"railtool" || tool == u"fencetool" || tool == u"waytool")
            BuildCursor(2);
        else if (building || build->m_uiHeldActorId != 0)
            BuildCursor(kBuildCursorInHand);
        // An invalid point leaves the object or actor where it last was.
        if (valid && (building || build->m_uiHeldActorId != 0))
            build->FollowMouse(point);
    }
    // Comes after FollowMouse, so the move that turns into a drag has already brought the object
    // to this point.
    CheckDrag(*build, x, y);
    return false;
}

bool TestImpl::IncBuildSize(const EventData&)
{
    BUILDTOOLS()->ResizeBrush(true);
    return false;
}

bool TestImpl::DecBuildSize(const EventData&)
{
    BUILDTOOLS()->ResizeBrush(false);
    return false;
}

bool TestImpl::RotateBuildObject(const EventData&)
{
    BuildSystemImpl* build = BUILDSYSTEM();
    if (build->m_iMode != 1 || !EventSystem::Exists())
        return false;
    int32 x = 0, y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    // The first event of a drag only records the height. Later ones turn by the difference: from y
    // 200 to 225 is 25 times 0.04, or 1 radian.
    if (s_bTurning)
        build->RotateBuildObject(static_cast<float>(y - s_iTurnY) * kBuildTurnPerPixel);
    s_bTurning = true;
    // The reference moves along with each event, so the same pixels are not counted twice.
    s_iTurnY = y;
    return false;
}

bool TestImpl::UpdateMouseCursor(const EventData&)
{
    BuildSystemImpl* build = BUILDSYSTEM();
    if (!build->GetBuildFolder().empty() || TestPointerOverGui() || !GraphicSystemImpl::Exists() ||
        !EventSystem::Exists())
        return false;
    int32 x = 0, y = 0;
    EVENTSYSTEM()->GetMousePosition(x, y);
    // The result is passed on even when it is 0, so the hover ends once the pointer leaves the
    // object.
    build->SetHoverObject(FindHoverObject(GRAPHICSYSTEM()->PickObject(x, y)));
    return false;
}

bool TestImpl::Delete(const EventData& event)
{
    // If the object browser takes the deletion, the selection in the world is left alone.
    if (GuiAppObjectBrowser::Exists() && GUIAPPOBJECTBROWSER()->DeleteFromBrowser())
        return false;
    BuildSystemImpl* build = BUILDSYSTEM();
    // Both the focused object and the multiple selection go, and deselecting waits until after
    // that because the deletion works from the focus.
    build->DeleteFocusedObject();
    build->DeleteSelectedObjects();
    if (!ShowGuiIfHidden(*this, event))
        ObjectAction::DeselectObject(false);
    return false;
}
