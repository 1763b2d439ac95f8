/*
 * Writes one loaded value into the maintenance condition of the airplanes whose PLAYERNUMBER
 * matches that of the current user's avatar. Execute gathers the flagged airplanes, filters them
 * by owner, and for each match hands the new and the old condition to the decay controller before
 * the airplane controller updates the values that depend on it.
 */
#include "game/quests/SetMaintenanceCondition.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneDecayController.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

SetMaintenanceCondition::SetMaintenanceCondition() : AppObjectCommand(kCmdSetMaintenanceCondition) {}

bool SetMaintenanceCondition::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_fValue))
        return QuestCommandFailed(u"SetMaintenanceCondition", __LINE__,
                                  u"SetMaintenanceCondition - Could not load value parameter");
    return true;
}

bool SetMaintenanceCondition::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<float>("value", writer, m_fValue))
        return QuestCommandFailed(u"SetMaintenanceCondition", __LINE__, u"Could not save value parameter");
    return true;
}

bool SetMaintenanceCondition::Execute()
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    // Without an avatar, or without a number on it, the player becomes -1, and then only an
    // airplane that itself carries -1 would match.
    const int32 player = avatar && avatar->HasVariable<int32>(PLAYERNUMBER) ? avatar->GetVariable<int32>(PLAYERNUMBER) : -1;

    STDvector<GameObjectPtr> airplanes;
    GameObjectManager::GetInstance()->GetFlaggedObjects(airplanes, AIRPLANE);
    for (const GameObjectPtr& airplane : airplanes)
    {
        if (!airplane->HasVariable<int32>(PLAYERNUMBER) || airplane->GetVariable<int32>(PLAYERNUMBER) != player)
            continue;
        // A missing condition is recorded by the accessor and nothing changes.
        bool exists = false;
        float& condition = airplane->GetVariable<float>(MAINTENANCECONDITION, &exists);
        if (!exists)
            continue;
        // Copied before the overwrite, because condition is a reference to the airplane's own
        // value and UpdateWearLook needs both states, for example 0.9 before and 0.3 now.
        const float old = condition;
        condition = m_fValue;
        AirplaneDecayController::UpdateWearLook(airplane, m_fValue, old);
        AirplaneController::UpdateAirplaneValues(airplane);
    }
    return true;
}
