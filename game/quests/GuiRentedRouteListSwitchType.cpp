#include "game/quests/GuiRentedRouteListSwitchType.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/management/GuiRentedRouteList.h"

GuiRentedRouteListSwitchType::GuiRentedRouteListSwitchType() : Command(kCmdGuiRentedRouteListSwitchType) {}

bool GuiRentedRouteListSwitchType::Execute()
{
    GuiRentedRouteList* list = GUIRENTEDROUTELIST();
    if (list->GetType() == 0)
        list->SetType(1);
    else if (list->GetType() == 1)
        list->SetType(0);
    return true;
}
