/*
 * Switches an AI controller through the AI system: m_sName says which one, and m_bValue chooses
 * between activating and deactivating it.
 */
#include "game/quests/SystemActivateController.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AISystemImpl.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"

SystemActivateController::SystemActivateController() : Command(kCmdSystemActivateController) {}

bool SystemActivateController::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_bValue))
        return QuestCommandFailed(u"SystemActivateController", __LINE__,
                                  u"SystemActivateController: Could not load value parameter");
    if (!reader.Read("name", &m_sName))
        return QuestCommandFailed(u"SystemActivateController", __LINE__,
                                  u"SystemActivateController: Could not load name parameter");
    return true;
}

bool SystemActivateController::Execute()
{
    if (m_bValue)
        AISYSTEM()->ActivateController(m_sName);
    else
        AISYSTEM()->DeactivateController(m_sName);
    // Both branches end here, so the result tells the caller nothing about whether the controller
    // was found or switched.
    return false;
}
