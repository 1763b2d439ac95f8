#pragma once
// The lounge.
#include "game/app/StateAirport.h"

class StateLounge : public StateAirport
{
public:
    StateLounge() : StateAirport("lounge", u"lounge") {}

    bool IsObjectSelectable(const GameObjectPtr& object) override { return IsPrivateSelectable(object); }
};
