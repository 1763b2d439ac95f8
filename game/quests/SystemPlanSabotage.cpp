/*
 * Turns a target airline into one concrete airplane and plans the named sabotage event against it.
 * LoadParameters supplies the event name, the planning player and the target; Execute searches the
 * flagged airplanes for the target's number and passes the first match to the random event
 * controller.
 */
#include "game/quests/SystemPlanSabotage.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"
#include "game/events/RandomEventController.h"
#include "game/quests/QuestCommandTags.h"

SystemPlanSabotage::SystemPlanSabotage() : Command(kCmdSystemPlanSabotage) {}

bool SystemPlanSabotage::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("name", &m_sName))
        return QuestCommandFailed(u"SystemPlanSabotage", __LINE__, u"Could not load name parameter");
    if (!reader.Read("playernumber", &m_iPlayerNumber))
        return QuestCommandFailed(u"SystemPlanSabotage", __LINE__,
                                  u"SystemPlanSabotage - Could not load playernumber parameter");
    if (!reader.Read("target", &m_iTarget))
        return QuestCommandFailed(u"SystemPlanSabotage", __LINE__,
                                  u"SystemPlanSabotage - Could not load tagrget parameter");
    return true;
}

bool SystemPlanSabotage::Execute()
{
    STDvector<GameObjectPtr> airplanes;
    GameObjectManager::GetInstance()->GetFlaggedObjects(airplanes, AIRPLANE);
    // Airplanes without a player number are skipped before the number is read. For owners 1, 2, 2
    // and target 2, the second airplane is taken and the third is not looked at.
    for (const GameObjectPtr& airplane : airplanes)
        if (airplane->HasVariable<int32>(PLAYERNUMBER) && airplane->GetVariable<int32>(PLAYERNUMBER) == m_iTarget)
        {
            RandomEventController::PlanSabotage(m_sName, m_iPlayerNumber, m_iTarget, airplane);
            break;
        }
    // False also after a plan was made, so the result does not show whether an airplane was found.
    return false;
}
