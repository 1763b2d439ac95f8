#pragma once
// The airplanes' controller. So far the placing of an airplane for the location it is
// shown in, recorded ("AirplaneController::PlaceAirplane"); the anchors come with it.
#include "base/gameobject/GameObjectPtr.h"

class AirplaneController
{
public:
    static void PlaceAirplane(const GameObjectPtr& airplane);
};
