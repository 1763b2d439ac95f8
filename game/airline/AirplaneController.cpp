/*
 * Answers questions about airplanes from the variables on their game objects: whether one flies,
 * who owns it, which one a flight uses and how long a trip takes. The flight lookups share one
 * path, from flight number to plan entry to the object whose id the entry holds. Durations are in
 * ticks, and working one out may first have the airplane's figures recomputed from its parts.
 */
#include "game/airline/AirplaneController.h"

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/objects/IndexedObjects.h"

bool AirplaneController::IsFlying(const GameObjectPtr& airplane)
{
    if (!airplane || !airplane->HasVariable<int32>(SCHEDULESTATE))
        return false;
    const int32 state = airplane->GetVariable<int32>(SCHEDULESTATE);
    return state == 2 || state == 4 || state == 6;
}

GameObjectPtr AirplaneController::GetAirplaneOfFlight(int32 playerNumber, uint32 flightNumber)
{
    return GetAirplaneOfEntry(FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, playerNumber));
}

GameObjectPtr AirplaneController::GetAirplaneOfEntry(const FlightEntry_t* entry)
{
    GameObjectPtr airplane;
    if (entry && entry->m_uPlaneInstanceId != 0)
        GameObjectManager::GetInstance()->GetObject(entry->m_uPlaneInstanceId, &airplane);
    return airplane;
}

bool AirplaneController::GetOwnerPlayerNumber(const GameObjectPtr& airplane, int32& player)
{
    if (!airplane || !airplane->HasVariable<int32>(PLAYERNUMBER))
        return false;
    // Written only on success, so a caller's default survives a false.
    player = airplane->GetVariable<int32>(PLAYERNUMBER);
    return true;
}

int32 AirplaneController::GetBoardingTime()
{
    return static_cast<int32>(GetHalfHourGrid());
}

int32 AirplaneController::GetDeboardingTime()
{
    return GetBoardingTime();
}

void AirplaneController::GetWorldMapAirplanes(STDvector<uint32>& out)
{
    out.clear();
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        if (airplane->GetBoolVariable(AIRPLANE) && IsFlying(airplane))
            out.push_back(airplane->GetId());
}

int64 AirplaneController::CalcFlightDuration(const GameObjectPtr& airplane, const String& start, bool groundTimeOff,
                                             const String& target)
{
    if (!airplane)
        return 0;
    const auto speedOf = [&airplane]() {
        return airplane->HasVariable<float>(TRAVELSPEED) ? airplane->GetVariable<float>(TRAVELSPEED) : 0.0f;
    };
    float speed = speedOf();
    // Also a speed that is not a number cannot move the airplane; its parts may know better.
    if (!(speed > 0.0f))
    {
        UpdateAirplaneValues(airplane);
        speed = speedOf();
    }
    // A caller that asks for at least 1 tick catches both this and the 0 for no airplane.
    if (!(speed > 0.0f))
        return -1;
    const int64 ticksPerHour = 60 * CALENDARLOGIC()->GetTicksPerMinute();
    const double hours = double(PortController::GetDistance(start, target)) / double(speed);
    const int64 ground = groundTimeOff ? 0 : ticksPerHour;
    // With 10 ticks a minute an hour has 600: 900 km at 600 km/h take 1.5 hours, so 900 ticks, or
    // 1500 with the hour on the ground.
    return int64(hours * double(ticksPerHour)) + ground;
}
