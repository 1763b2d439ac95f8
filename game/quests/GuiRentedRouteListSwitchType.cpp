/*
 * Flips the rented-route list to its other type; the list's current type alone decides which, as
 * the command has no parameters.
 */
#include "game/quests/GuiRentedRouteListSwitchType.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/management/GuiRentedRouteList.h"

GuiRentedRouteListSwitchType::GuiRentedRouteListSwitchType() : Command(kCmdGuiRentedRouteListSwitchType) {}

bool GuiRentedRouteListSwitchType::Execute()
{
    GuiRentedRouteList* list = GUIRENTEDROUTELIST();
    // The else keeps a 1 just set from being turned straight back to 0. A type other than 0 or 1
    // stays as it is.
    if (list->GetSwitchType() == 0)
        list->SetSwitchType(1);
    else if (list->GetSwitchType() == 1)
        list->SetSwitchType(0);
    return true;
}
