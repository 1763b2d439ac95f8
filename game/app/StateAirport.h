#pragma once
// The public airport; the base of the private airport and the lounge.
#include "game/app/LocationState.h"

class StateAirport : public LocationState
{
public:
    StateAirport() : LocationState("airport", u"airport_public") {}

protected:
    StateAirport(const String& name, const WString& location) : LocationState(name, location) {}
};
