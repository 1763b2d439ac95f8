/*
 * Turns loaded values into one call to the order manager. LoadParameters lets m_Values read its
 * own keys and then reads the passenger limit and the airports, and Execute derives the order type
 * from m_Values at the time it runs.
 */
#include "game/quests/SystemGenerateOrder.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/airline/OrderManager.h"
#include "game/quests/QuestCommandTags.h"

SystemGenerateOrder::SystemGenerateOrder() : Command(kCmdSystemGenerateOrder) {}

bool SystemGenerateOrder::LoadParameters(XMLFile& reader)
{
    // A failure of m_Values is passed on as a plain false, with no message added here.
    if (!m_Values.Load(reader, u"SystemGenerateOrder"))
        return false;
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
    const OrderType type = m_Values.ToOrderType();
    // The start airport comes first in this call, although the target is loaded first.
    ORDERMANAGER()->GenerateOrder(m_sStartPort, m_sTargetPort, m_uMaxPassenger, type);
    return true;
}
