#pragma once
// Fulfilled when the airline's image on one rented route reaches the target ("value", a
// fraction).
#include "game/objectives/RouteObjective.h"

class RouteImage : public RouteObjective<float>
{
public:
    RouteImage();
};
