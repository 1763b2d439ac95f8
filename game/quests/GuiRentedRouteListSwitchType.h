#pragma once
// The quest command "rentedroutelistswitchtype": the rented-route list turns from the
// network's routes (type 0) to the rented ones (type 1) and back.
#include "base/QuestSystem/Command.h"

class GuiRentedRouteListSwitchType : public Command
{
public:
    GuiRentedRouteListSwitchType();

    bool Execute() override;
};
