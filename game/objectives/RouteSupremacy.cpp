/*
 * Counts the rented routes on which the player's airline ranks first and sends the objective's own
 * event when the count reaches the target. Update stores count and ratio, which GetProgress
 * returns as they are, and LoadParameters supplies the target.
 */
#include "game/objectives/RouteSupremacy.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/objectives/ObjectivesHost.h"

RouteSupremacy::RouteSupremacy() : VelmoraObjective(kObjRouteSupremacy, "RouteSupremacy::OnUpdateEvent") {}

float RouteSupremacy::GetProgress(int64& current, int64& target) const
{
    current = m_iCurrent;
    target = m_iTarget;
    return m_fProgress;
}

WString RouteSupremacy::GetText() const
{
    return GetQuestText(BALANCE()->FormatMoney(m_iTarget));
}

bool RouteSupremacy::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!reader.Read("value", &m_iTarget))
        return ParameterMissing(u"RouteSupremacy", __LINE__, u"Could not load value");
    return true;
}

void RouteSupremacy::Update()
{
    // Starts from 0 on each update, so routes lost since the last one drop out; without an avatar
    // it stays 0 and no event is sent.
    m_iCurrent = 0;
    const GameObjectPtr avatar = ObjectivesHost::Get()->GetAvatarByPlayerNumber(GetPlayerNumber());
    if (!avatar)
        return;
    for (const RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(avatar))
        if (route.isrented && route.rank == 1 && route.passengers > 0)
            ++m_iCurrent;
    WriteProgressText(m_iCurrent, m_iTarget);
    m_fProgress = m_iTarget >= 1 ? float(m_iCurrent) / float(m_iTarget) : 0.0f;
    if (m_iTarget <= m_iCurrent)
        SendSelf();
}
