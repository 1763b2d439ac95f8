#pragma once
// The lounge. Unlike the avatar creation and the world map it keeps its location's ground and
// sky on entry: the wheel's near view looks level through the airside glass at the sky and at
// the grass beyond the apron, and a drag takes the camera out over the ground.
#include "game/app/StateAirport.h"

class StateLounge : public StateAirport
{
public:
    StateLounge() : StateAirport("lounge", u"lounge") {}

    bool IsObjectSelectable(const GameObjectPtr& object) override { return IsPrivateSelectable(object); }
};
