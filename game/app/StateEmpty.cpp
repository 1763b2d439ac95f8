/*
 * Runs the common room entry first, then opens four windows by class name, in list order.
 */
#include "game/app/StateEmpty.h"

#include "game/app/StateServices.h"

void StateEmpty::OnEntered(const String& previous, bool locationChanged)
{
    StateRoom::OnEntered(previous, locationChanged);
    for (const char* window : {"GuiAirplaneList", "GuiAirplaneinfoSchedule", "GuiDate", "GuiRentedRouteList"})
        OpenWindowOfClass(window);
}
