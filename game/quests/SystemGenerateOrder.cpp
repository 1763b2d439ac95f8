#include "game/quests/SystemGenerateOrder.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/airline/OrderManager.h"
#include "game/quests/QuestCommandTags.h"

SystemGenerateOrder::SystemGenerateOrder() : Command(kCmdSystemGenerateOrder) {}

bool SystemGenerateOrder::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("prizefactor", &m_fPrizeFactor))
        return QuestCommandFailed(u"SystemGenerateOrder", __LINE__,
                                  u"SystemGenerateOrder - Could not load prizefactor parameter");
    if (!reader.Read("penaltyfactor", &m_fPenaltyFactor))
        return QuestCommandFailed(u"SystemGenerateOrder", __LINE__,
                                  u"SystemGenerateOrder - Could not load penaltyfactor parameter.");
    if (!reader.Read("mintimeframe", &m_uMinTimeframe))
        return QuestCommandFailed(u"SystemGenerateOrder", __LINE__,
                                  u"SystemGenerateOrder - Could not load mintimeframe parameter.");
    if (!reader.Read("maxtimeframe", &m_uMaxTimeframe))
        return QuestCommandFailed(u"SystemGenerateOrder", __LINE__,
                                  u"SystemGenerateOrder - Could not load maxtimeframe parameter.");
    if (!reader.Read("maxdelaytime", &m_uMaxDelayTime))
        return QuestCommandFailed(u"SystemGenerateOrder", __LINE__,
                                  u"SystemGenerateOrder - Could not load maxdelaytime parameter.");
    if (!reader.Read("maxpassenger", &m_uMaxPassenger))
        return QuestCommandFailed(u"SystemGenerateOrder", __LINE__,
                                  u"SystemGenerateOrder - Could not load param maxpassenger.");
    if (!reader.Read("targetport", &m_sTargetPort))
        return QuestCommandFailed(u"SystemGenerateOrder", __LINE__,
                                  u"SystemGenerateOrder - Could not load targetport parameter.");
    if (!reader.Read("startport", &m_sStartPort))
        return QuestCommandFailed(u"SystemGenerateOrder", __LINE__,
                                  u"SystemGenerateOrder - Could not load startport parameter.");
    reader.Read("amount", &m_uAmount, true);
    return true;
}

bool SystemGenerateOrder::Execute()
{
    OrderType type;
    type.prizefactor = m_fPrizeFactor;
    type.penaltyfactor = m_fPenaltyFactor;
    type.mintimeframe = m_uMinTimeframe;
    type.maxtimeframe = m_uMaxTimeframe;
    type.maxdelay = m_uMaxDelayTime;
    ORDERMANAGER()->GenerateOrder(m_sStartPort, m_sTargetPort, m_uMaxPassenger, type);
    return true;
}
