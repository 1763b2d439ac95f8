#pragma once
// An outdoor location in which the player moves freely.
#include "game/app/LocationState.h"

class StateOutdoor : public LocationState
{
public:
    StateOutdoor() : LocationState("outdoor", u"") {}
};
