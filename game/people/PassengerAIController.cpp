#include "game/people/PassengerAIController.h"

#include "game/people/PeopleHost.h"

void PassengerAIController::OnBasicUpdate(GameObjectPtr passenger)
{
    if (passenger)
        PeopleHost::Get()->SeatPassenger(passenger);
}
