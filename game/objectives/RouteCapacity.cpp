#include "game/objectives/RouteCapacity.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"

RouteCapacity::RouteCapacity() : VelmoraObjective(kObjRouteCapacity, "RouteCapacity::OnUpdateEvent") {}

float RouteCapacity::GetProgress(int64& current, int64& target) const
{
    current = int64(Percent(m_fCurrent));
    target = int64(RoundedPercent(m_fTarget));
    return m_fProgress;
}

WString RouteCapacity::GetText() const
{
    return GetRouteText(m_sStartPort, m_sTargetPort, RoundedPercent(m_fTarget));
}

bool RouteCapacity::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!reader.Read("value", &m_fTarget))
        return ParameterMissing(u"RouteCapacity", __LINE__, u"Could not load value");
    return ReadPorts(reader, m_sStartPort, m_sTargetPort, u"Could not load startport", u"Could not load targetport");
}

void RouteCapacity::Update()
{
    const RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute(m_sStartPort, GetPlayerNumber(), m_sTargetPort);
    if (!route || !route->isrented)
        return;
    const int32 most = PortController::GetMaxRoutePassengers(m_sStartPort, m_sTargetPort);
    m_fCurrent = most >= 1 ? float(route->passengers) / float(most) : 0.0f;
    WriteProgressText(Percent(m_fCurrent), RoundedPercent(m_fTarget), true);
    m_fProgress = m_fTarget > 0.0f ? m_fCurrent / m_fTarget : 0.0f;
    if (m_fTarget <= m_fCurrent)
        SendSelf();
}
