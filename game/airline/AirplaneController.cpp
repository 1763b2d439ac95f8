#include "game/airline/AirplaneController.h"

#include "base/gameobject/GameObject.h"
#include "base/utils/CallRecord.h"

void AirplaneController::PlaceAirplane(const GameObjectPtr& airplane)
{
    if (airplane)
        CallRecord::Add("AirplaneController::PlaceAirplane", airplane->GetId());
}
