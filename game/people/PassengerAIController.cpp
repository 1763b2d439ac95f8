#include "game/people/PassengerAIController.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/PeopleHost.h"

namespace
{
constexpr int32 kPassengerBooked = 1;

// A booked passenger lives as long as its flight is planned and not yet evaluated.
bool HasOutlivedFlight(const GameObjectPtr& passenger)
{
    const int32* state = FindVariable<int32>(*passenger, SCHEDULESTATE);
    const int32* carrier = FindVariable<int32>(*passenger, CARRIERNUMBER);
    const int32* player = FindVariable<int32>(*passenger, PLAYERNUMBER);
    if (!state || *state < kPassengerBooked || !carrier || !player)
        return false;
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(static_cast<uint32>(*carrier), *player);
    return !entry || entry->m_bEvaluated;
}
} // namespace

void PassengerAIController::OnBasicUpdate(GameObjectPtr passenger)
{
    if (!passenger)
        return;
    if (HasOutlivedFlight(passenger))
    {
        AppGameObject::DestroyObject(passenger->GetId(), false, 0);
        return;
    }
    PeopleHost::Get()->SeatPassenger(passenger);
}
