#include "game/airline/AirplaneController.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/CallRecord.h"
#include "game/objects/IndexedObjects.h"

void AirplaneController::PlaceAirplane(const GameObjectPtr& airplane)
{
    if (airplane)
        CallRecord::Add("AirplaneController::PlaceAirplane", airplane->GetId());
}

bool AirplaneController::IsFlying(const GameObjectPtr& airplane)
{
    if (!airplane || !airplane->HasVariable<int32>(SCHEDULESTATE))
        return false;
    const int32 state = airplane->GetVariable<int32>(SCHEDULESTATE);
    return state == 2 || state == 4 || state == 6;
}

bool AirplaneController::GetOwnerPlayerNumber(const GameObjectPtr& airplane, int32& player)
{
    if (!airplane || !airplane->HasVariable<int32>(PLAYERNUMBER))
        return false;
    player = airplane->GetVariable<int32>(PLAYERNUMBER);
    return true;
}

void AirplaneController::GetWorldMapAirplanes(STDvector<uint32>& out)
{
    out.clear();
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        if (airplane->GetBoolVariable(AIRPLANE) && IsFlying(airplane))
            out.push_back(airplane->GetId());
}
