/*
 * Leaves the target unread: the windows host alone decides whether the command is offered.
 */
#include "game/objectwindows/GuiQV2CommandBuyPlane.h"

#include "game/objectwindows/ObjectWindowsHost.h"

bool GuiQV2CommandBuyPlane::IsApplicable(GameObjectPtr)
{
    return ObjectWindowsHost::Get()->IsConfiguratorShowingAirplane();
}

void GuiQV2CommandBuyPlane::Execute() {}
