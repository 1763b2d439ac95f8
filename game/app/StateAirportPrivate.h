#pragma once
// The airline's own part of the airport.
#include "game/app/StateAirport.h"

class StateAirportPrivate : public StateAirport
{
public:
    StateAirportPrivate() : StateAirport("airport_private", u"airport_private") {}
};
