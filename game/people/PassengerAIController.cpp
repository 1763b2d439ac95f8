#include "game/people/PassengerAIController.h"

void PassengerAIController::OnBasicUpdate(GameObjectPtr passenger)
{
    if (s_pSeatHook && passenger)
        s_pSeatHook(passenger);
}
