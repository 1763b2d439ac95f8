#include "game/app/StateEmpty.h"

#include "game/app/StateServices.h"

void StateEmpty::OnEntered(const String& previous, bool locationChanged)
{
    StateRoom::OnEntered(previous, locationChanged);
    for (const char* window : {"GuiAirplaneList", "GuiAirplaneSchedule", "GuiDate", "GuiRentedRouteList"})
        OpenWindowOfClass(window);
}
