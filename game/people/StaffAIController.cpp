#include "game/people/StaffAIController.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"

namespace
{
STDvector<GameObjectPtr> StaffObjectsFlagged(HashKey key)
{
    STDvector<GameObjectPtr> objects;
    if (GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetFlaggedObjects(objects, key);
    return objects;
}

int32 StaffPlayerNumber(GameObject& object)
{
    return object.HasVariable<int32>(PLAYERNUMBER) ? object.GetVariable<int32>(PLAYERNUMBER) : -1;
}

int32 StaffCount(GameObject& object, HashKey key)
{
    if (object.HasVariable<int32>(key))
        return object.GetVariable<int32>(key);
    if (object.HasVariable<uint32>(key))
        return static_cast<int32>(object.GetVariable<uint32>(key));
    return 0;
}

int32 CrewSize(GameObject& object, HashKey key)
{
    return object.HasVariable<STDvector<uint32>>(key)
               ? static_cast<int32>(object.GetVariable<STDvector<uint32>>(key).size())
               : 0;
}
} // namespace

GameObjectPtr StaffAIController::FindStaff(int32 playerNumber, const String& kind)
{
    for (const GameObjectPtr& staff : StaffObjectsFlagged(STAFF))
        if (StaffPlayerNumber(*staff) == playerNumber && staff->HasVariable<String>(KIND) &&
            staff->GetVariable<String>(KIND) == kind)
            return staff;
    return GameObjectPtr();
}

bool CountMissingCrew(int32& missingPilots, int32& missingStewards)
{
    missingPilots = 0;
    missingStewards = 0;
    for (const GameObjectPtr& airplane : StaffObjectsFlagged(AIRPLANE))
    {
        if (StaffPlayerNumber(*airplane) != 0)
            continue;
        missingPilots += std::max(0, StaffCount(*airplane, MINNUMPILOT) - CrewSize(*airplane, PILOTIDLIST));
        missingStewards += std::max(0, StaffCount(*airplane, MINNUMSTEWARD) - CrewSize(*airplane, STEWARDIDLIST));
    }
    return missingPilots != 0 || missingStewards != 0;
}
