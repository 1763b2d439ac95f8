/*
 * Looks up the mission objective of a player number and sends it to the quest system as an event.
 */
#include "game/quests/SystemPlayerWinMission.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/utils/XMLFile.h"
#include "game/users/UserManager.h"

SystemPlayerWinMission::SystemPlayerWinMission() : Command(kCmdSystemPlayerWinMission) {}

bool SystemPlayerWinMission::LoadParameters(XMLFile& reader)
{
    // The result is ignored, so a missing number does not fail the load.
    reader.Read("playernumber", &m_iPlayerNumber, true);
    return true;
}

bool SystemPlayerWinMission::Execute()
{
    if (const Objective* objective = USERMANAGER()->GetMissionObjective(m_iPlayerNumber))
        QUESTSYSTEM()->SendObjectiveEvent(objective);
    return true;
}
