#include "game/actors/EditmodeController.h"

#include "base/application/Application.h"
#include "game/actors/ActorHost.h"
#include "game/actors/WayManagerVariables.h"

namespace
{
bool IsEditorActive()
{
    Application* application = GetApplication();
    return application && application->IsDialogActive();
}

// A waypoint of a way other than the one the way editor has selected.
bool IsOtherWaysPoint(const GameObjectPtr& object)
{
    uint32 selected = 0;
    if (!object->GetBoolVariable(WAYPOINT) || !ActorHost::Get()->GetWayEditorSelection(selected))
        return false;
    return waydata::Read<uint32>(object, WAYPARENTID, 0) != selected;
}
} // namespace

void EditmodeController::OnUpdate(GameObjectPtr object)
{
    if (!object)
        return;
    waydata::Write(object, INVISIBLE, !IsEditorActive() || IsOtherWaysPoint(object));
}
