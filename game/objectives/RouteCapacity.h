#pragma once
// Fulfilled when the airline's load on one rented route (its passengers of the most the
// route can carry) reaches the target ("value", a fraction).
#include "game/objectives/RouteObjective.h"

class RouteCapacity : public RouteObjective<float>
{
public:
    RouteCapacity();
};
