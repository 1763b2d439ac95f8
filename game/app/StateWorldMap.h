#pragma once
// The world map with the flights and routes between the airports.
#include "game/app/LocationState.h"

class StateWorldMap : public LocationState
{
public:
    StateWorldMap() : LocationState("worldmap", u"worldmap") {}
};
