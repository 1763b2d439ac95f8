// Build mode's mouse and key commands: when which of the build system's operations runs.
#include <cstdlib>

#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/gui/Manager.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/devtools/DevToolsHost.h"
#include "game/devtools/TestImpl.h"
#include "game/devtools/TestImplShared.h"
#include "game/objectwindows/ObjectAction.h"

namespace
{
constexpr int32 kBuildCursorDrag = 12;
constexpr int32 kBuildCursorInHand = 19;
// Radians of turn per pixel of mouse movement while dragging.
constexpr float kBuildTurnPerPixel = 0.04f;

// The press's drag tracking; cleared by both releases and by a recognised drag.
struct DragTracking
{
    uint32 distance = 0;
    uint16 samples = 0;
    float lastSample = 0.0f;
    float held = 0.0f;
    int32 lastX = -1;
    int32 lastY = -1;
};
DragTracking s_drag;
// The rotate pair: a first turning event was seen, at this mouse y.
bool s_bTurning = false;
int32 s_iTurnY = 0;

void ClearDrag()
{
    const int32 x = s_drag.lastX, y = s_drag.lastY;
    s_drag = DragTracking();
    s_drag.lastX = x;
    s_drag.lastY = y;
}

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

// Minus the grip height of the object, else twice its DIMENSION.z, else 0.
float GripOffset(const GameObjectPtr& object)
{
    if (!object)
        return 0.0f;
    if (object->HasVariable<float>(GRIPHEIGHT))
        return -object->GetVariable<float>(GRIPHEIGHT);
    if (object->HasVariable<NiPoint3>(DIMENSION))
        return -2.0f * object->GetVariable<NiPoint3>(DIMENSION).z;
    return 0.0f;
}

GameObjectPtr FindObject(uint32 id)
{
    GameObjectPtr object;
    if (id)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// The drag check: a press held far and long enough on the build object becomes a turn.
void CheckDrag(BuildSystemImpl& build, int32 x, int32 y)
{
    const int32 dx = s_drag.lastX < 0 ? 0 : x - s_drag.lastX;
    const int32 dy = s_drag.lastY < 0 ? 0 : y - s_drag.lastY;
    s_drag.lastX = x;
    s_drag.lastY = y;
    if (build.GetBuildFolder().empty() || !EVENTSYSTEM()->IsKeyDown(kInputMouseLeft, false))
    {
        ClearDrag();
        return;
    }
    const WString& tool = build.GetToolName();
    if (tool == u"bridgetool" || tool == u"waytool" || tool == u"catwalktool" || tool == u"terraformtool" ||
        tool == u"groundtool" || tool == u"fencetool")
        return;
    s_drag.distance += static_cast<uint32>(std::max(std::abs(dx), std::abs(dy)));
    const float now = EVENTSYSTEM()->GetTime();
    if (now > s_drag.lastSample)
    {
        if (s_drag.samples > 0)
            s_drag.held += now - s_drag.lastSample;
        ++s_drag.samples;
        s_drag.lastSample = now;
    }
    if (s_drag.distance < build.m_uiMouseMoveThreshold ||
        s_drag.held <= static_cast<float>(build.m_uiMouseMoveSpecialDelay) * EVENTSYSTEM()->GetTickInterval())
        return;
    ClearDrag();
    if (tool != u"railtool" && tool != u"bridgewaytool" && build.m_iMode == 0)
    {
        build.m_iMode = 1;
        BuildCursor(kBuildCursorDrag);
    }
}
} // namespace

bool TestImpl::OnMouseLRelease(const EventData&)
{
    ClearDrag();
    ClearTurning();
    if (!DevToolsHost::Get()->IsGameReady())
        return false;
    BuildSystemImpl* build = BUILDSYSTEM();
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
            build->ResetMode();
            return false;
        }
        build->Place();
    }
    build->ResetMode();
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
        valid = graphics->GetGroundPointUnderMouse(point, GripOffset(FindObject(build->m_uiBuildObjectId)));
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
        if (valid && (building || build->m_uiHeldActorId != 0))
            build->FollowMouse(point);
    }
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
    if (s_bTurning)
        build->RotateBuildObject(static_cast<float>(y - s_iTurnY) * kBuildTurnPerPixel);
    s_bTurning = true;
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
    // The hover object is the first of the picked object and its parents that reacts to a
    // click: a portal, quest holder, airplane or passenger that may be picked.
    GameObjectPtr object = FindObject(GRAPHICSYSTEM()->PickObject(x, y));
    for (int32 depth = 0; object && depth < 16; ++depth)
    {
        const bool reacts = object->GetBoolVariable(PORTAL) || object->GetBoolVariable(QUESTHOLDER) ||
                            object->GetBoolVariable(AIRPLANE) || object->GetBoolVariable(PASSENGER);
        if (reacts && !object->GetBoolVariable(NOPICK))
        {
            build->SetHoverObject(object->GetId());
            return false;
        }
        object = FindObject(object->HasVariable<uint32>(PARENTID) ? object->GetVariable<uint32>(PARENTID) : 0);
    }
    build->SetHoverObject(0);
    return false;
}

bool TestImpl::Delete(const EventData& event)
{
    BuildSystemImpl* build = BUILDSYSTEM();
    build->DeleteFocusedObject();
    build->DeleteSelectedObjects();
    if (gui::Manager::Exists() && !GUIMANAGER()->IsInputEnabled())
        EnableGui(event);
    else
        ObjectAction::DeselectObject(false);
    return false;
}
