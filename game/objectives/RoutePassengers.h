#pragma once
// Fulfilled when the passengers the airline has carried on one rented route (start to
// target airport) reach the target ("value").
#include "game/objectives/RouteObjective.h"

class RoutePassengers : public RouteObjective<int32>
{
public:
    RoutePassengers();
};
