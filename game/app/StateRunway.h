#pragma once
// The runway.
#include "game/app/LocationState.h"

class StateRunway : public LocationState
{
public:
    StateRunway() : LocationState("runway", u"runway") {}
};
