#pragma once
// The airport's lounge.
#include "game/app/StateAirport.h"

class StateLounge : public StateAirport
{
public:
    StateLounge() : StateAirport("lounge", u"lounge") {}
};
