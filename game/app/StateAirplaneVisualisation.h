#pragma once
// Shows one airplane on its own.
#include "game/app/LocationState.h"

class StateAirplaneVisualisation : public LocationState
{
public:
    StateAirplaneVisualisation() : LocationState("airplanevisualisation", u"airplanevisualisation") {}
};
